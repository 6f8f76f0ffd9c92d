// The segment clipboard on arbitrary bytes: the record refused, or a segment
// that writes back to the bytes read; then the bytes pasted as the animation
// window pastes them, into a segment of a four-lamp group: refused with its
// message, or a segment whose frames fit the store.
#include <cstring>

#include "FuzzSupport.h"
#include "foundation/Folders.h"
#include "foundation/RecordReader.h"
#include "foundation/RecordWriter.h"

namespace {

void PasteIntoFourLamps(const uint8_t* data, size_t size)
{
    static const fuzz_support::LampGroupProject project(5, 4, 1);
    if (!Folders::EnsureWorkDir() || !fuzz_support::WriteWhole(zlAniDesignClass::ClipboardPath(), data, size))
        return;
    ScriptedPromptsGuard prompts;
    AniDesign().Paste(5, 1);
    // Whatever was pasted fits the store's byte limit.
    fuzz_support::CheckPlaneBytes(MainData().Groups(5).AniRecords(1));
    project.Restore();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AniRecord segment;
    RecordReader r(data, size);
    try {
        ReadField(r, segment);
    } catch (const RecordError&) {
        PasteIntoFourLamps(data, size);
        return 0;
    }
    RecordWriter w;
    WriteField(w, segment);
    if (w.Size() != r.Position() || std::memcmp(w.Buffer().data(), data, r.Position()) != 0)
        __builtin_trap();
    PasteIntoFourLamps(data, size);
    return 0;
}
