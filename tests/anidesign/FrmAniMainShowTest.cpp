// What the animation workspace shows, offscreen: the segment preview playing
// the frames of the clicked segment in every kind of group, the tool row's
// buttons whole at any window width, and the sizes the workspace and its
// dialogs open at where the desktop does not maximise them.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <vector>

#include "ManualClock.h"
#include "WorkspaceFixture.h"
#include "WorkspaceSegments.h"
#include "anidesign/widgets/AniListBox.h"
#include "canvas/LineFormat.h"
#include "anidesign/widgets/AniMainHooks.h"
#include "anidesign/widgets/FrmAniMain.h"
#include "anidesign/widgets/FrmCaudalFill.h"
#include "anidesign/widgets/FrmDeleteRow.h"
#include "anidesign/widgets/FrmDeleteTopButtomZen.h"
#include "anidesign/widgets/FrmInsSpaceZhen.h"
#include "anidesign/widgets/FrmPasteTo.h"
#include "animation/zlAniDesignClass.h"
#include "core/AniCursor.h"
#include "core/MainData.h"
#include "player/FrameRules.h"
#include "player/widgets/PictureBox.h"
#include "player/zlLoadPlayDataClass.h"

namespace {

class FrmAniMainShowTest : public WorkspaceFixture {
protected:
    void BeforeWindow() override
    {
        InstallAniMainHooks();
        FrmAniMain::PlayerClockHook.Set([] { return std::unique_ptr<PlayerClock>(new ManualClock); });
    }
    FrmAniMain& OpenWorkspace()
    {
        Settle();
        AniDesign().AniModeInit(true);
        return OpenByCtrlM();
    }
    // A click on the cell of segment `pos` in grid row `row`.
    static void ClickCell(FrmAniMain& ani, int row, int pos)
    {
        const AniListBox* list = ani.PicAniList;
        const QPoint at(static_cast<int>((pos - 1) * 94 + 20 - list->ScaleLeft()),
                        static_cast<int>((row - 1) * 33 + 10 - list->ScaleTop()));
        QTest::mouseClick(ani.PicAniList, Qt::LeftButton, {}, at);
    }
    // A white-outlined square (millimetres, near the page's top-left corner:
    // the offscreen play picture is small) filed as lamp (zu, hao).
    void Lamp(double x, double y, int32_t zu, int32_t hao)
    {
        const Shape s = shapes().AddShape(ShapeTypes::kRectangle, x, y, x + 100, y + 100);
        s.Line().SetColor(0xFFFFFF);
        Grouping().ReNameZuHao(s.ID(), zu, hao);
    }
    // The highest red byte of the preview picture.
    static int Red(const FrmAniMain& ani)
    {
        const QImage& img = ani.PicPrePlay->Image();
        int red = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                red = std::max(red, qRed(img.pixel(x, y)));
        return red;
    }
};

}  // namespace

TEST_F(FrmAniMainShowTest, PreviewPlaysTheSegmentsFramesInEveryKindOfGroup)
{
    // Group 1 single colour, group 2 full colour, group 3 a flow strip: two
    // lamps, two lamps, one path.
    Lamp(50, 50, 1, 1);
    Lamp(200, 50, 1, 2);
    Lamp(350, 50, 2, 1);
    Lamp(50, 200, 2, 2);
    Lamp(200, 200, 3, 1);
    Grouping().SetZuType(2, PlayZuType::FullColor);
    Grouping().SetZuType(3, PlayZuType::FlowStrip);
    FrmAniMain& ani = OpenWorkspace();

    // The segments are made while the workspace is open, as its editors
    // make them; the window is activated when an editor closes.
    FillSegmentFrames(MainData().Groups(1).AniRecords(AniDesign().AddAin(1, true)), 2, 4,
                      [](int32_t, int32_t f) { return f % 2 == 1 ? 255 : 0; });
    FillSegmentFrames(MainData().Groups(2).AniRecords(AniDesign().AddAin(2, true)), 2, 3,
                      [](int32_t, int32_t) { return 0x0000C8; });
    AniDesign().AddAin(3, true);  // a flow strip's segment has no frames
    AniDesign().AniModeInit(false);
    ani.Activate();
    ASSERT_EQ(ani.Rows.RowCount(), 3);
    auto& clock = dynamic_cast<ManualClock&>(ani.TimePrePlay.Clock());

    // Per row: the red of the preview after each tick. The last tick shows
    // the group in its own colours (frame 0).
    const struct {
        int row;
        std::vector<int> reds;
    } cases[] = {
        {1, {255, 0, 255, 255}},  // lit, dark, lit; frame 4 gives way to frame 0
        {2, {200, 200, 255}},     // the frame colour (200, 0, 0), then its own
        {3, {255}},               // no frames: frame 0, then stopped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ClickCell(ani, c.row, 1);
        ASSERT_EQ(CurrentAniPos(), 1);
        ASSERT_TRUE(ani.TimePrePlay.isActive());
        EXPECT_EQ(clock.DueAt() - clock.now, 40);
        // The bar never shows the busy indicator (a range of one value).
        EXPECT_LT(ani.ProgressBarPre->minimum(), ani.ProgressBarPre->maximum());
        std::vector<int> reds;
        while (ani.TimePrePlay.isActive() && reds.size() < 10) {
            ASSERT_TRUE(clock.Step());
            reds.push_back(Red(ani));
        }
        EXPECT_EQ(reds, c.reds);
        EXPECT_FALSE(clock.Pending());
    }
}

TEST_F(FrmAniMainShowTest, PreviewShowsNothingOfADeletedElementWhenTheWorkspaceOpensAgain)
{
    Lamp(50, 50, 1, 1);
    Lamp(200, 50, 1, 2);
    FillSegmentFrames(MainData().Groups(1).AniRecords(AniDesign().AddAin(1, true)), 2, 2,
                      [](int32_t, int32_t) { return 255; });
    // The preview of group 1's segment played to its end: the group still.
    const auto previewGroup = [this](FrmAniMain& ani) {
        auto& clock = dynamic_cast<ManualClock&>(ani.TimePrePlay.Clock());
        ClickCell(ani, 1, 1);
        while (ani.TimePrePlay.isActive())
            ASSERT_TRUE(clock.Step());
    };
    // The columns of the preview with a lit pixel.
    const auto litColumns = [](const FrmAniMain& ani) {
        const QImage& img = ani.PicPrePlay->Image();
        int n = 0;
        for (int x = 0; x < img.width(); ++x) {
            bool lit = false;
            for (int y = 0; y < img.height() && !lit; ++y)
                lit = qRed(img.pixel(x, y)) > 0;
            n += lit;
        }
        return n;
    };
    FrmAniMain* ani = &OpenWorkspace();
    previewGroup(*ani);
    const int bothLamps = litColumns(*ani);
    ASSERT_GT(bothLamps, 0);

    // The second lamp is deleted in the drawing, the workspace opened again.
    ani->Action(QStringLiteral("mnuExit"))->trigger();
    Settle();
    shapes().Item(2).Delete();
    ani = &OpenWorkspace();
    EXPECT_EQ(Red(*ani), 0);  // no group is chosen yet: the box is empty

    // The group chosen again: its one lamp left, from the new capture.
    previewGroup(*ani);
    EXPECT_GT(litColumns(*ani), 0);
    EXPECT_LT(litColumns(*ani), bothLamps);
}

TEST_F(FrmAniMainShowTest, ToolRowButtonsAreWholeAtAnyWidth)
{
    Element(100, 1, 1);
    FrmAniMain& ani = OpenWorkspace();
    ani.showNormal();
    for (const int width : {100, 700, 1000}) {
        SCOPED_TRACE(width);
        ani.resize(width, 600);
        Settle();
        int buttons = 0;
        for (QAction* a : ani.TbrAni->actions()) {
            if (a->isSeparator())
                continue;
            ++buttons;
            const QWidget* b = ani.TbrAni->widgetForAction(a);
            ASSERT_NE(b, nullptr) << a->toolTip().toStdString();
            EXPECT_TRUE(b->isVisible()) << a->toolTip().toStdString();
            const QRect inWindow(b->mapTo(&ani, QPoint(0, 0)), b->size());
            EXPECT_TRUE(ani.rect().contains(inWindow))
                << a->toolTip().toStdString() << " at " << inWindow.x() << ", width " << ani.width();
        }
        EXPECT_EQ(buttons, 6);
    }
}

TEST_F(FrmAniMainShowTest, WorkspaceAndDialogsOpenAtUsableSizes)
{
    Element(100, 1, 1);
    FrmAniMain& ani = OpenWorkspace();
    // Not maximised: the work area of the screen, as a maximised window.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(ani.normalGeometry().size(), area.size());

    QDialog* const dialogs[] = {&FrmDeleteTopButtomZen::Instance(&ani), &FrmDeleteRow::Instance(&ani),
                                &FrmCaudalFill::Instance(&ani), &FrmPasteTo::Instance(&ani),
                                &FrmInsSpaceZhen::Instance(&ani)};
    for (QDialog* d : dialogs) {
        SCOPED_TRACE(d->windowTitle().toStdString());
        d->show();
        EXPECT_GE(d->width(), 280);
        EXPECT_GE(d->height(), 130);
        EXPECT_GE(d->width(), d->sizeHint().width());
        EXPECT_GE(d->height(), d->sizeHint().height());
        d->hide();
    }
}
