#pragma once
// The canvas a screen is built on: a root object sized to the screen in canvas units. The reference
// size is 1080 x 1920; scaleFactor is screen pixels per canvas unit (the whole reference area stays
// visible, so a screen of another shape gets more room in one direction). Root canvases draw in
// sortingOrder, ties in root order.
//
// CanvasGroup fades a subtree and can make it ignore the pointer or switch its controls off.
#include <glm/vec2.hpp>

#include "UIBehaviour.h"

class Canvas final : public UIBehaviour {
public:
    Canvas() : UIBehaviour(kCanvas) {}

    glm::vec2 referenceResolution{1080, 1920};
    int sortingOrder = 0;

    // Screen pixels per canvas unit for this canvas.
    float scaleFactor() const;
    // The same rule for any screen size; the main canvas uses the 1080 x 1920 reference.
    static float ScaleFactorFor(float screenW, float screenH, glm::vec2 reference = {1080, 1920});
    static float MainScaleFactor();

    // Sizes a root canvas to the screen (it does nothing for a nested one). The host calls RefreshAll
    // every frame, so a resized window re-lays the screens.
    void Refresh();
    static void RefreshAll();

    bool CloneInto(GameObject* target) const override;

protected:
    void Awake() override;
    void OnEnable() override;
};

class CanvasGroup final : public UIBehaviour {
public:
    CanvasGroup() : UIBehaviour(kGroup) {}

    float alpha = 1;               // multiplies the alpha of everything below
    bool interactable = true;      // false: buttons and fields below ignore the pointer
    bool blocksRaycasts = true;    // false: the pointer goes through everything below
    bool ignoreParentGroups = false;

    bool CloneInto(GameObject* target) const override;
};

// Whether the groups above `go` (and on it) let its controls work.
bool GroupsAllowInteraction(const GameObject* go);
