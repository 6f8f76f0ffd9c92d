// The group tree and the default-group list.
//
// The tree's items keep their group and number as numbers (kTreeZuRole,
// kTreeHaoRole); the key texts are kept beside them for display only, so
// groups of three digits and numbers of any size are read back as they are.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
#include <array>

#include "canvas/Canvas.h"
#include "canvas/view/CanvasView.h"
#include "core/AniCursor.h"
#include "foundation/Cp936.h"
#include "core/MainCanvasObjects.h"
#include "core/MainData.h"
#include "foundation/Numeric.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/GroupTreeBuilder.h"
#include "mainwindow/TreeIcons.h"
#include "mainwindow/widgets/TreeLabelDelegate.h"
#include "mainwindow/widgets/frmMain.h"
#include "core/zlToolsClass.h"

namespace {

// The code TreeEvent hands to TreeView1_KeyDown for the Delete key; TreeView1_KeyDown ignores any
// other code.
constexpr int kDeleteKey = 46;

int32_t ItemZu(const QTreeWidgetItem* item)
{
    // A null item, or an item without this role, gives 0. RebuildTree and TreeView1_KeyDown read a
    // 0 as "nothing to reselect".
    return item ? item->data(0, frmMain::kTreeZuRole).toInt() : 0;
}

int32_t ItemHao(const QTreeWidgetItem* item)
{
    // Group entries store 0 here, so a 0 number marks a top-level group entry and not a number
    // beneath it.
    return item ? item->data(0, frmMain::kTreeHaoRole).toInt() : 0;
}

const QIcon& TreePicture(int index)
{
    // Built once on first use. Slot 0 is left as a null QIcon, so any index outside 1..6 (for
    // example 7) shows no icon instead of reading past the array.
    static const std::array<QIcon, 7> icons = [] {
        std::array<QIcon, 7> a;
        for (int i = 1; i <= 6; ++i)
            a[static_cast<size_t>(i)] = TreeIcons::Picture(i);
        return a;
    }();
    return icons[static_cast<size_t>(index >= 1 && index <= 6 ? index : 0)];
}

} // namespace

// Renaming runs through the delegate's two callbacks, so TreeView1_BeforeLabelEdit decides whether
// an edit may start and TreeView1_AfterLabelEdit decides whether the new text is kept.
void frmMain::ConnectTreeEvents()
{
    TreeView1->setRootIsDecorated(true);
    TreeView1->setItemsExpandable(true);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts only on a click on an entry that is already selected or on the edit key, and
    // never on a double-click.
    TreeView1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    TreeView1->setItemDelegate(new TreeLabelDelegate(
        [this](const QModelIndex& index) {
            return TreeView1_BeforeLabelEdit(TreeView1->itemFromIndex(index));
        },
        [this](const QModelIndex& index, const QString& text) {
            return TreeView1_AfterLabelEdit(TreeView1->itemFromIndex(index), text);
        },
        TreeView1));
    connect(TreeView1, &QTreeWidget::itemExpanded, this, &frmMain::TreeView1_Expand);
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, &frmMain::TreeView1_Collapse);

    // NoInsert keeps typed text out of the list. The text is read by CmbDefZu_Click, and the
    // entries themselves are rewritten by CmbDefZu_GotFocus.
    CmbDefZu->setInsertPolicy(QComboBox::NoInsert);
    connect(CmbDefZu, &QComboBox::activated, this, [this](int) { CmbDefZu_Click(); });
    connect(CmbDefZu->lineEdit(), &QLineEdit::returnPressed, this, &frmMain::CmbDefZu_Click);

    // The hook can outlive the window; the QPointer becomes null when the window is destroyed, so
    // a later call does nothing.
    QPointer<frmMain> self = this;
    zlGroupingClass::ShowDefZuHook.Set([self] {
        if (self)
            self->ShowDefZu();
    });
}

// The tree's and the default-group list's own events, seen by the window's
// event filter before the controls get them. True: the event is taken.
bool frmMain::TreeEvent(QObject* watched, QEvent* e)
{
    if (!TreeView1)
        return false;
    const QEvent::Type t = e->type();
    if (watched == TreeView1->viewport()) {
        if (t == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(e);
            // Buttons are numbered 1 for left, 2 for right and 0 for any other, matching how
            // TreeView1_NodeClick compares TreeMouseButton.
            const int button = me->button() == Qt::RightButton ? 2 : me->button() == Qt::LeftButton ? 1 : 0;
            TreeView1_MouseDown(button);
            // The entry under the press is remembered, and a node click counts only if the release
            // lands on that same entry.
            treePressIndex_ = QPersistentModelIndex(TreeView1->indexAt(me->position().toPoint()));
        } else if (t == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(e);
            const QPersistentModelIndex index(TreeView1->indexAt(me->position().toPoint()));
            if (index.isValid() && index == treePressIndex_) {
                // The view makes the pressed entry the selected one first.
                QTimer::singleShot(0, this, [this, index] {
                    // The persistent index turns invalid if the tree was rebuilt before the
                    // deferred call ran, so a click on a vanished entry is dropped.
                    if (index.isValid())
                        TreeView1_NodeClick(TreeView1->itemFromIndex(index));
                });
            }
        }
        // Mouse events still reach the view, so it selects and expands entries in its usual way.
        return false;
    }
    if (watched == TreeView1) {
        if (t == QEvent::ShortcutOverride || t == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            // The keypad modifier is masked off so the keypad's Delete also counts; any Ctrl,
            // Shift or Alt combination is left to the rest of the window.
            if (ke->key() == Qt::Key_Delete && (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                // The Delete key belongs to the tree while it has the focus
                // (not to the Edit menu's shortcut).
                e->accept();
                // Both event types are taken so the shortcut never fires, but the delete itself
                // runs once, on KeyPress.
                if (t == QEvent::KeyPress)
                    TreeView1_KeyDown(kDeleteKey);
                return true;
            }
        }
        return false;
    }
    // Focus on either the combo box or its line edit refreshes the list texts; returning false
    // lets the focus change go through.
    if (t == QEvent::FocusIn && (watched == CmbDefZu || watched == CmbDefZu->lineEdit())) {
        CmbDefZu_GotFocus();
        return false;
    }
    return false;
}

// ---- the tree

void frmMain::AddTree()
{
    // Merges rebuild requests: any number of AddTree calls before the event loop runs leads to a
    // single RebuildTree.
    if (treePending_)
        return;
    treePending_ = true;
    QTimer::singleShot(0, this, [this] { AddTreeNow(); });
}

void frmMain::AddTreeNow()
{
    // Clearing the flag here makes the still-queued singleShot find nothing pending, so a forced
    // rebuild is not repeated; with nothing pending this does nothing at all.
    if (!treePending_)
        return;
    treePending_ = false;
    RebuildTree();
}

// clear() deletes every old item, so the selection is carried over by its stored group and number
// and not by item pointer.
void frmMain::RebuildTree()
{
    // The selected entry by its group and number, and whether it is open.
    int32_t keepZu = 0;
    int32_t keepHao = 0;
    bool keepOpen = false;
    if (QTreeWidgetItem* cur = TreeView1->currentItem()) {
        keepZu = ItemZu(cur);
        keepHao = ItemHao(cur);
        keepOpen = cur->isExpanded();
    }
    // Updates stay off during the clear and refill, so the view paints only once at the end.
    TreeView1->setUpdatesEnabled(false);
    TreeView1->clear();
    const std::vector<GroupTreeGroup> groups =
        GroupTreeBuilder::Build(Grouping(), DesignCanvas().Page().Shapes());
    QList<QTreeWidgetItem*> tops;
    tops.reserve(static_cast<qsizetype>(groups.size()));
    for (const GroupTreeGroup& g : groups) {
        auto* gi = new QTreeWidgetItem(QStringList(g.Text));
        // Every group starts with the closed icon; TreeView1_Expand and TreeView1_Collapse switch
        // it afterwards.
        gi->setIcon(0, TreePicture(GroupTreeBuilder::kClosedGroup));
        gi->setData(0, kTreeZuRole, g.Zu);
        gi->setData(0, kTreeHaoRole, 0);
        gi->setData(0, kTreeKeyRole, GroupTreeBuilder::GroupKey(g.Zu));
        // Only group entries can be renamed; number entries have the editable flag removed.
        gi->setFlags(gi->flags() | Qt::ItemIsEditable);
        QList<QTreeWidgetItem*> children;
        children.reserve(static_cast<qsizetype>(g.Numbers.size()));
        for (const GroupTreeNumber& n : g.Numbers) {
            auto* ni = new QTreeWidgetItem(QStringList(GroupTreeBuilder::NumberText(n.Hao)));
            ni->setIcon(0, TreePicture(n.Picture));
            ni->setData(0, kTreeZuRole, g.Zu);
            ni->setData(0, kTreeHaoRole, n.Hao);
            ni->setData(0, kTreeKeyRole, GroupTreeBuilder::NumberKey(g.Zu, n.Hao));
            ni->setFlags(ni->flags() & ~Qt::ItemIsEditable);
            children.append(ni);
        }
        gi->addChildren(children);
        tops.append(gi);
    }
    // Children and top-level entries are gathered into lists first and added in one call per
    // level.
    TreeView1->addTopLevelItems(tops);

    // The same group and number is selected again, if it is still listed.
    if (keepZu != 0) {
        if (QTreeWidgetItem* item = TreeItem(keepZu, keepHao)) {
            // A number's group is opened so the number is visible, while a group keeps its earlier
            // open state; opening a group runs TreeView1_Expand, which closes the other groups.
            if (keepHao != 0 && item->parent())
                item->parent()->setExpanded(true);
            else
                item->setExpanded(keepOpen);
            TreeView1->setCurrentItem(item);
        }
    }
    TreeView1->setUpdatesEnabled(true);
    TreeView1->viewport()->update();
}

// A linear search in which the first group entry with this Zu decides: Hao 0 returns that group,
// otherwise its child with the number or null, and later groups are not searched.
QTreeWidgetItem* frmMain::TreeItem(int32_t Zu, int32_t Hao) const
{
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* g = TreeView1->topLevelItem(i);
        if (ItemZu(g) != Zu)
            continue;
        if (Hao == 0)
            return g;
        for (int j = 0; j < g->childCount(); ++j)
            if (ItemHao(g->child(j)) == Hao)
                return g->child(j);
        return nullptr;
    }
    return nullptr;
}

void frmMain::SelectZu(int32_t Zu)
{
    Canvas& c = DesignCanvas();
    const Selection sel = c.Page().Selection();
    // The selection is cleared before the lookup, so a group unknown to GetIDforZu leaves nothing
    // selected.
    sel.Clear();
    DynArray<int32_t> ids;
    if (!Grouping().GetIDforZu(Zu, ids))
        return;
    // Redraw stays off while shapes are added one by one, followed by a single refresh; ids is
    // indexed from 1 to UBound.
    c.SetRedraw(false);
    const Shapes shapes = c.Page().Shapes();
    // A shape that no longer exists gives a handle that does nothing.
    for (int32_t i = 1; i <= ids.UBound(); ++i)
        shapes.ItemByID(ids(i)).AddToSelection();
    c.SetRedraw(true);
    c.Refresh();
}

void frmMain::TreeView1_MouseDown(int Button)
{
    // Stored for TreeView1_NodeClick, which runs one event-loop turn later.
    TreeMouseButton = Button;
}

bool frmMain::TreeView1_BeforeLabelEdit(QTreeWidgetItem* node)
{
    // Numbers take no name.
    if (!node || ItemHao(node) != 0)
        return false;
    // This flag blocks mnuDelete_Click until an edit is accepted in TreeView1_AfterLabelEdit.
    TreeLabelEditing = true;
    return true;
}

bool frmMain::TreeView1_AfterLabelEdit(QTreeWidgetItem* node, const QString& NewString)
{
    // An empty text keeps the old name; the shortcuts stay off until the
    // canvas is clicked.
    if (NewString.isEmpty())
        return false;
    const int32_t zu = ItemZu(node);
    // The name is stored Cp936-encoded, and only for a group entry whose group is in range of
    // MainData().Groups.
    if (node && ItemHao(node) == 0 && MainData().Groups.InRange(zu)) {
        MainData().Groups(zu).Name = Cp936::Encode(NewString);
        // A renamed group is a change of the project.
        Grouping().isChange = true;
    }
    TreeLabelEditing = false;
    return true;
}

void frmMain::TreeView1_Collapse(QTreeWidgetItem* node)
{
    // Only group entries change icon; numbers keep their picture.
    if (node && ItemHao(node) == 0)
        node->setIcon(0, TreePicture(GroupTreeBuilder::kClosedGroup));
}

void frmMain::TreeView1_Expand(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // Only one group is open at a time.
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* other = TreeView1->topLevelItem(i);
        if (other != node && other->isExpanded())
            other->setExpanded(false);
    }
    // Collapsing the other groups fires TreeView1_Collapse for each, which gives them the closed
    // icon back.
    node->setIcon(0, TreePicture(GroupTreeBuilder::kOpenGroup));
}

void frmMain::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    Canvas& c = DesignCanvas();
    const int32_t zu = ItemZu(node);
    const int32_t hao = ItemHao(node);
    c.SetRedraw(false);
    // A number entry selects its shapes: GetIdAndCount fills ids(1..n), and nothing changes when n
    // is below 1.
    if (hao != 0) {
        DynArray<int32_t> ids;
        const int32_t n = Grouping().GetIdAndCount(zu, hao, ids);
        if (n >= 1) {
            // When LastKeyCode is 16 the existing selection is kept and the entry's shapes are
            // added to it.
            if (LastKeyCode != 16)
                c.Page().Selection().Clear();
            const Shapes shapes = c.Page().Shapes();
            for (int32_t i = 1; i <= n; ++i)
                shapes.ItemByID(ids(i)).AddToSelection();
        }
    } else {
        // A group entry becomes the current group; its shapes are selected only on a left click.
        CurrentZu() = zu;
        if (TreeMouseButton == 1)
            Grouping().SelectShapeForZu(CurrentZu(), LastKeyCode != 16);
    }
    c.SetRedraw(true);
    c.Refresh();

    // On a right click the pop-up shows the group items for a group entry, and only mnuChangeZu
    // for a number entry.
    if (TreeMouseButton == 2) {
        const bool number = hao != 0;
        for (const char* name : {"mnuSelectZu", "mnuPop2Sep1", "mnuAniAutoNumber", "mnuChangeZuType"})
            if (QAction* a = Action(QString::fromLatin1(name)))
                a->setVisible(!number);
        if (QAction* a = Action(QStringLiteral("mnuChangeZu")))
            a->setVisible(number);
        if (!number)
            CurrentZu() = zu;
        PopupMenu(Menu(QStringLiteral("mnuPop2")), QCursor::pos());
    }
}

void frmMain::TreeView1_KeyDown(int KeyCode)
{
    if (KeyCode != kDeleteKey)
        return;
    Canvas& c = DesignCanvas();
    // Does nothing unless the canvas has a selection and the tree has a current entry.
    if (c.Page().Selection().Count() == 0)
        return;
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node)
        return;
    // The entry after the chosen one becomes the selected entry.
    int32_t nextZu = 0;
    int32_t nextHao = 0;
    QTreeWidgetItem* parent = node->parent();
    const int index = parent ? parent->indexOfChild(node) : TreeView1->indexOfTopLevelItem(node);
    const int count = parent ? parent->childCount() : TreeView1->topLevelItemCount();
    // Only the next sibling at the same level is taken. The last entry leaves nextZu at 0, so
    // nothing is reselected; for example, deleting the third of three numbers.
    if (index + 1 < count) {
        QTreeWidgetItem* next = parent ? parent->child(index + 1) : TreeView1->topLevelItem(index + 1);
        nextZu = ItemZu(next);
        nextHao = ItemHao(next);
    }
    // The entry's elements are deleted with the Edit menu's delete, so the
    // group lists, the tree and the default number follow.
    POLARDraw1->setFocus();
    const int32_t zu = ItemZu(node);
    const int32_t hao = ItemHao(node);
    // A number entry replaces the selection with exactly that number's shapes; a group entry
    // selects its shapes through SelectShapeForZu.
    if (hao != 0) {
        DynArray<int32_t> ids;
        const int32_t n = Grouping().GetIdAndCount(zu, hao, ids);
        c.SetRedraw(false);
        c.Page().Selection().Clear();
        const Shapes shapes = c.Page().Shapes();
        for (int32_t i = 1; i <= n; ++i)
            shapes.ItemByID(ids(i)).AddToSelection();
        c.SetRedraw(true);
    } else {
        Grouping().SelectShapeForZu(zu, true);
    }
    mnuDelete_Click();
    // Rebuilds at once if a rebuild is pending, so the TreeItem search below sees the new items.
    AddTreeNow();
    if (nextZu != 0)
        if (QTreeWidgetItem* item = TreeItem(nextZu, nextHao))
            TreeView1->setCurrentItem(item);
    TreeView1->setFocus();
}

// ---- the Edit menu's delete

void frmMain::mnuDelete_Click()
{
    // No deleting while a group name is being edited.
    if (TreeLabelEditing)
        return;
    Canvas& c = DesignCanvas();
    const int n = c.Page().Selection().Count();
    // Deletes only with a non-empty selection and an edit mode other than 6, and then marks the
    // drawing changed.
    if (c.EditMode() != 6 && n != 0) {
        c.Page().Selection().Delete();
        Draw().isChange = true;
        GroupListsFollowCanvas();
    }
    // This runs even when nothing was deleted: an empty page makes the vacant group the default.
    if (c.Page().Shapes().Count() == 0)
        Grouping().SetVacancyZuAsDefault();
    if (!Tools().ChkYjExist(Tools().OutLine))
        ClearOutlinePreviewHook();
}

// ---- the default-group list

void frmMain::CmbDefZu_GotFocus()
{
    const zlGroupingClass& g = Grouping();
    // At most the first 120 entries are rewritten, limited by the list's count, and entry zu sits
    // at index zu - 1.
    for (int32_t zu = 1; zu <= 120 && zu <= CmbDefZu->count(); ++zu) {
        const QString t = GroupTreeBuilder::DefZuListEntry(zu, g.Defzu, g.ZuEanble(zu));
        // An entry is rewritten only when its text differs.
        if (CmbDefZu->itemText(zu - 1) != t)
            CmbDefZu->setItemText(zu - 1, t);
    }
    ShowDefZu();
}

void frmMain::CmbDefZu_Click()
{
    zlGroupingClass& g = Grouping();
    // A group outside 1..120 would leave new elements in no group.
    g.Defzu = GroupTreeBuilder::ClampZu(LeadingInt(CmbDefZu->currentText()));
    // The new number is one past the highest number used in the group; for example, a highest of 4
    // gives DefHao 5.
    g.DefHao = g.GetMaxHaoForZu(g.Defzu) + 1;
    ShowDefZu();
    // Focus goes back to the canvas.
    POLARDraw1->setFocus();
}

void frmMain::ShowDefZu()
{
    // The edit text always shows the default group's formatted text, whatever was typed.
    CmbDefZu->setEditText(GroupTreeBuilder::ShowDefZuText(Grouping().Defzu));
}

// ---- pop-up menus

void frmMain::PopupMenu(QMenu* menu, const QPoint& globalPos)
{
    if (!menu)
        return;
    // With the hook set, the menu is never shown: the hook chooses the action, and a null result
    // triggers nothing.
    if (PopupMenuHook.IsSet()) {
        if (QAction* a = PopupMenuHook(menu, globalPos))
            a->trigger();
        return;
    }
    menu->exec(globalPos);
}
