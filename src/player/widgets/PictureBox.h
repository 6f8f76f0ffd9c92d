#pragma once
// A picture box: a widget that shows its persistent image (the image survives
// repainting) and onto which frames of the bottom-up frame buffer are copied.
#include <QColor>
#include <QImage>
#include <QWidget>

#include "player/PictureSurface.h"

class FrameBuffer;

class PictureBox : public QWidget, public PictureSurface {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Colour of an empty picture and of Cls.
    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& color);

    // Clears the persistent image to the back colour (at the widget's size).
    void Cls() override;
    // Copies a whole frame into the persistent image (its top line at the
    // top), in place of what it held. False, with the image unchanged, for a
    // buffer without a picture.
    bool SetFrame(const FrameBuffer& frame) override;
    // The persistent image, for drawing over a frame (the flow-strip lamps).
    QImage& Image() override { return image_; }
    const QImage& Image() const { return image_; }

    // Paints the widget now, before returning.
    void Refresh() override;
    void Update() override { update(); }
    QSize SurfaceSize() const override { return size(); }
    QObject* SurfaceLifetime() override { return this; }
    // SetFrame, then Refresh: the frame is on screen when this returns.
    bool ShowFrame(const FrameBuffer& frame);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    QColor backColor_ = Qt::black;
};
