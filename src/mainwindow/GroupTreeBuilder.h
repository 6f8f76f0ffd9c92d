#pragma once
// What the group tree shows, computed from the group model without a
// window: one entry per group that has elements in use, in group order,
// each with one entry per number in use, ascending. The tree of the main
// window makes its items from this list; each item keeps its group and
// number as numbers (a key text is kept beside them for display only).
//
// The texts of the default-group list belong here too.
#include <QString>
#include <cstdint>
#include <vector>

class Shapes;
class zlGroupingClass;

struct GroupTreeNumber {
    int32_t Hao = 0;
    int Picture = 3;  // 3 normal, 5 hidden, 6 locked
};

struct GroupTreeGroup {
    int32_t Zu = 0;
    QString Text;
    std::vector<GroupTreeNumber> Numbers;
};

class GroupTreeBuilder {
public:
    // Pictures of the tree's picture list (from 1; 4 is not used).
    static constexpr int kClosedGroup = 1;
    static constexpr int kOpenGroup = 2;
    static constexpr int kNumber = 3;
    static constexpr int kHidden = 5;
    static constexpr int kLocked = 6;

    // "Zu" + z; "Name" + z with at least two digits + h.
    static QString GroupKey(int32_t zu);
    static QString NumberKey(int32_t zu, int32_t hao);
    // The group's name when it has one, else z + " 组 " + the type name
    // from its third character on ("0-单色组" gives "7 组 单色组").
    static QString GroupText(int32_t zu, const QString& name, const QString& typeName);
    // h + "号".
    static QString NumberText(int32_t hao);
    // The picture of a number from its first element: normal, locked, and
    // hidden over locked; normal when that element is gone.
    static int NumberPicture(bool exists, bool locked, bool hidden);

    // The entries of the tree, from the model and the shapes of the main
    // canvas (the first element of each number decides its picture). One
    // walk of the element table counts the groups' elements.
    static std::vector<GroupTreeGroup> Build(const zlGroupingClass& grouping, const Shapes& shapes);

    // An entry of the opened default-group list: z + "组", then "(默认组)"
    // for the default group, "(已存在)" for a group with a lamp.
    static QString DefZuListEntry(int32_t zu, int32_t defZu, bool hasLamps);
    // The list's edit field: Defzu + "组(默认)", one blank before a group
    // of one digit (" 5组(默认)", "12组(默认)").
    static QString ShowDefZuText(int32_t defZu);
    // A group typed or chosen in the list, held to 1..120.
    static int32_t ClampZu(int32_t zu);
};
