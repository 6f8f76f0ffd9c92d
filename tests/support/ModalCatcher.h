#pragma once
// For tests of commands that open a modal dialog: the title of the next
// modal dialog that opens while the catcher lives; the dialog is cancelled
// as soon as it shows. Make the catcher before running the command. A
// dialog that opens when no catcher waits and stays unanswered fails its
// test (see ModalWatch).
#include <QString>

#include "ModalWatch.h"

class ModalCatcher {
public:
    ModalCatcher() { ModalWatch::CatchNext(&title); }
    ~ModalCatcher() { ModalWatch::CatchNext(nullptr); }
    ModalCatcher(const ModalCatcher&) = delete;
    ModalCatcher& operator=(const ModalCatcher&) = delete;
    QString title;
};
