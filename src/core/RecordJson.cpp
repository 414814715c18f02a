/*
 * Turns the save records into compact JSON text and back. Writing passes one JsonWriter down
 * through the Write helpers, from the record to its photos or dolls and on to the placed objects.
 * Reading goes through ReadWith, which parses the text, lets a fill function load a newly built
 * record and moves that into the caller's record only when all of it succeeded. A Reader travels
 * along to carry the reason of the first failure. Member names are spelled out separately on the
 * writing and the reading side, so a rename has to be made in both or stored values are no longer
 * found.
 */
#include "core/RecordJson.h"

#include "core/JsonRead.h"
#include "core/JsonWriter.h"
#include "platform/json.h"

using platform::Json;

namespace {

// Records are shallow; anything deeper is not one of ours and is refused before it is built.
constexpr int kMaxRecordDepth = 16;

// ---- writing ---------------------------------------------------------------------------------

void WriteCategoryArray(JsonWriter& w, const char* name, const CategoryArray& a) {
    // Values go out in category order without any category id, so the position in the array is the
    // only thing that ties a value to its category.
    w.Key(name);
    w.BeginArray();
    for (int v : a) w.Int(v);
    w.EndArray();
}

// Each key is written just before its value. ReadDoll looks members up by name, so the order here
// shapes the text but does not matter for reading it back.
void WriteDoll(JsonWriter& w, const DollDecoreData& d) {
    w.BeginObject();
    w.Key("characterId"), w.Int(d.characterId);
    w.Key("characterName"), w.String(d.characterName);
    WriteCategoryArray(w, "listSelectedItemId", d.listSelectedItemId);
    WriteCategoryArray(w, "listSortOrderIndex", d.listSortOrderIndex);
    w.Key("hairR"), w.Float(d.hairR);
    w.Key("hairG"), w.Float(d.hairG);
    w.Key("hairB"), w.Float(d.hairB);
    w.Key("paintImagePath"), w.String(d.paintImagePath);
    w.Key("iconImageName"), w.String(d.iconImageName);
    w.EndObject();
}

void WriteItem(JsonWriter& w, const ImageDecoreItemData& it) {
    w.BeginObject();
    w.Key("messageText"), w.String(it.messageText);
    w.Key("characterId"), w.Int(it.characterId);
    w.Key("decoreId"), w.Int(it.decoreId);
    w.Key("itemId"), w.Int(it.itemId);
    w.Key("posX"), w.Int(it.posX);
    w.Key("posY"), w.Int(it.posY);
    w.Key("scaleX"), w.Float(it.scaleX);
    w.Key("scaleY"), w.Float(it.scaleY);
    // The rotation is a nested object with named parts. That avoids any doubt about order, since
    // glm's quaternion constructor takes w first while the parts are written here as x, y, z, w.
    w.Key("localRotation");
    w.BeginObject();
    w.Key("x"), w.Float(it.localRotation.x);
    w.Key("y"), w.Float(it.localRotation.y);
    w.Key("z"), w.Float(it.localRotation.z);
    w.Key("w"), w.Float(it.localRotation.w);
    w.EndObject();
    w.Key("paintImagePath"), w.String(it.paintImagePath);
    w.Key("iconImageName"), w.String(it.iconImageName);
    w.EndObject();
}

void WritePhoto(JsonWriter& w, const ImageDecoreData& p) {
    w.BeginObject();
    w.Key("imageId"), w.Int(p.imageId);
    w.Key("idBackground"), w.Int(p.idBackground);
    w.Key("bgColor");
    w.BeginObject();
    w.Key("r"), w.Float(p.bgColor.r);
    w.Key("g"), w.Float(p.bgColor.g);
    w.Key("b"), w.Float(p.bgColor.b);
    w.Key("a"), w.Float(p.bgColor.a);
    w.EndObject();
    w.Key("listImageDecoreItems");
    w.BeginArray();
    // Null entries are left out instead of being written as null: ReadItem refuses anything that
    // is not an object, and one such entry would make the whole record unreadable. The array order
    // is kept, because it is the front-to-back order of the objects.
    for (const auto& it : p.listImageDecoreItems)
        if (it) WriteItem(w, *it);
    w.EndArray();
    w.EndObject();
}

void WritePhotoList(JsonWriter& w, const char* name, const std::vector<ImageDecoreDataPtr>& list) {
    w.BeginObject();
    w.Key(name);
    w.BeginArray();
    // Leaving out a null photo moves the later ones up by one place in the text. Their imageId is
    // written with them and does not depend on the place.
    for (const auto& p : list)
        if (p) WritePhoto(w, *p);
    w.EndArray();
    w.EndObject();
}

// Gives the size handed to the JsonWriter constructor: 64, plus 120 per photo and 230 per placed
// object. Two photos with 3 and 0 objects give 64 + 120 + 690 + 120 = 994. Text lengths are not
// counted, so long messages or paths can exceed it.
size_t EstimatePhotos(const std::vector<ImageDecoreDataPtr>& list) {
    size_t n = 64;
    for (const auto& p : list)
        if (p) n += 120 + p->listImageDecoreItems.size() * 230;
    return n;
}

// ---- reading ---------------------------------------------------------------------------------

struct Reader {
    // Holds the first failure; later ones do not overwrite it, so the reason closest to the bad
    // value survives while the callers unwind.
    std::string error;
    // Returns false in every case, so that a reader can record the reason and give up in a single
    // return statement.
    bool Fail(std::string what) {
        if (error.empty()) error = std::move(what);
        return false;
    }
};

// A doll's per-category array. One stored before a category was added is shorter: the missing
// categories take their defaults instead of making the whole doll list unreadable.
bool CategoryArrayPadded(const Json& obj, const char* name, CategoryArray& out, const CategoryArray& defaults) {
    auto it = obj.find(name);
    // An absent array is no error: out keeps what the caller's doll already holds, which for a new
    // doll is the same default set.
    if (it == obj.end()) return true;
    // Shorter arrays are accepted and padded, longer ones refused, since the extra values would
    // have no category to go to.
    if (!it->is_array() || it->size() > out.size()) return false;
    // Starts from the defaults and overwrites from the front. With 17 stored values, places 0 to
    // 16 come from the text and place 17 keeps its default, -1 for the selection or 1 for the sort
    // order. New categories therefore have to be added at the end.
    CategoryArray tmp = defaults;
    for (size_t i = 0; i < it->size(); ++i)
        if (!jsonread::Int((*it)[i], tmp[i])) return false;
    // Assigned only after every element was converted, so a bad value halfway leaves out
    // untouched.
    out = tmp;
    return true;
}

// Fills d member by member, so a failure leaves it partly filled. The caller must then drop it, as
// the UserDollData reader does by failing the whole record.
bool ReadDoll(Reader& r, const Json& j, DollDecoreData& d) {
    if (!j.is_object()) return r.Fail("doll is not an object");
    if (!jsonread::Member(j, "characterId", d.characterId)) return r.Fail("characterId");
    if (!jsonread::Member(j, "characterName", d.characterName)) return r.Fail("characterName");
    if (!CategoryArrayPadded(j, "listSelectedItemId", d.listSelectedItemId, DollDecoreData::DEFAULT_SELECTED_ITEM_ID))
        return r.Fail("listSelectedItemId");
    if (!CategoryArrayPadded(j, "listSortOrderIndex", d.listSortOrderIndex, DollDecoreData::DEFAULT_SORT_ORDER_INDEX))
        return r.Fail("listSortOrderIndex");
    if (!jsonread::Member(j, "hairR", d.hairR)) return r.Fail("hairR");
    if (!jsonread::Member(j, "hairG", d.hairG)) return r.Fail("hairG");
    if (!jsonread::Member(j, "hairB", d.hairB)) return r.Fail("hairB");
    if (!jsonread::Member(j, "paintImagePath", d.paintImagePath)) return r.Fail("paintImagePath");
    if (!jsonread::Member(j, "iconImageName", d.iconImageName)) return r.Fail("iconImageName");
    return true;
}

// Stops at the first bad member. The recorded reasons are member names and not the values found,
// which keeps the player's message text out of them.
bool ReadItem(Reader& r, const Json& j, ImageDecoreItemData& it) {
    if (!j.is_object()) return r.Fail("placed object is not an object");
    if (!jsonread::Member(j, "messageText", it.messageText)) return r.Fail("messageText");
    if (!jsonread::Member(j, "characterId", it.characterId)) return r.Fail("characterId");
    if (!jsonread::Member(j, "decoreId", it.decoreId)) return r.Fail("decoreId");
    if (!jsonread::Member(j, "itemId", it.itemId)) return r.Fail("itemId");
    if (!jsonread::Member(j, "posX", it.posX)) return r.Fail("posX");
    if (!jsonread::Member(j, "posY", it.posY)) return r.Fail("posY");
    if (!jsonread::Member(j, "scaleX", it.scaleX)) return r.Fail("scaleX");
    if (!jsonread::Member(j, "scaleY", it.scaleY)) return r.Fail("scaleY");
    // Without a stored rotation the object keeps the identity it was constructed with. A member
    // that is present but not an object is an error, not a missing one.
    if (auto rot = j.find("localRotation"); rot != j.end()) {
        if (!rot->is_object()) return r.Fail("localRotation");
        if (!jsonread::Member(*rot, "x", it.localRotation.x) || !jsonread::Member(*rot, "y", it.localRotation.y) ||
            !jsonread::Member(*rot, "z", it.localRotation.z) || !jsonread::Member(*rot, "w", it.localRotation.w))
            return r.Fail("localRotation");
    }
    if (!jsonread::Member(j, "paintImagePath", it.paintImagePath)) return r.Fail("paintImagePath");
    if (!jsonread::Member(j, "iconImageName", it.iconImageName)) return r.Fail("iconImageName");
    return true;
}

bool ReadPhoto(Reader& r, const Json& j, ImageDecoreData& p) {
    if (!j.is_object()) return r.Fail("photo is not an object");
    if (!jsonread::Member(j, "imageId", p.imageId)) return r.Fail("imageId");
    if (!jsonread::Member(j, "idBackground", p.idBackground)) return r.Fail("idBackground");
    if (auto c = j.find("bgColor"); c != j.end()) {
        if (!c->is_object()) return r.Fail("bgColor");
        if (!jsonread::Member(*c, "r", p.bgColor.r) || !jsonread::Member(*c, "g", p.bgColor.g) ||
            !jsonread::Member(*c, "b", p.bgColor.b) || !jsonread::Member(*c, "a", p.bgColor.a))
            return r.Fail("bgColor");
    }
    if (auto list = j.find("listImageDecoreItems"); list != j.end()) {
        if (!list->is_array()) return r.Fail("listImageDecoreItems");
        // Cleared so that the stored objects replace the list instead of being added to it. When
        // the member is absent, the list stays as the photo was built.
        p.listImageDecoreItems.clear();
        p.listImageDecoreItems.reserve(list->size());
        for (const auto& e : *list) {
            auto item = std::make_shared<ImageDecoreItemData>();
            // One bad object fails its photo and, through ReadPhotoList, the whole record.
            // ReadItem has already recorded the reason, so only false is passed on.
            if (!ReadItem(r, e, *item)) return false;
            p.listImageDecoreItems.push_back(std::move(item));
        }
    }
    return true;
}

bool ReadPhotoList(Reader& r, const Json& j, const char* name, std::vector<ImageDecoreDataPtr>& out) {
    auto list = j.find(name);
    // A missing list and an empty one differ: without the member, out keeps the ten default photos
    // of a new record, while an empty array gives a record with no photos.
    if (list == j.end()) return true;
    if (!list->is_array()) return r.Fail(name);
    // Built aside so that out is replaced in one move; a bad photo in the middle leaves its former
    // content whole.
    std::vector<ImageDecoreDataPtr> photos;
    photos.reserve(list->size());
    for (const auto& e : *list) {
        auto photo = std::make_shared<ImageDecoreData>();
        if (!ReadPhoto(r, e, *photo)) return false;
        photos.push_back(std::move(photo));
    }
    out = std::move(photos);
    return true;
}

// Parses the text and checks the outer shape; the caller fills a fresh record from `doc`.
RecordTextResult ParseTop(const std::string& text, Json& doc) {
    // No text is reported apart from broken text, so a caller can tell that there was nothing to
    // read from a record that could not be read.
    if (text.empty()) return {RecordTextStatus::Empty, {}};
    // The deepest record needs 6 levels: record, photo list, photo, object list, placed object,
    // rotation. The limit of 16 leaves room for more nesting, but has to grow if the format ever
    // goes beyond it.
    auto parsed = platform::ParseJson(text, kMaxRecordDepth);
    if (!parsed) return {RecordTextStatus::Unreadable, "not JSON"};
    if (!parsed->is_object()) return {RecordTextStatus::Unreadable, "not an object"};
    doc = std::move(*parsed);
    return {RecordTextStatus::Read, {}};
}

// Shared frame of all ReadRecordText functions. The fill gets the parsed object and a new record,
// and returns false to reject the text; what it has written by then is thrown away with that
// record.
template <class Record, class Fill>
RecordTextResult ReadWith(const std::string& text, Record& out, Fill fill) {
    Json doc;
    auto top = ParseTop(text, doc);
    // Leaves for both Empty and Unreadable, before anything is built and without touching out.
    if (top.status != RecordTextStatus::Read) return top;
    // A default-constructed record supplies the value of every member the text lacks. Filling out
    // directly would let old values show through there, and a failure would leave it half changed.
    Record fresh;
    Reader r;
    // The fixed wording is a fallback for a fill that returns false without recording a reason.
    if (!fill(r, doc, fresh)) return {RecordTextStatus::Unreadable, r.error.empty() ? "bad record" : r.error};
    out = std::move(fresh);
    return {RecordTextStatus::Read, {}};
}

}  // namespace

std::string ToJsonText(const DollDecoreData& doll) {
    JsonWriter w(400);
    WriteDoll(w, doll);
    return w.Take();
}

std::string ToJsonText(const UserDollData& record) {
    // The size argument grows by 330 per list entry, so three dolls give 32 + 990 = 1022.
    JsonWriter w(32 + record.listCharacters.size() * 330);
    w.BeginObject();
    w.Key("listCharacters");
    w.BeginArray();
    for (const auto& d : record.listCharacters)
        if (d) WriteDoll(w, *d);
    w.EndArray();
    w.EndObject();
    return w.Take();
}

std::string ToJsonText(const ImageDecoreData& photo) {
    JsonWriter w(200 + photo.listImageDecoreItems.size() * 230);
    WritePhoto(w, photo);
    return w.Take();
}

std::string ToJsonText(const UserDecoreData& record) {
    JsonWriter w(EstimatePhotos(record.listImageDatas));
    WritePhotoList(w, "listImageDatas", record.listImageDatas);
    return w.Take();
}

// Uses the same photo layout as UserDecoreData; the name of the list is all that tells the two
// texts apart.
std::string ToJsonText(const UserBackgroundDecoreData& record) {
    JsonWriter w(EstimatePhotos(record.listBackgroundDatas));
    WritePhotoList(w, "listBackgroundDatas", record.listBackgroundDatas);
    return w.Take();
}

std::string ToJsonText(const UserItemManager& record) {
    JsonWriter w(1024);
    w.BeginObject();
    w.Key("listUnlockedItems");
    w.BeginArray();
    // An entry's place is its category and no index is written, so a category without items still
    // gets an entry with an empty list. Skipping it would shift the categories behind it and fail
    // the count check on reading.
    for (const auto& entry : record.listUnlockedItems) {
        w.BeginObject();
        w.Key("listItemsInfo");
        w.BeginArray();
        for (const auto& info : entry.listItemsInfo) {
            w.BeginObject();
            w.Key("decoreId"), w.Int(info.decoreId);
            w.Key("itemId"), w.Int(info.itemId);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return w.Take();
}

RecordTextResult ReadRecordText(const std::string& text, UserDollData& out) {
    return ReadWith(text, out, [](Reader& r, const Json& doc, UserDollData& rec) {
        auto list = doc.find("listCharacters");
        // With no list in the text the record keeps the starter doll made by its constructor.
        if (list == doc.end()) return true;
        if (!list->is_array()) return r.Fail("listCharacters");
        // Drops that starter doll, which would otherwise stand in front of the stored ones.
        rec.listCharacters.clear();
        rec.listCharacters.reserve(list->size());
        for (const auto& e : *list) {
            auto doll = std::make_shared<DollDecoreData>();
            // A single unreadable doll rejects the whole list, so the caller's record is not
            // replaced by a shortened one.
            if (!ReadDoll(r, e, *doll)) return false;
            rec.listCharacters.push_back(std::move(doll));
        }
        return true;
    });
}

RecordTextResult ReadRecordText(const std::string& text, UserDecoreData& out) {
    return ReadWith(text, out, [](Reader& r, const Json& doc, UserDecoreData& rec) {
        return ReadPhotoList(r, doc, "listImageDatas", rec.listImageDatas);
    });
}

RecordTextResult ReadRecordText(const std::string& text, UserBackgroundDecoreData& out) {
    return ReadWith(text, out, [](Reader& r, const Json& doc, UserBackgroundDecoreData& rec) {
        return ReadPhotoList(r, doc, "listBackgroundDatas", rec.listBackgroundDatas);
    });
}

RecordTextResult ReadRecordText(const std::string& text, UserItemManager& out) {
    return ReadWith(text, out, [](Reader& r, const Json& doc, UserItemManager& rec) {
        auto list = doc.find("listUnlockedItems");
        if (list == doc.end()) return true;
        // Entries are addressed by category; any other count would shift or drop categories.
        if (!list->is_array() || list->size() != static_cast<size_t>(DollConst::CATEGORY_COUNT))
            return r.Fail("listUnlockedItems must hold 18 entries");
        // The count check above keeps c within rec.listUnlockedItems, which its constructor sized
        // to CATEGORY_COUNT.
        for (size_t c = 0; c < list->size(); ++c) {
            const Json& entry = (*list)[c];
            if (!entry.is_object()) return r.Fail("listUnlockedItems entry");
            auto items = entry.find("listItemsInfo");
            // An entry without the list leaves its category empty, and the loop goes on with the
            // next one.
            if (items == entry.end()) continue;
            if (!items->is_array()) return r.Fail("listItemsInfo");
            auto& dest = rec.listUnlockedItems[c].listItemsInfo;
            dest.reserve(items->size());
            for (const auto& e : *items) {
                if (!e.is_object()) return r.Fail("item info");
                ItemInfo info;
                if (!jsonread::Member(e, "decoreId", info.decoreId) || !jsonread::Member(e, "itemId", info.itemId))
                    return r.Fail("item info");
                dest.push_back(info);
            }
        }
        return true;
    });
}
