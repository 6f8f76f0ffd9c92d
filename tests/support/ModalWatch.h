#pragma once
// Watches every modal dialog the test programs open. A dialog that a
// ModalCatcher waits for is cancelled as soon as it shows. Any other modal
// dialog is its test's to answer, from the dialog's own event loop; one that
// nobody answers leaves that loop waiting for events with nothing to do.
//
// So the watch counts waiting, not time: only the time the event loop spends
// waiting for an event, while a dialog is the innermost modal one and a
// nested loop runs, counts against that dialog. The work of the test and of
// the program never counts, so a slow or busy machine, which only makes that
// work longer, never fails a window the test drives; a window that is open
// but not the innermost (an output window behind the dialog it opened) is
// not waited on at all. A dialog that waits unanswered for kUnansweredMs, or
// stays the innermost in its loop for kStuckMs whatever happens meanwhile (a
// test that polls without end), fails its test with the dialog's title and
// is cancelled, so the run goes on instead of hanging.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

#include "HangLimit.h"

class QDialog;

class ModalWatch : public QObject {
public:
    // Watches the application's dialogs from now on (the test main does it).
    static void Install();

    // The next modal dialog to show is cancelled at once and its title
    // stored in *title; nullptr stops waiting.
    static void CatchNext(QString* title);

    // How long an unexpected modal dialog may wait unanswered, in
    // milliseconds of waiting: an honest test answers in a few rounds of its
    // loop, and waits at most for the few timers it sets itself.
    static constexpr int kUnansweredMs = 15000;
    // How long a dialog may stay the innermost in its loop however busy the
    // loop is, in milliseconds.
    static constexpr int kStuckMs = kHangMs;
    // How often the watch looks while a modal dialog is open; a loop that
    // waits wakes for it.
    static constexpr int kLookEveryMs = 250;

    // For the watch's own tests: the clock it reads, in milliseconds
    // (nullptr: the real one), and a look now instead of at the next tick.
    static void SetClock(std::function<qint64()> nowMs);
    static void LookNow();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    ModalWatch();
    qint64 Now() const;
    void LoopWaits();
    void WaitEnds();
    void Look();

    QString* catchTitle_ = nullptr;
    std::function<qint64()> clock_;
    QElapsedTimer realClock_;
    QTimer look_;
    // Whether the loop is waiting, since when.
    bool waiting_ = false;
    qint64 waitStart_ = 0;
    // The innermost modal dialog of a nested loop, since when, and how long
    // its loop has waited since.
    QPointer<QDialog> blocking_;
    qint64 blockingSince_ = 0;
    qint64 waited_ = 0;
};
