#pragma once
// What the effect editor's preview asks of the editors' preview renderer:
// reset the fade state, one fade tick per element and channel, and the
// frame into the play picture. The program passes the calls to the
// program-wide renderer (AniEditPlayRenderer); tests record them.
#include <cstdint>

class PictureSurface;

class EditPreviewRenderer {
public:
    virtual ~EditPreviewRenderer() = default;
    // A black frame buffer of the play size (when the editor loads).
    virtual void MakeHdc() = 0;
    // Every element's fade state back to the start.
    virtual void ClsPlayTempData() = 0;
    // One tick of the fade engine for one element and channel (the
    // renderer's Play).
    virtual void Play(int32_t ID, uint8_t Visible, int32_t RGBtype, int32_t AniGrType, int32_t AniLevel,
                      int32_t ZuType) = 0;
    // The frame into the picture.
    virtual void Render(PictureSurface& Pic) = 0;
};
