#pragma once
// The template browser's own state. It lives with the browser for the whole
// run: hiding the window keeps it, so the choice confirmed last, the repeat
// count, the shrink factor, the clip read last and the matching mode carry
// from one showing to the next.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "clipeditor/TemplateRecord.h"
#include "core/ClipPlane.h"
#include "foundation/DynArray.h"

struct TemplateBrowserState {
    QStringList ChosenTemplates;             // keys of the chosen files, in the order chosen
    QStringList ConfirmedTemplates;          // the choice at the last OK
    DynArray<TemplateRecord> BrowserTemplates;  // the chosen files as read (1..n, only Cells)
    DynArray<TemplateCell> StripCells;       // 1..StripCount, cell 1 first in strip order
    int32_t StripCount = 0;
    int32_t Repeats = 1;                     // 0 counts as 1
    int32_t Shrink = 1;                      // every Shrink-th cell is taken; 0 counts as 1
    bool StripReady = false;                 // a strip was built from the chosen files
    DynArray<ClipPlane> ClipSource;          // planes 0..3 of the clip read last
    bool PreviewStop = false;                // a running preview pass is to end
    QString ClipPath;                        // the clip read last
    int32_t InsertStart = 1;                 // first frame of the insertion; 0 counts as 1
    int32_t MatchMode = 0;                   // 0 "插值缩放" .. 4 "中间对齐"
    int32_t ClipFrames = 0;                  // frames of ClipSource's plane 1
    int32_t ClipLamps = 0;                   // lamps of ClipSource's plane 1
    bool ClipLoaded = false;                 // a clip was read since the clip use was shown

    TemplateBrowserState()
    {
        BrowserTemplates.ReDim(0, 0);
        StripCells.ReDim(0, 0);
    }
};
