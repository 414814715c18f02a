#pragma once
// Base of everything the engine hands out (objects and components) and the weak handle that refers
// to them. A handle reads as none once its object is destroyed, so nothing can dangle.
#include <cstdint>
#include <memory>
#include <type_traits>

struct LifeToken {
    bool alive = true;
    bool pendingDestroy = false;  // Destroy was called: no more updates, calls, tasks or tweens
};

class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()), id_(++nextId_) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& life() const { return life_; }
    int64_t GetInstanceID() const { return id_; }
    // True from the moment Destroy takes effect (at once, or when its delay ends) until it is freed.
    bool isPendingDestroy() const { return pendingDestroy_; }

private:
    friend class Engine;
    friend class GameObject;
    void MarkPendingDestroyFlag() {
        pendingDestroy_ = true;
        life_->pendingDestroy = true;  // for handles: Ref::dying
    }

    std::shared_ptr<LifeToken> life_;
    int64_t id_;
    bool pendingDestroy_ = false;
    static inline int64_t nextId_ = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : life_(o.life_), ptr_(o.ptr_) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }
    // True for a handle that was set and whose object has since been destroyed.
    bool expired() const { return life_ && !life_->alive; }
    // Destroyed, or waiting for destruction at the end of the frame.
    bool dying() const { return !life_ || !life_->alive || life_->pendingDestroy; }

    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<LifeToken> life_;
    T* ptr_ = nullptr;
};
