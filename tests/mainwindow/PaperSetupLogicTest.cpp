// The page set-up's texts, the reading of typed page sides with their
// clamp, and the snapshot that Cancel puts back; no window.
#include <gtest/gtest.h>

#include "canvas/Canvas.h"
#include "mainwindow/PaperSnapshot.h"
#include "mainwindow/PaperText.h"

// MetresText divides millimetres by 1000, rounds to two decimals and drops trailing zeros: 1234
// gives 1.23, 12500 gives 12.5, 1000 gives 1, 6 gives 0.01, and 1234.5 still gives 1.23.
TEST(PaperText, SizesShowInMetresAndCentimetres)
{
    const std::vector<std::pair<double, QString>> metres = {
        {12500, QStringLiteral("12.5米")}, {1234, QStringLiteral("1.23米")}, {1000, QStringLiteral("1米")},
        {60000, QStringLiteral("60米")},   {500, QStringLiteral("0.5米")},   {6, QStringLiteral("0.01米")},
        // Exact halves of a hundredth go to the even one.
        {1225, QStringLiteral("1.22米")},  {1235, QStringLiteral("1.24米")}, {5, QStringLiteral("0米")},
        {1234.5, QStringLiteral("1.23米")},
    };
    for (const auto& [mm, text] : metres)
        EXPECT_EQ(PaperText::MetresText(mm), text) << mm;
    // CentimetresText divides by ten and drops trailing zeros: 25 gives 2.5 and 1000 gives 100.
    const std::vector<std::pair<double, QString>> cm = {
        {20, QStringLiteral("2厘米")}, {25, QStringLiteral("2.5厘米")}, {1, QStringLiteral("0.1厘米")},
        {1000, QStringLiteral("100厘米")},
    };
    for (const auto& [mm, text] : cm)
        EXPECT_EQ(PaperText::CentimetresText(mm), text) << mm;
}

TEST(PaperText, TypedPageSidesAreClampedToAboveZeroAndSixtyMetres)
{
    struct Case {
        const char* typed;
        double mm;
        const char* box;  // null: the box keeps what was typed
    };
    // Zero, empty, a bare unit, negative numbers and non-numbers all give 1000 mm and box text
    // "1米". Above 60 m gives 60000 and the box is rewritten. Values inside the range, including
    // exactly 60 and "0.001米" (1 mm), keep the box as typed. A leading space is accepted.
    const Case cases[] = {
        {"0", 1000, "1米"},        {"", 1000, "1米"},         {"米", 1000, "1米"},
        {"-3米", 1000, "1米"},     {"abc", 1000, "1米"},      {"75", 60000, "60米"},
        {"60.01米", 60000, "60米"}, {"1e9", 60000, "60米"},    {"60", 60000, nullptr},
        {"0.5", 500, nullptr},     {" 12.5米", 12500, nullptr}, {"0.001米", 1, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        // ReadPageSide returns the millimetres, whether the box must be rewritten, and the text to
        // rewrite it with.
        const PaperText::PageSide side = PaperText::ReadPageSide(QString::fromUtf8(k.typed));
        EXPECT_DOUBLE_EQ(side.mm, k.mm);
        EXPECT_EQ(side.boxChanged, k.box != nullptr);
        if (k.box) {
            EXPECT_EQ(side.boxText, QString::fromUtf8(k.box));
        }
    }
    // GridCentimetres reads "2.5厘米" as 2.5, and CentimetresToMm gives 25. A bare unit reads as 0,
    // which the dialog refuses as a spacing.
    EXPECT_DOUBLE_EQ(PaperText::CentimetresToMm(PaperText::GridCentimetres(QStringLiteral("2.5厘米"))), 25.0);
    EXPECT_DOUBLE_EQ(PaperText::GridCentimetres(QStringLiteral("厘米")), 0.0);
}

TEST(PaperSnapshot, RestorePutsBackTheThirteenValuesExactly)
{
    Canvas c;
    Page page = c.Page();
    Window window = c.Windows().Window();
    page.SetWidth(1234.5);
    page.SetHeight(800.25);
    page.SetGridSpacingX(2.5);
    page.SetGridSpacingY(0.4);
    page.SetPageColor(0x112233);
    page.SetShadowColor(0x445566);
    page.SetOutlineColor(0x778899);
    page.SetGridColor(0xAABBCC);
    page.SetShowPage(true);
    page.SetShowOutline(false);
    page.SetShowShadow(true);
    window.SetShowGrid(true);
    window.SetSnapToGrid(false);
    // Saved before the snapshot, to check later that Restore leaves the background alone.
    const int32_t background = page.BackgroundColor();
    const PaperSnapshot before = PaperSnapshot::Take(page, window);
    EXPECT_DOUBLE_EQ(before.PageWidth, 1234.5);
    EXPECT_DOUBLE_EQ(before.GridSpacingY, 0.4);
    EXPECT_EQ(before.GridColor, 0xAABBCC);

    page.SetWidth(3000);
    page.SetHeight(100);
    page.SetGridSpacingX(50);
    page.SetGridSpacingY(70);
    page.SetPageColor(1);
    page.SetShadowColor(2);
    page.SetOutlineColor(3);
    page.SetGridColor(4);
    page.SetShowPage(false);
    page.SetShowOutline(true);
    page.SetShowShadow(false);
    window.SetShowGrid(false);
    window.SetSnapToGrid(true);
    // XOR with 0xFFFFFF flips every bit of the colour, so the background surely differs from the
    // saved one.
    page.SetBackgroundColor(background ^ 0xFFFFFF);
    // Every stored value now differs, so the equality after Restore shows each one was put back
    // and not merely left alone.
    ASSERT_NE(PaperSnapshot::Take(page, window), before);

    before.Restore(page, window);
    EXPECT_EQ(PaperSnapshot::Take(page, window), before);
    // The background colour is not part of it.
    EXPECT_EQ(page.BackgroundColor(), background ^ 0xFFFFFF);
}
