// The arrangement dialog on a shown main window: an arrangement lands in its
// groups (also groups of 100 and more, whose tube names collide with lower
// groups'), undoes in one step, and the dialog survives a style without its
// template tube, a missing style folder and typed garbage.
#include <gtest/gtest.h>

#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <memory>

#include "../mainwindow/MainWindowFixture.h"
#include "ModalCatcher.h"
#include "canvas/Canvas.h"
#include "canvas/model/ShapeTypes.h"
#include "core/SharedHelpers.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "core/zlToolsClass.h"
#include "foundation/ScriptedPrompts.h"
#include "foundation/Session.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "mainwindow/widgets/frmMain.h"
#include "tools/BorderStyleDocuments.h"
#include "tools/BorderStyleFolder.h"
#include "tools/FrmAutoState.h"
#include "tools/widgets/FrmAuto.h"
#include "tools/widgets/ToolsWindowHooks.h"

namespace {


class FrmAutoTest : public MainWindowFixture {
protected:
    void BeforeWindow() override
    {
        styles = dir.filePath(QStringLiteral("styles"));
        ASSERT_TRUE(BorderStyleDocuments::WriteAll(styles));
        BorderStyleFolder::SetPathForTests(styles);
    }
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        canvas().SetPageWidth(10000);
        canvas().SetPageHeight(6000);
    }
    void TearDown() override
    {
        BorderStyleFolder::SetPathForTests({});
        // The hooks of the tools' start-up that the main window's fixture
        // does not clear.
        zlToolsClass::ShowCopyPointHook.Clear();
        MainWindowHooks::ShowFrmAuto.Clear();
        MainWindowFixture::TearDown();
    }

    int32_t Element(int32_t zu, int32_t hao)
    {
        const Shape s = shapes().AddShape(ShapeTypes::kRectangle, 100, 100, 200, 200);
        Grouping().ReNameZuHao(s.ID(), zu, hao);
        return s.ID();
    }

    QString styles;
};

}  // namespace

TEST_F(FrmAutoTest, TheMenuEntryOpensTheDialogOnceItsHookIsSet)
{
    InstallToolsWindowHooks();
    w->UpdateHookCommands();
    EXPECT_TRUE(w->Action(QStringLiteral("mnuAutoAdd"))->isEnabled());
    {
        ModalCatcher catcher;
        w->Action(QStringLiteral("mnuAutoAdd"))->trigger();
        EXPECT_EQ(catcher.title, QStringLiteral("自动排列"));
    }
    MainWindowHooks::ShowFrmAuto.Clear();
}

TEST_F(FrmAutoTest, TheFirstOpeningShowsTheBorderOnNinetySixPercentOfThePage)
{
    FrmAuto dlg(w.get());
    EXPECT_EQ(dlg.CmbFilesList->currentText(), QStringLiteral("1-矩形边框"));
    EXPECT_FALSE(dlg.CmbFilesList->isEditable());
    EXPECT_EQ(dlg.TxtPart[1]->text(), QStringLiteral("0.20米"));
    EXPECT_EQ(dlg.TxtPart[3]->text(), QStringLiteral("9.60米"));
    EXPECT_EQ(dlg.TxtPart[8]->text(), QStringLiteral(" 5厘米"));

    // Up in box 1 steps to 0.3 and the release moves the left edge to 300.
    dlg.TxtPart_KeyDown(1, Qt::Key_Up);
    EXPECT_EQ(dlg.TxtPart[1]->text(), QStringLiteral("0.3"));
    dlg.TxtPart_KeyUp(1);
    const Shape border = dlg.AutoCanvas().Page().Shapes().Item(QStringLiteral("981"));
    EXPECT_DOUBLE_EQ(border.X1(), 300);
    // Garbage keeps the border where it is (it used to go to the page's corner).
    dlg.TxtPart[1]->setText(QStringLiteral("abc"));
    dlg.TxtPart_KeyUp(1);
    dlg.TxtPart[2]->setText(QStringLiteral("米"));
    dlg.TxtPart_KeyUp(2);
    EXPECT_DOUBLE_EQ(border.X1(), 300);
    EXPECT_DOUBLE_EQ(border.Y1(), 120);
    dlg.TxtPart_LostFocus(1);
    EXPECT_EQ(dlg.TxtPart[1]->text(), QStringLiteral("0.30米"));

    // Type 2 exchanges the labels of boxes 6 and 7.
    dlg.CmbCopyType->setCurrentIndex(1);
    EXPECT_EQ(dlg.LabPart[6]->text(), QStringLiteral("垂直行数"));
    EXPECT_EQ(dlg.CopyType(), 2);
}

TEST_F(FrmAutoTest, AnArrangementLandsInItsGroupsAndUndoesInOneStep)
{
    // Groups 1..9 and 11..102 hold elements: two rows of 35 take groups 10
    // and 103, whose tubes A1035 (10, 35) and A1035 (103, 5) share a name,
    // as does an element of group 1 already in the drawing.
    const int32_t named = Element(1, 1);
    shapes().ItemByID(named).SetName(QStringLiteral("A1035"));
    for (int32_t zu = 2; zu <= 102; ++zu)
        if (zu != 10)
            Element(zu, 1);
    Grouping().ReMakNameTab(shapes());
    Settle();
    const int before = shapes().Count();

    FrmAuto dlg(w.get());
    dlg.TxtPart[6]->setText(QStringLiteral("35"));
    dlg.TxtPart[7]->setText(QStringLiteral("2"));
    dlg.CmdOk_Click();
    Settle();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(shapes().Count(), before + 70);
    EXPECT_EQ(shapes().ItemByID(named).Name(), QString::number(named));

    zlGroupingClass& g = Grouping();
    EXPECT_EQ(g.ZuInsHaoCount(10), 35);
    EXPECT_EQ(g.ZuInsHaoCount(103), 35);
    EXPECT_EQ(g.ZuType(10), 1);
    EXPECT_EQ(g.ZuType(103), 1);
    EXPECT_EQ(g.Defzu, 104);
    EXPECT_TRUE(Draw().isChange);

    // Each tube of a lamp lies where its number says: row 1 for group 10,
    // row 2 for group 103, number n at the n-th step from the left. The
    // border spans 200..9800 x 120..5880 (96 % of the page); 35 tubes have
    // 34 steps of 9600 / 34 = 282.35, 282 once rounded.
    const FrmAutoState& st = AutoState();
    EXPECT_EQ(st.BorderLeft, 200);
    EXPECT_EQ(st.BorderRight, 9800);
    EXPECT_EQ(st.BorderTop, 120);
    EXPECT_EQ(st.BorderBottom, 5880);
    const struct {
        int32_t hao;
        double x;
    } tubes[] = {{1, 200}, {5, 1328}, {35, 9788}};
    for (int32_t zu : {10, 103}) {
        for (const auto& t : tubes) {
            const int32_t id = g.GetFristIDForHao(zu, t.hao);
            const Shape s = shapes().ItemByID(id);
            ASSERT_TRUE(s.IsValid()) << zu << " " << t.hao;
            EXPECT_EQ(s.Name(), TubeArrangement::TubeName(QLatin1Char('A'), zu, t.hao));
            EXPECT_NEAR(s.X1(), t.x, 1e-6);
            EXPECT_EQ(s.Y1() < 3000, zu == 10) << zu << " " << t.hao;
        }
    }
    // The tree shows the new groups.
    w->AddTreeNow();

    // One undo takes the whole arrangement back, the renaming included.
    canvas().Undo();
    EXPECT_EQ(shapes().Count(), before);
    EXPECT_EQ(shapes().ItemByID(named).Name(), QStringLiteral("A1035"));
}

TEST_F(FrmAutoTest, NoFreeGroupLeavesTheDialogOpenAndTheDrawingAlone)
{
    for (int32_t zu = 1; zu <= 120; ++zu)
        Element(zu, 1);
    Grouping().ReMakNameTab(shapes());
    const int before = shapes().Count();
    FrmAuto dlg(w.get());
    dlg.CmdOk_Click();
    EXPECT_FALSE(dlg.ChkPreview->isChecked());
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.CmdOk->isEnabled());
    EXPECT_EQ(shapes().Count(), before);
    EXPECT_TRUE(prompts->Messages().contains(QStringLiteral("没有可分配的组!")));
    // The style is back on the canvas for editing.
    EXPECT_TRUE(dlg.AutoCanvas().Page().Shapes().Item(QStringLiteral("981")).IsValid());
}

TEST_F(FrmAutoTest, AStyleWithoutItsTubeIsReportedAndTheDialogStaysUsable)
{
    // A folder whose rectangle style lacks the template tube "989".
    const QString broken = dir.filePath(QStringLiteral("broken"));
    QDir().mkpath(broken);
    {
        Canvas c;
        const Shape b = c.Page().Shapes().AddShape(ShapeTypes::kRectangle, 0, 0, 1000, 1000);
        b.SetName(QStringLiteral("981"));
        QByteArray bytes;
        ASSERT_TRUE(c.SaveDocumentBytes(bytes));
        QFile f(QDir(broken).filePath(QStringLiteral("1-矩形边框.zfr")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Not a style: only names found in the folder are used.
        QFile other(QDir(broken).filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    }
    BorderStyleFolder::SetPathForTests(broken);
    const int before = shapes().Count();
    FrmAuto dlg(w.get());
    EXPECT_EQ(dlg.CmbFilesList->count(), 1);
    ASSERT_FALSE(prompts->Messages().isEmpty());
    EXPECT_TRUE(prompts->Messages().last().contains(QStringLiteral("989")));
    dlg.ChkPreview->setChecked(true);
    EXPECT_FALSE(dlg.ChkPreview->isChecked());
    EXPECT_TRUE(dlg.TxtPart[1]->isEnabled());
    dlg.CmdOk_Click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(shapes().Count(), before);

    // Concentric copies need only the border.
    dlg.CmbCopyType->setCurrentIndex(6);
    dlg.TxtPart[6]->setText(QStringLiteral("3"));
    dlg.ChkPreview->setChecked(true);
    EXPECT_TRUE(dlg.ChkPreview->isChecked());
    EXPECT_EQ(dlg.AutoCanvas().Page().Shapes().Count(), 1);  // the turned group of three

    // No folder at all: a message and an empty list.
    BorderStyleFolder::SetPathForTests(dir.filePath(QStringLiteral("none")));
    const int shown = prompts->Messages().size();
    FrmAuto empty(w.get());
    EXPECT_EQ(empty.CmbFilesList->count(), 0);
    EXPECT_EQ(prompts->Messages().size(), shown + 1);
    empty.ChkPreview->setChecked(true);
    EXPECT_FALSE(empty.ChkPreview->isChecked());
}

TEST_F(FrmAutoTest, TheBorderStaysAtLeastHalfAMetreAndKeepsItsPlaceAcrossOpenings)
{
    {
        FrmAuto dlg(w.get());
        const Shape border = dlg.AutoCanvas().Page().Shapes().Item(QStringLiteral("981"));
        border.Select();
        border.SetX2(border.X1() + 100);
        dlg.PolarAuto_SelectionTransformed();
        EXPECT_DOUBLE_EQ(border.X2() - border.X1(), 500);
        EXPECT_EQ(dlg.TxtPart[3]->text(), QStringLiteral("0.50米"));
        dlg.ChkPreview->setChecked(true);
        dlg.ChkPreview->setChecked(false);
        dlg.CmdCancel_Click();
    }
    FrmAuto again(w.get());
    EXPECT_EQ(again.TxtPart[3]->text(), QStringLiteral("0.50米"));
    EXPECT_EQ(again.TxtPart[6]->text(), QStringLiteral("50"));
}
