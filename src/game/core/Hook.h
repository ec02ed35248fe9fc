// A call from the foundation (core, ui, config, player, resources) up into a feature, which the foundation may not
// name. The foundation declares the hook among the others in FeatureHooks.h and calls it where it called the feature;
// the feature sets it from its own folder, once, at start-up:
//
//     // game/core/FeatureHooks.h
//     HOOK(SoundHooks, boardHidden, bool());
//     // game/level/logic/LevelLogic.cpp
//     HOOK_SET(SoundHooks::boardHidden, [] { return LevelLogic::Instance() && LevelLogic::Instance()->isChessHided; });
//
// Calling a hook that nothing set abandons the caller (Fail), and a test finds every declared hook set.
#pragma once

#include "engine/core/Fault.h"

#include <utility>
#include <vector>

class HookBase {
public:
    constexpr explicit HookBase(const char* name) : name(name) {}
    HookBase(const HookBase&) = delete;
    HookBase& operator=(const HookBase&) = delete;

    const char* const name;
    bool IsSet() const { return isSet; }

protected:
    bool isSet = false;
};

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> : public HookBase {
public:
    using Function = R (*)(Args...);
    constexpr explicit Hook(const char* name) : HookBase(name) {}

    // Through HOOK_SET. A second setter of one hook is a fault, and the first one stays.
    bool Set(Function answer) {
        if (function) {
            Fault("The hook {0} is set twice", name);
            return false;
        }
        function = answer;
        isSet = answer != nullptr;
        return isSet;
    }

    R operator()(Args... args) const {
        if (!function) Fail("Nothing answers the hook {0}", name);
        return function(std::forward<Args>(args)...);
    }

private:
    Function function = nullptr;
};

namespace Hooks {

// Every hook that HOOK declared, for the test that finds each one set.
bool List(HookBase& hook);
const std::vector<HookBase*>& All();

}

// Declares the hook NAME in the namespace AREA. The object is constant-initialised, so a feature may set it before the
// dynamic initialisation of the file that calls it.
#define HOOK(area, name, ...)                                                                                          \
    namespace area {                                                                                                   \
    inline constinit Hook<__VA_ARGS__> name{#area "::" #name};                                                         \
    inline const bool name##IsListed = Hooks::List(name);                                                              \
    }

#define HOOK_JOIN2(a, b) a##b
#define HOOK_JOIN(a, b) HOOK_JOIN2(a, b)
// At namespace scope in the feature's folder: what the hook does.
#define HOOK_SET(hook, ...)                                                                                            \
    [[maybe_unused]] static const bool HOOK_JOIN(hookIsSet, __COUNTER__) = (hook).Set(__VA_ARGS__)
