#pragma once
// The channel tables of the chip window: which channel every lamp colour
// drives, the frame values of every channel and its encoded stream.
//
// Channels are numbered 1, 2, ... in build order: groups ascending; within a
// group its lamps in the order of its lamp list (LampNumbers); for a lamp of
// a full-colour group its red, green and blue channels on three consecutive
// numbers. A channel holds exactly its own group's frames along the group's
// play order: segments follow one another without gaps, and channels of
// groups with different totals have different lengths.
//
// The build reads the project and changes nothing in it: the caller brings
// play orders and frame totals up to date first (AniModeInit).
#include <cstdint>
#include <vector>

#include "output/ChipEncoding.h"

struct MainDataRecord;

// Colour components of ChannelMap: 1 is the only channel of a single-colour
// or picture lamp and the red channel of a full-colour lamp.
inline constexpr int32_t kRedComponent = 1;
inline constexpr int32_t kGreenComponent = 2;
inline constexpr int32_t kBlueComponent = 3;

class ChannelMapTable {
public:
    ChannelMapTable();
    // The channel of (group, lamp number, component 1..3); 0 where there is
    // none, also for indices outside 0..120, 0..500, 1..3.
    int32_t operator()(int32_t Zu, int32_t Hao, int32_t component) const;
    void Set(int32_t Zu, int32_t Hao, int32_t component, int32_t channel);
    void Clear();

private:
    static bool InRange(int32_t Zu, int32_t Hao, int32_t component);
    static size_t Index(int32_t Zu, int32_t Hao, int32_t component);
    std::vector<int32_t> cells_;
};

struct ChannelTables {
    ChipEncoding Encoding = ChipEncoding::Version11;
    int32_t ChannelCount = 0;
    ChannelMapTable ChannelMap;
    // Element c (1..ChannelCount): the frame values of channel c, frame 1
    // first; element 0 stays empty. Version1.1 leaves the halved values here.
    std::vector<std::vector<uint8_t>> ChannelFrames;
    // Element c: the encoded stream of channel c; element 0 stays empty.
    std::vector<std::vector<uint8_t>> ChannelCode;

    // The stream of (group, lamp number, colour index 0..3; 0 reads as 1);
    // null when the map names no channel.
    const std::vector<uint8_t>* StreamOf(int32_t Zu, int32_t Hao, int32_t ColorIndex) const;
};

// The group takes part in controller output: 1..120, at least one numbered
// element, and type 0 single colour, 1 full colour, 5 transparent picture or
// 6 masking picture (type 2 does not).
bool GroupTakesPart(const MainDataRecord& m, int32_t Zu);
// The lamp numbers of the group that hold at least one element, ascending
// (the group model's numbers in use, read from m).
std::vector<int32_t> LampsInUse(const MainDataRecord& m, int32_t Zu);

// Builds the tables for encoding e from the project m. A group takes part
// when GroupTakesPart holds and its ZuTotalZhen is at least 1. A lamp that a
// segment holds no frames for is dark for as many frames as the segment's
// other lamps have; a segment without lamp frames adds nothing.
ChannelTables BuildChannelStreams(const MainDataRecord& m, ChipEncoding e);
