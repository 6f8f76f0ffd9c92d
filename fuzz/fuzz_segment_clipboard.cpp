// The segment clipboard on arbitrary bytes: the record refused, or a segment
// that writes back to the bytes read; then the bytes pasted as the animation
// window pastes them, into a segment of a four-lamp group: refused with its
// message, or a segment whose frames fit the store.
#include <QFile>
#include <QSaveFile>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "animation/AniGenFrame.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "core/AniRecord.h"
#include "core/zlGroupingClass.h"
#include "foundation/Folders.h"
#include "foundation/RecordReader.h"
#include "foundation/RecordWriter.h"
#include "foundation/ScriptedPrompts.h"
#include "foundation/Session.h"

#include "ProjectFixture.h"

namespace {

void PasteIntoFourLamps(const uint8_t* data, size_t size)
{
    Session::Reset();
    Session::CollectRetired();
    MakeFreshProject();
    InstallAniGenHooks();
    InstallAniDesignHooks();
    for (int32_t hao = 1; hao <= 4; ++hao)
        Grouping().Add(hao, 5, hao);
    AniDesign().AniModeInit(true);
    AniDesign().AddAin(5);
    AniDesign().AniModeInit(true);
    if (!Folders::EnsureWorkDir())
        return;
    QSaveFile f(zlAniDesignClass::ClipboardPath());
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    if (!f.commit())
        return;
    ScriptedPromptsGuard prompts;
    AniDesign().Paste(5, 1);
    // Whatever was pasted fits the store's byte limit.
    int64_t bytes = 0;
    for (const LampFrames& lamp : MainData().Groups(5).AniRecords(1).Frames.Storage())
        bytes += static_cast<int64_t>(lamp.Colors.Size() * sizeof(int32_t));
    if (bytes > AniGenFrame::kMaxPlaneBytes)
        __builtin_trap();
    Session::Reset();
    Session::CollectRetired();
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
