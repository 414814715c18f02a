// Sound with no device (silent, state kept), with SDL's dummy device (the real mixing path), and
// the null sound the tests of the game use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/audio.h"
#include "platform/headless/NullAudio.h"
#include "platform/paths.h"

using namespace platform;

namespace {

// Picks SDL's audio driver for one test and puts the environment back afterwards.
class AudioDriver {
public:
    // Must be constructed before CreateAudio() for the name to take effect. The old value is
    // copied before setenv, which may invalidate the pointer from getenv, and had_ keeps a
    // variable set to empty text apart from one not set at all.
    explicit AudioDriver(const char* name) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        if (old) old_ = old, had_ = true;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (had_)
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::string old_;
    bool had_ = false;
};

TEST(Audio, WithoutADeviceItStaysSilentAndKeepsItsState) {
    // SDL knows no driver of this name, so no device opens. CreateAudio() must still return a
    // usable object.
    AudioDriver none("no_such_driver");
    auto audio = CreateAudio();
    ASSERT_TRUE(audio);
    EXPECT_FALSE(audio->HasDevice());
    EXPECT_FALSE(audio->PlayEffect("click"));
    audio->PlayMusic("music_home");
    // The request is kept although nothing sounds: CurrentMusic() tells what was asked for,
    // IsMusicPlaying() what is heard.
    EXPECT_EQ(audio->CurrentMusic(), "music_home");
    EXPECT_FALSE(audio->IsMusicPlaying());
    audio->SetMusicEnabled(false);
    EXPECT_FALSE(audio->MusicEnabled());
    audio->SetMusicEnabled(true);
    audio->SetEffectsEnabled(false);
    EXPECT_FALSE(audio->EffectsEnabled());
    audio->StopMusic();
    EXPECT_EQ(audio->CurrentMusic(), "");
}

class DummyDevice : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests can use audio_
        // without checking it for null.
        if (!std::filesystem::exists(SoundDir() + "/click.wav")) GTEST_SKIP() << "sounds not built in " << SoundDir();
        audio_ = CreateAudio();
        if (!audio_->HasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    // Declared before audio_, so the variable is set before SetUp creates the sound and is
    // restored only after the sound is destroyed.
    AudioDriver driver_{"dummy"};
    std::unique_ptr<Audio> audio_;
};

TEST_F(DummyDevice, EffectsOverlapAndObeyTheSwitch) {
    EXPECT_TRUE(audio_->PlayEffect("click"));
    EXPECT_TRUE(audio_->PlayEffect("click", 0.5f)) << "a second click while the first still sounds";
    EXPECT_TRUE(audio_->PlayEffect("reward", 2.0f)) << "volume is clamped, not refused";
    EXPECT_FALSE(audio_->PlayEffect("no_such_clip"));
    // A clip is asked for by its bare name. One that climbs through folders is refused, even if it
    // could lead back to the click.
    EXPECT_FALSE(audio_->PlayEffect("../sound/click"));
    audio_->SetEffectsEnabled(false);
    EXPECT_FALSE(audio_->PlayEffect("click"));
    audio_->SetEffectsEnabled(true);
    EXPECT_TRUE(audio_->PlayEffect("click"));
}

TEST_F(DummyDevice, MusicWaitsWhileDisabledAndResumesWhenEnabled) {
    audio_->PlayMusic("music_home");
    EXPECT_TRUE(audio_->IsMusicPlaying());
    audio_->SetMusicEnabled(false);
    EXPECT_FALSE(audio_->IsMusicPlaying());
    // The switch and the request are separate states: a new piece replaces the remembered one
    // while music is off, and switching on starts the latest.
    audio_->PlayMusic("music_dressup");  // asked for while off: remembered
    EXPECT_FALSE(audio_->IsMusicPlaying());
    EXPECT_EQ(audio_->CurrentMusic(), "music_dressup");
    audio_->SetMusicEnabled(true);
    EXPECT_TRUE(audio_->IsMusicPlaying());
    audio_->StopMusic();
    EXPECT_FALSE(audio_->IsMusicPlaying());
    // Switching off and on would start a remembered piece again, so this shows that StopMusic()
    // clears the request.
    audio_->SetMusicEnabled(false);
    audio_->SetMusicEnabled(true);
    EXPECT_FALSE(audio_->IsMusicPlaying()) << "nothing was asked for after the stop";
    audio_->PlayMusic("no_such_piece");
    EXPECT_FALSE(audio_->IsMusicPlaying());
}

TEST(Audio, AClipGivenAsOggIsNamedInOneLineAndStaysSilent) {
    AudioDriver driver("dummy");
    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("da_ogg_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sound");
    // These four letters open every Ogg page. They are enough for the file to be recognised,
    // though it holds no sound.
    std::ofstream(dir / "sound" / "recorded.ogg") << "OggS";
    SetAssetsDir(dir.string());
    testing::internal::CaptureStderr();
    // played starts as true, so the check for false below can pass only through the result of
    // PlayEffect().
    bool played = true, device = false;
    {
        // The inner block destroys the sound before the captured text is fetched, so whatever it
        // prints until its end is included. The second request for the clip is there to provoke a
        // repeated message.
        auto audio = CreateAudio();
        device = audio->HasDevice();
        played = audio->PlayEffect("recorded");
        audio->PlayEffect("recorded");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    // The folder is a setting of the whole process. It is put back, and the files removed, before
    // the skip and the checks, so no outcome leaves them behind for later tests.
    SetAssetsDir("");
    std::filesystem::remove_all(dir);
    if (!device) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_FALSE(played);
    EXPECT_NE(err.find("\"recorded\" is Ogg"), std::string::npos) << err;
    // First and last place agree only if the words occur once. Both would also agree if the words
    // were missing, which the check above rules out.
    EXPECT_EQ(err.find("is Ogg"), err.rfind("is Ogg")) << "said once: " << err;
}

// Behaves as if sound worked while reporting no device. A refused effect is not recorded, so the
// list holds only the click, and the music comes back by itself after the switch.
TEST(NullAudio, RemembersWhatWasAskedFor) {
    NullAudio a;
    EXPECT_TRUE(a.PlayEffect("click", 1));
    a.SetEffectsEnabled(false);
    EXPECT_FALSE(a.PlayEffect("reward", 1));
    a.PlayMusic("music_home", true);
    a.SetMusicEnabled(false);
    EXPECT_FALSE(a.IsMusicPlaying());
    a.SetMusicEnabled(true);
    EXPECT_TRUE(a.IsMusicPlaying());
    EXPECT_EQ(a.effectsPlayed(), std::vector<std::string>{"click"});
    EXPECT_EQ(a.musicRequested(), std::vector<std::string>{"music_home"});
    EXPECT_FALSE(a.HasDevice());
}

}  // namespace
