/*
 * Chooses the flow-strip groups whose lamps are lit and passes each one to the installed drawing
 * hook. Groups filters by type and Enabled flag, and Draw calls the hook only when there is
 * something to draw.
 */
#include "player/FlowLamps.h"

#include "core/MainData.h"
#include "core/zlGroupingClass.h"
#include "player/FrameRules.h"

std::vector<int32_t> FlowLamps::Groups(int32_t onlyZu)
{
    std::vector<int32_t> groups;
    const MainDataRecord& project = MainData();
    for (int32_t g = 1; g <= 120; ++g) {
        if (onlyZu != 0 && g != onlyZu)
            continue;
        if (Grouping().ZuType(g) != PlayZuType::FlowStrip)
            continue;
        // A group the group model knows of but the project's group table does not reach is
        // skipped, not read.
        if (!project.Groups.InRange(g) || project.Groups(g).Enabled == 0)
            continue;
        groups.push_back(g);
    }
    return groups;
}

bool FlowLamps::Draw(QImage& target, const std::vector<int32_t>& groups, int32_t Zen, int32_t Zoom)
{
    if (groups.empty() || !DrawFlowFrameHook.IsSet() || target.isNull())
        return false;
    for (int32_t g : groups)
        DrawFlowFrameHook(target, g, Zen, Zoom);
    return true;
}
