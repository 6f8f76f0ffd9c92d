#pragma once
// The editors' preview renderer. The effect editor and the clip editor show
// the segment they edit on the animation window's play picture without
// building a whole show: the renderer keeps one frame buffer of the play
// size, repaints single drawn elements into it from their captured pixels
// (the play data) and copies the buffer into a picture box. Its fade engine
// turns an effect's on/off levels into gradual brightness or colour changes
// per element, keeping its state in EditPlayTemp.
//
// One instance serves the whole program (AniEditPlay()). Everything runs on
// the GUI thread.
#include <array>
#include <cstdint>

#include "foundation/Session.h"
#include "player/EditPlayState.h"
#include "player/FrameBuffer.h"

class PictureSurface;
class Shapes;

class zlAniEditPlayClass {
public:
    // One tick of the fade engine for one element and one channel, then the
    // element repainted in the frame buffer.
    //   ID        canvas shape ID of the element (ignored when EditPlayTemp
    //             has no entry for it);
    //   Visible   the element's level in this frame and channel plane: only
    //             255 counts, as a trigger; any other value lets the channel
    //             run on;
    //   RGBtype   the channel plane: 1 red, 2 green, 3 blue, anything else no
    //             colour channel;
    //   AniGrType gradient type: 0 none, 1 fade in and out, 2 on at once and
    //             fade out, 3 fade in and off at once (other values as 1);
    //   AniLevel  number of gradient steps N (ignored by type 0; below 1
    //             taken as 1);
    //   ZuType    group type: 0, 5 and 6 step the brightness channel, 1 the
    //             colour channel RGBtype names; any other type does nothing.
    void Play(int32_t ID, uint8_t Visible, int32_t RGBtype, int32_t AniGrType, int32_t AniLevel,
              int32_t ZuType);

    // Makes the frame buffer anew, all black, at the play data's Width and
    // Height; the buffer made earlier is released. False, and the earlier
    // buffer stays, when the play size allows no buffer.
    bool MakeHdc();
    // Copies the frame buffer into the persistent image of the picture box
    // (which shows it at its next paint). Nothing without a buffer.
    void Render(PictureSurface& Pic) const;
    // Releases the frame buffer; SetColor and Render then do nothing until
    // the next MakeHdc.
    void DeleteDC();
    // Makes the frame buffer all black again, same size.
    void ClsBitMap();

    // Paints one element into the frame buffer from its captured pixels, by
    // the element's own group type in the play data: types 0, 5 and 6 take
    // their captured colours scaled by the brightness factor Vh (0..1), type
    // 1 takes the flat colour (vR, vG, vB); other types are left alone.
    // Nothing happens for an ID the play data's ID index does not cover, an
    // element without pixels, an element whose pixels do not all lie inside
    // the frame buffer (play data captured at another size) or without a
    // buffer.
    void SetColor(int32_t ID, float Vh, uint8_t vR, uint8_t vG, uint8_t vB);

    // Rebuilds EditPlayTemp from the shapes of the main drawing: one entry
    // per shape with its outline colour (or its fill colour when the outline
    // is hidden), its hidden flag and its two colours; all fade state gone.
    void LoadPlayTempData(const Shapes& mainShapes);
    // Resets the fade state of every entry (steps, hold counts, flags and
    // LastColor); the Base, Channel and Saved values and ColorFromLine stay.
    void ClsPlayTempData();

    // The frame buffer (bottom-up 24-bit, play size); not created before the
    // first MakeHdc.
    const FrameBuffer& RendererPixels() const { return pixels_; }

private:
    // round(Vh x b) for b = 0..255, for the factor Vh.
    const uint8_t* ProductsFor(float vh);

    FrameBuffer pixels_;

    // Products of the factors other than a / 255 met lately (the fade
    // engine's L / N), so that a factor's 256 products are worked out once
    // and not on every call.
    struct ProductRow {
        uint32_t bits = 0;
        bool filled = false;
        std::array<uint8_t, 256> bytes{};
    };
    std::array<ProductRow, 32> products_{};
};

// The program's editor preview renderer.
inline zlAniEditPlayClass& AniEditPlay()
{
    return Session::Current().Get<zlAniEditPlayClass>();
}
