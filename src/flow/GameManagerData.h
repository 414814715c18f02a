#pragma once
// The one object that lives for the whole run: starts the game, owns the save records and the
// current selections, switches scenes behind the loading popup, runs the once-a-day check, counts
// play time, pays coins through the coin popup and shows the item-received popup.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RemoteConfigTargets.h"
#include "core/UserDataListener.h"
#include "services/AdGameLinks.h"
#include "flow/DailyCycle.h"
#include "flow/SavePipeline.h"
#include "engine/MonoBehaviour.h"
#include "engine/Object.h"

class DollImage;
class GameObject;
class Image;
class Text;
class PremiumDollScriptable;
class PremiumSkinScriptable;
class AdControllerBase;
class FirebaseEventController;
class MainPopupBridge;
class ScrollListItemBase;
class UIContainer;

// What the manager asks of screens that come with later parts of the game. A screen that is not
// there leaves its hook empty and the step is skipped.
struct GameManagerHooks {
    static inline std::function<void()> safeAreaCheckTop;                                 // mainSafeArea
    // The free gift popup, while it exists.
    static inline std::function<void()> closeFreeGiftPopup;    // hide its parent and destroy it

    static void Clear();
};

class GameManagerData : public MonoBehaviour,
                        public IUserDataListener,
                        public IRemoteConfigTargetsListener,
                        public IAdGameManager {
public:
    static inline Ref<GameManagerData> instance;

    // ---- configuration, wired by the start-up scene ----
    std::string strBackgroundDecoreDefault;
    std::string textListTips;
    Ref<Text> txtTip;
    Ref<GameObject> objBannerTop;
    Ref<GameObject> objBannerBottom;
    Ref<UIContainer> uiContainerSplash;
    Ref<GameObject> objPopupLoading;
    Ref<Image> imageLoadingProcess;
    Ref<Image> imageBackground;
    Ref<DollImage> characterImage;
    Ref<GameObject> objPopupCoinReward;
    Ref<Text> txtCoinRewardValue;
    Ref<GameObject> objPopupReceiveItem;
    Ref<Image> imageIconPopupReceiveItem;
    Ref<GameObject> objButtonTryItem;
    Ref<GameObject> objPopupDaily;
    const PremiumSkinScriptable* premiumSkin = nullptr;
    std::vector<std::shared_ptr<const PremiumDollScriptable>> premiumCharacters;

    // The popup bridge of the loaded scene (it registers itself), and the category bar of the
    // loaded editing screen (the dress-up screen's, the photo editor's).
    Ref<MainPopupBridge> mainPopupController;
    Ref<ScrollListItemBase> decoreController;

    // ---- run-time state ----
    int selectedCharacterItemTab = 11;  // dress
    int selectedDecoreTab = 0;
    bool isTryingWardrobe = false;
    bool isBackgroundEdit = false;
    bool isShowPaintGallery = false;
    bool showSaveNoti = false;
    bool enablePopupTipInter = true;  // the remote value, taken at creation and after every pass
    bool isBannerBottom = false;
    bool isGameStarted = false;
    int sessionStartTime = 0;
    int playtime = 0;
    std::optional<ItemInfo> rewardedItem;
    float scaleFactor = 1;

    // What the popups show (also written to their labels, when there are labels).
    std::string tipText;
    int coinRewardShown = 0;

    // ---- records ----
    UserDollData& userData() { return records_.m_userData; }
    UserDecoreData& userDecoreData() { return records_.m_userDecoreData; }
    UserBackgroundDecoreData& userBackgroundData() { return records_.m_userBackgroundData; }
    UserItemManager& userItem() { return records_.m_userItemManager; }
    const DollDecoreDataPtr& selectedCharacter() const { return records_.m_selectedCharacter; }
    const ImageDecoreDataPtr& selectedPhoto() const { return records_.m_selectedPhoto; }
    const ImageDecoreDataPtr& selectedBackground() const { return records_.m_selectedBackground; }
    void SetSelectedCharacter(DollDecoreDataPtr data) { records_.m_selectedCharacter = std::move(data); }
    void SetSelectedPhoto(ImageDecoreDataPtr data) { records_.m_selectedPhoto = std::move(data); }
    void SetSelectedBackground(ImageDecoreDataPtr data) { records_.m_selectedBackground = std::move(data); }
    void ChangeDataBackgroundColor(const glm::vec4& color);
    DollDecoreDataPtr GetCharacterDataWithId(int id) const { return records_.GetCharacterDataWithId(id); }
    SavePipeline& records() { return records_; }

    // ---- play time ----
    int GetPlayTime() const { return sessionStartTime + playtime; }
    void RefreshPlayTime();
    void IncreaseSessionTime() { ++sessionStartTime; }

    // ---- start-up and the daily cycle ----
    void ForceStartGame() { StartGame(); }
    // Runs once; a second call (the app-open ad's failure path) does nothing.
    void StartGame();
    void CheckDailyReward();
    void ResetDaily();
    void ResetDailyFree();
    void ResetOnlineReward() { DailyCycle::ResetOnlineReward(); }
    // Opens what a screen deferred to the next scene start.
    void CheckShowPopupDelayOnStart();
    void DeferPopupToNextSceneStart(std::function<void()> show);

    // ---- scenes ----
    void ShowLoadingPopup(float duration, std::function<void()> executeAction, float delay);
    void LoadToScene(int sceneId, float duration);
    void LoadSceneCharacterDecore();
    void LoadScene();
    // "提示: " and a random line of the tips text.
    static std::string RandomTip(const std::string& tips);

    // ---- rewards ----
    // Adds the coins at once. The popup shows the value; a reward that arrives while it is still
    // open adds to what it shows.
    void OnCoinReward(int value);
    void ShowPopupReceiveItem(const std::string& itemSprite, std::optional<ItemInfo> itemInfo);
    void OnTryItemTapped();

    // ---- banner background ----
    void SetBannerPosition();
    GameObject* GetCurrentBannerBackground() const;
    // (bannerHeight + m) * 2 / scaleFactor, m being 4 when the safe area is the whole screen's
    // height and 8 when a notch or a home bar takes part of it.
    void RefreshHeightBannerBG(float bannerHeight);

    // ---- what the ad code asks of the manager ----
    bool AdBannerBottom() const override { return isBannerBottom; }
    void AdBannerHeight(float bannerHeight) override { RefreshHeightBannerBG(bannerHeight); }
    bool AdGameStarted() const override { return isGameStarted; }
    void AdStartGame() override { StartGame(); }

    // ---- save pipeline ----
    void LoadData() { records_.LoadData(); }
    // Drops unsaved edits of listed dolls: the doll list as stored (a fresh starter list when
    // nothing is stored), the selected doll pointed at its reloaded record.
    void ReloadDollList();
    void LoadImageDecoreData() { records_.LoadImageDecoreData(); }
    void LoadUserItemData() { records_.LoadUserItemData(); }
    void LoadBackgroundDecoreData() { records_.LoadBackgroundDecoreData(); }
    void SaveData() { records_.SaveData(); }
    void SaveNewCharacter(const DollDecoreDataPtr& character) { records_.SaveNewCharacter(character); }
    void RemoveCharacter(const DollDecoreDataPtr& character) { records_.RemoveCharacter(character); }
    void SaveDataWithImageDecore();
    void SaveImageDecoreData(bool isAddNew) { records_.SaveImageDecoreData(isAddNew); }
    void SaveBackgroundDecoreData();
    void SaveAllDecoreImageItems(bool saveBackgroundOnly);
    void SaveListImageDecoreItems(const std::vector<PlacedObjectState>& listItems);
    void SaveBackgroundDecoreItems(const std::vector<PlacedObjectState>& listItems);
    void AddUnlockedItemData(int decoreId, int itemId) override { records_.AddUnlockedItemData(decoreId, itemId); }
    // A remote pass has set the tuning values: take the ones the manager keeps.
    void OnRemoteConfigTargetsChanged() override;
    void SaveItemsData() { records_.SaveItemsData(); }

    // Whether the stored play time has been read this run (before that, pauses store nothing).
    bool playTimeRead() const { return playTimeRead_; }
    // Times the loading popup's action ran (tests and scripts watch the scene switch).
    int loadingActionsRun() const { return loadingActionsRun_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void StorePlayTime();
    AdControllerBase* Ads() const;
    FirebaseEventController* Events() const;
    std::vector<PlacedObjectState> PlacedObjects() const;
    int SceneBackgroundId() const;
    void WireRecordsHooks();

    SavePipeline records_;
    bool playTimeRead_ = false;
    int loadingActionsRun_ = 0;
    int loadingGeneration_ = 0;
    std::vector<std::function<void()>> deferredPopups_;
};
