// The modal watch: a dialog nobody answers fails its test, named, and is
// cancelled, and a window behind it is left alone; a dialog the test drives
// does not fail however long the work of its rounds takes, unless the test
// polls it without end.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QTimer>

#include "ModalWatch.h"

namespace {

class ModalWatchTest : public ::testing::Test {
protected:
    void TearDown() override { ModalWatch::SetClock(nullptr); }

    // Runs `d` modally and drives it from its loop for `rounds` rounds, each
    // taking `stepMs` of work on the watch's clock, the watch looking after
    // each. The last round accepts the dialog if `answer`, else cancels it
    // if it is still open.
    int Drive(QDialog& d, qint64 stepMs, int rounds, bool answer)
    {
        ModalWatch::SetClock([this] { return now; });
        int round = 0;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            now += stepMs;
            ModalWatch::LookNow();
            if (++round < rounds)
                return;
            driver.stop();
            if (answer)
                d.accept();
            else if (d.isVisible())
                d.reject();
        });
        driver.start(0);
        return d.exec();
    }

    qint64 now = 0;
};

TEST_F(ModalWatchTest, AnUnansweredDialogFailsByNameAndIsCancelled)
{
    QDialog behind;
    behind.setWindowTitle(QStringLiteral("Behind"));
    behind.setModal(true);
    behind.show();
    QDialog d;
    d.setWindowTitle(QStringLiteral("Nobody answers"));
    // Each time the loop waits, it waits 5 s.
    ModalWatch::SetClock([this] { return now; });
    const QMetaObject::Connection waits = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [this] { now += 5000; });
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = d.exec(),
                            "a modal dialog \"Nobody answers\" (QDialog) opened and no one answered it");
    QObject::disconnect(waits);
    EXPECT_EQ(result, QDialog::Rejected);
    // Failed for its waiting, long before it could be called stuck.
    EXPECT_GE(now, ModalWatch::kUnansweredMs);
    EXPECT_LT(now, ModalWatch::kStuckMs);
    EXPECT_TRUE(behind.isVisible());
}

TEST_F(ModalWatchTest, DrivenDialogsFailOnlyWhenPolledWithoutEnd)
{
    struct Case {
        const char* name;
        qint64 stepMs;
        int rounds;
        bool answer;
        int result;
    };
    const Case cases[] = {
        // 40 s of work, eight times the watch's old budget of time since
        // the dialog showed, in 40 rounds.
        {"driven", 1000, 40, true, QDialog::Accepted},
        // A test that polls every round and never answers: the loop never
        // waits, and the dialog fails once it has been the innermost for
        // kStuckMs.
        {"polled", 10000, 20, false, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog d;
        d.setWindowTitle(QString::fromLatin1(c.name));
        int result = -1;
        if (c.answer)
            result = Drive(d, c.stepMs, c.rounds, c.answer);
        else
            EXPECT_NONFATAL_FAILURE(result = Drive(d, c.stepMs, c.rounds, c.answer),
                                    "a modal dialog \"polled\" (QDialog) opened and no one answered it");
        EXPECT_EQ(result, c.result);
        now = 0;
    }
}

} // namespace
