/*
 * Keeps one working colour, currentColor, and shows it in the sliders, the value texts, the hex
 * field and a preview. OnEnable loads it from the doll's hair or from the selected photo's
 * background. Slider moves and hex text both change it, then run RefreshSelectedColor for the
 * preview and RefreshValueRGB for the controls. isHairColor, set in Awake from the active scene,
 * chooses between the hair and background paths. The colour leaves the panel only in OnYesTapped,
 * for DollSkinController or GameManagerData.
 */
#include "dressup/ColorPickerPanel.h"

#include "core/DollConst.h"
#include "core/DollItemType.h"
#include "dressup/DollImage.h"
#include "dressup/DollSkinController.h"
#include "dressup/DressUpRules.h"
#include "engine/Engine.h"
#include "flow/GameManagerData.h"
#include "services/FirebaseEventController.h"
#include "services/GameServiceController.h"

namespace {

void Log(const char* name) {
    if (GameServiceController::instance)
        if (FirebaseEventController* events = GameServiceController::instance->firebaseEvent()) events->LogEvent(name);
}

// The preview shows a layer only if the doll shows it too: a missing doll, a hidden layer or a
// layer without a picture hides the preview image. The tint is set in either case.
void CopyLayer(Image* preview, const DollImage* doll, DollItemType type, const Color& tint) {
    if (!preview) return;
    const Image* layer = doll ? doll->listDecoreObjects[static_cast<size_t>(type)].get() : nullptr;
    const bool has = layer && layer->gameObject()->activeSelf() && layer->sprite;
    preview->sprite = has ? layer->sprite : nullptr;
    preview->color = tint;
    preview->gameObject()->SetActive(has);
}

}  // namespace

void ColorPickerPanel::Awake() {
    isHairColor = SceneManager::GetActiveScene().buildIndex == ScreenType::character;
    if (backHair) backHair->gameObject()->SetActive(isHairColor);
    if (frontHair) frontHair->gameObject()->SetActive(isHairColor);
    if (imgBackgroundPreview) imgBackgroundPreview->gameObject()->SetActive(!isHairColor);
    Slider* sliders[3] = {sliderR.get(), sliderG.get(), sliderB.get()};
    for (int c = 0; c < 3; ++c)
        if (sliders[c]) sliders[c]->onValueChanged.AddListener(this, [this, c](float v) { OnSlider(c, v); });
    if (InputField* hex = inputHex.get()) {
        hex->onValueChanged.AddListener(this, [this](std::string text) { OnHexChanged(text); });
        hex->onEndEdit.AddListener(this, [this](std::string text) { OnHexEndEdit(text); });
    }
}

void ColorPickerPanel::OnEnable() {
    if (isHairColor) {
        RefreshHair();
    } else if (GameManagerData* manager = GameManagerData::instance.get(); manager && manager->selectedPhoto()) {
        const glm::vec4 bg = manager->selectedPhoto()->bgColor;
        // Alpha is forced to 1 because the panel edits only red, green and blue. Without a
        // selected photo the colour from the last use stays.
        currentColor = {bg.r, bg.g, bg.b, 1.0f};
        RefreshSelectedColor();
    }
    RefreshValueRGB();
    if (isHairColor) Log("popup_show_rgb_hair");
    else if (SceneManager::GetActiveScene().buildIndex == ScreenType::decore) Log("popup_show_rgb_background");
    else if (SceneManager::GetActiveScene().buildIndex == ScreenType::paint) Log("popup_show_rgb_paint");
}

void ColorPickerPanel::RefreshHair() {
    DollSkinController* controller = DollSkinController::instance.get();
    const DollImage* doll = controller ? controller->characterImage.get() : nullptr;
    const Color hair = doll ? doll->GetHairColor() : Color::white();
    currentColor = {hair.r, hair.g, hair.b, 1.0f};
    CopyLayer(backHair.get(), doll, DollItemType::backhair, currentColor);
    CopyLayer(frontHair.get(), doll, DollItemType::fronthair, currentColor);
}

void ColorPickerPanel::OnSlider(int component, float v) {
    // Sliders work in 0..1, the same scale as Color; only the texts are converted to whole numbers
    // by ComponentValue.
    if (component == 0) currentColor = {v, currentColor.g, currentColor.b, 1.0f};
    else if (component == 1) currentColor = {currentColor.r, v, currentColor.b, 1.0f};
    else currentColor = {currentColor.r, currentColor.g, v, 1.0f};
    RefreshSelectedColor();
    RefreshValueRGB();
}

void ColorPickerPanel::RefreshSelectedColor() {
    if (isHairColor) {
        if (backHair) backHair->color = currentColor;
        if (frontHair) frontHair->color = currentColor;
    } else if (imgBackgroundPreview) {
        imgBackgroundPreview->color = currentColor;
    }
}

void ColorPickerPanel::RefreshValueRGB() {
    if (textValueR) textValueR->text = std::to_string(DressUpRules::ComponentValue(currentColor.r));
    if (textValueG) textValueG->text = std::to_string(DressUpRules::ComponentValue(currentColor.g));
    if (textValueB) textValueB->text = std::to_string(DressUpRules::ComponentValue(currentColor.b));
    // Written without notifying, because a notifying write would come back through OnSlider and
    // start another refresh while this one is still running.
    if (sliderR) sliderR->SetValueWithoutNotify(currentColor.r);
    if (sliderG) sliderG->SetValueWithoutNotify(currentColor.g);
    if (sliderB) sliderB->SetValueWithoutNotify(currentColor.b);
    // The field follows the sliders, but not under the player's fingers while typing.
    if (InputField* hex = inputHex.get(); hex && !hex->isFocused())
        hex->SetTextWithoutNotify(DressUpRules::HexText(currentColor));
}

void ColorPickerPanel::OnHexChanged(const std::string& text) {
    // Runs on each keystroke, so half-typed text is normal and is simply ignored. Once the text
    // parses, the sliders and the preview jump to it, while RefreshValueRGB leaves the focused
    // field alone.
    const auto parsed = DressUpRules::ParseHex(text);
    if (!parsed) return;
    currentColor = *parsed;
    RefreshSelectedColor();
    RefreshValueRGB();
}

void ColorPickerPanel::OnHexEndEdit(const std::string& text) {
    // Parses once more so that the final text counts, then rewrites the field itself, since
    // RefreshValueRGB skips it while it still has focus.
    OnHexChanged(text);
    // A text that is not a colour goes back to the colour shown.
    if (InputField* hex = inputHex.get()) hex->SetTextWithoutNotify(DressUpRules::HexText(currentColor));
}

void ColorPickerPanel::OnYesTapped() {
    if (isHairColor) {
        DollSkinController* controller = DollSkinController::instance.get();
        // An unchanged colour returns before hasChangeData is set, so tapping yes without a new
        // colour does not mark the doll as changed.
        if (!controller || controller->IsCurrentHairColor(currentColor)) return;
        controller->ChangeHairColor(currentColor);
        controller->hasChangeData = true;
        Log("apply_rgb_color_hair");
        return;
    }
    if (SceneManager::GetActiveScene().buildIndex != ScreenType::decore) return;
    GameManagerData* manager = GameManagerData::instance.get();
    if (!manager) return;
    const glm::vec4 bg{currentColor.r, currentColor.g, currentColor.b, 1.0f};
    manager->ChangeDataBackgroundColor(bg);
    // The selected background record, when there is one, gets the same opaque colour as the
    // manager.
    if (manager->selectedBackground()) manager->selectedBackground()->bgColor = bg;
    Log("apply_rgb_color_background");
}
