// The framed photo: a white frame, and in it the photo at its picture size shrunk to fit. The
// photo's first child is an empty area the capture stretches over the picture; then the
// background, then decoreView with the placed objects. A scroll of the wheel over the photo
// scales (Shift: turns) the selected object.
#include "content/Widgets.h"
#include "content/home/PhotoEditorParts.h"
#include "decoration/DecoreHolderFit.h"
#include "decoration/DecoreSceneController.h"
#include "engine/EventTrigger.h"
#include "engine/Input.h"
#include "engine/Mask.h"

namespace home {

void BuildPhotoFrame(GameObject* parent, glm::vec2 centre, glm::vec2 size, DecoreSceneController* scene) {
    using namespace theme::editor;
    const glm::vec2 photo = kPhotoSize;
    // The card, its border and the kit panel's shadow margins all fit in `size`.
    const glm::vec2 margins{2 * kFrameBorder + kPanelInset.x + kPanelInset.z, 2 * kFrameBorder + kPanelInset.y + kPanelInset.w};
    const float scale = std::min((size.x - margins.x) / photo.x, (size.y - margins.y) / photo.y);
    const glm::vec2 shown = photo * scale;

    // The kit's panel has its shadow inside its box: the white card is inset, more at the bottom.
    Image* frame = build::Picture("photoFrame", parent, theme::sprite::kPanelWhite,
                                  centre + glm::vec2(0, -(kPanelInset.w - kPanelInset.y) * 0.5f),
                                  shown + margins, false);
    GameObject* window = build::Node("photoWindow", frame->gameObject(), {0, (kPanelInset.w - kPanelInset.y) * 0.5f}, shown);
    auto* fit = window->AddComponent<DecoreHolderFit>();
    fit->photoSize = photo;

    GameObject* holder = build::Node("decoreHolder", window, {0, 0}, photo);
    holder->AddComponent<RectMask2D>();
    fit->holder = holder;
    GameObject::Create("captureArea", holder);
    Image* background = build::ColourBox("backgroundImage", holder, kPhotoBackdrop, {0, 0}, photo, true);
    background->transform()->StretchToParent();
    GameObject* view = build::Fill("decoreView", holder);

    // The wheel over the photo works the selected object, within the handles' limits.
    auto* wheel = holder->AddComponent<EventTrigger>();
    wheel->onScroll.AddListener(scene, [scene](PointerEventData& e) {
        const bool shift = Input::GetKey("Left Shift") || Input::GetKey("Right Shift");
        if (shift) scene->RotateSelectedBy(e.scrollDelta.y * 5.0f);
        else scene->ScaleSelectedBy(e.scrollDelta.y);
    });

    scene->decoreHolder = holder;
    scene->decoreView = view;
    scene->backgroundImage = background;
}

}  // namespace home
