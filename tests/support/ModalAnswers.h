#pragma once
// Answers the windows a test's command opens with an event loop of their own
// (a modal dialog, a popup menu), from that window's own loop. Before the
// command the test names the window's class and what to do with it; when a
// window of that class shows modal or as a popup, the answer runs as soon as
// the window's loop starts (a call queued on this object), and a window the
// answer left open is cancelled (a dialog rejected, a menu closed). Nothing is
// polled or timed: a window that never shows leaves its answer unused, and
// the test body sees that in Answered(). The fixture owns the object; once it
// is gone no answer of its test can run on a later test's window.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

class ModalAnswers : public QObject {
public:
    ModalAnswers() { qApp->installEventFilter(this); }
    ~ModalAnswers() override { qApp->removeEventFilter(this); }
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    // The next window of class T to show gets `answer` (replacing an answer
    // still unused).
    template <class T>
    void Next(std::function<void(T&)> answer)
    {
        matches_ = [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; };
        answer_ = [answer = std::move(answer)](QWidget& w) { answer(static_cast<T&>(w)); };
        each_ = false;
    }
    // Every window of class T to show gets `answer`, until Clear().
    template <class T>
    void Each(std::function<void(T&)> answer)
    {
        Next<T>(std::move(answer));
        each_ = true;
    }
    // Windows answered so far.
    int Answered() const { return answered_; }
    // A Next answer is set and no window of its class has shown yet.
    bool Waiting() const { return static_cast<bool>(answer_) && !each_; }
    // Drops the answer.
    void Clear()
    {
        matches_ = nullptr;
        answer_ = nullptr;
        each_ = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Show || !answer_)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow() || !(w->isModal() || w->windowType() == Qt::Popup) || !matches_(w))
            return false;
        std::function<void(QWidget&)> answer = answer_;
        if (!each_)
            Clear();
        QPointer<QWidget> window(w);
        QTimer::singleShot(0, this, [this, window, answer = std::move(answer)] {
            if (!window || !window->isVisible())
                return;
            ++answered_;
            answer(*window);
            if (!window || !window->isVisible())
                return;
            if (auto* d = qobject_cast<QDialog*>(window.data()))
                d->reject();
            else
                window->close();
        });
        return false;
    }

private:
    std::function<bool(QWidget*)> matches_;
    std::function<void(QWidget&)> answer_;
    bool each_ = false;
    int answered_ = 0;
};
