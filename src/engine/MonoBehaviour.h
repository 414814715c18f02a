#pragma once
// Behaviours: components with the lifecycle hooks, an enabled flag, keyed delayed calls and tasks.
//
// Hook order: Awake (once, first time the object is active in the hierarchy), OnEnable (each time it
// becomes enabled and active), Start (once, before the first Update), Update, LateUpdate, FixedUpdate,
// OnDisable, OnDestroy; OnApplicationPause / OnApplicationQuit for every live behaviour.
#include <cstdint>
#include <functional>
#include <string>

#include "Component.h"
#include "Coroutine.h"

class MonoBehaviour : public Component {
public:
    ~MonoBehaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Keyed calls on scaled time, owned by this behaviour; they die with it.
    void Invoke(const std::string& key, float delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& key, float delay, float period, std::function<void()> fn);
    void CancelInvoke(const std::string& key);
    void CancelInvoke();
    bool IsInvoking(const std::string& key) const;
    bool IsInvoking() const;

    // Stepwise tasks. Runs at once up to the first wait. Deactivating the object stops them.
    Coroutine StartCoroutine(Task task);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

protected:
    MonoBehaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class GameObject;
    void EngineBecameActive() final;
    void EngineBecameInactive() final;
    void EngineDestroy() final;
    void CallEnable();
    void CallDisable(bool objectDeactivated);

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledActive_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    bool startQueued_ = false;    // waits in the engine's Start queue
    bool hadTasks_ = false;       // has started a task at some point
    Engine* engine_ = nullptr;    // the engine it was made under
    size_t registryIndex_ = SIZE_MAX;
    size_t runIndex_ = SIZE_MAX;  // place in the engine's per-frame list
    uint64_t addedSeq_ = 0;       // order of AddComponent, for Start
};
