// The player's parts that touch its picture box.
#include "core/SharedHelpers.h"
#include "player/FlowLamps.h"
#include "player/PictureSurface.h"
#include "player/zlAniNewPlayClass.h"

void zlAniNewPlayClass::attachPicture(PictureSurface& pic)
{
    pic_ = &pic;
    picLifetime_ = pic.SurfaceLifetime();
}

bool zlAniNewPlayClass::pictureGone() const
{
    return !pic_ || picLifetime_.isNull();
}

bool zlAniNewPlayClass::showFrame()
{
    PictureSurface* pic = pictureGone() ? nullptr : pic_;
    if (!pic)
        return false;
    FrameBuffer& frame = FramePixels();
    const int32_t zen = PlayPos();
    if (export_) {
        // The lamps go into the frame itself, which the caller writes to the
        // video from its ZenChange handler.
        const std::vector<int32_t> groups = FlowLamps::Groups();
        if (!groups.empty() && FlowLamps::DrawFlowFrameHook.IsSet()) {
            QImage image = frame.ToImage();
            FlowLamps::Draw(image, groups, zen, FlowZoom);
            frame.FromImage(image);
        }
    }
    // The frame replaces the whole image (the box paints its back colour
    // beyond it), so clearing the image first would change nothing.
    pic->SetFrame(frame);
    if (!export_)
        FlowLamps::Draw(pic->Image(), FlowLamps::Groups(), zen, FlowZoom);
    pic->Refresh();
    return true;
}
