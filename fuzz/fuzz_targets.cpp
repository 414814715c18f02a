// One file, one target per definition (see CMakeLists.txt). Each target feeds arbitrary bytes to a
// parser the game runs on text it did not write itself (a damaged store, a remote document) and
// checks more than "no crash": whatever is accepted must write back as valid JSON that reads
// again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "core/RecordJson.h"
#include "platform/remote_config.h"
#include "services/RemoteConfigRecords.h"

namespace {

[[noreturn]] void Fail() { std::abort(); }

template <class Record>
void RoundTrip(const std::string& text) {
    Record record;
    if (ReadRecordText(text, record).status != RecordTextStatus::Read) return;
    const std::string written = ToJsonText(record);
    if (!nlohmann::json::accept(written)) Fail();
    Record again;
    if (ReadRecordText(written, again).status != RecordTextStatus::Read) Fail();
    if (ToJsonText(again) != written) Fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
#if defined(DA_FUZZ_USER_DOLL_DATA)
    RoundTrip<UserDollData>(text);
#elif defined(DA_FUZZ_USER_DECORE_DATA)
    RoundTrip<UserDecoreData>(text);
#elif defined(DA_FUZZ_USER_BACKGROUND_DATA)
    RoundTrip<UserBackgroundDecoreData>(text);
#elif defined(DA_FUZZ_USER_ITEM_DATA)
    RoundTrip<UserItemManager>(text);
    UserItemManager items;
    if (ReadRecordText(text, items).status == RecordTextStatus::Read && items.listUnlockedItems.size() != 18) Fail();
#elif defined(DA_FUZZ_CONFIG_VALUES)
    DollConfigValues values;
    if (ReadDollConfigValues(text, values)) {
        // What the game indexes by position must be there.
        if (values.spin_percent.size() != 8 || values.dailydeal_coin_prices.size() != 4) Fail();
        if (values.dailydeal_percents.empty() || values.dailydeal_percents.size() > 6) Fail();
        for (const auto& d : values.dailydeal_percents)
            if (d.item_percent.size() != 4) Fail();
    }
#elif defined(DA_FUZZ_COMMUNITY_REWARD)
    CommunityRewardData reward;
    if (ReadCommunityRewardData(text, reward)) {
        const size_t n = reward.listPageLikes.size();
        if (n == 0 || reward.listGroupMembers.size() != n || reward.listCoinRewards.size() != n) Fail();
    }
#elif defined(DA_FUZZ_REMOTE_DOCUMENT)
    std::string error;
    platform::ParseRemoteDocument(text, &error);
#else
#error "no fuzz target selected"
#endif
    return 0;
}
