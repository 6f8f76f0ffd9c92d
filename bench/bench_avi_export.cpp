// The AVI writer beside the ffmpeg command-line tool: 500 frames of
// 800 x 600 written uncompressed and as MJPEG by zlDrawToAviClass, and the
// same raw frames encoded by `ffmpeg` with the same codec in the same run.
// Prints both times and their ratio beside the goal (at most 1.2 times the
// tool's time). MJPEG at the writer's preset quality 7500, which is scale 9.
// Without `ffmpeg` on the PATH only the writer's times print.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <vector>

#include "output/zlDrawToAviClass.h"
#include "player/FrameBuffer.h"

namespace {

constexpr int32_t kW = 800;
constexpr int32_t kH = 600;
constexpr int32_t kFrames = 500;

// A picture that moves from frame to frame: diagonal colour bands and a
// bright square travelling across, so MJPEG has real work.
void drawFrame(FrameBuffer& b, int32_t f)
{
    uint8_t* bits = b.Bits();
    const size_t stride = FrameBuffer::StrideFor(kW);
    for (int32_t y = 0; y < kH; ++y) {
        uint8_t* row = bits + size_t(y) * stride;
        for (int32_t x = 0; x < kW; ++x) {
            const int32_t band = (x + y + f * 4) & 255;
            const bool square = (x - f) % kW >= 0 && ((x + kW - f) % kW) < 120 && y > 240 && y < 360;
            row[x * 3] = square ? 255 : uint8_t(band);
            row[x * 3 + 1] = square ? 255 : uint8_t(255 - band);
            row[x * 3 + 2] = square ? 255 : uint8_t((band * 3) & 255);
        }
    }
}

double writerSeconds(const std::vector<FrameBuffer>& frames, AviCompression::Codec codec, const QString& path)
{
    zlDrawToAviClass w;
    w.FPS = 25;
    w.szOutputAVIFile = path;
    w.Compression.codec = codec;
    w.BuildFrameHeader(QSize(kW, kH));
    QElapsedTimer t;
    t.start();
    if (!w.AVICreate(QSize(kW, kH))) {
        std::printf("the writer could not create %s\n", qPrintable(path));
        return -1;
    }
    for (int32_t k = 0; k < kFrames; ++k)
        w.AVIWrite(frames[size_t(k % int32_t(frames.size()))], k);
    const bool ok = w.AVIClose(true);
    const double s = double(t.nsecsElapsed()) / 1e9;
    return ok ? s : -1;
}

double toolSeconds(const QString& ffmpeg, const QString& raw, const QStringList& codecArgs, const QString& out)
{
    QStringList args = {"-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "bgr24", "-s",
                        QStringLiteral("%1x%2").arg(kW).arg(kH), "-r", "25", "-i", raw};
    args += codecArgs;
    args += out;
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(ffmpeg, args);
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return -1;
    return double(t.nsecsElapsed()) / 1e9;
}

void report(const char* what, double ours, double tool)
{
    if (ours < 0) {
        std::printf("%-14s writer failed\n", what);
        return;
    }
    if (tool <= 0) {
        std::printf("%-14s writer %.3f s (%.0f frames/s); ffmpeg tool not run\n", what, ours, kFrames / ours);
        return;
    }
    std::printf("%-14s writer %.3f s, ffmpeg tool %.3f s, ratio %.2f (goal <= 1.20)\n", what, ours, tool,
                ours / tool);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // 25 distinct frames, repeated: the frames' making is not timed.
    std::vector<FrameBuffer> frames(25);
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i].Create(kW, kH);
        drawFrame(frames[i], int32_t(i) * 20);
    }
    // The same frames as the tool's raw input, top row first.
    const QString raw = dir.filePath("frames.raw");
    {
        QFile f(raw);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        const size_t stride = FrameBuffer::StrideFor(kW);
        for (int32_t k = 0; k < kFrames; ++k) {
            const FrameBuffer& b = frames[size_t(k % int32_t(frames.size()))];
            for (int32_t y = kH - 1; y >= 0; --y)
                f.write(reinterpret_cast<const char*>(b.Bits() + size_t(y) * stride), kW * 3);
        }
    }
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    std::printf("500 frames of %d x %d%s\n", kW, kH, ffmpeg.isEmpty() ? " (no ffmpeg on the PATH)" : "");

    const double oursRaw = writerSeconds(frames, AviCompression::Codec::Uncompressed, dir.filePath("ours-raw.avi"));
    const double toolRaw = ffmpeg.isEmpty()
        ? -1
        : toolSeconds(ffmpeg, raw, {"-c:v", "rawvideo", "-pix_fmt", "bgr24"}, dir.filePath("tool-raw.avi"));
    report("uncompressed", oursRaw, toolRaw);

    const double oursMjpeg = writerSeconds(frames, AviCompression::Codec::MJPEG, dir.filePath("ours-mjpeg.avi"));
    const double toolMjpeg = ffmpeg.isEmpty()
        ? -1
        : toolSeconds(ffmpeg, raw, {"-c:v", "mjpeg", "-pix_fmt", "yuvj420p", "-q:v", "9"},
                      dir.filePath("tool-mjpeg.avi"));
    report("MJPEG", oursMjpeg, toolMjpeg);
    return 0;
}
