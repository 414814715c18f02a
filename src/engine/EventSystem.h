#pragma once
// Pointer events. Each press is raycast against the drawn tree: the top-most graphic with
// raycastTarget under the pointer (the last one drawn, in an active part of the tree whose canvas
// groups let rays through, inside every mask above it) is hit, and each event goes to the first
// object from the hit upwards that has a component handling it:
//   down, up, click   - a click needs the press and the release on the same handler;
//   begin drag, drag, end drag - once the pointer has moved past the drag threshold. The drag
//                       handler may be an ancestor (a scroll view around a button): then the press
//                       is cancelled (up, no click) and the drag scrolls. When the pressed object
//                       is itself the one dragged, its click still comes on release over it.
//   a press that moves past the threshold with nothing to drag gives no click either.
// The pressed and dragged objects keep the pointer until it is released, wherever it goes.
// Text and editing keys go to the selected object (an input field).
//
// The device host feeds events in (Queue*), Process() runs once a frame at the engine's pointer
// step, and Input's polling reads the state it keeps.
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Object.h"
#include "platform/renderer.h"

class GameObject;
class Graphic;

enum class PointerEventType { Down, Up, Click, InitializePotentialDrag, BeginDrag, Drag, EndDrag, Scroll, Select, Deselect };

struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
    glm::vec2 screenPosition{0, 0};
    glm::vec3 worldPosition{0, 0, 0};
    int depth = 0;  // drawing order: higher is on top
    bool isValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
public:
    int pointerId = 0;
    glm::vec2 position{0, 0};       // screen pixels, bottom-left origin
    glm::vec2 delta{0, 0};          // since the previous event of this pointer
    glm::vec2 pressPosition{0, 0};
    glm::vec2 scrollDelta{0, 0};    // wheel steps
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;     // what the last raycast hit
    Ref<GameObject> pointerPress;     // the object handling the press (gets up and click)
    Ref<GameObject> rawPointerPress;  // what the press hit
    Ref<GameObject> pointerDrag;      // the object that would be dragged
    bool eligibleForClick = false;
    bool dragging = false;
    bool pressed = false;
    bool useDragThreshold = true;   // a slider turns it off to follow the pointer at once
    bool used = false;
    void Use() { used = true; }
    GameObject* selectedObject = nullptr;  // for select and deselect
};

// The handler interfaces; a component implements those it handles. AcceptsEvent lets one that
// implements many (EventTrigger) claim only the events it has listeners for, so the rest bubble up.
struct IEventSystemHandler {
    virtual ~IEventSystemHandler() = default;
    virtual bool AcceptsEvent(PointerEventType type) const { return true; }
};
struct IPointerDownHandler : virtual IEventSystemHandler {
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler : virtual IEventSystemHandler {
    virtual void OnScroll(PointerEventData& e) = 0;
};
struct ISelectHandler : virtual IEventSystemHandler {
    virtual void OnSelect(PointerEventData& e) = 0;
};
struct IDeselectHandler : virtual IEventSystemHandler {
    virtual void OnDeselect(PointerEventData& e) = 0;
};
// Text typed while the object is selected: committed text, the input method's composition, and
// editing keys ("Backspace", "Delete", "Left", "Right", "Home", "End", "Return", "Escape").
struct ITextInputHandler : virtual IEventSystemHandler {
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnTextEditing(const std::string& utf8, int cursor) = 0;
    virtual void OnEditKey(const std::string& key) = 0;
};

class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The latest created that still lives (never a freed one, whatever order they go in).
    static EventSystem* current();

    // What the device reported, in order; dispatched by the next Process().
    void QueuePointerDown(int pointer, glm::vec2 screen);
    void QueuePointerMove(int pointer, glm::vec2 screen);
    void QueuePointerUp(int pointer, glm::vec2 screen);
    void QueueWheel(glm::vec2 screen, glm::vec2 steps);
    void QueueKeyDown(const std::string& key, bool repeat);
    void QueueKeyUp(const std::string& key);
    void QueueTextInput(const std::string& utf8);
    void QueueTextEditing(const std::string& utf8, int cursor);

    // Once a frame: resets this frame's input flags, then dispatches the queue.
    void Process();

    // Every graphic under a screen point, top-most first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screen) const;
    RaycastResult Raycast(glm::vec2 screen) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old object (OnDeselect) and selects the new one (OnSelect).
    void SetSelectedGameObject(GameObject* go);

    // Distance in canvas units a press must move before it is a drag.
    float dragThreshold = 12;
    float pixelDragThreshold() const;

    // The device's text input (the host connects these).
    std::function<void()> startTextInput, stopTextInput;
    std::function<void(const platform::RectI&)> setTextInputRect;  // screen pixels, bottom-left origin
    void StartTextInput();
    void StopTextInput();
    void SetTextInputRect(const platform::RectI& r);
    bool textInputActive() const { return textInput_; }

    // Polled state for Input (this frame).
    bool mouseDown() const { return mouseDown_; }
    bool mouseUp() const { return mouseUp_; }
    bool mouseHeld() const { return mouseHeld_; }
    glm::vec2 mousePosition() const { return mousePos_; }
    bool keyDown(const std::string& key) const;
    bool keyHeld(const std::string& key) const;
    bool keyUp(const std::string& key) const;
    bool anyKeyDown() const { return !keysDown_.empty(); }
    const std::string& inputString() const { return inputString_; }
    int touchCount() const;
    // The press of pointer `id` in progress, or none.
    const PointerEventData* pointer(int id) const;

private:
    struct Queued {
        enum Kind { Down, Move, Up, Wheel, KeyDown, KeyUp, Text, Editing } kind = Down;
        int pointer = 0;
        glm::vec2 pos{0, 0}, delta{0, 0};
        std::string text;
        int cursor = 0;
        bool repeat = false;
    };
    void HandleDown(int id, glm::vec2 pos);
    void HandleMove(int id, glm::vec2 pos);
    void HandleUp(int id, glm::vec2 pos);
    void HandleWheel(glm::vec2 pos, glm::vec2 steps);
    void HandleText(const Queued& q);
    void ReleaseWithoutClick(PointerEventData& d);

    std::deque<Queued> queue_;
    std::map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
    bool textInput_ = false;

    bool mouseDown_ = false, mouseUp_ = false, mouseHeld_ = false;
    glm::vec2 mousePos_{0, 0};
    std::set<std::string> keysDown_, keysHeld_, keysUp_;  // lower case
    std::string inputString_;
};

// Finding and calling handlers (also used by components that pass events on, like the tutorial).
namespace ExecuteEvents {
// The first object from `go` upwards with an enabled component that handles `type`.
GameObject* GetEventHandler(GameObject* go, PointerEventType type);
// Calls the handlers on `go` itself; false when it has none.
bool Execute(GameObject* go, PointerEventData& e, PointerEventType type);
// GetEventHandler, then Execute on what it found; returns that object.
GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& e, PointerEventType type);
}  // namespace ExecuteEvents
