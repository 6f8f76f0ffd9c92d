// The cut panel through the main window, offscreen: declaring the outline,
// a whole cut numbered in the dialog and undone in one step, the elements
// that gave no piece kept; and the numbering dialog's texts and refusals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>

#include "../mainwindow/MainWindowFixture.h"
#include "core/MainData.h"
#include "core/widgets/UpDown.h"
#include "core/widgets/zlButton.h"
#include "core/zlDrawClass.h"
#include "core/zlToolsClass.h"
#include "tools/widgets/CanvasCutter.h"
#include "tools/widgets/FrmCutZuBH.h"

namespace {

// The fixture's BeforeWindow override installs the cutter window hooks through the fixture. InUse
// reads the main data's id table.
class CutterWindowTest : public MainWindowFixture {
protected:
    void BeforeWindow() override { InstallCutterWindowHooks(); }

    // UBound is checked before indexing, so an id past the table's end counts as not in use
    // instead of being read out of range.
    bool InUse(int32_t id) { return MainData().IdTable.UBound() >= id && MainData().IdTable(id).InUse != 0; }
};

TEST_F(CutterWindowTest, OutlineLeavesItsGroupAndShowsInThePanel)
{
    ASSERT_TRUE(w->zlButton1->isEnabled());
    ASSERT_TRUE(w->CmdStartCut->isEnabled());
    const int32_t id = Element(100, 1, 1);
    // The name table is rebuilt from the shapes so the grouping holds the new element before it is
    // selected and declared.
    Grouping().ReMakNameTab(shapes());
    Select({id});
    // Declaring the outline takes the element out of the id table and empties group 1. The outline
    // stays on the page, unfilled, and the panel's image gets a pixmap.
    w->zlButton1->Click();
    EXPECT_EQ(Tools().OutLine, id);
    EXPECT_FALSE(InUse(id));
    EXPECT_EQ(Grouping().Defzu, 1);  // group 1 is empty again
    const Shape s = shapes().ItemByID(id);
    EXPECT_EQ(s.Line().Color(), 16777215);
    EXPECT_FALSE(s.Filled());
    EXPECT_FALSE(w->ImgLK->pixmap().isNull());

    // Two elements selected: refused.
    Select({id, Element(600, 2, 1)});
    w->zlButton1->Click();
    EXPECT_EQ(prompts->Messages().back(), QStringLiteral("请选择1个作为轮廓的元件!"));
    EXPECT_EQ(Tools().OutLine, id);
}

TEST_F(CutterWindowTest, WholeCutIsNumberedAndUndoneInOneStep)
{
    const Shapes s = shapes();
    // The outline spans 1000..2000 on both axes. The across line runs 500..2500 at y 1500, so it
    // crosses two edges. The outside line lies wholly beyond 2000, so it gives no piece.
    const int32_t outline = s.AddShape(ShapeTypes::kRectangle, 1000, 1000, 2000, 2000).ID();
    const int32_t across = s.AddLine(500, 1500, 2500, 1500).ID();
    const int32_t outside = s.AddLine(3000, 3000, 3500, 3500).ID();
    Grouping().ReNameZuHao(across, 1, 1);
    Grouping().ReNameZuHao(outside, 1, 2);
    Grouping().ReMakNameTab(s);
    Select({outline});
    w->zlButton1->Click();
    ASSERT_EQ(Tools().OutLine, outline);
    Settle();
    // The count is taken after the outline is declared, so only the cut's own additions and
    // deletions change it.
    const int before = s.Count();

    Select({across, outside, outline});
    // The queued Yes answers the prompt asking whether to delete the shapes from before the cut.
    prompts->messageAnswers.push_back(Prompts::Yes);  // delete what was cut
    // Next queues a handler for the numbering dialog when the cut opens it. The leading space in
    // the group text follows the form of the list's entries.
    answers.Next<FrmCutZuBH>([](FrmCutZuBH& dlg) {
        EXPECT_EQ(dlg.TxtTop().text(), QStringLiteral("1-1号"));
        dlg.CmbZu().setEditText(QStringLiteral(" 7组"));
        dlg.TxtTop().setText(QStringLiteral("5"));
        dlg.CmdOK().click();
    });
    w->CmdStartCut->click();
    EXPECT_EQ(answers.Answered(), 1);

    EXPECT_TRUE(prompts->Messages().contains(QStringLiteral("是否删除裁切前的图形?")));
    // The crossed line gave one piece and is gone; the one outside stays.
    EXPECT_FALSE(s.ItemByID(across).IsValid());
    EXPECT_TRUE(s.ItemByID(outside).IsValid());
    EXPECT_TRUE(s.ItemByID(outline).IsValid());
    EXPECT_FALSE(s.ItemByID(outline).Filled());
    // The count is unchanged: the crossed line is deleted and its single piece is added.
    ASSERT_EQ(s.Count(), before);
    // Item counts from 1, so Item(Count()) is the last shape, the new piece.
    const Shape piece = s.Item(s.Count());
    const int32_t pieceId = piece.ID();
    // The piece may run in either direction along y 1500, so only its extent 1000..2000 is
    // checked.
    EXPECT_NEAR(std::min(piece.X1(), piece.X2()), 1000, 1e-6);
    EXPECT_NEAR(std::max(piece.X1(), piece.X2()), 2000, 1e-6);
    EXPECT_NEAR(piece.Y1(), 1500, 1e-6);
    EXPECT_EQ(Grouping().GetZuForID(pieceId), 7);
    EXPECT_EQ(Grouping().GetHaoForID(pieceId), 5);
    EXPECT_EQ(Grouping().ZuType(7), 1);
    EXPECT_NE(MainData().Groups(7).Enabled, 0);
    // Everything the cut switched is back.
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(Tools().IsCopyMode);
    EXPECT_TRUE(canvas().Redraw());

    Settle();
    // A single undo restores the crossed line, removes the piece and puts the line back in group 1
    // and the id table.
    Run("mnuUnDo");
    EXPECT_TRUE(s.ItemByID(across).IsValid());
    EXPECT_FALSE(s.ItemByID(pieceId).IsValid());
    EXPECT_EQ(s.Count(), before);
    EXPECT_EQ(Grouping().GetZuForID(across), 1);
    EXPECT_TRUE(InUse(across));
}

// The group gets the type the dialog shows when OK is pressed, however it
// is pressed: the group box gives up the focus first (a press on OK, or
// Enter in the box), and that puts no group's old type into the type box.
// Choosing a group in the list (here with the arrow key) still shows that
// group's type.
TEST_F(CutterWindowTest, TypeShownAtOkReachesTheGroup)
{
    const Shapes s = shapes();
    const int32_t outline = s.AddShape(ShapeTypes::kRectangle, 1000, 1000, 2000, 2000).ID();
    Select({outline});
    w->zlButton1->Click();
    ASSERT_EQ(Tools().OutLine, outline);
    // Group 1 gets type 6 and then a member, so the list offers it as existing. Choosing it should
    // show type 6.
    Grouping().SetZuType(1, 6);
    Element(3000, 1, 1);
    Settle();

    // Each case names its trace, drives the dialog, and gives the group and type the new piece's
    // group must end up with.
    struct Case {
        const char* name;
        std::function<void(FrmCutZuBH&)> answer;
        int32_t zu, type;
    };
    const Case cases[] = {
        {"press on OK", [](FrmCutZuBH& d) {
             d.CmbZu().setFocus();
             EXPECT_TRUE(d.CmbZu().lineEdit()->hasFocus());
             // The type box shows the default type, not group 1's type 6. The piece lands in group
             // 2 with type 1.
             EXPECT_EQ(d.CmbZuType().currentText(), QStringLiteral("1-三原色组"));
             QTest::mouseClick(&d.CmdOK(), Qt::LeftButton);
         }, 2, 1},
        {"Enter in the group box", [](FrmCutZuBH& d) {
             d.CmbZu().setFocus();
             d.CmbZu().setEditText(QStringLiteral(" 9组"));
             d.CmbZuType().setEditText(QStringLiteral("7-背景图片"));
             QTest::keyClick(d.CmbZu().lineEdit(), Qt::Key_Return);
         }, 9, 7},
        {"group chosen in the list", [](FrmCutZuBH& d) {
             d.CmbZu().setFocus();
             QTest::keyClick(d.CmbZu().lineEdit(), Qt::Key_Down);
             EXPECT_EQ(d.CmbZu().currentText(), QStringLiteral(" 1组(已存在)"));
             EXPECT_EQ(d.CmbZuType().currentText(), QStringLiteral("6-屏蔽图片"));
             QTest::mouseClick(&d.CmdOK(), Qt::LeftButton);
         }, 1, 6},
    };
    double y = 1100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t line = s.AddLine(500, y, 2500, y).ID();
        y += 100;
        Grouping().ReMakNameTab(s);
        Select({line});
        prompts->messageAnswers.push_back(Prompts::Yes);
        // Answered counts across the whole loop, so each case checks for exactly one more answer.
        const int before = answers.Answered();
        answers.Next<FrmCutZuBH>([&c](FrmCutZuBH& d) {
            // The offscreen platform leaves a tool window inactive.
            QApplication::setActiveWindow(&d);
            c.answer(d);
        });
        w->CmdStartCut->click();
        ASSERT_EQ(answers.Answered(), before + 1);
        const int32_t piece = s.Item(s.Count()).ID();
        EXPECT_EQ(Grouping().GetZuForID(piece), c.zu);
        EXPECT_EQ(Grouping().ZuType(c.zu), c.type);
    }
}

TEST_F(CutterWindowTest, CutNeedsAnOutlineAndSomethingElse)
{
    const int32_t a = Element(100, 1, 1);
    Select({a});
    w->CmdStartCut->click();
    // With no outline declared, the cut refuses before it looks at the selection.
    EXPECT_EQ(prompts->calls.back().title, QStringLiteral("LumiquadCAD 2003"));
    EXPECT_EQ(prompts->Messages().back(), QStringLiteral("没有定义切割轮廓!"));
    // Declaring a as the outline leaves it as the only selected element, so the next cut refuses
    // for lack of elements to cut.
    w->zlButton1->Click();
    w->CmdStartCut->click();
    EXPECT_EQ(prompts->Messages().back(), QStringLiteral("请选择切割元件!"));
    // Opening another project forgets the outline.
    Tools().OutLine = a;
    Draw().SetEnvironment();
    EXPECT_EQ(Tools().OutLine, 0);
}

// ---- the numbering dialog

struct Refusal {
    // These are the texts typed into the group, start, step and type boxes. accepted tells whether
    // OK closes the dialog.
    const char* name;
    QString zu, top, step, type;
    bool accepted;
};

class CutDialogRefusals : public CutterWindowTest, public testing::WithParamInterface<Refusal> {};

TEST_P(CutDialogRefusals, RefusesWhatNoGroupTakes)
{
    const Refusal& r = GetParam();
    // The dialog is made for 3 cut elements.
    FrmCutZuBH dlg(3, w.get());
    dlg.show();
    dlg.CmbZu().setEditText(r.zu);
    dlg.TxtTop().setText(r.top);
    dlg.TxtStep().setText(r.step);
    dlg.CmbZuType().setEditText(r.type);
    // The message count is kept so that a refusal is shown to add exactly one message.
    const qsizetype shown = prompts->Messages().size();
    dlg.CmdOK().click();
    // An accepted answer clears IsCancel and hides the dialog. A refused one keeps both and warns.
    EXPECT_EQ(dlg.IsCancel, !r.accepted);
    EXPECT_EQ(dlg.isVisible(), !r.accepted);
    if (!r.accepted) {
        ASSERT_EQ(prompts->Messages().size(), shown + 1);
        EXPECT_EQ(prompts->Messages().back(), QStringLiteral("参数错误，请重新设置！"));
        EXPECT_EQ(prompts->calls.back().icon, Prompts::Icon::Warning);
    }
}

// Only Filled and Reverse pass. Reverse counts down from 4 with step -2. The others give group 0,
// no group or start number, step 0, or types 2, 42 and -5, which the type list lacks.
INSTANTIATE_TEST_SUITE_P(
    Answers, CutDialogRefusals,
    testing::Values(Refusal{"Filled", " 3组", "1-3号", "1", "1-三原色组", true},
                    Refusal{"Reverse", " 3组", "4", "-2", "9-蒙板图片", true},
                    Refusal{"GroupZero", " 0组", "1", "1", "1", false},
                    Refusal{"GroupNoNumber", "组", "1", "1", "1", false},
                    Refusal{"StartZero", "3", "号", "1", "1", false},
                    Refusal{"StepZero", "3", "1", "0", "1", false},
                    Refusal{"TypeTwo", "3", "1", "1", "2", false},
                    Refusal{"TypeFortyTwo", "3", "1", "1", "42", false},
                    Refusal{"TypeNegative", "3", "1", "1", "-5", false}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST_F(CutterWindowTest, DialogsControlsSitInsideTheirFrame)
{
    FrmCutZuBH dlg(3, w.get());
    dlg.show();
    const auto* frame = dlg.findChild<QGroupBox*>(QStringLiteral("Frame1"));
    ASSERT_NE(frame, nullptr);
    // Inside the frame's line, clear of it, and below its caption, as the
    // style draws them.
    const QRect inside = frame->contentsRect().adjusted(2, 0, 0, 0);
    int controls = 0;
    for (const QWidget* c : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (c->objectName().isEmpty())
            continue;  // the parts of a control
        ++controls;
        EXPECT_TRUE(inside.contains(c->geometry()))
            << c->objectName().toStdString() << " at " << c->x() << ", " << c->y() << " in " << inside.x() << ", "
            << inside.y() << ", " << inside.width() << " x " << inside.height();
    }
    // Only named direct children are counted, and there must be 12.
    EXPECT_EQ(controls, 12);
}

TEST_F(CutterWindowTest, DialogLoadsItsTextsAndClosingCancels)
{
    // Built for 600 cut elements, the start box shows the range 1-600.
    FrmCutZuBH dlg(600, w.get());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("裁切编号"));
    EXPECT_EQ(dlg.CmbZu().currentText(), QStringLiteral(" 1组"));
    EXPECT_EQ(dlg.TxtTop().text(), QStringLiteral("1-600号"));
    EXPECT_EQ(dlg.TxtStep().text(), QStringLiteral("1"));
    EXPECT_EQ(dlg.CmbZuType().currentText(), QStringLiteral("1-三原色组"));
    EXPECT_EQ(dlg.CmbZuType().count(), 9);  // type 2 has no name
    // The group list offers 120 groups.
    EXPECT_EQ(dlg.CmbZu().count(), 120);
    // More cut elements than numbers: the start's range keeps 1.
    EXPECT_EQ(dlg.UdTop().Min(), 1);
    EXPECT_EQ(dlg.UdTop().Max(), 1);
    // IsCancel is cleared first so the check after close shows that closing sets it.
    dlg.IsCancel = false;
    dlg.show();
    dlg.close();
    EXPECT_TRUE(dlg.IsCancel);
}

} // namespace
