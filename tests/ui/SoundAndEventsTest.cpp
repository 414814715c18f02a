/*
 * Checks four helpers around the widgets: audio sources, events with listeners, tweens on widgets
 * and node lookup by path or name. The audio tests read back what a silent backend recorded, since
 * nothing is heard. The event tests mostly need no world, because Invoke calls the listeners
 * directly. The tween tests depend on frames, at 60 steps to the second, and compare values part
 * of the way and after the end.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/SceneQuery.h"
#include "engine/Text.h"
#include "engine/UIEvent.h"
#include "engine/WidgetTweens.h"
#include "platform/headless/NullAudio.h"

namespace {

// An unchecked cast: it holds only while the host of the test world owns a NullAudio. With another
// backend behind it the behaviour would be undefined.
platform::NullAudio& Sound(UiWorld& w) { return static_cast<platform::NullAudio&>(w.host->audio()); }

TEST(AudioSource, EffectsOverlapAndStopWhenTheSourceIsOff) {
    UiWorld w;
    auto* sfx = w.canvas->AddComponent<AudioSource>(AudioSource::Role::Effects);
    sfx->PlayOneShot(AudioClip{"click"});
    sfx->PlayOneShot(AudioClip{"click"});
    EXPECT_EQ(Sound(w).effectsPlayed(), (std::vector<std::string>{"click", "click"}));
    sfx->setEnabled(false);
    sfx->PlayOneShot(AudioClip{"click"});
    EXPECT_EQ(Sound(w).effectsPlayed().size(), 2u);
    // Switched back on before muting, so that mute alone is what stops the next effect.
    sfx->setEnabled(true);
    sfx->mute = true;
    sfx->PlayOneShot(AudioClip{"click"});
    EXPECT_EQ(Sound(w).effectsPlayed().size(), 2u);
}

TEST(AudioSource, TheMusicSourceSwitchesTheMusic) {
    UiWorld w;
    auto* music = w.canvas->AddComponent<AudioSource>(AudioSource::Role::Music);
    music->clip = AudioClip{"music_home"};
    music->Play();
    EXPECT_EQ(Sound(w).CurrentMusic(), "music_home");
    EXPECT_TRUE(music->isPlaying());
    music->setEnabled(false);
    EXPECT_FALSE(Sound(w).MusicEnabled());
    EXPECT_FALSE(music->isPlaying());
    music->clip = AudioClip{"music_dressup"};
    music->Play();  // a source that is off plays nothing
    EXPECT_EQ(Sound(w).CurrentMusic(), "music_home");
    music->setEnabled(true);
    EXPECT_TRUE(Sound(w).MusicEnabled());
    music->Play();
    // The Play made while the source was off is neither recorded nor kept for later: music_dressup
    // appears once, from the Play after switching on.
    EXPECT_EQ(Sound(w).musicRequested(), (std::vector<std::string>{"music_home", "music_dressup"}));
}

TEST(UIEvent, AnActionIsOneListenerHoweverOftenItIsAdded) {
    UIEvent<> onClick;
    int plays = 0;
    Action<> click([&] { ++plays; });
    // A copy of an Action counts as the same listener, so removing the copy removes the original.
    // That lets callers remove and add again without piling up calls; in the first round there is
    // nothing to remove yet.
    Action<> sameClick = click;
    for (int i = 0; i < 3; ++i) {
        onClick.RemoveListener(sameClick);
        onClick.AddListener(click);
    }
    onClick.Invoke();
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(onClick.listenerCount(), 1);
    EXPECT_TRUE(onClick.RemoveListener(click));
    onClick.Invoke();
    EXPECT_EQ(plays, 1);
}

TEST(UIEvent, ListenersByIdAndByOwner) {
    UiWorld w;
    UIEvent<int> e;
    std::vector<int> seen;
    ListenerId a = e.AddListener([&](int v) { seen.push_back(v); });
    GameObject* owner = GameObject::Create("owner");
    e.AddListener(owner, [&](int v) { seen.push_back(v * 10); });
    e.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 10}));
    Destroy(owner);
    // The owner is gone after this frame, and its listener with it. The listener known only by its
    // id stays until it is removed, and a second removal returns false.
    w.Step();
    e.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2})) << "a listener dies with its owner";
    EXPECT_TRUE(e.RemoveListener(a));
    EXPECT_FALSE(e.RemoveListener(a));
}

TEST(UIEvent, ChangesDuringInvokeWaitOrAreSkipped) {
    UIEvent<> e;
    std::vector<std::string> log;
    ListenerId second = 0;
    e.AddListener([&] {
        log.push_back("first");
        e.RemoveListener(second);
        e.AddListener([&] { log.push_back("added"); });
    });
    // The id is stored after the first listener was registered. That works because the first
    // listener captures the variable by reference and reads it only during Invoke.
    second = e.AddListener([&] { log.push_back("second"); });
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    // The first listener adds another one on this call too, but that one again waits for the next
    // Invoke, so only the one added in the first round runs.
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(WidgetTweens, FadeFillAndColourReachTheirEnds) {
    UiWorld w;
    GameObject* g = Panel("bar", w.canvas, {0, 0}, {100, 10});
    Image* img = g->GetComponent<Image>();
    img->type = Image::Type::Filled;
    img->fillAmount = 0;
    Text* label = Box("label", w.canvas, {0, 0}, {100, 10})->AddComponent<Text>();
    DOFillAmount(img, 0.68f, 0.5f).SetEase(Ease::Linear);
    DOFade(label, 0, 0.25f);
    DOColor(img, Color(1, 0, 0, 0.5f), 0.5f);
    w.Step(15);  // a quarter of a second
    // 15 frames are half of the 0.5 seconds, and a linear ease gives 0.68 / 2 = 0.34. One frame
    // moves the fill by about 0.023. The label's fade takes 0.25 seconds, so it has just ended.
    EXPECT_NEAR(img->fillAmount, 0.34f, 0.02f);
    EXPECT_NEAR(label->color.a, 0, 1e-4);
    w.Step(30);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.68f);
    EXPECT_EQ(img->color, Color(1, 0, 0, 0.5f));
}

TEST(WidgetTweens, KilledWithTheirObject) {
    UiWorld w;
    GameObject* g = Panel("p", w.canvas, {0, 0}, {10, 10});
    Image* img = g->GetComponent<Image>();
    auto* group = g->AddComponent<CanvasGroup>();
    DOFade(img, 0, 1);
    DOFade(group, 0, 1);
    w.Step(6);
    // Tweens are found through the object that owns their target: one on the image and one on the
    // group make 2. Both are stopped a tenth of the way in, and the values stay there instead of
    // jumping to the end.
    EXPECT_EQ(KillTweens(g), 2);
    float a = img->color.a, ga = group->alpha;
    w.Step(60);
    EXPECT_EQ(img->color.a, a);
    EXPECT_EQ(group->alpha, ga);
}

TEST(SceneQuery, FindsByPathAndByName) {
    UiWorld w;
    GameObject* panel = Box("MainUI", w.canvas, {0, 0}, {10, 10});
    GameObject* hidden = Box("btnSpin", panel, {0, 0}, {10, 10});
    hidden->SetActive(false);
    GameObject* other = Box("Popup", w.canvas, {0, 0}, {10, 10});
    GameObject* shown = Box("btnSpin", other, {0, 0}, {10, 10});
    // A full path finds a node even when it is inactive; being active matters only in the search
    // by name.
    EXPECT_EQ(SceneQuery::FindNode("Canvas/MainUI/btnSpin"), hidden);
    EXPECT_EQ(SceneQuery::FindNode("//btnSpin"), shown) << "the first one that is active";
    shown->SetActive(false);
    EXPECT_EQ(SceneQuery::FindNode("//btnSpin"), hidden) << "none active: the first of that name";
    EXPECT_EQ(SceneQuery::FindNode("Canvas/Nope"), nullptr);
    EXPECT_EQ(SceneQuery::FindNode("//"), nullptr);
    EXPECT_EQ(SceneQuery::PathOf(shown), "Canvas/Popup/btnSpin");
    Text* t = Box("Label", shown, {0, 0}, {10, 10})->AddComponent<Text>();
    t->text = "免费旋转";
    EXPECT_EQ(SceneQuery::LabelText(shown).value_or("?"), "?") << "the label below is inactive with its parent";
    shown->SetActive(true);
    EXPECT_EQ(SceneQuery::LabelText(shown).value_or("?"), "免费旋转");
    EXPECT_FALSE(SceneQuery::LabelText(nullptr).has_value()) << "no node, no label";
}

}  // namespace

TEST(UIEvent, ACopyKeepsListenersOfItsOwn) {
    UIEvent<> original;
    int hits = 0;
    ListenerId id = original.AddListener([&] { ++hits; });
    UIEvent<> copy = original;
    // The id given out by the original also works on the copy. Both listeners would raise the same
    // counter, so it still reads 1 after the copy's Invoke only if the copy has none left.
    EXPECT_TRUE(copy.RemoveListener(id));
    original.Invoke();
    EXPECT_EQ(hits, 1) << "removing from the copy leaves the original's listener";
    copy.Invoke();
    EXPECT_EQ(hits, 1);
}
