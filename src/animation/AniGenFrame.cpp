/*
 * Implements the shared pieces of the effect generators: lighting part of a plane row, reading the
 * lamp count, sizing and creating a channel's plane in ClipPlanes, changing its frame range, and
 * checked 32-bit arithmetic for totals. Every check ends in Fail, which throws AniGenError, so a
 * generator stops at its first bad value. CreatePlane and ResizeFrames both call CheckPlaneSize
 * before they reallocate, so a negative or oversized plane is refused before any memory is
 * touched.
 */
#include "animation/AniGenFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/Numeric.h"

void AniGenFrame::Plane::LightLamps(int32_t frame, int32_t first, int32_t last) const
{
    // The range is inclusive, so the fill ends at last + 1; first == last lights exactly one lamp.
    uint8_t* row = Row(frame);
    std::fill(row + first, row + last + 1, kLit);
}

int32_t AniGenFrame::LampCount()
{
    const int32_t lamps = ClipLampCount();
    if (lamps < 0)
        Fail("negative lamp count");
    return lamps;
}

void AniGenFrame::CheckPlaneSize(int64_t lamps, int64_t frames)
{
    // Lamps and frames are both counted from 0, so a plane holds (lamps + 1) x (frames + 1) cells;
    // for example, 10 lamps and 99 frames give 11 x 100 = 1100 bytes.
    if (lamps < 0 || frames < 0)
        Fail("negative plane size");
    // Both are at most 2^31 - 1, so the product of the counts fits 64 bits.
    if ((lamps + 1) * (frames + 1) > kMaxPlaneBytes)
        Fail("plane too large");
}

AniGenFrame::Plane AniGenFrame::CreatePlane(int32_t c, int32_t lamps, int32_t frames)
{
    DynArray<ClipPlane>& planes = ClipPlanes();
    if (!planes.InRange(c))
        Fail("channel without a plane");
    CheckPlaneSize(lamps, frames);
    DynArray<uint8_t>& levels = planes(c).Levels;
    levels.ReDim(0, lamps, 0, frames);
    return Plane{levels.Data(), lamps, frames};
}

void AniGenFrame::ResizeFrames(ClipPlane& plane, int32_t lastFrame)
{
    DynArray<uint8_t>& levels = plane.Levels;
    if (levels.Dims() != 2)
        Fail("plane without levels");
    // The frame count is measured from the plane's own lower frame bound; for example, LBound(2) =
    // 0 and lastFrame = 40 give 40.
    const int64_t frames = static_cast<int64_t>(lastFrame) - levels.LBound(2);
    // Count(1) - 1 turns the number of lamp indices back into the lamps value that CheckPlaneSize
    // expects.
    CheckPlaneSize(static_cast<int64_t>(levels.Count(1)) - 1, frames);
    // The plane is reallocated only when its upper frame bound actually changes.
    if (levels.UBound(2) != lastFrame)
        levels.ReDimPreserveLast(levels.LBound(2), lastFrame);
}

int32_t AniGenFrame::Add(int32_t a, int32_t b)
{
    int32_t r;
    // The builtin computes the exact sum and reports whether it fits int32_t; for example,
    // 2147483647 + 1 fails here instead of wrapping.
    if (__builtin_add_overflow(a, b, &r))
        Fail("total overflows");
    return r;
}

int32_t AniGenFrame::Sub(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_sub_overflow(a, b, &r))
        Fail("total overflows");
    return r;
}

int32_t AniGenFrame::Mul(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_mul_overflow(a, b, &r))
        Fail("total overflows");
    return r;
}

int32_t AniGenFrame::Round(double v)
{
    // Rounding is half to even (2.5 gives 2, 3.5 gives 4); an empty result means the value does
    // not fit int32_t.
    const std::optional<int32_t> r = TryRoundHalfEven(v);
    if (!r)
        Fail("total overflows");
    return *r;
}

double AniGenFrame::Quotient(double a, double b)
{
    // Only an exact zero divisor fails here.
    if (b == 0.0)
        Fail("division by zero");
    return a / b;
}

int32_t AniGenFrame::HalfCount(int32_t lamps)
{
    // The 0.1 pushes an exact half upward: 5 lamps give 2.6, which rounds to 3, while 4 lamps give
    // 2.1, which rounds to 2.
    return Round(lamps / 2.0 + 0.1);
}

void AniGenFrame::Fail(const char* what)
{
    // Fail is [[noreturn]], so callers need no value after calling it.
    throw AniGenError(what);
}
