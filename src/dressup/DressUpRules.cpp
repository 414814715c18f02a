/*
 * Rules that work on plain data, with no screen object. AddFreeItemsIfMissing fills the
 * per-category unlocked lists, and DrawRandomOutfit picks from lists of that same shape by
 * position, so index 0 must stay the skin list. The colour functions turn components into text and
 * back, with HexText relying on the range ComponentValue guarantees. Nothing here keeps state
 * between calls; the quest counters handed out belong to UserData.
 */
#include "dressup/DressUpRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/DollConst.h"
#include "core/DollItemType.h"
#include "core/UserData.h"
#include "engine/Random.h"

namespace DressUpRules {

void AddFreeItemsIfMissing(UserItemManager& unlocked, const ListItemScriptable& freeItems) {
    if (freeItems.listItemsInfo.empty() || freeItems.listItemsInfo[0].listItemsInfo.empty()) return;
    if (unlocked.listUnlockedItems.size() < static_cast<size_t>(DollConst::CATEGORY_COUNT))
        unlocked.listUnlockedItems.resize(DollConst::CATEGORY_COUNT);
    // The first free skin stands for the whole free set: if it is present, no category is topped
    // up, and if it is absent, every category gets its free items appended without a check for
    // duplicates.
    const ItemInfo firstSkin = freeItems.listItemsInfo[0].listItemsInfo[0];
    const auto& skins = unlocked.listUnlockedItems[0].listItemsInfo;
    if (std::find(skins.begin(), skins.end(), firstSkin) != skins.end()) return;
    const size_t n = std::min(freeItems.listItemsInfo.size(), unlocked.listUnlockedItems.size());
    for (size_t i = 0; i < n; ++i) {
        auto& list = unlocked.listUnlockedItems[i].listItemsInfo;
        const auto& add = freeItems.listItemsInfo[i].listItemsInfo;
        list.insert(list.end(), add.begin(), add.end());
    }
}

CategoryArray DrawRandomOutfit(const UserItemManager& unlocked) {
    CategoryArray result = DollDecoreData::DEFAULT_SELECTED_ITEM_ID;
    for (int i = 0; i < DollConst::CATEGORY_COUNT; ++i) {
        const size_t at = static_cast<size_t>(i);
        const int n = at < unlocked.listUnlockedItems.size()
                          ? static_cast<int>(unlocked.listUnlockedItems[at].listItemsInfo.size())
                          : 0;
        const bool optional = DollDecoreData::DEFAULT_SELECTED_ITEM_ID[at] == -1;
        // Doubling the bound gives an optional category its empty half: with 4 items the bound is
        // 8, and only a draw below 4 picks one. An empty list has n = 0, so the default stays.
        const int r = Random::Range(0, optional ? 2 * n : n);
        if (r < n) result[at] = unlocked.listUnlockedItems[at].listItemsInfo[static_cast<size_t>(r)].itemId;
    }
    return result;
}

Color RandomHairColor() {
    const float h = Random::value(), s = Random::value(), v = Random::value();
    // HSV to RGB: six sectors of the hue circle.
    const float scaled = (h >= 1.0f ? 0.0f : h) * 6.0f;
    const int sector = static_cast<int>(std::floor(scaled));
    const float f = scaled - static_cast<float>(sector);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

float ItemCellSide(float pageWidth) {
    // With five columns, a page 1082 wide gives (1082 - 82) / 5 = 200.
    const float side = (pageWidth - 22.0f - 60.0f) / static_cast<float>(DollConst::ITEM_CELL_COLUMN_COUNT);
    return std::clamp(side, static_cast<float>(DollConst::ITEM_CELL_MIN_WIDTH),
                      static_cast<float>(DollConst::ITEM_CELL_MAX_WIDTH));
}

const QuestCountPref* QuestForCategory(int decoreId) {
    switch (static_cast<DollItemType>(decoreId)) {
        case DollItemType::insideshirt:
        case DollItemType::outcoat:
        case DollItemType::pant:
        case DollItemType::skirt:
        case DollItemType::dress: return &UserData::questCountDress;
        case DollItemType::subface:
        case DollItemType::hat:
        case DollItemType::neckbow:
        case DollItemType::bag:
        case DollItemType::wing: return &UserData::questCountSubface;
        case DollItemType::fronthair:
        case DollItemType::backhair: return &UserData::questCountHair;
        // Callers must test for null before adding to the counter.
        default: return nullptr;
    }
}

int ComponentValue(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f); }

std::string HexText(const Color& c) {
    // Exactly fits '#', six digits and the terminator, because each component is clamped to at
    // most two hex digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", ComponentValue(c.r), ComponentValue(c.g), ComponentValue(c.b));
    return buf;
}

std::optional<Color> ParseHex(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    std::string s = text.substr(b, e - b);
    // One '#' at most is dropped, after trimming, so "##12345" and "# 12345" still fail on the
    // digit test.
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6) return std::nullopt;
    unsigned value = 0;
    for (char ch : s) {
        const unsigned char u = static_cast<unsigned char>(ch);
        if (!std::isxdigit(u)) return std::nullopt;
        // Each digit shifts the earlier ones up by four bits: "FF8" runs 15, 255, 4088. Six digits
        // fit in 24 bits, so the value cannot overflow.
        value = value * 16 + static_cast<unsigned>(std::isdigit(u) ? u - '0' : std::tolower(u) - 'a' + 10);
    }
    return Color::FromRGB(value);
}

Shortcut ShortcutFor(bool ctrl, bool shift, bool zDown, bool yDown, bool textFocused, bool canUndo, bool canRedo) {
    if (!ctrl || textFocused) return Shortcut::none;
    // Z is tested before Y, so with both down Z decides, even when its step is unavailable.
    if (zDown && shift) return canRedo ? Shortcut::redo : Shortcut::none;
    if (zDown) return canUndo ? Shortcut::undo : Shortcut::none;
    if (yDown) return canRedo ? Shortcut::redo : Shortcut::none;
    return Shortcut::none;
}

}  // namespace DressUpRules
