/*
 * Holds fixed numbers that several parts of the game must agree on, from stored item states to
 * quest targets and scene indexes; the code has no behaviour of its own.
 */
#pragma once
// Game-wide constants and the scene numbers.

struct DollConst {
    // Has to equal the number of DollItemType values and of names in DollItemType.cpp.
    static constexpr int CATEGORY_COUNT = 18;

    static constexpr int ITEM_LOCKED_STATE_ID = 0;
    static constexpr int ITEM_UNLOCKED_STATE_ID = 1;
    static constexpr int ITEM_NEW_STATE_ID = 2;

    // Height at which a newly placed doll or item lands in the photo.
    static constexpr int DEFAULT_POSITION_Y = 390;

    // At full width five columns and four gaps take 5 * 230 + 4 * 15 = 1210 units; at the minimum
    // width, 735.
    static constexpr int ITEM_CELL_MAX_WIDTH = 230;
    static constexpr int ITEM_CELL_MIN_WIDTH = 135;
    static constexpr int ITEM_CELL_COLUMN_COUNT = 5;
    static constexpr int ITEM_CELL_ROW_SPACING = 12;
    static constexpr int ITEM_CELL_COLUMN_SPACING = 15;

    static constexpr int DAILY_REWARD_ITEM_COUNT = 7;

    // Targets for the daily quests: one action is enough except for spins and ads, which need
    // three.
    static constexpr int QUEST_COMPLETE_COUNT_LOGIN = 1;
    static constexpr int QUEST_COMPLETE_COUNT_SAVE = 1;
    static constexpr int QUEST_COMPLETE_COUNT_SPIN = 3;
    static constexpr int QUEST_COMPLETE_COUNT_SHARE = 1;
    static constexpr int QUEST_COMPLETE_COUNT_ADS = 3;
    static constexpr int QUEST_COMPLETE_COUNT_PHOTO = 1;
    static constexpr int QUEST_COMPLETE_COUNT_HAIR = 1;
    static constexpr int QUEST_COMPLETE_COUNT_DRESS = 1;
    static constexpr int QUEST_COMPLETE_COUNT_SUBFACE = 1;
    static constexpr int QUEST_COMPLETE_COUNT_WARDROBE = 1;
    static constexpr int QUEST_COMPLETE_COUNT_DAILYDEAL = 1;

    static constexpr int CURRENT_SHOP_VERSION_PREMIUM = 1;
    static constexpr int CURRENT_SHOP_VERSION_SPECIAL = 1;

    // Named points in one running index, so the gaps between the numbers are steps without a name.
    static constexpr int TUTORIAL_START = 0;
    static constexpr int TUTORIAL_PAINT = 3;
    static constexpr int TUTORIAL_DEFAULT = 9;
    static constexpr int TUTORIAL_NONE = 10;
};

// Scenes by load index. The home screen and the photo editor are one scene.
struct ScreenType {
    static constexpr int splash = 0;
    static constexpr int character = 1;
    static constexpr int home = 2;
    static constexpr int decore = 2;
    static constexpr int paint = 3;
};
