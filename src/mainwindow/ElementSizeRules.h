#pragma once
// What the element size dialog computes, without a window: the texts its
// boxes show, the limits typed numbers are held to, whether a box asks for
// a change, and the new second corner of a resized element.
//
// Page units are millimetres; the boxes show sizes and line widths in
// centimetres followed by "厘米" and rotations in degrees followed by "度".
#include <QString>
#include <cstdint>
#include <optional>

class ElementSizeRules {
public:
    static QString CmUnit() { return QStringLiteral("厘米"); }
    static QString DegreeUnit() { return QStringLiteral("度"); }
    // The spinners' upper limits.
    static constexpr int32_t kMaxSize = 100000;
    static constexpr int32_t kMaxRotation = 360;

    // A box leaves its property as it is when it holds nothing but its unit
    // word, or nothing at all (blanks aside).
    static bool IsBlank(const QString& text, const QString& unit);
    // The number at the start of a box's text (0 when there is none).
    static double Number(const QString& text);

    // Box texts for one element: |size| / 10 (page units to centimetres),
    // round(line width) / 10, round(rotation), each with its unit word.
    static QString SizeText(double pageUnits);
    static QString LineWidthText(double pageUnits);
    static QString RotationText(double degrees);
    // The text a size box takes while the user types: the maximum as a bare
    // number when the number is above it, else empty (the text stays).
    static std::optional<QString> HeldSizeText(const QString& text);
    // The same for the rotation box: 360 above 360, -360 below -360.
    static std::optional<QString> HeldRotationText(const QString& text);
    // The spinner value that follows a box: round(number) held to 0..max
    // (the rotation spinner takes round(|number|)).
    static int32_t SizeSpinnerValue(const QString& text);
    static int32_t RotationSpinnerValue(const QString& text);

    // The second corner that gives an element of signed size `size` the size
    // `number` centimetres, keeping its first corner and the direction it was
    // drawn in: corner2 + s x (number x 10 - |size|), s = -1 for a negative
    // size, +1 otherwise.
    static double NewSecondCorner(double corner2, double size, double number);
};
