#pragma once
// The game's content (the real screens) on an engine with a fake device (taps go through the real event system), an
// in-memory store, analytics into a list. The start-up scene makes the game manager and the hub;
// the test then opens the scene it needs itself, so nothing starts behind its back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../core/StoreFixture.h"
#include "../ui/UiTestSupport.h"
#include "content/DollViewPrefab.h"
#include "content/GameContent.h"
#include "core/DollConst.h"
#include "core/UserData.h"
#include "dressup/DollCell.h"
#include "dressup/DollImage.h"
#include "dressup/DollNamePopup.h"
#include "dressup/DollSkinController.h"
#include "dressup/TabScrollDoll.h"
#include "engine/SceneQuery.h"
#include "flow/GameManagerData.h"
#include "platform/analytics.h"
#include "platform/remote_config.h"
#include "ui/CachePopup.h"

class HomeTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        services_ = std::make_unique<platform::LocalEventServices>(events);
        platform::SetCurrentRemoteConfig(&remote);
        world_ = std::make_unique<UiWorld>();
        RegisterGameContent(world_->engine);
        world_->engine.LoadScene(ScreenType::splash);
        Step(2);
        // The test opens scenes itself.
        if (manager()) manager()->CancelInvoke();
    }
    void TearDown() override {
        world_.reset();
        platform::SetCurrentRemoteConfig(nullptr);
        services_.reset();
        GameManagerHooks::Clear();
        StoreTest::TearDown();
    }

    GameManagerData* manager() { return GameManagerData::instance.get(); }
    UiWorld& world() { return *world_; }
    void Step(int frames = 1) { world_->engine.StepFrames(frames); }
    void Seconds(double s) { world_->engine.AdvanceSeconds(s); }
    void Open(int scene) {
        world_->engine.LoadScene(scene);
        Step(2);
    }
    int Scene() { return world_->engine.activeSceneIndex(); }

    // A saved doll, as the dress-up screen adds one.
    DollDecoreDataPtr AddDoll(const std::string& name) {
        auto doll = std::make_shared<DollDecoreData>(UserData::currentCharacterIdCount + 1, name);
        manager()->SaveNewCharacter(doll);
        return doll;
    }

    static GameObject* Node(const std::string& path) { return SceneQuery::FindNode(path); }
    // A tap at the middle of the node, through the event system.
    void Tap(const std::string& path) {
        GameObject* go = Node(path);
        ASSERT_TRUE(go) << path;
        const glm::vec2 p = SceneQuery::ScreenCentre(go);
        world_->Tap(p.x, p.y);
    }

    TabScrollDoll* list() { return TabScrollDoll::instance.get(); }
    DollCell* Cell(int id) { return list() ? list()->GetCellWithId(id) : nullptr; }
    // The names of the cells after the add cell, in their order on screen.
    std::vector<std::string> CellOrder() {
        std::vector<std::string> names;
        GameObject* holder = list() ? list()->cellHolder.get() : nullptr;
        for (int i = 0; holder && i < holder->childCount(); ++i)
            if (GameObject* c = holder->GetChild(i); c->activeSelf()) names.push_back(c->name);
        return names;
    }
    std::string NameShown(int id) {
        DollCell* cell = Cell(id);
        return cell && cell->textName ? cell->textName->text : std::string("(no cell)");
    }
    // A tap on the child `name` of a cell.
    void TapButton(DollCell* cell, const std::string& name) {
        GameObject* go = cell ? cell->gameObject()->Find(name) : nullptr;
        ASSERT_TRUE(go) << name;
        const glm::vec2 p = SceneQuery::ScreenCentre(go);
        world_->Tap(p.x, p.y);
    }
    DollNamePopup* NamePopupOn(CachePopup* holder) {
        return holder ? holder->GetOriginComponent<DollNamePopup>() : nullptr;
    }
    static void Type(DollNamePopup* popup, const std::string& text) {
        if (popup && popup->inputName) popup->inputName->SetText(text);
    }

    platform::MemoryEventList events;
    platform::MemoryRemoteConfig remote;

private:
    std::unique_ptr<platform::LocalEventServices> services_;
    std::unique_ptr<UiWorld> world_;
};
