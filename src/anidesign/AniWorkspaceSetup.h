#pragma once
// The steps of loading the animation workspace that need no window: giving
// the project's never-dimensioned segment arrays their empty form, and
// copying the main drawing into the workspace's display canvas.
class Canvas;
struct MainDataRecord;

class AniWorkspaceSetup {
public:
    // For every group: a segment array never dimensioned becomes 0..0; in
    // every segment a frame array never dimensioned becomes 0..0, and so
    // does every lamp's colour array never dimensioned. Nothing else
    // changes (play orders and lamp lists are not touched).
    static void RepairMainData(MainDataRecord& m);
    // The display canvas takes the main canvas's whole document (every
    // element ID kept) in memory, then reads and writes pixels at 100 %
    // (CoordMode 8) and paints on black. False, and the display canvas as it
    // was, when the document cannot be copied.
    static bool CopyDrawingToCanvas(Canvas& mainCanvas, Canvas& aniCanvas);
};
