#pragma once
// The program's libraries and the ones each may use, lowest first. A library
// is the set of files in its folders (not their subfolders), as its
// CMakeLists.txt builds it. A library may include the headers of the
// libraries it uses and, through them, of everything those use; never one
// above it. A library that is not marked as windows includes no header of
// Qt Widgets or Qt Print Support, so it links without them and its tests need
// no display. A new subsystem adds its logic library and its window library
// here, and its folders.
#include <vector>

struct LayerRow {
    const char* library;
    std::vector<const char*> folders;  // below src/
    bool windows;
    std::vector<const char*> uses;
};

inline const std::vector<LayerRow>& LayerTable()
{
    static const std::vector<LayerRow> table = {
        {"foundation", {"foundation"}, false, {}},
        {"canvas", {"canvas", "canvas/model", "canvas/paint", "canvas/formats"}, false, {"foundation"}},
        {"core", {"core"}, false, {"canvas"}},
        {"animation", {"animation"}, false, {"core"}},
        {"player", {"player"}, false, {"animation"}},
        {"mainwindow", {"mainwindow"}, false, {"player"}},
        {"anidesign", {"anidesign"}, false, {"player"}},
        {"clipeditor", {"clipeditor"}, false, {"player"}},
        {"output", {"output"}, false, {"player", "anidesign"}},
        {"programer", {"output/programer"}, false, {"output"}},
        {"upgrade", {"upgrade"}, false, {"animation"}},
        {"tools", {"tools"}, false, {"mainwindow"}},
        {"canvas_widgets", {"canvas/view", "canvas/tools", "canvas/dialogs"}, true, {"canvas"}},
        {"core_widgets", {"core/widgets"}, true, {"animation"}},
        {"player_widgets", {"player/widgets"}, true, {"player", "core_widgets"}},
        {"mainwindow_widgets", {"mainwindow/widgets"}, true,
         {"mainwindow", "core_widgets", "canvas_widgets", "player_widgets"}},
        {"anidesign_widgets", {"anidesign/widgets"}, true, {"anidesign", "mainwindow_widgets"}},
        {"clipeditor_widgets", {"clipeditor/widgets"}, true,
         {"clipeditor", "anidesign", "anidesign_widgets", "player_widgets", "core_widgets"}},
        {"output_widgets", {"output/widgets"}, true, {"output", "core_widgets", "player_widgets", "mainwindow_widgets"}},
        {"upgrade_widgets", {"upgrade/widgets"}, true, {"upgrade", "core_widgets"}},
        {"tools_widgets", {"tools/widgets"}, true, {"tools", "mainwindow_widgets"}},
        {"app", {"app"}, true, {"mainwindow_widgets", "anidesign_widgets", "clipeditor_widgets", "output_widgets",
          "upgrade_widgets", "tools_widgets"}},
    };
    return table;
}
