/*
 * Applies a tapped preset to the doll through the shared DollSkinController and keeps the row's
 * marks in step with the hair. The controller sends no notice: LateUpdate compares the presets
 * with the doll's hair and touches the marks only when the matching index changes.
 */
#include "dressup/ColorPickerHair.h"

#include "dressup/DollSkinController.h"

void ColorPickerHair::OnColorTapped(int index) {
    if (index < 0 || index >= static_cast<int>(listHairColors.size())) return;
    DollSkinController* controller = DollSkinController::instance.get();
    if (!controller) return;
    const Color& color = listHairColors[static_cast<size_t>(index)];
    // The preset already worn: nothing to record.
    if (controller->IsCurrentHairColor(color)) return;
    controller->ChangeHairColor(color);
    controller->hasChangeData = true;
}

void ColorPickerHair::OnShowRGB() {
    if (DollSkinController* controller = DollSkinController::instance.get()) controller->OnShowHairColor();
}

int ColorPickerHair::CurrentPresetIndex() const {
    DollSkinController* controller = DollSkinController::instance.get();
    if (!controller) return -1;
    for (size_t i = 0; i < listHairColors.size(); ++i)
        if (controller->IsCurrentHairColor(listHairColors[i])) return static_cast<int>(i);
    return -1;
}

void ColorPickerHair::LateUpdate() {
    // Undo, random and the panel change the hair too; the mark follows whatever did.
    const int now = CurrentPresetIndex();
    // marked_ starts at -2, an index CurrentPresetIndex cannot return, so the first pass writes
    // the marks even when no preset matches (-1).
    if (now == marked_) return;
    marked_ = now;
    for (size_t i = 0; i < presetMarks.size(); ++i)
        if (GameObject* mark = presetMarks[i].get()) mark->SetActive(static_cast<int>(i) == now);
}
