#pragma once
// The flow-strip list of the session and its operations (the module
// Flow_Module): storing, removing and finding a group's record, and drawing
// the lit lamps of a frame.
//
// FlowList is one FlowTable whose element 0 is a blank record; the groups'
// records follow from index 1, at most one per group. It is rebuilt whole by
// the flow editor's ReMakeFlow; the editor's OK stores one group's record,
// and deleting a flow-strip group's segments removes its record.
#include <QImage>
#include <cstdint>

#include "anidesign/FlowRecord.h"
#include "foundation/Session.h"

struct SessionFlowList {
    FlowTable List = FlowTable::Blank();
};

inline FlowTable& FlowList()
{
    return Session::Current().Get<SessionFlowList>().List;
}

// FlowList becomes one blank record at index 0.
void ResetFlowList();

// Puts a deep copy of rec, as group Zu's record, in place of the group's
// record in FlowList, or appends it. Refused (false, nothing changes) for a
// group outside 1..120: element 0 stays blank.
bool StoreFlowRecord(const FlowRecord& rec, int32_t Zu);
// Removes every record of group Zu; the others keep their order.
void RemoveFlowRecords(int32_t Zu);
// Index of group Zu's record in FlowList, from 1; 0 when there is none.
int32_t FindFlowRecord(int32_t Zu);

// Draws the lamps of group Zu lit in frame (from 1) onto target (top line at
// the top), at a zoom in percent. Nothing when the group's type is not 8 or
// FlowList holds no record of it.
void DrawFlowFrame(QImage& target, int32_t Zu, int32_t frame, int32_t zoom);
// The same for a record passed in (the flow editor's live preview). A
// record with Speed, Ways or LampWidth below 1 draws nothing.
void DrawFlowPreviewFrame(QImage& target, const FlowRecord& rec, int32_t frame, int32_t zoom);
