/*
 * Writes a show as an AVI through FFmpeg's libraries, one frame at a time. AVICreate sets up the
 * muxer; for Microsoft Video 1 or Motion JPEG it also sets up an encoder and a converter from the
 * bottom-up BGR24 frames, while uncompressed frames go in as packets unchanged. AVIWrite takes
 * frame k, and AVIClose(true) flushes the encoder, writes the trailer and renames the hidden work
 * file onto the target; any other end removes the work file. The first error sticks in error_ and
 * why_ and stops every later write. Calls go AVICreate, then AVIWrite any number of times, then
 * AVIClose.
 */
#include "output/zlDrawToAviClass.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/Numeric.h"
#include "player/FrameBuffer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {
// The frame rates a speed text may give; anything unusable falls back to 25.
constexpr int32_t kLeastFps = 1;
constexpr int32_t kMostFps = 50;
constexpr int32_t kDefaultFps = 25;
// The size of the BITMAPINFOHEADER in the stream format, which MendFrameHeader rewrites whole.
constexpr int32_t kHeaderBytes = 40;
// How far into the file the stream format lies (the header list).
constexpr qint64 kHeaderScan = 8192;
// The error of a frame of the wrong size and of a codec that is not there.
constexpr int32_t kErrorFrameSize = AVERROR(EINVAL);

// Bytes of a 24-bit row padded to a multiple of 4: width 5 gives 15 bytes, rounded up to 16.
int32_t RowBytes(int32_t width)
{
    return (3 * width + 3) / 4 * 4;
}

// Microsoft Video 1 codes blocks of 4 x 4 pixels.
constexpr int32_t kMsVideo1Block = 4;

// Rounds v up to a multiple of step in 64 bits: CeilTo(250, 4) is 252.
int32_t CeilTo(int32_t v, int32_t step)
{
    return static_cast<int32_t>((int64_t(v) + step - 1) / step * step);
}

// Names for the messages; an enum value outside the three gives an empty name.
const char* CodecName(AviCompression::Codec codec)
{
    switch (codec) {
    case AviCompression::Codec::Uncompressed:
        return "Uncompressed";
    case AviCompression::Codec::MSVideo1:
        return "Microsoft Video 1";
    case AviCompression::Codec::MJPEG:
        return "Motion JPEG";
    }
    return "";
}

// The text FFmpeg gives for an error code, read in the local 8-bit encoding.
QString AvErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLocal8Bit(text);
}
}  // namespace

// Everything FFmpeg holds for one open file. Dropping it frees all of it and closes the output if
// open, without finishing the file.
struct zlDrawToAviClass::Impl {
    AVFormatContext* fmt = nullptr;
    AVCodecContext* enc = nullptr;  // none for uncompressed frames
    AVStream* stream = nullptr;
    SwsContext* sws = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    QString workFile;
    QString target;
    // True for uncompressed frames, which use no enc, sws or frame.
    bool raw = true;
    bool headerWritten = false;

    ~Impl()
    {
        sws_freeContext(sws);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&enc);
        if (fmt) {
            if (fmt->pb)
                avio_closep(&fmt->pb);
            avformat_free_context(fmt);
        }
    }

    // Every packet the encoder has ready, into the file.
    int drain()
    {
        for (;;) {
            // EAGAIN means the encoder wants more frames and EOF that it has been flushed; neither
            // counts as an error.
            int r = avcodec_receive_packet(enc, packet);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return 0;
            if (r < 0)
                return r;
            packet->stream_index = 0;
            // The muxer may change the stream's time base in avformat_write_header, so each packet
            // is rescaled from the encoder's 1/FPS.
            av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
            r = av_write_frame(fmt, packet);
            av_packet_unref(packet);
            if (r < 0)
                return r;
        }
    }
};

zlDrawToAviClass::zlDrawToAviClass() = default;

// A file still open at destruction is dropped unfinished, and its work file is removed.
zlDrawToAviClass::~zlDrawToAviClass()
{
    if (d_)
        AVIClose(false);
}

int32_t zlDrawToAviClass::FpsOfSpeedText(const QString& text)
{
    const double v = LeadingNumber(text);
    // This test also catches NaN as well as values under 0.5. Above 50 the rate is capped at 50,
    // and a rounded result below 1 also falls back to 25.
    if (!(v >= 0.5))
        return kDefaultFps;
    if (v > kMostFps)
        return kMostFps;
    const int32_t fps = RoundHalfEven(v);
    return fps < kLeastFps ? kDefaultFps : fps;
}

void zlDrawToAviClass::BuildFrameHeader(QSize size)
{
    width_ = size.width();
    height_ = size.height();
}

int32_t zlDrawToAviClass::SizeImage() const
{
    // Row bytes times height, computed in 64 bits and capped at INT32_MAX: a 5 x 3 frame gives 16
    // x 3 = 48.
    return static_cast<int32_t>(std::min<int64_t>(int64_t(RowBytes(width_)) * height_, INT32_MAX));
}

// A BITMAPINFOHEADER for 24-bit uncompressed rows: positive height (bottom-up), one plane,
// compression 0 and the padded image size; the remaining fields stay zero.
std::array<uint8_t, 40> zlDrawToAviClass::BitmapInfo() const
{
    std::array<uint8_t, 40> h{};
    auto put32 = [&h](int at, int32_t v) { qToLittleEndian<int32_t>(v, h.data() + at); };
    put32(0, kHeaderBytes);
    put32(4, width_);
    put32(8, height_);
    qToLittleEndian<int16_t>(1, h.data() + 12);
    qToLittleEndian<int16_t>(24, h.data() + 14);
    put32(16, 0);
    put32(20, SizeImage());
    return h;
}

bool zlDrawToAviClass::IsOpen() const
{
    return static_cast<bool>(d_);
}

// Keeps only the first error. Later calls change nothing but still return false, so callers can
// return the result of fail directly.
bool zlDrawToAviClass::fail(int32_t code, const QString& why)
{
    if (error_ == 0) {
        error_ = code;
        why_ = why.isEmpty() ? AvErrorText(code) : why + QStringLiteral(": ") + AvErrorText(code);
    }
    return false;
}

// Microsoft Video 1 needs both sides in whole 4 x 4 blocks, so 250 x 143 is coded as 252 x 144;
// other codecs keep the size.
QSize zlDrawToAviClass::CodedSize(AviCompression::Codec codec, QSize size)
{
    if (codec != AviCompression::Codec::MSVideo1)
        return size;
    return QSize(CeilTo(size.width(), kMsVideo1Block), CeilTo(size.height(), kMsVideo1Block));
}

bool zlDrawToAviClass::AVICreate(QSize size)
{
    // A file still open is dropped unfinished, and the error state is cleared before the new one
    // starts.
    if (d_)
        AVIClose(false);
    error_ = 0;
    why_.clear();
    BuildFrameHeader(size);
    // An empty output name also ends here, with the frame-size code.
    if (width_ < 1 || height_ < 1 || szOutputAVIFile.isEmpty())
        return fail(kErrorFrameSize, QStringLiteral("画面尺寸%1x%2不能使用").arg(width_).arg(height_));
    const QSize coded = CodedSize(Compression.codec, size);
    const QString codecName = QString::fromLatin1(CodecName(Compression.codec));

    // FFmpeg's own notes (a converter that cannot interpolate chroma into
    // the 15-bit format of Microsoft Video 1, and the like) are not the
    // user's business; its errors reach the message through the codes.
    if (av_log_get_level() > AV_LOG_ERROR)
        av_log_set_level(AV_LOG_ERROR);

    d_ = std::make_unique<Impl>();
    Impl& d = *d_;
    d.target = szOutputAVIFile;
    const QFileInfo info(d.target);
    // The work file sits hidden beside the target, so the final rename stays within one folder:
    // /out/show.avi is written as /out/.show.avi.part.
    d.workFile = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".part");
    const QByteArray work = QFile::encodeName(d.workFile);
    // From here on, every failure records the error and drops the Impl, which also removes the
    // work file.
    auto bail = [this](int code, const QString& why = QString()) {
        fail(code, why);
        release();
        return false;
    };

    int r = avformat_alloc_output_context2(&d.fmt, nullptr, "avi", work.constData());
    if (r < 0 || !d.fmt)
        return bail(r < 0 ? r : AVERROR(ENOMEM));
    d.stream = avformat_new_stream(d.fmt, nullptr);
    d.packet = av_packet_alloc();
    if (!d.stream || !d.packet)
        return bail(AVERROR(ENOMEM));
    // One tick per frame, so frame k has pts k.
    d.stream->time_base = AVRational{1, FPS};
    d.stream->avg_frame_rate = AVRational{FPS, 1};
    d.raw = Compression.codec == AviCompression::Codec::Uncompressed;

    if (d.raw) {
        AVCodecParameters* p = d.stream->codecpar;
        p->codec_type = AVMEDIA_TYPE_VIDEO;
        p->codec_id = AV_CODEC_ID_RAWVIDEO;
        p->format = AV_PIX_FMT_BGR24;
        p->width = width_;
        p->height = height_;
        p->bits_per_coded_sample = 24;
        // Tag 0 leaves the muxer to choose the tag for raw video.
        p->codec_tag = 0;
    } else {
        const bool mjpeg = Compression.codec == AviCompression::Codec::MJPEG;
        const AVCodec* codec = avcodec_find_encoder(mjpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_MSVIDEO1);
        if (!codec)
            return bail(AVERROR_ENCODER_NOT_FOUND, QStringLiteral("FFmpeg没有%1编码器").arg(codecName));
        d.enc = avcodec_alloc_context3(codec);
        if (!d.enc)
            return bail(AVERROR(ENOMEM));
        // A frame of the coded size: the picture at its top left, black
        // around it where the codec needs more pixels than the picture has.
        d.enc->width = coded.width();
        d.enc->height = coded.height();
        d.enc->time_base = AVRational{1, FPS};
        d.enc->framerate = AVRational{FPS, 1};
        d.enc->pix_fmt = mjpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_RGB555LE;
        // A key frame every keyFrameEvery frames, and one on every frame when that value is 0 or
        // less.
        d.enc->gop_size = std::max(1, Compression.keyFrameEvery);
        // Frames are encoded on every core: a long show is otherwise bound
        // to one thread while the others wait.
        d.enc->thread_count = 0;
        d.enc->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
        if (mjpeg) {
            d.enc->color_range = AVCOL_RANGE_JPEG;
            // Quality 10000 is the finest scale (2), 0 the coarsest (31).
            const int q = 2 + (10000 - std::clamp(Compression.quality, 0, 10000)) * 29 / 10000;
            d.enc->flags |= AV_CODEC_FLAG_QSCALE;
            // With AV_CODEC_FLAG_QSCALE the fixed scale comes from global_quality in lambda units;
            // AVIWrite copies it onto each frame.
            d.enc->global_quality = FF_QP2LAMBDA * q;
        }
        r = avcodec_open2(d.enc, codec, nullptr);
        if (r < 0)
            return bail(r, QStringLiteral("%1编码器不接受%2x%3的画面").arg(codecName).arg(coded.width()).arg(coded.height()));
        r = avcodec_parameters_from_context(d.stream->codecpar, d.enc);
        if (r < 0)
            return bail(r);
        d.frame = av_frame_alloc();
        if (!d.frame)
            return bail(AVERROR(ENOMEM));
        d.frame->format = d.enc->pix_fmt;
        d.frame->width = coded.width();
        d.frame->height = coded.height();
        r = av_frame_get_buffer(d.frame, 0);
        if (r < 0)
            return bail(r);
        // The picture is written into the top left of every frame; the rest
        // stays black (a copy made for a frame still with the encoder keeps it).
        const ptrdiff_t lines[4] = {d.frame->linesize[0], d.frame->linesize[1], d.frame->linesize[2],
                                    d.frame->linesize[3]};
        r = av_image_fill_black(d.frame->data, lines, d.enc->pix_fmt, d.enc->color_range, coded.width(),
                                coded.height());
        if (r < 0)
            return bail(r);
        // Input and output have the same size and only the pixel format changes, so no scaling
        // takes place; output lands in the frame's top left at the frame's own line sizes.
        d.sws = sws_getContext(width_, height_, AV_PIX_FMT_BGR24, width_, height_, d.enc->pix_fmt, SWS_POINT,
                               nullptr, nullptr, nullptr);
        if (!d.sws)
            return bail(AVERROR(ENOMEM));
    }

    // The work file is created only now, after every codec check has passed.
    r = avio_open(&d.fmt->pb, work.constData(), AVIO_FLAG_WRITE);
    if (r < 0)
        return bail(r, QStringLiteral("不能创建文件%1").arg(QDir::toNativeSeparators(d.target)));
    AVDictionary* options = nullptr;
    // Bottom-up rows, as the frames come.
    av_dict_set(&options, "flipped_raw_rgb", "1", 0);
    r = avformat_write_header(d.fmt, &options);
    av_dict_free(&options);
    if (r < 0)
        return bail(r);
    d.headerWritten = true;
    return true;
}

void zlDrawToAviClass::AVIWrite(const FrameBuffer& frame, int64_t k)
{
    // Nothing is written after the first error, and AVIClose then returns false.
    if (!d_ || error_ != 0)
        return;
    Impl& d = *d_;
    // A frame of a different size from the one given to AVICreate stops the file with EINVAL.
    if (!frame.IsCreated() || frame.Width() != width_ || frame.Height() != height_) {
        fail(kErrorFrameSize);
        return;
    }
    const int32_t stride = RowBytes(width_);
    // The start of the frame's rows, where the bottom row comes first.
    const uint8_t* bottom = frame.Row(1);
    int r = 0;
    if (d.raw) {
        r = av_new_packet(d.packet, SizeImage());
        if (r < 0) {
            fail(r);
            return;
        }
        // The padded bottom-up rows go in unchanged, matching the flipped_raw_rgb option set with
        // the header.
        std::memcpy(d.packet->data, bottom, size_t(SizeImage()));
        d.packet->stream_index = 0;
        d.packet->pts = d.packet->dts = k;
        d.packet->duration = 1;
        // Every raw frame stands alone, so each is marked as a key frame.
        d.packet->flags |= AV_PKT_FLAG_KEY;
        av_packet_rescale_ts(d.packet, AVRational{1, FPS}, d.stream->time_base);
        r = av_write_frame(d.fmt, d.packet);
        av_packet_unref(d.packet);
    } else {
        r = av_frame_make_writable(d.frame);
        if (r >= 0) {
            // The top row is the last of the buffer: read upwards.
            const uint8_t* top = bottom + int64_t(stride) * (height_ - 1);
            const uint8_t* src[1] = {top};
            // A negative stride makes the converter read from the top row upwards through the
            // buffer, so the encoder gets the picture top-down.
            const int srcStride[1] = {-stride};
            sws_scale(d.sws, src, srcStride, 0, height_, d.frame->data, d.frame->linesize);
            d.frame->pts = k;
            // The frame type is left to the encoder, which places key frames by gop_size.
            d.frame->pict_type = AV_PICTURE_TYPE_NONE;
            if (d.enc->flags & AV_CODEC_FLAG_QSCALE)
                d.frame->quality = d.enc->global_quality;
            r = avcodec_send_frame(d.enc, d.frame);
            if (r >= 0)
                r = d.drain();
        }
    }
    // AVIO can hold a write error without returning it, so the context's error is checked after
    // each frame.
    if (r >= 0 && d.fmt->pb && d.fmt->pb->error < 0)
        r = d.fmt->pb->error;
    if (r < 0)
        fail(r);
}

bool zlDrawToAviClass::AVIClose(bool complete)
{
    if (!d_)
        return false;
    Impl& d = *d_;
    int r = 0;
    // Finishing runs only for a complete file with no error: a null frame flushes the encoder,
    // drain writes the rest, then the trailer and a flush follow.
    if (error_ == 0 && complete) {
        if (d.enc) {
            r = avcodec_send_frame(d.enc, nullptr);
            if (r >= 0)
                r = d.drain();
        }
        if (r >= 0)
            r = av_write_trailer(d.fmt);
        if (r >= 0 && d.fmt->pb) {
            avio_flush(d.fmt->pb);
            if (d.fmt->pb->error < 0)
                r = d.fmt->pb->error;
        }
        if (r < 0)
            fail(r);
    }
    // The output is closed in every case, and a failing close also counts as an error.
    if (d.fmt && d.fmt->pb) {
        const int c = avio_closep(&d.fmt->pb);
        if (c < 0)
            fail(c);
    }
    bool placed = complete && error_ == 0;
    // Copied out because d_.reset() frees the Impl they live in.
    const QString work = d.workFile;
    const QString target = d.target;
    const bool raw = d.raw;
    d_.reset();
    // Only raw files get their header mended; compressed files keep the header the muxer wrote.
    if (placed && raw) {
        // The muxer writes the unpadded image size: the frames carry rows
        // padded to 4 bytes.
        placed = MendFrameHeader(work);
        if (!placed)
            fail(AVERROR(EIO));
    }
    if (placed) {
        // Takes the target's place in one step, replacing an earlier file.
        placed = std::rename(QFile::encodeName(work).constData(), QFile::encodeName(target).constData()) == 0;
        if (!placed)
            fail(AVERROR(errno));
    }
    // Any end that does not place the file removes the work file, so the target changes only when
    // the new file is whole.
    if (!placed)
        QFile::remove(work);
    return placed;
}

// Drops the Impl unfinished and removes whatever exists of the work file; AVICreate's failures end
// here.
void zlDrawToAviClass::release()
{
    if (!d_)
        return;
    const QString work = d_->workFile;
    d_.reset();
    QFile::remove(work);
}

bool zlDrawToAviClass::MendFrameHeader(const QString& path) const
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray head = f.read(kHeaderScan);
    // The first strf in the first 8 KiB is the format of the file's only stream. Its chunk id and
    // 4-byte size come before the header, hence at + 8.
    const qsizetype at = head.indexOf("strf");
    // The whole 40-byte header must lie within the scanned block, or nothing is written.
    if (at < 0 || at + 8 + kHeaderBytes > head.size())
        return false;
    const std::array<uint8_t, 40> bih = BitmapInfo();
    if (!f.seek(at + 8) || f.write(reinterpret_cast<const char*>(bih.data()), kHeaderBytes) != kHeaderBytes)
        return false;
    // True only when the 40 bytes reach the file; the QFile closes when it goes out of scope.
    return f.flush();
}
