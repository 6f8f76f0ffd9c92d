#pragma once
#include "anidesign/FlowEditorModel.h"

// The flow editor keeps its values for the whole run; a test that opens it
// starts from the values the program starts with.
inline void StartFlowEditorValues()
{
    FlowEditorModel& m = FlowEditor();
    m.FlowType = 1;
    m.Speed = 2;
    m.Color = 0xFFFF;
    m.LampWidth = 3;
    m.Spacing = 20;
    m.Ways = 3;
    m.Diameter = 3;
    m.ShowLines = 0;
}
