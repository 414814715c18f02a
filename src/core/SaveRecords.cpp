/*
 * Copies values between doll records, turns a placed object into its saved form, and gives new
 * records their starting content.
 */
#include "core/SaveRecords.h"

#include <cmath>
#include <limits>

namespace {
// A position far outside the int range (or not a number at all) must not be undefined behaviour.
int TruncateToInt(float v) {
    // Infinities also end here and give 0, unlike large finite values, which go to the nearest
    // limit.
    if (!std::isfinite(v)) return 0;
    const double d = std::trunc(static_cast<double>(v));
    // Compared as double, which holds both int limits exactly where float cannot. A position of
    // 3e9 becomes 2147483647.
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}
}  // namespace

void DollDecoreData::CopyValue(const DollDecoreData& target) {
    listSelectedItemId = target.listSelectedItemId;
    characterId = target.characterId;
    characterName = target.characterName;
    hairR = target.hairR;
    hairG = target.hairG;
    hairB = target.hairB;
}

void DollDecoreData::CopySkin(const DollDecoreData& target) {
    listSelectedItemId = target.listSelectedItemId;
    hairR = target.hairR;
    hairG = target.hairG;
    hairB = target.hairB;
}

UserDollData::UserDollData() { listCharacters.push_back(std::make_shared<DollDecoreData>(1, "character1")); }

void ImageDecoreItemData::SetData(const PlacedObjectState& placed) {
    messageText = placed.messageText;
    characterId = placed.characterId;
    decoreId = placed.decoreId;
    itemId = placed.itemId;
    // Only x and y are kept: (12.9, -12.9) is saved as (12, -12), z is dropped and
    // GetLocalPosition returns it as 0.
    posX = TruncateToInt(placed.localPosition.x);
    posY = TruncateToInt(placed.localPosition.y);
    scaleX = placed.localScale.x;
    scaleY = placed.localScale.y;
    localRotation = placed.localRotation;
    paintImagePath = placed.paintImagePath;
    iconImageName = placed.iconImageName;
}

UserDecoreData::UserDecoreData() {
    listImageDatas.reserve(10);
    // Each photo's id equals its place in the list, 0 to 9.
    for (int i = 0; i < 10; ++i) listImageDatas.push_back(std::make_shared<ImageDecoreData>(i));
}

UserBackgroundDecoreData::UserBackgroundDecoreData() {
    listBackgroundDatas.reserve(10);
    for (int i = 0; i < 10; ++i) listBackgroundDatas.push_back(std::make_shared<ImageDecoreData>(i));
}
