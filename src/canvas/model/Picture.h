#pragma once
// A picture loaded from a file (bitmap, JPEG, GIF, metafile): what the
// program hands to Shapes.AddPicture and FillFormat.SetPicture. It keeps the
// image it paints and its own size in hundredths of a millimetre: for a
// bitmap its pixels at 96 dots per inch, for a metafile the frame the file
// gives.
#include <QImage>
#include <cstdint>

class Picture {
public:
    // Kinds of picture, as the file held it.
    enum Kind : int32_t { kNone = 0, kBitmap = 1, kMetafile = 2, kEnhancedMetafile = 4 };

    Picture() = default;
    Picture(QImage image, int32_t widthHimetric, int32_t heightHimetric, Kind kind)
        : image_(std::move(image)), width_(widthHimetric), height_(heightHimetric), kind_(kind)
    {
    }

    bool IsNull() const { return image_.isNull(); }
    const QImage& Image() const { return image_; }
    // Size in hundredths of a millimetre.
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    Kind Type() const { return kind_; }

    // Hundredths of a millimetre that `pixels` take at 96 dots per inch.
    static int32_t HimetricOfPixels(int64_t pixels);

private:
    QImage image_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    Kind kind_ = kNone;
};
