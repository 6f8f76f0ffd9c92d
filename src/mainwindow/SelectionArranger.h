#pragma once
// The arrange commands on the selection of a canvas: align on a side,
// distribute at equal centre spacing, stacking order and mirroring. Every
// command works on the selected shapes in selection order (item 1 first);
// none sorts them by position. The first selected shape is the reference of
// an alignment; the first and the last stay in place when distributing.
//
// Mirroring also files elements in the group model (Grouping()): each copy
// joins its source's group with the source's number plus one. Messages go
// through Prompts. Positions and sides are page units of the canvas's
// CoordMode, read and rounded to whole units through the canvas wrapper's
// geometry (Draw()).
#include <QString>
#include <cstdint>
#include <vector>

class Canvas;

class SelectionArranger {
public:
    explicit SelectionArranger(Canvas& canvas) : c_(canvas) {}

    // Side codes of the wrapper's geometry: 1 left, 2 right, 3 top,
    // 4 bottom, 5 horizontal centre, 6 vertical centre.
    // Moves every selected shape along one axis so that its side equals the
    // first selected shape's. Fewer than two selected: nothing.
    void Align(int32_t side);

    // Places the centres of the shapes between the first and the last
    // selected at equal steps along x (vertical False) or y. The step
    // (last - first) / (n - 1) is held as a 32-bit float; each move is
    // rounded to whole units, halves to even, from the first centre, so the
    // errors do not add up. Fewer than three selected: nothing.
    void Distribute(bool vertical);

    // Stacking order of the selection: 0 to the bottom, 1 one layer down,
    // 2 one layer up, 3 to the top.
    void Order(int32_t code);

    // What a mirror did.
    struct MirrorResult {
        // The elements that are the selection afterwards: the copies, or the
        // moved elements themselves; empty when nothing was selected.
        std::vector<int32_t> ids;
        // Groups whose source element held the highest number, so that a
        // copy could not take the next one (each group once, in order).
        std::vector<int32_t> groupsWithoutNumber;
    };

    // Mirrors the selection about its outermost side (1 left, 2 right,
    // 3 top, 4 bottom) and moves the result spacing units further away from
    // that line. Elements without a group first get the first empty group
    // (number 1) each. Unless moveOnly, every element is copied through the
    // canvas's copy buffer and the copy is filed under its source's group
    // with the source's number + 1 (when the group has no number left, the
    // user is told once, naming the groups); with moveOnly the elements
    // themselves are mirrored and keep their group and number. The copies
    // (or the moved elements) become the selection, every one gets the
    // rotation 360 - rotation, the group lists are rebuilt from the canvas,
    // and the first empty group becomes the default group.
    MirrorResult Mirror(int32_t side, int32_t spacing, bool moveOnly);

    // The message for groups that have no number left for a copy.
    static QString NoNumberLeftText(const std::vector<int32_t>& groups);

private:
    Canvas& c_;
};
