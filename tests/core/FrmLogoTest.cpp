/*
 * Checks that a click on the shown logo window hides it and stops its 6000 ms timer at once. With
 * WA_DeleteOnClose set, the object is destroyed only when deferred deletions are delivered.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "core/widgets/FrmLogo.h"

TEST(FrmLogo, ClickClosesBeforeTheTimer)
{
    QPointer<FrmLogo> logo = new FrmLogo;
    logo->setAttribute(Qt::WA_DeleteOnClose);
    logo->show();
    ASSERT_TRUE(logo->Timer1().isActive());
    EXPECT_EQ(logo->Timer1().interval(), 6000);
    QTest::mouseClick(logo, Qt::LeftButton, {}, QPoint(20, 20));
    // Right after the click the widget still exists, so the visibility and timer checks below can
    // still reach it.
    ASSERT_FALSE(logo.isNull());
    EXPECT_FALSE(logo->isVisible());
    EXPECT_FALSE(logo->Timer1().isActive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(logo.isNull());
}
