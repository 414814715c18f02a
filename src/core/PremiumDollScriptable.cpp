/*
 * Unlocks one of a premium doll's reward items by passing its ids to UserData, marked as new.
 */
#include "core/PremiumDollScriptable.h"

#include "core/UserData.h"

void PremiumDollScriptable::UnlockItem(int index) const {
    if (index < 0 || index >= static_cast<int>(rewardItems.size())) return;
    const ItemInfo& item = rewardItems[static_cast<size_t>(index)];
    UserData::SetCharacterItemUnlock(item.decoreId, item.itemId, true, true);
}
