#pragma once
// The effect editor's preview drawn by the program-wide editor preview
// renderer (AniEditPlay()).
#include "anidesign/EditPreviewRenderer.h"

class AniEditPlayRenderer : public EditPreviewRenderer {
public:
    void MakeHdc() override;
    void ClsPlayTempData() override;
    void Play(int32_t ID, uint8_t Visible, int32_t RGBtype, int32_t AniGrType, int32_t AniLevel,
              int32_t ZuType) override;
    void Render(PictureSurface& Pic) override;
};
