/*
 * Finds catalogue entries by category and position, or in the other direction by picture name.
 * GetList maps a category number to its vector; Count, HasItem and the two getters build on it, so
 * an unknown category counts as 0 entries and HasItem then refuses every position in it. Icon
 * lookup is separate and falls back to the name it was given.
 */
#include "decoration/DecoreCatalogAssets.h"

namespace {
// GetSprite returns a reference, so a miss needs a string that outlives the call.
const std::string kNoSprite;
}

std::vector<std::vector<std::string>> DecoreItemConfigScriptable::listItems() const {
    std::vector<std::vector<std::string>> out;
    out.reserve(CATEGORY_COUNT);
    for (int c = 0; c < CATEGORY_COUNT; ++c) {
        std::vector<std::string> names;
        // Dereferenced unchecked: GetList must have a case for every number below CATEGORY_COUNT,
        // so a new category needs both.
        for (const DecoreItemEntry& e : *GetList(c)) names.push_back(e.sprite);
        out.push_back(std::move(names));
    }
    return out;
}

const std::vector<DecoreItemEntry>* DecoreItemConfigScriptable::GetList(int decoreId) const {
    // The other overload only picks an address and writes nothing, and the return type restores
    // const, so one switch serves both.
    return const_cast<DecoreItemConfigScriptable*>(this)->GetList(decoreId);
}

std::vector<DecoreItemEntry>* DecoreItemConfigScriptable::GetList(int decoreId) {
    switch (decoreId) {
        case BACKGROUNDS: return &backgrounds;
        case STICKERS: return &stickers;
        case BUBBLE_CHATS: return &bubbleChats;
        case FURNITURE: return &furniture;
        case EXTERIOR: return &exterior;
        case EVENTS: return &events;
        default: return nullptr;
    }
}

int DecoreItemConfigScriptable::Count(int decoreId) const {
    const auto* list = GetList(decoreId);
    return list ? static_cast<int>(list->size()) : 0;
}

bool DecoreItemConfigScriptable::HasItem(int decoreId, int itemId) const {
    return itemId >= 0 && itemId < Count(decoreId);
}

const std::string& DecoreItemConfigScriptable::GetSprite(int decoreId, int itemId) const {
    if (!HasItem(decoreId, itemId)) return kNoSprite;
    return (*GetList(decoreId))[static_cast<size_t>(itemId)].sprite;
}

ItemConditionType DecoreItemConfigScriptable::GetCondition(int decoreId, int itemId) const {
    if (!HasItem(decoreId, itemId)) return ItemConditionType::NONE;
    return (*GetList(decoreId))[static_cast<size_t>(itemId)].unlockCondition;
}

// Scans in decoreId order and stops at the first match, so a picture listed in two categories
// reports the lower one.
ItemInfo DecoreItemConfigScriptable::Find(const std::string& sprite) const {
    if (sprite.empty()) return ItemInfo(-1, -1);
    for (int c = 0; c < CATEGORY_COUNT; ++c) {
        const auto& list = *GetList(c);
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].sprite == sprite) return ItemInfo(c, static_cast<int>(i));
    }
    return ItemInfo(-1, -1);
}

std::string DecoreIconConfigScriptable::FindSprite(const std::string& picture) const {
    const std::string icon = "ic_" + picture;
    // List order decides, not the prefix: with "bg1" listed before "ic_bg1", the picture "bg1"
    // gives "bg1".
    for (const std::string& name : listIcons)
        if (name == icon || name == picture) return name;
    return picture;
}

bool DecoreCategoryHasBadge(int decoreId) {
    return decoreId == DecoreItemConfigScriptable::STICKERS || decoreId == DecoreItemConfigScriptable::BUBBLE_CHATS;
}
