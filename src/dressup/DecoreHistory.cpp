/*
 * Moves whole snapshots between two vectors whose newest entry is at the back.
 */
#include "dressup/DecoreHistory.h"

void DecoreHistory::Push(DecoreHistoryData entry) {
    undo_.push_back(std::move(entry));
    redo_.clear();
}

bool DecoreHistory::Undo(const DecoreHistoryData& current, DecoreHistoryData& out) {
    if (undo_.empty()) return false;
    // out is written before current is read, so the two must be separate objects; otherwise the
    // popped entry would land on the redo stack.
    out = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(current);
    return true;
}

bool DecoreHistory::Redo(const DecoreHistoryData& current, DecoreHistoryData& out) {
    if (redo_.empty()) return false;
    out = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(current);
    return true;
}

void DecoreHistory::Clear() {
    undo_.clear();
    redo_.clear();
}
