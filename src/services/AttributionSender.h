#pragma once
// Sends named milestones to the attribution service. A failure of the service never reaches the game.
#include <string>

struct AttributionSender {
    static void SendEvent(const std::string& eventName);
};
