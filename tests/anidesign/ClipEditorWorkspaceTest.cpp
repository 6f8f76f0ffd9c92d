// The clip editor opened from the animation workspace on a custom segment,
// as start-up wires it: a stroke, then Ctrl+S applies the clip to the
// segment and marks the project changed.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QTest>
#include <QTimer>

#include "../mainwindow/MainWindowFixture.h"
#include "anidesign/widgets/AniListBox.h"
#include "anidesign/widgets/AniMainHooks.h"
#include "anidesign/widgets/FrmAniMain.h"
#include "animation/zlAniDesignClass.h"
#include "clipeditor/widgets/ClipPicture.h"
#include "clipeditor/widgets/FrmAniCustom.h"
#include "core/AniCursor.h"
#include "core/AniTypeCodes.h"
#include "core/MainData.h"
#include "player/zlLoadPlayDataClass.h"

namespace {

// Installs the workspace hooks before the main window exists, then points ShowAniCustom at the
// clip editor. The editor opens modally on the open workspace's design object, or on null when no
// workspace instance exists.
class ClipEditorWorkspaceTest : public MainWindowFixture {
protected:
    void BeforeWindow() override
    {
        InstallAniMainHooks();
        // As start-up installs it.
        AniMainHooks::ShowAniCustom.Set([](QWidget* owner) {
            FrmAniMain* ani = FrmAniMain::Instance();
            FrmAniCustom::ShowModal(owner, ani ? ani->zlAniDesign : nullptr);
        });
    }
    // Releases the clip editor and the workspace singletons and settles their pending events. It
    // then clears every hook this fixture or the workspace set, before the base fixture's own
    // teardown runs.
    void TearDown() override
    {
        FrmAniCustom::Release();
        FrmAniMain::Release();
        Settle();
        AniMainHooks::ShowAniCustom.Clear();
        MainWindowHooks::ShowAniMain.Clear();
        zlLoadPlayDataClass::StillPictureZoomHook.Clear();
        MainWindowFixture::TearDown();
    }
};

TEST_F(ClipEditorWorkspaceTest, CustomSegmentEditedAndAppliedWithCtrlS)
{
    Element(100, 1, 1);
    Element(400, 1, 2);
    Settle();
    // The design mode must be on while the segment is added; it is switched off again once the
    // segment's data are filled in.
    AniDesign().AniModeInit(true);
    const int32_t id = AniDesign().AddAin(1, true);
    AniRecord& a = MainData().Groups(1).AniRecords(id);
    a.ZhenCount = 10;
    // Frames 0..2 give lamps 1 and 2 each a row, and Colors 0..10 give frames 1..10, matching
    // ZhenCount 10.
    a.Frames.ReDim(0, 2);
    for (int32_t l = 1; l <= 2; ++l)
        a.Frames(l).Colors.ReDim(0, 10);
    // Every Para entry is marked custom, so the segment reads as a custom clip whichever entry the
    // group type looks at.
    for (AniEditPara& p : a.Para)
        p.AniType = kAniTypeCustom;
    AniDesign().AniModeInit(false);
    // The cursor is cleared and isChange reset, so the final isChange check can only pass through
    // the clip editor's apply.
    CurrentAni() = AniCursor{};
    AniDesign().isChange = false;
    w->activateWindow();
    QTest::keyClick(w.get(), Qt::Key_M, Qt::ControlModifier);
    Settle();
    FrmAniMain* ani = FrmAniMain::Instance();
    ASSERT_NE(ani, nullptr);
    // Clicks picture point (10, 10), turned into widget pixels by subtracting the list's scale
    // origin, on the one segment's row. This selection is what enables mnuEditAni.
    QTest::mouseClick(ani->PicAniList, Qt::LeftButton, {},
                      QPoint(static_cast<int>(10 - ani->PicAniList->ScaleLeft()),
                             static_cast<int>(10 - ani->PicAniList->ScaleTop())));
    ani->UpdateEditMenu();
    ASSERT_TRUE(ani->Action(QStringLiteral("mnuEditAni"))->isEnabled());

    bool shown = false;
    // The editor is modal, so its work is queued on a zero timer that fires inside the modal loop.
    // If no editor instance exists, nothing runs and shown stays false.
    QTimer::singleShot(0, [&] {
        FrmAniCustom* e = FrmAniCustom::Instance();
        if (!e)
            return;
        shown = e->isVisible() && e->isModal() && e->PicTable->isEnabled();
        const int i = e->CmbPenLevel->findText(QStringLiteral("4级 渐变笔"));
        e->CmbPenLevel->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to reach
        // the editor's pen handler.
        emit e->CmbPenLevel->activated(i);
        // Down lamp 1 from frame 1 to frame 6.
        const QPoint o = e->Origin();
        // Maps a frame to a pixel 3 to the right of the table origin, in the middle of that
        // frame's 16-pixel row; frame 6 gives y = 5 * 16 + 8 = 88 before the origin is subtracted.
        const auto cell = [&](int frame) { return QPoint(3 - o.x(), (frame - 1) * 16 + 8 - o.y()); };
        QTest::mousePress(e->PicTable, Qt::LeftButton, {}, cell(1));
        for (int f = 2; f <= 6; ++f)
            QTest::mouseMove(e->PicTable, cell(f));
        QTest::mouseRelease(e->PicTable, Qt::LeftButton, {}, cell(6));
        QTest::keyClick(e->PicTable, Qt::Key_S, Qt::ControlModifier);
        // Clearing the change flag first lets close() end the modal loop without a save prompt.
        if (e->isVisible()) {  // never leave the modal loop running
            e->Doc.State.Change = false;
            e->close();
        }
    });
    ani->Action(QStringLiteral("mnuEditAni"))->trigger();
    ani->TimePop_Timer();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(FrmAniCustom::Instance()->isVisible());

    const AniRecord& after = MainData().Groups(1).AniRecords(id);
    for (const AniEditPara& p : after.Para)
        EXPECT_EQ(p.AniType, kAniTypeCustom);
    EXPECT_EQ(after.ZhenCount, 10);
    // The red channel is the low byte, so each colour is masked with 0xFF.
    std::vector<int> red;
    for (int f = 1; f <= 7; ++f)
        red.push_back(after.Frames(1).Colors(f) & 0xFF);
    // The stroke over frames 1..6 steps down by 85 from 255 and restarts after four frames. Frame
    // 7 lies beyond the stroke and stays 0.
    EXPECT_EQ(red, (std::vector<int>{255, 170, 85, 0, 255, 170, 0}));
    EXPECT_TRUE(AniDesign().isChange);
}

}  // namespace
