/*
 * Forwards each view-window property to the canvas the handle was made with. Once that canvas is
 * gone, getters return 0, 0.0 or false and setters do nothing. The handle keeps no state besides
 * the guarded pointer, so every Window on one canvas reads the same values. Options hands the same
 * canvas to WindowOptions.
 */
#include "canvas/Canvas.h"

Window::Window(Canvas* canvas) : c_(canvas) {}

WindowOptions Window::Options() const { return WindowOptions(c_.data()); }
// Zoom is a percentage, read and written as the canvas keeps it.
double Window::Zoom() const { return c_ ? c_->Zoom() : 0.0; }
void Window::SetZoom(double percent) const { if (c_) c_->SetZoom(percent); }
// Edit mode, drawing type, polygon kind and refresh setting pass through unchecked here; any range
// rule lies with the canvas.
int32_t Window::EditMode() const { return c_ ? c_->EditMode() : 0; }
void Window::SetEditMode(int32_t mode) const { if (c_) c_->SetEditMode(mode); }
int32_t Window::DrawShapeType() const { return c_ ? c_->DrawShapeType() : 0; }
void Window::SetDrawShapeType(int32_t type) const { if (c_) c_->SetDrawShapeType(type); }
int32_t Window::PolygonKind() const { return c_ ? c_->PolygonKind() : 0; }
void Window::SetPolygonKind(int32_t kind) const { if (c_) c_->SetPolygonKind(kind); }
bool Window::ShowGrid() const { return c_ && c_->ShowGrid(); }
void Window::SetShowGrid(bool on) const { if (c_) c_->SetShowGrid(on); }
bool Window::SnapToGrid() const { return c_ && c_->SnapToGrid(); }
void Window::SetSnapToGrid(bool on) const { if (c_) c_->SetSnapToGrid(on); }
bool Window::ScrollBarA() const { return c_ && c_->ScrollBarA(); }
void Window::SetScrollBarA(bool on) const { if (c_) c_->SetScrollBarA(on); }
bool Window::ScrollBarB() const { return c_ && c_->ScrollBarB(); }
void Window::SetScrollBarB(bool on) const { if (c_) c_->SetScrollBarB(on); }
bool Window::RulerA() const { return c_ && c_->RulerA(); }
void Window::SetRulerA(bool on) const { if (c_) c_->SetRulerA(on); }
bool Window::RulerB() const { return c_ && c_->RulerB(); }
void Window::SetRulerB(bool on) const { if (c_) c_->SetRulerB(on); }
int32_t Window::ViewRefreshSetting() const { return c_ ? c_->ViewRefreshSetting() : 0; }
void Window::SetViewRefreshSetting(int32_t v) const { if (c_) c_->SetViewRefreshSetting(v); }
bool Window::WindowStartSwitch() const { return c_ && c_->WindowStartSwitch(); }
void Window::SetWindowStartSwitch(bool on) const { if (c_) c_->SetWindowStartSwitch(on); }
