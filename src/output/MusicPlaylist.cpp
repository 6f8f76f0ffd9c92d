/*
 * Reads an M3U music list into the absolute paths of existing local files, with a note for each
 * thing passed over. Read loads at most one byte past kMaxBytes. Parse decodes the text as UTF-8,
 * else as Cp936, then splits it into lines and hands each entry to AddEntry. AddEntry turns a path
 * or file URL into a checked absolute path, resolving relative entries against the list's folder.
 */
#include "output/MusicPlaylist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include "foundation/Cp936.h"

namespace {

// The scheme of a URL entry ("file", "http"): letters first, then letters,
// digits, "+", "-" or ".", then a colon. One letter and a colon is a Windows
// drive ("C:\Music\a.mp3"), a path, not a URL.
QString UrlScheme(const QString& entry)
{
    const qsizetype colon = entry.indexOf(u':');
    // A colon before index 2 means no scheme: there is no colon, it comes first, or it follows one
    // drive letter as in "C:".
    if (colon < 2)
        return {};
    for (qsizetype i = 0; i < colon; ++i) {
        const char16_t c = entry[i].unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool other = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        // "3d:x" fails here on its leading digit and is read as a path.
        if (!letter && (i == 0 || !other))
            return {};
    }
    return entry.left(colon).toLower();
}

}  // namespace

MusicPlaylist MusicPlaylist::Read(const QString& path)
{
    MusicPlaylist list;
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        list.Notes << QStringLiteral("the list cannot be read");
        return list;
    }
    // One byte past the limit tells a list that is too large.
    return Parse(f.read(kMaxBytes + 1), QFileInfo(path).absolutePath());
}

MusicPlaylist MusicPlaylist::Parse(const QByteArray& bytes, const QString& folder)
{
    MusicPlaylist list;
    if (bytes.size() > kMaxBytes) {
        list.Notes << QStringLiteral("the list is larger than %1 bytes and is not read").arg(kMaxBytes);
        return list;
    }
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = DecodeText(bytes).split(lineEnd);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the end of the last line
    if (lines.size() > kMaxLines) {
        list.Notes << QStringLiteral("the lines after line %1 are not read").arg(kMaxLines);
        lines.resize(kMaxLines);
    }
    for (const QString& line : lines) {
        const QString entry = line.trimmed();
        // Blank lines and lines starting with "#" are skipped; this covers M3U directives such as
        // #EXTM3U and #EXTINF.
        if (!entry.isEmpty() && !entry.startsWith(u'#'))
            list.AddEntry(entry, folder);
    }
    return list;
}

void MusicPlaylist::AddEntry(const QString& entry, const QString& folder)
{
    QString path;
    const QString scheme = UrlScheme(entry);
    if (scheme.isEmpty()) {
        // Backslashes become slashes, so "Music\a.mp3" resolves under the list's folder.
        path = QString(entry).replace(u'\\', u'/');
    } else {
        const QUrl url(entry);
        const bool local = scheme == QLatin1String("file") && url.isValid()
            && (url.host().isEmpty() || url.host() == QLatin1String("localhost"));
        if (!local) {
            Notes << QStringLiteral("not a local file, passed over: %1").arg(entry);
            return;
        }
        path = url.toLocalFile();
    }
    // An empty result, or one holding a NUL character, names no file.
    if (path.isEmpty() || path.contains(QChar(u'\0'))) {
        Notes << QStringLiteral("not a file name, passed over: %1").arg(entry);
        return;
    }
    // Relative entries resolve against the list's own folder; cleanPath then folds "." and ".."
    // parts.
    if (QDir::isRelativePath(path))
        path = QDir(folder).filePath(path);
    path = QDir::cleanPath(path);
    // A list entry is never opened, so a list naming itself cannot recurse.
    if (IsPlaylist(path)) {
        Notes << QStringLiteral("a list in the list is not followed: %1").arg(entry);
        return;
    }
    const QFileInfo info(path);
    if (!info.isFile()) {
        Notes << QStringLiteral("no such file, passed over: %1").arg(entry);
        return;
    }
    // Existing files are kept in list order as absolute paths, and duplicates stay.
    Entries << info.absoluteFilePath();
}

bool MusicPlaylist::IsPlaylist(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("m3u") || suffix == QLatin1String("m3u8");
}

QString MusicPlaylist::DecodeText(const QByteArray& bytes)
{
    QByteArrayView text(bytes);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(text);
    // Strict UTF-8 comes first, and any invalid sequence sends the original bytes to Cp936::Decode
    // instead.
    if (!utf8.hasError())
        return decoded;
    return Cp936::Decode(bytes);
}
