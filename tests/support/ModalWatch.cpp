#include "ModalWatch.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
ModalWatch* instance = nullptr;
}

void ModalWatch::Install()
{
    if (instance)
        return;
    instance = new ModalWatch;
    instance->setParent(qApp);
    qApp->installEventFilter(instance);
}

void ModalWatch::CatchNext(QString* title)
{
    Install();
    instance->catchTitle_ = title;
}

bool ModalWatch::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::Show)
        return false;
    auto* d = qobject_cast<QDialog*>(watched);
    if (!d || !d->isModal())
        return false;
    QPointer<QDialog> dialog(d);
    if (catchTitle_) {
        *catchTitle_ = d->windowTitle();
        catchTitle_ = nullptr;
        // Cancelled once it is up, from the loop that shows it.
        QTimer::singleShot(0, d, [dialog] {
            if (dialog)
                dialog->reject();
        });
        return false;
    }
    // Tests that answer a dialog themselves do it within a few event-loop
    // rounds; one still open and blocking a nested loop long after is stuck.
    QTimer::singleShot(kUnansweredMs, d, [dialog] {
        if (!dialog || !dialog->isVisible() || !dialog->isModal() || QThread::currentThread()->loopLevel() == 0)
            return;
        ADD_FAILURE() << "a modal dialog \"" << dialog->windowTitle().toStdString() << "\" ("
                      << dialog->metaObject()->className() << ") opened and no one answered it";
        dialog->reject();
    });
    return false;
}
