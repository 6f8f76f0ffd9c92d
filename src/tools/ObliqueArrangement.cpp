/*
 * Builds the tube lists of the oblique types from the border box and the group list. Each set
 * spaces PerRow tubes one step apart along W + H and picks a square for each offset. LayOnSquare
 * then turns that square into a turned vertical segment. Falling sets on a border higher than wide
 * are built in TurnedBox and turned back with TurnSet. Each Arrange call returns an empty list
 * when PerRow is below 1 or the group list is too short.
 */
#include "tools/ObliqueArrangement.h"

#include <algorithm>
#include <cmath>

#include "canvas/model/ShapeData.h"
#include "foundation/Numeric.h"

namespace {

TubeSpec Tube(QChar letter, int32_t Zu, int32_t Hao, int32_t position)
{
    return TubeArrangement::Tube(letter, Zu, Hao, position);
}

TubeBox BorderBox(const ArrangementInput& in)
{
    return {in.BorderLeft, in.BorderTop, in.BorderRight, in.BorderBottom, in.BorderWidth, in.BorderHeight};
}

int32_t ObliqueStep(const ArrangementInput& in, int32_t perRow)
{
    // With W 1000, H 600 and 3 per row the step is 1600 / 4 = 400, so the offsets are 400, 800 and
    // 1200.
    return RoundHalfEven((static_cast<double>(in.BorderWidth) + in.BorderHeight) / (perRow + 1));
}

int32_t Sum(int64_t v)
{
    return RoundHalfEven(static_cast<double>(v));  // throws when it does not fit
}

// One set of PerRow tubes starting at position `first`: rising ones in the
// border box, falling ones in it (wide border) or through the turned box.
void RisingSet(std::vector<TubeSpec>& out, const TubeBox& box, QChar letter, int32_t Zu, int32_t perRow,
               int32_t step, int32_t first)
{
    // Tube i gets Hao i and position first + i - 1, and its offset is i steps.
    for (int32_t i = 1; i <= perRow; ++i) {
        TubeSpec t = Tube(letter, Zu, i, first + i - 1);
        ObliqueArrangement::LayOnSquare(t, ObliqueArrangement::RisingSquare(box, Sum(int64_t{i} * step)), true);
        out.push_back(std::move(t));
    }
}

void FallingSet(std::vector<TubeSpec>& out, const ArrangementInput& in, QChar letter, int32_t Zu, int32_t perRow,
                int32_t step, int32_t first)
{
    // FallingSquare has no case for W < u <= H. A higher than wide border is therefore built as a
    // rising set in the turned box, which is wider than high, and then turned back.
    if (in.BorderWidth < in.BorderHeight) {
        std::vector<TubeSpec> set;
        RisingSet(set, ObliqueArrangement::TurnedBox(in), letter, Zu, perRow, step, first);
        ObliqueArrangement::TurnSet(set, ObliqueArrangement::kTurnBack);
        out.insert(out.end(), set.begin(), set.end());
        return;
    }
    const TubeBox box = BorderBox(in);
    for (int32_t i = 1; i <= perRow; ++i) {
        TubeSpec t = Tube(letter, Zu, i, first + i - 1);
        ObliqueArrangement::LayOnSquare(t, ObliqueArrangement::FallingSquare(box, Sum(int64_t{i} * step)), false);
        out.push_back(std::move(t));
    }
}

}  // namespace

void ObliqueArrangement::LayOnSquare(TubeSpec& tube, const DiagonalSquare& sq, bool rising)
{
    const double s = sq.S;
    // With X0 100, Y0 200 and s 400: G = round(565.69) = 566, X1 = X2 = 300, Y1 = 200 - 83 = 117
    // and Y2 = 200 + 483 = 683. That gives a segment of length G centred on (300, 400), the
    // square's centre.
    const int32_t G = RoundHalfEven(std::sqrt(2.0 * s * s));
    const int32_t x = RoundHalfEven(sq.X0 + s / 2.0);
    tube.X2 = x;
    tube.X1 = x;
    tube.Y1 = RoundHalfEven(sq.Y0 - (G - s) / 2.0);
    tube.Y2 = RoundHalfEven(sq.Y0 + (s + G) / 2.0);
    tube.HasRotation = true;
    tube.Rotation = rising ? kRising : kFalling;
}

DiagonalSquare ObliqueArrangement::RisingSquare(const TubeBox& b, int32_t u)
{
    // With W 1000 and H 600: u 400 gives the top left square of side 400. u 800 gives the square
    // of side 600 moved right by 200. u 1200 gives t = 400, the square at the bottom right corner.
    const int32_t t = Sum(int64_t{b.W} + b.H - u);
    if (u <= b.W && u <= b.H)
        return {b.L, b.T, u};
    if (b.H < u && u <= b.W)
        return {Sum(int64_t{b.L} + u - b.H), b.T, b.H};
    if (b.W < u && u <= b.H)
        return {b.L, Sum(int64_t{b.T} + u - b.W), b.W};
    return {Sum(int64_t{b.R} - t), Sum(int64_t{b.B} - t), t};
}

DiagonalSquare ObliqueArrangement::FallingSquare(const TubeBox& b, int32_t u)
{
    const int32_t t = Sum(int64_t{b.W} + b.H - u);
    if (u <= b.H)
        return {b.L, Sum(int64_t{b.B} - u), u};
    if (u <= b.W)
        return {Sum(int64_t{b.L} + u - b.H), b.T, b.H};
    return {Sum(int64_t{b.R} - t), b.T, t};
}

TubeBox ObliqueArrangement::TurnedBox(const ArrangementInput& in)
{
    // With left 0, top 0, width 600 and height 1000 the centre is (300, 500). The turned box then
    // runs from (-200, 200) to (800, 800), 1000 wide and 600 high.
    const int32_t cx = RoundHalfEven(in.BorderWidth / 2.0 + in.BorderLeft);
    const int32_t cy = RoundHalfEven(in.BorderHeight / 2.0 + in.BorderTop);
    TubeBox b;
    b.L = RoundHalfEven(cx - in.BorderHeight / 2.0);
    b.T = RoundHalfEven(cy - in.BorderWidth / 2.0);
    b.R = Sum(int64_t{b.L} + in.BorderHeight);
    b.B = Sum(int64_t{b.T} + in.BorderWidth);
    b.W = in.BorderHeight;
    b.H = in.BorderWidth;
    return b;
}

void ObliqueArrangement::TurnSet(std::vector<TubeSpec>& tubes, double degrees)
{
    if (tubes.empty())
        return;
    // The bounds of the set: the union of each tube's turned box.
    QRectF bounds;
    bool first = true;
    for (const TubeSpec& t : tubes) {
        ShapeData d;
        d.x1 = t.X1;
        d.y1 = t.Y1;
        d.x2 = t.X2;
        d.y2 = t.Y2;
        d.rotation = t.HasRotation ? t.Rotation : 0.0;
        const QRectF b = d.TurnedBox();
        bounds = first ? b : bounds.united(b);
        first = false;
    }
    const QPointF c = bounds.center();
    // Each tube's midpoint is turned about the centre and the tube is moved by the difference. Its
    // endpoints stay a vertical segment, and the turn is carried in Rotation.
    for (TubeSpec& t : tubes) {
        const QPointF m((t.X1 + t.X2) / 2.0, (t.Y1 + t.Y2) / 2.0);
        const QPointF to = ShapeData::Turn(m, c, degrees);
        const double dx = to.x() - m.x();
        const double dy = to.y() - m.y();
        t.X1 += dx;
        t.X2 += dx;
        t.Y1 += dy;
        t.Y2 += dy;
        t.HasRotation = true;
        t.Rotation = ShapeData::NormalizeAngle(t.Rotation + degrees);
    }
}

std::vector<TubeSpec> ObliqueArrangement::ArrangeLeftOblique(const ArrangementInput& in,
                                                             const std::vector<int32_t>& ZuList)
{
    std::vector<TubeSpec> out;
    if (in.PerRow < 1 || ZuList.empty())
        return out;
    FallingSet(out, in, QLatin1Char('A'), ZuList[0], in.PerRow, ObliqueStep(in, in.PerRow), 1);
    return out;
}

std::vector<TubeSpec> ObliqueArrangement::ArrangeRightOblique(const ArrangementInput& in,
                                                              const std::vector<int32_t>& ZuList)
{
    std::vector<TubeSpec> out;
    if (in.PerRow < 1 || ZuList.empty())
        return out;
    RisingSet(out, BorderBox(in), QLatin1Char('A'), ZuList[0], in.PerRow, ObliqueStep(in, in.PerRow), 1);
    return out;
}

std::vector<TubeSpec> ObliqueArrangement::ArrangeCrossed(const ArrangementInput& in,
                                                         const std::vector<int32_t>& ZuList)
{
    std::vector<TubeSpec> out;
    if (in.PerRow < 1 || ZuList.size() < 2)
        return out;
    const int32_t step = ObliqueStep(in, in.PerRow);
    RisingSet(out, BorderBox(in), QLatin1Char('A'), ZuList[0], in.PerRow, step, 1);
    // The falling set takes the second group and the positions after the rising set's. It uses the
    // same step, so both sets use the same offsets.
    FallingSet(out, in, QLatin1Char('B'), ZuList[1], in.PerRow, step, in.PerRow + 1);
    return out;
}

std::vector<TubeSpec> ObliqueArrangement::ArrangeDiamond(const ArrangementInput& in,
                                                         const std::vector<int32_t>& ZuList)
{
    std::vector<TubeSpec> out;
    if (in.PerRow < 1 || ZuList.size() < 2)
        return out;
    const int32_t c = RoundHalfEven(in.BorderWidth / 2.0);
    const int32_t d = RoundHalfEven(in.BorderHeight / 2.0);
    // An odd count is rounded up to even: 5 per row gives 6, halves of 3 and 12 tubes in all. The
    // step still divides the whole W + H by perRow + 1.
    const int32_t perRow = in.PerRow % 2 != 0 ? in.PerRow + 1 : in.PerRow;
    const int32_t step = ObliqueStep(in, perRow);
    const int32_t half = perRow / 2;
    const int64_t L = in.BorderLeft, T = in.BorderTop, R = in.BorderRight, B = in.BorderBottom;
    const int32_t g1 = ZuList[0];
    const int32_t g2 = ZuList[1];
    out.reserve(static_cast<size_t>(perRow) * 2);
    for (int32_t i = 1; i <= half; ++i) {
        const int64_t u = int64_t{i} * step;
        const int64_t t = int64_t{c} + d - u;
        // The case follows RisingSquare, with the half width c and half height d in place of the
        // box's W and H.
        int kase = 4;
        if (u <= c && u <= d)
            kase = 1;
        else if (d < u && u <= c)
            kase = 2;
        else if (c < u && u <= d)
            kase = 3;
        // The square of each quadrant's tube by the case of u.
        auto sq = [&](int64_t x1, int64_t y1, int64_t s1, int64_t x2, int64_t y2, int64_t s2, int64_t x3,
                      int64_t y3, int64_t s3, int64_t x4, int64_t y4, int64_t s4) {
            switch (kase) {
            case 1: return DiagonalSquare{Sum(x1), Sum(y1), Sum(s1)};
            case 2: return DiagonalSquare{Sum(x2), Sum(y2), Sum(s2)};
            case 3: return DiagonalSquare{Sum(x3), Sum(y3), Sum(s3)};
            default: return DiagonalSquare{Sum(x4), Sum(y4), Sum(s4)};
            }
        };
        // Each offset gives four tubes, which in the first case start from the four corners of the
        // border. A and B of the first group take positions i and half + i, and C and D of the
        // second take perRow + i and perRow + half + i.
        TubeSpec a = Tube(QLatin1Char('A'), g1, i, i);
        LayOnSquare(a, sq(L, T, u, L + u - d, T, d, L, T + u - c, c, R - c - t, B - d - t, t), true);
        TubeSpec b = Tube(QLatin1Char('B'), g1, i, half + i);
        LayOnSquare(b, sq(L, B - u, u, L + u - d, T + d, d, L, B - u, c, L + c - t, T + d, t), false);
        TubeSpec cc = Tube(QLatin1Char('C'), g2, i, perRow + i);
        LayOnSquare(cc, sq(R - u, T, u, R - u, T, d, R - c, T + u - c, c, R - c, B - d - t, t), false);
        TubeSpec dd = Tube(QLatin1Char('D'), g2, i, perRow + half + i);
        LayOnSquare(dd, sq(R - u, B - u, u, R - u, T + d, d, R - c, B - u, c, L + c, T + d, t), true);
        out.push_back(std::move(a));
        out.push_back(std::move(b));
        out.push_back(std::move(cc));
        out.push_back(std::move(dd));
    }
    return out;
}
