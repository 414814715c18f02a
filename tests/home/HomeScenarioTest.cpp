// A player's first doll from start to restart, through the real screens, on the real store: a fresh
// start opens the dress-up screen, the new doll is dressed (a dress, a hair colour, one undo, one
// redo) and saved with a name typed into the name popup; the home screen lists it first; it is
// renamed there; after a restart "keyUserData" holds it as saved and the list shows it again.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "../ui/UiTestSupport.h"
#include "HomeFixture.h"
#include "content/DollCatalog.h"
#include "engine/MainThreadDispatcher.h"
#include "platform/json.h"
#include "platform/local/LocalServices.h"
#include "platform/paths.h"
#include "platform/preferences.h"

namespace {

DateTime At(int y, int m, int d, int hh) {
    DateTime t;
    t.Year = y, t.Month = m, t.Day = d, t.Hour = hh;
    return t;
}

class HomeScenario : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("da_home_scenario_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        RemoteConfigTargets::ResetToStartup();
    }
    void TearDown() override {
        Quit();
        LocalClock::SetStart(std::nullopt);
        std::filesystem::remove_all(dir_);
    }

    // One run of the app: the SQLite store in the data folder, the local services, scene 0.
    void Launch(const DateTime& now) {
        Quit();
        std::string error;
        store_ = platform::OpenSqlitePreferences((dir_ / "prefs.sqlite3").string(), &error);
        ASSERT_TRUE(store_) << error;
        platform::SetCurrentPreferences(store_.get());
        platform::LocalServicesOptions o;
        o.dataDir = dir_.string();
        o.dataDirGiven = true;
        o.remoteConfigUrl = "none";
        o.photoPermission = platform::PhotoPermissionMode::Grant;
        o.clock = [this] { return clock_.load(); };
        o.post = [](std::function<void()> fn) { MainThreadDispatcher::Enqueue(std::move(fn)); };
        services_ = platform::LocalServices::Install(o, &error);
        ASSERT_TRUE(services_) << error;
        world_ = std::make_unique<UiWorld>();
        LocalClock::SetStart(now);
        world_->engine.hooks.afterFrame = [this] { clock_ = Time::time; };
        RegisterGameContent(world_->engine);
        world_->engine.LoadScene(ScreenType::splash);
    }
    void Quit() {
        if (world_) {
            world_->engine.ApplicationQuit();
            world_.reset();
        }
        MainThreadDispatcher::Clear();
        services_.reset();
        platform::SetCurrentPreferences(nullptr);
        store_.reset();
    }
    void Advance(double seconds) { world_->engine.AdvanceSeconds(seconds); }
    int Scene() { return world_->engine.activeSceneIndex(); }
    void Tap(GameObject* go) {
        ASSERT_TRUE(go);
        const glm::vec2 p = SceneQuery::ScreenCentre(go);
        world_->Tap(p.x, p.y);
        world_->engine.StepFrames(2);
    }
    void Tap(const std::string& node) { Tap(SceneQuery::FindNode(node)); }
    // The doll cells after the add cell, in order.
    static std::vector<std::string> Cells() {
        std::vector<std::string> names;
        TabScrollDoll* list = TabScrollDoll::instance.get();
        GameObject* holder = list ? list->cellHolder.get() : nullptr;
        for (int i = 0; holder && i < holder->childCount(); ++i)
            if (GameObject* c = holder->GetChild(i); c->activeSelf() && c->name != "cellAdd") names.push_back(c->name);
        return names;
    }
    UiWorld& world() { return *world_; }
    platform::PreferenceStore& store() { return *store_; }

private:
    std::filesystem::path dir_;
    std::atomic<double> clock_{0};
    std::unique_ptr<platform::PreferenceStore> store_;
    std::unique_ptr<platform::LocalServices> services_;
    std::unique_ptr<UiWorld> world_;
};

TEST_F(HomeScenario, TheFirstDollIsDressedNamedListedRenamedAndKept) {
    Launch(At(2026, 12, 24, 10));
    Advance(9.5);
    ASSERT_EQ(Scene(), ScreenType::character);
    DollSkinController* controller = DollSkinController::instance.get();
    ASSERT_TRUE(controller);
    ASSERT_EQ(controller->characterData()->characterId, 2);

    // A dress and a hair colour; the colour is undone and done again.
    Tap("//item_11_1");
    EXPECT_EQ(controller->listItemIdSelected[11], 1);
    Tap("//OnHairColorTapped");
    Tap("//color_2");
    const Color preset = DollCatalog::Get().hairColorPresets.listHairColors.at(2);
    EXPECT_FLOAT_EQ(controller->characterData()->hairG, preset.g);
    Tap("//undoButton");
    EXPECT_FLOAT_EQ(controller->characterData()->hairG, 1.0f);
    EXPECT_EQ(controller->listItemIdSelected[11], 1) << "one undo takes back the colour only";
    Tap("//redoButton");
    EXPECT_FLOAT_EQ(controller->characterData()->hairG, preset.g);

    // Save: the name popup, a name typed into its field.
    Tap("//OnSaveTapped");
    Advance(0.3);
    GameObject* field = SceneQuery::FindNode("//inputName");
    ASSERT_TRUE(field);
    Tap(field);
    for (int i = 0; i < 3; ++i) world().Key("Backspace");  // "角色2"
    world().Type("  小花");
    Tap("//btnSave");
    Advance(2.0);
    ASSERT_EQ(Scene(), ScreenType::home);

    // The home screen lists the new doll first, after the add cell.
    ASSERT_EQ(Cells(), (std::vector<std::string>{"cell_2", "cell_1"}));
    DollCell* cell = TabScrollDoll::instance->GetCellWithId(2);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textName->text, "小花");

    // Renamed there.
    Tap(cell->objButtonRename.get());
    Advance(0.3);
    Tap("//inputName");
    for (int i = 0; i < 2; ++i) world().Key("Backspace");
    world().Type("小花花");
    Tap("//btnSave");
    Advance(0.5);
    GameObject* popup = SceneQuery::FindNode("//DollNamePopup");
    EXPECT_TRUE(popup && !popup->activeInHierarchy()) << "closed after the rename";
    EXPECT_EQ(TabScrollDoll::instance->GetCellWithId(2)->textName->text, "小花花");

    // A restart: the home screen, the same doll, and the record as saved.
    Launch(At(2026, 12, 24, 11));
    Advance(8.5);
    ASSERT_EQ(Scene(), ScreenType::home);
    EXPECT_EQ(Cells(), (std::vector<std::string>{"cell_2", "cell_1"}));
    auto stored = platform::ParseJson(store().GetString("keyUserData", ""));
    ASSERT_TRUE(stored);
    const auto& dolls = (*stored)["listCharacters"];
    ASSERT_EQ(dolls.size(), 2u);
    const auto& doll = dolls[1];
    EXPECT_EQ(doll["characterId"], 2);
    EXPECT_EQ(doll["characterName"], "小花花");
    EXPECT_EQ(doll["listSelectedItemId"][11], 1);
    EXPECT_NEAR(doll["hairR"].get<double>(), preset.r, 1e-4);
    EXPECT_NEAR(doll["hairG"].get<double>(), preset.g, 1e-4);
    EXPECT_NEAR(doll["hairB"].get<double>(), preset.b, 1e-4);
    EXPECT_EQ(store().GetInt("keyCurrentCharacterIdCount", -1), 2);
    EXPECT_EQ(TabScrollDoll::instance->GetCellWithId(2)->textName->text, "小花花");
}

}  // namespace
