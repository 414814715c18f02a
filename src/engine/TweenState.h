#pragma once
// Internal state of one tween, owned by the engine's tween list.
#include <functional>

#include "Object.h"
#include "Tween.h"

class GameObject;

struct TweenState {
    Ref<Object> target;
    const Object* targetRaw = nullptr;
    const Object* ownerRaw = nullptr;  // the target's GameObject when the target is a component
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool relative = false;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    std::function<void()> capture;
    std::function<void(float)> apply;
    std::function<void()> onUpdate, onComplete;

    float elapsed = 0;  // time spent in the current cycle, delay included on the first
    int cyclesDone = 0;
    bool started = false;
    bool killed = false;
    bool finished = false;

    void Advance(float dt);
    void Complete();  // jump to the end and complete
};
