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
//
// A whole frame of a large show is composed in horizontal bands, one band a
// thread at once: in its band every element in turn, in play order, draws
// its spans that lie in the band, so every pixel still sees the elements in
// play order. An element drawn by the plain rules, or whose spans overlap,
// is drawn whole between the bands of the elements before it and those
// after it (the frame is then composed on one thread).
#include <cstdint>
#include <memory>
#include <vector>

#include "player/FrameBuffer.h"
#include "player/FrameRules.h"
#include "player/PlayData.h"

class FrameCompositor {
public:
    FrameCompositor();
    ~FrameCompositor();
    FrameCompositor(const FrameCompositor&) = delete;
    FrameCompositor& operator=(const FrameCompositor&) = delete;

    // The number of bands, and of threads, a frame is composed in from the
    // next Prepare on; 0 (the default): as many as the processor has, at
    // most four, for shows of many pixels, else one.
    void SetBands(int bands) { bandsAsked_ = bands; }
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
    // Forgets the preparation and releases its storage and threads.
    void Clear();
    bool IsPrepared() const { return width_ > 0; }

    // Composes element i of data at show frame f into buffer (of the play
    // size), as CompositeElement of FrameRules does.
    void CompositeElement(FrameBuffer& buffer, const PlayDataRecord& data, int32_t i, int32_t frame,
                          const CompositeSwitches& switches, const FlowLineGroups& flows) const;
    // Composes elements 1..n in order. Not for two threads at once (it keeps
    // the frame's element values in scratch storage).
    void CompositeFrame(FrameBuffer& buffer, const PlayDataRecord& data, int32_t frame,
                        const FlowLineGroups& flows) const;

    // Number of elements composed from spans and of spans (for tests and
    // benchmarks).
    size_t FastElementCount() const;
    size_t SpanCount() const { return spans_.size(); }
    size_t BandCount() const { return bandStart_.empty() ? 0 : bandStart_.size() - 1; }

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
        bool banded = false;   // spans in rising order, none overlapping
    };
    // The first span of element slot that reaches into a band.
    struct BandEntry {
        uint32_t slot;
        uint32_t span;
    };
    // What an element draws at one frame, with its frame values.
    enum class Draw : uint8_t {
        Nothing,
        Plain,  // by the plain rules: the element changed since Prepare
        Copy,
        CopyBlend,
        Scaled,
        ScaledBlend,
        Zero,
        Levelled,
        LevelledBlend,
        Fill,
        FillBlend,
        TransparentFull,
        TransparentScaled,
    };
    struct Op {
        Draw draw = Draw::Nothing;
        uint8_t level = 255;
        uint8_t b = 0, g = 0, r = 0;
    };
    class Workers;
    void prepareElement(const PlayElement& e, Prepared& out);
    void prepareBands(size_t pixels);
    // Draws band b's entries from at on, up to element slot whole.
    void composeBand(uint8_t* bits, size_t b, uint32_t& at, size_t begin, size_t whole) const;
    bool currentFor(const FrameBuffer& buffer, const PlayDataRecord& data) const;
    Op resolve(const PlayElement& e, const Prepared& p, int32_t frame, const CompositeSwitches& switches,
               const FlowLineGroups& flows) const;
    // Draws the spans of p from span on that lie in bytes [lo, hi) of the
    // buffer.
    void draw(uint8_t* bits, const Op& op, const Prepared& p, uint32_t span, uint64_t lo, uint64_t hi) const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t stride_ = 0;
    int32_t lbound_ = 0;
    uint64_t stamp_ = 0;
    std::vector<Prepared> elements_;
    std::vector<Span> spans_;
    std::vector<uint8_t> colours_;
    std::vector<uint8_t> aux_;  // a byte a pixel
    int bandsAsked_ = 0;
    std::unique_ptr<Workers> workers_;
    uint32_t bandBytes_ = 0;
    std::vector<uint32_t> bandStart_;  // band b's entries: [bandStart_[b], bandStart_[b + 1])
    std::vector<BandEntry> bandEntries_;  // in play order within each band
    // Scratch of CompositeFrame.
    mutable std::vector<Op> ops_;
    mutable std::vector<uint32_t> wholes_;
    mutable std::vector<uint32_t> bandAt_;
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
