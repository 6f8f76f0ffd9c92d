// The canvas's own dialogs and printing: the window side of Canvas.
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "canvas/ArrowsDialog.h"
#include "canvas/Canvas.h"
#include "canvas/FontDialog.h"
#include "canvas/GradientFillDialog.h"
#include "canvas/LensDialog.h"
#include "canvas/LineStyleDialog.h"
#include "canvas/PagePrinter.h"
#include "canvas/PatternFillDialog.h"
#include "canvas/TextureFillDialog.h"

namespace {

// Builds dialog type D from the canvas, with the active window as its parent, and blocks in exec()
// until it closes. The exec() result is not used here. With no active window the dialog has no
// parent.
template <class D>
void Run(Canvas* c)
{
    D dialog(c, QApplication::activeWindow());
    dialog.exec();
}

}  // namespace

void Canvas::LensDialog() { Run<::LensDialog>(this); }
void Canvas::LineStyleDialog() { Run<::LineStyleDialog>(this); }
void Canvas::ArrowsDialog() { Run<::ArrowsDialog>(this); }
void Canvas::GradientFillDialog() { Run<::GradientFillDialog>(this); }
void Canvas::PatternFillDialog() { Run<::PatternFillDialog>(this); }
void Canvas::TextureFillDialog() { Run<::TextureFillDialog>(this); }
void Canvas::FontDialog() { Run<::FontDialog>(this); }

bool Canvas::Print(bool showDialog)
{
    QPrinter printer(QPrinter::HighResolution);
    // Sets the printer's orientation from the document before any dialog, so the print dialog
    // opens with it and the user can still change it there.
    PagePrinter::MatchOrientation(doc_, printer);
    if (showDialog) {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setWindowTitle(QStringLiteral("打印"));
        if (dialog.exec() != QDialog::Accepted)
            return false;
    } else if (!printer.isValid()) {
        // Without the dialog, a printer that is not valid (such as when no default printer is set
        // up) ends the call with false.
        return false;
    }
    return PagePrinter::Print(doc_, printer);
}
