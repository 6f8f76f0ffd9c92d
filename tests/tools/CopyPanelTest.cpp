// The copy panel through the main window, offscreen: the panel opens copy
// mode, a press places the centre, each button press is one step of
// numbered copies in the group tree, each undone by one Undo; the guides
// never reach the saved project.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "../mainwindow/MainWindowFixture.h"
#include "canvas/formats/DocumentFile.h"
#include "core/MainData.h"
#include "core/zlDrawClass.h"
#include "core/zlFilesClass.h"
#include "core/zlToolsClass.h"
#include "core/widgets/zlButton.h"
#include "canvas/view/CanvasView.h"
#include "tools/widgets/CopyPanelHooks.h"

namespace {

class CopyPanelTest : public MainWindowFixture {
protected:
    void BeforeWindow() override { InstallCopyPanelHooks(); }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        zlToolsClass::ShowCopyPointHook.Clear();
    }
    // A press on the canvas at a page point in millimetres.
    void PressAt(double xMm, double yMm)
    {
        const double twip = 2540.0 / 1440.0;
        frmMain::ShowCopyPointHook(static_cast<int32_t>(xMm / twip), static_cast<int32_t>(yMm / twip), false, 0);
    }
    int DrawnCount()
    {
        int n = 0;
        for (const ShapePtr& s : canvas().Document().Shapes())
            n += zlToolsClass::IsCopyGuide(s->name) ? 0 : 1;
        return n;
    }
};

TEST_F(CopyPanelTest, RowsOfNumberedCopiesOneUndoEach)
{
    for (zlButton* b : w->ButtonCopy)
        EXPECT_TRUE(b->isEnabled());
    const int32_t id = Element(2000, 1, 1);  // 200 x 200 at (2000, 100)
    Grouping().ReMakNameTab(shapes());
    Select({id});
    w->ImgTools_Click(2);
    ASSERT_TRUE(Tools().IsCopyMode);
    EXPECT_EQ(canvas().EditMode(), 6);
    PressAt(500, 200);
    EXPECT_TRUE(shapes().Item(QStringLiteral("CopyLine1")).IsValid());

    w->TxtCopySpace->setText(QStringLiteral("20"));
    w->ChkStepReduce->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        w->ButtonCopy[0]->Click();
        Settle();
    }
    EXPECT_EQ(DrawnCount(), 4);
    EXPECT_EQ(Grouping().ZuInsHaoCount(1), 4);
    w->TxtCopyRoto->setText(QStringLiteral("30"));
    w->ButtonCopy[2]->Click();
    Settle();
    w->ChkDBL->setChecked(true);
    w->TxtCopySpace->setText(QStringLiteral("0.5"));
    w->ButtonCopy[3]->Click();
    Settle();
    EXPECT_EQ(DrawnCount(), 6);
    EXPECT_EQ(Grouping().ZuInsHaoCount(1), 6);
    EXPECT_TRUE(prompts->Messages().isEmpty());
    // The tree lists the new lamps.
    int lamps = 0;
    for (int i = 0; i < w->TreeView1->topLevelItemCount(); ++i)
        lamps += w->TreeView1->topLevelItem(i)->childCount();
    EXPECT_EQ(lamps, 6);

    const QString picture = qEnvironmentVariable("LQ_COPY_PICTURE");
    if (!picture.isEmpty())
        w->grab().save(picture);

    // The guides stay out of the saved drawing.
    const std::optional<QByteArray> saved = zlFilesClass::SaveDocumentHook();
    ASSERT_TRUE(saved);
    DocumentState st;
    ASSERT_TRUE(DocumentFile::Decode(*saved, st));
    EXPECT_EQ(st.shapes.size(), 6u);

    // One Undo takes back one step.
    Run("mnuUnDo");
    EXPECT_EQ(DrawnCount(), 5);
    Run("mnuUnDo");
    EXPECT_EQ(DrawnCount(), 4);
    EXPECT_EQ(Grouping().ZuInsHaoCount(1), 4);

    // Closing the dock ends copy mode and takes the guides away.
    w->PicZD_Click();
    EXPECT_FALSE(Tools().IsCopyMode);
    EXPECT_FALSE(shapes().Item(QStringLiteral("CopyLine1")).IsValid());
    EXPECT_EQ(canvas().EditMode(), 1);
}

// The canvas mirrors an element by keeping its corners in reverse order,
// so a mirrored element's width (or height) reads back negative; the
// status bar shows its size, never a negative one, and its left and top
// sides, whichever corner holds them.
TEST_F(CopyPanelTest, StatusBarSizeOfMirroredAndTurnedCopies)
{
    const Shape e = shapes().AddShape(ShapeTypes::kRectangle, 2000, 100, 2890, 400);
    Grouping().ReNameZuHao(e.ID(), 1, 1);
    Grouping().ReMakNameTab(shapes());
    Select({e.ID()});
    const auto statusBar = [&] {
        // Two moves: a move to where the pointer already is (left there by
        // the last read, or by an earlier test) sends no event.
        QTest::mouseMove(w->POLARDraw1->viewport(), QPoint(12, 12));
        QTest::mouseMove(w->POLARDraw1->viewport(), QPoint(10, 10));
        return QStringList{w->LabL->text(), w->LabT->text(), w->LabW->text(), w->LabH->text()}
            .join(QLatin1Char(' '))
            .toStdString();
    };

    Run("mnuMirrToLeft");  // the copy spans x 1110..2000, mirrored
    ASSERT_EQ(Selected().size(), 1u);
    const Shape mirrored = shapes().ItemByID(Selected()[0]);
    canvas().SetCoordMode(0);
    EXPECT_NEAR(mirrored.X1(), 2000, 1e-6);
    EXPECT_NEAR(mirrored.Width(), -890, 1e-6);
    EXPECT_EQ(statusBar(), "左界111厘米 上界10厘米 宽度89厘米 高度30厘米");

    Run("mnuMirrToTop");  // and mirrored upward: y -200..100
    const Shape upside = shapes().ItemByID(Selected()[0]);
    EXPECT_NEAR(upside.Height(), -300, 1e-6);
    EXPECT_EQ(statusBar(), "左界111厘米 上界-20厘米 宽度89厘米 高度30厘米");

    // Turned copies of it keep the size the status bar shows.
    w->ImgTools_Click(2);
    ASSERT_TRUE(Tools().IsCopyMode);
    PressAt(500, 200);
    w->TxtCopyRoto->setText(QStringLiteral("90"));
    w->ButtonCopy[1]->Click();
    w->ButtonCopy[2]->Click();
    Settle();
    EXPECT_TRUE(prompts->Messages().isEmpty());
    const std::string shown = statusBar();
    EXPECT_EQ(shown.substr(shown.find("宽度")), "宽度89厘米 高度30厘米");
}

} // namespace
