/*
 * Tests the single progress window that ProgressWindow() returns: its value is clamped to 0..Max,
 * and its bar shows the whole percentage of Max, moving only when that percentage changes. The
 * window loads on first use, shows itself centred and on top without taking focus from the active
 * window, and after an unload a fresh window is loaded. The fixture unloads and flushes deferred
 * deletions before and after each test, so every test starts with no window loaded.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>

#include "core/widgets/FrmProgress.h"

namespace {

void unloadProgress()
{
    FrmProgress::Unload();
    // Unload on its own leaves the widget alive until deferred deletions are delivered, as the
    // last test shows. Flushing here makes sure the next ProgressWindow() builds a fresh window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct ProgressFixture : ::testing::Test {
    void SetUp() override { unloadProgress(); }
    void TearDown() override { unloadProgress(); }
};

} // namespace

TEST_F(ProgressFixture, ValuesAreClampedToZeroToMax)
{
    FrmProgress& p = ProgressWindow();
    p.SetMax(10);
    const struct {
        int32_t set;
        int32_t kept;
        int percent;
    } cases[] = {{-5, 0, 0}, {7, 7, 70}, {15, 10, 100}, {INT32_MAX, 10, 100}, {INT32_MIN, 0, 0}};
    for (const auto& c : cases) {
        p.SetProValue(c.set);
        EXPECT_EQ(p.ProValue(), c.kept) << c.set;
        EXPECT_EQ(p.Progress().value(), c.percent) << c.set;
    }
    // A lower maximum takes the value with it; a negative one is 0.
    p.SetProValue(10);
    // The kept value 10 is above the new maximum, so it drops to 4, which is 100 percent of 4.
    p.SetMax(4);
    EXPECT_EQ(p.ProValue(), 4);
    EXPECT_EQ(p.Progress().value(), 100);
    // A negative maximum is stored as 0, and both the value and the bar read 0.
    p.SetMax(-3);
    EXPECT_EQ(p.Max(), 0);
    EXPECT_EQ(p.ProValue(), 0);
    EXPECT_EQ(p.Progress().value(), 0);
}

TEST_F(ProgressFixture, BarMovesOnlyWhenThePercentageChanges)
{
    FrmProgress& p = ProgressWindow();
    p.SetMax(1000);
    p.SetProValue(0);
    QSignalSpy moved(&p.Progress(), &QProgressBar::valueChanged);
    // With Max 1000, values 1..9 are under one percent (9*100/1000 truncates to 0). The bar stays
    // at 0 and emits no valueChanged, although the value itself is kept.
    for (int32_t i = 1; i <= 9; ++i)
        p.SetProValue(i);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(p.ProValue(), 9);
    p.SetProValue(10);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(p.Progress().value(), 1);
    p.SetProValue(999);
    // 999*100/1000 is 99.9, which is truncated to 99, not rounded to 100.
    EXPECT_EQ(p.Progress().value(), 99);
    p.SetProValue(1000);
    EXPECT_EQ(p.Progress().value(), 100);
}

TEST_F(ProgressFixture, LoadedOnFirstUseWithoutTakingTheFocus)
{
    QWidget main;
    main.resize(200, 100);
    main.show();
    main.activateWindow();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // The main window must be active first, so that the later check can show the progress window
    // did not take the focus from it.
    ASSERT_EQ(QApplication::activeWindow(), &main);

    EXPECT_FALSE(FrmProgress::IsLoaded());
    // A QPointer lets the test see when the widget is finally deleted.
    QPointer<FrmProgress> p = &ProgressWindow();
    p->SetMax(15);
    p->ShowText(QStringLiteral("正在输出,请稍候..."));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->windowTitle(), QStringLiteral("进度指示"));
    EXPECT_EQ(p->Label1().text(), QStringLiteral("正在输出,请稍候..."));
    EXPECT_TRUE(p->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(QApplication::activeWindow(), &main);
    const QRect screen = p->screen()->geometry();
    // Centring is checked to within one pixel, to allow for halving an odd difference.
    EXPECT_LE(std::abs(p->x() - screen.x() - (screen.width() - p->width()) / 2), 1);
    EXPECT_LE(std::abs(p->y() - screen.y() - (screen.height() - p->height()) / 2), 1);
    EXPECT_EQ(&ProgressWindow(), p.data());

    // Hidden it stays loaded; unloaded, the next use loads a fresh window.
    p->hide();
    // Hiding does not unload the window: the same object is returned.
    EXPECT_EQ(&ProgressWindow(), p.data());
    EXPECT_FALSE(p->isVisible());
    FrmProgress::Unload();
    EXPECT_FALSE(FrmProgress::IsLoaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
    FrmProgress& again = ProgressWindow();
    EXPECT_TRUE(again.isVisible());
    // A freshly loaded window starts at Max 100 and value 0, not at the 15 set on the one before.
    EXPECT_EQ(again.Max(), 100);
    EXPECT_EQ(again.ProValue(), 0);
}
