#pragma once
// Units of the drawing. The page is measured in millimetres, y downward.
// Zoom 100 % is a scale of 1:100 at 96 dots per inch: one screen pixel shows
// 26.4583 mm of page, one twip (1/15 pixel) 1.76389 mm. Coordinate modes
// choose the unit in which the facade reads and writes coordinates:
// 0 millimetres, 3 twips at 100 %, 8 pixels at 100 %.
#include <QColor>
#include <cmath>
#include <cstdint>
#include <numbers>

class CanvasUnits {
public:
    static constexpr double kMmPerPixel = 2540.0 / 96.0;     // 26.458333...
    static constexpr double kMmPerTwip = 2540.0 / 1440.0;    // 1.763888...
    // Font sizes are points on the sign: one point is 1/72 inch at 96 dpi
    // on screen at 100 %, that is 4/3 pixel.
    static constexpr double kMmPerPoint = kMmPerPixel * 96.0 / 72.0;
    // Degrees to radians. The canvas turns with the exact pi, so that turns
    // by quarter turns stay exact; the program's own geometry (the canvas
    // wrapper) keeps its 3.1415926 and rounds its results to whole units.
    static constexpr double kRadPerDeg = std::numbers::pi / 180.0;

    // The largest page side in millimetres.
    static constexpr double kMaxPageSide = 60000.0;
    // Coordinates beyond this (in millimetres) are refused: they come only
    // from damaged data.
    static constexpr double kMaxCoordinate = 1.0e7;
    static bool IsSoundCoordinate(double mm) { return std::isfinite(mm) && std::abs(mm) <= kMaxCoordinate; }

    // The canvas's resolution in any coordinate mode: a millionth of a unit.
    // A value read back in twips or pixels is millimetres divided by an
    // inexact factor and carries noise in its last bits (a width of 100
    // twips reads 99.999999999999986); Resolve rounds it to the resolution,
    // so that whole and half units read back exactly and halves round to
    // even as they should.
    static constexpr double kStepsPerUnit = 1.0e6;
    static double Resolve(double v)
    {
        const double steps = std::nearbyint(v * kStepsPerUnit);
        return std::isfinite(steps) ? steps / kStepsPerUnit : v;
    }

    static bool IsCoordMode(int32_t mode) { return mode == 0 || mode == 3 || mode == 8; }
    // Millimetres in one unit of the coordinate mode (1 for an unknown mode).
    static double MmPerUnit(int32_t mode)
    {
        switch (mode) {
        case 3: return kMmPerTwip;
        case 8: return kMmPerPixel;
        default: return 1.0;
        }
    }
    // Screen pixels per millimetre at a zoom in percent.
    static double PixelsPerMm(double zoomPercent) { return zoomPercent / 100.0 / kMmPerPixel; }

    // A program colour (red in the low byte) as a QColor and back.
    static QColor ToQColor(int32_t c)
    {
        const uint32_t u = static_cast<uint32_t>(c);
        return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF),
                      static_cast<int>((u >> 16) & 0xFF));
    }
    static int32_t FromQColor(const QColor& q)
    {
        return static_cast<int32_t>(static_cast<uint32_t>(q.red()) | (static_cast<uint32_t>(q.green()) << 8)
                                    | (static_cast<uint32_t>(q.blue()) << 16));
    }
};
