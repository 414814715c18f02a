/*
 * Keeps the scene tree, in which parents own their children and parent_ is a plain back pointer.
 * Creation, SetActive and SetParent all end in RefreshActive, which recomputes the cached
 * activeInHierarchy_ and notifies components only when it flips. Those callbacks may change the
 * tree, so the walks that make them go over Ref snapshots and recheck before each call. Destroy
 * only queues; flagging, hooks and removal are separate steps.
 */
#include "GameObject.h"

#include <algorithm>

#include <glm/gtx/matrix_decompose.hpp>

#include "Canvas.h"
#include "Engine.h"
#include "Log.h"
#include "MonoBehaviour.h"
#include "RectTransform.h"

RectTransform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // Static, so the returned reference stays valid when there is no owner.
    static const std::string none;
    return gameObject_ ? gameObject_->name : none;
}

GameObject::GameObject() = default;

// Components go in reverse order of attachment. Create pushes the transform first, so it outlives
// the others.
GameObject::~GameObject() {
    // Children go first, then our own components (the transform last of all).
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

std::unique_ptr<GameObject> GameObject::CreateWorldRoot() {
    std::unique_ptr<GameObject> w(new GameObject());
    w->name = "<world>";
    w->isWorldRoot_ = true;
    // Set by hand because RefreshActive skips the world root; the activity of everything below
    // derives from this fixed true.
    w->activeInHierarchy_ = true;
    return w;
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    Engine* e = Engine::Current();
    GameObject* p = parent;
    if (!p && e) p = e->stagingRoot() ? e->stagingRoot() : e->world();
    std::unique_ptr<GameObject> go(new GameObject());
    go->name = name;
    GameObject* raw = go.get();
    auto t = std::make_unique<RectTransform>();
    raw->transform_ = t.get();
    t->gameObject_ = raw;
    raw->components_.push_back(std::move(t));
    if (p) {
        p->InsertChild(std::move(go), p->childCount());
        // Has to follow the insertion: without a parent_ the object counts as inactive and its
        // components would hear nothing.
        raw->RefreshActive();
    } else {
        // No engine: an orphan that the caller owns through nothing; only for engine-less unit tests.
        go.release();
    }
    return raw;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    if (isPendingDestroy()) raw->MarkPendingDestroyFlag();  // goes with its object
    // Paired with the decrement in RemoveComponentNow; the two must stay in step for
    // canvasGroupCount.
    if (dynamic_cast<CanvasGroup*>(raw)) ++canvasGroups_;
    components_.push_back(std::move(c));
    if (auto* mb = dynamic_cast<MonoBehaviour*>(raw)) {
        if (Engine* e = Engine::Current()) e->RegisterBehaviour(mb);
    }
    // Comes last, so the component already has its owner and its place in the list when the
    // callback runs. On an inactive object it waits for RefreshActive.
    if (activeInHierarchy_) raw->EngineBecameActive();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActive();
}

void GameObject::RefreshActive() {
    if (isWorldRoot_) return;
    bool should = activeSelf_ && parent_ && parent_->activeInHierarchy_ && !pendingDestroyHooksRan();
    // Also ends the recursion. Switching on a child of an inactive parent stops here; the child is
    // visited again once the parent turns active.
    if (should == activeInHierarchy_) return;
    // Written before any callback, so a nested SetActive sees the new state and the loops below
    // can notice a reversal and stop.
    activeInHierarchy_ = should;
    Ref<GameObject> self(this);
    std::vector<Ref<Component>> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.emplace_back(c.get());
    std::vector<Ref<GameObject>> kids;
    kids.reserve(children_.size());
    for (auto& k : children_) kids.emplace_back(k.get());
    if (should) {
        // Parent first: our components, then the children.
        for (auto& c : comps) {
            if (!self || !activeInHierarchy_) return;
            if (Component* cc = c.get(); cc && !cc->isPendingDestroy()) cc->EngineBecameActive();
        }
        for (auto& k : kids) {
            if (!self || !activeInHierarchy_) return;
            // A child moved away by a callback is skipped, since SetParent has already refreshed
            // it.
            if (GameObject* kk = k.get(); kk && kk->parent_ == this) kk->RefreshActive();
        }
    } else {
        // Children first.
        for (auto& k : kids) {
            if (!self) return;
            if (GameObject* kk = k.get(); kk && kk->parent_ == this) kk->RefreshActive();
        }
        for (auto& c : comps) {
            if (!self || activeInHierarchy_) return;
            if (Component* cc = c.get()) cc->EngineBecameInactive();
        }
    }
}

GameObject* GameObject::parent() const { return (parent_ && !parent_->isWorldRoot_) ? parent_ : nullptr; }

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& v = parent_->children_;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].get() == this) return static_cast<int>(i);
    return 0;
}

// Leaves activeInHierarchy_ alone, so reordering siblings fires no callbacks. The caller receives
// ownership: dropping the result frees the object.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (!parent_) return nullptr;
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
    if (it == v.end()) return nullptr;
    std::unique_ptr<GameObject> me = std::move(*it);
    v.erase(it);
    parent_ = nullptr;
    return me;
}

void GameObject::InsertChild(std::unique_ptr<GameObject> child, int index) {
    index = std::clamp(index, 0, childCount());
    child->parent_ = this;
    children_.insert(children_.begin() + index, std::move(child));
}

// The index counts after removal: in A, B, C, moving A to 2 gives B, C, A. SetAsLastSibling passes
// 3 here, which InsertChild clamps to 2.
void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    // Saved first, because detaching clears parent_.
    GameObject* p = parent_;
    auto me = DetachFromParent();
    p->InsertChild(std::move(me), index);
}

void GameObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

// Takes the first child matching each part and never backtracks: if two siblings are named "a" and
// only the second holds "b", "a/b" gives null. Inactive objects are found too.
GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    Engine* e = Engine::Current();
    GameObject* target = newParent ? newParent : (e ? e->world() : nullptr);
    if (!target || target == parent_ || isWorldRoot_) {
        if (target == parent_ && target) SetAsLastSibling();
        return;
    }
    if (target->IsChildOf(this)) return;  // would make a cycle
    // Read before the move, while the old parent chain still defines it.
    glm::mat4 world = transform_->localToWorldMatrix();
    auto me = DetachFromParent();
    if (!me) return;
    target->InsertChild(std::move(me), target->childCount());
    if (worldPositionStays) {
        glm::mat4 local = world;
        // A world x of 100 under a parent at x 30 with scale 2 becomes a local x of 35. With no
        // parent transform, local equals world.
        if (RectTransform* pt = transform_->parentTransform()) local = pt->worldToLocalMatrix() * world;
        glm::vec3 scale, translation, skew;
        glm::vec4 persp;
        glm::quat rot;
        // Skew is dropped, so a rotated object under an unevenly scaled parent may change shape.
        // If the matrix can't be decomposed, the old local values stay.
        if (glm::decompose(local, scale, rot, translation, skew, persp)) {
            transform_->localScale = scale;
            transform_->localRotation = rot;
            transform_->SetLocalPosition(translation);
        }
    }
    // The new parent may differ in activity, so callbacks run only now, with the transform
    // settled.
    RefreshActive();
}

// Runs no hooks; the flags alone make GetComponent and its relatives pass over the subtree's
// components.
void GameObject::MarkPendingDestroy() {
    MarkPendingDestroyFlag();
    for (auto& c : components_) c->MarkPendingDestroyFlag();
    for (auto& ch : children_) ch->MarkPendingDestroy();
}

void GameObject::RunDisableAndDestroyHooks(std::vector<Ref<GameObject>>& doomed) {
    // Children first; each object's behaviours get OnDisable, then OnDestroy.
    std::vector<Ref<GameObject>> kids;
    kids.reserve(children_.size());
    for (auto& k : children_) kids.emplace_back(k.get());
    for (auto& k : kids)
        if (GameObject* kk = k.get(); kk && kk->parent_ == this && !kk->hooksRan_) kk->RunDisableAndDestroyHooks(doomed);
    // Set before the hooks run, so RefreshActive can't reactivate the object from inside one and a
    // second pass skips it.
    hooksRan_ = true;
    doomed.emplace_back(this);
    activeInHierarchy_ = false;
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& c : comps)
        if (Component* cc = c.get()) cc->EngineDestroy();
}

void GameObject::RemoveComponentNow(Component* c) {
    // transform_ is a raw pointer into this list and would dangle.
    if (c == transform_) return;
    auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    // Must precede the erase, which frees c.
    if (dynamic_cast<CanvasGroup*>(c)) --canvasGroups_;
    components_.erase(it);
}

void Destroy(Object* obj, float delay) {
    if (!obj) return;
    if (Engine* e = Engine::Current()) e->QueueDestroy(obj, delay);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Only whole roots are kept across scene loads, as players of such engines expect.
    GameObject* root = obj;
    while (root->parent() && !root->parent()->isHolder_) root = root->parent();
    // The walk stops below a staging holder, so an object marked while being cloned doesn't flag
    // the holder instead.
    root->dontDestroyOnLoad_ = true;
}

namespace {
GameObject* CloneTree(const GameObject* src, GameObject* dstParent) {
    GameObject* g = GameObject::Create(src->name, dstParent);
    if (!src->activeSelf()) g->SetActive(false);
    for (auto& c : src->components()) c->CloneInto(g);
    // Each child is appended in turn, which keeps the sibling order and so the drawing order.
    for (int i = 0; i < src->childCount(); ++i) CloneTree(src->GetChild(i), g);
    return g;
}
}  // namespace

// The copy is built under an inactive holder, so no component becomes active until SetParent moves
// the finished tree out. The holder is released after that, when the copy is no longer its child.
GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
    Engine* e = Engine::Current();
    if (!original || !e) return nullptr;
    GameObject* holder = e->MakeHolder();
    GameObject* copy = CloneTree(original, holder);
    copy->SetParent(parent, worldPositionStays);
    e->ReleaseHolder(holder);
    return copy;
}
