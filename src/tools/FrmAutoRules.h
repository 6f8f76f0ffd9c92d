#pragma once
// What the arrangement dialog's boxes compute, without the window: the
// metre display of the border, the arrow-key steps, the reading of the
// counts with their limits, and the first border box of a session.
//
// Boxes 1 to 5 hold the border's left, top, width, height (metres, two
// decimals, followed by "米") and rotation (whole degrees, "度"); boxes 6
// to 8 the tubes per row, the rows and the gap between rows (centimetres).
// A box's value is the number at the start of its text.
#include <QString>
#include <cstdint>
#include <optional>

class FrmAutoRules {
public:
    static constexpr int kBoxCount = 8;
    static constexpr int32_t kMaxRows = 115;
    static constexpr int32_t kMinPerRow = 2;
    // The border is kept at least this wide and high (page units).
    static constexpr int32_t kMinBorderSize = 500;
    // Page units in a metre, and in the tenth of a centimetre the gap box
    // multiplies by.
    static constexpr double kUnitsPerMetre = 1000.0;
    static constexpr double kUnitsPerCentimetre = 10.0;

    // Labels of boxes 1..8 (index 0 unused); with type 2 boxes 6 and 7
    // exchange their labels.
    static QString Label(int box, int32_t type);
    // The text a box starts with at every opening (boxes 6 to 8; the others
    // are filled from the border).
    static QString DefaultText(int box);

    // round(units / 10) / 100 in the format "0.00" followed by "米".
    static QString Metres(double units);
    // round(degrees) followed by "度".
    static QString Degrees(double degrees);

    // The step of the arrow keys: 0.1 for boxes 1 to 4, 1 for 5 to 8.
    static double Step(int box);
    // The text after an arrow key: the value rounded to one decimal, plus
    // (up) or minus the step, as a plain number.
    static QString Stepped(const QString& text, int box, bool up);

    // The value a typed text gives a border box: the absolute value of its
    // leading number, or nothing when the text does not start with a number
    // (the border then stays where it is).
    static std::optional<double> BorderValue(const QString& text);

    // Counts read at the preview: tubes per row 2..MaxHao, rows 1..115, the
    // gap in page units (ten per centimetre).
    static int32_t PerRow(const QString& text, int32_t MaxHao);
    static int32_t RowCount(const QString& text);
    static int32_t RowGap(const QString& text);

    // The first border box of a session: 2 % and 98 % of the page.
    static int32_t Inset(double pageSize, double fraction);
};
