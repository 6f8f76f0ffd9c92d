#pragma once
// The rules by which one frame is composed from the play data: the frame
// values of an element, the background of the background pictures and the
// per-group-type rule of every pixel. These are the rules in their plain
// form, pixel by pixel; FrameCompositor applies the same rules from
// precomputed data and is what the player runs.
#include <array>
#include <bitset>
#include <cstdint>

#include "core/MainData.h"
#include "player/FrameBuffer.h"
#include "player/PlayData.h"

// Group types as the play data's elements carry them.
namespace PlayZuType {
constexpr int32_t SingleColor = 0;
constexpr int32_t FullColor = 1;
constexpr int32_t Unnamed = 2;
constexpr int32_t AlwaysOn = 3;
constexpr int32_t AlwaysDark = 4;
constexpr int32_t Transparent = 5;
constexpr int32_t Masking = 6;
constexpr int32_t Background = 7;
constexpr int32_t FlowStrip = 8;
constexpr int32_t Matte = 9;
constexpr int32_t OutsideGroups = 99;
} // namespace PlayZuType

// A transparent-picture pixel of brightness above this covers what lies
// beneath; a dimmer one darkens it and adds its colour.
constexpr int32_t kTransparentCover = 220;

// round(L x b) for every frame level L = a / 255 (a 32-bit float) and byte b:
// the exact product rounded to the nearest integer, a tie to the even one.
// Indexed [a][b].
using LevelProductTable = std::array<std::array<uint8_t, 256>, 256>;
const LevelProductTable& LevelProducts();

// round(level x b) for any level (the exact product of the 32-bit float and
// the byte, rounded half to even). A level outside 0..1 counts as its
// nearest bound, a level that is not a number as 0.
uint8_t RoundLevelProduct(float level, uint8_t b);
// The level a file or the capture gave a pixel, made safe for the rules.
float SaneLevel(float level);

// The values of an element at one show frame, computed once before its
// pixels. The frame level is LevelByte / 255 (exactly 1.0 for 255).
struct FrameValues {
    uint8_t LevelByte = 255;
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    bool Frameless = true;
};
FrameValues ElementFrameValues(const PlayElement& element, int32_t frame);

// The flow-strip groups whose drawn lines are shown: those whose play order
// has at least one position and whose first segment has ShowLines set in its
// channel 0. Groups outside 1..120 are never shown.
class FlowLineGroups {
public:
    // The groups of the project whose lines are shown: for group g, the
    // upper bound of PlayOrder is at least 1 and ShowLines of Para entry 0 of
    // AniRecords entry 1 is not 0. A group whose records are missing is
    // passed over.
    static FlowLineGroups FromProject(const MainDataRecord& project);

    void Set(int32_t zu, bool shown)
    {
        if (zu >= 1 && zu <= 120)
            bits_.set(static_cast<size_t>(zu), shown);
    }
    bool Shown(int32_t zu) const { return zu >= 1 && zu <= 120 && bits_.test(static_cast<size_t>(zu)); }

private:
    std::bitset<121> bits_;
};

// The two switches of the play data that change the arithmetic.
struct CompositeSwitches {
    bool LayerBlend = false;   // written bytes keep the larger of old and new
    bool HighQuality = false;  // full-colour pixels keep their own shading
    static CompositeSwitches Of(const PlayDataRecord& data)
    {
        return {data.LayerBlend != 0, data.OutputQuality != 0};
    }
};

// The background of all background pictures: background made black, then
// every pixel of every background-picture element, in element and pixel
// order, stores its own colour. background must already be created.
void BuildBackground(const DynArray<PlayElement>& elements, FrameBuffer& background);

// Composes one element at show frame f into buffer by its group type's rule.
// Bytes outside the buffer are skipped one by one.
void CompositeElement(FrameBuffer& buffer, const PlayElement& element, int32_t frame,
                      const CompositeSwitches& switches, const FlowLineGroups& flows);
