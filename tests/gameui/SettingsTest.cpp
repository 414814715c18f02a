// The settings and the language list in the running game: what a fresh install shows, what a
// choice stores and shows again, the two switches driving the sound player, the click on every
// button once, and the rate entry that waits for a rating popup.
#include "ShellWorld.h"

#include <string>
#include <vector>

#include "core/UserData.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "ui/Languages.h"
#include "ui/SoundController.h"

namespace {

// Drives the settings and the language list by tapping nodes by name, then reads the result from
// the live tree, the stored user data, the event list and the sound player. The language list is
// opened from the settings, so OpenSettings has to come before OpenLanguages.
class Settings : public ShellTest {
protected:
    // The gear clicks like other buttons, so each call adds one to clicks() while sound is on.
    void OpenSettings() { TapAndSettle("OnSettingsTapped"); }
    void CloseSettings() { TapAndSettle("SettingPopup/content/btnClose"); }
    void OpenLanguages() { TapAndSettle("OnLanguageTapped"); }
    // The entries of the language list that show the selected picture.
    std::vector<std::string> Highlighted() {
        // The list must be open: SpriteOf gives an empty name for a node it cannot find, so a
        // closed list yields no entries. The result is a vector so that two highlighted entries at
        // once would show up.
        std::vector<std::string> out;
        for (const LanguageEntry& l : kLanguages)
            if (SpriteOf(l.name) == theme::sprite::kCellSelected) out.push_back(l.name);
        return out;
    }
    // Later events overwrite earlier ones, so this gives the latest choice, or an empty string if
    // none was logged.
    std::string LoggedLanguage() {
        std::string language;
        for (const auto& e : events.Events())
            if (e.name == "popup_language_selected")
                for (const auto& p : e.params)
                    if (p.name == "language") language = std::get<std::string>(p.value);
        return language;
    }
    // Empty both when the label is not found and when it holds no text, as with the Thai entry.
    std::string LanguageShownInSettings() {
        GameObject* go = Node("txtLanguage");
        return go ? go->GetComponent<Text>()->text : "";
    }
};

TEST_F(Settings, AFreshInstallShowsBothSwitchesOnAndTheFirstLanguage) {
    Start();
    OpenSettings();
    ASSERT_TRUE(Visible("SettingPopup"));
    EXPECT_EQ(SpriteOf("imgSoundBG"), theme::sprite::kSwitchOn);
    EXPECT_EQ(SpriteOf("imgMusicBG"), theme::sprite::kSwitchOn);
    EXPECT_EQ(SpriteOf("imgButtonSound"), theme::sprite::kSoundOn);
    EXPECT_EQ(SpriteOf("imgButtonMusic"), theme::sprite::kMusicOn);
    EXPECT_EQ(LanguageShownInSettings(), "简体中文");
    EXPECT_EQ(events.Count("analytics", "popup_setting_show"), 1);
    OpenLanguages();
    ASSERT_TRUE(Visible("LanguageSelectPopup"));
    // The first entry is highlighted although no index is stored, so the highlight comes from a
    // fallback and not from a saved choice.
    EXPECT_EQ(Highlighted(), std::vector<std::string>{"ChineseSimplified"});
    EXPECT_EQ(events.Count("analytics", "popup_language_show"), 1);
    EXPECT_FALSE(store().HasKey("keySelectedLanguageIndex")) << "looking stores nothing";
}

TEST_F(Settings, AnEntryStoresItsIndexLessOneAndIsHighlightedOnReopening) {
    struct Case {
        int entry;
        int stored;
        const char* shown;
    };
    // Entry 3 is stored as 2 and entry 0 as -1, so -1 is a proper choice. It follows a stored 2
    // here, which shows that going back to the first entry replaces an earlier index.
    const Case cases[] = {{3, 2, "日本語"}, {0, -1, "简体中文"}, {12, 11, "Bahasa Indonesia"}, {2, 1, "English"}};
    Start();
    OpenSettings();
    // Each round starts and ends with the settings open: a choice closes the list alone, and so
    // does the close button at the end of the round.
    for (const Case& c : cases) {
        const char* name = kLanguages[static_cast<size_t>(c.entry)].name;
        OpenLanguages();
        TapAndSettle(name);
        EXPECT_EQ(UserData::selectedLanguageIndex, c.stored) << name;
        EXPECT_FALSE(Visible("LanguageSelectPopup")) << "a choice closes the list";
        EXPECT_EQ(LoggedLanguage(), name);
        EXPECT_EQ(LanguageShownInSettings(), c.shown) << "the settings name the choice at once";
        // Reopened from a fresh showing of the settings, the list highlights the choice alone.
        CloseSettings();
        OpenSettings();
        EXPECT_EQ(LanguageShownInSettings(), c.shown);
        OpenLanguages();
        EXPECT_EQ(Highlighted(), std::vector<std::string>{name});
        TapAndSettle("LanguageSelectPopup/content/btnClose");
        EXPECT_EQ(UserData::selectedLanguageIndex, c.stored) << "closing stores nothing";
    }
    // Four choices give four events; the four closings without a choice add none.
    EXPECT_EQ(events.Count("analytics", "popup_language_selected"), 4);
}

TEST_F(Settings, AStoredChoiceThatNamesNoEntryShowsTheGamesOwnLanguage) {
    // One value above the range and one below -1. Each is set before Start, so the run begins with
    // it, and Start drops the previous run first.
    for (int stored : {40, -7}) {
        UserData::selectedLanguageIndex = stored;
        Start();
        OpenSettings();
        EXPECT_EQ(LanguageShownInSettings(), "简体中文") << stored;
        OpenLanguages();
        EXPECT_EQ(Highlighted(), std::vector<std::string>{"ChineseSimplified"}) << stored;
    }
}

TEST_F(Settings, TheThaiEntryShowsItsNameAsAPicture) {
    // The stored index is one less than the entry's place, hence 9 for entry 10.
    UserData::selectedLanguageIndex = 9;  // entry 10
    Start();
    OpenSettings();
    EXPECT_EQ(LanguageShownInSettings(), "") << "no letters the font cannot draw";
    EXPECT_TRUE(Visible("imgLanguageName"));
    EXPECT_EQ(SpriteOf("imgLanguageName"), "ui_label_thai");
    EXPECT_EQ(SpriteOf("imgLanguageFlag"), "icon_flag_th");
    OpenLanguages();
    EXPECT_EQ(SpriteOf("Thai/imgName"), "ui_label_thai");
    // Going back to a name written in letters must also take the picture away, or both would show
    // in the same row.
    TapAndSettle("English");
    EXPECT_FALSE(Visible("imgLanguageName"));
    EXPECT_EQ(LanguageShownInSettings(), "English");
}

TEST_F(Settings, WithSoundOffNoButtonClicksAndTurnedOnTheNextTapClicks) {
    Start();
    OpenSettings();
    ASSERT_EQ(clicks(), 1u) << "the gear";
    TapAndSettle("OnSoundTapped");
    EXPECT_FALSE(UserData::soundOn);
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(store().GetInt("keySound", -1), 0);
    EXPECT_EQ(SpriteOf("imgSoundBG"), theme::sprite::kSwitchOff);
    EXPECT_EQ(SpriteOf("imgButtonSound"), theme::sprite::kSoundOff);
    EXPECT_EQ(SpriteOf("imgMusicBG"), theme::sprite::kSwitchOn) << "the other switch stays";
    CloseSettings();
    TapAndSettle("btnPlain");
    OpenSettings();
    // Still the single click of the gear: the tap that turned sound off, the close, the plain
    // button and the second gear tap all stayed silent. The switch therefore has to change before
    // the click of its own tap is played.
    EXPECT_EQ(clicks(), 1u) << "sound off plays nothing";
    EXPECT_EQ(SpriteOf("imgSoundBG"), theme::sprite::kSwitchOff) << "reopened, the switch shows the stored state";
    TapAndSettle("OnSoundTapped");
    EXPECT_TRUE(UserData::soundOn);
    EXPECT_EQ(clicks(), 2u) << "the tap that turns it on clicks";
    CloseSettings();
    TapAndSettle("btnPlain");
    // Two clicks after turning sound on, then one for the close button and one for the plain
    // button.
    EXPECT_EQ(clicks(), 4u);
}

TEST_F(Settings, MusicOffThenOnPlaysOnePiece) {
    Start();
    // Counts the pieces asked for since the start, so a restart shows even when the same piece is
    // chosen again.
    const size_t atStart = audio().musicRequested().size();
    EXPECT_EQ(atStart, 1u) << "music plays from the start";
    EXPECT_TRUE(audio().IsMusicPlaying());
    OpenSettings();
    TapAndSettle("OnMusicTapped");
    EXPECT_FALSE(UserData::musicOn);
    EXPECT_FALSE(audio().MusicEnabled());
    EXPECT_FALSE(audio().IsMusicPlaying());
    EXPECT_EQ(audio().musicRequested().size(), atStart) << "off starts nothing";
    EXPECT_EQ(SpriteOf("imgMusicBG"), theme::sprite::kSwitchOff);
    TapAndSettle("OnMusicTapped");
    EXPECT_TRUE(audio().MusicEnabled());
    ASSERT_EQ(audio().musicRequested().size(), atStart + 1) << "one piece";
    const std::string piece = audio().CurrentMusic();
    // Either piece will do, so the test does not depend on which one is picked.
    EXPECT_TRUE(piece == "music_home" || piece == "music_dressup") << piece;
    EXPECT_TRUE(audio().IsMusicPlaying());
}

TEST_F(Settings, MusicAtTheStartFollowsTheStoredSwitch) {
    // Each Start makes a new device with its own audio, so the count begins at zero in both
    // rounds.
    for (bool on : {true, false}) {
        UserData::musicOn = on;
        Start();
        EXPECT_EQ(audio().musicRequested().size(), on ? 1u : 0u) << on;
        EXPECT_EQ(audio().MusicEnabled(), on);
        EXPECT_EQ(audio().IsMusicPlaying(), on);
    }
}

TEST_F(Settings, EveryButtonOfTheScreenAndItsPopupsClicksOnceHoweverOftenRegistered) {
    Start();
    // Both popups have been up once before the search below, so buttons that arrive only with a
    // showing are included.
    OpenSettings();
    OpenLanguages();
    TapAndSettle("LanguageSelectPopup/content/btnClose");
    CloseSettings();
    SoundController* sound = SoundController::instance.get();
    ASSERT_TRUE(sound);
    GameObject* screen = SceneQuery::FindNode("TestScreen");
    sound->AddSoundForButtons(screen);  // the screen registered a second time
    // The popups are closed by now, so inactive buttons have to be searched as well.
    const auto buttons = screen->GetComponentsInChildren<Button>(true);
    EXPECT_GT(buttons.size(), 20u);
    // This proves the listener is there, but not that it is there once. The click counts below do
    // that: a doubled listener would add 2 for the plain button.
    for (Button* b : buttons) EXPECT_TRUE(b->onClick.HasListener(sound->soundClickAction)) << b->gameObject()->name;
    const size_t before = clicks();
    TapAndSettle("btnPlain");
    EXPECT_EQ(clicks(), before + 1);
    OpenSettings();
    OpenLanguages();
    TapAndSettle("English");
    EXPECT_EQ(clicks(), before + 4) << "gear, language entry, English";
}

TEST_F(Settings, OneSoundPlayerLivesAcrossScenes) {
    Start();
    // Held by a handle that would turn false if the load destroyed the player, which the check
    // after the load relies on.
    Ref<SoundController> first = SoundController::instance;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->listAudios.size(), 2u);
    EXPECT_EQ(first->listMusics.size(), 2u);
    engine().LoadScene(kShellTestScene);
    Advance(0.2);
    EXPECT_TRUE(first) << "kept across the load";
    EXPECT_EQ(SoundController::instance.get(), first.get());
    TapAndSettle("btnPlain");
    // No tap came before the load, so exactly one click means the kept player is joined to the new
    // screen's buttons once.
    EXPECT_EQ(clicks(), 1u) << "the reloaded screen registered its buttons";
}

TEST_F(Settings, TheRateEntryWaitsForARatingPopup) {
    Start();
    OpenSettings();
    EXPECT_FALSE(Visible("OnRateTapped")) << "no rating popup yet";
    CloseSettings();
    // The dress-up screen's rating popup, hidden, as its field names it.
    GameObject* rate = build::Fill("objPopupRate", SceneQuery::FindNode("TestScreen"));
    // Hidden, as a rating popup waits on its screen. The settings must find it while it is
    // inactive, and the tap on the entry is what activates it.
    rate->SetActive(false);
    OpenSettings();
    ASSERT_TRUE(Visible("OnRateTapped"));
    TapAndSettle("OnRateTapped");
    EXPECT_TRUE(rate->activeSelf());
}

TEST_F(Settings, ShownEntriesStackUnderTheHeaderWithoutGaps) {
    Start();
    OpenSettings();
    GameObject* frame = Node("SettingPopup/content");
    // The height with three entries, kept to compare with the frame after the rate entry joins.
    const float threeRows = frame->transform()->sizeDelta.y;
    std::vector<float> tops;
    // Upper edges from top to bottom. World y grows upwards, so each upper entry minus the one
    // below is positive: one row height plus one gap.
    for (const char* name : {"OnSoundTapped", "OnMusicTapped", "OnLanguageTapped"}) tops.push_back(SceneQuery::WorldRect(Node(name)).yMax());
    EXPECT_NEAR(tops[0] - tops[1], theme::kSettingRow.y + theme::kGap, 0.5f);
    EXPECT_NEAR(tops[1] - tops[2], theme::kSettingRow.y + theme::kGap, 0.5f);
    CloseSettings();
    // This time the rating popup is called "popupRate". The entry must appear for this name as
    // well as for "objPopupRate".
    build::Fill("popupRate", SceneQuery::FindNode("TestScreen"))->SetActive(false);
    OpenSettings();
    EXPECT_NEAR(frame->transform()->sizeDelta.y - threeRows, theme::kSettingRow.y + theme::kGap, 0.5f)
        << "the frame grows by the rate entry";
    const Rect rate = SceneQuery::WorldRect(Node("OnRateTapped"));
    const Rect language = SceneQuery::WorldRect(Node("OnLanguageTapped"));
    // From the lower edge of the language entry to the upper edge of the rate entry there is one
    // gap, so the rate entry comes directly below.
    EXPECT_NEAR(language.yMin() - rate.yMax(), theme::kGap, 0.5f);
    EXPECT_GT(rate.yMin(), SceneQuery::WorldRect(Node("txtVersion")).yMax()) << "above the version line";
}

}  // namespace
