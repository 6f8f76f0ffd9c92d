#pragma once
// A shown main window on a fresh session with scripted prompts, projects in
// a temporary folder and the page set-up dialog kept shut, for the tests of
// the window's commands; with a few steps on its canvas, and the answers to
// the modal windows a command opens (ModalAnswers). A suite that needs more
// before the window is made does it in BeforeWindow.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/model/ShapeTypes.h"
#include "foundation/ScriptedPrompts.h"
#include "core/SharedHelpers.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "mainwindow/widgets/frmMain.h"
#include "MainWindowTestSession.h"
#include "ModalAnswers.h"

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        BeginWindowSession();
        ProjectFolder() = dir.filePath(QStringLiteral("projects"));
        QDir().mkpath(ProjectFolder());
        MainWindowHooks::ShowPageSetup.Set([](QWidget*) {});
        BeforeWindow();
        w = std::make_unique<frmMain>();
        w->show();
        Settle();
    }
    void TearDown() override
    {
        w.reset();
        MainWindowHooks::ShowPageSetup.Clear();
        frmMain::ClearOutlinePreviewHook.Clear();
        frmMain::ShowCopyPointHook.Clear();
        frmMain::StartAutoCopyHook.Clear();
        frmMain::SetOutLineHook.Clear();
        frmMain::StartCutHook.Clear();
        EndWindowSession();
    }

    // Runs after the session and the hooks above are set, before the window
    // is made.
    virtual void BeforeWindow() {}

    Canvas& canvas() { return w->DesignCanvas(); }
    Shapes shapes() { return canvas().Page().Shapes(); }
    // Runs a menu item.
    void Run(const char* name) { w->Action(QString::fromLatin1(name))->trigger(); }
    // A rectangle filed as lamp (zu, hao).
    int32_t Element(double x, int32_t zu, int32_t hao)
    {
        const Shape s = shapes().AddShape(ShapeTypes::kRectangle, x, 100, x + 200, 300);
        Grouping().ReNameZuHao(s.ID(), zu, hao);
        return s.ID();
    }
    void Select(const std::vector<int32_t>& ids)
    {
        canvas().Page().Selection().Clear();
        for (int32_t id : ids)
            shapes().ItemByID(id).AddToSelection();
    }
    std::vector<int32_t> Selected() { return canvas().Page().Selection().ShapeRange().IDs(); }

    ScriptedPromptsGuard prompts;
    QTemporaryDir dir;
    std::unique_ptr<frmMain> w;
    ModalAnswers answers;
};
