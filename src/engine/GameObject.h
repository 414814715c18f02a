#pragma once
// A node of the scene tree: a name, an active flag, one RectTransform, ordered children and components.
// Children are owned by their parent (roots by the engine); sibling order is drawing order.
#include <memory>
#include <string>
#include <vector>

#include "Component.h"
#include "Object.h"

class RectTransform;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new object under `parent` (a scene root when none), active, with its RectTransform.
    static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr);

    std::string name;

    // Active state
    void SetActive(bool value);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    RectTransform* transform() const { return transform_; }

    // Hierarchy. parent() is null for a scene root.
    GameObject* parent() const;
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // removes, then inserts at index (clamped)
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names ("Panel/btnOk").
    GameObject* Find(const std::string& path) const;
    bool IsChildOf(const GameObject* ancestor) const;  // true for itself too

    // Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto up = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = up.get();
        AttachComponent(std::move(up));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->isPendingDestroy())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->isPendingDestroy())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent())
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    // How many canvas groups sit on this object: the walks up the tree skip the objects with none.
    int canvasGroupCount() const { return canvasGroups_; }

    // Scene-root container owned by the engine; not part of any scene's visible tree.
    static std::unique_ptr<GameObject> CreateWorldRoot();

private:
    friend class Engine;
    friend class Component;
    friend void Destroy(Object* obj, float delay);
    friend void DontDestroyOnLoad(GameObject* obj);
    friend GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays);
    GameObject();

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (auto& ch : children_) ch->CollectInChildren(out, includeInactive);
    }
    void AttachComponent(std::unique_ptr<Component> c);
    void RefreshActive();
    void MarkPendingDestroy();
    std::unique_ptr<GameObject> DetachFromParent();
    void InsertChild(std::unique_ptr<GameObject> child, int index);
    void RemoveComponentNow(Component* c);
    // OnDisable and OnDestroy of the subtree, children first; each object whose hooks ran is added
    // to `doomed`.
    void RunDisableAndDestroyHooks(std::vector<Ref<GameObject>>& doomed);
    bool pendingDestroyHooksRan() const { return hooksRan_; }

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dontDestroyOnLoad_ = false;
    bool isWorldRoot_ = false;
    bool isHolder_ = false;  // the engine's inactive staging holder
    bool hooksRan_ = false;  // OnDisable/OnDestroy have run; it is about to go
    bool freeing_ = false;         // being freed in the engine's current destroy batch
    bool leaving_ = false;         // leaves its parent in that batch
    bool pruneChildren_ = false;   // some of its children leave in that batch
    int canvasGroups_ = 0;
    GameObject* parent_ = nullptr;
    RectTransform* transform_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Deferred to the end of the frame (or after `delay` seconds of scaled time).
void Destroy(Object* obj, float delay = 0.0f);
void DontDestroyOnLoad(GameObject* obj);
// A copy of `original`'s subtree: names, active flags, transforms and every component with a copy hook.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr, bool worldPositionStays = false);

template <class T>
T* Component::GetComponent() const { return gameObject_ ? gameObject_->GetComponent<T>() : nullptr; }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr; }
