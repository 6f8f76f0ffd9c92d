/*
 * Keeps the flow editor's dialog values and moves them to and from parameter block 0 of a segment.
 * It rebuilds the hidden canvas from the current group's shapes, places lamps on it and stores the
 * result in FlowList. One pass runs FlowInit, LoadParaFromMain, LoadParaFlow, ReloadFlow,
 * AppliceData in that order. ReloadFlow needs the selection FlowInit makes and the Spacing
 * LoadParaFlow copies into DialogFlow. ReMakeFlow drives that pass over every flow segment by
 * moving the shared current-segment cursor.
 */
#include "anidesign/FlowEditorModel.h"

#include <QCoreApplication>
#include <algorithm>
#include <unordered_set>

#include "anidesign/FlowModule.h"
#include "anidesign/FlowPlacement.h"
#include "core/AniCursor.h"
#include "core/MainCanvasObjects.h"
#include "core/MainData.h"
#include "core/ProjectLimits.h"
#include "core/zlGroupingClass.h"
#include "player/FrameRules.h"

namespace {

// Settings in block 0 of a segment are marked by this gradient type.
constexpr int32_t kFlowSettingsMark = -1;
// AniType of the block = FlowType + kFlowTypeOffset (5 forward, 6 reverse).
constexpr int32_t kFlowTypeOffset = 4;
// The hidden canvas works at this zoom (it never paints for the placement).
constexpr double kFlowCanvasZoom = 200.0;
// Coordinate mode 8: pixels at 100 %.
constexpr int32_t kPixelMode = 8;

// Null for a group outside 1..kMaxZu or missing from Groups, and for an id below 1 or out of
// range, so the placeholder segment 0 is never returned.
AniRecord* SegmentOf(int32_t zu, int32_t id)
{
    DynArray<ZuRecord>& groups = MainData().Groups;
    if (zu < 1 || zu > kMaxZu || !groups.InRange(zu))
        return nullptr;
    ZuRecord& g = groups(zu);
    if (id < 1 || !g.AniRecords.InRange(id))
        return nullptr;
    return &g.AniRecords(id);
}

// Takes a 64-bit value so a difference such as AniType - 4 cannot wrap before it is clamped.
int32_t Clamp(int64_t v, int32_t lo, int32_t hi)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi));
}

}  // namespace

FlowEditorModel::FlowEditorModel() = default;

namespace {

FlowEditorModel* programModel = nullptr;

void ReleaseFlowEditor()
{
    delete programModel;
    programModel = nullptr;
}

}  // namespace

FlowEditorModel& FlowEditor()
{
    // Made on first use and released with the application object (its
    // canvas is a QObject), not after it.
    if (!programModel) {
        programModel = new FlowEditorModel;
        // Registered only on the first call, since later calls find programModel set.
        qAddPostRoutine(ReleaseFlowEditor);
    }
    return *programModel;
}

void FlowEditorModel::ClampToRanges(FlowEditorModel& m)
{
    m.FlowType = Clamp(m.FlowType, 1, 2);
    m.Speed = Clamp(m.Speed, 1, 10);
    m.LampWidth = Clamp(m.LampWidth, 1, 20);
    m.Spacing = Clamp(m.Spacing, 1, 200);
    m.Ways = Clamp(m.Ways, 1, 30);
    m.Diameter = Clamp(m.Diameter, 1, 20);
}

QString FlowEditorModel::SpeedText(int32_t Speed)
{
    // The negation is done in 64 bits, so even the lowest int32 gives a text instead of
    // overflowing; speed 3 gives "-3", speed 0 gives "0".
    return Speed == 1 ? QStringLiteral("1") : QString::number(-static_cast<int64_t>(Speed));
}

void FlowEditorModel::ApplySettingsFrom(const AniEditPara& p)
{
    // AniType 5 gives FlowType 1 and 6 gives 2; any other value is pushed to the nearer end, so 9
    // gives 2 and 0 gives 1.
    FlowType = Clamp(static_cast<int64_t>(p.AniType) - kFlowTypeOffset, 1, 2);
    Diameter = p.GradientLevels;
    LampWidth = p.LoopWidth;
    // Color and ShowLines are copied as stored; ClampToRanges does not touch them.
    Color = p.LoopCount;
    Spacing = p.LoopSpacing;
    Ways = p.StackCount;
    Speed = p.OnPeriod;
    ShowLines = p.ShowLines;
    // Clamped after copying, so a stored Speed 0 loads as 1 and a Spacing of 500 as 200.
    ClampToRanges(*this);
}

void FlowEditorModel::WriteSettingsTo(AniEditPara& p) const
{
    p.AniType = FlowType + kFlowTypeOffset;
    // The -1 mark is what LoadParaFromMain, GetFlowZuIsEanble and ReMakeFlow test for later; the
    // values are written unclamped.
    p.GradientType = kFlowSettingsMark;
    p.GradientLevels = Diameter;
    p.LoopWidth = LampWidth;
    p.LoopCount = Color;
    p.LoopSpacing = Spacing;
    p.StackCount = Ways;
    p.OnPeriod = Speed;
    p.ShowLines = ShowLines;
}

void FlowEditorModel::FlowInit()
{
    // False while the canvas is rebuilt; it becomes true only at the end of this method.
    FlowDialogReady = false;
    Canvas& c = polarFlow_;

    // The main drawing's state, reduced to the group's elements: the same
    // as copying them over and deleting the rest, IDs and page kept.
    DocumentState state;
    // Without a main canvas, state keeps its default value.
    if (const Canvas* main = CanvasControl())
        state = main->Document().State();
    DynArray<int32_t> ids;
    std::unordered_set<int32_t> keep;
    // When the group model refuses the group, keep stays empty and every shape is erased below.
    if (Grouping().GetIDforZu(CurrentZu(), ids)) {
        for (int32_t i = 1; i <= ids.UBound(); ++i)
            keep.insert(ids(i));
    }
    std::erase_if(state.shapes, [&keep](const ShapePtr& s) { return !keep.count(s->id); });
    // The old selection could name shapes just erased.
    state.selection.clear();
    // Redraw is off while the reduced document is restored.
    c.SetRedraw(false);
    c.Document().Restore(state, true);
    c.SetRedraw(true);

    c.SetZoom(kFlowCanvasZoom);
    c.SetCoordMode(kPixelMode);
    c.SetBackColor(0);
    // The canvas is the page size times Zoom / 100 plus 4 pixels, held to 1..1e6; a 500-pixel page
    // at Zoom 100 gives 504.
    const double factor = Zoom / 100.0;
    c.Windows().SetScrollX(1);
    c.Windows().SetScrollY(1);
    c.Page().SetOriginX(1);
    c.Page().SetOriginY(1);
    c.SetWidth(static_cast<int>(std::clamp(c.Page().Width() * factor + 4, 1.0, 1.0e6)));
    c.SetHeight(static_cast<int>(std::clamp(c.Page().Height() * factor + 4, 1.0, 1.0e6)));
    c.SetLeft(5);

    // Every kept shape is selected; ReloadFlow walks this selection.
    c.Page().Shapes().SelectAll();
    const ShapeRange all = c.Page().Selection().ShapeRange();
    all.SetHidden(false);
    // Curves let FlowPlacement read each shape's vertices and contour starts.
    all.ConvertToCurves();
    c.Page().SetBackgroundColor(0);
    c.Page().SetShowPage(false);
    FlowDialogReady = true;
}

void FlowEditorModel::ReloadFlow()
{
    Canvas& c = polarFlow_;
    std::vector<FlowPath> paths;
    for (int32_t id : c.Document().Selection())
        FlowPlacement::PlaceShape(c, id, DialogFlow.Spacing, paths);
    // Index 0 stays a default path and the contours go to 1..n, so three contours give 0..3 and
    // none gives 0..0.
    DialogFlow.Paths.ReDim(0, static_cast<int32_t>(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i)
        DialogFlow.Paths(static_cast<int64_t>(i) + 1) = std::move(paths[i]);
}

void FlowEditorModel::LoadParaFromMain()
{
    const AniRecord* a = SegmentOf(CurrentZu(), CurrentAniId());
    if (a && a->Para[0].GradientType == kFlowSettingsMark)
        ApplySettingsFrom(a->Para[0]);
}

void FlowEditorModel::LoadParaFlow()
{
    DialogFlow.FlowType = FlowType;
    DialogFlow.Speed = Speed;
    DialogFlow.Color = Color;
    DialogFlow.LampWidth = LampWidth;
    DialogFlow.Spacing = Spacing;
    DialogFlow.Ways = Ways;
    DialogFlow.Diameter = Diameter;
    DialogFlow.ShowLines = ShowLines;
    DialogFlow.Zu = CurrentZu();
}

void FlowEditorModel::AppliceData()
{
    // The record is stored in FlowList below even when there is no current segment to write block
    // 0 into.
    FlowDialogClosed = true;
    if (AniRecord* a = SegmentOf(CurrentZu(), CurrentAniId()))
        WriteSettingsTo(a->Para[0]);
    LoadParaFlow();
    // StoreFlowRecord refuses a group outside 1..kMaxZu, leaving FlowList as it was.
    StoreFlowRecord(DialogFlow, CurrentZu());
}

bool FlowEditorModel::GetFlowZuIsEanble(int32_t Zu) const
{
    const DynArray<ZuRecord>& groups = MainData().Groups;
    if (Zu < 1 || Zu > kMaxZu || !groups.InRange(Zu))
        return false;
    const ZuRecord& g = groups(Zu);
    // Needs a play order with a position 1; an empty or undimensioned order means no flow.
    if (!g.PlayOrder.InRange(1) || g.PlayOrder.UBound() < 1)
        return false;
    const AniRecord* a = SegmentOf(Zu, g.PlayOrder(1));
    return a && a->Para[0].GradientType == kFlowSettingsMark;
}

void FlowEditorModel::ReMakeFlow()
{
    // The rebuild moves the cursor from segment to segment; the user's
    // current segment comes back at the end, so that a later delete does not
    // hit the last flow segment.
    const AniCursor saved = CurrentAni();
    ResetFlowList();
    for (int32_t zu = 1; zu <= kMaxZu; ++zu) {
        // Only enabled groups of the flow-strip type are rebuilt.
        if (!Grouping().ZuEanble(zu) || Grouping().ZuType(zu) != PlayZuType::FlowStrip)
            continue;
        if (!MainData().Groups.InRange(zu))
            continue;
        const DynArray<int32_t>& order = MainData().Groups(zu).PlayOrder;
        if (order.Dims() != 1)
            continue;
        for (int32_t p = 1; p <= order.UBound(); ++p) {
            const int32_t a = MainData().Groups(zu).PlayOrder(p);
            const AniRecord* seg = SegmentOf(zu, a);
            // Segments without the -1 mark in block 0 are skipped.
            if (!seg || seg->Para[0].GradientType != kFlowSettingsMark)
                continue;
            CurrentZu() = zu;
            CurrentAniId() = a;
            FlowInit();
            LoadParaFromMain();
            LoadParaFlow();
            // The window, when there is one, shows the values here
            // (FlowDialogReady is true again after FlowInit).
            ReloadFlow();
            // Each call replaces the group's record, so the last marked segment in play order is
            // what stays in FlowList.
            AppliceData();
        }
    }
    CurrentAni() = saved;
}
