#pragma once
// Switches a canvas's repainting off for a command that edits shape by
// shape (one undo step, one repaint) and always back on, whatever way the
// command ends; with refresh the canvas is repainted then. A null canvas,
// or one gone meanwhile, is left alone.
#include <QPointer>

#include "canvas/Canvas.h"

class RedrawOff {
public:
    explicit RedrawOff(Canvas* c, bool refresh = true) : c_(c), refresh_(refresh)
    {
        if (c_)
            c_->SetRedraw(false);
    }
    ~RedrawOff()
    {
        if (!c_)
            return;
        c_->SetRedraw(true);
        if (refresh_)
            c_->Refresh();
    }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    QPointer<Canvas> c_;
    bool refresh_;
};
