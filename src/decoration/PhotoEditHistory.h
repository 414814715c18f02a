#pragma once
// The photo editor's undo and redo, as plain data a test can drive without a scene. A step keeps
// the whole photo as it was before the step (background, colour and every placed object, back-most
// first); undoing puts that back and keeps the state it leaves for redo. Whole photos are small
// (a few hundred bytes an object), and restoring one can never leave objects half-changed.
#include <cstddef>
#include <vector>

#include <glm/vec4.hpp>

#include "core/SaveRecords.h"

struct PhotoSnapshot {
    int idBackground = 0;
    glm::vec4 bgColor{1, 1, 1, 1};
    std::vector<PlacedObjectState> items;  // back-most first

    bool operator==(const PhotoSnapshot& o) const;
};

class PhotoEditHistory {
public:
    // The steps kept; older ones are forgotten.
    static constexpr size_t kMaxSteps = 60;

    // A new step whose state before is `before`: redo is cleared.
    void Push(PhotoSnapshot before);
    // Undo: the newest state before; `current` goes on the redo stack. False with nothing to undo.
    bool Undo(const PhotoSnapshot& current, PhotoSnapshot& out);
    bool Redo(const PhotoSnapshot& current, PhotoSnapshot& out);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    size_t size() const { return undo_.size(); }
    size_t redoSize() const { return redo_.size(); }
    void Clear();

private:
    std::vector<PhotoSnapshot> undo_, redo_;
};

// Two placed objects compared field by field, exactly.
bool SameItem(const PlacedObjectState& a, const PlacedObjectState& b);
