#pragma once
// Canvas.Page: the page settings (size in the current units, up to 60,000 mm
// a side; colours; what the view shows; grid; origin), its shapes, its
// selection, its guides and the hit test.
#include <QPointer>
#include <cstdint>

class Canvas;
class Guides;
class Selection;
class Shape;
class Shapes;

class Page {
public:
    Page() = default;
    explicit Page(Canvas* canvas);
    bool IsValid() const { return !c_.isNull(); }

    double Width() const;
    bool SetWidth(double v) const;      // false (nothing changes) outside 0 < width <= 60,000 mm
    double Height() const;
    bool SetHeight(double v) const;
    int32_t PageColor() const;
    void SetPageColor(int32_t c) const;
    int32_t ShadowColor() const;
    void SetShadowColor(int32_t c) const;
    int32_t OutlineColor() const;
    void SetOutlineColor(int32_t c) const;
    int32_t BackgroundColor() const;
    void SetBackgroundColor(int32_t c) const;
    int32_t GridColor() const;
    void SetGridColor(int32_t c) const;
    bool ShowPage() const;
    void SetShowPage(bool on) const;
    bool ShowShadow() const;
    void SetShowShadow(bool on) const;
    bool ShowOutline() const;
    void SetShowOutline(bool on) const;
    double GridSpacingX() const;
    bool SetGridSpacingX(double v) const;  // false for a spacing that is not above 0
    double GridSpacingY() const;
    bool SetGridSpacingY(double v) const;
    double OriginX() const;
    void SetOriginX(double v) const;
    double OriginY() const;
    void SetOriginY(double v) const;

    ::Shapes Shapes() const;
    ::Selection Selection() const;
    Guides HorizontalGuides() const;
    Guides VerticalGuides() const;
    // The topmost visible shape whose filled area (or visible line) holds
    // the point; not valid when there is none.
    Shape ShapeAt(double x, double y) const;

private:
    QPointer<Canvas> c_;
};
