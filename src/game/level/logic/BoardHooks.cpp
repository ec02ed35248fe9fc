/*
 * Keeps a list of functions for each board step and runs them in the order of a fixed table of
 * names, not in the order in which they were added. BOARD_HOOK calls Add while static objects are
 * being initialised, so the table and the lists are built on first use. Run walks a list that is
 * already sorted, and Unplaced compares table and lists in both directions.
 */
#include "game/level/logic/BoardHooks.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

struct StepHook {
    std::string_view name;
    void (*run)();
};

// The order in which the hooks of a step run, whatever their functions are called: the magic boxes stand before the
// conveyors that run past them, the blinds before the cloths, and the bears are dealt before the dogs and the hens.
const std::array<std::vector<std::string_view>, size_t(BoardStep::Count)>& Order() {
    static const std::array<std::vector<std::string_view>, size_t(BoardStep::Count)> order = [] {
        std::array<std::vector<std::string_view>, size_t(BoardStep::Count)> steps;
        using enum BoardStep;
        steps[size_t(Preload)] = {"PreloadConveyor", "PreloadMagicBox", "PreloadPieces"};
        steps[size_t(Cells)] = {"ForgetBookedCakes", "ForgetBoosterInput", "HearSowers", "ResetPropellersForBoard",
                                "StartSnowCannons"};
        steps[size_t(Terrain)] = {"InitMagicBox", "InitConveyor"};
        steps[size_t(AreaSky)] = {"InitBlinds", "InitPicnicCloth"};
        steps[size_t(AreaGround)] = {"InitOrigami"};
        steps[size_t(BeforeElements)] = {"RefreshAllDuckGroup"};
        steps[size_t(HiddenContents)] = {"SetBear", "DealDogs", "ApplyPairId"};
        steps[size_t(Joins)] = {"DrawLines", "RefreshAllToyConveyorBelt"};
        steps[size_t(Frame)] = {"ReviewEveryFrame"};
        steps[size_t(AfterMove)] = {"ChangeAllNeonLightColors"};
        steps[size_t(Dispose)] = {"ClearPlaneMarks", "DisposeBelts", "DisposeDuckGroups", "StopHearingGlass",
                                  "StopHearingSowers"};
        return steps;
    }();
    return order;
}

// The index of the name in its step's order. A name that is not listed gets the size of the order:
// in AreaSky, InitBlinds is 0, InitPicnicCloth is 1 and an unlisted name is 2, behind both.
size_t PlaceOf(BoardStep step, std::string_view name) {
    const std::vector<std::string_view>& order = Order().at(size_t(step));
    return size_t(std::ranges::find(order, name) - order.begin());
}

// A static inside the function, because the order of initialisation across source files is not
// fixed: a list at namespace scope might not exist yet when the first hook is added.
std::vector<StepHook>& HooksOf(BoardStep step) {
    static std::array<std::vector<StepHook>, size_t(BoardStep::Count)> hooks;
    return hooks.at(size_t(step));
}

}

bool BoardHooks::Add(BoardStep step, const char* name, void (*hook)()) {
    std::vector<StepHook>& hooks = HooksOf(step);
    const auto place = [step](const StepHook& each) { return PlaceOf(step, each.name); };
    // Keeps the list sorted by place at each insertion. InitBlinds added after InitPicnicCloth
    // still goes in front of it; hooks of equal place, such as two unlisted ones, stay in the
    // order of adding.
    hooks.insert(std::ranges::upper_bound(hooks, PlaceOf(step, name), {}, place), {name, hook});
    // The value carries no result; it gives the constant in BOARD_HOOK something to be initialised
    // with.
    return true;
}

void BoardHooks::Run(BoardStep step) {
    for (const StepHook& hook : HooksOf(step)) hook.run();
}

std::vector<std::string> BoardHooks::Unplaced() {
    std::vector<std::string> found;
    for (size_t step = 0; step < size_t(BoardStep::Count); ++step) {
        // First the hooks that were added but have no place, then the names in the table that no
        // hook was added for.
        for (const StepHook& hook : HooksOf(BoardStep(step)))
            if (PlaceOf(BoardStep(step), hook.name) == Order()[step].size()) found.emplace_back(hook.name);
        for (const std::string_view name : Order()[step])
            if (std::ranges::find(HooksOf(BoardStep(step)), name, &StepHook::name) == HooksOf(BoardStep(step)).end())
                found.emplace_back(name);
    }
    return found;
}

std::vector<std::string_view> BoardHooks::NamesOf(BoardStep step) {
    std::vector<std::string_view> names;
    for (const StepHook& hook : HooksOf(step)) names.push_back(hook.name);
    return names;
}
