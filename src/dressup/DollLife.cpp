#include "dressup/DollLife.h"

#include <algorithm>
#include <cmath>

#include "core/DollItemType.h"
#include "dressup/DollImage.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace {

constexpr float kPi = 3.14159265f;
// The feet rest on this line of the 600 x 1100 doll canvas (from its top); the doll breathes and
// squashes about it, so it never slides on the floor.
constexpr float kCanvasHeight = 1100;
constexpr float kFeetY = 1040;

// 0 at both ends of [from, to], 1 in its middle, smooth.
float Bump(float t, float from, float to) {
    if (t <= from || t >= to) return 0;
    return std::sin(kPi * (t - from) / (to - from));
}

}  // namespace

DollPose DollLifeMotion::At(float time, float sinceTap) {
    DollPose pose;
    // In on the rise, out on the fall: a smooth cycle from rest to the top of a breath.
    const float breath = 0.5f - 0.5f * std::cos(2 * kPi * time / kBreathPeriod);
    pose.scaleY = 1 + kBreathDepth * breath;
    if (sinceTap >= 0 && sinceTap < kHopDuration) {
        const float t = sinceTap;
        // Crouch, spring up, land with a little squash, settle.
        const float crouch = Bump(t, 0, 0.1f), stretch = Bump(t, 0.08f, 0.3f), land = Bump(t, 0.4f, kHopDuration);
        const float squash = kHopSquash * (crouch + land) - 0.6f * kHopSquash * stretch;
        pose.scaleY *= 1 - squash;
        pose.scaleX = 1 + 0.5f * squash;  // what it loses in height it gains in width
        pose.lift = kHopHeight * Bump(t, 0.08f, 0.42f);
        if (t >= kHappyEyesFrom && t < kHappyEyesTo) pose.eyes = DollPose::Eyes::happy;
    }
    return pose;
}

BlinkSchedule::BlinkSchedule(uint32_t seed, float start) : state_(seed ? seed : 1u) { next_ = start + Uniform(); }

float BlinkSchedule::Uniform() {
    // xorshift32: small, and the same sequence on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return kMinGap + (kMaxGap - kMinGap) * float(state_ % 10000u) / 10000.0f;
}

bool BlinkSchedule::ClosedAt(float time) {
    while (time >= next_ + kClosed) {
        // One blink in five is a double blink.
        if (!secondOfPair_ && state_ % 5u == 0) {
            secondOfPair_ = true;
            next_ += kClosed + kDoubleGap;
        } else {
            secondOfPair_ = false;
            next_ += kClosed + Uniform();
        }
    }
    return time >= next_;
}

void DollLife::Awake() {
    if (!dollImage) dollImage = Ref<DollImage>(gameObject()->GetComponent<DollImage>());
    // A touch on the doll's skin layer (the whole doll canvas) comes here.
    if (DollImage* view = dollImage.get())
        if (Image* skin = view->listDecoreObjects[static_cast<size_t>(DollItemType::skin)].get())
            skin->raycastTarget = true;
    blinks_ = BlinkSchedule(0x1D0115u, Time::time);
}

void DollLife::OnEnable() { StartCoroutine(PoseEachFrame()); }

void DollLife::OnDisable() {
    StopAllCoroutines();
    Rest();
}

void DollLife::OnDestroy() { Rest(); }

void DollLife::OnPointerClick(PointerEventData&) { Hop(); }

void DollLife::Hop() {
    // A tap in mid-air is let go; one as it lands starts the next hop from the ground.
    const float since = Time::time - hopStart_;
    if (hopStart_ >= 0 && since < DollLifeMotion::kHopDuration * 0.6f) return;
    hopStart_ = Time::time;
}

Task DollLife::PoseEachFrame() {
    for (;;) {
        co_await EndOfFrame();
        PutOn();
    }
}

Image* DollLife::Eyelid() {
    DollImage* view = dollImage.get();
    Image* eye = view ? view->listDecoreObjects[static_cast<size_t>(DollItemType::eye)].get() : nullptr;
    if (!eye) return nullptr;
    GameObject* lid = eyelid_.get();
    if (!lid || lid->parent() != eye->gameObject()) {
        lid = GameObject::Create("eyelid", eye->gameObject());
        lid->transform()->StretchToParent();
        lid->AddComponent<Image>()->raycastTarget = false;
        lid->SetActive(false);
        eyelid_ = Ref<GameObject>(lid);
    }
    return lid->GetComponent<Image>();
}

void DollLife::PutOn() {
    DollImage* view = dollImage.get();
    if (!view || posed_) return;
    RectTransform* t = view->transform();
    const float sinceTap = hopStart_ >= 0 ? Time::time - hopStart_ : -1;
    DollPose pose = DollLifeMotion::At(Time::time, sinceTap);
    // The blinks keep their rhythm through a hop; the smile wins while it lasts.
    if (blinks_.ClosedAt(Time::time) && pose.eyes == DollPose::Eyes::open) pose.eyes = DollPose::Eyes::blink;

    restPosition_ = t->anchoredPosition;
    restScale_ = t->localScale;
    posed_ = true;
    // Scaled about the feet: the pivot moves up by what the scale takes off below it.
    const float height = t->rect().height;
    const float feetBelowPivot = t->pivot.y * height - height * (1 - kFeetY / kCanvasHeight);
    t->localScale = {restScale_.x * pose.scaleX, restScale_.y * pose.scaleY, restScale_.z};
    t->anchoredPosition = restPosition_ + glm::vec2(0, (feetBelowPivot * (pose.scaleY - 1) + pose.lift) * restScale_.y);

    if (pose.eyes != DollPose::Eyes::open) {
        Image* eye = view->listDecoreObjects[static_cast<size_t>(DollItemType::eye)].get();
        if (eye && eye->gameObject()->activeSelf() && eye->sprite) {
            if (Image* lid = Eyelid()) {
                const std::string& style = eye->sprite->name();
                lid->sprite = Sprite::Load(pose.eyes == DollPose::Eyes::happy ? DollLifeMotion::HappyPicture(style)
                                                                              : DollLifeMotion::BlinkPicture(style));
                const int skin = view->listItemId[static_cast<size_t>(DollItemType::skin)];
                const auto* arms = view->armsUIConfig;
                lid->color = arms && skin >= 0 && skin < static_cast<int>(arms->listSkinColors.size())
                                 ? arms->listSkinColors[static_cast<size_t>(skin)]
                                 : Color::white();
                lid->gameObject()->SetActive(lid->sprite != nullptr);
            }
        }
    }
    // Off again before anything of the next frame looks at the doll.
    Ref<DollLife> self(this);
    MainThreadDispatcher::Enqueue([self] {
        if (DollLife* life = self.get()) life->Rest();
    });
}

void DollLife::Rest() {
    if (!posed_) return;
    posed_ = false;
    if (DollImage* view = dollImage.get()) {
        RectTransform* t = view->transform();
        t->anchoredPosition = restPosition_;
        t->localScale = restScale_;
    }
    if (GameObject* lid = eyelid_.get()) lid->SetActive(false);
}
