#pragma once
// What the group dialogs compute and change, without a window: the texts of
// their group lists, the end number of an automatic numbering, the checks
// of typed groups and numbers, the renaming of the selected elements and
// the rebuild that ends every group dialog.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/Hook.h"

class GroupNumbering {
public:
    // ---- the main canvas
    // The IDs of the selected elements of the main canvas, in the order in
    // which the canvas lists the selection; empty without a canvas.
    static std::vector<int32_t> SelectedIds();
    // True when at least one element is selected; otherwise the message
    // "请选择元件!" (warning icon) and false.
    static bool SelectionExists();

    // ---- texts
    // A group as its list shows it: number and "组" (with a blank before the
    // number when leadingBlank), and "(已存在)" when it already has lamps.
    static QString ZuItemText(int32_t Zu, bool leadingBlank);
    // The type list's entries: the non-empty names of the group types, in
    // type order.
    static std::vector<QString> ZuTypeItems();
    // A stored group type: 0..9.
    static bool IsZuType(int32_t type);

    // ---- numbers
    // The highest number a lamp may get: the group model's MaxHao, lowered
    // to the project's MaxHaoCount when that is smaller.
    static int32_t HighestHao();
    // Whether (Zu, Hao) names a lamp: 1..120 and 1..HighestHao().
    static bool ValidZuHao(int32_t Zu, int32_t Hao);
    // The last number an automatic numbering of count elements gives from
    // start with step elements per number: start + ceil(count / step) - 1.
    // Empty for a step below 1 or a result beyond 32 bits.
    static std::optional<int32_t> EndNumber(int32_t count, int32_t start, int32_t step);
    // The highest start the start box offers: maxHao - count / step rounded
    // half to even. Empty for a step below 1.
    static std::optional<int32_t> TopMaximum(int32_t maxHao, int32_t count, int32_t step);
    // An automatic numbering that the group model can carry out whole:
    // group 1..120, start and step 1 or more, count at least 1 and an end
    // number within HighestHao().
    static bool ValidAutoNumber(int32_t count, int32_t Zu, int32_t start, int32_t step);

    // ---- changes (the caller has checked the input); each ends with Finish
    // Every element gets group Zu and number Hao (one lamp); the group's type
    // becomes keepType when that is a group type.
    static void ApplyOneLamp(const std::vector<int32_t>& ids, int32_t Zu, int32_t Hao, int32_t keepType);
    // The i-th element (i = 1..n, or n..1 when reversed) gets group Zu and
    // number start + k, k rising by 1 after every step elements; the group's
    // type becomes type when that is a group type.
    static void ApplyAutoNumber(const std::vector<int32_t>& ids, int32_t Zu, int32_t start, int32_t step,
                                bool reversed, int32_t type);
    // The end of every group dialog's change: the lamp lists rebuilt from
    // the main canvas, the default number counted again, the group model
    // marked changed and the group tree rebuilt.
    static void Finish();

    // The main window's group tree refresh (AddTree).
    static inline Hook<void()> AddTreeHook;
};
