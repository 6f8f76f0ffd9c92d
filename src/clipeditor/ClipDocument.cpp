#include "clipeditor/ClipDocument.h"

#include "animation/zlAniDesignClass.h"
#include "animation/zlAniTypeClass.h"
#include "clipeditor/ClipGrid.h"
#include "core/AniCursor.h"
#include "core/AniTypeCodes.h"
#include "core/GroupTypes.h"
#include "core/zlGroupingClass.h"
#include "player/PlayerClock.h"

namespace {

using ClipGrid::Rgb;

// The pens at open: the three-colour pen and the red pen red, the green pen
// green, the blue pen blue.
constexpr int32_t kOpenPenColors[4] = {Rgb(255, 0, 0), Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255)};
constexpr int32_t kGridColor = Rgb(160, 160, 160);
constexpr int32_t kOpenPenLevel = 32;

// Planes 1..3 exist as (0..lamps, 0..frames) arrays.
bool PlanesFit(int32_t lamps)
{
    const DynArray<ClipPlane>& planes = ClipPlanes();
    if (!planes.InRange(0) || !planes.InRange(3))
        return false;
    for (int p = 1; p <= 3; ++p) {
        const DynArray<uint8_t>& l = planes(p).Levels;
        if (l.Dims() != 2 || l.LBound(1) != 0 || l.LBound(2) != 0 || l.UBound(1) != lamps)
            return false;
    }
    return true;
}

}  // namespace

ClipDocument::ClipDocument() = default;
ClipDocument::~ClipDocument() = default;

void ClipDocument::SetClock(PlayerClock* clock)
{
    clock_ = clock;
}

bool ClipDocument::Open()
{
    const AniRecord* segment = zlAniTypeClass::CurrentSegment();
    const int32_t zu = CurrentZu();
    const int32_t lamps = Grouping().ZuInsHaoCount(zu);
    if (!segment || !PlanesFit(lamps))
        return false;

    ClipEditorState& s = State;
    s = ClipEditorState{};
    s.EditorReady = false;
    s.GroupType = Grouping().ZuType(zu);
    int32_t frames = segment->ZhenCount;
    SetPenLevel(kOpenPenLevel);
    s.ShowOnCanvas = true;
    s.PenMode = 1;
    StepFillDefaults();
    s.ToolMode = 2;
    s.Channels = IsRGBGroup(s.GroupType) ? 0 : 1;
    s.Change = false;
    s.UndoAvailable = false;
    s.LampCount = lamps;
    s.FrameCount = ClipPlanes()(1).Levels.UBound(2);

    // A segment beyond the limits opens at 999 or 500 frames. The snapshot
    // is taken after the clamp, so an undo right after the open gives the
    // clip as opened, never the longer segment or the empty planes of one
    // too long to load.
    if (frames >= kMaxFrames + 1 || frames <= 0) {
        int32_t limit = frames > 0 ? kMaxFrames : kEmptyClipFrames;
        if (!SetUseZen(limit))
            return false;
        frames = limit;
        s.EditorArmed = true;
        SaveUndo();
    }
    s.EditorArmed = true;
    if (!PlanesFit(lamps) || ClipPlanes()(1).Levels.UBound(2) != frames)
        return false;
    s.FrameCount = frames;
    s.CellHeight = 16;
    s.CellWidth = 6;
    s.CurrentFrame = 1;
    for (int ch = 0; ch < 4; ++ch)
        SetPenColor(ch, kOpenPenColors[ch]);
    // The division control set to 1 rebuilds the divisions, and the open
    // rebuilds them once more.
    SetDivisionBar(1);
    RebuildDivisions();
    s.GridColor = kGridColor;
    EnableSelectionCommands(false);
    SetPenTool(true);
    s.EditorReady = true;
    return true;
}

void ClipDocument::ApplyClip()
{
    AniRecord* segment = zlAniTypeClass::CurrentSegment();
    if (!segment)
        return;
    for (AniEditPara& block : segment->Para) {
        block.AniType = kAniTypeCustom;
        block.GradientType = kGradientStandard;
        block.GradientLevels = 1;
        block.ParaZhen = State.FrameCount;
    }
    segment->ZhenCount = State.FrameCount;
    AniTypes().AniCustomTempWriteToMainData();
    State.Change = false;
}

void ClipDocument::Apply(zlAniDesignClass& store)
{
    ApplyClip();
    store.SetChange();
}

uint8_t ClipDocument::Level(int plane, int32_t lamp, int32_t frame) const
{
    return ClipPlanes()(plane).Levels(lamp, frame);
}

uint8_t& ClipDocument::At(int plane, int32_t lamp, int32_t frame)
{
    return ClipPlanes()(plane).Levels(lamp, frame);
}

void ClipDocument::ShowSelection(bool withFrame) const
{
    if (Events.DrawSelection)
        Events.DrawSelection(withFrame);
}
