#pragma once
// "选择画笔颜色": the small modal tool window in which the clip editor's
// user picks the colour of the edited channel's pen. It opens at the
// pointer, shows the swatch picture with a red, a green and a blue level
// strip (ColorType 0) or the single strip of the edited channel (1 red,
// 2 green, 3 blue), and closes on the first click: a left click picks the
// colour of the pixel under the pointer, a right click or the close box
// picks nothing (the pen then keeps its colour).
//
// One window object serves the run (Instance): the level count chosen in
// CmbLevel stays from one showing to the next.
#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>

#include "core/SharedHelpers.h"

class ClipPicture;
class QComboBox;
class QMouseEvent;

class FrmCustomColor : public QDialog {
    Q_OBJECT
public:
    static FrmCustomColor& Instance();
    // Deletes the window object (end of the run, tests).
    static void Release();

    int32_t ColorType = 0;  // 0 swatch and three strips; 1, 2, 3 one strip of that channel
    int32_t ColorLevel = 16;
    // The wanted top-left corner in screen pixels (the pointer).
    int32_t X = 0;
    int32_t Y = 0;
    // The last colour picked in the run (black before the first).
    ColorParts PickedColor;

    // Lays the window out, draws the strips and shows it modally, above
    // owner's window when one is given; the colour picked (red in the low
    // byte), nothing after a right click or a close.
    std::optional<int32_t> ShowColor(QWidget* owner = nullptr);
    // Lays out and draws without showing (the modal showing's first half).
    void LayOut();
    void DrawStrips();

    QWidget* Pic1 = nullptr;
    std::array<ClipPicture*, 4> PicColor{};  // 0 the swatch, 1..3 the strips
    QComboBox* CmbLevel = nullptr;

private:
    explicit FrmCustomColor(QWidget* parent);
    void PicturePress(int index, QMouseEvent* e);
    void PictureMove(int index, QMouseEvent* e);
    static void DrawSwatch(QImage& image);

    std::optional<int32_t> picked_;
};
