// The flow editor as a user meets it, offscreen, over the animation workspace
// opened from the main window: "追加片断" on a flow-strip group opens it, the
// strip runs in the play picture on a stepped clock, OK stores the settings,
// Cancel and the close box remove a segment that never got them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "FlowEditorValues.h"
#include "Fonts.h"
#include "ManualClock.h"
#include "WorkspaceFixture.h"
#include "anidesign/FlowEditorModel.h"
#include "anidesign/FlowModule.h"
#include "anidesign/FlowPreview.h"
#include "anidesign/widgets/AniMainHooks.h"
#include "anidesign/widgets/FlowStripHooks.h"
#include "anidesign/widgets/FrmAniMain.h"
#include "anidesign/widgets/FrmFLow.h"
#include "animation/zlAniDesignClass.h"
#include "core/AniCursor.h"
#include "core/AniDataInit.h"
#include "core/MainData.h"
#include "core/widgets/UpDown.h"
#include "player/FlowLamps.h"
#include "player/FrameRules.h"
#include "player/widgets/PictureBox.h"
#include "player/zlLoadPlayDataClass.h"

namespace {

class FrmFLowTest : public WorkspaceFixture {
protected:
    void BeforeWindow() override
    {
        InstallAniMainHooks();
        InstallFlowStripHooks();
        AniMainHooks::ShowFLow.Set(&FrmFLow::ShowFLow);
        FrmAniMain::PlayerClockHook.Set([] { return std::unique_ptr<PlayerClock>(new ManualClock); });
        FrmFLow::PlayerClockHook.Set([this] {
            auto c = std::make_unique<ManualClock>();
            clock = c.get();
            return std::unique_ptr<PlayerClock>(std::move(c));
        });
        StartFlowEditorValues();
    }

    // Groups 1 and 3 are flow strips over a rectangle each (millimetres on
    // the 3 x 2 m page), group 2 a single-colour group; the workspace opened
    // by Ctrl+M.
    FrmAniMain& OpenWorkspace()
    {
        Grouping().ReNameZuHao(shapes().AddShape(ShapeTypes::kRectangle, 300, 300, 2000, 1200).ID(), 1, 1);
        Element(2300, 2, 1);
        Grouping().ReNameZuHao(shapes().AddShape(ShapeTypes::kRectangle, 300, 1400, 2000, 1900).ID(), 3, 1);
        Grouping().SetZuType(1, PlayZuType::FlowStrip);
        Grouping().SetZuType(3, PlayZuType::FlowStrip);
        Settle();
        AniDesign().AniModeInit(true);
        AniDesign().isChange = false;
        return OpenByCtrlM();
    }
    // Runs a command of the workspace on group zu at position pos; `act`
    // works the flow editor once it shows.
    void Command(FrmAniMain& ani, const char* name, int32_t zu, int32_t pos, std::function<void(FrmFLow&)> act)
    {
        CurrentAni() = AniCursor{zu, pos, pos ? MainData().Groups(zu).PlayOrder(pos) : 0};
        ani.UpdateEditMenu();
        ASSERT_TRUE(ani.Action(QString::fromLatin1(name))->isEnabled()) << name;
        const int before = answers.Answered();
        answers.Next<FrmFLow>([act = std::move(act)](FrmFLow& d) {
            act(d);
            if (d.isVisible())
                d.CmdCancel->click();
        });
        ani.Action(QString::fromLatin1(name))->trigger();
        EXPECT_EQ(answers.Answered(), before + 1) << name << ": the flow editor did not show";
        answers.Clear();
    }
    // Steps the editor's clock until the next frame is drawn.
    void NextFrame(FrmFLow& d)
    {
        const int32_t before = d.Preview().Frame();
        while (d.Preview().Frame() == before && clock->Step()) {
        }
    }
    static int32_t Segments(int32_t zu) { return MainData().Groups(zu).PlayOrder.UBound(); }
    static const AniEditPara& Block0(int32_t zu)
    {
        return MainData().Groups(zu).AniRecords(MainData().Groups(zu).PlayOrder(1)).Para[0];
    }
    // Pixels of the play picture in the colour (red in the low byte).
    static int Pixels(const QImage& image, int32_t color)
    {
        const QRgb want = qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == want;
        return n;
    }
    // Pixels of the play picture that are not black.
    static int Lit(const QImage& image)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) != 0;
        return n;
    }

    ManualClock* clock = nullptr;
};

}  // namespace

TEST_F(FrmFLowTest, AppendOpensTheEditorAndCancelRemovesTheFreshSegment)
{
    FrmAniMain& ani = OpenWorkspace();
    // "插入片断" is not offered for a flow strip.
    CurrentAni() = AniCursor{1, 0, 0};
    ani.UpdateEditMenu();
    EXPECT_FALSE(ani.Action(QStringLiteral("mnuInsert"))->isEnabled());

    Command(ani, "mnuAdd", 1, 0, [&](FrmFLow& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("设置流水灯带"));
        EXPECT_TRUE(d.windowFlags() & Qt::Tool);
        EXPECT_FALSE(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(d.size(), QSize(210, 152));
        EXPECT_EQ(d.parentWidget(), &ani);
        EXPECT_TRUE(d.CmdOK->isDefault());
        EXPECT_EQ(d.CmdOK->text(), QStringLiteral("确定"));
        EXPECT_EQ(d.CmdCancel->text(), QStringLiteral("取消"));
        // The starting values.
        EXPECT_EQ(d.TxtDiameter->text(), QStringLiteral("3"));
        EXPECT_EQ(d.TxtSpace->text(), QStringLiteral("20"));
        EXPECT_EQ(d.TxtSpeed->text(), QStringLiteral("-2"));
        EXPECT_EQ(d.TxtOutCount->text(), QStringLiteral("3"));
        EXPECT_EQ(d.TxtWidth->text(), QStringLiteral("3"));
        EXPECT_TRUE(d.TxtSpace->isReadOnly());
        EXPECT_EQ(d.CmbFlowType->currentText(), QStringLiteral("正向流水"));
        EXPECT_FALSE(d.ChkIsShowLine->isChecked());
        EXPECT_EQ(d.LabColor->palette().color(QPalette::Window), QColor(255, 255, 0));
        // The appended segment has no settings yet; the zoom is the
        // workspace's.
        EXPECT_EQ(Segments(1), 1);
        EXPECT_NE(Block0(1).GradientType, -1);
        EXPECT_EQ(FlowEditor().Zoom, static_cast<int32_t>(ani.AniMainDraw().Zoom()));
        ASSERT_EQ(FlowEditor().DialogFlow.Paths.UBound(), 1);

        // The strip runs in the play picture.
        NextFrame(d);
        EXPECT_EQ(d.Preview().Frame(), 1);
        EXPECT_GT(Pixels(ani.PicPlay->Image(), 0xFFFF), 0);
        if (qEnvironmentVariableIsSet("LQ_GRAB_DIR")) {
            d.grab().save(qEnvironmentVariable("LQ_GRAB_DIR") + QStringLiteral("/FrmFLow.png"));
            ani.grab().save(qEnvironmentVariable("LQ_GRAB_DIR") + QStringLiteral("/FrmFLowPreview.png"));
        }
        d.CmdCancel->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.Preview().IsOn());
    });
    EXPECT_EQ(Segments(1), 0);
    EXPECT_EQ(FindFlowRecord(1), 0);
    EXPECT_EQ(ani.Rows.ZuRows(1).Cells.UBound(), 0);
}

TEST_F(FrmFLowTest, OkStoresTheSettingsAndReopeningLoadsThem)
{
    FrmAniMain& ani = OpenWorkspace();
    Command(ani, "mnuAdd", 1, 0, [&](FrmFLow& d) {
        d.UdSpace->UpButton().click();
        d.UdSpeed->DownButton().click();
        EXPECT_EQ(d.TxtSpeed->text(), QStringLiteral("-3"));
        d.UdSpeed->UpButton().click();
        d.UdSpeed->UpButton().click();
        EXPECT_EQ(d.TxtSpeed->text(), QStringLiteral("1")) << "the up arrow goes toward 1";
        d.UdSpeed->DownButton().click();
        d.UdSpeed->DownButton().click();
        d.UdOutCount->UpButton().click();
        d.UdWidth->DownButton().click();
        d.UdDiameter->UpButton().click();
        d.CmbFlowType->setCurrentIndex(1);
        d.ChkIsShowLine->click();
        prompts->colorAnswers.push_back(0x0000FF);
        QTest::mouseClick(d.LabColor, Qt::LeftButton);
        EXPECT_EQ(prompts->calls.back().kind, ScriptedPrompts::Call::Kind::Color);
        EXPECT_EQ(d.LabColor->palette().color(QPalette::Window), QColor(255, 0, 0));
        AniDesign().isChange = false;
        d.CmdOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    // Block 0 by the flow table, the record in FlowList, the project changed.
    ASSERT_EQ(Segments(1), 1);
    const AniEditPara& p = Block0(1);
    EXPECT_EQ(p.AniType, 6);
    EXPECT_EQ(p.GradientType, -1);
    EXPECT_EQ(p.GradientLevels, 4);
    EXPECT_EQ(p.LoopWidth, 2);
    EXPECT_EQ(p.LoopCount, 0x0000FF);
    EXPECT_EQ(p.LoopSpacing, 21);
    EXPECT_EQ(p.StackCount, 4);
    EXPECT_EQ(p.OnPeriod, 3);
    EXPECT_EQ(p.ShowLines, -1);
    ASSERT_EQ(FindFlowRecord(1), 1);
    const FlowRecord& r = FlowList().Items(1);
    EXPECT_EQ(r.Zu, 1);
    EXPECT_EQ(r.FlowType, 2);
    EXPECT_EQ(r.Speed, 3);
    EXPECT_EQ(r.Spacing, 21);
    EXPECT_EQ(r.Ways, 4);
    EXPECT_EQ(r.LampWidth, 2);
    EXPECT_EQ(r.Diameter, 4);
    EXPECT_EQ(r.Color, 0x0000FF);
    ASSERT_EQ(r.Paths.UBound(), 1);
    EXPECT_GT(r.Paths(1).Points.Count(), 4);
    EXPECT_TRUE(AniDesign().isChange);
    EXPECT_EQ(ani.Rows.ZuRows(1).Cells.UBound(), 1);

    // "编辑片断..." loads the stored settings; Cancel then changes nothing.
    Command(ani, "mnuEditAni", 1, 1, [&](FrmFLow& d) {
        EXPECT_EQ(d.TxtSpace->text(), QStringLiteral("21"));
        EXPECT_EQ(d.CmbFlowType->currentText(), QStringLiteral("反向流水"));
        EXPECT_TRUE(d.ChkIsShowLine->isChecked());
        d.UdDiameter->UpButton().click();
        d.CmdCancel->click();
    });
    EXPECT_EQ(Segments(1), 1);
    EXPECT_EQ(Block0(1).GradientLevels, 4);
    EXPECT_EQ(FlowList().Items(1).Diameter, 4);

    // "追加片断" on the group's append place, now that it has its strip,
    // only opens the editor, on the strip's segment: OK stores there.
    Command(ani, "mnuAdd", 1, 0, [&](FrmFLow& d) {
        EXPECT_EQ(Segments(1), 1);
        EXPECT_EQ(d.TxtDiameter->text(), QStringLiteral("4"));
        d.UdDiameter->UpButton().click();
        d.CmdOK->click();
    });
    EXPECT_EQ(Segments(1), 1);
    EXPECT_EQ(Block0(1).GradientLevels, 5);
    EXPECT_EQ(FlowList().Items(1).Diameter, 5);
    EXPECT_EQ(FindFlowRecord(1), 1);

    // A new group starts from the values left by the last use.
    Command(ani, "mnuAdd", 3, 0, [&](FrmFLow& d) {
        EXPECT_EQ(Segments(3), 1);
        EXPECT_EQ(d.TxtSpace->text(), QStringLiteral("21"));
        EXPECT_EQ(d.TxtDiameter->text(), QStringLiteral("5"));
        EXPECT_EQ(d.TxtSpeed->text(), QStringLiteral("-3"));
        EXPECT_EQ(FlowEditor().DialogFlow.Zu, 3);
    });
    EXPECT_EQ(Segments(3), 0);
}

TEST_F(FrmFLowTest, EditsActAtOnceOrOnTheNextFrame)
{
    // The workspace's Chinese texts need their font, or its layout leaves a
    // play picture of a few pixels, too small to show the lamps grow.
    LQ_SKIP_WITHOUT_CJK_FONT();
    FrmAniMain& ani = OpenWorkspace();
    Command(ani, "mnuAdd", 1, 0, [&](FrmFLow& d) {
        NextFrame(d);
        NextFrame(d);
        ASSERT_EQ(d.Preview().Frame(), 2);
        const DynArray<FlowPoint>& before = FlowEditor().DialogFlow.Paths(1).Points;
        const int32_t lamps = before.Count();
        const FlowPoint third = before(2);

        // The diameter: the lamps stay, the next frame draws them larger.
        const int small = Lit(ani.PicPlay->Image());
        for (int i = 0; i < 5; ++i)
            d.UdDiameter->UpButton().click();
        EXPECT_EQ(FlowEditor().DialogFlow.Diameter, 8);
        EXPECT_EQ(FlowEditor().DialogFlow.Paths(1).Points.Count(), lamps);
        EXPECT_EQ(FlowEditor().DialogFlow.Paths(1).Points(2), third);
        NextFrame(d);
        EXPECT_GT(Lit(ani.PicPlay->Image()), small);

        // The spacing: the lamps are placed again at once.
        for (int i = 0; i < 10; ++i)
            d.UdSpace->DownButton().click();
        EXPECT_GT(FlowEditor().DialogFlow.Paths(1).Points.Count(), lamps);

        // Activated again (after another window): nothing is reloaded, the
        // preview goes on.
        const int32_t frame = d.Preview().Frame();
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&d, &activate);
        EXPECT_EQ(d.TxtSpace->text(), QStringLiteral("10"));
        EXPECT_EQ(FlowEditor().Spacing, 10);
        NextFrame(d);
        EXPECT_EQ(d.Preview().Frame(), frame + 1);

        // The colour dialog cancelled keeps the colour.
        prompts->colorAnswers.push_back(std::nullopt);
        QTest::mouseClick(d.LabColor, Qt::LeftButton);
        EXPECT_EQ(prompts->calls.back().kind, ScriptedPrompts::Call::Kind::Color);
        EXPECT_EQ(FlowEditor().Color, 0xFFFF);
        EXPECT_EQ(d.LabColor->palette().color(QPalette::Window), QColor(255, 255, 0));

        // The close box: the preview ends first and never draws again.
        d.close();
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.Preview().IsOn());
        EXPECT_FALSE(clock->Pending());
    });
    EXPECT_EQ(Segments(1), 0);
}
