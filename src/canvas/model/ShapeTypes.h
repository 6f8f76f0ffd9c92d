#pragma once
// Codes of the drawing: the shape types a shape is drawn as (the codes of
// Window.DrawShapeType), the kinds that Shape.ShapeKind reports, polygon
// kinds of free lines, fill types, dash styles and lens types.
#include <cstdint>

struct ShapeTypes {
    // Shape types (the drawing tool codes).
    static constexpr int32_t kFreeform = 0;
    static constexpr int32_t kRectangle = 1;
    static constexpr int32_t kRoundRectangle = 2;
    static constexpr int32_t kEllipse = 3;
    static constexpr int32_t kDiamond = 4;
    static constexpr int32_t kIsoscelesTriangle = 5;
    static constexpr int32_t kRightTriangle = 6;
    static constexpr int32_t kParallelogram = 7;
    static constexpr int32_t kTrapezoid = 8;
    static constexpr int32_t kHexagon = 9;
    static constexpr int32_t kOctagon = 10;
    static constexpr int32_t kPlus = 11;
    static constexpr int32_t kStar = 12;
    static constexpr int32_t kArc = 19;
    static constexpr int32_t kLine = 20;
    static constexpr int32_t kPentagon = 56;
    static constexpr int32_t kLeftArrow = 66;
    static constexpr int32_t kPlainText = 136;
    static constexpr int32_t kTextBox = 202;
    static constexpr int32_t kLink = 10000;          // drawn as a straight line
    static constexpr int32_t kDimensionBar = 10250;  // drawn as a straight line
    // Shapes that no drawing tool makes.
    static constexpr int32_t kPicture = 30001;
    static constexpr int32_t kGroup = 30002;

    static bool IsKnownType(int32_t t)
    {
        switch (t) {
        case kFreeform: case kRectangle: case kRoundRectangle: case kEllipse: case kDiamond:
        case kIsoscelesTriangle: case kRightTriangle: case kParallelogram: case kTrapezoid:
        case kHexagon: case kOctagon: case kPlus: case kStar: case kArc: case kLine: case kPentagon:
        case kLeftArrow: case kPlainText: case kTextBox: case kLink: case kDimensionBar:
        case kPicture: case kGroup:
            return true;
        default:
            return false;
        }
    }
    // Types drawn by dragging a box (every type but freeform, text, picture, group).
    static bool IsBoxType(int32_t t) { return IsKnownType(t) && t != kFreeform && !IsText(t) && t != kPicture && t != kGroup; }
    static bool IsText(int32_t t) { return t == kPlainText || t == kTextBox; }
    static bool IsLineLike(int32_t t) { return t == kLine || t == kLink || t == kDimensionBar; }
    // Types whose outline is not a closed area.
    static bool IsOpenType(int32_t t) { return IsLineLike(t) || t == kArc; }

    // Shape.ShapeKind values.
    static constexpr int32_t kKindBasic = 1;    // rectangles, ellipses and the other closed figures
    static constexpr int32_t kKindLine = 2;     // straight lines, links, dimension bars
    static constexpr int32_t kKindCurve = 3;    // freeform lines, polygons, curves, arcs
    static constexpr int32_t kKindPicture = 4;
    static constexpr int32_t kKindGroup = 5;
    static constexpr int32_t kKindText = 19;

    static int32_t KindOf(int32_t type)
    {
        if (IsText(type)) return kKindText;
        if (IsLineLike(type)) return kKindLine;
        if (type == kFreeform || type == kArc) return kKindCurve;
        if (type == kPicture) return kKindPicture;
        if (type == kGroup) return kKindGroup;
        return kKindBasic;
    }

    // Polygon kinds of a freeform shape (Window.PolygonKind).
    static constexpr int32_t kPolygonCurve = 1;     // a smooth curve through the vertices
    static constexpr int32_t kPolygonStraight = 2;  // straight segments (polygon, polyline)
    static constexpr int32_t kPolygonScribble = 3;  // free-hand, straight segments

    // FillFormat.FillType.
    static constexpr int32_t kFillSolid = 0;
    static constexpr int32_t kFillGradient = 1;
    static constexpr int32_t kFillPattern = 2;
    static constexpr int32_t kFillTexture = 3;
    static constexpr int32_t kFillPicture = 4;
    static constexpr int32_t kMaxFillType = 4;

    // LineFormat.DashStyle: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
    static constexpr int32_t kMaxDashStyle = 4;
    // Arrow heads at the line ends: 0 none, 1 open arrow, 2 filled arrow.
    static constexpr int32_t kMaxArrow = 2;
    // Fill patterns (FillFormat.Pattern): 0 .. 13, the hatch and dot patterns.
    static constexpr int32_t kMaxPattern = 13;

    // LensEffect.LensType 9: transparency; LensAmount is the percentage seen
    // through (the look of the picture groups: 50).
    static constexpr int32_t kLensTransparency = 9;
    static constexpr int32_t kMaxLensType = 16;
};
