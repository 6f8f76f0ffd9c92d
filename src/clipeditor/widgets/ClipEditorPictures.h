#pragma once
// The clip editor's own pictures, drawn once: the main toolbar's button
// images by key, the four pen cursors (one per channel), the carry cursor,
// the frame ruler's two pointers and the current-frame marker.
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class ClipEditorPictures {
public:
    // The image of a TbrMain key ("Play" .. "Select"); a null icon for
    // another key.
    static QIcon ToolIcon(const QString& key);
    // The picture of a step-fill button: "Zx", "Fx", "Kz", "Ss", "Bc",
    // "CrKh", or its "Nx" form ("NxZx" ..) shown while the fill runs
    // backwards; a null icon for another key.
    static QIcon StepIcon(const QString& key);
    // The pen of channel 0 (three colours), 1 red, 2 green, 3 blue; its hot
    // spot is the pen's tip.
    static QCursor PenCursor(int channel);
    // The pointer while a block is carried with Ctrl or Alt (ImgCopy).
    static QCursor CarryCursor();
    // The frame ruler's pointers: 1 over the marker column, 2 over the numbers.
    static QCursor RulerCursor(int index);
    // The current-frame marker ImgRGB (16 x 16).
    static QPixmap FrameMarker();

private:
    static QCursor Pointer(int index);
};
