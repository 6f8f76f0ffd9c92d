// The frame colour expansion of the play-data builder: every captured
// element gets its lamp's colours over its group's segments in play order.
#include <gtest/gtest.h>

#include <vector>

#include "core/AniDataInit.h"
#include "core/MainData.h"
#include "core/zlGroupingClass.h"
#include "player/FrameRules.h"
#include "player/PlayData.h"
#include "player/zlLoadPlayDataClass.h"

namespace {

// The colour of lamp l at frame f of segment s: every byte tells its origin.
int32_t ColourOf(int32_t s, int32_t l, int32_t f) { return f + 256 * l + 65536 * (16 * s); }

AniRecord Segment(int32_t frames, int32_t lamps, int32_t s, bool inUse = true)
{
    AniRecord a;
    a.ZhenCount = frames;
    a.InUse = inUse ? -1 : 0;
    a.Frames.ReDim(0, lamps);
    for (int32_t l = 0; l <= lamps; ++l) {
        a.Frames(l).Colors.ReDim(0, l == 0 ? 0 : frames);
        for (int32_t f = 1; l > 0 && f <= frames; ++f)
            a.Frames(l).Colors(f) = ColourOf(s, l, f);
    }
    return a;
}

class Expand : public ::testing::Test {
protected:
    void SetUp() override
    {
        Session::Reset();
        Session::CollectRetired();
        IntiMainData();
        MainData().MaxHaoCount = 500;
        MainData().SpeedIndex = 3;
        Grouping().Init();
    }
    // Lamps 1..n of group zu with the element IDs given for each.
    void Lamps(int32_t zu, int32_t type, const std::vector<std::vector<int32_t>>& lamps)
    {
        ZuRecord& g = MainData().Groups(zu);
        g.ZuType = type;
        g.Enabled = lamps.empty() ? 0 : -1;
        const auto n = static_cast<int32_t>(lamps.size());
        g.LampNumbers.ReDim(0, n);
        g.LampIds.ReDim(0, n);
        for (int32_t l = 1; l <= n; ++l) {
            g.LampNumbers(l) = l;
            const std::vector<int32_t>& ids = lamps[size_t(l - 1)];
            g.LampIds(l).Ids.ReDim(0, static_cast<int32_t>(ids.size()));
            for (size_t k = 0; k < ids.size(); ++k) {
                g.LampIds(l).Ids(static_cast<int32_t>(k) + 1) = ids[k];
                Grouping().Add(ids[k], zu, l);
            }
        }
    }
    void Elements(const std::vector<int32_t>& ids)
    {
        PlayDataRecord& d = PlayData();
        d.ElementCount = static_cast<int32_t>(ids.size());
        d.Elements.ReDim(0, d.ElementCount);
        for (int32_t i = 1; i <= d.ElementCount; ++i)
            d.Elements(i).ID = ids[size_t(i - 1)];
    }
    const PlayElement& E(int32_t i) { return PlayData().Elements(i); }

    std::vector<int32_t> ColoursOf(int32_t i)
    {
        std::vector<int32_t> v;
        const PlayElement& e = E(i);
        for (int32_t f = 1; f <= e.Colors.UBound(); ++f)
            v.push_back(e.Colors(f).Color);
        return v;
    }
};

TEST_F(Expand, LampsTakeTheirFramesOfEverySegmentInPlayOrder)
{
    // Group 1: element 11 alone in lamp 1, 12 in lamps 2 and 3 (lamp 2
    // wins), 13 in lamp 3, 14 listed in no lamp; 15 only in lamp 3 of the
    // first segment... which lacks lamp 3.
    Lamps(1, PlayZuType::FullColor, {{11}, {12, 13}, {13, 15}});
    Grouping().Add(14, 1, 4);
    ZuRecord& g = MainData().Groups(1);
    g.AniRecords.ReDim(0, 3);
    g.AniRecords(1) = Segment(5, 3, 1);
    g.AniRecords(2) = Segment(10, 2, 2);   // its colour lists stop at lamp 2
    g.AniRecords(3) = Segment(7, 3, 3, false);
    g.AniRecords(1).Frames(1).Colors(5) = 86 + 256 * 52 + 65536 * 18;
    g.PlayOrder.ReDim(0, 3);
    g.PlayOrder(1) = 2;  // 10 frames
    g.PlayOrder(2) = 3;  // not in use
    g.PlayOrder(3) = 1;  // 5 frames
    Elements({11, 12, 13, 14});

    zlLoadPlayDataClass builder;
    builder.LoadAniPlayData();

    const PlayDataRecord& d = PlayData();
    EXPECT_EQ(d.SpeedIndex, 3);
    EXPECT_EQ(d.ZuCount, 120);
    EXPECT_EQ(d.HaoCount, 500);

    std::vector<int32_t> lamp1, lamp2, lamp3;
    for (int32_t f = 1; f <= 10; ++f) {
        lamp1.push_back(ColourOf(2, 1, f));
        lamp2.push_back(ColourOf(2, 2, f));
        lamp3.push_back(0);  // the first segment has no colours for lamp 3: dark
    }
    for (int32_t f = 1; f <= 5; ++f) {
        lamp1.push_back(ColourOf(1, 1, f));
        lamp2.push_back(ColourOf(1, 2, f));
        lamp3.push_back(ColourOf(1, 3, f));
    }
    lamp1.back() = 86 + 256 * 52 + 65536 * 18;
    EXPECT_EQ(ColoursOf(1), lamp1);
    EXPECT_EQ(ColoursOf(2), lamp2);  // 12 and 13 both stand in lamp 2
    EXPECT_EQ(ColoursOf(3), lamp2);
    EXPECT_EQ(E(4).Colors.UBound(), 0);
    EXPECT_EQ(E(1).Zu, 1);
    EXPECT_EQ(E(1).Hao, 1);
    EXPECT_EQ(E(1).ZuType, PlayZuType::FullColor);
    EXPECT_EQ(E(4).Hao, 4);
    const PlayFrameColor last = E(1).Colors(15);
    EXPECT_EQ(last.R, 86);
    EXPECT_EQ(last.G, 52);
    EXPECT_EQ(last.B, 18);
    EXPECT_EQ(last.Spare, 0);

    // The lamp short of colours in the first segment stays dark there and
    // keeps step with its group.
    Elements({15});
    builder.LoadAniPlayData();
    EXPECT_EQ(ColoursOf(1), lamp3);

    // Running twice gives the same lists.
    Elements({11, 12, 13, 14});
    builder.LoadAniPlayData();
    const PlayDataRecord once = PlayData();
    builder.LoadAniPlayData();
    EXPECT_EQ(PlayData(), once);
}

TEST_F(Expand, ElementsWithoutColoursByCase)
{
    Lamps(2, PlayZuType::FlowStrip, {{21}});
    Lamps(3, PlayZuType::AlwaysOn, {{31}});
    Lamps(4, PlayZuType::SingleColor, {});
    Grouping().Add(41, 4, 1);  // its group has no lamps: not enabled
    Lamps(5, PlayZuType::Matte, {{51}});
    for (int32_t zu : {2, 3, 5}) {
        ZuRecord& g = MainData().Groups(zu);
        g.AniRecords.ReDim(0, 1);
        g.AniRecords(1) = Segment(4, 1, 1);
        g.AniRecords(1).Para[0].ShowLines = -1;
        g.PlayOrder.ReDim(0, 1);
        g.PlayOrder(1) = 1;
    }
    Elements({21, 31, 41, 51, 61});
    PlayData().Elements(1).FlowShowBase = 0;
    PlayData().Elements(5).Zu = 7;  // the capture's group, now gone
    PlayData().Elements(5).Colors.ReDim(0, 3);

    zlLoadPlayDataClass builder;
    builder.LoadAniPlayData();

    struct Want {
        int32_t zuType;
        int16_t flowShowBase;
    };
    const std::vector<Want> want = {{PlayZuType::FlowStrip, -1},
                                    {PlayZuType::AlwaysOn, 0},
                                    {PlayZuType::SingleColor, 0},
                                    {PlayZuType::Matte, 0},
                                    {PlayZuType::OutsideGroups, 0}};
    for (int32_t i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(E(i).ZuType, want[size_t(i - 1)].zuType);
        EXPECT_EQ(E(i).FlowShowBase, want[size_t(i - 1)].flowShowBase);
        EXPECT_EQ(E(i).Colors.Dims(), 1);
        EXPECT_EQ(E(i).Colors.UBound(), 0);
    }
    EXPECT_EQ(E(5).Zu, 0);
}

}  // namespace
