/*
 * Computes the text dialog's values without a window. The font lists come from the font database
 * once, split by SplitFontNames, and are shared by every later call through one function-local
 * static. Sizes move between the box's centimetres and the stored points by the factor 3.58.
 * Characters and NextX together lay out a text one code point at a time. InsertionPoint borrows
 * the canvas's coordinate mode and restores it before returning. The palette functions look up a
 * cell number in one fixed table whose order is the grid's layout, eight cells to a row.
 */
#include "mainwindow/TextEntryRules.h"

#include <QFontDatabase>
#include <array>
#include <cmath>

#include "canvas/Canvas.h"
#include "canvas/Windows.h"
#include "foundation/Numeric.h"

namespace {

// index is the cell number callers pass in; the cell's place in kPalette, not index, decides its
// row and column.
struct PaletteCell {
    int index;
    int r, g, b;
};

// The palette as it stands, row by row, left to right.
constexpr std::array<PaletteCell, TextEntryRules::kPaletteCells> kPalette{{
    {1, 255, 192, 192}, {2, 255, 224, 192}, {3, 255, 255, 192}, {4, 192, 255, 192},
    {5, 192, 255, 255}, {6, 192, 192, 255}, {7, 255, 192, 255}, {0, 255, 255, 255},
    {9, 255, 128, 128}, {10, 255, 192, 128}, {11, 255, 192, 128}, {12, 128, 255, 128},
    {14, 128, 255, 255}, {13, 128, 128, 255}, {15, 255, 128, 255}, {8, 224, 224, 224},
    {17, 255, 0, 0}, {18, 255, 128, 0}, {19, 255, 255, 0}, {20, 0, 255, 0},
    {21, 0, 255, 255}, {22, 0, 0, 255}, {23, 255, 0, 255}, {16, 192, 192, 192},
    {25, 192, 0, 0}, {26, 192, 64, 0}, {27, 192, 192, 0}, {28, 0, 192, 0},
    {29, 0, 192, 192}, {30, 0, 0, 192}, {31, 192, 0, 192}, {24, 128, 128, 128},
    {33, 128, 0, 0}, {34, 128, 64, 0}, {35, 128, 128, 0}, {36, 0, 128, 0},
    {37, 0, 128, 128}, {38, 0, 0, 128}, {39, 128, 0, 128}, {32, 64, 64, 64},
    {41, 64, 0, 0}, {42, 128, 64, 64}, {43, 64, 64, 0}, {44, 0, 64, 0},
    {45, 0, 64, 64}, {46, 0, 0, 64}, {47, 64, 0, 64}, {40, 0, 0, 0},
}};

// Linear search of the 48 cells; -1 tells the callers the number is not in the table.
int Position(int index)
{
    for (size_t i = 0; i < kPalette.size(); ++i) {
        if (kPalette[i].index == index)
            return static_cast<int>(i);
    }
    return -1;
}

// Built on first use only, so the two lists reflect the fonts installed at that moment.
struct ScreenFonts {
    QStringList cjk;
    QStringList western;
    ScreenFonts()
    {
        // Membership in this list decides the split; a family missing from it goes to the Western
        // list.
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        TextEntryRules::SplitFontNames(
            QFontDatabase::families(),
            [&chinese](const QString& f) { return chinese.contains(f); }, cjk, western);
    }
};

const ScreenFonts& Fonts()
{
    static const ScreenFonts fonts;
    return fonts;
}

}  // namespace

const QStringList& TextEntryRules::CjkFontNames()
{
    return Fonts().cjk;
}

const QStringList& TextEntryRules::WesternFontNames()
{
    return Fonts().western;
}

void TextEntryRules::SplitFontNames(const QStringList& families,
                                    const std::function<bool(const QString&)>& isChinese,
                                    QStringList& cjk, QStringList& western)
{
    for (const QString& f : families) {
        // Empty names are dropped along with the "@" variants.
        if (f.isEmpty() || f.startsWith(QLatin1Char('@')))
            continue;
        if (isChinese(f))
            cjk.append(f);
        else
            western.append(f);
    }
}

QString TextEntryRules::DefaultTextFont(const QStringList& installed, const QStringList& cjk)
{
    const QString song = QStringLiteral("宋体");
    // "宋体" also wins when there is no Chinese font at all, even if it is not installed.
    if (installed.contains(song) || cjk.isEmpty())
        return song;
    return cjk.first();
}

QString TextEntryRules::DefaultTextFont()
{
    return DefaultTextFont(QFontDatabase::families(), CjkFontNames());
}

int32_t TextEntryRules::SizeBoxValue(int32_t textFontSize)
{
    // Worked example: 10 points gives 35.8, which rounds to 36.
    return TryRoundHalfEven(textFontSize * 3.58).value_or(0);
}

std::optional<int32_t> TextEntryRules::FontSizeFromBox(double size)
{
    // Infinite and NaN sizes are refused before any arithmetic is done.
    if (!std::isfinite(size))
        return std::nullopt;
    // Worked example: 36 gives 10.06, which rounds to 10 points; 1.7 gives 0.47, which rounds to 0
    // and is refused.
    const std::optional<int32_t> points = TryRoundHalfEven(size / 3.58);
    if (!points || *points < 1)
        return std::nullopt;
    return points;
}

bool TextEntryRules::SpacingUsable(double spacing)
{
    // A NaN spacing fails both tests.
    return std::isfinite(spacing) && spacing >= 0.0;
}

std::optional<int32_t> TextEntryRules::NextX(int32_t x, char32_t c, double size, double spacing)
{
    // Worked example at x 0, size 2 and spacing 0.5: a full-width character gives 0 + 20 + 5 = 25,
    // and a half-width one gives 10 + 5 = 15.
    if (IsFullWidth(c))
        return TryRoundHalfEven(x + size * 10 + spacing * 10);
    return TryRoundHalfEven(x + size * 10 / 2 + spacing * 10);
}

QStringList TextEntryRules::Characters(const QString& text)
{
    QStringList out;
    for (qsizetype i = 0; i < text.size();) {
        // Only a high surrogate followed by a low one is taken as a pair; a lone surrogate becomes
        // an item of its own.
        const qsizetype n = (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
                             text.at(i + 1).isLowSurrogate())
                                ? 2
                                : 1;
        out.append(text.mid(i, n));
        i += n;
    }
    return out;
}

std::optional<std::pair<int32_t, int32_t>> TextEntryRules::InsertionPoint(Canvas* canvas,
                                                                           int32_t mouseX,
                                                                           int32_t mouseY)
{
    if (!canvas)
        return std::nullopt;
    // The mode is set to 3 for the zoom and transform calls, and every path reaches the restore at
    // the end because nothing returns early after this point.
    const int32_t mode = canvas->CoordMode();
    canvas->SetCoordMode(3);
    std::optional<std::pair<int32_t, int32_t>> result;
    const double zoom = canvas->Zoom();
    // Worked example: at zoom 50 the factor is 2, so a press at 300 becomes 600.
    const std::optional<int32_t> x0 = TryRoundHalfEven(100.0 / zoom * mouseX);
    const std::optional<int32_t> y0 = TryRoundHalfEven(100.0 / zoom * mouseY);
    if (x0 && y0) {
        const ::Windows windows = canvas->Windows();
        double x = *x0;
        double y = *y0;
        // Each transform's result is rounded to whole units before the next step, so each
        // transform works on integers.
        windows.TransformA(x, y);
        std::optional<int32_t> xa = TryRoundHalfEven(x);
        std::optional<int32_t> ya = TryRoundHalfEven(y);
        if (xa && ya) {
            x = *xa;
            y = *ya;
            windows.TransformB(x, y);
            xa = TryRoundHalfEven(x);
            ya = TryRoundHalfEven(y);
            if (xa && ya) {
                // Worked example: 1000 becomes 1760.
                const std::optional<int32_t> px = TryRoundHalfEven(*xa * 1.76);
                const std::optional<int32_t> py = TryRoundHalfEven(*ya * 1.76);
                if (px && py)
                    result = std::make_pair(*px, *py);
            }
        }
    }
    canvas->SetCoordMode(mode);
    return result;
}

void TextEntryRules::ApplyStyleName(const QString& style, bool& italic, bool& bold)
{
    // Matching is exact; a name with extra spaces changes nothing.
    if (style == QStringLiteral("斜体")) {
        italic = true;
        bold = false;
    } else if (style == QStringLiteral("标准")) {
        italic = false;
        bold = false;
    } else if (style == QStringLiteral("粗体")) {
        italic = false;
        bold = true;
    } else if (style == QStringLiteral("粗斜")) {
        italic = true;
        bold = true;
    }
}

QStringList TextEntryRules::StyleNames()
{
    return {QStringLiteral("标准"), QStringLiteral("斜体"), QStringLiteral("粗体"),
            QStringLiteral("粗斜")};
}

int32_t TextEntryRules::PaletteColor(int index)
{
    const int p = Position(index);
    // An unknown index gives 0, the same value as the black cell 40.
    if (p < 0)
        return 0;
    const PaletteCell& c = kPalette[static_cast<size_t>(p)];
    return Rgb(c.r, c.g, c.b);
}

int TextEntryRules::PaletteRow(int index)
{
    const int p = Position(index);
    // Worked example: index 8 stands at position 15, which is row 1 and column 7; an unknown index
    // reports cell 0, 0.
    return p < 0 ? 0 : p / 8;
}

int TextEntryRules::PaletteColumn(int index)
{
    const int p = Position(index);
    return p < 0 ? 0 : p % 8;
}
