#include "player/PreviewScaler.h"

#include <algorithm>

#include "foundation/Numeric.h"

// Along one side: picture pixel s covers [s * dst, (s + 1) * dst) and
// preview pixel d covers [d * src, (d + 1) * src), both in units of 1/dst
// of a picture pixel (1/src of a preview pixel). The weight of s in d is
// their overlap; the weights of one preview pixel add up to src.
void PreviewScaler::Axis::Build(int32_t src, int32_t dst)
{
    first.assign(static_cast<size_t>(src) + 1, 0);
    shares.clear();
    for (int64_t s = 0; s < src; ++s) {
        first[static_cast<size_t>(s)] = static_cast<int32_t>(shares.size());
        const int64_t lo = s * dst;
        const int64_t hi = lo + dst;
        for (int64_t d = lo / src; d * src < hi && d < dst; ++d) {
            const int64_t w = std::min(hi, (d + 1) * src) - std::max(lo, d * src);
            if (w > 0)
                shares.push_back({static_cast<int32_t>(d), w});
        }
    }
    first[static_cast<size_t>(src)] = static_cast<int32_t>(shares.size());
}

PreviewScaler::PreviewScaler(int32_t srcWidth, int32_t srcHeight, int32_t dstWidth, int32_t dstHeight)
{
    if (srcWidth < 1 || srcHeight < 1 || dstWidth < 1 || dstHeight < 1)
        return;
    srcW_ = srcWidth;
    srcH_ = srcHeight;
    dstW_ = dstWidth;
    dstH_ = dstHeight;
    cols_.Build(srcW_, dstW_);
    rows_.Build(srcH_, dstH_);
}

QRect PreviewScaler::Scale(const QImage& part, const QRect& region, QImage& out) const
{
    out = QImage();
    const QRect r = region.intersected(QRect(0, 0, srcW_, srcH_));
    if (r.isEmpty() || part.isNull() || part.format() != QImage::Format_RGB32 || part.size() != region.size())
        return {};
    const auto firstOf = [](const Axis& a, int32_t s) { return a.shares[static_cast<size_t>(a.first[static_cast<size_t>(s)])].dst; };
    const auto lastOf = [](const Axis& a, int32_t s) { return a.shares[static_cast<size_t>(a.first[static_cast<size_t>(s) + 1] - 1)].dst; };
    const QRect dst(QPoint(firstOf(cols_, r.left()), firstOf(rows_, r.top())),
                    QPoint(lastOf(cols_, r.right()), lastOf(rows_, r.bottom())));
    const size_t w = static_cast<size_t>(dst.width());
    const size_t h = static_cast<size_t>(dst.height());
    sum_.assign(w * h * 3, 0);
    rowSum_.resize(w * 3);
    bool any = false;
    for (int32_t y = r.top(); y <= r.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(part.constScanLine(y - region.top()));
        bool rowLit = false;
        std::fill(rowSum_.begin(), rowSum_.end(), 0);
        for (int32_t x = r.left(); x <= r.right(); ++x) {
            const QRgb v = line[x - region.left()];
            if ((v & 0xFFFFFFu) == 0)
                continue;
            rowLit = true;
            const int64_t red = qRed(v), green = qGreen(v), blue = qBlue(v);
            for (int32_t k = cols_.first[static_cast<size_t>(x)]; k < cols_.first[static_cast<size_t>(x) + 1]; ++k) {
                const Share& s = cols_.shares[static_cast<size_t>(k)];
                int64_t* acc = &rowSum_[static_cast<size_t>(s.dst - dst.left()) * 3];
                acc[0] += blue * s.weight;
                acc[1] += green * s.weight;
                acc[2] += red * s.weight;
            }
        }
        if (!rowLit)
            continue;
        any = true;
        for (int32_t k = rows_.first[static_cast<size_t>(y)]; k < rows_.first[static_cast<size_t>(y) + 1]; ++k) {
            const Share& s = rows_.shares[static_cast<size_t>(k)];
            int64_t* acc = &sum_[static_cast<size_t>(s.dst - dst.top()) * w * 3];
            for (size_t i = 0; i < w * 3; ++i)
                acc[i] += rowSum_[i] * s.weight;
        }
    }
    if (!any)
        return {};
    out = QImage(dst.size(), QImage::Format_RGB32);
    if (out.isNull())
        return {};
    const double total = static_cast<double>(srcW_) * static_cast<double>(srcH_);
    // Each sum is at most 255 x srcW x srcH, exact in a double, and a mean
    // that is not a tie lies at least 1 / total away from one, far beyond
    // the division's error: the rounding is that of the exact mean.
    for (size_t y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(static_cast<int>(y)));
        const int64_t* acc = &sum_[y * w * 3];
        for (size_t x = 0; x < w; ++x, acc += 3) {
            const int b = acc[0] ? RoundHalfEven(static_cast<double>(acc[0]) / total) : 0;
            const int g = acc[1] ? RoundHalfEven(static_cast<double>(acc[1]) / total) : 0;
            const int rr = acc[2] ? RoundHalfEven(static_cast<double>(acc[2]) / total) : 0;
            line[x] = qRgb(rr, g, b);
        }
    }
    return dst;
}
