#pragma once
// Small EMFs that stroke with a pen far wider than their picture, again and
// again: inputs that once held the picture loader for seconds. Used by the
// loader's tests, its benchmark and the fuzz regression files.
#include <QByteArray>
#include <QPoint>
#include <QTransform>
#include <vector>

#include "canvas/formats/EmfWriter.h"

// A picture of 3000 x 1500 units, ten to the millimetre.
inline EmfWriter PenPicture()
{
    return EmfWriter(QRect(0, 0, 3000, 1500), QRect(0, 0, 30000, 15000), QSize(1000, 1000), QSize(100, 100),
                     QStringLiteral("pen"));
}

// A zigzag of this many points from the top of the picture to its bottom
// and back, 37 units further right each time.
inline std::vector<QPoint> Zigzag(int points)
{
    std::vector<QPoint> pts;
    for (int i = 0; i < points; ++i)
        pts.emplace_back((i * 37) % 3000, i % 2 == 0 ? 0 : 1500);
    return pts;
}

// The same polygon stroked again and again, a world transform scaling a
// 400-unit pen by 50.
inline QByteArray HugePenEmf(int repeats)
{
    EmfWriter w = PenPicture();
    w.ModifyWorldTransform(QTransform::fromScale(50, 50));
    w.SelectObject(w.CreatePen(0, 400, 0x0000FF));
    const QPoint pts[] = {{0, 0}, {60, 0}, {60, 30}, {0, 30}};
    for (int i = 0; i < repeats; ++i)
        w.Polygon(pts);
    return w.Finish();
}

// A zigzag polyline stroked again and again with a pen as wide as the
// picture: the outline of every stroke crosses each row of the picture
// hundreds of times.
inline QByteArray WidePenZigzagEmf(int points, int repeats)
{
    EmfWriter w = PenPicture();
    w.SelectObject(w.CreatePen(0, 3000, 0x0000FF));
    const std::vector<QPoint> pts = Zigzag(points);
    for (int i = 0; i < repeats; ++i)
        w.Polyline(pts);
    return w.Finish();
}
