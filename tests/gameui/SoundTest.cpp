// The sound player: one click per tap however often a screen registers, silence when sound is off,
// and music switched off and on again.
#include <gtest/gtest.h>

#include "../core/StoreFixture.h"
#include "../ui/UiTestSupport.h"
#include "engine/Button.h"
#include "platform/headless/NullAudio.h"
#include "ui/SoundController.h"

namespace {

// Each test builds a World, drives the controller and a tap through it, then reads what the
// headless audio recorded. Nothing is really played, so clicks and music are judged by those
// records.
class Sound : public StoreTest {
protected:
    struct World : UiWorld {
        SoundController* sound;
        Button* button;
        // The clip lists and the music source are set before Step(), so a frame never runs with
        // the controller half filled in.
        World() {
            GameObject* go = GameObject::Create("SoundController");
            go->AddComponent<AudioSource>(AudioSource::Role::Effects);
            auto* music = go->AddComponent<AudioSource>(AudioSource::Role::Music);
            sound = go->AddComponent<SoundController>();
            sound->listAudios = {AudioClip{"click"}};
            sound->listMusics = {AudioClip{"music_home"}, AudioClip{"music_dressup"}};
            sound->audioSourceMusic = Ref<AudioSource>(music);
            GameObject* b = Panel("btn", canvas, {0, 0}, {300, 150});
            button = b->AddComponent<Button>();
            Step();
        }
        // The cast is unchecked: it holds only while the world's host is built with the headless
        // audio.
        platform::NullAudio& audio() { return static_cast<platform::NullAudio&>(host->audio()); }
        size_t clicks() { return audio().effectsPlayed().size(); }
    };
};

// The button sits at the canvas origin, which is the screen point (540, 960), so the tap lands in
// its middle. Three registrations, two through the canvas and one direct, must still add up to one
// click.
TEST_F(Sound, ARegisteredButtonClicksOnceHoweverOftenItIsRegistered) {
    World w;
    w.sound->AddSoundForButtons(w.canvas);
    w.sound->AddSoundForButtons(w.canvas);
    w.sound->AddSoundForButton(w.button);
    w.Tap(540, 960);
    EXPECT_EQ(w.clicks(), 1u);
}

TEST_F(Sound, WithSoundOffATapPlaysNothingAndOnAgainItClicks) {
    World w;
    w.sound->AddSoundForButtons(w.canvas);
    w.sound->SettingSound(false);
    w.Tap(540, 960);
    EXPECT_EQ(w.clicks(), 0u);
    w.sound->SettingSound(true);
    w.Tap(540, 960);
    EXPECT_EQ(w.clicks(), 1u);
}

TEST_F(Sound, MusicOffThenOnPlaysOneRandomPiece) {
    World w;
    // Music may already have been asked for while the world started, so only the growth of this
    // count is checked.
    const size_t before = w.audio().musicRequested().size();
    w.sound->SettingMusic(false);
    EXPECT_FALSE(w.audio().MusicEnabled());
    w.sound->SettingMusic(true);
    EXPECT_TRUE(w.audio().MusicEnabled());
    ASSERT_EQ(w.audio().musicRequested().size(), before + 1) << "one piece";
    const std::string piece = w.audio().CurrentMusic();
    EXPECT_TRUE(piece == "music_home" || piece == "music_dressup") << piece;
}

TEST_F(Sound, ASecondControllerDoesNotLive) {
    World w;
    GameObject* second = GameObject::Create("SoundController2");
    second->AddComponent<AudioSource>(AudioSource::Role::Effects);
    // A raw pointer could not tell that the object is gone; the Ref turns false once it is
    // destroyed.
    Ref<GameObject> handle(second);
    second->AddComponent<SoundController>();
    w.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(SoundController::instance.get(), w.sound);
}

}  // namespace
