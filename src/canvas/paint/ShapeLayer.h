#pragma once
// Some shapes painted alone into a transparent picture: the shapes being
// dragged, drawn at their offset over the background of the drag without
// painting them anew at every move. The picture covers only a part of the
// plane of view pixels; Covers tells whether a wanted part lies inside it.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

#include "canvas/model/ViewTransform.h"

class DrawingDocument;

class ShapeLayer {
public:
    // Paints the shapes (in stacking order) into a picture of `area`
    // (pixels of the view).
    void Paint(const DrawingDocument& doc, const std::vector<int32_t>& ids, const ViewTransform& view, QRect area,
               qreal devicePixelRatio, bool antialias);
    // Pixel bounds of the shapes at the view (what a picture may need to show).
    static QRect BoundsOf(const DrawingDocument& doc, const std::vector<int32_t>& ids, const ViewTransform& view);
    bool Covers(const QRect& wanted, const ViewTransform& view) const;
    void Clear() { image_ = QImage(); area_ = QRect(); }
    const QImage& Image() const { return image_; }
    QRect Area() const { return area_; }

private:
    QImage image_;
    QRect area_;
    ViewTransform view_;
};
