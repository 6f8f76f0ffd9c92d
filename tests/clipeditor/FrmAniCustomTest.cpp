// The clip editor window as a user meets it, offscreen: its controls, the
// channel controls of a single-colour group, the grid's zoom and numbering,
// the frame ruler, strokes, carrying blocks, the commands and closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include "FrmAniCustomFixture.h"
#include "clipeditor/ClipGridRules.h"
#include "clipeditor/widgets/ClipPicture.h"
#include "clipeditor/widgets/FrmAniCustom.h"

namespace {

TEST_F(FrmAniCustomTest, OpensWithItsControlsAndGrid)
{
    // The generator lights only lamp 2 of frame 3; its value 0x0000FF shows as pure red, so the
    // low byte of a colour value carries red.
    FrmAniCustom& w = OpenWindow(1, 20, 100, [](int32_t l, int32_t f) { return l == 2 && f == 3 ? 0x0000FF : 0; });
    EXPECT_EQ(w.windowTitle(), QStringLiteral("自定义动画片断编辑"));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(w.CmbPenLevel->currentText(), QStringLiteral("32级渐变笔"));
    // The shown text and the list entry differ by a space; the entry with the space sits at index
    // 6.
    EXPECT_EQ(w.CmbPenLevel->findText(QStringLiteral("32级 渐变笔")), 6);
    EXPECT_EQ(w.CmbPenMode->currentText(), QStringLiteral("混合绘图"));
    EXPECT_EQ(w.CmbZoom->currentText(), QStringLiteral("100% 缩放"));
    EXPECT_TRUE(w.CmbCannels->isEnabled());
    EXPECT_EQ(w.TbrMain->actions().size() - 3, 13);  // three gaps
    EXPECT_EQ(w.Action(QStringLiteral("Paste"))->toolTip(), QStringLiteral("粘帖"));
    EXPECT_TRUE(w.Action(QStringLiteral("Pen"))->isChecked());
    EXPECT_FALSE(On(w, "mnuUndo"));
    EXPECT_FALSE(On(w, "mnuCopy"));
    EXPECT_TRUE(w.PicTable->isEnabled());
    // Both bars start at -1, the position that shows the margin before lamp 1 and frame 1; the
    // margin pixel at (2, 2) must have the grid's background grey.
    EXPECT_EQ(w.HScr->minimum(), -1);
    EXPECT_EQ(w.VScr->value(), -1);
    // The lit cell shows red, the margin the grid's background.
    const QPoint lit = CellAt(w, 2, 3);
    EXPECT_EQ(QColor(w.PicTable->Image().pixel(lit)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(w.PicTable->Image().pixel(2, 2)), QColor(224, 224, 224));
    if (qEnvironmentVariableIsSet("LQ_GRAB_DIR"))
        w.grab().save(qEnvironmentVariable("LQ_GRAB_DIR") + QStringLiteral("/FrmAniCustom.png"));
}

// Group type 0 is single-colour: the channel controls open disabled and the channel count is 1
// from the start.
TEST_F(FrmAniCustomTest, SingleColourGroupKeepsChannelOne)
{
    FrmAniCustom& w = OpenWindow(0, 10, 20);
    EXPECT_FALSE(w.CmbCannels->isEnabled());
    EXPECT_FALSE(w.PicCannels->isEnabled());
    EXPECT_EQ(w.Doc.State.Channels, 1);
    // A click on the disabled picture must leave the count at 1.
    QTest::mouseClick(w.PicCannels, Qt::LeftButton);
    EXPECT_EQ(w.Doc.State.Channels, 1);
}

TEST_F(FrmAniCustomTest, ZoomAndRulerNumbering)
{
    // Widths follow 6 pixels per cell at 100 %, scaled and rounded: 66 % gives 3.96, taken as 4,
    // and 83 % gives 4.98, taken as 5.
    const std::pair<const char*, int> zooms[] = {{"50% 缩放", 3},   {"66% 缩放", 4},    {"83% 缩放", 5},
                                                 {"100% 缩放", 6},  {"150% 缩放", 9},   {"200% 缩放", 12},
                                                 {"300% 缩放", 18}, {"500% 缩放", 30},  {"1000% 缩放", 60},
                                                 {"3000% 缩放", 180}, {"5000% 缩放", 300}};
    for (const auto& [text, width] : zooms)
        EXPECT_EQ(ClipGridRules::CellWidthForZoom(QString::fromUtf8(text)), width) << text;
    EXPECT_EQ(ClipGridRules::ZoomList().size(), 11);
    // Narrow cells number only some lamps: width 3 numbers every 10th lamp, 18 every 2nd, 60 each
    // one.
    EXPECT_EQ(ClipGridRules::LampNumberStep(3), 10);   // 50 %
    EXPECT_EQ(ClipGridRules::LampNumberStep(18), 2);   // 300 %
    EXPECT_EQ(ClipGridRules::LampNumberStep(60), 1);   // 1000 %

    // A zoom choice lays the grid out anew: wider cells, fewer columns.
    FrmAniCustom& w = OpenWindow(1, 400, 30);
    // 400 lamps do not fit the table, so the horizontal bar has room to scroll and its maximum can
    // be compared before and after the zoom.
    const int before = w.HScr->maximum();
    Choose(w.CmbZoom, QStringLiteral("300% 缩放"));
    EXPECT_EQ(w.Doc.State.CellWidth, 18);
    EXPECT_GT(w.HScr->maximum(), before);
    // The bar's maximum must match the shared rule for 400 lamps at the table's width and 18-pixel
    // cells.
    EXPECT_EQ(w.HScr->maximum(), ClipGridRules::ScrollMaximum(400, w.PicTable->width(), 18));
}

TEST_F(FrmAniCustomTest, FrameRulerReleaseHoldsTheFrameToTheClip)
{
    FrmAniCustom& w = OpenWindow(1, 10, 12);
    // Scrolled to the top, the ruler's first row is the margin above frame 1.
    QTest::mouseClick(w.PicZenList, Qt::LeftButton, {}, QPoint(30, 4));
    EXPECT_EQ(w.Doc.State.CurrentFrame, 1);
    QTest::mouseClick(w.PicZenList, Qt::LeftButton, {}, QPoint(30, 16 * 5 + 4));
    EXPECT_EQ(w.Doc.State.CurrentFrame, 5);
    QTest::mouseClick(w.PicZenList, Qt::LeftButton, {}, QPoint(30, w.PicZenList->height() - 2));
    EXPECT_EQ(w.Doc.State.CurrentFrame, 12);
    // Left and Right step the frame within the clip.
    QTest::keyClick(w.PicTable, Qt::Key_Right);
    EXPECT_EQ(w.Doc.State.CurrentFrame, 12);
    QTest::keyClick(w.PicTable, Qt::Key_Left);
    EXPECT_EQ(w.Doc.State.CurrentFrame, 11);
}

TEST_F(FrmAniCustomTest, StrokeWithFourLevelPen)
{
    FrmAniCustom& w = OpenWindow(1, 20, 10);
    // Choosing the four-level pen sets PenLevel to 4 before any stroke.
    Choose(w.CmbPenLevel, QStringLiteral("4级 渐变笔"));
    EXPECT_EQ(w.Doc.State.PenLevel, 4);
    QTest::mousePress(w.PicTable, Qt::LeftButton, {}, CellAt(w, 1, 2));
    for (int lamp = 2; lamp <= 6; ++lamp)
        QTest::mouseMove(w.PicTable, CellAt(w, lamp, 2));
    QTest::mouseRelease(w.PicTable, Qt::LeftButton, {}, CellAt(w, 6, 2));
    // The four-level pen cycles 255, 170, 85, 0 lamp by lamp along the stroke, 85 apart, and
    // starts again at 255 on lamp 5; lamps 7 to 20 stay 0.
    EXPECT_EQ(Frame(1, 2), (std::vector<int>{255, 170, 85, 0, 255, 170, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(QColor(w.PicTable->Image().pixel(CellAt(w, 2, 2))), QColor(170, 0, 0));
    EXPECT_TRUE(w.Doc.State.Change);
    EXPECT_TRUE(On(w, "mnuUndo"));
    // The stroke ran along frame 2, so the current frame follows it there.
    EXPECT_EQ(w.Doc.State.CurrentFrame, 2);

    // "应用自定义动画..." (Ctrl+S) writes the segment as a custom one, marks
    // the project changed and closes without asking.
    AniDesign().isChange = false;
    w.Action(QStringLiteral("mnuSave"))->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(prompts->calls.empty());
    // AniType 99 is what every parameter of a custom segment must carry after the save.
    for (const AniEditPara& p : Segment().Para)
        EXPECT_EQ(p.AniType, 99);
    // The segment is indexed lamp first: Frames(3).Colors(2) is lamp 3 at frame 2, the stroke's
    // third cell, level 85.
    EXPECT_EQ(Segment().Frames(3).Colors(2) & 0xFF, 85);
    EXPECT_TRUE(AniDesign().isChange);
}

TEST_F(FrmAniCustomTest, ClosingAChangedClipAsks)
{
    FrmAniCustom& w = OpenWindow(1, 5, 10);
    AniDesign().isChange = false;
    // A click with the default pen sets lamp 1 of frame 1 to 255, which makes the clip changed.
    QTest::mouseClick(w.PicTable, Qt::LeftButton, {}, CellAt(w, 1, 1));
    ASSERT_EQ(L(1, 1, 1), 255);

    // Cancel must keep the window open and ask only once, with Yes, No and Cancel.
    prompts->messageAnswers = {Prompts::Cancel};
    w.Action(QStringLiteral("mnuExit"))->trigger();
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(prompts->calls.size(), 1u);
    EXPECT_EQ(prompts->calls[0].text, QStringLiteral("动画片断内容已改变,是否应用改变?"));
    EXPECT_EQ(prompts->calls[0].title, QStringLiteral("LumiquadCAD 2004"));
    EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::Information);
    EXPECT_EQ(prompts->calls[0].buttons, unsigned(Prompts::Yes | Prompts::No | Prompts::Cancel));

    // No closes without writing: the segment keeps its type and the project stays unmarked.
    prompts->messageAnswers = {Prompts::No};
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_NE(Segment().Para[0].AniType, 99);
    EXPECT_FALSE(AniDesign().isChange);

    // Opened again: Yes writes the clip and marks the project.
    AniTypes().AniMaindataWriteToTempdata();
    // Open hands back the same window object, shown again.
    FrmAniCustom* again = FrmAniCustom::Open(nullptr, nullptr);
    ASSERT_EQ(again, &w);
    QTest::mouseClick(w.PicTable, Qt::LeftButton, {}, CellAt(w, 2, 1));
    prompts->messageAnswers = {Prompts::Yes};
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Segment().Para[3].AniType, 99);
    // Lamp 2 at frame 1 is the cell just clicked, now written with level 255.
    EXPECT_EQ(Segment().Frames(2).Colors(1) & 0xFF, 255);
    EXPECT_TRUE(AniDesign().isChange);
}

// Each pass starts from a fresh project and ends with Release, so the next OpenWindow builds a new
// window.
TEST_F(FrmAniCustomTest, CarryingBlocks)
{
    // Alt and Ctrl+Shift move, Ctrl copies; one undo takes a move back.
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::AltModifier),
                                             Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier),
                                             Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        SCOPED_TRACE(int(mods));
        FreshProject();
        FrmAniCustom& w = OpenWindow(1, 20, 100, [](int32_t l, int32_t f) { return l <= 3 && f <= 2 ? 200 : 0; });
        // The block covers lamps 1 to 3 over frames 1 and 2, all lit 200 by the generator.
        Mark(w, 0, 0, 3, 2);
        ASSERT_FALSE(w.SelectionOverlay().isNull());
        // Pressed inside the block at frame 1 and dropped at frame 3, the block moves two frames
        // down, to frames 3 and 4.
        QTest::mousePress(w.PicTable, Qt::LeftButton, mods, CellAt(w, 2, 1));
        QTest::mouseMove(w.PicTable, CellAt(w, 2, 2));
        QTest::mouseMove(w.PicTable, CellAt(w, 2, 3));
        QTest::mouseRelease(w.PicTable, Qt::LeftButton, mods, CellAt(w, 2, 3));
        const bool copy = mods == Qt::ControlModifier;
        // A move empties frame 1 of lamp 2; a copy leaves it lit.
        EXPECT_EQ(Lamp(1, 2)[0], copy ? 200 : 0);
        EXPECT_EQ(Lamp(1, 2)[2], 200);
        EXPECT_EQ(Lamp(1, 2)[3], 200);
        // The selection follows the block: its top goes from 0 to 2.
        EXPECT_EQ(w.Doc.State.SelTop, 2);
        EXPECT_FALSE(w.Doc.State.CarryingBlock);
        // The drop sets UndoBeforePaste again, so the next paste takes its own undo snapshot.
        EXPECT_TRUE(w.Doc.State.UndoBeforePaste);
        // For a move one undo restores frames 1 and 2 and clears frame 3; the same values are
        // required after a copy.
        w.Action(QStringLiteral("mnuUndo"))->trigger();
        EXPECT_EQ(Lamp(1, 2)[0], 200);
        EXPECT_EQ(Lamp(1, 2)[1], 200);
        EXPECT_EQ(Lamp(1, 2)[2], 0);
        FrmAniCustom::Release();
    }
}

TEST_F(FrmAniCustomTest, CarryWhoseDropNeverCameKeepsThePasteUndoable)
{
    // Only lamp 1 is lit, at level 100 in every frame.
    FrmAniCustom& w = OpenWindow(1, 20, 100, [](int32_t l, int32_t) { return l == 1 ? 100 : 0; });
    Mark(w, 0, 0, 1, 1);
    // An Alt press on the marked cell starts a carry and clears UndoBeforePaste until the drop.
    QTest::mousePress(w.PicTable, Qt::LeftButton, Qt::AltModifier, CellAt(w, 1, 1));
    ASSERT_TRUE(w.Doc.State.CarryingBlock);
    ASSERT_FALSE(w.Doc.State.UndoBeforePaste);
    // The grab goes (another window took the focus): no drop will come.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(w.PicTable, &out);
    // The release after the focus loss is not taken as a drop.
    QTest::mouseRelease(w.PicTable, Qt::LeftButton, {}, CellAt(w, 1, 1));
    EXPECT_FALSE(w.Doc.State.CarryingBlock);
    EXPECT_TRUE(w.Doc.State.UndoBeforePaste);
    // So a later paste takes its own snapshot: undo takes back the paste only.
    Mark(w, 5, 5, 6, 6);
    // The carried cell lands at lamp 6, frame 6 of the new mark.
    w.Action(QStringLiteral("mnuPaste"))->trigger();
    ASSERT_EQ(L(1, 6, 6), 100);
    w.Action(QStringLiteral("mnuUndo"))->trigger();
    EXPECT_EQ(L(1, 6, 6), 0);
    // Undo restores only the paste; lamp 1 at frame 1, cut when the carry began, stays dark.
    EXPECT_EQ(L(1, 1, 1), 0);  // the cut stays
}

TEST_F(FrmAniCustomTest, RightPressOnTheBlockOpensTheEditMenu)
{
    FrmAniCustom& w = OpenWindow(1, 20, 100);
    Mark(w, 0, 0, 3, 3);
    QString shown;
    // The modal hook records the name of the next menu shown instead of running it.
    answers.Next<QMenu>([&shown](QMenu& m) { shown = m.objectName(); });
    QTest::mousePress(w.PicTable, Qt::RightButton, {}, CellAt(w, 2, 2));
    EXPECT_EQ(answers.Answered(), 1);
    EXPECT_EQ(shown, QStringLiteral("mnuPop"));
}

TEST_F(FrmAniCustomTest, SelectAllEnablesTheEightCommands)
{
    FrmAniCustom& w = OpenWindow(1, 20, 100);
    const char* eight[] = {"mnuCopy", "mnuCut", "mnuDelete", "mnuFull", "mnuPaste", "mnuUnSelect", "mnuTurn",
                           "mnuDeleteFrame"};
    w.Action(QStringLiteral("mnuSelectAll"))->trigger();
    // Select All switches to tool mode 1, the select tool, and spans all 20 lamps and 100 frames.
    EXPECT_EQ(w.Doc.State.ToolMode, 1);
    EXPECT_TRUE(w.Action(QStringLiteral("Select"))->isChecked());
    EXPECT_EQ(w.Doc.State.SelRight, 20);
    EXPECT_EQ(w.Doc.State.SelBottom, 100);
    for (const char* name : eight)
        EXPECT_TRUE(On(w, name)) << name;
    // Clearing the selection must disable all eight commands again.
    w.Action(QStringLiteral("mnuUnSelect"))->trigger();
    for (const char* name : eight)
        EXPECT_FALSE(On(w, name)) << name;
}

TEST_F(FrmAniCustomTest, TrimCancelAndFrameCount)
{
    // Cancel in the trim dialog answers neither end: nothing is trimmed.
    int asked = 0;
    // The hook stands in for the trim dialog; (false, false) is its Cancel answer.
    FrmAniCustom::AskTrimEnds.Set([&](QWidget*) {
        ++asked;
        return std::make_pair(false, false);
    });
    // Frames 91 to 100 are dark, so a trim would have something to remove if asked.
    FrmAniCustom& w = OpenWindow(1, 20, 100, [](int32_t, int32_t f) { return f > 90 ? 0 : 50; });
    w.Action(QStringLiteral("mnuDelAniFirstEndZen"))->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(w.Doc.State.FrameCount, 100);
    EXPECT_FALSE(w.Doc.State.Change);

    const int before = w.VScr->maximum();
    // 1500 asked for is held to 999 frames.
    prompts->inputAnswers = {QStringLiteral("1500")};
    w.Action(QStringLiteral("mnuSetZen"))->trigger();
    ASSERT_EQ(prompts->calls.size(), 1u);
    EXPECT_EQ(prompts->calls[0].title, QStringLiteral("设置片断帧数"));
    EXPECT_EQ(prompts->calls[0].text, QStringLiteral("请输入新的帧数:"));
    EXPECT_EQ(w.Doc.State.FrameCount, 999);
    EXPECT_EQ(FrameBound(1), 999);
    // The vertical bar gains one row per added frame: 999 - 100 = 899.
    EXPECT_EQ(w.VScr->maximum(), before + 899);
}

TEST_F(FrmAniCustomTest, KeysAndWheelScroll)
{
    FrmAniCustom& w = OpenWindow(1, 20, 500);
    // A page is as many rows as the table's height holds.
    const int page = ClipGridRules::PageRows(w.PicTable->height());
    QTest::keyClick(w.PicTable, Qt::Key_PageDown);
    EXPECT_EQ(w.VScr->value(), -1 + page);
    QTest::keyClick(w.PicTable, Qt::Key_Up);
    // Up scrolls three rows.
    EXPECT_EQ(w.VScr->value(), -1 + page - 3);
    // A delta of -240 is two wheel notches of 120, each scrolling three rows down: from page - 4
    // to page + 2.
    QWheelEvent down(QPointF(10, 10), w.PicTable->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -240),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.PicTable, &down);
    EXPECT_EQ(w.VScr->value(), -1 + page + 3);
    QTest::keyClick(w.PicTable, Qt::Key_PageUp);
    QTest::keyClick(w.PicTable, Qt::Key_PageUp);
    // Two PageUp steps would go past the top, so the bar stops at its minimum, -1.
    EXPECT_EQ(w.VScr->value(), -1);
}

}  // namespace
