/*
 * Looks up sprites and unlock conditions by category and item, and turns arm picture names into
 * part object names. Lookups outside the lists give an empty sprite name, a null list or the NONE
 * condition, so callers need no range checks of their own.
 */
#include "dressup/CatalogAssets.h"

namespace {
// A lasting object, because GetSprite returns a reference and a temporary string would leave it
// dangling.
const std::string kNoSprite;
}

const std::string& ListSpriteData::GetSprite(int itemId) const {
    return Has(itemId) ? sprites[static_cast<size_t>(itemId)] : kNoSprite;
}

ItemConditionType ListSpriteData::GetCondition(int itemId) const {
    if (itemId < 0 || itemId >= static_cast<int>(conditions.size())) return ItemConditionType::NONE;
    return conditions[static_cast<size_t>(itemId)];
}

const ListSpriteData* DollConfigScriptable::GetList(int decoreId) const {
    if (decoreId < 0 || decoreId >= static_cast<int>(listDecoreSprites.size())) return nullptr;
    return &listDecoreSprites[static_cast<size_t>(decoreId)];
}

const std::string& DollConfigScriptable::GetSprite(int decoreId, int itemId) const {
    const ListSpriteData* list = GetList(decoreId);
    return list ? list->GetSprite(itemId) : kNoSprite;
}

ItemConditionType DollConfigScriptable::GetCondition(int decoreId, int itemId) const {
    const ListSpriteData* list = GetList(decoreId);
    return list ? list->GetCondition(itemId) : ItemConditionType::NONE;
}

std::string ArmsConfigUIScriptable::PartObjectName(const std::string& templateName, const std::string& partPicture) {
    // The art build names the parts arm_<template> (the bare arm) and arm_<template>_<part>.
    const std::string base = "arm_" + templateName;
    if (partPicture == base) return "arm";
    // For template "A", "arm_A_hand" gives "hand". The length test needs at least one character
    // after the underscore, so "arm_A_" is not cut to an empty name.
    if (partPicture.size() > base.size() + 1 && partPicture.compare(0, base.size() + 1, base + "_") == 0)
        return partPicture.substr(base.size() + 1);
    // Catches pictures outside this template's prefix: "sleeve_NotArm" gives "NotArm". Names that
    // match no rule are returned unchanged.
    const std::string tail = "_NotArm";
    if (partPicture.size() >= tail.size() &&
        partPicture.compare(partPicture.size() - tail.size(), tail.size(), tail) == 0)
        return "NotArm";
    return partPicture;
}
