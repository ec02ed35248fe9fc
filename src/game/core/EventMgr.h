// The front door for analytics events. They go to the analytics and the attribution service; a development build only
// logs them, unless DebugMgr::DebugRuvEvent is set.
#pragma once

#include "engine/core/OrderedMap.h"

namespace EventMgr {

void RuvEvent(std::string_view eventName, std::string_view paramKey = {}, std::string_view paramValue = {});
void RuvEvent2(std::string_view eventName, std::string_view paramKey, std::string_view paramValue);
void RuvEvent2(std::string_view eventName, std::string_view paramKey = {});
// To the analytics service only.
void RuvEvent3(std::string_view eventName, std::string_view paramKey = {}, std::string_view paramValue = {});
// An empty value is sent as "0".
void RuvEvent4(std::string_view eventName, OrderedMap<std::string, std::string> params);
void RuvEventShopKind(std::string_view eventName, std::string_view paramKey, std::string_view paramValue,
                      bool isDiscount);

}
