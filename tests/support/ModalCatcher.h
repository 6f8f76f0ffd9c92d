#pragma once
// For tests of commands that open a modal dialog: the title of the next
// modal dialog that opens; the dialog is cancelled at once. Make the catcher
// before running the command; it waits up to half a second of event-loop
// time for the dialog.
#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QString>
#include <QTimer>

class ModalCatcher {
public:
    ModalCatcher()
    {
        QTimer::singleShot(0, &guard_, [this] { Catch(); });
    }
    ModalCatcher(const ModalCatcher&) = delete;
    ModalCatcher& operator=(const ModalCatcher&) = delete;
    QString title;

private:
    void Catch()
    {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            title = d->windowTitle();
            d->reject();
            return;
        }
        if (++tries_ < 50)
            QTimer::singleShot(10, &guard_, [this] { Catch(); });
    }
    int tries_ = 0;
    // Ends the pending tries when the catcher goes.
    QObject guard_;
};
