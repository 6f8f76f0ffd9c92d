#pragma once
// What the arrangement dialog keeps from one opening to the next, for the
// life of a project session: the border's box and angle as the last preview
// read them (the 2 % / 98 % box of the main page until then), the names of
// the shapes of the style last loaded and the tubes of the last run. A new
// project starts a new session and so a fresh state.
#include <QStringList>
#include <cstdint>
#include <vector>

#include "foundation/Session.h"
#include "tools/ArrangementCanvas.h"

struct FrmAutoState {
    bool Initialized = false;  // the border box was set for this session
    int32_t BorderLeft = 0, BorderTop = 0, BorderRight = 0, BorderBottom = 0;
    int32_t BorderWidth = 0, BorderHeight = 0;
    int32_t BorderAngle = 0;
    QStringList StyleShapeNames;
    std::vector<PlacedTube> TubeList;  // 1..N, element 0 empty
};

inline FrmAutoState& AutoState()
{
    return Session::Current().Get<FrmAutoState>();
}
