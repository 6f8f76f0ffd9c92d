/*
 * Keeps the session's FlowList table and draws from it. Storing and removing first replace a list
 * lacking index 0 with the blank table. Finding scans from index 1, so element 0 never matches.
 * Drawing looks up a group's record and feeds each path's lit lamps to one shared FlowLampPainter.
 */
#include "anidesign/FlowModule.h"

#include <algorithm>

#include "anidesign/FlowLampPainter.h"
#include "anidesign/FlowLampRules.h"
#include "core/ProjectLimits.h"
#include "core/zlGroupingClass.h"
#include "player/FrameRules.h"

void ResetFlowList()
{
    FlowList() = FlowTable::Blank();
}

bool StoreFlowRecord(const FlowRecord& rec, int32_t Zu)
{
    if (Zu < 1 || Zu > kMaxZu)
        return false;
    FlowTable& list = FlowList();
    // A list without index 0 is replaced by the blank table before anything is stored.
    if (!list.Items.InRange(0))
        list = FlowTable::Blank();
    FlowRecord copy = rec;
    copy.Zu = Zu;
    // FindFlowRecord returns 0 for no record, which is safe as a flag because the blank element 0
    // is never searched.
    if (const int32_t at = FindFlowRecord(Zu)) {
        list.Items(at) = std::move(copy);
        return true;
    }
    const int32_t last = list.Items.UBound();
    // Grows the array by one, keeping the existing records, so 0..2 becomes 0..3 with the new
    // record at 3.
    list.Items.ReDimPreserve(0, last + 1);
    list.Items(last + 1) = std::move(copy);
    return true;
}

void RemoveFlowRecords(int32_t Zu)
{
    FlowTable& list = FlowList();
    if (!list.Items.InRange(0)) {
        list = FlowTable::Blank();
        return;
    }
    std::vector<FlowRecord>& items = list.Items.Storage();
    // Element 0 stays whatever its group.
    const auto kept = std::remove_if(items.begin() + 1, items.end(),
                                     [Zu](const FlowRecord& r) { return r.Zu == Zu; });
    // count includes element 0, so 0..3 with one matching record keeps three elements and becomes
    // 0..2.
    const int32_t count = static_cast<int32_t>(kept - items.begin());
    list.Items.ReDimPreserve(0, count - 1);
}

int32_t FindFlowRecord(int32_t Zu)
{
    const FlowTable& list = FlowList();
    // An undimensioned or multi-dimensional list has no records.
    if (!list.Items.IsDimensioned() || list.Items.Dims() != 1)
        return 0;
    for (int64_t i = std::max<int64_t>(1, list.Items.LBound()); i <= list.Items.UBound(); ++i)
        if (list.Items(i).Zu == Zu)
            return static_cast<int32_t>(i);
    return 0;
}

void DrawFlowFrame(QImage& target, int32_t Zu, int32_t frame, int32_t zoom)
{
    // Only a group still of the flow-strip type is drawn, even if FlowList holds a record for it.
    if (Grouping().ZuType(Zu) != PlayZuType::FlowStrip)
        return;
    const int32_t at = FindFlowRecord(Zu);
    if (at == 0)
        return;
    DrawFlowPreviewFrame(target, FlowList().Items(at), frame, zoom);
}

void DrawFlowPreviewFrame(QImage& target, const FlowRecord& rec, int32_t frame, int32_t zoom)
{
    const FlowLitRule rule{rec.FlowType, rec.Speed, rec.Ways, rec.LampWidth};
    if (!rule.Drawable() || target.isNull() || rec.Paths.Dims() != 1)
        return;
    const FlowLampSize size = FlowLampRules::LampSize(rec.Diameter, zoom);
    const double z = zoom / 100.0;
    // One painter for the program's one GUI thread: its lamp shapes stay
    // from one frame to the next.
    static FlowLampPainter painter;
    painter.Begin(target, rec.Color);
    // Paths start at index 1, because index 0 holds the default path ReloadFlow leaves there.
    for (int64_t p = std::max<int64_t>(1, rec.Paths.LBound()); p <= rec.Paths.UBound(); ++p) {
        const DynArray<FlowPoint>& points = rec.Paths(p).Points;
        if (points.Dims() != 1 || points.Count() == 0)
            continue;
        FlowLampRules::ForEachLit(points.UBound(), rule, frame, [&](int32_t d) {
            // Indexes below the array's lower bound are skipped.
            if (!points.InRange(d))
                return;
            const FlowPoint& pt = points(d);
            painter.Lamp(FlowLampRules::LampBox(pt.X, pt.Y, z, size));
        });
    }
    painter.End();
}
