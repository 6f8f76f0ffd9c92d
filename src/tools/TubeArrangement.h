#pragma once
// The automatic arrangement's geometry: from the border box, the arrangement
// type and the counts to the list of tubes to make, each with its name,
// group, number, box and (for the oblique and concentric types) rotation.
// Nothing here touches a canvas; ArrangementCanvas lays the list out on the
// dialog's canvas by duplicating the style's template tube (or the border).
//
// Types: 1 vertical straight tubes, one group per row; 2 horizontal ones,
// one group per column; 3 falling and 4 rising tubes at 45 degrees, one
// group; 5 both sets crossed, two groups; 6 nested diamonds, two groups;
// 7 concentric copies of the border, one group. Types 3 to 6 are in
// ObliqueArrangement.
//
// Rounding: every fraction becomes a whole number to the nearest, a half to
// the even neighbour, computed in double precision first. A value that does
// not fit 32 bits throws NumericError (the dialog then makes nothing).
#include <QString>
#include <cstdint>
#include <vector>

class zlGroupingClass;

// One tube of the arrangement: its shape name, its group and its number.
struct TubeEntry {
    QString Name;
    int32_t Zu = 0;
    int32_t Hao = 0;
};

// One tube to make: the entry it fills (at Position, from 1, of the tube
// list) and where it lies. Without HasRotation the copy keeps the rotation
// of what it was copied from. FromBorder: a copy of the border (type 7),
// otherwise of the template tube.
struct TubeSpec {
    TubeEntry Entry;
    int32_t Position = 0;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool HasRotation = false;
    double Rotation = 0;
    bool FromBorder = false;
};

// What the dialog reads before a run (page units, the border unturned).
struct ArrangementInput {
    int32_t Type = 1;
    int32_t BorderLeft = 0, BorderTop = 0, BorderRight = 0, BorderBottom = 0;
    int32_t BorderWidth = 0, BorderHeight = 0;
    int32_t PerRow = 2;    // tubes per row = numbers per group, 2..MaxHao
    int32_t RowCount = 1;  // rows (columns for type 2) = groups, 1..115
    int32_t RowGap = 0;    // gap after each row, page units
};

class TubeArrangement {
public:
    static constexpr int32_t kTypeCount = 7;
    // The arrangement types as the type list shows them, in order.
    static const std::vector<QString>& TypeNames();

    // "A" + group with at least two digits + number: A0712, A1205.
    static QString TubeName(QChar letter, int32_t Zu, int32_t Hao);
    // A tube's spec with its entry: name, group, number and list position.
    static TubeSpec Tube(QChar letter, int32_t Zu, int32_t Hao, int32_t position);
    // How many free groups a run of the type takes.
    static int32_t GroupsNeeded(const ArrangementInput& in);
    // The lowest Count groups of 1..MaxZu that no element in use belongs
    // to, ascending. When there are fewer: the message "没有可分配的组!"
    // and false (ZuList untouched).
    static bool AllocateGroups(const zlGroupingClass& grouping, int32_t Count, std::vector<int32_t>& ZuList);

    // The tubes of a run with the groups given (GroupsNeeded of them), in
    // the order they are made; each Position appears once, 1..N. Type 7
    // with fewer than 3 per row, and an unknown type, give none.
    static std::vector<TubeSpec> Generate(const ArrangementInput& in, const std::vector<int32_t>& ZuList);

    // The tube list 1..N (element 0 empty) of the tubes, by position.
    static std::vector<TubeEntry> TubeList(const std::vector<TubeSpec>& tubes);

    // The single runs (exposed for tests).
    static std::vector<TubeSpec> ArrangeVertical(const ArrangementInput& in, const std::vector<int32_t>& ZuList);
    static std::vector<TubeSpec> ArrangeHorizontal(const ArrangementInput& in, const std::vector<int32_t>& ZuList);
    static std::vector<TubeSpec> ArrangeConcentric(const ArrangementInput& in, const std::vector<int32_t>& ZuList);
};
