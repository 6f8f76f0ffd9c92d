// The toolbar buttons and the window's keys.
#include "mainwindow/frmMain.h"

#include "core/SharedHelpers.h"

void frmMain::TbrTool1_ButtonClick(const QString& key)
{
    // Keys not listed here are ignored; StartAniEdit switches to main mode 5.
    if (key == QLatin1String("New"))
        NewProject();
    else if (key == QLatin1String("Open"))
        mnuOpen_Click();
    else if (key == QLatin1String("Save"))
        SaveFiles(false);
    else if (key == QLatin1String("FitToPage"))
        FitPage();
    else if (key == QLatin1String("StartAniEdit"))
        SetMainMode(5);
}

void frmMain::TbrTool1_ButtonMenuClick(const QString&)
{
}

void frmMain::ToolbarDraw_ButtonClick(const QString& key)
{
    // Each tool key maps to the edit type, shape type and polygon type passed to
    // SetCanvasEditMode; for example, Arc gives (4, 0, 1).
    struct Tool {
        const char* key;
        int32_t edit, shape, polygon;
    };
    static const Tool kTools[] = {
        {"EditPoint", 3, -1, -1}, {"Rototal", 2, -1, -1}, {"Text", 4, 136, -1},
        {"Line", 4, 20, -1},      {"Arc", 4, 0, 1},       {"Round", 4, 3, -1},
        {"JX", 4, 1, -1},         {"SJX", 4, 5, -1},      {"Polay", 4, 0, 2},
        {"LX", 4, 4, -1},         {"Free", 4, 0, 3},
    };
    // Select is not in the table: it goes back to main mode 0 instead of setting a canvas edit
    // mode. A key matching nothing does nothing.
    if (key == QLatin1String("Select")) {
        SetMainMode(0);
        return;
    }
    for (const Tool& t : kTools)
        if (key == QLatin1String(t.key)) {
            SetCanvasEditMode(t.edit, t.shape, t.polygon);
            return;
        }
}

void frmMain::Toolbar1_ButtonClick(const QString&)
{
}

void frmMain::Form_KeyDown(int, int)
{
}

void frmMain::Form_KeyUp(int, int)
{
}
