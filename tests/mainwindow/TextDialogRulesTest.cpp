// What the text and element size dialogs compute, without a window.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <limits>
#include <set>

#include "mainwindow/ElementSizeRules.h"
#include "mainwindow/TextEntryRules.h"
#include "Fonts.h"

namespace {

// The expected values follow x plus size × 10 for a full step or size × 5 for a half step, plus
// spacing × 10, with the sum rounded half to even. 'A' from 200 gives 200 + 50 + 100 = 350, and
// size 0.5 from x = 1 gives 3.5, which becomes 4.
TEST(TextEntryRules, CharactersAboveZTakeAFullStepTheOthersHalf)
{
    struct Case {
        char32_t c;
        int32_t x;
        double size, spacing;
        int32_t next;
    };
    // Negative positions are allowed: 灯 from −1000 at size 10 gives −1000 + 100 = −900.
    const Case cases[] = {
        {U'灯', 0, 10, 10, 200},   // 100 + 100
        {U'A', 200, 10, 10, 350},  // 50 + 100
        {U'1', 350, 10, 10, 500},
        {U' ', 0, 10, 10, 150},    // a space is a character of its own
        {U'z', 0, 10, 10, 150},
        {U'{', 0, 10, 10, 200},    // 0x7B..0x7E sort after "z"
        {U'|', 0, 10, 10, 200},
        {U'~', 0, 10, 10, 200},
        {U'Ａ', 0, 10, 0, 100},     // full-width Latin
        {U'a', 0, 0.25, 0, 1},     // 1.25 -> 1
        {U'a', 0, 0.5, 0, 2},      // 2.5 -> 2 (half to even)
        {U'a', 1, 0.5, 0, 4},      // 3.5 -> 4
        {U'灯', -1000, 10, 0, -900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<uint32_t>(c.c));
        EXPECT_EQ(TextEntryRules::NextX(c.x, c.c, c.size, c.spacing), c.next);
    }
    // NextX gives nothing when the result leaves int32. The maximum less 10 plus a 100 step
    // overflows, and size 1e12 asks for a 5e12 step.
    EXPECT_FALSE(TextEntryRules::NextX(std::numeric_limits<int32_t>::max() - 10, U'灯', 10, 0));
    EXPECT_FALSE(TextEntryRules::NextX(0, U'a', 1e12, 0));
}

TEST(TextEntryRules, SizesBelowOnePointOrNegativeAreRefused)
{
    // The figures in the comments are the box value over 3.58, so 84 × 3.58 = 300.72 shows as 301.
    // FontSizeFromBox rounds the quotient: 1.8 gives 0.503, which becomes 1, but 1.7 gives 0.475,
    // which would become zero and is refused like zero, negative, huge, infinite and NaN entries.
    EXPECT_EQ(TextEntryRules::SizeBoxValue(84), 301);  // 300.72
    EXPECT_EQ(TextEntryRules::FontSizeFromBox(301), 84);
    EXPECT_EQ(TextEntryRules::FontSizeFromBox(10), 3);    // 2.79
    EXPECT_EQ(TextEntryRules::FontSizeFromBox(1.8), 1);   // 0.503
    for (double bad : {1.7, 1.0, 0.0, -5.0, -301.0, 1e12, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(TextEntryRules::FontSizeFromBox(bad));
    }
    // Spacing may be zero or positive. Negative or infinite spacing is refused.
    EXPECT_TRUE(TextEntryRules::SpacingUsable(0));
    EXPECT_TRUE(TextEntryRules::SpacingUsable(2.5));
    EXPECT_FALSE(TextEntryRules::SpacingUsable(-0.1));
    EXPECT_FALSE(TextEntryRules::SpacingUsable(std::numeric_limits<double>::infinity()));
}

TEST(TextEntryRules, CharactersAreWholeCodePoints)
{
    EXPECT_EQ(TextEntryRules::Characters(QStringLiteral("灯A1")),
              (QStringList{QStringLiteral("灯"), QStringLiteral("A"), QStringLiteral("1")}));
    // U+20000 takes a surrogate pair in QString, yet Characters returns it as one entry whose
    // UCS-4 value is 0x20000, followed by 'a'. An empty string gives no entries.
    const QString wide = QString::fromUcs4(U"\U00020000a");
    EXPECT_EQ(TextEntryRules::Characters(wide).size(), 2);
    EXPECT_EQ(TextEntryRules::Characters(wide).first().toUcs4().value(0), 0x20000u);
    EXPECT_TRUE(TextEntryRules::Characters(QString()).isEmpty());
}

TEST(TextEntryRules, FontsAreSplitByTheirWritingSystemNotTheirName)
{
    // The predicate decides the list, not the script of the name: 'AR PL UMing CN' goes to CJK and
    // 'Ärial' stays western. The '@' name is accepted by the predicate but lands in neither list,
    // and both lists keep the input order.
    const QStringList families{QStringLiteral("AR PL UMing CN"), QStringLiteral("DejaVu Sans"),
                               QStringLiteral("@AR PL UMing CN"), QStringLiteral("宋体"),
                               QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Ärial")};
    const std::set<QString> chinese{QStringLiteral("AR PL UMing CN"), QStringLiteral("宋体"),
                                    QStringLiteral("WenQuanYi Micro Hei"),
                                    QStringLiteral("@AR PL UMing CN")};
    QStringList cjk, western;
    TextEntryRules::SplitFontNames(
        families, [&](const QString& f) { return chinese.count(f) > 0; }, cjk, western);
    EXPECT_EQ(cjk, (QStringList{QStringLiteral("AR PL UMing CN"), QStringLiteral("宋体"),
                                QStringLiteral("WenQuanYi Micro Hei")}));
    EXPECT_EQ(western, (QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Ärial")}));

    // 宋体 wins whenever it is in the family list. Otherwise the first CJK name is taken, and with
    // no CJK name at all 宋体 is still returned.
    EXPECT_EQ(TextEntryRules::DefaultTextFont(families, cjk), QStringLiteral("宋体"));
    EXPECT_EQ(TextEntryRules::DefaultTextFont({QStringLiteral("DejaVu Sans")},
                                              {QStringLiteral("WenQuanYi Micro Hei")}),
              QStringLiteral("WenQuanYi Micro Hei"));
    EXPECT_EQ(TextEntryRules::DefaultTextFont({QStringLiteral("DejaVu Sans")}, {}),
              QStringLiteral("宋体"));
}

TEST(TextEntryRules, ScreenFontsGiveAChineseList)
{
    // The project's packages install Chinese fonts under Latin names.
    LQ_SKIP_WITHOUT_CJK_FONT();
    // These read the system font database. Each CJK name must support Simplified Chinese in
    // QFontDatabase, and none may also appear in the western list.
    const QStringList& cjk = TextEntryRules::CjkFontNames();
    const QStringList& western = TextEntryRules::WesternFontNames();
    ASSERT_FALSE(cjk.isEmpty());
    EXPECT_FALSE(western.isEmpty());
    for (const QString& f : cjk) {
        EXPECT_FALSE(western.contains(f)) << f.toStdString();
        EXPECT_TRUE(QFontDatabase::writingSystems(f).contains(QFontDatabase::SimplifiedChinese))
            << f.toStdString();
    }
    const QString def = TextEntryRules::DefaultTextFont();
    EXPECT_TRUE(def == QStringLiteral("宋体") || def == cjk.first());
}

TEST(TextEntryRules, StylesAndPalette)
{
    struct Case {
        const char* name;
        bool italic, bold;
    };
    // The four known names set both flags outright. '其他' is not one of them, so its expected pair
    // equals the starting values.
    const Case cases[] = {{"标准", false, false}, {"斜体", true, false}, {"粗体", false, true},
                          {"粗斜", true, true}, {"其他", true, false}};
    for (const Case& c : cases) {
        bool italic = true, bold = false;  // what an unknown name leaves
        TextEntryRules::ApplyStyleName(QString::fromUtf8(c.name), italic, bold);
        EXPECT_EQ(italic, c.italic) << c.name;
        EXPECT_EQ(bold, c.bold) << c.name;
    }

    std::set<std::pair<int, int>> places;
    // A set of (row, column) pairs catches two indices that map to one cell, because a duplicate
    // would leave fewer than 48 entries.
    for (int i = 0; i < TextEntryRules::kPaletteCells; ++i)
        places.insert({TextEntryRules::PaletteRow(i), TextEntryRules::PaletteColumn(i)});
    EXPECT_EQ(places.size(), 48u);  // every cell has a place of its own
    struct Cell {
        int index, row, column, r, g, b;
    };
    // Columns do not follow the index plainly. 13 sits at column 5 and 14 at column 4, and 0 sits
    // at column 7 of row 0 while 1 opens that row at column 0.
    const Cell cells[] = {{0, 0, 7, 255, 255, 255}, {1, 0, 0, 255, 192, 192},
                          {13, 1, 5, 128, 128, 255}, {14, 1, 4, 128, 255, 255},
                          {17, 2, 0, 255, 0, 0},     {26, 3, 1, 192, 64, 0},
                          {40, 5, 7, 0, 0, 0},       {42, 5, 1, 128, 64, 64}};
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(TextEntryRules::PaletteRow(c.index), c.row);
        EXPECT_EQ(TextEntryRules::PaletteColumn(c.index), c.column);
        // Red goes in the low byte, green in the next and blue in the third. So index 17, which is
        // (255, 0, 0), gives 255, and index 0 gives 0xFFFFFF.
        EXPECT_EQ(TextEntryRules::PaletteColor(c.index), c.r | (c.g << 8) | (c.b << 16));
    }
}

TEST(ElementSizeRules, BoxTextsAndLimits)
{
    // Lengths are shown over ten with the sign dropped: −300 gives 30 cm and 123.4 gives 12.34.
    EXPECT_EQ(ElementSizeRules::SizeText(-300), QStringLiteral("30厘米"));
    EXPECT_EQ(ElementSizeRules::SizeText(123.4), QStringLiteral("12.34厘米"));
    // Line width is shown in tenths after rounding to a whole unit, and rotation in whole degrees.
    // Both round half to even, so 13.5 goes up to 14 and 12.5 goes down to 12.
    EXPECT_EQ(ElementSizeRules::LineWidthText(5), QStringLiteral("0.5厘米"));
    EXPECT_EQ(ElementSizeRules::LineWidthText(2.5), QStringLiteral("0.2厘米"));  // round(2.5) = 2
    EXPECT_EQ(ElementSizeRules::RotationText(12.5), QStringLiteral("12度"));
    EXPECT_EQ(ElementSizeRules::RotationText(13.5), QStringLiteral("14度"));

    const QString cm = ElementSizeRules::CmUnit();
    // After trimming spaces, a box is blank if it is empty or holds only the unit word. A zero or
    // a bare number counts as an entry.
    EXPECT_TRUE(ElementSizeRules::IsBlank(QString(), cm));
    EXPECT_TRUE(ElementSizeRules::IsBlank(QStringLiteral("厘米"), cm));
    EXPECT_TRUE(ElementSizeRules::IsBlank(QStringLiteral(" 厘米 "), cm));
    EXPECT_FALSE(ElementSizeRules::IsBlank(QStringLiteral("0厘米"), cm));
    EXPECT_FALSE(ElementSizeRules::IsBlank(QStringLiteral("20"), cm));

    // A replacement text comes back only when the box must change. A size above 100000 is cut to
    // 100000, while 100000 itself and a negative size give nothing. Rotation is held to ±360 and
    // loses its unit word.
    EXPECT_EQ(ElementSizeRules::HeldSizeText(QStringLiteral("200000")), QStringLiteral("100000"));
    EXPECT_FALSE(ElementSizeRules::HeldSizeText(QStringLiteral("100000")));
    EXPECT_FALSE(ElementSizeRules::HeldSizeText(QStringLiteral("-5")));
    EXPECT_EQ(ElementSizeRules::HeldRotationText(QStringLiteral("400")), QStringLiteral("360"));
    EXPECT_EQ(ElementSizeRules::HeldRotationText(QStringLiteral("-400度")), QStringLiteral("-360"));
    EXPECT_FALSE(ElementSizeRules::HeldRotationText(QStringLiteral("-360")));

    // Size spinners take whole numbers within 0..100000, so 12.5 cm gives 12, −5 gives 0 and 1e300
    // gives 100000. The rotation spinner takes the angle's magnitude.
    EXPECT_EQ(ElementSizeRules::SizeSpinnerValue(QStringLiteral("12.5厘米")), 12);
    EXPECT_EQ(ElementSizeRules::SizeSpinnerValue(QStringLiteral("-5")), 0);
    EXPECT_EQ(ElementSizeRules::SizeSpinnerValue(QStringLiteral("1e300")), 100000);
    EXPECT_EQ(ElementSizeRules::RotationSpinnerValue(QStringLiteral("-90")), 90);
}

TEST(ElementSizeRules, SecondCornerKeepsTheDirectionOfDrawing)
{
    // Width -300 (drawn right to left), 50 cm asked: X2 goes 200 further left.
    EXPECT_DOUBLE_EQ(ElementSizeRules::NewSecondCorner(100, -300, 50), -100);
    // The first argument is X2, so X1 = X2 − width, and the new X2 is X1 plus ten times the cm
    // asked, in the sign of the width. For 400, 300, 50: X1 = 100 and the result is 600. A zero
    // width counts as positive, so 400 + 25 = 425.
    EXPECT_DOUBLE_EQ(ElementSizeRules::NewSecondCorner(400, 300, 50), 600);
    EXPECT_DOUBLE_EQ(ElementSizeRules::NewSecondCorner(400, 300, 20), 300);
    EXPECT_DOUBLE_EQ(ElementSizeRules::NewSecondCorner(400, 0, 2.5), 425);
}

}  // namespace
