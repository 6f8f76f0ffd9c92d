// The canvas objects of the main window and the canvas events.
#include <QMenu>
#include <QPointer>

#include "canvas/Canvas.h"
#include "canvas/CanvasView.h"
#include "core/GroupNumbering.h"
#include "core/Prompts.h"
#include "core/zlDrawClass.h"
#include "mainwindow/frmMain.h"
#include "tools/zlToolsClass.h"

void frmMain::CreateCanvasObjects()
{
    // What the wrapper and the tools call back in this window.
    QPointer<frmMain> self = this;
    // Each hook captures a QPointer, so a call arriving after the window is destroyed finds it
    // null and does nothing.
    zlDrawClass::FrmCapHook.Set([self](const QString& file) {
        if (self)
            self->FrmCap(file);
    });
    zlDrawClass::HideMnuPop2Hook.Set([self] {
        if (self)
            self->Menu(QStringLiteral("mnuPop2"))->hide();
    });
    zlToolsClass::MainModeHook.Set([self](int32_t mode) {
        if (self)
            self->SetMainMode(mode);
    });
    // The group dialogs rebuild the group tree after a change.
    GroupNumbering::AddTreeHook.Set([self] {
        if (self)
            self->AddTree();
    });
    Draw().SetShapeTypes();
    Draw().CreateObjects(&DesignCanvas());
}

void frmMain::SetCanvasEnvironment()
{
    Draw().SetEnvironment();
}

void frmMain::FreeCanvasObjects()
{
    Draw().FreeObjects();
}

void frmMain::SetCanvasEditMode(int32_t EditType, int32_t TypeOfShape, int32_t TypeOfPolygon)
{
    Draw().SetEditMode(EditType, TypeOfShape, TypeOfPolygon);
}

void frmMain::ConnectCanvasEvents()
{
    // POLARDraw1 must already exist. The connections go to the canvas it holds at this moment.
    Canvas* c = &POLARDraw1->GetCanvas();
    connect(c, &Canvas::DrawingChanged, this, &frmMain::POLARDraw1_DrawingChanged);
    connect(c, &Canvas::DocumentReadError, this, &frmMain::POLARDraw1_DocumentReadError);
    connect(c, &Canvas::DocumentWriteError, this, &frmMain::POLARDraw1_DocumentWriteError);
}

void frmMain::POLARDraw1_DrawingChanged()
{
    // Any drawing change marks the project as changed, then calls DisplayBH.
    Draw().isChange = true;
    DisplayBH();
}

void frmMain::POLARDraw1_DocumentReadError(int, int, bool* cancel)
{
    // The code and detail are not used, so every read failure shows the same warning.
    MsgBox(QStringLiteral("不是") + ProductCaption() + QStringLiteral("文件!"), Prompts::Ok,
           Prompts::Icon::Warning, kTitle2004());
    // The cancel flag is optional; when one is given it is set to true.
    if (cancel)
        *cancel = true;
}

void frmMain::POLARDraw1_DocumentWriteError(int, int, bool* cancel)
{
    MsgBox(QStringLiteral("写文件失败!"), Prompts::Ok, Prompts::Icon::Warning, kTitle2004());
    if (cancel)
        *cancel = true;
}

void frmMain::DisplayBH()
{
}
