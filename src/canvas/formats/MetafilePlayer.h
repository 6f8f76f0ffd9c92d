#pragma once
// Plays the drawing calls of a metafile (EMF or WMF) onto a picture: the
// device context of the file (mapping mode, window and viewport, world
// transform, pen, brush, font, colours, fill mode, current position,
// path, clip, saved contexts) and the figures, texts and bitmaps, drawn
// with QPainter in the picture's pixels. The readers of the two formats
// decode the records and call it; it knows nothing of the bytes.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class MetafilePlayer {
public:
    struct PenSpec {
        uint32_t style = 0;   // PS_ style with end cap, join and type bits
        double width = 0.0;   // logical units; 0 the thinnest line
        uint32_t color = 0;   // 0x00BBGGRR
    };
    struct BrushSpec {
        uint32_t style = 0;   // BS_SOLID 0, BS_NULL 1, BS_HATCHED 2, pattern 3, 5, 6
        uint32_t color = 0;
        uint32_t hatch = 0;
        QImage pattern;       // pattern brushes
    };
    struct FontSpec {
        double height = 0.0;  // logical units; negative: the character height
        double escapement = 0.0;  // tenths of a degree
        int weight = 400;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        int charSet = 0;
        QString face;
    };

    // Objects in a file's table beyond this are refused (a damaged count).
    static constexpr size_t kMaxObjects = 65536;
    // The height of the font a file draws text with before it selects one
    // (logical units).
    static constexpr double kDefaultFontHeight = 12.0;

    // The families to draw a face of the file with, first choice first:
    // the face itself, then an installed font of the same widths or, for the
    // Windows Chinese fonts, of the same style, then DejaVu Sans.
    static QStringList FontFamilies(const QString& face);
    // Text in the Symbol font's own codes (bytes 0x20..0xFF, or the same in
    // the private area at 0xF000) as the Unicode characters they show.
    static QString SymbolText(const QString& text);

    // The picture is `painter`'s device. deviceToImage maps the device
    // units of the file to its pixels.
    MetafilePlayer(QPainter& painter, const QTransform& deviceToImage);
    ~MetafilePlayer();

    // ---- mapping of logical units to the device
    void SetMapMode(int mode);
    void SetWindowOrg(QPointF p);
    void SetWindowExt(QSizeF s);
    void SetViewportOrg(QPointF p);
    void SetViewportExt(QSizeF s);
    void OffsetWindowOrg(QPointF d);
    void OffsetViewportOrg(QPointF d);
    void ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
    void ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);
    // Device millimetres per device unit, for the metric mapping modes.
    void SetDeviceResolution(double unitsPerMmX, double unitsPerMmY);
    // The window maps straight onto this picture rectangle whatever the
    // mapping mode (how a WMF is played into a frame).
    void SetWindowToImage(const QRectF& imageRect);
    // A picture whose box is given in logical units (a placeable metafile):
    // the box is both the first window and the first viewport, in anisotropic
    // mode, and the viewport's space maps the box onto imageRect. Records
    // that set the window, the viewport or the mapping mode then act as on
    // a device whose units are those of the box.
    void SetFrameToImage(const QRectF& frame, const QRectF& imageRect);
    void SetWorldTransform(const QTransform& m);
    // mode 1 identity, 2 left-multiply, 3 right-multiply, 4 set.
    void ModifyWorldTransform(const QTransform& m, uint32_t mode);

    // ---- saved contexts: n < 0 pops -n levels, n > 0 returns to level n
    void SaveDC();
    void RestoreDC(int n);

    // ---- objects (the table the file fills)
    // WMF: the lowest free slot takes a new object.
    int AddPen(const PenSpec& p);
    int AddBrush(const BrushSpec& b);
    int AddFont(const FontSpec& f);
    int AddPlaceholder();
    // EMF: objects name their slot.
    void SetPen(uint32_t index, const PenSpec& p);
    void SetBrush(uint32_t index, const BrushSpec& b);
    void SetFont(uint32_t index, const FontSpec& f);
    // Stock objects have the top bit set (EMF).
    void SelectObject(uint32_t index);
    void DeleteObject(uint32_t index);

    // ---- attributes
    void SetTextColor(uint32_t c) { state_.textColor = c; }
    void SetBkColor(uint32_t c) { state_.bkColor = c; }
    void SetBkMode(int mode) { state_.bkOpaque = mode == 2; }
    void SetPolyFillMode(int mode) { state_.winding = mode == 2; }
    void SetTextAlign(uint32_t align) { state_.textAlign = align; }
    void SetArcDirectionClockwise(bool cw) { state_.arcClockwise = cw; }

    // ---- figures (logical units)
    void MoveTo(QPointF p);
    void LineTo(QPointF p);
    void Polyline(const std::vector<QPointF>& pts);
    void PolylineTo(const std::vector<QPointF>& pts);
    void Polygon(const std::vector<QPointF>& pts);
    void PolyPolygon(const std::vector<std::vector<QPointF>>& polys);
    void PolyPolyline(const std::vector<std::vector<QPointF>>& polys);
    void PolyBezier(const std::vector<QPointF>& pts);
    void PolyBezierTo(const std::vector<QPointF>& pts);
    void Rectangle(const QRectF& r);
    void RoundRect(const QRectF& r, QSizeF corner);
    void Ellipse(const QRectF& r);
    // kind 0 arc, 1 chord, 2 pie; the ends are points on the radials.
    void Arc(const QRectF& r, QPointF start, QPointF end, int kind);
    void SetPixel(QPointF p, uint32_t color);
    // Fills with the selected brush (PATCOPY) or black / white.
    void PatBlt(const QRectF& r, uint32_t rop);
    // Fills the rectangles of a region (logical units), with no outline:
    // with the brush object at brushIndex, or the selected brush when none.
    void FillRegion(const std::vector<QRectF>& rects, std::optional<uint32_t> brushIndex);

    // ---- paths
    void BeginPath();
    void EndPath();
    void AbortPath();
    void CloseFigure();
    void FillPath();
    void StrokePath();
    void StrokeAndFillPath();
    // mode: 1 and, 2 or, 3 xor, 4 diff, 5 copy.
    void SelectClipPath(int mode);
    // A region in device units, combined with the clip as SelectClipPath.
    void SelectClipRegion(const QPainterPath& device, int mode);

    // ---- clip (logical rectangles)
    void IntersectClipRect(const QRectF& r);
    void ExcludeClipRect(const QRectF& r);
    void ResetClip();

    // ---- bitmaps: src of the image stretched over dest (logical units)
    void DrawImage(const QRectF& dest, const QImage& image, const QRectF& src, uint32_t rop, int constantAlpha = 255);

    // ---- text at a logical point; dx: advances in logical units (may be empty)
    void TextOut(QPointF p, const QString& text, const std::vector<double>& dx, uint32_t options,
                 const QRectF& rect);

    // ---- work budget
    // Every drawing is charged the pixels of its box within the picture (at
    // least kMinCharge); a filled figure, a text and the outline of a stroke
    // wider than a pixel are charged besides the work of scanning their
    // outline (ScanWork), kScanStepPixels pixels a step. Past a budget of
    // kBudgetCoverages times the picture's pixels (at least kMinBudget)
    // nothing more is drawn and the playback is over budget: a small file
    // that repeats huge or tangled figures cannot hold the program, and no
    // real picture comes near the limit.
    static constexpr int64_t kBudgetCoverages = 256;
    static constexpr int64_t kMinBudget = int64_t{1} << 24;
    static constexpr int64_t kMinCharge = 16;
    // A step of the scan converter (a row or column of an edge walked once)
    // takes about four times as long as blending one pixel of a fill.
    static constexpr double kScanStepPixels = 4.0;
    // The bands of the scan converter: at most this many rows, or as many
    // as hold this many cells.
    static constexpr double kScanBandRows = 20.0;
    static constexpr double kScanBandCells = 160.0;
    bool OverBudget() const { return spent_ > budget_; }

private:
    enum class ObjKind { None, Pen, Brush, Font, Other };
    struct Obj {
        ObjKind kind = ObjKind::None;
        PenSpec pen;
        BrushSpec brush;
        FontSpec font;
    };
    struct State {
        int mapMode = 1;
        QPointF winOrg, vpOrg;
        QSizeF winExt{1, 1}, vpExt{1, 1};
        QTransform world;
        PenSpec pen{0, 0.0, 0};
        BrushSpec brush{0, 0xFFFFFF, 0, {}};
        bool nullPen = false;
        bool nullBrush = false;
        FontSpec font;
        uint32_t textColor = 0;
        uint32_t bkColor = 0xFFFFFF;
        bool bkOpaque = true;
        bool winding = false;
        uint32_t textAlign = 0;
        bool arcClockwise = false;
        QPointF pos;
    };

    QTransform PageToDevice() const;
    QTransform LogicalToImage() const;
    QPointF Map(QPointF p) const { return LogicalToImage().map(p); }
    QPen ImagePen() const;
    // Charges a drawing over imageBox (picture pixels) with scanSteps of
    // the scan converter; false when the budget is spent, and then the
    // drawing is left out.
    bool Spend(const QRectF& imageBox, double scanSteps = 0.0);
    // A filled outline: its box and its ScanWork.
    bool SpendFill(const QPainterPath& imageOutline);
    // The steps the anti-aliasing scan converter of the painter takes to
    // fill this outline (picture pixels) in a picture of these bounds. It
    // cuts the picture's rows into bands, each as many rows as its memory
    // holds the cells of, and for every band walks every row and column of
    // each slanting edge that crosses the band, in full, wherever the edge
    // ends; an upright edge costs only its rows within the picture, a level
    // one nothing. So a few hundred long edges crossing every row (a
    // zigzag) or an edge a million rows long cost seconds while their box
    // is one picture.
    static double ScanWork(const QPainterPath& outline, const QRectF& picture);
    QBrush ImageBrush() const;
    QColor Color(uint32_t c) const;
    void Fill(const QPainterPath& imagePath);
    void Stroke(const QPainterPath& imagePath);
    // A figure in logical units: into the path while one is open, else
    // drawn (filled when closed, then outlined).
    void Draw(const QPainterPath& logical, bool closed);
    void Clip(const QPainterPath& image, int mode);
    Obj* ObjectAt(uint32_t index);
    int FirstFreeSlot();

    QPainter& p_;
    QTransform deviceToImage_;
    QRectF imageRect_;    // the picture, in its pixels
    int64_t budget_ = 0;  // pixels that may be drawn
    int64_t spent_ = 0;
    bool windowToImage_ = false;
    QRectF windowImageRect_;
    double unitsPerMmX_ = 96.0 / 25.4;
    double unitsPerMmY_ = 96.0 / 25.4;
    State state_;
    std::vector<State> saved_;
    std::vector<Obj> objects_;
    bool inPath_ = false;
    QPainterPath path_;  // picture pixels
    bool pathDone_ = false;
    int painterSaves_ = 0;
};
