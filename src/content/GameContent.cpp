#include "content/GameContent.h"

#include <fstream>
#include <sstream>

#include "content/Backdrop.h"
#include "content/DecoreCatalog.h"
#include "content/DollCatalog.h"
#include "content/DollViewPrefab.h"
#include "content/SceneCommon.h"
#include "content/Widgets.h"
#include "content/ads/AdOverlayPrefab.h"
#include "content/ads/AdsConfigAsset.h"
#include "content/dressup/DollNamePopupPrefab.h"
#include "content/dressup/DressUpScreen.h"
#include "content/gallery/GalleryContent.h"
#include "content/home/HomeScreen.h"
#include "content/paint/PaintScene.h"
#include "content/ui/ShellPopups.h"
#include "core/DollConst.h"
#include "core/DollUtilities.h"
#include "flow/GameManagerData.h"
#include "core/UserData.h"
#include "dressup/DollImage.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/AudioSource.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/WidgetTweens.h"
#include "platform/paths.h"
#include "services/FacebookController.h"
#include "services/GameServiceController.h"
#include "ui/SoundController.h"
#include "ui/UIContainer.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

GameObject* Panel(const std::string& name, GameObject* parent, bool stretch = true) {
    GameObject* go = GameObject::Create(name, parent);
    if (stretch) go->transform()->StretchToParent();
    return go;
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, int size, glm::vec2 pos,
            glm::vec2 box = {900, 120}, Color color = Color(0.47f, 0.22f, 0.33f, 1.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->anchoredPosition = pos;
    go->transform()->sizeDelta = box;
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

Image* Picture(const std::string& name, GameObject* parent, Color color, glm::vec2 pos, glm::vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->anchoredPosition = pos;
    go->transform()->sizeDelta = size;
    auto* img = go->AddComponent<Image>();
    img->color = color;
    return img;
}

// A picture of the UI kit, drawn nine-sliced so it stretches to any box.
Image* KitPicture(const std::string& name, GameObject* parent, const char* sprite, glm::vec2 pos, glm::vec2 size) {
    Image* img = Picture(name, parent, Color(1, 1, 1, 1), pos, size);
    img->SetSprite(sprite);
    img->type = Image::Type::Sliced;
    return img;
}

Button* MakeButton(const std::string& name, GameObject* parent, const std::string& caption, glm::vec2 pos,
                   std::function<void()> onClick, const char* sprite = "ui_button_pink") {
    Image* img = KitPicture(name, parent, sprite, pos, {520, 150});
    auto* b = img->gameObject()->AddComponent<Button>();
    b->onClick.AddListener(std::move(onClick));
    Text* t = Label("Text", img->gameObject(), caption, 54, {0, 6}, {500, 130}, Color(1, 1, 1, 1));
    t->fontStyle = FontStyle::Bold;
    return b;
}

// The logo lockup (letters, ribbon and sparkle drawn as one picture), `width` wide.
Image* Logo(const std::string& name, GameObject* parent, glm::vec2 pos, float width) {
    Image* img = build::Picture(name, parent, theme::sprite::kLogo, pos, {width, width * theme::kLogoAspect});
    img->raycastTarget = false;
    return img;
}

// The start-up scene: the long-lived objects and the popups the game manager shows everywhere.
void BuildSplashScene() {
    // The service hub comes first so that the manager finds it when the game starts.
    GameObject* hub = GameObject::Create("GameServiceController");
    auto* service = hub->AddComponent<GameServiceController>();
    // Release configuration: the configured ad identifiers and no debug lines.
    service->gameConfig.adsConfig.enableTestID = false;
    AdsConfigAsset::Load(service->gameConfig, service->appOpenAdUnitId);
    // Ads draw above everything, in every scene.
    AdOverlayPrefab::Build();

    GameObject::Create("FacebookController")->AddComponent<FacebookController>();

    // The one sound player, kept across scenes: it exists before any popup registers its buttons.
    GameObject* soundObject = GameObject::Create("SoundController");
    auto* effects = soundObject->AddComponent<AudioSource>(AudioSource::Role::Effects);
    auto* music = soundObject->AddComponent<AudioSource>(AudioSource::Role::Music);
    auto* sound = soundObject->AddComponent<SoundController>();
    sound->listAudios = {AudioClip{"click"}, AudioClip{"reward"}};
    sound->listMusics = {AudioClip{"music_home"}, AudioClip{"music_dressup"}};
    sound->audioSource = effects;
    sound->audioSourceMusic = music;
    // The settings and the language list, for every scene's gear.
    RegisterShellPopups();

    GameObject* root = GameObject::Create("GameManagerData");
    auto* manager = root->AddComponent<GameManagerData>();
    root->AddComponent<Canvas>()->sortingOrder = 100;  // its popups draw above every scene
    root->transform()->sizeDelta = {1080, 1920};
    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<Canvas>();
    canvasObject->transform()->StretchToParent();

    // The start-up screen itself goes with scene 0; the manager's canvas stays for the run.
    GameObject* splash = GameObject::Create("SplashScreen");
    splash->AddComponent<Canvas>();
    splash->transform()->sizeDelta = {1080, 1920};
    Backdrop::Add(splash);
    // The name as a drawn lockup; it settles in with a small overshoot as the game starts.
    Image* logo = Logo("imgLogo", splash, theme::kSplashLogoAt, theme::kSplashLogoWidth);
    logo->transform()->localScale = {theme::kSplashLogoFrom, theme::kSplashLogoFrom, 1};
    logo->color.a = 0;
    DOScale(logo->transform(), 1.0f, theme::kSplashLogoEntrance).SetEase(Ease::OutBack);
    DOFade(logo, 1.0f, theme::kSplashLogoEntrance * 0.6f).SetEase(Ease::OutQuad);

    const Color bannerColor(1.0f, 0.9f, 0.93f, 1.0f);
    GameObject* bannerTop = Picture("objBannerTop", canvasObject, bannerColor, {0, 900}, {1080, 120})->gameObject();
    GameObject* bannerBottom = Picture("objBannerBottom", canvasObject, bannerColor, {0, -900}, {1080, 120})->gameObject();
    // They only sit behind a banner ad; the scene's controls under them stay reachable.
    bannerTop->GetComponent<Image>()->raycastTarget = false;
    bannerBottom->GetComponent<Image>()->raycastTarget = false;
    // Against the screen's edge: the manager sets their height from the banner's.
    build::TopStrip(bannerTop, 120);
    build::BottomStrip(bannerBottom, 120);
    bannerTop->SetActive(false);
    bannerBottom->SetActive(false);
    manager->objBannerTop = bannerTop;
    manager->objBannerBottom = bannerBottom;
    manager->uiContainerSplash = Panel("uiContainerSplash", canvasObject)->AddComponent<UIContainer>();

    // Loading popup: background, doll, tip and the fill bar.
    GameObject* loading = Panel("objPopupLoading", canvasObject);
    Image* dimmer = loading->AddComponent<Image>();
    dimmer->color = Color(1.0f, 0.93f, 0.95f, 1.0f);
    Image* background = Picture("imageBackground", loading, Color(1, 1, 1, 1), {0, 0}, {1080, 1920});
    background->raycastTarget = false;
    GameObject* dollHolder = GameObject::Create("characterImage", loading);
    dollHolder->transform()->anchoredPosition = {0, 150};
    if (GameObject* dollRoot = DollViewPrefab::Build(dollHolder)) manager->characterImage = DollViewPrefab::ViewOf(dollRoot);
    KitPicture("barBackground", loading, "ui_progress_track", {0, -700}, {820, 60});
    Image* bar = Picture("imageLoadingProcess", loading, Color(0.96f, 0.45f, 0.62f, 1), {0, -700}, {790, 34});
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0;
    manager->imageLoadingProcess = bar;
    manager->imageBackground = background;
    // The name, small, between the doll and the bar.
    Logo("imgLogo", loading, theme::kLoadingLogoAt, theme::kLoadingLogoWidth);
    // The tip sits on a soft white card so that it reads over every loading picture.
    Image* tipCard = build::Picture("tipBackground", loading, theme::sprite::kPanelWhite, {0, -815}, {1000, 170});
    tipCard->color.a = 0.88f;
    manager->txtTip = Label("txtTip", loading, "", 44, {0, -815}, {940, 150}, theme::kInk);
    manager->objPopupLoading = loading;
    loading->SetActive(false);

    // Coin reward popup.
    GameObject* coin = KitPicture("objPopupCoinReward", canvasObject, "ui_panel_cream", {0, 0}, {760, 560})->gameObject();
    KitPicture("imgCoin", coin, "ui_coin", {-150, 110}, {140, 140})->type = Image::Type::Simple;
    manager->txtCoinRewardValue = Label("txtCoinRewardValue", coin, "0", 88, {80, 110}, {360, 140});
    manager->txtCoinRewardValue->fontStyle = FontStyle::Bold;
    MakeButton("OnCloseCoinReward", coin, "好的", {0, -140}, [coin] { coin->SetActive(false); });
    manager->objPopupCoinReward = coin;
    coin->SetActive(false);

    // Item-received popup with its try button.
    GameObject* item = KitPicture("objPopupReceiveItem", canvasObject, "ui_panel_cream", {0, 0}, {800, 900})->gameObject();
    KitPicture("cellIcon", item, "ui_cell_item", {0, 120}, {400, 400});
    manager->imageIconPopupReceiveItem = Picture("imageIconPopupReceiveItem", item, Color(1, 1, 1, 1), {0, 120}, {360, 360});
    Label("txtReceived", item, "获得新物品!", 60, {0, 380})->fontStyle = FontStyle::Bold;
    manager->objButtonTryItem =
        MakeButton("OnTryItemTapped", item, "试穿", {0, -180}, [] {
            if (GameManagerData::instance) GameManagerData::instance->OnTryItemTapped();
        })->gameObject();
    MakeButton("OnCloseReceiveItem", item, "关闭", {0, -340}, [item] { item->SetActive(false); }, "ui_button_violet");
    manager->objPopupReceiveItem = item;
    item->SetActive(false);

    manager->textListTips = ReadFile(platform::DataDir() + "/" + GameContent::TipsFileName());
    const DollCatalog& catalog = DollCatalog::Get();
    manager->premiumCharacters.assign(catalog.premiumCharacters.begin(), catalog.premiumCharacters.end());
    manager->premiumSkin = &catalog.premiumSkin;
}

}  // namespace

const char* GameContent::TipsFileName() { return "tips.txt"; }

void RegisterGameContent(Engine& engine) {
    if (DollCatalog::Get().premiumCharacters.empty()) DollCatalog::Load(platform::DataDir());
    if (DecoreCatalog::Get().imageDecoreConfig.backgrounds.empty()) DecoreCatalog::Load(platform::DataDir());
    DollViewPrefab::Register();
    DollNamePopupPrefab::Register();
    RegisterHomeContent();
    RegisterGalleryContent();
    engine.RegisterScene(ScreenType::splash, BuildSplashScene);
    engine.RegisterScene(ScreenType::character, BuildDressUpScene);
    engine.RegisterScene(ScreenType::home, BuildHomeScene);
    engine.RegisterScene(ScreenType::paint, BuildPaintScene);
}
