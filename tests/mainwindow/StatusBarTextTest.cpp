// Texts of the status bar, the group tree and the default-group list, and
// the small rules of the canvas events, without a window.
#include <gtest/gtest.h>

#include "mainwindow/GroupTreeBuilder.h"
#include "mainwindow/StatusBarText.h"

TEST(StatusBarText, PointerPosition)
{
    struct Case {
        double p;
        const char* x;
        const char* y;
    };
    // round(p / 5.669) centimetres, shown in metres with two decimals.
    const Case cases[] = {
        {56690, " 水平100.00米", " 垂直100.00米"},
        {0, " 水平0.00米", " 垂直0.00米"},
        {5.669 * 150, " 水平1.50米", " 垂直1.50米"},
        {-5.669 * 7, " 水平-0.07米", " 垂直-0.07米"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusBarText::PositionX(c.p), QString::fromUtf8(c.x)) << c.p;
        EXPECT_EQ(StatusBarText::PositionY(c.p), QString::fromUtf8(c.y)) << c.p;
    }
    // A value as large as 1e30 gives an empty text.
    EXPECT_TRUE(StatusBarText::PositionX(1e30).isEmpty());
}

TEST(StatusBarText, ElementBoxAndLineWidth)
{
    // Millimetres go to centimetres by dividing by ten and rounding half to even: 1005 gives 100,
    // 505 gives 50, and 315 gives 32.
    EXPECT_EQ(StatusBarText::Top(1005), QStringLiteral("上界100厘米"));
    EXPECT_EQ(StatusBarText::Left(1234), QStringLiteral("左界123厘米"));
    EXPECT_EQ(StatusBarText::Width(505), QStringLiteral("宽度50厘米"));
    EXPECT_EQ(StatusBarText::Height(315), QStringLiteral("高度32厘米"));
    // A mirrored element's size.
    EXPECT_EQ(StatusBarText::Width(-505), QStringLiteral("宽度50厘米"));
    EXPECT_EQ(StatusBarText::Height(-315), QStringLiteral("高度32厘米"));
    // The drawn width and height are shown as given, without the division by ten.
    EXPECT_EQ(StatusBarText::DrawnWidth(7), QStringLiteral("宽度7厘米"));
    EXPECT_EQ(StatusBarText::DrawnHeight(0), QStringLiteral("高度0厘米"));
    EXPECT_EQ(StatusBarText::Zu(12), QStringLiteral("12组"));
    EXPECT_EQ(StatusBarText::Hao(500), QStringLiteral("500号"));
    // div 10, truncating.
    EXPECT_EQ(StatusBarText::LineWidth(60), QStringLiteral("6"));
    EXPECT_EQ(StatusBarText::LineWidth(69), QStringLiteral("6"));
    EXPECT_EQ(StatusBarText::LineWidth(9), QStringLiteral("0"));
}

TEST(StatusBarText, PressReadBackFromTheLabel)
{
    // PressStatus reads a position label back as whole centimetres: 100.00 m gives 10000, −0.07 m
    // gives −7, and an empty label gives 0.
    EXPECT_EQ(StatusBarText::PressStatus(QStringLiteral(" 水平100.00米")), 10000);
    EXPECT_EQ(StatusBarText::PressStatus(QStringLiteral(" 垂直-0.07米")), -7);
    EXPECT_EQ(StatusBarText::PressStatus(QString()), 0);
}

TEST(StatusBarText, Pan)
{
    // A pan counts only when x or y moves by more than 100. Exactly 100 on both axes does not
    // count, while 101 across or 101 up does.
    EXPECT_FALSE(StatusBarText::PanMoves(1000, 1000, 1100, 900));
    EXPECT_TRUE(StatusBarText::PanMoves(1000, 1000, 1101, 1000));
    EXPECT_TRUE(StatusBarText::PanMoves(1000, 1000, 1000, 899));
    // 150 twips to the right at 50 %: the view scrolls 150 * 2 * 1.7639 back.
    EXPECT_DOUBLE_EQ(*StatusBarText::PanScroll(400, 1000, 1150, 50), 400 - 2.0 * 150 * 1.7639);
    EXPECT_FALSE(StatusBarText::PanScroll(400, 1000, 1150, 0).has_value());
}

TEST(StatusBarText, ShiftConstraintOfALine)
{
    struct Case {
        int64_t dx, dy;
        int expected;
    };
    // 1 when |dx| exceeds twice |dy| (201 against 100), 2 when |dy| exceeds twice |dx|, and 0 at
    // exactly twice (200, 100). A zero component also gives 0 in these cases.
    const Case cases[] = {
        {201, 100, 1}, {200, 100, 0}, {-300, 10, 1}, {100, 201, 2},
        {100, 200, 0}, {5, -90, 2},   {0, 50, 0},    {50, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusBarText::ShiftConstraint(c.dx, c.dy), c.expected) << c.dx << "," << c.dy;
}

TEST(GroupTreeText, EntriesAndKeys)
{
    EXPECT_EQ(GroupTreeBuilder::GroupKey(7), QStringLiteral("Zu7"));
    EXPECT_EQ(GroupTreeBuilder::GroupKey(120), QStringLiteral("Zu120"));
    // Group and number are each padded to two digits: 3, 12 gives Name0312, while group 100 keeps
    // all three digits.
    EXPECT_EQ(GroupTreeBuilder::NumberKey(3, 12), QStringLiteral("Name0312"));
    EXPECT_EQ(GroupTreeBuilder::NumberKey(100, 5), QStringLiteral("Name1005"));
    // With no name, the text is the group number and "组" followed by the part of the third
    // argument after its dash. A non-empty name replaces the whole text.
    EXPECT_EQ(GroupTreeBuilder::GroupText(7, QString(), QStringLiteral("0-单色组")), QStringLiteral("7 组 单色组"));
    EXPECT_EQ(GroupTreeBuilder::GroupText(7, QString(), QString()), QStringLiteral("7 组 "));
    EXPECT_EQ(GroupTreeBuilder::GroupText(7, QStringLiteral("边框"), QStringLiteral("0-单色组")),
              QStringLiteral("边框"));
    EXPECT_EQ(GroupTreeBuilder::NumberText(12), QStringLiteral("12号"));
    // exists, locked, hidden.
    EXPECT_EQ(GroupTreeBuilder::NumberPicture(true, false, false), 3);
    EXPECT_EQ(GroupTreeBuilder::NumberPicture(true, true, false), 6);
    EXPECT_EQ(GroupTreeBuilder::NumberPicture(true, false, true), 5);
    EXPECT_EQ(GroupTreeBuilder::NumberPicture(true, true, true), 5);
    EXPECT_EQ(GroupTreeBuilder::NumberPicture(false, true, true), 3);
}

TEST(GroupTreeText, DefaultGroupList)
{
    // The group number is padded to two characters, so 5 gets a leading space and 12 does not.
    EXPECT_EQ(GroupTreeBuilder::ShowDefZuText(5), QStringLiteral(" 5组(默认)"));
    EXPECT_EQ(GroupTreeBuilder::ShowDefZuText(9), QStringLiteral(" 9组(默认)"));
    EXPECT_EQ(GroupTreeBuilder::ShowDefZuText(12), QStringLiteral("12组(默认)"));
    // The group equal to the default is marked as the default. Any other group that already exists
    // is marked as existing; the rest show only their number.
    EXPECT_EQ(GroupTreeBuilder::DefZuListEntry(5, 5, true), QStringLiteral("5组(默认组)"));
    EXPECT_EQ(GroupTreeBuilder::DefZuListEntry(3, 5, true), QStringLiteral("3组(已存在)"));
    EXPECT_EQ(GroupTreeBuilder::DefZuListEntry(4, 5, false), QStringLiteral("4组"));
    // Groups are held to 1..120: 0 and −5 become 1, and 999 becomes 120.
    EXPECT_EQ(GroupTreeBuilder::ClampZu(0), 1);
    EXPECT_EQ(GroupTreeBuilder::ClampZu(999), 120);
    EXPECT_EQ(GroupTreeBuilder::ClampZu(-5), 1);
    EXPECT_EQ(GroupTreeBuilder::ClampZu(77), 77);
}
