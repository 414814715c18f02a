#pragma once
// The doll on the dress-up screen looks alive: it breathes (a slow, small rise and fall), blinks
// every few seconds (the eye style's eyelid picture, <eye>_lid, tinted with the skin colour, over
// the eye layer) and gives a small happy hop when tapped, its eyes shut in a smile (<eye>_happy) at
// the top of it.
//
// None of it is part of the doll: the pose is put on just before the frame is drawn and taken off
// again before the next frame's game code runs, so every record, every layer's place, the view's
// transform as the game reads it and every picture the game captures show the doll at rest with its
// eyes open. The motion itself is a plain function of time (DollLifeMotion), the blinking a small
// seeded schedule (BlinkSchedule), both testable without a scene.
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MonoBehaviour.h"

class DollImage;

// Where the doll is at a moment: a scale about its feet and a lift, in canvas units.
struct DollPose {
    enum class Eyes { open, blink, happy };
    float scaleX = 1, scaleY = 1;
    float lift = 0;
    Eyes eyes = Eyes::open;
};

struct DollLifeMotion {
    static constexpr float kBreathPeriod = 3.6f;    // seconds per breath
    static constexpr float kBreathDepth = 0.006f;   // the doll grows this much taller at the top of a breath
    static constexpr float kHopDuration = 0.55f;
    static constexpr float kHopHeight = 30.0f;      // canvas units
    static constexpr float kHopSquash = 0.035f;     // squash before take-off and on landing
    static constexpr float kHappyEyesFrom = 0.12f;  // eyes shut happily through the top of a hop
    static constexpr float kHappyEyesTo = 0.42f;

    // Picture names of the closed eyes of an eye style.
    static std::string BlinkPicture(const std::string& eye) { return eye + "_lid"; }
    static std::string HappyPicture(const std::string& eye) { return eye + "_happy"; }

    // The breathing at `time`, and the hop `sinceTap` seconds after a tap (negative: no hop).
    static DollPose At(float time, float sinceTap);
};

// When the doll blinks: every 2.5 to 5.5 seconds, now and then twice in a row, each blink 0.12 s.
// Seeded, so that a headless run blinks the same way every time; it keeps to its own generator and
// never draws from the game's random numbers.
class BlinkSchedule {
public:
    static constexpr float kMinGap = 2.5f, kMaxGap = 5.5f;
    static constexpr float kClosed = 0.12f;
    static constexpr float kDoubleGap = 0.22f;  // between the two blinks of a double blink

    explicit BlinkSchedule(uint32_t seed = 0x1D0115u, float start = 0);
    // Whether the eyes are shut at `time`; time only goes forward.
    bool ClosedAt(float time);
    float nextBlink() const { return next_; }

private:
    float Uniform();
    uint32_t state_;
    float next_;
    bool secondOfPair_ = false;
};

class DollLife : public MonoBehaviour, public IPointerClickHandler {
public:
    // Set by the builder; found on the same object when left empty.
    Ref<DollImage> dollImage;

    // The happy hop (the tap on the doll lands here).
    void OnPointerClick(PointerEventData& e) override;
    void Hop();

    // Whether the pose is on now (only between the end of a frame and the next frame's start).
    bool posed() const { return posed_; }
    // Takes the pose off at once (nothing to do at rest).
    void Rest();

    // For tests: when the schedule blinks, and when the last hop started (negative: none yet).
    const BlinkSchedule& blinks() const { return blinks_; }
    float lastHop() const { return hopStart_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Task PoseEachFrame();
    void PutOn();
    Image* Eyelid();

    BlinkSchedule blinks_;
    float hopStart_ = -1;
    bool posed_ = false;
    // What the pose replaced, put back exactly by Rest.
    glm::vec2 restPosition_{0, 0};
    glm::vec3 restScale_{1, 1, 1};
    Ref<GameObject> eyelid_;
};
