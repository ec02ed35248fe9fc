// How a kind of element joins in the build and the life of a board without the board knowing the kind:
//
//     static void InitBlinds() { ... }
//     BOARD_HOOK(AreaSky, InitBlinds);
//
// A hook reaches the level through ILevelLogic::Instance(). Those of one step run in the order that BoardHooks.cpp
// gives them, which names every hook.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// In the order in which they come. Those marked "new" are skipped when a saved board is resumed.
enum class BoardStep {
    Preload,        // ask the pools for what the level needs beyond its elements' own templates
    Cells,          // the cells exist and are empty: forget the board before
    Terrain,        // magic boxes and conveyors
    AreaSky,        // new: skies of several cells, before those of one
    AreaGround,     // new: grounds of several cells, and lines on the ground
    BeforeElements, // all grounds and skies stand
    HiddenContents, // new: every element stands; deal out what is hidden in them
    Joins,          // draw what joins neighbours of a kind
    Frame,          // every frame, after input and before anything falls; must not allocate
    AfterMove,      // a moment after each move, when its first match has cleared
    Dispose,        // the board is ending, and its cells have gone
    Count,
};

namespace BoardHooks {

bool Add(BoardStep step, const char* name, void (*hook)());
void Run(BoardStep step);
// The hooks that the order leaves out, and those it names that are not there.
std::vector<std::string> Unplaced();
// In the order in which they run.
std::vector<std::string_view> NamesOf(BoardStep step);

}

// At namespace scope in a source file.
#define BOARD_HOOK(step, function)                                                                                     \
    [[maybe_unused]] static const bool function##IsABoardHook = BoardHooks::Add(BoardStep::step, #function, function)
