/*
 * Loads the doll catalogue from several JSON files and a text file, checking them against each
 * other on the way. LoadInto clears the target, reads the picture lists first and then the files
 * that refer to them by category and itemId. Readers append to one shared problems list instead of
 * stopping the load, so a damaged file costs its own data and whatever depends on it. Load works
 * on a separate object, logs the problems and moves the result into the static instance behind
 * Get. FindPremium and CharacterItemPools then answer queries on a filled catalogue.
 */
#include "content/DollCatalog.h"

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "core/DollConst.h"
#include "core/DollItemType.h"
#include "engine/Log.h"
#include "platform/json.h"

namespace {

using platform::Json;

// One instance for the whole program, created empty on first use. Load is the code here that
// writes to it; outside callers get it as const through Get.
DollCatalog& Loaded() {
    static DollCatalog catalog;
    return catalog;
}

// Line ends are not translated in binary mode, so text from a Windows editor keeps its carriage
// returns; ReadTips strips them.
std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Small helper that keeps the file name with every problem it reports.
struct Reader {
    // Borrowed, and written to by Problem. CharacterItemOf also reads the picture lists through
    // it, so those must be filled before it is called.
    DollCatalog& out;
    std::string file;

    void Problem(const std::string& what) { out.problems.push_back(file + ": " + what); }

    // Returns a document only when its root is an object, so callers can go straight to named
    // members. A failure has already been reported here, and callers just return.
    std::optional<Json> Open(const std::string& dataDir) {
        auto text = ReadText(dataDir + "/" + file);
        if (!text) {
            Problem("missing");
            return std::nullopt;
        }
        auto json = platform::ParseJson(*text);
        if (!json || !json->is_object()) {
            Problem("not a JSON object");
            return std::nullopt;
        }
        return json;
    }
};

// Turns a category name into its index, which is the decoreId used throughout. An unknown name
// gives -1, which callers must test before using it as an index.
int CategoryOf(const std::string& name) {
    for (int i = 0; i < DollConst::CATEGORY_COUNT; ++i)
        if (DollItemTypeName(i) == name) return i;
    return -1;
}

// Leaves out untouched on failure, so a caller's starting value survives as the default. It takes
// whole JSON numbers that fit an int: 3 passes, while 3.5, "3" and 3000000000 are refused.
bool IntOf(const Json& v, int& out) {
    if (!v.is_number_integer()) return false;
    const auto n = v.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return false;
    out = static_cast<int>(n);
    return true;
}

// The pointer refers into obj and must not outlive it. Testing for an object first lets callers
// pass list elements of unknown type.
const Json* Member(const Json& obj, const char* name) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(name);
    return it == obj.end() ? nullptr : &*it;
}

std::string StringOf(const Json& obj, const char* name) {
    const Json* v = Member(obj, name);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ColorOf(const Json& v) {
    // The leading # is required here, before the text goes to FromHex, so a bare "FFCC00" is
    // refused. What follows the # is left for FromHex to judge.
    if (!v.is_string()) return std::nullopt;
    const std::string s = v.get<std::string>();
    if (s.empty() || s[0] != '#') return std::nullopt;
    return Color::FromHex(s);
}

// An unknown or missing condition is nullopt and not NONE, so ReadDollConfig can tell a mistake
// from an item meant to be free.
std::optional<ItemConditionType> ConditionOf(const std::string& s) {
    if (s == "NONE") return ItemConditionType::NONE;
    if (s == "AD") return ItemConditionType::AD;
    if (s == "BUY") return ItemConditionType::BUY;
    return std::nullopt;
}

// A dress-up item named as {"category": "wing", "itemId": 3}; it must be in the catalogue.
std::optional<ItemInfo> CharacterItemOf(Reader& r, const Json& v, const std::string& where) {
    // Both parts are needed: -1 from CategoryOf or a missing or non-integer itemId ends in the
    // first problem. The category is tested before HasItem and DollItemTypeName use it as an
    // index.
    const int decoreId = CategoryOf(StringOf(v, "category"));
    int itemId = -1;
    const Json* id = Member(v, "itemId");
    if (decoreId < 0 || !id || !IntOf(*id, itemId)) {
        r.Problem(where + ": an item needs a category name and an itemId");
        return std::nullopt;
    }
    if (!r.out.decoreConfig.HasItem(decoreId, itemId)) {
        r.Problem(where + ": " + DollItemTypeName(decoreId) + " " + std::to_string(itemId) +
                  " is not in the catalogue");
        return std::nullopt;
    }
    return ItemInfo(decoreId, itemId);
}

void ReadDollConfig(DollCatalog& out, const std::string& dataDir) {
    Reader r{out, "doll/doll_config.json"};
    // Done before the file is opened, so there is one slot per category even if reading fails.
    // Code that indexes by decoreId then finds an empty list and not a missing one.
    out.decoreConfig.listDecoreSprites.assign(DollConst::CATEGORY_COUNT, ListSpriteData{});
    auto json = r.Open(dataDir);
    if (!json) return;
    const Json* lists = Member(*json, "listDecoreSprites");
    if (!lists || !lists->is_array() || lists->size() != DollConst::CATEGORY_COUNT) {
        r.Problem("listDecoreSprites must hold 18 categories");
        return;
    }
    // Covers the categories together, so a picture name used in two of them is reported too.
    std::set<std::string> seen;
    for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c) {
        const Json& list = (*lists)[static_cast<size_t>(c)];
        // A category's place in the file is its decoreId, so the written name serves as a check.
        // If two entries were swapped, both would be reported and left empty, and the others would
        // still load.
        if (StringOf(list, "category") != DollItemTypeName(c)) {
            r.Problem("entry " + std::to_string(c) + " must be the category " + DollItemTypeName(c));
            continue;
        }
        const Json* sprites = Member(list, "sprites");
        if (!sprites || !sprites->is_array()) {
            r.Problem(DollItemTypeName(c) + ": no sprites");
            continue;
        }
        ListSpriteData& data = out.decoreConfig.listDecoreSprites[static_cast<size_t>(c)];
        for (const Json& s : *sprites) {
            const std::string name = StringOf(s, "name");
            const auto condition = ConditionOf(StringOf(s, "condition"));
            if (name.empty() || !condition) {
                // Item ids are list positions, so a bad entry cannot be dropped: the rest of the
                // category would shift. Stop the category here instead.
                r.Problem(DollItemTypeName(c) + " " + std::to_string(data.Count()) +
                          ": needs a name and a condition NONE, AD or BUY; the category ends here");
                break;
            }
            // Reported but not dropped, for the same reason that a bad entry ends the list:
            // itemIds are positions.
            if (!seen.insert(name).second) r.Problem(name + " is listed twice");
            // The two vectors run in parallel, so entry n of one belongs to entry n of the other.
            // Both must grow together.
            data.sprites.push_back(name);
            data.conditions.push_back(*condition);
        }
    }
}

void ReadFreeItems(DollCatalog& out, const std::string& dataDir) {
    Reader r{out, "doll/free_items.json"};
    // Gives one slot per category before anything can fail, as ReadDollConfig does for the
    // pictures.
    out.listAvailableItems.listItemsInfo.assign(DollConst::CATEGORY_COUNT, ListDecoreItemsInfor{});
    auto json = r.Open(dataDir);
    if (!json) return;
    const Json* lists = Member(*json, "listItemsInfo");
    if (!lists || !lists->is_array() || lists->size() != DollConst::CATEGORY_COUNT) {
        r.Problem("listItemsInfo must hold 18 categories");
        return;
    }
    for (int c = 0; c < DollConst::CATEGORY_COUNT; ++c) {
        const Json& list = (*lists)[static_cast<size_t>(c)];
        const Json* items = Member(list, "itemIds");
        if (StringOf(list, "category") != DollItemTypeName(c) || !items || !items->is_array()) {
            r.Problem("entry " + std::to_string(c) + " must be the category " + DollItemTypeName(c) +
                      " with its itemIds");
            continue;
        }
        for (const Json& v : *items) {
            int itemId = -1;
            // Here the itemId is written in the file instead of following from position, so a bad
            // one can be skipped without moving the others. If ReadDollConfig ended a category at
            // item 5, a free item 7 in it is reported here as well.
            if (!IntOf(v, itemId) || !out.decoreConfig.HasItem(c, itemId)) {
                r.Problem(DollItemTypeName(c) + ": " + v.dump() + " is not in the catalogue");
                continue;
            }
            out.listAvailableItems.listItemsInfo[static_cast<size_t>(c)].listItemsInfo.emplace_back(c, itemId);
        }
    }
}

// Fills one pool from the list called name, skipping bad entries and keeping file order. The
// decoration flag chooses the entry format: a category name and itemId checked against this
// catalogue, or plain numbers with a picture name.
void ReadPool(Reader& r, const Json& root, const char* name, ItemLockedScriptable& pool, bool decoration) {
    const Json* items = Member(root, name);
    if (!items) {
        r.Problem(std::string(name) + " is missing");
        return;
    }
    if (!items->is_array()) {
        r.Problem(std::string(name) + " must be a list");
        return;
    }
    for (const Json& v : *items) {
        const std::string where = std::string(name) + " " + v.dump();
        if (decoration) {
            // The decoration catalogue lives elsewhere; these entries carry their own picture.
            ItemDetailData item;
            const Json* d = Member(v, "decoreId");
            const Json* i = Member(v, "itemId");
            item.itemSprite = StringOf(v, "sprite");
            // The short-circuit order matters: the pointers are tested before IntOf follows them,
            // and the signs after IntOf has stored the numbers. The ids are not looked up in a
            // list, so a nonnegative pair with a picture name is accepted.
            if (!d || !i || !IntOf(*d, item.itemInfo.decoreId) || !IntOf(*i, item.itemInfo.itemId) ||
                item.itemInfo.decoreId < 0 || item.itemInfo.itemId < 0 || item.itemSprite.empty()) {
                r.Problem(where + ": a decoration item needs decoreId, itemId and sprite");
                continue;
            }
            pool.lockedItems.push_back(item);
            continue;
        }
        if (auto info = CharacterItemOf(r, v, name)) {
            // The picture name is copied from the picture lists, so both pool formats end up with
            // ids and a sprite.
            pool.lockedItems.push_back({*info, r.out.decoreConfig.GetSprite(info->decoreId, info->itemId)});
        }
    }
}

void ReadLockedItems(DollCatalog& out, const std::string& dataDir) {
    Reader r{out, "doll/locked_items.json"};
    auto json = r.Open(dataDir);
    if (!json) return;
    ReadPool(r, *json, "questLockedItems", out.questLockedItems, false);
    ReadPool(r, *json, "lockedWings", out.lockedWings, false);
    ReadPool(r, *json, "lockedStickers", out.lockedStickers, true);
    ReadPool(r, *json, "lockedPantShirts", out.lockedPantShirts, false);
    ReadPool(r, *json, "lockedDress", out.lockedDress, false);
    ReadPool(r, *json, "treasureLockedItemCharacter", out.treasureLockedItemCharacter, false);
    ReadPool(r, *json, "treasureLockedItemDecore", out.treasureLockedItemDecore, true);
    const Json* tiers = Member(*json, "dailyDealRewardItems");
    // The pools read above stay in the catalogue even if the tiers are refused. A wrong number of
    // tiers rejects the whole list, since a tier is known by its position.
    if (!tiers || !tiers->is_array() || tiers->size() != DollCatalog::DAILY_DEAL_TIER_COUNT) {
        r.Problem("dailyDealRewardItems must hold 4 tiers");
        return;
    }
    for (int t = 0; t < DollCatalog::DAILY_DEAL_TIER_COUNT; ++t) {
        // ReadPool looks its list up by member name, but a tier is an unnamed array element.
        // Wrapping a copy in an object under "tier" lets the same function read it.
        Json holder = Json::object();
        holder["tier"] = (*tiers)[static_cast<size_t>(t)];
        const std::string name = "dailyDealRewardItems[" + std::to_string(t) + "]";
        ReadPool(r, holder, "tier", out.dailyDealRewardItems[static_cast<size_t>(t)], false);
        // The shop reads a slot whose decoreId is 0 as empty, so skins cannot be sold there.
        auto& items = out.dailyDealRewardItems[static_cast<size_t>(t)].lockedItems;
        for (auto it = items.begin(); it != items.end();) {
            if (it->itemInfo.decoreId == 0) {
                r.Problem(name + ": skin " + std::to_string(it->itemInfo.itemId) +
                          " cannot be offered (the shop reads category 0 as an empty slot)");
                // Erasing invalidates the iterator, so the loop goes on from the one erase
                // returns, which is the next item. Advancing as well would skip an item: with
                // skins at places 1 and 2, the second would stay.
                it = items.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// Appends templates in file order. One without a name or with an empty parts list is left out
// entirely.
void ReadTemplates(Reader& r, const Json& root, const char* name, std::vector<ArmTemplate>& out) {
    const Json* list = Member(root, name);
    if (!list || !list->is_array()) {
        r.Problem(std::string(name) + " must be a list");
        return;
    }
    for (const Json& v : *list) {
        ArmTemplate t;
        t.name = StringOf(v, "name");
        const Json* parts = Member(v, "parts");
        if (t.name.empty() || !parts || !parts->is_array() || parts->empty()) {
            r.Problem(std::string(name) + ": a template needs a name and its parts");
            continue;
        }
        for (const Json& p : *parts)
            if (p.is_string() && !p.get<std::string>().empty()) t.parts.push_back(p.get<std::string>());
        // Comparing sizes shows whether the loop dropped a part. Such a template is still kept
        // with its good parts: from three parts with one number among them, two remain and a
        // problem is reported.
        if (t.parts.size() != parts->size()) r.Problem(t.name + ": a part is not a picture name");
        out.push_back(std::move(t));
    }
}

void ReadArms(DollCatalog& out, const std::string& dataDir) {
    Reader r{out, "doll/arms_config.json"};
    auto json = r.Open(dataDir);
    if (!json) return;
    // Templates are stored before the colours are looked at, so a bad colour list does not cost
    // them.
    ReadTemplates(r, *json, "listArmsBottom", out.armsUIConfig.listArmsBottom);
    ReadTemplates(r, *json, "listArmsTop", out.armsUIConfig.listArmsTop);
    const Json* colors = Member(*json, "listSkinColors");
    if (!colors || !colors->is_array()) {
        r.Problem("listSkinColors must be a list");
        return;
    }
    for (const Json& v : *colors) {
        auto c = ColorOf(v);
        if (!c) {
            // A skin's colour is found by position, so keep the slot, in white.
            r.Problem("listSkinColors: " + v.dump() + " is not #RRGGBB");
            c = Color::white();
        }
        out.armsUIConfig.listSkinColors.push_back(*c);
    }
}

void ReadHairColors(DollCatalog& out, const std::string& dataDir) {
    Reader r{out, "doll/hair_colors.json"};
    auto json = r.Open(dataDir);
    if (!json) return;
    const Json* list = Member(*json, "listHairColors");
    if (!list || !list->is_array()) {
        r.Problem("listHairColors must be a list");
        return;
    }
    for (const Json& v : *list) {
        const Json* color = Member(v, "color");
        // A missing color member and an unreadable one become the same empty result, so one
        // message covers both.
        auto c = color ? ColorOf(*color) : std::nullopt;
        if (!c) {
            r.Problem("listHairColors: " + v.dump() + " needs a color #RRGGBB");
            continue;
        }
        // Colour and name share an index, so they are pushed together and a refused preset adds to
        // neither. A missing name is stored as an empty string without a report.
        out.hairColorPresets.listHairColors.push_back(*c);
        out.hairColorPresets.names.push_back(StringOf(v, "name"));
    }
}

// Turns a list of character ids into dolls, keeping the order and any repeats in the file. The
// pointers are shared with byId, so a group refers to the same doll objects as premiumCharacters
// and does not copy them.
std::vector<PremiumDollPtr> DollGroup(Reader& r, const Json& root, const char* name,
                                      const std::map<int, PremiumDollPtr>& byId) {
    std::vector<PremiumDollPtr> group;
    const Json* list = Member(root, name);
    if (!list || !list->is_array()) {
        r.Problem(std::string(name) + " must be a list of doll ids");
        return group;
    }
    for (const Json& v : *list) {
        int id = 0;
        // A value that is not an integer gets the end iterator, the same result as an unknown id,
        // so one check handles both.
        auto it = IntOf(v, id) ? byId.find(id) : byId.end();
        if (it == byId.end()) {
            r.Problem(std::string(name) + ": " + v.dump() + " is not a premium doll");
            continue;
        }
        group.push_back(it->second);
    }
    return group;
}

void ReadPremiumDolls(DollCatalog& out, const std::string& dataDir) {
    Reader r{out, "doll/premium_dolls.json"};
    auto json = r.Open(dataDir);
    if (!json) return;
    const Json* dolls = Member(*json, "dolls");
    if (!dolls || !dolls->is_array()) {
        r.Problem("dolls must be a list");
        return;
    }
    // Holds just the dolls that were accepted, since the entry is added at the end of the loop. A
    // group or wardrobe cell that names a refused doll is therefore reported as not a premium
    // doll.
    std::map<int, PremiumDollPtr> byId;
    for (const Json& v : *dolls) {
        auto doll = std::make_shared<PremiumDollScriptable>();
        const Json* id = Member(v, "characterId");
        if (!id || !IntOf(*id, doll->characterId)) {
            r.Problem("a doll needs a characterId");
            continue;
        }
        const std::string who = "doll " + std::to_string(doll->characterId);
        // The first accepted doll with an id wins. Replacing it would leave premiumCharacters with
        // two dolls under one id.
        if (byId.count(doll->characterId)) {
            r.Problem(who + " is listed twice");
            continue;
        }
        // Optional: if it is absent or not an integer, the default from PremiumDollScriptable
        // stays, with no problem reported.
        if (const Json* topic = Member(v, "characterTopicId")) IntOf(*topic, doll->characterTopicId);
        if (const Json* w = Member(v, "canGotInWardrobe"); w && w->is_boolean()) doll->canGotInWardrobe = w->get<bool>();
        doll->skinName = StringOf(v, "skinName");
        // Worth a report but not grounds for refusal: the doll is kept with an empty skin name. An
        // unreadable hairColor is treated alike and leaves the default colour.
        if (doll->skinName.empty()) r.Problem(who + ": no skinName");
        if (const Json* hair = Member(v, "hairColor")) {
            if (auto c = ColorOf(*hair)) doll->hairColor = *c;
            else r.Problem(who + ": hairColor is not #RRGGBB");
        }
        // The outfit names every category, so that an author never leaves one out by accident.
        const Json* outfit = Member(v, "itemIds");
        bool outfitOk = outfit && outfit->is_object();
        for (int c = 0; outfitOk && c < DollConst::CATEGORY_COUNT; ++c) {
            const Json* item = Member(*outfit, DollItemTypeName(c).c_str());
            // Starts below the lowest legal value, -1, so that it can't be taken for "nothing
            // worn" if no number is read.
            int itemId = -2;
            if (!item || !IntOf(*item, itemId) || itemId < -1) {
                r.Problem(who + ": itemIds needs " + DollItemTypeName(c) + " (an itemId, or -1 for nothing)");
                // Two kinds of mistake are told apart. A category that is missing or below -1
                // makes the outfit unusable and drops the doll. An itemId that is well formed but
                // not in the catalogue, say 40 in a category of 12, is reported and becomes -1,
                // and the doll stays.
                outfitOk = false;
                break;
            }
            if (itemId >= 0 && !out.decoreConfig.HasItem(c, itemId)) {
                r.Problem(who + ": " + DollItemTypeName(c) + " " + std::to_string(itemId) + " is not in the catalogue");
                itemId = -1;
            }
            doll->itemIds[static_cast<size_t>(c)] = itemId;
        }
        // An absent or non-object itemIds also ends here, since the loop above does not run for
        // it.
        if (!outfitOk) continue;
        if (const Json* rewards = Member(v, "rewardItems"); rewards && rewards->is_array()) {
            for (const Json& item : *rewards) {
                if (auto info = CharacterItemOf(r, item, who + " rewardItems")) {
                    // Items and pictures are parallel lists. A reward that CharacterItemOf refuses
                    // is added to neither, so the indices still match.
                    doll->rewardItems.push_back(*info);
                    doll->rewardItemsSprite.push_back(out.decoreConfig.GetSprite(info->decoreId, info->itemId));
                }
            }
        } else {
            r.Problem(who + ": rewardItems must be a list");
        }
        // The map and the list hold the same object. This comes after the last check that can
        // refuse the doll, which keeps half-read dolls out of the groups below.
        byId[doll->characterId] = doll;
        out.premiumCharacters.push_back(doll);
    }
    // The groups need the complete map, so they are built after the loop over the dolls.
    out.signinCharacters = DollGroup(r, *json, "signinCharacters", byId);
    out.listLockedSkins = DollGroup(r, *json, "listLockedSkins", byId);
    const Json* cells = Member(*json, "wardrobeCells");
    if (!cells || !cells->is_array()) {
        r.Problem("wardrobeCells must be a list");
        return;
    }
    for (const Json& v : *cells) {
        int id = 0;
        const Json* idv = Member(v, "characterId");
        // IntOf runs only if the member exists; otherwise the end iterator leads to the same
        // report as an unknown id.
        auto it = idv && IntOf(*idv, id) ? byId.find(id) : byId.end();
        if (it == byId.end()) {
            r.Problem("wardrobeCells: " + v.dump() + " is not a premium doll");
            continue;
        }
        WardrobeCellConfig cell;
        cell.premiumCharacterData = it->second;
        if (const Json* h = Member(v, "isHalloweenCell"); h && h->is_boolean()) cell.isHalloweenCell = h->get<bool>();
        out.wardrobeCells.push_back(cell);
    }
}

void ReadPremiumSkin(DollCatalog& out, const std::string& dataDir) {
    Reader r{out, "doll/premium_skin.json"};
    auto json = r.Open(dataDir);
    if (!json) return;
    // The two lists have the same form, so one loop reads both and target selects where names go.
    // A bad first list does not prevent the second from being read.
    for (const char* name : {"listBackgroundLoading", "listSkinsRef"}) {
        const Json* list = Member(*json, name);
        auto& target = std::string(name) == "listSkinsRef" ? out.premiumSkin.listSkinsRef
                                                          : out.premiumSkin.listBackgroundLoading;
        if (!list || !list->is_array()) {
            r.Problem(std::string(name) + " must be a list of names");
            continue;
        }
        for (const Json& v : *list)
            if (v.is_string() && !v.get<std::string>().empty()) target.push_back(v.get<std::string>());
            else r.Problem(std::string(name) + ": " + v.dump() + " is not a name");
    }
}

// Reads plain text, one tip per line, so it reports a missing file directly and not through
// Reader, whose Open expects JSON.
void ReadTips(DollCatalog& out, const std::string& dataDir) {
    auto text = ReadText(dataDir + "/tips.txt");
    if (!text) {
        out.problems.push_back("tips.txt: missing");
        return;
    }
    std::istringstream in(*text);
    std::string line;
    // Trailing spaces and carriage returns are cut before the test for emptiness, so a line
    // holding just "  \r" adds no tip. Leading spaces stay, and so does a tab at the end.
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty()) out.tips.push_back(line);
    }
}

}  // namespace

// A linear search that returns shared ownership, so the doll stays alive for a holder even after
// the catalogue is reloaded. An unknown id gives null, which the caller has to check.
PremiumDollPtr DollCatalog::FindPremium(int characterId) const {
    for (const auto& doll : premiumCharacters)
        if (doll->characterId == characterId) return doll;
    return nullptr;
}

// Pairs each pool of dress-up items with its name from the data file. The two decoration pools,
// lockedStickers and treasureLockedItemDecore, are left out because their ids do not refer to
// decoreConfig. The pointers lead to members of this object, so they are valid only as long as it
// lives.
std::vector<std::pair<std::string, const ItemLockedScriptable*>> DollCatalog::CharacterItemPools() const {
    std::vector<std::pair<std::string, const ItemLockedScriptable*>> pools = {
        {"questLockedItems", &questLockedItems},
        {"lockedWings", &lockedWings},
        {"lockedPantShirts", &lockedPantShirts},
        {"lockedDress", &lockedDress},
        {"treasureLockedItemCharacter", &treasureLockedItemCharacter},
    };
    for (int t = 0; t < DAILY_DEAL_TIER_COUNT; ++t)
        pools.emplace_back("dailyDealRewardItems[" + std::to_string(t) + "]", &dailyDealRewardItems[static_cast<size_t>(t)]);
    return pools;
}

const DollCatalog& DollCatalog::Get() { return Loaded(); }

bool DollCatalog::LoadInto(const std::string& dataDir, DollCatalog& out) {
    // Starting from an empty catalogue matters because the readers append: a second load into the
    // same object would otherwise double the pools and dolls.
    out = DollCatalog{};
    // The picture lists come first: every other file is checked against them.
    ReadDollConfig(out, dataDir);
    ReadFreeItems(out, dataDir);
    ReadLockedItems(out, dataDir);
    ReadArms(out, dataDir);
    ReadHairColors(out, dataDir);
    ReadPremiumDolls(out, dataDir);
    ReadPremiumSkin(out, dataDir);
    ReadTips(out, dataDir);
    return out.problems.empty();
}

// The return value tells whether the data was free of problems, not whether it was installed: the
// new catalogue replaces the old one either way.
bool DollCatalog::Load(const std::string& dataDir) {
    DollCatalog fresh;
    const bool ok = LoadInto(dataDir, fresh);
    for (const auto& p : fresh.problems) Log::Debug("catalogue: {}", p);
    // The assignment comes last, so Get keeps giving the previous data until reading has finished.
    // Element references and iterators taken from the old lists must not be used after it.
    Loaded() = std::move(fresh);
    return ok;
}
