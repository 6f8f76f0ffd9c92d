#pragma once
// The effect-editing state of one segment: the editor's live state
// (AniEditState) that the effect generators read and write, and the content
// of a preset-style file or of the style copy buffer (StyleBuffer).
#include <cstdint>

#include "core/ElementShape.h"
#include "core/AniEditPara.h"
#include "foundation/DynArray.h"
#include "foundation/Session.h"

struct AniStyleRecord {
    int32_t Reserved1 = 0;
    int32_t Reserved2 = 0;
    int32_t ZuType = 0;                       // type of the group being edited
    DynArray<ElementShapeList> ElementShapes; // 0..ClipLampCount, per lamp
    int32_t ClipLampCount = 0;                // lamps of the group (L)
    int32_t Reserved3 = 0;
    int16_t IsRGB = 0;                        // the group is full colour
    int32_t ClipFrameCount = 0;               // last frame index of the generated planes
    int32_t EditChannel = 0;                  // block being edited: 0, or 1..3
    int16_t PreviewRed = 0;
    int16_t PreviewGreen = 0;
    int16_t PreviewBlue = 0;
    int16_t RGBInPhase = 0;                   // the colour blocks share their timing
    // 0 single colour or common, 1 red, 2 green, 3 blue.
    AniEditPara EditParaTable[4]{};
    bool operator==(const AniStyleRecord&) const = default;
};

// The record in the record encoding, field by field, nothing between them:
// ElementShapes with its descriptor (never dimensioned, or one index from
// 0), each parameter block as its 48 bytes.
void WriteField(RecordWriter& w, const AniStyleRecord& s);
// Reads into a fresh record and moves it into s only when it was read
// whole; throws RecordError otherwise (s untouched).
void ReadField(RecordReader& r, AniStyleRecord& s);

namespace detail {
struct AniEditStateStore {
    AniStyleRecord state;
};
struct StyleBufferStore {
    AniStyleRecord buffer;
};
} // namespace detail

// The effect editor's live state.
inline AniStyleRecord& AniEditState()
{
    return Session::Current().Get<detail::AniEditStateStore>().state;
}
// The style file last read or written (zero and empty before the first).
inline AniStyleRecord& StyleBuffer()
{
    return Session::Current().Get<detail::StyleBufferStore>().buffer;
}
// The fields of the editor's state that the generators use, by their own names.
inline AniEditPara (&EditParaTable())[4] { return AniEditState().EditParaTable; }
inline int32_t& ClipLampCount() { return AniEditState().ClipLampCount; }
inline int32_t& ClipFrameCount() { return AniEditState().ClipFrameCount; }
