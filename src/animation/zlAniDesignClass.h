#pragma once
// The animation store: the timeline of segments of every group (append,
// insert, delete, blank-frame and tail-fill segments), the tables derived from
// it (play order, lamp lists, totals) and the segment clipboard.
//
// All data lives in the project record (MainData().Groups) and in the cursor
// CurrentAni; an instance holds only CopyZu, isCut and isChange. There are two
// instances on the one project: the program-wide AniDesign() and the
// animation window's own instance, whose Change signal that window handles.
//
// Every change made through either instance marks the project changed:
// SetChange sets the instance's own isChange and that of AniDesign(), which
// is the flag the project's change test reads and InitChange clears.
//
// Segment ids are indices into a group's AniRecords (element 0 is never a
// segment); positions are play positions 1..n. After every change PlayOrder
// (position -> id), ZuTotalZhen and MainData().TotalZhen are rebuilt.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

#include "foundation/Hook.h"
#include "foundation/Session.h"

struct AniRecord;

class zlAniDesignClass : public QObject {
    Q_OBJECT
public:
    explicit zlAniDesignClass(QObject* parent = nullptr);

    // Group of the last segment copied through this instance; 0 before.
    int32_t CopyZu = 0;
    // A change was made through this instance.
    bool isChange = false;
    // The last copy through this instance was a cut.
    bool isCut = false;

    // ---- records and tables
    // MainData().Groups becomes 1..120 empty groups; the flow-strip list and
    // the play-data elements are re-created.
    void IntiMainData();
    // IntiMainData, then the name tables are filled.
    void Init();
    // Rebuilds the derived tables: with IsAll the lamps are first re-read
    // from the drawing (AniAddAllNumber); then MakeTable, SumMainTotalZhen
    // and a speed index outside 0..7 becomes 1.
    void AniModeInit(bool IsAll = false);
    // Rebuilds the PlayOrder of every group that has elements: entry p is
    // the in-use segment at position p (the higher id wins a tie), cut at the
    // first empty position; positions outside 0..u are ignored.
    void MakeTable();
    // Re-reads the main canvas's numbering into the group model (when there
    // is a main canvas) and rebuilds Enabled, LampNumbers and LampIds of
    // every group; True when anything was rebuilt or changed.
    bool AniAddAllNumber();
    // ZuTotalZhen of every enabled group = the frames along its play order;
    // TotalZhen = the largest (0 when none). Sums that leave 32 bits are held
    // at the 32-bit limit.
    void SumMainTotalZhen();
    // AniModeInit(false), marks this instance and the project changed, then
    // raises Change.
    void SetChange();

    // ---- timeline
    // Appends a fresh segment at position n + 1 (n = the play order's
    // length) and makes it current; returns its id. 0 and nothing changed
    // for a group outside 1..120 or without elements. With NoChange no
    // SetChange (the caller calls it).
    int32_t AddAin(int32_t Zu, bool NoChange = false);
    // Inserts an empty segment before position sID (0 inserts at the front);
    // later segments move one position on. CurrentZu and CurrentAniId become
    // the new segment, CurrentAniPos stays. Returns the new id; 0 and nothing
    // changed for a position outside 0..n or a group without elements.
    int32_t InsAni(int32_t sZu, int32_t sID);
    // Deletes the segment at position sID (later ones move up); a flow-strip
    // group loses all its segments and its flow records. Nothing happens for
    // a position outside 1..n or a group without elements. The cursor
    // becomes 0, 0, 0.
    void DelAni(int32_t sZu, int32_t sID);
    // Deletes every segment of the group (ids start again at 1); a flow
    // strip also loses its flow records. The cursor becomes 0, 0, 0.
    void DelAniForZu(int32_t Zu);
    // The group's number of positions; no value for a group outside 1..120
    // or not enabled (callers compare no value as 0).
    std::optional<int32_t> GetAniCount(int32_t Zu) const;
    // First and last frame of the segment at position ID in the group's own
    // frame sequence (from 1); both 0 for a segment without frames, for
    // ID <= 0 and for a position beyond the play order. Returns 0.
    int32_t GetULzen(int32_t Zu, int32_t ID, int32_t& Lzen, int32_t& Uzen) const;
    // The first in-use segment whose position is ID; 0 when none.
    int32_t IdToItem(int32_t Zu, int32_t ID) const;
    // Appends (through AniDesign()) a segment of ZenCount dark frames named
    // AniName to an enabled group of type 0, 1, 5 or 6. A negative count is
    // refused.
    void AddNullZhen(int32_t Zu, int32_t ZenCount, const QByteArray& AniName);
    // The same inserted before position InsID (appended when InsID lies
    // beyond the play order; appended without SetChange).
    void InsertNullZhen(int32_t Zu, int32_t ZenCount, int32_t InsID, const QByteArray& AniName);
    // Fills an enabled group of type 0, 1, 5 or 6 up to the longest group's
    // length with one segment of type AniType (2 always dark, 3 always on),
    // its frames stored at once. Always False.
    bool CaudalFill(int32_t Zu, int32_t AniType, const QByteArray& AniName = QByteArray());

    // ---- segment clipboard (the work file "Temp01")
    // Writes the segment at position ID to the clipboard file; with mIsCut
    // then deletes that segment. A flow-strip group shows "流水灯组不能复制!"
    // and gives False; any other failure gives False silently.
    bool Copy(int32_t Zu, int32_t ID, bool mIsCut = false);
    // Replaces the segment at position ID by the clipboard's, keeps the
    // position and fits the frames to the group's lamps. A clipboard file
    // that cannot be read whole shows a message and changes nothing; a
    // position outside the play order changes nothing. True when pasted.
    bool Paste(int32_t Zu, int32_t ID);
    // A segment of group z1 may be pasted into group z2: equal types, or
    // both among 0, 5 and 6. For the group of the last copy through this
    // instance, the type it had when the segment was copied counts.
    bool CompZuIsPaste(int32_t z1, int32_t z2) const;

    // The clipboard file in the work folder.
    static QString ClipboardPath();

    // ---- calls into the flow strips, built above the store
    // Removes every flow record of the group from the flow-strip list.
    static inline Hook<void(int32_t)> RemoveFlowRecordsHook;

signals:
    void Change();

private:
    // ZuType of the group at the last copy through this instance; -1 none.
    int32_t copyZuType_ = -1;
};

// The program-wide animation store of the current session.
inline zlAniDesignClass& AniDesign()
{
    return Session::Current().Get<zlAniDesignClass>();
}

// Lets the group model delete segments through AniDesign(), the project file
// rebuild the play order after an upgrade, the project's change test see the
// store's flag, and the main window's unloading release the store. Called
// once at start-up.
void InstallAniDesignHooks();
