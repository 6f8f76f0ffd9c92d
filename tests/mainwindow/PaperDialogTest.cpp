// The page set-up dialog on a canvas of its own, offscreen, with scripted
// prompts: what it shows, what each control applies at once, Cancel and OK.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "canvas/Canvas.h"
#include "core/MainCanvasObjects.h"
#include "foundation/ScriptedPrompts.h"
#include "core/SharedViewState.h"
#include "core/zlDrawClass.h"
#include "mainwindow/PaperSnapshot.h"
#include "mainwindow/widgets/frmPaper.h"

namespace {

// Fixture for the page set-up dialog: each test gets a fresh session and a canvas whose page and
// view settings are known, so the dialog's opening texts and the values each control applies can
// be predicted exactly.
class PaperDialogTest : public ::testing::Test {
protected:
    // The values chosen here are what the first test reads back: 1234 mm shows as "1.23米", 12500
    // as "12.5米", spacing 20 as "2厘米" and 25 as "2.5厘米".
    void SetUp() override
    {
        // The same reset and collection run again in TearDown, so no session state passes from one
        // test to the next.
        Session::Reset();
        Session::CollectRetired();
        Draw().CreateObjects(&canvas);
        // Page acts as a handle: the setters below change the canvas's own page, as the dialog's
        // opening texts show.
        Page page = canvas.Page();
        page.SetHeight(1234);
        page.SetWidth(12500);
        page.SetGridSpacingX(20);
        page.SetGridSpacingY(25);
        // The grid starts hidden so that the dialog's four grid controls start disabled.
        canvas.SetShowGrid(false);
        // Rulers on and scroll bars off are what the ChkRul and ChkScro boxes are expected to show
        // when the dialog opens.
        canvas.SetRulerA(true);
        canvas.SetRulerB(true);
        canvas.SetScrollBarA(false);
        canvas.SetScrollBarB(false);
    }
    void TearDown() override
    {
        // The main-canvas objects are emptied before the session reset, undoing what CreateObjects
        // set up for this canvas.
        MainCanvas() = MainCanvasObjects{};
        Session::Reset();
        Session::CollectRetired();
    }
    // The values Cancel puts back. Comparing two of these with == shows whether the dialog left
    // the page and view as it found them.
    PaperSnapshot Now() { return PaperSnapshot::Take(canvas.Page(), canvas.Windows().Window()); }
    // Types into a box and leaves it.
    static void Type(QLineEdit* box, const QString& text)
    {
        // setText alone does not emit editingFinished, so the signal is emitted by hand; the
        // dialog applies a typed value only on that signal.
        box->setText(text);
        emit box->editingFinished();
    }

    // Declared before canvas, so the scripted prompts exist before the canvas is built and outlive
    // it; tests read its calls and set its colour answers.
    ScriptedPromptsGuard prompts;
    Canvas canvas;
};

}  // namespace

TEST_F(PaperDialogTest, OpensWithTheCanvasValuesAndAppliesNothing)
{
    const PaperSnapshot before = Now();
    frmPaper dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("页面设置"));
    EXPECT_EQ(dlg.txtPageHeight->text(), QStringLiteral("1.23米"));
    EXPECT_EQ(dlg.txtPageWidth->text(), QStringLiteral("12.5米"));
    EXPECT_EQ(dlg.txtHGrid->text(), QStringLiteral("2厘米"));
    EXPECT_EQ(dlg.txtVGrid->text(), QStringLiteral("2.5厘米"));
    EXPECT_EQ(dlg.chckShowPaper->isChecked(), before.ShowPage);
    EXPECT_EQ(dlg.chckPaperOutline->isChecked(), before.ShowOutline);
    EXPECT_EQ(dlg.chckPaperShadow->isChecked(), before.ShowShadow);
    EXPECT_TRUE(dlg.ChkRul->isChecked());
    EXPECT_FALSE(dlg.ChkScro->isChecked());
    // OK is the default button, so Enter in the dialog accepts.
    EXPECT_TRUE(dlg.cmdOK->isDefault());
    // The grid is off: its four controls are disabled; on, enabled.
    for (QWidget* c : {static_cast<QWidget*>(dlg.txtHGrid), static_cast<QWidget*>(dlg.txtVGrid),
                       static_cast<QWidget*>(dlg.cmdGridColor), static_cast<QWidget*>(dlg.chckSnapToGrid)})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    // A click on the grid box shows the grid on the canvas at once and enables the four grid
    // controls.
    dlg.chckShowGrid->click();
    EXPECT_TRUE(canvas.ShowGrid());
    EXPECT_TRUE(dlg.txtHGrid->isEnabled() && dlg.txtVGrid->isEnabled() && dlg.cmdGridColor->isEnabled() &&
                dlg.chckSnapToGrid->isEnabled());
    dlg.chckShowGrid->click();
    EXPECT_FALSE(dlg.txtHGrid->isEnabled());
    // After two clicks the grid is back off, so the snapshot matches again: opening the dialog and
    // toggling a box back leaves nothing changed, and no prompt was shown.
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(prompts->calls.empty());
}

TEST_F(PaperDialogTest, TypedSizesApplyWhenTheBoxIsLeft)
{
    frmPaper dlg;
    struct Case {
        const char* typed;
        const char* box;
        double mm;
    };
    // Zero and text with no number fall back to 1 metre (1000 mm). 75 is cut to 60 m and the box
    // is rewritten. "0.5" is read as metres, 500 mm, and the box keeps what was typed.
    const Case cases[] = {
        {"0", "1米", 1000}, {"no number", "1米", 1000}, {"75", "60米", 60000}, {"0.5", "0.5", 500}, {"3米", "3米", 3000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        Type(dlg.txtPageHeight, QString::fromUtf8(k.typed));
        EXPECT_EQ(dlg.txtPageHeight->text(), QString::fromUtf8(k.box));
        // The page stores millimetres: "3米" gives 3000.
        EXPECT_DOUBLE_EQ(canvas.Page().Height(), k.mm);
        // The width box is read the same way, so it must reach the same millimetres; its text is
        // not checked here.
        Type(dlg.txtPageWidth, QString::fromUtf8(k.typed));
        EXPECT_DOUBLE_EQ(canvas.Page().Width(), k.mm);
    }
    EXPECT_TRUE(prompts->calls.empty());

    // Grid spacings in centimetres; a spacing not above 0 is refused with
    // the message and the spacing stays, the box keeps its text.
    Type(dlg.txtHGrid, QStringLiteral("3厘米"));
    // The grid boxes read centimetres, ten millimetres each: "3厘米" gives 30 and "0.5" gives 5.
    Type(dlg.txtVGrid, QStringLiteral("0.5"));
    EXPECT_DOUBLE_EQ(canvas.Page().GridSpacingX(), 30.0);
    EXPECT_DOUBLE_EQ(canvas.Page().GridSpacingY(), 5.0);
    // Each of the three entries is refused with one Critical message, so three identical messages
    // are expected below, and the spacing stays at 30.
    for (const char* bad : {"0", "-2", "厘米"}) {
        Type(dlg.txtHGrid, QString::fromUtf8(bad));
        EXPECT_EQ(dlg.txtHGrid->text(), QString::fromUtf8(bad));
        EXPECT_DOUBLE_EQ(canvas.Page().GridSpacingX(), 30.0);
    }
    EXPECT_EQ(prompts->Messages(), QStringList(3, QStringLiteral("必须输入有效的数字!")));
    EXPECT_EQ(prompts->calls.back().icon, Prompts::Icon::Critical);
}

TEST_F(PaperDialogTest, CancelPutsBackTheSnapshotButNotBackgroundRulersAndScrollBars)
{
    // The background colour is set before the snapshot so that Cancel can be seen to leave its new
    // value in place.
    canvas.Page().SetBackgroundColor(0x101010);
    const PaperSnapshot before = Now();
    frmPaper dlg;
    dlg.chckShowPaper->click();
    dlg.chckPaperShadow->click();
    dlg.chckPaperOutline->click();
    dlg.chckShowGrid->click();
    dlg.chckSnapToGrid->click();
    dlg.ChkRul->click();
    dlg.ChkScro->click();
    Type(dlg.txtPageHeight, QStringLiteral("2"));
    Type(dlg.txtPageWidth, QStringLiteral("4"));
    Type(dlg.txtHGrid, QStringLiteral("7"));
    Type(dlg.txtVGrid, QStringLiteral("9"));
    // The colour answers are used up in click order: page, shadow, outline, background, grid. That
    // is why the background ends as 0x00FFFF.
    prompts->colorAnswers = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0x123456};
    dlg.cmdPaperColor->click();
    dlg.cmdPaperShadowColor->click();
    dlg.cmdPaperOutlineColor->click();
    dlg.CmdBackColor->click();
    dlg.cmdGridColor->click();
    // Every change was live.
    const PaperSnapshot changed = Now();
    EXPECT_EQ(changed.PageColor, 0x0000FF);
    EXPECT_EQ(changed.ShadowColor, 0x00FF00);
    EXPECT_EQ(changed.OutlineColor, 0xFF0000);
    EXPECT_EQ(changed.GridColor, 0x123456);
    // The typed "2" is read as metres, 2000 mm. The typed "9" in the vertical grid box becomes 90
    // mm below.
    EXPECT_DOUBLE_EQ(changed.PageHeight, 2000.0);
    EXPECT_DOUBLE_EQ(changed.GridSpacingY, 90.0);
    EXPECT_NE(changed.ShowGrid, before.ShowGrid);
    EXPECT_NE(changed.SnapToGrid, before.SnapToGrid);
    EXPECT_NE(changed.ShowPage, before.ShowPage);
    // Each ruler and scroll-bar box toggled both of its canvas settings: the rulers go off and the
    // scroll bars go on.
    EXPECT_FALSE(canvas.RulerA() || canvas.RulerB());
    EXPECT_TRUE(canvas.ScrollBarA() && canvas.ScrollBarB());

    // Cancel rejects the dialog and restores the snapshot. The background colour, rulers and
    // scroll bars keep their changed values, and the drawing stays unmarked as changed.
    dlg.cmdCancel->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(canvas.Page().BackgroundColor(), 0x00FFFF);
    EXPECT_FALSE(canvas.RulerA());
    EXPECT_TRUE(canvas.ScrollBarA());
    EXPECT_FALSE(Draw().isChange);
}

TEST_F(PaperDialogTest, EscapeIsCancelAndACancelledColourDialogKeepsTheColour)
{
    const PaperSnapshot before = Now();
    frmPaper dlg;
    dlg.show();
    // No colour answer is scripted, so the colour prompt counts as cancelled and the page colour
    // is left alone.
    dlg.cmdPaperColor->click();  // colour dialog cancelled (unscripted)
    EXPECT_EQ(canvas.Page().PageColor(), before.PageColor);
    Type(dlg.txtPageWidth, QStringLiteral("9"));
    // Escape hides the dialog and acts as Cancel, putting back even the width typed just before.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(Now(), before);
}

TEST_F(PaperDialogTest, OkFitsThePageAndMarksTheDrawingChangedEvenWithoutChanges)
{
    // AniZoom and the zoom are set to values OK must change: AniZoom goes to 0 and the zoom goes
    // to the fitted one.
    AniZoom() = 250;
    canvas.SetZoom(5000);
    Draw().isChange = false;
    frmPaper dlg;
    dlg.cmdOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(Draw().isChange);
    EXPECT_EQ(AniZoom(), 0);
    const double fitted = canvas.Zoom();
    EXPECT_NE(fitted, 5000.0);
    // Fitting again with Fit(0) leaves the zoom where OK put it, so OK fits the page the same way.
    canvas.Windows().Fit(0);
    EXPECT_DOUBLE_EQ(canvas.Zoom(), fitted);
}
