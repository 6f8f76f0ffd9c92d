#pragma once
// Shape.Fill: the fill of one or several shapes (first shape read, every
// shape written). FillType 0 solid, 1 gradient from Color to BackColor
// along FillAngle, 2 pattern in Color on BackColor, 3 texture (the picture
// tiled), 4 picture (stretched over the shape).
#include <QImage>
#include <QPointer>
#include <cstdint>
#include <vector>

class Canvas;
class Picture;

class FillFormat {
public:
    FillFormat() = default;
    FillFormat(Canvas* canvas, std::vector<int32_t> ids);
    int32_t Color() const;
    void SetColor(int32_t c) const;
    int32_t BackColor() const;
    void SetBackColor(int32_t c) const;
    int32_t FillType() const;
    void SetFillType(int32_t t) const;
    double FillAngle() const;
    void SetFillAngle(double degrees) const;
    int32_t Pattern() const;
    void SetPattern(int32_t p) const;
    // Fills with the picture (FillType becomes 4).
    void SetPicture(const QImage& picture) const;
    void SetPicture(const ::Picture& picture) const;
    QImage Picture() const;

private:
    QPointer<Canvas> c_;
    std::vector<int32_t> ids_;
};
