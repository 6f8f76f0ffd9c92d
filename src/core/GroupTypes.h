#pragma once
// What a group's type says about its colours.
#include <cstdint>

// A full-colour group (types 1 and 2) keeps red, green and blue levels in
// planes 1..3; every other group keeps one level per lamp.
inline bool IsRGBGroup(int32_t zuType)
{
    return zuType == 1 || zuType == 2;
}
