#pragma once
// The File and Edit commands of the animation workspace without the window:
// which Edit entries are offered, and what the segment and group commands
// change. They act on the current group g and play position p (CurrentAni)
// through the workspace's own store object, whose Change makes the window
// rebuild its lists; every edit marks the one project change flag.
#include <QString>
#include <cstdint>
#include <optional>

class zlAniDesignClass;

class WorkspaceCommands {
public:
    // The Edit entries that depend on the cursor, as they are offered.
    struct EditEnabling {
        bool Add = false;          // "追加片断"
        bool Insert = false;       // "插入片断"
        bool SegmentCmds = false;  // "删除片断", "复制片断", "剪切片断", "编辑片断...", "整列删除...", "复制并粘贴到..."
        bool GroupCmds = false;    // "整组删除片断...", "复制组", "粘贴组"
    };
    static EditEnabling Enabling(int32_t g, int32_t p, int32_t zuType);

    enum class PasteResult { Nothing, Pasted, Refused };
    // "粘贴片断": nothing unless the copied group has elements; a fitting
    // group gets the clipboard's segment before the current segment, or
    // appended when none is current; an unfitting one the message
    // "类型不接近的组不能相互粘贴!".
    static PasteResult PasteSegment(zlAniDesignClass& store);

    // "清除所有片断" in full: every group loses its segments as "整组删除片断"
    // deletes them (tables, totals, flow records, cursor, change flag), and
    // the store raises one Change at the end.
    static void ClearAll(zlAniDesignClass& store);

    // "重命名本组...": the group's new name; nothing without a current group
    // or for an empty answer. True when renamed (the project is changed).
    static bool Rename(int32_t g, const QString& name);

    // The group that "复制组" copied last; its own record, apart from the
    // segment clipboard's CopyZu.
    struct GroupCopy {
        int32_t Zu = 0;  // 0: no group copied yet
    };
    // "复制组": the group's whole record into the group copy file. A flow
    // strip is refused with "流水灯组不能复制!". True when copied.
    static bool CopyGroup(int32_t g, GroupCopy& copy);
    // "粘贴组": the copied group's segments, in its play order, appended
    // after the last segment of g, each fitted to g's lamps. Refused with
    // "类型不接近的组不能相互粘贴!" for an unfitting type; nothing before a
    // group copy or without a readable copy file. True when pasted.
    static bool PasteGroup(int32_t g, const GroupCopy& copy, zlAniDesignClass& store);
};
