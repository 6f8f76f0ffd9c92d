/*
 * Forwards every EditPreviewRenderer call, with its arguments unchanged, to the program-wide
 * object that AniEditPlay() returns. The class keeps no state of its own.
 */
#include "anidesign/AniEditPlayRenderer.h"

#include "player/zlAniEditPlayClass.h"

void AniEditPlayRenderer::MakeHdc()
{
    AniEditPlay().MakeHdc();
}

void AniEditPlayRenderer::ClsPlayTempData()
{
    AniEditPlay().ClsPlayTempData();
}

void AniEditPlayRenderer::Play(int32_t ID, uint8_t Visible, int32_t RGBtype, int32_t AniGrType, int32_t AniLevel,
                               int32_t ZuType)
{
    AniEditPlay().Play(ID, Visible, RGBtype, AniGrType, AniLevel, ZuType);
}

void AniEditPlayRenderer::Render(PictureSurface& Pic)
{
    AniEditPlay().Render(Pic);
}
