#pragma once
// The player's stored state, one named value per preference key, plus the keys built from ids.
// Everything here is static and synchronous; the screens reach it from anywhere on the main thread.
#include <functional>
#include <string>

#include "core/DataKeyname.h"
#include "core/DollConst.h"
#include "core/DollItemType.h"
#include "core/PrefProperty.h"

// What some writes must tell screens that are not built yet (stand-ins until they are: the screens
// that exist listen through IUserDataListener). A screen that is not there leaves its hook empty
// and the write just stores.
struct UserDataHooks {
    static inline std::function<void()> refreshCoinView;           // CoinImage::RefreshCoinView
    static inline std::function<void()> refreshSpinBadge;          // NotiSpin
    static inline std::function<void()> enableQuestBadge;          // NotiQuest: enable and refresh
    static inline std::function<void()> refreshWardrobeBadge;      // NotiWardrobe
    // Default text of the background record (GameManagerData::strBackgroundDecoreDefault).
    static inline std::string backgroundDecoreDefault;

    static void Clear();
};

class UserData {
public:
    static const IntPref coin;
    static const BoolPref soundOn;
    static const BoolPref musicOn;
    static const IntPref selectedLanguageIndex;
    static const BoolPref isFirstPlay;
    static const IntPref currentTutorial;
    static const IntPref tutorialStep;
    static const StringPref userData;
    static const StringPref userDecoreImageData;
    static const StringPref userBackgroundData;
    static const StringPref userItemData;
    static const IntPref selectedCharacterId;
    static const IntPref currentCharacterIdCount;
    static const IntPref currentPhotoCount;
    static const IntPref selectedPhoto;
    static const BoolPref hasNewImageData;
    static const BoolPref photoAccepted;
    static const BoolPref isOpenedPaint;
    static const IntPref spinTicket;
    static const IntPref randomFreeCount;
    static const BoolPref claimedDailyQuestFullReward;
    static const IntPref daySignin;
    static const StringPref dateSignin;
    static const StringPref dateActive;
    static const StringPref dateOnlineReward;
    // The yyyy-MM-dd date beside each day string above (DollUtilities::IsStoredDayToday).
    static const StringPref dateSigninDate;
    static const StringPref dateActiveDate;
    static const StringPref dateOnlineRewardDate;
    static const IntPref playtimeSecond;
    static const IntPref userActiveDay;
    static const IntPref userSession;
    static const BoolPref isGotNewSkin;
    static const BoolPref isUnlockedHalloween;
    static const BoolPref isLikedPage;
    static const IntPref shopVersionPremium;
    static const IntPref shopVersionSpecial;

    static const QuestCountPref questCountLogin;
    static const QuestCountPref questCountPhoto;
    static const QuestCountPref questCountAddDoll;
    static const QuestCountPref questCountSpin;
    static const QuestCountPref questCountAds;
    static const QuestCountPref questCountShare;
    static const QuestCountPref questCountHair;
    static const QuestCountPref questCountDress;
    static const QuestCountPref questCountSubface;
    static const QuestCountPref questCountWardrobe;
    static const QuestCountPref questCountDailyDeal;

    // The counter of a quest by its type (the daily reset walks all eleven); none outside the enum.
    static const QuestCountPref* QuestCount(DailyTaskType type);

    // Dress-up catalogue items: decoreId + "keyCharacterItemUnlock" + itemId.
    static std::string GetStringKeyDataCharacterItem(int decoreId, int itemId);
    static int GetCharacterItemUnlockState(int decoreId, int itemId);
    static void SetCharacterItemUnlockState(int decoreId, int itemId, int state);
    static bool IsCharacterItemUnlock(int decoreId, int itemId);
    static void SetCharacterItemUnlock(int decoreId, int itemId, bool isUnlock, bool showNewState);

    // Decoration catalogue items: decoreId + "keyImageItemUnlock" + itemId.
    static std::string GetStringKeyDataImageItem(int decoreId, int itemId);
    static int GetImageItemUnlockState(int decoreId, int itemId);
    static void SetImageItemUnlockState(int decoreId, int itemId, int state);
    static bool IsImageItemUnlock(int decoreId, int itemId);
    static void SetImageItemUnlock(int decoreId, int itemId, bool isUnlock, bool showNewState);

    static bool IsCharacterDecoreHasNewItem(int decoreId);
    static void SetCharacterDecoreHasNewItem(int decoreId, bool hasNew);
    static bool IsImageDecoreHasNewItem(int decoreId);
    static void SetImageDecoreHasNewItem(int decoreId, bool hasNew);

    static std::string GetStringKeyDataQuestCompleted(DailyTaskType type);
    static bool IsQuestCompleted(DailyTaskType type);
    static void SetQuestCompleted(DailyTaskType type, bool isCompleted);

    static int GetAdCountWardrobeCell(int characterId);
    static int IncreaseAdCountWardrobe(int characterId);
    // Grants a premium doll: its video count becomes the required count, the unlocked mark is set
    // (so raising the remote count later cannot lock it again) and the wardrobe badge shows.
    static void UnlockPremiumCharacter(int characterId);

    // Only the key's existence counts.
    static bool IsPremiumUnlocked(int skinId);
    static void SetPremiumUnlocked(int skinId);
};
