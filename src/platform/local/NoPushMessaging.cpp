/*
 * Hands out one process-wide push service: the one last set through SetCurrentPush, or, while that
 * is null, a built-in one whose setters drop the callbacks they are given.
 */
#include "platform/push.h"

namespace platform {

namespace {
class NoPushMessaging final : public PushMessaging {
public:
    void SetTokenReceived(std::function<void(const std::string&)>) override {}
    void SetMessageReceived(std::function<void(const std::string&)>) override {}
};

NoPushMessaging& Desktop() {
    static NoPushMessaging push;
    return push;
}
PushMessaging*& Current() {
    static PushMessaging* push = nullptr;
    return push;
}
}  // namespace

PushMessaging& CurrentPush() { return Current() ? *Current() : Desktop(); }
void SetCurrentPush(PushMessaging* push) { Current() = push; }

}  // namespace platform
