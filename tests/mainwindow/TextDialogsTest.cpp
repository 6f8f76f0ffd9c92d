// The text, element size and zoom dialogs on the main window's canvas,
// offscreen, with scripted prompts.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "canvas/Canvas.h"
#include "canvas/LineFormat.h"
#include "canvas/Selection.h"
#include "canvas/Shape.h"
#include "canvas/ShapeRange.h"
#include "canvas/Shapes.h"
#include "canvas/TextFont.h"
#include "canvas/TextFrame.h"
#include "core/MainCanvasObjects.h"
#include "foundation/ScriptedPrompts.h"
#include "core/SharedHelpers.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/widgets/FrmPro.h"
#include "mainwindow/widgets/FrmText.h"
#include "mainwindow/widgets/FrmZoom.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "mainwindow/TextEntryRules.h"
#include "mainwindow/widgets/frmMain.h"
#include "Fonts.h"
#include "MainWindowFixture.h"

namespace {

// These are the messages shown when no group is free and when a size or spacing box does not hold
// a usable number.
const QString kNoGroup = QStringLiteral("没有可分配的组!");
const QString kBadNumber = QStringLiteral("必须输入有效的数字!");

class TextDialogsTest : public MainWindowFixture {
protected:
    // Each test starts with no shapes, a freshly initialised grouping table and no recorded
    // prompts, so counts, group numbers and message lists begin empty.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        shapes().DeleteAll();
        Grouping().Init();
        prompts->calls.clear();
    }

    // A rectangle filed as (Zu, Hao).
    ::Shape Filed(int32_t Zu, int32_t Hao, double x = 0)
    {
        const ::Shape s = shapes().AddShape(1, x, 0, x + 50, 50);
        // Any grouping entry the new ID may have is dropped first, so the only filing the test
        // asks for is (Zu, Hao).
        Grouping().Delete(s.ID());
        Grouping().Add(s.ID(), Zu, Hao);
        return s;
    }
    // A press on the canvas window at pixel (px, py).
    void PressAt(int px, int py)
    {
        // The press point is held in twips, 15 per pixel, the usual figure at 96 dots per inch.
        Draw().mouseX = px * 15;
        Draw().mouseY = py * 15;
    }

};

TEST_F(TextDialogsTest, EachCharacterBecomesALampOfTheNextFreeGroup)
{
    // Groups 1 and 2 are taken, so with Defzu at 1 the next free group is 3. The squares are items
    // 1 and 2, and the characters become items 3 to 5.
    Filed(1, 1);
    Filed(2, 1, 100);
    Grouping().Defzu = 1;
    PressAt(200, 150);
    FrmText dlg(w.get());
    EXPECT_TRUE(dlg.CheckStep->isChecked());
    // The size box opens at 301, the box value for font size 84. In the low-byte-red packing, 255
    // is pure red.
    EXPECT_EQ(dlg.TxtFontSize->text(), QStringLiteral("301"));
    EXPECT_EQ(dlg.TxtSpace->text(), QStringLiteral("10"));
    EXPECT_EQ(dlg.LineColorValue(), 255);
    EXPECT_EQ(dlg.FillColorValue(), Draw().Fcolor);
    dlg.Text1->setText(QStringLiteral("灯A1"));
    // A size box of 10 gives font size 3 (10 / 3.58 = 2.79), yet the steps below are worked from
    // the box value 10.
    dlg.TxtFontSize->setText(QStringLiteral("10"));
    dlg.Command2_Click();

    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts->calls.empty());
    ASSERT_EQ(shapes().Count(), 5);
    const ::Shape a = shapes().Item(3), b = shapes().Item(4), c = shapes().Item(5);
    EXPECT_EQ(a.Text().Value(), QStringLiteral("灯"));
    EXPECT_EQ(c.Text().Value(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(b.X1() - a.X1(), 200);  // full step: 10 x 10 + 10 x 10
    EXPECT_DOUBLE_EQ(c.X1() - b.X1(), 150);  // half step: 10 x 10 / 2 + 10 x 10
    EXPECT_DOUBLE_EQ(a.Y1(), c.Y1());
    // The text starts where the mouse was pressed (the wrapper gives the
    // point in twips at 100 %, 1.76389 mm each).
    double px = 200 * 15, py = 150 * 15;
    // UnitsWindowToPage converts px and py in place and reports whether it succeeded. The
    // comparison then allows 1 % plus 2 for rounding.
    ASSERT_TRUE(Draw().UnitsWindowToPage(&canvas(), px, py));
    px *= 1.76389;
    py *= 1.76389;
    EXPECT_NEAR(a.X1(), px, 0.01 * std::abs(px) + 2);
    EXPECT_NEAR(a.Y1(), py, 0.01 * std::abs(py) + 2);
    // Group 3, numbers 1, 2, 3 in typing order; the default moves on.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Grouping().GetZuForID(shapes().Item(3 + i).ID()), 3);
        EXPECT_EQ(Grouping().GetHaoForID(shapes().Item(3 + i).ID()), 1 + i);
    }
    EXPECT_EQ(Grouping().Defzu, 4);
    EXPECT_EQ(Draw().textFontSize, 3);
    EXPECT_EQ(Draw().LineColor, 255);
    // After the run the fill flag is off, line drawing is on and repainting is enabled again.
    EXPECT_FALSE(Draw().Filled);
    EXPECT_TRUE(Draw().hLine);
    EXPECT_TRUE(Draw().isChange);
    EXPECT_TRUE(canvas().Redraw());
}

TEST_F(TextDialogsTest, WholeTextMakesOneElement)
{
    PressAt(100, 100);
    FrmText dlg(w.get());
    dlg.Text1->setText(QStringLiteral("灯A1"));
    dlg.CheckStep->setChecked(false);
    // A palette click paints the line while the line option is chosen, and the fill once OptFill
    // is checked. In this packing 0xFF0000 is blue and 0x00FFFF is yellow.
    dlg.LabColor_Click(22);  // blue line
    dlg.OptFill->setChecked(true);
    dlg.LabColor_Click(19);  // yellow fill
    dlg.Command2_Click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(shapes().Count(), 1);
    EXPECT_EQ(shapes().Item(1).Text().Value(), QStringLiteral("灯A1"));
    // With nothing else filed, group 1 is free, so the whole text becomes (1, 1) and Defzu moves
    // to 2.
    EXPECT_EQ(Grouping().GetZuForID(shapes().Item(1).ID()), 1);
    EXPECT_EQ(Grouping().GetHaoForID(shapes().Item(1).ID()), 1);
    EXPECT_EQ(Grouping().Defzu, 2);
    EXPECT_EQ(Draw().LineColor, 0xFF0000);
    EXPECT_EQ(Draw().Fcolor, 0x00FFFF);
    // The untouched size box of 301 maps back to font size 84.
    EXPECT_EQ(Draw().textFontSize, 84);
    // A new element holds repainting until control is back in the event loop.
    QCoreApplication::processEvents();
    EXPECT_TRUE(canvas().Redraw());
}

TEST_F(TextDialogsTest, EditingATextKeepsItsGroupWithEveryGroupInUse)
{
    // 120 groups are filed, one square each, 60 units apart. The text is then filed by hand as (7,
    // 2).
    for (int zu = 1; zu <= 120; ++zu)
        Filed(zu, 1, zu * 60);
    const ::Shape text = shapes().AddText(QStringLiteral("旧"), 0, 200);
    Grouping().Delete(text.ID());
    Grouping().Add(text.ID(), 7, 2);
    text.Line().SetColor(0x00FF00);
    text.Text().Font().SetName(QStringLiteral("DejaVu Sans"));
    text.Select();
    const int before = shapes().Count();

    FrmText dlg(w.get());
    EXPECT_EQ(dlg.Text1->text(), QStringLiteral("旧"));
    EXPECT_EQ(dlg.TxtFont->text(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(dlg.LineColorValue(), 0x00FF00);
    // Editing an existing text leaves the size box empty and disabled, so the text keeps its size.
    // Palette cell 17 is red, and the line takes that colour.
    EXPECT_TRUE(dlg.TxtFontSize->text().isEmpty());
    EXPECT_FALSE(dlg.TxtFontSize->isEnabled());
    dlg.Text1->setText(QStringLiteral("新"));
    dlg.LabColor_Click(17);
    dlg.Command2_Click();

    EXPECT_TRUE(prompts->calls.empty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(shapes().Count(), before);
    EXPECT_EQ(text.Text().Value(), QStringLiteral("新"));
    EXPECT_EQ(text.Line().Color(), 255);
    // Editing keeps the text's own filing, so no free group is needed.
    EXPECT_EQ(Grouping().GetZuForID(text.ID()), 7);
    EXPECT_EQ(Grouping().GetHaoForID(text.ID()), 2);

    // New text needs a free group: none is left, nothing is added and the
    // dialog stays open.
    canvas().Page().Selection().Clear();
    FrmText fresh(w.get());
    fresh.Text1->setText(QStringLiteral("灯"));
    fresh.Command2_Click();
    EXPECT_EQ(prompts->Messages(), QStringList{kNoGroup});
    EXPECT_EQ(shapes().Count(), before);
    EXPECT_NE(fresh.result(), QDialog::Accepted);
}

TEST_F(TextDialogsTest, UnusableSizesAreRefusedBeforeAnythingChanges)
{
    struct Case {
        const char* size;
        const char* spacing;
        bool perCharacter;
    };
    // Each row holds one bad entry. 1.7 gives font size 0.475, 1.5 fails even for the whole text,
    // and −1 spacing fails per character. Defzu is set to 5 before each row so that any early move
    // of the default group would show.
    const Case cases[] = {{"1.7", "10", true},  {"0", "10", true},  {"-20", "10", true},
                          {"abc", "10", true},  {"1.5", "10", false}, {"20", "-1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " / " + c.spacing);
        prompts->calls.clear();
        Grouping().Defzu = 5;
        FrmText dlg(w.get());
        dlg.Text1->setText(QStringLiteral("灯"));
        dlg.TxtFontSize->setText(QString::fromUtf8(c.size));
        dlg.TxtSpace->setText(QString::fromUtf8(c.spacing));
        dlg.CheckStep->setChecked(c.perCharacter);
        dlg.Command2_Click();
        EXPECT_EQ(prompts->Messages(), QStringList{kBadNumber});
        EXPECT_EQ(shapes().Count(), 0);
        EXPECT_EQ(Grouping().Defzu, 5);
        EXPECT_NE(dlg.result(), QDialog::Accepted);
    }
    // A negative spacing does not matter to the whole text.
    FrmText dlg(w.get());
    dlg.Text1->setText(QStringLiteral("灯"));
    dlg.TxtSpace->setText(QStringLiteral("-1"));
    dlg.CheckStep->setChecked(false);
    dlg.Command2_Click();
    EXPECT_EQ(shapes().Count(), 1);
}

TEST_F(TextDialogsTest, AFailureInTheCharacterLoopTurnsRepaintingBackOn)
{
    PressAt(10, 10);
    FrmText dlg(w.get());
    dlg.Text1->setText(QStringLiteral("灯灯"));
    dlg.TxtFontSize->setText(QStringLiteral("700000000"));  // the step leaves 32 bits
    dlg.Command2_Click();
    // The first 灯 is placed before the next position is worked out, so the failure comes with one
    // element already made. The warning carries the 2004 title.
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("错误")});
    ASSERT_EQ(prompts->calls.size(), 1u);
    EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::Warning);
    EXPECT_EQ(prompts->calls[0].title, kTitle2004());
    EXPECT_TRUE(canvas().Redraw());
    EXPECT_EQ(shapes().Count(), 1);  // what was added stays
    EXPECT_FALSE(Draw().Filled);
    EXPECT_TRUE(Draw().hLine);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
}

TEST_F(TextDialogsTest, FontLists)
{
    LQ_SKIP_WITHOUT_CJK_FONT();
    FrmText dlg(w.get());
    // The Chinese option is chosen on opening, so the list holds the CJK names. Choosing OptEN
    // refills it with the western names.
    EXPECT_TRUE(dlg.OptCN->isChecked());
    ASSERT_GT(dlg.ListFont->count(), 0);
    EXPECT_EQ(dlg.ListFont->count(), TextEntryRules::CjkFontNames().size());
    dlg.OptEN->setChecked(true);
    EXPECT_EQ(dlg.ListFont->count(), TextEntryRules::WesternFontNames().size());
    dlg.ListFont_Click(dlg.ListFont->item(0));
    EXPECT_EQ(dlg.TxtFont->text(), dlg.ListFont->item(0)->text());
    EXPECT_EQ(dlg.TextFontName(), dlg.ListFont->item(0)->text());
    // Hovering a palette cell moves the SelectColor frame to that cell's position, less 2 pixels
    // each way.
    dlg.LabColor_MouseMove(17);
    EXPECT_EQ(dlg.SelectColor->pos(), dlg.LabColor[17]->pos() - QPoint(2, 2));
}

TEST_F(TextDialogsTest, SeveralSelectedMakeNothing)
{
    // Two selected: nothing is made, the default group moves to a free one.
    Filed(1, 1).Select();
    Filed(2, 1, 100).AddToSelection();
    Grouping().Defzu = 1;
    FrmText two(w.get());
    two.Text1->setText(QStringLiteral("灯"));
    two.Command2_Click();
    EXPECT_EQ(two.result(), QDialog::Accepted);
    EXPECT_EQ(shapes().Count(), 2);
    EXPECT_EQ(Grouping().Defzu, 3);
}

TEST_F(TextDialogsTest, ClosingTheTextDialogEndsTheTextTool)
{
    w->SetMainMode(1);
    // The scripted answer rejects the dialog as it opens. ShowFrmText then returns the main mode
    // from 1 to 0 and adds no shape.
    answers.Next<FrmText>([](FrmText& d) { d.reject(); });
    w->ShowFrmText();
    EXPECT_EQ(answers.Answered(), 1);
    EXPECT_EQ(w->MainMode(), 0);
    EXPECT_EQ(shapes().Count(), 0);
}

TEST_F(TextDialogsTest, OneElementTakesOnlyTheBoxesChanged)
{
    const ::Shape e = shapes().AddShape(1, 100, 100, 600, 400);
    e.Line().SetWidth(5);
    e.SetRotation(12.5);
    e.Select();
    FrmPro dlg(w.get());
    // The boxes show tenths with the unit: width 500 reads 50 cm, height 300 reads 30, line width
    // 5 reads 0.5, and rotation 12.5 reads 12 by half-to-even rounding.
    EXPECT_EQ(dlg.TxtKD->text(), QStringLiteral("50厘米"));
    EXPECT_EQ(dlg.TxtGD->text(), QStringLiteral("30厘米"));
    EXPECT_EQ(dlg.TxtXK->text(), QStringLiteral("0.5厘米"));
    EXPECT_EQ(dlg.TxtRototion->text(), QStringLiteral("12度"));
    dlg.TxtGD->clear();                          // cleared: height stays
    dlg.TxtKD->setText(QStringLiteral("20"));    // width 200
    dlg.CmdOK_Click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(e.X1(), 100);
    EXPECT_DOUBLE_EQ(e.Width(), 200);
    EXPECT_DOUBLE_EQ(e.Height(), 300);
    EXPECT_DOUBLE_EQ(e.Rotation(), 12.5);        // not rounded by an untouched box
    EXPECT_DOUBLE_EQ(e.Line().Width(), 5);
    EXPECT_TRUE(Draw().isChange);

    // Drawn right to left: 50 cm moves X2 200 further left, X1 stays.
    const ::Shape m = shapes().AddShape(1, 100, 0, 400, 100);
    // Swapping the corners gives X1 400 and X2 100, a width of −300.
    m.SetX1(400);
    m.SetX2(100);
    ASSERT_DOUBLE_EQ(m.Width(), -300);
    m.Select();
    FrmPro mirrored(w.get());
    mirrored.TxtKD->setText(QStringLiteral("50厘米"));
    mirrored.TxtXK->setText(QStringLiteral("1.25"));
    mirrored.TxtRototion->setText(QStringLiteral("-30"));
    mirrored.CmdOK_Click();
    EXPECT_DOUBLE_EQ(m.X1(), 400);
    // X1 stays at 400 and X2 becomes 400 − 500. A line width of 1.25 cm is stored as 12.5, and the
    // default line width as 12 by half-to-even rounding.
    EXPECT_DOUBLE_EQ(m.X2(), -100);
    EXPECT_DOUBLE_EQ(m.Line().Width(), 12.5);
    EXPECT_EQ(Draw().LineWidth, 12);  // round(12.5)
    EXPECT_DOUBLE_EQ(m.Rotation(), 330);  // the canvas keeps angles in 0..360

    // A negative size is refused and nothing changes.
    FrmPro negative(w.get());
    negative.TxtGD->setText(QStringLiteral("-5"));
    negative.CmdOK_Click();
    // Only this prompt is recorded, so the earlier runs raised none.
    EXPECT_EQ(prompts->Messages(), QStringList{kBadNumber});
    EXPECT_NE(negative.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(m.Height(), 100);
}

TEST_F(TextDialogsTest, SeveralElementsTakeTheFilledBoxesOnly)
{
    const ::Shape a = shapes().AddShape(1, 0, 0, 100, 50);
    const ::Shape b = shapes().AddShape(1, 300, 100, 500, 300);
    // b is flipped both ways: its width is 300 − 600 = −300 and its height 100 − 300 = −200.
    b.SetX1(600);  // mirrored both ways
    b.SetX2(300);
    b.SetY1(300);
    b.SetY2(100);
    const ::Shape c = shapes().AddShape(3, 0, 500, 400, 900);
    for (const ::Shape& s : {a, b, c})
        s.Line().SetWidth(3);
    shapes().Range().Select();

    FrmPro dlg(w.get());
    // With several shapes selected the boxes hold only unit words. These count as blank, so an
    // untouched box changes nothing.
    for (QLineEdit* box : {dlg.TxtKD, dlg.TxtGD, dlg.TxtXK})
        EXPECT_EQ(box->text(), QStringLiteral("厘米"));
    EXPECT_EQ(dlg.TxtRototion->text(), QStringLiteral("度"));
    dlg.TxtKD->setText(QStringLiteral("20"));
    bool buttonsOffDuringLoop = false;
    // A zero-delay timer fires only once the event loop has control. Its check therefore sees the
    // buttons as they stand while CmdOK_Click processes events during its loop over the elements.
    QTimer::singleShot(0, &dlg, [&] {
        buttonsOffDuringLoop = !dlg.CmdOK->isEnabled() && !dlg.CmdExit->isEnabled();
    });
    dlg.CmdOK_Click();
    EXPECT_TRUE(buttonsOffDuringLoop);
    // The bar counts one step per selected element, three here.
    EXPECT_EQ(dlg.LastProgressShown(), 3);
    EXPECT_EQ(dlg.ProgressBar1->maximum(), 3);
    EXPECT_DOUBLE_EQ(a.Width(), 200);
    // Each width becomes 200 in its own sign with X1 kept, so b's X2 goes from 300 to 400. The
    // untouched heights stay at 50 and −200.
    EXPECT_DOUBLE_EQ(b.Width(), -200);
    EXPECT_DOUBLE_EQ(b.X1(), 600);
    EXPECT_DOUBLE_EQ(c.Width(), 200);
    EXPECT_DOUBLE_EQ(a.Height(), 50);
    EXPECT_DOUBLE_EQ(b.Height(), -200);
    EXPECT_DOUBLE_EQ(c.Line().Width(), 3);
    EXPECT_DOUBLE_EQ(c.Rotation(), 0);
    EXPECT_TRUE(canvas().Redraw());

    // Only the rotation: the sizes stay and the progress bar stays hidden.
    FrmPro turn(w.get());
    turn.TxtRototion->setText(QStringLiteral("90"));
    // A box holding only '厘米' is blank, so the height stays. With no size box filled, no progress
    // is shown.
    turn.TxtGD->setText(QStringLiteral("厘米"));
    turn.CmdOK_Click();
    EXPECT_TRUE(turn.ProgressBar1->isHidden());
    EXPECT_EQ(turn.LastProgressShown(), 0);
    for (const ::Shape& s : {a, b, c}) {
        EXPECT_DOUBLE_EQ(s.Rotation(), 90);
        EXPECT_DOUBLE_EQ(s.Line().Width(), 3);
    }
    EXPECT_DOUBLE_EQ(a.Width(), 200);
}

TEST_F(TextDialogsTest, SizeBoxesAreHeldAndSpinnersFollow)
{
    FrmPro dlg(w.get());
    // Setting a box's text holds it at once: rotation to ±360 and width to 100000. The spinners
    // take the magnitude.
    dlg.TxtRototion->setText(QStringLiteral("400"));
    EXPECT_EQ(dlg.TxtRototion->text(), QStringLiteral("360"));
    dlg.TxtRototion->setText(QStringLiteral("-400"));
    EXPECT_EQ(dlg.TxtRototion->text(), QStringLiteral("-360"));
    EXPECT_EQ(dlg.UdRoto->value(), 360);
    dlg.TxtKD->setText(QStringLiteral("200000"));
    EXPECT_EQ(dlg.TxtKD->text(), QStringLiteral("100000"));
    EXPECT_EQ(dlg.UdKD->value(), 100000);
    // Typing: the spinner follows without writing back.
    dlg.TxtGD->setText(QStringLiteral("12.5厘"));
    EXPECT_EQ(dlg.UdGD->value(), 12);
    EXPECT_EQ(dlg.TxtGD->text(), QStringLiteral("12.5厘"));
    // Working the spinner writes the value and the unit word.
    dlg.SpinnerFlag = true;
    dlg.UdGD->setValue(13);
    EXPECT_EQ(dlg.TxtGD->text(), QStringLiteral("13厘米"));
    dlg.UdRoto->setValue(45);
    EXPECT_EQ(dlg.TxtRototion->text(), QStringLiteral("45度"));
}

TEST_F(TextDialogsTest, ZoomFollowsTheSlider)
{
    canvas().SetZoom(13600);
    FrmZoom dlg(w.get());
    EXPECT_EQ(dlg.Label2->text(), QStringLiteral("13600%"));
    // The label keeps the real 13600 while the slider stands at 10000.
    EXPECT_EQ(dlg.Slider1->value(), 10000);
    EXPECT_DOUBLE_EQ(canvas().Zoom(), 13600);  // showing it changes nothing
    dlg.Slider1->setValue(250);
    // Moving the slider zooms at once, and OK then keeps that zoom.
    EXPECT_DOUBLE_EQ(canvas().Zoom(), 250);
    EXPECT_EQ(dlg.Label2->text(), QStringLiteral("250%"));
    dlg.Command1->click();
    EXPECT_DOUBLE_EQ(canvas().Zoom(), 250);
}

}  // namespace
