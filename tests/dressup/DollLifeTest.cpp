// The living doll of the dress-up screen: the motion as plain functions of time, the seeded blink
// schedule, and the component on a doll view: the pose is on only while a frame is drawn, so game
// code, records, layer places and captures always see the doll at rest with its eyes open.
#include <cmath>
#include <vector>

#include "DressupFixture.h"
#include "dressup/DollLife.h"
#include "engine/Capture.h"
#include "engine/MonoBehaviour.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "platform/device.h"

namespace {

using T = DollItemType;

// ---- motion ---------------------------------------------------------------------------------------

TEST(DollLifeMotion, BreathesSlowlyAndSmallFromRestToTheTopOfABreath) {
    const float p = DollLifeMotion::kBreathPeriod;
    struct Case {
        float time;
        float scaleY;
    } cases[] = {{0, 1.0f}, {p / 2, 1.0f + DollLifeMotion::kBreathDepth}, {p, 1.0f}, {p * 1.25f, 1.0f + DollLifeMotion::kBreathDepth / 2}};
    for (const Case& c : cases) {
        const DollPose pose = DollLifeMotion::At(c.time, -1);
        EXPECT_NEAR(pose.scaleY, c.scaleY, 1e-5f) << c.time;
        EXPECT_EQ(pose.scaleX, 1.0f);
        EXPECT_EQ(pose.lift, 0.0f);
        EXPECT_EQ(pose.eyes, DollPose::Eyes::open);
    }
    // Small: well under a hundredth of the doll's height at any moment.
    for (float t = 0; t < 2 * p; t += 0.05f) {
        EXPECT_LE(DollLifeMotion::At(t, -1).scaleY, 1.01f);
        EXPECT_GE(DollLifeMotion::At(t, -1).scaleY, 1.0f);
    }
}

TEST(DollLifeMotion, AHopCrouchesRisesSmilesLandsAndEnds) {
    const float rest = 0;  // the breath at time 0 is at rest, so only the hop shows
    const DollPose crouch = DollLifeMotion::At(rest, 0.05f);
    EXPECT_LT(crouch.scaleY, 1.0f);
    EXPECT_GT(crouch.scaleX, 1.0f) << "what it loses in height it gains in width";
    float highest = 0;
    for (float t = 0; t < DollLifeMotion::kHopDuration; t += 0.01f) highest = std::max(highest, DollLifeMotion::At(rest, t).lift);
    EXPECT_NEAR(highest, DollLifeMotion::kHopHeight, 0.5f);
    EXPECT_EQ(DollLifeMotion::At(rest, 0.25f).eyes, DollPose::Eyes::happy);
    EXPECT_EQ(DollLifeMotion::At(rest, 0.05f).eyes, DollPose::Eyes::open);
    const DollPose after = DollLifeMotion::At(rest, DollLifeMotion::kHopDuration + 0.01f);
    EXPECT_EQ(after.lift, 0.0f);
    EXPECT_EQ(after.scaleY, 1.0f);
    EXPECT_EQ(after.eyes, DollPose::Eyes::open);
}

TEST(BlinkSchedule, BlinksEveryFewSecondsTheSameWayEveryRun) {
    BlinkSchedule a(7), b(7), other(8);
    std::vector<float> starts, otherStarts;
    bool was = false, otherWas = false;
    int closedFrames = 0;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        const float t = frame / 60.0f;
        const bool closed = a.ClosedAt(t);
        EXPECT_EQ(closed, b.ClosedAt(t)) << t;
        if (closed && !was) starts.push_back(t);
        closedFrames += closed;
        was = closed;
        const bool o = other.ClosedAt(t);
        if (o && !otherWas) otherStarts.push_back(t);
        otherWas = o;
    }
    ASSERT_GE(starts.size(), 20u) << "two minutes hold many blinks";
    EXPECT_NE(starts, otherStarts) << "another seed, another rhythm";
    int doubles = 0;
    for (size_t k = 1; k < starts.size(); ++k) {
        const float gap = starts[k] - starts[k - 1];
        const bool isDouble = gap < BlinkSchedule::kMinGap;
        doubles += isDouble;
        if (isDouble) {
            EXPECT_NEAR(gap, BlinkSchedule::kClosed + BlinkSchedule::kDoubleGap, 0.05f);
        } else {
            EXPECT_LE(gap, BlinkSchedule::kMaxGap + BlinkSchedule::kClosed + 0.05f);
        }
    }
    EXPECT_GE(doubles, 1) << "now and then twice in a row";
    EXPECT_LT(doubles * 2, int(starts.size()));
    // Each blink is brief: about 0.12 s, seven or eight frames at 60 a second.
    EXPECT_NEAR(double(closedFrames) / starts.size(), BlinkSchedule::kClosed * 60, 1.5);
}

// ---- the component on a doll view ------------------------------------------------------------------

// What game code sees of the doll, frame by frame (an Update, like any screen's).
class DollProbe : public MonoBehaviour {
public:
    Ref<DollImage> doll;
    Ref<DollLife> life;
    struct Seen {
        glm::vec2 position;
        glm::vec3 scale;
        bool lidShown;
        bool posed;
        CategoryArray selection, order;
    };
    std::vector<Seen> seen;

protected:
    void Update() override {
        DollImage* d = doll.get();
        DollLife* l = life.get();
        if (!d || !l) return;
        GameObject* eye = d->listDecoreObjects[At(T::eye)]->gameObject();
        GameObject* lid = eye->Find("eyelid");
        seen.push_back({d->transform()->anchoredPosition, d->transform()->localScale, lid && lid->activeInHierarchy(),
                        l->posed(), d->listItemId, d->GetSortOrder()});
    }
};

class DollLifeTest : public DressupTest {
protected:
    DollImage* LivingDoll(CategoryArray outfit = DollDecoreData::DEFAULT_SELECTED_ITEM_ID) {
        DollImage* doll = NewDoll();
        doll->UpdateSkinWithData(outfit, Color::white(), &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
        life_ = doll->gameObject()->AddComponent<DollLife>();
        probe_ = GameObject::Create("probe")->AddComponent<DollProbe>();
        probe_->doll = Ref<DollImage>(doll);
        probe_->life = Ref<DollLife>(life_);
        return doll;
    }
    GameObject* Lid(DollImage* doll) { return doll->listDecoreObjects[At(T::eye)]->gameObject()->Find("eyelid"); }

    DollLife* life_ = nullptr;
    DollProbe* probe_ = nullptr;
};

TEST_F(DollLifeTest, TheDollIsPosedOnlyForDrawingAndGameCodeAlwaysSeesItAtRest) {
    CategoryArray outfit = DollDecoreData::DEFAULT_SELECTED_ITEM_ID;
    outfit[At(T::eye)] = 3;
    outfit[At(T::dress)] = 2;
    outfit[At(T::insideshirt)] = -1;
    DollImage* doll = LivingDoll(outfit);
    const CategoryArray selection = doll->listItemId;
    const CategoryArray order = doll->GetSortOrder();
    const glm::vec2 restPosition = doll->transform()->anchoredPosition;
    const glm::vec3 restScale = doll->transform()->localScale;

    int posedFrames = 0, blinkFrames = 0, lifted = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        EndFrame();
        // Between frames, where the frame is drawn, the pose is on.
        ASSERT_TRUE(life_->posed());
        ++posedFrames;
        if (doll->transform()->anchoredPosition != restPosition || doll->transform()->localScale != restScale) ++lifted;
        if (GameObject* lid = Lid(doll); lid && lid->activeSelf()) {
            ++blinkFrames;
            ASSERT_TRUE(lid->GetComponent<Image>()->sprite);
            EXPECT_EQ(lid->GetComponent<Image>()->sprite->name(), "eye_03_lid");
            // Tinted with the skin colour, like the arms.
            EXPECT_EQ(lid->GetComponent<Image>()->color, catalog().armsUIConfig.listSkinColors[0]);
        }
    }
    EXPECT_GT(lifted, posedFrames / 2) << "it breathes";
    EXPECT_GT(blinkFrames, 0) << "eight seconds hold a blink";
    ASSERT_EQ(probe_->seen.size(), size_t(posedFrames));
    for (const DollProbe::Seen& s : probe_->seen) {
        EXPECT_FALSE(s.posed);
        EXPECT_FALSE(s.lidShown);
        EXPECT_EQ(s.position, restPosition);
        EXPECT_EQ(s.scale, restScale);
        EXPECT_EQ(s.selection, selection);
        EXPECT_EQ(s.order, order);
    }
    // The feet stay on the floor as it breathes: the scale is about them, not about the middle.
    const RectTransform* t = doll->transform();
    const float feetBelowPivot = t->pivot.y * t->rect().height - t->rect().height * (60.0f / 1100.0f);
    const float feet = t->anchoredPosition.y - feetBelowPivot * t->localScale.y;
    EXPECT_NEAR(feet, restPosition.y - feetBelowPivot * restScale.y, 1e-3f);
}

TEST_F(DollLifeTest, ATapGivesAHopWithASmileAndTheDollLandsWhereItStood) {
    DollImage* doll = LivingDoll();
    const glm::vec2 rest = doll->transform()->anchoredPosition;
    EndFrame();
    life_->Hop();
    float highest = 0;
    bool smiled = false;
    for (int frame = 0; frame < 40; ++frame) {
        EndFrame();
        highest = std::max(highest, doll->transform()->anchoredPosition.y - rest.y);
        if (GameObject* lid = Lid(doll); lid && lid->activeSelf() && lid->GetComponent<Image>()->sprite)
            smiled = smiled || lid->GetComponent<Image>()->sprite->name() == "eye_00_happy";
    }
    EXPECT_GT(highest, DollLifeMotion::kHopHeight * 0.8f);
    EXPECT_TRUE(smiled);
    // After the hop only the breath is left: within a few units of where it stood.
    EXPECT_LT(std::abs(doll->transform()->anchoredPosition.y - rest.y), 8.0f);
}

TEST_F(DollLifeTest, HidingTheDollTakesThePoseOffAndShowingItAgainGoesOn) {
    DollImage* doll = LivingDoll();
    const glm::vec3 restScale = doll->transform()->localScale;
    engine_->AdvanceSeconds(1.0);
    ASSERT_TRUE(life_->posed());
    doll->gameObject()->SetActive(false);
    EXPECT_FALSE(life_->posed());
    EXPECT_EQ(doll->transform()->localScale, restScale);
    EndFrame();
    EXPECT_FALSE(life_->posed());
    doll->gameObject()->SetActive(true);
    EndFrame();
    EXPECT_TRUE(life_->posed());
}

TEST_F(DollLifeTest, ChangingTheEyesBlinksWithTheNewStylesLid) {
    DollImage* doll = LivingDoll();
    CategoryArray sel = doll->listItemId;
    sel[At(T::eye)] = 12;
    doll->ChangeSpriteItem(sel, static_cast<int>(T::eye));
    bool blinked = false;
    for (int frame = 0; frame < 60 * 8 && !blinked; ++frame) {
        EndFrame();
        if (GameObject* lid = Lid(doll); lid && lid->activeSelf()) {
            EXPECT_EQ(lid->GetComponent<Image>()->sprite->name(), "eye_12_lid");
            blinked = true;
        }
    }
    EXPECT_TRUE(blinked);
}

// ---- captures -------------------------------------------------------------------------------------

// Real pixels, through the headless device's renderer: a capture made by game code in the middle of
// a blink shows the same doll as a doll that does not live at all.
class DollLifeCaptureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DollCatalog::Load(platform::DataDir()); }
    void SetUp() override {
        platform::DeviceOptions options;
        options.width = 600;
        options.height = 1100;
        std::string error;
        device_ = platform::CreateHeadlessDevice(options, &error);
        if (!device_) GTEST_SKIP() << "no offscreen device: " << error;
        Graphics::SetRenderer(&device_->renderer());
        engine_ = std::make_unique<Engine>();
    }
    void TearDown() override {
        engine_.reset();
        Graphics::SetRenderer(nullptr);
        device_.reset();
    }
    static Texture2DPtr Picture(DollImage* doll) {
        glm::vec3 c[4];
        doll->transform()->GetWorldCorners(c);
        // A little room around the canvas, so a hop would show.
        const Rect area{c[0].x - 20, c[0].y - 20, c[2].x - c[0].x + 40, c[2].y - c[0].y + 40};
        return Capture::RenderArea(doll->gameObject(), area, 320, 580);
    }
    static int Differing(const Texture2D& a, const Texture2D& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
                n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a) > 0.01f;
            }
        return n;
    }

    // Captures the doll from game code (an Update) when asked.
    class Camera : public MonoBehaviour {
    public:
        Ref<DollImage> doll;
        bool armed = false;
        Texture2DPtr picture;

    protected:
        void Update() override {
            if (!armed || !doll) return;
            picture = Picture(doll.get());
            armed = false;
        }
    };

    std::unique_ptr<platform::Device> device_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(DollLifeCaptureTest, ACaptureInTheMiddleOfABlinkShowsTheDollAtRestWithOpenEyes) {
    CategoryArray outfit = DollDecoreData::DEFAULT_SELECTED_ITEM_ID;
    outfit[At(T::backhair)] = 4;
    DollImage* still = DollViewPrefab::ViewOf(DollViewPrefab::Build(nullptr));
    still->UpdateSkinWithData(outfit, Color::FromRGB(0x5C3D31), &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
    const Texture2DPtr atRest = Picture(still);
    ASSERT_TRUE(atRest && atRest->valid());
    still->gameObject()->SetActive(false);

    DollImage* doll = DollViewPrefab::ViewOf(DollViewPrefab::Build(nullptr));
    CategoryArray same = outfit;
    doll->UpdateSkinWithData(same, Color::FromRGB(0x5C3D31), &DollDecoreData::DEFAULT_SORT_ORDER_INDEX);
    DollLife* life = doll->gameObject()->AddComponent<DollLife>();
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->doll = Ref<DollImage>(doll);

    // Run on to a blink that lasts more than one frame, then capture in the next frame's Update.
    bool inBlink = false;
    for (int frame = 0; frame < 60 * 8 && !inBlink; ++frame) {
        engine_->Step(1.0 / 60.0);
        GameObject* lid = doll->listDecoreObjects[At(T::eye)]->gameObject()->Find("eyelid");
        inBlink = lid && lid->activeSelf() && life->blinks().nextBlink() + BlinkSchedule::kClosed > Time::time + 0.02f;
    }
    ASSERT_TRUE(inBlink);
    // What is drawn now shows the blink (the test would see it)...
    const Texture2DPtr drawn = Picture(doll);
    EXPECT_GT(Differing(*drawn, *atRest), 100);
    // ...and what the game captures does not.
    camera->armed = true;
    engine_->Step(1.0 / 60.0);
    ASSERT_TRUE(camera->picture && camera->picture->valid());
    EXPECT_EQ(Differing(*camera->picture, *atRest), 0);
}

}  // namespace
