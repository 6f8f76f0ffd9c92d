// The side-file reader of old projects on arbitrary bytes: it must either
// refuse the bytes with RecordError or return a record that the conversion
// either refuses the same way or turns into a project of groups 1..120 with
// an ID table from 0.
#include <cstddef>
#include <cstdint>

#include "core/MainData.h"
#include "upgrade/OldMainData.h"
#include "upgrade/OldProjectConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MainDataRecord converted;
    try {
        const OldMainData old = OldMainData::Decode(data, size);
        converted = OldProjectConverter::Convert(old, MainDataRecord{});
    } catch (const RecordError&) {
        return 0;
    }
    if (converted.Groups.LBound() != 1 || converted.Groups.UBound() != 120 || converted.IdTable.LBound() != 0
        || converted.SpeedIndex < 0 || converted.SpeedIndex > 7 || converted.MaxZuCount > 120
        || converted.MaxHaoCount > 500)
        __builtin_trap();
    return 0;
}
