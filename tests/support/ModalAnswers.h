#pragma once
// Answers the modal dialogs a test's command opens, from the dialog's own
// event loop. Before the command the test names the dialog's class and what
// to do with it; when a dialog of that class shows modal, the answer runs as
// soon as the dialog's loop starts (a call queued on this object), and a
// dialog the answer left open is cancelled. Nothing is polled or timed: a
// dialog that never shows leaves its answer unused, and the test body sees
// that in Answered(). The fixture owns the object; once it is gone no answer
// of its test can run on a later test's window.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <utility>

class ModalAnswers : public QObject {
public:
    ModalAnswers() { qApp->installEventFilter(this); }
    ~ModalAnswers() override { qApp->removeEventFilter(this); }
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    // The next modal dialog of class T to show gets `answer` (replacing an
    // answer still unused).
    template <class T>
    void Next(std::function<void(T&)> answer)
    {
        matches_ = [](QDialog* d) { return qobject_cast<T*>(d) != nullptr; };
        answer_ = [answer = std::move(answer)](QDialog& d) { answer(static_cast<T&>(d)); };
    }
    // Dialogs answered so far.
    int Answered() const { return answered_; }
    // An answer is set and no dialog of its class has shown yet.
    bool Waiting() const { return static_cast<bool>(answer_); }
    // Drops an unused answer.
    void Clear()
    {
        matches_ = nullptr;
        answer_ = nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Show || !answer_)
            return false;
        auto* d = qobject_cast<QDialog*>(watched);
        if (!d || !d->isModal() || !matches_(d))
            return false;
        std::function<void(QDialog&)> answer = std::move(answer_);
        Clear();
        QPointer<QDialog> dialog(d);
        QTimer::singleShot(0, this, [this, dialog, answer = std::move(answer)] {
            if (!dialog || !dialog->isVisible())
                return;
            ++answered_;
            answer(*dialog);
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
        return false;
    }

private:
    std::function<bool(QDialog*)> matches_;
    std::function<void(QDialog&)> answer_;
    int answered_ = 0;
};
