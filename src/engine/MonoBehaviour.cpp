/*
 * Moves a behaviour through its lifecycle hooks as its object's activity and its own enabled flag
 * change, and forwards delayed calls and tasks to the engine it was made under. The flags awoken_,
 * enabledActive_ and destroyed_ guard against repeated transitions, and CallEnable and CallDisable
 * keep the engine's lists in step with the hooks. Without an engine, delayed calls and tasks are
 * ignored.
 */
#include "MonoBehaviour.h"

#include "Engine.h"
#include "GameObject.h"

MonoBehaviour::~MonoBehaviour() {
    if (Engine* e = engine_) {
        if (hadTasks_) e->StopTasksOf(this);
        e->UnregisterBehaviour(this);
    }
}

bool MonoBehaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void MonoBehaviour::EngineBecameActive() {
    if (destroyed_) return;
    if (!awoken_) {
        // Set before the hook, so an Awake that switches its object off and on does not run twice.
        awoken_ = true;
        Awake();
    }
    // Tested in full after Awake, which may have disabled the behaviour, deactivated the object or
    // already caused OnEnable.
    if (enabled_ && !enabledActive_ && gameObject() && gameObject()->activeInHierarchy()) CallEnable();
}

void MonoBehaviour::EngineBecameInactive() {
    if (enabledActive_) CallDisable(true);
    else StopAllCoroutines();  // disabled earlier: its tasks still end with the object's activity
}

void MonoBehaviour::CallEnable() {
    // Set before OnEnable, so a hook that disables its own behaviour still gets the matching
    // OnDisable.
    enabledActive_ = true;
    if (engine_) engine_->BehaviourEnabled(this);
    OnEnable();
}

void MonoBehaviour::CallDisable(bool objectDeactivated) {
    enabledActive_ = false;
    if (engine_) engine_->BehaviourDisabled(this);
    // Tasks stop when the object goes inactive (not when only the behaviour is disabled).
    if (objectDeactivated) StopAllCoroutines();
    OnDisable();
}

void MonoBehaviour::EngineDestroy() {
    if (destroyed_) return;
    if (enabledActive_) CallDisable(true);
    // From here on StartCoroutine returns an empty handle and setEnabled is ignored, so OnDestroy
    // cannot bring the behaviour back.
    destroyed_ = true;
    if (engine_) engine_->BehaviourDisabled(this);
    StopAllCoroutines();
    if (awoken_) OnDestroy();
}

void MonoBehaviour::setEnabled(bool value) {
    if (enabled_ == value || destroyed_) return;
    // Kept even while the object is inactive; EngineBecameActive reads it when the object comes
    // back.
    enabled_ = value;
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    if (value) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        if (enabled_ && !enabledActive_) CallEnable();
    } else if (enabledActive_) {
        CallDisable(false);
    }
}

void MonoBehaviour::Invoke(const std::string& key, float delay, std::function<void()> fn) {
    if (Engine* e = engine_) e->AddInvoke(this, key, delay, std::nullopt, std::move(fn));
}

void MonoBehaviour::InvokeRepeating(const std::string& key, float delay, float period, std::function<void()> fn) {
    if (Engine* e = engine_) e->AddInvoke(this, key, delay, period, std::move(fn));
}

void MonoBehaviour::CancelInvoke(const std::string& key) {
    if (Engine* e = engine_) e->CancelInvoke(this, &key);
}

void MonoBehaviour::CancelInvoke() {
    if (Engine* e = engine_) e->CancelInvoke(this, nullptr);
}

bool MonoBehaviour::IsInvoking(const std::string& key) const {
    Engine* e = engine_;
    return e && e->IsInvoking(this, &key);
}

bool MonoBehaviour::IsInvoking() const {
    Engine* e = engine_;
    return e && e->IsInvoking(this, nullptr);
}

Coroutine MonoBehaviour::StartCoroutine(Task task) {
    Engine* e = engine_;
    if (!e || destroyed_) return {};
    return e->StartTask(this, std::move(task));
}

void MonoBehaviour::StopCoroutine(Coroutine c) {
    if (Engine* e = engine_) e->StopTask(this, c);
}

void MonoBehaviour::StopAllCoroutines() {
    if (!hadTasks_) return;
    if (Engine* e = engine_) e->StopTasksOf(this);
}
