#pragma once
// The small enumerations shared across the game, with the texts by which keys and analytics name them.
#include <string>

// The 18 dress-up categories; a value is the `decoreId` of a dress-up item.
enum class DollItemType : int {
    skin = 0,
    fronthair,
    backhair,
    eye,
    eyebrow,
    lip,
    subface,
    insideshirt,
    outcoat,
    pant,
    skirt,
    dress,
    sock,
    shoe,
    hat,
    neckbow,
    bag,
    wing,
};

// The eleven daily quests.
enum class DailyTaskType : int {
    login = 0,
    photo,
    addDoll,
    spin,
    ads,
    share,
    hair,
    dress,
    subface,
    wardrobe,
    dailyDeal,
};
constexpr int DAILY_TASK_TYPE_COUNT = 11;

// How a catalogue item is obtained.
enum class ItemConditionType : int { NONE = 0, AD, BUY };

// "skin", "fronthair", ...; "" for a number outside 0..17.
std::string DollItemTypeName(int decoreId);
inline std::string DollItemTypeName(DollItemType type) { return DollItemTypeName(static_cast<int>(type)); }

// "login", "photo", "addDoll", ...; "" outside 0..10.
std::string DailyTaskTypeName(DailyTaskType type);

// Decoration categories 0..5 as analytics names them: "background", "sticker", "bubble_chat",
// "furniture", "decorate", "events"; "" outside.
std::string DecoreCategoryName(int decoreId);
