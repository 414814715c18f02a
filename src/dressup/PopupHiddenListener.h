#pragma once
// Tells its owner when the object it sits on stops showing, whichever way it was closed (its
// animation, its close button, the dimmer, a direct hide or the scene going away).
#include <functional>

#include "engine/MonoBehaviour.h"

class PopupHiddenListener : public MonoBehaviour {
public:
    std::function<void()> onHidden;

protected:
    void OnDisable() override {
        if (onHidden) onHidden();
    }
};
