/*
 * Sends events to the attribution service and passes a first launch's campaign on to Firebase. The
 * component starts the service and, if asked, listens for the conversion data; the first
 * successful answer is parsed and, for a first launch, a routine reports it once Firebase is ready
 * or the wait runs out.
 */
#include "game/core/AppsFlyerMgr.h"

#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/scene/Node.h"
#include "game/core/DebugEx.h"
#include "game/core/FirebaseMgr.h"
#include "services/Services.h"
#include "services/analytics/Analytics.h"

FIELDS(AppsFlyerMgr, REQUIRED(go));
FIELDS(AppsFlyerObjectScriptNew, FIELD(isDebug), FIELD(getConversionData));

void AppsFlyerMgr::Init() {
    if (instance) instance->go->SetActive(true);
}

void AppsFlyerMgr::RuvEvent(std::string_view eventName, std::string_view paramKey, std::string_view paramValue) {
    OrderedMap<std::string, std::string> values;
    // An event without a parameter name goes out with no values, and paramValue is then ignored.
    if (!paramKey.empty()) values[paramKey] = paramValue;
    RuvEvent(eventName, values);
}

// The try block spans the whole body, so a standard exception while sending is logged here and
// does not reach the game code that reported the event.
void AppsFlyerMgr::RuvEvent(std::string_view eventName, const OrderedMap<std::string, std::string>& values) try {
    if (!instance) return;
    ValueMap sent;
    for (const auto& [key, text] : values) sent[key] = text;
    Services::Get().attribution->SendEvent(eventName, sent);
} catch (const std::exception& error) {
    DebugEx::LogError(error);
}

void AppsFlyerObjectScriptNew::OnStart() {
    const Services& services = Services::Get();
    // Left empty when getConversionData is off, so the service starts without a listener for the
    // data.
    Answered<std::string> listener;
    if (getConversionData) listener = {this, &AppsFlyerObjectScriptNew::OnConversionData};
    services.attribution->Start({services.settings.attributionDevKey, services.settings.attributionAppId, isDebug},
                                listener);
}

void AppsFlyerObjectScriptNew::OnConversionData(const Result<std::string>& answer) {
    answer.Ok() ? onConversionDataSuccess(answer.value) : onConversionDataFail(answer.error);
}

void AppsFlyerObjectScriptNew::onConversionDataSuccess(const std::string& conversionData) {
    // Only the first success counts. The flag is set before parsing, so later answers are dropped
    // even if the first could not be read.
    if (std::exchange(onConversionDataSuccessParsed, true)) return;
    DebugEx::LogErrorFormat("onConversionDataSuccess:{0}", conversionData);
    const Value conversion = Json::Parse(conversionData).value_or(Value());
    // Comparing as folded text accepts both a JSON true and a string such as "True"; data that
    // failed to parse has no such member and reports nothing.
    if (Strings::FoldCase(ToText(conversion.Member("is_first_launch"))) == "true")
        StartRoutine(ReportCampaign(conversion));
}

// Takes the conversion by value, because the routine goes on after its caller's local is gone.
Routine AppsFlyerObjectScriptNew::ReportCampaign(Value conversion) {
    constexpr int kMaxWaits = 60;
    constexpr float kWaitTime = 0.034f;
    // Waits at most 60 times 0.034 s, about 2 s, and then reports whether or not Firebase is
    // ready.
    for (int waits = 0; waits < kMaxWaits && !FirebaseMgr::IsReady(); ++waits) co_await Seconds(kWaitTime);

    FirebaseMgr::Parameters parameters;
    for (const char* key : {"campaign", "campaign_id", "af_status"}) {
        const Value& value = conversion.Member(key);
        // A missing field is sent as "Empty", so the event carries all three keys each time.
        parameters[key] = value.IsNull() ? "Empty" : ToText(value);
    }
    FirebaseMgr::RuvEvent("AF_onConversionDataSuccess", parameters);
}

void AppsFlyerObjectScriptNew::onConversionDataFail(const std::string& error) {
    DebugEx::LogErrorFormat("didReceiveConversionDataWithError:{0}", error);
}

void AppsFlyerObjectScriptNew::onAppOpenAttribution(const std::string& attributionData) {
    DebugEx::LogErrorFormat("onAppOpenAttribution:{0}", attributionData);
}

void AppsFlyerObjectScriptNew::onAppOpenAttributionFailure(const std::string& error) {
    DebugEx::LogErrorFormat("onAppOpenAttributionFailure:{0}", error);
}
