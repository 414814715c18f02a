#pragma once
// The game's real screens on the headless device (an offscreen SDL screen with a software renderer,
// so captures hold real pixels), an in-memory store, analytics into a list, a gallery and a share
// sheet with settable answers. The start-up scene makes the game manager and the hub; the test
// opens the scene it needs itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../core/StoreFixture.h"
#include "content/GameContent.h"
#include "core/DollConst.h"
#include "core/DollUtilities.h"
#include "core/UserData.h"
#include "decoration/ButtonPhotoPreview.h"
#include "decoration/DecorePopup.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/SceneQuery.h"
#include "flow/GameManagerData.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/gallery.h"
#include "platform/remote_config.h"
#include "platform/share.h"
#include "ui/CachePopup.h"
#include "ui/MainPopupBridge.h"

class GalleryWorld : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        services_ = std::make_unique<platform::LocalEventServices>(events);
        platform::SetCurrentRemoteConfig(&remote);
        platform::SetCurrentGallery(&gallery);
        platform::SetCurrentShare(&share);
        std::string error;
        platform::DeviceOptions o;
        o.width = 1080;
        o.height = 1920;
        auto device = platform::CreateHeadlessDevice(o, &error);
        ASSERT_TRUE(device) << error;
        engine_ = std::make_unique<Engine>();
        host_ = std::make_unique<EngineHost>(*engine_, std::move(device));
        host_->drawEveryFrame = false;
        RegisterGameContent(*engine_);
        engine_->LoadScene(ScreenType::splash);
        Step(2);
        // The test opens scenes itself.
        if (manager()) manager()->CancelInvoke();
        UserData::isFirstPlay = false;
    }
    void TearDown() override {
        host_.reset();
        engine_.reset();
        platform::SetCurrentShare(nullptr);
        platform::SetCurrentGallery(nullptr);
        platform::SetCurrentRemoteConfig(nullptr);
        services_.reset();
        StoreTest::TearDown();
    }

    Engine& engine() { return *engine_; }
    EngineHost& host() { return *host_; }
    GameManagerData* manager() { return GameManagerData::instance.get(); }
    MainPopupBridge* bridge() { return manager() ? manager()->mainPopupController.get() : nullptr; }
    void Step(int frames = 1) { engine_->StepFrames(frames); }
    void Seconds(double s) { engine_->AdvanceSeconds(s); }
    void Open(int scene) {
        engine_->LoadScene(scene);
        Step(2);
    }
    int Scene() { return engine_->activeSceneIndex(); }

    // A path from a scene root, or "//name" for the first active object of that name, optionally
    // followed by a path below it ("//PopupAdVideo/content/OnYesTapped").
    static GameObject* Node(const std::string& path) {
        if (path.rfind("//", 0) == 0) {
            const size_t slash = path.find('/', 2);
            if (slash != std::string::npos) {
                GameObject* top = SceneQuery::FindNode(path.substr(0, slash));
                return top ? top->Find(path.substr(slash + 1)) : nullptr;
            }
        }
        return SceneQuery::FindNode(path);
    }
    // A tap at the middle of the node, through the event system (a covered node is not hit).
    void Tap(const std::string& path) {
        GameObject* go = Node(path);
        ASSERT_TRUE(go) << path;
        TapAt(SceneQuery::ScreenCentre(go));
    }
    void Tap(GameObject* go) {
        ASSERT_TRUE(go);
        TapAt(SceneQuery::ScreenCentre(go));
    }
    void TapAt(glm::vec2 p) {
        host_->Inject(platform::InputEvent::Pointer(platform::InputType::PointerDown, p.x, p.y));
        Step();
        host_->Inject(platform::InputEvent::Pointer(platform::InputType::PointerUp, p.x, p.y));
        Step();
    }
    void Drag(glm::vec2 from, glm::vec2 by, int steps = 8) {
        host_->Inject(platform::InputEvent::Pointer(platform::InputType::PointerDown, from.x, from.y));
        Step();
        for (int i = 1; i <= steps; ++i) {
            const glm::vec2 p = from + by * (float(i) / float(steps));
            host_->Inject(platform::InputEvent::Pointer(platform::InputType::PointerMove, p.x, p.y));
            Step();
        }
        const glm::vec2 end = from + by;
        host_->Inject(platform::InputEvent::Pointer(platform::InputType::PointerUp, end.x, end.y));
        Step();
    }
    static bool Visible(const std::string& path) {
        GameObject* go = Node(path);
        return go && go->activeInHierarchy();
    }

    // The gallery as the dress-up screen's gallery button opens it, once its cells are shown.
    DecorePopup* OpenGallery() {
        MainPopupBridge* b = bridge();
        if (!b) return nullptr;
        b->ShowGallery(UserData::hasNewImageData);
        Seconds(1.0);
        CachePopup* holder = b->popupCacheGallery.get();
        return holder ? holder->GetOriginComponent<DecorePopup>() : nullptr;
    }
    void CloseGallery() {
        if (MainPopupBridge* b = bridge())
            if (CachePopup* holder = b->popupCacheGallery.get()) holder->OnHide();
        Seconds(0.5);
    }

    // A photo with one sticker at (x, y) (and a doll when given), put in its slot.
    ImageDecoreDataPtr Photo(int id, int decoreId = 1, int itemId = 0, int dollId = -1) {
        auto& list = manager()->userDecoreData().listImageDatas;
        ImageDecoreDataPtr photo;
        for (auto& p : list)
            if (p && p->imageId == id) photo = p;
        if (!photo) {
            photo = std::make_shared<ImageDecoreData>(id);
            list.push_back(photo);
        }
        auto item = std::make_shared<ImageDecoreItemData>();
        item->decoreId = decoreId;
        item->itemId = itemId;
        item->posY = 200;
        photo->listImageDecoreItems.push_back(item);
        if (dollId != -1) {
            auto doll = std::make_shared<ImageDecoreItemData>();
            doll->characterId = dollId;
            photo->listImageDecoreItems.push_back(doll);
        }
        return photo;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : events.Events())
            if (e.service == "analytics") names.push_back(e.name);
        return names;
    }

    platform::MemoryEventList events;
    platform::MemoryRemoteConfig remote;
    platform::MemoryGallery gallery;
    platform::RecordingShare share;

private:
    std::unique_ptr<platform::LocalEventServices> services_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<EngineHost> host_;
};
