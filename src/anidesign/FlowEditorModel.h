#pragma once
// The flow editor without its window: the dialog values, the record being
// edited (DialogFlow), the hidden canvas PolarFlow on which the lamps are
// placed, and the procedures the editor window and the rebuild of FlowList
// share (FlowInit, ReloadFlow, LoadParaFromMain, LoadParaFlow, AppliceData,
// GetFlowZuIsEanble, ReMakeFlow).
//
// The program has one instance (FlowEditor()), kept for the whole run like
// the window it serves: its dialog values start at the defaults once and
// stay as last loaded or edited. A flow-strip group keeps its settings in
// parameter block 0 of its segment, marked by GradientType -1:
//   AniType = FlowType + 4, GradientLevels = Diameter, LoopWidth = LampWidth,
//   LoopCount = Color, LoopSpacing = Spacing, StackCount = Ways,
//   OnPeriod = Speed, ShowLines = ShowLines (LoopStart, OffPeriod untouched).
//
// PolarFlow never has a view: it holds an in-memory copy of the main drawing
// (IDs kept) reduced to the current group's elements, all shown and
// converted to curves, on a black page without outline. The system
// clipboard and work files are not used.
#include <QString>
#include <cstdint>

#include "anidesign/FlowRecord.h"
#include "canvas/Canvas.h"

struct AniEditPara;

class FlowEditorModel {
public:
    FlowEditorModel();
    FlowEditorModel(const FlowEditorModel&) = delete;
    FlowEditorModel& operator=(const FlowEditorModel&) = delete;

    // ---- dialog values (the editor's ranges in brackets)
    int32_t FlowType = 1;      // 1 forward, 2 reverse
    int32_t Speed = 2;         // 1..10
    int32_t Color = 0xFFFF;    // yellow
    int32_t LampWidth = 3;     // 1..20
    int32_t Spacing = 20;      // 1..200
    int32_t Ways = 3;          // 1..30
    int32_t Diameter = 3;      // 1..20
    int16_t ShowLines = 0;     // Boolean

    FlowRecord DialogFlow;     // the record being edited, lamps included
    int32_t Zoom = 100;        // zoom percentage of the preview
    bool FlowDialogReady = false;
    bool FlowDialogClosed = false;

    Canvas& PolarFlow() { return polarFlow_; }

    // Prepares PolarFlow with the elements of CurrentZu. A group number the
    // group model refuses leaves PolarFlow empty (no paths).
    void FlowInit();
    // Places the lamps of DialogFlow along the selected shapes of PolarFlow:
    // one path per contour, in selection order.
    void ReloadFlow();
    // When block 0 of segment CurrentAniId of CurrentZu holds flow settings,
    // the dialog values are set from it, each held to the editor's range;
    // otherwise they stay.
    void LoadParaFromMain();
    // DialogFlow takes the dialog values and Zu = CurrentZu (paths kept).
    void LoadParaFlow();
    // OK of the editor: FlowDialogClosed; the dialog values into block 0 of
    // the current segment; LoadParaFlow; the record into FlowList.
    void AppliceData();
    // True when the group's play order has a position 1 whose segment holds
    // flow settings in block 0.
    bool GetFlowZuIsEanble(int32_t Zu) const;
    // Rebuilds FlowList from every flow-strip group with lamps, segment by
    // segment in play order (a later flow segment of a group replaces an
    // earlier one). The current-segment cursor is kept.
    void ReMakeFlow();

    // The editor's ranges.
    static void ClampToRanges(FlowEditorModel& m);
    // The speed box's text: "1" for speed 1, every slower speed with a
    // minus sign ("-2", "-3", ...), as the box's up arrow runs toward 1.
    static QString SpeedText(int32_t Speed);

private:
    void ApplySettingsFrom(const AniEditPara& p);
    void WriteSettingsTo(AniEditPara& p) const;

    Canvas polarFlow_;
};

// The program's flow editor model.
FlowEditorModel& FlowEditor();
