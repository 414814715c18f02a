#pragma once
// One object placed in a photo: a catalogue item (sticker, bubble, furniture, ...) or a saved doll.
// The player taps it to open its control panel and bring it to the front, drags it, scales it with
// the panel's scale handle, turns it with the rotate handle, mirrors it, deletes it, and types a
// speech bubble's text. It holds what the photo record stores about it; the mirror is the sign of
// its x scale. The slot lists' thumbnails use the same template with every interaction off.
//
// The panel and the bubble's text never show mirrored: they keep a scale that undoes the object's
// own (mirror and size), so the handles stay at a finger's size and the text reads left to right.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/MonoBehaviour.h"

class Camera;
class DecoreSceneController;
class Image;
class RectTransform;
struct DecoreItemConfigScriptable;

// A control panel's arrangement: a frame that hugs the object and handles on rays from its centre
// at fixed angles (the rotate handle's ray is 130 degrees from the object's x axis). The panel is
// kept at canvas scale, so the handles are a finger's size however small the object is.
class DecorePanelLayout : public MonoBehaviour {
public:
    struct Handle {
        Ref<RectTransform> rect;
        float degrees = 0;
    };
    Ref<RectTransform> frame;
    std::vector<Handle> handles;
    float frameMargin = 16;  // the frame stands this far outside the object
    float handleGap = 8;     // between the frame and a handle's edge

    // Places the frame and the handles around an object `size` canvas units big.
    void Layout(glm::vec2 size);
    // Where a handle's centre goes for a frame `size` big: on the ray at `degrees`, just outside.
    static glm::vec2 HandlePosition(glm::vec2 size, float degrees, float handleRadius, float gap);
};

// Where the template is registered (the scene and the slot lists build placed objects from it).
inline constexpr const char* kDecoreObjectTemplatePath = "DecoreObjects/DecoreObject";

class DecoreObject : public MonoBehaviour {
public:
    static constexpr float MIN_ZOOM_SCALE = 0.35f;
    static constexpr float MAX_ZOOM_SCALE = 1.5f;
    static constexpr float SCALE_SPEED = 0.001f;
    // The rotate handle sits this far round from the object's x axis.
    static constexpr float ROTATE_HANDLE_DEGREES = 130.0f;
    // A new object keeps its panel through the release that created it.
    static constexpr float INIT_GRACE_SECONDS = 0.2f;

    glm::vec3 distance{0.0f};
    int characterId = -1;
    std::string messageText;
    int decoreId = 1;
    int itemId = 0;
    std::string paintImagePath;
    std::string iconImageName;
    Ref<GameObject> itemSettingUI;
    Ref<GameObject> characterSettingUI;
    Ref<GameObject> characterControlImage;
    Ref<InputField> inputText;
    Ref<Graphic> textHint;  // "write here", shown on an empty bubble while its panel is open
    Camera* m_camera = nullptr;
    Ref<GameObject> settingUI;
    bool isScale = false;
    bool isSelected = false;
    glm::vec3 minScalePosition{0.0f};
    float xFlip = 1.0f;
    bool isDragged = false;
    float initTime = 0;
    bool showControlPanelOnInit = false;
    Ref<DecoreSceneController> imageDecore;

    // A thumbnail's object: no panel, no touches, its text shown but not editable. Set before Start.
    bool isThumbnail = false;

    bool isCharacter() const { return characterId != -1; }
    bool isBubble() const { return decoreId == 2 && characterId == -1; }
    bool panelOpen() const;

    // ---- bound in the template ----
    void OnTapped();
    void OnStartDragging();
    void OnDragged();
    void OnEndDragging();
    void OnBeginScale();
    void OnScale();
    void OnScaleEnd();
    void OnBeginRotate();
    void OnRotate();
    void OnRotateEnd();
    void OnFlip();
    void OnDeleteTapped();
    void OnDeselect();
    void ShowControlPanel() { showControlPanelOnInit = true; }
    void SetInitTime();

    // The same gestures at a given pointer (screen pixels); the bound operations pass the pointer.
    void StartDraggingAt(glm::vec2 pointer);
    void DragTo(glm::vec2 pointer);
    void BeginScaleAt(glm::vec2 pointer);
    void ScaleTo(glm::vec2 pointer);
    void RotateTowards(glm::vec2 pointer);

    // Scale and mirror as the gestures leave them: (|s| * xFlip, s, 1).
    void SetUniformScale(float s);
    // Keeps the panel and the text field upright and at their own size under the object's scale.
    void KeepPanelUpright();
    // The object as a thumbnail shows it: no panel, no control image, no touches, the text as a
    // plain label; the component stays off. For the slot lists.
    void MakeThumbnail();
    // The picture of catalogue entry (decoreId, itemId) at its own size; an entry outside the
    // catalogue keeps no picture (and a tappable size), so that its record is kept.
    void ShowItemPicture(const DecoreItemConfigScriptable* config);
    // A copy of `dollView` as the doll's picture, under the panel; the object becomes the doll's
    // nearly invisible 1024 x 1024 holder.
    void ShowCharacterPicture(const GameObject* dollView);
    // The text field's text, stored into messageText.
    void OnTextChanged(const std::string& text);
    void OnTextEndEdit(const std::string& text);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    glm::vec2 PointerNow() const;
    glm::vec2 PointerPressed() const;
    glm::vec3 ScreenPositionOfObject() const;
    void MarkChanged();
    void BeginStep();
    void CommitStep();
    void LayoutPanel();
    bool stepOpen_ = false;
    std::string textAtEditStart_;
    bool editingText_ = false;
    glm::vec2 laidOutFor_{-1, -1};
    glm::vec2 laidOutSize_{-1, -1};
};
