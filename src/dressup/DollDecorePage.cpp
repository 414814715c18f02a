/*
 * Lays out one category's grid of item buttons and keeps track of the one marked as worn. Awake
 * hands the page to its buttons and sizes the grid; enabling the page or calling RefreshItems
 * clears the old mark and lets the buttons work out their state again. SetSelectedItem moves the
 * mark, with lastButton remembering where it sits.
 */
#include "dressup/DollDecorePage.h"

#include "core/DollConst.h"
#include "dressup/DressUpRules.h"
#include "dressup/ItemButton.h"
#include "engine/GridLayoutGroup.h"
#include "engine/RectTransform.h"
#include "ui/SoundController.h"

void DollDecorePage::Awake() {
    for (auto& button : itemButtons)
        if (ItemButton* b = button.get()) b->SetDecorePage(this);
    UpdateGrid();
}

void DollDecorePage::Start() {
    if (SoundController* sound = SoundController::instance.get()) sound->AddSoundForButtons(gameObject());
}

void DollDecorePage::OnEnable() {
    // The old mark goes first; each button then marks itself if it is the worn one.
    ResetLastButton();
    for (auto& button : itemButtons)
        if (ItemButton* b = button.get()) b->gameObject()->SetActive(true);
}

void DollDecorePage::RefreshItems() {
    ResetLastButton();
    for (auto& button : itemButtons) {
        ItemButton* b = button.get();
        if (!b) continue;
        // A button that is already active gets no enable event from SetActive, so it is updated
        // directly; a hidden one is switched on instead.
        if (b->gameObject()->activeSelf()) b->UpdateData();
        else b->gameObject()->SetActive(true);
    }
}

void DollDecorePage::UpdateGrid() {
    GameObject* root = gameObject();
    if (!root || root->childCount() == 0) return;
    GameObject* holder = root->GetChild(0);
    GridLayoutGroup* grid = nullptr;
    // The grid is expected two levels down, in the first or second child of the page's first
    // child. If neither has one, the layout is left alone.
    if (holder->childCount() > 0) grid = holder->GetChild(0)->GetComponent<GridLayoutGroup>();
    if (!grid && holder->childCount() > 1) grid = holder->GetChild(1)->GetComponent<GridLayoutGroup>();
    if (!grid) return;
    const float side = DressUpRules::ItemCellSide(root->transform()->rect().width);
    grid->cellSize = {side, side};
    grid->spacing = {static_cast<float>(DollConst::ITEM_CELL_COLUMN_SPACING),
                     static_cast<float>(DollConst::ITEM_CELL_ROW_SPACING)};
    grid->padding.top = 15;
    grid->padding.bottom = 120;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = DollConst::ITEM_CELL_COLUMN_COUNT;
}

void DollDecorePage::SetSelectedItem(int index) {
    // On a page with a none button, item 4 arrives as 4 and marks button 5; on a page without one
    // it arrives as 3 and marks button 4. An index of -1 marks button 0.
    const int p = index + 1;
    if (p < 0 || p >= static_cast<int>(itemButtons.size())) return;
    // Comes after the range check, so an index out of range keeps the present mark.
    ResetLastButton();
    ItemButton* button = itemButtons[static_cast<size_t>(p)].get();
    if (!button) return;
    button->SetSelectedImage();
    lastButton = button;
}

void DollDecorePage::ResetLastButton() {
    if (ItemButton* b = lastButton.get()) b->ResetImageColor();
}

bool DollDecorePage::hasNoneButton() const {
    if (itemButtons.empty()) return false;
    const ItemButton* first = itemButtons.front().get();
    return first && first->isNoneItem;
}
