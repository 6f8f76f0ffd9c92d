// The animation workspace as a user meets it, offscreen, opened from the
// main window: rows and cells, the segment preview, the play options, the
// show with its slider and counters, the zoom buttons, and closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <functional>

#include "ManualClock.h"
#include "WorkspaceFixture.h"
#include "WorkspaceSegments.h"
#include "anidesign/AniMainZoom.h"
#include "anidesign/widgets/AniListBox.h"
#include "anidesign/widgets/AniMainHooks.h"
#include "anidesign/widgets/FrmAniMain.h"
#include "anidesign/widgets/FrmDeleteTopButtomZen.h"
#include "anidesign/widgets/FrmInsSpaceZhen.h"
#include "animation/zlAniDesignClass.h"
#include "core/AniCursor.h"
#include "core/MainData.h"
#include "core/SharedHelpers.h"
#include "core/SharedViewState.h"
#include "player/PlayData.h"
#include "player/widgets/PictureBox.h"
#include "player/zlAniNewPlayClass.h"
#include "player/zlLoadPlayDataClass.h"

namespace {

class FrmAniMainTest : public WorkspaceFixture {
protected:
    void BeforeWindow() override
    {
        InstallAniMainHooks();
        FrmAniMain::PlayerClockHook.Set([this] {
            auto c = std::make_unique<ManualClock>();
            clock = c.get();
            return std::unique_ptr<PlayerClock>(std::move(c));
        });
    }

    // A segment of `frames` frames appended to group zu, every lamp at
    // `level` in every frame.
    void Segment(int32_t zu, int32_t frames, int32_t level)
    {
        AppendLitSegment(zu, frames, level);
    }
    // Two lamps in group 1 with segments of 30 and 20 frames, one lamp in
    // group 2; the workspace opened by Ctrl+M.
    FrmAniMain& OpenWorkspace()
    {
        Element(100, 1, 1);
        Element(400, 1, 2);
        Element(700, 2, 1);
        Settle();
        AniDesign().AniModeInit(true);
        Segment(1, 30, 100);
        Segment(1, 20, 200);
        Segment(2, 10, 50);
        CurrentAni() = AniCursor{};
        AniDesign().isChange = false;
        return OpenByCtrlM();
    }
    // Where the list coordinates (x, y) lie in the list widget.
    static QPoint At(const AniListBox* list, double x, double y)
    {
        return QPoint(static_cast<int>(x - list->ScaleLeft()), static_cast<int>(y - list->ScaleTop()));
    }

    static void Click(QDialog& d, const char* name)
    {
        d.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }

    ManualClock* clock = nullptr;
};

}  // namespace

TEST_F(FrmAniMainTest, CtrlMOpensTheWorkspaceWithRowsAndCells)
{
    // The hook is filled: the command and the toolbar's play button are on.
    EXPECT_TRUE(w->Action(QStringLiteral("mnuDH"))->isEnabled());
    EXPECT_TRUE(w->MainButton(QStringLiteral("StartAniEdit"))->isEnabled());

    FrmAniMain& ani = OpenWorkspace();
    EXPECT_TRUE(ani.isVisible());
    EXPECT_EQ(ani.windowTitle(), QStringLiteral("动画设计"));
    EXPECT_FALSE(ani.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->isEnabled());
    ASSERT_EQ(ani.Rows.RowCount(), 2);
    EXPECT_EQ(ani.Rows.ZuRows(1).Cells.UBound(), 2);
    EXPECT_EQ(ani.Rows.ZuRows(2).Cells.UBound(), 1);
    // The display canvas holds the drawing with its IDs; pixels captured.
    EXPECT_EQ(ani.zlAni_Shapes.Count(), 3);
    EXPECT_FALSE(ani.LoadPlaydata()->IsZoomChange);
    EXPECT_GT(ani.LoadPlaydata()->PreWidth, 0);
    EXPECT_EQ(ani.AniMainDraw().Zoom(), AniZoom());
    EXPECT_LE(AniZoom(), ani.FitZoom);
    // A look as a user would have it.
    if (qEnvironmentVariableIsSet("LQ_GRAB_DIR"))
        ani.grab().save(qEnvironmentVariable("LQ_GRAB_DIR") + QStringLiteral("/FrmAniMain.png"));

    // A click in the empty part of row 1 selects the group's append place.
    QTest::mouseClick(ani.PicAniList, Qt::LeftButton, {}, At(ani.PicAniList, 3 * 94 + 20, 10));
    EXPECT_EQ(CurrentZu(), 1);
    EXPECT_EQ(CurrentAniPos(), 0);
    EXPECT_EQ(ani.LabAniInfo->text(), QStringLiteral("1组"));
    // A click on the first row's label selects the group too.
    QTest::mouseClick(ani.PicZuList, Qt::LeftButton, {}, At(ani.PicZuList, 30, 40));
    EXPECT_EQ(CurrentZu(), 2);
}

TEST_F(FrmAniMainTest, ClickOnASegmentPreviewsItsFramesThenTheGroup)
{
    FrmAniMain& ani = OpenWorkspace();
    QTest::mouseClick(ani.PicAniList, Qt::LeftButton, {}, At(ani.PicAniList, 94 + 20, 10));
    EXPECT_EQ(CurrentZu(), 1);
    EXPECT_EQ(CurrentAniPos(), 2);
    EXPECT_EQ(CurrentAniId(), MainData().Groups(1).PlayOrder(2));
    EXPECT_TRUE(ani.LabAniInfo->text().startsWith(QStringLiteral("1组 第2片断  ")));
    ASSERT_TRUE(ani.TimePrePlay.isActive());
    EXPECT_EQ(ani.TimePrePlay.interval(), 40);
    EXPECT_EQ(ani.PicPrePlay->size(), QSize(ani.LoadPlaydata()->PreWidth, ani.LoadPlaydata()->PreHeight));
    EXPECT_EQ(ani.PicPrePlay->x(), (126 - ani.LoadPlaydata()->PreWidth) / 2);

    std::vector<int32_t> shown;
    while (ani.TimePrePlay.isActive() && shown.size() < 100) {
        shown.push_back(ani.PreviewZhen);
        ani.TimePrePlay_Timer();
    }
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown.front(), 31);
    EXPECT_EQ(shown.back(), 50);
    EXPECT_EQ(ani.ProgressBarPre->value(), ani.ProgressBarPre->minimum());
    // Then the group's own colours: frame 0.
    const QImage after = ani.PicPrePlay->Image().copy();
    ani.LoadPlaydata()->PrePlay(*ani.PicPrePlay, 1, 0);
    EXPECT_EQ(ani.PicPrePlay->Image(), after);

    // Esc hides the preview box; then the timer's tick only stops.
    ani.CmdPreShow->click();
    EXPECT_TRUE(ani.PicPreBox->isHidden());
    EXPECT_EQ(ani.CmdPreShow->text(), QStringLiteral("^"));
    ani.CmdPreShow->click();
    EXPECT_EQ(ani.CmdPreShow->text(), QStringLiteral("v"));
}

TEST_F(FrmAniMainTest, PlayOptions)
{
    FrmAniMain& ani = OpenWorkspace();
    EXPECT_TRUE(ani.ChkPlayBlue->isChecked());
    ani.ChkPlayBlue->click();
    EXPECT_EQ(PlayData().LayerBlend, 0);

    // Double speed answered with Cancel.
    prompts->messageAnswers.push_back(Prompts::Cancel);
    ani.ChkDoubSpeedPlay->click();
    ASSERT_EQ(prompts->calls.size(), 1u);
    EXPECT_EQ(prompts->calls[0].text, QStringLiteral("注意:使用倍速播放会降低播放效果,如果实测速度\n\r"
                                                     "达不到所选择的速度时建议使用。"));
    EXPECT_EQ(prompts->calls[0].title, QStringLiteral("LumiquadCAD 2004"));
    EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::Information);
    EXPECT_FALSE(ani.ChkDoubSpeedPlay->isChecked());
    EXPECT_EQ(ani.zlPlay->nStep, 1);
    prompts->messageAnswers.push_back(Prompts::Ok);
    ani.ChkDoubSpeedPlay->click();
    EXPECT_EQ(ani.zlPlay->nStep, 2);

    // X in the speed list: no waiting; "25帧/秒" gives 40 ms again and
    // marks the project changed.
    EXPECT_EQ(ani.CmbZenSpeed->count(), 8);
    EXPECT_EQ(ani.CmbZenSpeed->itemText(5), QStringLiteral("8 帧/秒"));
    QTest::keyClick(ani.CmbZenSpeed, Qt::Key_X);
    EXPECT_EQ(FramePeriodMs(), 0);
    EXPECT_FALSE(AniDesign().isChange);
    emit ani.CmbZenSpeed->activated(1);
    EXPECT_EQ(FramePeriodMs(), 40);
    EXPECT_EQ(MainData().SpeedIndex, 1);
    EXPECT_TRUE(AniDesign().isChange);
}

TEST_F(FrmAniMainTest, PlayShowsTheShowWithSliderAndCounters)
{
    FrmAniMain& ani = OpenWorkspace();
    ASSERT_EQ(MainData().TotalZhen, 50);
    ani.Button(QStringLiteral("Play"))->trigger();
    ASSERT_TRUE(ani.zlPlay->IsPlaying());
    EXPECT_TRUE(ani.Button(QStringLiteral("Play"))->isChecked());
    EXPECT_FALSE(ani.Button(QStringLiteral("Stop"))->isChecked());
    EXPECT_EQ(ani.SlidAniPlay->maximum(), 50);
    for (int i = 0; i < 4 && clock->Pending(); ++i)
        clock->Step();
    EXPECT_GT(ani.SlidAniPlay->value(), 0);
    EXPECT_EQ(ani.LabZen->text(), QString::number(PlayPos()) + QStringLiteral("帧/50帧"));

    // Pause holds, a second click ends the pause.
    ani.Button(QStringLiteral("Pause"))->trigger();
    EXPECT_TRUE(ani.zlPlay->Pause);
    EXPECT_TRUE(ani.Button(QStringLiteral("Pause"))->isChecked());
    ani.Button(QStringLiteral("Pause"))->trigger();
    EXPECT_FALSE(ani.zlPlay->Pause);

    // A zoom change stops the show and the buttons say so at once.
    ani.Button(QStringLiteral("ZoomOut"))->trigger();
    EXPECT_TRUE(ani.zlPlay->IsStop);
    EXPECT_FALSE(ani.Button(QStringLiteral("Play"))->isChecked());
    EXPECT_TRUE(ani.Button(QStringLiteral("Stop"))->isChecked());
    for (int i = 0; i < 4 && clock->Pending(); ++i)
        clock->Step();
    EXPECT_FALSE(ani.zlPlay->IsPlaying());

    ani.Button(QStringLiteral("Play"))->trigger();
    ani.Button(QStringLiteral("Stop"))->trigger();
    EXPECT_EQ(ani.SlidAniPlay->value(), 0);
    EXPECT_EQ(PlayPos(), 0);
}

TEST_F(FrmAniMainTest, ZoomButtonsStayWithinTheFit)
{
    FrmAniMain& ani = OpenWorkspace();
    const int32_t fit = ani.FitZoom;
    ASSERT_GT(fit, 12);
    ani.ApplyZoom(fit);
    ani.Button(QStringLiteral("ZoomIn"))->trigger();
    EXPECT_EQ(ani.AniMainDraw().Zoom(), fit);
    ani.ApplyZoom(11);
    ani.Button(QStringLiteral("ZoomOut"))->trigger();
    EXPECT_EQ(ani.AniMainDraw().Zoom(), 10);
    EXPECT_EQ(AniZoom(), 10);
    EXPECT_TRUE(ani.LoadPlaydata()->IsZoomChange);
    EXPECT_EQ(ani.PicPlay->size(), QSize(ani.AniMainDraw().Width(), ani.AniMainDraw().Height()));
    ani.Button(QStringLiteral("FitToPage"))->trigger();
    EXPECT_EQ(ani.AniMainDraw().Zoom(), AniMainZoom::FitToPageZoom(fit));
}

TEST_F(FrmAniMainTest, ClosingWhilePlayingGivesTheMainWindowBack)
{
    FrmAniMain& ani = OpenWorkspace();
    ani.Button(QStringLiteral("Play"))->trigger();
    clock->Step();
    ASSERT_TRUE(ani.zlPlay->IsPlaying());
    QPointer<QObject> player = ani.zlPlay;
    ani.Action(QStringLiteral("mnuExit"))->trigger();
    EXPECT_FALSE(ani.isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(ani.zlPlay, nullptr);
    Settle();
    EXPECT_TRUE(player.isNull());  // released once back in the event loop

    // Opening again loads again with fresh objects.
    QTest::keyClick(w.get(), Qt::Key_M, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(ani.isVisible());
    EXPECT_NE(ani.zlPlay, nullptr);
    EXPECT_EQ(ani.Rows.RowCount(), 2);
}

TEST_F(FrmAniMainTest, EditCommandsWaitForTheirEditors)
{
    FrmAniMain& ani = OpenWorkspace();
    QTest::mouseClick(ani.PicAniList, Qt::LeftButton, {}, At(ani.PicAniList, 10, 10));
    ani.UpdateEditMenu();
    // No effect editor yet: append, insert and edit stay off, the segment's
    // other commands are on.
    EXPECT_FALSE(ani.Action(QStringLiteral("mnuAdd"))->isEnabled());
    EXPECT_FALSE(ani.Action(QStringLiteral("mnuEditAni"))->isEnabled());
    EXPECT_TRUE(ani.Action(QStringLiteral("mnuCopy"))->isEnabled());
    EXPECT_FALSE(ani.Action(QStringLiteral("mnuCopyGroup"))->isEnabled());
    QTest::mouseDClick(ani.PicAniList, Qt::LeftButton, {}, At(ani.PicAniList, 10, 10));
    EXPECT_FALSE(ani.TimePop.isActive());
    EXPECT_EQ(MainData().Groups(1).PlayOrder.UBound(), 2);

    // With the editor: "编辑片断..." opens it on the segment current when the
    // command ran, not on what a click changed before the timer fired.
    std::vector<std::pair<AniCursor, bool>> opened;
    AniMainHooks::ShowAniEdit.Set([&](QWidget*, bool IsAdd) { opened.push_back({CurrentAni(), IsAdd}); });
    ani.UpdateEditMenu();
    ASSERT_TRUE(ani.Action(QStringLiteral("mnuEditAni"))->isEnabled());
    const AniCursor first = CurrentAni();
    ani.Action(QStringLiteral("mnuEditAni"))->trigger();
    ASSERT_TRUE(ani.TimePop.isActive());
    QTest::mouseClick(ani.PicAniList, Qt::LeftButton, {}, At(ani.PicAniList, 94 + 10, 10));
    ani.TimePop_Timer();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first.CurrentAniPos, first.CurrentAniPos);
    EXPECT_EQ(opened[0].first.CurrentAniId, first.CurrentAniId);
    EXPECT_FALSE(opened[0].second);

    // "追加片断" appends and opens the new segment as fresh; "插入片断" too.
    ani.Action(QStringLiteral("mnuAdd"))->trigger();
    ani.TimePop_Timer();
    EXPECT_EQ(MainData().Groups(1).PlayOrder.UBound(), 3);
    EXPECT_TRUE(opened.back().second);
    EXPECT_EQ(opened.back().first.CurrentAniPos, 3);
    CurrentAni() = AniCursor{1, 1, MainData().Groups(1).PlayOrder(1)};
    ani.UpdateEditMenu();
    ani.Action(QStringLiteral("mnuInsert"))->trigger();
    ani.TimePop_Timer();
    EXPECT_EQ(MainData().Groups(1).PlayOrder.UBound(), 4);
    EXPECT_TRUE(opened.back().second);
    EXPECT_EQ(opened.back().first.CurrentAniPos, 1);
    EXPECT_TRUE(AniDesign().isChange);
}

TEST_F(FrmAniMainTest, ClearAllThenNothingToEdit)
{
    FrmAniMain& ani = OpenWorkspace();
    AniMainHooks::ShowAniEdit.Set([](QWidget*, bool) { ADD_FAILURE() << "editor opened"; });
    QTest::mouseClick(ani.PicAniList, Qt::LeftButton, {}, At(ani.PicAniList, 10, 10));
    prompts->messageAnswers.push_back(Prompts::Yes);
    ani.Action(QStringLiteral("mnuDeleteAll"))->trigger();
    EXPECT_EQ(prompts->Messages().last(), QStringLiteral("确定要清除工程中所有动画片断吗?"));
    EXPECT_TRUE(AniDesign().isChange);
    EXPECT_EQ(MainData().TotalZhen, 0);
    EXPECT_EQ(ani.Rows.ZuRows(1).Cells.UBound(), 0);
    ani.UpdateEditMenu();
    EXPECT_FALSE(ani.Action(QStringLiteral("mnuEditAni"))->isEnabled());
    ani.Action(QStringLiteral("mnuEditAni"))->trigger();
    EXPECT_FALSE(ani.TimePop.isActive());
}

TEST_F(FrmAniMainTest, OutputRoundTripKeepsThePlayData)
{
    FrmAniMain& ani = OpenWorkspace();
    const PlayDataRecord before = PlayData();
    int32_t modeSeen = -1;
    MainWindowHooks::ShowSetOutQual.Set([&](QWidget*) {
        modeSeen = PlayMode();
        PlayData() = PlayDataRecord{};  // the output window builds its own
    });
    ani.UpdateFileMenu();
    ASSERT_TRUE(ani.Action(QStringLiteral("mnuOutANI"))->isEnabled());
    ani.Action(QStringLiteral("mnuOutANI"))->trigger();
    EXPECT_EQ(modeSeen, 1);
    EXPECT_EQ(PlayMode(), 0);
    EXPECT_TRUE(PlayData() == before);
    EXPECT_FALSE(ani.LoadPlaydata()->IsZoomChange);  // no new capture before "Play"
}

TEST_F(FrmAniMainTest, SequenceDialogCouplesPositionAndAppend)
{
    FrmAniMain& ani = OpenWorkspace();
    CurrentAni() = AniCursor{1, 2, MainData().Groups(1).PlayOrder(2)};
    answers.Next<FrmInsSpaceZhen>([](FrmInsSpaceZhen& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("插入帧序列"));
        EXPECT_EQ(dlg.TxtTop->text(), QStringLiteral("2"));
        EXPECT_FALSE(dlg.ChkIsAdd->isChecked());
        dlg.TxtTop->setText(QStringLiteral("0"));
        EXPECT_TRUE(dlg.ChkIsAdd->isChecked());
        dlg.TxtTop->setText(QStringLiteral("3"));
        EXPECT_FALSE(dlg.ChkIsAdd->isChecked());
        dlg.ChkIsAdd->click();
        EXPECT_EQ(dlg.TxtTop->text(), QStringLiteral("0"));
        EXPECT_EQ(dlg.CmbType->currentText(), QStringLiteral("\\ 递增"));
        EXPECT_EQ(dlg.ComInsStartZu->currentText(), QStringLiteral(" 1组"));
        EXPECT_EQ(dlg.ComInsEndZu->currentText(), QStringLiteral(" 2组"));
        Click(dlg, "CmdOK");
    });
    ani.Action(QStringLiteral("mnuInsSpaceZhen"))->trigger();
    EXPECT_EQ(answers.Answered(), 1);
    // Appended after evening out: group 2 got an empty segment first.
    EXPECT_EQ(MainData().Groups(1).PlayOrder.UBound(), 3);
    EXPECT_EQ(MainData().Groups(2).PlayOrder.UBound(), 3);
    EXPECT_EQ(ani.Rows.ZuRows(2).Cells.UBound(), 3);
}

TEST_F(FrmAniMainTest, TrimDialogFlags)
{
    FrmAniMain& ani = OpenWorkspace();
    FrmDeleteTopButtomZen& trim = FrmDeleteTopButtomZen::Instance(&ani);
    // Cancel first: neither end.
    answers.Next<FrmDeleteTopButtomZen>([](FrmDeleteTopButtomZen& d) { Click(d, "CmdCancel"); });
    trim.Run();
    EXPECT_EQ(answers.Answered(), 1);
    EXPECT_FALSE(trim.IsTop);
    EXPECT_FALSE(trim.isEnd);
    // OK with the tail only.
    answers.Next<FrmDeleteTopButtomZen>([](FrmDeleteTopButtomZen& t) {
        EXPECT_TRUE(t.ChkIsTop->isChecked());
        EXPECT_TRUE(t.ChkIsEnd->isChecked());
        t.ChkIsTop->click();
        Click(t, "CmdOK");
    });
    trim.Run();
    EXPECT_EQ(answers.Answered(), 2);
    EXPECT_FALSE(trim.IsTop);
    EXPECT_TRUE(trim.isEnd);
    // Cancel after an OK does not repeat it.
    answers.Next<FrmDeleteTopButtomZen>([](FrmDeleteTopButtomZen& d) { Click(d, "CmdCancel"); });
    trim.Run();
    EXPECT_EQ(answers.Answered(), 3);
    EXPECT_FALSE(trim.IsTop);
    EXPECT_FALSE(trim.isEnd);
}
