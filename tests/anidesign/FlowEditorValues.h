#pragma once
#include "anidesign/FlowEditorModel.h"

// The flow editor keeps its values for the whole run; a test that opens it
// starts from the values the program starts with.
inline void StartFlowEditorValues()
{
    const FlowEditorModel first;
    FlowEditorModel& m = FlowEditor();
    m.FlowType = first.FlowType;
    m.Speed = first.Speed;
    m.Color = first.Color;
    m.LampWidth = first.LampWidth;
    m.Spacing = first.Spacing;
    m.Ways = first.Ways;
    m.Diameter = first.Diameter;
    m.ShowLines = first.ShowLines;
}
