#pragma once
// One category's item page: a scrolling grid of item buttons. On pages of the categories that may
// not be empty, button k is item k; on the others button 0 is the none button and button k + 1 is
// item k.
#include <vector>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"

class ItemButton;

class DollDecorePage : public MonoBehaviour {
public:
    std::vector<Ref<ItemButton>> itemButtons;  // in grid order
    Ref<ItemButton> lastButton;                // the button marked as worn

    // Square cells sized to the page's width (five columns), padding and spacing of the grid.
    void UpdateGrid();
    // Every button shows again and recomputes its state.
    void RefreshItems();
    // Marks the button of `index` + 1 (callers pass itemId - 1 without a none button, itemId with
    // one, -1 for nothing); out of range does nothing.
    void SetSelectedItem(int index);
    void ResetLastButton();
    bool hasNoneButton() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
};
