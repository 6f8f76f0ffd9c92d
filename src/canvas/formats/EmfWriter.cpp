/*
 * Serialises enhanced-metafile records into an in-memory body. Each drawing call builds a Rec,
 * whose Done() pads it and patches its size field, and Append adds it to body_ and counts it.
 * Calls that create objects take the lowest free slot in used_, and DeleteObject releases that
 * slot for reuse. Path calls keep a running bounding box of every point given since BeginPath, and
 * the fill, stroke and clip records carry that box as their bounds. Finish must come last: it
 * appends the end-of-file record, then builds the header, whose size, record count and handle
 * count depend on everything appended, and puts the header in front of the body.
 */
#include "canvas/formats/EmfWriter.h"

#include <algorithm>
#include <cstring>
#include <limits>

// One record being built: type, size (filled in at the end) and fields.
class EmfWriter::Rec {
public:
    // The second word is a zero placeholder at byte offset 4; Done() overwrites it with the padded
    // length.
    explicit Rec(uint32_t type)
    {
        U32(type);
        U32(0);
    }
    // Least significant byte first, so 0x01020304 is appended as 04 03 02 01.
    Rec& U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b_.append(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    // A negative value travels as its two's-complement bits, so -1 becomes FF FF FF FF.
    Rec& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    Rec& U16(uint16_t v)
    {
        b_.append(static_cast<char>(v & 0xFF));
        b_.append(static_cast<char>(v >> 8));
        return *this;
    }
    Rec& U8(uint8_t v)
    {
        b_.append(static_cast<char>(v));
        return *this;
    }
    Rec& F32(float f)
    {
        // The IEEE single-precision bits are copied bit for bit and then written like any 32-bit
        // word.
        uint32_t u = 0;
        std::memcpy(&u, &f, 4);
        return U32(u);
    }
    // QRect's right() and bottom() are inclusive, so QRect(0, 0, 10, 5) is written as 0, 0, 9, 4.
    Rec& Rect(const QRect& r)
    {
        return I32(r.left()).I32(r.top()).I32(r.right()).I32(r.bottom());
    }
    Rec& Point(QPoint p) { return I32(p.x()).I32(p.y()); }
    Rec& Bytes(const QByteArray& a)
    {
        b_.append(a);
        return *this;
    }
    // This is the unpadded length built so far; padding is added only by Done().
    uint32_t Size() const { return static_cast<uint32_t>(b_.size()); }
    // Pads to four bytes and writes the size.
    QByteArray Done() const
    {
        // Done() works on a copy, so the Rec itself stays unpadded and unchanged.
        QByteArray out = b_;
        // A 9-byte record grows to 12, and 12 is the size written into bytes 4 to 7.
        while (out.size() % 4 != 0)
            out.append('\0');
        const uint32_t n = static_cast<uint32_t>(out.size());
        for (int i = 0; i < 4; ++i)
            out[4 + i] = static_cast<char>((n >> (8 * i)) & 0xFF);
        return out;
    }

private:
    QByteArray b_;
};

namespace {

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kDibRgbColors = 0;
constexpr uint32_t kSrcCopy = 0x00CC0020;

// A device-independent bitmap: the info header and the rows bottom up.
// 24 bits blue-green-red, or 32 bits premultiplied blue-green-red-alpha.
struct Dib {
    QByteArray info;
    QByteArray bits;
};

// Converting to a 32-bit QImage format first means every scanline can be read as QRgb words,
// whatever the source format was.
Dib MakeDib(const QImage& image, bool withAlpha)
{
    Dib d;
    const QImage src = image.convertToFormat(withAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const int w = src.width();
    const int h = src.height();
    const int bpp = withAlpha ? 32 : 24;
    // A 24-bit row is padded up to a multiple of four bytes, so w = 5 gives 15 bytes rounded up to
    // 16. A 32-bit row is always a multiple of four already.
    const qsizetype stride = withAlpha ? qsizetype(w) * 4 : (qsizetype(w) * 3 + 3) & ~qsizetype(3);
    d.bits = QByteArray(stride * h, '\0');
    for (int row = 0; row < h; ++row) {
        // The info header below gives a positive height, so the first row stored is the image's
        // bottom row.
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(h - 1 - row));
        char* dst = d.bits.data() + stride * row;
        for (int x = 0; x < w; ++x) {
            *dst++ = static_cast<char>(qBlue(line[x]));
            *dst++ = static_cast<char>(qGreen(line[x]));
            *dst++ = static_cast<char>(qRed(line[x]));
            // Only 32-bit output carries alpha. Because the source was converted to premultiplied
            // ARGB, its colour bytes are already scaled by alpha.
            if (withAlpha)
                *dst++ = static_cast<char>(qAlpha(line[x]));
        }
    }
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            d.info.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&](uint16_t v) {
        d.info.append(static_cast<char>(v & 0xFF));
        d.info.append(static_cast<char>(v >> 8));
    };
    // The fields are header size, width, height, one plane, bit count, compression, image byte
    // count, two resolutions, and two colour-table counts of zero.
    put32(kInfoHeaderSize);
    put32(static_cast<uint32_t>(w));
    put32(static_cast<uint32_t>(h));
    put16(1);
    put16(static_cast<uint16_t>(bpp));
    put32(0);  // BI_RGB
    put32(static_cast<uint32_t>(d.bits.size()));
    put32(3780);  // 96 dots per inch
    put32(3780);
    put32(0);
    put32(0);
    return d;
}

// The result holds the extremes inclusively: the points (2,3) and (8,1) give left 2, top 1, right
// 8 and bottom 3. An empty span gives an all-zero rect.
QRect BoundsOf(std::span<const QPoint> pts)
{
    if (pts.empty())
        return QRect(0, 0, 0, 0);
    int32_t x0 = pts[0].x(), x1 = x0, y0 = pts[0].y(), y1 = y0;
    for (const QPoint& p : pts) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

}  // namespace

// Nothing is written here; all five values are used only by Finish().
EmfWriter::EmfWriter(const QRect& bounds, const QRect& frame, QSize devicePixels, QSize deviceMm,
                     const QString& description)
    : bounds_(bounds), frame_(frame), devicePixels_(devicePixels), deviceMm_(deviceMm), description_(description)
{
}

// records_ counts body records only, and the header adds one more in Finish().
void EmfWriter::Append(const Rec& r)
{
    body_.append(r.Done());
    ++records_;
}

// Slot 0 is never handed out. With used_ = {T, T, F, T} this returns 2; when every slot is taken
// the table grows, and the new last index is returned.
uint32_t EmfWriter::TakeSlot()
{
    for (size_t i = 1; i < used_.size(); ++i) {
        if (!used_[i]) {
            used_[i] = true;
            return static_cast<uint32_t>(i);
        }
    }
    used_.push_back(true);
    return static_cast<uint32_t>(used_.size() - 1);
}

void EmfWriter::SetBkModeTransparent() { Append(Rec(kSetBkMode).U32(1)); }
void EmfWriter::SetPolyFillMode(uint32_t mode) { Append(Rec(kSetPolyFillMode).U32(mode)); }
void EmfWriter::SaveDC() { Append(Rec(kSaveDC)); }
void EmfWriter::RestoreDC() { Append(Rec(kRestoreDC).I32(-1)); }
// The far edges come from the width and height rather than right() and bottom(), so QRect(0, 0,
// 10, 5) is written as 0, 0, 10, 5.
void EmfWriter::IntersectClipRect(const QRect& r)
{
    // The right and bottom edges are excluded.
    Append(Rec(kIntersectClipRect).I32(r.left()).I32(r.top()).I32(r.left() + r.width()).I32(r.top() + r.height()));
}

void EmfWriter::ModifyWorldTransform(const QTransform& m)
{
    constexpr uint32_t kLeftMultiply = 2;
    // The six floats follow QTransform's element order m11, m12, m21, m22, dx, dy, and the final
    // word selects the combine mode.
    Append(Rec(kModifyWorldTransform)
               .F32(static_cast<float>(m.m11()))
               .F32(static_cast<float>(m.m12()))
               .F32(static_cast<float>(m.m21()))
               .F32(static_cast<float>(m.m22()))
               .F32(static_cast<float>(m.dx()))
               .F32(static_cast<float>(m.dy()))
               .U32(kLeftMultiply));
}

uint32_t EmfWriter::CreatePen(uint32_t dashStyle, int32_t width, uint32_t color)
{
    // The slot is taken before the branch, so both kinds of pen get a handle.
    const uint32_t h = TakeSlot();
    if (width <= 0) {
        // A cosmetic pen: one device pixel whatever the scale.
        Append(Rec(kCreatePen).U32(h).U32(dashStyle).I32(0).I32(0).U32(color));
        return h;
    }
    // Geometric pen with round ends and joins (both 0 in the style bits).
    Append(Rec(kExtCreatePen)
               .U32(h)
               .U32(0)
               .U32(0)
               .U32(0)
               .U32(0)  // no brush bitmap
               .U32(kPenGeometric | dashStyle)
               .U32(static_cast<uint32_t>(width))
               .U32(0)  // BS_SOLID
               .U32(color)
               .U32(0)
               .U32(0));  // no style entries
    return h;
}

uint32_t EmfWriter::CreateSolidBrush(uint32_t color)
{
    const uint32_t h = TakeSlot();
    // The fields are the handle, brush style 0 (solid), the colour, and hatch 0.
    Append(Rec(kCreateBrushIndirect).U32(h).U32(0).U32(color).U32(0));
    return h;
}

uint32_t EmfWriter::CreatePatternBrush(const QImage& tile)
{
    const uint32_t h = TakeSlot();
    const Dib d = MakeDib(tile, false);
    // kFixed counts the eight 32-bit fields that precede the bitmap: type, size, handle, usage,
    // and two offset and size pairs. With the 40-byte info header, the bits start at offset 72
    // from the record's start.
    constexpr uint32_t kFixed = 32;
    const uint32_t offBits = kFixed + static_cast<uint32_t>(d.info.size());
    Append(Rec(kCreateDibPatternBrushPt)
               .U32(h)
               .U32(kDibRgbColors)
               .U32(kFixed)
               .U32(static_cast<uint32_t>(d.info.size()))
               .U32(offBits)
               .U32(static_cast<uint32_t>(d.bits.size()))
               .Bytes(d.info)
               .Bytes(d.bits));
    return h;
}

void EmfWriter::SelectObject(uint32_t handle) { Append(Rec(kSelectObject).U32(handle)); }

void EmfWriter::DeleteObject(uint32_t handle)
{
    // Handles past the table, such as the stock objects with their high bit set, leave used_
    // untouched, but their delete record is still written.
    if (handle < used_.size())
        used_[handle] = false;
    Append(Rec(kDeleteObject).U32(handle));
}

void EmfWriter::Polygon(std::span<const QPoint> pts)
{
    Rec r(kPolygon);
    // Each figure record holds its bounds, then the point count, then the points. An empty span
    // writes zero bounds and a count of zero.
    r.Rect(BoundsOf(pts)).U32(static_cast<uint32_t>(pts.size()));
    for (const QPoint& p : pts)
        r.Point(p);
    Append(r);
}

void EmfWriter::Polyline(std::span<const QPoint> pts)
{
    Rec r(kPolyline);
    r.Rect(BoundsOf(pts)).U32(static_cast<uint32_t>(pts.size()));
    for (const QPoint& p : pts)
        r.Point(p);
    Append(r);
}

void EmfWriter::PolyBezier(std::span<const QPoint> pts)
{
    Rec r(kPolyBezier);
    r.Rect(BoundsOf(pts)).U32(static_cast<uint32_t>(pts.size()));
    for (const QPoint& p : pts)
        r.Point(p);
    Append(r);
}

void EmfWriter::PolyPolygon(const std::vector<QPolygon>& polys)
{
    // Two polygons of 3 and 4 points are written as 2 polygons and 7 points in all, then the
    // counts 3 and 4, then all 7 points in order.
    std::vector<QPoint> all;
    for (const QPolygon& poly : polys)
        all.insert(all.end(), poly.begin(), poly.end());
    Rec r(kPolyPolygon);
    r.Rect(BoundsOf(all)).U32(static_cast<uint32_t>(polys.size())).U32(static_cast<uint32_t>(all.size()));
    for (const QPolygon& poly : polys)
        r.U32(static_cast<uint32_t>(poly.size()));
    for (const QPoint& p : all)
        r.Point(p);
    Append(r);
}

void EmfWriter::Grow(QPoint p)
{
    // The first point since BeginPath seeds the box; later points only widen it.
    if (!pathHasPoints_) {
        minX_ = maxX_ = p.x();
        minY_ = maxY_ = p.y();
        pathHasPoints_ = true;
        return;
    }
    minX_ = std::min(minX_, p.x());
    maxX_ = std::max(maxX_, p.x());
    minY_ = std::min(minY_, p.y());
    maxY_ = std::max(maxY_, p.y());
}

void EmfWriter::Grow(std::span<const QPoint> pts)
{
    for (const QPoint& p : pts)
        Grow(p);
}

QRect EmfWriter::PathBounds() const
{
    return pathHasPoints_ ? QRect(QPoint(minX_, minY_), QPoint(maxX_, maxY_)) : QRect(0, 0, 0, 0);
}

void EmfWriter::BeginPath()
{
    pathOpen_ = true;
    pathHasPoints_ = false;
    Append(Rec(kBeginPath));
}

void EmfWriter::MoveTo(QPoint p)
{
    Grow(p);
    Append(Rec(kMoveToEx).Point(p));
}

void EmfWriter::LineTo(QPoint p)
{
    Grow(p);
    Append(Rec(kLineTo).Point(p));
}

void EmfWriter::PolylineTo(std::span<const QPoint> pts)
{
    // The path box gathers these points, while the record's own bounds cover only this call's
    // points.
    Grow(pts);
    Rec r(kPolylineTo);
    r.Rect(BoundsOf(pts)).U32(static_cast<uint32_t>(pts.size()));
    for (const QPoint& p : pts)
        r.Point(p);
    Append(r);
}

void EmfWriter::PolyBezierTo(std::span<const QPoint> pts)
{
    Grow(pts);
    Rec r(kPolyBezierTo);
    r.Rect(BoundsOf(pts)).U32(static_cast<uint32_t>(pts.size()));
    for (const QPoint& p : pts)
        r.Point(p);
    Append(r);
}

void EmfWriter::CloseFigure() { Append(Rec(kCloseFigure)); }

void EmfWriter::EndPath()
{
    pathOpen_ = false;
    Append(Rec(kEndPath));
}

// The bounds cover every point from MoveTo, LineTo, PolylineTo and PolyBezierTo since BeginPath; a
// path with no points gets all-zero bounds.
void EmfWriter::FillPath() { Append(Rec(kFillPath).Rect(PathBounds())); }
void EmfWriter::StrokePath() { Append(Rec(kStrokePath).Rect(PathBounds())); }
void EmfWriter::StrokeAndFillPath() { Append(Rec(kStrokeAndFillPath).Rect(PathBounds())); }
void EmfWriter::SelectClipPath()
{
    constexpr uint32_t kRgnAnd = 1;
    Append(Rec(kSelectClipPath).U32(kRgnAnd));
}

void EmfWriter::DrawImage(const QRect& dest, const QImage& image, int alpha)
{
    // A QRect with zero or negative width or height counts as empty, so a flipped destination
    // writes nothing.
    if (image.isNull() || dest.isEmpty())
        return;
    const QRect bounds = dest.normalized();
    // Either a constant alpha below 255 or an image with an alpha channel selects the 32-bit
    // blended record.
    const bool blend = alpha < 255 || image.hasAlphaChannel();
    const Dib d = MakeDib(image, blend);
    const uint32_t cbBmi = static_cast<uint32_t>(d.info.size());
    const uint32_t cbBits = static_cast<uint32_t>(d.bits.size());
    if (!blend) {
        // 80 bytes precede the bitmap: type and size, bounds, six source and destination ints,
        // four offset and size words, usage and raster op, and the destination width and height.
        constexpr uint32_t kFixed = 80;
        Append(Rec(kStretchDIBits)
                   .Rect(bounds)
                   .I32(dest.left())
                   .I32(dest.top())
                   .I32(0)
                   .I32(0)
                   .I32(image.width())
                   .I32(image.height())
                   .U32(kFixed)
                   .U32(cbBmi)
                   .U32(kFixed + cbBmi)
                   .U32(cbBits)
                   .U32(kDibRgbColors)
                   .U32(kSrcCopy)
                   .I32(dest.width())
                   .I32(dest.height())
                   .Bytes(d.info)
                   .Bytes(d.bits));
        return;
    }
    // 108 bytes precede the bitmap in this record, which adds the blend bytes, a six-float source
    // transform and a background colour to the fixed fields.
    constexpr uint32_t kFixed = 108;
    constexpr uint8_t kSrcAlpha = 1;  // AC_SRC_ALPHA: the bitmap carries premultiplied alpha
    Rec r(kAlphaBlend);
    // The four blend bytes are operation, flags, constant alpha (clamped, so 300 becomes 255) and
    // alpha format.
    r.Rect(bounds)
        .I32(dest.left())
        .I32(dest.top())
        .I32(dest.width())
        .I32(dest.height())
        .U8(0)  // AC_SRC_OVER
        .U8(0)
        .U8(static_cast<uint8_t>(std::clamp(alpha, 0, 255)))
        .U8(kSrcAlpha)
        .I32(0)
        .I32(0)
        .F32(1.0f)
        .F32(0.0f)
        .F32(0.0f)
        .F32(1.0f)
        .F32(0.0f)
        .F32(0.0f)  // source transform: identity
        .U32(0)     // background colour of the source
        .U32(kDibRgbColors)
        .U32(kFixed)
        .U32(cbBmi)
        .U32(kFixed + cbBmi)
        .U32(cbBits)
        .I32(image.width())
        .I32(image.height())
        .Bytes(d.info)
        .Bytes(d.bits);
    Append(r);
}

QByteArray EmfWriter::Finish()
{
    // The end-of-file record is appended before the header is built, so it is included in records_
    // and in the body's size. Its fields give a total length of 8 + 12 = 20 bytes.
    Rec eof(kEof);
    eof.U32(0).U32(16).U32(20);  // no palette; offset of the palette; size of this record
    Append(eof);

    QByteArray desc;
    // The description is stored as UTF-16 little-endian code units, followed by two zero
    // terminators (four zero bytes).
    for (QChar ch : description_) {
        desc.append(static_cast<char>(ch.unicode() & 0xFF));
        desc.append(static_cast<char>(ch.unicode() >> 8));
    }
    desc.append('\0');
    desc.append('\0');
    desc.append('\0');
    desc.append('\0');
    // The count is in code units and includes both terminators. For "Abc", 6 + 4 = 10 bytes gives
    // 5 units, and padding then makes the data 12 bytes long.
    const uint32_t nDescription = static_cast<uint32_t>(desc.size() / 2);
    while (desc.size() % 4 != 0)
        desc.append('\0');

    constexpr uint32_t kHeaderFixed = 108;
    // The description follows the 108 fixed bytes directly, so its offset is kHeaderFixed and the
    // header's size includes it.
    const uint32_t headerSize = kHeaderFixed + static_cast<uint32_t>(desc.size());
    const uint64_t total = uint64_t(headerSize) + uint64_t(body_.size());
    Rec h(kHeader);
    // The header's fields are: the two rects; the signature and version; the total file size,
    // capped at the 32-bit maximum; the record count including the header; the handle count (the
    // table size including slot 0, capped at 0xFFFF); the description's length and offset; no
    // palette entries; the device size in pixels and in millimetres; and then the millimetre size
    // again in micrometres.
    h.Rect(bounds_)
        .Rect(frame_)
        .U32(0x464D4520)  // " EMF"
        .U32(0x00010000)
        .U32(static_cast<uint32_t>(std::min<uint64_t>(total, std::numeric_limits<uint32_t>::max())))
        .U32(records_ + 1)
        .U16(static_cast<uint16_t>(std::min<size_t>(used_.size(), 0xFFFF)))
        .U16(0)
        .U32(nDescription)
        .U32(kHeaderFixed)
        .U32(0)  // palette entries
        .I32(devicePixels_.width())
        .I32(devicePixels_.height())
        .I32(deviceMm_.width())
        .I32(deviceMm_.height())
        .U32(0)
        .U32(0)
        .U32(0)  // no pixel format, no OpenGL
        .I32(deviceMm_.width() * 1000)
        .I32(deviceMm_.height() * 1000)
        .Bytes(desc);
    // The description is already padded, so Done() only fills in the header's size before the body
    // is appended after it.
    QByteArray out = h.Done();
    out.append(body_);
    return out;
}
