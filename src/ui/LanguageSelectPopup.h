#pragma once
// The list of languages with their flags: the stored choice is highlighted, a tap stores the entry
// (entry i as i - 1, so entry 0 stands for "nothing chosen", the game's own language) and closes the
// list. The choice changes no text: the screens' texts are fixed.
#include <functional>
#include <vector>

#include "engine/Image.h"
#include "engine/MonoBehaviour.h"
#include "engine/Sprite.h"

class LanguageSelectPopup : public MonoBehaviour {
public:
    SpritePtr selectedImage, deselectImage;
    // One per entry, in list order; each object is named after its language as analytics logs it.
    std::vector<Ref<Image>> languageImages;
    // The opener hears of a choice (single slot: an opener that sets it replaces what was there).
    std::function<void()> onLanguageSelected;

    void RefreshSelected();
    void OnLanguageSelected(int index);
    void RefreshAllLocalizeElement() {}

protected:
    void OnEnable() override;
};
