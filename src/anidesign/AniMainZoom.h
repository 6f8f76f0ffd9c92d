#pragma once
// The zoom of the animation workspace's display canvas. FitZoom is the zoom
// at which the page fills 95 % of the play area; a zoom applied is never
// above it (the whole page stays in view) and always within 10..1000. The
// first zoom of a session, and "FitToPage", is seven tenths of FitZoom.
#include <cstdint>
#include <optional>

class AniMainZoom {
public:
    static constexpr int32_t kLeast = 10;
    static constexpr int32_t kMost = 1000;
    static constexpr int32_t kStep = 2;  // "ZoomIn" and "ZoomOut"

    // The zoom fitting a page of pageW x pageH into a play area of inner
    // size areaW x areaH: with H, W 95 % of the area (half to even), the
    // height rule round(H / h x 100) when H / W < h / w, else the width rule
    // round(W / w x 100); limited to 10..1000. Nothing for an empty area or
    // page (the fit is skipped).
    static std::optional<int32_t> FitZoom(int areaW, int areaH, double pageW, double pageH);
    // round(FitZoom x 0.7).
    static int32_t FitToPageZoom(int32_t fitZoom);
    // The zoom ApplyZoom gives: at most fitZoom, then within 10..1000.
    static int32_t Limit(int32_t z, int32_t fitZoom);
};
