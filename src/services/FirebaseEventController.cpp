/*
 * Turns typed event calls into a name and a parameter list and passes them to the analytics
 * service through Send. The overloads differ in the number and type of their parameters and in
 * whether they write debug lines. The currency, economy and milestone methods fix the event and
 * parameter names, and some of them send more than one event. With no analytics service the event
 * is dropped without an error.
 */
#include "services/FirebaseEventController.h"

#include "engine/Log.h"
#include "platform/preferences.h"
#include "services/FacebookController.h"

using platform::EventParam;
using platform::EventParams;

namespace {
EventParam Text(const std::string& name, const std::string& value) { return {name, value}; }
// Widened to int64_t, the integer type that ValueText looks for in the variant.
EventParam Integer(const std::string& name, int value) { return {name, static_cast<int64_t>(value)}; }

// Used for the debug log only; the service receives the typed value. The last line relies on
// double being the one type left, since std::get throws on any other.
std::string ValueText(const platform::EventValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    return fmt::format("{}", std::get<double>(v));
}
}  // namespace

// `debugLines` affects only the log: with false the event is still sent, but leaves no trace in
// the debug output. DebugEnabled is checked first so that no value is formatted for a log that is
// off.
void FirebaseEventController::Send(const std::string& eventType, const EventParams& params, bool debugLines) {
    if (debugLines && Log::DebugEnabled()) {
        Log::Debug("eventname: {}", eventType);
        for (const auto& p : params) Log::Debug("{}: {}", p.name, ValueText(p.value));
    }
    if (auto* analytics = platform::CurrentEventServices().analytics) analytics->LogEvent(eventType, params);
}

void FirebaseEventController::LogEvent(const std::string& eventType) { Send(eventType, {}, true); }

// The event name doubles as the preference key, so it must not match a key used for other data.
// Without a preference store there is no marker, and every call sends the event.
void FirebaseEventController::LogEventOnlyOne(const std::string& eventType) {
    auto* store = platform::CurrentPreferences();
    if (store) {
        if (store->HasKey(eventType)) return;
        // Stored whether or not an analytics service is present, so an event dropped for lack of
        // one is not tried again later.
        store->SetInt(eventType, 1);
    }
    LogEvent(eventType);
}

void FirebaseEventController::LogEvent(const std::string& eventType, const std::string& paramName,
                                       const std::string& paramValue) {
    Send(eventType, {Text(paramName, paramValue)}, true);
}

// The argument type picks the overload: 5 is sent as an integer, "5" as text. Changing a caller's
// type therefore changes the type of the reported parameter.
void FirebaseEventController::LogEvent(const std::string& eventType, const std::string& paramName, int paramValue) {
    Send(eventType, {Integer(paramName, paramValue)}, true);
}

void FirebaseEventController::LogEvent(const std::string& eventType, const std::string& paramName,
                                       const std::string& paramValue, const std::string& paramName2,
                                       const std::string& paramValue2) {
    Send(eventType, {Text(paramName, paramValue), Text(paramName2, paramValue2)}, true);
}

// Passes false to Send, unlike the overload with two text parameters, so these events do not show
// in the debug log.
void FirebaseEventController::LogEvent(const std::string& eventType, const std::string& paramName, int paramValue,
                                       const std::string& paramName2, int paramValue2) {
    Send(eventType, {Integer(paramName, paramValue), Integer(paramName2, paramValue2)}, false);
}

// Mixed text and integer, also sent without debug lines.
void FirebaseEventController::LogEvent(const std::string& eventType, const std::string& paramName,
                                       const std::string& paramValue, const std::string& paramName2,
                                       int paramValue2) {
    Send(eventType, {Text(paramName, paramValue), Integer(paramName2, paramValue2)}, false);
}

void FirebaseEventController::LogEvent(const std::string& eventType, const std::string& paramName,
                                       const std::string& paramValue, const std::string& paramName2,
                                       const std::string& paramValue2, const std::string& paramName3,
                                       const std::string& paramValue3) {
    Send(eventType, {Text(paramName, paramValue), Text(paramName2, paramValue2), Text(paramName3, paramValue3)}, true);
}

void FirebaseEventController::LogEvent(const std::string& eventType, const std::string& paramName,
                                       const std::string& paramValue, const std::string& paramName2,
                                       const std::string& paramValue2, const std::string& paramName3,
                                       int paramValue3) {
    Send(eventType, {Text(paramName, paramValue), Text(paramName2, paramValue2), Integer(paramName3, paramValue3)},
         true);
}

// The parameters keep the order of the arguments. Both overloads with four parameters skip the
// debug lines, while both with three write them.
void FirebaseEventController::LogEvent(const std::string& eventType, const std::string& paramName,
                                       const std::string& paramValue, const std::string& paramName2,
                                       const std::string& paramValue2, const std::string& paramName3,
                                       const std::string& paramValue3, const std::string& paramName4,
                                       const std::string& paramValue4) {
    Send(eventType,
         {Text(paramName, paramValue), Text(paramName2, paramValue2), Text(paramName3, paramValue3),
          Text(paramName4, paramValue4)},
         false);
}

void FirebaseEventController::LogEvent(const std::string& eventType, const std::string& paramName,
                                       const std::string& paramValue, const std::string& paramName2,
                                       const std::string& paramValue2, const std::string& paramName3,
                                       int paramValue3, const std::string& paramName4, int paramValue4) {
    Send(eventType,
         {Text(paramName, paramValue), Text(paramName2, paramValue2), Integer(paramName3, paramValue3),
          Integer(paramName4, paramValue4)},
         false);
}

// The level is sent as text, so level 12 arrives as "12" and not as a number.
void FirebaseEventController::LogLevelEvent(const std::string& eventType, const std::string& level) {
    Send(eventType, {Text("level_name", level)}, true);
}

// The currency name is fixed to "coin"; spending anything else through this method would be
// reported as coins.
void FirebaseEventController::LogEventCurrencySpend(const std::string& position, int value) {
    Send(EVENT_SPEND_VIRTUAL_CURRENCY,
         {Text(PARAM_ITEM_NAME, position), Integer(PARAM_VALUE, value), Text(PARAM_VIRTUAL_CURRENCY_NAME, "coin")}, true);
}

void FirebaseEventController::LogEventCurrencyEarn(int value) {
    Send(EVENT_EARN_VIRTUAL_CURRENCY, {Integer(PARAM_VALUE, value), Text(PARAM_VIRTUAL_CURRENCY_NAME, "coin")}, true);
}

// One spend produces two events: 50 coins at "shop" gives economy_spend and then
// spend_virtual_currency, both with the value 50. A caller that also used LogEventCurrencySpend
// would report the standard event twice.
void FirebaseEventController::LogEventEconomySpend(const std::string& position, int value) {
    Send("economy_spend",
         {Text("economy_spend_position", position), Text("economy_spend_type", "coin"),
          Integer("economy_spend_value", value)},
         true);
    LogEventCurrencySpend(position, value);
}

// Also two events, but the position goes only into economy_earn, because the standard earn event
// sent here has no parameter for it.
void FirebaseEventController::LogEventEconomyEarn(const std::string& position, int value) {
    Send("economy_earn",
         {Text("economy_earn_position", position), Text("economy_earn_type", "coin"),
          Integer("economy_earn_value", value)},
         true);
    LogEventCurrencyEarn(value);
}

// The count becomes part of the event name, not a parameter: "5" gives campaign_ad_total_view_5.
// Each distinct count is thus an event of its own, under the same name in both services.
void FirebaseEventController::LogEventAdsPerday(const std::string& viewCount) {
    const std::string name = "campaign_ad_total_view_" + viewCount;
    LogEvent(name);
    FacebookController::LogEvent(name);
}

void FirebaseEventController::LogEventInterCountPerday(const std::string& viewCount) {
    const std::string name = "campaign_ad_inter_view_" + viewCount;
    LogEvent(name);
    FacebookController::LogEvent(name);
}

void FirebaseEventController::LogEventVideoCountPerday(const std::string& viewCount) {
    const std::string name = "campaign_ad_video_view_" + viewCount;
    LogEvent(name);
    FacebookController::LogEvent(name);
}

// The suffix is appended as it comes, with no check, so an empty count would leave a name ending
// in an underscore.
void FirebaseEventController::LogEventCompleteLevelCount(const std::string& viewCount) {
    LogEvent("campaign_complete_level_" + viewCount);
}
