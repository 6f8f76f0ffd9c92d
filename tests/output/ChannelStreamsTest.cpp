// The channel build: numbering and map, colour split, which groups take
// part, frames along the play order, and lamps or frames that a segment
// lacks.
#include <gtest/gtest.h>

#include "OutputFixture.h"
#include "output/ChannelStreams.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ChannelStreamsTest : public OutputFixture {};

TEST_F(ChannelStreamsTest, NumbersGroupsLampsAndColours)
{
    MakeGroup(1, 0, {2, 5, 7});
    MakeGroup(2, 1, {1, 4});
    MakeGroup(3, 0, {9});
    for (int32_t zu = 1; zu <= 3; ++zu)
        AddFlat(zu, 2);
    const ChannelTables t = BuildChannelStreams(MainData(), ChipEncoding::Version11);
    // Group 1's three single-colour lamps take channels 1..3 in lamp order. Group 2's two lamps
    // take three channels each: lamp 1 runs from 4 to 6 and lamp 4 from 7 to 9, so lamp 4 colour 3
    // is 9. Group 3's lamp is 10.
    EXPECT_EQ(t.ChannelCount, 10);
    EXPECT_EQ(t.ChannelMap(1, 2, 1), 1);
    EXPECT_EQ(t.ChannelMap(1, 7, 1), 3);
    // Lamp 7 of group 1 has only colour 1, so colour 2 maps to 0, which means no channel.
    EXPECT_EQ(t.ChannelMap(1, 7, 2), 0);
    EXPECT_EQ(t.ChannelMap(2, 1, 1), 4);
    EXPECT_EQ(t.ChannelMap(2, 1, 3), 6);
    EXPECT_EQ(t.ChannelMap(2, 4, 3), 9);
    EXPECT_EQ(t.ChannelMap(3, 9, 1), 10);
    // Group 0 and group 121 also map to 0, as groups that get no channel.
    EXPECT_EQ(t.ChannelMap(0, 0, 1), 0);
    EXPECT_EQ(t.ChannelMap(121, 1, 1), 0);
    // ChannelCode is indexed from 1, so it holds ChannelCount + 1 entries, and entry 0 stays
    // empty.
    EXPECT_EQ(t.ChannelCode.size(), 11u);
    EXPECT_TRUE(t.ChannelCode[0].empty());
}

TEST_F(ChannelStreamsTest, SplitsAFullColourLampIntoRedGreenBlue)
{
    MakeGroup(4, 1, {3});
    AddSegment(4, {{0x123456, 0x0000FF}});
    const ChannelTables t = BuildChannelStreams(MainData(), ChipEncoding::Version10);
    ASSERT_EQ(t.ChannelCount, 3);
    // Channel 1 takes the low byte of each frame value, channel 2 the middle byte and channel 3
    // the high byte. So 0x123456 gives 0x56, 0x34 and 0x12, and 0x0000FF gives 0xFF, 0 and 0.
    EXPECT_EQ(t.ChannelFrames[1], (Bytes{0x56, 0xFF}));
    EXPECT_EQ(t.ChannelFrames[2], (Bytes{0x34, 0x00}));
    EXPECT_EQ(t.ChannelFrames[3], (Bytes{0x12, 0x00}));
    // StreamOf returns a pointer to a lamp colour's encoded stream: here the Version10 stream of
    // colour 2's frames {0x34, 0x00}.
    EXPECT_EQ(*t.StreamOf(4, 3, 2), (Bytes{0x31, 0x01, 0x00}));
    // The pointers are equal, so colour 0 resolves to the same stream as colour 1.
    EXPECT_EQ(t.StreamOf(4, 3, 0), t.StreamOf(4, 3, 1));
}

TEST_F(ChannelStreamsTest, OnlySingleFullColourAndLensPictureGroupsTakePart)
{
    for (int32_t type = 0; type <= 9; ++type) {
        MakeGroup(type + 1, type, {1});
        // Groups 1..10 get types 0..9, one lamp each and three frames of value 200.
        AddFlat(type + 1, 3, 200);
    }
    // Group 20 gets type 0 but no lamps, so a taking-part type alone gives it no channel.
    MainData().Groups(20).ZuType = 0;  // no elements
    const ChannelTables t = BuildChannelStreams(MainData(), ChipEncoding::Ordinary);
    std::vector<int32_t> groups;
    for (int32_t zu = 1; zu <= 20; ++zu)
        if (t.ChannelMap(zu, 1, 1))
            groups.push_back(zu);
    EXPECT_EQ(groups, (std::vector<int32_t>{1, 2, 6, 7}));  // types 0, 1, 5, 6
    // 1 + 3 + 1 + 1: the type 1 group splits into three channels and the other three groups take
    // one each.
    EXPECT_EQ(t.ChannelCount, 6);
    // Group numbers 0 and 121 are refused without any lookup of a group there.
    EXPECT_FALSE(GroupTakesPart(MainData(), 0));
    EXPECT_FALSE(GroupTakesPart(MainData(), 121));
}

TEST_F(ChannelStreamsTest, ChannelsRunAlongThePlayOrderWithTheirGroupsOwnLength)
{
    MakeGroup(1, 0, {1});
    MakeGroup(2, 0, {1});
    AddSegment(1, {{1, 2, 3, 4}});
    AddSegment(1, {{5, 6, 7, 8, 9, 10}});
    // Play the second segment first.
    MainData().Groups(1).AniRecords(1).AniPos = 2;
    MainData().Groups(1).AniRecords(2).AniPos = 1;
    AddFlat(2, 30);
    // AniModeInit recomputes the totals after the positions are swapped. TotalZhen becomes 30,
    // group 2's length, and not 10 + 30.
    AniDesign().AniModeInit(false);
    ASSERT_EQ(MainData().TotalZhen, 30);
    const ChannelTables t = BuildChannelStreams(MainData(), ChipEncoding::Version10);
    EXPECT_EQ(t.ChannelFrames[1].size(), 10u);
    EXPECT_EQ(t.ChannelFrames[1][0], 5);
    // Frames 0..5 come from the second segment (5..10), so frame 6 is the first segment's first
    // value, 1.
    EXPECT_EQ(t.ChannelFrames[1][6], 1);
    // Each channel runs for its own group's length, not for TotalZhen.
    EXPECT_EQ(t.ChannelFrames[2].size(), 30u);
}

TEST_F(ChannelStreamsTest, LampMissingFromASegmentIsDarkForTheSegment)
{
    MakeGroup(1, 0, {1, 2});
    AddSegment(1, {{200, 200, 200}});  // lamp 2 added after this segment was made
    AddSegment(1, {{100}, {50}});
    AddSegment(1, {}, 4);  // no lamp frames at all: adds nothing
    const ChannelTables t = BuildChannelStreams(MainData(), ChipEncoding::Version11);
    ASSERT_EQ(t.ChannelCount, 2);
    // Segments of 3 and 1 frames add up to 4. The third segment's four frames add nothing because
    // it has no lamp frames.
    EXPECT_EQ(t.ChannelFrames[1].size(), 4u);
    // Lamp 2 has no frames in the first segment, so it is 0 for those three frames before its 50.
    EXPECT_EQ(t.ChannelFrames[2], (Bytes{0, 0, 0, 50}));
}

TEST_F(ChannelStreamsTest, ChannelWithoutFramesIsOneDarkFrame)
{
    MakeGroup(1, 0, {1});
    AddSegment(1, {{}}, 5);
    ASSERT_EQ(MainData().Groups(1).ZuTotalZhen, 5);
    for (ChipEncoding e : {ChipEncoding::Version10, ChipEncoding::Version11, ChipEncoding::Ordinary}) {
        const ChannelTables t = BuildChannelStreams(MainData(), e);
        ASSERT_EQ(t.ChannelCount, 1);
        // The lamp's only frame list is empty, so the channel gets no frames, although the group's
        // length is 5.
        EXPECT_TRUE(t.ChannelFrames[1].empty());
        Bytes dark = {0};
        // The code is still built as if from the single dark frame {0}, in each of the three
        // encodings.
        EXPECT_EQ(t.ChannelCode[1], EncodeChannel(e, dark));
    }
}

TEST_F(ChannelStreamsTest, NoGroupGivesEmptyTables)
{
    MakeGroup(1, 0, {1});  // no animation: ZuTotalZhen 0
    const ChannelTables t = BuildChannelStreams(MainData(), ChipEncoding::Version11);
    EXPECT_EQ(t.ChannelCount, 0);
    EXPECT_EQ(t.ChannelMap(1, 1, 1), 0);
    // No channel is made, but ChannelCode keeps its empty entry 0.
    EXPECT_EQ(t.ChannelCode.size(), 1u);
}

}  // namespace
