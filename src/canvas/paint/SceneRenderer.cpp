/*
 * Keeps a picture of the view in an image and repaints only what changed. Update compares the
 * view, size, look, page settings and guides with those last painted. A whole-pixel scroll moves
 * the image through TryScroll, and a new document revision goes through DiffShapes, which compares
 * shape pointers with entries_. Anything else repaints everything. PaintRegion paints the dirty
 * region, split into row bands on a thread pool when there are enough shapes. PaintInto draws
 * page, shapes and guides clipped to a region through a painter moved by -offset_. CopyWithout
 * reuses another renderer's picture and repaints only where excluded shapes lay.
 */
#include "canvas/paint/SceneRenderer.h"

#include <QPainter>
#include <QPen>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <latch>
#include <unordered_map>

#include "canvas/model/CanvasUnits.h"
#include "canvas/model/DrawingDocument.h"
#include "canvas/model/ShapeGeometry.h"
#include "canvas/paint/ShapePainter.h"
#include "foundation/Numeric.h"

namespace {

// Grid lines closer than this (pixels) are thinned out.
constexpr double kMinGridPixels = 8.0;
// Shadow offset of the page, pixels.
constexpr int kShadowPixels = 5;
// A changed part larger than this share of the view is painted whole.
constexpr double kMaxPartialShare = 0.4;
// Largest number of changed rectangles painted one by one.
constexpr size_t kMaxPartialRects = 256;
// A part of the picture is painted in bands side by side, one band for
// every kShapesPerBand shapes in it, up to kMaxBands, each at least
// kMinBandRows high.
constexpr int kShapesPerBand = 48;
constexpr int kMaxBands = 8;
constexpr int kMinBandRows = 32;
// A scroll whose pixel offset is off a whole pixel by more than this paints
// everything.
constexpr double kScrollSlack = 0.01;

const QColor kGuideColor(0, 160, 255);

// The threads that paint bands, kept between paints.
QThreadPool& BandPool()
{
    // A function-local static, created on first use and shared by every renderer.
    static QThreadPool pool;
    return pool;
}

// Runs work(0) .. work(n - 1) at once, work(0) on this thread, and returns
// when all are done.
template <class Work>
void RunSideBySide(int n, Work& work)
{
    // The latch counts only the n - 1 pool tasks, since work(0) runs inline; with n = 1 it starts
    // at zero and wait returns at once. The tasks hold work and done by reference, and the wait
    // keeps both alive until every task has counted down.
    std::latch done(n - 1);
    for (int i = 1; i < n; ++i)
        BandPool().start([&work, &done, i] {
            work(i);
            done.count_down();
        });
    work(0);
    done.wait();
}

bool SameGuides(const std::vector<double>& a, const std::vector<double>& b) { return a == b; }

}  // namespace

QRectF SceneRenderer::PageRect(const PageSettings& page, const ViewTransform& view)
{
    const QPointF a = view.ToPixel(QPointF(0.0, 0.0));
    const QPointF b = view.ToPixel(QPointF(page.width, page.height));
    // normalized orders the corners so width and height are not negative.
    return QRectF(a, b).normalized();
}

int SceneRenderer::PixelOf(double v)
{
    // The pixel that holds v. A coordinate a hair below a pixel boundary
    // (the last bit of two equal views can differ) counts as on it, so that
    // parts painted later land where the whole picture put them.
    if (!(std::abs(v) < 1.0e9))
        return v < 0.0 ? -1000000000 : 1000000000;
    return static_cast<int>(std::floor(v + 1e-7));
}

// The page decoration is laid out in whole pixels and filled, never
// stroked: the pixels it covers do not depend on the clip.
void SceneRenderer::PaintPage(QPainter& p, const PageSettings& page, const ViewTransform& view, bool showGrid,
                              const QRect& clip)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF rf = PageRect(page, view);
    // The page snapped to pixels. Corners built from two points are inclusive, so right() and
    // bottom() are the pixels holding the page's far edges.
    const QRect r(QPoint(PixelOf(rf.left()), PixelOf(rf.top())), QPoint(PixelOf(rf.right()), PixelOf(rf.bottom())));
    const QRect area = r.intersected(clip);
    // Each pixel is filled once: the page covers the shadow and the
    // background under it.
    auto fillOutsidePage = [&](const QRect& rect, const QColor& c) {
        // With the page hidden, or none of it inside the clip, nothing will cover the rectangle,
        // so it is filled whole.
        if (!page.showPage || area.isEmpty()) {
            p.fillRect(rect, c);
            return;
        }
        // Otherwise only the parts outside the visible page are filled, so the page fill below is
        // the only paint on its pixels.
        for (const QRect& part : QRegion(rect).subtracted(QRegion(area)))
            p.fillRect(part, c);
    };
    fillOutsidePage(clip, CanvasUnits::ToQColor(page.backgroundColor));
    if (page.showShadow)
        fillOutsidePage(r.translated(kShadowPixels, kShadowPixels).intersected(clip),
                        CanvasUnits::ToQColor(page.shadowColor));
    if (page.showPage)
        p.fillRect(area, CanvasUnits::ToQColor(page.pageColor));
    const double k = view.PixelsPerMm();
    if (showGrid && page.gridSpacingX > 0.0 && page.gridSpacingY > 0.0 && k > 0.0 && std::isfinite(k) && !area.isEmpty()) {
        const QColor grid = CanvasUnits::ToQColor(page.gridColor);
        auto lines = [&](double spacing, bool vertical) {
            // Doubles the step until lines are at least kMinGridPixels apart. For example, 1 mm at
            // 3 px/mm goes to 2 mm and then 4 mm (12 px). The loop ends because spacing and k were
            // checked positive.
            double step = spacing;
            while (step * k < kMinGridPixels)
                step *= 2.0;
            const QPointF lo = view.ToPage(QPointF(area.topLeft()));
            // One is added because the bottom-right of a QRect is inclusive, so this is the far
            // edge of the last pixel in the area.
            const QPointF hi = view.ToPage(QPointF(area.bottomRight() + QPoint(1, 1)));
            const double from = vertical ? lo.x() : lo.y();
            const double to = std::min(vertical ? hi.x() : hi.y(), vertical ? page.width : page.height);
            // The first line is at or before the area's start, but never before the page origin;
            // lines stop at the page's far edge.
            const double first = std::max(0.0, std::floor(from / step)) * step;
            // The 1e-9 slack keeps a line that falls exactly on the end despite rounding in the
            // summed steps.
            for (double v = first; v <= to + 1e-9; v += step) {
                if (vertical) {
                    const int x = PixelOf(view.ToPixel(QPointF(v, 0.0)).x());
                    // Lines are one-pixel fills across the visible page, so the pixels they cover
                    // do not depend on antialiasing.
                    p.fillRect(QRect(x, area.top(), 1, area.height()), grid);
                } else {
                    const int y = PixelOf(view.ToPixel(QPointF(0.0, v)).y());
                    p.fillRect(QRect(area.left(), y, area.width(), 1), grid);
                }
            }
        };
        lines(page.gridSpacingX, true);
        lines(page.gridSpacingY, false);
    }
    if (page.showOutline) {
        const QColor c = CanvasUnits::ToQColor(page.outlineColor);
        // Four one-pixel bars on the rows and columns of r's edges, each clipped. Because r is
        // inclusive, the outline lies on the page's own edge pixels.
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1).intersected(clip), c);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1).intersected(clip), c);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()).intersected(clip), c);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()).intersected(clip), c);
    }
    p.restore();
}

void SceneRenderer::PaintGuides(QPainter& p, const DrawingDocument& doc, const ViewTransform& view, const QRect& clip)
{
    const auto& h = doc.Guides(true);
    const auto& v = doc.Guides(false);
    if (h.empty() && v.empty())
        return;
    // Dashes of 5 on, 3 off, counted from pixel 0 of the painter.
    constexpr int kDash = 5, kPeriod = 8;
    // Rounds the clip start down to a multiple of kPeriod, negatives included, so dashes sit on
    // the same pixels whatever the clip. For example, -3 gives (-3 - 7) / 8 * 8 = -8, and 13 gives
    // 8.
    const int from = (clip.left() >= 0 ? clip.left() / kPeriod : (clip.left() - kPeriod + 1) / kPeriod) * kPeriod;
    const int fromY = (clip.top() >= 0 ? clip.top() / kPeriod : (clip.top() - kPeriod + 1) / kPeriod) * kPeriod;
    for (double y : h) {
        const int py = PixelOf(view.ToPixel(QPointF(0.0, y)).y());
        if (py < clip.top() || py > clip.bottom())
            continue;
        for (int x = from; x <= clip.right(); x += kPeriod)
            p.fillRect(QRect(x, py, kDash, 1), kGuideColor);
    }
    for (double x : v) {
        const int px = PixelOf(view.ToPixel(QPointF(x, 0.0)).x());
        if (px < clip.left() || px > clip.right())
            continue;
        for (int y = fromY; y <= clip.bottom(); y += kPeriod)
            p.fillRect(QRect(px, y, 1, kDash), kGuideColor);
    }
}

void SceneRenderer::SetExcluded(std::unordered_set<int32_t> ids)
{
    // An equal set keeps the picture. Any other set clears valid_, so the next Update repaints
    // everything.
    if (ids == excluded_)
        return;
    excluded_ = std::move(ids);
    valid_ = false;
}

void SceneRenderer::CopyWithout(const SceneRenderer& from, const DrawingDocument& doc,
                                std::unordered_set<int32_t> ids)
{
    excluded_ = std::move(ids);
    // The source is reused only when it is valid and painted at the document's current revision.
    // Otherwise this renderer is left stale, with the new set in place, for the next Update to
    // repaint whole.
    if (!from.valid_ || from.revision_ != doc.Revision()) {
        valid_ = false;
        return;
    }
    image_ = from.image_;
    size_ = from.size_;
    dpr_ = from.dpr_;
    look_ = from.look_;
    anchor_ = from.anchor_;
    offset_ = from.offset_;
    page_ = from.page_;
    hGuides_ = from.hGuides_;
    vGuides_ = from.vGuides_;
    revision_ = from.revision_;
    // The entries share shape pointers with the source, so a later DiffShapes here compares
    // against what the copied picture shows.
    entries_ = from.entries_;
    valid_ = true;
    std::vector<QRect> rects;
    double area = 0.0;
    const QRect all(QPoint(0, 0), size_);
    for (const Entry& e : entries_) {
        // Only visible excluded shapes need repainting, because hidden shapes left no pixels in
        // the source.
        if (!excluded_.count(e.shape->id) || e.shape->hidden)
            continue;
        const QRect r = e.bounds.intersected(all);
        if (r.isEmpty())
            continue;
        rects.push_back(r);
        area += double(r.width()) * double(r.height());
    }
    // Too many rectangles, or more than kMaxPartialShare of the picture, repaints whole. For
    // example, at 1000 by 800 the limit is 320000 pixels, with overlaps counted twice.
    if (rects.size() > kMaxPartialRects || area > kMaxPartialShare * double(size_.width()) * double(size_.height())) {
        PaintAll(doc);
        return;
    }
    QRegion region;
    for (const QRect& r : rects)
        region += r;
    PaintRegion(doc, region);
}

ViewTransform SceneRenderer::PaintedView() const
{
    const double k = anchor_.PixelsPerMm();
    // A scale of zero, less or NaN cannot convert the offset, so the anchor is returned as is.
    if (!(k > 0.0))
        return anchor_;
    // The whole-pixel offset divided by pixels per mm moves the anchor's top-left; an offset of
    // (10, 0) at 5 px/mm moves it 2 mm right.
    return ViewTransform(anchor_.Zoom(), QPointF(anchor_.TopLeftMm().x() + offset_.x() / k,
                                                 anchor_.TopLeftMm().y() + offset_.y() / k));
}

QRect SceneRenderer::BoundsOf(const ShapeData& s) const
{
    // Bounds at the anchor, moved by -offset_ into the pixels of the current picture.
    return ShapePainter::PixelBounds(s, anchor_.PageToPixel(), anchor_.PixelsPerMm()).translated(-offset_);
}

void SceneRenderer::RebuildEntries(const DrawingDocument& doc)
{
    entries_.clear();
    entries_.reserve(doc.Shapes().size());
    for (const ShapePtr& s : doc.Shapes())
        entries_.push_back({s, BoundsOf(*s)});
}

QRegion SceneRenderer::DiffShapes(const DrawingDocument& doc, bool& whole)
{
    whole = false;
    struct Old {
        size_t index;
        QRect bounds;
        bool seen;
    };
    // Keyed by raw pointer; a hit keeps the bounds painted last, so no new bounds are computed for
    // that shape.
    std::unordered_map<const ShapeData*, Old> old;
    old.reserve(entries_.size() * 2);
    for (size_t i = 0; i < entries_.size(); ++i)
        old.emplace(entries_[i].shape.get(), Old{i, entries_[i].bounds, false});

    const QRect view(QPoint(0, 0), size_);
    std::vector<QRect> rects;
    double area = 0.0;
    auto add = [&](const QRect& r) {
        const QRect c = r.intersected(view);
        if (c.isEmpty())
            return;
        rects.push_back(c);
        area += double(c.width()) * double(c.height());
    };

    std::vector<Entry> next;
    next.reserve(doc.Shapes().size());
    size_t lastIndex = 0;
    bool any = false;
    for (const ShapePtr& s : doc.Shapes()) {
        auto it = old.find(s.get());
        if (it != old.end()) {
            // Kept shapes must come in rising old index. For example, old A, B, C and new C, A
            // give indices 2 then 0, so the order changed.
            if (any && it->second.index < lastIndex)
                whole = true;  // the stacking order changed
            lastIndex = it->second.index;
            any = true;
            it->second.seen = true;
            next.push_back({s, it->second.bounds});
        } else {
            // A pointer not painted before is added at its new bounds; a replaced shape's old
            // pointer, never seen, adds its old bounds below.
            const QRect b = BoundsOf(*s);
            next.push_back({s, b});
            add(b);
        }
    }
    // Shapes that left, including old versions of replaced ones, need their old pixels repainted.
    for (const auto& [ptr, o] : old)
        if (!o.seen)
            add(o.bounds);
    // entries_ now follows the document's order, with kept shapes holding their earlier bounds.
    entries_ = std::move(next);
    if (whole || rects.size() > kMaxPartialRects
        || area > kMaxPartialShare * double(size_.width()) * double(size_.height())) {
        whole = true;
        // An empty region with whole set tells Update to repaint everything.
        return {};
    }
    QRegion region;
    for (const QRect& r : rects)
        region += r;
    return region;
}

bool SceneRenderer::TryScroll(QPointF topLeftMm, QRegion& exposed)
{
    // Only pictures at device pixel ratio 1 are moved; any other ratio makes Update repaint whole.
    if (dpr_ != 1.0)
        return false;
    const double k = anchor_.PixelsPerMm();
    // The pixel shift from where the picture lies to where it is asked for, at the anchor's scale,
    // minus what earlier scrolls already moved.
    const double dx = (topLeftMm.x() - anchor_.TopLeftMm().x()) * k - offset_.x();
    const double dy = (topLeftMm.y() - anchor_.TopLeftMm().y()) * k - offset_.y();
    // A shift of a whole picture side or more, or a NaN, leaves nothing to reuse.
    if (!(std::abs(dx) < size_.width() && std::abs(dy) < size_.height()))
        return false;
    const int rx = RoundHalfEven(dx);
    const int ry = RoundHalfEven(dy);
    // Only shifts within kScrollSlack of whole pixels are moved. For example, dx 12.004 moves by
    // 12, while 12.3 fails.
    if (std::abs(dx - rx) > kScrollSlack || std::abs(dy - ry) > kScrollSlack)
        return false;
    // With no movement, exposed stays as the caller passed it.
    if (rx == 0 && ry == 0)
        return true;
    // Keeps offset_ far from the int limits.
    if (std::abs(static_cast<double>(offset_.x()) + rx) > 1.0e8 || std::abs(static_cast<double>(offset_.y()) + ry) > 1.0e8)
        return false;
    // spare_ is kept between scrolls and reallocated only when the picture's size or format
    // differs.
    if (spare_.size() != image_.size() || spare_.format() != image_.format()) {
        spare_ = QImage(image_.size(), image_.format());
        spare_.setDevicePixelRatio(dpr_);
    }
    {
        QPainter p(&spare_);
        // Source mode copies pixels as they are instead of blending them over spare_'s old
        // content.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(-rx, -ry), image_);
    }
    // The swap keeps both buffers allocated for the next scroll.
    std::swap(image_, spare_);
    offset_ += QPoint(rx, ry);
    for (Entry& e : entries_)
        e.bounds.translate(-rx, -ry);
    const QRect all(QPoint(0, 0), size_);
    // Exposed is the picture minus where the old picture now lies; rx = 10 exposes the right-most
    // 10 columns.
    exposed = QRegion(all).subtracted(QRegion(all.translated(-rx, -ry)));
    return true;
}

void SceneRenderer::PaintAll(const DrawingDocument& doc)
{
    ++fullPaints_;
    PaintRegion(doc, QRegion(QRect(QPoint(0, 0), size_)));
}

void SceneRenderer::PaintRegion(const DrawingDocument& doc, const QRegion& region)
{
    // A null image, as after an empty size, has nothing to paint into.
    if (region.isEmpty() || image_.isNull())
        return;
    const QRect br = region.boundingRect();
    int bands = 1;
    std::vector<const ShapeData*> shapes;
    if (dpr_ == 1.0) {
        for (const Entry& e : entries_)
            if (e.bounds.intersects(br) && !e.shape->hidden && (excluded_.empty() || !excluded_.count(e.shape->id)))
                shapes.push_back(&*e.shape);
        // The smallest of the thread count, kMaxBands, rows over kMinBandRows and shapes over
        // kShapesPerBand. For example, 200 shapes over 400 rows on 16 threads gives min(16, 8, 12,
        // 4) = 4. Fewer than 48 shapes gives 0, which paints on this thread.
        bands = std::min({std::max(1, QThread::idealThreadCount()), kMaxBands, br.height() / kMinBandRows,
                          static_cast<int>(shapes.size()) / kShapesPerBand});
    }
    // A shape may lie across several bands, and painting keeps what it made
    // in the shape. So first every shape is made ready by exactly one thread
    // (slices of the list side by side); the bands then only read them.
    const QTransform pageToPixel = anchor_.PageToPixel();
    const double pixelsPerMm = anchor_.PixelsPerMm();
    const int slices = std::max(1, bands);
    auto prepareSlice = [&](int i) {
        // Slice i takes shapes from n*i/slices up to n*(i+1)/slices, covering the list once. For
        // example, 10 shapes in 4 slices gives 0-2, 2-5, 5-7 and 7-10.
        const size_t from = shapes.size() * i / slices;
        const size_t to = shapes.size() * (i + 1) / slices;
        for (size_t n = from; n < to; ++n)
            ShapePainter::Prepare(*shapes[n], pageToPixel, pixelsPerMm, look_.antialias);
    };
    if (bands <= 1) {
        // With one band, everything is prepared and painted straight into the picture on this
        // thread.
        prepareSlice(0);
        QPainter p(&image_);
        PaintInto(p, doc, region);
        return;
    }
    // Every shape is prepared before any band starts painting.
    RunSideBySide(bands, prepareSlice);

    // Bands of rows painted side by side, each through its own picture over
    // the rows of the one image. The painters only read the drawing (every
    // shape was made ready before) and write their own rows; a band
    // is painted through a painter moved by whole pixels, so it holds the
    // pixels one painter would have put there.
    uchar* bits = image_.bits();
    const qsizetype bpl = image_.bytesPerLine();
    const int width = image_.width();
    const QImage::Format format = image_.format();
    auto paintBand = [&](int i) {
        const int top = br.top() + br.height() * i / bands;
        const int bottom = br.top() + br.height() * (i + 1) / bands;
        // An image over the picture's own rows, sharing its memory and stride, so each band writes
        // only its rows.
        QImage band(bits + top * bpl, width, bottom - top, bpl, format);
        QPainter p(&band);
        // Moves the origin up by top, so band rows are addressed in picture coordinates.
        p.translate(0, -top);
        PaintInto(p, doc, region.intersected(QRect(0, top, width, bottom - top)));
    };
    RunSideBySide(bands, paintBand);
}

void SceneRenderer::PaintInto(QPainter& p, const DrawingDocument& doc, const QRegion& region) const
{
    if (region.isEmpty())
        return;
    // The clip is set before the translation, so it stays in picture pixels while drawing moves
    // into anchor pixels.
    p.setClipRegion(region);
    p.translate(-offset_);
    const QRect br = region.boundingRect();
    // The page and guides get the clip in anchor pixels to match the translated painter.
    PaintPage(p, page_, anchor_, look_.showGrid, br.translated(offset_));
    p.setRenderHint(QPainter::Antialiasing, look_.antialias);
    p.setRenderHint(QPainter::SmoothPixmapTransform, look_.antialias);
    const QTransform t = anchor_.PageToPixel();
    const double k = anchor_.PixelsPerMm();
    // With a single rectangle the bounding-rect test is exact, so the region test is skipped.
    const bool oneRect = region.rectCount() == 1;
    for (const Entry& e : entries_) {
        const ShapeData& s = *e.shape;
        if (s.hidden || (!excluded_.empty() && excluded_.count(s.id)))
            continue;
        if (!e.bounds.intersects(br) || (!oneRect && !region.intersects(e.bounds)))
            continue;
        ShapePainter::PaintShape(p, s, t, k);
    }
    // Guides are painted last, over the shapes.
    PaintGuides(p, doc, anchor_, br.translated(offset_));
}

QRegion SceneRenderer::Update(const DrawingDocument& doc, const ViewTransform& view, QSize size,
                              qreal devicePixelRatio, const Look& look)
{
    // An empty size drops the picture, so the next non-empty Update paints everything.
    if (size.isEmpty()) {
        image_ = QImage();
        valid_ = false;
        return {};
    }
    // Any change other than a scroll or the shapes repaints everything; the zoom is compared
    // exactly.
    bool whole = !valid_ || size != size_ || devicePixelRatio != dpr_ || !(look == look_) || !(doc.Page() == page_)
        || !SameGuides(doc.Guides(true), hGuides_) || !SameGuides(doc.Guides(false), vGuides_)
        || view.Zoom() != anchor_.Zoom();
    QRegion dirty;
    // TryScroll may move the picture and put the strips it uncovered into dirty; if it cannot,
    // everything is repainted.
    if (!whole && !TryScroll(view.TopLeftMm(), dirty))
        whole = true;
    // Shapes are compared after the scroll, so the old bounds and the new ones are in the same
    // moved pixels.
    if (!whole && doc.Revision() != revision_) {
        bool all = false;
        dirty += DiffShapes(doc, all);
        whole = all;
    }
    // Records the revision now painted, for a whole repaint and a partial one alike.
    revision_ = doc.Revision();
    if (whole) {
        // The image is kept when its device size and ratio already match. When it is replaced,
        // spare_ is dropped as well.
        if (image_.size() != size * devicePixelRatio || image_.devicePixelRatio() != devicePixelRatio) {
            image_ = QImage(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
            image_.setDevicePixelRatio(devicePixelRatio);
            spare_ = QImage();
        }
        size_ = size;
        dpr_ = devicePixelRatio;
        look_ = look;
        page_ = doc.Page();
        hGuides_ = doc.Guides(true);
        vGuides_ = doc.Guides(false);
        anchor_ = view;
        // A whole repaint makes this view the new anchor, with no offset.
        offset_ = QPoint();
        RebuildEntries(doc);
        PaintAll(doc);
        valid_ = true;
        return QRegion(QRect(QPoint(0, 0), size_));
    }
    // Scrolled-in strips and changed shape bounds are painted together; an empty dirty paints
    // nothing and returns empty.
    PaintRegion(doc, dirty);
    return dirty;
}
