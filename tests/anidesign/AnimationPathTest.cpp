// The animation job from the main window, offscreen with scripted prompts and
// stepped clocks: the regenerate dialog over the workspace, and the path from
// "动画设计..." through segments, a flow strip, playing and output back to
// saving and reopening the project.
//
// The effect editor's own dialog is not part of this program yet: where the
// path appends an effect, the workspace's editor hook drives the effect
// editor's model the way its dialog does (type chosen, "应用动画样式").
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSet>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "FlowEditorValues.h"
#include "ManualClock.h"
#include "WorkspaceFixture.h"
#include "anidesign/AniEditModel.h"
#include "anidesign/FlowEditorModel.h"
#include "anidesign/FlowModule.h"
#include "animation/AniGenHooks.h"
#include "anidesign/widgets/AniMainHooks.h"
#include "anidesign/widgets/FlowStripHooks.h"
#include "anidesign/widgets/FrmAniMain.h"
#include "anidesign/widgets/FrmFLow.h"
#include "anidesign/widgets/FrmResetChange.h"
#include "animation/zlAniDesignClass.h"
#include "canvas/LineFormat.h"
#include "core/AniCursor.h"
#include "core/AniDataInit.h"
#include "core/AniTypeCodes.h"
#include "core/MainData.h"
#include "core/ProjectLimits.h"
#include "core/SharedHelpers.h"
#include "core/SharedViewState.h"
#include "core/widgets/UpDown.h"
#include "core/zlFilesClass.h"
#include "player/FlowLamps.h"
#include "player/FrameRules.h"
#include "player/PlayData.h"
#include "player/widgets/PictureBox.h"
#include "player/zlAniNewPlayClass.h"
#include "player/zlLoadPlayDataClass.h"

namespace {

class AnimationPathTest : public WorkspaceFixture {
protected:
    void BeforeWindow() override
    {
        InstallAniGenHooks();
        InstallAniEditHooks();
        StartFlowEditorValues();
        InstallAniMainHooks();
        InstallFlowStripHooks();
        AniMainHooks::ShowFLow.Set(&FrmFLow::ShowFLow);
        AniMainHooks::ShowResetChange.Set(&FrmResetChange::ShowResetChange);
        FrmAniMain::PlayerClockHook.Set([this] {
            auto c = std::make_unique<ManualClock>();
            playClock = c.get();
            return std::unique_ptr<PlayerClock>(std::move(c));
        });
        FrmFLow::PlayerClockHook.Set([this] {
            auto c = std::make_unique<ManualClock>();
            flowClock = c.get();
            return std::unique_ptr<PlayerClock>(std::move(c));
        });
        FrmResetChange::PlayerClockHook.Set([this] {
            auto c = std::make_unique<ManualClock>();
            resetClock = c.get();
            return std::unique_ptr<PlayerClock>(std::move(c));
        });
    }

    // A white-outlined rectangle (millimetres) filed as lamp (zu, hao).
    int32_t Lamp(double x, double y, int32_t zu, int32_t hao, double w = 300, double h = 300)
    {
        const Shape s = shapes().AddShape(ShapeTypes::kRectangle, x, y, x + w, y + h);
        s.Line().SetColor(0xFFFFFF);
        s.Line().SetWidth(60);
        Grouping().ReNameZuHao(s.ID(), zu, hao);
        return s.ID();
    }
    FrmAniMain& OpenWorkspace()
    {
        Settle();
        FrmAniMain& ani = OpenByCtrlM();
        EXPECT_TRUE(ani.isVisible());
        return ani;
    }
    // Runs a command of the workspace on group zu at position pos; `act`
    // works the modal window of class T once it shows, which must show once.
    template <class T>
    void Command(FrmAniMain& ani, const char* name, int32_t zu, int32_t pos, std::function<void(T&)> act)
    {
        CurrentAni() = AniCursor{zu, pos, pos ? MainData().Groups(zu).PlayOrder(pos) : 0};
        ani.UpdateEditMenu();
        ani.UpdateFileMenu();
        ASSERT_TRUE(ani.Action(QString::fromLatin1(name))->isEnabled()) << name;
        const int before = answers.Answered();
        answers.Next<T>(std::move(act));
        ani.Action(QString::fromLatin1(name))->trigger();
        EXPECT_EQ(answers.Answered(), before + 1) << name << ": the window did not show";
        answers.Clear();
    }
    static AniRecord& Segment(int32_t zu, int32_t pos)
    {
        return MainData().Groups(zu).AniRecords(MainData().Groups(zu).PlayOrder(pos));
    }
    static Prompts::FileAnswer Chosen(const QString& path)
    {
        Prompts::FileAnswer a;
        a.accepted = true;
        a.files << path;
        a.filterIndex = 1;
        return a;
    }

    ManualClock* playClock = nullptr;
    ManualClock* flowClock = nullptr;
    ManualClock* resetClock = nullptr;
};

}  // namespace

// The shipped examples open with a show a newcomer sees on Play: every
// group has segments, one group is a flow strip and one segment a custom
// clip, and every frame the workspace plays is lit, the pictures changing.
TEST_F(AnimationPathTest, ExamplesPlayAtOnce)
{
    for (const char* example : {"工程范例/OPEN招牌.ZLQ", "工程实例/箭头流水.ZLQ"}) {
        SCOPED_TRACE(example);
        w->OpenFiles(QStringLiteral(LQ_SOURCE_DATA_DIR "/") + QString::fromUtf8(example), QString());
        Settle();
        ASSERT_TRUE(prompts->Messages().isEmpty());
        int groups = 0, flowStrips = 0, custom = 0;
        for (int32_t zu = 1; zu <= kMaxZu; ++zu) {
            if (!Grouping().ZuEanble(zu))
                continue;
            ++groups;
            const ZuRecord& g = MainData().Groups(zu);
            const int32_t segments = g.PlayOrder.Dims() == 1 ? g.PlayOrder.UBound() : 0;
            ASSERT_GE(segments, 1) << "group " << zu;
            flowStrips += g.ZuType == PlayZuType::FlowStrip;
            for (int32_t p = 1; p <= segments; ++p)
                custom += Segment(zu, p).Para[g.ZuType == PlayZuType::FullColor ? 1 : 0].AniType == kAniTypeCustom;
        }
        EXPECT_GE(groups, 3);
        EXPECT_EQ(flowStrips, 1);
        EXPECT_EQ(custom, 1);
        ASSERT_GT(MainData().TotalZhen, 0);

        FrmAniMain& ani = OpenWorkspace();
        ani.resize(1000, 700);
        Settle();
        ani.Button(QStringLiteral("FitToPage"))->trigger();
        ani.Button(QStringLiteral("Play"))->trigger();
        ASSERT_TRUE(ani.zlPlay->IsPlaying());
        // The player is called several times a frame; each new frame is
        // looked at once.
        const int32_t total = MainData().TotalZhen;
        int32_t shown = 0;
        int dark = 0;
        QSet<size_t> pictures;
        for (int calls = 0; shown < total && calls < 20 * total; ++calls) {
            ASSERT_TRUE(playClock->Step());
            if (PlayPos() == shown)
                continue;
            shown = PlayPos();
            const QImage& img = ani.PicPlay->Image();
            bool lit = false;
            for (int y = 0; y < img.height() && !lit; ++y)
                for (int x = 0; x < img.width() && !lit; ++x) {
                    const QRgb p = img.pixel(x, y);
                    lit = std::max({qRed(p), qGreen(p), qBlue(p)}) > 64;
                }
            dark += lit ? 0 : 1;
            pictures.insert(qHashBits(img.constBits(), static_cast<size_t>(img.sizeInBytes())));
        }
        EXPECT_EQ(shown, total);
        EXPECT_EQ(dark, 0);
        EXPECT_GT(pictures.size(), 10);
        ani.Button(QStringLiteral("Stop"))->trigger();
        ani.Action(QStringLiteral("mnuExit"))->trigger();
        Settle();
    }
}

TEST_F(AnimationPathTest, RegenerateDialogFitsTheSegmentsToTheDrawing)
{
    Lamp(100, 100, 1, 1);
    Lamp(500, 100, 1, 2);
    const int32_t third = Lamp(900, 100, 1, 3);
    Lamp(100, 600, 2, 1);
    Settle();
    AniDesign().AniModeInit(true);
    for (int32_t zu : {1, 2}) {
        const int32_t id = AniDesign().AddAin(zu, true);
        MainData().Groups(zu).AniRecords(id).Para[0] = AniEditPara{kAniTypeFlash, 0, 0, 0, 2, 0, 0, 0, 1, 1, 0, 0, 0};
        AniEditor().RestAni();
    }
    ASSERT_EQ(Segment(1, 1).Frames.UBound(), 3);
    ASSERT_EQ(Segment(1, 1).ZhenCount, 4);
    // The drawing loses lamp 3 of group 1.
    shapes().ItemByID(third).Delete();
    Settle();
    AniDesign().AniModeInit(true);
    FrmAniMain& ani = OpenWorkspace();

    // Cancel touches nothing.
    AniDesign().isChange = false;
    const MainDataRecord before = MainData();
    Command<FrmResetChange>(ani, "mnuUpDrawChange", 1, 0, [](FrmResetChange& r) {
        EXPECT_EQ(r.windowTitle(), QStringLiteral("更新绘图改变到动画"));
        EXPECT_EQ(r.size(), QSize(328, 99));
        EXPECT_TRUE(r.windowFlags() & Qt::Tool);
        EXPECT_FALSE(r.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(r.Text1->toPlainText(),
                  QStringLiteral("本操作是在设置动画效果后绘图发生改变时使用(如\n删除、填加、改变组名等)。\n"));
        EXPECT_TRUE(r.Text1->isReadOnly());
        EXPECT_EQ(r.CmdOk->text(), QStringLiteral("开始更新"));
        EXPECT_TRUE(r.CmdOk->isDefault());
        EXPECT_EQ(r.CmdExit->text(), QStringLiteral("取消"));
        EXPECT_EQ(r.ProgressBar1->value(), 0);
        if (qEnvironmentVariableIsSet("LQ_GRAB_DIR"))
            r.grab().save(qEnvironmentVariable("LQ_GRAB_DIR") + QStringLiteral("/FrmResetChange.png"));
        r.CmdExit->click();
    });
    EXPECT_TRUE(MainData() == before);
    EXPECT_FALSE(AniDesign().isChange);

    // "开始更新": one segment per step; the window stays until the end.
    Command<FrmResetChange>(ani, "mnuUpDrawChange", 1, 0, [this](FrmResetChange& r) {
        r.CmdOk->click();
        EXPECT_TRUE(r.Running());
        EXPECT_FALSE(r.CmdOk->isEnabled());
        EXPECT_FALSE(r.CmdExit->isEnabled());
        EXPECT_EQ(r.ProgressBar1->maximum(), 2);
        ASSERT_TRUE(resetClock->Step());
        EXPECT_EQ(r.ProgressBar1->value(), 1);
        r.close();
        QTest::keyClick(&r, Qt::Key_Escape);
        EXPECT_TRUE(r.isVisible()) << "not closed halfway";
        while (resetClock->Step()) {
        }
        EXPECT_FALSE(r.isVisible());
        EXPECT_EQ(r.ProgressBar1->value(), 2);
    });
    EXPECT_TRUE(AniDesign().isChange);
    EXPECT_EQ(Segment(1, 1).Frames.UBound(), 2);
    EXPECT_EQ(Segment(1, 1).ZhenCount, 4);
    EXPECT_EQ(Segment(2, 1).Frames.UBound(), 1);
}

TEST_F(AnimationPathTest, FromTheMainWindowToASavedShow)
{
    // Two single-colour groups, an RGB group and a flow strip over a
    // rectangle, near the page's top-left corner (the offscreen play
    // picture is small).
    Lamp(50, 50, 1, 1, 100, 100);
    Lamp(200, 50, 1, 2, 100, 100);
    Lamp(350, 50, 2, 1, 100, 100);
    Lamp(50, 200, 3, 1, 100, 100);
    Lamp(50, 320, 4, 1, 600, 180);
    Grouping().SetZuType(3, PlayZuType::FullColor);
    Grouping().SetZuType(4, PlayZuType::FlowStrip);
    AniDesign().isChange = false;

    // "动画设计..." opens the workspace.
    w->UpdateHookCommands();
    ASSERT_TRUE(w->Action(QStringLiteral("mnuDH"))->isEnabled());
    w->Action(QStringLiteral("mnuDH"))->trigger();
    Settle();
    FrmAniMain* opened = FrmAniMain::Instance();
    ASSERT_NE(opened, nullptr);
    FrmAniMain& ani = *opened;
    EXPECT_TRUE(ani.isVisible());
    EXPECT_FALSE(w->isVisible());

    // A flow effect appended to group 1 through the effect editor (its model
    // stands in for the dialog).
    AniMainHooks::ShowAniEdit.Set([](QWidget*, bool IsAdd) {
        AniEditModel& e = AniEditor();
        e.IsAdd = IsAdd;
        e.Load();
        e.Activate();
        e.CmbAniTypeClick(AniEditModel::AniTypeList().at(4));
        e.CmdApplyClick();
    });
    CurrentAni() = AniCursor{1, 0, 0};
    ani.UpdateEditMenu();
    ani.Action(QStringLiteral("mnuAdd"))->trigger();
    ani.TimePop_Timer();
    ASSERT_EQ(MainData().Groups(1).PlayOrder.UBound(), 1);
    EXPECT_EQ(Segment(1, 1).Para[0].AniType, 5);
    EXPECT_GT(Segment(1, 1).ZhenCount, 0);

    // The flow strip set up in its editor.
    Command<FrmFLow>(ani, "mnuAdd", 4, 0, [](FrmFLow& f) {
        f.UdSpace->DownButton().click();
        f.CmdOK->click();
    });
    ASSERT_EQ(MainData().Groups(4).PlayOrder.UBound(), 1);
    EXPECT_EQ(Segment(4, 1).Para[0].GradientType, -1);
    EXPECT_EQ(Segment(4, 1).Para[0].LoopSpacing, 19);
    EXPECT_TRUE(AniDesign().isChange);

    // Played: the flow lamps (yellow) and lit elements in the play picture.
    ani.Button(QStringLiteral("Play"))->trigger();
    ASSERT_TRUE(ani.zlPlay->IsPlaying());
    int lamps = 0, lit = 0;
    for (int i = 0; i < 12 && playClock->Pending(); ++i) {
        playClock->Step();
        const QImage& img = ani.PicPlay->Image();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y) & 0xFFFFFF;
                lamps += p == 0xFFFF00;
                lit += p != 0 && p != 0xFFFF00;
            }
    }
    EXPECT_GT(lamps, 0);
    EXPECT_GT(lit, 0);
    ani.Button(QStringLiteral("Stop"))->trigger();

    // F5: the output dialogs see PlayMode 1 and a rebuilt FlowList; the
    // play data come back.
    ResetFlowList();
    const PlayDataRecord played = PlayData();
    bool output = false;
    MainWindowHooks::ShowSetOutQual.Set([&](QWidget*) {
        output = true;
        EXPECT_EQ(PlayMode(), 1);
        ASSERT_EQ(FindFlowRecord(4), 1);
        EXPECT_EQ(FlowList().Items(1).Spacing, 19);
        EXPECT_GT(FlowList().Items(1).Paths(1).Points.Count(), 4);
        PlayData() = PlayDataRecord{};
    });
    ani.UpdateFileMenu();
    ani.Action(QStringLiteral("mnuOutANI"))->trigger();
    EXPECT_TRUE(output);
    EXPECT_TRUE(PlayData() == played);

    // Back to the main window; closing the program asks to save.
    ani.Action(QStringLiteral("mnuExit"))->trigger();
    Settle();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isEnabled());
    prompts->messageAnswers.push_back(Prompts::Cancel);
    w->close();
    ASSERT_FALSE(prompts->Messages().isEmpty());
    EXPECT_EQ(prompts->Messages().last(), QStringLiteral("文件已改变，是否保存？"));
    EXPECT_TRUE(w->isVisible());

    // Saved and opened again: the segments and the strip are there; the main
    // window's own F5 rebuilds the flow list without the workspace.
    const QString path = dir.filePath(QStringLiteral("show.ZLQ"));
    prompts->fileAnswers.push_back(Chosen(path));
    w->Action(QStringLiteral("mnuSave"))->trigger();
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(Files().isChange());
    w->OpenFiles(path, QString());
    Settle();
    ASSERT_EQ(MainData().Groups(1).PlayOrder.UBound(), 1);
    EXPECT_EQ(Segment(1, 1).Para[0].AniType, 5);
    ASSERT_EQ(MainData().Groups(4).PlayOrder.UBound(), 1);
    EXPECT_EQ(Segment(4, 1).Para[0].LoopSpacing, 19);
    ResetFlowList();
    output = false;
    MainWindowHooks::ShowSetOutQual.Set([&](QWidget*) {
        output = true;
        EXPECT_EQ(FindFlowRecord(4), 1);
        EXPECT_TRUE(FrmAniMain::Instance() == nullptr || !FrmAniMain::Instance()->isVisible());
    });
    w->UpdateHookCommands();
    w->Action(QStringLiteral("mnuAniStartPlay"))->trigger();
    EXPECT_TRUE(output);
}

TEST_F(AnimationPathTest, RegeneratedLengthsAreThoseOfTheReopenedProject)
{
    // Three lamps and a forward flow of two blocks of one lit lamp and one
    // gap: 2 x (1 + 1) frames, then one frame per lamp, 7 in all.
    Lamp(50, 50, 1, 1, 100, 100);
    Lamp(200, 50, 1, 2, 100, 100);
    Lamp(350, 50, 1, 3, 100, 100);
    Settle();
    AniDesign().AniModeInit(true);
    const int32_t id = AniDesign().AddAin(1, true);
    MainData().Groups(1).AniRecords(id).Para[0] =
        AniEditPara{kAniTypeFlowForward, 0, 0, 0, 1, 2, 1, 0, 0, 0, 0, 0, 0};
    AniEditor().RestAni();
    AniDesign().AniModeInit(false);
    ASSERT_EQ(Segment(1, 1).ZhenCount, 7);
    ASSERT_EQ(MainData().TotalZhen, 7);

    // A fourth lamp is drawn, then "更新绘图改变到动画..." in the workspace.
    Lamp(500, 50, 1, 4, 100, 100);
    FrmAniMain& ani = OpenWorkspace();
    Command<FrmResetChange>(ani, "mnuUpDrawChange", 1, 0, [this](FrmResetChange& r) {
        r.CmdOk->click();
        while (resetClock->Step()) {
        }
    });
    // One frame more wherever the show's length is read: the segment, the
    // group's total (its row's "共8帧"), the show's, the slider, the counter
    // and the frame colours the next play and the output take.
    EXPECT_EQ(Segment(1, 1).ZhenCount, 8);
    EXPECT_EQ(MainData().Groups(1).ZuTotalZhen, 8);
    EXPECT_EQ(MainData().TotalZhen, 8);
    EXPECT_EQ(ani.SlidAniPlay->maximum(), 8);
    // The program-wide play data, before anything plays or captures again.
    EXPECT_EQ(PlayData().TotalZhen, 8);
    int lamps = 0;
    for (int32_t i = 1; i <= PlayData().Elements.UBound(); ++i) {
        const PlayElement& e = PlayData().Elements(i);
        if (e.Zu == 1) {
            ++lamps;
            EXPECT_EQ(e.Colors.UBound(), 8) << "lamp " << e.Hao;
        }
    }
    EXPECT_EQ(lamps, 4);
    ani.Button(QStringLiteral("Play"))->trigger();
    ASSERT_TRUE(playClock->Step());
    EXPECT_EQ(ani.LabZen->text(), QString::number(PlayPos()) + QStringLiteral("帧/8帧"));
    ani.Button(QStringLiteral("Stop"))->trigger();

    // Saved, opened again and played: the same lengths.
    const QString path = dir.filePath(QStringLiteral("regenerated.ZLQ"));
    prompts->fileAnswers.push_back(Chosen(path));
    ani.Action(QStringLiteral("mnuSave"))->trigger();
    ASSERT_TRUE(QFileInfo::exists(path));
    ani.Action(QStringLiteral("mnuExit"))->trigger();
    Settle();
    w->OpenFiles(path, QString());
    FrmAniMain& again = OpenWorkspace();
    EXPECT_EQ(MainData().Groups(1).ZuTotalZhen, 8);
    EXPECT_EQ(MainData().TotalZhen, 8);
    again.Button(QStringLiteral("Play"))->trigger();
    EXPECT_EQ(again.SlidAniPlay->maximum(), 8);
    again.Button(QStringLiteral("Stop"))->trigger();
}
