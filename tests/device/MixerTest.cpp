// Our own mixer on plain buffers, no device: effects that overlap, music that loops or ends (at
// another rate too, converted as it plays), the switches that silence them, volume and clipping; and
// clips made ready from WAV data of other rates and layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "TestDirs.h"
#include "platform/sdl/Mixer.h"
#include "platform/sdl/MixerAudio.h"

using namespace platform;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Channels must match how the samples are interleaved. The rate is left at the default of
// SoundClip, and the effect tests rely on that being the mixer's rate, since PlayEffect refuses a
// clip at another one.
SoundClipPtr Clip(std::vector<int16_t> samples, int channels = 1) {
    auto c = std::make_shared<SoundClip>();
    c->channels = channels;
    c->samples = std::move(samples);
    return c;
}

// Mono, so the number of samples is the number of frames. A flat level makes sums readable: the
// value of a mixed frame tells which clips were sounding in it.
SoundClipPtr Constant(int16_t value, size_t frames) { return Clip(std::vector<int16_t>(frames, value)); }

// `frames` stereo frames from the mixer.
std::vector<int16_t> Render(Mixer& m, int frames) {
    std::vector<int16_t> out(size_t(frames) * Mixer::kChannels, 12345);  // junk the mix must overwrite
    m.Mix(out.data(), frames);
    return out;
}

// The left channel of a render (the mono clips here sound the same on both sides).
std::vector<int16_t> Left(const std::vector<int16_t>& stereo) {
    std::vector<int16_t> out;
    // Steps over interleaved left and right pairs. The check is an EXPECT because an ASSERT
    // returns without a value and would not compile in a function that returns a vector.
    for (size_t i = 0; i < stereo.size(); i += 2) {
        EXPECT_EQ(stereo[i], stereo[i + 1]) << "frame " << i / 2;
        out.push_back(stereo[i]);
    }
    return out;
}

TEST(Mixer, OverlappingEffectsAddUpAndEachEndsOnItsOwn) {
    Mixer m;
    ASSERT_TRUE(m.PlayEffect(Constant(1000, 3), 1.0f));
    ASSERT_TRUE(m.PlayEffect(Constant(2000, 5), 1.0f));
    EXPECT_EQ(m.EffectsPlaying(), 2);
    // Frames 0 to 2 hold both clips, 1000 + 2000 = 3000; frames 3 and 4 hold only the longer one;
    // the last two lie past both ends.
    EXPECT_EQ(Left(Render(m, 7)), (std::vector<int16_t>{3000, 3000, 3000, 2000, 2000, 0, 0}));
    EXPECT_EQ(m.EffectsPlaying(), 0) << "voices that ended are free again";
    EXPECT_EQ(Left(Render(m, 2)), (std::vector<int16_t>{0, 0})) << "nothing playing is silence";
}

TEST(Mixer, AnEffectLongerThanOneChunkPlaysWholeAcrossBuffers) {
    Mixer m;
    // 1500 frames against buffers of 1000: the voice must keep its position between Mix calls,
    // giving 1000 frames in the first buffer and 500 in the second, with zeros after them.
    ASSERT_TRUE(m.PlayEffect(Constant(-700, 1500), 1.0f));
    std::vector<int16_t> first = Left(Render(m, 1000)), second = Left(Render(m, 1000));
    EXPECT_EQ(std::count(first.begin(), first.end(), -700), 1000);
    EXPECT_EQ(std::count(second.begin(), second.begin() + 500, -700), 500);
    EXPECT_EQ(std::count(second.begin() + 500, second.end(), 0), 500);
}

struct VolumeCase {
    float volume;
    int16_t heard;  // of a clip at 1000
};

// Each case plays the same clip at 1000, so the expected sample is the volume in thousandths once
// the volume has been limited to 0 to 1.
class MixerVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(MixerVolume, ScalesTheEffectAndClampsWhatIsOutOfRange) {
    Mixer m;
    ASSERT_TRUE(m.PlayEffect(Constant(1000, 4), GetParam().volume));
    EXPECT_EQ(Left(Render(m, 1)), std::vector<int16_t>{GetParam().heard});
}

// 2.0 is heard as 1.0 and -1.0 as silence. NaN needs its own case because it compares false with
// every number, so a limit built from plain comparisons can let it through into the samples.
INSTANTIATE_TEST_SUITE_P(Table, MixerVolume,
                         ::testing::Values(VolumeCase{1.0f, 1000}, VolumeCase{0.5f, 500}, VolumeCase{0.25f, 250},
                                           VolumeCase{0.0f, 0}, VolumeCase{2.0f, 1000}, VolumeCase{-1.0f, 0},
                                           VolumeCase{std::numeric_limits<float>::quiet_NaN(), 0}));

TEST(Mixer, LoudSumsClipInsteadOfWrappingRound) {
    Mixer m;
    m.PlayEffect(Constant(30000, 2), 1.0f);
    m.PlayEffect(Constant(30000, 2), 1.0f);
    m.PlayMusic(Constant(-20000, 4), false);
    // Frames 0 and 1 add up to 30000 + 30000 - 20000 = 40000 and are held at 32767. The limit
    // belongs after the whole sum: limiting the two effects first would give 32767 - 20000 =
    // 12767. In frame 2 the effects are over and the music is alone.
    EXPECT_EQ(Left(Render(m, 3)), (std::vector<int16_t>{32767, 32767, -20000}));
    m.PlayEffect(Constant(-30000, 1), 1.0f);
    m.PlayEffect(Constant(-30000, 1), 1.0f);
    // The music has one of its 4 frames left, so the sum is -30000 - 30000 - 20000 = -80000, held
    // at the lowest 16-bit value.
    EXPECT_EQ(Left(Render(m, 1)), std::vector<int16_t>{-32768});
}

TEST(Mixer, LoopingMusicGoesRoundAndMusicThatDoesNotLoopEnds) {
    Mixer m;
    m.PlayMusic(Clip({1, 2, 3}), true);
    // Seven frames of a three-frame loop are two rounds and one frame more, so the next buffer has
    // to begin with the second sample.
    EXPECT_EQ(Left(Render(m, 7)), (std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(Left(Render(m, 3)), (std::vector<int16_t>{2, 3, 1})) << "it goes on where the last buffer stopped";
    EXPECT_TRUE(m.MusicPlaying());

    m.PlayMusic(Clip({7, 8, 9}), false);  // replaces the piece, from its start
    // The old loop stood at its second sample after 10 frames. Hearing 7 first shows that the
    // position is reset along with the clip.
    EXPECT_EQ(Left(Render(m, 5)), (std::vector<int16_t>{7, 8, 9, 0, 0}));
    EXPECT_FALSE(m.MusicPlaying());
}

TEST(Mixer, MusicAndEffectsMixTogetherAndStopApart) {
    Mixer m;
    m.PlayMusic(Constant(100, 2), true);
    m.PlayEffect(Constant(10, 100), 1.0f);
    // The music is only 2 frames long and loops, so 100 is present in each buffer below until
    // StopMusic; the effect adds 10 on top.
    EXPECT_EQ(Left(Render(m, 2)), (std::vector<int16_t>{110, 110}));
    m.StopEffects();
    EXPECT_EQ(Left(Render(m, 2)), (std::vector<int16_t>{100, 100}));
    // A new effect is needed here because StopEffects has ended the first one for good, though it
    // had 98 frames left.
    m.PlayEffect(Constant(10, 100), 1.0f);
    m.StopMusic();
    EXPECT_FALSE(m.MusicPlaying());
    EXPECT_EQ(Left(Render(m, 2)), (std::vector<int16_t>{10, 10}));
}

TEST(Mixer, EveryVoiceBusyDropsTheNextEffectUntilOneIsFree) {
    Mixer m;
    // The clips are 2, 3, 4 and more frames long, so the voices end one at a time, and rendering 2
    // frames frees exactly one of them.
    for (int i = 0; i < Mixer::kVoices; ++i) ASSERT_TRUE(m.PlayEffect(Constant(1, 2 + i), 1.0f)) << i;
    // With no voice free the new effect is refused; it does not cut off one that is already
    // playing.
    EXPECT_FALSE(m.PlayEffect(Constant(1, 2), 1.0f));
    EXPECT_FALSE(m.PlayEffect(nullptr, 1.0f));
    EXPECT_FALSE(m.PlayEffect(Clip({}), 1.0f));
    Render(m, 2);  // the shortest has ended
    EXPECT_EQ(m.EffectsPlaying(), Mixer::kVoices - 1);
    EXPECT_TRUE(m.PlayEffect(Constant(1, 2), 1.0f));
}

TEST(Mixer, StereoClipsKeepTheirSides) {
    Mixer m;
    m.PlayEffect(Clip({100, -100, 200, -200}, 2), 0.5f);
    // Compared without Left, which expects both sides to be equal. The volume of 0.5 applies to
    // each side, and two frames of clip leave the third frame silent on both.
    EXPECT_EQ(Render(m, 3), (std::vector<int16_t>{50, -50, 100, -100, 0, 0}));
}

// --- the game's sound on the mixer ---------------------------------------------------------------

struct FakeClips {
    std::map<std::string, SoundClipPtr> clips;
    std::vector<std::string> loads;  // name and kind of every load, in order
    // The loader keeps a pointer to this object, so the FakeClips must outlive the MixerAudio that
    // holds the loader. The tests declare it first, which destroys it last.
    MixerAudio::ClipLoader loader() {
        return [this](const std::string& name, bool music, std::string* why) -> SoundClipPtr {
            // Recorded before the lookup, so failed loads are listed too. That is how a test can
            // see that a missing clip is asked for only once.
            loads.push_back(name + (music ? ":music" : ":effect"));
            auto it = clips.find(name);
            if (it == clips.end()) {
                *why = "no clip " + name;
                return nullptr;
            }
            return it->second;
        };
    }
};

TEST(MixerAudio, TheSwitchesSilenceWhatPlaysAndMusicComesBackFromTheStart) {
    FakeClips f;
    f.clips["click"] = Constant(1000, 1000);
    f.clips["tune"] = Clip({1, 2, 3, 4});
    MixerAudio audio(f.loader(), true);
    ASSERT_TRUE(audio.HasDevice());
    ASSERT_TRUE(audio.PlayEffect("click", 0.5f));
    audio.PlayMusic("tune", true);
    EXPECT_TRUE(audio.IsMusicPlaying());
    // The click at half volume gives 500, and the tune adds 1, 2 and 3.
    EXPECT_EQ(Left(Render(audio.mixer(), 3)), (std::vector<int16_t>{501, 502, 503}));

    audio.SetEffectsEnabled(false);
    // The tune had played three of its four samples, so it goes on with 4 and then wraps to 1.
    // Switching effects off does not disturb its position.
    EXPECT_EQ(Left(Render(audio.mixer(), 2)), (std::vector<int16_t>{4, 1})) << "the click stops at once";
    EXPECT_FALSE(audio.PlayEffect("click", 1.0f));

    audio.SetMusicEnabled(false);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(Left(Render(audio.mixer(), 2)), (std::vector<int16_t>{0, 0}));
    EXPECT_EQ(audio.CurrentMusic(), "tune") << "the request is kept while music is off";
    audio.SetMusicEnabled(true);
    // Before the switch the tune stood at its second sample. Hearing 1 first shows a restart and
    // not a resume.
    EXPECT_EQ(Left(Render(audio.mixer(), 2)), (std::vector<int16_t>{1, 2}));

    audio.SetEffectsEnabled(true);
    EXPECT_TRUE(audio.PlayEffect("click", 1.0f));
    audio.StopMusic();
    EXPECT_EQ(audio.CurrentMusic(), "");
    // Exactly 1000 means that only the new click sounds: the old one, stopped with most of its
    // frames unplayed, would have added 500 if the switch had merely muted it.
    EXPECT_EQ(Left(Render(audio.mixer(), 1)), std::vector<int16_t>{1000});
    EXPECT_EQ(f.loads, (std::vector<std::string>{"click:effect", "tune:music"})) << "each clip is loaded once";
}

TEST(MixerAudio, MissingClipsPlayNothingAndAreLookedForOnce) {
    FakeClips f;
    f.clips["tune"] = Constant(5, 10);
    MixerAudio audio(f.loader(), true);
    audio.PlayMusic("tune", true);
    EXPECT_FALSE(audio.PlayEffect("nope", 1.0f));
    // The second request fails like the first but must not reach the loader again, so the failure
    // has to be remembered as well as the loaded clips.
    EXPECT_FALSE(audio.PlayEffect("nope", 1.0f));
    audio.PlayMusic("gone", true);
    EXPECT_FALSE(audio.IsMusicPlaying()) << "a missing piece does not leave the one before playing";
    // The name asked for is kept even though its clip could not be loaded, so CurrentMusic tells
    // what was requested and IsMusicPlaying what sounds.
    EXPECT_EQ(audio.CurrentMusic(), "gone");
    EXPECT_EQ(Left(Render(audio.mixer(), 1)), std::vector<int16_t>{0});
    EXPECT_EQ(f.loads, (std::vector<std::string>{"tune:music", "nope:effect", "gone:music"}));
}

TEST(MixerAudio, WithoutADeviceNothingPlaysAndTheStateIsKept) {
    FakeClips f;
    f.clips["click"] = Constant(1000, 10);
    // The second argument says whether there is a device. Without one, mixer() can still be called
    // and renders silence.
    MixerAudio audio(f.loader(), false);
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_FALSE(audio.PlayEffect("click", 1.0f));
    audio.PlayMusic("click", true);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), "click");
    audio.SetMusicEnabled(false);
    EXPECT_FALSE(audio.MusicEnabled());
    EXPECT_EQ(Left(Render(audio.mixer(), 2)), (std::vector<int16_t>{0, 0}));
    EXPECT_TRUE(f.loads.empty()) << "nothing is even loaded";
}

// --- clips ---------------------------------------------------------------------------------------

SDL_AudioSpec Spec(int freq, SDL_AudioFormat format, int channels) {
    // Fields not set below stay zero. The length of the data is not taken from the spec but passed
    // to ConvertSoundClip separately.
    SDL_AudioSpec s{};
    s.freq = freq;
    s.format = format;
    s.channels = Uint8(channels);
    return s;
}

// Samples are interleaved, so the byte count is the number of samples times their size, whatever
// the number of channels.
template <typename T>
SoundClipPtr Convert(const SDL_AudioSpec& spec, const std::vector<T>& samples, bool keepRate,
                     std::string* error = nullptr) {
    return ConvertSoundClip(spec, reinterpret_cast<const uint8_t*>(samples.data()), samples.size() * sizeof(T),
                            keepRate, error);
}

TEST(SoundClips, AtTheMixersRateAndLayoutTheSamplesStayAsTheyAre) {
    // Includes both 16-bit extremes, so any scaling or rounding on the way through would show.
    std::vector<int16_t> stereo{1, -1, 300, -300, 32767, -32768};
    SoundClipPtr c = Convert(Spec(Mixer::kRate, AUDIO_S16SYS, 2), stereo, true);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->channels, 2);
    EXPECT_EQ(c->samples, stereo);
}

// The channel counts differ only in the four-channel case: mono stays mono, stereo stays stereo,
// and more than two are folded down to two.
struct RateCase {
    const char* what;
    int freq;
    SDL_AudioFormat format;
    int channels;
    int wantChannels;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of RateCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.what; }

class SoundClipRates : public ::testing::TestWithParam<RateCase> {};

// A second of a 441 Hz tone in the case's format comes out as a second of the same tone at 44.1 kHz.
TEST_P(SoundClipRates, BecomeTheSameToneAtTheMixersRate) {
    const RateCase& rc = GetParam();
    // As many frames as the rate has per second make the input one second long, which is why the
    // result must have about Mixer::kRate frames.
    const int frames = rc.freq;
    std::vector<uint8_t> bytes;
    for (int i = 0; i < frames; ++i) {
        const double v = 0.5 * std::sin(2 * kPi * 441.0 * i / rc.freq);
        // The same value goes to each channel, so the tone stays the same when four channels are
        // folded into two.
        for (int ch = 0; ch < rc.channels; ++ch) {
            if (rc.format == AUDIO_U8) {
                // Unsigned 8-bit audio has its silence at 128. At half of full scale the peaks are
                // 128 + 63.5, rounded to 192, and 128 - 63.5, rounded to 65.
                bytes.push_back(uint8_t(std::lround(128 + 127 * v)));
            } else {
                const int16_t s = int16_t(std::lround(32767 * v));
                const auto* p = reinterpret_cast<const uint8_t*>(&s);
                // Copied in the machine's own byte order, which is what AUDIO_S16SYS names.
                bytes.insert(bytes.end(), p, p + 2);
            }
        }
    }
    std::string error;
    SoundClipPtr c = ConvertSoundClip(Spec(rc.freq, rc.format, rc.channels), bytes.data(), bytes.size(), false, &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->channels, rc.wantChannels);
    EXPECT_EQ(c->rate, Mixer::kRate);
    // Rate conversion may gain or lose a few frames at the ends; 0.2 % of 44100 is about 88
    // frames.
    EXPECT_NEAR(double(c->frames()), Mixer::kRate, Mixer::kRate * 0.002);
    // Away from the ends the samples follow the tone (within what 8 bits and filtering allow).
    double worst = 0;
    // One period is 100 frames at 44.1 kHz, and 97 shares no factor with 100, so successive checks
    // land on different phases of the wave. Adding 2000 on the left avoids an unsigned wrap that
    // subtracting it from a short clip's length would cause.
    for (size_t i = 2000; i + 2000 < c->frames(); i += 97) {
        const double want = 0.5 * 32767 * std::sin(2 * kPi * 441.0 * double(i) / Mixer::kRate);
        worst = std::max(worst, std::fabs(c->samples[i * size_t(c->channels)] - want));
    }
    // 2 % of full scale is about 655, against a tone with peaks near 16384.
    EXPECT_LT(worst, 32767 * 0.02);
}

INSTANTIATE_TEST_SUITE_P(Table, SoundClipRates,
                         ::testing::Values(RateCase{"22050 Hz mono 16-bit", 22050, AUDIO_S16SYS, 1, 1},
                                           RateCase{"48000 Hz stereo 16-bit", 48000, AUDIO_S16SYS, 2, 2},
                                           RateCase{"11025 Hz mono 8-bit", 11025, AUDIO_U8, 1, 1},
                                           RateCase{"44100 Hz four channels", 44100, AUDIO_S16SYS, 4, 2}));

// A cosine of `hz` at `rate`, `frames` long, at half of full scale.
std::vector<int16_t> Tone(double hz, int rate, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) out[size_t(i)] = int16_t(std::lround(0.5 * 32767 * std::cos(2 * kPi * hz * i / rate)));
    return out;
}

TEST(SoundClips, MusicKeepsItsOwnRateAndEffectsMustBeAtTheMixers) {
    SoundClipPtr piece = Convert(Spec(22050, AUDIO_S16SYS, 1), Tone(441, 22050, 2250), true);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->rate, 22050);
    EXPECT_EQ(piece->frames(), 2250u) << "nothing converted ahead: it is converted as it plays";
    Mixer m;
    // The mixer converts only music while playing. An effect at another rate is refused, so
    // effects have to be loaded with keepRate false.
    EXPECT_FALSE(m.PlayEffect(piece, 1.0f));
    SoundClipPtr effect = Convert(Spec(22050, AUDIO_S16SYS, 1), Tone(441, 22050, 2250), false);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->rate, Mixer::kRate);
    EXPECT_TRUE(m.PlayEffect(effect, 1.0f));
}

TEST(Mixer, MusicAtAnotherRateGoesRoundWithoutASeam) {
    // Exactly 45 periods of 441 Hz at 22050 Hz: played round, it is one unbroken tone.
    const int frames = 2250;
    SoundClipPtr piece = Convert(Spec(22050, AUDIO_S16SYS, 1), Tone(441, 22050, frames), true);
    ASSERT_TRUE(piece);
    Mixer m;
    m.PlayMusic(piece, true);
    // At twice the rate one round is 4500 frames, so these 14277 frames cross the seams at 4500,
    // 9000 and 13500.
    const std::vector<int16_t> heard = Left(Render(m, frames * 2 * 3 + 777));  // past three seams
    EXPECT_TRUE(m.MusicPlaying());
    const std::vector<int16_t> ideal = Tone(441, Mixer::kRate, int(heard.size()));
    double worst = 0;
    size_t worstAt = 0;
    for (size_t i = 64; i < heard.size(); ++i) {  // after the converter has filled up
        const double e = std::fabs(double(heard[i]) - ideal[i]);
        if (e > worst) worst = e, worstAt = i;
    }
    // The limit of about 655 is tight enough to catch a slip of one frame: where the tone is
    // steepest, neighbouring frames differ by about 16384 * 2 * pi / 100 = 1029.
    EXPECT_LT(worst, 32767 * 0.02) << "at frame " << worstAt << " (the seams are at every " << frames * 2 << ")";
}

TEST(Mixer, MusicAtAnotherRateThatDoesNotLoopPlaysOnceAndEnds) {
    SoundClipPtr piece = Convert(Spec(22050, AUDIO_S16SYS, 1), std::vector<int16_t>(1000, 8000), true);
    ASSERT_TRUE(piece);
    Mixer m;
    m.PlayMusic(piece, false);
    const std::vector<int16_t> heard = Left(Render(m, 3000));
    EXPECT_FALSE(m.MusicPlaying());
    // Half of the level 8000 is the threshold, so the converter's slopes at the start and the end
    // are cut at their middle and the count stays near 1000 * 2 = 2000.
    const auto loud = std::count_if(heard.begin(), heard.end(), [](int16_t s) { return s > 4000; });
    EXPECT_NEAR(double(loud), 2000.0, 16.0) << "twice as many frames at twice the rate, the end included";
    // Allows 16 frames for the converter to run out; after that the samples must be exactly zero
    // and not merely quiet.
    EXPECT_EQ(std::count(heard.begin() + 2016, heard.end(), int16_t(0)), 3000 - 2016) << "then silence";
    EXPECT_EQ(std::count_if(heard.begin() + 500, heard.begin() + 1500, [](int16_t s) { return std::abs(s - 8000) <= 32; }),
              1000)
        << "steady in the middle";
}

TEST(SoundClips, WavFilesAreReadAndOtherFilesRefused) {
    ScratchDir dir;
    // A 16-bit mono WAV at 44.1 kHz, four samples.
    const int16_t samples[] = {10, -20, 30, -40};
    auto le32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
    };
    auto le16 = [](std::string& s, uint16_t v) {
        s += char(v & 0xFF);
        s += char(v >> 8);
    };
    std::string wav = "RIFF";
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the fmt chunk and 8 of the data
    // chunk's header make 36, plus 8 bytes of samples.
    le32(wav, 36 + sizeof samples);
    wav += "WAVEfmt ";
    le32(wav, 16);
    le16(wav, 1);  // PCM
    le16(wav, 1);  // mono
    le32(wav, 44100);
    // Bytes per second: one channel of 2-byte samples. The next two fields are the bytes per frame
    // and the bits per sample, and the three must agree.
    le32(wav, 44100 * 2);
    le16(wav, 2);
    le16(wav, 16);
    wav += "data";
    le32(wav, sizeof samples);
    wav.append(reinterpret_cast<const char*>(samples), sizeof samples);
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before it is loaded.
    std::ofstream(dir / "four.wav", std::ios::binary) << wav;
    std::ofstream(dir / "junk.wav") << "not a sound";

    std::string error;
    SoundClipPtr c = LoadSoundClip(dir / "four.wav", false, &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->channels, 1);
    EXPECT_EQ(c->samples, (std::vector<int16_t>{10, -20, 30, -40}));
    EXPECT_FALSE(LoadSoundClip(dir / "junk.wav", false, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(LoadSoundClip(dir / "missing.wav", false, &error));
}

}  // namespace
