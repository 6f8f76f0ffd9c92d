/*
 * Serialises a drawing's page settings, view flags, guides, ID counter and shape tree into the
 * record encoding, and parses it back with every count, range and reference checked. Writing goes
 * through small helpers and the recursive WriteShape. Reading goes through Reader, whose typed
 * getters throw RecordError on any bad value, and the recursive ReadShape. Decode and DecodeShapes
 * catch that error, so a damaged buffer ends in a false return and the caller's output is left
 * untouched. Records carry no field tags, so WriteShape and ReadShape must keep the same field
 * order.
 */
#include "canvas/formats/DocumentFile.h"

#include <QBuffer>
#include <QImage>
#include <cmath>
#include <functional>
#include <unordered_set>

#include "canvas/model/CanvasUnits.h"
#include "canvas/model/DrawingDocument.h"
#include "foundation/RecordError.h"
#include "foundation/RecordReader.h"
#include "foundation/RecordWriter.h"

namespace {

const QByteArray kDrawingMagic = QByteArrayLiteral("LUMIQUAD-DRAWING");
const QByteArray kShapesMagic = QByteArrayLiteral("LUMIQUAD-SHAPES ");
// The least bytes one shape record takes (every field at its smallest).
constexpr size_t kMinShapeBytes = 12 + 4 + 40 + 10 + 24 + 28 + 8 + 20 + 2 + 4;
// Freeform vertex coordinates are accepted only within ±2^30 (±1073741824) on either axis.
constexpr int32_t kMaxVertexValue = 1 << 30;

// ---------------------------------------------------------------- writing

void F64(RecordWriter& w, double v) { w.Bytes(&v, 8); }
// Reader::Bool accepts only these two 16-bit values and rejects anything else.
void Bool(RecordWriter& w, bool v) { w.Bool16(v ? -1 : 0); }
// A 32-bit count followed by the raw bytes, with no terminator; an empty array writes only a zero
// count.
void Blob(RecordWriter& w, const QByteArray& b)
{
    w.I32(static_cast<int32_t>(b.size()));
    w.Bytes(b.constData(), static_cast<size_t>(b.size()));
}
void Str(RecordWriter& w, const QString& s) { Blob(w, s.toUtf8()); }
// The outline block follows only a true presence flag. A group's base box, member count and member
// records follow only when IsGroup holds, and members are written depth-first. Changing the field
// order here without the same change in ReadShape misaligns every later field.
void WriteShape(RecordWriter& w, const ShapeData& s)
{
    w.I32(s.id);
    w.I32(s.type);
    w.I32(s.polygonKind);
    Str(w, s.name);
    F64(w, s.x1);
    F64(w, s.y1);
    F64(w, s.x2);
    F64(w, s.y2);
    F64(w, s.rotation);
    Bool(w, s.filled);
    Bool(w, s.lineVisible);
    Bool(w, s.hidden);
    Bool(w, s.lensOn);
    Bool(w, s.locked);
    w.I32(s.line.color);
    F64(w, s.line.width);
    w.I32(s.line.dashStyle);
    w.I32(s.line.beginArrow);
    w.I32(s.line.endArrow);
    w.I32(s.fill.color);
    w.I32(s.fill.backColor);
    w.I32(s.fill.fillType);
    F64(w, s.fill.fillAngle);
    w.I32(s.fill.pattern);
    Blob(w, s.fill.picture.Encoded());
    w.I32(s.lens.lensType);
    w.I32(s.lens.lensAmount);
    Str(w, s.text.value);
    Str(w, s.text.fontName);
    F64(w, s.text.size);
    Bool(w, s.text.bold);
    Bool(w, s.text.italic);
    Bool(w, static_cast<bool>(s.outline));
    if (s.outline) {
        const OutlinePoints& o = *s.outline;
        Bool(w, o.closed);
        Bool(w, o.windingFill);
        w.I32(static_cast<int32_t>(o.points.size()));
        for (const OutlinePoint& p : o.points) {
            w.I32(p.x);
            w.I32(p.y);
        }
        w.I32(static_cast<int32_t>(o.starts.size()));
        for (int32_t st : o.starts)
            w.I32(st);
    }
    Blob(w, s.picture.Encoded());
    if (s.IsGroup()) {
        F64(w, s.base.x());
        F64(w, s.base.y());
        F64(w, s.base.width());
        F64(w, s.base.height());
        w.I32(static_cast<int32_t>(s.children.size()));
        for (const ShapePtr& c : s.children)
            WriteShape(w, *c);
    }
}

// ---------------------------------------------------------------- reading

class Reader {
public:
    explicit Reader(const QByteArray& b) : r_(b) {}
    RecordReader& R() { return r_; }

    // Rejecting non-finite values here also protects Coord and Range, because a NaN would fail
    // both of their comparisons and pass their checks.
    double F64()
    {
        double v;
        r_.Bytes(&v, 8);
        if (!std::isfinite(v))
            throw RecordError("number not finite");
        return v;
    }
    double Coord()
    {
        const double v = F64();
        if (std::abs(v) > CanvasUnits::kMaxCoordinate)
            throw RecordError("coordinate out of range");
        return v;
    }
    double Range(double lo, double hi)
    {
        const double v = F64();
        if (v < lo || v > hi)
            throw RecordError("value out of range");
        return v;
    }
    int32_t I32() { return r_.I32(); }
    int32_t I32In(int32_t lo, int32_t hi)
    {
        const int32_t v = r_.I32();
        if (v < lo || v > hi)
            throw RecordError("value out of range");
        return v;
    }
    bool Bool()
    {
        const int16_t v = r_.I16();
        if (v != 0 && v != -1)
            throw RecordError("not a Boolean");
        return v != 0;
    }
    size_t Count(size_t minElementBytes)
    {
        const int32_t n = r_.I32();
        if (n < 0)
            throw RecordError("negative count");
        // The count is checked against the bytes left before anything is allocated. For example,
        // with 100 bytes left and 8-byte elements, any count above 12 is refused. A minimum of 0
        // is treated as 1 so the division is defined.
        if (static_cast<size_t>(n) > r_.Remaining() / std::max<size_t>(minElementBytes, 1))
            throw RecordError("count beyond the file");
        return static_cast<size_t>(n);
    }
    QByteArray Blob()
    {
        const size_t n = Count(1);
        const uint8_t* p = r_.Take(n);
        return QByteArray(reinterpret_cast<const char*>(p), static_cast<qsizetype>(n));
    }
    QString Str() { return QString::fromUtf8(Blob()); }
    // A picture's PNG bytes, kept encoded: the header is checked here, the
    // pixels are decoded when the picture is painted.
    StoredPicture Picture()
    {
        // An empty blob means no picture and yields a default StoredPicture. A non-empty blob must
        // parse, or the whole read fails.
        const QByteArray png = Blob();
        if (png.isEmpty())
            return {};
        std::optional<StoredPicture> pic = StoredPicture::FromEncoded(png);
        if (!pic)
            throw RecordError("picture unreadable");
        return *pic;
    }

private:
    RecordReader r_;
};

// Depth 0 is a top-level shape, and each member level adds 1; nesting is refused past kMaxDepth
// before anything is allocated. ID uniqueness is checked by ReadShapes, not here.
ShapePtr ReadShape(Reader& in, int depth)
{
    if (depth > DocumentFile::kMaxDepth)
        throw RecordError("groups nested too deep");
    auto s = std::make_shared<ShapeData>();
    s->id = in.I32In(1, DrawingDocument::kMaxId);
    s->type = in.I32();
    if (!ShapeTypes::IsKnownType(s->type))
        throw RecordError("unknown shape type");
    s->polygonKind = in.I32In(0, 3);
    s->name = in.Str();
    s->x1 = in.Coord();
    s->y1 = in.Coord();
    s->x2 = in.Coord();
    s->y2 = in.Coord();
    // The shape keeps the normalised angle, not the raw value from the file.
    s->rotation = ShapeData::NormalizeAngle(in.Range(-1e6, 1e6));
    s->filled = in.Bool();
    s->lineVisible = in.Bool();
    s->hidden = in.Bool();
    s->lensOn = in.Bool();
    s->locked = in.Bool();
    s->line.color = in.I32();
    s->line.width = in.Range(0.0, CanvasUnits::kMaxCoordinate);
    s->line.dashStyle = in.I32In(0, ShapeTypes::kMaxDashStyle);
    s->line.beginArrow = in.I32In(0, ShapeTypes::kMaxArrow);
    s->line.endArrow = in.I32In(0, ShapeTypes::kMaxArrow);
    s->fill.color = in.I32();
    s->fill.backColor = in.I32();
    s->fill.fillType = in.I32In(0, ShapeTypes::kMaxFillType);
    s->fill.fillAngle = in.Range(-1e6, 1e6);
    s->fill.pattern = in.I32In(0, ShapeTypes::kMaxPattern);
    s->fill.picture = in.Picture();
    s->lens.lensType = in.I32In(0, ShapeTypes::kMaxLensType);
    s->lens.lensAmount = in.I32In(0, 100);
    s->text.value = in.Str();
    s->text.fontName = in.Str();
    s->text.size = in.Range(0.0, 1e5);
    s->text.bold = in.Bool();
    s->text.italic = in.Bool();
    // Only freeform shapes may carry an outline, and a freeform shape must carry one.
    if (in.Bool()) {
        if (s->type != ShapeTypes::kFreeform)
            throw RecordError("vertices on a shape that has none");
        auto o = std::make_shared<OutlinePoints>();
        o->closed = in.Bool();
        o->windingFill = in.Bool();
        const size_t n = in.Count(8);
        o->points.resize(n);
        for (OutlinePoint& p : o->points) {
            p.x = in.I32In(-kMaxVertexValue, kMaxVertexValue);
            p.y = in.I32In(-kMaxVertexValue, kMaxVertexValue);
        }
        const size_t m = in.Count(4);
        if (m == 0)
            throw RecordError("outline without a contour");
        o->starts.resize(m);
        // Contour starts must begin at 0, rise strictly and stay below the vertex count. With 10
        // vertices, {0, 4, 7} passes, while {0, 4, 4} and {0, 12} fail.
        for (size_t i = 0; i < m; ++i) {
            o->starts[i] = in.I32();
            const bool ok = i == 0 ? o->starts[i] == 0
                                   : (o->starts[i] > o->starts[i - 1] && static_cast<size_t>(o->starts[i]) < n);
            if (!ok)
                throw RecordError("contour starts out of order");
        }
        s->outline = std::move(o);
    } else if (s->type == ShapeTypes::kFreeform) {
        throw RecordError("freeform without vertices");
    }
    s->picture = in.Picture();
    if (s->IsGroup()) {
        const double bx = in.Coord(), by = in.Coord(), bw = in.Coord(), bh = in.Coord();
        if (bw < 0.0 || bh < 0.0)
            throw RecordError("negative group box");
        s->base = QRectF(bx, by, bw, bh);
        // A group record is at least as long as all its member records, so kMinShapeBytes (152)
        // bounds the member count. A group with no members fails.
        const size_t n = in.Count(kMinShapeBytes);
        if (n == 0)
            throw RecordError("empty group");
        s->children.reserve(n);
        for (size_t i = 0; i < n; ++i)
            s->children.push_back(ReadShape(in, depth + 1));
    }
    return s;
}

// The check lambda walks each finished tree, members included, and rejects any ID already seen
// anywhere in the buffer. It also raises maxId to the largest ID found, so callers start maxId at
// 0.
void ReadShapes(Reader& in, std::vector<ShapePtr>& out, int32_t& maxId)
{
    const size_t n = in.Count(kMinShapeBytes);
    std::unordered_set<int32_t> ids;
    ids.reserve(n * 2);
    out.reserve(n);
    std::function<void(const ShapeData&)> check = [&](const ShapeData& s) {
        if (!ids.insert(s.id).second)
            throw RecordError("an ID twice");
        maxId = std::max(maxId, s.id);
        for (const ShapePtr& c : s.children)
            check(*c);
    };
    for (size_t i = 0; i < n; ++i) {
        out.push_back(ReadShape(in, 0));
        check(*out.back());
    }
}

}  // namespace

// Writes fields in the order Decode reads them. A document without a view writes the default
// PageView, so the output always has the version-2 layout.
QByteArray DocumentFile::Encode(const DocumentState& st)
{
    RecordWriter w;
    w.Reserve(64 + st.shapes.size() * 200);
    w.Bytes(kDrawingMagic.constData(), 16);
    w.I32(kVersion);
    w.I32(0);
    const PageSettings& p = st.page;
    F64(w, p.width);
    F64(w, p.height);
    w.I32(p.pageColor);
    w.I32(p.shadowColor);
    w.I32(p.outlineColor);
    w.I32(p.backgroundColor);
    w.I32(p.gridColor);
    Bool(w, p.showPage);
    Bool(w, p.showShadow);
    Bool(w, p.showOutline);
    F64(w, p.gridSpacingX);
    F64(w, p.gridSpacingY);
    F64(w, p.originX);
    F64(w, p.originY);
    const PageView v = st.view.value_or(PageView{});
    for (bool b : {v.showGrid, v.snapToGrid, v.rulerA, v.rulerB, v.scrollBarA, v.scrollBarB})
        Bool(w, b);
    for (const auto* g : {&st.horizontalGuides, &st.verticalGuides}) {
        w.I32(static_cast<int32_t>(g->size()));
        for (double v : *g)
            F64(w, v);
    }
    w.I32(st.nextId);
    w.I32(static_cast<int32_t>(st.shapes.size()));
    for (const ShapePtr& s : st.shapes)
        WriteShape(w, *s);
    return w.ToByteArray();
}

// Parses into a local DocumentState and moves it into out only after the last byte is accepted. A
// header mismatch reports NotOurs, an unsupported version reports Version, and any RecordError
// reports Damaged.
bool DocumentFile::Decode(const QByteArray& bytes, DocumentState& out, Error* error)
{
    auto fail = [&](Error e) {
        if (error)
            *error = e;
        return false;
    };
    // 24 bytes covers the 16-byte header plus the version and the reserved word.
    if (bytes.size() < 24 || bytes.left(16) != kDrawingMagic)
        return fail(Error::NotOurs);
    try {
        Reader in(bytes);
        in.R().Skip(16);
        const int32_t version = in.I32();
        if (version < kOldestVersion || version > kVersion)
            return fail(Error::Version);
        in.I32();  // reserved
        DocumentState st;
        PageSettings& p = st.page;
        p.width = in.F64();
        p.height = in.F64();
        if (!(p.width > 0.0 && p.width <= CanvasUnits::kMaxPageSide && p.height > 0.0
              && p.height <= CanvasUnits::kMaxPageSide))
            throw RecordError("page size out of range");
        p.pageColor = in.I32();
        p.shadowColor = in.I32();
        p.outlineColor = in.I32();
        p.backgroundColor = in.I32();
        p.gridColor = in.I32();
        p.showPage = in.Bool();
        p.showShadow = in.Bool();
        p.showOutline = in.Bool();
        p.gridSpacingX = in.Range(1e-6, CanvasUnits::kMaxCoordinate);
        p.gridSpacingY = in.Range(1e-6, CanvasUnits::kMaxCoordinate);
        p.originX = in.Coord();
        p.originY = in.Coord();
        // A version-1 file has no view flags, so st.view is not emplaced for it.
        if (version >= 2) {
            PageView& v = st.view.emplace();
            for (bool* b : {&v.showGrid, &v.snapToGrid, &v.rulerA, &v.rulerB, &v.scrollBarA, &v.scrollBarB})
                *b = in.Bool();
        }
        for (auto* g : {&st.horizontalGuides, &st.verticalGuides}) {
            const size_t n = in.Count(8);
            g->resize(n);
            for (double& v : *g)
                v = in.Coord();
        }
        // The counter must exceed every ID in use so that a new ID cannot collide with a loaded
        // one. For example, shapes with IDs 3 and 9 need a counter of at least 10.
        st.nextId = in.I32In(1, DrawingDocument::kMaxId + 1);
        int32_t maxId = 0;
        ReadShapes(in, st.shapes, maxId);
        if (st.nextId <= maxId)
            throw RecordError("ID counter below an ID in use");
        if (!in.R().AtEnd())
            throw RecordError("bytes after the last shape");
        out = std::move(st);
    } catch (const RecordError&) {
        return fail(Error::Damaged);
    }
    if (error)
        *error = Error::None;
    return true;
}

QByteArray DocumentFile::EncodeShapes(const std::vector<ShapePtr>& shapes)
{
    RecordWriter w;
    w.Bytes(kShapesMagic.constData(), 16);
    w.I32(kShapesVersion);
    w.I32(static_cast<int32_t>(shapes.size()));
    for (const ShapePtr& s : shapes)
        WriteShape(w, *s);
    return w.ToByteArray();
}

// Reads the same shape records as Decode, behind the clipboard header. The version must match
// exactly, and any failure, including trailing bytes, returns false with out unchanged.
bool DocumentFile::DecodeShapes(const QByteArray& bytes, std::vector<ShapePtr>& out)
{
    if (bytes.size() < 24 || bytes.left(16) != kShapesMagic)
        return false;
    try {
        Reader in(bytes);
        in.R().Skip(16);
        if (in.I32() != kShapesVersion)
            return false;
        std::vector<ShapePtr> shapes;
        int32_t maxId = 0;
        ReadShapes(in, shapes, maxId);
        if (!in.R().AtEnd())
            return false;
        out = std::move(shapes);
    } catch (const RecordError&) {
        return false;
    }
    return true;
}
