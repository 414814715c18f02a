#pragma once
// Lifts a screen's content panel clear of a banner ad at the bottom of the screen: 150 units up on a
// screen without cut-outs, 250 where a notch or rounded corners take part of the height. With the
// banner at the top the panel stays where the screen put it. It places itself when it starts and
// again whenever the game manager places the banner.
#include "engine/MonoBehaviour.h"

class UIContainer : public MonoBehaviour {
public:
    static constexpr float positionYForBannerBottom = 150.0f;
    static constexpr float positionYForBannerTop = 0.0f;
    // Room for the home bar as well as the banner when the safe area is shorter than the screen.
    static constexpr float positionYForBannerBottomCutOut = 250.0f;

    bool UpdateOnStart = true;

    void UpdatePosition();

protected:
    void Start() override;
};
