#pragma once
// Sound: one-shot effects that may overlap, and one music piece at a time. Clips are found by name
// in the built sounds (SoundDir()/<name>.wav) and loaded once. Without an audio device it
// stays silent after one line that says so; every call still behaves (state is kept), none fails.
#include <memory>
#include <string>

namespace platform {

class Audio {
public:
    virtual ~Audio() = default;

    // Plays `clip` once on a free channel, at `volume` 0..1. False when effects are off, the clip is
    // missing, every channel is busy, or there is no device.
    virtual bool PlayEffect(const std::string& clip, float volume = 1.0f) = 0;
    virtual void SetEffectsEnabled(bool on) = 0;  // off also stops effects that are playing
    virtual bool EffectsEnabled() const = 0;

    // Starts `clip` as the music (looping or once), replacing what played before. While music is
    // disabled the request is remembered and starts when it is enabled again.
    virtual void PlayMusic(const std::string& clip, bool loop = true) = 0;
    virtual void StopMusic() = 0;  // forgets the request too
    virtual void SetMusicEnabled(bool on) = 0;
    virtual bool MusicEnabled() const = 0;
    // The music asked for ("" after StopMusic), and whether it is audible right now.
    virtual std::string CurrentMusic() const = 0;
    virtual bool IsMusicPlaying() const = 0;

    // Whether a real device is open (false: silent).
    virtual bool HasDevice() const = 0;
};

// Sound on SDL's audio device, mixed by the game itself; silent (with one line on standard error)
// when no device can be opened.
std::unique_ptr<Audio> CreateAudio();
// Silent sound for tests and headless runs.
std::unique_ptr<Audio> MakeNullAudio();

}  // namespace platform
