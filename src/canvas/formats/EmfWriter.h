#pragma once
// Builds an enhanced metafile (EMF) record by record in memory, after the
// public record layout: every record is a 32-bit type, a 32-bit size (a
// multiple of four) and its fields, little-endian; the file starts with the
// header record and ends with the end-of-file record. Coordinates are 32-bit
// logical units; the writer uses the default mapping (logical units are the
// units of the reference device), so the caller picks a reference device
// whose pixel is the logical unit it wants.
//
// Objects (pens, brushes) get the lowest free slot of the object table;
// DeleteObject frees it. Finish() writes the header with the file's size,
// record count, table size and bounds.
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <span>
#include <vector>

class EmfWriter {
public:
    // Record types written here.
    enum Record : uint32_t {
        kHeader = 1,
        kPolyBezier = 2,
        kPolygon = 3,
        kPolyline = 4,
        kPolyBezierTo = 5,
        kPolylineTo = 6,
        kPolyPolygon = 8,
        kEof = 14,
        kSetMapMode = 17,
        kSetBkMode = 18,
        kSetPolyFillMode = 19,
        kMoveToEx = 27,
        kIntersectClipRect = 30,
        kSaveDC = 33,
        kRestoreDC = 34,
        kModifyWorldTransform = 36,
        kSelectObject = 37,
        kCreatePen = 38,
        kCreateBrushIndirect = 39,
        kDeleteObject = 40,
        kLineTo = 54,
        kBeginPath = 59,
        kEndPath = 60,
        kCloseFigure = 61,
        kFillPath = 62,
        kStrokeAndFillPath = 63,
        kStrokePath = 64,
        kSelectClipPath = 67,
        kStretchDIBits = 81,
        kCreateDibPatternBrushPt = 94,
        kExtCreatePen = 95,
        kAlphaBlend = 114,
    };
    // Stock objects.
    static constexpr uint32_t kNullBrush = 0x80000005;
    static constexpr uint32_t kNullPen = 0x80000008;
    // Pen styles (dash in the low bits) and the geometric pen with round
    // ends and joins.
    static constexpr uint32_t kPenGeometric = 0x00010000;
    // Fill modes.
    static constexpr uint32_t kAlternate = 1;
    static constexpr uint32_t kWinding = 2;

    // bounds: the picture in logical (device) units; frame: the same in
    // hundredths of a millimetre; the reference device: its size in pixels
    // and in millimetres.
    EmfWriter(const QRect& bounds, const QRect& frame, QSize devicePixels, QSize deviceMm,
              const QString& description);

    void SetBkModeTransparent();
    void SetPolyFillMode(uint32_t mode);
    void SaveDC();
    void RestoreDC();
    void IntersectClipRect(const QRect& r);
    // Left-multiplies the world transform (x' = m11 x + m21 y + dx, ...).
    void ModifyWorldTransform(const QTransform& m);

    // Objects; each returns its slot in the object table.
    // A pen of width 0 is the thinnest the device draws (cosmetic).
    uint32_t CreatePen(uint32_t dashStyle, int32_t width, uint32_t color);
    uint32_t CreateSolidBrush(uint32_t color);
    // A brush that repeats the picture (pixels of the device).
    uint32_t CreatePatternBrush(const QImage& tile);
    void SelectObject(uint32_t handle);
    void DeleteObject(uint32_t handle);

    // Figures drawn with the selected pen (and brush for closed ones).
    void Polygon(std::span<const QPoint> pts);
    void Polyline(std::span<const QPoint> pts);
    void PolyBezier(std::span<const QPoint> pts);
    void PolyPolygon(const std::vector<QPolygon>& polys);

    // Paths: BeginPath, then figures made of MoveTo, LineTo, PolylineTo,
    // PolyBezierTo and CloseFigure, EndPath, and one of FillPath,
    // StrokePath, StrokeAndFillPath or SelectClipPath (which intersects the
    // clip with the path).
    void BeginPath();
    void MoveTo(QPoint p);
    void LineTo(QPoint p);
    void PolylineTo(std::span<const QPoint> pts);
    void PolyBezierTo(std::span<const QPoint> pts);
    void CloseFigure();
    void EndPath();
    void FillPath();
    void StrokePath();
    void StrokeAndFillPath();
    void SelectClipPath();

    // A picture stretched over dest (logical units): opaque pixels as a
    // 24-bit bitmap; with alpha < 255 or an image with an alpha channel,
    // blended through its alpha (32-bit, premultiplied).
    void DrawImage(const QRect& dest, const QImage& image, int alpha = 255);

    // The whole file.
    QByteArray Finish();
    uint32_t RecordCount() const { return records_ + 1; }

private:
    class Rec;
    void Append(const Rec& r);
    uint32_t TakeSlot();
    void Grow(QPoint p);
    void Grow(std::span<const QPoint> pts);
    QRect PathBounds() const;

    QByteArray body_;
    uint32_t records_ = 0;  // without the header
    std::vector<bool> used_{true};  // slot 0 is the metafile itself
    QRect bounds_;
    QRect frame_;
    QSize devicePixels_;
    QSize deviceMm_;
    QString description_;
    bool pathOpen_ = false;
    bool pathHasPoints_ = false;
    int32_t minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
};
