/*
 * Keeps whole-photo snapshots on two stacks with the newest at the back. Undo and Redo trade the
 * caller's current state for the newest snapshot of one stack and put the state being left on the
 * other; on an empty stack they return false and leave `out` alone.
 */
#include "decoration/PhotoEditHistory.h"

#include <algorithm>

bool SameItem(const PlacedObjectState& a, const PlacedObjectState& b) {
    return a.messageText == b.messageText && a.characterId == b.characterId && a.decoreId == b.decoreId &&
           a.itemId == b.itemId && a.localPosition == b.localPosition && a.localScale == b.localScale &&
           a.localRotation == b.localRotation && a.paintImagePath == b.paintImagePath &&
           a.iconImageName == b.iconImageName;
}

bool PhotoSnapshot::operator==(const PhotoSnapshot& o) const {
    return idBackground == o.idBackground && bgColor == o.bgColor &&
           std::equal(items.begin(), items.end(), o.items.begin(), o.items.end(), SameItem);
}

void PhotoEditHistory::Push(PhotoSnapshot before) {
    undo_.push_back(std::move(before));
    if (undo_.size() > kMaxSteps) undo_.erase(undo_.begin());
    redo_.clear();
}

bool PhotoEditHistory::Undo(const PhotoSnapshot& current, PhotoSnapshot& out) {
    if (undo_.empty()) return false;
    PhotoSnapshot leaving = current;  // `current` may be `out` itself
    out = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(leaving));
    return true;
}

bool PhotoEditHistory::Redo(const PhotoSnapshot& current, PhotoSnapshot& out) {
    if (redo_.empty()) return false;
    PhotoSnapshot leaving = current;
    out = std::move(redo_.back());
    redo_.pop_back();
    // No limit check is needed: undo and redo only move steps between the stacks, so together they
    // stay within kMaxSteps.
    undo_.push_back(std::move(leaving));
    return true;
}

void PhotoEditHistory::Clear() {
    undo_.clear();
    redo_.clear();
}
