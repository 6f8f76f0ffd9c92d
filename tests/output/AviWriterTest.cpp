// The AVI writer on small frames: the file read back chunk by chunk for
// uncompressed video, FFmpeg's own demuxer and decoders for the compressed
// codecs, and writes that fail part-way.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <csignal>
#include <sys/resource.h>

#include "output/zlDrawToAviClass.h"
#include "player/FrameBuffer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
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
        int32_t codedWidth;
    };
    // Microsoft Video 1 pads its frames to multiples of 4.
    const Case cases[] = {{AviCompression::Codec::MJPEG, 101, 60, 101},
                          {AviCompression::Codec::MSVideo1, 100, 60, 100},
                          {AviCompression::Codec::MSVideo1, 101, 60, 104}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const QString path = dir.filePath(QStringLiteral("v%1.avi").arg(n++));
        zlDrawToAviClass avi;
        avi.Compression.codec = c.codec;
        EXPECT_TRUE(WriteVideo(avi, path, c.w, c.h, 7));
        EXPECT_EQ(avi.Error(), 0);
        int width = 0;
        EXPECT_EQ(CountPackets(path, &width), 7);
        EXPECT_EQ(width, c.codedWidth);
        // Nothing of the work file is left beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")).size(), 0);
    }
}

// Every frame of a video decoded by FFmpeg, as RGB pictures of the stored
// frame size.
std::vector<QImage> DecodeVideo(const QString& path)
{
    std::vector<QImage> out;
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return out;
    avformat_find_stream_info(fmt, nullptr);
    const AVCodecParameters* par = fmt->streams[0]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    AVCodecContext* dec = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(dec, par);
    AVPacket* p = av_packet_alloc();
    AVFrame* f = av_frame_alloc();
    if (avcodec_open2(dec, codec, nullptr) == 0) {
        auto take = [&] {
            while (avcodec_receive_frame(dec, f) == 0) {
                QImage img(f->width, f->height, QImage::Format_RGB888);
                SwsContext* sws = sws_getContext(f->width, f->height, AVPixelFormat(f->format), f->width, f->height,
                                                 AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
                uint8_t* dst[1] = {img.bits()};
                const int dstStride[1] = {int(img.bytesPerLine())};
                sws_scale(sws, f->data, f->linesize, 0, f->height, dst, dstStride);
                sws_freeContext(sws);
                out.push_back(img);
            }
        };
        while (av_read_frame(fmt, p) >= 0) {
            avcodec_send_packet(dec, p);
            av_packet_unref(p);
            take();
        }
        avcodec_send_packet(dec, nullptr);
        take();
    }
    av_frame_free(&f);
    av_packet_free(&p);
    avcodec_free_context(&dec);
    avformat_close_input(&fmt);
    return out;
}

// Frame k of a show: a red and a green box that move with k on black, in
// colours that 15-bit video keeps. Microsoft Video 1 codes 4 x 4 blocks, and
// a block of mixed colours loses some of them; the boxes' sides lie on that
// grid and keep off the blocks at the picture's edges (where picture meets
// padding), so every block holds one colour and comes back unchanged.
FrameBuffer ShowFrame(int32_t w, int32_t h, int32_t k)
{
    FrameBuffer f;
    EXPECT_TRUE(f.Create(w, h));
    const uint32_t stride = (3 * uint32_t(w) + 3) / 4 * 4;
    const int32_t right = w / 4 * 4 - 4;   // the last whole block's left side
    const int32_t bottom = h / 4 * 4 - 4;
    for (int32_t y = 0; y < h; ++y) {  // y from the top
        uint8_t* row = f.Bits() + stride * uint32_t(h - 1 - y);
        for (int32_t x = 0; x < w; ++x) {
            uint8_t g = 0, r = 0;
            if (x >= 8 * k && x < 8 * k + w / 12 * 4 && y < h / 8 * 4)
                r = 248;
            else if (x >= w / 8 * 4 && x < right && y >= h / 12 * 4 + 4 * k && y < bottom)
                g = 200;
            row[3 * x] = 0;
            row[3 * x + 1] = g;
            row[3 * x + 2] = r;
        }
    }
    return f;
}

TEST(AviWriter, MicrosoftVideo1PadsAnySizeWithBlack)
{
    QTemporaryDir dir;
    struct Case {
        int32_t w, h;
        QSize coded;
    };
    // 644 x 429 is the output window's size on a screen 800 pixels wide.
    for (const Case c : {Case{644, 429, QSize(644, 432)}, Case{101, 60, QSize(104, 60)}}) {
        SCOPED_TRACE(c.w);
        std::vector<QImage> decoded[2];
        int n = 0;
        for (const AviCompression::Codec codec : {AviCompression::Codec::Uncompressed, AviCompression::Codec::MSVideo1}) {
            zlDrawToAviClass avi;
            avi.Compression.codec = codec;
            avi.szOutputAVIFile = dir.filePath(QStringLiteral("v%1x%2-%3.avi").arg(c.w).arg(c.h).arg(n));
            ASSERT_TRUE(avi.AVICreate(QSize(c.w, c.h))) << avi.ErrorText().toStdString();
            for (int32_t k = 0; k < 3; ++k)
                avi.AVIWrite(ShowFrame(c.w, c.h, k), k);
            ASSERT_TRUE(avi.AVIClose(true));
            decoded[n++] = DecodeVideo(avi.szOutputAVIFile);
        }
        ASSERT_EQ(decoded[0].size(), 3u);
        ASSERT_EQ(decoded[1].size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            const QImage& raw = decoded[0][k];
            const QImage& msvc = decoded[1][k];
            ASSERT_EQ(raw.size(), QSize(c.w, c.h));
            ASSERT_EQ(msvc.size(), c.coded);
            // The picture at the top left, within a step of 15-bit colour;
            // black where the frame is larger than the picture.
            int worst = 0;
            QPoint at;
            for (int y = 0; y < msvc.height(); ++y)
                for (int x = 0; x < msvc.width(); ++x) {
                    const QRgb m = msvc.pixel(x, y);
                    const QRgb want = x < c.w && y < c.h ? raw.pixel(x, y) : qRgb(0, 0, 0);
                    const int off = std::max({std::abs(qRed(m) - qRed(want)), std::abs(qGreen(m) - qGreen(want)),
                                              std::abs(qBlue(m) - qBlue(want))});
                    if (off > worst)
                        worst = off, at = QPoint(x, y);
                }
            EXPECT_LE(worst, 8) << "frame " << k << " at " << at.x() << ", " << at.y();
        }
    }
}

TEST(AviWriter, RefusalSaysWhy)
{
    zlDrawToAviClass avi;
    avi.szOutputAVIFile = QStringLiteral("/nowhere/at/all/x.avi");
    EXPECT_FALSE(avi.AVICreate(QSize(40, 32)));
    EXPECT_NE(avi.Error(), 0);
    EXPECT_TRUE(avi.ErrorText().startsWith(QStringLiteral("不能创建文件/nowhere/at/all/x.avi: "))) << avi.ErrorText().toStdString();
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
