/*
 * Keeps the current engine's listeners in that engine's own storage, with no duplicates, and calls
 * them in the order they were added.
 */
#include "core/UserDataListener.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"

namespace {
struct ListenerList {
    std::vector<IUserDataListener*> items;
};

// Null when no engine is current; the callers then do nothing.
std::vector<IUserDataListener*>* List() {
    Engine* e = Engine::Current();
    return e ? &e->Local<ListenerList>().items : nullptr;
}
}  // namespace

void UserDataListeners::Add(IUserDataListener* listener) {
    auto* list = List();
    if (!list || !listener) return;
    if (std::find(list->begin(), list->end(), listener) == list->end()) list->push_back(listener);
}

void UserDataListeners::Remove(IUserDataListener* listener) {
    if (auto* list = List()) std::erase(*list, listener);
}

void UserDataListeners::ForEach(const std::function<void(IUserDataListener&)>& fn) {
    auto* list = List();
    if (!list || list->empty()) return;
    // A callback may add or remove listeners, so the loop walks a copy; one added meanwhile waits
    // for the next call.
    const std::vector<IUserDataListener*> snapshot = *list;
    for (IUserDataListener* l : snapshot) {
        list = List();
        if (list && std::find(list->begin(), list->end(), l) != list->end()) fn(*l);
    }
}
