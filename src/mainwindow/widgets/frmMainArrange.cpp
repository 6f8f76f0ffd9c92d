// The arrange commands of the Edit menu: align, distribute, stacking order
// and mirror. What they compute is SelectionArranger's.
#include <QAction>

#include "canvas/Canvas.h"
#include "core/zlDrawClass.h"
#include "mainwindow/SelectionArranger.h"
#include "mainwindow/widgets/frmMain.h"

void frmMain::ConnectArrangeCommands()
{
    // Connects a menu item, found by its name, to a handler. Action gives null for an unknown
    // name, so each name below must be an item the menus define.
    const auto on = [this](const char* name, auto handler) {
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    };
    // The side codes are passed to SelectionArranger::Align unchanged: 1 to 4 for the four sides,
    // and 5 and 6 for the two centre commands.
    on("mnuAlgLeft", [this] { Align(1); });
    on("mnuAlgLR_C", [this] { Align(5); });
    on("mnuAlgRight", [this] { Align(2); });
    on("mnuAlgTop", [this] { Align(3); });
    on("mnuAlgTB_C", [this] { Align(6); });
    on("mnuAlgBottom", [this] { Align(4); });
    on("mnuJunyunH", [this] { Distribute(false); });
    on("mnuJunyunV", [this] { Distribute(true); });
    on("mnuSendBackward", [this] { OrderSelection(1); });
    on("mnuBringForward", [this] { OrderSelection(2); });
    on("mnuSendToBottom", [this] { OrderSelection(0); });
    on("mnuBringToFront", [this] { OrderSelection(3); });
    // The menu's mirrors make copies at spacing 0; the copy panel calls MirrorSelection with its
    // own spacing and moveOnly switch.
    on("mnuMirrToLeft", [this] { MirrorSelection(1, 0, false); });
    on("mnuMirrToRight", [this] { MirrorSelection(2, 0, false); });
    on("mnuMirrToTop", [this] { MirrorSelection(3, 0, false); });
    on("mnuMirrToBottom", [this] { MirrorSelection(4, 0, false); });
}

void frmMain::Align(int32_t side)
{
    SelectionArranger(DesignCanvas()).Align(side);
}

void frmMain::Distribute(bool vertical)
{
    SelectionArranger(DesignCanvas()).Distribute(vertical);
}

void frmMain::MirrorSelection(int32_t side, int32_t spacing, bool moveOnly)
{
    // The copies keep the look of their sources.
    NewShapesAreCopies = true;
    // The flag must stay set throughout Mirror. The copies raise ShapeCreated while it runs, and
    // without the flag they would be given the default look.
    const SelectionArranger::MirrorResult r = SelectionArranger(DesignCanvas()).Mirror(side, spacing, moveOnly);
    NewShapesAreCopies = false;
    // AddTree only requests a rebuild, which is made once control returns to the event loop.
    if (!r.ids.empty())
        AddTree();
}
