/*
 * Implements the workspace's File and Edit commands against the animation store and the shared
 * project data, without any window. Enabling turns the cursor (group g, position p, group type)
 * into the Edit entries offered. The segment commands read the cursor and call the store's InsAni,
 * AddAin and Paste. The group commands pass a whole group record through GroupCopyFile. Every
 * command first checks that the group is enabled and its record exists, and only then edits.
 */
#include "anidesign/WorkspaceCommands.h"

#include <QSignalBlocker>

#include "anidesign/GroupCopyFile.h"
#include "animation/SegmentFit.h"
#include "animation/zlAniDesignClass.h"
#include "core/AniCursor.h"
#include "core/MainData.h"
#include "core/ProjectLimits.h"
#include "core/zlGroupingClass.h"
#include "foundation/Cp936.h"
#include "foundation/Prompts.h"
#include "player/FrameRules.h"

namespace {

// Shared by both paste commands when the source and target group types do not fit together.
void NotCloseEnough()
{
    MsgBox(QStringLiteral("类型不接近的组不能相互粘贴!"), Prompts::Ok, Prompts::Icon::Information);
}

}  // namespace

WorkspaceCommands::EditEnabling WorkspaceCommands::Enabling(int32_t g, int32_t p, int32_t zuType)
{
    // Example: g = 3, p = 0 on a non-flow group gives Add and GroupCmds only. g = 3, p = 2 gives
    // Add, Insert and SegmentCmds. A flow strip at p = 2 loses only Insert.
    EditEnabling e;
    e.Add = g != 0;
    e.Insert = g != 0 && p != 0 && zuType != PlayZuType::FlowStrip;
    e.SegmentCmds = g != 0 && p != 0;
    e.GroupCmds = g != 0 && p == 0;
    return e;
}

WorkspaceCommands::PasteResult WorkspaceCommands::PasteSegment(zlAniDesignClass& store)
{
    const int32_t g = CurrentZu();
    const int32_t p = CurrentAniPos();
    // These checks run before the type comparison, so a missing clipboard or cursor never shows
    // the type message.
    if (store.CopyZu == 0 || !Grouping().ZuEanble(store.CopyZu) || g == 0)
        return PasteResult::Nothing;
    if (!store.CompZuIsPaste(store.CopyZu, g)) {
        NotCloseEnough();
        return PasteResult::Refused;
    }
    // With a current position the segment is inserted there; otherwise one is appended. A 0 from
    // either call means no slot was made, and nothing is pasted.
    if (p != 0) {
        if (store.InsAni(g, p) == 0)
            return PasteResult::Nothing;
    } else if (store.AddAin(g, true) == 0) {
        return PasteResult::Nothing;
    }
    // The position the new segment took (AddAin made it current).
    return store.Paste(g, CurrentAniPos()) ? PasteResult::Pasted : PasteResult::Nothing;
}

void WorkspaceCommands::ClearAll(zlAniDesignClass& store)
{
    {
        // Blocks the store's signals while each group is emptied, so the window is not rebuilt
        // once per group. The block ends before SetChange, so that single change still reaches the
        // window.
        const QSignalBlocker quiet(&store);
        for (int32_t zu = 1; zu <= kMaxZu; ++zu)
            store.DelAniForZu(zu);
    }
    store.SetChange();
}

bool WorkspaceCommands::Rename(int32_t g, const QString& name)
{
    DynArray<ZuRecord>& groups = MainData().Groups;
    if (g < 1 || g > kMaxZu || !groups.InRange(g) || name.isEmpty())
        return false;
    // The name is kept as Cp936 bytes, as the rows model later decodes it. The flag is then set on
    // AniDesign() directly rather than through SetChange.
    groups(g).Name = Cp936::Encode(name);
    AniDesign().isChange = true;
    return true;
}

bool WorkspaceCommands::CopyGroup(int32_t g, GroupCopy& copy)
{
    if (!Grouping().ZuEanble(g) || !MainData().Groups.InRange(g))
        return false;
    if (Grouping().ZuType(g) == PlayZuType::FlowStrip) {
        MsgBox(QStringLiteral("流水灯组不能复制!"), Prompts::Ok, Prompts::Icon::Warning);
        return false;
    }
    if (!GroupCopyFile::Write(MainData().Groups(g)))
        return false;
    // copy.Zu is set only after the file write succeeds, so a failed copy keeps the earlier group
    // copy.
    copy.Zu = g;
    return true;
}

bool WorkspaceCommands::PasteGroup(int32_t g, const GroupCopy& copy, zlAniDesignClass& store)
{
    // copy.Zu only gates the command; the segments come from the copy file, not from the group
    // numbered copy.Zu.
    if (copy.Zu == 0 || !Grouping().ZuEanble(g))
        return false;
    std::optional<ZuRecord> source = GroupCopyFile::Read();
    if (!source)
        return false;
    if (!SegmentFit::TypesCompatible(source->ZuType, Grouping().ZuType(g))) {
        NotCloseEnough();
        return false;
    }
    const int32_t lamps = Grouping().ZuInsHaoCount(g);
    const DynArray<int32_t>& order = source->PlayOrder;
    const int32_t n = order.Dims() == 1 ? std::max(order.UBound(), 0) : 0;
    bool pasted = false;
    // Walks the source's play order. It skips indices outside its records and segments that
    // FitToLamps rejects, and stops at the first failed append.
    for (int32_t p = 1; p <= n; ++p) {
        const int32_t s = order(p);
        if (s < 1 || !source->AniRecords.InRange(s))
            continue;
        AniRecord segment = source->AniRecords(s);
        if (!SegmentFit::FitToLamps(segment, lamps))
            continue;
        const int32_t id = store.AddAin(g, true);
        if (id == 0)
            break;
        AniRecord& target = MainData().Groups(g).AniRecords(id);
        // The new slot keeps its own AniPos and InUse; every other field comes from the fitted
        // source segment.
        segment.AniPos = target.AniPos;
        segment.InUse = target.InUse;
        target = std::move(segment);
        pasted = true;
    }
    // SetChange is raised once, and only when at least one segment landed.
    if (pasted)
        store.SetChange();
    return pasted;
}
