#pragma once
// The records of the controller assignment: one controller with its ways and
// settings, one way, and the wiring options of one group.
#include <cstdint>
#include <vector>

// One way of a controller; the same record is an entry of the wiring order.
struct WayRecord {
    // 0: the single channel of a lamp of a group that is not full colour;
    // 1, 2, 3: the red, green or blue tube of a full-colour lamp.
    int32_t ColorIndex = 0;
    int32_t Hao = 0;         // lamp number within the group
    int32_t Zu = 0;          // group 1..120; 0 marks a free way
    int32_t PartnerHao = 0;  // second lamp of a two-tube way of a full-colour group; 0 none
    bool operator==(const WayRecord&) const = default;
};

struct ControllerRecord {
    // Number of ways; 0 is replaced by the default at the next rebuild, 8
    // marks the ordinary controller. At most 30.
    int32_t Ways = 0;
    // 0..Ways, way i is element i; element 0 is left empty.
    std::vector<WayRecord> WayList;
    // The chip was written successfully with the ways it carries now.
    bool Written = false;
    // "多路并联": 1 none, 2..6 ways in parallel; shown in the tree only.
    int32_t ParallelCount = 0;
    // Size of the chip image in kbit; 0 when it could not be estimated.
    int32_t SizeKbit = 0;
    // 0: a 1-Mbit chip suffices; 1: a 2-Mbit chip; 5: too large (or not
    // estimated).
    int32_t ChipClass = 0;
};

struct GroupWiring {
    bool Shared = false;      // the group may share a controller with its neighbours
    int32_t TubesPerWay = 0;  // 1 or 2; anything else reads as 1
    // TubesPerWay as it is read: 1 or 2.
    int32_t Tubes() const { return TubesPerWay == 2 ? 2 : 1; }
};
