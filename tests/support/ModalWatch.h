#pragma once
// Watches every modal dialog the test programs open. A dialog that a
// ModalCatcher waits for is cancelled as soon as it shows. Any other modal
// dialog that is still open and blocking after a few seconds was left
// unanswered by its test: the test fails with the dialog's title and the
// dialog is cancelled, so the run goes on instead of hanging.
#include <QObject>
#include <QString>

class ModalWatch : public QObject {
public:
    // Watches the application's dialogs from now on (the test main does it).
    static void Install();

    // The next modal dialog to show is cancelled at once and its title
    // stored in *title; nullptr stops waiting.
    static void CatchNext(QString* title);

    // How long an unexpected modal dialog may stay open, in milliseconds.
    static constexpr int kUnansweredMs = 5000;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QString* catchTitle_ = nullptr;
};
