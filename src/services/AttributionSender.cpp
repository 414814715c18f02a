/*
 * Forwards an event name to the attribution service if there is one, and turns any exception into
 * a log line.
 */
#include "services/AttributionSender.h"

#include "engine/Log.h"
#include "platform/analytics.h"

void AttributionSender::SendEvent(const std::string& eventName) {
    try {
        if (auto* attribution = platform::CurrentEventServices().attribution) attribution->SendEvent(eventName);
    } catch (...) {
        Log::Debug("attribution event {} was not sent", eventName);
    }
}
