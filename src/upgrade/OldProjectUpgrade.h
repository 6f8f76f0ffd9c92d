#pragma once
// Opens a project of the previous version: its drawing onto the main canvas
// and its side file, converted, as the project record. The project reader
// (zlFilesClass::OpenMainFiles) calls it through UpgradeOldProjectHook for
// every file that does not carry this version's tag.
//
// The drawing is read first, into a scratch canvas: a drawing the canvas
// cannot read raises the main canvas's read-error event and fails before the
// side file is looked for. The side file is then read and converted into a
// fresh record, so a missing or damaged side file leaves the canvas and the
// project as they were. Then the drawing goes onto the main canvas, the
// record replaces the project's, the group model rebuilds its lists from the
// drawing and every segment in use is re-expressed through the working
// planes: the stored colours into the planes, each channel's gradient
// envelope, and the planes back into the segment, one lamp for every lamp the
// drawing now has. Meanwhile the progress window shows "正升级旧版本数据,请稍候..."
// with the maximum 3 × (segments in use of enabled groups) + 4; its value
// never goes past the maximum.
//
// Only drawings that are documents of this program's canvas can be read: the
// drawings of the previous version's drawing control cannot, and such a
// project fails to open.
#include <QString>
#include <cstdint>

#include "foundation/Hook.h"

class OldProjectUpgrade {
public:
    // 1 when the old project at path is on the main canvas and in the project
    // record; 0 when it could not be opened or converted (the project record
    // is then the one before the call).
    static int32_t Run(const QString& path);

    // The progress window: shown with its text and maximum (value 0), its
    // value, hidden. The window library sets them at start-up.
    static inline Hook<void(const QString&, int32_t)> ShowProgressHook;
    static inline Hook<void(int32_t)> ProgressValueHook;
    static inline Hook<void()> HideProgressHook;

    // Fills the project reader's UpgradeOldProjectHook with Run. Called once
    // at start-up.
    static void Install();
};
