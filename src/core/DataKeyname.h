/*
 * Gathers the strings under which the game stores its state and reads its remote settings, so that
 * each is spelled in one place. The constants are compile-time pointers to literals and hold no
 * state themselves. The string, not the constant's name, identifies the stored value: a constant
 * can be renamed freely, but changing its text leaves what players have already saved under the
 * old key unread. All of them share one space of names, so a new text must differ from those in
 * both structs.
 */
#pragma once
// Names of the preference keys. Keys built from ids (unlock states, quest flags, ...) are made by
// the UserData helpers from the stems below.

struct DataKeyname {
    // The texts follow no single pattern, so copy the constant rather than build a key from its
    // name: the tutorial index below starts with "keyname", and the play time has no prefix at
    // all.
    static constexpr const char* KEY_COIN = "keyCoin";
    static constexpr const char* KEY_SOUND = "keySound";
    static constexpr const char* KEY_MUSIC = "keyMusic";
    static constexpr const char* KEY_SELECTED_LANGUAGE_INDEX = "keySelectedLanguageIndex";
    static constexpr const char* KEY_IS_FIRST_PLAY = "keyIsFirstPlay";
    static constexpr const char* KEY_CURRENT_TUTORIAL_INDEX = "keynameCurrentTutorialIndex";
    static constexpr const char* KEY_TUTORIAL_STEP = "keyTutorialStep";
    static constexpr const char* KEY_USER_DATA = "keyUserData";
    // Close relatives such as this one and the next differ by a single word, so check the whole
    // constant when picking one.
    static constexpr const char* KEY_USER_DECORE_IMAGE_DATA = "keyUserDecoreImageData";
    static constexpr const char* KEY_USER_BACKGROUND_DATA = "keyUserBackgroundData";
    static constexpr const char* KEY_USER_ITEM_DATA = "keyUserItemData";
    static constexpr const char* KEY_SELECTED_CHARACTER_ID = "keySelectedCharacterId";
    static constexpr const char* KEY_CURRENT_CHARACTER_ID_COUNT = "keyCurrentCharacterIdCount";
    static constexpr const char* KEY_CURRENT_PHOTO_COUNT = "keyCurrentPhotoCount";
    static constexpr const char* KEY_SELECTED_PHOTO = "keySelectedPhoto";
    static constexpr const char* KEY_HAS_NEW_IMAGE_DATA = "keyHasNewImageData";
    static constexpr const char* KEY_PHOTO_ACCEPTED = "keyPhotoAccepted";
    static constexpr const char* KEY_IS_OPENED_PAINT = "keyIsOpenedPaint";
    static constexpr const char* KEY_SPIN_TICKET = "keySpinTicket";
    // The game's own stored value. The setting with the similar name,
    // KEYNAME_CONFIG_RANDOM_FREE_COUNT, has the text "random_free_count", so the two never
    // overwrite each other.
    static constexpr const char* KEY_RANDOM_FREE_COUNT = "keyRandomFreeCount";
    static constexpr const char* KEY_CLAIMED_DAILY_QUEST_FULL_REWARD = "keyClaimedDailyQuestFullReward";
    static constexpr const char* KEY_DAY_SIGNIN = "keyDaySignIn";
    // This key and the next two have a partner ending in "Date" further down.
    // DollUtilities::StoreDay takes both keys of a pair and writes them together; passing halves
    // of two different pairs would make the later comparison fail.
    static constexpr const char* KEY_DATE_SIGNIN = "keyDateSignin";
    static constexpr const char* KEY_DATE_ACTIVE = "keyDateActive";
    static constexpr const char* KEY_DATE_ONLINE_REWARD = "keyDateOnlineReward";
    // Beside each stored day string, under its key + "Date": the same day as yyyy-MM-dd, which
    // the day string alone cannot always tell (15 January and 5 November read alike).
    static constexpr const char* KEY_DATE_SIGNIN_DATE = "keyDateSigninDate";
    // Formed by adding "Date" to "keyDateActive". Data may exist without this partner, and
    // DollUtilities::IsStoredDayToday then goes by the day string alone.
    static constexpr const char* KEY_DATE_ACTIVE_DATE = "keyDateActiveDate";
    static constexpr const char* KEY_DATE_ONLINE_REWARD_DATE = "keyDateOnlineRewardDate";
    static constexpr const char* KEY_PLAYTIME_SECOND = "playtimeSecond";
    static constexpr const char* KEY_USER_ACTIVE_DAY = "keyUserActiveDay";
    static constexpr const char* KEY_USER_SESSION = "keyUserSession";
    static constexpr const char* KEY_WARDROBE_GOT_NEW_SKIN = "keyWardrobeGotNewSkin";
    static constexpr const char* KEY_IS_UNLOCKED_HALLOWEEN = "keyIsUnlockedHalloween";
    static constexpr const char* KEY_IS_LIKED_PAGE = "isLikedPage";
    // The matching current numbers are CURRENT_SHOP_VERSION_PREMIUM and
    // CURRENT_SHOP_VERSION_SPECIAL in DollConst.
    static constexpr const char* KEY_SHOP_VERSION_PREMIUM = "keyShopVersionPremium";
    static constexpr const char* KEY_SHOP_VERSION_SPECIAL = "keyShopVersionSpecial";

    // One counter for each value of DailyTaskType, in the same order. The text is "keyQuestCount"
    // plus the task's name with a capital, so addDoll gives "keyQuestCountAddDoll". A new quest
    // needs a key here besides its enum value and its name.
    static constexpr const char* KEY_QUEST_COUNT_LOGIN = "keyQuestCountLogin";
    static constexpr const char* KEY_QUEST_COUNT_PHOTO = "keyQuestCountPhoto";
    static constexpr const char* KEY_QUEST_COUNT_ADD_DOLL = "keyQuestCountAddDoll";
    static constexpr const char* KEY_QUEST_COUNT_SPIN = "keyQuestCountSpin";
    static constexpr const char* KEY_QUEST_COUNT_ADS = "keyQuestCountAds";
    static constexpr const char* KEY_QUEST_COUNT_SHARE = "keyQuestCountShare";
    static constexpr const char* KEY_QUEST_COUNT_HAIR = "keyQuestCountHair";
    static constexpr const char* KEY_QUEST_COUNT_DRESS = "keyQuestCountDress";
    static constexpr const char* KEY_QUEST_COUNT_SUBFACE = "keyQuestCountSubface";
    static constexpr const char* KEY_QUEST_COUNT_WARDROBE = "keyQuestCountWardrobe";
    static constexpr const char* KEY_QUEST_COUNT_DAILY_DEAL = "keyQuestCountDailyDeal";

    // Stems of keys built from ids.
    static constexpr const char* KEY_CHARACTER_ITEM_UNLOCK = "keyCharacterItemUnlock";
    // A stem is only the beginning of a key and is not meant to be used bare. Changing one loses
    // the stored state of every id built on it, not just of a single entry.
    static constexpr const char* KEY_IMAGE_ITEM_UNLOCK = "keyImageItemUnlock";
    static constexpr const char* KEY_CHARACTER_DECORE_HAS_NEW_ITEM = "keyCharacterDecoreHasNewItem";
    static constexpr const char* KEY_IMAGE_DECORE_HAS_NEW_ITEM = "keyImageDecoreHasNewItem";
    static constexpr const char* KEY_QUEST_COMPLETED = "keyQuestCompleted";
    static constexpr const char* KEY_AD_COUNT_WARDROBE = "keyAdCountWardrobe";
    static constexpr const char* KEY_DATA_UNLOCKED_PREMIUM_CHARACTER = "keyDataUnlockedPremiumCharacter";

    // Read and written directly by their screens; listed here so that no name is taken twice.
    static constexpr const char* KEYNAME_REWARDED_SHOWN_COUNT = "keyname_rewarded_shown_count";
    // The screens use these texts without a helper in between, so the constant is the only link
    // between writing and reading.
    static constexpr const char* KEYNAME_DATA_LOCKED_PHOTO = "keynameDataLockedPhoto";
    static constexpr const char* KEYNAME_DATA_LOCKED_BACKGROUND = "keynameDataLockedBackground";
    static constexpr const char* KEYNAME_COMMUNITY_CLAIMED_INDEX = "community_claimedindexkeyname";
    static constexpr const char* KEYNAME_ONLINE_CELL_REWARD = "onlinecellreward";
    // Another day string with its partner on the next line, formed in the same way as the sign-in
    // pair.
    static constexpr const char* KEYNAME_LAST_DAY_RESET_DAILY = "keynameLastDayResetDaily";
    static constexpr const char* KEYNAME_LAST_DAY_RESET_DAILY_DATE = "keynameLastDayResetDailyDate";
    static constexpr const char* KEYNAME_LAST_DAILY_ITEM = "keynameLastDailyItem";

    // Remote configuration keys; each is also the key of its cached text.
    static constexpr const char* KEYNAME_CONFIG_INTER_TIMESTEP = "inter_frequency";
    // Here the text has to equal the name used by the remote configuration, even where the
    // constant says something else, as with TIMESTEP and "frequency". Since the cached copy uses
    // the same text, these names are taken in the preferences too.
    static constexpr const char* KEYNAME_CONFIG_VIDEO_INTER_TIMESTEP = "inter_video_frequency";
    static constexpr const char* KEYNAME_CONFIG_LEVEL_START_INTER = "first_time_show_inter_level";
    static constexpr const char* KEYNAME_CONFIG_SECOND_START_INTER = "first_time_show_inter_second";
    static constexpr const char* KEYNAME_CONFIG_LEVEL_START_RATE = "first_time_show_rate_level";
    static constexpr const char* KEYNAME_CONFIG_ENABLE_LOCALIZE = "is_enable_localize";
    static constexpr const char* KEYNAME_CONFIG_BANNER_BOTTOM = "is_banner_bottom";
    static constexpr const char* KEYNAME_CONFIG_UNLOCK_SKIN_AD_COUNT = "unlock_skin_ad_count";
    // Broader in name than its neighbours, so take care not to reuse it for some other stored
    // value.
    static constexpr const char* KEYNAME_CONFIG_VALUES = "config_values";
    static constexpr const char* KEYNAME_CONFIG_RANDOM_FREE_COUNT = "random_free_count";
    static constexpr const char* KEYNAME_CONFIG_HALLOWEEN_AD_COUNT = "halloween_ad_count";
    static constexpr const char* KEYNAME_CONFIG_OPENAD_INTER_TIMESTEP = "inter_openappad_frequency";
    static constexpr const char* KEYNAME_CONFIG_ENABLE_RATE_CONDITION = "enable_rate_condition";
    static constexpr const char* KEYNAME_CONFIG_ENABLE_POPUP_TIP_INTER = "enable_popup_tip_inter";
    static constexpr const char* KEYNAME_CONFIG_PAGE_LIKE = "page_like_total";
    static constexpr const char* KEYNAME_CONFIG_GROUP_MEMBER = "group_member_total";
    static constexpr const char* KEYNAME_CONFIG_COMMUNITY_REWARD = "community_reward";
    static constexpr const char* KEYNAME_CONFIG_BANNER_ADAPTIVE = "is_banner_adaptive";
    static constexpr const char* KEYNAME_CONFIG_ENABLE_TUTORIAL = "enable_tutorial";
};

// Keys of the service layer.
struct ServiceKey {
    // Kept apart from the game's keys by struct only: the texts have the same "key" prefix, so a
    // new one has to be checked against DataKeyname as well.
    static constexpr const char* KEY_PLAYED_GAME = "keyPlayedGame";
    static constexpr const char* KEY_VIDEO_COUNT = "keyVideoCount";
    static constexpr const char* KEY_INTER_COUNT = "keyInterCount";
};
