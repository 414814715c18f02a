#pragma once
// The photo editor (scene 2) on the real screens: the home fixture's game on an in-memory store,
// with helpers to reach the controller, the placed objects, the pickers and the keys.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../home/HomeFixture.h"
#include "content/DecoreCatalog.h"
#include "core/RecordJson.h"
#include "decoration/DecoreItemButton.h"
#include "decoration/DecoreObject.h"
#include "decoration/DecoreSceneController.h"
#include "decoration/PhotoDecoreController.h"
#include "dressup/ColorPickerPanel.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"

class EditorTest : public HomeTest {
protected:
    DecoreSceneController* editor() { return DecoreSceneController::instance.get(); }
    PhotoDecoreController* bar() {
        return manager() ? dynamic_cast<PhotoDecoreController*>(manager()->decoreController.get()) : nullptr;
    }
    const DecoreItemConfigScriptable& catalog() { return DecoreCatalog::Get().imageDecoreConfig; }

    // Scene 2, settled: the tab bar has opened its tabs.
    void OpenEditor() {
        Open(ScreenType::decore);
        Seconds(0.1);
        ASSERT_TRUE(editor());
    }
    // Leaves through a scene reload and opens the editor again.
    void Reopen() {
        manager()->LoadToScene(ScreenType::decore, 0.2f);
        Seconds(1.0);
        ASSERT_TRUE(editor());
        Seconds(0.1);
    }

    std::vector<DecoreObject*> Placed() { return editor() ? editor()->PlacedObjects() : std::vector<DecoreObject*>{}; }
    DecoreObject* Top() {
        auto all = Placed();
        return all.empty() ? nullptr : all.back();
    }
    // The names of the placed objects, back-most first.
    std::vector<std::string> Stacking() {
        std::vector<std::string> names;
        for (DecoreObject* o : Placed()) names.push_back(o->gameObject()->name);
        return names;
    }

    // A tap, a drag, a press: through the event system at screen points.
    void TapAt(glm::vec2 p) { world().Tap(p.x, p.y); }
    void TapNode(GameObject* go) {
        ASSERT_TRUE(go);
        TapAt(SceneQuery::ScreenCentre(go));
    }
    void DragFrom(glm::vec2 from, glm::vec2 by, int steps = 10) { world().Drag(from.x, from.y, by.x, by.y, steps); }
    static glm::vec2 Centre(const GameObject* go) { return SceneQuery::ScreenCentre(go); }
    static glm::vec2 Centre(const DecoreObject* o) {
        const glm::vec3 p = o->transform()->position();
        return {p.x + 540.0f, p.y + 960.0f};  // world to screen on the 1080 x 1920 test screen
    }
    // A handle of the object's open panel.
    static GameObject* Handle(DecoreObject* o, const std::string& name) {
        GameObject* panel = o ? o->settingUI.get() : nullptr;
        return panel ? panel->Find(name) : nullptr;
    }
    void Key(const std::string& name) { world().Key(name); }
    // The wheel over a point, `steps` away from the player (positive) or towards.
    void Wheel(glm::vec2 at, float steps) {
        platform::InputEvent e = platform::InputEvent::Pointer(platform::InputType::Wheel, at.x, at.y);
        e.dy = steps;
        world().host->Inject(e);
        Step();
    }
    // A key held while another is pressed (Ctrl+Z).
    void Chord(const std::string& held, const std::string& key) {
        world().host->Inject(platform::InputEvent::Key(platform::InputType::KeyDown, held));
        world().Key(key);
        world().host->Inject(platform::InputEvent::Key(platform::InputType::KeyUp, held));
        Step();
    }

    // A picker entry, its page opened first.
    DecoreItemButton* Entry(int decoreId, int itemId) {
        const int tab = PhotoDecoreController::TabOfCategory(decoreId);
        if (bar() && bar()->lastDecoreIndex != tab) {
            bar()->OnDecoreTabClicked(tab);
            Step();
        }
        GameObject* go = Node("//decore_" + std::to_string(decoreId) + "_" + std::to_string(itemId));
        return go ? go->GetComponent<DecoreItemButton>() : nullptr;
    }
    // The first catalogue entry of a category with the given condition (-1 when there is none).
    int FirstEntry(int decoreId, ItemConditionType condition) {
        for (int i = 0; i < catalog().Count(decoreId); ++i)
            if (catalog().GetCondition(decoreId, i) == condition) return i;
        return -1;
    }

    ImageDecoreDataPtr StoredPhoto(int imageId) {
        UserDecoreData stored;
        ReadRecordText(UserData::userDecoreImageData.get(), stored);
        for (const auto& p : stored.listImageDatas)
            if (p && p->imageId == imageId) return p;
        return nullptr;
    }

    static float Degrees(const DecoreObject* o) {
        const glm::quat q = o->transform()->localRotation;
        return glm::degrees(2.0f * std::atan2(q.z, q.w));
    }
};
