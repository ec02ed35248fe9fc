/*
 * The list is built on first use, so static initialisers in any file can add to it.
 */
#include "game/core/Hook.h"

namespace {

std::vector<HookBase*>& Listed() {
    static std::vector<HookBase*> hooks;
    return hooks;
}

}

bool Hooks::List(HookBase& hook) {
    Listed().push_back(&hook);
    return true;
}

const std::vector<HookBase*>& Hooks::All() { return Listed(); }
