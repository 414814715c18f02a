#pragma once
// Services whose answers pass through an AnswerGate, so that a repeatable run hears back from them
// at fixed moments of game time (see platform/answer_gate.h).
#include <memory>

#include "platform/answer_gate.h"
#include "platform/remote_config.h"
#include "platform/share.h"

namespace platform {

// The remote configuration with its dependency check and fetch answered through `gate`.
std::unique_ptr<RemoteConfigService> GateRemoteConfig(std::unique_ptr<RemoteConfigService> inner, AnswerGate& gate);

// A share service whose answer comes through `gate`.
std::unique_ptr<ShareService> GateShare(ShareService& inner, AnswerGate& gate);

}  // namespace platform
