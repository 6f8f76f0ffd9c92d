/*
 * Paints solid ellipses by looking up, for each box size, a cached table of per-row pixel spans
 * and filling each span. Begin converts the colour and chooses between writing 32-bit pixels
 * directly and a QPainter fallback. Lamp does anything only between Begin and End, since End
 * clears the target.
 */
#include "anidesign/FlowLampPainter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

void FlowLampPainter::Begin(QImage& target, int32_t color)
{
    target_ = &target;
    color_ = color;
    const uint32_t c = static_cast<uint32_t>(color);
    // The colour has red in the low byte; it is swapped into ARGB with full alpha, so 0xFFFF
    // (yellow) becomes 0xFFFFFF00.
    argb_ = 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    const QImage::Format f = target.format();
    // These formats store one 32-bit ARGB word per pixel; with alpha 255 the premultiplied form
    // equals the straight one.
    direct_ = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
    bits_ = direct_ ? target.bits() : nullptr;  // detaches once, here
    stride_ = target.bytesPerLine();
}

void FlowLampPainter::End()
{
    target_ = nullptr;
    bits_ = nullptr;
}

const FlowLampPainter::Stamp& FlowLampPainter::StampOf(int w, int h)
{
    for (const Stamp& s : stamps_)
        if (s.w == w && s.h == h)
            return s;
    // A zoom gives a few sizes; many sizes mean many zooms, and the old
    // ones are dropped.
    if (stamps_.size() >= kMaxStamps)
        stamps_.clear();
    Stamp s;
    s.w = w;
    s.h = h;
    s.from.resize(static_cast<size_t>(h));
    s.to.resize(static_cast<size_t>(h));
    const double rx = w / 2.0;
    const double ry = h / 2.0;
    for (int j = 0; j < h; ++j) {
        // dy is the row centre's distance from the middle on a -1..1 scale, and reach is the
        // ellipse's half-width on that row.
        const double dy = (j + 0.5 - ry) / ry;
        const double reach = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        // Pixels i with |i + 0.5 - rx| <= reach.
        int a = static_cast<int>(std::ceil(rx - reach - 0.5));
        int b = static_cast<int>(std::floor(rx + reach - 0.5)) + 1;
        a = std::clamp(a, 0, w);
        b = std::clamp(b, a, w);
        s.from[static_cast<size_t>(j)] = a;
        s.to[static_cast<size_t>(j)] = b;
    }
    stamps_.push_back(std::move(s));
    return stamps_.back();
}

void FlowLampPainter::Span(int y, int x0, int x1)
{
    // Rows above or below the picture are clipped here, and columns just below.
    if (y < 0 || y >= target_->height())
        return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, target_->width());
    if (x0 >= x1)
        return;
    if (direct_) {
        // Rows are addressed through bytesPerLine because a row may be padded beyond width x 4
        // bytes.
        auto* row = reinterpret_cast<uint32_t*>(bits_ + y * stride_);
        std::fill(row + x0, row + x1, argb_);
        return;
    }
    // Other formats go through a QPainter per span, which converts the colour to the image's
    // format.
    QPainter p(target_);
    p.fillRect(QRect(x0, y, x1 - x0, 1), QColor::fromRgb(argb_));
}

void FlowLampPainter::Lamp(const QRect& box)
{
    if (!target_ || box.isEmpty())
        return;
    // A box wholly outside the picture returns before a stamp is built; a partly visible box is
    // clipped span by span.
    if (box.right() < 0 || box.bottom() < 0 || box.left() >= target_->width() || box.top() >= target_->height())
        return;
    const Stamp& s = StampOf(box.width(), box.height());
    for (int j = 0; j < s.h; ++j)
        Span(box.top() + j, box.left() + s.from[static_cast<size_t>(j)], box.left() + s.to[static_cast<size_t>(j)]);
}
