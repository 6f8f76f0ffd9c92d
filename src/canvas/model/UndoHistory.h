#pragma once
// Undo and redo of a drawing: whole-document snapshots, bounded in number.
// Snapshots share unchanged shapes with the page, so one costs a pointer per
// shape plus the shapes that changed.
#include <deque>

#include "canvas/model/DocumentState.h"

class UndoHistory {
public:
    static constexpr size_t kDepth = 100;

    // The state before a new step; clears what could be redone.
    void Push(DocumentState before);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Takes the state to go back to; current is what the page holds now.
    bool Undo(DocumentState current, DocumentState& out);
    bool Redo(DocumentState current, DocumentState& out);
    void Clear();
    size_t UndoCount() const { return undo_.size(); }

private:
    std::deque<DocumentState> undo_;
    std::deque<DocumentState> redo_;
};
