/*
 * Keeps the player's progress in the platform preference store. Values with a fixed key are static
 * Pref objects, while those kept per item, category, quest or doll go through functions that build
 * the key from ids. These functions share ReadInt, WriteInt and HasKey, which fall back to the
 * default, do nothing or answer false when there is no current store. Screens learn of changes in
 * two ways: through the UserDataHooks slots, which are tested before each call, and through the
 * registered UserDataListeners.
 */
#include "core/UserData.h"

#include "core/UserDataListener.h"
#include "engine/Engine.h"

#include <array>

#include "platform/preferences.h"
#include "core/RemoteConfigTargets.h"

namespace {

// Asked for on every access instead of being kept, so no helper holds on to a store that has since
// been replaced.
platform::PreferenceStore* Store() { return platform::CurrentPreferences(); }

int ReadInt(const std::string& key, int def) {
    auto* s = Store();
    return s ? s->GetInt(key, def) : def;
}
void WriteInt(const std::string& key, int value) {
    if (auto* s = Store()) s->SetInt(key, value);
}
bool HasKey(const std::string& key) {
    auto* s = Store();
    return s && s->HasKey(key);
}

// The value is ignored because the hook takes no arguments; the parameter is there to fit the
// callback slot of coin.
void AfterCoin(int32_t) {
    if (UserDataHooks::refreshCoinView) UserDataHooks::refreshCoinView();
}
// Hands `on` straight to the listeners, so nothing here has to read soundOn back.
void BeforeSound(bool on) {
    UserDataListeners::ForEach([on](IUserDataListener& l) { l.SettingSound(on); });
}
void BeforeMusic(bool on) {
    UserDataListeners::ForEach([on](IUserDataListener& l) { l.SettingMusic(on); });
}
void RefreshCategoryDots() {
    UserDataListeners::ForEach([](IUserDataListener& l) { l.RefreshCategoryNewItemDots(); });
}
void AfterSpinTicket(int32_t) {
    if (UserDataHooks::refreshSpinBadge) UserDataHooks::refreshSpinBadge();
}
// Passed to userBackgroundData by address, so the hook's text is looked up when this is called and
// not when the static object is built at program start.
std::string BackgroundDefault() { return UserDataHooks::backgroundDecoreDefault; }

// The build index is compared with ScreenType values, so those have to follow the order of the
// scenes.
int LoadedScene() { return SceneManager::GetActiveScene().buildIndex; }

}  // namespace

// Once cleared, stored values still change but no longer reach any view through the hooks, since
// callers test a slot before using it.
void UserDataHooks::Clear() {
    refreshCoinView = nullptr;
    refreshSpinBadge = nullptr;
    enableQuestBadge = nullptr;
    refreshWardrobeBadge = nullptr;
    backgroundDecoreDefault.clear();
}

// A value above the target is dropped, not cut down to it, so the counter rests at the target.
// With a target of 3, setting 3 stores it and calls the badge hook, while setting 4 neither stores
// nor calls. Setting 3 again does call the hook again.
void QuestCountPref::set(int32_t value) const {
    if (value > target_) return;
    if (auto* s = Store()) s->SetInt(key_, value);
    if (value == target_ && UserDataHooks::enableQuestBadge) UserDataHooks::enableQuestBadge();
}

using K = DataKeyname;

// The nullptr fills the callback slot that soundOn uses for BeforeSound, so that AfterCoin lands
// in the one behind it. Stored progress is found by these keys alone; changing one makes the value
// fall back to its default.
const IntPref UserData::coin{K::KEY_COIN, 0, nullptr, &AfterCoin};
const BoolPref UserData::soundOn{K::KEY_SOUND, true, &BeforeSound};
const BoolPref UserData::musicOn{K::KEY_MUSIC, true, &BeforeMusic};
const IntPref UserData::selectedLanguageIndex{K::KEY_SELECTED_LANGUAGE_INDEX, -1};
const BoolPref UserData::isFirstPlay{K::KEY_IS_FIRST_PLAY, true};
const IntPref UserData::currentTutorial{K::KEY_CURRENT_TUTORIAL_INDEX, DollConst::TUTORIAL_DEFAULT};
const IntPref UserData::tutorialStep{K::KEY_TUTORIAL_STEP, 1};
const StringPref UserData::userData{K::KEY_USER_DATA, ""};
const StringPref UserData::userDecoreImageData{K::KEY_USER_DECORE_IMAGE_DATA, ""};
const StringPref UserData::userBackgroundData{K::KEY_USER_BACKGROUND_DATA, &BackgroundDefault};
const StringPref UserData::userItemData{K::KEY_USER_ITEM_DATA, ""};
// The default matches the id of the starter doll that UserDollData creates.
const IntPref UserData::selectedCharacterId{K::KEY_SELECTED_CHARACTER_ID, 1};
const IntPref UserData::currentCharacterIdCount{K::KEY_CURRENT_CHARACTER_ID_COUNT, 1};
// Starts at 10 to match the ten photos, ids 0 to 9, that UserDecoreData creates.
const IntPref UserData::currentPhotoCount{K::KEY_CURRENT_PHOTO_COUNT, 10};
const IntPref UserData::selectedPhoto{K::KEY_SELECTED_PHOTO, 0};
const BoolPref UserData::hasNewImageData{K::KEY_HAS_NEW_IMAGE_DATA, false};
const BoolPref UserData::photoAccepted{K::KEY_PHOTO_ACCEPTED, false};
const BoolPref UserData::isOpenedPaint{K::KEY_IS_OPENED_PAINT, false};
const IntPref UserData::spinTicket{K::KEY_SPIN_TICKET, 2, nullptr, &AfterSpinTicket};
// The default is a plain 3, so a remote change of MAX_FREE_RANDOM_COUNT does not alter it.
const IntPref UserData::randomFreeCount{K::KEY_RANDOM_FREE_COUNT, 3};
const BoolPref UserData::claimedDailyQuestFullReward{K::KEY_CLAIMED_DAILY_QUEST_FULL_REWARD, false};
const IntPref UserData::daySignin{K::KEY_DAY_SIGNIN, 0};
const StringPref UserData::dateSignin{K::KEY_DATE_SIGNIN, ""};
const StringPref UserData::dateActive{K::KEY_DATE_ACTIVE, ""};
const StringPref UserData::dateOnlineReward{K::KEY_DATE_ONLINE_REWARD, ""};
const StringPref UserData::dateSigninDate{K::KEY_DATE_SIGNIN_DATE, ""};
const StringPref UserData::dateActiveDate{K::KEY_DATE_ACTIVE_DATE, ""};
const StringPref UserData::dateOnlineRewardDate{K::KEY_DATE_ONLINE_REWARD_DATE, ""};
const IntPref UserData::playtimeSecond{K::KEY_PLAYTIME_SECOND, 0};
const IntPref UserData::userActiveDay{K::KEY_USER_ACTIVE_DAY, 0};
const IntPref UserData::userSession{K::KEY_USER_SESSION, 1};
const BoolPref UserData::isGotNewSkin{K::KEY_WARDROBE_GOT_NEW_SKIN, false};
const BoolPref UserData::isUnlockedHalloween{K::KEY_IS_UNLOCKED_HALLOWEEN, false};
const BoolPref UserData::isLikedPage{K::KEY_IS_LIKED_PAGE, false};
const IntPref UserData::shopVersionPremium{K::KEY_SHOP_VERSION_PREMIUM, 0};
const IntPref UserData::shopVersionSpecial{K::KEY_SHOP_VERSION_SPECIAL, 0};

// The second argument is the target that QuestCountPref::set checks against.
const QuestCountPref UserData::questCountLogin{K::KEY_QUEST_COUNT_LOGIN, DollConst::QUEST_COMPLETE_COUNT_LOGIN};
const QuestCountPref UserData::questCountPhoto{K::KEY_QUEST_COUNT_PHOTO, DollConst::QUEST_COMPLETE_COUNT_PHOTO};
const QuestCountPref UserData::questCountAddDoll{K::KEY_QUEST_COUNT_ADD_DOLL, DollConst::QUEST_COMPLETE_COUNT_SAVE};
const QuestCountPref UserData::questCountSpin{K::KEY_QUEST_COUNT_SPIN, DollConst::QUEST_COMPLETE_COUNT_SPIN};
const QuestCountPref UserData::questCountAds{K::KEY_QUEST_COUNT_ADS, DollConst::QUEST_COMPLETE_COUNT_ADS};
const QuestCountPref UserData::questCountShare{K::KEY_QUEST_COUNT_SHARE, DollConst::QUEST_COMPLETE_COUNT_SHARE};
const QuestCountPref UserData::questCountHair{K::KEY_QUEST_COUNT_HAIR, DollConst::QUEST_COMPLETE_COUNT_HAIR};
const QuestCountPref UserData::questCountDress{K::KEY_QUEST_COUNT_DRESS, DollConst::QUEST_COMPLETE_COUNT_DRESS};
const QuestCountPref UserData::questCountSubface{K::KEY_QUEST_COUNT_SUBFACE, DollConst::QUEST_COMPLETE_COUNT_SUBFACE};
const QuestCountPref UserData::questCountWardrobe{K::KEY_QUEST_COUNT_WARDROBE,
                                                  DollConst::QUEST_COMPLETE_COUNT_WARDROBE};
const QuestCountPref UserData::questCountDailyDeal{K::KEY_QUEST_COUNT_DAILY_DEAL,
                                                   DollConst::QUEST_COMPLETE_COUNT_DAILYDEAL};

// Finds the counter by using the type's number as an index, so the table must follow the order of
// DailyTaskType. Surplus entries would not compile, but missing ones would silently become null
// pointers at the end.
const QuestCountPref* UserData::QuestCount(DailyTaskType type) {
    static const std::array<const QuestCountPref*, DAILY_TASK_TYPE_COUNT> counters = {
        &questCountLogin, &questCountPhoto, &questCountAddDoll, &questCountSpin,    &questCountAds,
        &questCountShare, &questCountHair,  &questCountDress,   &questCountSubface, &questCountWardrobe,
        &questCountDailyDeal};
    const int i = static_cast<int>(type);
    // Numbers outside the table give null, so a caller with an unchecked type has to test the
    // result.
    if (i < 0 || i >= DAILY_TASK_TYPE_COUNT) return nullptr;
    return counters[static_cast<size_t>(i)];
}

// The text between the two numbers keeps pairs apart: joined directly, (1, 23) and (12, 3) would
// both give 123. Stored unlocks are found by this exact form, so changing it would lose them.
std::string UserData::GetStringKeyDataCharacterItem(int decoreId, int itemId) {
    return std::to_string(decoreId) + K::KEY_CHARACTER_ITEM_UNLOCK + std::to_string(itemId);
}

// An item that was never written reads as locked.
int UserData::GetCharacterItemUnlockState(int decoreId, int itemId) {
    return ReadInt(GetStringKeyDataCharacterItem(decoreId, itemId), DollConst::ITEM_LOCKED_STATE_ID);
}

void UserData::SetCharacterItemUnlockState(int decoreId, int itemId, int state) {
    WriteInt(GetStringKeyDataCharacterItem(decoreId, itemId), state);
}

bool UserData::IsCharacterItemUnlock(int decoreId, int itemId) {
    // Counts any state above the locked one, so an item still marked new is unlocked too. The new
    // and the unlocked state ids must therefore both stay greater than the locked one.
    return GetCharacterItemUnlockState(decoreId, itemId) > DollConst::ITEM_LOCKED_STATE_ID;
}

void UserData::SetCharacterItemUnlock(int decoreId, int itemId, bool isUnlock, bool showNewState) {
    if (isUnlock) {
        SetCharacterItemUnlockState(decoreId, itemId,
                                    showNewState ? DollConst::ITEM_NEW_STATE_ID : DollConst::ITEM_UNLOCKED_STATE_ID);
        if (showNewState) {
            // The category mark is stored before the dots are refreshed, so that a listener
            // reading it during the refresh finds it set.
            SetCharacterDecoreHasNewItem(decoreId, true);
            // The dots are refreshed at once only while the character scene is active; otherwise
            // the stored mark waits to be read.
            if (LoadedScene() == ScreenType::character) RefreshCategoryDots();
        }
    } else {
        SetCharacterItemUnlockState(decoreId, itemId, DollConst::ITEM_LOCKED_STATE_ID);
    }
    // Comes last, so a listener that reads the item back gets the state just written.
    UserDataListeners::ForEach([decoreId, itemId](IUserDataListener& l) { l.AddUnlockedItemData(decoreId, itemId); });
}

// Uses another middle text than the character key, so equal ids in the two item families do not
// collide.
std::string UserData::GetStringKeyDataImageItem(int decoreId, int itemId) {
    return std::to_string(decoreId) + K::KEY_IMAGE_ITEM_UNLOCK + std::to_string(itemId);
}

int UserData::GetImageItemUnlockState(int decoreId, int itemId) {
    return ReadInt(GetStringKeyDataImageItem(decoreId, itemId), DollConst::ITEM_LOCKED_STATE_ID);
}

void UserData::SetImageItemUnlockState(int decoreId, int itemId, int state) {
    WriteInt(GetStringKeyDataImageItem(decoreId, itemId), state);
}

bool UserData::IsImageItemUnlock(int decoreId, int itemId) {
    return GetImageItemUnlockState(decoreId, itemId) > DollConst::ITEM_LOCKED_STATE_ID;
}

// Works like SetCharacterItemUnlock with the image keys and the decore scene, but does not call
// AddUnlockedItemData, so listeners are not handed image items.
void UserData::SetImageItemUnlock(int decoreId, int itemId, bool isUnlock, bool showNewState) {
    if (isUnlock) {
        SetImageItemUnlockState(decoreId, itemId,
                                showNewState ? DollConst::ITEM_NEW_STATE_ID : DollConst::ITEM_UNLOCKED_STATE_ID);
        if (showNewState) {
            SetImageDecoreHasNewItem(decoreId, true);
            if (LoadedScene() == ScreenType::decore) RefreshCategoryDots();
        }
    } else {
        SetImageItemUnlockState(decoreId, itemId, DollConst::ITEM_LOCKED_STATE_ID);
    }
}

bool UserData::IsCharacterDecoreHasNewItem(int decoreId) {
    // A category that was never marked reads 0; only exactly 1 counts as marked.
    return ReadInt(K::KEY_CHARACTER_DECORE_HAS_NEW_ITEM + std::to_string(decoreId), 0) == 1;
}
void UserData::SetCharacterDecoreHasNewItem(int decoreId, bool hasNew) {
    WriteInt(K::KEY_CHARACTER_DECORE_HAS_NEW_ITEM + std::to_string(decoreId), hasNew ? 1 : 0);
}
bool UserData::IsImageDecoreHasNewItem(int decoreId) {
    return ReadInt(K::KEY_IMAGE_DECORE_HAS_NEW_ITEM + std::to_string(decoreId), 0) == 1;
}
void UserData::SetImageDecoreHasNewItem(int decoreId, bool hasNew) {
    WriteInt(K::KEY_IMAGE_DECORE_HAS_NEW_ITEM + std::to_string(decoreId), hasNew ? 1 : 0);
}

std::string UserData::GetStringKeyDataQuestCompleted(DailyTaskType type) {
    // Starts from a std::string so that + joins text even if both parts are plain character
    // pointers. The type's name is part of the key, so renaming a type would orphan its stored
    // flag.
    return std::string(K::KEY_QUEST_COMPLETED) + DailyTaskTypeName(type);
}
bool UserData::IsQuestCompleted(DailyTaskType type) { return ReadInt(GetStringKeyDataQuestCompleted(type), 0) == 1; }
void UserData::SetQuestCompleted(DailyTaskType type, bool isCompleted) {
    WriteInt(GetStringKeyDataQuestCompleted(type), isCompleted ? 1 : 0);
}

int UserData::GetAdCountWardrobeCell(int characterId) {
    return ReadInt(K::KEY_AD_COUNT_WARDROBE + std::to_string(characterId), 0);
}

// Returns the new count so the caller can compare it with a target without reading again. With no
// store the read gives 0 and the write is dropped, so each call returns 1.
int UserData::IncreaseAdCountWardrobe(int characterId) {
    const int count = GetAdCountWardrobeCell(characterId) + 1;
    WriteInt(K::KEY_AD_COUNT_WARDROBE + std::to_string(characterId), count);
    return count;
}

void UserData::UnlockPremiumCharacter(int characterId) {
    // Sets the ad count to the current COUNT_AD_UNLOCK, 2 unless remote configuration changed it.
    // The unlock itself rests on the separate key written next, so a later change of that number
    // does not lock the doll again.
    WriteInt(K::KEY_AD_COUNT_WARDROBE + std::to_string(characterId), RemoteConfigTargets::COUNT_AD_UNLOCK);
    SetPremiumUnlocked(characterId);
    // Stored ahead of the hook, so a badge that reads the flag while refreshing sees the new skin.
    isGotNewSkin = true;
    if (UserDataHooks::refreshWardrobeBadge) UserDataHooks::refreshWardrobeBadge();
}

bool UserData::IsPremiumUnlocked(int skinId) {
    // The key's mere presence means unlocked and its value is not looked at, so writing 0 to it
    // would not lock the doll.
    return HasKey(K::KEY_DATA_UNLOCKED_PREMIUM_CHARACTER + std::to_string(skinId));
}

void UserData::SetPremiumUnlocked(int skinId) {
    WriteInt(K::KEY_DATA_UNLOCKED_PREMIUM_CHARACTER + std::to_string(skinId), 1);
}
