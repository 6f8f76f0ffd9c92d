#pragma once
// The effect editor's program-wide values: they outlive the editor window,
// which is made for one segment and goes when that segment is done.
#include <QString>

#include "foundation/Session.h"

struct AniEditFlags {
    // The editor has filled its controls: until then a change of a control
    // reads nothing and generates nothing.
    bool AniEditLoaded = false;
    // The parameters changed since the preview's pass started: set by every
    // generation, cleared when a pass starts.
    bool EditParaChanged = false;
    // Path of the last preset-style file chosen.
    QString StylePath;
};

inline AniEditFlags& AniEditGlobals()
{
    return Session::Current().Get<AniEditFlags>();
}
inline bool& AniEditLoaded() { return AniEditGlobals().AniEditLoaded; }
inline bool& EditParaChanged() { return AniEditGlobals().EditParaChanged; }
inline QString& StylePath() { return AniEditGlobals().StylePath; }
