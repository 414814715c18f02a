// A photo made through the real screens on the real store, kept across a restart: a doll, a
// sticker and a bubble with typed Chinese text are placed, dragged, scaled, turned and mirrored
// with the handles, the photo is saved with its button, the game is quit and started again, and
// the same objects come back in the same stacking, with the text, in the record and on screen.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>

#include <unistd.h>

#include "../ui/UiTestSupport.h"
#include "content/GameContent.h"
#include "core/RecordJson.h"
#include "core/UserData.h"
#include "decoration/DecoreObject.h"
#include "decoration/DecoreSceneController.h"
#include "decoration/PhotoDecoreController.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/SceneQuery.h"
#include "flow/GameManagerData.h"
#include "platform/local/LocalServices.h"
#include "platform/preferences.h"

namespace {

// Sets only the date and the hour; whatever else DateTime holds keeps its default.
DateTime At(int y, int m, int d, int hh) {
    DateTime t;
    t.Year = y, t.Month = m, t.Day = d, t.Hour = hh;
    return t;
}

// One test case can run the game several times here. Launch and Quit bracket a run, while dir_
// lives from SetUp to TearDown, so the second run opens the preference file the first one wrote.
class EditorScenario : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder. The
        // remove_all below clears what an earlier process with the same id may have left.
        dir_ = std::filesystem::temp_directory_path() / ("da_editor_scenario_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        RemoteConfigTargets::ResetToStartup();
    }
    void TearDown() override {
        Quit();
        LocalClock::SetStart(std::nullopt);
        std::filesystem::remove_all(dir_);
    }
    // Begins with Quit, so it may be called with or without a run in progress. The store has to be
    // current before the services are installed, and both exist before the first scene loads. An
    // ASSERT that fails here returns from Launch only; the calling test goes on.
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
        // The services read the engine's time instead of real time: the afterFrame hook below
        // copies Time::time into clock_, so their clock moves only when frames are stepped.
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
    // The order matters. The world quits first, while the store and services its quit handlers may
    // need still exist. Queued work is dropped before the services go, and the current-preferences
    // pointer is cleared before the store it points to is freed. With nothing running it does no
    // harm, so Launch and TearDown call it freely.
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
    void TapAt(glm::vec2 p) {
        world_->Tap(p.x, p.y);
        world_->engine.StepFrames(2);
    }
    void Tap(GameObject* go) {
        ASSERT_TRUE(go);
        // A hidden object fails here by name; otherwise the tap would land on whatever else lies
        // at that point.
        ASSERT_TRUE(go->activeInHierarchy()) << go->name;
        TapAt(SceneQuery::ScreenCentre(go));
    }
    void Tap(const std::string& node) { Tap(SceneQuery::FindNode(node)); }
    // Starts at the object's centre and moves by the given screen offset, where negative y is
    // downwards. For a handle, the start is the handle's own centre.
    void Drag(GameObject* go, glm::vec2 by) {
        ASSERT_TRUE(go);
        const glm::vec2 p = SceneQuery::ScreenCentre(go);
        world_->Drag(p.x, p.y, by.x, by.y, 12);
        world_->engine.StepFrames(2);
    }
    static DecoreSceneController* editor() { return DecoreSceneController::instance.get(); }
    // PlacedObjects runs from back to front, so the last entry is the front-most, which is also
    // the one just placed. Null when the photo is empty.
    static DecoreObject* Top() {
        auto all = editor()->PlacedObjects();
        return all.empty() ? nullptr : all.back();
    }
    // Gives null for a missing object, panel or handle, so the ASSERT in Tap or Drag reports it.
    static GameObject* Handle(DecoreObject* o, const char* name) {
        return o && o->settingUI ? o->settingUI->Find(name) : nullptr;
    }
    static float Degrees(const DecoreObject* o) {
        const glm::quat q = o->transform()->localRotation;
        // For a turn about z alone, z is the sine and w the cosine of half the angle. At 90
        // degrees both are about 0.707, atan2 gives 45 and doubling gives 90. The result can lie
        // beyond 180 either way.
        return glm::degrees(2.0f * std::atan2(q.z, q.w));
    }
    // The photo area's bare corner: a tap there closes every panel.
    void TapEmptyPhoto() {
        const Rect photo = SceneQuery::ScreenRect(SceneQuery::FindNode("//photoWindow"));
        TapAt({photo.x + 30, photo.y + 30});
    }
    UiWorld& world() { return *world_; }

private:
    std::filesystem::path dir_;
    std::atomic<double> clock_{0};
    // Members are destroyed in reverse order, so the world goes before the services and the
    // services before the store, as in Quit.
    std::unique_ptr<platform::PreferenceStore> store_;
    std::unique_ptr<platform::LocalServices> services_;
    std::unique_ptr<UiWorld> world_;
};

// Holds copies, not pointers, because the placed objects are gone once the first run quits.
struct Seen {
    std::string name;
    glm::vec3 position, scale;
    float degrees;
    std::string text;
};

std::vector<Seen> Look() {
    std::vector<Seen> out;
    for (DecoreObject* o : DecoreSceneController::instance->PlacedObjects()) {
        const glm::quat q = o->transform()->localRotation;
        out.push_back({o->gameObject()->name, o->transform()->localPosition(), o->transform()->localScale,
                       glm::degrees(2.0f * std::atan2(q.z, q.w)), o->messageText});
    }
    return out;
}

TEST_F(EditorScenario, APhotoOfADollAStickerAndABubbleComesBackAfterARestart) {
    Launch(At(2026, 12, 24, 10));
    Advance(9.5);
    ASSERT_EQ(Scene(), ScreenType::character) << "a first run opens the dress-up screen";
    GameManagerData::instance->LoadToScene(ScreenType::decore, 0.5f);
    Advance(1.5);
    ASSERT_EQ(Scene(), ScreenType::decore);
    Advance(0.2);
    ASSERT_TRUE(editor());

    // The starter doll from the doll tab, dragged down and to the left, then turned.
    Tap("//cell_1");
    DecoreObject* doll = Top();
    ASSERT_TRUE(doll && doll->isCharacter());
    Advance(0.3);
    // The doll is dragged and tapped through its control image, as its root image takes no
    // raycasts.
    Drag(doll->characterControlImage.get(), {-90, -160});
    Tap(doll->characterControlImage.get());
    // The handles are looked up under settingUI, so the panel must be open before one is dragged.
    ASSERT_TRUE(doll->panelOpen());
    Drag(Handle(doll, "OnRotate"), {-60, -60});
    const float dollTurn = Degrees(doll);
    // A turn of zero would make the comparison after the restart prove nothing.
    EXPECT_NE(dollTurn, 0.0f);

    // A sticker from its tab, dragged right, made smaller and mirrored.
    Tap("//tab_2");
    Tap("//decore_1_4");
    DecoreObject* sticker = Top();
    ASSERT_TRUE(sticker && sticker->decoreId == 1);
    Advance(0.3);
    Drag(sticker->gameObject(), {150, -60});
    Tap(sticker->gameObject());
    Drag(Handle(sticker, "OnScale"), {-50, 50});
    // Size is read from y, since mirroring puts its sign on x.
    EXPECT_LT(sticker->transform()->localScale.y, 1.0f);
    Tap(Handle(sticker, "OnFlip"));
    EXPECT_LT(sticker->transform()->localScale.x, 0.0f);

    // A bubble with typed Chinese text, on top.
    Tap("//tab_3");
    Tap("//decore_2_0");
    DecoreObject* bubble = Top();
    ASSERT_TRUE(bubble && bubble->isBubble());
    Advance(0.3);
    Drag(bubble->gameObject(), {40, 140});
    Tap(bubble->gameObject());
    // Typing goes to the focused field, so the tap must have focused this one first.
    ASSERT_TRUE(bubble->inputText->isFocused());
    world().Type("周末一起去野餐吧");
    TapEmptyPhoto();
    EXPECT_EQ(bubble->messageText, "周末一起去野餐吧");

    const std::vector<Seen> before = Look();
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[0].name, "placed_doll_1");
    EXPECT_EQ(before[1].name, "placed_1_4");
    EXPECT_EQ(before[2].name, "placed_2_0");

    // Saved with its button; the notice says so.
    Tap("//SaveData");
    EXPECT_TRUE(editor()->objSaveNoti->activeSelf());
    // The save has to lower the flag, or leaving would still ask about a photo already stored.
    EXPECT_FALSE(editor()->hasChangeData);
    Advance(1.0);
    Quit();

    // The stored record, then a new start.
    Launch(At(2026, 12, 24, 18));
    UserDecoreData stored;
    // Read before the second run has advanced any time, so this is what the first run left behind.
    ASSERT_EQ(ReadRecordText(UserData::userDecoreImageData.get(), stored).status, RecordTextStatus::Read);
    ImageDecoreDataPtr photo;
    for (const auto& p : stored.listImageDatas)
        if (p && p->imageId == UserData::selectedPhoto) photo = p;
    ASSERT_TRUE(photo);
    ASSERT_EQ(photo->listImageDecoreItems.size(), 3u);
    // The record runs front to back, opposite to Look(): before[2], the bubble, is item 0 and
    // before[0], the doll, is item 2.
    EXPECT_EQ(photo->listImageDecoreItems[0]->messageText, "周末一起去野餐吧") << "front-most first";
    EXPECT_EQ(photo->listImageDecoreItems[1]->decoreId, 1);
    EXPECT_LT(photo->listImageDecoreItems[1]->scaleX, 0.0f) << "the mirror is the sign of the x scale";
    EXPECT_EQ(photo->listImageDecoreItems[2]->characterId, 1);

    Advance(9.5);
    ASSERT_EQ(Scene(), ScreenType::decore) << "a later run opens the home screen";
    Advance(0.2);
    ASSERT_TRUE(editor());
    const std::vector<Seen> after = Look();
    ASSERT_EQ(after.size(), before.size());
    // Both lists run back to front, so comparing by index checks the stacking as well.
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name) << i;
        // Positions come back as the whole units they were stored as.
        EXPECT_EQ(after[i].position.x, std::trunc(before[i].position.x)) << i;
        EXPECT_EQ(after[i].position.y, std::trunc(before[i].position.y)) << i;
        // Scales and turns keep their fractions through the record's text, so they are compared
        // with a small tolerance, unlike the whole-unit positions.
        EXPECT_NEAR(after[i].scale.x, before[i].scale.x, 1e-5f) << i;
        EXPECT_NEAR(after[i].scale.y, before[i].scale.y, 1e-5f) << i;
        EXPECT_NEAR(after[i].degrees, before[i].degrees, 1e-3f) << i;
        EXPECT_EQ(after[i].text, before[i].text) << i;
    }
    DecoreObject* again = Top();
    ASSERT_TRUE(again->isBubble());
    EXPECT_EQ(again->inputText->text(), "周末一起去野餐吧") << "on screen";
    EXPECT_TRUE(again->inputText->gameObject()->activeInHierarchy());
    EXPECT_FALSE(editor()->hasChangeData);
}

}  // namespace
