/*
 * Moves a show read from a self-playing file into the session and rebuilds the project around it.
 * The project is reset, then each group named by a play element or a flow record is enabled and
 * typed. The speed table is filled before the play data's speed is set.
 */
#include "output/SelfPlaySession.h"

#include "anidesign/FlowModule.h"
#include "core/MainData.h"
#include "core/SharedHelpers.h"
#include "player/FrameRules.h"

namespace {

// Null when zu lies outside the group table, so a record naming an unknown group is skipped rather
// than creating one.
ZuRecord* groupOf(MainDataRecord& m, int32_t zu)
{
    return m.Groups.InRange(zu) ? &m.Groups(zu) : nullptr;
}

}  // namespace

void UseSelfPlayShow(SelfPlayShow& show)
{
    PlayData() = std::move(show.Play);
    FlowList() = std::move(show.Flows);
    // The moved-from parts of show are set to known empty values, so only show.Music keeps
    // content.
    show.Play = PlayDataRecord{};
    show.Flows = FlowTable::Blank();

    const PlayDataRecord& play = PlayData();
    MainDataRecord& m = MainData();
    m = MainDataRecord{};
    NormalizeGroups(m);
    m.TotalZhen = play.TotalZhen;
    for (const PlayElement& e : play.Elements.Storage()) {
        if (ZuRecord* g = groupOf(m, e.Zu)) {
            g->Enabled = -1;
            g->ZuType = e.ZuType;
        }
    }
    const FlowTable& flows = FlowList();
    for (int64_t i = 1; flows.Items.Dims() == 1 && i <= flows.Items.UBound(); ++i) {
        const FlowRecord& rec = flows.Items(i);
        ZuRecord* g = groupOf(m, rec.Zu);
        if (!g)
            continue;
        g->Enabled = -1;
        // This loop runs after the element loop, so a group named both by an element and by a flow
        // record ends as a flow strip.
        g->ZuType = PlayZuType::FlowStrip;
        // Whether the strip's drawn lines show is the first segment's switch.
        g->PlayOrder.ReDim(0, 1);
        g->PlayOrder(1) = 1;
        g->AniRecords.ReDimPreserve(0, 1);
        g->AniRecords(1).Para[0].ShowLines = rec.ShowLines;
    }
    FillSpeedTable();
    int32_t speed = play.SpeedIndex;
    SetPlaySpeed(speed);
}
