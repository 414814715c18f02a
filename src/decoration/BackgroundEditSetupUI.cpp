#include "decoration/BackgroundEditSetupUI.h"

#include "decoration/DecoreSceneController.h"

void BackgroundEditSetupUI::Awake() {
    // The scene's mode when it was made; the manager's flag can change before a reload.
    DecoreSceneController* scene = DecoreSceneController::instance.get();
    const bool background = scene ? scene->isBackgroundMode()
                                  : DecoreSceneController::ModeOnStart() == DecoreSceneController::Mode::background;
    Apply(background);
}

void BackgroundEditSetupUI::Apply(bool isBackgroundEdit) {
    for (const Ref<GameObject>& g : listShowObjects)
        if (GameObject* go = g.get()) go->SetActive(isBackgroundEdit);
    for (const Ref<GameObject>& g : listHideObjects)
        if (GameObject* go = g.get()) go->SetActive(!isBackgroundEdit);
}
