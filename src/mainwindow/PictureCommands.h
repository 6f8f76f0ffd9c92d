#pragma once
// What the main window's picture commands do once the file is chosen: a
// picture element that starts a group of its own, a picture as the fill of
// the selected shapes, and the page fitted to one selected element. They
// work on the main canvas (MainCanvasObjects) and the group model. No
// widgets: the window shows the file dialog and calls these.
#include <QString>
#include <cstdint>

class Picture;

class PictureCommands {
public:
    // Group types a picture element may start: single colour, transparent,
    // masking, background and matte picture.
    static constexpr int32_t kPlain = 0;
    static constexpr int32_t kTransparent = 5;
    static constexpr int32_t kMasking = 6;
    static constexpr int32_t kBackground = 7;
    static constexpr int32_t kMatte = 9;

    // The size a picture element gets, in twips, from the picture's own size
    // in hundredths of a millimetre: the full size for a background picture,
    // half of it (truncated) for the others.
    static void InsertSize(int32_t ZuType, int32_t w, int32_t h, int32_t& outW, int32_t& outH);

    // Adds the picture file at the page origin as the first element of the
    // first empty group, which gets the type ZuType, and then makes the next
    // empty group the default group. A file that cannot be loaded gets its
    // message and adds nothing; with no empty group the group model's
    // message and nothing added. The coordinate mode and the outline switch
    // of new elements are what they were before, whatever happens, and the
    // canvas repaints. True when the element was added.
    static bool InsertPicture(const QString& path, int32_t ZuType);

    // Fills the selected shapes with the picture file. Nothing selected:
    // "请选择元件!". A file that cannot be loaded changes nothing, without a
    // message. True when the selection was filled.
    static bool FillSelection(const QString& path);

    // Gives the page the size of the first selected element and moves the
    // whole drawing so that this element's top left corner is the page
    // origin; then clears the selection and fits the page. Nothing
    // selected: "请选择元件!". True when done.
    static bool PageFromElement();
};
