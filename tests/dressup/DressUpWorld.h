#pragma once
// The whole game started headless on an in-memory store, run up to the dress-up screen, with a
// device host so that taps and keys go through the real event system. The store carries over
// between launches like a device's.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../core/StoreFixture.h"
#include "../ui/UiTestSupport.h"
#include "content/DollCatalog.h"
#include "content/GameContent.h"
#include "core/DollItemType.h"
#include "core/UserData.h"
#include "dressup/DollDecoreController.h"
#include "dressup/DollDecorePage.h"
#include "dressup/DollImage.h"
#include "dressup/DollSkinController.h"
#include "dressup/ItemButton.h"
#include "engine/SceneQuery.h"
#include "engine/ScrollRect.h"
#include "flow/GameManagerData.h"
#include "platform/analytics.h"
#include "platform/paths.h"
#include "platform/remote_config.h"

inline size_t At(DollItemType t) { return static_cast<size_t>(t); }
inline int Id(DollItemType t) { return static_cast<int>(t); }

class DressUpWorld : public StoreTest {
protected:
    static void SetUpTestSuite() { DollCatalog::Load(platform::DataDir()); }

    void SetUp() override {
        StoreTest::SetUp();
        services_ = std::make_unique<platform::LocalEventServices>(events);
        platform::SetCurrentRemoteConfig(&remote);
    }
    void TearDown() override {
        world_.reset();
        platform::SetCurrentRemoteConfig(nullptr);
        services_.reset();
        GameManagerHooks::Clear();
        LocalClock::SetStart(std::nullopt);
        StoreTest::TearDown();
    }

    // A run of the app up to the dress-up screen: a first run goes there by itself, a later run
    // lands on the home screen and is sent there.
    void Launch() {
        world_.reset();
        world_ = std::make_unique<UiWorld>();
        world_->host->drawEveryFrame = false;
        DateTime now;
        now.Year = 2026, now.Month = 12, now.Day = 24, now.Hour = 10;
        LocalClock::SetStart(now);
        RegisterGameContent(world_->engine);
        if (beforeStart) beforeStart();
        world_->engine.LoadScene(0);
        Advance(11);
        if (world_->engine.activeSceneIndex() != 1) {
            manager()->LoadSceneCharacterDecore();
            Advance(2);
        }
        ASSERT_EQ(world_->engine.activeSceneIndex(), 1);
        ASSERT_TRUE(controller());
    }
    // Opens the dress-up screen again on `doll` (a listed doll: editing it), as a doll cell does.
    void Edit(const DollDecoreDataPtr& doll) {
        manager()->SetSelectedCharacter(doll);
        manager()->LoadSceneCharacterDecore();
        Advance(2);
        ASSERT_EQ(world_->engine.activeSceneIndex(), 1);
        ASSERT_TRUE(controller());
    }
    int Scene() { return world_->engine.activeSceneIndex(); }
    void Advance(double seconds) { world_->engine.AdvanceSeconds(seconds); }
    void Frames(int n = 1) { world_->Step(n); }
    UiWorld& world() { return *world_; }

    GameManagerData* manager() { return GameManagerData::instance.get(); }
    DollSkinController* controller() { return DollSkinController::instance.get(); }
    DollDecoreController* bar() {
        return manager() ? dynamic_cast<DollDecoreController*>(manager()->decoreController.get()) : nullptr;
    }
    DollImage* doll() { return controller() ? controller()->characterImage.get() : nullptr; }
    const DollCatalog& catalog() { return DollCatalog::Get(); }

    static GameObject* Node(const std::string& name) { return SceneQuery::FindNode("//" + name); }
    // The first object of that name under `root`, at any depth.
    static GameObject* Under(GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        for (int i = 0; i < root->childCount(); ++i) {
            GameObject* c = root->GetChild(i);
            if (c->name == name) return c;
            if (GameObject* f = Under(c, name)) return f;
        }
        return nullptr;
    }
    // A tap at the node's middle through the event system (a covered node is not hit).
    void Tap(const std::string& name) {
        GameObject* go = Node(name);
        ASSERT_TRUE(go) << name;
        TapObject(go);
    }
    void TapObject(GameObject* go) {
        ASSERT_TRUE(go);
        const glm::vec2 p = SceneQuery::ScreenCentre(go);
        world_->Tap(p.x, p.y);
        Frames(2);
    }
    // Opens a category's tab, scrolling the strip to it first as a player would.
    void OpenTab(int index) {
        DollDecoreController* b = bar();
        ASSERT_TRUE(b);
        b->ScrollTabIntoView(index);
        Frames(1);
        Tap("tab_" + std::to_string(index));
        ASSERT_EQ(b->lastDecoreIndex, index);
    }
    ItemButton* Item(int decoreId, int itemId) {
        GameObject* go = Node("item_" + std::to_string(decoreId) + "_" + (itemId < 0 ? std::string("none") : std::to_string(itemId)));
        return go ? go->GetComponent<ItemButton>() : nullptr;
    }
    DollDecorePage* Page(int decoreId) {
        DollDecoreController* b = bar();
        GameObject* page = b ? b->GetScrollItemWithDecoreId(decoreId) : nullptr;
        return page ? page->GetComponent<DollDecorePage>() : nullptr;
    }
    // Taps an item on its page, scrolling the page so the cell is in view.
    void TapItem(int decoreId, int itemId) {
        if (!bar() || bar()->lastDecoreIndex != decoreId) OpenTab(decoreId);
        ItemButton* b = Item(decoreId, itemId);
        ASSERT_TRUE(b) << decoreId << "/" << itemId;
        ASSERT_TRUE(b->gameObject()->activeInHierarchy()) << decoreId << "/" << itemId;
        ScrollIntoView(b->gameObject());
        Tap(b->gameObject()->name);
    }
    // Scrolls the page that holds `cell` so the whole cell is in its viewport.
    void ScrollIntoView(GameObject* cell) {
        ScrollRect* scroll = cell->GetComponentInParent<ScrollRect>();
        if (!scroll || !scroll->content || !scroll->viewport) return;
        RectTransform* view = scroll->viewport.get();
        glm::vec3 c[4];
        cell->transform()->GetWorldCorners(c);
        const float bottom = view->InverseTransformPoint(c[0]).y, top = view->InverseTransformPoint(c[1]).y;
        const Rect r = view->rect();
        float dy = 0;
        if (bottom < r.yMin()) dy = r.yMin() - bottom + 4;
        else if (top > r.yMax()) dy = r.yMax() - top - 4;
        scroll->StopMovement();
        scroll->content->anchoredPosition.y += dy;
        Frames(1);
    }
    // The first item of a category obtained this way, or -1.
    int FirstItem(int decoreId, ItemConditionType condition) {
        const ListSpriteData* list = catalog().decoreConfig.GetList(decoreId);
        for (int k = 0; list && k < list->Count(); ++k)
            if (list->GetCondition(k) == condition) return k;
        return -1;
    }
    std::string Shown(DollItemType t) {
        const Image* layer = doll()->listDecoreObjects[At(t)].get();
        if (!layer || !layer->gameObject()->activeSelf() || !layer->sprite) return "";
        return layer->sprite->name();
    }
    int EventCount(const std::string& name) { return events.Count("analytics", name); }

    std::function<void()> beforeStart;  // runs after the game's content is registered
    platform::MemoryEventList events;
    platform::MemoryRemoteConfig remote;

private:
    std::unique_ptr<platform::LocalEventServices> services_;
    std::unique_ptr<UiWorld> world_;
};
