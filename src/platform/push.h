#pragma once
// Push messaging: registration-token and message notifications. The game only writes log lines
// about them. The desktop has no push service: it registers nothing and never calls back.
#include <functional>
#include <string>

namespace platform {

class PushMessaging {
public:
    virtual ~PushMessaging() = default;
    // Handlers may be called on any thread.
    virtual void SetTokenReceived(std::function<void(const std::string& token)> handler) = 0;
    virtual void SetMessageReceived(std::function<void(const std::string& from)> handler) = 0;
};

// The desktop's: keeps the handlers and never calls them. Never null.
PushMessaging& CurrentPush();
void SetCurrentPush(PushMessaging* push);  // null restores the desktop's

}  // namespace platform
