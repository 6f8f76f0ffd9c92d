/*
 * Holds one picture as the bytes of a bottom-up 24-bit bitmap and converts it to and from top-down
 * QImages. Create checks the size before it allocates, and Row and Locate count pixels from 1 at
 * the bottom.
 */
#include "player/FrameBuffer.h"

#include <algorithm>
#include <cstring>

int64_t FrameBuffer::StrideFor(int32_t width)
{
    // Example: width 5 gives 15 bytes, rounded up to 16. The 64-bit product keeps 3 × width from
    // overflowing for widths SizeAllowed has not yet checked.
    return (static_cast<int64_t>(width) * 3 + 3) / 4 * 4;
}

bool FrameBuffer::SizeAllowed(int32_t width, int32_t height)
{
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return false;
    // The sides are checked first, so this product cannot overflow. A square of kMaxSide gives
    // 49152 × 16384 bytes, which is more than kMaxBytes, so it is refused.
    return StrideFor(width) * height <= kMaxBytes;
}

bool FrameBuffer::Create(int32_t width, int32_t height)
{
    if (!SizeAllowed(width, height))
        return false;
    const int64_t stride = StrideFor(width);
    // The new bits are built before any member changes, so if the allocation throws, the old
    // buffer stays as it was.
    std::vector<uint8_t> bits(static_cast<size_t>(stride * height), 0);
    bits_ = std::move(bits);
    width_ = width;
    height_ = height;
    stride_ = static_cast<int32_t>(stride);
    return true;
}

void FrameBuffer::Free()
{
    bits_ = {};
    width_ = height_ = stride_ = 0;
}

void FrameBuffer::Clear()
{
    std::fill(bits_.begin(), bits_.end(), uint8_t{0});
}

bool FrameBuffer::CopyFrom(const FrameBuffer& other)
{
    if (other.width_ != width_ || other.height_ != height_)
        return false;
    // Equal sizes mean equal byte counts. The empty check keeps memcpy away from the data pointers
    // of two buffers that were never created.
    if (!bits_.empty())
        std::memcpy(bits_.data(), other.bits_.data(), bits_.size());
    return true;
}

QImage FrameBuffer::ToImage() const
{
    if (!IsCreated())
        return {};
    QImage image(width_, height_, QImage::Format_RGB32);
    for (int32_t line = 0; line < height_; ++line) {
        const uint8_t* src = Row(height_ - line);
        auto* dst = reinterpret_cast<uint32_t*>(image.scanLine(line));
        for (int32_t x = 0; x < width_; ++x, src += 3)
            dst[x] = 0xFF000000u | (uint32_t(src[2]) << 16) | (uint32_t(src[1]) << 8) | src[0];
    }
    return image;
}

bool FrameBuffer::FromImage(const QImage& image)
{
    if (image.width() != width_ || image.height() != height_ || !IsCreated())
        return false;
    const QImage rgb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
        ? image
        : image.convertToFormat(QImage::Format_RGB32);
    for (int32_t line = 0; line < height_; ++line) {
        const auto* src = reinterpret_cast<const uint32_t*>(rgb.constScanLine(line));
        uint8_t* dst = Row(height_ - line);
        for (int32_t x = 0; x < width_; ++x, dst += 3) {
            const uint32_t c = src[x];
            dst[0] = static_cast<uint8_t>(c);
            dst[1] = static_cast<uint8_t>(c >> 8);
            dst[2] = static_cast<uint8_t>(c >> 16);
        }
    }
    return true;
}

FrameBuffer::PixelBytes FrameBuffer::Locate(int32_t x, int32_t y)
{
    PixelBytes p;
    if (y < 1 || y > height_)
        return p;
    uint8_t* row = Row(y);
    for (int c = 0; c < 3; ++c) {
        const int64_t index = int64_t(x) * 3 - 3 + c;  // 0-based byte of the row
        if (index >= 0 && index < stride_)
            p.at[c] = row + index;
    }
    return p;
}
