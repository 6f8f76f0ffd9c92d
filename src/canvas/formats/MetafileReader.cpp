/*
 * Reads Windows metafiles in the enhanced (EMF) and older (WMF) formats. It recognises the format,
 * checks the framing of the records, works out the picture's size in hundredths of a millimetre,
 * and renders the picture into a transparent image of a requested size. Detect picks the format
 * from the header bytes. Probe and Render then run a walk pass for that format, which checks each
 * record up to the end record and finds the size. Render then replays the records through a
 * MetafilePlayer that holds the drawing state. Fields are read through View, whose out-of-range
 * reads give 0, and a render the player reports as over budget gives an empty image.
 */
#include "canvas/formats/MetafileReader.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "canvas/formats/MetafilePlayer.h"
#include "foundation/Cp936.h"
#include "foundation/Numeric.h"

#include <uemf.h>
#include <uemf_safe.h>
#include <uwmf.h>

namespace {

constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
// The value the first four bytes hold when a placeable header comes before the standard WMF
// header.
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
// The shortest EMF header accepted; the last fields read, the millimetre size at 80 and 84, end at
// byte 88.
constexpr size_t kEmfHeaderMin = 88;
// Bytes in the placeable header; the standard header starts right after it.
constexpr size_t kPlaceableSize = 22;
// Bytes in the standard WMF header, nine 16-bit words as WalkWmf checks; the first record follows
// it.
constexpr size_t kWmfHeaderSize = 18;
// The most points one figure record may carry (also bounded by its size).
constexpr uint32_t kMaxPoints = 1u << 24;
// Bitmaps inside a metafile larger than this are not drawn.
constexpr int64_t kMaxBitmapPixels = int64_t(64) << 20;

// Little-endian reads of a byte range; a read outside gives 0 and marks
// the view as overrun, so that a record that lies about its fields draws
// nothing.
class View {
public:
    // The view keeps only a pointer, so the bytes must outlive it.
    View(const char* data, size_t size) : d_(reinterpret_cast<const uint8_t*>(data)), n_(size) {}
    size_t Size() const { return n_; }
    // No bounds check here: callers test the range with Has before reading through the returned
    // pointer.
    const char* At(size_t off) const { return reinterpret_cast<const char*>(d_ + off); }
    // Checks off <= n_ first and then compares len with n_ - off, so off + len is never computed
    // and cannot wrap; a zero length exactly at the end passes.
    bool Has(size_t off, size_t len) const { return off <= n_ && len <= n_ - off; }
    uint8_t U8(size_t off) const { return Has(off, 1) ? d_[off] : Bad(); }
    uint16_t U16(size_t off) const
    {
        // Bytes are assembled low byte first, so the host's byte order does not change the result.
        return Has(off, 2) ? static_cast<uint16_t>(d_[off] | (d_[off + 1] << 8)) : Bad();
    }
    int16_t I16(size_t off) const { return static_cast<int16_t>(U16(off)); }
    uint32_t U32(size_t off) const
    {
        if (!Has(off, 4))
            return Bad();
        return static_cast<uint32_t>(d_[off]) | (static_cast<uint32_t>(d_[off + 1]) << 8)
            | (static_cast<uint32_t>(d_[off + 2]) << 16) | (static_cast<uint32_t>(d_[off + 3]) << 24);
    }
    int32_t I32(size_t off) const { return static_cast<int32_t>(U32(off)); }
    float F32(size_t off) const
    {
        const uint32_t u = U32(off);
        float f = 0.0f;
        std::memcpy(&f, &u, 4);
        // NaN and infinities become 0, so a transform built from these values stays finite.
        return std::isfinite(f) ? f : 0.0f;
    }
    bool Overrun() const { return overrun_; }

private:
    // Const so the read methods can stay const, which is why the flag is mutable; once set, it
    // stays set for the life of the view.
    uint8_t Bad() const
    {
        overrun_ = true;
        return 0;
    }
    const uint8_t* d_;
    size_t n_;
    mutable bool overrun_ = false;
};

// ---------------------------------------------------------------- bitmaps

// A packed device-independent bitmap (info header, colours, pixels) as a
// picture. 32-bit pixels with alpha are read by hand (premultiplied, as
// the blending record has them); everything else goes through Qt's bitmap
// reader behind a file header.
QImage DecodeDib(const View& v, size_t offBmi, size_t cbBmi, size_t offBits, size_t cbBits, bool premultipliedAlpha)
{
    // A cbBmi under 12 cannot hold even the smallest info header, and both the header range and
    // the pixel range must lie inside the view.
    if (cbBmi < 12 || !v.Has(offBmi, cbBmi) || !v.Has(offBits, cbBits))
        return {};
    const uint32_t headerSize = v.U32(offBmi);
    if (headerSize < 12 || headerSize > cbBmi)
        return {};
    int64_t w = 0, h = 0;
    uint32_t bpp = 0, compression = 0;
    // A 12-byte header has unsigned 16-bit width and height and no compression field; longer
    // headers must have the 40-byte layout, with signed 32-bit sizes and compression at 16.
    if (headerSize == 12) {
        w = v.U16(offBmi + 4);
        h = v.U16(offBmi + 6);
        bpp = v.U16(offBmi + 10);
    } else {
        if (headerSize < 40)
            return {};
        w = v.I32(offBmi + 4);
        h = v.I32(offBmi + 8);
        bpp = v.U16(offBmi + 14);
        compression = v.U32(offBmi + 16);
    }
    // A negative height means the rows run top-down. Width and height are capped at 65535 each, so
    // the int64 product cannot overflow. The area cap admits 8192 x 8192 exactly and rejects 8193
    // x 8192.
    if (w <= 0 || h == 0 || std::abs(h) > 65535 || w > 65535 || w * std::abs(h) > kMaxBitmapPixels)
        return {};
    if (compression == 4 || compression == 5) {  // the pixels are a JPEG or PNG file
        QImage img;
        // loadFromData detects the format from the bytes; a failed load leaves a null image, which
        // callers treat as nothing to draw.
        img.loadFromData(QByteArray(v.At(offBits), static_cast<qsizetype>(cbBits)));
        return img;
    }
    // Only uncompressed 32-bit pixels take this path; a row is 4 * w bytes, which is already
    // 4-aligned, so rows have no padding.
    if (premultipliedAlpha && bpp == 32 && compression == 0) {
        const int64_t rows = std::abs(h);
        const size_t stride = static_cast<size_t>(w) * 4;
        // Checked in 64 bits before any row is read, so the raw pointer reads below stay inside
        // cbBits.
        if (static_cast<uint64_t>(stride) * static_cast<uint64_t>(rows) > cbBits)
            return {};
        QImage img(static_cast<int>(w), static_cast<int>(rows), QImage::Format_ARGB32_Premultiplied);
        if (img.isNull())
            return {};
        for (int64_t r = 0; r < rows; ++r) {
            // With a positive height the data starts at the bottom row, so r = 0 fills image row
            // rows - 1.
            const int64_t y = h > 0 ? rows - 1 - r : r;
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(static_cast<int>(y)));
            const uint8_t* src = reinterpret_cast<const uint8_t*>(v.At(offBits + static_cast<size_t>(r) * stride));
            for (int64_t x = 0; x < w; ++x) {
                const uint8_t a = src[4 * x + 3];
                // Pixels are stored blue, green, red, alpha. Each colour is clamped to alpha so
                // the pixel stays valid as premultiplied; for example, alpha 128 with red 200
                // stores red 128.
                const uint8_t rr = std::min(src[4 * x + 2], a);
                const uint8_t gg = std::min(src[4 * x + 1], a);
                const uint8_t bb = std::min(src[4 * x + 0], a);
                line[x] = qRgba(rr, gg, bb, a);
            }
        }
        return img;
    }
    // Other bitmaps get a 14-byte BMP file header in front: the signature, the total size, a zero
    // reserved field, and the pixel offset 14 + cbBmi, since the pixels follow the colours
    // directly.
    QByteArray file;
    const uint64_t total = 14 + uint64_t(cbBmi) + uint64_t(cbBits);
    // The size field is 32 bits and must also fit a QByteArray; for example, cbBmi 40 with cbBits
    // 1000 gives a file of 1054 bytes.
    if (total > uint64_t(std::numeric_limits<int32_t>::max()))
        return {};
    file.reserve(static_cast<qsizetype>(total));
    // Appends a 32-bit value low byte first, as the BMP header needs.
    auto put32 = [&](uint32_t x) {
        for (int i = 0; i < 4; ++i)
            file.append(static_cast<char>((x >> (8 * i)) & 0xFF));
    };
    file.append('B');
    file.append('M');
    put32(static_cast<uint32_t>(total));
    put32(0);
    put32(static_cast<uint32_t>(14 + cbBmi));
    file.append(v.At(offBmi), static_cast<qsizetype>(cbBmi));
    file.append(v.At(offBits), static_cast<qsizetype>(cbBits));
    QBuffer buf(&file);
    buf.open(QIODevice::ReadOnly);
    // The format is forced to BMP instead of being detected from the content.
    QImageReader reader(&buf, "BMP");
    QImage img;
    if (!reader.read(&img))
        return {};
    return img;
}

// Decodes 8-bit text by the font's character set. Sets 134 and 1 decode as code page 936, sets 0
// and 2 as Latin-1 with one character a byte, and any other set falls back to code page 936.
QString Text8(const QByteArray& bytes, int charSet)
{
    constexpr int kGb2312 = 134;
    constexpr int kAnsi = 0;
    constexpr int kDefault = 1;
    if (charSet == kGb2312 || charSet == kDefault)
        return Cp936::Decode(bytes);
    constexpr int kSymbol = 2;
    // Symbol fonts: one character a byte, mapped by the player for its face.
    if (charSet == kAnsi || charSet == kSymbol)
        return QString::fromLatin1(bytes);
    return Cp936::Decode(bytes);
}

// ---------------------------------------------------------------- EMF

struct EmfHeader {
    QRect bounds;           // device units, inclusive
    QRect frame;            // hundredths of a millimetre, inclusive
    // device is the reference device's size in pixels and mm the same device in millimetres; their
    // ratio gives pixels per millimetre.
    QSize device, mm;
    // The file's total size as the header states it; WalkEmf rejects the file when this is larger
    // than the data.
    uint32_t bytes = 0;
};

bool ReadEmfHeader(const View& v, EmfHeader& h)
{
    // Fails unless the first record is a header record with the EMF signature at 40 and a size
    // that is at least 88 and a multiple of 4.
    if (v.Size() < kEmfHeaderMin || v.U32(0) != U_EMR_HEADER || v.U32(40) != kEmfSignature)
        return false;
    const uint32_t size = v.U32(4);
    if (size < kEmfHeaderMin || size % 4 != 0)
        return false;
    // Built from two corners, so the rectangle is inclusive and width() is right - left + 1.
    h.bounds = QRect(QPoint(v.I32(8), v.I32(12)), QPoint(v.I32(16), v.I32(20)));
    h.frame = QRect(QPoint(v.I32(24), v.I32(28)), QPoint(v.I32(32), v.I32(36)));
    h.bytes = v.U32(48);
    h.device = QSize(v.I32(72), v.I32(76));
    h.mm = QSize(v.I32(80), v.I32(84));
    return true;
}

// The flags of the EMF+ header record when this comment holds one. A file
// that is not dual (flag bit 0 clear) keeps its drawing in EMF+ records
// alone, which this player does not draw; a dual one draws it in EMF
// records too.
constexpr uint32_t kEmfPlusSignature = 0x2B464D45;  // "EMF+"
constexpr uint16_t kEmfPlusHeader = 0x4001;
constexpr uint16_t kEmfPlusDual = 0x0001;

// The comment's data size at 8 must be at least 8, the EMF+ signature sits at 12 and the EMF+
// record type at 16, so the flags are the 16-bit word at 18. Anything else gives nullopt.
std::optional<uint16_t> EmfPlusHeaderFlags(const View& v, size_t off, uint32_t size)
{
    if (size < 24 || v.U32(off + 12) != kEmfPlusSignature || v.U32(off + 8) < 8
        || v.U16(off + 16) != kEmfPlusHeader)
        return std::nullopt;
    return v.U16(off + 18);
}

// The records that put something on the picture when played here.
bool EmfDrawingRecord(uint32_t type)
{
    // In this file the set feeds only the check in WalkEmf of whether a dual file draws in EMF.
    // State records such as pens, transforms and clipping are left out, since they put nothing on
    // the picture by themselves.
    switch (type) {
    case U_EMR_SETPIXELV: case U_EMR_LINETO: case U_EMR_ELLIPSE: case U_EMR_RECTANGLE: case U_EMR_ROUNDRECT:
    case U_EMR_ARC: case U_EMR_CHORD: case U_EMR_PIE: case U_EMR_ARCTO:
    case U_EMR_POLYBEZIER: case U_EMR_POLYGON: case U_EMR_POLYLINE: case U_EMR_POLYBEZIERTO: case U_EMR_POLYLINETO:
    case U_EMR_POLYBEZIER16: case U_EMR_POLYGON16: case U_EMR_POLYLINE16: case U_EMR_POLYBEZIERTO16:
    case U_EMR_POLYLINETO16: case U_EMR_POLYPOLYLINE: case U_EMR_POLYPOLYGON: case U_EMR_POLYPOLYLINE16:
    case U_EMR_POLYPOLYGON16: case U_EMR_FILLPATH: case U_EMR_STROKEANDFILLPATH: case U_EMR_STROKEPATH:
    case U_EMR_BITBLT: case U_EMR_STRETCHBLT: case U_EMR_TRANSPARENTBLT: case U_EMR_STRETCHDIBITS:
    case U_EMR_SETDIBITSTODEVICE: case U_EMR_ALPHABLEND: case U_EMR_EXTTEXTOUTA: case U_EMR_EXTTEXTOUTW:
    case U_EMR_SMALLTEXTOUT: case U_EMR_FILLRGN: case U_EMR_PAINTRGN: case U_EMR_GRADIENTFILL:
        return true;
    default:
        return false;
    }
}

// A record is played when its fields pass their check; text records are
// played in any case, since the player reads their string and spacing
// within the record and does without a spacing array that is missing.
bool RecordPlayable(const View& r, uint32_t type)
{
    // Types outside the range the library knows are passed through unchecked; PlayEmfRecord has no
    // case for them, so they do nothing.
    if (type < U_EMR_MIN || type > U_EMR_MAX)
        return true;
    if (type == U_EMR_EXTTEXTOUTA || type == U_EMR_EXTTEXTOUTW || type == U_EMR_SMALLTEXTOUT)
        return true;
    // Every other record goes through the library's field check, which reads from the record's
    // first byte; a zero result means the record is skipped when playing.
    return U_emf_record_safe(r.At(0)) != 0;
}

// The size pass for EMF. It steps through the records once before any drawing, and on success
// fills info with the kind, the record count and the size in hundredths of a millimetre.
bool WalkEmf(const QByteArray& bytes, MetafileReader::Info& info, QString* why)
{
    const View v(bytes.constData(), static_cast<size_t>(bytes.size()));
    EmfHeader h;
    if (!ReadEmfHeader(v, h)) {
        if (why)
            *why = QStringLiteral("header");
        return false;
    }
    // A stated size smaller than the data is accepted; the walk still runs on to the EOF record.
    if (h.bytes > v.Size()) {
        if (why)
            *why = QStringLiteral("truncated");
        return false;
    }
    size_t off = 0;
    uint32_t count = 0;
    bool dual = false;   // an EMF+ header says the EMF records draw the picture too
    bool drawn = false;  // an EMF record draws
    // The loop ends only at the EOF record or on a framing error; records after EOF are not
    // examined.
    while (true) {
        if (!v.Has(off, 8)) {
            if (why)
                *why = QStringLiteral("truncated");
            return false;
        }
        const uint32_t type = v.U32(off);
        const uint32_t size = v.U32(off + 4);
        // Each record must be at least its 8-byte head, a multiple of 4, and wholly inside the
        // data. One bad length fails the probe, because the next record's offset cannot be known.
        if (size < 8 || size % 4 != 0 || !v.Has(off, size)) {
            if (why)
                *why = QStringLiteral("truncated");
            return false;
        }
        // A record whose fields fail their check is skipped when the file
        // is played (RecordPlayable); the file's structure is sound.
        const std::optional<uint16_t> plus =
            type == U_EMR_COMMENT ? EmfPlusHeaderFlags(v, off, size) : std::nullopt;
        // A single EMF+ header without the dual flag fails the file at once.
        if (plus && !(*plus & kEmfPlusDual)) {
            if (why)
                *why = QStringLiteral("emf+ only");
            return false;
        }
        dual = dual || plus.has_value();
        drawn = drawn || (EmfDrawingRecord(type) && RecordPlayable(View(v.At(off), size), type));
        // The count includes the EOF record.
        ++count;
        off += size;
        if (type == U_EMR_EOF)
            break;
    }
    // A dual file whose EMF records draw nothing has its picture in the
    // EMF+ records alone.
    if (dual && !drawn) {
        if (why)
            *why = QStringLiteral("emf+ only");
        return false;
    }
    info.kind = MetafileReader::Kind::Emf;
    info.records = count;
    // The frame is inclusive; for example, left 0 and right 2099 give 2100 hundredths, which is 21
    // mm.
    const int64_t fw = int64_t(h.frame.right()) - h.frame.left() + 1;
    const int64_t fh = int64_t(h.frame.bottom()) - h.frame.top() + 1;
    // A frame of 1 or less in either direction, or one too large for int32, is treated as missing.
    if (fw > 1 && fh > 1 && fw < std::numeric_limits<int32_t>::max() && fh < std::numeric_limits<int32_t>::max()) {
        info.widthHimetric = static_cast<int32_t>(fw);
        info.heightHimetric = static_cast<int32_t>(fh);
    } else if (h.mm.width() > 0 && h.mm.height() > 0 && h.device.width() > 0 && h.device.height() > 0) {
        // No frame: the bounds in device pixels over the reference device.
        const double bw = double(h.bounds.right()) - h.bounds.left() + 1;
        const double bh = double(h.bounds.bottom()) - h.bounds.top() + 1;
        // For example, bounds 794 pixels wide on a device 1920 pixels across 508 mm give 794 * 508
        // * 100 / 1920, about 21007.9, rounded to 21008. A rounding that fails gives 0, and the
        // probe then fails with "no size".
        info.widthHimetric = TryRoundHalfEven(bw * h.mm.width() * 100.0 / h.device.width()).value_or(0);
        info.heightHimetric = TryRoundHalfEven(bh * h.mm.height() * 100.0 / h.device.height()).value_or(0);
    }
    if (info.widthHimetric <= 0 || info.heightHimetric <= 0) {
        if (why)
            *why = QStringLiteral("no size");
        return false;
    }
    return true;
}

// Reads n points as pairs of signed 32-bit values. A count over kMaxPoints, or points running past
// the view, give an empty list, so the player gets no figure. With n capped at 2^24, n * 8 cannot
// overflow.
std::vector<QPointF> Points32(const View& v, size_t off, uint32_t n)
{
    std::vector<QPointF> pts;
    if (n > kMaxPoints || !v.Has(off, size_t(n) * 8))
        return pts;
    pts.reserve(n);
    for (uint32_t i = 0; i < n; ++i)
        pts.emplace_back(v.I32(off + 8 * i), v.I32(off + 8 * i + 4));
    return pts;
}

// Reads n points as pairs of signed 16-bit values, 4 bytes each, with the same empty result on a
// bad count or range.
std::vector<QPointF> Points16(const View& v, size_t off, uint32_t n)
{
    std::vector<QPointF> pts;
    if (n > kMaxPoints || !v.Has(off, size_t(n) * 4))
        return pts;
    pts.reserve(n);
    for (uint32_t i = 0; i < n; ++i)
        pts.emplace_back(v.I16(off + 4 * i), v.I16(off + 4 * i + 2));
    return pts;
}

// Four signed 32-bit values read as left, top, right, bottom and taken as two corners.
QRectF Rect32(const View& v, size_t off)
{
    return QRectF(QPointF(v.I32(off), v.I32(off + 4)), QPointF(v.I32(off + 8), v.I32(off + 12)));
}

QTransform Xform(const View& v, size_t off)
{
    // Six floats in the order QTransform takes them: m11, m12, m21, m22, dx, dy.
    return QTransform(v.F32(off), v.F32(off + 4), v.F32(off + 8), v.F32(off + 12), v.F32(off + 16), v.F32(off + 20));
}

// Reads the figure list of the four poly-poly records. The figure count is at 24 and the total
// point count at 28, then one 32-bit count per figure, then all points in one run of 8-byte (wide)
// or 4-byte pairs.
std::vector<std::vector<QPointF>> PolyPoly(const View& v, bool wide)
{
    std::vector<std::vector<QPointF>> out;
    const uint32_t nPolys = v.U32(24);
    const uint32_t total = v.U32(28);
    if (nPolys > kMaxPoints || total > kMaxPoints || !v.Has(32, size_t(nPolys) * 4))
        return out;
    size_t at = 32 + size_t(nPolys) * 4;
    const size_t step = wide ? 8 : 4;
    if (!v.Has(at, size_t(total) * step))
        return out;
    // used is 64-bit so that summing counts cannot wrap. If the counts add up past total, the
    // whole list is dropped; for example, counts 3 and 4 with total 6 fail at the second figure.
    uint64_t used = 0;
    for (uint32_t i = 0; i < nPolys; ++i) {
        const uint32_t n = v.U32(32 + 4 * size_t(i));
        used += n;
        if (used > total)
            return {};
        out.push_back(wide ? Points32(v, at, n) : Points16(v, at, n));
        at += size_t(n) * step;
    }
    return out;
}

// Reads a wide font block at off: height at 0, escapement at 8, weight at 16, then the three style
// bytes and the character set at 20 to 23. The face is up to 32 UTF-16 units from 28, stopping at
// the first zero.
MetafilePlayer::FontSpec LogFontW(const View& v, size_t off)
{
    MetafilePlayer::FontSpec f;
    f.height = v.I32(off);
    f.escapement = v.I32(off + 8);
    f.weight = v.I32(off + 16);
    f.italic = v.U8(off + 20) != 0;
    f.underline = v.U8(off + 21) != 0;
    f.strikeOut = v.U8(off + 22) != 0;
    f.charSet = v.U8(off + 23);
    QString face;
    for (size_t i = 0; i < 32; ++i) {
        const uint16_t c = v.U16(off + 28 + 2 * i);
        if (c == 0)
            break;
        face.append(QChar(c));
    }
    f.face = face;
    return f;
}

// Maps one EMF record to player calls. r is framed on the record itself, with the type at 0, the
// size at 4 and the fields from 8. A short record therefore reads zeros and marks r as overrun
// instead of reading into the next record.
void PlayEmfRecord(MetafilePlayer& pl, const View& r, uint32_t type)
{
    switch (type) {
    case U_EMR_SETWINDOWEXTEX: pl.SetWindowExt(QSizeF(r.I32(8), r.I32(12))); break;
    case U_EMR_SETWINDOWORGEX: pl.SetWindowOrg(QPointF(r.I32(8), r.I32(12))); break;
    case U_EMR_SETVIEWPORTEXTEX: pl.SetViewportExt(QSizeF(r.I32(8), r.I32(12))); break;
    case U_EMR_SETVIEWPORTORGEX: pl.SetViewportOrg(QPointF(r.I32(8), r.I32(12))); break;
    case U_EMR_SCALEVIEWPORTEXTEX: pl.ScaleViewportExt(r.I32(8), r.I32(12), r.I32(16), r.I32(20)); break;
    case U_EMR_SCALEWINDOWEXTEX: pl.ScaleWindowExt(r.I32(8), r.I32(12), r.I32(16), r.I32(20)); break;
    case U_EMR_SETPIXELV: pl.SetPixel(QPointF(r.I32(8), r.I32(12)), r.U32(16)); break;
    case U_EMR_SETMAPMODE: pl.SetMapMode(static_cast<int>(r.U32(8))); break;
    case U_EMR_SETBKMODE: pl.SetBkMode(static_cast<int>(r.U32(8))); break;
    case U_EMR_SETPOLYFILLMODE: pl.SetPolyFillMode(static_cast<int>(r.U32(8))); break;
    case U_EMR_SETTEXTALIGN: pl.SetTextAlign(r.U32(8)); break;
    case U_EMR_SETTEXTCOLOR: pl.SetTextColor(r.U32(8)); break;
    case U_EMR_SETBKCOLOR: pl.SetBkColor(r.U32(8)); break;
    case U_EMR_MOVETOEX: pl.MoveTo(QPointF(r.I32(8), r.I32(12))); break;
    case U_EMR_LINETO: pl.LineTo(QPointF(r.I32(8), r.I32(12))); break;
    case U_EMR_EXCLUDECLIPRECT: pl.ExcludeClipRect(Rect32(r, 8)); break;
    case U_EMR_INTERSECTCLIPRECT: pl.IntersectClipRect(Rect32(r, 8)); break;
    case U_EMR_SAVEDC: pl.SaveDC(); break;
    case U_EMR_RESTOREDC: pl.RestoreDC(r.I32(8)); break;
    case U_EMR_SETWORLDTRANSFORM: pl.SetWorldTransform(Xform(r, 8)); break;
    // The mode word follows the 24-byte transform that starts at 8.
    case U_EMR_MODIFYWORLDTRANSFORM: pl.ModifyWorldTransform(Xform(r, 8), r.U32(32)); break;
    case U_EMR_SELECTOBJECT: pl.SelectObject(r.U32(8)); break;
    case U_EMR_DELETEOBJECT: pl.DeleteObject(r.U32(8)); break;
    case U_EMR_CREATEPEN: {
        MetafilePlayer::PenSpec p;
        // The object index is at 8, the style at 12, the width's x at 16 and the colour at 24; the
        // word at 20 is not read.
        p.style = r.U32(12);
        p.width = r.I32(16);
        if (p.width > 0.0)
            p.style |= 0x00010000u;  // a width in logical units
        p.color = r.U32(24);
        pl.SetPen(r.U32(8), p);
        break;
    }
    case U_EMR_EXTCREATEPEN: {
        MetafilePlayer::PenSpec p;
        // This record keeps its style and width further in, at 28 and 32, with the colour at 40.
        // Unlike CREATEPEN, no style bit is added for the width.
        p.style = r.U32(28);
        p.width = r.U32(32);
        p.color = r.U32(40);
        pl.SetPen(r.U32(8), p);
        break;
    }
    case U_EMR_CREATEBRUSHINDIRECT: {
        MetafilePlayer::BrushSpec b;
        b.style = r.U32(12);
        b.color = r.U32(16);
        b.hatch = r.U32(20);
        pl.SetBrush(r.U32(8), b);
        break;
    }
    case U_EMR_CREATEDIBPATTERNBRUSHPT:
    case U_EMR_CREATEMONOBRUSH: {
        MetafilePlayer::BrushSpec b;
        // Both pattern records become a brush of style 6 with the decoded bitmap as its pattern;
        // the offsets and sizes of the header and the bits sit at 16, 20, 24 and 28.
        b.style = 6;
        b.pattern = DecodeDib(r, r.U32(16), r.U32(20), r.U32(24), r.U32(28), false);
        pl.SetBrush(r.U32(8), b);
        break;
    }
    case U_EMR_EXTCREATEFONTINDIRECTW: pl.SetFont(r.U32(8), LogFontW(r, 12)); break;
    // Only the value 2 selects clockwise; any other value gives counter-clockwise.
    case U_EMR_SETARCDIRECTION: pl.SetArcDirectionClockwise(r.U32(8) == 2); break;
    case U_EMR_ELLIPSE: pl.Ellipse(Rect32(r, 8)); break;
    case U_EMR_RECTANGLE: pl.Rectangle(Rect32(r, 8)); break;
    case U_EMR_ROUNDRECT: pl.RoundRect(Rect32(r, 8), QSizeF(r.I32(24), r.I32(28))); break;
    case U_EMR_ARC:
    case U_EMR_CHORD:
    case U_EMR_PIE:
    case U_EMR_ARCTO: {
        // The kind passed to Arc is 1 for a chord, 2 for a pie, and 0 for both ARC and ARCTO.
        const int kind = type == U_EMR_CHORD ? 1 : type == U_EMR_PIE ? 2 : 0;
        pl.Arc(Rect32(r, 8), QPointF(r.I32(24), r.I32(28)), QPointF(r.I32(32), r.I32(36)), kind);
        break;
    }
    // The point count is at 24 and the points start at 28, after 16 bytes from offset 8 that are
    // not read here.
    case U_EMR_POLYBEZIER: pl.PolyBezier(Points32(r, 28, r.U32(24))); break;
    case U_EMR_POLYGON: pl.Polygon(Points32(r, 28, r.U32(24))); break;
    case U_EMR_POLYLINE: pl.Polyline(Points32(r, 28, r.U32(24))); break;
    case U_EMR_POLYBEZIERTO: pl.PolyBezierTo(Points32(r, 28, r.U32(24))); break;
    case U_EMR_POLYLINETO: pl.PolylineTo(Points32(r, 28, r.U32(24))); break;
    case U_EMR_POLYBEZIER16: pl.PolyBezier(Points16(r, 28, r.U32(24))); break;
    case U_EMR_POLYGON16: pl.Polygon(Points16(r, 28, r.U32(24))); break;
    case U_EMR_POLYLINE16: pl.Polyline(Points16(r, 28, r.U32(24))); break;
    case U_EMR_POLYBEZIERTO16: pl.PolyBezierTo(Points16(r, 28, r.U32(24))); break;
    case U_EMR_POLYLINETO16: pl.PolylineTo(Points16(r, 28, r.U32(24))); break;
    case U_EMR_POLYPOLYLINE: pl.PolyPolyline(PolyPoly(r, true)); break;
    case U_EMR_POLYPOLYGON: pl.PolyPolygon(PolyPoly(r, true)); break;
    case U_EMR_POLYPOLYLINE16: pl.PolyPolyline(PolyPoly(r, false)); break;
    case U_EMR_POLYPOLYGON16: pl.PolyPolygon(PolyPoly(r, false)); break;
    case U_EMR_BEGINPATH: pl.BeginPath(); break;
    case U_EMR_ENDPATH: pl.EndPath(); break;
    case U_EMR_CLOSEFIGURE: pl.CloseFigure(); break;
    case U_EMR_FILLPATH: pl.FillPath(); break;
    case U_EMR_STROKEANDFILLPATH: pl.StrokeAndFillPath(); break;
    case U_EMR_STROKEPATH: pl.StrokePath(); break;
    case U_EMR_ABORTPATH: pl.AbortPath(); break;
    case U_EMR_SELECTCLIPPATH: pl.SelectClipPath(static_cast<int>(r.U32(8))); break;
    case U_EMR_EXTSELECTCLIPRGN: {
        // A region in device units: rectangles after a 32-byte header.
        const uint32_t cb = r.U32(8);
        const int mode = static_cast<int>(r.U32(12));
        // An empty region matters only in mode 5, which resets the clip; in any other mode a
        // record with no region does nothing.
        if (cb == 0) {
            if (mode == 5)
                pl.ResetClip();
            break;
        }
        // The rectangle count is read at 24, inside the region header that begins at 16.
        const uint32_t n = r.U32(16 + 8);
        // The n rectangles of 16 bytes must fit in the region data after its 32-byte header and
        // also inside the record; for example, cb 64 allows n up to 2.
        if (n > kMaxPoints || cb < 32 || size_t(n) * 16 > cb - 32 || !r.Has(48, size_t(n) * 16))
            break;
        QPainterPath region;
        for (uint32_t i = 0; i < n; ++i)
            region.addRect(Rect32(r, 48 + 16 * size_t(i)).normalized());
        pl.SelectClipRegion(region, mode);
        break;
    }
    case U_EMR_BITBLT:
    case U_EMR_STRETCHBLT:
    case U_EMR_TRANSPARENTBLT: {
        // Read as x, y, width and height, not as two corners.
        const QRectF dest(r.I32(24), r.I32(28), r.I32(32), r.I32(36));
        const uint32_t rop = r.U32(40);
        const uint32_t cbBmi = r.U32(88);
        // Without a bitmap only BITBLT fills the destination with the raster operation; the two
        // stretching records then draw nothing.
        if (cbBmi == 0) {
            if (type == U_EMR_BITBLT)
                pl.PatBlt(dest, rop);
            break;
        }
        QImage img = DecodeDib(r, r.U32(84), cbBmi, r.U32(92), r.U32(96), false);
        if (img.isNull())
            break;
        // BITBLT draws at 1:1, so its source is the size of the destination; the other two records
        // give their own source size at 100 and 104.
        QRectF src(r.I32(44), r.I32(48), dest.width(), dest.height());
        if (type != U_EMR_BITBLT)
            src.setSize(QSizeF(r.I32(100), r.I32(104)));
        if (type == U_EMR_TRANSPARENTBLT) {
            // The colour given in the raster operation's place is see-through.
            const QRgb key = qRgb(rop & 0xFF, (rop >> 8) & 0xFF, (rop >> 16) & 0xFF);
            // Converted to non-premultiplied ARGB32, so a matching pixel set to 0 becomes fully
            // transparent; alpha is ignored when comparing.
            img = img.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < img.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
                for (int x = 0; x < img.width(); ++x)
                    if ((line[x] & 0x00FFFFFF) == (key & 0x00FFFFFF))
                        line[x] = 0;
            }
            // The keyed image is drawn with the fixed operation 0x00CC0020 in place of the
            // record's value, since that field held the key.
            pl.DrawImage(dest, img, src, 0x00CC0020);
        } else {
            pl.DrawImage(dest, img, src, rop);
        }
        break;
    }
    case U_EMR_STRETCHDIBITS: {
        const QImage img = DecodeDib(r, r.U32(48), r.U32(52), r.U32(56), r.U32(60), false);
        if (img.isNull())
            break;
        // Source rows count from the bottom of the bitmap.
        const double sy = img.height() - r.I32(36) - r.I32(44);
        // The destination size is at 72 and 76 and the raster operation at 68.
        pl.DrawImage(QRectF(r.I32(24), r.I32(28), r.I32(72), r.I32(76)), img,
                     QRectF(r.I32(32), sy, r.I32(40), r.I32(44)), r.U32(68));
        break;
    }
    case U_EMR_SETDIBITSTODEVICE: {
        const QImage img = DecodeDib(r, r.U32(48), r.U32(52), r.U32(56), r.U32(60), false);
        if (img.isNull())
            break;
        // Source and destination share one size, with the width at 40 and the height at 44; rows
        // count from the bottom as in STRETCHDIBITS.
        const double w = r.I32(40), h = r.I32(44);
        pl.DrawImage(QRectF(r.I32(24), r.I32(28), w, h), img, QRectF(r.I32(32), img.height() - r.I32(36) - h, w, h),
                     0x00CC0020);
        break;
    }
    case U_EMR_ALPHABLEND: {
        // A nonzero byte 43 makes the 32-bit pixels decode as premultiplied; byte 42 is passed to
        // DrawImage as its extra argument.
        const bool srcAlpha = r.U8(43) != 0;
        const QImage img = DecodeDib(r, r.U32(84), r.U32(88), r.U32(92), r.U32(96), srcAlpha);
        if (img.isNull())
            break;
        pl.DrawImage(QRectF(r.I32(24), r.I32(28), r.I32(32), r.I32(36)), img,
                     QRectF(r.I32(44), r.I32(48), r.I32(100), r.I32(104)), 0x00CC0020, r.U8(42));
        break;
    }
    case U_EMR_EXTTEXTOUTA:
    case U_EMR_EXTTEXTOUTW: {
        // The reference point is at 36, followed by the count, the string offset and the options
        // at 44, 48 and 52, the rectangle at 56, and the advance offset at 72.
        const QPointF ref(r.I32(36), r.I32(40));
        const uint32_t n = r.U32(44);
        const uint32_t offString = r.U32(48);
        const uint32_t options = r.U32(52);
        const QRectF rect = Rect32(r, 56);
        const uint32_t offDx = r.U32(72);
        if (n > kMaxPoints)
            break;
        QString text;
        if (type == U_EMR_EXTTEXTOUTW) {
            // The wide string is n UTF-16 units at offString, counted from the start of the
            // record.
            if (!r.Has(offString, size_t(n) * 2))
                break;
            text.reserve(static_cast<qsizetype>(n));
            for (uint32_t i = 0; i < n; ++i)
                text.append(QChar(r.U16(offString + 2 * size_t(i))));
        } else {
            if (!r.Has(offString, n))
                break;
            // In this branch the bytes are decoded with set 134, that is code page 936, whatever
            // font is selected.
            text = Text8(QByteArray(r.At(offString), static_cast<qsizetype>(n)), 134);
        }
        std::vector<double> dx;
        const size_t dxStep = (options & 0x2000) ? 8 : 4;  // ETO_PDY: x and y advances
        // Advances are kept only when all n are present and the text has one unit per count; with
        // the y-advance bit set, only the x of each pair is taken. For example, four bytes holding
        // two Chinese characters decode to 2 units, so the 4 advances are dropped.
        if (offDx != 0 && r.Has(offDx, size_t(n) * dxStep) && static_cast<uint32_t>(text.size()) == n) {
            for (uint32_t i = 0; i < n; ++i)
                dx.push_back(r.I32(offDx + dxStep * i));
        }
        pl.TextOut(ref, text, dx, options, rect);
        break;
    }
    case U_EMR_SMALLTEXTOUT: {
        const QPointF ref(r.I32(8), r.I32(12));
        const uint32_t n = r.U32(16);
        const uint32_t options = r.U32(20);
        // When the no-rectangle bit is clear, a clip rectangle at 36 comes first and moves the
        // text 16 bytes on.
        size_t at = 36;
        QRectF rect;
        if (!(options & U_ETO_NO_RECT)) {
            rect = Rect32(r, 36);
            at += 16;
        }
        if (n > kMaxPoints)
            break;
        QString text;
        if (options & U_ETO_SMALL_CHARS) {  // one byte a character: the low byte of its code
            if (!r.Has(at, n))
                break;
            for (uint32_t i = 0; i < n; ++i)
                text.append(QChar(r.U8(at + i)));
        } else {
            if (!r.Has(at, size_t(n) * 2))
                break;
            for (uint32_t i = 0; i < n; ++i)
                text.append(QChar(r.U16(at + 2 * size_t(i))));
        }
        // Both layout bits are cleared before the player sees the options, since they describe
        // only how this record is stored.
        pl.TextOut(ref, text, {}, options & ~(U_ETO_NO_RECT | U_ETO_SMALL_CHARS), rect);
        break;
    }
    case U_EMR_FILLRGN:
    case U_EMR_PAINTRGN: {
        // The region's rectangles follow its 32-byte header.
        const bool fill = type == U_EMR_FILLRGN;
        // FILLRGN has a brush index at 28, so its region starts at 32; PAINTRGN's region starts at
        // 28. Both keep the region size cb at 24 and the rectangle count 8 bytes into the region.
        const size_t data = fill ? 32 : 28;
        const uint32_t cb = r.U32(24);
        const uint32_t count = r.U32(data + 8);
        // The count is capped by the space after the 32-byte region header, at 16 bytes a
        // rectangle; for example, cb 96 allows 4.
        if (cb < 32 || !r.Has(data, cb) || count > (cb - 32) / 16)
            break;
        std::vector<QRectF> rects;
        for (uint32_t i = 0; i < count; ++i)
            rects.push_back(Rect32(r, data + 32 + 16 * size_t(i)));
        pl.FillRegion(rects, fill ? std::optional<uint32_t>(r.U32(28)) : std::nullopt);
        break;
    }
    case U_EMR_GRADIENTFILL: {
        // The vertex count is at 24, the rectangle or triangle count at 28 and the mode at 32.
        // Vertices take 16 bytes each from 36, and the index list follows them.
        const uint32_t nVer = r.U32(24);
        const uint32_t nTri = r.U32(28);
        const uint32_t mode = r.U32(32);
        if (nVer > kMaxPoints || nTri > kMaxPoints || !r.Has(36, size_t(nVer) * 16))
            break;
        const size_t at = 36 + size_t(nVer) * 16;
        auto vertex = [&](uint32_t i, QPointF& p, uint32_t& c) {
            const size_t o = 36 + size_t(i) * 16;
            p = QPointF(r.I32(o), r.I32(o + 4));
            // Each channel is a 16-bit value at 8, 10 and 12, and its high byte becomes the 8-bit
            // colour, with red in the lowest byte; for example, red 0xFF00 gives 0xFF.
            c = static_cast<uint32_t>(r.U16(o + 8) >> 8) | (static_cast<uint32_t>(r.U16(o + 10) >> 8) << 8)
                | (static_cast<uint32_t>(r.U16(o + 12) >> 8) << 16);
        };
        // Modes 0 and 1 fill the box between two vertices, with the colour changing along x or
        // along y; any higher mode takes triangles.
        if (mode <= 1) {
            if (!r.Has(at, size_t(nTri) * 8))
                break;
            for (uint32_t i = 0; i < nTri; ++i) {
                const uint32_t a = r.U32(at + 8 * size_t(i));
                const uint32_t b = r.U32(at + 8 * size_t(i) + 4);
                // An index past the vertex list drops only that rectangle.
                if (a >= nVer || b >= nVer)
                    continue;
                QPointF pa, pb;
                uint32_t ca = 0, cb = 0;
                vertex(a, pa, ca);
                vertex(b, pb, cb);
                // Bands of solid colour from one edge to the other.
                const QRectF box = QRectF(pa, pb).normalized();
                constexpr int kBands = 64;
                // The save and relative restore around the bands return the file's own pen and
                // brush selection afterwards.
                pl.SaveDC();
                pl.SelectObject(0x80000008u);  // no outline
                for (int k = 0; k < kBands; ++k) {
                    // Each band takes the colour at its midpoint; for example, band 0 mixes at t =
                    // 1/128.
                    const double t = (k + 0.5) / kBands;
                    auto mix = [&](int shift) {
                        const double x = ((ca >> shift) & 0xFF) * (1 - t) + ((cb >> shift) & 0xFF) * t;
                        return static_cast<uint32_t>(std::clamp(RoundHalfEven(x), 0, 255)) << shift;
                    };
                    MetafilePlayer::BrushSpec bs;
                    bs.color = mix(0) | mix(8) | mix(16);
                    // Each band's brush is created, selected, used and deleted in turn, so at most
                    // one extra object exists at a time. A negative slot means there is no room
                    // and ends the bands.
                    const int slot = pl.AddBrush(bs);
                    if (slot < 0)
                        break;
                    pl.SelectObject(static_cast<uint32_t>(slot));
                    QRectF band = box;
                    if (mode == 0)
                        band = QRectF(box.left() + box.width() * k / kBands, box.top(), box.width() / kBands + 1, box.height());
                    else
                        band = QRectF(box.left(), box.top() + box.height() * k / kBands, box.width(), box.height() / kBands + 1);
                    pl.Rectangle(band);
                    pl.DeleteObject(static_cast<uint32_t>(slot));
                }
                pl.RestoreDC(-1);
            }
        } else {
            if (!r.Has(at, size_t(nTri) * 12))
                break;
            pl.SaveDC();
            pl.SelectObject(0x80000008u);
            for (uint32_t i = 0; i < nTri; ++i) {
                std::vector<QPointF> tri;
                // A triangle is filled flat with the mean of its three vertex colours, each
                // channel on its own; for example, reds 255, 0 and 0 give 85.
                uint64_t sum[3] = {0, 0, 0};
                bool ok = true;
                for (int j = 0; j < 3; ++j) {
                    const uint32_t idx = r.U32(at + 12 * size_t(i) + 4 * size_t(j));
                    // An index past the vertex list skips that triangle only.
                    if (idx >= nVer) {
                        ok = false;
                        break;
                    }
                    QPointF p;
                    uint32_t c = 0;
                    vertex(idx, p, c);
                    tri.push_back(p);
                    for (int ch = 0; ch < 3; ++ch)
                        sum[ch] += (c >> (8 * ch)) & 0xFF;
                }
                if (!ok)
                    continue;
                MetafilePlayer::BrushSpec bs;
                bs.color = static_cast<uint32_t>(sum[0] / 3) | static_cast<uint32_t>(sum[1] / 3) << 8
                    | static_cast<uint32_t>(sum[2] / 3) << 16;
                const int slot = pl.AddBrush(bs);
                if (slot < 0)
                    break;
                pl.SelectObject(static_cast<uint32_t>(slot));
                pl.Polygon(tri);
                pl.DeleteObject(static_cast<uint32_t>(slot));
            }
            pl.RestoreDC(-1);
        }
        break;
    }
    default:
        break;  // comments, palettes, colour management: nothing to draw
    }
}

// Walks the file first, so only files that pass the framing and size checks are drawn. The header
// is read again here because WalkEmf does not return it, and it cannot fail after a successful
// walk.
QImage RenderEmf(const QByteArray& bytes, QSize size)
{
    MetafileReader::Info info;
    if (!WalkEmf(bytes, info, nullptr))
        return {};
    const View v(bytes.constData(), static_cast<size_t>(bytes.size()));
    EmfHeader h;
    ReadEmfHeader(v, h);
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    if (img.isNull())
        return img;
    img.fill(Qt::transparent);
    // The frame in device units is the picture.
    double pxPerMmX = 0.0, pxPerMmY = 0.0;
    // Pixels per millimetre come from the reference device, or from 96 per inch (about 3.78 per
    // mm) when the header gives none.
    if (h.mm.width() > 0 && h.mm.height() > 0 && h.device.width() > 0 && h.device.height() > 0) {
        pxPerMmX = double(h.device.width()) / h.mm.width();
        pxPerMmY = double(h.device.height()) / h.mm.height();
    } else {
        pxPerMmX = pxPerMmY = 96.0 / 25.4;
    }
    QRectF dev;
    const double fw = double(h.frame.right()) - h.frame.left() + 1;
    const double fh = double(h.frame.bottom()) - h.frame.top() + 1;
    // The frame in hundredths of a millimetre times pixels per millimetre gives device pixels; for
    // example, 21000 wide at 3.78 is about 794. Without a usable frame, the inclusive bounds are
    // used directly.
    if (fw > 1 && fh > 1)
        dev = QRectF(h.frame.left() / 100.0 * pxPerMmX, h.frame.top() / 100.0 * pxPerMmY, fw / 100.0 * pxPerMmX,
                     fh / 100.0 * pxPerMmY);
    else
        dev = QRectF(h.bounds.left(), h.bounds.top(), double(h.bounds.right()) - h.bounds.left() + 1,
                     double(h.bounds.bottom()) - h.bounds.top() + 1);
    if (!(dev.width() > 0.0 && dev.height() > 0.0))
        return {};
    // Moves the frame's corner to the origin, then scales it to the image; for example, 794 device
    // pixels onto a 397-pixel image is a factor of 0.5.
    const QTransform deviceToImage = QTransform::fromTranslate(-dev.left(), -dev.top())
        * QTransform::fromScale(size.width() / dev.width(), size.height() / dev.height());
    QPainter painter(&img);
    {
        MetafilePlayer pl(painter, deviceToImage);
        pl.SetDeviceResolution(pxPerMmX, pxPerMmY);
        size_t off = 0;
        // Framing is checked again rather than trusted, and a bad length here simply stops the
        // drawing.
        while (v.Has(off, 8)) {
            const uint32_t type = v.U32(off);
            const uint32_t rs = v.U32(off + 4);
            if (rs < 8 || !v.Has(off, rs))
                break;
            const View r(v.At(off), rs);
            if (RecordPlayable(r, type))
                PlayEmfRecord(pl, r, type);
            off += rs;
            // Play stops at EOF or when the player reports it is over budget; the over-budget case
            // returns an empty image.
            if (type == U_EMR_EOF || pl.OverBudget())
                break;
        }
        if (pl.OverBudget())
            return {};
    }
    painter.end();
    return img;
}

// ---------------------------------------------------------------- WMF

struct WmfLayout {
    size_t start = 0;     // first record after the headers
    bool placeable = false;
    QRectF bbox;          // logical units
    // Logical units per inch from the placeable header; it stays 1440 when there is no placeable
    // header or the header holds 0.
    double inch = 1440.0;
    bool drawnBox = false;  // bbox is the box of the drawing (no size given)
};

// What the size pass keeps of the device context for text: the fonts of
// the object table (a new object takes the lowest free slot), the height
// of the selected one and the text alignment.
class WmfTextContext {
public:
    // Updates fonts, selection and alignment from one record. It must see every record in order,
    // because the slots depend on the order in which objects are created and deleted.
    void Track(const View& r, uint16_t fn);
    // The box a text of n bytes at this point covers, estimated from the
    // font's height (an em): an em for every byte, which no Latin letter
    // passes and a Chinese character of two bytes fills half, and an em and
    // a quarter for the ascent and descent.
    QRectF TextBox(QPointF at, size_t n) const;

private:
    // One object-table entry; only font entries carry a height.
    struct Slot {
        bool used = false;
        bool font = false;
        double height = 0.0;  // logical units, 0 the default
    };
    void Add(bool font, double height);
    std::vector<Slot> slots_;
    // Height of the selected font, 0 until a font is selected; TextBox then uses the player's
    // default height.
    double height_ = 0.0;
    uint16_t align_ = 0;
};

// Declared ahead because WalkWmf calls it before it is defined.
void GrowWmfBounds(const View& r, uint16_t fn, const WmfTextContext& text, std::optional<QRectF>& box);

// The size pass for WMF. It checks the headers and each record up to the end record, tracks text
// state and the box of what is drawn, and takes the size from the placeable header, else the first
// window extent, else the drawn box.
bool WalkWmf(const QByteArray& bytes, MetafileReader::Info& info, WmfLayout& lay, QString* why)
{
    const View v(bytes.constData(), static_cast<size_t>(bytes.size()));
    auto fail = [&](const char* reason) {
        if (why)
            *why = QString::fromLatin1(reason);
        return false;
    };
    if (v.Size() < kWmfHeaderSize)
        return fail("truncated");
    U_WMRPLACEABLE placeable{};
    U_WMRHEADER header{};
    // The library parses both headers; only its byte count is used, as a check that the headers
    // fit in the data.
    const int used = wmfheader_get(bytes.constData(), bytes.constData() + bytes.size(), &placeable, &header);
    if (used <= 0 || static_cast<size_t>(used) > v.Size())
        return fail("header");
    lay.placeable = v.U32(0) == kPlaceableKey;
    const size_t base = lay.placeable ? kPlaceableSize : 0;
    const uint16_t headerWords = v.U16(base + 2);
    // The standard header must have type 1 or 2 at 0 and a header size of 9 words at 2.
    if (headerWords != 9 || (v.U16(base) != 1 && v.U16(base) != 2))
        return fail("header");
    // The size in the header counts the file from the standard header, or
    // (as some writers make it) from the placeable header.
    const uint64_t fileWords = uint64_t(v.U16(base + 6)) | (uint64_t(v.U16(base + 8)) << 16);
    // For example, a 1000-byte placeable file whose size says 500 words fails the first test,
    // since 22 + 1000 exceeds the data, but passes the second, since 1000 fits.
    if (base + fileWords * 2 > v.Size() && !(lay.placeable && fileWords * 2 <= v.Size()))
        return fail("truncated");
    lay.start = base + kWmfHeaderSize;
    size_t off = lay.start;
    uint32_t count = 0;
    QSizeF windowExt;
    std::optional<QRectF> drawn;
    WmfTextContext text;
    while (true) {
        if (!v.Has(off, 6))
            return fail("truncated");
        // A WMF record starts with its size in 16-bit words, a 32-bit value, then its function at
        // 4; 3 words is the smallest record, the head alone.
        const uint64_t words = v.U32(off);
        const uint16_t fn = v.U16(off + 4);
        if (words < 3 || !v.Has(off, words * 2))
            return fail("truncated");
        // Each record must also pass the library's record check; unlike EMF, one damaged record
        // fails the whole file.
        if (U_WMRRECSAFE_get(v.At(off), bytes.constData() + bytes.size()) == 0)
            return fail("damaged record");
        // Only the first record that RenderWmf plays as SetWindowExt counts; its y comes before
        // its x, and signs are dropped.
        if (fn == 0x020C && windowExt.isEmpty())
            windowExt = QSizeF(std::abs(v.I16(off + 8)), std::abs(v.I16(off + 6)));
        const View r(v.At(off), static_cast<size_t>(words * 2));
        text.Track(r, fn);
        GrowWmfBounds(r, fn, text, drawn);
        ++count;
        off += words * 2;
        // Function 0 is the end record; it is counted and ends the walk.
        if (fn == 0x0000)
            break;
    }
    info.kind = MetafileReader::Kind::Wmf;
    info.records = count;
    if (lay.placeable) {
        // The placeable bounds are 16-bit values at 6 to 12, and the units per inch are at 14. For
        // example, a 0 to 2880 box at 1440 units per inch is 2 inches, or 5080 hundredths.
        const int16_t l = v.I16(6), t = v.I16(8), r = v.I16(10), b = v.I16(12);
        lay.inch = v.U16(14) ? v.U16(14) : 1440.0;
        lay.bbox = QRectF(QPointF(l, t), QPointF(r, b));
        info.widthHimetric = TryRoundHalfEven(std::abs(double(r) - l) * 2540.0 / lay.inch).value_or(0);
        info.heightHimetric = TryRoundHalfEven(std::abs(double(b) - t) * 2540.0 / lay.inch).value_or(0);
    } else if (!windowExt.isEmpty()) {
        // The window is taken in twips, 1440 to the inch; for example, a width of 14400 gives
        // 25400.
        info.widthHimetric = TryRoundHalfEven(windowExt.width() * 2540.0 / 1440.0).value_or(0);
        info.heightHimetric = TryRoundHalfEven(windowExt.height() * 2540.0 / 1440.0).value_or(0);
    } else if (drawn && drawn->width() > 0.0 && drawn->height() > 0.0) {
        // Neither header nor window: the box of what it draws, in twips.
        lay.bbox = *drawn;
        lay.drawnBox = true;
        info.widthHimetric = TryRoundHalfEven(drawn->width() * 2540.0 / 1440.0).value_or(0);
        info.heightHimetric = TryRoundHalfEven(drawn->height() * 2540.0 / 1440.0).value_or(0);
    }
    if (info.widthHimetric <= 0 || info.heightHimetric <= 0)
        return fail("no size");
    return true;
}

QRectF Rect16(const View& v, size_t off)
{
    // bottom, right, top, left
    return QRectF(QPointF(v.I16(off + 6), v.I16(off + 4)), QPointF(v.I16(off + 2), v.I16(off)));
}

// Reads the 16-bit font block: height at 0, escapement at 4, weight at 8, the style bytes and
// character set at 10 to 13, and the face as 8-bit text from 18, at most 32 bytes and never past
// end.
MetafilePlayer::FontSpec LogFont16(const View& v, size_t off, size_t end)
{
    MetafilePlayer::FontSpec f;
    f.height = v.I16(off);
    f.escapement = v.I16(off + 4);
    f.weight = v.I16(off + 8);
    f.italic = v.U8(off + 10) != 0;
    f.underline = v.U8(off + 11) != 0;
    f.strikeOut = v.U8(off + 12) != 0;
    f.charSet = v.U8(off + 13);
    QByteArray face;
    for (size_t i = off + 18; i < end && i < off + 18 + 32; ++i) {
        const uint8_t c = v.U8(i);
        if (c == 0)
            break;
        face.append(static_cast<char>(c));
    }
    // The face is decoded with the font's own character set.
    f.face = Text8(face, f.charSet);
    return f;
}

// A packed bitmap (header, colours, pixels in one run) from `dib` to the
// end of the record.
QImage PackedDib(const View& r, size_t dib)
{
    const size_t end = r.Size();
    const uint32_t hs = r.U32(dib);
    // hs is compared with end first, so end - hs cannot wrap.
    if (hs < 12 || hs > end || dib > end - hs)
        return {};
    const uint16_t bpp = hs == 12 ? r.U16(dib + 10) : r.U16(dib + 14);
    const uint32_t used = hs >= 40 ? r.U32(dib + 32) : 0;
    if (bpp > 32 || used > 65536)
        return {};
    // The colour count is the used count when one is given, else 2^bpp at 8 bits and below; for
    // example, 4 bpp with used 0 has 16 entries.
    const size_t colours = bpp <= 8 ? (used ? used : (size_t(1) << bpp)) : 0;
    // A 40-byte header with compression 3 is followed by three 4-byte colour masks.
    const size_t masks = (hs == 40 && r.U32(dib + 16) == 3) ? 12 : 0;
    // A 12-byte header has 3-byte colour entries and the others 4-byte; for example, 8 bpp with a
    // 40-byte header gives 40 + 256 * 4 = 1064.
    const size_t cbBmi = hs + masks + colours * (hs == 12 ? 3 : 4);
    if (cbBmi > end - dib)
        return {};
    // The pixels run from just after the colours to the end of the record.
    return DecodeDib(r, dib, cbBmi, dib + cbBmi, end - dib - cbBmi, false);
}

// Maps one WMF record to player calls. Parameters start at 6, after the 4-byte size and 2-byte
// function, in reverse order, so a point's y comes before its x. charSet carries the last created
// font's character set to the text records that follow.
void PlayWmfRecord(MetafilePlayer& pl, const View& r, uint16_t fn, int& charSet)
{
    const size_t end = r.Size();
    switch (fn) {
    case 0x0201: pl.SetBkColor(r.U32(6)); break;
    case 0x0102: pl.SetBkMode(r.U16(6)); break;
    case 0x0106: pl.SetPolyFillMode(r.U16(6)); break;
    case 0x012E: pl.SetTextAlign(r.U16(6)); break;
    case 0x0209: pl.SetTextColor(r.U32(6)); break;
    case 0x020B: pl.SetWindowOrg(QPointF(r.I16(8), r.I16(6))); break;
    case 0x020C: pl.SetWindowExt(QSizeF(r.I16(8), r.I16(6))); break;
    case 0x020F: pl.OffsetWindowOrg(QPointF(r.I16(8), r.I16(6))); break;
    case 0x0103: pl.SetMapMode(r.U16(6)); break;
    case 0x020D: pl.SetViewportOrg(QPointF(r.I16(8), r.I16(6))); break;
    case 0x020E: pl.SetViewportExt(QSizeF(r.I16(8), r.I16(6))); break;
    case 0x0211: pl.OffsetViewportOrg(QPointF(r.I16(8), r.I16(6))); break;
    // The four scale values are read from the end of the record backwards.
    case 0x0412: pl.ScaleViewportExt(r.I16(12), r.I16(10), r.I16(8), r.I16(6)); break;
    case 0x0410: pl.ScaleWindowExt(r.I16(12), r.I16(10), r.I16(8), r.I16(6)); break;
    case 0x0213: pl.LineTo(QPointF(r.I16(8), r.I16(6))); break;
    case 0x0214: pl.MoveTo(QPointF(r.I16(8), r.I16(6))); break;
    case 0x0415: pl.ExcludeClipRect(Rect16(r, 6)); break;
    case 0x0416: pl.IntersectClipRect(Rect16(r, 6)); break;
    case 0x0817:
    case 0x0830:
    case 0x081A: {
        const int kind = fn == 0x0830 ? 1 : fn == 0x081A ? 2 : 0;
        // The box is at 14, and the two radial end points come before it, the second one first.
        pl.Arc(Rect16(r, 14), QPointF(r.I16(12), r.I16(10)), QPointF(r.I16(8), r.I16(6)), kind);
        break;
    }
    case 0x0418: pl.Ellipse(Rect16(r, 6)); break;
    case 0x041B: pl.Rectangle(Rect16(r, 6)); break;
    case 0x061C: pl.RoundRect(Rect16(r, 10), QSizeF(r.I16(8), r.I16(6))); break;
    // The 32-bit raster operation is at 6, then height, width, y and x.
    case 0x061D: pl.PatBlt(QRectF(r.I16(16), r.I16(14), r.I16(12), r.I16(10)), r.U32(6)); break;
    case 0x001E: pl.SaveDC(); break;
    case 0x0127: pl.RestoreDC(r.I16(6)); break;
    case 0x041F: pl.SetPixel(QPointF(r.I16(12), r.I16(10)), r.U32(6)); break;
    case 0x0324:
    case 0x0325: {
        const uint16_t n = r.U16(6);
        // A count that does not fit gives an empty list, so nothing is drawn.
        const std::vector<QPointF> pts = Points16(r, 8, n);
        if (fn == 0x0324)
            pl.Polygon(pts);
        else
            pl.Polyline(pts);
        break;
    }
    case 0x0538: {
        const uint16_t nPolys = r.U16(6);
        if (!r.Has(8, size_t(nPolys) * 2))
            break;
        std::vector<std::vector<QPointF>> polys;
        size_t at = 8 + size_t(nPolys) * 2;
        for (uint16_t i = 0; i < nPolys; ++i) {
            const uint16_t n = r.U16(8 + 2 * size_t(i));
            // A figure that runs past the record ends the whole record; none of the figures read
            // so far is drawn.
            if (!r.Has(at, size_t(n) * 4))
                return;
            polys.push_back(Points16(r, at, n));
            at += size_t(n) * 4;
        }
        pl.PolyPolygon(polys);
        break;
    }
    case 0x012D: pl.SelectObject(r.U16(6)); break;
    case 0x01F0: pl.DeleteObject(r.U16(6)); break;
    case 0x012C:
        // Only object 0 is acted on, as a clip reset; any other region is not applied.
        if (r.U16(6) == 0)
            pl.ResetClip();
        break;
    case 0x02FA: {
        MetafilePlayer::PenSpec p;
        p.style = r.U16(6);
        p.width = r.I16(8);
        if (p.width > 0.0)
            p.style |= 0x00010000u;
        p.color = r.U32(12);
        // WMF creation records carry no slot number, so the player assigns one.
        pl.AddPen(p);
        break;
    }
    case 0x02FC: {
        MetafilePlayer::BrushSpec b;
        b.style = r.U16(6);
        b.color = r.U32(8);
        b.hatch = r.U16(12);
        pl.AddBrush(b);
        break;
    }
    case 0x0142: {
        MetafilePlayer::BrushSpec b;
        b.style = 6;
        b.pattern = PackedDib(r, 10);
        // A pattern that cannot be decoded becomes a brush of style 0.
        if (b.pattern.isNull())
            b.style = 0;
        pl.AddBrush(b);
        break;
    }
    case 0x01F9: {  // a device-dependent pattern: grey
        MetafilePlayer::BrushSpec b;
        b.color = 0x808080;
        pl.AddBrush(b);
        break;
    }
    case 0x02FB: {
        const MetafilePlayer::FontSpec f = LogFont16(r, 6, end);
        // Kept for the text records that follow, so their bytes decode with the last created
        // font's set.
        charSet = f.charSet;
        pl.AddFont(f);
        break;
    }
    case 0x00F7:  // palette
    case 0x06FF:  // region
        // Palettes and regions are not drawn but still take a slot, so later object numbers line
        // up with the file's.
        pl.AddPlaceholder();
        break;
    case 0x0521: {
        const uint16_t n = r.U16(6);
        if (!r.Has(8, n))
            break;
        // The string is padded to an even length; for example, 5 bytes take 6, so the y and x
        // after it start at 14.
        const size_t after = 8 + ((size_t(n) + 1) & ~size_t(1));
        const QString text = Text8(QByteArray(r.At(8), n), charSet);
        pl.TextOut(QPointF(r.I16(after + 2), r.I16(after)), text, {}, 0, QRectF());
        break;
    }
    case 0x0A32: {
        const QPointF at(r.I16(8), r.I16(6));
        const uint16_t n = r.U16(10);
        const uint16_t options = r.U16(12);
        size_t s = 14;
        QRectF rect;
        // Either of the two option bits means a rectangle of four 16-bit values comes before the
        // string.
        if (options & 0x0006) {
            rect = QRectF(QPointF(r.I16(14), r.I16(16)), QPointF(r.I16(18), r.I16(20)));
            s += 8;
        }
        if (!r.Has(s, n))
            break;
        const QString text = Text8(QByteArray(r.At(s), n), charSet);
        std::vector<double> dx;
        // Advances follow the padded string, one 16-bit value per byte; they are kept only when
        // the decoded text has one unit per byte.
        const size_t dxAt = s + ((size_t(n) + 1) & ~size_t(1));
        if (r.Has(dxAt, size_t(n) * 2) && text.size() == n)
            for (uint16_t i = 0; i < n; ++i)
                dx.push_back(r.I16(dxAt + 2 * size_t(i)));
        pl.TextOut(at, text, dx, options, rect);
        break;
    }
    case 0x0940:
    case 0x0B41: {
        // With no bitmap the record is one word shorter than its function
        // says, and fills with the brush.
        const bool stretch = fn == 0x0B41;
        // The bitmap-less form is the function's high byte plus 3 words; for example, 0x0B41 gives
        // 14 words, 28 bytes.
        const bool noBitmap = r.Size() / 2 == static_cast<size_t>((fn >> 8) + 3);
        const uint32_t rop = r.U32(6);
        QRectF src, dest;
        size_t dib = 0;
        if (stretch) {
            src = QRectF(r.I16(16), r.I16(14), r.I16(12), r.I16(10));
            // Without a bitmap the destination sits one word later, so the offsets shift by 2.
            const size_t d = noBitmap ? 20 : 18;
            dest = QRectF(r.I16(d + 6), r.I16(d + 4), r.I16(d + 2), r.I16(d));
            dib = 26;
        } else {
            const size_t d = noBitmap ? 16 : 14;
            dest = QRectF(r.I16(d + 6), r.I16(d + 4), r.I16(d + 2), r.I16(d));
            src = QRectF(r.I16(12), r.I16(10), dest.width(), dest.height());
            dib = 22;
        }
        if (noBitmap) {
            pl.PatBlt(dest, rop);
            break;
        }
        const QImage pic = PackedDib(r, dib);
        if (!pic.isNull()) {
            // Source rows count from the bottom of the bitmap.
            src.moveTop(pic.height() - src.top() - src.height());
            pl.DrawImage(dest, pic, src, rop);
        }
        break;
    }
    // The source and destination rectangles are stored in reverse order, and the packed bitmap
    // starts at 28.
    case 0x0F43: {
        const uint32_t rop = r.U32(6);
        QRectF src(r.I16(18), r.I16(16), r.I16(14), r.I16(12));
        const QRectF dest(r.I16(26), r.I16(24), r.I16(22), r.I16(20));
        const QImage pic = PackedDib(r, 28);
        if (pic.isNull())
            break;
        src.moveTop(pic.height() - src.top() - src.height());
        pl.DrawImage(dest, pic, src, rop);
        break;
    }
    default:
        break;  // palettes, escapes, modes without a drawing of their own
    }
}

// Takes the lowest unused slot and appends one when all are in use; once kMaxObjects slots exist
// and all are used, the new object is not tracked.
void WmfTextContext::Add(bool font, double height)
{
    size_t i = 0;
    while (i < slots_.size() && slots_[i].used)
        ++i;
    if (i == slots_.size()) {
        if (slots_.size() >= MetafilePlayer::kMaxObjects)
            return;
        slots_.emplace_back();
    }
    slots_[i] = {true, font, height};
}

void WmfTextContext::Track(const View& r, uint16_t fn)
{
    switch (fn) {
    // The absolute value is taken, so a negative height also gives a size.
    case 0x02FB: Add(true, std::abs(double(r.I16(6)))); break;  // CreateFontIndirect
    case 0x02FA:  // pens, brushes, palettes, regions
    case 0x02FC:
    case 0x0142:
    case 0x01F9:
    case 0x00F7:
    case 0x06FF: Add(false, 0.0); break;
    case 0x012D:  // SelectObject
        // Selecting a font sets the current height; selecting any other object, such as a pen,
        // leaves the height unchanged.
        if (const uint16_t i = r.U16(6); i < slots_.size() && slots_[i].used && slots_[i].font)
            height_ = slots_[i].height;
        break;
    case 0x01F0:  // DeleteObject
        // Deleting frees the slot for the next object, but the height already selected stays.
        if (const uint16_t i = r.U16(6); i < slots_.size())
            slots_[i] = Slot{};
        break;
    case 0x012E: align_ = r.U16(6); break;  // SetTextAlign
    default: break;
    }
}

QRectF WmfTextContext::TextBox(QPointF at, size_t n) const
{
    // For example, a 200-unit font and 5 bytes give a box 1000 wide and 250 tall.
    const double em = height_ > 0.0 ? height_ : MetafilePlayer::kDefaultFontHeight;
    const double w = double(n) * em;
    const double h = 1.25 * em;
    double x = at.x(), y = at.y();
    // For example, centring a box 1000 wide at x 500 makes it start at 0.
    if ((align_ & 6) == 6)  // centred
        x -= w / 2.0;
    else if (align_ & 2)  // right
        x -= w;
    // The baseline setting lifts the box by one em, and the bottom setting by its whole height.
    if ((align_ & 24) == 24)  // on the baseline
        y -= em;
    else if (align_ & 8)  // bottom
        y -= h;
    return QRectF(x, y, w, h);
}

// Widens box by the points a drawing record places (its logical units),
// and by the estimated box of a text.
void GrowWmfBounds(const View& r, uint16_t fn, const WmfTextContext& text, std::optional<QRectF>& box)
{
    std::vector<QPointF> pts;
    auto rect = [&](size_t off) {
        const QRectF q = Rect16(r, off);
        pts = {q.topLeft(), q.bottomRight()};
    };
    auto textBox = [&](QPointF at, size_t n) {
        const QRectF q = text.TextBox(at, n);
        pts = {q.topLeft(), q.bottomRight()};
    };
    switch (fn) {
    case 0x0213:
    case 0x0214: pts = {QPointF(r.I16(8), r.I16(6))}; break;
    case 0x0521: {  // TextOut: the string, then the point
        const uint16_t n = r.U16(6);
        const size_t after = 8 + ((size_t(n) + 1) & ~size_t(1));
        textBox(QPointF(r.I16(after + 2), r.I16(after)), n);
        break;
    }
    case 0x0A32: textBox(QPointF(r.I16(8), r.I16(6)), r.U16(10)); break;  // ExtTextOut
    case 0x0418:
    case 0x041B: rect(6); break;
    case 0x061C: rect(10); break;
    case 0x0817:
    case 0x0830:
    case 0x081A: rect(14); break;
    case 0x0324:
    case 0x0325: pts = Points16(r, 8, r.U16(6)); break;
    case 0x0538: {
        const uint16_t nPolys = r.U16(6);
        size_t at = 8 + size_t(nPolys) * 2;
        // Has(at, 0) stops the loop as soon as the figure data would start past the record.
        for (uint16_t i = 0; i < nPolys && r.Has(at, 0); ++i) {
            const uint16_t n = r.U16(8 + 2 * size_t(i));
            if (!r.Has(at, size_t(n) * 4))
                break;
            const std::vector<QPointF> more = Points16(r, at, n);
            pts.insert(pts.end(), more.begin(), more.end());
            at += size_t(n) * 4;
        }
        break;
    }
    default: break;
    }
    // Any read past the record leaves the box as it is, so that the zeros from such reads do not
    // pull it toward the origin.
    if (r.Overrun())
        return;
    for (const QPointF& p : pts) {
        if (!box) {
            // The first point starts a box of size zero at that point.
            box = QRectF(p, QSizeF(0, 0));
            continue;
        }
        box->setCoords(std::min(box->left(), p.x()), std::min(box->top(), p.y()), std::max(box->right(), p.x()),
                       std::max(box->bottom(), p.y()));
    }
}

// Walks the file to get its layout, then replays the records after the headers until the end
// record, a bad record length, or an over-budget player.
QImage RenderWmf(const QByteArray& bytes, QSize size)
{
    MetafileReader::Info info;
    WmfLayout lay;
    if (!WalkWmf(bytes, info, lay, nullptr))
        return {};
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    if (img.isNull())
        return img;
    img.fill(Qt::transparent);
    const View v(bytes.constData(), static_cast<size_t>(bytes.size()));
    QPainter painter(&img);
    {
        // The identity transform is used here; the mapping onto the image comes from
        // SetFrameToImage or SetWindowToImage below.
        MetafilePlayer pl(painter, QTransform());
        const QRectF image(QPointF(0, 0), QSizeF(size));
        if (lay.placeable || lay.drawnBox) {
            // The box is the picture's window and viewport until the file
            // sets its own; a y-up window or viewport turns it over. Metric
            // mapping modes count the box's units to the inch.
            pl.SetDeviceResolution(lay.inch / 25.4, lay.inch / 25.4);
            pl.SetFrameToImage(lay.bbox, image);
        } else {
            // Only the file's window gives the size: it maps onto the picture.
            pl.SetWindowToImage(image);
        }
        // Text before any font record is decoded with character set 1, that is code page 936.
        int charSet = 1;
        size_t off = lay.start;
        while (v.Has(off, 6)) {
            const uint64_t words = v.U32(off);
            const uint16_t fn = v.U16(off + 4);
            // Framing is checked again, and a bad length stops the drawing.
            if (words < 3 || !v.Has(off, words * 2))
                break;
            const View r(v.At(off), static_cast<size_t>(words * 2));
            if (fn == 0x0000)
                break;
            PlayWmfRecord(pl, r, fn, charSet);
            off += words * 2;
            if (pl.OverBudget())
                return {};
        }
    }
    painter.end();
    return img;
}

}  // namespace

// Looks only at the header bytes. EMF is recognised by the header record type and the signature at
// 40; WMF by the placeable key, or by a standard header with type 1 or 2, a header size of 9
// words, and one of two values at 4.
MetafileReader::Kind MetafileReader::Detect(const QByteArray& bytes)
{
    const View v(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (v.Size() >= 44 && v.U32(0) == U_EMR_HEADER && v.U32(40) == kEmfSignature)
        return Kind::Emf;
    if (v.Size() >= 4 && v.U32(0) == kPlaceableKey)
        return Kind::Wmf;
    if (v.Size() >= kWmfHeaderSize && (v.U16(0) == 1 || v.U16(0) == 2) && v.U16(2) == 9
        && (v.U16(4) == 0x0100 || v.U16(4) == 0x0300))
        return Kind::Wmf;
    return Kind::None;
}

bool MetafileReader::Probe(const QByteArray& bytes, Info& info, QString* why)
{
    // info is reset first, so a failed probe leaves no values from an earlier call; the WMF layout
    // is computed and then discarded.
    info = Info{};
    switch (Detect(bytes)) {
    case Kind::Emf:
        return WalkEmf(bytes, info, why);
    case Kind::Wmf: {
        WmfLayout lay;
        return WalkWmf(bytes, info, lay, why);
    }
    default:
        if (why)
            *why = QStringLiteral("not a metafile");
        return false;
    }
}

QImage MetafileReader::Render(const QByteArray& bytes, QSize size)
{
    // An empty requested size gives an empty image before any parsing.
    if (size.isEmpty())
        return {};
    switch (Detect(bytes)) {
    case Kind::Emf: return RenderEmf(bytes, size);
    case Kind::Wmf: return RenderWmf(bytes, size);
    default: return {};
    }
}
