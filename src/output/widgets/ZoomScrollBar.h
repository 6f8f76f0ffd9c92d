#pragma once
// The output window's zoom bar: a vertical scroll bar whose top end is the
// largest zoom and whose bottom end the least, so that everything that moves
// it goes the way it points: the top arrow, a press above the handle, the
// wheel turned up and the Up key enlarge; their opposites shrink.
//
// A Qt scroll bar has its minimum at the top and steps toward it with the top
// arrow; turning only its appearance upside down would leave the arrows
// working against the handle. The bar therefore holds the negated zoom, and
// callers see percent only: Zoom(), SetZoom() and ZoomChanged.
#include <QScrollBar>

class ZoomScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ZoomScrollBar(QWidget* parent = nullptr);

    // The zooms of the bottom and top ends, in percent.
    void SetZoomRange(int least, int most);
    int LeastZoom() const { return -maximum(); }
    int MostZoom() const { return -minimum(); }
    int Zoom() const { return -value(); }
    void SetZoom(int zoom) { setValue(-zoom); }

signals:
    void ZoomChanged(int zoom);
};
