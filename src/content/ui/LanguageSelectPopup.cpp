/*
 * Builds the language list: one picture button per entry of kLanguages, set out in a two-column
 * grid inside a popup shell. The LanguageSelectPopup component on the root receives the taps and
 * is handed the cell images and the two cell sprites. The index in kLanguages ties these together:
 * it gives the place in the grid, travels with the tap and is the position in languageImages.
 */
#include "content/Widgets.h"
#include "content/ui/ShellPopups.h"
#include "ui/LanguageSelectPopup.h"
#include "ui/Languages.h"

GameObject* BuildLanguageSelectPopup(GameObject* parent) {
    build::PopupOptions options;
    options.title = "选择语言";
    options.size = theme::kLanguagePopup;
    build::PopupParts p = build::PopupShell("LanguageSelectPopup", parent, options);
    auto* popup = p.root->AddComponent<LanguageSelectPopup>();
    popup->selectedImage = Sprite::Load(theme::sprite::kCellSelected);
    popup->deselectImage = Sprite::Load(theme::sprite::kCell);

    // Two columns under the header band; a last entry alone in its row sits in the middle.
    const glm::vec2 cell = theme::kLanguageCell;
    // Half a cell plus half a gap on either side of the centre leaves one kGap between the
    // columns.
    const float columnX = (cell.x + theme::kGap) * 0.5f;
    const float top = theme::kLanguagePopup.y * 0.5f - 172 - theme::kGap - 6;
    const int count = static_cast<int>(kLanguages.size());
    for (int i = 0; i < count; ++i) {
        const LanguageEntry& language = kLanguages[static_cast<size_t>(i)];
        const int row = i / 2;
        // With five languages i = 4 is both last and even, so it sits at x = 0 in row 2; with six,
        // i = 4 goes left and i = 5 right.
        const bool alone = i == count - 1 && i % 2 == 0;
        const float x = alone ? 0 : (i % 2 == 0 ? -columnX : columnX);
        const float y = top - cell.y * 0.5f - float(row) * (cell.y + theme::kGap);
        Image* img = build::Picture(language.name, p.content, theme::sprite::kCell, {x, y}, cell, true);
        Button* b = img->gameObject()->AddComponent<Button>();
        build::Bind(b, popup, &LanguageSelectPopup::OnLanguageSelected, i);
        const float left = -cell.x * 0.5f + 36;
        build::Icon("imgFlag", img->gameObject(), language.flag, {left + theme::kFlag.x * 0.5f, 2}, theme::kFlag);
        const float textLeft = left + theme::kFlag.x + theme::kGap;
        // The text may run up to 24 units short of the cell's right edge.
        const float textWidth = cell.x * 0.5f - 24 - textLeft;
        if (language.labelPicture) {
            build::Icon("imgName", img->gameObject(), language.labelPicture,
                        {textLeft + theme::kLabelPicture.x * 0.5f, 2}, theme::kLabelPicture);
        } else {
            Text* t = build::Label("txtName", img->gameObject(), language.label, theme::kBodyLeft,
                                   {textLeft + textWidth * 0.5f, 2}, {textWidth, 90});
            t->resizeTextForBestFit = true;
            t->resizeTextMaxSize = theme::kBodyLeft.size;
            t->resizeTextMinSize = 28;
        }
        // Added for picture and text cells alike, so languageImages[i] stays the cell of
        // kLanguages[i].
        popup->languageImages.push_back(img);
    }
    return p.root;
}
