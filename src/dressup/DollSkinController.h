#pragma once
// Runs the dress-up screen (scene 1): takes the doll selected in the game manager, keeps a working
// selection, applies every change to the doll view, records undo (and redo) history, makes random
// outfits, brings a category's layer to the front, resets the doll and saves it (as a new doll, over
// the doll being dressed, or onto the doll the player came from after trying a premium doll). It also
// guards leaving the screen with unsaved changes. One per dress-up scene, reachable as `instance`.
//
// The working selection is an array of its own; every save copies it into `data` first, so what is
// saved is always what the player sees.
#include <functional>
#include <string>

#include "core/RemoteConfigTargets.h"
#include "core/SaveRecords.h"
#include "dressup/CatalogAssets.h"
#include "dressup/DecoreHistory.h"
#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Text.h"

class DollImage;
class MainButtonBridge;
class CachePopup;

class DollSkinController : public MonoBehaviour {
public:
    static inline Ref<DollSkinController> instance;
    // Free random outfits granted per rewarded video; remote configuration sets it, and the refill
    // reads it at that moment.
    static inline int& MAX_FREE_RANDOM_COUNT = RemoteConfigTargets::MAX_FREE_RANDOM_COUNT;

    // ---- wired by the screen ----
    Ref<DollImage> characterImage;
    const ListItemScriptable* listAvailableItems = nullptr;  // free items per category
    Ref<GameObject> objPopupSave;         // save before leaving
    Ref<GameObject> objPopupSaveTryDoll;  // save choices after trying a premium doll
    Ref<GameObject> objPopupFeatureSave;  // save before opening another feature
    Ref<GameObject> objPopupHairColor;    // the RGB panel
    Ref<GameObject> objHairColorBar;      // the row of preset hair colours
    Ref<GameObject> objPopupRate;         // none until the rating popup exists
    Ref<GameObject> objButtonBack;
    Ref<GameObject> objRandomAdImage;     // the random button's video icon
    Ref<Text> txtRandomFreeCount;         // and its free-count label (same parent: the counter box)
    Ref<Button> undoButton;
    Ref<Button> redoButton;
    Ref<MainButtonBridge> mainButtonController;
    Ref<CachePopup> popupCacheDollName;   // holder of "Popups/DollNamePopup"

    // ---- state ----
    DollDecoreDataPtr data;  // the doll being dressed: the selected doll itself
    const DollDecoreDataPtr& characterData() const { return data; }
    CategoryArray listItemIdSelected = DollDecoreData::DEFAULT_SELECTED_ITEM_ID;  // working selection
    bool hasChangeData = false;
    bool isTryData = false;
    DecoreHistory decoreHistory;
    // What to open after the feature-save popup; cleared when it runs and by every way of closing.
    std::function<void()> actionShowPopupAfterSave;

    // ---- buttons of the screen ----
    void OnRandomSkin();
    void OnUndoDecore();
    void OnRedoDecore();
    void OnLayerOrderTapped();
    void ClearSkinDecore();  // reset
    void OnBackToHomeTapped();
    void OnBackTapped();
    void SaveCurrentCharacter();  // the save popup's save button
    void LoadImageScene();        // leave without saving
    void ApplyTryData();
    void CreateNewDoll();
    void OnFeatureShowAfterSave(bool saveData);
    void OnFeatureSaveYes() { OnFeatureShowAfterSave(true); }
    void OnFeatureSaveNo() { OnFeatureShowAfterSave(false); }
    void OnCancelOpenFeature();
    void OnWardrobeTapped();
    void OnQuestTapped();
    void OnGalleryTapped();
    void OnStoreTapped();
    void OnSaveTapped();  // the save button: the name popup
    void OnSwitchDecore();
    void DisplayPopupWardrobe(bool isShow);
    void DisplayPopupStore(bool isShow);
    // The hair colour tool: shows or hides the presets row.
    void OnHairColorTapped();
    // The hair colour panel.
    void OnShowHairColor();
    void OnHideHairColor();

    // ---- called by the item buttons, the colour pickers and the name popup ----
    void ChangeDecoreItem(int decoreId, int itemId);
    void PushHistory();
    void HideArm();  // shows the default arm for the current skin
    void GenerateArm(int skinIndex, const std::string& armName);
    void RefreshColorCurrentArm(int skinIndex);
    void ChangeHairColor(const Color& color);
    // Whether `color` is the doll's hair colour now (a tap on it changes nothing).
    bool IsCurrentHairColor(const Color& color) const;
    Color GetHairColor() const;
    // The name popup's save: a non-empty name becomes the doll's; stores the working selection and
    // the hair; adds the doll to the list if new; writes the list.
    void SaveDecoreData(const std::string& name);
    // What every save path does besides writing: called by the name popup right after
    // SaveDecoreData. Counts the add-doll quest when something changed, ends a wardrobe try, asks
    // the home screen for the saved notice, and marks the doll saved.
    void OnNamePopupSaved();

    // ---- the steps, public for the screens and tests ----
    void LoadDecoreData();
    void UpdateSkinWithData();
    void ExecuteRandomSkin();
    void RefreshRandomCounter();
    void RefreshUndoButtons();
    void ApplyDataToCurrent();
    void SaveCharacter();
    // The save popup (or the try-doll popup while trying) is showing.
    bool IsSavePopupShowing() const;

    // Keyboard shortcuts of the desktop: Ctrl+Z undo, Ctrl+Y and Ctrl+Shift+Z redo.
    void HandleShortcuts();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { quitting_ = true; }

private:
    DecoreHistoryData CurrentState() const;
    void ApplyState(const DecoreHistoryData& entry);
    int OpenCategory() const;
    void RefreshOpenPageIfChanged(int openCategory, int before);
    void ShowPopup(GameObject* popup);
    void HidePopup(GameObject* popup);
    void AskFeature(std::function<void()> open);
    void LogEvent(const std::string& name) const;

    bool quitting_ = false;
};
