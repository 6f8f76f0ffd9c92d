// The builder's pictures drawn from the play data: the still picture and the
// group preview.
#include "core/MainData.h"
#include "player/FlowLamps.h"
#include "player/FrameRules.h"
#include "player/GroupPreview.h"
#include "player/PictureSurface.h"
#include "player/StillPicture.h"
#include "player/zlLoadPlayDataClass.h"

// Composes the still picture into a local buffer first, so a failed compose leaves the surface
// untouched; otherwise the surface is cleared, given the frame and overlaid with EyeZu's flow
// lamps before the single Update.
void zlLoadPlayDataClass::ShowBmp(PictureSurface& PicPlay, const int32_t& EyeZu)
{
    FrameBuffer work;
    if (!StillPicture::Compose(PlayData(), FlowLineGroups::FromProject(MainData()), EyeZu, work))
        return;
    PicPlay.Cls();
    PicPlay.SetFrame(work);
    FlowLamps::Draw(PicPlay.Image(), FlowLamps::Groups(EyeZu), 1, StillPictureZoomHook());
    PicPlay.Update();
}

// Draws the preview of group Zu at Zen into the member buffer previewPixels_, which is reused
// between calls; nothing is shown when Draw fails.
void zlLoadPlayDataClass::PrePlay(PictureSurface& PicPlay, const int32_t& Zu, const int32_t& Zen)
{
    if (!GroupPreview::Draw(PlayData(), previewLists_, Zu, Zen, previewPixels_))
        return;
    PicPlay.SetFrame(previewPixels_);
}

void zlLoadPlayDataClass::ClsPreBitMap()
{
    // A buffer never created is left alone, so this does nothing before the first preview.
    if (previewPixels_.IsCreated())
        previewPixels_.Clear();
}
