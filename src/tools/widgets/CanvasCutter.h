#pragma once
// The cut panel's two commands on the main canvas: "设为轮廓" makes the one
// selected element the cutting outline, "开始裁切" cuts the selected elements
// by it (OutlineCutter), makes the pieces as new lines and polylines in
// their elements' line colour and width, offers to delete the elements that
// were cut, and numbers the pieces through the dialog FrmCutZuBH.
//
// A cut is one undo step of the canvas, the question and the dialog
// included. The canvas is repainted once, after the pieces are made. While
// it works the main window is disabled, the progress window shows how far
// it got, and pending events run at most every 30 ms. However the cut ends,
// the canvas repaints again, the copy-mode flag that keeps the main window
// from filing the pieces is cleared, the outline's fill is off, the main
// window is enabled and the progress window is closed.
#include <cstdint>

class Selection;

class CanvasCutter {
public:
    // The single selected element becomes the outline: a white line of
    // width 0, unfilled, without group or number; its picture goes to the
    // cut panel and the clipboard; the first empty group becomes the
    // default group. Otherwise the message "请选择1个作为轮廓的元件!".
    static void SetOutLine();
    // Cuts the elements of ps (the main canvas's selection) but the outline.
    static void StartCut(const Selection& ps);

    // Pending events run at most this often while a cut works.
    static constexpr int kPumpEveryMs = 30;
};

// Gives the main window's cut panel these commands.
void InstallCutterWindowHooks();
