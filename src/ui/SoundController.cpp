/*
 * Makes itself the single instance, builds one click action and listens for changes of the stored
 * switches; on start it applies the stored values and plays music if that is on. Registering a
 * button relies on that one shared action, since the same action must be removed before it is
 * added again. A duplicate controller destroys itself and skips the start and teardown work.
 */
#include "ui/SoundController.h"

#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

void SoundController::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());  // a second controller never lives
        return;
    }
    instance = Ref<SoundController>(this);
    soundClickAction = Action<>([self = Ref<SoundController>(this)] {
        if (self) self->PlaySound(0);
    });
    DontDestroyOnLoad(gameObject());
    UserDataListeners::Add(this);  // the stored switches apply through here when written
}

void SoundController::OnDestroy() {
    // A duplicate stops here: it never became a listener, and resetting the instance would drop
    // the live controller.
    if (instance.get() != this) return;
    UserDataListeners::Remove(this);
    instance.reset();
}

void SoundController::Start() {
    if (instance.get() != this) return;
    SettingSound(UserData::soundOn);
    if (AudioSource* music = audioSourceMusic.get()) music->setEnabled(UserData::musicOn);
    // The music plays from the start when it is on: a random piece, looped.
    if (UserData::musicOn) PlayRandomMusic();
}

AudioSource* SoundController::EffectsSource() {
    if (!audioSource) audioSource = Ref<AudioSource>(GetComponent<AudioSource>());
    return audioSource.get();
}

void SoundController::SettingSound(bool soundOn) {
    if (AudioSource* s = EffectsSource()) s->setEnabled(soundOn);
}

void SoundController::PlaySound(int index) {
    AudioSource* s = EffectsSource();
    // With the sound switch off the source is disabled, so effects are dropped here and not played
    // late.
    if (!s || !s->isActiveAndEnabled()) return;
    if (index < 0 || index >= static_cast<int>(listAudios.size())) return;
    s->PlayOneShot(listAudios[static_cast<size_t>(index)]);
}

void SoundController::SettingMusic(bool musicOn) {
    if (AudioSource* m = audioSourceMusic.get()) m->setEnabled(musicOn);
    PlayRandomMusic();
}

void SoundController::PlayRandomMusic() {
    AudioSource* m = audioSourceMusic.get();
    if (!m || listMusics.empty()) return;
    // The list size is passed as the upper bound, so this relies on Range leaving that bound out:
    // three pieces give 0, 1 or 2.
    m->clip = listMusics[static_cast<size_t>(Random::Range(0, static_cast<int>(listMusics.size())))];
    m->loop = true;
    m->Play();
}

void SoundController::AddSoundForButtons(GameObject* container) {
    if (!container) return;
    for (Button* b : container->GetComponentsInChildren<Button>(true)) AddSoundForButton(b);
}

void SoundController::AddSoundForButton(Button* button) {
    if (!button) return;
    button->onClick.RemoveListener(soundClickAction);
    button->onClick.AddListener(soundClickAction);
}
