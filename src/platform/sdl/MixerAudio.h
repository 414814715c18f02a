#pragma once
// The game's sound on our own mixer: the switches, the music asked for, clips found by name and
// loaded once. Where the mixed sound goes is not its business: the SDL device pulls buffers from
// mixer(), a test reads them itself.
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "../audio.h"
#include "Mixer.h"

namespace platform {

class MixerAudio : public Audio {
public:
    // Loads the clip called `name` (`music`: a piece, which may keep its own rate); null, and why,
    // when it cannot.
    using ClipLoader = std::function<SoundClipPtr(const std::string& name, bool music, std::string* why)>;
    // `live`: whether the mixed sound reaches anyone (a device is open). While it does not, every
    // call keeps its state and plays nothing, as on a machine without sound.
    MixerAudio(ClipLoader loader, bool live);

    bool PlayEffect(const std::string& clip, float volume) override;
    void SetEffectsEnabled(bool on) override;
    bool EffectsEnabled() const override { return effectsOn_; }
    void PlayMusic(const std::string& clip, bool loop) override;
    void StopMusic() override;
    void SetMusicEnabled(bool on) override;
    bool MusicEnabled() const override { return musicOn_; }
    std::string CurrentMusic() const override { return music_; }
    bool IsMusicPlaying() const override { return live_ && mixer_.MusicPlaying(); }
    bool HasDevice() const override { return live_; }

    Mixer& mixer() { return mixer_; }

protected:
    void SetLive(bool live) { live_ = live; }

private:
    SoundClipPtr Clip(const std::string& name, bool music);
    void StartMusic();

    ClipLoader loader_;
    bool live_;
    bool effectsOn_ = true, musicOn_ = true, loop_ = true;
    std::string music_;
    Mixer mixer_;
    std::unordered_map<std::string, SoundClipPtr> effects_, pieces_;  // a missing clip is kept as null
    std::unordered_set<std::string> reported_;                          // said once, not at every click
};

}  // namespace platform
