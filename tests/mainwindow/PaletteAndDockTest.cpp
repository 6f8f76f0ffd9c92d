// The colour palette and the tool dock of the main window: the palette's
// hit test and colour table without a window, then the palette, the dock's
// tabs and its copy and cut panels offscreen with scripted prompts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/view/CanvasView.h"
#include "canvas/model/ShapeTypes.h"
#include "core/MainWindowHost.h"
#include "foundation/ScriptedPrompts.h"
#include "core/SharedHelpers.h"
#include "core/widgets/zlButton.h"
#include "core/zlDrawClass.h"
#include "core/zlFilesClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/widgets/ColorPaletteBox.h"
#include "mainwindow/DockRules.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "mainwindow/PaletteGrid.h"
#include "mainwindow/widgets/ToolDock.h"
#include "mainwindow/widgets/frmMain.h"
#include "MainWindowFixture.h"
#include "MainWindowTestSession.h"
#include "core/zlToolsClass.h"

namespace {

// ---- the palette's surface, without a window

TEST(PaletteGrid, HitTestFollowsThePointer)
{
    struct Move {
        double x, y;
        int column, row;  // the cell under the pointer afterwards (0, 0: none)
    };
    struct Case {
        const char* what;
        std::vector<Move> moves;
    };
    const Case cases[] = {
        {"cell centres", {{13, 40, 1, 1}, {30, 108, 2, 5}, {47, 295, 3, 16}}},
        {"a gap keeps the axis it crosses",
         {{13, 40, 1, 1}, {21, 40, 1, 1}, {22, 48, 1, 1}, {24, 49, 2, 1}, {24, 50, 2, 2}}},
        {"entering through a gap names no cell", {{21, 40, 0, 0}, {13, 48, 0, 0}, {13, 51, 1, 2}}},
        {"the area's edges",
         {{6, 33, 1, 1}, {54, 302, 3, 16}, {54, 303, 0, 0}, {55, 302, 0, 0}, {5.9, 40, 0, 0}, {13, 32.6, 0, 0}}},
        {"halves round to even", {{20.5, 40, 1, 1}, {22.5, 40, 1, 1}, {23.5, 40, 2, 1}}},
        {"leaving clears the hover", {{47, 295, 3, 16}, {30, 320, 0, 0}, {30, 10, 0, 0}}},
    };
    for (const Case& c : cases) {
        PaletteGrid g;
        for (const Move& m : c.moves) {
            g.HitTest(m.x, m.y);
            EXPECT_EQ(g.PaletteColumn, m.column) << c.what << " at " << m.x << ", " << m.y;
            EXPECT_EQ(g.PaletteRow, m.row) << c.what << " at " << m.x << ", " << m.y;
            if (m.column != 0) {
                EXPECT_EQ(g.SelectColor, PaletteGrid::SelectColorRect(m.column, m.row));
            }
        }
    }
    // The frame stays on the last cell when the pointer leaves the cells.
    PaletteGrid g;
    g.HitTest(30, 108);
    g.HitTest(100, 108);
    EXPECT_EQ(g.SelectColor, QRect(21, 99, 18, 18));
}

TEST(PaletteGrid, SurfaceShowsTheColourTable)
{
    // Red in the low byte: FF0000 written red first is 255.
    EXPECT_EQ(PaletteGrid::CellColor(1, 4), 0x0000FF);
    EXPECT_EQ(PaletteGrid::CellColor(3, 9), 0xFF0000);
    EXPECT_EQ(PaletteGrid::CellColor(2, 1), 0xC0E0FF);
    EXPECT_EQ(PaletteGrid::CellColor(1, 1), 0xE0E0E0);
    EXPECT_EQ(PaletteGrid::CellColor(3, 16), 0);
    EXPECT_EQ(PaletteGrid::CellColor(4, 1), -1);
    EXPECT_EQ(PaletteGrid::CellColor(1, 17), -1);

    const QImage img = ColorPaletteBox::SurfacePicture();
    ASSERT_EQ(img.size(), QSize(59, 331));
    for (int r = 1; r <= 16; ++r) {
        for (int c = 1; c <= 3; ++c) {
            const QPoint p = PaletteGrid::CellCentre(c, r);
            EXPECT_TRUE(PaletteGrid::CellRect(c, r).contains(p));
            if (PaletteGrid::IsNoColorCell(c, r))
                continue;  // "无" is written over its centre
            const QRgb px = img.pixel(p);
            const int32_t colour = qRed(px) | (qGreen(px) << 8) | (qBlue(px) << 16);
            EXPECT_EQ(colour, PaletteGrid::CellColor(c, r)) << c << ", " << r;
        }
    }
}

// ---- the window

class PaletteAndDockTest : public MainWindowFixture {
protected:
    // Elements drawn, the project then counted as unchanged.
    std::vector<int32_t> Project(int n)
    {
        std::vector<int32_t> ids;
        for (int i = 0; i < n; ++i)
            ids.push_back(Element(300.0 * i, 2, i + 1));
        Grouping().ReMakNameTab(shapes());
        Settle();
        Draw().isChange = false;
        Files().InitChange();
        return ids;
    }
    // The pointer moved over a widget with no button held.
    static void Hover(QWidget* target, QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(target, &move);
    }
    void ClickCell(int column, int row, Qt::MouseButton button)
    {
        Hover(w->PicColorTools, PaletteGrid::CellCentre(column, row));
        QTest::mouseClick(w->PicColorTools, button, {}, PaletteGrid::CellCentre(column, row));
        Settle();
    }
    void PressSwatch(int index)
    {
        QTest::mouseClick(w->PicColorTools, Qt::LeftButton, {}, PaletteGrid::SwatchRect(index).center());
    }
    // A release on the other-colour label with no move before it, as when
    // the pointer jumps there from the cells.
    void ReleaseOnOtherColor(Qt::MouseButton button)
    {
        const QPointF at(10, 7);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->LabOtherColor->mapToGlobal(at), button, button, {});
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->LabOtherColor->mapToGlobal(at), button, {}, {});
        QCoreApplication::sendEvent(w->LabOtherColor, &press);
        QCoreApplication::sendEvent(w->LabOtherColor, &release);
        Settle();
    }
    void ClickTab(int i)
    {
        QTest::mouseClick(w->ImgTools[static_cast<size_t>(i)], Qt::LeftButton);
        Settle();
    }
    int OpenPanel()
    {
        int open = 0;
        for (int i = 1; i <= 3; ++i)
            if (w->PicTools[static_cast<size_t>(i)]->isVisible())
                open = open == 0 ? i : -1;
        return open;
    }
};

} // namespace

TEST_F(PaletteAndDockTest, LeftButtonColoursLinesRightButtonFills)
{
    const std::vector<int32_t> ids = Project(3);
    for (int32_t id : ids) {
        shapes().ItemByID(id).SetLineVisible(false);
        shapes().ItemByID(id).SetFilled(false);
    }
    Select({ids[0], ids[2]});
    Settle();
    Draw().isChange = false;
    Files().InitChange();

    // Blue (row 9, column 3) with the line swatch active.
    ClickCell(3, 9, Qt::LeftButton);
    EXPECT_EQ(Draw().LineColor, 0xFF0000);
    for (int32_t id : {ids[0], ids[2]}) {
        EXPECT_TRUE(shapes().ItemByID(id).LineVisible());
        EXPECT_EQ(shapes().ItemByID(id).Line().Color(), 0xFF0000);
        EXPECT_FALSE(shapes().ItemByID(id).Filled());
    }
    EXPECT_FALSE(shapes().ItemByID(ids[1]).LineVisible()) << "not selected";
    EXPECT_TRUE(Files().isChange()) << "a palette colour changes the project";

    // The right button fills, whichever swatch is active.
    const int32_t fillBefore = shapes().ItemByID(ids[0]).Fill().Color();
    ClickCell(1, 4, Qt::RightButton);
    EXPECT_EQ(Draw().Fcolor, 0x0000FF);
    EXPECT_EQ(Draw().LineColor, 0xFF0000);
    for (int32_t id : {ids[0], ids[2]}) {
        EXPECT_TRUE(shapes().ItemByID(id).Filled());
        EXPECT_EQ(shapes().ItemByID(id).Fill().Color(), 0x0000FF);
        EXPECT_EQ(shapes().ItemByID(id).Line().Color(), 0xFF0000);
    }
    EXPECT_NE(fillBefore, 0x0000FF);

    // With the fill swatch active the left button fills too.
    PressSwatch(2);
    EXPECT_FALSE(Draw().B_lineColor);
    ClickCell(2, 3, Qt::LeftButton);
    EXPECT_EQ(shapes().ItemByID(ids[0]).Fill().Color(), PaletteGrid::CellColor(2, 3));
    EXPECT_EQ(shapes().ItemByID(ids[0]).Line().Color(), 0xFF0000);
    PressSwatch(1);
    EXPECT_TRUE(Draw().B_lineColor);

    // Nothing selected: only the default colour changes.
    Select({});
    Settle();
    Draw().isChange = false;
    Files().InitChange();
    ClickCell(1, 3, Qt::LeftButton);
    EXPECT_EQ(Draw().LineColor, PaletteGrid::CellColor(1, 3));
    EXPECT_EQ(shapes().ItemByID(ids[0]).Line().Color(), 0xFF0000);
    EXPECT_FALSE(Files().isChange());
    // A release outside the cells does nothing.
    QTest::mouseClick(w->PicColorTools, Qt::LeftButton, {}, QPoint(30, 304));
    EXPECT_EQ(Draw().LineColor, PaletteGrid::CellColor(1, 3));
}

TEST_F(PaletteAndDockTest, NoColourCellSwitchesLinesOrFillsOff)
{
    struct Case {
        int swatch;
        Qt::MouseButton button;
        bool fill;
    };
    const Case cases[] = {{1, Qt::LeftButton, false}, {2, Qt::LeftButton, true}, {1, Qt::RightButton, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swatch * 10 + (c.button == Qt::RightButton));
        const std::vector<int32_t> ids = Project(1);
        const Shape s = shapes().ItemByID(ids[0]);
        s.SetLineVisible(true);
        s.SetFilled(true);
        const int32_t line = s.Line().Color();
        const int32_t fill = s.Fill().Color();
        Select(ids);
        PressSwatch(c.swatch);
        ClickCell(1, 1, c.button);
        EXPECT_EQ(s.Filled(), !c.fill);
        EXPECT_EQ(s.LineVisible(), c.fill);
        // The colours stay; the default of the kind becomes E0E0E0.
        EXPECT_EQ(s.Line().Color(), line);
        EXPECT_EQ(s.Fill().Color(), fill);
        EXPECT_EQ(c.fill ? Draw().Fcolor : Draw().LineColor, 0xE0E0E0);
        EXPECT_TRUE(Files().isChange());
        s.Delete();
        Settle();
    }
}

TEST_F(PaletteAndDockTest, OtherColourIsAlwaysAColour)
{
    const std::vector<int32_t> ids = Project(1);
    const Shape s = shapes().ItemByID(ids[0]);
    Select(ids);

    // The pointer rested on "无" and jumped onto the label: the label's
    // colour colours the lines, it does not switch them off.
    Hover(w->PicColorTools, PaletteGrid::CellCentre(1, 1));
    ASSERT_EQ(w->PicColorTools->Grid().PaletteColumn, 1);
    ASSERT_EQ(w->PicColorTools->Grid().PaletteRow, 1);
    ReleaseOnOtherColor(Qt::LeftButton);
    EXPECT_TRUE(s.LineVisible());
    EXPECT_EQ(s.Line().Color(), PaletteGrid::kOtherColorStart);
    EXPECT_EQ(Draw().LineColor, PaletteGrid::kOtherColorStart);
    EXPECT_EQ(w->LabOtherColor->toolTip(), QStringLiteral("更多颜色按右键"));

    // The right button asks for the colour first; the label keeps it.
    prompts->colorAnswers.push_back(0x123456);
    ReleaseOnOtherColor(Qt::RightButton);
    ASSERT_EQ(prompts->calls.size(), 1u);
    EXPECT_EQ(prompts->calls[0].text, QString::number(PaletteGrid::kOtherColorStart)) << "the dialog starts there";
    EXPECT_EQ(w->PicColorTools->OtherColor(), 0x123456);
    EXPECT_EQ(s.Line().Color(), 0x123456);

    // Cancelled with the fill swatch active: the label's colour, unchanged,
    // goes to the fill.
    PressSwatch(2);
    ReleaseOnOtherColor(Qt::RightButton);
    EXPECT_EQ(w->PicColorTools->OtherColor(), 0x123456);
    EXPECT_TRUE(s.Filled());
    EXPECT_EQ(s.Fill().Color(), 0x123456);
    EXPECT_EQ(Draw().Fcolor, 0x123456);
}

TEST_F(PaletteAndDockTest, TabsOpenAndCloseTheDockAndDriveTheCopyTool)
{
    const std::vector<int32_t> ids = Project(1);
    struct Step {
        int tab;          // 1..3, or 0 for the close button
        bool selected;    // something selected before the click
        int32_t zlType;   // afterwards
        int width;        // pixels
        bool copyTool;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"the copy tab twice", {{2, true, 2, 133, true}, {2, true, 0, 20, false}}},
        {"the copy tool stays while the tree opens",
         {{2, true, 2, 133, true}, {1, true, 1, 173, true}, {1, true, 0, 20, false}}},
        {"nothing selected", {{2, false, 2, 133, false}, {1, false, 1, 173, false}, {1, false, 0, 20, false}}},
        {"the cut panel ends it", {{2, true, 2, 133, true}, {3, true, 3, 133, false}, {3, true, 0, 20, false}}},
        {"the close button ends it", {{2, true, 2, 133, true}, {0, true, 0, 20, false}}},
        {"closing the tree leaves a tool off", {{1, true, 1, 173, false}, {1, true, 0, 20, false}}},
    };
    for (const Case& c : cases) {
        for (const Step& s : c.steps) {
            SCOPED_TRACE(std::string(c.what) + ", tab " + std::to_string(s.tab));
            Select(s.selected ? ids : std::vector<int32_t>{});
            if (s.tab != 0) {
                ClickTab(s.tab);
            } else {
                Hover(w->PicZD, QPoint(8, 8));
                EXPECT_EQ(w->PicTool6->CloseFace(), 1);
                QTest::mouseClick(w->PicZD, Qt::LeftButton, {}, QPoint(8, 8));
                Settle();
                EXPECT_EQ(w->PicTool6->CloseFace(), 2);
            }
            EXPECT_EQ(Tools().zlType, s.zlType);
            EXPECT_EQ(w->PicTool6->width(), s.width);
            EXPECT_EQ(OpenPanel(), s.zlType);
            EXPECT_EQ(w->PicZD->isVisible(), s.zlType != 0);
            EXPECT_EQ(Tools().IsCopyMode, s.copyTool);
            EXPECT_EQ(canvas().EditMode() == 6, s.copyTool);
            // The canvas takes what the dock leaves.
            EXPECT_EQ(w->POLARDraw1->geometry().right() + 1, w->PicTool6->geometry().left());
        }
        ASSERT_EQ(Tools().zlType, 0) << c.what;
        if (Tools().IsCopyMode)
            Tools().IsStartCopyTools(false);
    }

    // Resizing the window keeps the tree's width and refits the tree.
    ClickTab(1);
    w->resize(w->width() + 40, w->height() - 60);
    Settle();
    EXPECT_EQ(w->PicTool6->width(), 173);
    const QRect panel = w->PicTools[1]->geometry();
    EXPECT_EQ(panel, QRect(5, 24, 173 - 19 - 6, w->PicTool6->height() - 4 - 27));
    EXPECT_EQ(w->TreeView1->geometry().left(), 3);
    EXPECT_EQ(w->TreeView1->geometry().right(), panel.width() - 3);
    EXPECT_EQ(w->TreeView1->geometry().bottom(), panel.height() - 3);
}

TEST_F(PaletteAndDockTest, CopyPanelCallsTheCopyToolAndMirrors)
{
    const std::vector<int32_t> ids = Project(1);  // x 0 .. 200
    Select(ids);
    ClickTab(2);
    std::vector<std::vector<int32_t>> guides;
    frmMain::ShowCopyPointHook.Set(
        [&](int32_t x, int32_t y, bool reload, int shift) { guides.push_back({x, y, reload, shift}); });
    std::vector<int32_t> copies;
    frmMain::StartAutoCopyHook.Set([&](int32_t t) { copies.push_back(t); });

    EXPECT_EQ(Tools().StartP, 5);
    EXPECT_TRUE(w->OptStartP[4]->isChecked());
    EXPECT_EQ(w->TxtCopySpace->text(), QStringLiteral("10"));
    EXPECT_EQ(w->TxtCopyRoto->text(), QStringLiteral("5"));
    // The top-right start point: column 2, row 0.
    QTest::mouseClick(w->OptStartP[6], Qt::LeftButton);
    EXPECT_EQ(Tools().StartP, 7);
    EXPECT_EQ(guides, (std::vector<std::vector<int32_t>>{{0, 0, 1, 0}}));
    for (int i : {0, 3, 2, 1})
        emit w->ButtonCopy[static_cast<size_t>(i)]->Click();
    EXPECT_EQ(copies, (std::vector<int32_t>{0, 3, 2, 1}));

    // Mirror to the left 10 cm (100 page units) away.
    emit w->ButtonJX[1]->Click();
    Settle();
    ASSERT_EQ(shapes().Count(), 2);
    const Shape copy = shapes().Item(2);
    EXPECT_DOUBLE_EQ(std::min(copy.X1(), copy.X2()), -300);
    EXPECT_DOUBLE_EQ(std::max(copy.X1(), copy.X2()), -100);
    // Moved only, 2.5 cm away upward: the element itself, no copy.
    Select(ids);
    w->TxtCopySpace->setText(QStringLiteral("2.5厘米"));
    w->ChkIsOnlyMove->setChecked(true);
    emit w->ButtonJX[3]->Click();
    Settle();
    EXPECT_EQ(shapes().Count(), 2);
    const Shape moved = shapes().ItemByID(ids[0]);
    EXPECT_DOUBLE_EQ(std::min(moved.Y1(), moved.Y2()), -125);
    EXPECT_DOUBLE_EQ(std::max(moved.Y1(), moved.Y2()), 75);
    // A spacing too large for page units mirrors nothing.
    w->TxtCopySpace->setText(QStringLiteral("1e30"));
    emit w->ButtonJX[2]->Click();
    EXPECT_DOUBLE_EQ(std::max(moved.Y1(), moved.Y2()), 75);
    EXPECT_DOUBLE_EQ(std::min(moved.X1(), moved.X2()), 0);
}

TEST_F(PaletteAndDockTest, DeletingTheOutlineGoesThroughTheEditMenusDelete)
{
    const std::vector<int32_t> ids = Project(3);
    ClickTab(3);
    int setOutline = 0;
    frmMain::SetOutLineHook.Set([&] { ++setOutline; });
    std::vector<int32_t> cut;
    frmMain::StartCutHook.Set([&](const Selection& ps) { cut = ps.ShapeRange().IDs(); });
    w->UpdateHookCommands();
    Select({ids[0]});
    emit w->zlButton1->Click();
    EXPECT_EQ(setOutline, 1);
    QTest::mouseClick(w->CmdStartCut, Qt::LeftButton);
    EXPECT_EQ(cut, std::vector<int32_t>{ids[0]});

    // ids[1] is the outline; ids[0] and ids[2] are selected.
    Tools().OutLine = ids[1];
    QPixmap picture(40, 20);
    picture.fill(Qt::white);
    w->ImgLK->setPixmap(picture);
    QTest::mouseClick(w->Image2, Qt::LeftButton);
    EXPECT_EQ(Selected(), std::vector<int32_t>{ids[1]});
    Select({ids[0], ids[2]});
    Grouping().Defzu = 2;
    Grouping().DefHao = 9;

    QTest::mouseClick(w->Image1, Qt::LeftButton);
    Settle();
    EXPECT_FALSE(shapes().ItemByID(ids[1]).IsValid());
    EXPECT_EQ(Tools().OutLine, 0) << "no stale outline";
    EXPECT_TRUE(w->ImgLK->pixmap().isNull());
    EXPECT_EQ(Selected(), (std::vector<int32_t>{ids[0], ids[2]}));
    // The Edit menu's follow-ups: the lists, the tree, the next number.
    EXPECT_EQ(Grouping().GetCountForName(2, 2), 0);
    EXPECT_EQ(Grouping().DefHao, 4);
    EXPECT_TRUE(Files().isChange());
    w->AddTreeNow();
    ASSERT_EQ(w->TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(w->TreeView1->topLevelItem(0)->childCount(), 2);

    // The outline gone: selecting it only clears the picture.
    w->ImgLK->setPixmap(picture);
    QTest::mouseClick(w->ImgLK, Qt::LeftButton);
    EXPECT_TRUE(w->ImgLK->pixmap().isNull());
    EXPECT_EQ(Selected(), (std::vector<int32_t>{ids[0], ids[2]}));

    // The Edit menu's own delete of the outline clears the picture too.
    Tools().OutLine = ids[2];
    w->ImgLK->setPixmap(picture);
    Select({ids[2]});
    w->mnuDelete_Click();
    EXPECT_TRUE(w->ImgLK->pixmap().isNull());
}
