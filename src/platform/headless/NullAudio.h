#pragma once
// Silent sound that keeps the same state as the real one and remembers what it was asked to play,
// so tests can see that a click or a piece of music was requested.
#include <string>
#include <vector>

#include "../audio.h"

namespace platform {

class NullAudio : public Audio {
public:
    bool PlayEffect(const std::string& clip, float volume) override;
    void SetEffectsEnabled(bool on) override { effectsOn_ = on; }
    bool EffectsEnabled() const override { return effectsOn_; }
    void PlayMusic(const std::string& clip, bool loop) override;
    void StopMusic() override { music_.clear(); }
    void SetMusicEnabled(bool on) override { musicOn_ = on; }
    bool MusicEnabled() const override { return musicOn_; }
    std::string CurrentMusic() const override { return music_; }
    // No clip lengths here: music counts as playing while it is asked for and enabled.
    bool IsMusicPlaying() const override { return musicOn_ && !music_.empty(); }
    bool HasDevice() const override { return false; }

    // Effects played while enabled, in order; music pieces asked for, in order.
    const std::vector<std::string>& effectsPlayed() const { return effects_; }
    const std::vector<std::string>& musicRequested() const { return started_; }

private:
    bool effectsOn_ = true, musicOn_ = true;
    std::string music_;
    std::vector<std::string> effects_, started_;
};

}  // namespace platform
