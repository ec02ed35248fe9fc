/*
 * Passes analytics events on to FirebaseMgr and then AppsFlyerMgr, after one shared decision. Each
 * public function hands its log text to PassesGate, which lets builds outside development mode
 * through at once and otherwise logs the text and answers with DebugMgr::DebugRuvEvent. What
 * passes goes through SendToBoth, except in RuvEvent3, which calls FirebaseMgr directly.
 */
#include "game/core/EventMgr.h"

#include "game/core/AppsFlyerMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/FirebaseMgr.h"

namespace EventMgr {
namespace {

// Whether the event is to be sent.
template <class... Args>
bool PassesGate(std::string_view logLine, const Args&... args) {
    if (!DebugMgr::IsDevMode()) return true;
    // Logging comes before the switch is read, so a development build logs an event whether or not
    // it is sent.
    DebugEx::LogErrorFormat(logLine, args...);
    return DebugMgr::DebugRuvEvent;
}

void SendToBoth(std::string_view eventName, std::string_view paramKey, std::string_view paramValue) {
    FirebaseMgr::RuvEvent(eventName, paramKey, paramValue);
    AppsFlyerMgr::RuvEvent(eventName, paramKey, paramValue);
}

void SendToBoth(std::string_view eventName, const FirebaseMgr::Parameters& parameters) {
    FirebaseMgr::RuvEvent(eventName, parameters);
    AppsFlyerMgr::RuvEvent(eventName, parameters);
}

}

void RuvEvent(std::string_view eventName, std::string_view paramKey, std::string_view paramValue) {
    if (PassesGate("RuvEvent:{0} {1} {2}", eventName, paramKey, paramValue))
        SendToBoth(eventName, paramKey, paramValue);
}

void RuvEvent2(std::string_view eventName, std::string_view paramKey, std::string_view paramValue) {
    if (PassesGate("RuvEvent2:{0} {1} {2}", eventName, paramKey, paramValue))
        SendToBoth(eventName, paramKey, paramValue);
}

void RuvEvent2(std::string_view eventName, std::string_view paramKey) {
    // The empty value goes out as it is; only RuvEvent4 puts "0" in its place.
    if (PassesGate("RuvEvent2:{0} {1} emty", eventName, paramKey)) SendToBoth(eventName, paramKey, "");
}

void RuvEvent3(std::string_view eventName, std::string_view paramKey, std::string_view paramValue) {
    if (!PassesGate("RuvEvent3:{0} {1} {2}", eventName, paramKey, paramValue)) return;
    FirebaseMgr::RuvEvent(eventName, paramKey, paramValue);
}

void RuvEvent4(std::string_view eventName, OrderedMap<std::string, std::string> params) {
    // The gate is asked before the loop so that the event's name is logged ahead of its
    // parameters. Its answer is kept because a development build lists them even when nothing is
    // sent.
    const bool isSent = PassesGate("RuvEvent4:{0}", eventName);
    for (auto& [key, value] : params) {
        if (DebugMgr::IsDevMode()) DebugEx::LogErrorFormat("    {0}:{1}", key, value);
        // params is the function's own copy, so the caller's map is untouched. The change comes
        // after the log line, which therefore still shows the value as empty.
        if (value.empty()) value = "0";
    }
    if (isSent) SendToBoth(eventName, params);
}

void RuvEventShopKind(std::string_view eventName, std::string_view paramKey, std::string_view paramValue,
                      bool isDiscount) {
    if (!PassesGate("RuvEventShopKind:{0} {1} {2} {3}", eventName, paramKey, paramValue, isDiscount)) return;
    // The map owns its strings, hence the copies made from the views. Both pairs travel in one
    // event, with shop_kind "1" for a discount and "0" otherwise.
    SendToBoth(eventName, {{std::string(paramKey), std::string(paramValue)}, {"shop_kind", isDiscount ? "1" : "0"}});
}

}
