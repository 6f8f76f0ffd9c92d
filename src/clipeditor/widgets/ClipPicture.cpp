/*
 * A widget that shows a persistent image of its own size, which other code draws into, and paints
 * caller-supplied overlays over it. Every mouse, wheel, leave and lost-grab event is handed to a
 * std::function callback. An unset callback makes the event do nothing, except the wheel, which
 * then falls back to QWidget.
 */
#include "clipeditor/widgets/ClipPicture.h"

#include <QMouseEvent>
#include <QPainter>

ClipPicture::ClipPicture(QWidget* parent) : QWidget(parent)
{
    // Each paint covers its whole exposed rect from the image, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.fill(Qt::white);
}

void ClipPicture::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.drawImage(e->rect(), image_, e->rect());
    if (Overlay)
        Overlay(p);
}

void ClipPicture::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The size is clamped to at least 1 x 1, so the image is never null; for example, a 0 x 0
    // widget keeps a 1 x 1 image.
    const QSize s = size().expandedTo(QSize(1, 1));
    if (s != image_.size()) {
        // A new size discards the old pixels; the owner must redraw afterwards, as
        // FrmAniCustom::LayoutControls does.
        image_ = QImage(s, QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
}

void ClipPicture::mousePressEvent(QMouseEvent* e)
{
    if (Pressed)
        Pressed(e);
}

void ClipPicture::mouseMoveEvent(QMouseEvent* e)
{
    if (Moved)
        Moved(e);
}

void ClipPicture::mouseReleaseEvent(QMouseEvent* e)
{
    if (Released)
        Released(e);
}

void ClipPicture::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A second press in quick succession is a press like any other.
    if (Pressed)
        Pressed(e);
}

void ClipPicture::wheelEvent(QWheelEvent* e)
{
    if (Wheel)
        Wheel(e);
    else
        QWidget::wheelEvent(e);
}

void ClipPicture::leaveEvent(QEvent* e)
{
    if (Left)
        Left();
    QWidget::leaveEvent(e);
}

void ClipPicture::focusOutEvent(QFocusEvent* e)
{
    if (GrabLost)
        GrabLost();
    QWidget::focusOutEvent(e);
}

bool ClipPicture::event(QEvent* e)
{
    // Losing the grab, for example to a pop-up, means the release never arrives, so the owner is
    // told here as well as on focus loss.
    if (e->type() == QEvent::UngrabMouse && GrabLost)
        GrabLost();
    return QWidget::event(e);
}
