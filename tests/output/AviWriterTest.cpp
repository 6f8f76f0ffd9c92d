// The AVI writer on small frames: the file read back chunk by chunk for
// uncompressed video, FFmpeg's own demuxer for the compressed codecs, and
// writes that fail part-way.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <csignal>
#include <sys/resource.h>

#include "output/zlDrawToAviClass.h"
#include "player/FrameBuffer.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

// Frame k of a test video: every byte its own, so order and rows show.
FrameBuffer Frame(int32_t w, int32_t h, int32_t k)
{
    FrameBuffer f;
    EXPECT_TRUE(f.Create(w, h));
    for (size_t i = 0; i < f.SizeImage(); ++i)
        f.Bits()[i] = static_cast<uint8_t>(i * 7 + size_t(k) * 31);
    return f;
}

bool WriteVideo(zlDrawToAviClass& avi, const QString& path, int32_t w, int32_t h, int32_t frames)
{
    avi.szOutputAVIFile = path;
    if (!avi.AVICreate(QSize(w, h)))
        return false;
    for (int32_t k = 0; k < frames; ++k)
        avi.AVIWrite(Frame(w, h, k), k);
    return avi.AVIClose(true);
}

// The chunks of an AVI file that the test reads.
struct RiffView {
    QByteArray strh, strf, avih;
    std::vector<QByteArray> frames;  // the "00db"/"00dc" chunks in order
};

void Walk(const QByteArray& b, qsizetype from, qsizetype to, RiffView& v)
{
    qsizetype at = from;
    while (at + 8 <= to) {
        const QByteArray id = b.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(b.constData() + at + 4);
        const qsizetype body = at + 8;
        if (id == "LIST" || id == "RIFF")
            Walk(b, body + 4, std::min<qsizetype>(body + size, to), v);
        else if (id == "strh")
            v.strh = b.mid(body, size);
        else if (id == "strf")
            v.strf = b.mid(body, size);
        else if (id == "avih")
            v.avih = b.mid(body, size);
        else if (id == "00db" || id == "00dc")
            v.frames.push_back(b.mid(body, size));
        at = body + size + (size & 1);
    }
}

quint32 U32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

int64_t CountPackets(const QString& path, int* width = nullptr)
{
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return -1;
    avformat_find_stream_info(fmt, nullptr);
    if (width)
        *width = fmt->streams[0]->codecpar->width;
    AVPacket* p = av_packet_alloc();
    int64_t n = 0;
    while (av_read_frame(fmt, p) >= 0) {
        ++n;
        av_packet_unref(p);
    }
    av_packet_free(&p);
    avformat_close_input(&fmt);
    return n;
}

TEST(AviWriter, UncompressedFileReadsBackAsTheFramesWereGiven)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.avi"));
    zlDrawToAviClass avi;
    avi.FPS = 17;
    avi.Compression.codec = AviCompression::Codec::Uncompressed;
    ASSERT_TRUE(WriteVideo(avi, path, 101, 60, 5));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    ASSERT_EQ(b.left(4), QByteArray("RIFF"));
    ASSERT_EQ(b.mid(8, 4), QByteArray("AVI "));
    RiffView v;
    Walk(b, 12, b.size(), v);
    ASSERT_GE(v.strh.size(), 36);
    EXPECT_EQ(v.strh.left(4), QByteArray("vids"));
    EXPECT_EQ(U32(v.strh, 20), 1u);   // dwScale
    EXPECT_EQ(U32(v.strh, 24), 17u);  // dwRate
    EXPECT_EQ(U32(v.strh, 32), 5u);   // dwLength
    EXPECT_EQ(U32(v.avih, 16), 5u);   // dwTotalFrames
    ASSERT_GE(v.strf.size(), 40);
    EXPECT_EQ(U32(v.strf, 0), 40u);
    EXPECT_EQ(int32_t(U32(v.strf, 4)), 101);
    EXPECT_EQ(int32_t(U32(v.strf, 8)), 60);  // positive: bottom row first
    EXPECT_EQ(qFromLittleEndian<quint16>(v.strf.constData() + 14), 24);
    EXPECT_EQ(U32(v.strf, 16), 0u);
    EXPECT_EQ(U32(v.strf, 20), 18240u);  // 304-byte rows x 60
    ASSERT_EQ(v.frames.size(), 5u);
    for (int32_t k = 0; k < 5; ++k) {
        const FrameBuffer want = Frame(101, 60, k);
        ASSERT_EQ(v.frames[size_t(k)].size(), 18240);
        EXPECT_EQ(0, memcmp(v.frames[size_t(k)].constData(), want.Bits(), want.SizeImage())) << "sample " << k;
    }
    EXPECT_EQ(CountPackets(path), 5);
}

TEST(AviWriter, CompressedFilesOpenWithTheirFrameCount)
{
    QTemporaryDir dir;
    struct Case {
        AviCompression::Codec codec;
        int32_t w, h;
        bool written;
    };
    // Microsoft Video 1 needs sides that are multiples of 4.
    const Case cases[] = {{AviCompression::Codec::MJPEG, 101, 60, true},
                          {AviCompression::Codec::MSVideo1, 100, 60, true},
                          {AviCompression::Codec::MSVideo1, 101, 60, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const QString path = dir.filePath(QStringLiteral("v%1.avi").arg(n++));
        zlDrawToAviClass avi;
        avi.Compression.codec = c.codec;
        EXPECT_EQ(WriteVideo(avi, path, c.w, c.h, 7), c.written);
        EXPECT_EQ(QFile::exists(path), c.written);
        EXPECT_EQ(avi.Error() != 0, !c.written);
        if (c.written) {
            int width = 0;
            EXPECT_EQ(CountPackets(path, &width), 7);
            EXPECT_EQ(width, c.w);
        }
        // Nothing of the work file is left beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")).size(), 0);
    }
}

TEST(AviWriter, AbortOrFailureLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.avi"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier video");
    }
    zlDrawToAviClass avi;
    avi.Compression.codec = AviCompression::Codec::Uncompressed;
    avi.szOutputAVIFile = path;

    // Aborted after two frames.
    ASSERT_TRUE(avi.AVICreate(QSize(40, 30)));
    avi.AVIWrite(Frame(40, 30, 0), 0);
    avi.AVIWrite(Frame(40, 30, 1), 1);
    EXPECT_FALSE(avi.AVIClose(false));

    // A disk that fills after some frames: the first error is kept even
    // though later writes are not tried.
    ASSERT_TRUE(avi.AVICreate(QSize(200, 100)));
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 200 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    for (int32_t k = 0; k < 20; ++k)
        avi.AVIWrite(Frame(200, 100, k), k);
    const bool placed = avi.AVIClose(true);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(placed);
    EXPECT_NE(avi.Error(), 0);

    // A frame of the wrong size is an error too, reported at close.
    ASSERT_TRUE(avi.AVICreate(QSize(40, 30)));
    avi.AVIWrite(Frame(40, 30, 0), 0);
    avi.AVIWrite(Frame(41, 30, 1), 1);
    avi.AVIWrite(Frame(40, 30, 2), 2);
    EXPECT_FALSE(avi.AVIClose(true));
    EXPECT_NE(avi.Error(), 0);

    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("earlier video"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A place no one can write into, root included: a "folder" that is a file.
TEST(AviWriter, UnwritablePlaceCreatesNothing)
{
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("file"));
    {
        QFile f(notAFolder);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    zlDrawToAviClass avi;
    avi.szOutputAVIFile = notAFolder + QStringLiteral("/x.avi");
    EXPECT_FALSE(avi.AVICreate(QSize(40, 32)));
    EXPECT_NE(avi.Error(), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("file")});
    EXPECT_EQ(QFileInfo(notAFolder).size(), 0);
}

TEST(AviWriter, FrameRateOfTheSpeedText)
{
    struct Case {
        const char* text;
        int32_t fps;
    };
    for (const Case c : {Case{"50帧/秒", 50}, Case{"8 帧/秒", 8}, Case{"3 帧/秒", 3}, Case{"0", 25}, Case{"75", 50},
                         Case{"", 25}, Case{"快", 25}, Case{"2.5", 2}, Case{"3.5", 4}, Case{"  17帧/秒", 17},
                         Case{"0.5", 25}, Case{"-3", 25}}) {
        EXPECT_EQ(zlDrawToAviClass::FpsOfSpeedText(QString::fromUtf8(c.text)), c.fps) << c.text;
    }
    zlDrawToAviClass avi;
    for (const auto& [w, row] : {std::pair{101, 304}, std::pair{100, 300}}) {
        avi.BuildFrameHeader(QSize(w, 3));
        EXPECT_EQ(avi.SizeImage(), row * 3);
    }
}

}  // namespace
