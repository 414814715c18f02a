/*
 * Turns category and quest numbers into their fixed texts by array lookup, with an empty string
 * for a number out of range.
 */
#include "core/DollItemType.h"

#include <array>

namespace {
// The order must follow DollItemType: 13 is shoe in both. With the size fixed, a surplus name
// fails to compile, but a missing one leaves a null pointer at the end that the range check would
// let through.
constexpr std::array<const char*, 18> kDollItemNames = {
    "skin",  "fronthair", "backhair", "eye",  "eyebrow", "lip",   "subface", "insideshirt", "outcoat",
    "pant",  "skirt",     "dress",    "sock", "shoe",    "hat",   "neckbow", "bag",         "wing"};
constexpr std::array<const char*, 11> kTaskNames = {"login", "photo", "addDoll", "spin",     "ads",      "share",
                                                    "hair",  "dress", "subface", "wardrobe", "dailyDeal"};
constexpr std::array<const char*, 6> kDecoreNames = {"background", "sticker",  "bubble_chat",
                                                     "furniture",  "decorate", "events"};
}  // namespace

std::string DollItemTypeName(int decoreId) {
    if (decoreId < 0 || decoreId >= static_cast<int>(kDollItemNames.size())) return {};
    return kDollItemNames[static_cast<size_t>(decoreId)];
}

// The cast is checked because an enum class can hold a number that has no enumerator.
std::string DailyTaskTypeName(DailyTaskType type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(kTaskNames.size())) return {};
    return kTaskNames[static_cast<size_t>(i)];
}

std::string DecoreCategoryName(int decoreId) {
    if (decoreId < 0 || decoreId >= static_cast<int>(kDecoreNames.size())) return {};
    return kDecoreNames[static_cast<size_t>(decoreId)];
}
