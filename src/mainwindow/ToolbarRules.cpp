#include "mainwindow/ToolbarRules.h"

#include <cmath>

#include "foundation/Numeric.h"

const std::vector<int32_t>& ToolbarRules::ZoomEntries()
{
    static const std::vector<int32_t> entries = [] {
        std::vector<int32_t> z;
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
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

std::optional<double> ToolbarRules::SteppedZoom(double zoom, int step)
{
    const double z = zoom + step;
    if (step > 0 && z > 1000.0)
        return std::nullopt;
    if (step < 0 && z < 10.0)
        return std::nullopt;
    return z;
}

int32_t ToolbarRules::SpinnerLineWidth(const QString& spinnerText)
{
    const int32_t v = LeadingInt(spinnerText.left(5));
    return (v & 255) * 10;
}

std::optional<QPointF> ToolbarRules::ArrowMove(int keyCode, int shift)
{
    const double step = shift == 2 ? 10.0 : 100.0;
    switch (keyCode) {
    case 37: return QPointF(-step, 0.0);
    case 38: return QPointF(0.0, -step);
    case 39: return QPointF(step, 0.0);
    case 40: return QPointF(0.0, step);
    default: return std::nullopt;
    }
}
