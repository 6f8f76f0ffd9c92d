#pragma once
// A picture as a 24-bit Windows bitmap file (BITMAPFILEHEADER,
// BITMAPINFOHEADER, rows bottom up, blue-green-red, each row padded to four
// bytes), marked 96 dots per inch. Alpha is dropped: write an image that
// has none (or is composed over its background).
#include <QByteArray>
#include <QImage>

class BmpWriter {
public:
    // Empty for a null image or one too large for the file's 32-bit sizes.
    static QByteArray Encode(const QImage& image);
};
