// The group copy file ("cpg.tmp") on arbitrary bytes: refused whole, or a
// group record that writes back to the bytes read; then the bytes pasted as
// "粘贴组" pastes them into a two-lamp group: refused, or segments whose
// frames fit the store.
#include <QFile>
#include <QSaveFile>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "anidesign/GroupCopyFile.h"
#include "anidesign/WorkspaceCommands.h"
#include "animation/AniGenFrame.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "core/zlGroupingClass.h"
#include "foundation/Folders.h"
#include "foundation/ScriptedPrompts.h"
#include "foundation/Session.h"

#include "ProjectFixture.h"

namespace {

void PasteIntoTwoLamps(const uint8_t* data, size_t size)
{
    Session::Reset();
    Session::CollectRetired();
    MakeFreshProject();
    InstallAniGenHooks();
    InstallAniDesignHooks();
    for (int32_t hao = 1; hao <= 2; ++hao)
        Grouping().Add(hao, 5, hao);
    AniDesign().AniModeInit(true);
    if (!Folders::EnsureWorkDir())
        return;
    QSaveFile f(GroupCopyFile::Path());
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    if (!f.commit())
        return;
    ScriptedPromptsGuard prompts;
    zlAniDesignClass store;
    WorkspaceCommands::GroupCopy copy;
    copy.Zu = 1;
    WorkspaceCommands::PasteGroup(5, copy, store);
    const ZuRecord& g = MainData().Groups(5);
    for (const AniRecord& a : g.AniRecords.Storage()) {
        int64_t bytes = 0;
        for (const LampFrames& lamp : a.Frames.Storage())
            bytes += static_cast<int64_t>(lamp.Colors.Size() * sizeof(int32_t));
        if (bytes > AniGenFrame::kMaxPlaneBytes)
            __builtin_trap();
    }
    Session::Reset();
    Session::CollectRetired();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<ZuRecord> g = GroupCopyFile::Decode(bytes);
    if (g) {
        const QByteArray back = GroupCopyFile::Encode(*g);
        if (back.size() > bytes.size() || std::memcmp(back.constData(), data, static_cast<size_t>(back.size())) != 0)
            __builtin_trap();
    }
    PasteIntoTwoLamps(data, size);
    return 0;
}
