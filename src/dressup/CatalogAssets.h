#pragma once
// The dress-up configuration assets: the catalogue pictures per category, the free items, the
// locked-item pools of the rewards, the arm templates with the skin tones and the hair presets.
// They are read from assets/data/doll once at start (DollCatalog) and never change afterwards.
// Pictures are held by their picture name, the name the art build gives the PNG and the manifest.
#include <string>
#include <vector>


#include "core/DollItemType.h"
#include "core/SaveRecords.h"
#include "engine/Color.h"

// One category's pictures in itemId order, with how each item is obtained.
struct ListSpriteData {
    std::vector<std::string> sprites;
    std::vector<ItemConditionType> conditions;  // same length as sprites

    int Count() const { return static_cast<int>(sprites.size()); }
    bool Has(int itemId) const { return itemId >= 0 && itemId < Count(); }
    // "" for an itemId outside the list.
    const std::string& GetSprite(int itemId) const;
    // NONE for an itemId outside the list.
    ItemConditionType GetCondition(int itemId) const;
};

// The doll catalogue: 18 picture lists, indexed by DollItemType.
struct DollConfigScriptable {
    std::vector<ListSpriteData> listDecoreSprites;

    // None when the category has no list.
    const ListSpriteData* GetList(int decoreId) const;
    // "" when either index is out of range.
    const std::string& GetSprite(int decoreId, int itemId) const;
    bool HasItem(int decoreId, int itemId) const { return !GetSprite(decoreId, itemId).empty(); }
    ItemConditionType GetCondition(int decoreId, int itemId) const;
};

// The free items per category (the random outfit draws from them): 18 lists.
struct ListItemScriptable {
    std::vector<ListDecoreItemsInfor> listItemsInfo;
};

// A catalogue item with its picture, as reward pools list it.
struct ItemDetailData {
    ItemInfo itemInfo;
    std::string itemSprite;
};

// A pool of lockable items offered as rewards, in the order the reward walks it.
struct ItemLockedScriptable {
    std::vector<ItemDetailData> lockedItems;
};

// An arm template: a group of pictures copied into an arm holder. Parts whose object name is
// "NotArm" (cuffs, sleeves) keep their colour; every other part takes the skin colour.
struct ArmTemplate {
    std::string name;                // the garment's picture name ("arm_default" for the bare arm)
    std::vector<std::string> parts;  // picture names, back to front
};

struct ArmsConfigUIScriptable {
    std::vector<ArmTemplate> listArmsBottom;  // [0] is the default arm
    std::vector<ArmTemplate> listArmsTop;
    std::vector<Color> listSkinColors;  // one per skin itemId

    // The object name an arm part gets inside its arm: "NotArm" for the parts that keep their
    // colour, "arm" for the bare arm, else the part's own suffix.
    static std::string PartObjectName(const std::string& templateName, const std::string& partPicture);
};

// The preset hair colours of the colour picker, in button order.
struct HairColorPresets {
    std::vector<Color> listHairColors;
    std::vector<std::string> names;  // Chinese names, same order
};
