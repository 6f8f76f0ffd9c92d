/*
 * Pure rules behind the zoom list, the zoom buttons, the line width spinner and the arrow keys.
 * Every method is static, and the only state is the zoom list, built once on first use.
 */
#include "mainwindow/ToolbarRules.h"

#include <algorithm>
#include <cmath>

#include "foundation/Numeric.h"

const std::vector<int32_t>& ToolbarRules::ZoomEntries()
{
    static const std::vector<int32_t> entries = [] {
        std::vector<int32_t> z;
        // 66 entries in falling order: 11 from 1000 to 500, 6 listed, 11 from 300 to 200, and 38
        // from 195 to 10.
        for (int32_t v = 1000; v >= 500; v -= 50)
            z.push_back(v);
        for (int32_t v : {450, 420, 400, 380, 350, 330})
            z.push_back(v);
        for (int32_t v = 300; v >= 200; v -= 10)
            z.push_back(v);
        for (int32_t v = 195; v >= 10; v -= 5)
            z.push_back(v);
        return z;
    }();
    return entries;
}

int ToolbarRules::NearestZoomEntry(double zoom)
{
    const std::vector<int32_t>& entries = ZoomEntries();
    int best = 0;
    double bestDistance = 1100.0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const double d = std::fabs(zoom - entries[i]);
        // Strict < keeps the first of equal distances. For example, 197.5 lies 2.5 from both 200
        // and 195, so it gets 200 at index 27.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

std::optional<double> ToolbarRules::SteppedZoom(double zoom, int step)
{
    // Above the list's top a step of 10 % of the zoom: ten points would take
    // hundreds of presses there.
    constexpr double kLargeStepFraction = 0.1;
    if (step > 0) {
        if (zoom >= kMaxZoom)
            return std::nullopt;
        // From 1000 on, the step is 10 %, so 1000 goes to 1100. 9500 would go to 10450 and is
        // clamped to 10000.
        const double z = zoom >= kListTopZoom ? zoom * (1.0 + kLargeStepFraction) : zoom + step;
        return std::min(z, static_cast<double>(kMaxZoom));
    }
    // Exactly 1000 is not above the top, so it steps down by the step itself: 990 for step -10. A
    // step of 0 lands here too.
    const double z = zoom > kListTopZoom ? zoom * (1.0 - kLargeStepFraction) : zoom + step;
    if (z < kMinZoom)
        return std::nullopt;
    return z;
}

int ToolbarRules::ZoomListIndex(double zoom)
{
    const std::vector<int32_t>& entries = ZoomEntries();
    for (size_t i = 0; i < entries.size(); ++i)
        if (zoom == entries[i])
            return static_cast<int>(i);
    return -1;
}

QString ToolbarRules::ZoomText(double zoom)
{
    const std::optional<int32_t> z = TryRoundHalfEven(zoom);
    return z ? QString::number(*z) : QString();
}

std::optional<int> ToolbarRules::AltZoomEntry(double zoom)
{
    if (zoom > kListTopZoom)
        return std::nullopt;
    return NearestZoomEntry(zoom);
}

int32_t ToolbarRules::SpinnerLineWidth(const QString& spinnerText)
{
    const int32_t v = LeadingInt(spinnerText.left(5));
    // Only the low byte counts: 12 gives 120, while 300 gives 44 and so 440.
    return (v & 255) * 10;
}

std::optional<QPointF> ToolbarRules::ArrowMove(int keyCode, int shift)
{
    // Any shift state other than 2 gives the large step.
    const double step = shift == 2 ? 10.0 : 100.0;
    switch (keyCode) {
    case 37: return QPointF(-step, 0.0);
    case 38: return QPointF(0.0, -step);
    case 39: return QPointF(step, 0.0);
    case 40: return QPointF(0.0, step);
    default: return std::nullopt;
    }
}
