#include "ui/PopupAdVideo.h"

#include "engine/GameObject.h"
#include "ui/AnimationPopup.h"

void PopupAdVideo::Show(std::function<void()> actionYes) {
    GameObject* go = gameObject();
    if (go->activeSelf()) go->SetActive(false);  // shown again: the entry plays again
    actionYesTapped = std::move(actionYes);
    go->SetActive(true);
}

void PopupAdVideo::OnYesTapped() {
    // The question goes away with its answer; the video's own reward does the rest.
    auto action = actionYesTapped;
    OnHide();
    if (action) action();
}

void PopupAdVideo::OnHide() {
    if (auto* popup = gameObject()->GetComponent<AnimationPopup>()) popup->OnHide();
    else gameObject()->SetActive(false);
}

void PopupAdVideo::OnDisable() { actionYesTapped = nullptr; }
