/*
 * Runs one ModalWatch for the whole test program, created on first use and owned by the
 * application. An application-wide event filter sees every delivery, and each delivery ends a wait
 * that the dispatcher's aboutToBlock began. The time between them is added to the innermost modal
 * dialog, but only while a nested loop runs. A modal dialog's Show either fills a pending catch
 * title and queues its rejection, or starts the look timer. Look, on each tick or on LookNow,
 * fails and rejects the dialog once its waiting or its time as innermost passes a limit, and stops
 * the timer when no modal widget is left.
 */
#include "ModalWatch.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QThread>
#include <gtest/gtest.h>

namespace {
ModalWatch* instance = nullptr;

bool InNestedLoop()
{
    // A level above zero means an exec() or other nested loop is running, which is what a modal
    // dialog's own loop is.
    return QThread::currentThread()->loopLevel() > 0;
}
}

ModalWatch::ModalWatch()
{
    realClock_.start();
    look_.setInterval(kLookEveryMs);
    connect(&look_, &QTimer::timeout, this, [this] { Look(); });
}

void ModalWatch::Install()
{
    // Install is called by every static entry point, so only the first call creates the watch and
    // hooks it in.
    if (instance)
        return;
    instance = new ModalWatch;
    instance->setParent(qApp);
    qApp->installEventFilter(instance);
    // The loop is about to wait; the next event it delivers ends the wait.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, instance,
            [] { instance->LoopWaits(); });
}

void ModalWatch::CatchNext(QString* title)
{
    Install();
    instance->catchTitle_ = title;
}

void ModalWatch::SetClock(std::function<qint64()> nowMs)
{
    Install();
    instance->clock_ = std::move(nowMs);
    instance->waiting_ = false;
    // A new clock makes the old timestamps meaningless, so the wait and the tracked dialog are
    // reset too.
    instance->blocking_ = nullptr;
    instance->waited_ = 0;
}

void ModalWatch::LookNow()
{
    Install();
    instance->Look();
}

qint64 ModalWatch::Now() const
{
    return clock_ ? clock_() : realClock_.elapsed();
}

void ModalWatch::LoopWaits()
{
    // A round that delivered nothing to any object waited throughout.
    if (waiting_)
        WaitEnds();
    waiting_ = true;
    waitStart_ = Now();
}

void ModalWatch::WaitEnds()
{
    waiting_ = false;
    const qint64 now = Now();
    QDialog* top = InNestedLoop() ? qobject_cast<QDialog*>(QApplication::activeModalWidget()) : nullptr;
    // A different innermost dialog, or none, starts its counts from zero.
    if (top != blocking_) {
        blocking_ = top;
        blockingSince_ = now;
        waited_ = 0;
    }
    if (top)
        waited_ += now - waitStart_;
}

void ModalWatch::Look()
{
    QWidget* top = QApplication::activeModalWidget();
    if (!top) {
        look_.stop();
        return;
    }
    const QPointer<QDialog> dialog = blocking_;
    if (!dialog || dialog.data() != top || !dialog->isVisible() || !InNestedLoop())
        return;
    // For example, with five-second waits the third one brings waited_ to 15000, reaching
    // kUnansweredMs, so the dialog fails.
    if (waited_ < kUnansweredMs && Now() - blockingSince_ < kStuckMs)
        return;
    // Cleared before reporting, so later ticks do not fail the same dialog again.
    blocking_ = nullptr;
    ADD_FAILURE() << "a modal dialog \"" << dialog->windowTitle().toStdString() << "\" ("
                  << dialog->metaObject()->className() << ") opened and no one answered it";
    if (dialog)
        dialog->reject();
}

bool ModalWatch::eventFilter(QObject* watched, QEvent* e)
{
    // Any event at all ends the loop's wait, including events that are not for a dialog.
    if (waiting_)
        WaitEnds();
    if (e->type() != QEvent::Show)
        return false;
    auto* d = qobject_cast<QDialog*>(watched);
    if (!d || !d->isModal())
        return false;
    if (catchTitle_) {
        *catchTitle_ = d->windowTitle();
        catchTitle_ = nullptr;
        // Cancelled once it is up, from the loop that shows it.
        QTimer::singleShot(0, d, [dialog = QPointer<QDialog>(d)] {
            if (dialog)
                dialog->reject();
        });
        return false;
    }
    // The timer runs only while a modal dialog may be open; Look stops it once none is.
    if (!look_.isActive())
        look_.start();
    return false;
}
