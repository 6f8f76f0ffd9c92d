#pragma once
// Composes frames of the show from the play data with the rules of
// FrameRules, from data precomputed once per capture:
// - every pixel as its byte offset in the frame buffer with its colour (and,
//   for full-colour and transparent pictures, its own level as one byte a
//   pixel, in a list of its own);
// - an element's pixels reordered into row spans (each pixel touches only its
//   own three bytes, so only pixels that share a place keep their order among
//   themselves);
// - the rounded level products as one closed form, equal to the table of
//   LevelProducts for every level byte and colour byte.
// Elements that reach outside the picture, whose levels are not those of a
// byte, or that changed since Prepare are composed by the plain rules.
#include <cstdint>
#include <vector>

#include "player/FrameBuffer.h"
#include "player/FrameRules.h"
#include "player/PlayData.h"

class FrameCompositor {
public:
    // Precomputes every element of data for its picture size. Prepare again
    // after a new capture (new pixels or picture size); new frame colours,
    // layer blending and output quality need nothing. A compositor prepared
    // again uses the storage of its previous preparation.
    void Prepare(const PlayDataRecord& data);
    // True when the preparation is that of data as it stands: the same
    // pixels (stamp, lists and counts), group types and picture size. The
    // player prepares only when this is false, so a second Play of the same
    // capture starts at once.
    bool PreparedFor(const PlayDataRecord& data) const;
    // Forgets the preparation and releases its storage.
    void Clear();
    bool IsPrepared() const { return width_ > 0; }

    // Composes element i of data at show frame f into buffer (of the play
    // size), as CompositeElement of FrameRules does.
    void CompositeElement(FrameBuffer& buffer, const PlayDataRecord& data, int32_t i, int32_t frame,
                          const CompositeSwitches& switches, const FlowLineGroups& flows) const;
    // Composes elements 1..n in order.
    void CompositeFrame(FrameBuffer& buffer, const PlayDataRecord& data, int32_t frame,
                        const FlowLineGroups& flows) const;

    // Number of elements composed from spans and of spans (for tests and
    // benchmarks).
    size_t FastElementCount() const;
    size_t SpanCount() const { return spans_.size(); }

private:
    struct Span {
        uint32_t dst;   // byte offset of the first blue byte in the buffer
        uint32_t len;   // bytes
        uint64_t src;   // index of the first pixel: colours_ from 3 x src, aux_ from src + auxShift
    };
    struct Prepared {
        int32_t zuType = 0;
        size_t pixelCount = 0;
        const PlayPixel* pixels = nullptr;  // the list prepared from
        bool fast = false;
        uint32_t spanBegin = 0;
        uint32_t spanEnd = 0;
        int64_t auxShift = 0;  // aux_ index = pixel index + auxShift
    };
    void prepareElement(const PlayElement& e, Prepared& out);
    void compositeFast(uint8_t* bits, const PlayElement& e, const Prepared& p, int32_t frame,
                       const CompositeSwitches& switches, const FlowLineGroups& flows) const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t stride_ = 0;
    int32_t lbound_ = 0;
    uint64_t stamp_ = 0;
    std::vector<Prepared> elements_;
    std::vector<Span> spans_;
    std::vector<uint8_t> colours_;
    std::vector<uint8_t> aux_;  // a byte a pixel
    // Scratch of Prepare, kept for the next preparation.
    std::vector<uint32_t> order_;
    std::vector<uint8_t> levels_;
    std::vector<uint32_t> rows_;
};

// round(a / 255 x b) for bytes a and b (a 32-bit float level times a byte,
// rounded half to even): the closed form of LevelProducts()[a][b].
inline uint8_t LevelProduct(uint32_t a, uint32_t b)
{
    const uint32_t x = a * b + 128;
    return static_cast<uint8_t>((x + (x >> 8)) >> 8);
}
