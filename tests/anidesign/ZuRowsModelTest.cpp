// The group rows and segment cells of the animation workspace without the
// window: which groups are listed, the texts of labels and cells, the hit
// tests with their margin, the selection, scroll ranges and status text.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "../animation/ClearAniDesignHooks.h"
#include "../core/ProjectFixture.h"
#include "anidesign/ZuRowsModel.h"
#include "anidesign/ZuRowsPainter.h"
#include "animation/zlAniDesignClass.h"
#include "core/AniCursor.h"
#include "core/AniNameTables.h"
#include "core/MainData.h"
#include "core/zlGroupingClass.h"
#include "foundation/Cp936.h"

namespace {

// Each test starts from a reset session and a fresh project, with grouping and name tables filled
// and the animation hooks installed. TearDown clears the hooks and resets the session again, so no
// group, segment or cursor carries over from one test to the next.
class ZuRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Session::Reset();
        Session::CollectRetired();
        MakeFreshProject();
        Grouping().Init();
        NameTables().Fill();
        InstallAniDesignHooks();
    }
    void TearDown() override
    {
        ClearAniDesignHooks();
        Session::Reset();
        Session::CollectRetired();
    }
    // Group zu with `lamps` lamps of the given type.
    void MakeGroup(int32_t zu, int32_t type, int32_t lamps = 1)
    {
        // Element ids come from nextId_, so they stay distinct across every group made in one
        // test. AniModeInit(true) then rebuilds the group's tables with the new lamps and type.
        for (int32_t hao = 1; hao <= lamps; ++hao)
            ASSERT_TRUE(Grouping().Add(nextId_++, zu, hao));
        Grouping().SetZuType(zu, type);
        AniDesign().AniModeInit(true);
    }
    // Appends a segment of `frames` frames; returns its record.
    AniRecord& Segment(int32_t zu, int32_t frames)
    {
        // Passing true to AddAin leaves the project change flag unmarked. AniModeInit(false)
        // rebuilds the play orders after the frame count is set, so cells built later see the
        // segment in its place.
        const int32_t id = AniDesign().AddAin(zu, true);
        AniRecord& a = MainData().Groups(zu).AniRecords(id);
        a.ZhenCount = frames;
        AniDesign().AniModeInit(false);
        return a;
    }
    ZuRowsModel Built()
    {
        // Builds the rows first and the cells second; every lookup below reads this one model.
        ZuRowsModel m;
        m.BuildZuRows();
        m.BuildClipCells();
        return m;
    }
    int32_t nextId_ = 1;
};

}  // namespace

TEST_F(ZuRowsTest, LabelsAreCutAtThirteenUnits)
{
    // The cases fit a cut that counts two units for each CJK character and one for each ASCII
    // letter, and keeps any character that begins within the first 13 units. The seventh CJK
    // character begins at unit 13 and stays, giving 14 units. In the mixed name, the second CJK
    // character would begin at unit 14, so it is dropped.
    struct Case {
        QString name;
        QString label;
    } cases[] = {
        {QStringLiteral("一二三四五六七八九十"), QStringLiteral("一二三四五六七")},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRST"), QStringLiteral("ABCDEFGHIJKLM")},
        {QStringLiteral("ABCDEFGHIJKLM"), QStringLiteral("ABCDEFGHIJKLM")},  // the last is not counted
        {QStringLiteral("ABCDEFGHIJK一二"), QStringLiteral("ABCDEFGHIJK一")},
        {QStringLiteral("一二三四五六"), QStringLiteral("一二三四五六")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZuRowsModel::CutName(c.name), c.label) << c.name.toStdString();

    // Without a name, the label is the group number padded to two digits, a marker and the type's
    // name. Once Name holds Cp936 bytes, the label is that name, cut as above.
    ZuRow unnamed;
    unnamed.Zu = 12;
    unnamed.ZuType = 1;
    EXPECT_EQ(ZuRowsModel::ZuLabel(unnamed), QStringLiteral("12 组 三原色组"));
    unnamed.Zu = 3;
    unnamed.ZuType = 0;
    EXPECT_EQ(ZuRowsModel::ZuLabel(unnamed), QStringLiteral("03 组 单色组"));
    unnamed.Name = Cp936::Encode(QStringLiteral("一二三四五六七八九十"));
    EXPECT_EQ(ZuRowsModel::ZuLabel(unnamed), QStringLiteral("一二三四五六七"));
    EXPECT_EQ(ZuRowsModel::TotalText(480), QStringLiteral("共480帧 "));
}

TEST_F(ZuRowsTest, RowsListTheGroupsThatCanBeAnimated)
{
    // Type 3 is left out. The other groups are listed in group order with rows numbered from 1,
    // and RowOf gives nullptr for the group that is not listed.
    MakeGroup(2, 0);
    MakeGroup(4, 3);  // always on: not listed
    MakeGroup(7, 8);
    MakeGroup(9, 1);
    const ZuRowsModel m = Built();
    ASSERT_EQ(m.RowCount(), 3);
    EXPECT_EQ(m.ZuRows(1).Zu, 2);
    EXPECT_EQ(m.ZuRows(2).Zu, 7);
    EXPECT_EQ(m.ZuRows(2).ZuType, 8);
    EXPECT_EQ(m.ZuRows(3).Zu, 9);
    EXPECT_EQ(m.RowOf(4), nullptr);
}

TEST_F(ZuRowsTest, CellTitlesSummariesAndFrames)
{
    MakeGroup(1, 1);
    AniRecord& rgb = Segment(1, 30);
    // In a type 1 group, blocks 1 to 3 feed the three colour parts of the summary. A block of type
    // 0 is shown as none and, as the checks below show, written back into the store as 1 while the
    // cells are built.
    rgb.Para[1].AniType = 0;
    rgb.Para[2].AniType = 4;
    rgb.Para[3].AniType = 0;
    MakeGroup(2, 0);
    Segment(2, 30);
    // A zero-frame segment's second line is 0<0>0. The next segment still starts after the 30
    // frames before it: start 31, 20 frames, end 31 + 20 - 1 = 50.
    Segment(2, 0);
    AniRecord& named = Segment(2, 20);
    named.Name = Cp936::Encode(QStringLiteral("开场"));
    named.Para[0].AniType = 4;
    MakeGroup(3, 8);
    Segment(3, 10).Para[0].AniType = 5;

    const ZuRowsModel m = Built();
    const ClipCell& c = *m.CellOf(1, 1);
    EXPECT_EQ(c.Title, QStringLiteral("闪烁"));
    EXPECT_EQ(c.Summary, QStringLiteral("红-无,绿-闪烁,蓝-无"));
    EXPECT_EQ(MainData().Groups(1).AniRecords(c.AniId).Para[1].AniType, 1);  // stored as "无"
    EXPECT_EQ(MainData().Groups(1).AniRecords(c.AniId).Para[3].AniType, 1);

    EXPECT_EQ(m.CellOf(2, 1)->Title, QStringLiteral("无"));
    EXPECT_EQ(ZuRowsModel::CellSecondLine(*m.CellOf(2, 1)), QStringLiteral("1<30>30"));
    EXPECT_EQ(ZuRowsModel::CellSecondLine(*m.CellOf(2, 2)), QStringLiteral("0<0>0"));
    const ClipCell& n = *m.CellOf(2, 3);
    EXPECT_EQ(n.Title, QStringLiteral("开场"));
    EXPECT_EQ(n.Summary, QStringLiteral("闪烁"));
    EXPECT_EQ(ZuRowsModel::CellSecondLine(n), QStringLiteral("31<20>50"));
    EXPECT_EQ(ZuRowsModel::CellFirstLine(3, n), QStringLiteral("3-开场"));
    EXPECT_EQ(m.CellOf(3, 1)->Title, QStringLiteral("正向流水灯带"));
    EXPECT_EQ(m.CellOf(3, 1)->Summary, QStringLiteral("正向流水灯带"));
    // Group 3 has one segment, so there is no cell at position 2.
    EXPECT_EQ(m.CellOf(3, 2), nullptr);
}

TEST_F(ZuRowsTest, HitTestsKeepTheMargin)
{
    for (int32_t zu : {3, 5, 8})
        MakeGroup(zu, 0);
    Segment(5, 10);
    Segment(5, 10);
    ZuRowsModel m = Built();

    // The values fit rows 33 units tall from y 0, with the 8-unit margin above folded into row 1.
    // Rounded 32 is row 1, 33 is row 2, 98 ends row 3, and 99 is below all three rows. The eye
    // spans x from just past 110 to just under 125.
    EXPECT_EQ(m.RowZuAt(-8), 3);      // the margin above row 1 is row 1's
    EXPECT_EQ(m.RowZuAt(32.5), 3);    // rounded half to even
    EXPECT_EQ(m.RowZuAt(32.6), 5);
    EXPECT_EQ(m.RowZuAt(98), 8);
    EXPECT_EQ(m.RowZuAt(99), 0);
    EXPECT_FALSE(m.IsOnEye(110, 40));
    EXPECT_TRUE(m.IsOnEye(110.5, 40));
    EXPECT_TRUE(m.IsOnEye(124.9, 40));
    EXPECT_FALSE(m.IsOnEye(125, 40));
    EXPECT_FALSE(m.IsOnEye(115, 120));
    // The boundaries fit cells 94 units wide: rounded 93 stays in column 0, and 94 opens column 1.
    EXPECT_EQ(ZuRowsModel::ColumnAt(-8), 0);
    EXPECT_EQ(ZuRowsModel::ColumnAt(93.4), 0);
    EXPECT_EQ(ZuRowsModel::ColumnAt(93.6), 1);

    // A cell edge, the empty part of a row, outside every row.
    m.SelectCellAt(93.4, 40);
    // Column 0 selects position 1 and column 1 selects position 2. x 200 falls in column 2, past
    // the last of the two cells, so append position 0 is selected and ClipInfo names the group
    // alone.
    EXPECT_EQ(CurrentAni().CurrentAniPos, 1);
    m.SelectCellAt(94, 40);
    EXPECT_EQ(CurrentAni().CurrentZu, 5);
    EXPECT_EQ(CurrentAni().CurrentAniPos, 2);
    EXPECT_EQ(CurrentAni().CurrentAniId, m.CellOf(5, 2)->AniId);
    EXPECT_EQ(m.ClipInfo(), QStringLiteral("5组 第2片断  无"));
    m.SelectCellAt(200, 40);
    EXPECT_EQ(CurrentAni().CurrentAniPos, 0);
    EXPECT_EQ(m.ClipInfo(), QStringLiteral("5组"));
    // y 500 is below every row, so the cursor keeps group 5.
    m.SelectCellAt(10, 500);
    EXPECT_EQ(CurrentAni().CurrentZu, 5);  // nothing selected there

    // The eye: a row's eye shows that group alone; the selection then takes
    // it along; elsewhere in the row list all groups again.
    EXPECT_TRUE(m.ToggleEye(115, 5));
    // y 5 lies in row 1, which is group 3.
    EXPECT_EQ(m.EyeZu, 3);
    EXPECT_TRUE(m.SelectCellAt(10, 70));
    EXPECT_EQ(m.EyeZu, 8);
    // EyeZu is already 8, and a click on row 3's eye returns false.
    EXPECT_FALSE(m.ToggleEye(115, 70));
    EXPECT_TRUE(m.ToggleEye(20, 70));
    EXPECT_EQ(m.EyeZu, 0);

    // With an empty cursor, ClipInfo has no text at all.
    CurrentAni() = AniCursor{};
    EXPECT_EQ(m.ClipInfo(), std::nullopt);
}

TEST_F(ZuRowsTest, ScrollRanges)
{
    for (int32_t zu = 1; zu <= 30; ++zu)
        MakeGroup(zu, 0);
    for (int i = 0; i < 12; ++i)
        Segment(4, 1);
    const ZuRowsModel m = Built();
    // A height of 508 holds 15 whole 33-unit rows. A width of 8 plus five 94-unit cells shows five
    // columns against group 4's twelve segments, the longest timeline.
    EXPECT_EQ(m.VerticalMax(508), 16);  // 30 - 15 + 1
    EXPECT_EQ(m.VerticalMax(5000), 0);
    EXPECT_EQ(m.HorizontalMax(AniDesign(), 8 + 94 * 5), 8);  // 12 - 5 + 1
    EXPECT_EQ(m.HorizontalMax(AniDesign(), 2000), 0);
}

TEST_F(ZuRowsTest, PaintedMarkersShowTheSelection)
{
    MakeGroup(1, 0);
    Segment(1, 10);
    Segment(1, 10);
    ZuRowsModel m = Built();
    QImage img(400, 80, QImage::Format_RGB32);
    auto paint = [&] {
        QPainter p(&img);
        // The -8, -8 origin puts grid coordinate 0 at pixel 8. So the marker at grid x 94 - 2
        // lands at pixel 100, and grid y 10 in row 1 lands at pixel 18.
        ZuRowsPainter::PaintClipGrid(p, m, -8, -8, img.size(), QFont());
    };
    // The current cell 2: its left edge red, 94 - 2 + 8 from the left.
    CurrentAni() = AniCursor{1, 2, m.CellOf(1, 2)->AniId};
    paint();
    EXPECT_EQ(img.pixel(94 - 2 + 8, 8 + 10), qRgb(255, 0, 0));
    // The append position after the last cell.
    CurrentAni() = AniCursor{1, 0, 0};
    // Position 0 moves the marker to the end of the second cell, and the first cell's marker is
    // gone.
    paint();
    EXPECT_EQ(img.pixel(2 * 94 - 2 + 8, 8 + 10), qRgb(255, 0, 0));
    EXPECT_NE(img.pixel(94 - 2 + 8, 8 + 10), qRgb(255, 0, 0));
}
