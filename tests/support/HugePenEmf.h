#pragma once
// A small EMF that strokes the same polygon again and again with a pen far
// wider than its picture (a world transform scales a 400-unit pen by 50): the
// input that once held the picture loader for seconds. Used by the loader's
// tests, its benchmark and the fuzz regression files.
#include <QByteArray>
#include <QPoint>
#include <QTransform>

#include "canvas/formats/EmfWriter.h"

inline QByteArray HugePenEmf(int repeats)
{
    EmfWriter w(QRect(0, 0, 3000, 1500), QRect(0, 0, 30000, 15000), QSize(1000, 1000), QSize(100, 100),
                QStringLiteral("pen"));
    w.ModifyWorldTransform(QTransform::fromScale(50, 50));
    w.SelectObject(w.CreatePen(0, 400, 0x0000FF));
    const QPoint pts[] = {{0, 0}, {60, 0}, {60, 30}, {0, 30}};
    for (int i = 0; i < repeats; ++i)
        w.Polygon(pts);
    return w.Finish();
}
