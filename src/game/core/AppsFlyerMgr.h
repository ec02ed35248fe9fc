// Install attribution. Both components are placed by the tag <Attribution/>.
#pragma once

#include "engine/core/Value.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "services/core/Result.h"

// Starts the service and forwards events to it. Without an instance, every call does nothing.
class AppsFlyerMgr final : public Component {
public:
    static void Init();
    static void RuvEvent(std::string_view eventName, std::string_view paramKey, std::string_view paramValue);
    static void RuvEvent(std::string_view eventName, const OrderedMap<std::string, std::string>& values);
    static void Close() { instance = nullptr; }

private:
    void OnCreate() override { instance = this; }

    static inline Ref<AppsFlyerMgr> instance;
    Ref<Node> go;

    COMPONENT(AppsFlyerMgr, Component);
};

// Tells the analytics service, on an install's first launch, which campaign brought the player.
class AppsFlyerObjectScriptNew final : public Component {
public:
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);

private:
    void OnStart() override;
    void OnConversionData(const Result<std::string>& answer);
    Routine ReportCampaign(Value conversion);

    bool isDebug = false;
    bool getConversionData = true;
    bool onConversionDataSuccessParsed = false;

    COMPONENT(AppsFlyerObjectScriptNew, Component);
};
