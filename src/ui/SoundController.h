#pragma once
// The game's one sound player, kept for the whole run: short effects (clip 0 is the button click)
// through an effects source and the music through a music source, obeying the stored sound and
// music switches. Every button gets the click once, however often its screen registers it.
#include <vector>

#include "core/UserDataListener.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/MonoBehaviour.h"
#include "engine/UIEvent.h"

class SoundController : public MonoBehaviour, public IUserDataListener {
public:
    static inline Ref<SoundController> instance;

    std::vector<AudioClip> listAudios;  // effects; 0 is the click
    std::vector<AudioClip> listMusics;  // music pieces
    Ref<AudioSource> audioSource;       // none: the first source on this object
    Ref<AudioSource> audioSourceMusic;
    Action<> soundClickAction;

    void PlaySound(int index);
    void SettingSound(bool soundOn) override;
    void SettingMusic(bool musicOn) override;
    void PlayRandomMusic();
    void AddSoundForButtons(GameObject* container);
    void AddSoundForButton(Button* button);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    AudioSource* EffectsSource();
};
