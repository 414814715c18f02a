/*
 * Reads three JSON files into a DecoreCatalog and collects a description of whatever it had to
 * leave out. LoadInto resets the target and runs the readers in a fixed order, because the reward
 * pools are looked up in the item lists read before them. The readers share one pattern: a Reader
 * opens the file, Member and StringOf pick values out without failing on a wrong type, and bad
 * data becomes a line in problems. Load does this on a fresh object, logs the problems and then
 * moves the result into the single static instance that Get returns.
 */
#include "content/DecoreCatalog.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/Log.h"
#include "platform/json.h"

namespace {

using platform::Json;
using Config = DecoreItemConfigScriptable;

// The function-local static is built on first use, so Get works before Load has run and returns an
// empty catalogue.
DecoreCatalog& Loaded() {
    static DecoreCatalog catalog;
    return catalog;
}

// The list names of the items file, in decoreId order.
const char* const kListNames[Config::CATEGORY_COUNT] = {"backgrounds", "stickers",  "bubbleChats",
                                                        "furniture",   "exterior", "events"};

// Binary mode keeps the bytes as they are on disk. An empty file gives an empty string, while
// nullopt means the file could not be opened.
std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Keeps the file name with every problem it reports.
struct Reader {
    // The readers fill this struct by position, as in Reader r{out, "..."}, so the order of these
    // two fields matters. The catalogue is borrowed and must outlive the Reader.
    DecoreCatalog& out;
    std::string file;

    void Problem(const std::string& what) { out.problems.push_back(file + ": " + what); }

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

// The result points into obj, so it is valid only while that document lives and is unchanged. Null
// stands both for an absent member and for a value that is not an object.
const Json* Member(const Json& obj, const char* name) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(name);
    return it == obj.end() ? nullptr : &*it;
}

// Absent, wrongly typed and empty all come back as an empty string, which callers treat as one
// case.
std::string StringOf(const Json& obj, const char* name) {
    const Json* v = Member(obj, name);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

// There is no fallback to NONE: a missing or misspelt condition gives nullopt, so an entry cannot
// become free by a typing error. The match is case-sensitive.
std::optional<ItemConditionType> ConditionOf(const std::string& s) {
    if (s == "NONE") return ItemConditionType::NONE;
    if (s == "AD") return ItemConditionType::AD;
    if (s == "BUY") return ItemConditionType::BUY;
    return std::nullopt;
}

void ReadItems(DecoreCatalog& out, const std::string& dataDir) {
    Reader r{out, "decoration/decore_items.json"};
    auto json = r.Open(dataDir);
    if (!json) return;
    // Shared by the six lists, so a picture used in two categories is reported as well. ReadPool
    // looks entries up by picture name alone, which needs names to be unique.
    std::set<std::string> seen;
    for (int c = 0; c < Config::CATEGORY_COUNT; ++c) {
        const std::string listName = kListNames[c];
        const Json* entries = Member(*json, kListNames[c]);
        if (!entries || !entries->is_array()) {
            r.Problem(listName + " must be a list");
            continue;
        }
        std::vector<DecoreItemEntry>& list = *out.imageDecoreConfig.GetList(c);
        for (const Json& v : *entries) {
            DecoreItemEntry entry;
            entry.sprite = StringOf(v, "name");
            const auto condition = ConditionOf(StringOf(v, "condition"));
            if (entry.sprite.empty() || !condition) {
                // Saved photos name entries by position: dropping one would shift the rest.
                r.Problem(listName + " " + std::to_string(list.size()) +
                          ": needs a name and a condition NONE, AD or BUY; the list ends here");
                break;
            }
            entry.unlockCondition = *condition;
            // A duplicate is reported but still added, because leaving it out would move the
            // itemIds after it.
            if (!seen.insert(entry.sprite).second) r.Problem(entry.sprite + " is listed twice");
            list.push_back(std::move(entry));
        }
        if (list.empty()) r.Problem(listName + " has no entries");
    }
    const auto& backgrounds = out.imageDecoreConfig.backgrounds;
    if (!backgrounds.empty() && backgrounds.front().unlockCondition != ItemConditionType::NONE)
        r.Problem("backgrounds 0 is the plain colour and must be NONE");
}

void ReadIcons(DecoreCatalog& out, const std::string& dataDir) {
    Reader r{out, "decoration/decore_icons.json"};
    auto json = r.Open(dataDir);
    if (!json) return;
    const Json* icons = Member(*json, "listIcons");
    if (!icons || !icons->is_array()) {
        r.Problem("listIcons must be a list of picture names");
        return;
    }
    for (const Json& v : *icons) {
        if (!v.is_string() || v.get<std::string>().empty()) {
            // Icons are not addressed by position here, so a bad one is skipped and the rest are
            // kept.
            r.Problem("listIcons: " + v.dump() + " is not a picture name");
            continue;
        }
        out.decoreIconConfig.listIcons.push_back(v.get<std::string>());
    }
}

// Checks run from the general to the particular, and an entry that fails one is reported and
// skipped. With stickersOnly a bubble is refused; without it, what counts is whether the category
// has a badge.
void ReadPool(Reader& r, const Json& root, const char* name, ItemLockedScriptable& pool, bool stickersOnly) {
    const Json* items = Member(root, name);
    if (!items || !items->is_array()) {
        r.Problem(std::string(name) + " must be a list of picture names");
        return;
    }
    const Config& config = r.out.imageDecoreConfig;
    // Local to one call, so a picture may stand in both pools but not twice in the same one.
    std::set<std::string> seen;
    for (const Json& v : *items) {
        const std::string where = std::string(name) + " " + v.dump();
        const std::string sprite = v.is_string() ? v.get<std::string>() : std::string();
        const ItemInfo info = config.Find(sprite);
        // This must come before the checks below, which use decoreId and itemId as a real position
        // in the lists.
        if (info.decoreId < 0) {
            r.Problem(where + " is not in the catalogue");
            continue;
        }
        if (stickersOnly ? info.decoreId != Config::STICKERS : !DecoreCategoryHasBadge(info.decoreId)) {
            r.Problem(where + (stickersOnly ? " is not a sticker" : " is in a category whose tab carries no badge"));
            continue;
        }
        if (config.GetCondition(info.decoreId, info.itemId) != ItemConditionType::AD) {
            r.Problem(where + " is not an AD entry, so granting it would give nothing");
            continue;
        }
        if (!seen.insert(sprite).second) {
            r.Problem(where + " is listed twice");
            continue;
        }
        pool.lockedItems.push_back({info, sprite});
    }
}

void ReadPools(DecoreCatalog& out, const std::string& dataDir) {
    Reader r{out, "decoration/decore_pools.json"};
    auto json = r.Open(dataDir);
    if (!json) return;
    ReadPool(r, *json, "lockedStickers", out.lockedStickers, true);
    ReadPool(r, *json, "treasureLockedItemDecore", out.treasureLockedItemDecore, false);
}

}  // namespace

const DecoreCatalog& DecoreCatalog::Get() { return Loaded(); }

bool DecoreCatalog::LoadInto(const std::string& dataDir, DecoreCatalog& out) {
    // The readers append, so without this reset a reused object would keep its old entries and
    // problems.
    out = DecoreCatalog{};
    // The pools are checked against the lists, so the lists come first.
    ReadItems(out, dataDir);
    ReadIcons(out, dataDir);
    ReadPools(out, dataDir);
    return out.problems.empty();
}

bool DecoreCatalog::Load(const std::string& dataDir) {
    DecoreCatalog fresh;
    const bool ok = LoadInto(dataDir, fresh);
    for (const auto& p : fresh.problems) Log::Debug("decoration catalogue: {}", p);
    // The static object keeps its address, so a reference from Get stays usable and sees the new
    // data. References to elements inside its lists do not survive a reload.
    Loaded() = std::move(fresh);
    return ok;
}
