#pragma once
// The clip editor's own state while it edits one segment: what is edited
// (channel, group, size of the clip), the pens, the tool and stroke, the
// selection, the block buffer and the one-level undo. The levels themselves
// stay in the session's ClipPlanes(); ClipDocument works on both.
#include <array>
#include <cstdint>

#include "clipeditor/DivisionPattern.h"
#include "core/ClipPlane.h"
#include "core/SharedHelpers.h"
#include "foundation/DynArray.h"

struct ClipEditorState {
    // ---- the clip
    bool Change = false;        // the planes differ from the segment
    int32_t Channels = 0;       // 0 red, green and blue together; 1 red; 2 green; 3 blue
    int32_t GroupType = 0;      // type of the group being edited
    int32_t LampCount = 0;      // lamps of the group
    int32_t FrameCount = 0;     // frames of the clip, 1..999; ApplyClip writes it
    int32_t CurrentFrame = 1;   // 1..FrameCount
    int32_t CellWidth = 6;      // pixels per lamp column at 100 %
    int32_t CellHeight = 16;    // pixels per frame row
    int32_t GridColor = 0;      // colour of the grid lines
    bool ShowOnCanvas = true;   // the current frame is mirrored on the workspace canvas
    bool EditorReady = false;   // set once the open has finished

    // ---- pens
    std::array<ColorParts, 4> PenColors{};  // pen colour of channel 0..3
    int32_t PenLevel = 32;       // gradient length of a stroke; 1 none
    int32_t PenCountdown = 32;   // steps left in the running gradient
    int32_t PenMode = 1;         // 1 blend (the brighter level stays), 2 overwrite
    int32_t LastPaintedLamp = -1;
    int32_t LastPaintedFrame = -1;
    int32_t ToolMode = 2;        // 1 select, 2 pen
    int32_t StrokeLock = 0;      // 0 free, 1 the press column, 2 the press row
    int32_t MouseDownX = 0;
    int32_t MouseDownY = 0;

    // ---- selection: lamps SelLeft+1..SelRight, frames SelTop+1..SelBottom
    int32_t SelLeft = 0;
    int32_t SelTop = 0;
    int32_t SelRight = 0;
    int32_t SelBottom = 0;
    bool SelectionExists = false;
    int32_t ColumnAnchor = 0;    // lamp-ruler drag: the pressed column
    int32_t RowAnchor = 0;       // frame-ruler drag: the pressed row

    // ---- block buffer: PasteBuffer[p] holds plane p (1..3) as (0..W, 0..H)
    std::array<DynArray<uint8_t>, 4> PasteBuffer{};
    int32_t BufferChannel = 1;   // channel copied from, 1 when all three were
    bool PasteBufferFull = false;
    bool CarryingBlock = false;  // a Ctrl or Alt press on the block until its release
    bool UndoBeforePaste = true; // a paste takes its own snapshot

    // ---- one-level undo
    DynArray<ClipPlane> UndoPlanes;  // UndoPlanes(0).UndoFrame: CurrentFrame of the snapshot
    bool UndoAvailable = false;
    bool EditorArmed = false;        // SaveUndo does nothing while False
    uint32_t LastStepTime = 0;       // clock reading after the last step command
    bool StepTimed = false;          // a step command has run since the open

    // ---- step fill (ClipDocumentStepFill.cpp)
    DynArray<DivisionPattern> Divisions;    // 1..DivisionCount
    DynArray<DivisionPattern> NextPatterns; // working copy, same bounds
    int32_t DivisionCount = 1;
    int32_t CopyMode = 2;        // 1 blend, 2 overwrite, 3 mask
    bool LoopFill = true;        // what leaves a division comes in at its other edge
    bool ReverseFill = false;    // steps go to the previous frame
    bool SingleStep = true;      // one frame per command
    int32_t CopyStep = 1;        // 1..10 lamps per frame, or -n: one every n frames; 0 counts as 1
    int32_t CompressMode = 0;    // vertical fill: 0 none, 1 left, 2 right, 3 centred
    int32_t FadeLevels = 32;     // fade-out length in frames; 0 none
    int32_t StepCounter = 0;     // compression amount of vertical fill, fade step of fade-out
    // Frames counted by a step of -n toward its next unit of compression,
    // in whole numbers, so that the n-th frame advances exactly.
    double StepRemainder = 0;
    bool TemplateFadeIn = true;  // a template run starts outside its division
};
