/*
 * Sums the playing clips as floats in small blocks and rounds the result to 16-bit samples.
 * Starting a sound only fills a voice; Mix then moves the filled voices forward and empties those
 * that finish, so a null clip marks a voice as free. Music at the mixer's own rate runs like an
 * effect, while other music passes through an SDL stream first. Playing, stopping and mixing share
 * one mutex, so a start or stop falls between two Mix calls, never inside one.
 */
#include "Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace platform {

// --- mixing --------------------------------------------------------------------------------------

Mixer::Mixer() = default;

// Takes no lock, so nothing may still be calling Mix by now.
Mixer::~Mixer() { ResetMusic(); }

bool Mixer::PlayEffect(SoundClipPtr clip, float volume) {
    if (!clip || clip->frames() == 0 || clip->rate != kRate) return false;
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

// Callers other than the destructor already hold mutex_, which is not recursive and so must not be
// locked again here. Clip, stream and count are cleared together, so a new piece never begins with
// the old one's leftover audio or length.
void Mixer::ResetMusic() {
    music_ = Voice{};
    if (musicStream_) SDL_FreeAudioStream(musicStream_);
    musicStream_ = nullptr;
    musicMixed_ = 0;
}

void Mixer::PlayMusic(SoundClipPtr clip, bool loop) {
    std::lock_guard lock(mutex_);
    // Comes before the checks, so an unusable clip still ends the old piece.
    ResetMusic();
    if (!clip || clip->frames() == 0 || clip->rate <= 0) return;
    if (clip->rate != kRate) {
        // Converted as it plays, as a stream: a loop is fed round and round, so the converter's
        // filter runs across the seam as through any other stretch of the piece.
        const Uint8 ch = Uint8(clip->channels);
        musicStream_ = SDL_NewAudioStream(AUDIO_S16SYS, ch, clip->rate, AUDIO_S16SYS, ch, kRate);
        if (!musicStream_) return;
    }
    music_ = Voice{std::move(clip), 0, 1.0f, loop};
}

void Mixer::StopMusic() {
    std::lock_guard lock(mutex_);
    ResetMusic();
}

bool Mixer::MusicPlaying() const {
    std::lock_guard lock(mutex_);
    return bool(music_.clip);
}

// The position wraps inside the loop, so a short piece may go round several times in one call: a
// looping clip of 100 frames asked for 512 from its start wraps five times and leaves pos at 12.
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
    // A clip whose last frame was just mixed is done now, which frees its voice before the next
    // block.
    return v.loop || v.pos < total;
}

namespace {
constexpr int kChunk = 512;  // frames mixed at a time, on the stack
}  // namespace

// Feeds the stream until it can give `frames` converted frames, then adds them to `acc`.
// music_.pos counts frames at the clip's own rate, musicMixed_ frames at the output rate. `frames`
// must not exceed kChunk, which is all that buf has room for.
bool Mixer::MixConvertedMusic(float* acc, int frames) {
    const SoundClip& c = *music_.clip;
    const size_t stride = size_t(c.channels), total = c.frames();
    const int frameBytes = int(sizeof(int16_t) * stride);
    const int want = frames * frameBytes;
    // SDL's converter holds back the last few hundred frames it was given (flushing does not
    // release them), so a piece that ends is followed by silence until all of it is out.
    static const int16_t kSilence[2048 * kChannels] = {};
    while (SDL_AudioStreamAvailable(musicStream_) < want) {
        if (music_.pos >= total) {
            if (music_.loop) {
                music_.pos = 0;
            } else if (SDL_AudioStreamPut(musicStream_, kSilence, 2048 * frameBytes) != 0) {
                return false;
            }
            continue;
        }
        const size_t k = std::min<size_t>(total - music_.pos, 2048);
        if (SDL_AudioStreamPut(musicStream_, c.samples.data() + music_.pos * stride, int(k) * frameBytes) != 0)
            return false;
        music_.pos += k;
    }
    int16_t buf[kChunk * kChannels];
    const int got = SDL_AudioStreamGet(musicStream_, buf, std::min(want, int(sizeof buf)));
    int n = got > 0 ? got / frameBytes : 0;
    if (!music_.loop) {
        // Exactly the piece's length at our rate, then it is over.
        const size_t length = size_t(std::llround(double(total) * kRate / c.rate));
        // The inner min keeps the subtraction from wrapping below zero. A piece of 1000 frames at
        // 22050 Hz has length 2000: three blocks of 512 make 1536, the fourth is cut to 464, and
        // the silence fed in behind it is never mixed.
        n = int(std::min(size_t(n), length - std::min(length, musicMixed_)));
        musicMixed_ += size_t(n);
    }
    for (int i = 0; i < n; ++i) {
        const int16_t* f = buf + size_t(i) * stride;
        acc[2 * i] += f[0] * music_.gain;
        acc[2 * i + 1] += (stride > 1 ? f[1] : f[0]) * music_.gain;
    }
    return music_.loop || musicMixed_ < size_t(std::llround(double(total) * kRate / c.rate));
}

void Mixer::Mix(int16_t* out, int frames) {
    if (!out || frames <= 0) return;
    float acc[kChunk * kChannels];
    std::lock_guard lock(mutex_);
    for (int done = 0; done < frames; done += kChunk) {
        // 1200 frames go as blocks of 512, 512 and 176.
        const int n = std::min(kChunk, frames - done);
        std::fill_n(acc, n * kChannels, 0.0f);
        for (Voice& v : effects_)
            if (v.clip && !MixVoice(v, acc, n)) v = Voice{};
        if (music_.clip && !(musicStream_ ? MixConvertedMusic(acc, n) : MixVoice(music_, acc, n))) ResetMusic();
        int16_t* o = out + size_t(done) * kChannels;
        // Clamped only after summing, so voices of opposite sign can cancel first; 30000 + 10000
        // becomes 32767 instead of overflowing the sample.
        for (int i = 0; i < n * kChannels; ++i) o[i] = int16_t(std::lround(std::clamp(acc[i], -32768.0f, 32767.0f)));
    }
}

// --- clips ---------------------------------------------------------------------------------------

namespace {

SoundClipPtr Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return nullptr;
}

}  // namespace

SoundClipPtr ConvertSoundClip(const SDL_AudioSpec& spec, const uint8_t* data, size_t bytes, bool keepRate,
                              std::string* error) {
    const int inChannels = spec.channels;
    const size_t frameBytes = size_t(SDL_AUDIO_BITSIZE(spec.format) / 8) * size_t(inChannels);
    if (!data || inChannels < 1 || frameBytes == 0 || spec.freq <= 0) return Fail(error, "not a sound format we mix");
    // A partial frame at the end is dropped: 10 bytes of 16-bit stereo count as 2 frames.
    const size_t frames = bytes / frameBytes;
    if (frames == 0) return Fail(error, "no samples");
    const int outChannels = inChannels == 1 ? 1 : 2;
    const int outRate = keepRate ? spec.freq : Mixer::kRate;

    SDL_AudioCVT cvt;
    const int rc = SDL_BuildAudioCVT(&cvt, spec.format, Uint8(inChannels), spec.freq, AUDIO_S16SYS,
                                     Uint8(outChannels), outRate);
    if (rc < 0) return Fail(error, std::string("cannot convert it: ") + SDL_GetError());
    const size_t inBytes = frames * frameBytes;
    // SDL converts in place and may need len_mult times the input's room on the way. Its lengths
    // are ints, hence the limit below.
    const size_t mult = size_t(std::max(1, cvt.len_mult));
    if (inBytes > size_t(INT_MAX) / mult) return Fail(error, "too long");
    std::vector<uint8_t> buf(inBytes * mult);
    std::memcpy(buf.data(), data, inBytes);
    cvt.buf = buf.data();
    cvt.len = int(inBytes);
    size_t outBytes = inBytes;
    // An rc of 0 means the data already has the wanted format, so the copied bytes are used as
    // they are.
    if (rc > 0) {
        if (SDL_ConvertAudio(&cvt) != 0) return Fail(error, std::string("cannot convert it: ") + SDL_GetError());
        outBytes = size_t(cvt.len_cvt);
    }
    const size_t outSamples = outBytes / sizeof(int16_t) / size_t(outChannels) * size_t(outChannels);
    if (outSamples == 0) return Fail(error, "no samples");

    auto clip = std::make_shared<SoundClip>();
    clip->channels = outChannels;
    clip->rate = outRate;
    const auto* samples = reinterpret_cast<const int16_t*>(buf.data());
    clip->samples.assign(samples, samples + outSamples);
    return clip;
}

SoundClipPtr LoadSoundClip(const std::string& path, bool keepRate, std::string* error) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) return Fail(error, SDL_GetError());
    SoundClipPtr clip = ConvertSoundClip(spec, data, bytes, keepRate, error);
    // The clip holds its own copy of the samples, so SDL's buffer can go whether or not the
    // conversion worked.
    SDL_FreeWAV(data);
    return clip;
}

}  // namespace platform
