/*
 * Gives four EventMgr methods bodies that ignore their arguments and only invoke NOT_BUILT, so
 * that calls to them link.
 */
#include "engine/core/Fault.h"
#include "game/core/EventMgr.h"

void EventMgr::RuvEvent(std::string_view, std::string_view, std::string_view) { NOT_BUILT(); }
void EventMgr::RuvEvent2(std::string_view, std::string_view, std::string_view) { NOT_BUILT(); }
void EventMgr::RuvEvent3(std::string_view, std::string_view, std::string_view) { NOT_BUILT(); }
void EventMgr::RuvEvent4(std::string_view, const OrderedMap<std::string, std::string>&) { NOT_BUILT(); }
