#pragma once
// The canvas's dialogs and printing are windows, built in the canvas's window
// library above the facade; the facade's commands (Canvas::LensDialog,
// Canvas::Print, ...) reach them through these hooks, which start-up sets
// with InstallCanvasDialogs(). Unset, a dialog command does nothing and
// printing reports failure.
#include "foundation/Hook.h"

class Canvas;

struct CanvasWindowHooks {
    enum class Dialog { Lens, LineStyle, Arrows, GradientFill, PatternFill, TextureFill, Font };
    // Runs the dialog modal, owned by the active window.
    static inline Hook<void(Canvas* canvas, Dialog dialog)> ShowDialog;
    // Prints the page (with the print dialog first when asked); false when
    // cancelled or failed.
    static inline Hook<bool(Canvas* canvas, bool showDialog)> Print;
};
