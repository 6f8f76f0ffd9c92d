/*
 * Replays metafile drawing calls onto a QPainter. state_ holds the mapping mode, window and
 * viewport, world transform, selected pen, brush and font, current position and text settings;
 * SaveDC and RestoreDC stack it together with painter saves. Each figure is built as a
 * QPainterPath in logical units and mapped through LogicalToImage (world, then page-to-device,
 * then device-to-image). The mapped path is either added to the open path between BeginPath and
 * EndPath, or filled and stroked at once. GDI objects live in objects_, indexed by the file's
 * handles. Fills, strokes, pixels and pictures first charge a pixel budget sized from the device
 * area; a charge that fails skips that drawing.
 */
#include "canvas/formats/MetafilePlayer.h"

#include <QFontMetricsF>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {

// Text is laid out at this size and scaled.
constexpr double kLayoutSize = 1000.0;

bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Codes 0 to 5 pick a Qt hatch; any other code falls back to a solid brush.
Qt::BrushStyle HatchOf(uint32_t h)
{
    switch (h) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;
    case 3: return Qt::BDiagPattern;
    case 4: return Qt::CrossPattern;
    case 5: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

// The scale of a transform along its axes, for widths and sizes.
double MeanScale(const QTransform& t)
{
    // This is the square root of the absolute determinant, that is, the geometric mean of the axis
    // scales: scale(2, 8) gives sqrt(16) = 4, and a rotation leaves it unchanged.
    const double d = std::abs(t.m11() * t.m22() - t.m12() * t.m21());
    return std::sqrt(d);
}

}  // namespace

// The list holds the trimmed face when it is not empty, then the substitute from the first table
// entry that matches case-insensitively, then the fallback unless it is already present. QFont
// tries the families in that order; an empty face yields just the fallback.
QStringList MetafilePlayer::FontFamilies(const QString& face)
{
    // Windows fonts and the installed ones that stand in for them: the
    // Liberation fonts have the widths of Arial, Times New Roman and Courier
    // New, so words keep their places; the symbol fonts go to a font with
    // arrows and mathematical signs at text size.
    struct Substitute {
        const char16_t* face;
        const char16_t* family;
    };
    static constexpr Substitute kTable[] = {
        {u"Arial", u"Liberation Sans"},
        {u"Helvetica", u"Liberation Sans"},
        {u"Arial Unicode MS", u"Liberation Sans"},
        {u"Times New Roman", u"Liberation Serif"},
        {u"Times", u"Liberation Serif"},
        {u"Courier New", u"Liberation Mono"},
        {u"Courier", u"Liberation Mono"},
        {u"Symbol", u"DejaVu Sans"},
        {u"MT Extra", u"DejaVu Sans"},
        {u"Wingdings", u"DejaVu Sans"},
        {u"宋体", u"AR PL UMing CN"},
        {u"新宋体", u"AR PL UMing CN"},
        {u"SimSun", u"AR PL UMing CN"},
        {u"NSimSun", u"AR PL UMing CN"},
        {u"仿宋", u"AR PL UMing CN"},
        {u"仿宋_GB2312", u"AR PL UMing CN"},
        {u"FangSong", u"AR PL UMing CN"},
        {u"楷体", u"AR PL UMing CN"},
        {u"楷体_GB2312", u"AR PL UMing CN"},
        {u"KaiTi", u"AR PL UMing CN"},
        {u"黑体", u"WenQuanYi Micro Hei"},
        {u"SimHei", u"WenQuanYi Micro Hei"},
        {u"微软雅黑", u"WenQuanYi Micro Hei"},
        {u"Microsoft YaHei", u"WenQuanYi Micro Hei"},
    };
    const QString fallback = QStringLiteral("DejaVu Sans");
    const QString name = face.trimmed();
    QStringList families;
    if (!name.isEmpty())
        families << name;
    for (const Substitute& s : kTable) {
        if (name.compare(QString::fromUtf16(s.face), Qt::CaseInsensitive) == 0) {
            families << QString::fromUtf16(s.family);
            break;
        }
    }
    if (!families.contains(fallback))
        families << fallback;
    return families;
}

QString MetafilePlayer::SymbolText(const QString& text)
{
    // The characters of the Symbol font from 0x20 to 0xFF as Unicode; 0
    // where the font has no character.
    static constexpr char16_t kSymbol[0x100 - 0x20] = {
        0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B,
        0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,
        0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
        0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
        0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393,
        0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
        0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,
        0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
        0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
        0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
        0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9,
        0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0x0000,
        0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
        0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
        0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
        0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
        0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663,
        0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
        0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
        0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
        0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,
        0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
        0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5,
        0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
        0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
        0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
        0x0000, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,
        0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0x0000,
    };
    // Each character is looked up through the local c, so a private-area character whose table
    // entry is 0 keeps its original code. For example, U+F041 becomes 0x41 and is looked up at
    // entry 0x21.
    QString out = text;
    for (QChar& ch : out) {
        char16_t c = ch.unicode();
        // Symbol fonts also take their codes in the private area at 0xF000.
        if (c >= 0xF020 && c <= 0xF0FF)
            c = static_cast<char16_t>(c - 0xF000);
        if (c >= 0x20 && c <= 0xFF && kSymbol[c - 0x20] != 0)
            ch = QChar(kSymbol[c - 0x20]);
    }
    return out;
}

// When there is no device, the picture is 0×0 and the budget is kMinBudget. The pixel count is
// taken as int64_t so that w * h cannot overflow int.
MetafilePlayer::MetafilePlayer(QPainter& painter, const QTransform& deviceToImage)
    : p_(painter), deviceToImage_(deviceToImage)
{
    const QPaintDevice* device = painter.device();
    const int64_t w = device ? std::max(0, device->width()) : 0;
    const int64_t h = device ? std::max(0, device->height()) : 0;
    imageRect_ = QRectF(0.0, 0.0, double(w), double(h));
    budget_ = std::max(kMinBudget, kBudgetCoverages * w * h);
    // The identity transform is needed because every path is mapped to picture pixels before it is
    // painted. The constructor's save is the one the destructor undoes last.
    p_.save();
    p_.setTransform(QTransform());
    p_.setRenderHint(QPainter::Antialiasing, true);
    p_.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

MetafilePlayer::~MetafilePlayer()
{
    // Saves that no RestoreDC undid are unwound first, so the painter ends as it was passed in.
    while (painterSaves_ > 0) {
        p_.restore();
        --painterSaves_;
    }
    p_.restore();
}

// ---------------------------------------------------------------- mapping

void MetafilePlayer::SetMapMode(int mode)
{
    // Modes outside 1 to 8 are ignored, and the previous mode stays in force.
    if (mode >= 1 && mode <= 8)
        state_.mapMode = mode;
}
void MetafilePlayer::SetWindowOrg(QPointF p) { state_.winOrg = p; }
void MetafilePlayer::SetWindowExt(QSizeF s)
{
    // A zero extent would divide by zero in PageToDevice, so it is ignored.
    if (s.width() != 0.0 && s.height() != 0.0)
        state_.winExt = s;
}
void MetafilePlayer::SetViewportOrg(QPointF p) { state_.vpOrg = p; }
void MetafilePlayer::SetViewportExt(QSizeF s)
{
    if (s.width() != 0.0 && s.height() != 0.0)
        state_.vpExt = s;
}
void MetafilePlayer::OffsetWindowOrg(QPointF d) { state_.winOrg += d; }
void MetafilePlayer::OffsetViewportOrg(QPointF d) { state_.vpOrg += d; }
// The new extent is ext * xn / xd, so 100 scaled by 3/2 becomes 150. Zero denominators are
// ignored, and a zero result is rejected by SetWindowExt.
void MetafilePlayer::ScaleWindowExt(double xn, double xd, double yn, double yd)
{
    if (xd != 0.0 && yd != 0.0)
        SetWindowExt(QSizeF(state_.winExt.width() * xn / xd, state_.winExt.height() * yn / yd));
}
void MetafilePlayer::ScaleViewportExt(double xn, double xd, double yn, double yd)
{
    if (xd != 0.0 && yd != 0.0)
        SetViewportExt(QSizeF(state_.vpExt.width() * xn / xd, state_.vpExt.height() * yn / yd));
}
void MetafilePlayer::SetDeviceResolution(double x, double y)
{
    // These units per millimetre turn the metric mapping modes (2 to 6) into device units.
    if (x > 0.0 && y > 0.0 && std::isfinite(x) && std::isfinite(y)) {
        unitsPerMmX_ = x;
        unitsPerMmY_ = y;
    }
}
void MetafilePlayer::SetWindowToImage(const QRectF& imageRect)
{
    // From now on the window maps straight onto imageRect: PageToDevice ignores the viewport and
    // the mapping mode, and LogicalToImage skips deviceToImage_.
    windowToImage_ = true;
    windowImageRect_ = imageRect;
}
void MetafilePlayer::SetFrameToImage(const QRectF& frame, const QRectF& imageRect)
{
    windowToImage_ = false;
    // With the window and viewport both equal to the frame in mode 8, page-to-device becomes the
    // identity.
    state_.mapMode = 8;
    state_.winOrg = state_.vpOrg = frame.topLeft();
    SetWindowExt(frame.size());
    SetViewportExt(frame.size());
    // The frame (0,0,2000,1000) onto the image (0,0,400,200) maps (1000,500) to (200,100). A frame
    // of zero width or height keeps the old deviceToImage_.
    if (frame.width() != 0.0 && frame.height() != 0.0)
        deviceToImage_ = QTransform::fromTranslate(-frame.left(), -frame.top())
            * QTransform::fromScale(imageRect.width() / frame.width(), imageRect.height() / frame.height())
            * QTransform::fromTranslate(imageRect.left(), imageRect.top());
}
void MetafilePlayer::SetWorldTransform(const QTransform& m)
{
    // A singular matrix is ignored, so inverting the mapping stays possible.
    if (m.isInvertible())
        state_.world = m;
}
void MetafilePlayer::ModifyWorldTransform(const QTransform& m, uint32_t mode)
{
    // Under Qt's row-vector convention, mode 2 (m * world) applies m before the old world
    // transform and mode 3 applies it after. Mode 1 resets, mode 4 replaces, and other modes
    // change nothing.
    switch (mode) {
    case 1: state_.world = QTransform(); break;
    case 2: if (m.isInvertible()) state_.world = m * state_.world; break;
    case 3: if (m.isInvertible()) state_.world = state_.world * m; break;
    case 4: SetWorldTransform(m); break;
    default: break;
    }
}

QTransform MetafilePlayer::PageToDevice() const
{
    const State& s = state_;
    // In the window-to-image mapping, (winOrg + winExt) lands on the far corner of
    // windowImageRect_.
    if (windowToImage_) {
        const double sx = windowImageRect_.width() / s.winExt.width();
        const double sy = windowImageRect_.height() / s.winExt.height();
        return QTransform::fromTranslate(-s.winOrg.x(), -s.winOrg.y()) * QTransform::fromScale(sx, sy)
            * QTransform::fromTranslate(windowImageRect_.left(), windowImageRect_.top());
    }
    double sx = 1.0, sy = 1.0;
    // In the metric modes y grows upward, hence the negated sy. Mode 2 (0.1 mm per unit) at 10
    // units per mm gives sx = 1 and sy = -1.
    auto metric = [&](double mmPerUnit) {
        sx = mmPerUnit * unitsPerMmX_;
        sy = -mmPerUnit * unitsPerMmY_;
    };
    switch (s.mapMode) {
    case 2: metric(0.1); break;
    case 3: metric(0.01); break;
    case 4: metric(0.254); break;
    case 5: metric(0.0254); break;
    // One unit in this mode is 1/1440 inch, expressed in millimetres.
    case 6: metric(25.4 / 1440.0); break;
    case 7:
    case 8:
        sx = s.vpExt.width() / s.winExt.width();
        sy = s.vpExt.height() / s.winExt.height();
        // Mode 7 keeps the aspect ratio: viewport 200×-100 over window 100×100 gives sx = 2 and sy
        // = -1, which become 1 and -1, keeping their signs.
        if (s.mapMode == 7) {
            const double m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
        break;
    default: break;
    }
    // Device = (logical - winOrg) * scale + vpOrg. Mode 1 and the unmatched cases use a scale of
    // 1.
    return QTransform::fromTranslate(-s.winOrg.x(), -s.winOrg.y()) * QTransform::fromScale(sx, sy)
        * QTransform::fromTranslate(s.vpOrg.x(), s.vpOrg.y());
}

QTransform MetafilePlayer::LogicalToImage() const
{
    // The world transform is applied first, then the page mapping, then the device-to-image
    // mapping unless the window maps straight onto the image.
    return state_.world * PageToDevice() * (windowToImage_ ? QTransform() : deviceToImage_);
}

// ---------------------------------------------------------------- contexts

void MetafilePlayer::SaveDC()
{
    // At kMaxObjects saved levels, further saves are ignored and the painter is not saved either.
    if (saved_.size() >= kMaxObjects)
        return;
    saved_.push_back(state_);
    p_.save();
    ++painterSaves_;
}

void MetafilePlayer::RestoreDC(int n)
{
    // A negative n pops that many levels. A positive n is an absolute level counted from the
    // oldest: with 5 saved and n = 2, 4 levels are popped and 1 remains. n = 0 or n past the stack
    // pops nothing.
    size_t levels = 0;
    if (n < 0)
        levels = static_cast<size_t>(-static_cast<int64_t>(n));
    else if (n > 0 && static_cast<size_t>(n) <= saved_.size())
        levels = saved_.size() - static_cast<size_t>(n) + 1;
    levels = std::min(levels, saved_.size());
    for (size_t i = 0; i < levels; ++i) {
        state_ = saved_.back();
        saved_.pop_back();
        // Each popped state also restores the painter, so clip changes made since that save are
        // undone along with it.
        p_.restore();
        --painterSaves_;
    }
}

// ---------------------------------------------------------------- objects

int MetafilePlayer::FirstFreeSlot()
{
    // The lowest empty slot is reused first; the table grows only up to kMaxObjects, and -1 means
    // it is full.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i].kind == ObjKind::None)
            return static_cast<int>(i);
    if (objects_.size() >= kMaxObjects)
        return -1;
    objects_.emplace_back();
    return static_cast<int>(objects_.size() - 1);
}

int MetafilePlayer::AddPen(const PenSpec& p)
{
    const int i = FirstFreeSlot();
    if (i >= 0)
        SetPen(static_cast<uint32_t>(i), p);
    return i;
}
int MetafilePlayer::AddBrush(const BrushSpec& b)
{
    const int i = FirstFreeSlot();
    if (i >= 0)
        SetBrush(static_cast<uint32_t>(i), b);
    return i;
}
int MetafilePlayer::AddFont(const FontSpec& f)
{
    const int i = FirstFreeSlot();
    if (i >= 0)
        SetFont(static_cast<uint32_t>(i), f);
    return i;
}
int MetafilePlayer::AddPlaceholder()
{
    const int i = FirstFreeSlot();
    // Marking the slot Other makes FirstFreeSlot skip it until DeleteObject clears it.
    if (i >= 0)
        objects_[static_cast<size_t>(i)].kind = ObjKind::Other;
    return i;
}

MetafilePlayer::Obj* MetafilePlayer::ObjectAt(uint32_t index)
{
    // An explicit index past the table grows it with empty slots; indices at or beyond kMaxObjects
    // are rejected.
    if (index >= kMaxObjects)
        return nullptr;
    if (index >= objects_.size())
        objects_.resize(index + 1);
    return &objects_[index];
}

void MetafilePlayer::SetPen(uint32_t index, const PenSpec& p)
{
    if (Obj* o = ObjectAt(index)) {
        *o = Obj{};
        o->kind = ObjKind::Pen;
        o->pen = p;
    }
}
void MetafilePlayer::SetBrush(uint32_t index, const BrushSpec& b)
{
    if (Obj* o = ObjectAt(index)) {
        *o = Obj{};
        o->kind = ObjKind::Brush;
        o->brush = b;
    }
}
void MetafilePlayer::SetFont(uint32_t index, const FontSpec& f)
{
    if (Obj* o = ObjectAt(index)) {
        *o = Obj{};
        o->kind = ObjKind::Font;
        o->font = f;
    }
}

void MetafilePlayer::SelectObject(uint32_t index)
{
    // A set high bit names a stock object, numbered by the low bits. Choosing a stock brush or pen
    // also clears the matching null flag.
    if (index & 0x80000000u) {
        switch (index & 0x7FFFFFFFu) {
        case 0: state_.brush = {0, 0xFFFFFF, 0, {}}; state_.nullBrush = false; break;  // white
        case 1: state_.brush = {0, 0xC0C0C0, 0, {}}; state_.nullBrush = false; break;  // light grey
        case 2: state_.brush = {0, 0x808080, 0, {}}; state_.nullBrush = false; break;  // grey
        case 3: state_.brush = {0, 0x404040, 0, {}}; state_.nullBrush = false; break;  // dark grey
        case 4: state_.brush = {0, 0x000000, 0, {}}; state_.nullBrush = false; break;  // black
        case 5: state_.nullBrush = true; break;
        case 6: state_.pen = {0, 0.0, 0xFFFFFF}; state_.nullPen = false; break;        // white pen
        case 7: state_.pen = {0, 0.0, 0x000000}; state_.nullPen = false; break;        // black pen
        case 8: state_.nullPen = true; break;
        default: state_.font = FontSpec{}; break;  // the stock fonts
        }
        return;
    }
    // Indices past the table, and slots that hold no pen, brush or font, leave the selection as it
    // was.
    if (index >= objects_.size())
        return;
    const Obj& o = objects_[index];
    switch (o.kind) {
    case ObjKind::Pen:
        state_.pen = o.pen;
        // Pen style 5 in the low nibble is the null pen, and brush style 1 is the null brush.
        state_.nullPen = (o.pen.style & 0xF) == 5;
        break;
    case ObjKind::Brush:
        state_.brush = o.brush;
        state_.nullBrush = o.brush.style == 1;
        break;
    case ObjKind::Font:
        state_.font = o.font;
        break;
    default:
        break;
    }
}

// state_ holds copies, so a selected object stays in use after its slot is cleared.
void MetafilePlayer::DeleteObject(uint32_t index)
{
    if (index < objects_.size())
        objects_[index] = Obj{};
}

// ---------------------------------------------------------------- painting helpers

QColor MetafilePlayer::Color(uint32_t c) const
{
    // The low byte is red, then green, then blue: 0x00FF8040 gives (0x40, 0x80, 0xFF).
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QPen MetafilePlayer::ImagePen() const
{
    const PenSpec& s = state_.pen;
    QPen pen(Color(s.color));
    // Only geometric pens scale with the mapping; the others are drawn one pixel thin.
    const bool geometric = (s.style & 0x000F0000u) == 0x00010000u;
    double w = geometric ? s.width * MeanScale(LogicalToImage()) : 0.0;
    // Widths under one pixel, or NaN, become 0, which Qt draws as a cosmetic line.
    if (!(w >= 1.0) || !std::isfinite(w))
        w = 0.0;  // the thinnest line
    // A pen wider than twice the picture's diagonal covers no more of it.
    w = std::min(w, 2.0 * std::hypot(imageRect_.width(), imageRect_.height()));
    // For an 800×600 picture the cap is 2000 pixels.
    pen.setWidthF(w);
    switch (s.style & 0xF) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    case 5: pen.setStyle(Qt::NoPen); break;
    // Style 8 is also drawn dotted. Cap bits 0x100 and 0x200 and join bits 0x1000 and 0x2000 pick
    // the shapes; anything else is round.
    case 8: pen.setStyle(Qt::DotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    switch (s.style & 0xF00) {
    case 0x100: pen.setCapStyle(Qt::SquareCap); break;
    case 0x200: pen.setCapStyle(Qt::FlatCap); break;
    default: pen.setCapStyle(Qt::RoundCap); break;
    }
    switch (s.style & 0xF000) {
    case 0x1000: pen.setJoinStyle(Qt::BevelJoin); break;
    case 0x2000: pen.setJoinStyle(Qt::MiterJoin); break;
    default: pen.setJoinStyle(Qt::RoundJoin); break;
    }
    return pen;
}

bool MetafilePlayer::Spend(const QRectF& imageBox, double scanSteps)
{
    if (OverBudget())
        return false;
    // Only the part of the box inside the picture is charged by area.
    const QRectF box = imageBox.normalized().intersected(imageRect_);
    const double pixels = box.isValid() ? box.width() * box.height() : 0.0;
    // A 10×10 box inside the picture with no scan steps charges 100, or kMinCharge if that is
    // larger, rounded up.
    const double charge = std::max(double(kMinCharge), std::ceil(pixels + kScanStepPixels * scanSteps));
    // More than is left (or no number): the budget is spent.
    if (!(charge <= double(budget_ - spent_))) {
        // Marking the budget as overrun makes every later Spend fail at once.
        spent_ = budget_ + 1;
        return false;
    }
    spent_ += static_cast<int64_t>(charge);
    return !OverBudget();
}

bool MetafilePlayer::SpendFill(const QPainterPath& imageOutline)
{
    if (OverBudget())
        return false;
    // The outline's box gives the area charge, and ScanWork adds the cost of walking its edges.
    return Spend(imageOutline.boundingRect(), ScanWork(imageOutline, imageRect_));
}

double MetafilePlayer::ScanWork(const QPainterPath& outline, const QRectF& picture)
{
    struct Slanting {
        double walk;  // rows and columns of the whole edge
        double rows;  // its rows within the picture
    };
    // Every non-horizontal edge clipped to the picture's rows adds cells for its rows plus its x
    // span within the picture. Upright edges add their rows; slanted edges are kept to be charged
    // per band.
    std::vector<Slanting> slanting;
    double upright = 0.0;  // rows of upright edges within the picture
    double cells = 0.0;    // cells left inside the picture
    double top = picture.bottom(), bottom = picture.top();
    for (const QPolygonF& poly : outline.toSubpathPolygons()) {
        const qsizetype n = poly.size();
        for (qsizetype i = 0; i < n; ++i) {
            // Every figure is filled closed: its last point joins its first.
            const QPointF a = poly[i], b = poly[(i + 1) % n];
            const double dx = b.x() - a.x(), dy = b.y() - a.y();
            // Horizontal edges and edges with non-finite ends are skipped.
            if (!Finite(a) || !Finite(b) || !std::isfinite(dx) || !std::isfinite(dy) || dy == 0.0)
                continue;
            const double y0 = std::max(std::min(a.y(), b.y()), picture.top());
            const double y1 = std::min(std::max(a.y(), b.y()), picture.bottom());
            if (!(y1 > y0))
                continue;  // passed over by every band
            const double rows = y1 - y0;
            top = std::min(top, y0);
            bottom = std::max(bottom, y1);
            // xa and xb are the edge's x at the clipped top and bottom rows. An edge from (0,0) to
            // (10,20) fully inside the picture adds 20 + 10 = 30 cells and a walk of 30.
            const double xa = a.x() + dx * (y0 - a.y()) / dy;
            const double xb = a.x() + dx * (y1 - a.y()) / dy;
            const double x0 = std::max(std::min(xa, xb), picture.left());
            const double x1 = std::min(std::max(xa, xb), picture.right());
            if (x1 >= x0)
                cells += rows + (x1 - x0);
            if (dx == 0.0)
                upright += rows;
            else
                slanting.push_back({std::abs(dx) + std::abs(dy), rows});
        }
    }
    double work = upright + cells;
    if (slanting.empty())
        return work;
    const double spanned = std::max(1.0, bottom - top);
    // The band count grows with the rows spanned and with the cells, clamped between 1 and the
    // span. A slanted edge pays its walk once for each band it crosses, and at most bands times.
    const double bands = std::clamp(std::max(spanned / kScanBandRows, cells / kScanBandCells), 1.0, spanned);
    for (const Slanting& e : slanting)
        work += e.walk * std::min(bands, 1.0 + e.rows * bands / spanned);
    return work;
}

QBrush MetafilePlayer::ImageBrush() const
{
    const BrushSpec& b = state_.brush;
    // Styles 3, 5 and 6 use the pattern image when there is one, and otherwise the colour.
    switch (b.style) {
    case 1: return Qt::NoBrush;
    case 2: return QBrush(Color(b.color), HatchOf(b.hatch));
    case 3:
    case 5:
    case 6:
        if (!b.pattern.isNull())
            return QBrush(b.pattern);
        return QBrush(Color(b.color));
    default: return QBrush(Color(b.color));
    }
}

void MetafilePlayer::Fill(const QPainterPath& imagePath)
{
    // Nothing is charged or painted when the brush is null.
    if (state_.nullBrush || state_.brush.style == 1)
        return;
    if (!SpendFill(imagePath))
        return;
    QPainterPath path = imagePath;
    path.setFillRule(state_.winding ? Qt::WindingFill : Qt::OddEvenFill);
    // With an opaque background, a hatched brush first paints the background colour, so the gaps
    // between hatch lines show it.
    if (state_.brush.style == 2 && state_.bkOpaque)
        p_.fillPath(path, Color(state_.bkColor));
    p_.fillPath(path, ImageBrush());
}

void MetafilePlayer::Stroke(const QPainterPath& imagePath)
{
    if (state_.nullPen)
        return;
    const QPen pen = ImagePen();
    if (pen.style() == Qt::NoPen)
        return;
    bool spent = false;
    // The pen is wider than one pixel here.
    if (pen.widthF() > 1.0) {
        // A wider pen fills the outline of its stroke; dashes only cut gaps
        // into it, so the whole outline is charged.
        QPen solid = pen;
        solid.setStyle(Qt::SolidLine);
        // The stroke's outline is charged with a solid pen.
        spent = SpendFill(QPainterPathStroker(solid).createStroke(imagePath));
    } else {
        // A line of a pixel is drawn along the path, clipped to the picture.
        spent = Spend(imagePath.boundingRect().adjusted(-1.0, -1.0, 1.0, 1.0));
    }
    if (spent)
        p_.strokePath(imagePath, pen);
}

void MetafilePlayer::Draw(const QPainterPath& logical, bool closed)
{
    // Inside a path the figure is only added, already in picture pixels; nothing is painted until
    // FillPath, StrokePath or StrokeAndFillPath.
    const QPainterPath image = LogicalToImage().map(logical);
    if (inPath_) {
        path_.addPath(image);
        return;
    }
    // Closed figures are filled before they are stroked, so the outline lies on top.
    if (closed)
        Fill(image);
    Stroke(image);
}

// ---------------------------------------------------------------- figures

void MetafilePlayer::MoveTo(QPointF p)
{
    // Non-finite points are ignored. The position is kept in logical units.
    if (!Finite(p))
        return;
    state_.pos = p;
    if (inPath_)
        path_.moveTo(Map(p));
}

void MetafilePlayer::LineTo(QPointF p)
{
    if (!Finite(p))
        return;
    if (inPath_) {
        // An empty path starts from the current position.
        if (path_.elementCount() == 0)
            path_.moveTo(Map(state_.pos));
        path_.lineTo(Map(p));
    } else {
        // Outside a path, the segment runs from the current position and is only stroked.
        QPainterPath l;
        l.moveTo(state_.pos);
        l.lineTo(p);
        Draw(l, false);
    }
    state_.pos = p;
}

void MetafilePlayer::Polyline(const std::vector<QPointF>& pts)
{
    // Polyline neither reads nor moves the current position.
    if (pts.size() < 2)
        return;
    QPainterPath l;
    l.moveTo(pts[0]);
    for (size_t i = 1; i < pts.size(); ++i)
        l.lineTo(pts[i]);
    Draw(l, false);
}

void MetafilePlayer::PolylineTo(const std::vector<QPointF>& pts)
{
    // Each point goes through LineTo, so an open path figure continues, and the position ends at
    // the last point.
    for (const QPointF& q : pts)
        LineTo(q);
}

namespace {
// A closed outline through the points; fewer than two add nothing.
void AddClosed(QPainterPath& l, const std::vector<QPointF>& poly)
{
    if (poly.size() < 2)
        return;
    l.moveTo(poly[0]);
    for (size_t i = 1; i < poly.size(); ++i)
        l.lineTo(poly[i]);
    l.closeSubpath();
}
}  // namespace

void MetafilePlayer::Polygon(const std::vector<QPointF>& pts)
{
    if (pts.size() < 2)
        return;
    QPainterPath l;
    AddClosed(l, pts);
    Draw(l, true);
}

void MetafilePlayer::PolyPolygon(const std::vector<std::vector<QPointF>>& polys)
{
    // All the polygons share one path, so the fill rule decides where they cut holes in each
    // other; polygons with fewer than two points are skipped.
    QPainterPath l;
    for (const auto& poly : polys)
        AddClosed(l, poly);
    Draw(l, true);
}

void MetafilePlayer::PolyPolyline(const std::vector<std::vector<QPointF>>& polys)
{
    for (const auto& poly : polys)
        Polyline(poly);
}

void MetafilePlayer::PolyBezier(const std::vector<QPointF>& pts)
{
    if (pts.size() < 4)
        return;
    QPainterPath l;
    l.moveTo(pts[0]);
    // Points after the last full group of three are ignored: 6 points give one curve, and the last
    // two are dropped.
    for (size_t i = 1; i + 2 < pts.size(); i += 3)
        l.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
    Draw(l, false);
}

void MetafilePlayer::PolyBezierTo(const std::vector<QPointF>& pts)
{
    if (pts.size() < 3)
        return;
    QPainterPath l;
    l.moveTo(state_.pos);
    size_t i = 0;
    // With 7 points, two curves are drawn and the position becomes pts[5], the last curve's end
    // point.
    for (; i + 2 < pts.size(); i += 3)
        l.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
    if (inPath_) {
        const QPainterPath image = LogicalToImage().map(l);
        if (path_.elementCount() == 0)
            path_.moveTo(Map(state_.pos));
        // Continue the open figure: skip the move of the piece.
        for (int e = 1; e < image.elementCount(); e += 3)
            path_.cubicTo(image.elementAt(e), image.elementAt(e + 1), image.elementAt(e + 2));
    } else {
        Draw(l, false);
    }
    if (i > 0)
        state_.pos = pts[i - 1];
}

void MetafilePlayer::Rectangle(const QRectF& r)
{
    QPainterPath l;
    l.addRect(r.normalized());
    Draw(l, true);
}

void MetafilePlayer::RoundRect(const QRectF& r, QSizeF corner)
{
    QPainterPath l;
    // The corner is given as the full width and height of an ellipse, while Qt takes radii, hence
    // the halving.
    l.addRoundedRect(r.normalized(), std::abs(corner.width()) / 2.0, std::abs(corner.height()) / 2.0);
    Draw(l, true);
}

void MetafilePlayer::Ellipse(const QRectF& r)
{
    QPainterPath l;
    l.addEllipse(r.normalized());
    Draw(l, true);
}

void MetafilePlayer::Arc(const QRectF& rect, QPointF start, QPointF end, int kind)
{
    const QRectF r = rect.normalized();
    if (r.isEmpty())
        return;
    const QPointF c = r.center();
    // Qt's angles turn counter-clockwise on screen (y down).
    const double a0 = std::atan2(-(start.y() - c.y()), start.x() - c.x()) * 180.0 / M_PI;
    const double a1 = std::atan2(-(end.y() - c.y()), end.x() - c.x()) * 180.0 / M_PI;
    // A clockwise sweep falls in (-360, 0) and a counter-clockwise one in (0, 360]. With a0 = 0
    // and a1 = 90, that is 90 counter-clockwise or -270 clockwise; equal angles give a full turn.
    double sweep = a1 - a0;
    if (state_.arcClockwise) {
        while (sweep >= 0.0)
            sweep -= 360.0;
    } else {
        while (sweep <= 0.0)
            sweep += 360.0;
    }
    QPainterPath l;
    // For kind 2 the figure runs along the arc, then to the centre, and closeSubpath draws the
    // second radius back to the arc's start. Kind 1 closes with the chord. Kinds 1 and 2 are
    // filled; kind 0 is only stroked.
    if (kind == 2)
        l.moveTo(c);
    l.arcMoveTo(r, a0);
    if (kind == 2)
        l.lineTo(l.currentPosition());
    l.arcTo(r, a0, sweep);
    if (kind == 2)
        l.lineTo(c);
    if (kind != 0)
        l.closeSubpath();
    Draw(l, kind != 0);
}

void MetafilePlayer::SetPixel(QPointF p, uint32_t color)
{
    const QPointF q = Map(p);
    // One picture pixel is filled at the mapped point; it is not scaled with the mapping.
    if (Finite(q) && Spend(QRectF(q, QSizeF(1.0, 1.0))))
        p_.fillRect(QRectF(q, QSizeF(1.0, 1.0)), Color(color));
}

void MetafilePlayer::PatBlt(const QRectF& r, uint32_t rop)
{
    QPainterPath l;
    l.addRect(r.normalized());
    const QPainterPath image = LogicalToImage().map(l);
    // The rectangle is charged before the raster code is looked at, so an unmatched code still
    // spends the budget but paints nothing.
    if (!SpendFill(image))
        return;
    switch (rop) {
    case 0x00000042: p_.fillPath(image, Qt::black); break;
    case 0x00FF0062: p_.fillPath(image, Qt::white); break;
    case 0x00F00021:
        if (!state_.nullBrush)
            p_.fillPath(image, ImageBrush());
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- paths

void MetafilePlayer::BeginPath()
{
    inPath_ = true;
    pathDone_ = false;
    path_ = QPainterPath();
    // Any unfinished or unused path is discarded, and the new path starts at the current position.
    path_.moveTo(Map(state_.pos));
}

void MetafilePlayer::EndPath()
{
    inPath_ = false;
    // The path now waits for one FillPath, StrokePath, StrokeAndFillPath or SelectClipPath, each
    // of which discards it.
    pathDone_ = true;
}

void MetafilePlayer::AbortPath()
{
    inPath_ = false;
    pathDone_ = false;
    path_ = QPainterPath();
}

void MetafilePlayer::CloseFigure()
{
    if (inPath_)
        path_.closeSubpath();
}

void MetafilePlayer::FillRegion(const std::vector<QRectF>& rects, std::optional<uint32_t> brushIndex)
{
    QPainterPath logical;
    for (const QRectF& r : rects)
        logical.addRect(r.normalized());
    // The whole state is restored afterwards, so the temporary brush and winding rule do not
    // outlive the call.
    const State saved = state_;
    if (brushIndex)
        SelectObject(*brushIndex);
    // Winding fill also paints every overlap between the rectangles.
    state_.winding = true;  // the rectangles of a region never cancel out
    Fill(LogicalToImage().map(logical));
    state_ = saved;
}

void MetafilePlayer::FillPath()
{
    // Without a finished path, these calls do nothing.
    if (!pathDone_)
        return;
    Fill(path_);
    AbortPath();
}

void MetafilePlayer::StrokePath()
{
    if (!pathDone_)
        return;
    Stroke(path_);
    AbortPath();
}

void MetafilePlayer::StrokeAndFillPath()
{
    if (!pathDone_)
        return;
    Fill(path_);
    Stroke(path_);
    AbortPath();
}

void MetafilePlayer::SelectClipPath(int mode)
{
    if (!pathDone_)
        return;
    // The fill rule is copied before AbortPath clears the path.
    QPainterPath path = path_;
    path.setFillRule(state_.winding ? Qt::WindingFill : Qt::OddEvenFill);
    AbortPath();
    Clip(path, mode);
}

void MetafilePlayer::SelectClipRegion(const QPainterPath& device, int mode)
{
    // The region is already in device units, so only the device-to-image mapping applies.
    Clip((windowToImage_ ? QTransform() : deviceToImage_).map(device), mode);
}

void MetafilePlayer::Clip(const QPainterPath& path, int mode)
{
    // Without a clip, the current clip is taken to be the whole device, so union and difference
    // work from the full picture.
    QPainterPath current;
    if (p_.hasClipping())
        current = p_.clipPath();
    else if (p_.device())
        current.addRect(QRectF(0, 0, p_.device()->width(), p_.device()->height()));
    // Mode 1 intersects, 2 unites, 4 subtracts and 5 replaces; other modes leave the clip as it
    // is.
    switch (mode) {
    case 1: p_.setClipPath(path, Qt::IntersectClip); break;
    case 2: p_.setClipPath(current.united(path), Qt::ReplaceClip); break;
    case 4: p_.setClipPath(current.subtracted(path), Qt::ReplaceClip); break;
    case 5: p_.setClipPath(path, Qt::ReplaceClip); break;
    default: break;
    }
}

void MetafilePlayer::IntersectClipRect(const QRectF& r)
{
    QPainterPath l;
    l.addRect(r.normalized());
    p_.setClipPath(LogicalToImage().map(l), Qt::IntersectClip);
}

void MetafilePlayer::ExcludeClipRect(const QRectF& r)
{
    QPainterPath l;
    l.addRect(r.normalized());
    QPainterPath current;
    if (p_.hasClipping())
        current = p_.clipPath();
    else if (p_.device())
        current.addRect(QRectF(0, 0, p_.device()->width(), p_.device()->height()));
    // The clip becomes the current clip minus the mapped rectangle.
    p_.setClipPath(current.subtracted(LogicalToImage().map(l)), Qt::ReplaceClip);
}

void MetafilePlayer::ResetClip() { p_.setClipping(false); }

// ---------------------------------------------------------------- bitmaps

void MetafilePlayer::DrawImage(const QRectF& dest, const QImage& image, const QRectF& src, uint32_t rop,
                               int constantAlpha)
{
    if (image.isNull() || dest.width() == 0.0 || dest.height() == 0.0)
        return;
    // The source is clipped to the image, and toAlignedRect rounds it out to whole pixels.
    QRectF s = src.normalized().intersected(QRectF(image.rect()));
    if (s.isEmpty())
        return;
    QImage part = image.copy(s.toAlignedRect());
    QRectF d = dest;
    const bool fx = d.width() < 0.0;
    const bool fy = d.height() < 0.0;
    // A negative destination width or height mirrors the picture along that axis.
    if (fx || fy)
        part = part.mirrored(fx, fy);
    d = d.normalized();
    if (!Spend(LogicalToImage().mapRect(d)))
        return;
    p_.save();
    // The painter takes the full logical mapping, so the picture turns and shears with it. A
    // constant alpha of 128 gives an opacity of about 0.5.
    p_.setTransform(LogicalToImage());
    p_.setOpacity(std::clamp(constantAlpha, 0, 255) / 255.0);
    // Three raster codes become AND, OR and XOR composition; every other code draws with the
    // default source-over mode.
    switch (rop) {
    case 0x008800C6: p_.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case 0x00EE0086: p_.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    case 0x00660046: p_.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    default: break;
    }
    p_.drawImage(d, part);
    p_.restore();
}

// ---------------------------------------------------------------- text

void MetafilePlayer::TextOut(QPointF pos, const QString& rawText, const std::vector<double>& dx, uint32_t options,
                             const QRectF& rect)
{
    const QTransform t = LogicalToImage();
    constexpr uint32_t kOpaque = 0x2, kClipped = 0x4, kUpdateCp = 0x1;
    p_.save();
    // The opaque rectangle is painted even when the text is empty. The clip to the rectangle lasts
    // until the matching restore.
    if ((options & kOpaque) && !rect.isEmpty()) {
        QPainterPath r;
        r.addRect(rect.normalized());
        if (SpendFill(t.map(r)))
            p_.fillPath(t.map(r), Color(state_.bkColor));
    }
    if ((options & kClipped) && !rect.isEmpty()) {
        QPainterPath r;
        r.addRect(rect.normalized());
        p_.setClipPath(t.map(r), Qt::IntersectClip);
    }
    if (rawText.isEmpty()) {
        p_.restore();
        return;
    }
    const FontSpec& fs = state_.font;
    // No font here has the Symbol font's own codes: its letters, arrows and
    // signs go to their Unicode places, one for one.
    const QString text = fs.face.trimmed().compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0
        ? SymbolText(rawText)
        : rawText;
    QFont font;
    font.setFamilies(FontFamilies(fs.face));
    // Glyphs are shaped at kLayoutSize pixels and then scaled by k, so the shaping does not depend
    // on the final size.
    font.setPixelSize(static_cast<int>(kLayoutSize));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(fs.weight <= 0 ? 400 : fs.weight, 100, 900)));
    font.setItalic(fs.italic);
    font.setUnderline(fs.underline);
    font.setStrikeOut(fs.strikeOut);
    const QFontMetricsF fm(font);
    // The height in picture pixels: a negative height is the character
    // height, a positive one the cell (ascent and descent).
    const double logicalH = fs.height == 0.0 ? kDefaultFontHeight : std::abs(fs.height);
    // The height is measured along the mapped y axis. For example, -12 logical units at 2 pixels
    // per unit gives emPx = 24 and k = 0.024.
    const QPointF up = t.map(QPointF(0.0, logicalH)) - t.map(QPointF(0.0, 0.0));
    double emPx = std::hypot(up.x(), up.y());
    // A positive height is the whole cell: with ascent plus descent of 1150 at layout size, 24
    // pixels shrinks to about 20.9.
    if (fs.height > 0.0 && fm.height() > 0.0)
        emPx *= kLayoutSize / (fm.ascent() + fm.descent());
    if (!(emPx > 0.0) || !std::isfinite(emPx) || emPx > 1e6) {
        p_.restore();
        return;
    }
    const double k = emPx / kLayoutSize;

    QPainterPath glyphs;
    double advance = 0.0;
    // Separate advances are used only when there is at least one per character; otherwise the
    // whole string is shaped at once.
    const bool useDx = dx.size() >= static_cast<size_t>(text.size()) && text.size() > 0;
    if (useDx) {
        // Each character at its place: the advances are logical widths.
        const double unitX = std::hypot(t.m11(), t.m12());
        for (qsizetype i = 0; i < text.size(); ++i) {
            glyphs.addText(advance / k, 0.0, font, text.mid(i, 1));
            // unitX turns a logical advance into picture pixels, and dividing by k brings it back
            // to layout units.
            advance += dx[static_cast<size_t>(i)] * unitX;
        }
        advance /= k;
    } else {
        glyphs.addText(0.0, 0.0, font, text);
        advance = fm.horizontalAdvance(text);
    }
    const uint32_t align = state_.textAlign;
    double x = 0.0, y = 0.0;
    // Bits 6 together mean centred and bit 2 alone means right-aligned; an advance of 3000 centred
    // gives x = -1500. Bits 24 together mean the baseline, bit 8 the bottom, and neither the top.
    if ((align & 6) == 6)
        x = -advance / 2.0;
    else if (align & 2)
        x = -advance;
    if ((align & 24) == 24)
        y = 0.0;
    else if (align & 8)
        y = -fm.descent();
    else
        y = fm.ascent();
    const QPointF ref = (align & kUpdateCp) ? state_.pos : pos;
    const QPointF at = t.map(ref);
    QTransform g;
    g.translate(at.x(), at.y());
    // The escapement is in tenths of a degree; its sign is flipped because y points down in the
    // picture.
    g.rotate(-fs.escapement / 10.0);
    g.scale(k, k);
    g.translate(x, y);
    // The background box is painted only when the opaque option has not already filled the
    // rectangle.
    if (state_.bkOpaque && !(options & kOpaque)) {
        QPainterPath box;
        box.addRect(QRectF(0.0, -fm.ascent(), advance, fm.ascent() + fm.descent()));
        if (SpendFill(g.map(box)))
            p_.fillPath(g.map(box), Color(state_.bkColor));
    }
    if (SpendFill(g.map(glyphs)))
        p_.fillPath(g.map(glyphs), Color(state_.textColor));
    p_.restore();
    if (align & kUpdateCp) {
        // The advance is taken back through the inverse mapping, so the new current position is in
        // logical units.
        const QPointF step = t.inverted().map(g.map(QPointF(advance, 0.0))) - t.inverted().map(g.map(QPointF(0.0, 0.0)));
        state_.pos = ref + step;
    }
}
