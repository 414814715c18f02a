#pragma once
// Loading and saving the four records, the numbering of dolls and photos and the capture of a
// photo's placed objects. The game manager owns one of these for the whole run and forwards its
// load and save operations here; the records and the selections live here.
#include <functional>
#include <string>
#include <vector>

#include "core/SaveRecords.h"

class FirebaseEventController;

class SavePipeline {
public:
    // What saving a photo shows on the decoration screen; empty when that screen is not there.
    struct Hooks {
        std::function<void()> showSavedNoti;       // DecoreSceneController::ShowSavedNoti
        std::function<void()> showSaveFailedNoti;  // DecoreSceneController::ShowSaveFailedNoti
        std::function<void()> clearChangedFlag;    // DecoreSceneController::hasChangeData = false
    };

    SavePipeline();

    UserDollData m_userData;
    UserDecoreData m_userDecoreData;
    UserBackgroundDecoreData m_userBackgroundData;
    UserItemManager m_userItemManager;
    DollDecoreDataPtr m_selectedCharacter;
    ImageDecoreDataPtr m_selectedPhoto;
    ImageDecoreDataPtr m_selectedBackground;

    Hooks hooks;
    // The hub's analytics logger; without it the analytics half of a campaign event is skipped.
    FirebaseEventController* firebaseEvent = nullptr;

    // ---- loading ----
    // A key without text keeps the record as it is. A text that cannot be read keeps it too, and
    // the text is copied once to its backup key (BackupKeyFor) so that the next save does not
    // destroy the only copy. After the doll list is reloaded, a selected doll that was a listed
    // one is pointed at the reloaded doll with its id, so a declined edit cannot come back.
    void LoadData();
    void LoadImageDecoreData();  // also the unlocked items and the backgrounds
    void LoadUserItemData();
    void LoadBackgroundDecoreData();

    // ---- dolls ----
    void SaveData();
    // Adds the doll unless the list holds it already: the very record, or an entry with its
    // characterId, whose place it then takes. Each added doll counts; the first five send a
    // campaign event. Always writes the list.
    void SaveNewCharacter(const DollDecoreDataPtr& character);
    // Takes the doll out of the list (the caller saves). A selection that pointed at it moves to
    // the first doll left; when none is left the list holds the starter doll, as on a new install.
    void RemoveCharacter(const DollDecoreDataPtr& character);
    DollDecoreDataPtr GetCharacterDataWithId(int id) const;

    // ---- photos and backgrounds ----
    // `frontToBack` is every placed object of the photo view from the front-most to the back-most.
    void SaveAllDecoreImageItems(bool saveBackgroundOnly, const std::vector<PlacedObjectState>& frontToBack,
                                 int selectedBackgroundId);
    void SaveListImageDecoreItems(const std::vector<PlacedObjectState>& listItems, int selectedBackgroundId);
    void SaveBackgroundDecoreItems(const std::vector<PlacedObjectState>& listItems, int selectedBackgroundId);
    void SaveDataWithImageDecore(const std::vector<PlacedObjectState>& frontToBack, int selectedBackgroundId);
    // The photo save: adds a new photo that has objects, refuses an empty new one, always writes.
    void SaveImageDecoreData(bool isAddNew);
    void SaveBackgroundDecoreData(const std::vector<PlacedObjectState>& frontToBack, int selectedBackgroundId);

    // ---- unlocked items ----
    void AddUnlockedItemData(int decoreId, int itemId);
    void SaveItemsData();

    // Where an unreadable text of `key` is kept: "<key>.unreadable", then ".unreadable2" ... for
    // later, different texts (at most kMaxBackups per key).
    static constexpr int kMaxBackups = 9;
    static std::string BackupKeyFor(const std::string& key, int n);

private:
    void WriteBackgroundRecord();
    void SendCampaignDollSave(int count);
};

// Keeps an unreadable stored text: copies it to the first free backup key of `key` unless one
// already holds the same text. Returns the key it is kept under ("" when every backup is taken).
std::string BackUpUnreadableText(const std::string& key, const std::string& text, const std::string& reason);
