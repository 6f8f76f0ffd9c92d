#pragma once
// What a drawing document tells its owner (the canvas): a change is about
// to happen (the undo step starts there), the drawing changed, a shape was
// created, the selection changed.
#include <cstdint>

class DocumentListener {
public:
    virtual ~DocumentListener() = default;
    virtual void OnDocumentAboutToChange() = 0;
    virtual void OnDocumentChanged() = 0;
    virtual void OnShapeCreated(int32_t id) = 0;
    virtual void OnSelectionChanged() = 0;
};
