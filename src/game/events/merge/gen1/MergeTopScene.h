// The scene above the first two merge boards: characters and things that come in as the player reaches higher
// item levels, one theme's scene at a time. What it does at each new level is a list of steps, by generation, theme
// and level (MergeTopSequences.cpp); the board plays them after the new item's picture has flown in, and lays the
// scene out from the steps of its set-up when it opens. Each theme's template holds the same named parts.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/kinds/ActivityType.h"

#include <string>
#include <vector>

class Image;
class Node;
class Skeleton;

namespace MergeTop {

// The named parts of a scene. `Weather` is the board's own first-level weather; `Picture` the flying new item.
enum class Part : uint8_t {
    Spine1,
    Spine2,
    Spine3,
    Spine4,
    Spine5,
    Spine6,
    PropEff1,
    PropEff2,
    PropEff3,
    PropEff4,
    PropEff5,
    PropEff6,
    PropEff7,
    PropEff8,
    PropEff9,
    PropEff10,
    PropMoveEff,
    PropMoveEff1,
    PropMoveEff2,
    PropMoveEff3,
    PropMoveEff4,
    Sparkling,
    SparklingBig,
    ChangeNew,
    ChangeNewBg,
    TopOld,
    TopNew,
    TopOldImg,
    TopNewImg,
    Weather,
    Picture,
};

enum class Op : uint8_t {
    Wait, // `seconds`
    Show, // an effect that shows again starts again
    Hide,
    Place,         // shown at the landing place
    MoveHere,      // to the landing place, not shown
    MoveToFirst,   // to the first level's landing place, not shown
    Restart,       // back to its set-up, then `a` once and `b` looping (no `b`: `a` once and nothing after)
    Play,          // the same without going back to its set-up
    Queue,         // after what it plays: `a` once, then `b` looping
    Loop,          // `a` looping, at once
    Renew,         // back to its set-up, still shown
    Reset,         // hidden, and back to its set-up
    Sound,         // `a`
    DelayedSound,  // `a` after `seconds`, unless the board is gone
    StopSound,     // a looping `a`
    Fade,          // alpha to `value` over `seconds` after `delay`; a part without an alpha is skipped
    SetAlpha,      // alpha `value` at once
    Grow,          // from nothing to full size and alpha over `seconds`
    Sink,          // its clips stop and it slides to the height `value` over `seconds`
    ToBack,        // drawn behind its siblings
    SiblingIndex,  // `value`
    RemovePicture, // the flying picture is gone
    FadePicture,   // its alpha to 0 over 0.2 s
    BlowPicture,   // its alpha to 0 and its size to five times, over 0.5 s
    Swap,          // the scene after the top level fades in over 1.2 s, the one before out
    Advance,       // the strip of levels fills to the new level
    MoodSound,     // generation 2: the main character's next open mouth says how it feels
};

struct Step {
    Op op = Op::Wait;
    Part part = Part::Picture;
    std::string a, b;
    float seconds = 0;
    float value = 0;
    float delay = 0;
    Part when = Part::Picture; // another part: the step runs only where the scene has that part
};
using Steps = std::vector<Step>;

// What the scene looks like at `level`, as steps without waits: for the board's opening.
Steps SetUp(int generation, ActivityTheme theme, int level);
// What happens as the picture lands (generation 1, below the top level), before the level's own steps.
Steps Arrival(int generation, ActivityTheme theme, int level);
// A new level below the top; the board's finish follows.
Steps NewLevel(int generation, ActivityTheme theme, int level);
// The top level reached for the first time, after the picture has gone; the board's top finish follows.
Steps TopLevel(int generation, ActivityTheme theme);
// Whether the flight eases in rather than in and out.
bool FliesEasingIn(ActivityTheme theme);

} // namespace MergeTop

// A theme's scene: its parts by the names the steps use, and where each level's picture lands.
class MergeTopScene final : public Component {
public:
    Ref<Skeleton> spine1, spine2, spine3, spine4, spine5, spine6;
    Ref<Node> propEff1, propEff2, propEff3, propEff4, propEff5, propEff6, propEff7, propEff8, propEff9, propEff10;
    Ref<Node> propMoveEff, propMoveEff1, propMoveEff2, propMoveEff3, propMoveEff4;
    Ref<Node> sparklingEff, sparklingBigEff, changeNewEff, changeNewBgEff;
    Ref<Node> topOld, topNew;
    Ref<Image> topOldImg, topNewImg;
    std::vector<Ref<Node>> effPosList; // entry L - 1 is where level L's picture lands

    // The node of a part, or null where this theme has none.
    Ref<Node> NodeOf(MergeTop::Part part) const;
    Ref<Skeleton> SkeletonOf(MergeTop::Part part) const;
    Ref<Node> LandingPlace(int level) const;

private:
    COMPONENT(MergeTopScene, Component);
};
