// The project commands of the main window: caption, new, open, save,
// export, page set-up, print, exit, full-screen play, chip writing and the
// example projects.
#include <QAction>
#include <QCoreApplication>
#include <exception>

#include "canvas/Canvas.h"
#include "canvas/view/CanvasView.h"
#include "foundation/Folders.h"
#include "core/MainData.h"
#include "core/SharedViewState.h"
#include "foundation/Prompts.h"
#include "core/SharedHelpers.h"
#include "core/zlFilesClass.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "mainwindow/MainWindowText.h"
#include "mainwindow/widgets/frmMain.h"
#include "mainwindow/widgets/frmPaper.h"

namespace {
// The shipped folders of the example projects.
QString ExamplesFolder()
{
    return Folders::ShippedFolder(QStringLiteral("工程范例"));
}
QString InstanceFolder()
{
    return Folders::ShippedFolder(QStringLiteral("工程实例"));
}
} // namespace

void frmMain::FrmCap(const QString& File)
{
    setWindowTitle(MainWindowText::Caption(File));
}

bool frmMain::PageHasShapes() const
{
    return DesignCanvas().Page().Shapes().Count() > 0;
}

bool frmMain::AskSaveChanged(const QString& question)
{
    if (!Files().isChange())
        return true;
    switch (MsgBox(question, Prompts::Yes | Prompts::No | Prompts::Cancel, Prompts::Icon::Warning,
                   kTitle2004())) {
    case Prompts::Yes:
        // The project is left only once it was saved: Cancel in the Save
        // dialog, or a save that failed, keeps it.
        return SaveFiles(false);
    case Prompts::No:
        return true;
    default:
        return false;
    }
}

void frmMain::OpenFiles(const QString& Fn, const QString& InitDir)
{
    QString title;  // the file title the Open dialog gave
    if (!Fn.isEmpty()) {
        Files().strFileName = MainWindowText::CommandLinePath(Fn);
    } else {
        if (!AskSaveChanged(QStringLiteral("工程已改变，是否保存？")))
            return;
        try {
            QCoreApplication::processEvents();
            zlFileDlg& dlg = CommonDialog1;
            dlg.SetOwnerHwnd(this);
            dlg.SetFileMustExist(true);
            dlg.SetFlags(0);
            dlg.SetDefaultExt(QString());
            dlg.SetFilter(MainWindowText::ProjectFilter());
            dlg.SetFilterIndex(MainWindowText::kProjectFilterIndex);
            dlg.SetInitDirectory(InitDir);
            dlg.SetDlgTitle(QStringLiteral("打开工程"));
            dialogInitDir_ = InitDir;
            QString path;
            if (!dlg.DlgGetOpenFileName(path, title))
                return;
            Files().strFileName = path;
        } catch (const std::exception&) {
            return;
        }
    }

    try {
        const QString path = Files().strFileName;
        SetCanvasEnvironment();
        // A file the reader cannot read: it has given its message and
        // started a new project, which stands as it is.
        if (!Files().OpenMainFiles(path))
            return;
        FrmCap(title);
        Files().filename = title;
        ShowViewTicks();  // the rulers and scroll bars the document keeps
        FitPage();
        DeliverCanvasEvents();  // the drawing's change event of the load
        Files().InitChange();
        AddTree();
        SetPlaySpeed(MainData().SpeedIndex);
        MainWindowHooks::ClsData();
        WaitMs(20);
        DesignCanvas().Refresh();
    } catch (const std::exception&) {
        // Any failure ends the command without a message.
    }
}

bool frmMain::SaveFiles(bool SaveAsOk)
{
    try {
        if (Files().strFileName.isEmpty() || SaveAsOk) {
            zlFileDlg& dlg = CommonDialog1;
            dlg.SetOwnerHwnd(this);
            dlg.SetFlags(0);
            dlg.SetOverwritePrompt(true);
            dlg.SetDefaultExt(QString());
            dlg.SetFilter(MainWindowText::ProjectFilter());
            dlg.SetFilterIndex(MainWindowText::kProjectFilterIndex);
            dlg.SetInitDirectory(ProjectFolder());
            dlg.SetDlgTitle(SaveAsOk ? QStringLiteral("工程另存为") : QStringLiteral("保存工程"));
            dialogInitDir_ = ProjectFolder();
            QString path;
            QString title;
            if (!dlg.DlgGetSaveFileName(path, title))
                return false;
            Files().strFileName = path;
        }
        if (!Files().SaveMainFiles(Files().strFileName))
            return false;
        // The project's own file title, whatever the dialog showed last.
        FrmCap(zlFileDlg::DlgGetFileTitle(Files().strFileName));
        Files().InitChange();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void frmMain::ExportPicture()
{
    zlFileDlg& dlg = CommonDialog1;
    dlg.SetOwnerHwnd(this);
    dlg.SetFlags(0);
    dlg.SetOverwritePrompt(true);
    dlg.SetDefaultExt(QString());
    dlg.SetFilter(MainWindowText::ExportFilter());
    dlg.SetFilterIndex(MainWindowText::kExportFilterIndex);
    // The folder last given by Open or Save; before either, the projects
    // folder (never the program's working folder).
    dlg.SetInitDirectory(dialogInitDir_.isEmpty() ? ProjectFolder() : dialogInitDir_);
    dlg.SetDlgTitle(QStringLiteral("导出图像文件"));
    QString path;
    QString title;
    if (!dlg.DlgGetSaveFileName(path, title))
        return;
    // The path as typed; a file that cannot be written is reported by the
    // canvas's write-error event.
    DesignCanvas().SaveDocument(path, dlg.FilterIndex());
}

void frmMain::PrintDrawing()
{
    if (!PageHasShapes()) {
        MsgBox(QStringLiteral("当前页面没有内容!"), Prompts::Ok, Prompts::Icon::Warning, kTitle2004());
        return;
    }
    // The print dialog first; Cancel there prints nothing.
    DesignCanvas().Print(true);
}

void frmMain::ShowPageSetup()
{
    if (MainWindowHooks::ShowPageSetup.IsSet()) {
        MainWindowHooks::ShowPageSetup(this);
    } else {
        frmPaper dlg(this);
        dlg.exec();
    }
    ShowViewTicks();
}

void frmMain::ShowViewTicks()
{
    const Canvas& c = DesignCanvas();
    if (QAction* a = Action(QStringLiteral("mnuRulers")))
        a->setChecked(c.RulerA());
    if (QAction* a = Action(QStringLiteral("mnuScroll")))
        a->setChecked(c.ScrollBarA());
}

void frmMain::mnuNewFiles_Click()
{
    NewProject();
}

void frmMain::mnuOpen_Click()
{
    // The Open dialog starts among the example projects; the Save dialog
    // keeps opening in the user's project folder.
    OpenFiles(QString(), ExamplesFolder());
}

void frmMain::mnuSave_Click()
{
    SaveFiles(false);
}

void frmMain::mnuSaveAs_Click()
{
    SaveFiles(true);
}

void frmMain::mnuExport_Click()
{
    ExportPicture();
}

void frmMain::mnuPageSetup_Click()
{
    ShowPageSetup();
}

void frmMain::mnuPrint_Click()
{
    PrintDrawing();
}

void frmMain::mnuExit_Click()
{
    close();
}

void frmMain::mnuAniStartPlay_Click()
{
    // Without the output-quality dialog there is no play to prepare for.
    if (!MainWindowHooks::ShowSetOutQual.IsSet() || !PageHasShapes())
        return;
    PlayMode() = 1;
    MainWindowHooks::AniModeInit(true);
    MainWindowHooks::ReMakeFlow();
    MainWindowHooks::ShowSetOutQual(this);
    PlayMode() = 0;
}

void frmMain::WriteRom_Click()
{
    MainWindowHooks::ShowWriteCode(this);
}

void frmMain::mnuOpenExample_Click()
{
    OpenFiles(QString(), InstanceFolder());
}
