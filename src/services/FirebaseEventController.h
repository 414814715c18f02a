#pragma once
// The one sender of analytics events. Screens call it with literal event and parameter names; it
// keeps no state of its own (the once-only markers live in the preference store).
#include <string>

#include "platform/analytics.h"

class FirebaseEventController {
public:
    void LogEvent(const std::string& eventType);
    // Sent once per install: the marker (the event name as a key, int 1) is stored before sending.
    void LogEventOnlyOne(const std::string& eventType);
    void LogEvent(const std::string& eventType, const std::string& paramName, const std::string& paramValue);
    void LogEvent(const std::string& eventType, const std::string& paramName, int paramValue);
    void LogEvent(const std::string& eventType, const std::string& paramName, const std::string& paramValue,
                  const std::string& paramName2, const std::string& paramValue2);
    void LogEvent(const std::string& eventType, const std::string& paramName, int paramValue,
                  const std::string& paramName2, int paramValue2);
    void LogEvent(const std::string& eventType, const std::string& paramName, const std::string& paramValue,
                  const std::string& paramName2, int paramValue2);
    void LogEvent(const std::string& eventType, const std::string& paramName, const std::string& paramValue,
                  const std::string& paramName2, const std::string& paramValue2, const std::string& paramName3,
                  const std::string& paramValue3);
    void LogEvent(const std::string& eventType, const std::string& paramName, const std::string& paramValue,
                  const std::string& paramName2, const std::string& paramValue2, const std::string& paramName3,
                  int paramValue3);
    void LogEvent(const std::string& eventType, const std::string& paramName, const std::string& paramValue,
                  const std::string& paramName2, const std::string& paramValue2, const std::string& paramName3,
                  const std::string& paramValue3, const std::string& paramName4, const std::string& paramValue4);
    void LogEvent(const std::string& eventType, const std::string& paramName, const std::string& paramValue,
                  const std::string& paramName2, const std::string& paramValue2, const std::string& paramName3,
                  int paramValue3, const std::string& paramName4, int paramValue4);

    // "level_name" = level.
    void LogLevelEvent(const std::string& eventType, const std::string& level);

    // The analytics service's standard virtual-currency events.
    static constexpr const char* EVENT_SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
    static constexpr const char* EVENT_EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
    static constexpr const char* PARAM_ITEM_NAME = "item_name";
    static constexpr const char* PARAM_VALUE = "value";
    static constexpr const char* PARAM_VIRTUAL_CURRENCY_NAME = "virtual_currency_name";
    void LogEventCurrencySpend(const std::string& position, int value);
    void LogEventCurrencyEarn(int value);
    void LogEventEconomySpend(const std::string& position, int value);
    void LogEventEconomyEarn(const std::string& position, int value);

    // Ad milestones; the first three also go to the social network SDK.
    void LogEventAdsPerday(const std::string& viewCount);
    void LogEventInterCountPerday(const std::string& viewCount);
    void LogEventVideoCountPerday(const std::string& viewCount);
    void LogEventCompleteLevelCount(const std::string& viewCount);

private:
    void Send(const std::string& eventType, const platform::EventParams& params, bool debugLines);
};
