#pragma once
// Windows.Window: the state of the one view window of a canvas (zoom, edit
// mode, drawing tool, grid, rulers and scroll bars, named options).
#include <QPointer>
#include <cstdint>

class Canvas;
class WindowOptions;

class Window {
public:
    Window() = default;
    explicit Window(Canvas* canvas);
    bool IsValid() const { return !c_.isNull(); }

    WindowOptions Options() const;
    double Zoom() const;
    void SetZoom(double percent) const;
    int32_t EditMode() const;
    void SetEditMode(int32_t mode) const;
    int32_t DrawShapeType() const;
    void SetDrawShapeType(int32_t type) const;
    int32_t PolygonKind() const;
    void SetPolygonKind(int32_t kind) const;
    bool ShowGrid() const;
    void SetShowGrid(bool on) const;
    bool SnapToGrid() const;
    void SetSnapToGrid(bool on) const;
    bool ScrollBarA() const;
    void SetScrollBarA(bool on) const;
    bool ScrollBarB() const;
    void SetScrollBarB(bool on) const;
    bool RulerA() const;
    void SetRulerA(bool on) const;
    bool RulerB() const;
    void SetRulerB(bool on) const;
    int32_t ViewRefreshSetting() const;
    void SetViewRefreshSetting(int32_t v) const;
    bool WindowStartSwitch() const;
    void SetWindowStartSwitch(bool on) const;

private:
    QPointer<Canvas> c_;
};
