/*
 * Zooms come out as whole percentages, rounded half to even. Example: an area of 800 x 600 and a
 * page of 400 x 400 give H 570 and W 760. Since 570 / 760 = 0.75 is below 1, the height rule
 * applies: 142.5, rounded to 142.
 */
#include "anidesign/AniMainZoom.h"

#include <algorithm>

#include "foundation/Numeric.h"

std::optional<int32_t> AniMainZoom::FitZoom(int areaW, int areaH, double pageW, double pageH)
{
    const int32_t H = RoundHalfEven(areaH * 0.95);
    const int32_t W = RoundHalfEven(areaW * 0.95);
    if (H <= 0 || W <= 0 || !(pageW > 0) || !(pageH > 0))
        return std::nullopt;
    const double byHeight = static_cast<double>(H) / pageH * 100.0;
    const double byWidth = static_cast<double>(W) / pageW * 100.0;
    const double fit = static_cast<double>(H) / W < pageH / pageW ? byHeight : byWidth;
    // The fit is capped at 1e9 before rounding, so a huge ratio still converts. A failed rounding
    // gives no zoom.
    const std::optional<int32_t> z = TryRoundHalfEven(std::min(fit, 1.0e9));
    if (!z)
        return std::nullopt;
    return std::clamp(*z, kLeast, kMost);
}

int32_t AniMainZoom::FitToPageZoom(int32_t fitZoom)
{
    return RoundHalfEven(fitZoom * 0.7);
}

int32_t AniMainZoom::Limit(int32_t z, int32_t fitZoom)
{
    return std::clamp(std::min(z, fitZoom), kLeast, kMost);
}
