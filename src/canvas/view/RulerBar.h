#pragma once
// A ruler beside the drawing area of a canvas view: page millimetres across
// (the top ruler) or down (the left ruler), with a mark at the pointer.
#include <QWidget>

class CanvasView;

class RulerBar : public QWidget {
    Q_OBJECT
public:
    RulerBar(Qt::Orientation orientation, CanvasView* view);
    // The pointer's place along the ruler in pixels of the drawing area;
    // no mark when hidden is true.
    void SetMark(double pixel, bool shown);
    // The distance between numbered ticks, in millimetres, for a scale in
    // pixels per millimetre: 1, 2 or 5 times a power of ten, at least
    // minPixels apart.
    static double LabelStep(double pixelsPerMm, double minPixels);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Qt::Orientation orientation_;
    CanvasView* view_;
    double mark_ = 0.0;
    bool markShown_ = false;
};
