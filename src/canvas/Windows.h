#pragma once
// Canvas.Windows: the view of the page (scrolling, fitting, the transforms
// from view to page).
#include <QPointer>

class Canvas;
class Page;
class Window;

class Windows {
public:
    Windows() = default;
    explicit Windows(Canvas* canvas);
    bool IsValid() const { return !c_.isNull(); }

    ::Window Window() const;
    ::Page Page() const;
    double ScrollX() const;
    void SetScrollX(double v) const;
    double ScrollY() const;
    void SetScrollY(double v) const;
    // 0 page, 1 selection, 2 width, 3 height.
    void Fit(int what) const;
    void CenterPage() const;
    void TransformA(double& x, double& y) const;
    void TransformB(double& x, double& y) const;

private:
    QPointer<Canvas> c_;
};
