#pragma once
// The texts of the main window's status bar and the small rules of the
// canvas events that compute something (the pan of the right button, the
// Shift constraint of a line, the press position read back from the
// status bar), without a window.
//
// Units: pointer positions are page units of the canvas at twips
// (CoordMode 3, 5.669 of them to the centimetre); a shape's box is in page
// millimetres. Fractions become integers half to even.
#include <QString>
#include <cstdint>
#include <optional>

class StatusBarText {
public:
    // " 水平" + metres with two decimals + "米" for the pointer's x in page
    // twips (round(px / 5.669) centimetres); " 垂直" likewise for y.
    static QString PositionX(double px);
    static QString PositionY(double py);
    // Centimetres of a pointer coordinate (round(p / 5.669)); nullopt when
    // it does not fit 32 bits.
    static std::optional<int32_t> Centimetres(double p);
    // The box of the single selected element, millimetres in: "上界" +
    // round(top / 10) + "厘米", "左界" + round(left / 10) + "厘米", "宽度" ...,
    // "高度" ...; empty when a value does not fit 32 bits. The canvas keeps
    // a mirrored element's corners in reverse order, so its signed width or
    // height is negative: the texts show the size, its magnitude.
    static QString Top(double y1);
    static QString Left(double x1);
    static QString Width(double width);
    static QString Height(double height);
    // While drawing: "宽度" / "高度" + the centimetres already computed.
    static QString DrawnWidth(int64_t cm);
    static QString DrawnHeight(int64_t cm);
    // Group and number of the single selected element.
    static QString Zu(int32_t zu) { return QString::number(zu) + QStringLiteral("组"); }
    static QString Hao(int32_t hao) { return QString::number(hao) + QStringLiteral("号"); }
    // The line-width box: the first selected element's width div 10.
    static QString LineWidth(double width);

    // The press position in centimetres read back from a position label:
    // round(100 x the number from the label's fourth character on); 0 for
    // a label without one.
    static int32_t PressStatus(const QString& label);

    // Whether a right-button pan moves the view: only once the pointer is
    // more than 100 twips from the start of the pan in one direction.
    static bool PanMoves(int32_t startX, int32_t startY, double x, double y);
    // The scroll position along one axis while the view follows the
    // pointer: origin - (100 / zoom) x (pos - start) x 1.7639 page units;
    // nullopt for a zoom that is not above 0.
    static std::optional<double> PanScroll(int32_t origin, int32_t start, double pos, double zoom);

    // Shift constraint of a line being drawn, from the drag (dx, dy) since
    // the press: 1 hold it horizontal (|dx| / |dy| > 2), 2 hold it vertical
    // (|dy| / |dx| > 2), 0 leave it; 0 while either is 0.
    static int ShiftConstraint(int64_t dx, int64_t dy);
};
