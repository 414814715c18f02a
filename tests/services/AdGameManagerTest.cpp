// What the ad code asks of the game manager: the banner background's height from the banner's
// (with the margin the safe area calls for), the banner's side, and a start that happens once.
#include <gtest/gtest.h>

#include <memory>

#include "../core/StoreFixture.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "flow/GameManagerData.h"
#include "services/AdGameLinks.h"

namespace {

struct BannerCase {
    const char* label;
    int safeTop, safeBottom;  // pixels taken by a notch and a home bar
    float scaleFactor;
    float bannerHeight;
    float expected;  // (height + m) * 2 / scale, m = 4 on a full-height safe area, else 8
};

class BannerBackground : public StoreTest, public ::testing::WithParamInterface<BannerCase> {
protected:
    void TearDown() override {
        engine_.reset();
        Screen::Set(1080, 1920);
        GameManagerHooks::Clear();
        StoreTest::TearDown();
    }
    GameManagerData* Manager() {
        engine_ = std::make_unique<Engine>();
        GameObject* root = GameObject::Create("GameManagerData");
        auto* manager = root->AddComponent<GameManagerData>();
        GameObject* top = GameObject::Create("objBannerTop", root);
        GameObject* bottom = GameObject::Create("objBannerBottom", root);
        top->transform()->sizeDelta = {1080, 120};
        bottom->transform()->sizeDelta = {1080, 120};
        manager->objBannerTop = top;
        manager->objBannerBottom = bottom;
        engine_->StepFrames(1);
        return manager;
    }
    std::unique_ptr<Engine> engine_;
};

TEST_P(BannerBackground, TakesItsHeightFromTheBannerAndTheSafeArea) {
    const BannerCase& c = GetParam();
    Screen::Set(1080, 1920, Rect{0, float(c.safeBottom), 1080, float(1920 - c.safeTop - c.safeBottom)});
    GameManagerData* manager = Manager();
    manager->scaleFactor = c.scaleFactor;
    for (bool bottom : {false, true}) {
        manager->isBannerBottom = bottom;
        manager->RefreshHeightBannerBG(c.bannerHeight);
        GameObject* bg = manager->GetCurrentBannerBackground();
        ASSERT_TRUE(bg);
        EXPECT_EQ(bg->name, bottom ? "objBannerBottom" : "objBannerTop");
        EXPECT_FLOAT_EQ(bg->transform()->size().y, c.expected);
        EXPECT_FLOAT_EQ(bg->transform()->size().x, 1080) << "the width stays";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BannerBackground,
                         ::testing::Values(BannerCase{"fullScreen", 0, 0, 1, 50, 108},
                                           BannerCase{"notchAndHomeBar", 100, 100, 1, 50, 116},
                                           BannerCase{"notchOnly", 120, 0, 1, 50, 116},
                                           BannerCase{"halfScale", 0, 0, 0.5f, 50, 216},
                                           BannerCase{"adaptive", 0, 0, 1, 68, 144}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(BannerBackground, TheManagerAnswersTheAdCodeAndStartsTheGameOnce) {
    GameManagerData* manager = Manager();
    ASSERT_EQ(AdGameLinks::GameManager(), manager);
    manager->isBannerBottom = true;
    EXPECT_TRUE(AdGameLinks::GameManager()->AdBannerBottom());
    EXPECT_FALSE(AdGameLinks::GameManager()->AdGameStarted());
    // The app-open ad's failure and then the timer: one start, one session counted.
    AdGameLinks::GameManager()->AdStartGame();
    EXPECT_TRUE(manager->isGameStarted);
    AdGameLinks::GameManager()->AdStartGame();
    engine_->AdvanceSeconds(6);
    EXPECT_EQ(store().GetInt("keyUserSession", -1), 2);
    Destroy(manager->gameObject());
    engine_->StepFrames(1);
    EXPECT_EQ(AdGameLinks::GameManager(), nullptr);
}

}  // namespace
