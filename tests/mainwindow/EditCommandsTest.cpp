// The main window's editing, group and arrange commands, offscreen, with
// scripted prompts: their guards, what they do to the canvas, and the group
// lists brought back in line afterwards.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/formats/CanvasClipboard.h"
#include "canvas/model/ShapeTypes.h"
#include "core/AniCursor.h"
#include "core/MainData.h"
#include "core/MainWindowHost.h"
#include "foundation/ScriptedPrompts.h"
#include "core/SharedHelpers.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "mainwindow/TreeIcons.h"
#include "mainwindow/widgets/frmMain.h"
#include "MainWindowFixture.h"
#include "MainWindowTestSession.h"
#include "core/zlToolsClass.h"
#include "ModalCatcher.h"

namespace {

using Lamp = std::pair<int32_t, int32_t>;

// The shorthands read the group table through Grouping(). Listed and LampOf take no fixture state,
// so they are static.
class EditCommandsTest : public MainWindowFixture {
protected:
    // Rebuilds the lists and lets the canvas close its undo step.
    void Commit()
    {
        // The tests call this after placing elements and after each direct edit, so later
        // assertions see lists that match the canvas.
        Grouping().ReMakNameTab(shapes());
        Settle();
    }
    // Number of elements filed under group zu, number hao; 0 when nothing is filed there.
    static int32_t Listed(int32_t zu, int32_t hao) { return Grouping().GetCountForName(zu, hao); }
    // Pairs an element's group with its number. A shape that is filed nowhere gives (0, 0), as the
    // grouping test shows.
    static Lamp LampOf(int32_t id) { return {Grouping().GetZuForID(id), Grouping().GetHaoForID(id)}; }
};

} // namespace

TEST_F(EditCommandsTest, WhileAGroupNameIsEditedTheCanvasKeysDoNothingButCopy)
{
    const int32_t a = Element(0, 3, 1);
    const int32_t b = Element(300, 3, 2);
    Commit();
    // Without this committed move, mnuUnDo would have nothing to undo, and an unchanged revision
    // would not show that the guard held.
    shapes().ItemByID(a).Move(10, 0);  // something to undo
    Commit();
    // Emptying the clipboard first ensures the final paste count of 3 comes from the copy made
    // while the name was being edited, not from an earlier one.
    CanvasClipboard::Instance().Put({});
    Select({b});
    w->TreeLabelEditing = true;
    // Snapshot of the document revision. Each guarded command must leave both the revision and the
    // selection exactly as they were.
    const uint64_t revision = canvas().Document().Revision();
    for (const char* name : {"mnuPaste", "mnuCut", "mnuUnDo", "mnuReDo", "mnuSelectAll", "mnuDelete"}) {
        SCOPED_TRACE(name);
        Run(name);
        Settle();
        EXPECT_EQ(canvas().Document().Revision(), revision);
        EXPECT_EQ(Selected(), std::vector<int32_t>{b});
    }
    // Copy has no such guard.
    Run("mnuCopy");
    // The editing flag is cleared so that paste runs again. Three shapes afterwards prove the copy
    // taken during editing reached the clipboard.
    w->TreeLabelEditing = false;
    Run("mnuPaste");
    EXPECT_EQ(shapes().Count(), 3);
}

TEST_F(EditCommandsTest, PasteMovesThePastedShapesAndAnEmptyClipboardPastesNothing)
{
    const int32_t a = Element(0, 3, 1);
    Commit();
    // With an empty clipboard, paste still clears the selection but adds no shape.
    CanvasClipboard::Instance().Put({});
    Select({a});
    Run("mnuPaste");
    EXPECT_EQ(shapes().Count(), 1);
    EXPECT_TRUE(Selected().empty()) << "the selection was cleared before the paste";

    Select({a});
    Run("mnuCopy");
    // The copy lands at (500, 600) while the source stays at x 0, so paste places a moved copy
    // rather than one exactly on top of the source.
    Run("mnuPaste");
    ASSERT_EQ(shapes().Count(), 2);
    ASSERT_EQ(Selected().size(), 1u);
    const Shape copy = shapes().ItemByID(Selected()[0]);
    EXPECT_NE(copy.ID(), a);
    EXPECT_EQ(copy.X1(), 500);
    EXPECT_EQ(copy.Y1(), 600);
    EXPECT_EQ(shapes().ItemByID(a).X1(), 0);
}

TEST_F(EditCommandsTest, UndoAfterDeleteGivesTheElementsTheirNumbersBack)
{
    const int32_t a = Element(0, 3, 1);
    const int32_t b = Element(300, 3, 2);
    const int32_t c = Element(600, 5, 1);
    Commit();
    Select({a, c});
    // Deleting a and c empties the lists for (3, 1) and (5, 1). b's entry under (3, 2) stays, and
    // the drawing is marked as changed.
    Run("mnuDelete");
    Settle();
    EXPECT_EQ(shapes().Count(), 1);
    EXPECT_EQ(Listed(3, 1), 0);
    EXPECT_EQ(Listed(5, 1), 0);
    EXPECT_EQ(Listed(3, 2), 1);
    EXPECT_TRUE(Draw().isChange);

    // Undo brings back the same ids, a, b and c, each as the first element of its old number. The
    // lists are refiled with the old numbers, not with new ones.
    Run("mnuUnDo");
    Settle();
    EXPECT_EQ(shapes().Count(), 3);
    EXPECT_EQ(Grouping().GetFristIDForHao(3, 1), a);
    EXPECT_EQ(Grouping().GetFristIDForHao(3, 2), b);
    EXPECT_EQ(Grouping().GetFristIDForHao(5, 1), c);

    // Redo repeats the delete and empties the two lists again, with no extra Settle needed.
    Run("mnuReDo");
    EXPECT_EQ(shapes().Count(), 1);
    EXPECT_EQ(Listed(3, 1), 0);
    EXPECT_EQ(Listed(5, 1), 0);
}

TEST_F(EditCommandsTest, DeleteOfTheLastElementMakesGroupOneTheDefaultGroup)
{
    int cleared = 0;
    // The hook counts each clearing of the outline preview, so the test can tell which deletes
    // clear it and which do not.
    frmMain::ClearOutlinePreviewHook.Set([&] { ++cleared; });
    const int32_t a = Element(0, 1, 1);
    const int32_t b = Element(300, 1, 2);
    Commit();
    // A non-default group and number, so the test can see when delete resets them and when it
    // leaves them.
    Grouping().Defzu = 9;
    Grouping().DefHao = 4;

    // Nothing selected: nothing deleted, the outline preview still cleared.
    canvas().Page().Selection().Clear();
    Run("mnuDelete");
    EXPECT_EQ(shapes().Count(), 2);
    EXPECT_EQ(Grouping().Defzu, 9);
    EXPECT_EQ(cleared, 1);

    // The cutting outline still stands: its preview stays.
    Tools().OutLine = b;
    Select({a});
    Run("mnuDelete");
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(Grouping().Defzu, 9);
    EXPECT_EQ(Grouping().DefHao, 1) << "the next free number of group 9";

    // In the point-picking mode of the copy tool delete does nothing.
    Select({b});
    canvas().SetEditMode(6);
    Run("mnuDelete");
    EXPECT_EQ(shapes().Count(), 1);
    // Back to edit mode 1 so that the last delete is not held.
    canvas().SetEditMode(1);

    // Deleting b, the last element and also the outline, resets the default to group 1, number 1
    // and clears the preview a second time.
    Run("mnuDelete");
    EXPECT_EQ(shapes().Count(), 0);
    EXPECT_EQ(Grouping().Defzu, 1);
    EXPECT_EQ(Grouping().DefHao, 1);
    EXPECT_EQ(cleared, 2) << "the cutting outline is gone";
}

TEST_F(EditCommandsTest, GroupThenUngroupGivesEveryElementItsGroupAndNumberBack)
{
    const int32_t a = Element(0, 3, 1);
    const int32_t b = Element(300, 3, 2);
    const int32_t c = Element(600, 4, 7);
    Commit();
    Select({a, b});
    // Grouping a and b replaces them with one new shape, which is selected and has an id of its
    // own. The count goes from 3 to 2.
    Run("mnuGroup");
    Settle();
    ASSERT_EQ(shapes().Count(), 2);
    ASSERT_EQ(Selected().size(), 1u);
    const int32_t g = Selected()[0];
    EXPECT_NE(g, a);
    EXPECT_NE(g, b);
    // The group shape is filed nowhere; its members leave the lists while
    // grouped, their table entries stay.
    EXPECT_EQ(LampOf(g), Lamp(0, 0));
    EXPECT_EQ(Listed(3, 1), 0);
    EXPECT_EQ(Listed(3, 2), 0);
    EXPECT_EQ(LampOf(a), Lamp(3, 1));
    // c is outside the selection and stays filed under (4, 7).
    EXPECT_EQ(Listed(4, 7), 1);

    // Ungroup gives back three shapes with the original ids, each first under its old number, and
    // shows no message.
    Run("mnuUngroup");
    Settle();
    EXPECT_EQ(shapes().Count(), 3);
    EXPECT_EQ(Grouping().GetFristIDForHao(3, 1), a);
    EXPECT_EQ(Grouping().GetFristIDForHao(3, 2), b);
    EXPECT_EQ(Grouping().GetFristIDForHao(4, 7), c);
    EXPECT_TRUE(prompts->Messages().isEmpty());
}

TEST_F(EditCommandsTest, CommandsGuardedBySelectionExistsSayWhatIsMissing)
{
    const int32_t a = Element(0, 3, 1);
    Commit();
    // Renumbered in the table only: the group command's rebuild lists it.
    Grouping().ReNameZuHao(a, 6, 2);
    canvas().Page().Selection().Clear();
    // Main mode 0 is set so the test can see that the refused convert did not switch modes.
    w->SetMainMode(0);
    for (const char* name : {"mnuGroup", "mnuUngroup", "mnuConvertToCurve", "mnuBringToFront", "mnuSendBackward",
                             "mnuChangeZu"}) {
        SCOPED_TRACE(name);
        // Cleared on each pass so that each command is seen to raise exactly one warning of its
        // own.
        prompts->calls.clear();
        Run(name);
        ASSERT_EQ(prompts->calls.size(), 1u);
        EXPECT_EQ(prompts->calls[0].text, QStringLiteral("请选择元件!"));
        EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::Warning);
        EXPECT_EQ(prompts->calls[0].title, kTitle2004());
    }
    EXPECT_EQ(Listed(6, 2), 1) << "grouping rebuilds the lists even without a selection";
    EXPECT_EQ(Listed(3, 1), 0);
    EXPECT_EQ(w->MainMode(), 0);
    // The element is still of the basic kind, so the refused convert left it alone.
    EXPECT_EQ(shapes().ItemByID(a).ShapeKind(), ShapeTypes::kKindBasic);
}

TEST_F(EditCommandsTest, ConvertToCurvesSwitchesToPointEditing)
{
    const int32_t a = Element(0, 3, 1);
    Commit();
    Select({a});
    Run("mnuConvertToCurve");
    // After the convert the element is a curve, the main mode is 1 and the canvas edit mode is 3.
    EXPECT_EQ(shapes().ItemByID(a).ShapeKind(), ShapeTypes::kKindCurve);
    EXPECT_EQ(w->MainMode(), 1);
    EXPECT_EQ(canvas().EditMode(), 3);
}

TEST_F(EditCommandsTest, LockHideAndTheirReverses)
{
    const int32_t a = Element(0, 3, 1);
    const int32_t b = Element(300, 3, 2);
    Commit();
    Select({a});
    // Locking touches only the selected element and clears the selection afterwards.
    Run("mnuLock");
    EXPECT_TRUE(shapes().ItemByID(a).Protection().Locked());
    EXPECT_FALSE(shapes().ItemByID(b).Protection().Locked());
    EXPECT_TRUE(Selected().empty());

    Select({b});
    Run("mnuHideYj");
    EXPECT_TRUE(shapes().ItemByID(b).Hidden());
    EXPECT_FALSE(shapes().ItemByID(a).Hidden());

    canvas().Page().Selection().Clear();
    Run("mnuLock");     // nothing selected: silently nothing
    Run("mnuHideYj");
    EXPECT_TRUE(prompts->Messages().isEmpty());

    // With nothing selected, these two commands still unlock and show every element, so they do
    // not depend on the selection.
    Run("mnuAllUnlock");
    Run("mnuShowAllyj");
    EXPECT_FALSE(shapes().ItemByID(a).Protection().Locked());
    EXPECT_FALSE(shapes().ItemByID(b).Hidden());
}

TEST_F(EditCommandsTest, SelectAllIsHeldInThePointPickingMode)
{
    Element(0, 3, 1);
    Element(300, 3, 2);
    Commit();
    canvas().Page().Selection().Clear();
    // In edit mode 6, select all selects nothing; after the switch back to mode 1 it selects both
    // elements.
    canvas().SetEditMode(6);
    Run("mnuSelectAll");
    EXPECT_TRUE(Selected().empty());
    canvas().SetEditMode(1);
    Run("mnuSelectAll");
    EXPECT_EQ(Selected().size(), 2u);
}

TEST_F(EditCommandsTest, MirrorFromTheMenuFilesTheCopy)
{
    const int32_t a = Element(100, 3, 7);
    Commit();
    Select({a});
    // The copy's x range runs from -100 to 100, so it lies left of the source. It is filed under
    // number 8, one past the source's 7, in the source's group 3, while the default group stays 1.
    Run("mnuMirrToLeft");
    Settle();
    ASSERT_EQ(shapes().Count(), 2);
    ASSERT_EQ(Selected().size(), 1u);
    const Shape copy = shapes().ItemByID(Selected()[0]);
    EXPECT_EQ(std::min(copy.X1(), copy.X2()), -100);
    EXPECT_EQ(std::max(copy.X1(), copy.X2()), 100);
    EXPECT_EQ(LampOf(copy.ID()), Lamp(3, 8));
    EXPECT_EQ(Listed(3, 8), 1);
    EXPECT_EQ(Grouping().Defzu, 1);

    // Move-only, as the copy panel asks for it: the element keeps its lamp.
    w->MirrorSelection(4, 100, true);
    EXPECT_EQ(shapes().Count(), 2);
    EXPECT_EQ(LampOf(copy.ID()), Lamp(3, 8));
    EXPECT_EQ(std::min(copy.Y1(), copy.Y2()), 400);
}

TEST_F(EditCommandsTest, DeleteGroupAsksFirstThenRemovesItsElementsAndItsName)
{
    const int32_t a = Element(0, 3, 1);
    const int32_t b = Element(300, 3, 2);
    const int32_t c = Element(600, 4, 1);
    Commit();
    // Group 3 gets a name so the test can see that deleting the group clears the name as well as
    // the elements.
    MainData().Groups(3).Name = QByteArrayLiteral("arrow");
    CurrentZu() = 3;
    Select({a, b});

    // Answers are queued and used in order. Cancel must leave all three shapes and the name
    // untouched after one warning with OK and Cancel buttons.
    prompts->messageAnswers.push_back(Prompts::Cancel);
    Run("mnuDeleteZu");
    ASSERT_EQ(prompts->calls.size(), 1u);
    EXPECT_EQ(prompts->calls[0].text, QStringLiteral("确实要删除本组所有元件吗?"));
    EXPECT_EQ(prompts->calls[0].buttons, Prompts::Ok | Prompts::Cancel);
    EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::Warning);
    EXPECT_EQ(prompts->calls[0].title, kTitle2004());
    EXPECT_EQ(shapes().Count(), 3);
    EXPECT_EQ(MainData().Groups(3).Name, QByteArrayLiteral("arrow"));

    // With OK, a and b go and c, in group 4, stays. Group 3's name is emptied and no element is
    // left in the group.
    prompts->messageAnswers.push_back(Prompts::Ok);
    Run("mnuDeleteZu");
    EXPECT_EQ(shapes().Count(), 1);
    EXPECT_TRUE(shapes().ItemByID(c).IsValid());
    EXPECT_TRUE(MainData().Groups(3).Name.isEmpty());
    EXPECT_EQ(Grouping().ZuInsSnpCount(3), 0);
}

TEST_F(EditCommandsTest, GroupCommandsOpenTheirDialogsWhenThereIsSomethingToNumber)
{
    const int32_t a = Element(0, 3, 1);
    const int32_t b = Element(300, 3, 2);
    Element(600, 4, 1);
    Commit();
    struct Case {
        const char* command;
        std::vector<int32_t> selection;
        int32_t currentZu;
        const char* dialog;  // empty: none opens
    };
    // Each case names the dialog title expected, or "" for none. mnuChangeBH needs a selection and
    // mnuAutoNumber needs more than one element. The current group's commands open nothing for
    // group 9, which is empty, or for current group 0.
    const std::vector<Case> cases = {
        {"mnuChangeBH", {a}, 0, "分组编号"},
        {"mnuChangeBH", {}, 0, ""},
        {"mnuAutoNumber", {a, b}, 0, "自动编号"},
        {"mnuAutoNumber", {a}, 0, ""},
        {"mnuZuType", {a}, 0, "设置分组类型"},
        // The tree's entries act on the current group's elements.
        {"mnuChangeZu", {a}, 3, "分组编号"},
        {"mnuAniAutoNumber", {}, 3, "自动编号"},
        {"mnuAniAutoNumber", {}, 9, ""},
        {"mnuChangeZuType", {}, 4, "设置分组类型"},
        {"mnuChangeZuType", {a}, 0, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.command + std::string(" current group ") + std::to_string(k.currentZu));
        Select(k.selection);
        CurrentZu() = k.currentZu;
        prompts->calls.clear();
        // Stays empty when no modal opens, which is what the cases with "" compare against.
        QString opened;
        {
            ModalCatcher dialog;
            Run(k.command);
            Settle();
            // The title is read inside the block, while the catcher is still alive.
            opened = dialog.title;
        }
        EXPECT_EQ(opened, QString::fromUtf8(k.dialog));
        // A command that opens no dialog also raises no warning; it does nothing silently.
        EXPECT_TRUE(prompts->calls.empty());
    }
    EXPECT_EQ(LampOf(a), Lamp(3, 1)) << "a dialog closed unanswered changes nothing";
}

// The tree's picture of a number, as an image (the tree is rebuilt first).
static QImage NumberPicture(frmMain& w, int32_t zu, int32_t hao)
{
    // Rebuilds the tree at once rather than waiting. A null image is returned when the entry is
    // missing, and it never equals an icon picture.
    w.AddTreeNow();
    QTreeWidget* t = w.TreeView1;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        QTreeWidgetItem* g = t->topLevelItem(i);
        if (g->data(0, frmMain::kTreeZuRole).toInt() != zu)
            continue;
        for (int j = 0; j < g->childCount(); ++j)
            if (g->child(j)->data(0, frmMain::kTreeHaoRole).toInt() == hao)
                return g->child(j)->icon(0).pixmap(16, 16).toImage();
    }
    return {};
}

TEST_F(EditCommandsTest, PopUpEntriesActOnTheCurrentGroupAndKeepTheTreePicturesCurrent)
{
    const int32_t a = Element(0, 3, 1);
    const int32_t b = Element(300, 3, 2);
    const int32_t c = Element(600, 4, 1);
    Commit();
    // The reference images are taken from TreeIcons at the same 16-by-16 size that NumberPicture
    // renders, so each comparison is pixel for pixel.
    const QImage normal = TreeIcons::Picture(3).pixmap(16, 16).toImage();
    const QImage locked = TreeIcons::Picture(6).pixmap(16, 16).toImage();
    const QImage hidden = TreeIcons::Picture(5).pixmap(16, 16).toImage();
    CurrentZu() = 3;
    Select({c});

    // Selecting the group replaces the selection, c, with group 3's elements a and b.
    Run("mnuSelectZu");
    EXPECT_EQ(Selected(), (std::vector<int32_t>{a, b}));

    Select({c});
    // c is still selected, but only the current group 3 is locked. The tree entry for (3, 1) then
    // shows the locked picture.
    Run("mnuLockZu");
    EXPECT_TRUE(shapes().ItemByID(a).Protection().Locked());
    EXPECT_TRUE(shapes().ItemByID(b).Protection().Locked());
    EXPECT_FALSE(shapes().ItemByID(c).Protection().Locked());
    EXPECT_EQ(NumberPicture(*w, 3, 1), locked);

    Run("mnuUnlockZu");
    EXPECT_FALSE(shapes().ItemByID(a).Protection().Locked());
    EXPECT_FALSE(shapes().ItemByID(b).Protection().Locked());
    EXPECT_TRUE(w->TreePending()) << "the lock pictures are brought up to date";
    // NumberPicture rebuilds the tree now, so it shows the normal picture again for the entry that
    // was still pending.
    EXPECT_EQ(NumberPicture(*w, 3, 1), normal);

    // Hide and show also act on current group 3 only, and the entry (3, 2) follows with the hidden
    // and normal pictures.
    Run("mnuHide");
    EXPECT_TRUE(shapes().ItemByID(a).Hidden());
    EXPECT_FALSE(shapes().ItemByID(c).Hidden());
    EXPECT_EQ(NumberPicture(*w, 3, 2), hidden);
    Run("mnuShow");
    EXPECT_FALSE(shapes().ItemByID(b).Hidden());
    EXPECT_EQ(NumberPicture(*w, 3, 2), normal);
}
