#pragma once
// A button that shows a colour and, when pressed, asks for a new one with
// the program's colour dialog (Prompts). Colours are program colours (red
// in the low byte).
#include <QPushButton>
#include <cstdint>

class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);
    int32_t Color() const { return color_; }
    void SetColor(int32_t c);

signals:
    void ColorChanged(int32_t c);

private:
    void Choose();
    int32_t color_ = 0;
};
