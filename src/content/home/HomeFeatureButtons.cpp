// The feature buttons of the home screen's top bar, routed by the scene's button bridge. A button
// whose popup is not built yet is hidden; the others close up from the left.
#include <vector>

#include "content/Widgets.h"
#include "content/home/HomeParts.h"
#include "decoration/DecoreSceneController.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Resources.h"
#include "ui/CachePopup.h"
#include "ui/MainButtonBridge.h"
#include "ui/MainPopupBridge.h"

namespace home {

namespace {

struct Feature {
    const char* name;
    const char* icon;
    const char* caption;
    void (MainButtonBridge::*tap)();
    Ref<CachePopup> MainPopupBridge::*holder;  // none: the button opens a scene, always there
};

const std::vector<Feature>& Features() {
    static const std::vector<Feature> kFeatures = {
        {"OnSigninTapped", "icon_home_signin", "签到", &MainButtonBridge::OnSigninTapped, &MainPopupBridge::popupCacheDaily},
        {"OnStoreTapped", "icon_home_store", "商店", &MainButtonBridge::OnStoreTapped, &MainPopupBridge::popupCacheStore},
        {"OnQuestTapped", "icon_home_quest", "任务", &MainButtonBridge::OnQuestTapped, &MainPopupBridge::popupCacheQuest},
        {"OnSpinTapped", "icon_home_spin", "转盘", &MainButtonBridge::OnSpinTapped, &MainPopupBridge::popupCacheSpin},
        {"OnRewardTapped", "icon_home_gift", "礼物", &MainButtonBridge::OnRewardTapped, &MainPopupBridge::popupCacheFreeGift},
        {"OnWardrobeTapped", "icon_home_wardrobe", "衣橱", &MainButtonBridge::OnWardrobeTapped, &MainPopupBridge::popupCacheWardrobe},
        {"OnGalleryTapped", "icon_home_gallery", "相册", &MainButtonBridge::OnGalleryTapped, &MainPopupBridge::popupCacheGallery},
        {"OnPaintTapped", "icon_home_paint", "绘画", &MainButtonBridge::OnPaintTapped, nullptr},
    };
    return kFeatures;
}

// Whether the popup behind a holder has been built by its screen's issue.
bool PopupBuilt(const CachePopup* holder) { return holder && Resources::Load(holder->resourcePath()) != nullptr; }

}  // namespace

float BuildFeatureButtons(GameObject* bar, MainButtonBridge* buttons, MainPopupBridge* bridge,
                          DecoreSceneController* scene) {
    using namespace theme::home;
    if (!bar || !buttons) return 0;
    const float width = theme::kCanvas.x - 2 * theme::kMargin - kGearRoom;
    GameObject* grid = build::Node("featureButtons", bar, {0, 0}, {width, kFeatureCell.y});
    build::AnchorTop(grid, kTopPadding, -(kGearRoom * 0.5f));
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = kFeatureButton;
    layout->spacing = kFeatureCell - kFeatureButton;
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = kFeatureColumns;
    layout->childAlignment = TextAnchor::UpperLeft;
    // The cells are wider than the buttons: the spare width goes to the left edge.
    layout->padding.left = static_cast<int>((kFeatureCell.x - kFeatureButton.x) * 0.5f);

    int shown = 0;
    for (const Feature& f : Features()) {
        Button* button = build::RoundButton(f.name, grid, f.icon, {0, 0}, kFeatureButton);
        Text* caption = build::Label("Text", button->gameObject(), f.caption, kFeatureCaption,
                                     {0, -(kFeatureButton.y + kFeatureCaptionHeight) * 0.5f},
                                     {kFeatureCell.x, kFeatureCaptionHeight});
        caption->supportRichText = false;
        // Leaving for the gallery or the paint scene asks first about a changed photo.
        if (scene && f.tap == &MainButtonBridge::OnGalleryTapped) {
            build::Bind(button, scene, &DecoreSceneController::OnGalleryTapped);
        } else if (scene && f.tap == &MainButtonBridge::OnPaintTapped) {
            build::Bind(button, scene, &DecoreSceneController::OnPaintTapped);
            GameObject* dot = build::Picture("objPaintNoti", button->gameObject(), theme::sprite::kRedDot, {0, 0},
                                             theme::kBadge)->gameObject();
            RectTransform* t = dot->transform();
            t->anchorMin = t->anchorMax = {1, 1};
            t->anchoredPosition = {-12, -12};
            dot->SetActive(false);
            scene->objPaintNoti = dot;
        } else {
            build::Bind(button, buttons, f.tap);
        }
        const bool available = !f.holder || (bridge && PopupBuilt((bridge->*f.holder).get()));
        button->gameObject()->SetActive(available);
        shown += available;
    }
    const int rows = (shown + kFeatureColumns - 1) / kFeatureColumns;
    const float height = rows == 0 ? 0 : rows * kFeatureCell.y;
    grid->transform()->sizeDelta.y = height;
    return kTopPadding + height;
}

}  // namespace home
