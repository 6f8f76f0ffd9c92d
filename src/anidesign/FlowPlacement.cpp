/*
 * Turns a canvas shape's vertices into lamp positions. FrameOf maps the shape's 0..65536 vertex
 * units to view pixels at 100 %, using a full transform only for rotated shapes. PlaceContour
 * walks one contour's segments and lays lamps at equal steps of length along it. PlaceShape cuts
 * the vertex list at ContourStarts and appends one path per contour, each starting with a lamp on
 * the contour's first vertex.
 */
#include "anidesign/FlowPlacement.h"

#include <algorithm>
#include <cmath>

#include "canvas/Canvas.h"
#include "canvas/model/CanvasUnits.h"

FlowPoint FlowShapeFrame::Map(float u, float v) const
{
    // Rotated shapes go through the full transform; otherwise a scale and a sign per axis suffice,
    // the sign flipping when the box runs right-to-left or bottom-to-top.
    if (turn) {
        const QPointF p = turn->map(QPointF(u, v));
        return {static_cast<float>(p.x()), static_cast<float>(p.y())};
    }
    return {X1 + signX * u, Y1 + signY * v};
}

FlowPath FlowPlacement::PlaceContour(const int32_t* xs, const int32_t* ys, size_t n, const FlowShapeFrame& frame,
                                     int32_t spacing)
{
    FlowPath path;
    if (n == 0)
        return path;
    std::vector<FlowPoint> lamps;
    // The first lamp always sits on the first vertex, so a spacing of 0 or less gives a one-lamp
    // path.
    lamps.push_back(frame.Map(static_cast<float>(xs[0]) * frame.sx, static_cast<float>(ys[0]) * frame.sy));
    if (spacing > 0) {
        float sum = 0.0f;
        // e counts lamps after the first; lamp e lies at length e x spacing / kSpacingDivisor from
        // the start.
        int64_t e = 1;
        for (size_t i = 0; i + 1 < n; ++i) {
            // Differences are taken in 64 bits so distant int32 vertices cannot overflow.
            const int64_t dxi = static_cast<int64_t>(xs[i + 1]) - xs[i];
            const int64_t dyi = static_cast<int64_t>(ys[i + 1]) - ys[i];
            const float dx = static_cast<float>(dxi);
            const float dy = static_cast<float>(dyi);
            const float S = std::sqrt((dx * frame.sx) * (dx * frame.sx) + (dy * frame.sy) * (dy * frame.sy));
            sum += S;
            // A zero-length segment places no lamp, which also keeps the division by S below away
            // from zero.
            if (!(S > 0.0f) || !std::isfinite(S))
                continue;
            for (;;) {
                const float u = static_cast<float>(spacing / kSpacingDivisor * static_cast<double>(e));
                if (sum < u)
                    break;
                // sum - u is how far the segment's end lies past the lamp. With a step of 10 and
                // segments of 6 and 8, the first places nothing (sum 6). The second gives sum 14
                // and f = (8 - 4) / 8 = 0.5, a lamp midway; 20 exceeds 14, so the walk moves on.
                const float f = (S - (sum - u)) / S;
                lamps.push_back(frame.Map((dx * f + static_cast<float>(xs[i])) * frame.sx,
                                          (dy * f + static_cast<float>(ys[i])) * frame.sy));
                ++e;
            }
        }
    }
    // Points are indexed from 0, unlike Paths; at least one lamp exists, so the bound is never
    // negative.
    path.Points.ReDim(0, static_cast<int32_t>(lamps.size()) - 1);
    std::copy(lamps.begin(), lamps.end(), path.Points.Data());
    return path;
}

std::optional<FlowShapeFrame> FlowPlacement::FrameOf(const Canvas& canvas, int32_t id)
{
    const ShapeData* s = canvas.Document().Find(id);
    if (!s)
        return std::nullopt;
    // Positions are measured from the view's top-left and converted from millimetres to pixels at
    // 100 %.
    const double k = CanvasUnits::kMmPerPixel;
    const QPointF tl = canvas.View().TopLeftMm();
    FlowShapeFrame f;
    f.X1 = static_cast<float>((s->x1 - tl.x()) / k);
    f.Y1 = static_cast<float>((s->y1 - tl.y()) / k);
    // Vertex units run 0..65536 across the box.
    f.sx = std::abs(static_cast<float>(s->Width() / k) / 65536.0f);
    f.sy = std::abs(static_cast<float>(s->Height() / k) / 65536.0f);
    f.signX = s->x2 >= s->x1 ? 1.0f : -1.0f;
    f.signY = s->y2 >= s->y1 ? 1.0f : -1.0f;
    if (!ShapeData::IsUnturned(s->rotation)) {
        // Unturned box pixels -> local millimetres -> page -> view pixels.
        f.turn = QTransform::fromScale(k, k) * s->LocalToPage() * QTransform::fromTranslate(-tl.x(), -tl.y())
            * QTransform::fromScale(1.0 / k, 1.0 / k);
    }
    return f;
}

void FlowPlacement::PlaceShape(Canvas& canvas, int32_t id, int32_t spacing, std::vector<FlowPath>& paths)
{
    const std::optional<FlowShapeFrame> frame = FrameOf(canvas, id);
    if (!frame)
        return;
    const Vertices vertices = canvas.Page().Shapes().ItemByID(id).Vertices();
    const int n = vertices.Count();
    if (n < 1)
        return;
    std::vector<int32_t> xs(static_cast<size_t>(n));
    std::vector<int32_t> ys(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const Vertex v = vertices.Item(i);
        xs[static_cast<size_t>(i - 1)] = v.X();
        ys[static_cast<size_t>(i - 1)] = v.Y();
    }
    const std::vector<int> starts = vertices.ContourStarts();
    for (size_t c = 0; c < starts.size(); ++c) {
        // ContourStarts holds 1-based vertex indexes. With starts {1, 5} and nine vertices, the
        // contours are xs[0..3] and xs[4..8].
        const size_t from = static_cast<size_t>(starts[c] - 1);
        const size_t to = c + 1 < starts.size() ? static_cast<size_t>(starts[c + 1] - 1) : static_cast<size_t>(n);
        paths.push_back(PlaceContour(xs.data() + from, ys.data() + from, to - from, *frame, spacing));
    }
}
