/*
 * Hands this object's whole subtree to the sound player on start, if there is one.
 */
#include "ui/SceneButtonSounds.h"

#include "ui/SoundController.h"

void SceneButtonSounds::Start() {
    if (SoundController* sound = SoundController::instance.get()) sound->AddSoundForButtons(gameObject());
}
