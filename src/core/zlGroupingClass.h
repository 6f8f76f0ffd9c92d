#pragma once
// The group model. Every drawn element has a group (Zu, 1..120) and a number
// within its group (Hao, 1..500); the elements with the same group and number
// light together as one lamp. The model keeps the assignment both ways in the
// project record, so it is saved and opened with the project:
//
// - MainData().IdTable (0..highest ID, entry 0 unused): the group and number
//   of every element ID that ever had one, and InUse (the element is on the
//   canvas and has a group and a number). An entry keeps its group and number
//   when its element disappears; only InUse is cleared. The table never
//   shrinks, so an element brought back by undo returns to its lamp.
// - MainData().ZuHaoIds (group 0..120, number 0..MaxHao): the IDs of each
//   lamp in elements 1..k of its list (element 0 unused; an empty list is
//   0..0). The lists of group 0 and of number 0 are never dimensioned.
//   After ReMakNameTab every list is in ascending ID order; Add appends.
// - MainData().Groups(Zu).ZuType: the group type 0..9.
//
// The canvas does many edits itself (delete, cut, paste, undo, group); the
// callers then rebuild the lists from the canvas with ReMakNameTab.
//
// The canvas. ReMakNameTab takes the shapes it reads as its argument. The
// members that act on the main canvas (ChangeZuType, SelectShapeForZu,
// HideNotZu) reach it through MainCanvasHook, which the canvas wrapper sets
// when it makes the main window's canvas objects; tests set it to a canvas
// of their own. While it is not set (or gives null) those members leave the
// canvas alone and do the rest of their work.
//
// Element IDs above DrawingDocument::kMaxId (the largest ID a canvas
// document holds) are refused by Add and ReNameZuHao, so no table is grown
// to an absurd size.
#include <QString>
#include <cstdint>
#include <vector>

#include "foundation/DynArray.h"
#include "foundation/Hook.h"
#include "foundation/Session.h"

class Canvas;
class Shapes;
struct IdList;

class zlGroupingClass {
public:
    int32_t MaxZu = 120;   // the number of groups
    int32_t MaxHao = 500;  // the highest lamp number; bounds the lists' number index
    int32_t Defzu = 1;     // the group a newly drawn element goes into
    int32_t DefHao = 1;    // the number it gets within Defzu
    // The model changed the project since it was opened, saved or created.
    bool isChange = false;

    // Limits and defaults; IdTable 0..0 and every list of groups 1..120 and
    // numbers 1..MaxHao empty (0..0), those of group 0 and number 0 never
    // dimensioned.
    void Init();

    // The group's type; -1 for a group outside 1..120.
    int32_t ZuType(int32_t Zu) const;
    // Sets the type alone (none of ChangeZuType's side effects); marks the
    // model changed when it differs. A group outside 1..120 is ignored.
    void SetZuType(int32_t Zu, int32_t value);
    // Sets the type with its side effects: a group that stops or starts
    // being a flow strip (8) loses its segments (DelAniHook at position 1);
    // a group that becomes a transparent, masking or matte picture (5, 6, 9)
    // gets the lens (type 9, amount 50) switched on for every element.
    void ChangeZuType(int32_t Zu, int32_t NewType);
    // The group may be animated: 1..120, in use, type 0, 1, 5, 6 or 8.
    bool GetZuIsAllowEdit(int32_t Zu) const;

    // Gives element ID group Zu and number Hao and appends it to that lamp's
    // list unless it is there already. False (nothing changed) for Zu outside
    // 1..120, Hao outside 1..MainData().MaxHaoCount, or an ID that is no
    // element ID. It does not take ID out of a list it was in before.
    bool Add(int32_t ID, int32_t Zu, int32_t Hao);
    // Changes the group and number of element ID in the table only (group 0
    // and number 0 are accepted: no group); the caller rebuilds the lists
    // with ReMakNameTab. False for Zu outside 0..120, Hao outside 0..MaxHao
    // or an ID that is no element ID.
    bool ReNameZuHao(int32_t ID, int32_t Zu, int32_t Hao);
    // Takes element ID out of its lamp's list (dropping stray 0 entries of
    // that list too) and clears its InUse; its group and number stay in the
    // table. False for an ID outside the table or an entry whose group is
    // outside 1..120 or whose number is outside 0..MaxHao.
    bool Delete(int32_t ID);
    // Rebuilds InUse and every list from the shapes of a canvas: afterwards
    // the lists hold exactly the existing elements that have a group and a
    // number, each list in ascending ID order. Table entries whose group or
    // number lies outside the lists (a damaged file) are listed nowhere.
    // isChange is not touched.
    void ReMakNameTab(const Shapes& shapes);

    // DefHao = 1 + the highest number in use in Defzu (1 for an empty group
    // or a Defzu outside 1..120); returns it.
    int32_t CountDefHao();
    // Makes the first group without elements the default group (number 1)
    // and has the main window show it. When every group has elements: the
    // message "没有可分配的组!" and False, the defaults unchanged.
    bool SetVacancyZuAsDefault();
    // Selects the group's elements on the main canvas, in ascending ID
    // order; with NoAdd they replace the selection, else they are added.
    void SelectShapeForZu(int32_t Zu, bool NoAdd = false);
    // Shows only the existing elements of group NotZu, or every shape for
    // NotZu = 0.
    void HideNotZu(int32_t NotZu);

    // ---- look-ups (no side effects)
    // Existing elements (InUse) of the group; 0 outside 1..120.
    int32_t ZuInsSnpCount(int32_t Zu) const;
    // The group has at least one lamp.
    bool ZuEanble(int32_t Zu) const;
    // The group's numbers in use, ascending, in InsHao 1..n (InsHao becomes
    // 0..n); returns n. Outside 1..120: 0, InsHao untouched.
    int32_t ZuInsHao(int32_t Zu, DynArray<int32_t>& InsHao) const;
    // How many numbers the group uses; 0 outside 1..120.
    int32_t ZuInsHaoCount(int32_t Zu) const;
    // Element 1 of the lamp's list; 0 when it is empty or does not exist.
    int32_t GetFristIDForHao(int32_t Zu, int32_t Hao) const;
    // A copy of the lamp's list in Item 0..k; returns k. An empty or missing
    // list gives 0 and leaves Item untouched.
    int32_t GetIdAndCount(int32_t Zu, int32_t Hao, DynArray<int32_t>& Item) const;
    // The existing elements of the group, ascending, in ID 1..n (ID becomes
    // 0..n); True, also for n = 0. False for a group outside 1..120.
    bool GetIDforZu(int32_t Zu, DynArray<int32_t>& ID) const;
    // Group and number the table gives an element (also one no longer in
    // use); 0 for an ID outside the table.
    int32_t GetZuForID(int32_t ID) const;
    int32_t GetHaoForID(int32_t ID) const;
    // A copy of the lamp's list in ID 0..k; returns k. Zu outside 0..120 or
    // Hao outside 0..MaxHao: 0, ID untouched; the never dimensioned lists of
    // group 0 and number 0 read as empty (ID = 0..0).
    int32_t GetIdForHao(int32_t Zu, int32_t Hao, DynArray<int32_t>& ID) const;
    // The highest number in use in the group; 0 when none or outside 1..120.
    int32_t GetMaxHaoForZu(int32_t Zu) const;
    // Length of the lamp's list; 0 for a list that does not exist.
    int32_t GetCountForName(int32_t Zu, int32_t Hao) const;
    // Length of the list of the element's group and number; 0 for an ID
    // outside the table or an entry outside the lists.
    int32_t GetCountForID(int32_t ID) const;
    // Display name of a group type; empty outside the name table.
    QString GetZuTypeStr(int32_t ZuTypeNo) const;

    // ---- calls into the canvas wrapper, the animation store and the main
    // window, which sit above the model
    // The main canvas; null while there is none.
    static inline Hook<Canvas*()> MainCanvasHook;
    // The animation store's DelAni(Zu, position) on the program-wide store.
    static inline Hook<void(int32_t, int32_t)> DelAniHook;
    // The main window's ShowDefZu: shows the default group.
    static inline Hook<void()> ShowDefZuHook;

private:
    // The list of (Zu, Hao) when ZuHaoIds has it, else null.
    const IdList* ListAt(int32_t Zu, int32_t Hao) const;
    IdList* ListAt(int32_t Zu, int32_t Hao);
    // Elements per lamp, flat by (Zu + Hao * 121); kept between rebuilds.
    std::vector<int32_t> lampCounts_;
};

// The program-wide group model of the current session.
inline zlGroupingClass& Grouping()
{
    return Session::Current().Get<zlGroupingClass>();
}

// Lets the project's change test (Files().isChange()) see the group model's
// flag. Called once at start-up.
void InstallGroupingHooks();
