/*
 * Turns queued input into handler calls on scene objects and into per-frame key, mouse and text
 * state. The Queue methods only append; Process, run once a frame, resets the one-frame state,
 * then replays the queue in arrival order. Pointer events are raycast through the scene tree, and
 * the topmost hit is walked up through its parents to the nearest object with a live handler. What
 * a press found is kept per pointer id until its release, so later moves and the release go to
 * those same objects. Text and editing keys skip the raycast and go to the selected object.
 */
#include "EventSystem.h"

#include <algorithm>
#include <cctype>

#include <glm/gtc/matrix_inverse.hpp>

#include "Camera.h"
#include "Canvas.h"
#include "Drawing.h"
#include "GameObject.h"
#include "Graphic.h"
#include "Mask.h"

namespace {

// Live event systems in creation order; the current one is the latest that still lives.
std::vector<EventSystem*>& LiveSystems() {
    static std::vector<EventSystem*> v;
    return v;
}

std::string Lower(const std::string& s) {
    std::string out = s;
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // plain char can give for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Whether a component may take an event: live, active, and not waiting for destruction (a second
// tap in the frame whose first tap destroyed a button must not reach it again).
bool ComponentLive(Component* c) {
    if (c->isPendingDestroy() || !c->gameObject() || c->gameObject()->isPendingDestroy()) return false;
    // A behaviour must also be enabled; other components need only an active object.
    if (auto* mb = dynamic_cast<MonoBehaviour*>(c)) return mb->isActiveAndEnabled();
    return c->gameObject()->activeInHierarchy();
}

// Calls the handler of `type` on `c` when it has one (and wants it); with no event, only tells.
bool Dispatch(Component* c, PointerEventType type, PointerEventData* e) {
    // A failed dynamic_cast gives null, so a component without the interface answers false here.
    // AcceptsEvent lets one that has it decline, and the search then goes on as if it had no
    // handler.
    auto go = [&](auto* h, auto call) {
        if (!h || !h->AcceptsEvent(type)) return false;
        if (e) call(h);
        return true;
    };
    switch (type) {
        case PointerEventType::Down:
            return go(dynamic_cast<IPointerDownHandler*>(c), [&](auto* h) { h->OnPointerDown(*e); });
        case PointerEventType::Up:
            return go(dynamic_cast<IPointerUpHandler*>(c), [&](auto* h) { h->OnPointerUp(*e); });
        case PointerEventType::Click:
            return go(dynamic_cast<IPointerClickHandler*>(c), [&](auto* h) { h->OnPointerClick(*e); });
        case PointerEventType::InitializePotentialDrag:
            return go(dynamic_cast<IInitializePotentialDragHandler*>(c),
                      [&](auto* h) { h->OnInitializePotentialDrag(*e); });
        case PointerEventType::BeginDrag:
            return go(dynamic_cast<IBeginDragHandler*>(c), [&](auto* h) { h->OnBeginDrag(*e); });
        case PointerEventType::Drag:
            return go(dynamic_cast<IDragHandler*>(c), [&](auto* h) { h->OnDrag(*e); });
        case PointerEventType::EndDrag:
            return go(dynamic_cast<IEndDragHandler*>(c), [&](auto* h) { h->OnEndDrag(*e); });
        case PointerEventType::Scroll:
            return go(dynamic_cast<IScrollHandler*>(c), [&](auto* h) { h->OnScroll(*e); });
        case PointerEventType::Select:
            return go(dynamic_cast<ISelectHandler*>(c), [&](auto* h) { h->OnSelect(*e); });
        case PointerEventType::Deselect:
            return go(dynamic_cast<IDeselectHandler*>(c), [&](auto* h) { h->OnDeselect(*e); });
    }
    return false;
}

bool HasHandler(GameObject* go, PointerEventType type) {
    for (auto& c : go->components())
        if (ComponentLive(c.get()) && Dispatch(c.get(), type, nullptr)) return true;
    return false;
}

// ---- raycasting ---------------------------------------------------------------------------------

struct Hit {
    GameObject* go;
    Graphic* graphic;
};

// Walks the tree in drawing order, an object before its children, and appends what lies under the
// point, so the last hit is the one drawn on top. clips and viewports act as stacks: Visit must
// leave both as it found them, or siblings would be clipped by the wrong rectangles.
struct RayWalker {
    glm::vec2 point;  // in world space
    std::vector<Hit>& hits;
    std::vector<std::pair<glm::mat4, Rect>> clips;  // world-to-local and rectangle of each clip above
    std::vector<const GameObject*> viewports;

    static bool Inside(const glm::mat4& worldToLocal, const Rect& r, glm::vec2 p) {
        glm::vec4 l = worldToLocal * glm::vec4(p.x, p.y, 0, 1);
        return r.Contains({l.x, l.y});
    }

    // Rectangles and matrices are derived from the parent's on the way down. blocked is passed by
    // value, so a group affects its own object and what is below it, never its siblings.
    void Visit(GameObject* go, const glm::mat4& parentWorld, const Rect& parentRect, bool blocked) {
        if (!go->activeInHierarchy() || go->isPendingDestroy()) return;
        const RectTransform& t = *go->transform();
        const Rect rect = Drawing::RectIn(t, parentRect);
        const glm::mat4 world = parentWorld * Drawing::LocalMatrixIn(t, parentRect);

        // At most eight raycast targets per object are tested; further ones are passed over.
        Graphic* graphics[8];
        int ng = 0;
        bool clip = false;
        size_t viewportsBefore = viewports.size();
        const auto& comps = go->components();
        for (size_t i = 1; i < comps.size(); ++i) {
            auto* ui = dynamic_cast<UIBehaviour*>(comps[i].get());
            if (!ui || !ui->enabled() || ui->isPendingDestroy()) continue;
            uint32_t k = ui->uiKind();
            if (k & UIBehaviour::kGraphic) {
                auto* g = static_cast<Graphic*>(ui);
                if (g->raycastTarget && ng < 8) graphics[ng++] = g;
            } else if (k & UIBehaviour::kGroup) {
                auto* g = static_cast<CanvasGroup*>(ui);
                // A group that ignores its parents replaces the inherited state, otherwise
                // blocking adds up. Under a blocking parent, a child group with blocksRaycasts
                // true stays blocked, but with ignoreParentGroups also set it can be hit again.
                blocked = g->ignoreParentGroups ? !g->blocksRaycasts : (blocked || !g->blocksRaycasts);
            } else if (k & UIBehaviour::kMask) {
                clip = true;
            }
            // The component may name another object as the one it clips, so the target is
            // remembered and compared with each object visited from here down.
            if (k & UIBehaviour::kClipsObject) viewports.push_back(ui->clippedObject());
        }
        if (std::find(viewports.begin(), viewports.end(), go) != viewports.end()) clip = true;

        // A scale of 0 on one axis makes the determinant 0 and the inverse meaningless. The zero
        // matrix is only a filler: the uses of inv below are guarded by invertible.
        bool invertible = std::fabs(glm::determinant(world)) > 1e-12f;
        glm::mat4 inv = invertible ? glm::inverse(world) : glm::mat4(0.0f);
        if (clip) {
            if (!invertible) {  // a clip squashed to nothing hides everything below it
                viewports.resize(viewportsBefore);
                return;
            }
            clips.push_back({inv, rect});
        }
        // This waits until the whole component loop is done, so a CanvasGroup listed after a
        // Graphic still blocks it.
        if (ng > 0 && !blocked && invertible) {
            glm::vec4 lp = inv * glm::vec4(point.x, point.y, 0, 1);
            bool inside = rect.Contains({lp.x, lp.y});
            // The point is taken into each clip's own space, so a rotated or scaled clip is tested
            // against its true shape and not a bounding box.
            for (size_t c = 0; inside && c < clips.size(); ++c)
                inside = Inside(clips[c].first, clips[c].second, point);
            // Being inside the rectangle is not enough: HitLocal gives each graphic the last word
            // on the point.
            if (inside)
                for (int i = 0; i < ng; ++i)
                    if (graphics[i]->HitLocal({lp.x, lp.y})) hits.push_back({go, graphics[i]});
        }
        const int n = go->childCount();
        for (int i = 0; i < n; ++i)
            if (GameObject* c = go->GetChild(i)) Visit(c, world, rect, blocked);
        if (clip) clips.pop_back();
        viewports.resize(viewportsBefore);
    }
};

}  // namespace

// ---- handlers -----------------------------------------------------------------------------------

namespace ExecuteEvents {

// The search starts at the object itself, so a label inside a button resolves to the button when
// the label has no handler of its own.
GameObject* GetEventHandler(GameObject* go, PointerEventType type) {
    for (GameObject* g = go; g; g = g->parent())
        if (HasHandler(g, type)) return g;
    return nullptr;
}

// True when at least one handler was called. Liveness is checked again just before each call, so a
// handler that disables or destroys a later component keeps the event from it.
bool Execute(GameObject* go, PointerEventData& e, PointerEventType type) {
    if (!go) return false;
    // Handlers may add or destroy components; walk a snapshot and skip what went away.
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components()) comps.emplace_back(c.get());
    bool any = false;
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || !ComponentLive(c)) continue;
        if (Dispatch(c, type, &e)) any = true;
    }
    return any;
}

// Only the nearest object with a handler gets the event; it does not bubble further up. That
// object is returned so the caller can remember who took it.
GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& e, PointerEventType type) {
    GameObject* h = GetEventHandler(go, type);
    if (h) Execute(h, e, type);
    return h;
}

}  // namespace ExecuteEvents

// ---- the system ---------------------------------------------------------------------------------

EventSystem::EventSystem() { LiveSystems().push_back(this); }

EventSystem::~EventSystem() {
    if (textInput_ && stopTextInput) stopTextInput();
    std::erase(LiveSystems(), this);
}

EventSystem* EventSystem::current() {
    auto& v = LiveSystems();
    return v.empty() ? nullptr : v.back();
}

// The threshold grows with the canvas scale: a dragThreshold of 10 at scale 2 means 20 screen
// pixels.
float EventSystem::pixelDragThreshold() const { return dragThreshold * Canvas::MainScaleFactor(); }

namespace {
// The queue entry type belongs to EventSystem, so it comes in as a template argument. The defaults
// serve key and text events, which have no pointer or position.
template <class Q, class K>
Q MakeQueued(K kind, int pointer = 0, glm::vec2 pos = {0, 0}) {
    Q q;
    q.kind = kind;
    q.pointer = pointer;
    q.pos = pos;
    return q;
}
}  // namespace

void EventSystem::QueuePointerDown(int p, glm::vec2 s) { queue_.push_back(MakeQueued<Queued>(Queued::Down, p, s)); }
void EventSystem::QueuePointerMove(int p, glm::vec2 s) { queue_.push_back(MakeQueued<Queued>(Queued::Move, p, s)); }
void EventSystem::QueuePointerUp(int p, glm::vec2 s) { queue_.push_back(MakeQueued<Queued>(Queued::Up, p, s)); }
void EventSystem::QueueWheel(glm::vec2 s, glm::vec2 steps) {
    Queued q = MakeQueued<Queued>(Queued::Wheel, 0, s);
    q.delta = steps;
    queue_.push_back(q);
}
void EventSystem::QueueKeyDown(const std::string& key, bool repeat) {
    Queued q = MakeQueued<Queued>(Queued::KeyDown);
    q.text = key;
    q.repeat = repeat;
    queue_.push_back(q);
}
void EventSystem::QueueKeyUp(const std::string& key) {
    Queued q = MakeQueued<Queued>(Queued::KeyUp);
    q.text = key;
    queue_.push_back(q);
}
void EventSystem::QueueTextInput(const std::string& utf8) {
    Queued q = MakeQueued<Queued>(Queued::Text);
    q.text = utf8;
    queue_.push_back(q);
}
void EventSystem::QueueTextEditing(const std::string& utf8, int cursor) {
    Queued q = MakeQueued<Queued>(Queued::Editing);
    q.text = utf8;
    q.cursor = cursor;
    queue_.push_back(q);
}

bool EventSystem::keyDown(const std::string& key) const { return keysDown_.count(Lower(key)) > 0; }
bool EventSystem::keyHeld(const std::string& key) const { return keysHeld_.count(Lower(key)) > 0; }
bool EventSystem::keyUp(const std::string& key) const { return keysUp_.count(Lower(key)) > 0; }

// A released pointer keeps its entry in pointers_ with pressed false, so the size of the map would
// count too many.
int EventSystem::touchCount() const {
    int n = 0;
    for (auto& [id, d] : pointers_)
        if (d.pressed) ++n;
    return n;
}

const PointerEventData* EventSystem::pointer(int id) const {
    auto it = pointers_.find(id);
    return (it != pointers_.end() && it->second.pressed) ? &it->second : nullptr;
}

void EventSystem::StartTextInput() {
    textInput_ = true;
    if (startTextInput) startTextInput();
}

// Does nothing unless input was started, so repeated stops reach the device once.
void EventSystem::StopTextInput() {
    if (!textInput_) return;
    textInput_ = false;
    if (stopTextInput) stopTextInput();
}

void EventSystem::SetTextInputRect(const platform::RectI& r) {
    if (setTextInputRect) setTextInputRect(r);
}

// Deselect runs on the old object after selected_ is emptied, and Select on the new one after it
// is set, so a handler that asks for the selection sees the state it is being told about. Passing
// null only deselects.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.get() == go) return;
    PointerEventData e;
    if (GameObject* old = selected_.get()) {
        selected_.reset();
        e.selectedObject = old;
        ExecuteEvents::Execute(old, e, PointerEventType::Deselect);
    }
    selected_ = Ref<GameObject>(go);
    if (go) {
        e.selectedObject = go;
        ExecuteEvents::Execute(go, e, PointerEventType::Select);
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screen) const {
    std::vector<Hit> hits;
    glm::vec3 w = Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 0});
    RayWalker walker{{w.x, w.y}, hits, {}, {}};
    for (GameObject* r : Drawing::RootsInDrawOrder()) walker.Visit(r, glm::mat4(1.0f), Rect{}, false);
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    // Hits were collected bottom to top, so they are read backwards: the first result is the
    // topmost and has the highest depth. Three hits give depths 3, 2, 1.
    int depth = int(hits.size());
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        RaycastResult r;
        r.gameObject = Ref<GameObject>(it->go);
        r.graphic = it->graphic;
        r.screenPosition = screen;
        r.worldPosition = {w.x, w.y, 0};
        r.depth = depth--;
        out.push_back(r);
    }
    return out;
}

RaycastResult EventSystem::Raycast(glm::vec2 screen) const {
    auto all = RaycastAll(screen);
    return all.empty() ? RaycastResult{} : all.front();
}

// Must run once a frame even with nothing queued, since the down and up flags and the typed text
// last only until the next call. A press and release in one batch leave both mouseDown_ and
// mouseUp_ true and mouseHeld_ false, so a quick tap is not lost.
void EventSystem::Process() {
    mouseDown_ = mouseUp_ = false;
    keysDown_.clear();
    keysUp_.clear();
    inputString_.clear();
    // Events that handlers cause (none today) would wait for the next frame.
    std::deque<Queued> batch;
    batch.swap(queue_);
    for (const Queued& q : batch) {
        switch (q.kind) {
            case Queued::Down:
                // Pointer 0 alone drives the mouse state; other pointers are seen through
                // touchCount and pointer.
                if (q.pointer == 0) {
                    mouseDown_ = mouseHeld_ = true;
                    mousePos_ = q.pos;
                }
                HandleDown(q.pointer, q.pos);
                break;
            case Queued::Move:
                if (q.pointer == 0) mousePos_ = q.pos;
                HandleMove(q.pointer, q.pos);
                break;
            case Queued::Up:
                if (q.pointer == 0) {
                    mouseUp_ = true;
                    mouseHeld_ = false;
                    mousePos_ = q.pos;
                }
                HandleUp(q.pointer, q.pos);
                break;
            case Queued::Wheel:
                mousePos_ = q.pos;
                HandleWheel(q.pos, q.delta);
                break;
            case Queued::KeyDown: {
                std::string k = Lower(q.text);
                // An auto-repeat is no new press, so keyDown stays false for it, yet HandleText
                // still gets it and a held key keeps editing.
                if (!q.repeat) keysDown_.insert(k);
                keysHeld_.insert(k);
                HandleText(q);
                break;
            }
            case Queued::KeyUp: {
                std::string k = Lower(q.text);
                keysHeld_.erase(k);
                keysUp_.insert(k);
                break;
            }
            case Queued::Text:
                // Typed text is gathered whether or not an object is selected to take it.
                inputString_ += q.text;
                HandleText(q);
                break;
            case Queued::Editing:
                HandleText(q);
                break;
        }
    }
}

// Handlers may change the component list, so a snapshot is walked as in Execute. OnEditKey gets
// the key name as it was queued, not the lower-case form used for the key sets.
void EventSystem::HandleText(const Queued& q) {
    GameObject* sel = selected_.get();
    if (!sel || !sel->activeInHierarchy()) return;
    std::vector<Ref<Component>> comps;
    for (auto& c : sel->components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || !ComponentLive(c)) continue;
        auto* h = dynamic_cast<ITextInputHandler*>(c);
        if (!h) continue;
        if (q.kind == Queued::Text) h->OnTextInput(q.text);
        else if (q.kind == Queued::Editing) h->OnTextEditing(q.text, q.cursor);
        else if (q.kind == Queued::KeyDown) h->OnEditKey(q.text);
    }
}

void EventSystem::HandleDown(int id, glm::vec2 pos) {
    if (auto it = pointers_.find(id); it != pointers_.end() && it->second.pressed)
        ReleaseWithoutClick(it->second);  // a press we never saw end
    // The entry is reused for the next press with the same id, so it is reset in full; otherwise
    // drag targets or flags of the last press would leak into this one.
    PointerEventData& d = pointers_[id];
    d = PointerEventData{};
    d.pointerId = id;
    d.position = d.pressPosition = pos;
    d.pressed = true;
    d.eligibleForClick = true;
    d.pointerCurrentRaycast = d.pointerPressRaycast = Raycast(pos);
    GameObject* hit = d.pointerCurrentRaycast.gameObject.get();
    d.pointerEnter = Ref<GameObject>(hit);

    // Pressing anything else ends the editing of a field.
    GameObject* selectable = hit ? ExecuteEvents::GetEventHandler(hit, PointerEventType::Select) : nullptr;
    // The comparison is with the nearest Select handler, not the hit itself, so pressing a child
    // of the selected field keeps it selected. This only clears the selection; taking it is left
    // to handlers.
    if (selected_.get() && selectable != selected_.get()) SetSelectedGameObject(nullptr);
    if (!hit) return;

    GameObject* press = ExecuteEvents::ExecuteHierarchy(hit, d, PointerEventType::Down);
    // An object that handles only clicks gets no Down, but it must still be recorded here, as
    // HandleUp clicks nothing but pointerPress.
    if (!press) press = ExecuteEvents::GetEventHandler(hit, PointerEventType::Click);
    d.pointerPress = Ref<GameObject>(press);
    d.rawPointerPress = Ref<GameObject>(hit);
    d.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler(hit, PointerEventType::Drag));
    // The handler receives the live press data, so clearing useDragThreshold here makes the first
    // movement start the drag.
    if (GameObject* drag = d.pointerDrag.get()) ExecuteEvents::Execute(drag, d, PointerEventType::InitializePotentialDrag);
}

void EventSystem::HandleMove(int id, glm::vec2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.pressed) return;  // hover is not an event here
    PointerEventData& d = it->second;
    d.delta = pos - d.position;
    d.position = pos;
    if (d.delta == glm::vec2{0, 0}) return;
    d.pointerCurrentRaycast = Raycast(pos);
    d.pointerEnter = d.pointerCurrentRaycast.gameObject;

    if (!d.dragging) {
        glm::vec2 moved = pos - d.pressPosition;
        float th = pixelDragThreshold();
        // Squared lengths avoid a root: with a threshold of 10, a move of (6, 8) gives 36 + 64 =
        // 100, which reaches 100 and counts as a drag.
        bool past = !d.useDragThreshold || (moved.x * moved.x + moved.y * moved.y) >= th * th;
        // eligibleForClick also gates the drag: once a press is cancelled below, later moves of it
        // cannot begin one.
        if (past && d.eligibleForClick) {
            GameObject* drag = d.pointerDrag.get();
            if (drag) {
                ExecuteEvents::Execute(drag, d, PointerEventType::BeginDrag);
                d.dragging = true;
            }
            // The drag belongs to someone else (or to no one): the press is cancelled, no click.
            if (!drag || d.pointerPress.get() != drag) {
                if (GameObject* p = d.pointerPress.get()) ExecuteEvents::Execute(p, d, PointerEventType::Up);
                d.eligibleForClick = false;
                d.pointerPress.reset();
                d.rawPointerPress.reset();
            }
        }
    }
    // The move that begins a drag falls through to here, so BeginDrag is followed at once by a
    // first Drag with the same delta.
    if (d.dragging)
        if (GameObject* drag = d.pointerDrag.get()) ExecuteEvents::Execute(drag, d, PointerEventType::Drag);
}

void EventSystem::HandleUp(int id, glm::vec2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.pressed) return;
    PointerEventData& d = it->second;
    // That last move can itself start a drag or cancel the press, so a fast swipe with no move in
    // between is not taken for a click.
    if (pos != d.position) HandleMove(id, pos);  // the release point counts as a last move
    d.delta = glm::vec2{0, 0};
    // HandleMove is skipped when the pointer did not move, and the scene may have changed under
    // it, so the target is looked up afresh.
    d.pointerCurrentRaycast = Raycast(pos);
    GameObject* over = d.pointerCurrentRaycast.gameObject.get();

    if (GameObject* p = d.pointerPress.get()) {
        ExecuteEvents::Execute(p, d, PointerEventType::Up);
        // Looked up after Up has run, so a button destroyed or disabled by its own Up handler gets
        // no click. The handler found must be the object that took the press: sliding off to
        // another button clicks neither.
        GameObject* clickHandler = over ? ExecuteEvents::GetEventHandler(over, PointerEventType::Click) : nullptr;
        if (d.eligibleForClick && clickHandler == p && p->activeInHierarchy() && !p->isPendingDestroy())
            ExecuteEvents::Execute(p, d, PointerEventType::Click);
    }
    // A drag ends after Up and a possible Click, wherever the pointer is, since the object that
    // began it is the one told.
    if (d.dragging)
        if (GameObject* drag = d.pointerDrag.get()) ExecuteEvents::Execute(drag, d, PointerEventType::EndDrag);
    d.pressed = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
    d.pointerDrag.reset();
}

// Gives the pressed object its Up and the dragged one its EndDrag, so neither is left waiting. The
// remaining fields are left alone because HandleDown overwrites the entry right after.
void EventSystem::ReleaseWithoutClick(PointerEventData& d) {
    if (GameObject* p = d.pointerPress.get()) ExecuteEvents::Execute(p, d, PointerEventType::Up);
    if (d.dragging)
        if (GameObject* drag = d.pointerDrag.get()) ExecuteEvents::Execute(drag, d, PointerEventType::EndDrag);
    d.pressed = false;
    d.dragging = false;
}

void EventSystem::HandleWheel(glm::vec2 pos, glm::vec2 steps) {
    RaycastResult r = Raycast(pos);
    GameObject* hit = r.gameObject.get();
    if (!hit) return;
    // The wheel uses event data of its own, not an entry in pointers_, so scrolling during a press
    // leaves that press as it was.
    PointerEventData e;
    e.position = pos;
    e.scrollDelta = steps;
    e.pointerCurrentRaycast = r;
    ExecuteEvents::ExecuteHierarchy(hit, e, PointerEventType::Scroll);
}
