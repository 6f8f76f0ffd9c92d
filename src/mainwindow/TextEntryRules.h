#pragma once
// What the text dialog computes, without a window: the Chinese and Western
// font lists, the size shown and the size stored, the step from one
// character to the next, the point a mouse press puts the text at, the
// style names and the colour palette.
//
// Sizes typed into the dialog are in centimetres on the sign; the canvas
// wrapper's textFontSize is the font size in points (one point is 3.58 cm
// of sign in the dialog's reckoning). Page units are millimetres.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class Canvas;

class TextEntryRules {
public:
    // ---- fonts
    // The screen fonts supporting simplified Chinese, in the screen's order
    // (built once, on first use).
    static const QStringList& CjkFontNames();
    // The other screen fonts, in the screen's order (built once).
    static const QStringList& WesternFontNames();
    // Splits families into the Chinese and the Western list, keeping their
    // order; names starting with "@" (vertical-writing variants) go to
    // neither.
    static void SplitFontNames(const QStringList& families,
                               const std::function<bool(const QString&)>& isChinese,
                               QStringList& cjk, QStringList& western);
    // The font new text starts with: "宋体" when installed, else the first
    // Chinese font, else "宋体" all the same.
    static QString DefaultTextFont(const QStringList& installed, const QStringList& cjk);
    static QString DefaultTextFont();

    // ---- sizes
    // The size box's text for a font size in points: round(points x 3.58).
    static int32_t SizeBoxValue(int32_t textFontSize);
    // The font size in points for a size typed in centimetres:
    // round(size / 3.58); empty when that is below 1 (sizes below 1.79 cm,
    // zero, negative) or does not fit 32 bits.
    static std::optional<int32_t> FontSizeFromBox(double size);
    // A spacing typed in centimetres is usable when it is finite and not
    // negative.
    static bool SpacingUsable(double spacing);

    // ---- placing the characters
    // A character above "z" (code 0x7A), Chinese and the other full-width
    // characters among them, takes a full step; the others half a step.
    static bool IsFullWidth(char32_t c) { return c > U'z'; }
    // x of the next character after c at x: round(x + size x 10 + spacing x
    // 10) for a full-width c, round(x + size x 10 / 2 + spacing x 10)
    // otherwise (size and spacing in centimetres). Empty when the result does
    // not fit 32 bits.
    static std::optional<int32_t> NextX(int32_t x, char32_t c, double size, double spacing);
    // The characters of text in order, one per code point (a character
    // outside the basic plane stays whole).
    static QStringList Characters(const QString& text);
    // The page point (millimetres) of a press at (mouseX, mouseY), twips of
    // the canvas window: scaled to 100 % in twips, through the window's
    // transforms, then x 1.76 to page units. The canvas's coordinate mode is
    // left as it was. Empty without a canvas or when a value does not fit.
    static std::optional<std::pair<int32_t, int32_t>> InsertionPoint(Canvas* canvas, int32_t mouseX,
                                                                      int32_t mouseY);

    // ---- style and colours
    // "标准", "斜体", "粗体", "粗斜" set italic and bold; any other text
    // leaves both as they are.
    static void ApplyStyleName(const QString& style, bool& italic, bool& bold);
    // The style names in the order the style list shows them.
    static QStringList StyleNames();
    // The 48 palette cells: the colour (red in the low byte) of cell
    // index 0..47, and where it stands (row 0..5, column 0..7).
    static constexpr int kPaletteCells = 48;
    static int32_t PaletteColor(int index);
    static int PaletteRow(int index);
    static int PaletteColumn(int index);
    // Red, green, blue as a program colour.
    static int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
};
