#pragma once
// How the page lies in a view: the zoom and the page point shown at the
// view's top-left pixel. Pixel = (page mm - top-left mm) x zoom / 100 / 26.4583.
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QTransform>

class ViewTransform {
public:
    ViewTransform() = default;
    ViewTransform(double zoomPercent, QPointF topLeftMm) : zoom_(zoomPercent), topLeft_(topLeftMm) {}

    double Zoom() const { return zoom_; }
    QPointF TopLeftMm() const { return topLeft_; }
    double PixelsPerMm() const;
    QTransform PageToPixel() const;
    QPointF ToPixel(QPointF mm) const;
    QPointF ToPage(QPointF pixel) const;

    // The zoom at which a page rectangle fills the given fraction of the
    // view (the smaller of the width and height fits).
    static double FitZoom(QSizeF mm, QSize viewPixels, double fraction);
    // The top-left page point that puts the centre of rect at the centre of
    // a view of that size at that zoom.
    static QPointF CenteredTopLeft(QRectF mm, QSize viewPixels, double zoomPercent);

private:
    double zoom_ = 100.0;
    QPointF topLeft_;
};
