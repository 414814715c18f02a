#pragma once
// The dress-up screen's rules that need no screen object: the random outfit draw, the item grid's
// cell size, which quest a category's unlock counts for, the hair colour's text forms and the
// keyboard shortcuts.
#include <optional>
#include <string>

#include "core/PrefProperty.h"
#include "core/SaveRecords.h"
#include "dressup/CatalogAssets.h"
#include "engine/Color.h"

namespace DressUpRules {

// Adds every configured free item to the unlocked lists unless the skin list already holds the
// first free skin (the live record: it is saved with the unlocked items next time).
void AddFreeItemsIfMissing(UserItemManager& unlocked, const ListItemScriptable& freeItems);
// One random outfit from the unlocked lists: the categories that may be empty stay empty with
// probability one half; an item listed twice is twice as likely. Missing lists keep the default.
CategoryArray DrawRandomOutfit(const UserItemManager& unlocked);
// Hue, saturation and value each uniform in 0..1, alpha 1.
Color RandomHairColor();

// The side of an item cell on a page `pageWidth` wide: five columns, clamped to 135..230.
float ItemCellSide(float pageWidth);

// The quest counter a video unlock in `decoreId` adds to; none for skin, eyes, eyebrows, lips,
// socks and shoes.
const QuestCountPref* QuestForCategory(int decoreId);

// A colour component as the panel shows it: 0..255, truncated (0.5 shows 127).
int ComponentValue(float v);
// "#RRGGBB" of a colour (components truncated as the labels show them).
std::string HexText(const Color& c);
// A colour from "#RRGGBB" or "RRGGBB" (surrounding spaces allowed); none for anything else.
std::optional<Color> ParseHex(const std::string& text);

enum class Shortcut { none, undo, redo };
// Ctrl+Z is undo, Ctrl+Y and Ctrl+Shift+Z redo; nothing while a text field has the keys, and
// nothing for a step whose button is disabled.
Shortcut ShortcutFor(bool ctrl, bool shift, bool zDown, bool yDown, bool textFocused, bool canUndo, bool canRedo);

}  // namespace DressUpRules
