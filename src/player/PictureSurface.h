#pragma once
// What the players and the still picture need of the picture box they show
// their frames in: the player is logic and never sees the widget. The picture
// box (player/widgets/PictureBox) is one; a test may give its own.
#include <QImage>
#include <QObject>
#include <QSize>

class FrameBuffer;

class PictureSurface {
public:
    virtual ~PictureSurface() = default;

    // Clears the persistent image to the back colour (at the surface's size).
    virtual void Cls() = 0;
    // Copies a whole frame into the persistent image (its top line at the
    // top). False, with the image unchanged, for a buffer without a picture.
    virtual bool SetFrame(const FrameBuffer& frame) = 0;
    // The persistent image, for drawing over a frame (the flow-strip lamps).
    virtual QImage& Image() = 0;
    // Shows the image now, before returning.
    virtual void Refresh() = 0;
    // Shows the image on the next turn of the event loop.
    virtual void Update() = 0;
    // The size the surface shows, in pixels.
    virtual QSize SurfaceSize() const = 0;
    // The object whose destruction ends the surface (the widget): a player
    // that outlives it stops instead of drawing into a freed surface.
    virtual QObject* SurfaceLifetime() = 0;
};
