/*
 * Checks the name typed for a doll and stores it, as a rename of an existing record on the home
 * screen and as part of the doll's save on the dress-up screen. The rules are plain functions that
 * get the text and the other dolls' names as arguments. Showing the popup picks the record,
 * rebuilds the list of names, fills the field and runs the check; each edit runs it again. Saving
 * repeats the check and stops unless it passes. On the home screen characterId must be set before
 * the popup is shown.
 */
#include "dressup/DollNamePopup.h"

#include <functional>

#include "core/DollConst.h"
#include "core/UserData.h"
#include "dressup/DollSkinController.h"
#include "dressup/TabScrollDoll.h"
#include "engine/Engine.h"
#include "flow/GameManagerData.h"
#include "ui/AnimationPopup.h"

// ---- the rules -----------------------------------------------------------------------------------

namespace DollNaming {

namespace {
// The length in bytes of a space at `i`, or 0.
std::size_t SpaceAt(const std::string& s, std::size_t i) {
    // Unsigned, because a plain char can be negative and would then never equal 0xC2 or 0xE3.
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') return 1;
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) return 2;  // U+00A0
    if (c == 0xE3 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
        static_cast<unsigned char>(s[i + 2]) == 0x80)
        return 3;  // U+3000
    return 0;
}
// The length in bytes of a space that ends just before `end`, or 0.
std::size_t SpaceBefore(const std::string& s, std::size_t end) {
    // A longer space can't be told from its last byte, so each length is tried from its own start.
    // For "A" followed by U+3000, end is 4: bytes 3 and 2 are both 0x80 and give 0, then byte 1
    // gives 3.
    if (end >= 1 && SpaceAt(s, end - 1) == 1) return 1;
    if (end >= 2 && SpaceAt(s, end - 2) == 2) return 2;
    if (end >= 3 && SpaceAt(s, end - 3) == 3) return 3;
    return 0;
}
}  // namespace

std::string Trim(const std::string& name) {
    std::size_t begin = 0, end = name.size();
    while (begin < end) {
        const std::size_t n = SpaceAt(name, begin);
        if (n == 0 || begin + n > end) break;
        begin += n;
    }
    while (end > begin) {
        const std::size_t n = SpaceBefore(name, end);
        // The positions are unsigned: if end fell below begin, the length passed to substr would
        // wrap to a huge number.
        if (n == 0 || end - n < begin) break;
        end -= n;
    }
    return name.substr(begin, end - begin);
}

// Counts code points, not bytes: "名字" takes 6 bytes but has two lead bytes, so it counts as 2. A
// letter with a separate combining accent also counts as 2.
std::size_t CharacterCount(const std::string& utf8) {
    std::size_t n = 0;
    for (const char ch : utf8)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;  // every byte but a continuation
    return n;
}

// Reports the first rule broken, in the order empty, too long, taken. A name of exactly
// kMaxCharacters passes. Names are compared byte for byte, so "Anna" and "anna" are different.
NameStatus Check(const std::string& trimmed, const std::vector<std::string>& otherNames, bool refuseEmpty) {
    if (trimmed.empty()) return refuseEmpty ? NameStatus::Empty : NameStatus::Ok;
    if (CharacterCount(trimmed) > static_cast<std::size_t>(kMaxCharacters)) return NameStatus::TooLong;
    for (const auto& name : otherNames)
        if (name == trimmed) return NameStatus::Taken;
    return NameStatus::Ok;
}

const char* Message(NameStatus status) {
    switch (status) {
        case NameStatus::Ok: return "";
        case NameStatus::Empty: return "*请输入名字";
        case NameStatus::TooLong: return "*最多 12 个角色";
        case NameStatus::Taken: return "*此名称已存在";
    }
    return "";
}

std::vector<std::string> OtherNames(const std::vector<DollDecoreDataPtr>& dolls, const DollDecoreData* self) {
    std::vector<std::string> names;
    names.reserve(dolls.size());
    for (const auto& doll : dolls) {
        if (!doll) continue;
        // The id also catches a copy of the record at another address. An id of -1 matches by
        // address alone, so other dolls that carry -1 stay in the list.
        const bool isSelf = self && (doll.get() == self || (self->characterId != -1 && doll->characterId == self->characterId));
        if (!isSelf) names.push_back(doll->characterName);
    }
    return names;
}

}  // namespace DollNaming

// ---- the popup -----------------------------------------------------------------------------------

bool DollNamePopup::OnHomeScreen() { return SceneManager::GetActiveScene().buildIndex == ScreenType::home; }
bool DollNamePopup::OnDressUpScreen() {
    return SceneManager::GetActiveScene().buildIndex == ScreenType::character;
}

void DollNamePopup::Awake() {
    if (OnDressUpScreen()) RefreshList();
    if (InputField* field = inputName.get())
        field->onValueChanged.AddListener(this, [this](const std::string&) { CheckStatusName(); });
}

void DollNamePopup::OnEnable() { OnShown(); }

void DollNamePopup::OnShown() {
    if (Text* status = txtStatus.get()) status->text.clear();
    if (Button* save = btnSave.get()) save->interactable = true;
    GameManagerData* manager = GameManagerData::instance.get();
    std::string name;
    if (OnHomeScreen()) {
        last = manager ? manager->GetCharacterDataWithId(characterId) : nullptr;
        if (last) name = last->characterName;
    } else {
        // With last null, StartSaving changes nothing on a screen that is neither home nor
        // dress-up.
        last = nullptr;
        if (const DollDecoreData* doll = NamedRecord()) name = doll->characterName;
    }
    // The list leaves out the doll being named, which is only known now.
    RefreshList();
    // Filled without the change event, so the check runs once, just below, with the list and the
    // text both in place.
    if (InputField* field = inputName.get()) field->SetTextWithoutNotify(name);
    CheckStatusName();
}

// The pointer is not owned; callers here use it at once and don't keep it.
const DollDecoreData* DollNamePopup::NamedRecord() const {
    if (OnHomeScreen()) return last.get();
    if (DollSkinController* controller = DollSkinController::instance.get()) return controller->characterData().get();
    GameManagerData* manager = GameManagerData::instance.get();
    return manager ? manager->selectedCharacter().get() : nullptr;
}

void DollNamePopup::RefreshList() {
    GameManagerData* manager = GameManagerData::instance.get();
    if (!manager) {
        listCharacterNames.clear();
        return;
    }
    listCharacterNames = DollNaming::OtherNames(manager->userData().listCharacters, NamedRecord());
}

std::string DollNamePopup::TrimmedText() const {
    const InputField* field = inputName.get();
    return field ? DollNaming::Trim(field->text()) : std::string();
}

bool DollNamePopup::IsNameHasExist() const {
    // The false doesn't affect the answer, since an empty name gives Empty or Ok, never Taken. A
    // name over the limit gives TooLong first, so the answer is then false.
    return DollNaming::Check(TrimmedText(), listCharacterNames, false) == NameStatus::Taken;
}

void DollNamePopup::CheckStatusName() {
    // On the dress-up screen an empty name keeps the doll's own; a rename must not blank it.
    status_ = DollNaming::Check(TrimmedText(), listCharacterNames, OnHomeScreen());
    if (Text* status = txtStatus.get()) status->text = DollNaming::Message(status_);
    if (Button* save = btnSave.get()) save->interactable = status_ == NameStatus::Ok;
}

void DollNamePopup::StartSaving() {
    CheckStatusName();
    if (status_ != NameStatus::Ok) return;
    const std::string name = TrimmedText();
    if (OnDressUpScreen()) {
        if (DollSkinController* controller = DollSkinController::instance.get()) {
            controller->SaveDecoreData(name);
            // The quest count, the end of a wardrobe try and the saved notice, as every save does.
            controller->OnNamePopupSaved();
            // Taken out and cleared before it runs, so it runs once and a new action it may set
            // isn't wiped afterwards. The explicit null is needed because a moved-from
            // std::function has an unspecified value.
            std::function<void()> action = std::move(controller->actionShowPopupAfterSave);
            controller->actionShowPopupAfterSave = nullptr;
            if (action) action();
            else LoadImageDecoreScreen();
        }
        Hide();
        return;
    }
    if (!last) return;
    // Changed before the save and the list reload, so that both come after the new name is in the
    // record.
    last->characterName = name;
    if (GameManagerData* manager = GameManagerData::instance.get()) manager->SaveData();
    if (TabScrollDoll* list = TabScrollDoll::instance.get()) list->LoadListCharacters();
    Hide();
}

void DollNamePopup::LoadImageDecoreScreen() {
    GameManagerData* manager = GameManagerData::instance.get();
    if (!manager) return;
    // Set before the scene change, so the choice is in place when the home screen loads. Without a
    // controller or a record the earlier selection stays.
    if (DollSkinController* controller = DollSkinController::instance.get())
        if (const DollDecoreDataPtr& doll = controller->characterData()) UserData::selectedCharacterId = doll->characterId;
    manager->LoadToScene(ScreenType::home, 1.0f);
}

void DollNamePopup::Hide() {
    if (AnimationPopup* popup = GetComponent<AnimationPopup>()) popup->OnHide();
    else gameObject()->SetActive(false);
}
