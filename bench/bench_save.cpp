// Save and load times of the player's records: serialising, writing to the SQLite store and
// committing the frame, and reading them back at start-up; beside them the bare nlohmann parse and
// dump of the same texts. Two players: a typical one and a heavy one.
//   cmake --build build --target bench && ./build/bench/bench_save
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/RecordJson.h"
#include "flow/SavePipeline.h"
#include "core/UserData.h"
#include "platform/preferences.h"

namespace {

using Clock = std::chrono::steady_clock;

// Calls fn runs + 1 times, the first call untimed, and returns the middle of the sorted times, so
// one slow run does not shift the result. An odd count has a true middle (101 runs give index 50);
// an even one yields the upper of the two middle values. The count must be at least 1, as an empty
// vector has no element to return.
double MedianMs(int runs, const std::function<void()>& fn) {
    std::vector<double> ms;
    fn();  // warm-up
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        fn();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Fills the pipeline's records with values computed from the loop indices, so each run of the
// program builds the same player. Needs at least one doll once photos have objects, because the
// dolls count is used as a divisor below.
void FillPlayer(SavePipeline& p, int dolls, int photos, int objectsPerPhoto) {
    for (int d = 0; d < dolls; ++d) {
        auto doll = std::make_shared<DollDecoreData>(d + 2, "娃娃 " + std::to_string(d));
        // The values run from -1 to 21: d = 0, c = 0 gives -1, and d = 5, c = 17 gives 21.
        for (int c = 0; c < 18; ++c) doll->listSelectedItemId[static_cast<size_t>(c)] = (d + c) % 23 - 1;
        doll->SetHairColor({0.83f, 0.41f, 0.27f, 1.0f});
        p.m_userData.listCharacters.push_back(doll);
    }
    for (int i = 0; i < photos; ++i) {
        auto photo = std::make_shared<ImageDecoreData>(10 + i);
        photo->idBackground = i % 12;
        photo->bgColor = {0.95f, 0.8f, 0.86f, 1.0f};
        for (int o = 0; o < objectsPerPhoto; ++o) {
            PlacedObjectState s;
            s.decoreId = 1 + o % 5;
            s.itemId = o % 40;
            // Every seventh object refers to a doll, the others hold -1. The 2 matches the d + 2
            // passed to the dolls above, so with 20 dolls object 7 gets 9, a value one of them was
            // built with.
            s.characterId = o % 7 == 0 ? 2 + o % dolls : -1;
            // True when o % 5 is 1, so one object in five carries multi-byte UTF-8 text.
            s.messageText = s.decoreId == 2 ? "今天好开心 ✨ 和朋友一起去公园野餐" : "";
            s.localPosition = {-400.5f + static_cast<float>(o * 13 % 800), 390.25f - static_cast<float>(o * 7 % 600), 0};
            s.localScale = {0.85f + 0.01f * static_cast<float>(o % 30), 0.85f + 0.01f * static_cast<float>(o % 30), 1};
            // The arguments are w, x, y, z: a turn of 30 degrees about the z axis (cosine and sine
            // of 15 degrees).
            s.localRotation = glm::quat(0.9659258f, 0.0f, 0.0f, 0.2588190f);
            auto item = std::make_shared<ImageDecoreItemData>();
            item->SetData(s);
            photo->listImageDecoreItems.push_back(item);
        }
        p.m_userDecoreData.listImageDatas.push_back(photo);
    }
    // Adds only to backgrounds the pipeline already holds; integer division gives each 5 items for
    // 20 objects and 25 for 100.
    for (auto& bg : p.m_userBackgroundData.listBackgroundDatas)
        for (int o = 0; o < objectsPerPhoto / 4; ++o) bg->listImageDecoreItems.push_back(std::make_shared<ImageDecoreItemData>());
    for (int c = 0; c < 18; ++c)
        for (int i = 0; i < dolls / 2; ++i) p.m_userItemManager.listUnlockedItems[static_cast<size_t>(c)].listItemsInfo.emplace_back(c, i);
}

void Run(const char* label, int dolls, int photos, int objects, int runs) {
    const auto path = std::filesystem::temp_directory_path() / ("da_bench_save_" + std::string(label) + ".sqlite3");
    // SQLite keeps its write-ahead log and shared memory in these side files; removing all three
    // makes the run start from an empty store.
    for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + ext);
    std::string error;
    auto store = platform::OpenSqlitePreferences(path.string(), &error);
    if (!store) {
        std::fprintf(stderr, "cannot open %s: %s\n", path.c_str(), error.c_str());
        return;
    }
    platform::SetCurrentPreferences(store.get());

    SavePipeline p;
    FillPlayer(p, dolls, photos, objects);
    p.m_selectedPhoto = p.m_userDecoreData.listImageDatas.back();

    struct Row {
        const char* what;
        std::function<void()> save;          // what the game runs: serialise and write the key
        std::function<std::string()> dump;   // the serialising alone
        std::string text;
    };
    std::vector<Row> rows = {
        {"dolls", [&] { p.SaveData(); }, [&] { return ToJsonText(p.m_userData); }, {}},
        {"photos", [&] { p.SaveImageDecoreData(false); }, [&] { return ToJsonText(p.m_userDecoreData); }, {}},
        {"backgrounds", [&] { UserData::userBackgroundData = ToJsonText(p.m_userBackgroundData); },
         [&] { return ToJsonText(p.m_userBackgroundData); }, {}},
        {"items", [&] { p.SaveItemsData(); }, [&] { return ToJsonText(p.m_userItemManager); }, {}},
    };
    // Taken before any edit, so the sizes printed and the bare nlohmann figures rest on the
    // unedited records.
    for (auto& r : rows) r.text = r.dump();
    size_t total = 0;
    for (auto& r : rows) total += r.text.size();
    std::printf("\n%s player: %d dolls, %d photos of %d objects; records %.1f KB in all\n", label, dolls, photos, objects,
                static_cast<double>(total) / 1024.0);
    std::printf("  %-12s %10s %12s %12s %12s %12s %8s\n", "record", "text KB", "save ms", "dump ms", "bare dump", "bare parse",
                "ratio");
    for (auto& r : rows) {
        // The store skips a write of an unchanged value, so every run changes the record a little
        // (as a real edit does) to make each commit write the whole text.
        int edit = 0;
        // Consecutive edits always differ: hairR goes 0.01, 0.02 and so on, wrapping to 0 at edit
        // 100. All four records are touched whichever row is timed, but r.save() writes just its
        // own. The back() calls need every one of these lists to be non-empty, which for the items
        // takes at least two dolls.
        const double save = MedianMs(runs, [&] {
            ++edit;
            p.m_userData.listCharacters.back()->hairR = static_cast<float>(edit % 100) / 100.0f;
            p.m_userDecoreData.listImageDatas.back()->idBackground = edit;
            p.m_userBackgroundData.listBackgroundDatas.back()->idBackground = edit;
            p.m_userItemManager.listUnlockedItems.back().listItemsInfo.back().itemId = edit;
            r.save();
            store->CommitFrame();
        });
        std::string out;
        const double ours = MedianMs(runs, [&] { out = r.dump(); });
        // The ordered variant keeps the keys in the order of the text, so the bare dump writes
        // them as they were read.
        nlohmann::ordered_json doc = nlohmann::ordered_json::parse(r.text);
        const double bareDump = MedianMs(runs, [&] { out = doc.dump(); });
        const double bareParse = MedianMs(runs, [&] { doc = nlohmann::ordered_json::parse(r.text); });
        std::printf("  %-12s %10.1f %12.3f %12.3f %12.3f %12.3f %7.2fx\n", r.what,
                    static_cast<double>(r.text.size()) / 1024.0, save, ours, bareDump, bareParse, ours / bareDump);
    }

    // Start-up: every record read from the store and parsed.
    double parseOnly = 0, bareParseAll = 0;
    // Runs after the rows above, whose saves put all four records in the store. A new pipeline per
    // run keeps one load from building on the last.
    const double load = MedianMs(runs, [&] {
        SavePipeline fresh;
        fresh.LoadData();
        fresh.LoadImageDecoreData();
    });
    {
        // Copied out of the store before timing, so the two parse figures contain no store reads.
        const std::string dollsText = UserData::userData.get(), photosText = UserData::userDecoreImageData.get();
        const std::string bgText = UserData::userBackgroundData.get(), itemsText = UserData::userItemData.get();
        parseOnly = MedianMs(runs, [&] {
            UserDollData a;
            UserDecoreData b;
            UserBackgroundDecoreData c;
            UserItemManager d;
            ReadRecordText(dollsText, a);
            ReadRecordText(photosText, b);
            ReadRecordText(bgText, c);
            ReadRecordText(itemsText, d);
        });
        bareParseAll = MedianMs(runs, [&] {
            // Pointers, because a braced list of strings would copy the texts inside the timed
            // part.
            for (const std::string* t : {&dollsText, &photosText, &bgText, &itemsText}) {
                auto j = nlohmann::ordered_json::parse(*t);
                (void)j;
            }
        });
    }
    std::printf("  load (read all four records from the store and parse them): %.3f ms; parse only %.3f ms; "
                "bare nlohmann parse %.3f ms; ratio %.2fx\n",
                load, parseOnly, bareParseAll, parseOnly / bareParseAll);

    // The order matters: the global pointer is cleared before the store it refers to is destroyed,
    // and the store is gone before its files are deleted.
    platform::SetCurrentPreferences(nullptr);
    store.reset();
    for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + ext);
}

}  // namespace

// Both run counts are odd, so each median is a time really measured. The players hold 200 and
// 5,000 photo objects.
int main() {
    std::printf("medians of repeated runs; save = serialise + write to the store + commit the frame\n");
    Run("typical", 20, 10, 20, 101);
    Run("heavy", 200, 50, 100, 31);
    return 0;
}
