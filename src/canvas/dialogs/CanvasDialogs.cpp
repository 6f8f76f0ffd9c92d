// The canvas's own dialogs and printing: the window side of Canvas,
// reached through CanvasWindowHooks.
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "canvas/dialogs/ArrowsDialog.h"
#include "canvas/Canvas.h"
#include "canvas/CanvasWindowHooks.h"
#include "canvas/dialogs/CanvasDialogs.h"
#include "canvas/dialogs/FontDialog.h"
#include "canvas/dialogs/GradientFillDialog.h"
#include "canvas/dialogs/LensDialog.h"
#include "canvas/dialogs/LineStyleDialog.h"
#include "canvas/dialogs/PagePrinter.h"
#include "canvas/dialogs/PatternFillDialog.h"
#include "canvas/dialogs/TextureFillDialog.h"

namespace {

// Builds the dialog on the stack over the active window and blocks in exec until it closes; any
// change to shapes comes from the dialog's own accept.
template <class D>
void Run(Canvas* c)
{
    D dialog(c, QApplication::activeWindow());
    dialog.exec();
}

// Maps each hook dialog kind to its class; a kind not listed opens nothing.
void ShowDialog(Canvas* c, CanvasWindowHooks::Dialog which)
{
    using D = CanvasWindowHooks::Dialog;
    switch (which) {
    case D::Lens: Run<::LensDialog>(c); break;
    case D::LineStyle: Run<::LineStyleDialog>(c); break;
    case D::Arrows: Run<::ArrowsDialog>(c); break;
    case D::GradientFill: Run<::GradientFillDialog>(c); break;
    case D::PatternFill: Run<::PatternFillDialog>(c); break;
    case D::TextureFill: Run<::TextureFillDialog>(c); break;
    case D::Font: Run<::FontDialog>(c); break;
    }
}

// Matches orientation to the page before the print dialog opens. Returns false on cancel or,
// without the dialog, on an invalid default printer; otherwise returns what PagePrinter::Print
// returns.
bool Print(Canvas* c, bool showDialog)
{
    QPrinter printer(QPrinter::HighResolution);
    PagePrinter::MatchOrientation(c->Document(), printer);
    if (showDialog) {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setWindowTitle(QStringLiteral("打印"));
        if (dialog.exec() != QDialog::Accepted)
            return false;
    } else if (!printer.isValid()) {
        return false;
    }
    return PagePrinter::Print(c->Document(), printer);
}

}  // namespace

// Registers ShowDialog and Print as the canvas's window hooks.
void InstallCanvasDialogs()
{
    CanvasWindowHooks::ShowDialog.Set(ShowDialog);
    CanvasWindowHooks::Print.Set(Print);
}
