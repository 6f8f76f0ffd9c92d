/*
 * Paints a chosen set of shapes into a transparent image over part of the view, and tells whether
 * that image still covers a wanted rectangle. Slots turns ids into sorted, distinct document
 * slots, so shapes paint in stacking order and unknown ids drop out. BoundsOf unites their pixel
 * bounds, from which a caller can pick the area given to Paint.
 */
#include "canvas/paint/ShapeLayer.h"

#include <QPainter>
#include <algorithm>

#include "canvas/model/DrawingDocument.h"
#include "canvas/paint/ShapePainter.h"

namespace {

std::vector<int> Slots(const DrawingDocument& doc, const std::vector<int32_t>& ids)
{
    std::vector<int> order;
    order.reserve(ids.size());
    for (int32_t id : ids) {
        const int s = doc.SlotOf(id);
        // A negative slot means the id is not in the document, so it is skipped.
        if (s >= 0)
            order.push_back(s);
    }
    std::sort(order.begin(), order.end());
    // Duplicate ids give the same slot; removing them paints each shape once.
    order.erase(std::unique(order.begin(), order.end()), order.end());
    return order;
}

}  // namespace

QRect ShapeLayer::BoundsOf(const DrawingDocument& doc, const std::vector<int32_t>& ids, const ViewTransform& view)
{
    const QTransform t = view.PageToPixel();
    const double k = view.PixelsPerMm();
    QRect r;
    for (int s : Slots(doc, ids)) {
        const ShapeData& d = doc.At(s);
        // Hidden shapes add nothing, so a set of only hidden or unknown shapes gives an empty
        // rectangle.
        if (!d.hidden)
            r = r.united(ShapePainter::PixelBounds(d, t, k));
    }
    return r;
}

bool ShapeLayer::Covers(const QRect& wanted, const ViewTransform& view) const
{
    // The picture fits only the exact zoom and top-left it was painted at; any scroll or zoom
    // needs a new Paint.
    if (image_.isNull() || view.Zoom() != view_.Zoom() || view.TopLeftMm() != view_.TopLeftMm())
        return false;
    // An empty wanted rectangle counts as covered whenever a picture exists.
    return wanted.isEmpty() || area_.contains(wanted);
}

void ShapeLayer::Paint(const DrawingDocument& doc, const std::vector<int32_t>& ids, const ViewTransform& view,
                       QRect area, qreal devicePixelRatio, bool antialias)
{
    view_ = view;
    area_ = area;
    if (area.isEmpty()) {
        image_ = QImage();
        return;
    }
    const QSize px = area.size() * devicePixelRatio;
    if (image_.size() != px || image_.devicePixelRatio() != devicePixelRatio)
        image_ = QImage(px, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(devicePixelRatio);
    image_.fill(Qt::transparent);
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, antialias);
    p.setRenderHint(QPainter::SmoothPixmapTransform, antialias);
    // Moves the origin so that view pixel area.topLeft() lands on the image's (0, 0).
    p.translate(-area.left(), -area.top());
    const QTransform t = view.PageToPixel();
    const double k = view.PixelsPerMm();
    for (int s : Slots(doc, ids)) {
        const ShapeData& d = doc.At(s);
        // Shapes entirely outside the area are skipped.
        if (d.hidden || !ShapePainter::PixelBounds(d, t, k).intersects(area))
            continue;
        ShapePainter::PaintShape(p, d, t, k);
    }
}
