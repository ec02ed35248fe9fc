#include "game/level/logic/BoardHooks.h"

#include <array>
#include <map>
#include <string_view>

namespace {

std::multimap<std::string_view, void (*)()>& HooksOf(BoardStep step) {
    static std::array<std::multimap<std::string_view, void (*)()>, size_t(BoardStep::Count)> hooks;
    return hooks.at(size_t(step));
}

}

bool BoardHooks::Add(BoardStep step, const char* name, void (*hook)()) {
    HooksOf(step).emplace(name, hook);
    return true;
}

void BoardHooks::Run(BoardStep step) {
    for (const auto& [name, hook] : HooksOf(step)) hook();
}
