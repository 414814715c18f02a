/*
 * Adds the settings gear to a top bar and pairs it with a hidden holder on the canvas, which loads
 * the popup when a click shows it.
 */
#include "content/ui/SettingsButton.h"

#include "content/Widgets.h"
#include "engine/Canvas.h"
#include "ui/CachePopup.h"
#include "ui/MainPopupBridge.h"

namespace {
// The screen's canvas: the outermost canvas above the bar, else the bar's root.
GameObject* CanvasOf(GameObject* go) {
    GameObject* canvas = nullptr;
    GameObject* root = go;
    for (GameObject* g = go; g; g = g->parent()) {
        // Overwritten at each canvas on the way up, so the last one found, the outermost, wins.
        if (g->GetComponent<Canvas>()) canvas = g;
        root = g;
    }
    return canvas ? canvas : root;
}
}  // namespace

Button* AddSettingsButton(GameObject* topBar, glm::vec2 pos) {
    if (!topBar) return nullptr;
    Button* gear = build::RoundButton("OnSettingsTapped", topBar, theme::sprite::kSettings, pos);
    GameObject* holderObject = build::Fill("popupCacheSetting", CanvasOf(topBar));
    holderObject->SetActive(false);
    auto* holder = holderObject->AddComponent<CachePopup>();
    holder->popupFileName = "SettingPopup";
    // The click may come after the holder is destroyed; the Ref then tests false and the click
    // does nothing.
    Ref<CachePopup> ref(holder);
    build::OnClick(gear, holder, [ref] {
        if (!ref) return;
        // Repeated at each click, because siblings may have been added since.
        ref->gameObject()->SetAsLastSibling();
        MainPopupBridge::Show(ref.get());
    });
    return gear;
}
