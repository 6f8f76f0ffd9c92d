// The main window's picture commands: the five kinds of picture element of
// the Insert menu, picture fill of the selection, and the page fitted to the
// selected element (the work is done by PictureCommands).
#include "canvas/Canvas.h"
#include "core/MainCanvasObjects.h"
#include "mainwindow/PictureCommands.h"
#include "mainwindow/widgets/frmMain.h"

#include <QAction>

namespace {

// Gives the pipe-separated description|pattern pairs for the picture dialog. The string is built
// once, on first call, and returned by reference.
const QString& PictureFilter()
{
    static const QString filter = QStringLiteral(
        "Windows位图(BMP)|*.bmp|JPEG文件(JPG)|*.jpg|图形交换格式(GIF)|*.gif|"
        "Windwos 图元文件(WMF,EMF)|*.wmf;*.emf|所有文件|*.*");
    return filter;
}

}  // namespace

void frmMain::ConnectPictureCommands()
{
    // The handler is taken as auto so that the lambdas below, each binding a picture kind, can be
    // connected as well as member functions.
    const auto on = [this](const char* name, auto handler) {
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    };
    on("mnuInsertPicture", [this] { InsertPicture(PictureCommands::kPlain); });
    on("mnuInsertTranPicture", [this] { InsertPicture(PictureCommands::kTransparent); });
    on("mnuInsertMaskPicture", [this] { InsertPicture(PictureCommands::kMasking); });
    on("mnuInsBackPic", [this] { InsertPicture(PictureCommands::kBackground); });
    on("mnuInsMengBanPic", [this] { InsertPicture(PictureCommands::kMatte); });
    on("mnuPicture", [this] { mnuPicture_Click(); });
    on("mnuSetPageFromPicture", [this] { mnuSetPageFromPicture_Click(); });
}

// Sets every option on the shared CommonDialog1 each time, since other commands leave their own
// settings on it. It clears path first and returns the dialog's result.
bool frmMain::AskPictureFile(QString& path)
{
    zlFileDlg& dlg = CommonDialog1;
    dlg.SetOwnerHwnd(this);
    dlg.SetFilter(PictureFilter());
    dlg.SetFlags(2);
    dlg.SetDlgTitle(QStringLiteral("插入图片"));
    dlg.SetFilterIndex(1);
    dlg.SetDefaultExt(QString());
    path.clear();
    return dlg.DlgGetOpenFileName(path);
}

void frmMain::InsertPicture(int32_t t)
{
    QString path;
    // On cancel, redrawing is switched back on and the canvas is refreshed before returning.
    if (!AskPictureFile(path)) {
        if (Canvas* c = CanvasControl()) {
            c->SetRedraw(true);
            c->Refresh();
        }
        return;
    }
    // A dialog that was accepted but gave no path inserts nothing.
    if (path.isEmpty())
        return;
    PictureCommands::InsertPicture(path, t);
}

void frmMain::mnuPicture_Click()
{
    QString path;
    // Unlike InsertPicture, a cancel here returns without refreshing the canvas.
    if (!AskPictureFile(path))
        return;
    PictureCommands::FillSelection(path);
}

void frmMain::mnuSetPageFromPicture_Click()
{
    PictureCommands::PageFromElement();
}
