// The group copy file ("cpg.tmp") on arbitrary bytes: refused whole, or a
// group record that writes back to the bytes read; then the bytes pasted as
// "粘贴组" pastes them into a two-lamp group: refused, or segments whose
// frames fit the store.
#include <cstring>

#include "FuzzSupport.h"
#include "anidesign/GroupCopyFile.h"
#include "anidesign/WorkspaceCommands.h"
#include "foundation/Folders.h"

namespace {

void PasteIntoTwoLamps(const uint8_t* data, size_t size)
{
    static const fuzz_support::LampGroupProject project(5, 2, 0);
    if (!Folders::EnsureWorkDir() || !fuzz_support::WriteWhole(GroupCopyFile::Path(), data, size))
        return;
    ScriptedPromptsGuard prompts;
    zlAniDesignClass store;
    WorkspaceCommands::GroupCopy copy;
    copy.Zu = 1;
    WorkspaceCommands::PasteGroup(5, copy, store);
    for (const AniRecord& a : MainData().Groups(5).AniRecords.Storage())
        fuzz_support::CheckPlaneBytes(a);
    project.Restore();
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
