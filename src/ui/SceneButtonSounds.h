#pragma once
// Put on a scene's root by its builder: when the scene starts, every button under it (hidden ones
// included) gets the click of the sound player, once however often it is registered. Popups
// register their own buttons when they are created; screens that build buttons later (item pages,
// list cells) register those themselves.
#include "engine/MonoBehaviour.h"

class SceneButtonSounds : public MonoBehaviour {
protected:
    void Start() override;
};
