#pragma once
// Components live on a GameObject. Behaviours (MonoBehaviour) get the lifecycle hooks; the engine
// calls them through non-virtual entry points so its bookkeeping can never be skipped.
#include <functional>
#include <memory>
#include <string>

#include "Object.h"

class GameObject;
class RectTransform;
class Engine;
class UIBehaviour;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    RectTransform* transform() const;
    const std::string& name() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Copy hook for Instantiate: add a copy of this component's visible state to `target`.
    // Components that return false are not copied.
    virtual bool CloneInto(GameObject* target) const { return false; }

    // This component as a UI behaviour, or none: the tree walkers ask every component of every
    // object each frame, and a dynamic_cast there costs more than the drawing it decides.
    UIBehaviour* asUIBehaviour() const { return ui_; }

protected:
    Component() = default;
    UIBehaviour* ui_ = nullptr;  // set by UIBehaviour

private:
    friend class GameObject;
    friend class Engine;
    // Engine notifications (non-virtual wrappers live in GameObject/MonoBehaviour).
    virtual void EngineBecameActive() {}
    virtual void EngineBecameInactive() {}
    virtual void EngineDestroy() {}
    GameObject* gameObject_ = nullptr;
};
