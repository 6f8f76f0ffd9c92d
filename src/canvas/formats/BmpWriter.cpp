/*
 * Writes an image as a bottom-up 24-bit BMP file in a single buffer. It sizes the file from the
 * padded row length and writes both headers byte by byte in little-endian order with Put16 and
 * Put32. It then copies each row's blue, green and red bytes.
 */
#include "canvas/formats/BmpWriter.h"

#include <cstdint>
#include <limits>

namespace {

void Put16(char*& p, uint16_t v)
{
    *p++ = static_cast<char>(v & 0xFF);
    *p++ = static_cast<char>(v >> 8);
}

void Put32(char*& p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        *p++ = static_cast<char>((v >> (8 * i)) & 0xFF);
}

constexpr uint32_t kFileHeader = 14;
constexpr uint32_t kInfoHeader = 40;
constexpr uint32_t kPixelsPerMetre96Dpi = 3780;

}  // namespace

QByteArray BmpWriter::Encode(const QImage& image)
{
    if (image.isNull())
        return {};
    // After this conversion, each scan line reads as an array of QRgb.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const uint64_t w = static_cast<uint64_t>(rgb.width());
    const uint64_t h = static_cast<uint64_t>(rgb.height());
    // Each row is rounded up to a multiple of four bytes: 5 pixels need 15 bytes and are stored as
    // 16.
    const uint64_t stride = (w * 3 + 3) & ~uint64_t(3);
    const uint64_t pixels = stride * h;
    const uint64_t total = kFileHeader + kInfoHeader + pixels;
    // The sizes are computed in 64 bits, so this test sees totals that the 32-bit header fields
    // could not hold.
    if (total > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return {};
    // The buffer is zero-filled, so the row padding bytes need no writing.
    QByteArray out(static_cast<qsizetype>(total), '\0');
    char* p = out.data();
    *p++ = 'B';
    *p++ = 'M';
    Put32(p, static_cast<uint32_t>(total));
    Put32(p, 0);  // reserved
    Put32(p, kFileHeader + kInfoHeader);
    Put32(p, kInfoHeader);
    Put32(p, static_cast<uint32_t>(w));
    Put32(p, static_cast<uint32_t>(h));  // positive: rows bottom up
    Put16(p, 1);                         // planes
    Put16(p, 24);                        // bits per pixel
    Put32(p, 0);                         // BI_RGB
    Put32(p, static_cast<uint32_t>(pixels));
    Put32(p, kPixelsPerMetre96Dpi);
    Put32(p, kPixelsPerMetre96Dpi);
    Put32(p, 0);  // colours used
    Put32(p, 0);  // important colours
    for (uint64_t row = 0; row < h; ++row) {
        // File row 0 is the image's bottom row, h - 1.
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(static_cast<int>(h - 1 - row)));
        char* dst = out.data() + kFileHeader + kInfoHeader + row * stride;
        for (uint64_t x = 0; x < w; ++x) {
            *dst++ = static_cast<char>(qBlue(line[x]));
            *dst++ = static_cast<char>(qGreen(line[x]));
            *dst++ = static_cast<char>(qRed(line[x]));
        }
    }
    return out;
}
