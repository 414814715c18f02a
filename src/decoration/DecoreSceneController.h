#pragma once
// The home scene's controller, which is also the photo editor. It composes the photo (or, in
// background-editing mode, the background template) from its record, places catalogue items and
// saved dolls as DecoreObjects in decoreView, changes the background and its colour, clears the
// photo, saves it, switches between photo and background editing, shows the saved and failed
// notices and leaves the scene. It also keeps the editor's undo and redo steps and the keyboard
// shortcuts of the desktop (Ctrl+Z / Ctrl+Y, Delete, arrows, wheel).
//
// The scene remembers the mode it started in (`mode`): the manager's isBackgroundEdit flag may be
// set by a background cell's edit button just before it asks for the photo save that must still go
// to the photo, so every save here decides by the scene's own mode, never by the flag.
//
// The slot lists, the previews and the screenshot popups of the gallery call the operations below
// by these names; they stay stable.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/SaveRecords.h"
#include "decoration/PhotoEditHistory.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MonoBehaviour.h"
#include "engine/Resources.h"
#include "engine/Text.h"

class CachePopup;
class DecoreObject;
class DollImage;
class GameManagerData;
class MainButtonBridge;
class PopupAdVideo;
struct DecoreItemConfigScriptable;

class DecoreSceneController : public MonoBehaviour {
public:
    static inline Ref<DecoreSceneController> instance;

    // What the scene edits, fixed when it starts.
    enum class Mode { photo, background };

    static constexpr float normalBackgroundPixelPerUnit = 1.0f;
    static constexpr float defaultBackgroundPixelPerUnit = 1.25f;
    static constexpr float specialBackgroundPixelPerUnit = 0.46f;

    // ---- wired by the scene's builder ----
    Ref<GameObject> objMainUIHolder;  // every control; hidden while a picture is taken
    Ref<GameObject> decoreHolder;     // the framed photo: background and placed objects
    Ref<GameObject> decoreView;       // the placed objects, in drawing order
    Ref<Image> backgroundImage;
    const DecoreItemConfigScriptable* imageDecoreConfig = nullptr;
    const Prefab* decoreObjectTemplate = nullptr;  // the placed-object template
    Ref<GameObject> objPopupSave;            // save before leaving? (back)
    Ref<GameObject> popupCacheGallerySave;   // the same for the gallery button
    Ref<GameObject> objPopupSaveBackground;  // the same when leaving background editing
    Ref<GameObject> objSaveNoti;
    Ref<GameObject> objSaveFailedNoti;
    Ref<GameObject> objClearPopup;  // a yes/no question, asked for clearing and for deleting a doll
    Ref<Button> buttonYesClearPopup;
    Ref<GameObject> objColorPicker;  // the background colour picker (ColorPickerPanel)
    Ref<GameObject> objPopupPaintGallery;
    Ref<GameObject> objPaintNoti;
    Ref<CachePopup> objPopupShare;
    Ref<PopupAdVideo> popupAdVideo;  // the video question of the locked slots
    Ref<CachePopup> popupName;       // the doll naming popup (the doll list's rename)
    Ref<GameObject> popupRate;
    Ref<MainButtonBridge> mainButtonController;
    // What objClearPopup says: the question of its current use (clearing, deleting a doll).
    Ref<Text> txtClearPopup;
    // A word over the empty photo on how to start; shown while the photo has nothing placed.
    Ref<GameObject> objEmptyHint;

    // ---- run-time state ----
    Ref<GameManagerData> gameManager;
    bool hasChangeData = false;
    int selectedBackgroundId = 0;
    bool isNewPhoto = false;
    std::function<void()> actionScreenshotCompleted;
    // Background pictures drawn with specialBackgroundPixelPerUnit (tiled) and with
    // defaultBackgroundPixelPerUnit (stretched once); copies of the shared lists.
    std::vector<std::string> listSpecialBackgroundName;
    std::vector<std::string> listDefaultBackgroundName;

    Mode mode() const { return mode_; }
    bool isBackgroundMode() const { return mode_ == Mode::background; }
    // The record being edited: the photo, or in background mode the template.
    ImageDecoreDataPtr EditedRecord() const;

    // ---- placing ----
    // A picker's entry: adds an item, or for category 0 changes the background.
    void OnImageItemTapped(int decoreId, int itemId);
    // A new item from a picker, 390 above decoreView's origin, its panel open.
    DecoreObject* SpawnItem(int decoreId, int itemId);
    DecoreObject* SpawnItem(int decoreId, int itemId, glm::vec3 position, glm::vec3 scale, glm::quat rotation,
                            const std::string& messageText, bool showControlPanel);
    // A saved doll from its record (panel closed).
    DecoreObject* SpawnCharacter(const ImageDecoreItemDataPtr& itemData);
    // A doll: a copy of `characterImage` (else the doll list's, else one drawn from the doll's
    // record); none when the doll no longer exists.
    DecoreObject* SpawnCharacter(const ImageDecoreItemDataPtr& itemData, glm::vec3 localPosition, glm::vec3 scale,
                                 glm::quat rotation, DollImage* characterImage, bool showControlPanel);
    // The placed objects, back-most first.
    std::vector<DecoreObject*> PlacedObjects() const;
    // Every placed object front-most first, as the photo saver takes them.
    std::vector<PlacedObjectState> CollectPlacedObjects() const;

    // ---- background ----
    void ChangeBackgroundColor(const glm::vec4& color);
    // The colour the picker starts from: the edited record's.
    glm::vec4 CurrentBackgroundColor() const;
    // Applies the manager's selected background (a template) to the photo: dolls stay in front,
    // everything else is replaced by the template's items, background and colour.
    void ForceChangeBackgroundDecore();
    void OpenColorPicker();
    static float GetBackgroundPixelPerUnit(int id);
    float GetBackgroundPixelPerUnit(int id, const DecoreItemConfigScriptable* config) const;
    // Whether a picture is drawn stretched once (listDefaultBackgroundName); works without a scene.
    static bool IsSpecialBackground(const std::string& picture);

    // ---- clearing and deleting ----
    // The clear button: binds the question's yes to OnClearAll and asks.
    void ShowPopupClearAll();
    void OnClearAll();
    void ShowPopupDeleteCharacter(const DollDecoreDataPtr& data);
    void HideClearPopup();

    // ---- saving ----
    void SaveData();
    void SaveDecoreData() { SaveData(); }
    void SaveAndBack();
    void ShowSavedNoti();
    void ShowSaveFailedNoti();

    // ---- leaving and switching ----
    void OnBackTapped();
    void BackToHome();
    void OnGalleryTapped();
    // The gallery question's answers: save then open the gallery; open it without saving.
    void OnGallerySaveYes();
    void OnGallerySaveNo();
    void OnBackBackgroundEditTapped();
    void SaveBackgroundDecore();
    void CancelBackgroundDecore();
    void OnCreateNewPhoto();
    void LoadCharacterDecoreScreen(bool saveData);
    void OnDressUpTapped() { LoadCharacterDecoreScreen(true); }
    // Another exit (a photo cell, the list's create button, ...): runs `leave` at once when nothing
    // changed, otherwise asks first (save, or drop the changes) and then runs it.
    void LeaveAsking(std::function<void()> leave);
    // The leave question's answers.
    void OnLeaveSaveYes();
    void OnLeaveSaveNo();
    void OnPaintTapped();
    void ShowPopupDailySigin();
    void DisplayPopupWardrobe(bool isShow);
    void DisplayPopupStore(bool isShow);

    // ---- screenshots (capture, gallery save and share) ----
    void SavePhotoPreview();
    void OnSaveScreenshotTapped();
    void StartScreenshot();
    void OnShareScreenshotTapped();
    void OnSaveToGallery();

    // ---- undo and redo ----
    // A step is recorded before its change: BeginStep takes the state, CommitStep keeps it when the
    // state changed since. Record() does both around a change made at once.
    void BeginStep();
    void CommitStep();
    void Undo();
    void Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    PhotoSnapshot Snapshot() const;
    const PhotoEditHistory& history() const { return history_; }
    Ref<Button> undoButton;
    Ref<Button> redoButton;

    // ---- the selected object and the desktop's keys ----
    DecoreObject* SelectedObject() const;
    // Keys and wheel on the selected object (the same limits as the handles).
    void NudgeSelected(glm::vec2 delta);
    void ScaleSelectedBy(float steps);
    void RotateSelectedBy(float degrees);
    void DeleteSelected();

    // The mode a scene would start in now (the manager's flag).
    static Mode ModeOnStart();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    friend class DecoreObject;
    void LoadSelectedPhoto();
    // Places the record's objects (last entry first) and shows its background.
    void ComposeRecord(const ImageDecoreData& record);
    void ShowBackground(int idBackground, const glm::vec4& bgColor);
    void ApplyBackgroundDrawing(int idBackground);
    void RestoreSnapshot(const PhotoSnapshot& snapshot);
    DecoreObject* NewObject();
    void ShowPopup(GameObject* popup);
    void HidePopup(GameObject* popup);
    void RefreshUndoButtons();
    // Drops unsaved edits: the photo and background records as stored.
    void ReloadRecords();
    // Whether a text field has the keyboard (the shortcuts leave it alone then).
    static bool TypingText();
    void HandleKeys();

    Mode mode_ = Mode::photo;
    PhotoEditHistory history_;
    std::function<void()> pendingLeave_;  // what the leave question's answers go on to
    bool stepOpen_ = false;
    PhotoSnapshot stepBefore_;
    bool quitting_ = false;
};
