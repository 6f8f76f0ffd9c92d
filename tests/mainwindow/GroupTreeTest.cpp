// The main window's canvas events, status bar, group tree and default
// group, driven through the canvas view's mouse and the tree, offscreen,
// with scripted prompts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "canvas/Canvas.h"
#include "canvas/formats/CanvasClipboard.h"
#include "canvas/view/CanvasView.h"
#include "core/AniCursor.h"
#include "foundation/Cp936.h"
#include "core/MainData.h"
#include "foundation/ScriptedPrompts.h"
#include "core/SharedHelpers.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/widgets/frmMain.h"
#include "MainWindowFixture.h"

namespace {

// vp is the canvas view's viewport, where every QTest mouse event in these tests is sent.
class GroupTreeTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The tree panel open.
        w->ImgTools_Click(1);
        Settle();
        // Taken after the tree panel has settled, so clicks go to the viewport in the final
        // layout.
        vp = w->POLARDraw1->viewport();
    }
    void TearDown() override
    {
        // PopupMenuHook is static on frmMain. Clearing it here keeps a hook set by one test from
        // catching the menus of the next test.
        frmMain::PopupMenuHook.Clear();
        MainWindowFixture::TearDown();
    }

    std::vector<int32_t> selected() { return canvas().Page().Selection().ShapeRange().IDs(); }
    // The view pixel of a page point.
    QPoint Pix(double x, double y) { return w->POLARDraw1->View().ToPixel(QPointF(x, y)).toPoint(); }
    QPoint Centre(const Shape& s)
    {
        // The centre is taken in page units before conversion, so it is exact for any zoom.
        return Pix((s.X1() + s.X2()) / 2, (s.Y1() + s.Y2()) / 2);
    }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {})
    {
        QTest::mousePress(vp, Qt::LeftButton, mods, from);
        // Press, one move halfway, one move to the end, then release, so the view receives two
        // move events rather than a single jump.
        QTest::mouseMove(vp, (from + to) / 2);
        QTest::mouseMove(vp, to);
        QTest::mouseRelease(vp, Qt::LeftButton, mods, to);
        Settle();
    }
    // Elements filed as (group, number) pairs; the lists rebuilt.
    std::vector<int32_t> Lamps(const std::vector<std::pair<int32_t, int32_t>>& lamps)
    {
        std::vector<int32_t> ids;
        double x = 100;
        for (const auto& l : lamps) {
            // Each shape is 300 wide with a step of 400, so neighbours never overlap and a press
            // at a centre hits only one of them.
            const Shape s = shapes().AddShape(1, x, 100, x + 300, 400);
            s.SetFilled(true);  // pressed anywhere inside
            // Files the element in the table only. The rebuild, CountDefHao, AddTree and Settle
            // that follow bring the lists, the default number and the tree in line before Item
            // looks anything up.
            Grouping().ReNameZuHao(s.ID(), l.first, l.second);
            ids.push_back(s.ID());
            x += 400;
        }
        Grouping().ReMakNameTab(shapes());
        Grouping().CountDefHao();
        w->AddTree();
        Settle();
        return ids;
    }
    // Finds an entry by its group and number role data, not by row. A hao of 0 returns the group
    // entry itself, and nullptr means no such entry.
    QTreeWidgetItem* Item(int32_t zu, int32_t hao)
    {
        QTreeWidget* t = w->TreeView1;
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            QTreeWidgetItem* g = t->topLevelItem(i);
            if (g->data(0, frmMain::kTreeZuRole).toInt() != zu)
                continue;
            if (hao == 0)
                return g;
            for (int j = 0; j < g->childCount(); ++j)
                if (g->child(j)->data(0, frmMain::kTreeHaoRole).toInt() == hao)
                    return g->child(j);
        }
        return nullptr;
    }
    void ClickItem(QTreeWidgetItem* item, Qt::MouseButton button = Qt::LeftButton)
    {
        // The parent is expanded and the item scrolled into view, so visualItemRect gives a real
        // on-screen rectangle for the click.
        if (item->parent())
            item->parent()->setExpanded(true);
        w->TreeView1->scrollToItem(item);
        QTest::mouseClick(w->TreeView1->viewport(), button, {}, w->TreeView1->visualItemRect(item).center());
        Settle();
    }
    QStringList Children(QTreeWidgetItem* g)
    {
        QStringList out;
        // A null group gives an empty list, so callers can compare without checking first.
        for (int j = 0; g && j < g->childCount(); ++j)
            out << g->child(j)->text(0);
        return out;
    }

    QWidget* vp = nullptr;
};

} // namespace

TEST_F(GroupTreeTest, DrawnShapeLandsInTheDefaultGroupWithTheNextNumber)
{
    Grouping().Defzu = 5;
    Grouping().DefHao = 1;
    // Draws with the JX button by dragging on the canvas. The new element is filed under default
    // group 5, number 1, and DefHao moves on to 2.
    w->DrawButton(QStringLiteral("JX"))->trigger();
    Drag(Pix(1000, 1000), Pix(3000, 2000));
    ASSERT_EQ(shapes().Count(), 1);
    const Shape s = shapes().Item(1);
    EXPECT_EQ(Grouping().GetZuForID(s.ID()), 5);
    EXPECT_EQ(Grouping().GetHaoForID(s.ID()), 1);
    EXPECT_EQ(Grouping().DefHao, 2);
    // The new element is named after its own id and takes its line width from the Draw settings.
    EXPECT_EQ(s.Name(), QString::number(s.ID()));
    EXPECT_EQ(s.Line().Width(), Draw().LineWidth);
    EXPECT_TRUE(canvas().Redraw());
    QTreeWidgetItem* g = Item(5, 0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->text(0), QStringLiteral("5 组 单色组"));
    EXPECT_EQ(Children(g), QStringList{QStringLiteral("1号")});

    // A masking-picture group: every element of it gets the lens.
    Grouping().ChangeZuType(5, 6);
    // The lens is switched off on s first, so the next drawing must turn it back on for every
    // element of the group, not only the new one.
    s.SetLensOn(false);
    Drag(Pix(4000, 1000), Pix(5000, 2000));
    ASSERT_EQ(shapes().Count(), 2);
    const Shape t = shapes().Item(2);
    EXPECT_EQ(Grouping().GetHaoForID(t.ID()), 2);
    for (const Shape& e : {s, t}) {
        EXPECT_TRUE(e.LensOn());
        EXPECT_EQ(e.Lens().LensType(), 9);
        EXPECT_EQ(e.Lens().LensAmount(), 50);
    }
    EXPECT_EQ(Children(Item(5, 0)), (QStringList{QStringLiteral("1号"), QStringLiteral("2号")}));

    // No number left: the element stays without a group and is reported.
    Grouping().DefHao = 501;
    // Added directly, not with the mouse, and still filed and reported. It is left in group 0,
    // with one prompt that has no icon.
    shapes().AddShape(1, 0, 0, 100, 100);
    ASSERT_EQ(prompts->calls.size(), 1u);
    EXPECT_EQ(prompts->calls[0].text, QStringLiteral("建立图形错误"));
    EXPECT_EQ(prompts->calls[0].title, QStringLiteral("LumiquadCAD 2003"));
    EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::None);
    EXPECT_EQ(Grouping().GetZuForID(shapes().Item(3).ID()), 0);
}

TEST_F(GroupTreeTest, CtrlPressDuplicatesIntoTheNextNumberOfItsGroup)
{
    // Group 3 holds numbers 7 and 2. The highest is 7, so a copy made by ctrl-press must take
    // number 8.
    const std::vector<int32_t> ids = Lamps({{3, 7}, {3, 2}});
    const Shape r1 = shapes().ItemByID(ids[0]);
    const Shape r2 = shapes().ItemByID(ids[1]);
    r1.Fill().SetColor(0x0000FF);
    // What the user copied stays on the clipboard.
    r2.Select();
    canvas().Copy();
    canvas().Page().Selection().Clear();

    // Ctrl-drag on r1, which is not selected, duplicates it, and the duplicate becomes the only
    // selected element.
    Drag(Centre(r1), Centre(r1) + QPoint(40, 0), Qt::ControlModifier);
    ASSERT_EQ(shapes().Count(), 3);
    ASSERT_EQ(selected().size(), 1u);
    const Shape copy = shapes().ItemByID(selected()[0]);
    EXPECT_NE(copy.ID(), r1.ID());
    EXPECT_EQ(Grouping().GetZuForID(copy.ID()), 3);
    EXPECT_EQ(Grouping().GetHaoForID(copy.ID()), 8);
    EXPECT_EQ(Grouping().GetCountForName(3, 8), 1);
    EXPECT_EQ(Grouping().ZuInsSnpCount(1), 0);  // not left in the default group
    EXPECT_EQ(copy.Fill().Color(), 0x0000FF);    // the copy looks like its source
    std::vector<ShapePtr> clip = CanvasClipboard::Instance().Get();
    ASSERT_EQ(clip.size(), 1u);
    EXPECT_EQ(clip[0]->id, r2.ID());
    // The group's children are listed in number order: 2, 7, 8.
    EXPECT_EQ(Children(Item(3, 0)), (QStringList{"2号", "7号", "8号"}));

    // Released where it was pressed: the copy is taken back.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, Centre(r1));
    Settle();
    EXPECT_EQ(shapes().Count(), 3);
    EXPECT_EQ(Grouping().GetMaxHaoForZu(3), 8);
    EXPECT_EQ(Grouping().GetCountForName(3, 9), 0);
    EXPECT_TRUE(r1.IsValid());

    // Two elements: each copy under a new number of its source's group.
    // (pressed beside the first copy, which lies over the right of r1, and
    // away from the selection's handles)
    ShapeRange(&canvas(), {r1.ID(), r2.ID()}).Select();
    // A point a quarter of the way down r1's left edge, 20 units in. It lies beside the first copy
    // and away from the selection handles.
    const QPoint left = Pix(r1.X1() + 20, r1.Y1() + (r1.Y2() - r1.Y1()) / 4);
    Drag(left, left + QPoint(0, 40), Qt::ControlModifier);
    ASSERT_EQ(shapes().Count(), 5);
    const std::vector<int32_t> copies = selected();
    ASSERT_EQ(copies.size(), 2u);
    // The copies are numbered 9 and 10 in selection order, and group 3 then holds five elements.
    EXPECT_EQ(Grouping().GetHaoForID(copies[0]), 9);
    EXPECT_EQ(Grouping().GetHaoForID(copies[1]), 10);
    EXPECT_EQ(Grouping().GetCountForName(3, 9), 1);
    EXPECT_EQ(Grouping().GetCountForName(3, 10), 1);
    EXPECT_EQ(Grouping().ZuInsSnpCount(1), 0);
    EXPECT_EQ(Grouping().ZuInsSnpCount(3), 5);
}

TEST_F(GroupTreeTest, PressOnLockedAndShiftPressOnSelectedElements)
{
    const std::vector<int32_t> ids = Lamps({{1, 1}, {1, 2}, {1, 3}});
    const Shape locked = shapes().ItemByID(ids[0]);
    locked.Protection().SetLocked(true);
    // A plain click on a locked element selects nothing.
    QTest::mouseClick(vp, Qt::LeftButton, {}, Centre(locked));
    Settle();
    EXPECT_TRUE(selected().empty());
    // Ctrl on a locked element copies nothing of the selection.
    const int count = shapes().Count();
    shapes().ItemByID(ids[1]).Select();
    // A ctrl-click on the locked element copies nothing and clears the selection that ids[1] had.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, Centre(locked));
    Settle();
    EXPECT_EQ(shapes().Count(), count);
    EXPECT_TRUE(selected().empty());

    locked.Protection().SetLocked(false);
    shapes().SelectAll();
    // With all selected, a shift-click on ids[1] removes just that element from the selection.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, Centre(shapes().ItemByID(ids[1])));
    Settle();
    EXPECT_EQ(selected(), (std::vector<int32_t>{ids[0], ids[2]}));
}

TEST_F(GroupTreeTest, TreeItemsKeepTheirGroupAndNumber)
{
    std::vector<std::pair<int32_t, int32_t>> lamps;
    // Groups and numbers up to 100, 120 and 500, so the lookup relies on the role data stored on
    // each entry, not on row positions.
    for (int32_t zu : {9, 10, 100, 120})
        for (int32_t hao : {1, 12, 500})
            lamps.emplace_back(zu, hao);
    const std::vector<int32_t> ids = Lamps(lamps);
    // Four top-level entries, one for each group.
    ASSERT_EQ(w->TreeView1->topLevelItemCount(), 4);
    for (size_t i = 0; i < lamps.size(); ++i) {
        const auto [zu, hao] = lamps[i];
        QTreeWidgetItem* item = Item(zu, hao);
        ASSERT_NE(item, nullptr) << zu << "/" << hao;
        EXPECT_EQ(item->text(0), QString::number(hao) + QStringLiteral("号"));
        // Clicking a number entry selects exactly the one element filed under it.
        ClickItem(item);
        EXPECT_EQ(selected(), std::vector<int32_t>{ids[i]}) << zu << "/" << hao;
    }
    // A group entry selects its group and becomes the current group.
    ClickItem(Item(100, 0));
    EXPECT_EQ(CurrentZu(), 100);
    EXPECT_EQ(selected(), (std::vector<int32_t>{ids[6], ids[7], ids[8]}));

    // After a rebuild that adds a group before it, the same entry is chosen.
    ClickItem(Item(100, 12));
    Lamps({{50, 1}});
    QTreeWidgetItem* cur = w->TreeView1->currentItem();
    ASSERT_NE(cur, nullptr);
    EXPECT_EQ(cur->data(0, frmMain::kTreeZuRole).toInt(), 100);
    EXPECT_EQ(cur->data(0, frmMain::kTreeHaoRole).toInt(), 12);
}

TEST_F(GroupTreeTest, TreeDeleteRemovesTheEntrysElements)
{
    // Two elements share (4, 1), so clicking that entry selects both.
    const std::vector<int32_t> ids = Lamps({{4, 1}, {4, 1}, {4, 2}, {4, 2}, {6, 1}});
    ClickItem(Item(4, 1));
    ASSERT_EQ(selected().size(), 2u);
    w->TreeView1->setFocus();
    // The Delete key on the tree removes both elements and empties (4, 1). Group 4 keeps its two
    // elements under number 2, which becomes the current entry.
    QTest::keyClick(w->TreeView1, Qt::Key_Delete);
    Settle();
    EXPECT_EQ(shapes().Count(), 3);
    EXPECT_FALSE(shapes().ItemByID(ids[0]).IsValid());
    EXPECT_FALSE(shapes().ItemByID(ids[1]).IsValid());
    EXPECT_EQ(Grouping().GetCountForName(4, 1), 0);
    EXPECT_EQ(Grouping().ZuInsSnpCount(4), 2);
    EXPECT_EQ(Children(Item(4, 0)), QStringList{QStringLiteral("2号")});
    QTreeWidgetItem* cur = w->TreeView1->currentItem();
    ASSERT_NE(cur, nullptr);
    EXPECT_EQ(cur->data(0, frmMain::kTreeHaoRole).toInt(), 2);
}

TEST_F(GroupTreeTest, TreeLabelsAndPopUp)
{
    Lamps({{7, 1}, {7, 3}});
    QTreeWidgetItem* g = Item(7, 0);
    ASSERT_NE(g, nullptr);
    // Right button on a group: the current group and the pop-up with the
    // group entries, the selection untouched.
    QStringList shown;
    // The hook records the menu's name and returns nullptr, so no action runs and no real pop-up
    // blocks the test.
    frmMain::PopupMenuHook.Set([&](QMenu* m, const QPoint&) -> QAction* {
        shown << m->objectName();
        return nullptr;
    });
    ClickItem(g, Qt::RightButton);
    EXPECT_EQ(shown, QStringList{QStringLiteral("mnuPop2")});
    EXPECT_EQ(CurrentZu(), 7);
    EXPECT_TRUE(selected().empty());
    // Which entries are visible depends on the item clicked: mnuSelectZu for a group entry,
    // mnuChangeZu for a number entry.
    EXPECT_TRUE(w->Action(QStringLiteral("mnuSelectZu"))->isVisible());
    EXPECT_FALSE(w->Action(QStringLiteral("mnuChangeZu"))->isVisible());
    ClickItem(Item(7, 3), Qt::RightButton);
    EXPECT_FALSE(w->Action(QStringLiteral("mnuSelectZu"))->isVisible());
    EXPECT_TRUE(w->Action(QStringLiteral("mnuChangeZu"))->isVisible());
    // A right click on a number entry also selects its element, unlike one on a group entry.
    EXPECT_EQ(selected().size(), 1u);

    // A number takes no name; a group does, an empty text keeps the old one.
    w->TreeView1->setCurrentItem(Item(7, 3));
    w->TreeView1->editItem(Item(7, 3));
    EXPECT_FALSE(w->TreeLabelEditing);
    // Opens the editor on group 7's entry, types text and presses Return. TreeLabelEditing must be
    // set while the editor is open.
    const auto rename = [&](const QString& text) {
        w->TreeView1->setCurrentItem(Item(7, 0));
        w->TreeView1->editItem(Item(7, 0));
        auto* editor = w->TreeView1->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(w->TreeLabelEditing);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    };
    rename(QStringLiteral("边框"));
    // The name is stored CP936-encoded in the group data.
    EXPECT_EQ(MainData().Groups(7).Name, Cp936::Encode(QStringLiteral("边框")));
    EXPECT_FALSE(w->TreeLabelEditing);
    rename(QString());
    EXPECT_EQ(MainData().Groups(7).Name, Cp936::Encode(QStringLiteral("边框")));
    // After an empty text the old name stays and the editing flag is still set. The click on the
    // canvas that follows is what clears it.
    EXPECT_TRUE(w->TreeLabelEditing);
    QTest::mouseClick(vp, Qt::LeftButton, {}, Pix(-500, -500));
    Settle();
    EXPECT_FALSE(w->TreeLabelEditing);
    w->AddTree();
    // AddTree then AddTreeNow forces a full rebuild, so the entry text is shown to come from the
    // stored name.
    w->AddTreeNow();
    EXPECT_EQ(Item(7, 0)->text(0), QStringLiteral("边框"));
}

TEST_F(GroupTreeTest, DefaultGroupList)
{
    Lamps({{3, 9}});
    Grouping().Defzu = 5;
    // ShowDefZu writes the current default into the combo. The focus-in event fills the list,
    // where item i holds group i + 1, so item 4 is group 5 and group 3 is marked as existing.
    w->ShowDefZu();
    EXPECT_EQ(w->CmbDefZu->currentText(), QStringLiteral(" 5组(默认)"));
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(w->CmbDefZu, &in);
    EXPECT_EQ(w->CmbDefZu->itemText(4), QStringLiteral("5组(默认组)"));
    EXPECT_EQ(w->CmbDefZu->itemText(2), QStringLiteral("3组(已存在)"));
    EXPECT_EQ(w->CmbDefZu->itemText(3), QStringLiteral("4组"));

    w->CmbDefZu->setCurrentIndex(2);
    // Choosing group 3 makes it the default, with DefHao 10, one past the element filed at 9.
    emit w->CmbDefZu->activated(2);
    EXPECT_EQ(Grouping().Defzu, 3);
    EXPECT_EQ(Grouping().DefHao, 10);

    const auto type = [&](const char* text) {
        w->CmbDefZu->lineEdit()->setText(QString::fromUtf8(text));
        QTest::keyClick(w->CmbDefZu->lineEdit(), Qt::Key_Return);
        Settle();
    };
    // Typed values are kept in range: 12 is taken as it is, 0 becomes 1 and 999 becomes 120. The
    // empty group 120 starts at number 1.
    type("12");
    EXPECT_EQ(Grouping().Defzu, 12);
    EXPECT_EQ(w->CmbDefZu->currentText(), QStringLiteral("12组(默认)"));
    type("0");
    EXPECT_EQ(Grouping().Defzu, 1);
    type("999");
    EXPECT_EQ(Grouping().Defzu, 120);
    EXPECT_EQ(Grouping().DefHao, 1);
    // A new shape is filed under the default group chosen by typing.
    const Shape s = shapes().AddShape(1, 0, 0, 100, 100);
    EXPECT_EQ(Grouping().GetZuForID(s.ID()), 120);
}

TEST_F(GroupTreeTest, StatusBarForASmallMove)
{
    // Zoom 100 and zero scroll fix the mapping from pixels to twips that the expected labels
    // depend on.
    canvas().SetZoom(100);
    canvas().Windows().SetScrollX(0);
    canvas().Windows().SetScrollY(0);
    // The box is chosen so the labels show a tenth of its values. 1005 and 315 test the halves:
    // 100.5 shows as 100 and 31.5 as 32.
    const Shape s = shapes().AddShape(1, 1234, 1005, 1234 + 505, 1005 + 315);
    s.SetFilled(true);
    Settle();
    s.Select();
    Settle();
    // 15 twips to the pixel; 5.669 twips to the centimetre.
    QTest::mouseMove(vp, QPoint(10, 100));
    // Pixel (10, 100) is 150 and 1500 twips, which is 26.5 cm and 264.6 cm, shown in metres as
    // 0.26 and 2.65.
    EXPECT_EQ(w->LabX->text(), QStringLiteral(" 水平0.26米"));
    EXPECT_EQ(w->LabY->text(), QStringLiteral(" 垂直2.65米"));
    EXPECT_EQ(w->LabL->text(), QStringLiteral("左界123厘米"));
    EXPECT_EQ(w->LabT->text(), QStringLiteral("上界100厘米"));
    EXPECT_EQ(w->LabW->text(), QStringLiteral("宽度50厘米"));
    EXPECT_EQ(w->LabH->text(), QStringLiteral("高度32厘米"));
    EXPECT_EQ(w->LabZu->text(), QStringLiteral("1组"));
    EXPECT_EQ(w->LabHao->text(), QStringLiteral("1号"));
    // The line-width box shows a tenth of Draw().LineWidth, just as the width of 130 shows as 13
    // further down.
    EXPECT_EQ(w->TxtLineWidth->text(), QString::number(Draw().LineWidth / 10));

    // A small move of the element: its box follows, group and number stay.
    Drag(Centre(s), Centre(s) + QPoint(4, 1));
    QTest::mouseMove(vp, QPoint(12, 100));
    // After the move, pixel 12 is 180 twips, or 31.75 cm, shown as 0.32 m. The element's left edge
    // has changed, but its width, group and number have not.
    EXPECT_EQ(w->LabX->text(), QStringLiteral(" 水平0.32米"));
    EXPECT_NE(w->LabL->text(), QStringLiteral("左界123厘米"));
    EXPECT_EQ(w->LabW->text(), QStringLiteral("宽度50厘米"));
    EXPECT_EQ(w->LabZu->text(), QStringLiteral("1组"));

    // Two selected: no group or number, the first one's line width.
    const Shape t = shapes().AddShape(1, 0, 0, 100, 100);
    t.Line().SetWidth(130);
    ShapeRange(&canvas(), {t.ID(), s.ID()}).Select();
    Settle();
    EXPECT_TRUE(w->LabZu->text().isEmpty());
    EXPECT_TRUE(w->LabHao->text().isEmpty());
    EXPECT_EQ(w->TxtLineWidth->text(), QStringLiteral("13"));
}

TEST_F(GroupTreeTest, RightButtonPansAndPopsUpTheEditMenu)
{
    QStringList shown;
    // The hook records the name of each menu that would pop up and shows none.
    frmMain::PopupMenuHook.Set([&](QMenu* m, const QPoint&) -> QAction* {
        shown << m->objectName();
        return nullptr;
    });
    canvas().SetZoom(100);
    const double scroll = canvas().Windows().ScrollX();
    const QPoint p(200, 200);
    QTest::mousePress(vp, Qt::RightButton, {}, p);
    // The pan counts from this first move. A further 6 pixels, which is 90 twips, leaves the
    // scroll unchanged.
    QTest::mouseMove(vp, p + QPoint(1, 0));   // the pan starts here
    QTest::mouseMove(vp, p + QPoint(7, 0));   // 90 twips: the view stays
    EXPECT_DOUBLE_EQ(canvas().Windows().ScrollX(), scroll);
    QTest::mouseMove(vp, p + QPoint(9, 0));   // 120 twips
    // At 8 pixels past the start, 120 twips, the scroll becomes the rounded start value minus 120
    // times the factor. The pan therefore also snaps the start to a whole value.
    EXPECT_NEAR(canvas().Windows().ScrollX(), std::round(scroll) - 120 * 1.7639, 1e-6);
    QTest::mouseRelease(vp, Qt::RightButton, {}, p + QPoint(9, 0));
    Settle();
    EXPECT_TRUE(shown.isEmpty());  // released away from the press

    // A right click in select mode: the Edit menu, then select mode.
    w->DrawButton(QStringLiteral("JX"))->trigger();
    QTest::mouseClick(vp, Qt::RightButton, {}, p);
    Settle();
    EXPECT_TRUE(shown.isEmpty());  // drawing mode: no menu, back to select mode
    // A right click while drawing shows no menu and returns to edit mode 1. Only a second right
    // click brings up the Edit menu.
    EXPECT_EQ(canvas().EditMode(), 1);
    QTest::mouseClick(vp, Qt::RightButton, {}, p);
    Settle();
    EXPECT_EQ(shown, QStringList{QStringLiteral("mnuEdit")});
}

TEST_F(GroupTreeTest, MovedSelectionIsBroughtBackInsideAsAWhole)
{
    // a lies near the bottom edge and b near the top. After the move both shift up by 5000
    // together, a to 88000–90000 and b to -4000, so the selection is brought back as one block
    // even though b leaves the page.
    const Shape a = shapes().AddShape(1, 0, 93000, 100, 95000);
    const Shape b = shapes().AddShape(1, 0, 1000, 100, 2000);
    ShapeRange(&canvas(), {a.ID(), b.ID()}).Select();
    emit canvas().SelectionTransformed();
    EXPECT_DOUBLE_EQ(a.Y1(), 88000);
    EXPECT_DOUBLE_EQ(a.Y2(), 90000);
    EXPECT_DOUBLE_EQ(b.Y1(), -4000);
    EXPECT_DOUBLE_EQ(b.Y2(), -3000);
    // a is moved to x -95000. The next correction shifts both right by 5000, a to -90000 and b
    // from 0 to 5000.
    a.Move(-95000, 0);
    emit canvas().SelectionTransformed();
    EXPECT_DOUBLE_EQ(a.X1(), -90000);
    EXPECT_DOUBLE_EQ(a.X2(), -89900);
    EXPECT_DOUBLE_EQ(b.X1(), 5000);
}
