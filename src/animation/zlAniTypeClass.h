#pragma once
// The effect generators, the gradient envelope and the transfer between the
// working planes (ClipPlanes) and a segment's stored frame colours. One
// program-wide instance, AniTypes().
//
// The generators read the blocks being edited (EditParaTable) and the lamp
// count (ClipLampCount) of the effect editor's state and fill the planes of
// the channel range FirstChannel..LastChannel: 0..0 for a single-colour
// group, 1..3 for a full-colour one. Each works only on the channels whose
// block names its own effect type. Bad parameters make a generator show the
// data warning once and return; the editor's sequence goes on.
#include <cstdint>

#include "animation/AniGenError.h"
#include "animation/AniGenFrame.h"
#include "animation/AniGenHooks.h"
#include "core/AniStyleRecord.h"
#include "core/AniRecord.h"
#include "foundation/Session.h"

class zlAniTypeClass {
public:
    struct ChannelRange {
        int32_t First = 0;
        int32_t Last = 0;
    };

    // The current group (CurrentZu) is full colour: group 1..120 of type 1
    // or 2.
    bool GetZuTypeIsRGB() const;
    // Sets the channel range for the current group: 1..3 when it is full
    // colour, else 0..0.
    void GetCl_Cu();
    // The channel range as GetCl_Cu last set it.
    ChannelRange Channels() const { return {FirstChannel, LastChannel}; }

    // 99 custom: for every channel of the range whose block is custom, the
    // effect editor reloads all four blocks from the current segment; no
    // plane is touched.
    void AniEditTypeCustom();
    void AniEditTypeWu();          // 1 none
    void AniEditTypeChangAn();     // 2 always dark
    void AniEditTypeChangLiang();  // 3 always on
    void AniEditTypeShanShou();    // 4 flash
    void AniEditTypeZxLuShui();    // 5 flow forward
    void AniEditTypeFxLuShui();    // 6 flow reverse
    void AniEditTypeSxLuShui();    // 7 flow contracting
    void AniEditTypeKzLuShui();    // 8 flow expanding
    void AniEditTypeZxDuiJi();     // 9 stacking forward
    void AniEditTypeFxDuiJi();     // 10 stacking reverse
    void AniEditTypeSxDuiJi();     // 11 stacking contracting
    void AniEditTypeKzDuiJi();     // 12 stacking expanding
    void AniEditTypePengZhang();   // 13 swell
    void AniEditTypeShouSou();     // 14 shrink
    void AniEditTypeHuXi();        // 15 breathe
    void AniEditTypeZxTuiJin();    // 16 push forward
    void AniEditTypeFxTuiJin();    // 17 push reverse
    void AniEditTypeZxHuiTui();    // 18 retreat forward
    void AniEditTypeFxHuiTui();    // 19 retreat reverse
    void AniEditTypeZxTuiLa();     // 20 push-pull forward
    void AniEditTypeFxTuiLa();     // 21 push-pull reverse
    void AniEditTypeZxBuJin();     // 22 step forward
    void AniEditTypeFxBuJin();     // 23 step reverse

    // The generation step: GetCl_Cu, the generators in the fixed order
    // 1, 2, 3, 4, 99, 5, 6, ..., 23, then the equaliser.
    void GenerateAll();

    // Equaliser: every plane gets the longest frame length M among the planes
    // of the channel range (keeping its cells, new frames 0), and
    // ClipFrameCount = M. Planes without levels are skipped.
    void AniEditReDimPreTempUbound();
    // The gradient envelope of the current segment: the equaliser, then every
    // channel of the range is shaped by the gradient type and levels of the
    // segment's own block, over its ZhenCount frames and the group's lamps.
    void AniConverTempToTureColor();
    // The planes of the channel range into the current segment's Frames
    // (0..L, colours 0..ZhenCount; planes 0 and 1 red, 2 green, 3 blue).
    // Save is not read. Nothing happens when the segment does not exist.
    void AniTempWriteToMainData(bool Save);
    // The same with planes 1, 2 and 3 whatever the group.
    void AniCustomTempWriteToMainData();
    // The current segment's stored colours into four new planes
    // (0..L, 0..ZhenCount, or 0..500 when ZhenCount is below 1). A lamp
    // without colours loads dark; the result is then False, as it is when the
    // segment does not exist (the planes are then left alone).
    bool AniMaindataWriteToTempdata();
    // All four blocks of the current segment are custom (type 99).
    bool TypeIsCustom() const;

    // The current segment (CurrentZu 1..120, CurrentAniId 1..), or nullptr.
    static AniRecord* CurrentSegment();

private:
    // Runs a generator; its failure shows the data warning once.
    template <class F>
    void Trap(F&& body)
    {
        try {
            body();
        } catch (const AniGenError&) {
            ShowDataError();
        }
    }
    AniGenFrame Frame() const { return AniGenFrame(FirstChannel, LastChannel); }
    void ShowDataError();
    void WritePlanes(int32_t first, int32_t last);

    int32_t FirstChannel = 0;
    int32_t LastChannel = 0;
};

inline zlAniTypeClass& AniTypes()
{
    return Session::Current().Get<zlAniTypeClass>();
}
