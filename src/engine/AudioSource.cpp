/*
 * Sends play requests to one shared audio device, which stays null until AudioOutput::Set is
 * called; without it, requests are dropped. The role picks the path: music goes to PlayMusic and
 * is tracked by clip name, effects go to PlayEffect and are not tracked afterwards.
 */
#include "AudioSource.h"

#include <algorithm>

#include "GameObject.h"
#include "platform/audio.h"

namespace {
platform::Audio* g_audio = nullptr;
}

platform::Audio* AudioOutput::current() { return g_audio; }
void AudioOutput::Set(platform::Audio* audio) { g_audio = audio; }

void AudioSource::OnEnable() {
    if (role == Role::Music)
        if (platform::Audio* a = g_audio) a->SetMusicEnabled(true);
    if (playOnAwake && !clip.name.empty()) Play();
}

void AudioSource::OnDisable() {
    if (role == Role::Music)
        if (platform::Audio* a = g_audio) a->SetMusicEnabled(false);
}

void AudioSource::Play() {
    platform::Audio* a = g_audio;
    if (!a || !isActiveAndEnabled() || clip.name.empty()) return;
    // Mute and volume act on the effects branch only.
    if (role == Role::Music) a->PlayMusic(clip.name, loop);
    else if (!mute) a->PlayEffect(clip.name, std::clamp(volume, 0.0f, 1.0f));
}

// Compares names first, so a source whose piece was replaced does not stop the newer one.
void AudioSource::Stop() {
    if (role == Role::Music)
        if (platform::Audio* a = g_audio; a && a->CurrentMusic() == clip.name) a->StopMusic();
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
    platform::Audio* a = g_audio;
    if (!a || !isActiveAndEnabled() || mute || c.name.empty()) return;
    // The product is clamped, not its factors: volume 0.8 at scale 1.5 gives 1.2, played at 1.
    a->PlayEffect(c.name, std::clamp(volume * volumeScale, 0.0f, 1.0f));
}

bool AudioSource::isPlaying() const {
    platform::Audio* a = g_audio;
    if (!a || role != Role::Music || !isActiveAndEnabled()) return false;
    return a->IsMusicPlaying() && a->CurrentMusic() == clip.name;
}

bool AudioSource::CloneInto(GameObject* target) const {
    auto* s = target->AddComponent<AudioSource>(role);
    s->clip = clip;
    s->loop = loop;
    s->playOnAwake = playOnAwake;
    s->mute = mute;
    s->volume = volume;
    return true;
}
