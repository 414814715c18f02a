/*
 * Holds the game's central manager, one instance that survives scene changes. Awake registers it
 * and sets a fallback timer; StartGame then schedules data loading, the daily check and the first
 * scene behind a loading popup. Later scene switches go through the same popup, whose progress bar
 * triggers the load. Saving gathers placed objects and the background id from the decoration
 * scene, when one is loaded, and hands them to records_. Services are looked up at each use and
 * may be null.
 */
#include "flow/GameManagerData.h"

#include <algorithm>

#include "core/PremiumDollScriptable.h"
#include "core/DollUtilities.h"
#include "core/UserData.h"
#include "core/UserDataListener.h"
#include "dressup/DollImage.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "services/GameServiceController.h"
#include "core/RemoteConfigTargets.h"
#include "decoration/DecoreSceneController.h"
#include "ui/MainPopupBridge.h"
#include "ui/SoundController.h"
#include "ui/UIContainer.h"

// The hooks are static and outlive a manager; once they are empty, the null checks at their call
// sites skip them.
void GameManagerHooks::Clear() {
    safeAreaCheckTop = nullptr;
    closeFreeGiftPopup = nullptr;
}

// ---- life ----------------------------------------------------------------------------------------

void GameManagerData::Awake() {
    // A second manager destroys its object and leaves before registering anything, so listeners
    // and timers belong to the first one.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    AdGameLinks::SetGameManager(this);
    OnRemoteConfigTargetsChanged();  // a pass that ran before the manager existed
    RemoteConfigTargets::AddListener(this);
    WireRecordsHooks();
    // Starts the game after five seconds if nothing else has; StartGame cancels this timer.
    Invoke("ForceStartGame", 5.0f, [this] { ForceStartGame(); });
}

// The lambdas look up the scene when they are called rather than now, because it may be loaded and
// unloaded many times during the manager's life.
void GameManagerData::WireRecordsHooks() {
    UserDataHooks::backgroundDecoreDefault = strBackgroundDecoreDefault;
    UserDataListeners::Add(this);
    // The photo save tells the decoration scene, while it is loaded.
    records_.hooks.showSavedNoti = [] {
        if (DecoreSceneController* scene = DecoreSceneController::instance.get()) scene->ShowSavedNoti();
    };
    records_.hooks.showSaveFailedNoti = [] {
        if (DecoreSceneController* scene = DecoreSceneController::instance.get()) scene->ShowSaveFailedNoti();
    };
    records_.hooks.clearChangedFlag = [] {
        if (DecoreSceneController* scene = DecoreSceneController::instance.get()) scene->hasChangeData = false;
    };
}

void GameManagerData::OnDestroy() {
    // A rejected duplicate gets here too, and must not clear the instance that is still in use.
    if (instance.get() != this) return;
    UserDataListeners::Remove(this);
    AdGameLinks::RemoveGameManager(this);
    RemoteConfigTargets::RemoveListener(this);
    instance.reset();
}

void GameManagerData::OnRemoteConfigTargetsChanged() { enablePopupTipInter = RemoteConfigTargets::enablePopupTipInter; }

// Null until the service controller exists, so callers test the result.
AdControllerBase* GameManagerData::Ads() const {
    return GameServiceController::instance ? GameServiceController::instance->adsController() : nullptr;
}

FirebaseEventController* GameManagerData::Events() const {
    return GameServiceController::instance ? GameServiceController::instance->firebaseEvent() : nullptr;
}

void GameManagerData::ChangeDataBackgroundColor(const glm::vec4& color) {
    // Changes the photo in memory; saving is a separate step.
    if (selectedPhoto()) selectedPhoto()->bgColor = color;
}

// ---- start-up and the daily cycle ------------------------------------------------------------

void GameManagerData::StartGame() {
    // The app-open ad's failure path may call this after the timer did; a second start would
    // count the session and the play time twice.
    if (isGameStarted) return;
    // Fetched again here and before later uses, since the services may come up after the manager.
    records_.firebaseEvent = Events();
    CancelInvoke("ForceStartGame");
    // Data is loaded at 0.1 s and the scene at 1 s. The popup opens at once and its bar starts at
    // 0.8 s, so it covers the scene load and closes after about 3.9 s for the default tutorial
    // state or 2.8 s otherwise.
    Invoke("LoadData", 0.1f, [this] { LoadData(); });
    Invoke("LoadImageDecoreData", 0.1f, [this] { LoadImageDecoreData(); });
    Invoke("LoadScene", 1.0f, [this] { LoadScene(); });
    ShowLoadingPopup(UserData::currentTutorial == DollConst::TUTORIAL_DEFAULT ? 3.1f : 2.0f, nullptr, 0.8f);
    Invoke("CheckDailyReward", 0.1f, [this] { CheckDailyReward(); });
    if (SoundController* sound = SoundController::instance.get()) sound->AddSoundForButtons(gameObject());
    // Without a canvas on the first child the factor keeps its former value; RefreshHeightBannerBG
    // does nothing while it is zero or less.
    if (gameObject()->childCount() > 0)
        if (auto* canvas = gameObject()->GetChild(0)->GetComponent<Canvas>()) scaleFactor = canvas->scaleFactor();
    isGameStarted = true;
    // Placed before the banner is shown, so its background is already on the right side.
    SetBannerPosition();
    if (auto* ads = Ads()) ads->ShowBanner();
    InvokeRepeating("IncreaseSessionTime", 1.0f, 1.0f, [this] { IncreaseSessionTime(); });
}

void GameManagerData::CheckDailyReward() {
    records_.firebaseEvent = Events();
    const RemoteConfigController* config =
        GameServiceController::instance ? GameServiceController::instance->configController() : nullptr;
    // Without a loaded config the hour comes from the default values, so the check can run
    // offline.
    const int resetHour = config ? config->configValues.dailydeal_reset_time : DollConfigValues{}.dailydeal_reset_time;
    const DailyCycle::Outcome outcome = DailyCycle::Check(DateTime::Now(), resetHour, Events());
    // The spin refill is delayed and kept out of the daily check because it needs the config.
    if (outcome.dailyReset) Invoke("ResetDailyFree", 1.0f, [this] { ResetDailyFree(); });
    // Read after the check, which may just have set the stored time to zero. From here on
    // StorePlayTime is allowed to write.
    RefreshPlayTime();
    playTimeRead_ = true;
}

// Resets at once without looking at the stored day, and does not store a new one.
void GameManagerData::ResetDaily() {
    DailyCycle::ResetDaily(Events());
    Invoke("ResetDailyFree", 1.0f, [this] { ResetDailyFree(); });
}

void GameManagerData::ResetDailyFree() {
    const RemoteConfigController* config =
        GameServiceController::instance ? GameServiceController::instance->configController() : nullptr;
    // Without a config the player keeps the present tickets; with one, the count is replaced
    // rather than added to.
    if (!config) return;
    UserData::spinTicket = config->configValues.daily_freeSpin;
}

void GameManagerData::RefreshPlayTime() { playtime = UserData::playtimeSecond; }

void GameManagerData::StorePlayTime() {
    // Before the day's stored time has been read, this run's few seconds would replace it.
    if (!playTimeRead_) return;
    UserData::playtimeSecond = GetPlayTime();
}

void GameManagerData::OnApplicationPause(bool paused) {
    // Stored on the way to the background, since the game may be ended there without a quit call.
    if (paused) StorePlayTime();
}

void GameManagerData::OnApplicationQuit() { StorePlayTime(); }

void GameManagerData::DeferPopupToNextSceneStart(std::function<void()> show) {
    if (show) deferredPopups_.push_back(std::move(show));
}

void GameManagerData::CheckShowPopupDelayOnStart() {
    // The list is moved out before the calls, so a popup that defers another one adds it to the
    // emptied member for the next scene start and does not disturb this loop.
    auto due = std::move(deferredPopups_);
    deferredPopups_.clear();
    for (auto& show : due) show();
}

// ---- scenes ----------------------------------------------------------------------------------

std::string GameManagerData::RandomTip(const std::string& tips) {
    // Splits at line feeds and keeps empty lines, so even an empty text yields one entry and the
    // random pick has something to choose from. "A\r\nB" gives "A" and "B".
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t lf = tips.find('\n', start);
        std::string line = tips.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();  // a file saved with CR LF
        lines.push_back(std::move(line));
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    return "提示: " + lines[static_cast<size_t>(Random::Range(0, static_cast<int>(lines.size())))];
}

// Shows the popup and fills its bar from 0 to 1 over `duration`, starting after `delay`. The
// action runs once, in the first update where the bar is past 0.68, so its work happens while the
// popup still covers the screen.
void GameManagerData::ShowLoadingPopup(float duration, std::function<void()> executeAction, float delay) {
    // A random premium doll in front of a random loading background; either list may be empty.
    if (!premiumCharacters.empty()) {
        const auto& doll = premiumCharacters[static_cast<size_t>(Random::Range(0, static_cast<int>(premiumCharacters.size())))];
        if (doll && characterImage) {
            CategoryArray outfit = doll->itemIds;
            // The doll in its own hair colour, as the wardrobe shows it; the stack order stays.
            characterImage->UpdateSkinWithData(outfit, doll->hairColor);
        }
        // This sits inside the doll check, so the background also stays as it was when there are
        // no premium dolls.
        if (premiumSkin && !premiumSkin->listBackgroundLoading.empty() && imageBackground) {
            const auto& list = premiumSkin->listBackgroundLoading;
            imageBackground->SetSprite(list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))]);
        }
    }
    // The action, then the memory clean-up after a switch (nothing to collect here).
    std::function<void()> action = std::move(executeAction);

    tipText = RandomTip(textListTips);
    if (txtTip) txtTip->text = tipText;
    if (objPopupLoading) objPopupLoading->SetActive(true);
    if (imageLoadingProcess) imageLoadingProcess->fillAmount = 0;

    // Each call takes a new number. A bar that completes with an older number leaves the popup
    // open for the newer one.
    const int generation = ++loadingGeneration_;
    // OnUpdate receives no value, so the setter passes the progress on through this shared float.
    auto fill = std::make_shared<float>(0.0f);
    auto ran = std::make_shared<bool>(false);
    // Unscaled time keeps the bar moving while game time is paused. The manager is the tween's
    // target, so the captured `this` is covered by the tween's lifetime rule.
    DOValue(this, 0.0f, 1.0f, duration,
            [this, fill](float v) {
                *fill = v;
                if (imageLoadingProcess) imageLoadingProcess->fillAmount = v;
            })
        .SetEase(Ease::Linear)
        .SetDelay(delay)
        .SetUpdate(true)
        .OnUpdate([this, fill, ran, action] {
            // Advance applies the value before it calls onUpdate, and calls onUpdate before
            // onComplete. A single long frame that jumps from 0.3 to 1 therefore still runs the
            // action before the popup closes.
            if (*ran || *fill <= 0.68f) return;
            *ran = true;
            ++loadingActionsRun_;
            if (action) action();
        })
        .OnComplete([this, generation] {
            // A newer bar that is still filling keeps the popup up.
            if (generation == loadingGeneration_ && objPopupLoading) objPopupLoading->SetActive(false);
        });
}

// With duration 1 the scene changes after about 0.88 s: the 0.2 s delay plus 68 percent of the
// bar. The ad request follows at once, while the popup is up.
void GameManagerData::LoadToScene(int sceneId, float duration) {
    ShowLoadingPopup(duration, [this, sceneId] {
        // Background editing belongs to scene 2: leaving it any other way ends it.
        if (sceneId != ScreenType::decore) isBackgroundEdit = false;
        SceneManager::LoadScene(sceneId);
    }, 0.2f);
    if (auto* ads = Ads()) ads->ShowInter("switch_scene");
}

void GameManagerData::LoadSceneCharacterDecore() {
    ShowLoadingPopup(0.8f, [this] {
        isBackgroundEdit = false;
        SceneManager::LoadScene(ScreenType::character);
    }, 0.2f);
    // Saved straight away, while the decoration scene still exists; the switch comes roughly 0.74
    // s later, when the bar passes its mark.
    if (DecoreSceneController* scene = DecoreSceneController::instance.get()) scene->SaveData();
    if (auto* ads = Ads()) ads->ShowInter("open_character_scene");
}

void GameManagerData::LoadScene() {
    // The first run goes directly to the character scene, and clearing the flag sends later starts
    // to the home scene.
    if (UserData::isFirstPlay) {
        SceneManager::LoadScene(ScreenType::character);
        UserData::isFirstPlay = false;
    } else {
        SceneManager::LoadScene(ScreenType::home);
    }
}

// ---- rewards ---------------------------------------------------------------------------------

void GameManagerData::OnCoinReward(int value) {
    // A reward that arrives while the popup is open is added to the figure on show: 50 and then 30
    // reads 80.
    const bool open = objPopupCoinReward && objPopupCoinReward->activeInHierarchy();
    if (open) {
        // Summed in 64 bits and then limited, because two large int values could overflow.
        coinRewardShown = static_cast<int>(std::clamp<long long>(static_cast<long long>(coinRewardShown) + value,
                                                                 INT32_MIN, INT32_MAX));
    } else {
        if (objPopupCoinReward) objPopupCoinReward->SetActive(true);
        coinRewardShown = value;
    }
    if (txtCoinRewardValue) txtCoinRewardValue->text = std::to_string(coinRewardShown);
    // Adds this reward alone, not the shown total, which may include earlier rewards already paid.
    UserData::coin += value;
}

void GameManagerData::ShowPopupReceiveItem(const std::string& itemSprite, std::optional<ItemInfo> itemInfo) {
    if (imageIconPopupReceiveItem) imageIconPopupReceiveItem->SetSprite(itemSprite);
    if (objPopupReceiveItem) objPopupReceiveItem->SetActive(true);
    if (objButtonTryItem) objButtonTryItem->SetActive(itemInfo.has_value());
    // Overwritten even when empty, so a reward without item data cannot leave an earlier item
    // ready to be tried.
    rewardedItem = itemInfo;
}

void GameManagerData::OnTryItemTapped() {
    if (!rewardedItem) return;
    // A local copy stays valid whatever the calls below do to rewardedItem.
    const ItemInfo item = *rewardedItem;
    selectedCharacterItemTab = item.decoreId;
    auto doll = std::make_shared<DollDecoreData>();
    // The category is used as an index, so one outside the range is skipped and the doll stays
    // without that item.
    if (item.decoreId >= 0 && item.decoreId < DollConst::CATEGORY_COUNT)
        doll->listSelectedItemId[static_cast<size_t>(item.decoreId)] = item.itemId;
    // Selected before the scene change is requested, so the character scene finds this doll when
    // it loads.
    SetSelectedCharacter(doll);
    LoadToScene(ScreenType::character, 1.0f);
    // The load waits for the bar, so the decoration scene is still there to save.
    if (DecoreSceneController* scene = DecoreSceneController::instance.get()) scene->SaveData();
    if (MainPopupBridge* bridge = mainPopupController.get()) bridge->HidePopupsForTry();
    if (GameManagerHooks::closeFreeGiftPopup) GameManagerHooks::closeFreeGiftPopup();
}

// ---- banner background -----------------------------------------------------------------------

void GameManagerData::SetBannerPosition() {
    const RemoteConfigController* config =
        GameServiceController::instance ? GameServiceController::instance->configController() : nullptr;
    // Without a config the banner counts as being at the top.
    isBannerBottom = config && config->isBannerBottom;
    if (objBannerBottom) objBannerBottom->SetActive(isBannerBottom);
    if (objBannerTop) objBannerTop->SetActive(!isBannerBottom);
    if (GameManagerHooks::safeAreaCheckTop) GameManagerHooks::safeAreaCheckTop();
    // The start-up container, and those of the loaded screens, which placed themselves when they
    // started and follow the banner from now on.
    if (UIContainer* splash = uiContainerSplash.get()) splash->UpdatePosition();
    // The splash container was updated just above, so the walk leaves it out.
    if (Engine* engine = Engine::Current())
        for (GameObject* root : engine->rootObjects())
            for (UIContainer* c : root->GetComponentsInChildren<UIContainer>(true))
                if (c != uiContainerSplash.get()) c->UpdatePosition();
}

GameObject* GameManagerData::GetCurrentBannerBackground() const {
    return isBannerBottom ? objBannerBottom.get() : objBannerTop.get();
}

void GameManagerData::RefreshHeightBannerBG(float bannerHeight) {
    GameObject* bg = GetCurrentBannerBackground();
    // The factor is a divisor below, so zero or less stops here.
    if (!bg || scaleFactor <= 0) return;
    // A safe area as tall as the screen means no inset at top or bottom, and gets the smaller
    // margin. A banner height of 100 at factor 2 gives 104 there and 108 otherwise; the width is
    // kept.
    const bool fullScreen = Screen::safeArea.height == static_cast<float>(Screen::height);
    const float m = fullScreen ? 4.0f : 8.0f;
    RectTransform* rt = bg->transform();
    rt->SetSize({rt->size().x, (bannerHeight + m) * 2.0f / scaleFactor});
}

// ---- save pipeline ---------------------------------------------------------------------------

std::vector<PlacedObjectState> GameManagerData::PlacedObjects() const {
    // An empty list can mean that no scene is loaded as well as that nothing is placed, so a save
    // that must not wipe data checks for the scene first.
    DecoreSceneController* scene = DecoreSceneController::instance.get();
    return scene ? scene->CollectPlacedObjects() : std::vector<PlacedObjectState>{};
}

int GameManagerData::SceneBackgroundId() const {
    DecoreSceneController* scene = DecoreSceneController::instance.get();
    return scene ? scene->selectedBackgroundId : 0;
}

void GameManagerData::ReloadDollList() {
    if (!UserData::userData.get().empty()) {
        records_.LoadData();
        return;
    }
    // Nothing stored yet: reading would keep the list in memory, edited starter doll included.
    const DollDecoreDataPtr selected = selectedCharacter();
    auto& list = records_.m_userData.listCharacters;
    // Tested before the list is replaced, as afterwards the old pointer would no longer be found.
    // A selection from outside the list, such as a doll made for trying an item, is left alone.
    const bool selectedWasListed = selected && std::find(list.begin(), list.end(), selected) != list.end();
    // Starts from fresh data, then points the selection at the new doll with the same id, so that
    // it does not keep the edited one. If the id is not found, the selection stays.
    records_.m_userData = UserDollData();
    if (selectedWasListed)
        if (auto fresh = records_.GetCharacterDataWithId(selected->characterId)) SetSelectedCharacter(fresh);
}

void GameManagerData::SaveAllDecoreImageItems(bool saveBackgroundOnly) {
    records_.SaveAllDecoreImageItems(saveBackgroundOnly, PlacedObjects(), SceneBackgroundId());
}

// The caller supplies the objects here; the background id still comes from the loaded scene, or is
// 0 without one.
void GameManagerData::SaveListImageDecoreItems(const std::vector<PlacedObjectState>& listItems) {
    records_.SaveListImageDecoreItems(listItems, SceneBackgroundId());
}

void GameManagerData::SaveBackgroundDecoreItems(const std::vector<PlacedObjectState>& listItems) {
    records_.SaveBackgroundDecoreItems(listItems, SceneBackgroundId());
}

void GameManagerData::SaveDataWithImageDecore() {
    // Without the photo editor there is nothing to take the photo from (an empty list would wipe
    // it), and a background being edited is never written into the photo.
    DecoreSceneController* scene = DecoreSceneController::instance.get();
    if (!scene || scene->isBackgroundMode()) return;
    records_.firebaseEvent = Events();
    records_.SaveDataWithImageDecore(PlacedObjects(), SceneBackgroundId());
}

void GameManagerData::SaveBackgroundDecoreData() {
    DecoreSceneController* scene = DecoreSceneController::instance.get();
    // The counterpart of the photo save: it writes while a background is being edited, so one
    // scene state never goes into both records.
    if (!scene || !scene->isBackgroundMode()) return;
    records_.SaveBackgroundDecoreData(PlacedObjects(), SceneBackgroundId());
}
