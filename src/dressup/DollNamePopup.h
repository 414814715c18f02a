#pragma once
// The name popup: checks a doll's name while it is typed (at most 12 characters, not another
// doll's name) and saves it. On the dress-up screen it saves the doll being dressed through the
// dress-up controller; on the home screen it renames the doll it was opened for.
#include <cstddef>
#include <string>
#include <vector>

#include "core/SaveRecords.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/MonoBehaviour.h"
#include "engine/Text.h"

// The rules of a doll's name, without a screen.
namespace DollNaming {

inline constexpr int kMaxCharacters = 12;

enum class NameStatus { Ok, Empty, TooLong, Taken };

// Without the spaces around it (ASCII white space, the no-break space and the ideographic space an
// input method types).
std::string Trim(const std::string& name);
// Characters (UTF-8 code points), not bytes: "角色" is two.
std::size_t CharacterCount(const std::string& utf8);
// `trimmed` against the names of the other saved dolls (case counts). An empty name is refused
// only where it would blank a doll's name.
NameStatus Check(const std::string& trimmed, const std::vector<std::string>& otherNames, bool refuseEmpty);
// What the popup says about a status ("" when the name is fine).
const char* Message(NameStatus status);
// The names of every saved doll but `self` (told by its id, or by identity for a doll without one):
// a doll never takes its own name away from itself.
std::vector<std::string> OtherNames(const std::vector<DollDecoreDataPtr>& dolls, const DollDecoreData* self);

}  // namespace DollNaming

class DollNamePopup : public MonoBehaviour {
public:
    using NameStatus = DollNaming::NameStatus;
    static constexpr int maxCharacterLength = DollNaming::kMaxCharacters;

    Ref<InputField> inputName;
    // The names the typed one must not equal: every saved doll's but the one being named.
    std::vector<std::string> listCharacterNames;
    Ref<Text> txtStatus;
    Ref<Button> btnSave;
    // On the home screen: the doll being renamed, and its record once found.
    int characterId = -1;
    DollDecoreDataPtr last;

    void RefreshList();
    // Updates the message and whether save is enabled for the current text.
    void CheckStatusName();
    bool IsNameHasExist() const;
    // The save button.
    void StartSaving();
    void LoadImageDecoreScreen();

    // What showing the popup does: clears the message, finds the doll and puts its name in the
    // field. The home screen calls it again when it sets characterId on a popup built just then.
    void OnShown();

    // The trimmed text of the field: what is checked and stored.
    std::string TrimmedText() const;
    NameStatus status() const { return status_; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    static bool OnHomeScreen();
    static bool OnDressUpScreen();
    // The record whose own name is not taken by itself.
    const DollDecoreData* NamedRecord() const;
    void Hide();

    NameStatus status_ = NameStatus::Ok;
};
