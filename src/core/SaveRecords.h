#pragma once
// The records the player makes: dolls, photos, edited backgrounds and the unlocked items. They are
// plain data; screens edit them in place, so lists hold shared pointers and a list entry, the
// selected doll and a screen's reference can be one and the same record.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/DollConst.h"

struct ItemInfo {
    int decoreId = 0;
    int itemId = 0;

    ItemInfo() = default;
    ItemInfo(int decoreId_, int itemId_) : decoreId(decoreId_), itemId(itemId_) {}
    bool operator==(const ItemInfo&) const = default;
};

using CategoryArray = std::array<int, DollConst::CATEGORY_COUNT>;

class DollDecoreData {
public:
    // What a new doll wears (-1 = nothing in that category) and where each category's layer sits
    // in the stack, both indexed by DollItemType.
    static constexpr CategoryArray DEFAULT_SELECTED_ITEM_ID = {0,  0,  -1, 0,  0,  0,  -1, 0,  -1,
                                                               0,  -1, -1, -1, -1, -1, -1, -1, -1};
    static constexpr CategoryArray DEFAULT_SORT_ORDER_INDEX = {2,  17, 0, 3,  4,  5,  19, 11, 12,
                                                               8,  9,  13, 6, 7, 18, 16, 15, 1};

    int characterId = -1;
    std::string characterName;
    CategoryArray listSelectedItemId = DEFAULT_SELECTED_ITEM_ID;
    CategoryArray listSortOrderIndex = DEFAULT_SORT_ORDER_INDEX;
    float hairR = 1.0f;
    float hairG = 1.0f;
    float hairB = 1.0f;
    std::string paintImagePath;
    std::string iconImageName;

    DollDecoreData() = default;
    DollDecoreData(int characterId_, std::string characterName_)
        : characterId(characterId_), characterName(std::move(characterName_)) {}

    void ResetSortOrder() { listSortOrderIndex = DEFAULT_SORT_ORDER_INDEX; }
    // Selection, id, name and hair; the layer order and the paint strings stay.
    void CopyValue(const DollDecoreData& target);
    // Selection and hair only.
    void CopySkin(const DollDecoreData& target);
    glm::vec4 GetHairColor() const { return {hairR, hairG, hairB, 1.0f}; }
    void SetHairColor(const glm::vec4& hairColor) {
        hairR = hairColor.r;
        hairG = hairColor.g;
        hairB = hairColor.b;
    }
};
using DollDecoreDataPtr = std::shared_ptr<DollDecoreData>;

class UserDollData {
public:
    std::vector<DollDecoreDataPtr> listCharacters;
    // One starter doll, id 1.
    UserDollData();
};

// What the photo saver needs of a placed object of the photo view.
struct PlacedObjectState {
    std::string messageText;
    int characterId = -1;
    int decoreId = 1;
    int itemId = 0;
    glm::vec3 localPosition{0.0f};
    glm::vec3 localScale{1.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::string paintImagePath;
    std::string iconImageName;
};

class ImageDecoreItemData {
public:
    std::string messageText;
    int characterId = -1;
    int decoreId = 1;
    int itemId = 0;
    int posX = 0;
    int posY = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};  // w, x, y, z: identity
    std::string paintImagePath;
    std::string iconImageName;

    glm::vec3 GetLocalPosition() const { return {static_cast<float>(posX), static_cast<float>(posY), 0.0f}; }
    glm::vec3 GetScale() const { return {scaleX, scaleY, 1.0f}; }
    // Positions are kept as whole units, truncated toward zero.
    void SetData(const PlacedObjectState& placed);
};
using ImageDecoreItemDataPtr = std::shared_ptr<ImageDecoreItemData>;

class ImageDecoreData {
public:
    int imageId = 0;
    int idBackground = 0;
    glm::vec4 bgColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Front-most object first.
    std::vector<ImageDecoreItemDataPtr> listImageDecoreItems;

    ImageDecoreData() = default;
    explicit ImageDecoreData(int id) : imageId(id) {}
};
using ImageDecoreDataPtr = std::shared_ptr<ImageDecoreData>;

// The photos: the ten built-in slots 0..9 first, then the player's own.
class UserDecoreData {
public:
    std::vector<ImageDecoreDataPtr> listImageDatas;
    UserDecoreData();
};

class UserBackgroundDecoreData {
public:
    std::vector<ImageDecoreDataPtr> listBackgroundDatas;
    UserBackgroundDecoreData();
};

class ListDecoreItemsInfor {
public:
    std::vector<ItemInfo> listItemsInfo;
};

// Unlocked dress-up items: entry i collects the items of category i, always 18 entries.
class UserItemManager {
public:
    std::vector<ListDecoreItemsInfor> listUnlockedItems;
    UserItemManager() : listUnlockedItems(DollConst::CATEGORY_COUNT) {}
};
