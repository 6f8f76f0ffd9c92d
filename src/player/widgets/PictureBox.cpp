/*
 * Keeps a persistent RGB32 image and paints the widget from it. Cls refills it with the back
 * colour at the widget's size, and SetFrame converts a bottom-up 24-bit frame into it. paintEvent
 * draws the image and fills any exposed area beyond it with the back colour. Update schedules a
 * paint, while Refresh and ShowFrame paint at once.
 */
#include "player/widgets/PictureBox.h"

#include "player/FrameBuffer.h"

#include <QPaintEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
{
    // paintEvent covers its whole area itself, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::SetBackColor(const QColor& color)
{
    backColor_ = color;
    update();
}

void PictureBox::Cls()
{
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (image_.size() != size || image_.format() != QImage::Format_RGB32)
        image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(backColor_);
    update();
}

bool PictureBox::SetFrame(const FrameBuffer& frame)
{
    if (!frame.IsCreated())
        return false;
    const int w = frame.Width();
    const int h = frame.Height();
    if (image_.width() != w || image_.height() != h || image_.format() != QImage::Format_RGB32)
        image_ = QImage(w, h, QImage::Format_RGB32);
    for (int line = 0; line < h; ++line) {
        const uint8_t* src = frame.Row(h - line);
        auto* dst = reinterpret_cast<uint32_t*>(image_.scanLine(line));
        for (int x = 0; x < w; ++x, src += 3)
            dst[x] = 0xFF000000u | (uint32_t(src[2]) << 16) | (uint32_t(src[1]) << 8) | src[0];
    }
    update();
    return true;
}

void PictureBox::Refresh()
{
    repaint();
}

bool PictureBox::ShowFrame(const FrameBuffer& frame)
{
    if (!SetFrame(frame))
        return false;
    Refresh();
    return true;
}

QSize PictureBox::sizeHint() const
{
    return image_.isNull() ? QSize(120, 90) : image_.size();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    const QRect shown = area & image_.rect();
    if (!shown.isEmpty())
        painter.drawImage(shown.topLeft(), image_, shown);
    for (const QRect& rest : QRegion(area).subtracted(QRegion(shown)))
        painter.fillRect(rest, backColor_);
}
