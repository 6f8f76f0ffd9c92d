#pragma once
// The bottom-up 24-bit frame buffer in which frames are composed: rows of
// blue, green, red bytes per pixel, each row padded to a multiple of 4 bytes,
// the bottom line first. Its bytes are exactly the bits of a bottom-up 24-bit
// device-independent bitmap of the same size.
#include <QImage>
#include <cstdint>
#include <vector>

#include "foundation/Session.h"

class FrameBuffer {
public:
    // Sizes beyond these are refused: no play picture comes near them, and a
    // damaged file must not make the program allocate gigabytes.
    static constexpr int32_t kMaxSide = 16384;
    static constexpr int64_t kMaxBytes = int64_t(512) << 20;

    // Row stride of a 24-bit picture: 3 x width rounded up to a multiple of 4.
    static int64_t StrideFor(int32_t width);
    // True when a buffer of this size can be made (both sides 1..kMaxSide and
    // at most kMaxBytes of bits).
    static bool SizeAllowed(int32_t width, int32_t height);

    FrameBuffer() = default;

    // Dimensions the buffer anew, all black. False, and the buffer stays as it
    // was, for a zero, negative or absurd size.
    bool Create(int32_t width, int32_t height);
    // Back to no picture.
    void Free();
    bool IsCreated() const { return width_ > 0; }

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t Stride() const { return stride_; }
    // Bytes of the bits: stride x height.
    size_t SizeImage() const { return bits_.size(); }

    uint8_t* Bits() { return bits_.data(); }
    const uint8_t* Bits() const { return bits_.data(); }
    // Row y, 1 = the bottom line.
    uint8_t* Row(int32_t y) { return bits_.data() + static_cast<size_t>(y - 1) * stride_; }
    const uint8_t* Row(int32_t y) const { return bits_.data() + static_cast<size_t>(y - 1) * stride_; }

    // The three bytes (blue, green, red) of pixel (x, y), x from 1 on the
    // left and y from 1 at the bottom; each is null where it lies outside
    // the buffer (a row's padding counts as inside).
    struct PixelBytes {
        uint8_t* at[3] = {nullptr, nullptr, nullptr};
    };
    PixelBytes Locate(int32_t x, int32_t y);

    // Every byte 0 (black).
    void Clear();
    // Takes the bits of a buffer of the same size. False when the sizes differ.
    bool CopyFrom(const FrameBuffer& other);

    // The picture as a top-down image (a copy) for showing or drawing over.
    QImage ToImage() const;
    // Takes the picture of an image of the same size (any format), turned
    // bottom-up. False when the sizes differ.
    bool FromImage(const QImage& image);

    bool operator==(const FrameBuffer&) const = default;

private:
    std::vector<uint8_t> bits_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t stride_ = 0;
};

// The program-wide frame buffer of the player, the capture and the video
// export.
struct FramePixelsSlot {
    FrameBuffer buffer;
};
inline FrameBuffer& FramePixels()
{
    return Session::Current().Get<FramePixelsSlot>().buffer;
}
