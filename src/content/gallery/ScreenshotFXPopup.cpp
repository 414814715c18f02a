// "Popups/ScreenshotFX": the white flash and the picture on a card, for a moment after a picture.
#include "content/Widgets.h"
#include "content/gallery/GalleryContent.h"
#include "decoration/ScreenshotFX.h"

GameObject* BuildScreenshotFX(GameObject* parent) {
    using namespace theme::gallery;
    GameObject* root = build::Fill("ScreenshotFX", parent);
    root->SetActive(false);
    // Neither the flash nor the card takes a touch: the screen under them goes on.
    Image* white = build::ColourBox("flash", root, theme::kWhite, {0, 0}, {0, 0});
    white->transform()->StretchToParent();
    Image* card = build::Picture("content", root, theme::sprite::kPanelWhite, {0, 60}, kFlashCard);
    Image* picture = build::ColourBox("targetImage", card->gameObject(), theme::kWhite, {0, 0}, kFlashPicture);
    picture->raycastTarget = false;

    auto* popup = root->AddComponent<AnimationPopup>();
    popup->content = Ref<RectTransform>(card->transform());
    popup->animationType = PopupAnimationType::scale;
    popup->showInterOnShow = false;
    auto* fx = root->AddComponent<ScreenshotFX>();
    fx->targetImage = Ref<Image>(picture);
    fx->flash = Ref<Image>(white);
    return root;
}
