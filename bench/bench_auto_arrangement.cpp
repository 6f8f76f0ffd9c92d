// The automatic arrangement end to end, as a user runs it from the main
// window: the dialog opens on the rectangle style, OK previews (the tubes
// are made on the dialog's canvas, grouped and turned) and transfers them
// into the main drawing with their groups and numbers, and the event loop
// runs until the main window has rebuilt its tree. Two sizes: 50 per row
// in 10 rows (goal 1 s) and the largest, 500 per row in 115 rows (57,500
// tubes, goal 10 s). Prints each time beside its goal.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "canvas/Canvas.h"
#include "core/SharedHelpers.h"
#include "core/zlGroupingClass.h"
#include "foundation/ScriptedPrompts.h"
#include "foundation/Session.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "mainwindow/widgets/frmMain.h"
#include "tools/BorderStyleDocuments.h"
#include "tools/BorderStyleFolder.h"
#include "tools/widgets/FrmAuto.h"

namespace {

void Settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Seconds for one arrangement of perRow x rows on a fresh main window.
double Run(int perRow, int rows, int* made)
{
    Session::Reset();
    Session::CollectRetired();
    auto w = std::make_unique<frmMain>();
    w->show();
    Settle();
    w->DesignCanvas().SetPageWidth(60000);
    w->DesignCanvas().SetPageHeight(40000);
    const int before = w->DesignCanvas().Page().Shapes().Count();

    QElapsedTimer clock;
    clock.start();
    {
        FrmAuto dlg(w.get());
        dlg.TxtPart[6]->setText(QString::number(perRow));
        dlg.TxtPart[7]->setText(QString::number(rows));
        dlg.CmdOk_Click();
    }
    Settle();
    w->AddTreeNow();
    const double seconds = clock.elapsed() / 1000.0;
    *made = w->DesignCanvas().Page().Shapes().Count() - before;
    w.reset();
    Settle();
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedPromptsGuard prompts;
    EndOnMainUnload() = true;
    MainWindowHooks::ShowPageSetup.Set([](QWidget*) {});
    QTemporaryDir dir;
    const QString styles = dir.filePath(QStringLiteral("styles"));
    if (!BorderStyleDocuments::WriteAll(styles)) {
        std::fprintf(stderr, "cannot write the border styles\n");
        return 1;
    }
    BorderStyleFolder::SetPathForTests(styles);

    struct Size {
        int perRow, rows;
        double goal;
    };
    for (const Size s : {Size{50, 10, 1.0}, Size{500, 115, 10.0}}) {
        int made = 0;
        const double t = Run(s.perRow, s.rows, &made);
        std::printf("arrangement %d x %d (%d tubes placed): %.3f s   goal <= %.0f s   %s\n", s.perRow, s.rows, made,
                    t, s.goal, t <= s.goal ? "met" : "MISSED");
    }
    MainWindowHooks::ShowPageSetup.Clear();
    Session::Reset();
    Session::CollectRetired();
    EndOnMainUnload() = false;
    return 0;
}
