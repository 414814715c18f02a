#pragma once
// The dress-up screen's undo and redo stacks, as plain data a test can drive without a scene.
// An entry is pushed before each change (and once when the screen opens), so the bottom entry is
// the opened state and undo stops there. Undoing keeps the state it leaves on the redo stack;
// any new entry clears it.
#include <string>
#include <vector>

#include "core/SaveRecords.h"
#include "engine/Color.h"

struct DecoreHistoryData {
    CategoryArray listItemIdSelected = DollDecoreData::DEFAULT_SELECTED_ITEM_ID;
    Color hairColor = Color::white();  // alpha always 1
    std::string paintImagePath;
    std::string iconImageName;
    CategoryArray listSortOrderIndex = DollDecoreData::DEFAULT_SORT_ORDER_INDEX;

    bool operator==(const DecoreHistoryData&) const = default;
};

class DecoreHistory {
public:
    // A new change: the entry goes on top and the redo stack is cleared.
    void Push(DecoreHistoryData entry);
    // Pops the top entry for undo; `current` (the state being left) goes on the redo stack.
    // False on an empty history.
    bool Undo(const DecoreHistoryData& current, DecoreHistoryData& out);
    // Pops the newest undone state; `current` goes back on the undo stack (without clearing redo).
    bool Redo(const DecoreHistoryData& current, DecoreHistoryData& out);

    // The undo button's rule: more than the opened state left.
    bool CanUndo() const { return undo_.size() > 1; }
    bool CanRedo() const { return !redo_.empty(); }
    size_t size() const { return undo_.size(); }
    size_t redoSize() const { return redo_.size(); }
    bool empty() const { return undo_.empty(); }
    const DecoreHistoryData& top() const { return undo_.back(); }
    void Clear();

private:
    std::vector<DecoreHistoryData> undo_;
    std::vector<DecoreHistoryData> redo_;
};
