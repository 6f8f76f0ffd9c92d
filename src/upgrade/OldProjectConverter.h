#pragma once
// Turns the side file's record into a project record of this version, without
// touching the program's own: the groups, segments, lamp lists and ID table
// as the old file holds them, the group types mapped onto today's codes and
// the frame flags turned into colours by the old group type. What the
// conversion leaves to the program (the group model's lists from the drawing,
// the segments re-expressed through the working planes) is done by
// OldProjectUpgrade once the record is in place.
//
// Like every project of this version the result has groups 1..120: old
// groups above 120 are dropped and missing ones are empty groups. The play
// speed and the group and number limits are clamped to what the program
// knows, where the old file's values were copied unchecked.
#include <cstdint>

#include "core/MainData.h"
#include "upgrade/OldMainData.h"

class OldProjectConverter {
public:
    // Today's group type of an old code: 0 and 1 stay, 2..8 become 3..9
    // (the old set has no group without a name); -1 for a code outside 0..8.
    static int32_t ZuTypeFromOld(int32_t oldType);
    // The colour of a frame flag byte in a group of the old type: a
    // single-colour group (old type 0) is lit at 255 by bit 0; every other
    // group takes red, green and blue at 255 from bits 1, 2 and 3.
    static int32_t ColorFromFlags(int32_t oldType, uint8_t flags);
    // The segments in use (InUse not 0) of the enabled groups (Enabled True)
    // among groups 1..120: three progress steps each.
    static int32_t CountSegmentsInUse(const OldMainData& old);

    // The project record of the old one, with the tag, the reserved values
    // and the group and number limits of base (the project the conversion
    // replaces). Throws RecordError for a group type outside the old set.
    static MainDataRecord Convert(const OldMainData& old, const MainDataRecord& base);

private:
    static void ConvertGroup(const OldZuRecord& from, ZuRecord& to);
    static void ConvertSegment(const OldAniRecord& from, int32_t oldType, AniRecord& to);
};
