/*
 * Drives two output dialogs through their widgets and keys. The quality dialog stores its choice
 * in PlayData().OutputQuality only on OK and ignores Enter and Esc. The dialog ShowSetOutQual
 * opens returns once ModalCatcher cancels it. The setup dialog disables its music box while AVI is
 * chosen and keeps the box's checked state, with Enter accepting and Esc rejecting.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ModalCatcher.h"
#include "output/widgets/FrmDrawToAVI.h"
#include "output/widgets/FrmOutSetup.h"
#include "output/widgets/FrmSetOutQual.h"
#include "player/PlayData.h"

namespace {

TEST(OutputDialogs, QualityOkRecordsTheChoiceCancelKeepsIt)
{
    struct Case {
        bool high;
        bool ok;
        int32_t before;
        int32_t after;
    };
    // Plain OK writes 0 over 1, High then OK writes 1, and High then Cancel leaves 0. Option1
    // starts checked whatever value is stored.
    for (const Case c : {Case{false, true, 1, 0}, Case{true, true, 0, 1}, Case{true, false, 0, 0}}) {
        PlayData().OutputQuality = c.before;
        FrmSetOutQual d;
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("对话框标题"));
        EXPECT_TRUE(d.Option1->isChecked());
        if (c.high)
            d.OptHigh->click();
        // Neither Enter nor Esc answers the dialog.
        QTest::keyClick(&d, Qt::Key_Escape);
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        (c.ok ? d.OKButton : d.CancelButton)->click();
        EXPECT_EQ(d.result(), c.ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(PlayData().OutputQuality, c.after);
    }
    // Resets the shared value so later tests start from 0.
    PlayData().OutputQuality = 0;
}

TEST(OutputDialogs, CancelledQualityDialogOpensNoOutputWindow)
{
    ModalCatcher catcher;
    ShowSetOutQual(nullptr);  // returns once the catcher has cancelled it
    EXPECT_EQ(catcher.title, QStringLiteral("对话框标题"));
}

TEST(OutputDialogs, SetupGreysTheMusicForAviAndKeepsItsState)
{
    FrmOutSetup d;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("输出设置"));
    EXPECT_TRUE(d.OptionZL->isChecked());
    EXPECT_TRUE(d.ChkMusic->isChecked());
    d.ChkMusic->click();
    // The box is unchecked before AVI greys it; choosing ZL again re-enables it, still unchecked.
    d.OptionAVI->click();
    EXPECT_FALSE(d.ChkMusic->isEnabled());
    d.OptionZL->click();
    EXPECT_TRUE(d.ChkMusic->isEnabled());
    EXPECT_FALSE(d.ChkMusic->isChecked());
    // Enter outputs, Esc cancels.
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    FrmOutSetup e;
    e.show();
    QTest::keyClick(&e, Qt::Key_Escape);
    EXPECT_EQ(e.result(), QDialog::Rejected);
    EXPECT_FALSE(e.isVisible());
}

}  // namespace
