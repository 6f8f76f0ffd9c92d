/*
 * Builds and reads self-playing files. A head of kPlayDataAt bytes holds the stub, zero padding,
 * the marker and the header fields. The play data (L1 bytes), the encoded flow table (L2) and the
 * music (M) follow it. The writer streams these parts through QSaveFile and seeks back to fill in
 * L1 and L2 once they are known. The reader needs the exact size the header implies, and reports
 * any check that fails through RecordError, which it catches.
 */
#include "output/SelfPlayFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "foundation/Cp936.h"
#include "foundation/EncodedSize.h"
#include "foundation/RecordReader.h"
#include "output/MusicPlaylist.h"

using namespace SelfPlayLayout;

namespace {

// Marker() pads this text with spaces to kMarkerBytes.
constexpr const char kMarkerText[] = "ZorlantAnimationExeFiles";
// Pieces in which the play data and the music pass into the file.
constexpr size_t kCopyChunk = size_t(1) << 20;

// Stores v in host byte order at byte offset at; the caller keeps four bytes there.
void put32(QByteArray& bytes, int64_t at, int32_t v)
{
    std::memcpy(bytes.data() + at, &v, 4);  // little-endian machines only
}

bool writeAll(QSaveFile& f, const char* data, int64_t n)
{
    return f.write(data, n) == n;
}

// Copies exactly n bytes of the music file into f.
bool copyMusic(QSaveFile& f, const SelfPlayMusic& music, QString* why)
{
    QFile in(music.Path);
    if (!in.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("无法读取音乐文件: %1").arg(in.errorString());
        return false;
    }
    // The buffer is at most 1 MiB, and only as large as a shorter music file.
    QByteArray buf(static_cast<qsizetype>(std::min<int64_t>(music.Size, int64_t(kCopyChunk))), Qt::Uninitialized);
    int64_t left = music.Size;
    while (left > 0) {
        const int64_t want = std::min<int64_t>(left, buf.size());
        const int64_t got = in.read(buf.data(), want);
        // A file that shrank after its size was taken fails here, rather than leaving M larger
        // than the bytes written.
        if (got != want) {
            *why = QStringLiteral("音乐文件在输出时变短或无法读取");
            return false;
        }
        if (!writeAll(f, buf.constData(), got)) {
            *why = f.errorString();
            return false;
        }
        left -= got;
    }
    return true;
}

// Used only inside ReadSelfPlayBytes, whose handler turns the text into its error.
[[noreturn]] void refuse(const char* why)
{
    throw RecordError(why);
}

}  // namespace

QByteArray SelfPlayLayout::Marker()
{
    QByteArray m(kMarkerText);
    m.append(kMarkerBytes - m.size(), ' ');
    return m;
}

// stub is left untouched unless the result is Ready.
SelfPlayStubState ReadSelfPlayStub(const QString& path, QByteArray& stub)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return SelfPlayStubState::Missing;
    if (info.size() > kStubArea)
        return SelfPlayStubState::TooLarge;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return SelfPlayStubState::Unreadable;
    // Read one byte beyond the area, so that a stub that grew since the
    // look at its size is still caught.
    QByteArray bytes = f.read(kStubArea + 1);
    if (f.error() != QFileDevice::NoError)
        return SelfPlayStubState::Unreadable;
    if (bytes.size() > kStubArea)
        return SelfPlayStubState::TooLarge;
    stub = std::move(bytes);
    return SelfPlayStubState::Ready;
}

SelfPlayMusic CheckSelfPlayMusic(const QString& musicFile)
{
    SelfPlayMusic music;
    const QFileInfo info(musicFile);
    // Returns default-constructed music for an empty path, a non-file or an empty file.
    if (musicFile.isEmpty() || !info.isFile() || info.size() == 0)
        return music;
    music.Path = musicFile;
    music.Size = info.size();
    // The path's last kMusicTypeBytes characters, encoded in code page 936, cut to that many bytes
    // because two-byte characters can overrun, then zero-padded.
    music.Type = Cp936::Encode(musicFile.right(kMusicTypeBytes)).left(kMusicTypeBytes);
    music.Type.append(kMusicTypeBytes - music.Type.size(), '\0');
    // A list is recognised before any size check, so it is never treated as music to embed;
    // writeShow embeds only Ready music.
    if (MusicPlaylist::IsPlaylist(musicFile))
        music.state = SelfPlayMusic::State::Playlist;
    else if (music.Size > INT32_MAX)
        music.state = SelfPlayMusic::State::TooLarge;
    else
        music.state = SelfPlayMusic::State::Ready;
    return music;
}

int32_t SelfPlayFlowCount(const FlowTable& flows)
{
    // Example: a one-dimensional list with upper bound 5 gives 5. A negative bound gives 0, and so
    // does any other dimension count.
    return flows.Items.Dims() == 1 ? std::max<int32_t>(0, flows.Items.UBound()) : 0;
}

namespace {

// Bytes from the play data's SpeedIndex field to the record's end.
int64_t speedFieldFromEnd(const PlayDataRecord& d)
{
    // SpeedIndex, ZuCount, HaoCount, OutputQuality, Reserved2,
    // Reserved3..5, Reserved6.
    return 4 * 4 + static_cast<int64_t>(EncodedSize(d.Reserved2)) + 3 * 4
        + static_cast<int64_t>(EncodedSize(d.Reserved6));
}

bool writeShow(const QString& path, const QByteArray& stub, const PlayDataRecord& play, const FlowTable& flows,
               const SelfPlayMusic& music, QString* error, const std::function<void(int)>& progress,
               std::optional<int32_t> speedIndex)
{
    QString why;
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    auto report = [&](int value) {
        if (progress)
            progress(value);
    };
    // The memcpy of the stub into the head relies on this check.
    if (stub.size() > kStubArea)
        return fail(QStringLiteral("播放程序超过 %1 字节").arg(kStubArea));
    const bool withMusic = music.state == SelfPlayMusic::State::Ready;
    // These are checked again because a SelfPlayMusic can be filled in without CheckSelfPlayMusic.
    if (withMusic && (music.Size <= 0 || music.Size > INT32_MAX || music.Type.size() != kMusicTypeBytes))
        return fail(QStringLiteral("音乐文件不能加入"));

    try {
        // Encoded before the file opens, because its size is needed for L2 and for the 2 GB limit.
        const QByteArray flowBytes = EncodeFlowTable(flows);
        if (flowBytes.size() > INT32_MAX)
            return fail(QStringLiteral("流水灯数据过大"));

        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return fail(f.errorString());

        report(11);
        QByteArray head(kPlayDataAt, '\0');
        std::memcpy(head.data(), stub.constData(), static_cast<size_t>(stub.size()));
        std::memcpy(head.data() + kMarkerAt, Marker().constData(), kMarkerBytes);
        // L1 and L2 are filled in once the records are written.
        put32(head, kFlowCountAt, SelfPlayFlowCount(flows));
        // Without music, the type and M stay zero, and the reader then takes no music.
        if (withMusic) {
            std::memcpy(head.data() + kMusicTypeAt, music.Type.constData(), kMusicTypeBytes);
            put32(head, kMusicLengthAt, static_cast<int32_t>(music.Size));
        }
        if (!writeAll(f, head.constData(), head.size()))
            return fail(f.errorString());

        report(12);
        int64_t l1 = 0;
        // The sink counts the bytes and returns false past INT32_MAX, which stops the encoding.
        // The message below tells that case from a write error.
        const bool played = EncodePlayData(play, [&](const uint8_t* b, size_t n) {
            l1 += static_cast<int64_t>(n);
            return l1 <= INT32_MAX && writeAll(f, reinterpret_cast<const char*>(b), static_cast<int64_t>(n));
        }, kCopyChunk);
        if (!played)
            return fail(l1 > INT32_MAX ? QStringLiteral("动画数据超过 2 GB") : f.errorString());

        report(13);
        if (!writeAll(f, flowBytes.constData(), flowBytes.size()))
            return fail(f.errorString());

        report(14);
        if (withMusic && !copyMusic(f, music, &why))
            return fail(why);

        // L1 and L2 sit together at kL1At, in the order the reader takes them.
        QByteArray lengths(8, '\0');
        put32(lengths, 0, static_cast<int32_t>(l1));
        put32(lengths, 4, static_cast<int32_t>(flowBytes.size()));
        if (!f.seek(kL1At) || !writeAll(f, lengths.constData(), lengths.size()))
            return fail(f.errorString());
        // The stored speed is overwritten in place, counted back from the record's end. Example:
        // if Reserved2 and Reserved6 encode to 10 and 6 bytes, SpeedIndex starts 16 + 10 + 12 + 6
        // = 44 bytes before the end.
        if (speedIndex && *speedIndex != play.SpeedIndex) {
            QByteArray speed(4, '\0');
            put32(speed, 0, *speedIndex);
            if (!f.seek(kPlayDataAt + l1 - speedFieldFromEnd(play)) || !writeAll(f, speed.constData(), 4))
                return fail(f.errorString());
        }
        // A program file: the owner, the group and others may run it.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                         | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                         | QFileDevice::ExeOther);
        // Until the commit the target is untouched; every earlier return drops the temporary file.
        if (!f.commit())
            return fail(f.errorString());
        return true;
    } catch (const RecordError& e) {
        return fail(QString::fromStdString(e.what()));
    } catch (const std::bad_alloc&) {
        return fail(QStringLiteral("内存不足"));
    }
}

}  // namespace

bool WriteSelfPlayFile(const QString& path, const QByteArray& stub, const PlayDataRecord& play,
                       const FlowTable& flows, const SelfPlayMusic& music, QString* error,
                       const std::function<void(int)>& progress, std::optional<int32_t> speedIndex)
{
    // A read-only file of that name is replaced too: it is made writable for
    // the save (which refuses read-only files) and gets its mode back when
    // the save fails.
    const QFileInfo old(path);
    // A missing file is not read-only, so nothing is changed for it.
    const bool readOnly = old.isFile() && !old.isWritable();
    const QFileDevice::Permissions mode = old.permissions();
    if (readOnly)
        QFile::setPermissions(path, mode | QFileDevice::WriteOwner);
    const bool ok = writeShow(path, stub, play, flows, music, error, progress, speedIndex);
    if (!ok && readOnly)
        QFile::setPermissions(path, mode);
    return ok;
}

// show is assigned only after every check passes. Until then the result is built in fresh, so a
// failure leaves show as it was.
bool ReadSelfPlayBytes(const uint8_t* data, size_t size, SelfPlayShow& show, QString* error)
{
    try {
        // This also refuses a null pointer with size 0 before it is read.
        if (size < static_cast<size_t>(kPlayDataAt))
            refuse("file too short for a self-playing show");
        if (std::memcmp(data + kMarkerAt, Marker().constData(), kMarkerBytes) != 0)
            refuse("no self-playing show marker");
        // The header holds L1, L2, the flow count, the music type, one skipped byte and M.
        RecordReader head(data + kL1At, static_cast<size_t>(kPlayDataAt - kL1At));
        const int32_t l1 = head.I32();
        const int32_t l2 = head.I32();
        const int32_t flowCount = head.I32();
        QByteArray type(kMusicTypeBytes, '\0');
        head.Bytes(type.data(), kMusicTypeBytes);
        head.Skip(1);
        const int32_t m = head.I32();
        if (l1 < 0 || l2 < 0 || m < 0 || flowCount < 0)
            refuse("negative length in the header");
        // Summing in 64 bits means three lengths of up to 2^31 - 1 cannot overflow. Example: with
        // 100 bytes after the head, L1 60, L2 30 and M 10 pass; M 20 is truncated and M 5 leaves
        // extra data.
        const uint64_t parts = uint64_t(l1) + uint64_t(l2) + uint64_t(m);
        const uint64_t rest = size - static_cast<size_t>(kPlayDataAt);
        if (parts > rest)
            refuse("file truncated");
        if (parts < rest)
            refuse("data after the end of the show");

        SelfPlayShow fresh;
        const uint8_t* at = data + kPlayDataAt;
        RecordReader play(at, static_cast<size_t>(l1));
        ReadField(play, fresh.Play);
        // The play record must use exactly its L1 bytes.
        if (!play.AtEnd())
            refuse("play data shorter than its length");
        at += l1;
        QString why;
        if (!DecodeFlowTable(at, static_cast<size_t>(l2), fresh.Flows, &why))
            throw RecordError(("flow list: " + why).toStdString());
        if (SelfPlayFlowCount(fresh.Flows) != flowCount)
            refuse("flow count does not match the flow list");
        at += l2;
        if (m > 0) {
            fresh.MusicType = type;
            // The music is copied out of data, so it outlives a mapping of the file.
            fresh.Music = QByteArray(reinterpret_cast<const char*>(at), m);
        }
        show = std::move(fresh);
        return true;
    } catch (const RecordError& e) {
        if (error)
            *error = QString::fromStdString(e.what());
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("内存不足");
    }
    return false;
}

bool ReadSelfPlayFile(const QString& path, SelfPlayShow& show, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const int64_t size = f.size();
    // A short file is still handed to the reader, so it gets the same "too short" error without
    // being mapped.
    if (size < kPlayDataAt)
        return ReadSelfPlayBytes(nullptr, 0, show, error);
    const uchar* mapped = f.map(0, size);
    if (!mapped) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const bool ok = ReadSelfPlayBytes(mapped, static_cast<size_t>(size), show, error);
    // Unmapped only after reading, which copies the music it keeps out of the mapping.
    f.unmap(const_cast<uchar*>(mapped));
    return ok;
}
