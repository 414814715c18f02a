#pragma once
// The photo editor's configuration assets, loaded once at start from the data folder (build/data):
//
//   decoration/decore_items.json  the six picture lists, each entry {"name", "condition"} with the
//                                 condition NONE, AD or BUY (DecoreItemConfigScriptable)
//   decoration/decore_icons.json  {"listIcons": [...]}: icon pictures "ic_<picture>" for the entries
//                                 whose own picture is too large for a picker cell (DecoreIconConfigScriptable)
//   decoration/decore_pools.json  the reward pools that grant decoration entries, by picture name:
//                                 "lockedStickers" (the spin wheel's sticker slot) and
//                                 "treasureLockedItemDecore" (the treasure chest's decoration items)
//
// Use: DecoreCatalog::Get().imageDecoreConfig.GetSprite(decoreId, itemId) is the picture of a placed
// object or background (background 0 is the plain colour, a white picture to tint with bgColor);
// DecoreCatalog::Get().decoreIconConfig.FindSprite(picture) is what a picker cell shows; the pools are
// ItemLockedScriptable like the dress-up pools, each entry with its (decoreId, itemId) and picture.
//
// After Load the catalogue is read-only. Whatever cannot be used is left out and described in
// `problems` (the catalogue test requires none for the shipped data): a bad list entry ends its list
// there, since itemIds are positions; a pool entry must be an AD entry of a category whose tab carries
// a new-item badge (stickers for the spin wheel; stickers or bubbles for the chest), so that a reward
// always grants something the player did not have and the tab announces it.
#include <string>
#include <vector>

#include "decoration/DecoreCatalogAssets.h"
#include "dressup/CatalogAssets.h"

class DecoreCatalog {
public:
    DecoreItemConfigScriptable imageDecoreConfig;
    DecoreIconConfigScriptable decoreIconConfig;
    ItemLockedScriptable lockedStickers;            // spin wheel slot 3, walked in order
    ItemLockedScriptable treasureLockedItemDecore;  // the chest's decoration items

    std::vector<std::string> problems;  // what was left out while loading, and why

    // The loaded catalogue (empty until Load has run).
    static const DecoreCatalog& Get();
    // Reads the three files above from `dataDir` and replaces the loaded catalogue, even when a file
    // is missing or damaged (what could be read is kept). False when anything was left out.
    static bool Load(const std::string& dataDir);
    // Reads the catalogue into `out` without touching the loaded one.
    static bool LoadInto(const std::string& dataDir, DecoreCatalog& out);
};
