#pragma once
// A picture of the clip editor (the grid and its two rulers): it keeps a
// persistent image of its own size that the editor draws into, shows the
// exposed part of it on every paint and draws the editor's overlays
// (markers, division lines, the selection's outline) over it. The image is
// never drawn by the paint itself, so a stroke that fills one cell repaints
// only that cell. Mouse, wheel and focus events go to the editor through
// the callbacks.
#include <QImage>
#include <QWidget>
#include <functional>

class ClipPicture : public QWidget {
    Q_OBJECT
public:
    explicit ClipPicture(QWidget* parent = nullptr);

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

    std::function<void(QPainter&)> Overlay;
    std::function<void(QMouseEvent*)> Pressed;
    std::function<void(QMouseEvent*)> Moved;
    std::function<void(QMouseEvent*)> Released;
    std::function<void(QWheelEvent*)> Wheel;
    // The pointer left the picture.
    std::function<void()> Left;
    // The mouse grab or the focus was lost (a drop that never comes).
    std::function<void()> GrabLost;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool event(QEvent* e) override;

private:
    QImage image_;
};
