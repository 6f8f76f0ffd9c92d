// The main window's toolbars, keys, zoom list, line-width spinner and the
// Insert, Format and View menus, offscreen, with scripted prompts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <memory>

#include "canvas/Canvas.h"
#include "canvas/view/CanvasView.h"
#include "core/MainCanvasObjects.h"
#include "foundation/ScriptedPrompts.h"
#include "core/SharedHelpers.h"
#include "core/zlDrawClass.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "mainwindow/widgets/frmMain.h"
#include "MainWindowFixture.h"
#include "core/zlToolsClass.h"
#include "ModalCatcher.h"

namespace {

class ToolbarsTest : public MainWindowFixture {
protected:
    // The window is made active and the canvas control given the focus, with events settled after
    // each step, so the key helpers below reach the canvas.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        QApplication::setActiveWindow(w.get());
        Settle();
        w->POLARDraw1->setFocus();
        Settle();
    }
    void TearDown() override
    {
        // ShowFrmAuto belongs to MainWindowHooks, not to the window. The hook set by one test is
        // cleared here so it cannot reach later tests.
        MainWindowFixture::TearDown();
        MainWindowHooks::ShowFrmAuto.Clear();
    }

    ::Shape AddBox(int32_t type, double x1, double y1, double x2, double y2)
    {
        return canvas().Page().Shapes().AddShape(type, x1, y1, x2, y2);
    }
    void Select(std::vector<int32_t> ids) { ::ShapeRange(&canvas(), std::move(ids)).Select(); }
    // A key pressed and let go on the control that has the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Keys go to the focused widget, as a real key would, and to the window only when nothing
        // has focus.
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : w.get(), key, mods);
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyPress(target ? target : w.get(), key, mods);
    }
    void Release(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyRelease(target ? target : w.get(), key, mods);
    }
    // The zoom that a fit gives, from the canvas itself.
    double FitZoom(int what)
    {
        // The fit is applied, the zoom read and the old zoom put back. The command under test thus
        // starts from the same zoom and is compared with the canvas's own fit.
        const double before = canvas().Zoom();
        canvas().Fit(what);
        const double z = canvas().Zoom();
        canvas().SetZoom(before);
        return z;
    }
    void Click(const char* key) { w->MainButton(QString::fromLatin1(key))->trigger(); }

};

} // namespace

TEST_F(ToolbarsTest, DrawingButtonsArmTheirTools)
{
    // The shape type and polygon kind are set to 77 and 9 before each button, values absent from
    // the table, so a −1 row shows the tool left them alone.
    const struct {
        const char* key;
        int32_t edit, shape, polygon;  // -1: the canvas's value kept
    } cases[] = {
        {"Select", 1, -1, -1}, {"EditPoint", 3, -1, -1}, {"Rototal", 2, -1, -1},
        {"Text", 4, 136, -1},  {"Line", 4, 20, -1},      {"Arc", 4, 0, 1},
        {"Round", 4, 3, -1},   {"JX", 4, 1, -1},         {"SJX", 4, 5, -1},
        {"Polay", 4, 0, 2},    {"LX", 4, 4, -1},         {"Free", 4, 0, 3},
    };
    // Select, EditPoint and Rototal set only the edit mode. The drawing tools in the table all set
    // 4, and the polygon-based ones pair shape type 0 with a polygon kind.
    for (const auto& c : cases) {
        canvas().SetDrawShapeType(77);
        canvas().SetPolygonKind(9);
        QAction* button = w->DrawButton(QString::fromLatin1(c.key));
        ASSERT_TRUE(button) << c.key;
        button->trigger();
        EXPECT_TRUE(button->isChecked()) << c.key;
        EXPECT_EQ(canvas().EditMode(), c.edit) << c.key;
        EXPECT_EQ(canvas().DrawShapeType(), c.shape == -1 ? 77 : c.shape) << c.key;
        EXPECT_EQ(canvas().PolygonKind(), c.polygon == -1 ? 9 : c.polygon) << c.key;
    }
}

TEST_F(ToolbarsTest, InsertMenuArmsTheShapes)
{
    const struct {
        const char* item;
        int32_t shape, polygon;
    } cases[] = {
        {"mnuDiamond", 4, -1},         {"mnuEllipse", 3, -1},       {"mnuHexagon", 9, -1},
        {"mnuIsoscelesTriangle", 5, 2}, {"mnuLArrow", 66, -1},      {"mnuOctagon", 10, -1},
        {"mnuParallelogram", 7, -1},   {"mnuPentagon", 56, -1},     {"mnuPlusSign", 11, -1},
        {"mnuRectangle", 1, -1},       {"mnuRightTriangle", 6, -1}, {"mnuRounded", 2, -1},
        {"mnuStar", 12, -1},           {"mnuTrapezoid", 8, -1},     {"mnuArc", 19, -1},
        {"mnuCurve", 0, 1},            {"mnuFreeform", 0, 2},       {"mnuLineLine", 20, -1},
        {"mnuScribble", 0, 3},         {"mnuPlaintext", 136, -1},
    };
    for (const auto& c : cases) {
        // Each item starts from main mode 0 and polygon kind 9, so a kept kind shows as 9.
        w->SetMainMode(0);
        canvas().SetPolygonKind(9);
        w->Action(QString::fromLatin1(c.item))->trigger();
        EXPECT_EQ(canvas().EditMode(), 4) << c.item;
        EXPECT_EQ(canvas().DrawShapeType(), c.shape) << c.item;
        EXPECT_EQ(canvas().PolygonKind(), c.polygon == -1 ? 9 : c.polygon) << c.item;
    }
    // Opening the sub-menu of lines arms the polygon tool already.
    w->SetMainMode(0);
    emit w->Menu(QStringLiteral("mnuPolygon"))->aboutToShow();
    EXPECT_EQ(canvas().EditMode(), 4);
    EXPECT_EQ(canvas().DrawShapeType(), 0);
    EXPECT_EQ(canvas().PolygonKind(), 2);
}

TEST_F(ToolbarsTest, DrawingCommandLeavesTheCopyToolFirst)
{
    const ::Shape s = AddBox(1, 100, 100, 500, 400);
    Select({s.ID()});
    // The copy tool puts the canvas in edit mode 6. The drawing command has to end it before
    // arming the ellipse (shape 3).
    Tools().IsStartCopyTools(true);
    ASSERT_TRUE(Tools().IsCopyMode);
    ASSERT_EQ(canvas().EditMode(), 6);
    w->Action(QStringLiteral("mnuEllipse"))->trigger();
    EXPECT_FALSE(Tools().IsCopyMode);
    EXPECT_EQ(canvas().EditMode(), 4);
    EXPECT_EQ(canvas().DrawShapeType(), 3);
}

TEST_F(ToolbarsTest, ButtonsOfOtherCommandsRunTheirMenuItems)
{
    const struct {
        const char* key;
        const char* item;
        bool tree;
    } cases[] = {
        {"Cut", "mnuCut", false},       {"Copy", "mnuCopy", false},
        {"Paste", "mnuPaste", false},   {"Undo", "mnuUnDo", false},
        {"Redo", "mnuReDo", false},     {"ConvertToCurve", "mnuConvertToCurve", false},
        {"Group", "mnuGroup", false},   {"UnGroup", "mnuUngroup", false},
        {"Lock", "mnuLock", false},     {"UnLock", "mnuAllUnlock", false},
        {"Auto", "mnuAutoAdd", false},  {"EYEX", "mnuHide", true},
        {"EYE", "mnuShow", true},       {"LOCK", "mnuLock", true},
    };
    // The arrangement window is there (its command is disabled without it).
    MainWindowHooks::ShowFrmAuto.Set([](QWidget*) {});
    // UpdateHookCommands rereads the hooks, so the Auto command is enabled before its button is
    // pressed.
    w->UpdateHookCommands();
    for (const auto& c : cases) {
        // The spy counts triggers of the menu action itself, so each button must run its menu
        // command exactly once. Tree buttons and main-toolbar buttons are looked up separately.
        QSignalSpy spy(w->Action(QString::fromLatin1(c.item)), &QAction::triggered);
        const QString key = QString::fromLatin1(c.key);
        (c.tree ? w->TreeButton(key) : w->MainButton(key))->trigger();
        EXPECT_EQ(spy.count(), 1) << c.key;
    }
}

TEST_F(ToolbarsTest, StackingButtonsNeedASelection)
{
    const ::Shape a = AddBox(1, 100, 100, 500, 400);
    const ::Shape b = AddBox(3, 200, 200, 600, 500);
    // With nothing selected, the first click only prompts. The stack is then read by index, and
    // item 2 is the top of the two shapes.
    Click("SendToTop");
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("请选择元件!")});
    const ::Shapes shapes = canvas().Page().Shapes();
    Select({a.ID()});
    Click("SendToTop");
    EXPECT_EQ(shapes.Item(2).ID(), a.ID());
    Click("SendToBotton");
    EXPECT_EQ(shapes.Item(1).ID(), a.ID());
    Click("SendUp");
    EXPECT_EQ(shapes.Item(2).ID(), a.ID());
    Click("SendDown");
    EXPECT_EQ(shapes.Item(1).ID(), a.ID());
    EXPECT_EQ(shapes.Item(2).ID(), b.ID());
    // Only the first click prompted, since the later clicks all had a selection.
    EXPECT_EQ(prompts->Messages().size(), 1);
}

TEST_F(ToolbarsTest, UnlockButtonUnlocksTheSelection)
{
    const ::Shape a = AddBox(1, 100, 100, 500, 400);
    const ::Shape b = AddBox(3, 200, 200, 600, 500);
    a.Protection().SetLocked(true);
    b.Protection().SetLocked(true);
    // With nothing selected, UNLOCK leaves every lock in place. Once a is selected, only a is
    // unlocked.
    w->TreeButton(QStringLiteral("UNLOCK"))->trigger();  // nothing selected
    EXPECT_TRUE(a.Protection().Locked());
    Select({a.ID()});
    w->TreeButton(QStringLiteral("UNLOCK"))->trigger();
    EXPECT_FALSE(a.Protection().Locked());
    EXPECT_TRUE(b.Protection().Locked());
}

TEST_F(ToolbarsTest, ZoomButtonsStepWithin10To10000)
{
    const struct {
        double from;
        const char* key;
        double to;
    } cases[] = {
        {995, "ZoomIn", 1005}, {990, "ZoomIn", 1000}, {100, "ZoomIn", 110}, {2000, "ZoomIn", 2200},
        {15, "ZoomOut", 15},  {20, "ZoomOut", 10},   {100, "ZoomOut", 90},
    };
    for (const auto& c : cases) {
        canvas().SetZoom(c.from);
        Click(c.key);
        EXPECT_DOUBLE_EQ(canvas().Zoom(), c.to) << c.key << " at " << c.from;
    }
}

TEST_F(ToolbarsTest, FitCommandsOfTheMenuAndTheDropDown)
{
    const ::Shape s = AddBox(1, 100, 100, 300, 200);
    Select({s.ID()});
    const struct {
        const char* item;
        const char* dropDown;  // entry of the fit button's menu, or null
        int fit;
    } cases[] = {
        {"mnuFitToPage", "FitToPage", 0},
        {"mnuFitToSelection", "FitToSelect", 1},
        {"mnuFitToHeight", "FitToHeight", 3},
        {"mnuFitToWidth", "FitToWidth", 2},
    };
    // The fit button carries a drop-down whose entries are told apart by their data strings.
    QMenu* dropDown = w->MainButton(QStringLiteral("FitToPage"))->menu();
    ASSERT_TRUE(dropDown);
    for (const auto& c : cases) {
        const double expected = FitZoom(c.fit);
        // Resetting to 777 before each route means a command that did nothing would leave 777 in
        // place.
        canvas().SetZoom(777);
        w->Action(QString::fromLatin1(c.item))->trigger();
        EXPECT_DOUBLE_EQ(canvas().Zoom(), expected) << c.item;
        canvas().SetZoom(777);
        for (QAction* a : dropDown->actions())
            if (a->data().toString() == QLatin1String(c.dropDown))
                a->trigger();
        EXPECT_DOUBLE_EQ(canvas().Zoom(), expected) << c.dropDown;
    }
    canvas().SetZoom(777);
    Click("FitToPage");
    EXPECT_DOUBLE_EQ(canvas().Zoom(), FitZoom(0));

    // Centring is compared with the canvas's own CenterPage from the same scroll start of −5000.
    canvas().SetScrollX(-5000);
    w->Action(QStringLiteral("mnuCenterPage"))->trigger();
    const double x = canvas().ScrollX();
    canvas().SetScrollX(-5000);
    canvas().CenterPage();
    EXPECT_DOUBLE_EQ(x, canvas().ScrollX());
}

TEST_F(ToolbarsTest, RulersAndScrollBarsToggle)
{
    QAction* rulers = w->Action(QStringLiteral("mnuRulers"));
    QAction* scroll = w->Action(QStringLiteral("mnuScroll"));
    // The first trigger turns both rulers and both scroll bars off and unchecks the items, so they
    // start shown. A second trigger brings them back.
    rulers->trigger();
    EXPECT_FALSE(canvas().RulerA());
    EXPECT_FALSE(canvas().RulerB());
    EXPECT_FALSE(rulers->isChecked());
    scroll->trigger();
    EXPECT_FALSE(canvas().ScrollBarA());
    EXPECT_FALSE(canvas().ScrollBarB());
    EXPECT_FALSE(scroll->isChecked());
    rulers->trigger();
    scroll->trigger();
    EXPECT_TRUE(canvas().RulerA() && canvas().RulerB() && rulers->isChecked());
    EXPECT_TRUE(canvas().ScrollBarA() && canvas().ScrollBarB() && scroll->isChecked());
}

TEST_F(ToolbarsTest, ArrowKeysMoveTheSelection)
{
    const ::Shape a = AddBox(1, 1000, 1000, 1500, 1400);
    const ::Shape b = AddBox(1, 3000, 1000, 3500, 1400);
    Settle();
    // isChange is cleared so the check below shows that a key with nothing selected marks nothing
    // as changed.
    Draw().isChange = false;
    Key(Qt::Key_Left);  // nothing selected
    EXPECT_EQ(a.X1(), 1000);
    EXPECT_FALSE(Draw().isChange);

    Select({a.ID()});
    // Plain and Shift arrows move by 100, Ctrl arrows by 10. Across the rows, x runs 1000 → 900 →
    // 910 → 900 and y runs 1000 → 900 → 910 → 1010.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        double x, y;
    } steps[] = {
        {Qt::Key_Left, Qt::NoModifier, 900, 1000},
        {Qt::Key_Up, Qt::NoModifier, 900, 900},
        {Qt::Key_Right, Qt::ControlModifier, 910, 900},
        {Qt::Key_Down, Qt::ControlModifier, 910, 910},
        {Qt::Key_Down, Qt::ShiftModifier, 910, 1010},
        {Qt::Key_Left, Qt::ControlModifier, 900, 1010},
    };
    for (const auto& s : steps) {
        Key(s.key, s.mods);
        EXPECT_EQ(a.X1(), s.x) << s.key;
        EXPECT_EQ(a.Y1(), s.y) << s.key;
    }
    EXPECT_TRUE(Draw().isChange);
    // b is not selected and stays put. LastKeyCode is back to 0 once the key is released.
    EXPECT_EQ(b.X1(), 3000);
    EXPECT_EQ(b.Y1(), 1000);
    EXPECT_EQ(w->LastKeyCode, 0);
}

TEST_F(ToolbarsTest, EnterNumbersOneElementOrSeveral)
{
    const ::Shape a = AddBox(1, 1000, 1000, 1500, 1400);
    const ::Shape b = AddBox(1, 3000, 1000, 3500, 1400);
    Settle();
    const struct {
        std::vector<int32_t> selection;
        const char* dialog;
    } cases[] = {
        {{}, ""},
        {{a.ID()}, "分组编号"},
        {{a.ID(), b.ID()}, "自动编号"},
    };
    for (const auto& k : cases) {
        Select(k.selection);
        // ModalCatcher records the title of the modal dialog that opens. Numbering one element
        // opens one dialog and several elements another, while no selection opens nothing and the
        // expected title stays empty.
        ModalCatcher dialog;
        Key(Qt::Key_Return);
        Settle();
        EXPECT_EQ(dialog.title, QString::fromUtf8(k.dialog)) << k.selection.size() << " selected";
    }
}

TEST_F(ToolbarsTest, KeysAAndSFitThePageAndTheSelection)
{
    const ::Shape s = AddBox(1, 100, 100, 300, 200);
    Select({s.ID()});
    canvas().SetZoom(777);
    // A fits the page (fit 0) and Shift+S fits the selection (fit 1).
    Key(Qt::Key_A);
    EXPECT_DOUBLE_EQ(canvas().Zoom(), FitZoom(0));
    canvas().SetZoom(777);
    Key(Qt::Key_S, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(canvas().Zoom(), FitZoom(1));
    // Menu shortcuts win: Ctrl+A selects all and does not fit the page.
    canvas().SetZoom(777);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(canvas().Zoom(), 777);
}

TEST_F(ToolbarsTest, AltStepsTheZoomToTheNearestEntry)
{
    const ::Shape s = AddBox(1, 1000, 1000, 1500, 1400);
    Select({s.ID()});
    canvas().SetZoom(315);
    // Alt moves 315 to the nearest entry, and the tie with 300 goes to 330 at index 16.
    // LastKeyCode holds 18, the Windows code for Alt, and the focus moves to the zoom list.
    Press(Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(w->AltZoomActive);
    EXPECT_EQ(w->LastKeyCode, 18);
    EXPECT_EQ(QApplication::focusWidget(), w->CmbSzoom);
    EXPECT_EQ(w->CmbSzoom->currentText(), QStringLiteral("330"));
    EXPECT_DOUBLE_EQ(canvas().Zoom(), 330);
    // While it is on the arrow keys leave the selection where it is.
    Press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(s.X1(), 1000);
    // Releasing the key ends the Alt zoom, clears the key code and returns the focus to the
    // canvas.
    Release(Qt::Key_Left, Qt::AltModifier);
    EXPECT_FALSE(w->AltZoomActive);
    EXPECT_EQ(w->LastKeyCode, 0);
    EXPECT_EQ(QApplication::focusWidget(), w->POLARDraw1);
}

TEST_F(ToolbarsTest, ChoosingAZoomInTheListZooms)
{
    canvas().SetZoom(100);
    const int i = w->CmbSzoom->findText(QStringLiteral("250"));
    w->CmbSzoom->setCurrentIndex(i);
    // QComboBox emits activated only for a user's choice, so the test emits it after setting the
    // index.
    emit w->CmbSzoom->activated(i);
    EXPECT_DOUBLE_EQ(canvas().Zoom(), 250);
}

TEST_F(ToolbarsTest, SpinnerSetsTheLineWidthOfTheSelection)
{
    EXPECT_EQ(w->UpDown6->minimum(), 0);
    EXPECT_EQ(w->UpDown6->maximum(), 255);
    const ::Shape a = AddBox(1, 100, 100, 500, 400);
    const ::Shape b = AddBox(1, 600, 100, 900, 400);
    const double widthB = b.Line().Width();
    const int32_t defaultWidth = Draw().LineWidth;
    // The line width is applied on mouse release. With nothing selected the default stays. With a
    // selected, 3 becomes 30 for a, for Draw().LineWidth and for new shapes, and b keeps its
    // width.
    w->UpDown6->setValue(3);
    QTest::mouseRelease(w->UpDown6, Qt::LeftButton);  // nothing selected
    EXPECT_EQ(Draw().LineWidth, defaultWidth);

    Select({a.ID()});
    QTest::mouseRelease(w->UpDown6, Qt::LeftButton);
    EXPECT_EQ(a.Line().Width(), 30);
    EXPECT_EQ(b.Line().Width(), widthB);
    EXPECT_EQ(Draw().LineWidth, 30);
    EXPECT_EQ(canvas().NewShapeDefaults().line.width, 30);
}

TEST_F(ToolbarsTest, SolidFill)
{
    const ::Shape s = AddBox(1, 100, 100, 500, 400);
    // The fill starts off unlike the solid result, so each change shows.
    s.SetFilled(false);
    s.Fill().SetFillType(2);
    s.Fill().SetColor(0x123456);
    w->Action(QStringLiteral("mnuSolid"))->trigger();
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("请选择元件!")});

    Select({s.ID()});
    // A nullopt answer is a cancelled colour dialog. The recorded call shows the dialog was asked,
    // and the shape stays unfilled with type 2.
    prompts->colorAnswers.push_back(std::nullopt);  // Cancel changes nothing
    w->Action(QStringLiteral("mnuSolid"))->trigger();
    ASSERT_EQ(prompts->calls.back().kind, ScriptedPrompts::Call::Kind::Color);
    EXPECT_FALSE(s.Filled());
    EXPECT_EQ(s.Fill().FillType(), 2);
    EXPECT_EQ(s.Fill().Color(), 0x123456);

    prompts->colorAnswers.push_back(0x00FF00u);
    // A chosen colour makes the fill solid: filled on, type 0, and the colour as picked.
    w->Action(QStringLiteral("mnuSolid"))->trigger();
    EXPECT_TRUE(s.Filled());
    EXPECT_EQ(s.Fill().FillType(), 0);
    EXPECT_EQ(s.Fill().Color(), 0x00FF00);
}

TEST_F(ToolbarsTest, FontNeedsATextAndTextIsEditedInPlace)
{
    const ::Shape box = AddBox(1, 100, 100, 500, 400);
    const ::Shape text = canvas().Page().Shapes().AddText(QStringLiteral("OPEN"), 600, 100);
    w->Action(QStringLiteral("mnuEditFont"))->trigger();
    w->Action(QStringLiteral("mnuEditText"))->trigger();
    EXPECT_EQ(prompts->Messages(), (QStringList{QStringLiteral("请选择元件!"), QStringLiteral("请选择元件!")}));

    Select({box.ID()});
    // The font command refuses a non-text selection with a warning under the program title.
    w->Action(QStringLiteral("mnuEditFont"))->trigger();
    EXPECT_EQ(prompts->Messages().last(), QStringLiteral("只能选择文本框!"));
    EXPECT_EQ(prompts->calls.back().title, QStringLiteral("LumiquadCAD 2004"));
    EXPECT_EQ(prompts->calls.back().icon, Prompts::Icon::Warning);

    Select({text.ID()});
    {
        ModalCatcher font;
        w->Action(QStringLiteral("mnuEditFont"))->trigger();
        EXPECT_EQ(font.title, QStringLiteral("字体"));
    }
    // The Tools menu's entry edits the text in place too; the keys then
    // belong to the editor.
    w->Action(QStringLiteral("mnuAddText"))->trigger();
    Settle();
    // Edit mode −1 marks the in-place editor. A and Left then neither fit the page nor move the
    // text, and no new prompt appears.
    EXPECT_EQ(canvas().EditMode(), -1);
    canvas().SetZoom(777);
    Key(Qt::Key_A);
    Key(Qt::Key_Left);
    EXPECT_DOUBLE_EQ(canvas().Zoom(), 777);
    EXPECT_EQ(text.X1(), 600);
    EXPECT_EQ(prompts->Messages().size(), 3);
}
