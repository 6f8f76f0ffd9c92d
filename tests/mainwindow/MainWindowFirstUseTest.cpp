// What a new user meets first in the main window, offscreen: commands of
// windows not built yet are disabled and leave the window alone; the zoom
// goes past the list's 1000 % on a wide view; the page's grid comes back
// with the project; the status bar follows the numbering dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "canvas/view/CanvasView.h"
#include "core/widgets/FrmZuHao.h"
#include "core/SharedViewState.h"
#include "core/widgets/zlButton.h"
#include "core/zlFilesClass.h"
#include "mainwindow/StatusBarText.h"
#include "mainwindow/ToolbarRules.h"
#include "mainwindow/widgets/FrmZoom.h"
#include "MainWindowFixture.h"

namespace {

// The hooks of the windows built above the main window, all unset.
void ClearWindowHooks()
{
    // All seven hooks of the windows built above the main window are unset, so each test starts as
    // if none of those windows were there.
    MainWindowHooks::ShowAniMain.Clear();
    MainWindowHooks::ShowSetOutQual.Clear();
    MainWindowHooks::ShowWriteCode.Clear();
    MainWindowHooks::ShowFrmAuto.Clear();
    frmMain::StartAutoCopyHook.Clear();
    frmMain::SetOutLineHook.Clear();
    frmMain::StartCutHook.Clear();
}

class MainWindowFirstUseTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The window is made inside the base SetUp, so the hooks are unset first; its commands
        // start from that state, since the test below sees them disabled without calling
        // UpdateHookCommands.
        ClearWindowHooks();
        MainWindowFixture::SetUp();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        // The base TearDown clears only three of these hooks, so ShowAniMain, ShowSetOutQual,
        // ShowWriteCode and ShowFrmAuto, set by a test, are cleared here.
        ClearWindowHooks();
    }
    // The controls of the commands that open a window from above.
    std::vector<std::pair<const char*, QWidget*>> HookWidgets()
    {
        // Each control is paired with its name, so a failing expectation says which one failed.
        return {{"ButtonCopy0", w->ButtonCopy[0]}, {"ButtonCopy3", w->ButtonCopy[3]},
                {"zlButton1", w->zlButton1},       {"CmdStartCut", w->CmdStartCut}};
    }
    std::vector<std::pair<const char*, QAction*>> HookActions()
    {
        // Menu items come from Action and toolbar buttons from MainButton; both kinds must follow
        // the hooks.
        return {{"mnuDH", w->Action(QStringLiteral("mnuDH"))},
                {"StartAniEdit", w->MainButton(QStringLiteral("StartAniEdit"))},
                {"mnuAniStartPlay", w->Action(QStringLiteral("mnuAniStartPlay"))},
                {"WriteRom", w->Action(QStringLiteral("WriteRom"))},
                {"mnuAutoAdd", w->Action(QStringLiteral("mnuAutoAdd"))},
                {"Auto", w->MainButton(QStringLiteral("Auto"))}};
    }
};

} // namespace

TEST_F(MainWindowFirstUseTest, CommandsOfMissingWindowsAreDisabledAndLeaveTheWindow)
{
    // One shape is on the page, since AnimationModeAndPlayNeedShapes shows the animation commands
    // also wait for shapes; here only the missing windows keep them off.
    Element(100, 1, 1);
    Settle();
    for (const auto& [name, a] : HookActions())
        EXPECT_FALSE(a->isEnabled()) << name;
    for (const auto& [name, b] : HookWidgets())
        EXPECT_FALSE(b->isEnabled()) << name;

    // Ctrl+M, the toolbar's button and the mode itself: the window stays.
    QApplication::setActiveWindow(w.get());
    // Ctrl+M is mnuDH's shortcut; the window is made active first so the key reaches its actions.
    QTest::keyClick(w->POLARDraw1, Qt::Key_M, Qt::ControlModifier);
    w->MainButton(QStringLiteral("StartAniEdit"))->trigger();
    w->SetMainMode(5);
    Settle();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->MainMode(), 0);
    // F5 without its window prepares no play.
    int prepared = 0;
    // F5 and mnuAniStartPlay would prepare a play through AniModeInit; the count stays 0 when the
    // quality window is missing.
    MainWindowHooks::AniModeInit.Set([&](bool) { ++prepared; });
    QTest::keyClick(w->POLARDraw1, Qt::Key_F5);
    w->Action(QStringLiteral("mnuAniStartPlay"))->trigger();
    EXPECT_EQ(prepared, 0);
    // This fixture's TearDown does not clear AniModeInit, so it is cleared here.
    MainWindowHooks::AniModeInit.Clear();

    // Once the windows are there, their commands work.
    int shown = 0;
    MainWindowHooks::ShowAniMain.Set([&](QWidget*) { ++shown; });
    MainWindowHooks::ShowSetOutQual.Set([](QWidget*) {});
    MainWindowHooks::ShowWriteCode.Set([](QWidget*) {});
    MainWindowHooks::ShowFrmAuto.Set([](QWidget*) {});
    frmMain::StartAutoCopyHook.Set([](int32_t) {});
    frmMain::SetOutLineHook.Set([] {});
    frmMain::StartCutHook.Set([](const Selection&) {});
    // The window checks the hooks again only when asked; without this call the commands would stay
    // as they were built.
    w->UpdateHookCommands();
    for (const auto& [name, a] : HookActions())
        EXPECT_TRUE(a->isEnabled()) << name;
    for (const auto& [name, b] : HookWidgets())
        EXPECT_TRUE(b->isEnabled()) << name;
    // With ShowAniMain set, mnuDH shows it once, enters mode 5 and hides the main window.
    w->Action(QStringLiteral("mnuDH"))->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(w->MainMode(), 5);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MainWindowFirstUseTest, ZoomGoesPastTheListFromAFittedPageAndBack)
{
    // The default 3 m page on a wide screen fits beyond 1000 %.
    w->resize(1800, 1100);
    Settle();
    ASSERT_EQ(canvas().Page().Width(), 3000.0);
    // At 1800 by 1100 the 3000-wide page fits above 1000 %, which no entry of the list matches. So
    // the combo box has no current entry, shows the value as placeholder text, and keeps its 66
    // entries.
    w->FitPage();
    const double fitted = canvas().Zoom();
    ASSERT_GT(fitted, 1000.0);
    EXPECT_EQ(w->CmbSzoom->currentIndex(), -1);
    EXPECT_EQ(w->CmbSzoom->placeholderText(), ToolbarRules::ZoomText(fitted));
    EXPECT_EQ(w->CmbSzoom->count(), 66);

    QAction* in = w->MainButton(QStringLiteral("ZoomIn"));
    QAction* out = w->MainButton(QStringLiteral("ZoomOut"));
    int presses = 0;
    // The press limit stops the loop if the zoom never reaches kMaxZoom. At ten percent a press,
    // going from 1000 to 10000 takes about 24 presses, hence fewer than 30.
    while (canvas().Zoom() < ToolbarRules::kMaxZoom && presses < 100) {
        in->trigger();
        ++presses;
    }
    EXPECT_EQ(canvas().Zoom(), 10000.0);
    EXPECT_LT(presses, 30) << "ten percent a press above 1000";
    EXPECT_EQ(w->CmbSzoom->placeholderText(), QStringLiteral("10000"));
    // The last step down starts just above 1000, and ten percent less lands near 900. So the zoom
    // ends between 890 and 1000.
    while (canvas().Zoom() > 1000.0 && presses < 200) {
        out->trigger();
        ++presses;
    }
    EXPECT_LE(canvas().Zoom(), 1000.0);
    EXPECT_GT(canvas().Zoom(), 890.0);
    // Back within the list, the entries show again.
    canvas().SetZoom(500);
    EXPECT_EQ(w->CmbSzoom->currentText(), QStringLiteral("500"));

    // The zoom dialog's slider spans 10 .. 10000.
    FrmZoom dlg(w.get());
    // The dialog is never shown; moving its slider alone sets the canvas zoom and the combo box
    // text.
    EXPECT_EQ(dlg.Slider1->minimum(), 10);
    EXPECT_EQ(dlg.Slider1->maximum(), 10000);
    dlg.Slider1->setValue(4000);
    EXPECT_EQ(canvas().Zoom(), 4000.0);
    EXPECT_EQ(w->CmbSzoom->placeholderText(), QStringLiteral("4000"));
}

TEST_F(MainWindowFirstUseTest, SavedPageKeepsItsGridAndTheTitleIsExact)
{
    Element(100, 1, 1);
    canvas().Page().SetGridSpacingX(250);
    canvas().SetShowGrid(true);
    canvas().SetSnapToGrid(true);
    canvas().SetRulerA(false);
    canvas().SetRulerB(false);
    const QString path = dir.filePath(QStringLiteral("网格.ZLQ"));
    Prompts::FileAnswer chosen;
    chosen.accepted = true;
    chosen.files << path;
    chosen.filterIndex = 1;
    // One answer is used by each file dialog, so the same chosen path is queued again before Open.
    prompts->fileAnswers.push_back(chosen);
    Run("mnuSaveAs");
    ASSERT_TRUE(QFile::exists(path));

    Run("mnuNewFiles");
    Settle();
    ASSERT_FALSE(canvas().ShowGrid());
    prompts->fileAnswers.push_back(chosen);
    Run("mnuOpen");
    Settle();
    EXPECT_EQ(shapes().Count(), 1);
    EXPECT_TRUE(canvas().ShowGrid());
    EXPECT_TRUE(canvas().SnapToGrid());
    EXPECT_EQ(canvas().Page().GridSpacingX(), 250.0);
    EXPECT_FALSE(canvas().RulerA());
    // Both rulers are off, so the rulers item is unchecked while scrolling stays checked.
    EXPECT_FALSE(w->Action(QStringLiteral("mnuRulers"))->isChecked());
    EXPECT_TRUE(w->Action(QStringLiteral("mnuScroll"))->isChecked());
    // The caption and nothing after it.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("LumiquadCAD 2004  网格.ZLQ"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST_F(MainWindowFirstUseTest, StatusBarShowsTheNumbersTheDialogGave)
{
    const int32_t id = Element(100, 2, 1);
    Select({id});
    Settle();
    ASSERT_EQ(w->LabZu->text(), StatusBarText::Zu(2));
    // The answer is queued before the command; it runs on the numbering dialog when that dialog
    // opens modally.
    answers.Next<FrmZuHao>([](FrmZuHao& d) {
        d.CmbZu().setCurrentIndex(5);
        // Entry 5 plus Down gives entry 6, which shows group 7: entry i is group i + 1.
        QTest::keyClick(&d.CmbZu(), Qt::Key_Down);  // "7组"
        // Selecting the number first makes the typed 5 replace it.
        d.TxtHao().selectAll();
        QTest::keyClicks(&d.TxtHao(), QStringLiteral("5"));
        QTest::mouseClick(&d.CmdOK(), Qt::LeftButton);
    });
    Run("mnuChangeBH");
    // Checks that the dialog really opened, before the numbers it gave are compared.
    ASSERT_EQ(answers.Answered(), 1);
    EXPECT_EQ(Grouping().GetZuForID(id), 7);
    EXPECT_EQ(Grouping().GetHaoForID(id), 5);
    EXPECT_EQ(w->LabZu->text(), StatusBarText::Zu(7));
    EXPECT_EQ(w->LabHao->text(), StatusBarText::Hao(5));
}
