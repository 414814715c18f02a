#include "Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <numeric>

namespace platform {

// --- mixing --------------------------------------------------------------------------------------

bool Mixer::PlayEffect(SoundClipPtr clip, float volume) {
    if (!clip || clip->frames() == 0) return false;
    const float gain = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN too becomes silence
    std::lock_guard lock(mutex_);
    for (Voice& v : effects_) {
        if (v.clip) continue;
        v = Voice{std::move(clip), 0, gain, false};
        return true;
    }
    return false;
}

void Mixer::StopEffects() {
    std::lock_guard lock(mutex_);
    for (Voice& v : effects_) v = Voice{};
}

int Mixer::EffectsPlaying() const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(std::begin(effects_), std::end(effects_), [](const Voice& v) { return bool(v.clip); }));
}

void Mixer::PlayMusic(SoundClipPtr clip, bool loop) {
    std::lock_guard lock(mutex_);
    music_ = clip && clip->frames() > 0 ? Voice{std::move(clip), 0, 1.0f, loop} : Voice{};
}

void Mixer::StopMusic() {
    std::lock_guard lock(mutex_);
    music_ = Voice{};
}

bool Mixer::MusicPlaying() const {
    std::lock_guard lock(mutex_);
    return bool(music_.clip);
}

bool Mixer::MixVoice(Voice& v, float* acc, int frames) {
    const SoundClip& c = *v.clip;
    const size_t total = c.frames();
    const size_t stride = size_t(c.channels);
    const int16_t* s = c.samples.data();
    for (int i = 0; i < frames; ++i) {
        if (v.pos >= total) {
            if (!v.loop || total == 0) return false;
            v.pos = 0;
        }
        const int16_t* f = s + v.pos * stride;
        const float left = f[0] * v.gain, right = (stride > 1 ? f[1] : f[0]) * v.gain;
        acc[2 * i] += left;
        acc[2 * i + 1] += right;
        ++v.pos;
    }
    return v.loop || v.pos < total;
}

void Mixer::Mix(int16_t* out, int frames) {
    if (!out || frames <= 0) return;
    // A chunk at a time on the stack: the audio thread never allocates.
    constexpr int kChunk = 512;
    float acc[kChunk * kChannels];
    std::lock_guard lock(mutex_);
    for (int done = 0; done < frames; done += kChunk) {
        const int n = std::min(kChunk, frames - done);
        std::fill_n(acc, n * kChannels, 0.0f);
        for (Voice& v : effects_)
            if (v.clip && !MixVoice(v, acc, n)) v = Voice{};
        if (music_.clip && !MixVoice(music_, acc, n)) music_ = Voice{};
        int16_t* o = out + size_t(done) * kChannels;
        for (int i = 0; i < n * kChannels; ++i) o[i] = int16_t(std::lround(std::clamp(acc[i], -32768.0f, 32767.0f)));
    }
}

// --- clips ---------------------------------------------------------------------------------------

namespace {

// Frames of the other end put on each side of a looping clip before its rate is changed: more than
// the reach of SDL's resampling filter.
constexpr size_t kLoopPad = 512;

SoundClipPtr Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return nullptr;
}

}  // namespace

SoundClipPtr ConvertSoundClip(const SDL_AudioSpec& spec, const uint8_t* data, size_t bytes, bool seamlessLoop,
                              std::string* error) {
    const int inChannels = spec.channels;
    const size_t frameBytes = size_t(SDL_AUDIO_BITSIZE(spec.format) / 8) * size_t(inChannels);
    if (!data || inChannels < 1 || frameBytes == 0 || spec.freq <= 0) return Fail(error, "not a sound format we mix");
    const size_t frames = bytes / frameBytes;
    if (frames == 0) return Fail(error, "no samples");
    const int outChannels = inChannels == 1 ? 1 : 2;

    // A looping clip gets its own end before it and its own start after it, so that the filter sees
    // the piece going round; the padding is a whole number of output frames long, so cutting it
    // off again leaves the clip exactly in phase.
    size_t pad = 0;
    if (seamlessLoop && spec.freq != Mixer::kRate) {
        const size_t unit = size_t(spec.freq / std::gcd(spec.freq, Mixer::kRate));
        pad = unit * ((kLoopPad + unit - 1) / unit);
        if (pad > frames) pad = 0;
    }

    SDL_AudioCVT cvt;
    const int rc = SDL_BuildAudioCVT(&cvt, spec.format, Uint8(inChannels), spec.freq, AUDIO_S16SYS,
                                     Uint8(outChannels), Mixer::kRate);
    if (rc < 0) return Fail(error, std::string("cannot convert it: ") + SDL_GetError());
    const size_t inBytes = (frames + 2 * pad) * frameBytes;
    if (inBytes > size_t(INT_MAX / std::max(1, cvt.len_mult))) return Fail(error, "too long");
    std::vector<uint8_t> buf(inBytes * size_t(std::max(1, cvt.len_mult)));
    std::memcpy(buf.data(), data + (frames - pad) * frameBytes, pad * frameBytes);
    std::memcpy(buf.data() + pad * frameBytes, data, frames * frameBytes);
    std::memcpy(buf.data() + (pad + frames) * frameBytes, data, pad * frameBytes);
    cvt.buf = buf.data();
    cvt.len = int(inBytes);
    size_t outBytes = inBytes;
    if (rc > 0) {
        if (SDL_ConvertAudio(&cvt) != 0) return Fail(error, std::string("cannot convert it: ") + SDL_GetError());
        outBytes = size_t(cvt.len_cvt);
    }
    const size_t outFrames = outBytes / (sizeof(int16_t) * size_t(outChannels));
    const double ratio = double(Mixer::kRate) / spec.freq;
    size_t start = 0, length = outFrames;
    if (pad > 0) {
        start = size_t(std::llround(pad * ratio));
        length = size_t(std::llround(frames * ratio));
    }
    start = std::min(start, outFrames);
    length = std::min(length, outFrames - start);
    if (length == 0) return Fail(error, "no samples");

    auto clip = std::make_shared<SoundClip>();
    clip->channels = outChannels;
    const auto* samples = reinterpret_cast<const int16_t*>(buf.data());
    clip->samples.assign(samples + start * size_t(outChannels), samples + (start + length) * size_t(outChannels));
    return clip;
}

SoundClipPtr LoadSoundClip(const std::string& path, bool seamlessLoop, std::string* error) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) return Fail(error, SDL_GetError());
    SoundClipPtr clip = ConvertSoundClip(spec, data, bytes, seamlessLoop, error);
    SDL_FreeWAV(data);
    return clip;
}

}  // namespace platform
