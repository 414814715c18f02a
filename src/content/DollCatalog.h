#pragma once
// Every dress-up configuration asset, loaded once at start from the data folder (build/data):
//
//   doll/doll_config.json    the 18 picture lists with each item's condition (DollConfigScriptable)
//   doll/free_items.json     free items per category (ListItemScriptable)
//   doll/locked_items.json   reward pools: quests, spin wheel, treasure, daily deal tiers
//   doll/arms_config.json    arm templates and skin colours (ArmsConfigUIScriptable)
//   doll/hair_colors.json    hair presets of the colour picker
//   doll/premium_dolls.json  premium dolls and which screens offer them
//   doll/premium_skin.json   loading backgrounds (PremiumSkinScriptable)
//   tips.txt                 loading tips, one per line
//
// After Load the catalogue is read-only. Entries that name something outside the catalogue are left
// out (a reward must never grant a missing item) and described in `problems`, which the catalogue
// test requires to be empty for the shipped data.
#include <array>
#include <string>
#include <vector>

#include "dressup/CatalogAssets.h"
#include "core/PremiumDollScriptable.h"

struct WardrobeCellConfig {
    PremiumDollPtr premiumCharacterData;
    bool isHalloweenCell = false;
};

class DollCatalog {
public:
    static constexpr int DAILY_DEAL_TIER_COUNT = 4;  // common, rare, epic, legendary

    DollConfigScriptable decoreConfig;
    ListItemScriptable listAvailableItems;

    ItemLockedScriptable questLockedItems;             // daily quests' full reward, walked in order
    ItemLockedScriptable lockedWings;                  // spin wheel slot 1
    ItemLockedScriptable lockedStickers;               // spin wheel slot 3 (decoration items)
    ItemLockedScriptable lockedPantShirts;             // spin wheel slot 5
    ItemLockedScriptable lockedDress;                  // spin wheel slot 7
    ItemLockedScriptable treasureLockedItemCharacter;  // the chest's dress-up items
    ItemLockedScriptable treasureLockedItemDecore;     // the chest's decoration items
    std::array<ItemLockedScriptable, DAILY_DEAL_TIER_COUNT> dailyDealRewardItems;

    ArmsConfigUIScriptable armsUIConfig;
    HairColorPresets hairColorPresets;

    std::vector<PremiumDollPtr> premiumCharacters;  // every premium doll (the loading popup's)
    std::vector<PremiumDollPtr> signinCharacters;   // one per sign-in week, in week order
    std::vector<WardrobeCellConfig> wardrobeCells;  // in list order
    std::vector<PremiumDollPtr> listLockedSkins;    // the random gift's dolls
    PremiumSkinScriptable premiumSkin;

    std::vector<std::string> tips;

    std::vector<std::string> problems;  // what was left out while loading, and why

    // None when no premium doll has that id.
    PremiumDollPtr FindPremium(int characterId) const;
    // The pools that grant dress-up items, by the name the data file gives them.
    std::vector<std::pair<std::string, const ItemLockedScriptable*>> CharacterItemPools() const;

    // The loaded catalogue (empty until Load has run).
    static const DollCatalog& Get();
    // Reads every file above from `dataDir` and replaces the loaded catalogue, even when some file
    // is missing or damaged (what could be read is kept). False when anything was left out.
    static bool Load(const std::string& dataDir);
    // Reads the catalogue into `out` without touching the loaded one.
    static bool LoadInto(const std::string& dataDir, DollCatalog& out);
};
