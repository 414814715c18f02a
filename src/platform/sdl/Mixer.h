#pragma once
// The game's sound mixer: effects that overlap on a fixed set of voices and one music piece that
// may loop, summed into 16-bit stereo at 44.1 kHz. It knows nothing of devices: SDL's audio
// callback asks it for the next buffer, and the tests do the same on plain memory.
#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// A sound ready to mix: 16-bit samples, one or two channels interleaved, at `rate` frames a second.
struct SoundClip {
    int channels = 1;
    int rate = 44100;
    std::vector<int16_t> samples;
    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};
using SoundClipPtr = std::shared_ptr<const SoundClip>;

class Mixer {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;  // output frames are left, right
    static constexpr int kVoices = 16;   // effects at once; the music has a voice of its own

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Starts `clip` (at the mixer's rate) on a free voice at `volume` (0..1; outside it is
    // clamped); false when the clip is empty or at another rate, or every voice is busy (the effect
    // is then dropped).
    bool PlayEffect(SoundClipPtr clip, float volume);
    void StopEffects();
    int EffectsPlaying() const;

    // `clip` as the music from its start, replacing the piece before; null stops the music. A
    // piece at another rate is converted as it plays, going round without a seam when it loops.
    void PlayMusic(SoundClipPtr clip, bool loop);
    void StopMusic();
    // From PlayMusic until StopMusic or, for a piece that does not loop, until its end is mixed.
    bool MusicPlaying() const;

    // The next `frames` frames of everything that plays into `out` (frames * kChannels samples,
    // overwritten; silence when nothing plays). Sums beyond 16 bits are clipped.
    void Mix(int16_t* out, int frames);

private:
    struct Voice {
        SoundClipPtr clip;
        size_t pos = 0;  // next frame of the clip
        float gain = 1;
        bool loop = false;
    };
    // Adds `frames` frames of `v` (at the mixer's rate) to `acc`; false once the voice is done.
    static bool MixVoice(Voice& v, float* acc, int frames);
    // The music through its rate converter; false once it is done.
    bool MixConvertedMusic(float* acc, int frames);
    void ResetMusic();

    mutable std::mutex mutex_;  // the audio thread mixes while the game thread starts and stops
    Voice effects_[kVoices];
    Voice music_;
    SDL_AudioStream* musicStream_ = nullptr;  // for a piece at another rate
    size_t musicMixed_ = 0;                   // frames of it mixed, for one that ends
};

// A WAV file (whatever SDL_LoadWAV reads) made ready for the mixer; null and `error` when it
// cannot be read or converted.
SoundClipPtr LoadSoundClip(const std::string& path, bool keepRate, std::string* error);
// The same from samples in `spec`'s format: 16-bit, mono staying mono and anything else becoming
// stereo, at the mixer's rate, or at its own with `keepRate` (music, converted as it plays).
SoundClipPtr ConvertSoundClip(const SDL_AudioSpec& spec, const uint8_t* data, size_t bytes, bool keepRate,
                              std::string* error);

}  // namespace platform
