#pragma once
// The photo editor's catalogue as configuration assets: the pictures of its six item categories with
// how each entry is obtained (DecoreItemConfigScriptable), and the small icons the pickers show in
// place of large pictures (DecoreIconConfigScriptable). The content loader (DecoreCatalog) fills them
// once at start from assets/data/decoration; they never change afterwards. Pictures are held by name,
// the name the art build gives the PNG (Sprite::Load(name) draws it).
//
// Placed-object records store only (decoreId, itemId); itemId is the entry's position in its list,
// so entries are only ever appended.
#include <string>
#include <vector>

#include "core/DollItemType.h"
#include "core/SaveRecords.h"

// One catalogue entry: its picture and how the player gets it. NONE is always available, AD is
// locked until a rewarded video (or a reward) unlocks it, BUY is available in the pickers like NONE.
struct DecoreItemEntry {
    std::string sprite;
    ItemConditionType unlockCondition = ItemConditionType::NONE;
};

struct DecoreItemConfigScriptable {
    // decoreId of each list.
    static constexpr int BACKGROUNDS = 0;
    static constexpr int STICKERS = 1;
    static constexpr int BUBBLE_CHATS = 2;
    static constexpr int FURNITURE = 3;
    static constexpr int EXTERIOR = 4;
    static constexpr int EVENTS = 5;
    static constexpr int CATEGORY_COUNT = 6;
    // Background entry 0 is a white picture tinted with the photo's bgColor.
    static constexpr int PLAIN_BACKGROUND_ID = 0;

    std::vector<DecoreItemEntry> backgrounds;
    std::vector<DecoreItemEntry> stickers;
    std::vector<DecoreItemEntry> bubbleChats;
    std::vector<DecoreItemEntry> furniture;
    std::vector<DecoreItemEntry> exterior;
    std::vector<DecoreItemEntry> events;

    // The six lists' picture names in decoreId order: listItems()[decoreId][itemId].
    std::vector<std::vector<std::string>> listItems() const;

    // None for a decoreId outside 0..5.
    const std::vector<DecoreItemEntry>* GetList(int decoreId) const;
    std::vector<DecoreItemEntry>* GetList(int decoreId);
    // 0 for a decoreId outside 0..5.
    int Count(int decoreId) const;
    bool HasItem(int decoreId, int itemId) const;
    // "" when either index is outside the catalogue (negative included).
    const std::string& GetSprite(int decoreId, int itemId) const;
    // NONE when either index is outside the catalogue.
    ItemConditionType GetCondition(int decoreId, int itemId) const;
    // Where a picture is listed; (-1, -1) when it is not.
    ItemInfo Find(const std::string& sprite) const;
};

struct DecoreIconConfigScriptable {
    std::vector<std::string> listIcons;

    // The first icon in listIcons named "ic_" + `picture` or exactly `picture`; `picture` itself when
    // none is. A picker cell shows FindSprite(entry's picture).
    std::string FindSprite(const std::string& picture) const;
};

// The categories whose tab carries a new-item badge (stickers and bubbles). Rewards grant decoration
// entries of these categories only, so that every gift is announced on its tab.
bool DecoreCategoryHasBadge(int decoreId);
