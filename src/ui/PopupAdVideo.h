#pragma once
// A yes/no question before a rewarded video ("watch a video to unlock this?"). The opener sets
// actionYesTapped just before showing it; yes runs that action and closes the question. Hidden any
// way, the popup forgets the action, so a stale one never runs on a later yes.
#include <functional>

#include "engine/MonoBehaviour.h"

class PopupAdVideo : public MonoBehaviour {
public:
    std::function<void()> actionYesTapped;

    // Sets the action and shows the question.
    void Show(std::function<void()> actionYes);
    void OnYesTapped();
    void OnHide();

protected:
    void OnDisable() override;
};
