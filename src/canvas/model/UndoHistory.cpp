/*
 * Keeps two stacks of document states. Push records the state from before an edit, drops the
 * oldest beyond kDepth and clears redo. Undo and Redo each move the caller's current state onto
 * the opposite stack.
 */
#include "canvas/model/UndoHistory.h"

void UndoHistory::Push(DocumentState before)
{
    undo_.push_back(std::move(before));
    while (undo_.size() > kDepth)
        undo_.pop_front();
    redo_.clear();
}

bool UndoHistory::Undo(DocumentState current, DocumentState& out)
{
    if (undo_.empty())
        return false;
    out = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(current));
    return true;
}

bool UndoHistory::Redo(DocumentState current, DocumentState& out)
{
    if (redo_.empty())
        return false;
    out = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(std::move(current));
    return true;
}

void UndoHistory::Clear()
{
    undo_.clear();
    redo_.clear();
}
