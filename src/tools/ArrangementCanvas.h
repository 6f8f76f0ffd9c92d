#pragma once
// The arrangement on canvases: laying the generated tubes out on the
// dialog's own canvas, and moving the finished arrangement into the main
// drawing with the groups and numbers of its tube list.
//
// Tubes are held by their shape (ID), never looked up by name: two tubes of
// one arrangement may bear the same name (group 10 number 35 and group 103
// number 5 are both A1035), and the names stay only for the user.
//
// A style document holds the border, the shape named "981", and the
// template tube, the shape named "989"; every tube is a duplicate of the
// template (the concentric copies of the border) with the template's look.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/TubeArrangement.h"

class Canvas;
class zlGroupingClass;

// A tube of the finished arrangement: its entry and its shape on the
// dialog's canvas.
struct PlacedTube {
    TubeEntry Entry;
    int32_t Id = 0;
};

class ArrangementCanvas {
public:
    static constexpr const char* kBorderName = "981";
    static constexpr const char* kTemplateName = "989";

    // The ID of the lowest shape with the name; 0 when there is none.
    static int32_t FindNamed(const Canvas& canvas, const QString& name);
    // The names of every shape of the page, bottom first.
    static QStringList ShapeNames(const Canvas& canvas);

    // Makes the tubes on the canvas: each one the shape named "989" (type 7:
    // "981") takes the tube's name and place, a duplicate of it made first
    // carrying the old name on for the next tube. `pump` runs after each
    // tube (it may be empty). Returns the tubes by position (1..N, element 0
    // empty); empty when the shape to copy is missing (nothing is made).
    static std::vector<PlacedTube> MakeTubes(Canvas& canvas, const std::vector<TubeSpec>& tubes,
                                             const std::function<void()>& pump = {});
    // Deletes every shape whose name is a non-empty entry of names, except
    // the tubes.
    static void RemoveStyleShapes(Canvas& canvas, const QStringList& names, const std::vector<PlacedTube>& keep);
    // Makes all shapes one group turned by angle; false when none is left.
    static bool GroupAndTurn(Canvas& canvas, double angle);

    // Progress of a transfer: (done, of).
    using Progress = std::function<void(int64_t, int64_t)>;
    // Moves everything on the dialog's canvas into the main drawing in one
    // batch where it lies, broken up into its tubes, and gives each tube the
    // group and number of its entry (a group taking part gets type 1, full
    // colour). Shapes of the main drawing named like a new tube are renamed
    // to their own ID first. The group lists are rebuilt from the main
    // drawing. Returns the main drawing's IDs of the tubes, by position.
    static std::vector<int32_t> ApplyArrangement(Canvas& polar, Canvas& main, zlGroupingClass& grouping,
                                                 const std::vector<PlacedTube>& tubes,
                                                 const Progress& progress = {});
};
