#pragma once
// The project record. Its fields and its encoding in the project file.
#include <cstdint>

#include "core/RecordCodec.h"
#include "core/Session.h"

struct MainDataRecord {
    FixedText<30> VersionTag;
    int32_t Reserved1 = 0;
    int32_t Reserved2 = 0;
    int32_t SpeedIndex = 0;
    int32_t Reserved3 = 0;
    int32_t MaxZuCount = 0;
    int32_t MaxHaoCount = 0;
    int32_t TotalZhen = 0;
};

// The program-wide project record of the current session.
inline MainDataRecord& MainData()
{
    return Session::Current().Get<MainDataRecord>();
}
