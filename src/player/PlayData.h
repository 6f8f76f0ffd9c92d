#pragma once
// The play data: every drawn element's captured pixels and its colour at
// every frame of the show, as the compositing, the player, the still picture
// and the editors' previews read them. The record is also a file format: the
// self-playing program carries exactly the bytes WriteField produces.
#include <QByteArray>
#include <cstdint>
#include <functional>

#include "foundation/RecordCodec.h"
#include "foundation/Session.h"

// One frame colour of an element. Color keeps red in the low byte (a single
// colour group's brightness 0..255), R, G and B are its three low bytes.
struct PlayFrameColor {
    int32_t Color = 0;
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    uint8_t Spare = 0;
    bool operator==(const PlayFrameColor&) const = default;

    // The frame colour of a stored colour: the low 24 bits taken as unsigned,
    // so that a negative value from a damaged project still gives bytes.
    static PlayFrameColor FromColor(int32_t color);
};
static_assert(sizeof(PlayFrameColor) == 8, "a frame colour is stored as its 8 bytes");

// One captured pixel: its place in the bottom-up play picture (1-based,
// Y = 1 the bottom line), its captured colour and its own brightness
// (largest of R, G, B divided by 255).
struct PlayPixel {
    int32_t X = 0;
    int32_t Y = 0;
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    float Level = 0.0f;
    bool operator==(const PlayPixel&) const = default;
};

// One drawn element. Colors entry f is its colour at frame f of its group's
// show and Pixels its lit pixels; entry 0 of both holds nothing.
struct PlayElement {
    int32_t ID = 0;
    int32_t Zu = 0;
    int32_t Hao = 0;
    int32_t ZuType = 0;
    DynArray<PlayFrameColor> Colors;
    DynArray<PlayPixel> Pixels;
    int16_t FlowShowBase = 0;
    bool operator==(const PlayElement&) const = default;
};

// A list field the play data carries but never fills (the flow strips travel
// on their own): only its descriptor is kept, never any element.
struct PlayEmptyList {
    int16_t Dims = 0;     // 0: never dimensioned; 1: dimensioned without elements
    int32_t LBound = 0;
    bool operator==(const PlayEmptyList&) const = default;
};

// Which pixels a play data holds, for those that keep work made from them
// (the player's prepared compositor): a new value for every record made and
// every capture; a copy or move takes it along with the pixels. Not part of the
// record's contents: any two stamps compare equal.
struct PlayPixelsStamp {
    uint64_t Value = Next();
    // A new value, after the pixels were changed in place.
    void Renew() { Value = Next(); }
    static uint64_t Next();
    bool operator==(const PlayPixelsStamp&) const { return true; }
};

// The program-wide play data (accessor PlayData()).
struct PlayDataRecord {
    static constexpr const char* kMagic = "ZLQUADPLAYDATA 3.00";

    QByteArray Magic;
    QByteArray Reserved1;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t TotalZhen = 0;
    int32_t ElementCount = 0;
    int32_t Zoom = 0;
    DynArray<PlayElement> Elements;   // 0 .. ElementCount
    DynArray<int32_t> IdIndex;        // element index by element ID
    PlayEmptyList Flows;
    int16_t LayerBlend = 0;           // -1 on, 0 off
    int32_t SpeedIndex = 0;
    int32_t ZuCount = 0;
    int32_t HaoCount = 0;
    int32_t OutputQuality = 0;        // 0 standard, otherwise high
    QByteArray Reserved2;
    int32_t Reserved3 = 0;
    int32_t Reserved4 = 0;
    int32_t Reserved5 = 0;
    DynArray<int32_t> Reserved6;
    PlayPixelsStamp PixelsStamp;      // not written into files

    PlayDataRecord() { Elements.ReDim(0, 0); }
    bool operator==(const PlayDataRecord&) const = default;

    // The highest element ID the ID index takes: the index is dense up to the
    // largest ID, so a larger one is refused rather than allocated.
    static constexpr int32_t kMaxElementId = 1 << 22;

    // Files element index i under its ID, growing the index to 0 .. ID when
    // needed. False, and nothing changes, for an ID below 1 or above
    // kMaxElementId.
    bool IndexElementId(int32_t id, int32_t index);
};

// The least bytes one encoded element takes (readers bound counts with it).
template <> struct RecordSize<PlayFrameColor> { static constexpr size_t min = 8; };
template <> struct RecordSize<PlayPixel> { static constexpr size_t min = 15; };
template <> struct RecordSize<PlayElement> { static constexpr size_t min = 16 + 2 + 2 + 2; };

void WriteField(RecordWriter& w, const PlayFrameColor& c);
void WriteField(RecordWriter& w, const PlayPixel& p);
void WriteField(RecordWriter& w, const PlayElement& e);
void WriteField(RecordWriter& w, const PlayDataRecord& d);

// Readers of the parts; a play data read in whole validates every count,
// bound, position and level (see ReadField of PlayDataRecord).
void ReadField(RecordReader& r, PlayFrameColor& c);
void ReadField(RecordReader& r, PlayPixel& p);
// Reads a whole play data into d. Every count, length and lower bound, every
// pixel position (inside Width x Height), every level (finite, 0..1) and every
// ID index entry (0..ElementCount) is checked; a malformed record raises
// RecordError and leaves d as it was. The reader stops after the record, so a
// play data may be followed by other data (the self-playing program).
void ReadField(RecordReader& r, PlayDataRecord& d);

// The record's bytes, as written into files.
QByteArray EncodePlayData(const PlayDataRecord& d);
// The same bytes handed on in pieces of about chunkBytes (sink returns false
// to stop; the result is then false), so that a large record never needs a
// second copy in memory.
bool EncodePlayData(const PlayDataRecord& d, const std::function<bool(const uint8_t*, size_t)>& sink,
                    size_t chunkBytes = size_t(1) << 20);

// The play data of the current session.
inline PlayDataRecord& PlayData()
{
    return Session::Current().Get<PlayDataRecord>();
}
