/*
 * Builds the play data from a canvas drawing. LoadBmpData saves the shapes' flags and turns off
 * the lens of picture elements, sets the header of PlayData() and then has CaptureElement capture
 * each element in stacking order. CaptureElement gets the element's pixels from PaintElement,
 * which calls HieghLoadBmp for the supersampled paint. It adds background pictures to a byte union
 * that later matte elements take their colours from, and it lists each element's scaled preview
 * pixels. An AtExit guard restores the flags and Redraw and raises StopLoad on every way out,
 * including when the canvas is destroyed while progress events run.
 */
#include "player/zlLoadPlayDataClass.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <algorithm>
#include <array>
#include <functional>
#include <cmath>

#include "canvas/Canvas.h"
#include "canvas/model/CanvasUnits.h"
#include "canvas/paint/ShapePainter.h"
#include "core/MainData.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"
#include "core/zlGroupingClass.h"
#include "player/FrameRules.h"
#include "player/PreviewScaler.h"

namespace {

// Text of the progress window during the capture loop.
const QString kPreparing = QStringLiteral("正在准备数据,请稍候...");
// Shown once after the capture when a frame buffer could not be made or a high-quality paint
// failed.
const QString kImageFailed = QStringLiteral("创建图像失败！");

// The longest pause of the progress window between two updates.
constexpr qint64 kProgressPeriodMs = 50;
// At this zoom and above an element is painted once, without supersampling.
constexpr double kSupersampleZoomLimit = 500.0;
// The longer side of the preview picture.
constexpr int32_t kPreviewSide = 120;

// Group types whose elements are captured with their lens turned off.
bool IsPictureType(int32_t t)
{
    // Each of these counts as a picture type; any other group type keeps its lens as it is.
    return t == PlayZuType::Transparent || t == PlayZuType::Masking || t == PlayZuType::Matte;
}

// round(sum / 4) for the sums of four bytes, half to even.
const std::array<uint8_t, 1021>& QuarterTable()
{
    // Index 0..1020 covers every sum of four channel bytes (4 x 255). Example: sum 10 gives 2.5,
    // which rounds to 2; sum 14 gives 3.5, which rounds to 4.
    static const std::array<uint8_t, 1021> table = [] {
        std::array<uint8_t, 1021> t{};
        for (int s = 0; s <= 1020; ++s)
            t[static_cast<size_t>(s)] = static_cast<uint8_t>(RoundHalfEven(s / 4.0));
        return t;
    }();
    return table;
}

// A coordinate scaled to a pixel position, held far inside 32 bits (the
// clamp to the picture follows, so a value beyond it changes nothing).
int32_t ScaledPosition(double value, float zoomFactor)
{
    // The product is in pixels of the play picture, because the caller passes coordinates in
    // pixels at 100 %.
    double v = value * static_cast<double>(zoomFactor);
    // NaN fails the `v > 0` test and so becomes -1e9; infinities keep their sign.
    if (!std::isfinite(v))
        v = v > 0 ? 1.0e9 : -1.0e9;
    // Because of the ±1e9 bound, rounding never overflows int32_t.
    return RoundHalfEven(std::clamp(v, -1.0e9, 1.0e9));
}

// Runs a function when the scope ends, whichever way.
class AtExit {
public:
    // f_ runs in the destructor, so each early return of LoadBmpData still restores its state.
    explicit AtExit(std::function<void()> f) : f_(std::move(f)) {}
    ~AtExit() { f_(); }
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;

private:
    std::function<void()> f_;
};

}  // namespace

zlLoadPlayDataClass::zlLoadPlayDataClass(QObject* parent) : QObject(parent)
{
    // Entry 0 exists before any capture, so PreviewLists() can be indexed from the start.
    previewLists_.ReDim(0, 0);
}

zlLoadPlayDataClass::~zlLoadPlayDataClass() = default;

QSize zlLoadPlayDataClass::PreviewSize(int32_t width, int32_t height)
{
    // A side below 1 gives an empty size, which means no preview.
    if (width < 1 || height < 1)
        return {};
    // Example: 300 x 400 gives 120 / 400 x 300 = 90, so 90 x 120; the square 500 x 500 takes the
    // branch below and gives 120 x 120.
    if (height > width)
        return {RoundHalfEven(static_cast<double>(kPreviewSide) / height * width), kPreviewSide};
    // Example: 1000 x 4 gives 0.48, which rounds to 0, so the size is empty and the capture makes
    // no preview.
    return {kPreviewSide, RoundHalfEven(static_cast<double>(kPreviewSide) / width * height)};
}

QRect zlLoadPlayDataClass::CaptureBox(Canvas& Polar, int32_t ID, QSize size, float zoomFactor)
{
    const ShapeData* s = Polar.Document().Find(ID);
    if (!s || size.isEmpty())
        return {};
    // Shape coordinates as pixels at 100 % from the view's top-left corner:
    // times the zoom factor they are positions in the play picture.
    const QPointF origin = Polar.View().TopLeftMm();
    // Dividing by mm per pixel turns page millimetres into pixels at 100 % zoom.
    const double k = CanvasUnits::kMmPerPixel;
    const double x1 = (s->x1 - origin.x()) / k, x2 = (s->x2 - origin.x()) / k;
    const double y1 = (s->y1 - origin.y()) / k, y2 = (s->y2 - origin.y()) / k;
    // The margin unit is the line width in pixels; a line width of 0 still gets a margin of one
    // pixel.
    double m = s->Look().line.width / k;
    if (m == 0.0)
        m = 1.0;
    double left, right;
    // Example: x1 = 10, x2 = 50, m = 1 and zoom factor 2 give left 5 → 10 and right 55 → 110.
    if (x1 <= x2) {
        left = x1 - 5.0 * m;
        right = x2 + 5.0 * m;
    } else {
        left = x2 - 2.0 * m;
        right = x1 + 2.0 * m;
        // A mirrored box changes the canvas's coordinate mode as a side effect, and the mode is
        // left changed.
        Polar.SetCoordMode(8);
    }
    const double top = std::min(y1, y2) - 2.0 * m;
    const double bottom = std::max(y1, y2) + 2.0 * m;
    int32_t l = ScaledPosition(left, zoomFactor), r = ScaledPosition(right, zoomFactor);
    int32_t t = ScaledPosition(top, zoomFactor), b = ScaledPosition(bottom, zoomFactor);
    // A rotation that cannot be rounded counts the same as a turned one.
    const std::optional<int32_t> turn = TryRoundHalfEven(s->rotation);
    if (!turn || *turn != 0) {
        l = 1;
        t = 1;
        r = size.width();
        b = size.height();
    }
    // The box is clamped to 1-based columns and rows, so its corners are always inside the
    // picture, even for a shape lying wholly outside it.
    l = std::clamp(l, 1, size.width());
    r = std::clamp(r, 1, size.width());
    t = std::clamp(t, 1, size.height());
    b = std::clamp(b, 1, size.height());
    // The two-point QRect includes both corners, so r - l + 1 columns.
    return QRect(QPoint(l, t), QPoint(r, b));
}

void zlLoadPlayDataClass::LoadShapeData(const Shapes& S)
{
    const int n = S.Count();
    // Entries 1..n follow the shape index; entry 0 is left unused.
    savedShapeFlags_.ReDim(0, n);
    for (int i = 1; i <= n; ++i) {
        const Shape sh = S.Item(i);
        savedShapeFlags_(i) = {sh.Hidden(), sh.LensOn()};
    }
}

void zlLoadPlayDataClass::RestShpaeData(const Shapes& S)
{
    if (!savedShapeFlags_.IsDimensioned())
        return;
    // Only indexes saved earlier and still present are restored; shapes added since the save keep
    // their flags.
    const int n = std::min(S.Count(), savedShapeFlags_.UBound());
    for (int i = 1; i <= n; ++i) {
        const Shape sh = S.Item(i);
        const SavedFlags& f = savedShapeFlags_(i);
        if (sh.Hidden() != f.hidden)
            sh.SetHidden(f.hidden);
        if (sh.LensOn() != f.lensOn)
            sh.SetLensOn(f.lensOn);
    }
}

bool zlLoadPlayDataClass::HieghLoadBmp(Canvas& Polar, int32_t ID, QSize size, const QRect& box, QImage& Out,
                                       int32_t& Level) const
{
    // Level is set before any return, so the caller sees 2 even when the paint is skipped or
    // fails.
    Level = 2;
    Out = QImage();
    // An empty box is a success with a null image; PaintElement never calls with one.
    if (box.isEmpty())
        return true;
    if (Polar.Zoom() >= kSupersampleZoomLimit) {
        // At this zoom the element is painted once, with the same non-anti-aliased paint as the
        // standard capture.
        Out = Polar.PaintShapeClipped(ID, size, box, false);
        return !Out.isNull();
    }
    Polar.SetCoordMode(8);
    // Every coordinate is doubled. Example: box (10, 20, 5 x 3) becomes (20, 40, 10 x 6) in a
    // picture of twice the size.
    const QRect big(box.left() * Level, box.top() * Level, box.width() * Level, box.height() * Level);
    // The doubled picture is checked against the frame-buffer size limit before any painting.
    if (!FrameBuffer::SizeAllowed(big.width(), big.height()))
        return false;
    const ViewTransform v = Polar.View();
    const QImage fine = Polar.PaintShapeClipped(ID, ViewTransform(v.Zoom() * Level, v.TopLeftMm()), size * Level,
                                                big, true);
    QImage out(box.size(), QImage::Format_RGB32);
    if (fine.isNull() || out.isNull())
        return false;
    const auto& quarter = QuarterTable();
    for (int y = 0; y < box.height(); ++y) {
        // Output row y is built from fine rows 2y and 2y + 1, which are relative to the doubled
        // box.
        const auto* a = reinterpret_cast<const QRgb*>(fine.constScanLine(2 * y));
        const auto* b = reinterpret_cast<const QRgb*>(fine.constScanLine(2 * y + 1));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < box.width(); ++x) {
            const QRgb p = a[2 * x], q = a[2 * x + 1], r = b[2 * x], s = b[2 * x + 1];
            // Each channel of the output pixel is the rounded mean of the matching 2 x 2 block of
            // fine pixels, looked up in the quarter table.
            o[x] = qRgb(quarter[static_cast<size_t>(qRed(p) + qRed(q) + qRed(r) + qRed(s))],
                        quarter[static_cast<size_t>(qGreen(p) + qGreen(q) + qGreen(r) + qGreen(s))],
                        quarter[static_cast<size_t>(qBlue(p) + qBlue(q) + qBlue(r) + qBlue(s))]);
        }
    }
    Out = std::move(out);
    return true;
}

QImage zlLoadPlayDataClass::PaintElement(Canvas& polar, int32_t id, QSize size, QRect& reach, bool& failed) const
{
    reach = QRect();
    const ShapeData* s = polar.Document().Find(id);
    if (!s)
        return {};
    const QRect picture(QPoint(0, 0), size);
    const ViewTransform v = polar.View();
    // reach is the element's pixel bounds at the play zoom, clipped to the picture.
    reach = ShapePainter::PixelBounds(*s, v.PageToPixel(), v.PixelsPerMm()).intersected(picture);
    // Quality 0 is the plain single paint, with no supersampling and no extra reach.
    if (PlayData().OutputQuality == 0) {
        if (reach.isEmpty())
            return {};
        return polar.PaintShapeClipped(id, size, reach, false);
    }
    // What the element may touch at twice the zoom, in whole pixels.
    if (polar.Zoom() < kSupersampleZoomLimit) {
        // At twice the zoom, anti-aliased edges can cover pixels outside the plain bounds. Halving
        // the doubled bounds (integer division) and uniting them with reach covers those pixels.
        const ViewTransform v2(v.Zoom() * 2.0, v.TopLeftMm());
        const QRect r2 = ShapePainter::PixelBounds(*s, v2.PageToPixel(), v2.PixelsPerMm())
                             .intersected(QRect(QPoint(0, 0), size * 2));
        if (!r2.isEmpty())
            reach = reach.united(QRect(QPoint(r2.left() / 2, r2.top() / 2), QPoint(r2.right() / 2, r2.bottom() / 2)))
                        .intersected(picture);
    }
    if (reach.isEmpty())
        return {};
    QImage out;
    int32_t level = 1;
    // The level value passed in is overwritten by HieghLoadBmp.
    if (!HieghLoadBmp(polar, id, size, reach, out, level)) {
        // The reach is cleared, so the caller treats the element as unpainted; the failure is only
        // reported.
        failed = true;
        reach = QRect();
        return {};
    }
    return out;
}

void zlLoadPlayDataClass::ListPreview(const QImage& img, const QRect& reach, int32_t index, int32_t zuType,
                                      const PreviewScaler& scaler)
{
    QImage small;
    // The scaler returns the preview rectangle covered by the element and its scaled pixels in
    // small.
    const QRect at = scaler.Scale(img, reach, small);
    if (at.isEmpty())
        return;
    std::vector<PlayPixel>& list = previewLists_(index);
    const bool matte = zuType == PlayZuType::Matte;
    for (int x = at.left(); x <= at.right(); ++x) {
        // The listing goes column by column from the left, each column from the bottom up, which
        // is the order used for the full pixels.
        for (int y = at.bottom(); y >= at.top(); --y) {
            const QRgb v = small.pixel(x - at.left(), y - at.top());
            // Black preview pixels are dropped; only the low 24 colour bits are tested.
            if ((v & 0xFFFFFFu) == 0)
                continue;
            PlayPixel p;
            p.X = x + 1;
            // p.Y counts rows from the bottom of the preview. Example: with PreHeight 90, the top
            // row y = 0 gives 90.
            p.Y = PreHeight - y;
            // A matte entry keeps its default colour, because its colours come from the
            // background.
            if (!matte) {
                p.R = static_cast<uint8_t>(qRed(v));
                p.G = static_cast<uint8_t>(qGreen(v));
                p.B = static_cast<uint8_t>(qBlue(v));
            }
            list.push_back(p);
        }
    }
}

void zlLoadPlayDataClass::CaptureElement(Canvas& polar, int32_t index, QSize size, float zoomFactor,
                                         const PreviewScaler* scaler, bool& hqFailed)
{
    PlayDataRecord& d = PlayData();
    // The stamp is renewed before the element's pixels change.
    d.PixelsStamp.Renew();
    PlayElement& e = d.Elements(index);
    const zlGroupingClass& g = Grouping();
    e.Zu = g.GetZuForID(e.ID);
    e.Hao = g.GetHaoForID(e.ID);
    e.ZuType = g.ZuType(e.Zu);

    QRect reach;
    bool failed = false;
    const QImage img = PaintElement(polar, e.ID, size, reach, failed);
    if (failed)
        hqFailed = true;
    // An image whose size does not match the reach is treated as not painted at all.
    const bool painted = !reach.isEmpty() && !img.isNull() && img.size() == reach.size();
    const int32_t h = size.height();

    if (painted && scaler && e.ZuType != PlayZuType::AlwaysDark)
        ListPreview(img, reach, index, e.ZuType, *scaler);

    // Background pictures gather, byte by byte, into the union that later
    // matte pictures take their colours from.
    if (painted && e.ZuType == PlayZuType::Background) {
        for (int y = reach.top(); y <= reach.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y - reach.top()));
            // Row h - y counts rows from the bottom, 1..h: the top row y = 0 is row h. Columns are
            // 0-based, with bytes in the order B, G, R.
            uint8_t* row = backgroundUnion_.Row(h - y);
            for (int x = reach.left(); x <= reach.right(); ++x) {
                const QRgb v = line[x - reach.left()];
                uint8_t* px = row + static_cast<size_t>(x) * 3;
                // Only non-zero channels are written, so a later picture's black channel leaves an
                // earlier picture's byte in place.
                if (qBlue(v))
                    px[0] = static_cast<uint8_t>(qBlue(v));
                if (qGreen(v))
                    px[1] = static_cast<uint8_t>(qGreen(v));
                if (qRed(v))
                    px[2] = static_cast<uint8_t>(qRed(v));
            }
        }
    }

    // The lit pixels inside the capture box, column by column from the
    // left, each column from the bottom up.
    const QRect box = CaptureBox(polar, e.ID, size, zoomFactor);
    // The box is 1-based and moved by (-1, -1) into the 0-based pixels of reach, so pixels outside
    // the capture box are never kept.
    const QRect scan = QRect(box.topLeft() - QPoint(1, 1), box.size()).intersected(reach);
    int32_t lit = 0;
    if (painted && !scan.isEmpty() && e.ZuType != PlayZuType::AlwaysDark) {
        // Count the lit pixels of every column, then place each pixel after
        // those of the columns to its left.
        const int w = scan.width();
        // Slot c + 1 counts column c. After the prefix sums, slot c holds the number of lit pixels
        // in the columns left of c.
        scratchCounts_.assign(static_cast<size_t>(w) + 1, 0);
        for (int y = scan.top(); y <= scan.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y - reach.top()));
            for (int x = scan.left(); x <= scan.right(); ++x)
                if (line[x - reach.left()] & 0xFFFFFFu)
                    ++scratchCounts_[static_cast<size_t>(x - scan.left()) + 1];
        }
        // Example: column counts 2, 0, 3 give [0, 2, 2, 5], so column 2's pixels go to offsets
        // 2..4 (entries 3..5).
        for (int c = 1; c <= w; ++c)
            scratchCounts_[static_cast<size_t>(c)] += scratchCounts_[static_cast<size_t>(c) - 1];
        lit = scratchCounts_[static_cast<size_t>(w)];
        e.Pixels.ReDim(0, lit);
        // Pixels is indexed 0..lit and filled from entry 1, so entry 0 stays unused.
        PlayPixel* const first = e.Pixels.Data() + 1;
        const bool matte = e.ZuType == PlayZuType::Matte;
        // Rows run from the bottom up, so inside each column its pixels are stored bottom first.
        for (int y = scan.bottom(); y >= scan.top(); --y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y - reach.top()));
            const int32_t rowUp = h - y;
            const uint8_t* under = matte ? backgroundUnion_.Row(rowUp) : nullptr;
            for (int x = scan.left(); x <= scan.right(); ++x) {
                const QRgb v = line[x - reach.left()];
                if (!(v & 0xFFFFFFu))
                    continue;
                // The post-increment moves the column's next free offset one step on.
                PlayPixel& p = first[scratchCounts_[static_cast<size_t>(x - scan.left())]++];
                p.X = x + 1;
                p.Y = rowUp;
                p.R = static_cast<uint8_t>(qRed(v));
                p.G = static_cast<uint8_t>(qGreen(v));
                p.B = static_cast<uint8_t>(qBlue(v));
                // Level comes from the element's own brightness. It is computed before a matte
                // pixel's colour is replaced, and matte pixels keep it.
                p.Level = static_cast<float>(std::max({p.R, p.G, p.B})) / 255.0f;
                if (under) {
                    const uint8_t* u = under + static_cast<size_t>(x) * 3;
                    // A matte pixel takes the background union's colour at the same place, in the
                    // union's B, G, R byte order.
                    p.B = u[0];
                    p.G = u[1];
                    p.R = u[2];
                }
            }
        }
    }
    // Without lit pixels the array keeps only entry 0, so a stale size never remains.
    if (lit == 0)
        e.Pixels.ReDim(0, 0);

    // IDs below 1 have no place in the index (entry 0 stays 0).
    d.IndexElementId(e.ID, index);
}

void zlLoadPlayDataClass::LoadBmpData(Canvas& Polar, QSize PicPlay)
{
    // A second call while capturing, for example from an event let through by processEvents,
    // returns without changing anything.
    if (loading_)
        return;
    loading_ = true;
    // Events run during the progress updates can destroy the canvas; the guarded pointer shows
    // this.
    QPointer<Canvas> canvas(&Polar);
    emit StartLoad();
    const bool redrawBefore = Polar.Redraw();
    bool progressShown = false;
    const AtExit end([&] {
        if (progressShown)
            ProgressUnloadHook();
        if (canvas) {
            RestShpaeData(canvas->Page().Shapes());
            canvas->SetRedraw(redrawBefore);
        }
        loading_ = false;
        emit StopLoad();
    });

    Shapes shapes = Polar.Page().Shapes();
    LoadShapeData(shapes);
    Polar.SetRedraw(false);

    // The elements in stacking order, as the capture began.
    std::vector<int32_t> ids;
    ids.reserve(Polar.Document().Shapes().size());
    for (const ShapePtr& s : Polar.Document().Shapes())
        ids.push_back(s->id);

    // Pictures are captured without their lens.
    const zlGroupingClass& g = Grouping();
    for (int32_t id : ids) {
        if (IsPictureType(g.ZuType(g.GetZuForID(id)))) {
            const Shape sh = shapes.ItemByID(id);
            if (sh.LensOn())
                sh.SetLensOn(false);
        }
    }

    PlayDataRecord& d = PlayData();
    const int32_t count = static_cast<int32_t>(ids.size());
    d.Magic = QByteArray(PlayDataRecord::kMagic);
    d.TotalZhen = MainData().TotalZhen;
    d.Width = PicPlay.width();
    d.Height = PicPlay.height();
    // A zoom that cannot be rounded is stored as 0.
    d.Zoom = TryRoundHalfEven(Polar.Zoom()).value_or(0);
    d.ElementCount = count;
    d.Elements.ReDim(0, count);
    d.PixelsStamp.Renew();
    d.IdIndex.ReDim(0, count);
    const float zoomFactor = static_cast<float>(Polar.Zoom() / 100.0);

    // On failure the AtExit guard still restores the flags and raises StopLoad, but IsZoomChange
    // stays set.
    if (!FramePixels().Create(d.Width, d.Height) || !backgroundUnion_.Create(d.Width, d.Height)) {
        MsgBox(kImageFailed, Prompts::Ok, Prompts::Icon::Warning);
        return;
    }
    const QSize size(d.Width, d.Height);

    // The preview: none when one of its sides rounds to 0.
    const QSize pre = PreviewSize(d.Width, d.Height);
    PreWidth = pre.width();
    PreHeight = pre.height();
    const bool preview = previewPixels_.Create(PreWidth, PreHeight);
    if (!preview)
        previewPixels_.Free();
    // With no preview, CaptureElement gets a null scaler and lists nothing.
    const PreviewScaler scaler = preview ? PreviewScaler(d.Width, d.Height, PreWidth, PreHeight) : PreviewScaler();
    previewLists_.ReDim(0, count);

    bool hqFailed = false;
    QElapsedTimer sinceProgress;
    for (int32_t i = 1; i <= count; ++i) {
        // The progress is updated on the first element, on the last, and at least every 50 ms.
        if (!progressShown || i == count || sinceProgress.elapsed() >= kProgressPeriodMs) {
            ProgressHook(count, kPreparing, i);
            progressShown = true;
            sinceProgress.start();
            // Only the progress window's own events: no input reaches the
            // program while the capture runs.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            // If the canvas is destroyed during the events, the capture stops with part of the
            // elements filled and IsZoomChange left set.
            if (!canvas)
                return;
        }
        d.Elements(i).ID = ids[static_cast<size_t>(i - 1)];
        CaptureElement(*canvas, i, size, zoomFactor, preview ? &scaler : nullptr, hqFailed);
    }
    if (progressShown) {
        ProgressUnloadHook();
        // Clearing the flag keeps the AtExit guard from unloading the progress window a second
        // time.
        progressShown = false;
    }
    if (hqFailed)
        MsgBox(kImageFailed, Prompts::Ok, Prompts::Icon::Warning);
    // The flag is cleared only after a complete capture.
    IsZoomChange = false;
}
