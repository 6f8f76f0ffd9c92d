// The clip editor and the sign: the edited frame shown on the workspace's
// picture, the clip preview stepped by a test clock, and the pen colour
// picker.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QStatusBar>
#include <QTest>

#include "FrmAniCustomFixture.h"
#include "anidesign/AniEditModel.h"
#include "clipeditor/ColorPickerRules.h"
#include "clipeditor/widgets/ClipPicture.h"
#include "core/SharedHelpers.h"
#include "player/EditPreviewFlag.h"

namespace {

constexpr int32_t kPeriodMs = 40;
constexpr double kStepMs = kPeriodMs - ClipPreview::kSlackMs;

class FrmAniCustomSignTest : public FrmAniCustomTest {
protected:
    void SetUp() override
    {
        FrmAniCustomTest::SetUp();
        FramePeriodMs() = kPeriodMs;
    }
    // Every lamp of plane 1 at 10 x the frame number.
    static void FrameLevels(int32_t lamps, int32_t frames)
    {
        for (int32_t f = 1; f <= frames; ++f)
            for (int32_t l = 1; l <= lamps; ++l)
                Set(1, l, f, 10 * f);
    }
    // Steps the preview's clock once; the frame it showed (the red of lamp
    // 1 / 10), 0 when it showed none.
    int StepFrame()
    {
        painted.clear();
        EXPECT_TRUE(previewClock.Step());
        return painted.empty() ? 0 : painted.front().R / 10;
    }
    bool Visible(FrmAniCustom& w, const char* key) { return w.Action(QString::fromLatin1(key))->isVisible(); }
    static bool MenusShown(FrmAniCustom& w)
    {
        return w.findChild<QMenu*>(QStringLiteral("mnuFiles"))->menuAction()->isVisible()
               && w.mnuPop->menuAction()->isVisible();
    }
};

// A single-colour group: each element takes its lamp's level as brightness;
// a frame outside the clip sends nothing.
TEST_F(FrmAniCustomSignTest, EditedFrameShowsSingleColourLevelsAsBrightness)
{
    FrmAniCustom& w = OpenWindow(0, 3, 5);
    Set(1, 1, 2, 0);
    Set(1, 2, 2, 100);
    Set(1, 3, 2, 255);
    w.Doc.State.CurrentFrame = 2;
    painted.clear();
    renders = 0;
    w.ShowClipFrame();
    EXPECT_EQ(painted, (std::vector<Painted>{
                           {Id(1), 0.0f, 0, 0, 0}, {Id(2), 100 / 255.0f, 0, 0, 0}, {Id(3), 1.0f, 0, 0, 0}}));
    EXPECT_EQ(renders, 1);

    w.Doc.State.CurrentFrame = 6;
    painted.clear();
    w.ShowClipFrame();
    EXPECT_TRUE(painted.empty());
}

// A full-colour group takes the levels of the channels the editor shows;
// the preview takes all three whatever the channel.
TEST_F(FrmAniCustomSignTest, FullColourGroupShowsTheEditedChannel)
{
    FrmAniCustom& w = OpenWindow(1, 1, 4);
    Set(1, 1, 1, 10);
    Set(2, 1, 1, 20);
    Set(3, 1, 1, 30);
    const std::pair<int, Painted> views[] = {{0, {Id(1), 0, 10, 20, 30}}, {1, {Id(1), 0, 10, 0, 0}},
                                             {2, {Id(1), 0, 0, 20, 0}},   {3, {Id(1), 0, 0, 0, 30}}};
    for (const auto& [ch, expected] : views) {
        painted.clear();
        w.SetChannel(ch);  // shows the frame again
        EXPECT_EQ(painted, std::vector<Painted>{expected}) << ch;
    }
    painted.clear();
    w.StartPreview();
    ASSERT_TRUE(previewClock.Step());
    EXPECT_EQ(painted, (std::vector<Painted>{{Id(1), 0, 10, 20, 30}}));
}

// Play shrinks the window to its top strip and plays the clip at the frame
// period, over and over; Play again only updates the toolbar; Stop brings
// the window back where it was and shows the edited frame.
TEST_F(FrmAniCustomSignTest, PreviewPlaysInALoopAndStopRestoresTheWindow)
{
    FrmAniCustom& w = OpenWindow(1, 2, 3);
    FrameLevels(2, 3);
    const QRect before = w.geometry();
    w.Action(QStringLiteral("Play"))->trigger();
    EXPECT_TRUE(w.PreviewOn());
    EXPECT_TRUE(PreviewRunning());
    EXPECT_TRUE(Visible(w, "Pause") && Visible(w, "Stop"));
    EXPECT_FALSE(MenusShown(w));
    EXPECT_FALSE(w.actions().contains(w.Action(QStringLiteral("mnuDelete"))));  // no Del while it plays
    EXPECT_TRUE(w.PicPlay->isVisible());
    EXPECT_EQ(w.width(), 400);
    EXPECT_EQ(w.height(), w.Picture1->height() + w.StaBar->sizeHint().height());

    std::vector<int> frames;
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        frames.push_back(StepFrame());
        times.push_back(previewClock.now);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 1, 2}));
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], i * kStepMs, 1e-6);
    EXPECT_EQ(w.StaPanel1->text(), QStringLiteral("第2帧/共3帧"));
    EXPECT_EQ(w.SlidAniPlay->maximum(), 3);
    EXPECT_EQ(w.SlidAniPlay->value(), 2);
    if (qEnvironmentVariableIsSet("LQ_GRAB_DIR")) {
        QCoreApplication::processEvents();
        w.grab().save(qEnvironmentVariable("LQ_GRAB_DIR") + QStringLiteral("/FrmAniCustomPreview.png"));
    }

    const double due = previewClock.DueAt();
    w.Action(QStringLiteral("Play"))->trigger();
    EXPECT_EQ(previewClock.DueAt(), due);
    EXPECT_TRUE(w.Action(QStringLiteral("Play"))->isChecked());

    painted.clear();
    w.Action(QStringLiteral("Stop"))->trigger();
    EXPECT_FALSE(w.PreviewOn());
    EXPECT_FALSE(PreviewRunning());
    EXPECT_FALSE(previewClock.Pending());
    EXPECT_EQ(w.geometry(), before);
    EXPECT_TRUE(MenusShown(w));
    EXPECT_TRUE(w.actions().contains(w.Action(QStringLiteral("mnuDelete"))));
    EXPECT_FALSE(Visible(w, "Pause") || Visible(w, "Stop"));
    EXPECT_TRUE(w.StaPanel1->text().isEmpty());
    EXPECT_FALSE(painted.empty());  // the edited frame again
}

TEST_F(FrmAniCustomSignTest, OneFrameClipRepeatsAtThePeriod)
{
    FrmAniCustom& w = OpenWindow(1, 1, 1);
    FrameLevels(1, 1);
    w.StartPreview();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(StepFrame(), 1);
        EXPECT_NEAR(previewClock.now, i * kStepMs, 1e-6);
    }
}

// Holding the slider pauses; a move shows the frame after the slider's; the
// release resumes; the slider at its end starts the clip over.
TEST_F(FrmAniCustomSignTest, SliderPausesAndSeeks)
{
    FrmAniCustom& w = OpenWindow(1, 1, 10);
    FrameLevels(1, 10);
    w.StartPreview();
    EXPECT_EQ(StepFrame(), 1);
    EXPECT_EQ(StepFrame(), 2);
    w.SlidAniPlay->setSliderDown(true);
    EXPECT_EQ(StepFrame(), 0);
    EXPECT_EQ(StepFrame(), 0);
    w.SlidAniPlay->setSliderPosition(6);
    EXPECT_EQ(StepFrame(), 7);
    EXPECT_EQ(StepFrame(), 0);
    w.SlidAniPlay->setSliderDown(false);
    int next = 0;
    while (next == 0)
        next = StepFrame();
    EXPECT_EQ(next, 8);
    w.SlidAniPlay->setSliderDown(true);
    w.SlidAniPlay->setSliderPosition(10);
    int restart = 0;
    while (restart == 0)
        restart = StepFrame();
    EXPECT_EQ(restart, 1);
    w.SlidAniPlay->setSliderDown(false);

    // Held on the groove, away from the handle: paused the same way.
    const QPoint groove(w.SlidAniPlay->width() - 2, w.SlidAniPlay->height() / 2);
    QTest::mousePress(w.SlidAniPlay, Qt::LeftButton, {}, groove);
    StepFrame();  // the page the press moved the slider to
    EXPECT_EQ(StepFrame(), 0);
    EXPECT_EQ(StepFrame(), 0);
    QTest::mouseRelease(w.SlidAniPlay, Qt::LeftButton, {}, groove);
    int played = 0;
    for (int i = 0; i < 5 && played == 0; ++i)
        played = StepFrame();
    EXPECT_GT(played, 0);

    // "Pause" holds the frame and releases "Play"; released, it plays on.
    w.Action(QStringLiteral("Pause"))->trigger();
    EXPECT_FALSE(w.Action(QStringLiteral("Play"))->isChecked());
    EXPECT_EQ(StepFrame(), 0);
    EXPECT_EQ(StepFrame(), 0);
    w.Action(QStringLiteral("Pause"))->trigger();
    int resumed = 0;
    while (resumed == 0)
        resumed = StepFrame();
    EXPECT_EQ(resumed, played % 10 + 1);
}

// The effect editor's StopPreview clears the shared flag: the clip preview
// ends before its next frame and the window comes back.
TEST_F(FrmAniCustomSignTest, EffectEditorStopEndsThePreview)
{
    FrmAniCustom& w = OpenWindow(1, 1, 5);
    FrameLevels(1, 5);
    const QRect before = w.geometry();
    w.StartPreview();
    EXPECT_EQ(StepFrame(), 1);
    AniEditor().StopPreview();
    ASSERT_TRUE(previewClock.Step());
    EXPECT_FALSE(w.PreviewOn());
    EXPECT_TRUE(w.StaPanel1->text().isEmpty());
    EXPECT_FALSE(previewClock.Pending());
    EXPECT_EQ(w.geometry(), before);
    EXPECT_TRUE(w.Picture2->isVisible());
}

// Closing during a preview only stops it; deleting the window during one
// leaves nothing pending and the flag cleared.
TEST_F(FrmAniCustomSignTest, ClosingOrDeletingDuringAPreview)
{
    FrmAniCustom& w = OpenWindow(1, 1, 5);
    FrameLevels(1, 5);
    w.StartPreview();
    EXPECT_NE(StepFrame(), 0);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.PreviewOn());
    EXPECT_FALSE(previewClock.Pending());

    w.StartPreview();
    EXPECT_NE(StepFrame(), 0);
    ASSERT_TRUE(previewClock.Pending());
    FrmAniCustom::Release();
    EXPECT_FALSE(previewClock.Pending());
    EXPECT_FALSE(PreviewRunning());
    EXPECT_FALSE(previewClock.Step());
}

// ---- the pen colour picker

TEST(ColorPickerRulesTest, StripLevelsAndPlacement)
{
    const std::pair<int32_t, std::vector<int>> strips[] = {
        {4, {255, 170, 85, 0}},
        {8, {255, 219, 182, 146, 109, 73, 36, 0}},
    };
    for (const auto& [n, levels] : strips) {
        std::vector<int> got;
        for (int32_t i = 1; i <= n; ++i)
            got.push_back(ColorPickerRules::StripLevel(n, i));
        EXPECT_EQ(got, levels) << n;
    }
    EXPECT_EQ(ColorPickerRules::StripLevel(16, 2), 238);
    EXPECT_EQ(ColorPickerRules::StripLevel(32, 4), 230);
    EXPECT_EQ(ColorPickerRules::StripLevel(32, 31), 8);
    EXPECT_EQ(ColorPickerRules::LevelsFor(QStringLiteral("32极")), 32);
    for (int32_t n : {4, 8, 16, 32})
        EXPECT_EQ(ColorPickerRules::BoxWidth(ColorPickerRules::kStripWidth, n) * n, ColorPickerRules::kStripWidth);

    const QRect screen(0, 0, 1024, 768);
    const QSize window(300, 250);
    EXPECT_EQ(ColorPickerRules::Place({100, 100}, window, screen), QPoint(100, 100));
    EXPECT_EQ(ColorPickerRules::Place({900, 100}, window, screen), QPoint(724, 100));
    EXPECT_EQ(ColorPickerRules::Place({100, 700}, window, screen), QPoint(100, 450));
    // The screen under the pointer, not the first one.
    EXPECT_EQ(ColorPickerRules::Place({1900, 100}, window, QRect(1024, 0, 1024, 768)), QPoint(1748, 100));
}

class FrmCustomColorTest : public FrmAniCustomTest {
protected:
    // Shows the picker; `act` runs once it shows, then the picker is closed
    // if it is still open.
    std::optional<int32_t> Pick(std::function<void(FrmCustomColor&)> act)
    {
        const int before = answers.Answered();
        answers.Next<FrmCustomColor>(std::move(act));
        const std::optional<int32_t> picked = FrmCustomColor::Instance().ShowColor();
        EXPECT_EQ(answers.Answered(), before + 1) << "the picker did not show";
        return picked;
    }
    // The centre of box i (1-based) of strip 1.
    static QPoint Box(const FrmCustomColor& c, int i)
    {
        const int d = ColorPickerRules::BoxWidth(c.PicColor[1]->width(), c.ColorLevel);
        return QPoint((i - 1) * d + d / 2, c.PicColor[1]->height() / 2);
    }
};

TEST_F(FrmCustomColorTest, GreenStripOfFourStepsAndAPick)
{
    FrmCustomColor& c = FrmCustomColor::Instance();
    EXPECT_EQ(c.windowTitle(), QStringLiteral("选择画笔颜色"));
    EXPECT_EQ(c.ColorLevel, 16);
    c.ColorType = 2;
    const auto picked = Pick([](FrmCustomColor& c) {
        Choose(c.CmbLevel, QStringLiteral("4级"));
        EXPECT_EQ(c.ColorLevel, 4);
        EXPECT_TRUE(c.PicColor[1]->isVisible());
        EXPECT_FALSE(c.PicColor[0]->isVisible() || c.PicColor[2]->isVisible());
        const QColor expected[] = {{0, 255, 0}, {0, 170, 0}, {0, 85, 0}, {0, 0, 0}};
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(QColor(c.PicColor[1]->Image().pixel(Box(c, i))), expected[i - 1]) << i;
        // Over box 2 first: a move to where the pointer already is (left
        // there by an earlier showing) would give no tooltip.
        QTest::mouseMove(c.PicColor[1], Box(c, 2));
        QTest::mouseMove(c.PicColor[1], Box(c, 1));
        EXPECT_EQ(c.PicColor[1]->toolTip(), QStringLiteral("0,255,0"));
        QTest::mouseClick(c.PicColor[1], Qt::LeftButton, {}, Box(c, 3));
    });
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(*picked, 85 << 8);
    EXPECT_EQ(c.PickedColor.G, 85);
    EXPECT_EQ(c.PickedColor.R, 0);
    // The level count stays for the next showing.
    c.LayOut();
    EXPECT_EQ(c.ColorLevel, 4);
    if (qEnvironmentVariableIsSet("LQ_GRAB_DIR")) {
        c.ColorType = 0;
        c.LayOut();
        c.grab().save(qEnvironmentVariable("LQ_GRAB_DIR") + QStringLiteral("/FrmCustomColor.png"));
    }
}

// A right click and the close box pick nothing: the pen keeps its colour
// (it used to take the last colour picked, black at first). A pick colours
// the pen of the edited channel and its box.
TEST_F(FrmCustomColorTest, PenKeepsItsColourWhenNothingIsPicked)
{
    FrmAniCustom& w = OpenWindow(1, 4, 10);
    w.SetChannel(2);
    const int32_t green = w.Doc.State.PenColors[2].Color;
    const std::function<void(FrmCustomColor&)> cancels[] = {
        [](FrmCustomColor& c) { QTest::mouseClick(c.PicColor[1], Qt::RightButton, {}, Box(c, 2)); },
        [](FrmCustomColor& c) { c.close(); },
    };
    int shown = 0;
    for (const auto& cancel : cancels) {
        answers.Next<FrmCustomColor>([cancel](FrmCustomColor& c) {
            EXPECT_EQ(c.ColorType, 2);
            cancel(c);
        });
        w.PickPenColor(QPoint(50, 50));
        EXPECT_EQ(answers.Answered(), ++shown);
        EXPECT_EQ(w.Doc.State.PenColors[2].Color, green);
    }
    // Box 2 of the 16 levels the picker starts with: 255 - 255 / 15 = 238.
    answers.Next<FrmCustomColor>([](FrmCustomColor& c) {
        EXPECT_EQ(c.ColorLevel, 16);
        QTest::mouseClick(c.PicColor[1], Qt::LeftButton, {}, Box(c, 2));
    });
    w.PickPenColor(QPoint(50, 50));
    EXPECT_EQ(answers.Answered(), ++shown);
    const int v = 238;
    EXPECT_EQ(w.Doc.State.PenColors[2].Color, v << 8);
    EXPECT_EQ(w.Doc.State.PenColors[2].G, v);
    EXPECT_EQ(w.PicPenColor->palette().color(QPalette::Window), QColor(0, v, 0));
}

}  // namespace
