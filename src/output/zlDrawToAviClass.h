#pragma once
// The AVI writer: one "vids" stream at FPS frames per second over a scale of
// 1, every frame handed over as the player's bottom-up 24-bit frame buffer
// and stored as a key frame, sample n - 1 for frame n. Written through
// FFmpeg's libavformat and libavcodec.
//
// Nothing is created until the codec is chosen: Open writes into a work file
// beside the target, and only a close after a complete, error-free pass puts
// it in the target's place; an aborted or failed export leaves any earlier
// file of that name whole and no partial file behind. The first error of a
// pass is kept and reported, whichever frame it came from.
//
// Uncompressed video keeps the 40-byte 24-bit frame header of the frames:
// height positive (rows bottom-up), biSizeImage = the row size rounded up to
// 4 bytes times the height. The compression choice (codec, quality, key-frame
// interval) stays with the writer for its life.
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class FrameBuffer;

// The codecs the writer offers and how they are set.
struct AviCompression {
    enum class Codec { Uncompressed, MSVideo1, MJPEG };
    // The preset: Microsoft Video 1 ("msvc") at quality 7500.
    Codec codec = Codec::MSVideo1;
    int32_t quality = 7500;      // 0..10000
    int32_t keyFrameEvery = 0;   // 0 or 1: every frame a key frame
};

class zlDrawToAviClass {
public:
    zlDrawToAviClass();
    ~zlDrawToAviClass();
    zlDrawToAviClass(const zlDrawToAviClass&) = delete;
    zlDrawToAviClass& operator=(const zlDrawToAviClass&) = delete;

    // The name proposed in the save dialog.
    static QString ProposedName() { return QStringLiteral("DidiZER"); }
    // The frame rate of a speed-box text: its leading number rounded half to
    // even; below 1 gives 25, above 50 gives 50.
    static int32_t FpsOfSpeedText(const QString& text);

    int32_t FPS = 25;
    QString szOutputAVIFile;
    AviCompression Compression;

    // The 40-byte frame header for a picture of `size`: 24 bits, bottom-up,
    // biSizeImage = ceil4(3 W) x H. (It is built from the picture's size.)
    void BuildFrameHeader(QSize size);
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t SizeImage() const;
    // The header as written into the file's stream format.
    std::array<uint8_t, 40> BitmapInfo() const;

    // The frame size a codec stores for pictures of `size`: Microsoft Video 1
    // codes blocks of 4 x 4 pixels, so its frames are the picture padded
    // with black to the next multiple of 4 on each side; the other codecs
    // store the picture's size.
    static QSize CodedSize(AviCompression::Codec codec, QSize size);

    // Creates the work file for szOutputAVIFile with its stream and codec
    // for frames of `size`. False, with nothing left on disk, when it cannot;
    // ErrorText() then says why.
    bool AVICreate(QSize size);
    // Writes the frame as sample k. A failure is kept (the first one) and
    // the writer writes nothing more.
    void AVIWrite(const FrameBuffer& frame, int64_t k);
    // Closes the file. complete: the pass wrote every frame; the work file
    // then takes the target's place unless an error occurred. Otherwise it is
    // removed. True when the video is in place.
    bool AVIClose(bool complete);
    // Whether a file is open, and the first error of the pass (0: none).
    bool IsOpen() const;
    int32_t Error() const { return error_; }
    // What the first error was, for a message (empty without one).
    QString ErrorText() const { return why_; }

private:
    struct Impl;
    bool fail(int32_t code, const QString& why = QString());
    void release();
    // Writes the frame header over the stream format of the file.
    bool MendFrameHeader(const QString& path) const;

    std::unique_ptr<Impl> d_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t error_ = 0;
    QString why_;
};
