/*
 * Keeps what the game asked for apart from what the mixer is playing: the wanted piece and both
 * switches are remembered here, and StartMusic passes the piece on only while live_ is set.
 * Effects and music find their clips through one lookup with a cache for each kind.
 */
#include "MixerAudio.h"

#include "../headless/PlatformLog.h"

namespace platform {

MixerAudio::MixerAudio(ClipLoader loader, bool live) : loader_(std::move(loader)), live_(live) {}

SoundClipPtr MixerAudio::Clip(const std::string& name, bool music) {
    auto& cache = music ? pieces_ : effects_;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::string why;
    SoundClipPtr clip = loader_ ? loader_(name, music, &why) : nullptr;
    if (!clip && reported_.insert(name).second)
        PlatformNotice(why.empty() ? "missing sound \"" + name + "\"" : why);
    // Null is stored too, so a failed load is not tried again.
    cache.emplace(name, clip);
    return clip;
}

bool MixerAudio::PlayEffect(const std::string& clip, float volume) {
    if (!live_ || !effectsOn_) return false;
    SoundClipPtr c = Clip(clip, false);
    return c && mixer_.PlayEffect(std::move(c), volume);
}

void MixerAudio::SetEffectsEnabled(bool on) {
    effectsOn_ = on;
    if (!on) mixer_.StopEffects();
}

void MixerAudio::PlayMusic(const std::string& clip, bool loop) {
    music_ = clip;
    loop_ = loop;
    if (musicOn_) StartMusic();
}

void MixerAudio::StopMusic() {
    // Forgotten here, unlike when music is switched off, so switching it on later stays silent.
    music_.clear();
    mixer_.StopMusic();
}

void MixerAudio::SetMusicEnabled(bool on) {
    // Without this, switching on twice would restart the piece.
    if (on == musicOn_) return;
    musicOn_ = on;
    if (on) StartMusic();
    else mixer_.StopMusic();
}

void MixerAudio::StartMusic() {
    if (!live_ || music_.empty()) return;
    // A piece that cannot be found silences the one before: what plays is what was asked for.
    mixer_.PlayMusic(Clip(music_, true), loop_);
}

}  // namespace platform
