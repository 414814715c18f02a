#pragma once
#include <functional>

// What some writes to the player's state tell the screens above the core: the sound player applies
// the switches, the category bar refreshes its new-item dots, the game manager keeps the
// unlocked-item record. The core owns this interface; the upper floors implement it and register
// while they live. The list belongs to the current engine, so nothing outlives the engine that
// registered it.
class IUserDataListener {
public:
    virtual ~IUserDataListener() = default;
    virtual void SettingSound(bool soundOn) {}
    virtual void SettingMusic(bool musicOn) {}
    virtual void RefreshCategoryNewItemDots() {}
    virtual void AddUnlockedItemData(int decoreId, int itemId) {}
};

struct UserDataListeners {
    static void Add(IUserDataListener* listener);
    static void Remove(IUserDataListener* listener);
    // Calls `fn` on each listener registered now; one removed meanwhile is not called after it went.
    static void ForEach(const std::function<void(IUserDataListener&)>& fn);
};
