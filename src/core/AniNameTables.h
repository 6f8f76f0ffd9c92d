#pragma once
// Display names of effect types, gradient types, parameter sets and group
// types. Each text starts with its code; lists offer the non-empty entries
// and read a chosen entry's code back as the number at the start of its text.
#include <QString>

#include "foundation/DynArray.h"
#include "foundation/Session.h"

struct AniNameTables {
    DynArray<QString> AniTypeNames;       // 0..99
    DynArray<QString> GradientTypeNames;  // 0..4
    DynArray<QString> ParaChannelNames;   // 0..3
    DynArray<QString> GroupTypeNames;     // 0..9

    // Dimensions the four tables anew and fills them.
    void Fill();
    // Empties the four tables (never dimensioned).
    void Clear();
};

inline AniNameTables& NameTables()
{
    return Session::Current().Get<AniNameTables>();
}
inline DynArray<QString>& AniTypeNames() { return NameTables().AniTypeNames; }
inline DynArray<QString>& GradientTypeNames() { return NameTables().GradientTypeNames; }
inline DynArray<QString>& ParaChannelNames() { return NameTables().ParaChannelNames; }
inline DynArray<QString>& GroupTypeNames() { return NameTables().GroupTypeNames; }
