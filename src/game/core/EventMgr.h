// Sends analytics events.
#pragma once

#include "engine/core/OrderedMap.h"

namespace EventMgr {

void RuvEvent(std::string_view eventName, std::string_view paramKey = {}, std::string_view paramValue = {});
void RuvEvent2(std::string_view eventName, std::string_view paramKey = {}, std::string_view paramValue = {});
// To the analytics service only.
void RuvEvent3(std::string_view eventName, std::string_view paramKey = {}, std::string_view paramValue = {});
void RuvEvent4(std::string_view eventName, const OrderedMap<std::string, std::string>& params);

}
