#include "flow/SavePipeline.h"

#include <algorithm>

#include "core/RecordJson.h"
#include "core/UserData.h"
#include "engine/Log.h"
#include "platform/preferences.h"
#include "services/AttributionSender.h"
#include "services/FacebookController.h"
#include "services/FirebaseEventController.h"

namespace {

// Reads `text` into `record`; an unreadable stored text is backed up before anything can
// overwrite it. `stored` tells whether the text came from the key (not from a default).
template <class Record>
void LoadRecord(const char* key, const std::string& text, bool stored, Record& record) {
    const RecordTextResult result = ReadRecordText(text, record);
    if (result.status != RecordTextStatus::Unreadable) return;
    if (!stored) {
        Log::Debug("{}: the default text is not readable ({}); the built-in record stays", key, result.reason);
        return;
    }
    const std::string kept = BackUpUnreadableText(key, text, result.reason);
    Log::Debug("{}: the stored text is not readable ({}); the built-in record stays, the text is kept under {}", key,
               result.reason, kept.empty() ? std::string("no key (every backup key is taken)") : kept);
}

}  // namespace

std::string SavePipeline::BackupKeyFor(const std::string& key, int n) {
    return n <= 1 ? key + ".unreadable" : key + ".unreadable" + std::to_string(n);
}

std::string BackUpUnreadableText(const std::string& key, const std::string& text, const std::string& /*reason*/) {
    auto* store = platform::CurrentPreferences();
    if (!store) return {};
    for (int n = 1; n <= SavePipeline::kMaxBackups; ++n) {
        const std::string backup = SavePipeline::BackupKeyFor(key, n);
        if (!store->HasKey(backup)) {
            store->SetString(backup, text);
            return backup;
        }
        // Loading the same damaged text again (every start until the next save) keeps one copy.
        if (store->GetString(backup, "") == text) return backup;
    }
    return {};
}

SavePipeline::SavePipeline()
    : m_selectedCharacter(std::make_shared<DollDecoreData>()),
      m_selectedPhoto(std::make_shared<ImageDecoreData>()),
      m_selectedBackground(std::make_shared<ImageDecoreData>()) {}

// ---- loading ---------------------------------------------------------------------------------

void SavePipeline::LoadData() {
    const bool selectedWasListed =
        m_selectedCharacter && std::find(m_userData.listCharacters.begin(), m_userData.listCharacters.end(),
                                         m_selectedCharacter) != m_userData.listCharacters.end();
    LoadRecord(DataKeyname::KEY_USER_DATA, UserData::userData.get(), true, m_userData);
    if (selectedWasListed) {
        if (auto reloaded = GetCharacterDataWithId(m_selectedCharacter->characterId)) m_selectedCharacter = reloaded;
    }
}

void SavePipeline::LoadImageDecoreData() {
    LoadRecord(DataKeyname::KEY_USER_DECORE_IMAGE_DATA, UserData::userDecoreImageData.get(), true, m_userDecoreData);
    LoadUserItemData();
    LoadBackgroundDecoreData();
}

void SavePipeline::LoadUserItemData() {
    LoadRecord(DataKeyname::KEY_USER_ITEM_DATA, UserData::userItemData.get(), true, m_userItemManager);
}

void SavePipeline::LoadBackgroundDecoreData() {
    LoadRecord(DataKeyname::KEY_USER_BACKGROUND_DATA, UserData::userBackgroundData.get(),
               UserData::userBackgroundData.exists(), m_userBackgroundData);
}

// ---- dolls -----------------------------------------------------------------------------------

void SavePipeline::SaveData() {
    UserData::hasNewImageData = true;
    UserData::userData = ToJsonText(m_userData);
}

void SavePipeline::SaveNewCharacter(const DollDecoreDataPtr& character) {
    if (character) {
        auto& list = m_userData.listCharacters;
        const bool listed = std::find(list.begin(), list.end(), character) != list.end();
        if (!listed) {
            // An older copy of this doll (from before a reload) takes no second place in the list.
            auto sameId = character->characterId == -1
                              ? list.end()
                              : std::find_if(list.begin(), list.end(), [&](const DollDecoreDataPtr& d) {
                                    return d && d->characterId == character->characterId;
                                });
            if (sameId != list.end()) {
                *sameId = character;
            } else {
                list.push_back(character);
                const int c = UserData::currentCharacterIdCount;
                if (c <= 5) SendCampaignDollSave(c);
                UserData::currentCharacterIdCount = c + 1;
            }
        }
    }
    SaveData();
}

void SavePipeline::SendCampaignDollSave(int count) {
    const std::string name = "campaign_doll_save_" + std::to_string(count);
    if (firebaseEvent) firebaseEvent->LogEvent(name);
    FacebookController::LogEvent(name);
    AttributionSender::SendEvent(name);
}

void SavePipeline::RemoveCharacter(const DollDecoreDataPtr& character) {
    if (!character) return;
    auto& list = m_userData.listCharacters;
    list.erase(std::remove(list.begin(), list.end(), character), list.end());
    // No doll left is what a fresh install has: the starter doll.
    if (list.empty()) m_userData = UserDollData();
    // The selection moves to the first doll left rather than pointing at one that is gone.
    const int id = character->characterId;
    const bool selectedGone = m_selectedCharacter == character ||
                              (m_selectedCharacter && m_selectedCharacter->characterId == id &&
                               std::find(list.begin(), list.end(), m_selectedCharacter) == list.end());
    if (selectedGone) m_selectedCharacter = list.front();
    if (UserData::selectedCharacterId == id && !GetCharacterDataWithId(id))
        UserData::selectedCharacterId = list.front()->characterId;
}

DollDecoreDataPtr SavePipeline::GetCharacterDataWithId(int id) const {
    for (const auto& d : m_userData.listCharacters)
        if (d && d->characterId == id) return d;
    return nullptr;
}

// ---- photos and backgrounds ------------------------------------------------------------------

void SavePipeline::SaveAllDecoreImageItems(bool saveBackgroundOnly, const std::vector<PlacedObjectState>& frontToBack,
                                           int selectedBackgroundId) {
    if (!saveBackgroundOnly) {
        SaveListImageDecoreItems(frontToBack, selectedBackgroundId);
        return;
    }
    // A background never carries dolls.
    std::vector<PlacedObjectState> withoutDolls;
    withoutDolls.reserve(frontToBack.size());
    for (const auto& o : frontToBack)
        if (o.characterId == -1) withoutDolls.push_back(o);
    SaveBackgroundDecoreItems(withoutDolls, selectedBackgroundId);
}

namespace {
void FillRecord(ImageDecoreData& record, const std::vector<PlacedObjectState>& listItems, int selectedBackgroundId) {
    record.listImageDecoreItems.clear();
    record.idBackground = selectedBackgroundId;
    record.listImageDecoreItems.reserve(listItems.size());
    for (const auto& o : listItems) {
        auto item = std::make_shared<ImageDecoreItemData>();
        item->SetData(o);
        record.listImageDecoreItems.push_back(std::move(item));
    }
}
}  // namespace

void SavePipeline::SaveListImageDecoreItems(const std::vector<PlacedObjectState>& listItems,
                                            int selectedBackgroundId) {
    if (m_selectedPhoto) FillRecord(*m_selectedPhoto, listItems, selectedBackgroundId);
}

void SavePipeline::SaveBackgroundDecoreItems(const std::vector<PlacedObjectState>& listItems,
                                             int selectedBackgroundId) {
    if (m_selectedBackground) FillRecord(*m_selectedBackground, listItems, selectedBackgroundId);
}

void SavePipeline::SaveDataWithImageDecore(const std::vector<PlacedObjectState>& frontToBack,
                                           int selectedBackgroundId) {
    SaveAllDecoreImageItems(false, frontToBack, selectedBackgroundId);
    SaveImageDecoreData(true);
}

void SavePipeline::SaveImageDecoreData(bool isAddNew) {
    if (m_selectedPhoto) {
        auto& list = m_userDecoreData.listImageDatas;
        const int id = m_selectedPhoto->imageId;
        const bool exists = std::any_of(list.begin(), list.end(), [&](const ImageDecoreDataPtr& p) {
            return p && p->imageId == id;
        });
        if (exists || !isAddNew) {
            if (hooks.showSavedNoti) hooks.showSavedNoti();
        } else if (m_selectedPhoto->listImageDecoreItems.empty()) {
            if (hooks.showSaveFailedNoti) hooks.showSaveFailedNoti();
        } else {
            list.push_back(m_selectedPhoto);
            UserData::questCountPhoto += 1;
            UserData::currentPhotoCount += 1;
            if (hooks.showSavedNoti) hooks.showSavedNoti();
        }
        UserData::selectedPhoto = id;
    }
    UserData::userDecoreImageData = ToJsonText(m_userDecoreData);
    if (hooks.clearChangedFlag) hooks.clearChangedFlag();
}

void SavePipeline::SaveBackgroundDecoreData(const std::vector<PlacedObjectState>& frontToBack,
                                            int selectedBackgroundId) {
    SaveAllDecoreImageItems(true, frontToBack, selectedBackgroundId);
    WriteBackgroundRecord();
}

void SavePipeline::WriteBackgroundRecord() {
    UserData::userBackgroundData = ToJsonText(m_userBackgroundData);
    UserData::questCountPhoto += 1;
}

// ---- unlocked items --------------------------------------------------------------------------

void SavePipeline::AddUnlockedItemData(int decoreId, int itemId) {
    if (decoreId < 0 || decoreId >= static_cast<int>(m_userItemManager.listUnlockedItems.size())) {
        Log::Debug("AddUnlockedItemData: category {} is not a dress-up category", decoreId);
        return;
    }
    m_userItemManager.listUnlockedItems[static_cast<size_t>(decoreId)].listItemsInfo.emplace_back(decoreId, itemId);
}

void SavePipeline::SaveItemsData() { UserData::userItemData = ToJsonText(m_userItemManager); }
