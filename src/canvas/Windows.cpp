/*
 * Forwards scrolling, fitting, centring and the view/page transforms to the canvas. Window and
 * Page build handles on the same canvas. Without a canvas, getters return 0 and the transforms
 * leave x and y unchanged.
 */
#include "canvas/Canvas.h"

Windows::Windows(Canvas* canvas) : c_(canvas) {}

::Window Windows::Window() const { return ::Window(c_.data()); }
::Page Windows::Page() const { return ::Page(c_.data()); }
double Windows::ScrollX() const { return c_ ? c_->ScrollX() : 0.0; }
void Windows::SetScrollX(double v) const { if (c_) c_->SetScrollX(v); }
double Windows::ScrollY() const { return c_ ? c_->ScrollY() : 0.0; }
void Windows::SetScrollY(double v) const { if (c_) c_->SetScrollY(v); }
void Windows::Fit(int what) const { if (c_) c_->Fit(what); }
void Windows::CenterPage() const { if (c_) c_->CenterPage(); }
void Windows::TransformA(double& x, double& y) const { if (c_) c_->TransformA(x, y); }
void Windows::TransformB(double& x, double& y) const { if (c_) c_->TransformB(x, y); }
