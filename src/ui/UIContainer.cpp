/*
 * Picks one of two fixed heights for the panel and overwrites its whole local position, so x and z
 * become 0 as well.
 */
#include "ui/UIContainer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "flow/GameManagerData.h"

void UIContainer::Start() {
    if (UpdateOnStart) UpdatePosition();
}

void UIContainer::UpdatePosition() {
    const GameManagerData* manager = GameManagerData::instance.get();
    if (!manager || !manager->isBannerBottom) return;  // a banner at the top leaves the panel alone
    // Half a unit of slack absorbs float rounding: 2339.7 against 2340 still counts as full
    // screen.
    const bool fullScreen = std::fabs(Screen::safeArea.height - float(Screen::height)) < 0.5f;
    transform()->SetLocalPosition({0, fullScreen ? positionYForBannerBottom : positionYForBannerBottomCutOut, 0});
}
