/*
 * Resolves the border-style folder and lists its styles. Path prefers a path set for tests over
 * the shipped folder. List reads the folder's readable files, and DocumentPath turns only a listed
 * style into an existing file path.
 */
#include "tools/BorderStyleFolder.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/Folders.h"

namespace {

QString& TestPath()
{
    // An empty path means no test override is set.
    static QString path;
    return path;
}

}  // namespace

QString BorderStyleFolder::Path()
{
    if (!TestPath().isEmpty())
        return TestPath();
    return Folders::ShippedFolder(FolderName());
}

void BorderStyleFolder::SetPathForTests(const QString& path)
{
    TestPath() = path;
}

QStringList BorderStyleFolder::List(const QString& folder)
{
    QStringList styles;
    if (folder.isEmpty())
        return styles;
    const QDir dir(folder);
    if (!dir.exists())
        return styles;
    const QStringList files = dir.entryList(QDir::Files | QDir::Readable, QDir::Name);
    // The test is for "zfr" without the dot, and four characters are cut, so "x.zfr" lists as "x".
    for (const QString& f : files)
        if (f.endsWith(QStringLiteral("zfr"), Qt::CaseSensitive) && f.size() > 4)
            styles << f.left(f.size() - 4);
    const int first = styles.indexOf(FirstStyle());
    // The first style moves to the front only when present and not already first; the others keep
    // name order.
    if (first > 0)
        styles.move(first, 0);
    return styles;
}

std::optional<QString> BorderStyleFolder::DocumentPath(const QString& folder, const QString& style)
{
    if (!List(folder).contains(style))
        return std::nullopt;
    const QString path = QDir(folder).filePath(style + Suffix());
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}
