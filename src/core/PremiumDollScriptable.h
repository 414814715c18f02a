#pragma once
// The premium dolls (wardrobe, weekly sign-in, random gift, loading popup) and the loading art.
// Read from assets/data/doll once at start (DollCatalog); nothing here is ever saved.
#include <memory>
#include <string>
#include <vector>


#include "core/SaveRecords.h"
#include "engine/Color.h"

class PremiumDollScriptable {
public:
    int characterId = 0;        // key of the doll's unlock state and its analytics id
    int characterTopicId = 0;   // grouping for the authors only
    bool canGotInWardrobe = false;
    std::string skinName;       // shown to the player
    Color hairColor = Color::white();
    CategoryArray itemIds{};    // the outfit, one itemId per category (-1: nothing)
    std::vector<std::string> rewardItemsSprite;  // pictures of rewardItems, same order
    std::vector<ItemInfo> rewardItems;           // what the doll grants

    // Unlocks rewardItems[index] with the new-item mark; an index outside the list does nothing.
    void UnlockItem(int index) const;
};
using PremiumDollPtr = std::shared_ptr<const PremiumDollScriptable>;

class PremiumSkinScriptable {
public:
    std::vector<std::string> listBackgroundLoading;  // loading popup backgrounds (picture names)
    std::vector<std::string> listSkinsRef;           // authors' notes only
};
