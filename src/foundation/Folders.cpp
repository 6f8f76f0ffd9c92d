/*
 * Finds the program's folders: shipped data (from an environment variable, else from folders near
 * the executable), the user's data folder, the work folder (the cache location or an override) and
 * the documents folder. SafeJoin keeps every relative name inside its base. ProgramPath maps the
 * program's backslash paths onto these folders, and FolderAnyCase matches folder names in any
 * case.
 */
#include "foundation/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {
QString& workDirOverride()
{
    // An empty string means no override; SetWorkDir sets it.
    static QString dir;
    return dir;
}
// The user's programmer folder (created on demand).
QString UserProgrammerFolder()
{
    const QString dir = Folders::FolderAnyCase(Folders::UserDataDir(), Folders::ProgrammerFolderName());
    QDir().mkpath(dir);
    return dir;
}
} // namespace

QString Folders::ShippedDataDir()
{
    // The variable wins only when it names an existing folder; otherwise the candidates are tried
    // in order and the first existing one is used.
    const QByteArray env = qgetenv("LUMIQUAD_DATA_DIR");
    if (!env.isEmpty() && QFileInfo(QString::fromLocal8Bit(env)).isDir())
        return QDir(QString::fromLocal8Bit(env)).absolutePath();
    const QString app = QCoreApplication::applicationDirPath();
    const QStringList candidates = {
        app + QStringLiteral("/data"),
        app + QStringLiteral("/../data"),
        app + QStringLiteral("/../../data"),
        app + QStringLiteral("/../share/lumiquad/data"),
    };
    for (const QString& c : candidates)
        if (QFileInfo(c).isDir())
            return QDir(c).absolutePath();
    // Gives empty when no candidate exists; ShippedFolder then gives empty too.
    return {};
}

QString Folders::ShippedFolder(const QString& name)
{
    const QString base = ShippedDataDir();
    if (base.isEmpty())
        return {};
    // A name that would leave the data folder gives empty.
    const std::optional<QString> joined = SafeJoin(base, name);
    if (!joined)
        return {};
    // A name found in exact case is used as joined; otherwise FolderAnyCase looks for it in any
    // case.
    return QFileInfo(*joined).isDir() ? *joined : FolderAnyCase(base, name);
}

QString Folders::UserDataDir()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.local/share");
    dir += QStringLiteral("/Lumiquad");
    // Each call creates the folder when it is missing.
    QDir().mkpath(dir);
    return dir;
}

QString Folders::UserFolder(const QString& name)
{
    const auto p = SafeJoin(UserDataDir(), name);
    if (!p)
        return {};
    QDir().mkpath(*p);
    return *p;
}

QString Folders::WorkDir()
{
    if (!workDirOverride().isEmpty())
        return workDirOverride();
    // WorkDir itself creates nothing; EnsureWorkDir does.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.cache");
    return dir + QStringLiteral("/Lumiquad/work");
}

void Folders::SetWorkDir(const QString& dir)
{
    workDirOverride() = dir;
}

bool Folders::EnsureWorkDir(QString* error)
{
    const QString dir = WorkDir();
    QFileInfo fi(dir);
    if (!fi.exists()) {
        if (!QDir().mkpath(dir)) {
            if (error)
                *error = QStringLiteral("cannot create %1").arg(dir);
            return false;
        }
    } else if (!fi.isDir()) {
        if (error)
            *error = QStringLiteral("%1 is not a folder").arg(dir);
        return false;
    }
    // Private to the user: work files may hold a copy of the drawing.
    if (::chmod(QFile::encodeName(dir).constData(), 0700) != 0) {
        if (error)
            *error = QStringLiteral("cannot set the permissions of %1").arg(dir);
        return false;
    }
    if (!QFileInfo(dir).isWritable()) {
        if (error)
            *error = QStringLiteral("%1 is not writable").arg(dir);
        return false;
    }
    return true;
}

QString Folders::DocumentsDir()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/Documents");
    return dir;
}

QString Folders::ProgramPath(const QString& windowsPath)
{
    QString p = windowsPath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Leading separators are stripped, so "\Temp\a.bin" gives the first part "Temp" and the rest
    // "a.bin", which resolves to WorkDir()/a.bin.
    while (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    const int slash = p.indexOf(QLatin1Char('/'));
    const QString first = slash < 0 ? p : p.left(slash);
    const QString rest = slash < 0 ? QString() : p.mid(slash + 1);
    QString base;
    // The first part "temp" goes to the work folder and the programmer folder name to the user's
    // programmer folder, both matched in any case; any other first part keeps the whole path under
    // the user data folder.
    if (first.compare(QStringLiteral("temp"), Qt::CaseInsensitive) == 0)
        base = WorkDir();
    else if (first.compare(ProgrammerFolderName(), Qt::CaseInsensitive) == 0)
        base = UserProgrammerFolder();
    else
        return SafeJoin(UserDataDir(), p).value_or(QString());
    // A bare folder name gives the folder itself.
    if (rest.isEmpty())
        return base;
    return SafeJoin(base, rest).value_or(QString());
}

QString Folders::FolderAnyCase(const QString& base, const QString& name)
{
    const QDir dir(base);
    if (QFileInfo(dir.filePath(name)).isDir())
        return dir.filePath(name);
    // Hidden folders count, and in name order the first case-insensitive match wins; with none,
    // the exact-case path is returned even though it does not exist.
    const QStringList found = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& other : found)
        if (other.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(other);
    return dir.filePath(name);
}

std::optional<QString> Folders::SafeJoin(const QString& base, const QString& relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Absolute paths and names with a NUL character are refused.
    if (rel.startsWith(QLatin1Char('/')) || rel.contains(QChar(0)))
        return std::nullopt;
    const QString cleanBase = QDir::cleanPath(QDir(base).absolutePath());
    // cleanPath resolves "..", so "a/../../x" lands outside the base and is refused, while "" or
    // "." give the base itself.
    const QString joined = QDir::cleanPath(cleanBase + QLatin1Char('/') + rel);
    if (joined != cleanBase && !joined.startsWith(cleanBase + QLatin1Char('/')))
        return std::nullopt;
    return joined;
}
