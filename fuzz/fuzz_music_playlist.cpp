// The reader of music lists (.m3u) on arbitrary bytes, in a folder that
// holds a few of the files the seeds name: it never fails, and every entry
// it gives is an existing file named by an absolute path, never a list, with
// no more entries than the lines it reads.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "output/MusicPlaylist.h"

namespace {

// The folder the lists lie in.
const QTemporaryDir& ListFolder()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        QDir(dir.path()).mkpath(QStringLiteral("sub"));
        for (const QString& name : {QStringLiteral("a.mp3"), QStringLiteral("sub/b.wav"), QStringLiteral("歌.wav"),
                                    QStringLiteral("tune.mid"), QStringLiteral("other.m3u")}) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::WriteOnly))
                return false;
        }
        return true;
    }();
    (void)made;
    return dir;
}

// False when the reader broke its contract.
bool MusicPlaylistFuzzOne(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const MusicPlaylist list = MusicPlaylist::Parse(bytes, ListFolder().path());
    if (list.Entries.size() > MusicPlaylist::kMaxLines)
        return false;
    for (const QString& entry : list.Entries) {
        const QFileInfo info(entry);
        if (info.isRelative() || !info.isFile() || MusicPlaylist::IsPlaylist(entry))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!MusicPlaylistFuzzOne(data, size))
        __builtin_trap();
    return 0;
}
