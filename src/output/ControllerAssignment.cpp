/*
 * Builds the controller assignment in two passes: BuildWiringOrder lists every way to be wired
 * from the show data and the per-group options, and Fill deals that list out to controllers
 * numbered from 1. RefreshControllerTree runs both, clears the written flag where a controller's
 * ways changed, sizes each chip image from the channel streams and returns the tree nodes.
 * Controllers, WiringOrder and each WayList keep element 0 empty, so loops run from 1, and the
 * size and text methods read what the last refresh left.
 */
#include "output/ControllerAssignment.h"

#include <algorithm>

#include "core/MainData.h"
#include "output/ChannelStreams.h"
#include "player/FrameRules.h"

namespace {

// Limits in kbit, compared inclusively: 1020 is the 1-Mbit class, 1021 the 2-Mbit class, 2040 too
// large.
constexpr int32_t k1MbitLimit = 1020;
constexpr int32_t k2MbitLimit = 2039;

QString TwoDigits(int32_t n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

int32_t KbitOf(int64_t bytes)
{
    // Rounds bits up to whole kbit: 1000 bytes are 8000 bits, and (8000 + 1023) / 1024 gives 8
    // kbit.
    const int64_t k = (bytes * 8 + 1023) / 1024;
    return static_cast<int32_t>(std::min<int64_t>(k, INT32_MAX));
}

}  // namespace

bool GroupIsWired(const MainDataRecord& m, int32_t Zu)
{
    return GroupTakesPart(m, Zu) && m.Groups(Zu).ZuTotalZhen != 0;
}

ControllerAssignment::ControllerAssignment()
{
    ClsData();
}

void ControllerAssignment::ClsData()
{
    Controllers.assign(1, ControllerRecord{});
    ControllerCount = 0;
    GroupWirings.fill(GroupWiring{});
    WiringOrder.assign(1, WayRecord{});
    SelectedZu = 0;
    SelectedController = 0;
}

int32_t ControllerAssignment::EffectiveWays(int32_t ways) const
{
    // The clamp also keeps an out-of-range DefaultWays within 1..kMaxWays.
    if (ways < 1)
        ways = DefaultWays;
    return std::clamp(ways, 1, kMaxWays);
}

int32_t ControllerAssignment::ChipClassOf(int32_t kbit)
{
    if (kbit <= k1MbitLimit)
        return kClass1Mbit;
    if (kbit <= k2MbitLimit)
        return kClass2Mbit;
    return kClassTooLarge;
}

QString ControllerAssignment::ChipClassText(int32_t chipClass, int32_t kbit)
{
    QString head = QStringLiteral("超限!(");
    if (chipClass == kClass1Mbit)
        head = QStringLiteral("1Mb芯片(");
    else if (chipClass == kClass2Mbit)
        head = QStringLiteral("2Mb芯片(");
    return head + QString::number(kbit) + QStringLiteral("k)");
}

void ControllerAssignment::BuildWiringOrder(const MainDataRecord& m)
{
    WiringOrder.assign(1, WayRecord{});
    for (int32_t zu = 1; zu <= kMaxZu; ++zu) {
        if (!GroupIsWired(m, zu))
            continue;
        const std::vector<int32_t> lamps = LampsInUse(m, zu);
        const size_t n = lamps.size();
        const size_t tubes = static_cast<size_t>(GroupWirings[static_cast<size_t>(zu)].Tubes());
        const bool rgb = m.Groups(zu).ZuType == PlayZuType::FullColor;
        // With two tubes per way the loop steps over every second lamp. A plain group's skipped
        // lamp gets no way of its own, and a full-colour group records it as PartnerHao. Example:
        // full-colour lamps {1, 2, 3} with two tubes give red, green and blue of lamp 1 with
        // partner 2, then of lamp 3 with partner 0.
        for (size_t p = 0; p < n; p += tubes) {
            if (!rgb) {
                WiringOrder.push_back(WayRecord{0, lamps[p], zu, 0});
                continue;
            }
            const int32_t partner = tubes == 2 && p + 1 < n ? lamps[p + 1] : 0;
            for (int32_t colour = 1; colour <= 3; ++colour)
                WiringOrder.push_back(WayRecord{colour, lamps[p], zu, partner});
        }
    }
}

ControllerRecord& ControllerAssignment::Ensure(int32_t i)
{
    // Grows the vector so controller i exists and normalises its settings on every use, so Fill
    // never sees zero ways; growth invalidates references returned earlier.
    if (static_cast<int32_t>(Controllers.size()) <= i)
        Controllers.resize(static_cast<size_t>(i) + 1);
    ControllerRecord& c = Controllers[static_cast<size_t>(i)];
    c.Ways = EffectiveWays(c.Ways);
    if (c.ParallelCount < 1)
        c.ParallelCount = 1;
    return c;
}

void ControllerAssignment::Fill()
{
    ControllerCount = 0;
    if (WiringOrder.size() < 2)
        return;
    // m is the controller being filled, u its ways used and g the group that last started a
    // controller; starting at the first entry's group keeps that entry on controller 1.
    int32_t m = 1;
    int32_t u = 0;
    int32_t g = WiringOrder[1].Zu;
    for (size_t k = 1; k < WiringOrder.size(); ++k) {
        const WayRecord& e = WiringOrder[k];
        ControllerRecord* c = &Ensure(m);
        // Group 1 reads element 0, which is never set, so it never joins a lower group's
        // controller.
        const bool shared = GroupWirings[static_cast<size_t>(e.Zu - 1)].Shared
            && GroupWirings[static_cast<size_t>(e.Zu)].Shared;
        if (e.Zu != g && !shared) {
            ++m;
            u = 0;
            g = e.Zu;
        } else if (u >= c->Ways) {
            ++m;
            u = 0;
        }
        ++u;
        // Taken again because ++m may add a record, which invalidates the earlier pointer.
        c = &Ensure(m);
        // Ways after the last filled one stay default records with Zu 0, which read as free.
        c->WayList.resize(static_cast<size_t>(c->Ways) + 1);
        c->WayList[static_cast<size_t>(u)] = e;
    }
    ControllerCount = m;
}

ControllerTree ControllerAssignment::RefreshControllerTree(const MainDataRecord& m, const ChannelTables& t)
{
    BuildWiringOrder(m);
    // The old lists are moved out so Fill starts empty, and they are kept for the change check.
    std::vector<std::vector<WayRecord>> before;
    for (ControllerRecord& c : Controllers) {
        before.push_back(std::move(c.WayList));
        c.WayList.clear();
    }
    Fill();
    // Controllers above the new count are dropped along with their settings.
    Controllers.resize(static_cast<size_t>(ControllerCount) + 1);
    for (int32_t i = 1; i <= ControllerCount; ++i) {
        ControllerRecord& c = Controllers[static_cast<size_t>(i)];
        // A controller that is new in this rebuild counts as changed.
        if (static_cast<size_t>(i) >= before.size() || before[static_cast<size_t>(i)] != c.WayList)
            c.Written = false;
        const std::optional<int32_t> k = ControllerSizeKbit(i, t);
        c.SizeKbit = k.value_or(0);
        c.ChipClass = k ? ChipClassOf(*k) : kClassTooLarge;
    }

    ControllerTree tree;
    for (int32_t zu = 1; zu <= kMaxZu; ++zu)
        if (GroupIsWired(m, zu) && !LampsInUse(m, zu).empty())
            tree.Nodes.push_back({{TreeNodeKey::Kind::Group, zu, 0}, std::nullopt, GroupText(zu), kImageGroup});
    int32_t lastZu = 0;
    for (int32_t i = 1; i <= ControllerCount; ++i) {
        const ControllerRecord& c = Controllers[static_cast<size_t>(i)];
        bool first = true;
        // A controller goes under each group it carries: its first carried way always adds a node,
        // and later ways add one only on a change of group. Controller 1 carrying groups 3 and 4
        // appears under both.
        for (size_t w = 1; w < c.WayList.size(); ++w) {
            const int32_t zu = c.WayList[w].Zu;
            if (zu == 0 || (!first && zu == lastZu))
                continue;
            first = false;
            lastZu = zu;
            const TreeNodeKey group{TreeNodeKey::Kind::Group, zu, 0};
            tree.Nodes.push_back({{TreeNodeKey::Kind::Controller, zu, i}, group, ControllerText(i),
                                  c.Written ? kImageWritten : kImageNotWritten});
        }
    }
    tree.Caption = QStringLiteral("每组控制器连接列表(共%1台控制器)").arg(ControllerCount);
    SelectedZu = 0;
    SelectedController = 0;
    return tree;
}

QString ControllerAssignment::GroupText(int32_t Zu) const
{
    const GroupWiring& w = GroupWirings[static_cast<size_t>(Zu)];
    QString s = QStringLiteral("<第%1组>").arg(Zu);
    s += w.Shared ? QStringLiteral("<共享>") : QStringLiteral("<独立>");
    if (w.TubesPerWay == 2)
        s += QStringLiteral("<二管并一路>");
    return s;
}

QString ControllerAssignment::ControllerText(int32_t i) const
{
    const ControllerRecord& c = Controllers[static_cast<size_t>(i)];
    // Example: controller 3 with 18 ways, two in parallel and 640 kbit reads
    // "第03号控制器(18*2路)1Mb芯片(640k)".
    QString s = QStringLiteral("第") + TwoDigits(i) + QStringLiteral("号控制器(") + QString::number(c.Ways);
    if (c.ParallelCount != 1)
        s += QStringLiteral("*") + QString::number(c.ParallelCount);
    return s + QStringLiteral("路)") + ChipClassText(c.ChipClass, c.SizeKbit);
}

WayStreams ControllerAssignment::StreamsOf(int32_t i, const ChannelTables& t) const
{
    WayStreams out;
    if (i < 1 || i > ControllerCount)
        return out;
    const ControllerRecord& c = Controllers[static_cast<size_t>(i)];
    for (size_t w = 1; w < c.WayList.size(); ++w) {
        const WayRecord& r = c.WayList[w];
        // There is one entry per way, so entry w-1 holds way w.
        out.push_back(r.Zu == 0 ? nullptr : t.StreamOf(r.Zu, r.Hao, r.ColorIndex));
    }
    return out;
}

std::optional<int32_t> ControllerAssignment::ControllerSizeKbit(int32_t i, const ChannelTables& t) const
{
    if (i < 1 || i > ControllerCount)
        return std::nullopt;
    const ControllerRecord& c = Controllers[static_cast<size_t>(i)];
    const WayStreams streams = StreamsOf(i, t);
    // A carried way whose stream is missing or empty makes the size unknown, even for the ordinary
    // controller.
    for (size_t w = 0; w < streams.size(); ++w)
        if (c.WayList[w + 1].Zu != 0 && (!streams[w] || streams[w]->empty()))
            return std::nullopt;
    // The ordinary 8-way image has the fixed size kOrdinaryImageSize, whatever the streams hold.
    if (c.Ways == kOrdinaryWays)
        return KbitOf(kOrdinaryImageSize);
    return KbitOf(ChipImageFileSize(streams));
}

std::vector<WayRow> ControllerAssignment::ShowControllerWays(int32_t i) const
{
    std::vector<WayRow> rows;
    if (i < 1 || i > ControllerCount)
        return rows;
    const ControllerRecord& c = Controllers[static_cast<size_t>(i)];
    static const QString kColours[] = {QString(), QStringLiteral("红管"), QStringLiteral("绿管"),
                                       QStringLiteral("蓝管")};
    for (size_t w = 1; w < c.WayList.size(); ++w) {
        const WayRecord& r = c.WayList[w];
        WayRow row;
        row.Index = static_cast<int32_t>(w);
        row.Key = QStringLiteral("k%1").arg(w);
        row.Text = QStringLiteral("第%1路").arg(w);
        if (r.Zu == 0) {
            row.SubItems = {QStringLiteral("空闲")};
        } else {
            row.SubItems = {QStringLiteral("%1组").arg(r.Zu), QStringLiteral("%1号").arg(r.Hao),
                            r.PartnerHao == 0 ? QString() : QStringLiteral("%1号").arg(r.PartnerHao),
                            r.ColorIndex >= 1 && r.ColorIndex <= 3 ? kColours[r.ColorIndex] : QString()};
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
