// What the animation workspace computes without its window: the layout of
// its areas, the fit and the limits of the zoom, and the repair of a
// project's missing arrays.
#include <gtest/gtest.h>

#include "../core/ProjectFixture.h"
#include "anidesign/AniMainLayout.h"
#include "anidesign/AniMainZoom.h"
#include "anidesign/AniWorkspaceSetup.h"
#include "foundation/Session.h"

TEST(AniMainLayoutTest, PanelKeepsItsHeightUnlessTheWindowIsTooSmall)
{
    // 300 high with a preferred 400: two thirds, 200; enlarged, 400 again.
    EXPECT_EQ(AniMainLayout::LayoutWindow(800, 300, 400).panelHeight, 200);
    const AniMainLayout::WindowPlaces big = AniMainLayout::LayoutWindow(800, 900, 400);
    EXPECT_EQ(big.panelHeight, 400);
    EXPECT_EQ(big.playHeight, 900 - 400 - 23 - 4);
    EXPECT_EQ(big.panel, QRect(0, big.playHeight + 4, 800, 400));
    EXPECT_EQ(big.splitter, QRect(0, big.playHeight, 800, 4));
    EXPECT_EQ(big.status, QRect(0, 877, 800, 23));

    // The splitter released 100 below the top of a 700 client.
    const int32_t preferred = AniMainLayout::PanelHeightAfterDrag(700, 100);
    EXPECT_EQ(preferred, 577);
    EXPECT_EQ(AniMainLayout::LayoutWindow(800, 700, preferred).panelHeight, 466);
    EXPECT_EQ(AniMainLayout::LayoutWindow(800, 865, preferred).panelHeight, 576);
    EXPECT_EQ(AniMainLayout::LayoutWindow(800, 866, preferred).panelHeight, 577);
}

TEST(AniMainLayoutTest, SizesThatCannotBeAppliedAreSkipped)
{
    const AniMainLayout::WindowPlaces tiny = AniMainLayout::LayoutWindow(100, 20, 400);
    EXPECT_FALSE(tiny.playValid);
    EXPECT_FALSE(tiny.panelValid);
    EXPECT_EQ(tiny.status, QRect(0, -3, 100, 23));

    const AniMainLayout::PanelPlaces narrow = AniMainLayout::LayoutPanel(100, 200, 139, 17, 17);
    EXPECT_FALSE(narrow.listsValid);
    const AniMainLayout::PanelPlaces p = AniMainLayout::LayoutPanel(1000, 200, 139, 17, 17);
    ASSERT_TRUE(p.listsValid);
    EXPECT_EQ(p.zuList, QRect(0, 29, 145, 200 - 29 - 17));
    EXPECT_EQ(p.aniList, QRect(145, 29, 1000 - 145 - 17, 154));
    EXPECT_EQ(p.vScroll, QRect(983, 29, 17, 154));
    EXPECT_EQ(p.hScroll, QRect(145, 183, 838, 17));
    EXPECT_EQ(AniMainLayout::ToolPlace(AniMainLayout::CmbZenSpeed), QRect(451, 3, 69, 20));
    // The toolbar would start 10 pixels left of the row: it starts at the
    // row's edge and ends before the slider (168).
    EXPECT_EQ(AniMainLayout::ToolPlace(AniMainLayout::TbrAni), QRect(0, 2, 167, 22));
    EXPECT_EQ(AniMainLayout::ToolRowWidth(), 697);  // 634 - 10 + 73
    EXPECT_EQ(AniMainLayout::InitialPanelHeight(768), 219);  // 219.43
    EXPECT_EQ(AniMainLayout::InitialPanelHeight(1050), 300);
}

TEST(AniMainZoomTest, FitAndLimits)
{
    // Equal ratios take the width rule: 950 / 2000 x 100 = 47.5 -> 48.
    EXPECT_EQ(AniMainZoom::FitZoom(1000, 500, 2000, 1000), 48);
    EXPECT_EQ(AniMainZoom::FitToPageZoom(48), 34);
    // A relatively taller page takes the height rule: 475 / 2000 x 100.
    EXPECT_EQ(AniMainZoom::FitZoom(1000, 500, 1000, 2000), 24);
    EXPECT_EQ(AniMainZoom::FitZoom(1000, 500, 50, 20), 1000);
    EXPECT_EQ(AniMainZoom::FitZoom(1000, 500, 1.0e7, 1.0e7), 10);
    EXPECT_EQ(AniMainZoom::FitToPageZoom(35), 24);  // 24.5 -> 24
    // No play area or no page: the fit is skipped.
    EXPECT_EQ(AniMainZoom::FitZoom(0, 500, 2000, 1000), std::nullopt);
    EXPECT_EQ(AniMainZoom::FitZoom(1000, 0, 2000, 1000), std::nullopt);
    EXPECT_EQ(AniMainZoom::FitZoom(1000, 500, 0, 1000), std::nullopt);

    EXPECT_EQ(AniMainZoom::Limit(48 + 2, 48), 48);  // ZoomIn at FitZoom
    EXPECT_EQ(AniMainZoom::Limit(11 - 2, 48), 10);  // ZoomOut at 11
    EXPECT_EQ(AniMainZoom::Limit(10 - 2, 48), 10);
    EXPECT_EQ(AniMainZoom::Limit(2000, 5000), 1000);
}

TEST(RepairMainDataTest, OnlyNeverDimensionedArraysAreRepaired)
{
    Session::Reset();
    MakeFreshProject();
    MainDataRecord& m = MainData();
    m.Groups(2).AniRecords.Erase();
    ZuRecord& g = m.Groups(5);
    g.AniRecords.ReDim(0, 2);
    g.AniRecords(1).Frames.Erase();
    g.AniRecords(2).Frames.ReDim(0, 2);
    g.AniRecords(2).Frames(1).Colors.ReDim(0, 3);
    g.AniRecords(2).Frames(1).Colors(3) = 0x123456;
    g.AniRecords(2).Frames(2).Colors.Erase();
    g.PlayOrder.Erase();

    AniWorkspaceSetup::RepairMainData(m);

    EXPECT_EQ(m.Groups(2).AniRecords.LBound(), 0);
    EXPECT_EQ(m.Groups(2).AniRecords.UBound(), 0);
    EXPECT_EQ(g.AniRecords(1).Frames.UBound(), 0);
    EXPECT_EQ(g.AniRecords(2).Frames(1).Colors.UBound(), 3);
    EXPECT_EQ(g.AniRecords(2).Frames(1).Colors(3), 0x123456);
    EXPECT_EQ(g.AniRecords(2).Frames(2).Colors.UBound(), 0);
    EXPECT_FALSE(g.PlayOrder.IsDimensioned());  // play orders are not touched

    // Without any group array nothing happens.
    m.Groups.Erase();
    AniWorkspaceSetup::RepairMainData(m);
    EXPECT_FALSE(m.Groups.IsDimensioned());
    Session::Reset();
    Session::CollectRetired();
}
