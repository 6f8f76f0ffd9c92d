// The renderer's one member that reaches a widget, kept apart so that the
// fade engine and the painting stay free of window headers.
#include "player/PictureSurface.h"
#include "player/zlAniEditPlayClass.h"

void zlAniEditPlayClass::Render(PictureSurface& Pic) const
{
    if (pixels_.IsCreated())
        Pic.SetFrame(pixels_);
}
