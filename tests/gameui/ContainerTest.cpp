// The content container and the banner: lifted 150 units over a bottom banner, 250 where the safe
// area is shorter than the screen, left alone under a top banner; placed when it starts and again
// whenever the game manager places the banner.
#include "ShellWorld.h"

namespace {

class Container : public ShellTest {};

TEST_F(Container, SitsClearOfABottomBannerByTheSafeArea) {
    struct Case {
        const char* bannerBottom;
        int safeTop;
        float y;
    };
    const Case cases[] = {{"1", 0, 150}, {"1", 90, 250}, {"0", 0, 0}, {"0", 90, 0}};
    for (const Case& c : cases) {
        remote.document = {{"is_banner_bottom", c.bannerBottom}};
        Start(false, c.safeTop);
        ASSERT_TRUE(manager());
        EXPECT_EQ(manager()->isBannerBottom, c.bannerBottom == std::string("1"));
        // Placed by the manager with the banner (the start-up container was created before that).
        ASSERT_TRUE(manager()->uiContainerSplash);
        EXPECT_FLOAT_EQ(manager()->uiContainerSplash->transform()->localPosition().y, c.y)
            << c.bannerBottom << " " << c.safeTop;
        // Placed when the screen's container started.
        EXPECT_FLOAT_EQ(Node("uiContainer")->transform()->localPosition().y, c.y) << c.bannerBottom << " " << c.safeTop;
    }
}

TEST_F(Container, FollowsTheBannerWhenTheManagerPlacesItAgain) {
    remote.document = {{"is_banner_bottom", "0"}};
    Start();
    GameObject* container = Node("uiContainer");
    container->transform()->SetLocalPosition({0, 37, 0});
    manager()->SetBannerPosition();
    EXPECT_FLOAT_EQ(container->transform()->localPosition().y, 37) << "a top banner leaves it where it is";
    remote.document = {{"is_banner_bottom", "1"}};
    RemoteConfigController* config = GameServiceController::instance->configController();
    config->FetchDataConfig([config](bool ok) { config->UpdateData(ok); });  // as the hub does
    Advance(0.5);
    manager()->SetBannerPosition();
    EXPECT_FLOAT_EQ(container->transform()->localPosition().y, 150);
    EXPECT_FLOAT_EQ(manager()->uiContainerSplash->transform()->localPosition().y, 150);
}

TEST_F(Container, AContainerThatDoesNotPlaceItselfOnStartWaitsForTheManager) {
    remote.document = {{"is_banner_bottom", "1"}};
    Start();
    GameObject* late = build::Fill("lateContainer", Node("TestScreen"));
    auto* c = late->AddComponent<UIContainer>();
    c->UpdateOnStart = false;
    Advance(0.1);
    EXPECT_FLOAT_EQ(late->transform()->localPosition().y, 0);
    manager()->SetBannerPosition();
    EXPECT_FLOAT_EQ(late->transform()->localPosition().y, 150);
}

}  // namespace
