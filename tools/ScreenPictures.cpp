// Pictures of the main window and its dialogs for a person to look at: the
// window with the first example project open and its File menu, the text,
// element size and zoom dialogs, the page set-up dialog, the group tree and
// the colour palette with each tab of the tool dock, the cut panel with its
// outline and the cut numbering dialog.
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <QTextStream>
#include <QTreeWidget>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/model/ShapeTypes.h"
#include "canvas/view/CanvasView.h"
#include "core/MainData.h"
#include "core/zlGroupingClass.h"
#include "foundation/Cp936.h"
#include "mainwindow/PaletteGrid.h"
#include "mainwindow/widgets/ColorPaletteBox.h"
#include "mainwindow/widgets/FrmPro.h"
#include "mainwindow/widgets/FrmText.h"
#include "mainwindow/widgets/FrmZoom.h"
#include "mainwindow/widgets/ToolDock.h"
#include "mainwindow/widgets/frmPaper.h"
#include "tools/widgets/CanvasCutter.h"
#include "tools/widgets/FrmCutZuBH.h"
#include "ToolWindow.h"
#include "Tools.h"

namespace {

class Saver {
public:
    explicit Saver(const QString& out) : out_(out) {}
    void Save(const QPixmap& picture, const QString& name)
    {
        const QString path = QDir(out_).filePath(name);
        if (picture.save(path)) {
            QTextStream(stdout) << "wrote " << path << '\n';
        } else {
            QTextStream(stderr) << "could not write " << path << '\n';
            failed_ = true;
        }
    }
    bool Failed() const { return failed_; }

private:
    QString out_;
    bool failed_ = false;
};

// Elements filed as (group, number) pairs in a row; the lists rebuilt.
std::vector<int32_t> Lamps(frmMain& w, const std::vector<std::pair<int32_t, int32_t>>& lamps)
{
    const Shapes shapes = w.DesignCanvas().Page().Shapes();
    std::vector<int32_t> ids;
    double x = 100;
    for (const auto& [zu, hao] : lamps) {
        const Shape s = shapes.AddShape(1, x, 100, x + 300, 400);
        s.SetFilled(true);
        Grouping().ReNameZuHao(s.ID(), zu, hao);
        ids.push_back(s.ID());
        x += 400;
    }
    Grouping().ReMakNameTab(shapes);
    Grouping().CountDefHao();
    w.AddTree();
    Settle();
    return ids;
}

// The pointer moved over a widget with no button held.
void Hover(QWidget* target, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(target, &move);
}

void MainWindowWithExample(Saver& s)
{
    ToolWindow t;
    t.w->OpenFiles(QStringLiteral(LQ_SOURCE_DATA_DIR) + QStringLiteral("/工程范例/OPEN招牌.ZLQ"), QString());
    Settle();
    s.Save(t.w->grab(), QStringLiteral("main-window.png"));
    if (QMenu* file = t.w->Menu(QStringLiteral("mnuFile"))) {
        file->popup(QPoint(0, 0));
        Settle();
        s.Save(file->grab(), QStringLiteral("main-window-menu.png"));
        file->hide();
    }
}

void TextDialogs(Saver& s)
{
    ToolWindow t;
    t.w->DesignCanvas().Page().Shapes().AddShape(1, 100, 100, 600, 400).Select();
    FrmText text(t.w.get());
    text.Text1->setText(QStringLiteral("灯光招牌 OPEN"));
    text.show();
    FrmPro pro(t.w.get());
    pro.show();
    FrmZoom zoom(t.w.get());
    zoom.show();
    Settle();
    s.Save(text.grab(), QStringLiteral("FrmText.png"));
    s.Save(pro.grab(), QStringLiteral("FrmPro.png"));
    s.Save(zoom.grab(), QStringLiteral("FrmZoom.png"));
}

void PageSetup(Saver& s)
{
    ToolWindow t;
    frmPaper dlg;
    dlg.show();
    Settle();
    s.Save(dlg.grab(), QStringLiteral("frmPaper.png"));
}

// A few groups in the tree, one of them named, a locked and a hidden
// element, one entry chosen.
void GroupTree(Saver& s)
{
    ToolWindow t;
    t.w->ImgTools_Click(1);
    const std::vector<int32_t> ids = Lamps(*t.w, {{1, 1}, {1, 2}, {3, 1}, {3, 2}, {3, 12}, {100, 5}});
    const Shapes shapes = t.w->DesignCanvas().Page().Shapes();
    MainData().Groups(3).Name = Cp936::Encode(QStringLiteral("流水灯"));
    shapes.ItemByID(ids[3]).Protection().SetLocked(true);
    shapes.ItemByID(ids[4]).SetHidden(true);
    t.w->AddTreeNow();
    QTreeWidget* tree = t.w->TreeView1;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* g = tree->topLevelItem(i);
        if (g->data(0, frmMain::kTreeZuRole).toInt() != 3 || g->childCount() == 0)
            continue;
        g->setExpanded(true);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(g->child(0)).center());
    }
    Settle();
    s.Save(t.w->grab(), QStringLiteral("group-tree.png"));
}

void PaletteAndDock(Saver& s)
{
    ToolWindow t;
    const Shapes shapes = t.w->DesignCanvas().Page().Shapes();
    std::vector<int32_t> ids;
    for (int i = 0; i < 3; ++i) {
        const Shape e = shapes.AddShape(1, 300.0 * i, 100, 300.0 * i + 200, 300);
        Grouping().ReNameZuHao(e.ID(), 2, i + 1);
        ids.push_back(e.ID());
    }
    Grouping().ReMakNameTab(shapes);
    t.w->AddTree();
    shapes.ItemByID(ids[1]).Select();
    Hover(t.w->PicColorTools, PaletteGrid::CellCentre(2, 9));
    Hover(t.w->PicColorTools, PaletteGrid::SwatchRect(2).center());
    Settle();
    for (int tab : {2, 3, 1}) {
        QTest::mouseClick(t.w->ImgTools[static_cast<size_t>(tab)], Qt::LeftButton);
        Settle();
        s.Save(t.w->grab(), QStringLiteral("palette-dock-%1.png").arg(tab));
        const QPixmap dock = t.w->PicTool6->grab(QRect(0, 0, t.w->PicTool6->width(), 340));
        s.Save(dock.scaled(dock.size() * 2), QStringLiteral("palette-dock-dock%1.png").arg(tab));
    }
    s.Save(t.w->PicColorTools->grab().scaled(59 * 3, 331 * 3), QStringLiteral("palette-dock-palette.png"));
}

// A star made the cutting outline (its picture in the cut panel), and the
// numbering dialog a cut of five elements shows.
void CutPanelAndNumbering(Saver& s)
{
    ToolWindow t;
    const Shapes shapes = t.w->DesignCanvas().Page().Shapes();
    shapes.AddShape(ShapeTypes::kStar, 200, 200, 1200, 1000).Select();
    t.w->ImgTools_Click(3);
    CanvasCutter::SetOutLine();
    Settle();
    const QPixmap dock = t.w->PicTool6->grab(QRect(0, 0, t.w->PicTool6->width(), 340));
    s.Save(dock.scaled(dock.size() * 2), QStringLiteral("cut-panel.png"));
    FrmCutZuBH dlg(5, t.w.get());
    dlg.show();
    Settle();
    s.Save(dlg.grab(), QStringLiteral("FrmCutZuBH.png"));
}

} // namespace

int SaveScreenPictures(const QString& out)
{
    if (!QDir().mkpath(out)) {
        QTextStream(stderr) << "could not make " << out << '\n';
        return 1;
    }
    // The shipped data of the source tree (border styles, examples).
    qputenv("LUMIQUAD_DATA_DIR", QByteArrayLiteral(LQ_SOURCE_DATA_DIR));
    Saver s(out);
    MainWindowWithExample(s);
    TextDialogs(s);
    PageSetup(s);
    GroupTree(s);
    PaletteAndDock(s);
    CutPanelAndNumbering(s);
    return s.Failed() ? 1 : 0;
}
