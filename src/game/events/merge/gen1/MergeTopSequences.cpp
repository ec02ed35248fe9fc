// What the scene above the first two boards does at each new level, theme by theme. The steps are played by the
// board (MergeViewTopScene.cpp); the parts they name are those of the theme's scene template.
// It stays whole: one table of steps written in the small vocabulary of steps at its top, which both boards use.
#include "game/events/merge/gen1/MergeTopScene.h"

#include <string>

namespace MergeTop {

namespace {

using P = Part;
using Th = ActivityTheme;

// These helpers fill in just the fields their op uses and leave the rest at the defaults of Step.
// Designated initializers must follow the order in which Step declares its fields, so reordering
// that struct means reordering the initializers here too.
Step Wait(float seconds) { return {.op = Op::Wait, .seconds = seconds}; }
Step Show(P part) { return {.op = Op::Show, .part = part}; }
Step Hide(P part) { return {.op = Op::Hide, .part = part}; }
Step Place(P part) { return {.op = Op::Place, .part = part}; }
Step MoveHere(P part) { return {.op = Op::MoveHere, .part = part}; }
// The second clip may be left out, as for clips that play once and lead nowhere, such as
// "disappear" on Spine3 in HalloweenLevel. Strings are taken by value and moved in, so callers can
// pass literals or names built by N() alike.
Step Restart(P part, std::string once, std::string looped = {}) {
    return {.op = Op::Restart, .part = part, .a = std::move(once), .b = std::move(looped)};
}
Step Plays(P part, std::string once, std::string looped = {}) {
    return {.op = Op::Play, .part = part, .a = std::move(once), .b = std::move(looped)};
}
Step Loop(P part, std::string clip) { return {.op = Op::Loop, .part = part, .a = std::move(clip)}; }
Step Renew(P part) { return {.op = Op::Renew, .part = part}; }
Step Reset(P part) { return {.op = Op::Reset, .part = part}; }
Step Sound(std::string name) { return {.op = Op::Sound, .a = std::move(name)}; }
// The delay travels inside the sound step, so the list needs no Wait for it and the steps after it
// are not pushed back. That suits a sound that belongs late in a clip which is the last thing in a
// list.
Step Later(std::string name, float seconds) {
    return {.op = Op::DelayedSound, .a = std::move(name), .seconds = seconds};
}
Step StopSound(std::string name) { return {.op = Op::StopSound, .a = std::move(name)}; }
// Mind the argument order: target first, then duration, then delay. Fade(P::Spine3, 0, 0.3f, 1.8f)
// means to 0, over 0.3 seconds, starting after 1.8. Lists that hide the part afterwards put a Wait
// as long as the fade between the two, so the two numbers must change together.
Step Fade(P part, float to, float seconds, float delay = 0) {
    return {.op = Op::Fade, .part = part, .seconds = seconds, .value = to, .delay = delay};
}
Step Alpha(P part, float value) { return {.op = Op::SetAlpha, .part = part, .value = value}; }
Step Remove() { return {.op = Op::RemovePicture}; }
Step FadeOut() { return {.op = Op::FadePicture}; }
Step Blow() { return {.op = Op::BlowPicture}; }
Step Swap() { return {.op = Op::Swap}; }
Step Advance() { return {.op = Op::Advance}; }

// Builds numbered clip names: N("active", 7) gives "active7". The number is not checked, so a
// caller has to keep it within the clips the figure has; zero would simply give "idle0".
std::string N(std::string_view stem, int number) { return std::string(stem) + std::to_string(number); }

// Takes the left list by value, so a named opening such as `steps` or `start` is copied and can
// serve several cases unchanged, while a temporary is moved in. The order of the operands is the
// order of play.
Steps operator+(Steps first, const Steps& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// A part shown exactly when `shown`.
Step ShownIf(P part, bool shown) { return shown ? Show(part) : Hide(part); }

// The usual opening of a level's steps: the picture fades out where it landed.
Steps FadedAway() { return {FadeOut(), Wait(0.2f), Remove()}; }
// The quicker opening: no fade, just a tenth of a second before the picture is removed. It and
// FadedAway() both end in Remove(), so a level built on either must not remove the picture again.
Steps TakenAway() { return {Wait(0.1f), Remove()}; }

// One frame at thirty a second, for timings counted in frames: 17 * kFrame is about 0.57 seconds.
// Some other waits are written as sixtieths instead, so 23.0f / 60 is not 23 of these frames.
constexpr float kFrame = 1.0f / 30;

// --- Generation 1. ---

Steps HalloweenLevel(int level) {
    // Clips on Spine1 are numbered one below the level: level 2 plays active1 and settles in
    // idle1, level 10 plays active9 and settles in idle9. Gen1SetUp relies on the same shift when
    // it loops idle(l - 1). Levels outside 2 to 10 get an empty list, which does not even remove
    // the picture.
    switch (level) {
    // Spine3 comes in about 1.27 seconds after the brush starts (0.1 + 0.45 + 0.55 + 1/6). There
    // is no Show for it because the set-up of level 1 has already shown it. The two-second fade of
    // PropEff1 is longer than the 0.6 seconds left in the list.
    case 2:
        return TakenAway() + Steps{Restart(P::Spine1, "active1", "idle1"),
                                   Sound("MainScene/Brush_Bristles"),
                                   Wait(0.1f),
                                   Show(P::PropEff1),
                                   Wait(0.45f),
                                   Sound("MainScene/Brush_Bristles"),
                                   Wait(0.55f),
                                   Sound("MainScene/Brush_Bristles"),
                                   Wait(1.0f / 6),
                                   Fade(P::PropEff1, 0, 2),
                                   Restart(P::Spine3, "appear", "idle"),
                                   Sound("MainScene/Halloween_Worm_Appear"),
                                   Wait(0.6f)};
    // Each cut is a pair, an effect and its sound, and the waits between them are uneven to follow
    // the single clip running on Spine1. Changing one wait moves each cut after it.
    case 3:
        return TakenAway() + Steps{Restart(P::Spine1, "active2", "idle2"),    Wait(kFrame),      Show(P::PropMoveEff1),
                                   Sound("MainScene/Halloween_Scissors_Cut"), Wait(17 * kFrame), Show(P::PropMoveEff2),
                                   Sound("MainScene/Halloween_Scissors_Cut"), Wait(0.8f),        Show(P::PropMoveEff3),
                                   Sound("MainScene/Halloween_Scissors_Cut"), Wait(17 * kFrame)};
    // Played on Spine3 alone. The Hide comes 2.8 seconds after "disappear" starts (0.3 + 2.5), so
    // the clip has time to be seen, and it leaves the part as Gen1SetUp has it from level 4 on.
    case 4:
        return TakenAway() + Steps{Restart(P::Spine3, "disappear"), Wait(0.3f), Sound("MainScene/Halloween_Worm_Clip"),
                                   Wait(2.5f), Hide(P::Spine3)};
    case 5:
        return TakenAway() + Steps{Restart(P::Spine1, "active4", "idle4"), Wait(0.4f),
                                   Sound("MainScene/Halloween_Pare_Top"), Wait(0.7f)};
    case 6:
        return TakenAway() + Steps{Restart(P::Spine1, "active5", "idle5"),     Wait(0.27f),
                                   Sound("MainScene/Halloween_Spoon_Stir"),    Wait(0.36f),
                                   Sound("MainScene/Halloween_Spoon_Stir"),    Wait(0.36f),
                                   Sound("MainScene/Halloween_Spoon_Stir"),    Wait(0.15f),
                                   Sound("MainScene/Halloween_Spoon_Digging"), Wait(0.96f)};
    case 7:
        return TakenAway() + Steps{Restart(P::Spine1, "active6", "idle6"),      Wait(0.3f),
                                   Sound("MainScene/Halloween_Painting_Brush"), Wait(0.5f),
                                   Sound("MainScene/Halloween_Painting_Brush"), Wait(0.5f),
                                   Sound("MainScene/Halloween_Painting_Brush"), Wait(1.7f)};
    // PropEff3 comes in 1.5 seconds after the clip starts (0.4 + 0.4 + 0.7), together with the
    // fourth stroke, and is hidden again 1.2 seconds later. The set-up does not touch this part,
    // so the Hide here is what takes it off the scene.
    case 8:
        return TakenAway() + Steps{Restart(P::Spine1, "active7", "idle7"),
                                   Sound("MainScene/Halloween_Carving_Knife"),
                                   Wait(0.4f),
                                   Sound("MainScene/Halloween_Carving_Knife"),
                                   Wait(0.4f),
                                   Sound("MainScene/Halloween_Carving_Knife"),
                                   Wait(0.7f),
                                   Show(P::PropEff3),
                                   Sound("MainScene/Halloween_Carving_Knife"),
                                   Wait(1.2f),
                                   Hide(P::PropEff3)};
    case 9:
        return FadedAway() + Steps{Restart(P::Spine1, "active8", "idle8"), Show(P::PropEff4),
                                   Sound("MainScene/Halloween_Light_Up"), Wait(1.2f)};
    case 10:
        return FadedAway() +
               Steps{Restart(P::Spine1, "active9", "idle9"), Sound("MainScene/Halloween_Items_Appear"), Wait(2.5f)};
    default: return {};
    }
}

// Here `start` is the answer for levels that have no steps of their own, so the picture is still
// faded and removed, unlike in HalloweenLevel, where such levels get an empty list.
Steps ThanksgivingLevel(int level) {
    const Steps start = FadedAway();
    // The four who come to the table, one a level.
    const auto arrives = [&](P who, std::string sound) {
        // The sound is made first as a separate step so that its `when` can be set; the Sound()
        // helper has no argument for it.
        Step said = Sound(std::move(sound));
        said.when = who; // the boy's place may stand empty
        // The effect is placed 0.2 seconds ahead of the figure, so the figure appears inside it.
        // Show has to come before Plays, because Gen1SetUp keeps the figure hidden until the level
        // that brings it.
        return start + Steps{Place(P::PropMoveEff), Wait(0.2f), Show(who), Plays(who, "active", "idle"), said};
    };
    switch (level) {
    case 2: return arrives(P::Spine1, "MainScene/Thanksgiving_Girl_Appear");
    case 3: return arrives(P::Spine3, "MainScene/Thanksgiving_Girl2_Appear");
    case 4: return arrives(P::Spine5, "MainScene/Thanksgiving_Boy_Appear");
    case 5: return arrives(P::Spine2, "MainScene/Thanksgiving_Dog_Appear");
    default:
        // Levels 6 to 10 change only the loop on Spine4: level 6 gives idle1 and level 10 gives
        // idle5. Gen1Top goes on with idle6, and Gen1SetUp uses the same level - 5, so the three
        // must stay in step.
        if (level < 6 || level > 10) return start;
        return start + Steps{Place(P::PropMoveEff1), Wait(0.1f), Loop(P::Spine4, N("idle", level - 5)),
                             Sound("MainScene/Area_Particle")};
    }
}

// The snowman and its friends; the second board adds a house at level 7 and takes the rest one level up.
Steps ChristmasLevel(int level, bool withHouse) {
    // Maps the house version onto the numbering without it: level 8 becomes step 7 and level 11
    // becomes step 10. Levels up to 7 keep their number, and without the house nothing shifts.
    const int step = withHouse && level > 7 ? level - 1 : level;
    // Tests the level and not the step, which is why there are two ranges. They cover the same
    // three events: levels 8 to 10 with the house are steps 7 to 9, the same as levels 7 to 9
    // without it.
    const bool far = withHouse ? level >= 8 && level <= 10 : level >= 7 && level <= 9;
    Steps steps = FadedAway() + Steps{Place(far ? P::PropMoveEff1 : P::PropMoveEff), Wait(0.2f)};
    // For clips whose loop is the clip's own name plus "_idle": "Button" is followed by
    // "Button_idle". It reads `steps` by reference, so the common opening has to be complete
    // before it is called. It shows nothing, since Spine5 has been on the scene since level 2.
    const auto snowman = [&](std::string clip, std::string sound) {
        return steps + Steps{Restart(P::Spine5, clip, clip + "_idle"), Sound(std::move(sound))};
    };
    // Must return before the switch: level 7 is not shifted, so it would otherwise fall into step
    // 7 and bring Spine4 and Spine3 a level early.
    if (withHouse && level == 7)
        return steps + Steps{Show(P::Spine2), Restart(P::Spine2, "House", "House_idle"),
                             Sound("MainScene/Christmas_house_appear")};
    switch (step) {
    // Written out rather than passed to snowman() for two reasons: Spine5 still has to be shown,
    // and the looped name is not the clip name plus "_idle". Both kSnowman tables spell that name
    // the same way, and the three have to agree.
    case 2:
        return steps + Steps{Show(P::Spine5), Restart(P::Spine5, "SnowBall", "SnowBall_dile"),
                             Sound("MainScene/Christmas_Snowball_Appear")};
    case 3: return snowman("Button", "MainScene/Christmas_Eye_Appear");
    case 4: return snowman("Nose", "MainScene/Christmas_Nose_Appear");
    case 5: return snowman("Hat", "MainScene/Christmas_Hat_Appear");
    case 6: return snowman("Gloves", "MainScene/Christmas_Scarf_Appear");
    // Two figures come at once but share one sound, about 1.43 seconds in (43 / 30). The list ends
    // there, with no Wait for the sound.
    case 7:
        return steps + Steps{Show(P::Spine4), Show(P::Spine3), Later("MainScene/Christmas_Girl_Appear", 43 * kFrame)};
    case 8: return steps + Steps{Show(P::Spine1), Later("MainScene/Christmas_Dog_Appear", 53 * kFrame)};
    case 9: return snowman("Tree", "MainScene/Christmas_Tree_Appear");
    case 10: return snowman("Gift", "MainScene/Christmas_Gift_Appear");
    default: return steps;
    }
}

// Spine4 is used for four levels, 2, 3, 8 and 9, each replacing the clip of the one before; the
// other figures come once each. Levels without a case still get the opening with its effect.
Steps ValentineLevel(int level) {
    // Levels 4 and 5 bring Spine2 and Spine1, and for these two the effect placed is PropMoveEff1
    // instead of the usual PropMoveEff.
    const bool far = level == 4 || level == 5;
    const Steps steps = FadedAway() + Steps{Place(far ? P::PropMoveEff1 : P::PropMoveEff), Wait(0.2f)};
    // The last argument may be any step, not just a sound. Level 8 makes use of that and hands
    // over a Plays for Spine1.
    const auto comes = [&](P who, std::string once, std::string looped, Step sound) {
        return steps + Steps{Show(who), Restart(who, std::move(once), std::move(looped)), std::move(sound)};
    };
    switch (level) {
    case 2: return comes(P::Spine4, "Plate", "Plate_idle", Sound("MainScene/Valentine_Day_Diningt_Plate_Appear"));
    case 3: return comes(P::Spine4, "Cake", "Cake_idle", Sound("MainScene/Valentine_Day_Cake_Appear"));
    case 4: return comes(P::Spine2, "active", "idle", Later("MainScene/Valentine_Day_Woman_Appear", 0.5f));
    case 5: return comes(P::Spine1, "active", "idle", Later("MainScene/Valentine_Day_Man_Appear", 0.5f));
    case 6: return comes(P::Spine6, "active", "idle", Sound("MainScene/Valentine_Day_Candle_Appear"));
    case 7: return comes(P::Spine5, "active", "idle", Sound("MainScene/Valentine_Day_Flower_Appear"));
    // Nothing waits between the wine on Spine4 and the two raised glasses, so all three start
    // together, with the cheers 0.55 seconds later. Gen1Top repeats the same pair and the same
    // delay; a retimed "raiseglass" clip needs both places changed.
    case 8:
        return comes(P::Spine4, "wine", "wine_idle", Plays(P::Spine1, "raiseglass", "idle")) +
               Steps{Plays(P::Spine2, "raiseglass", "idle"), Sound("MainScene/Valentine_Day_Wine_Appear"),
                     Later("MainScene/Valentine_Day_Cheers", 0.55f)};
    case 9: return comes(P::Spine4, "Gift", "Gift_idle", Sound("MainScene/Valentine_Day_Gift_Appear"));
    case 10: return comes(P::Spine3, "active", "idle", Sound("MainScene/Valentine_Day_Balloon_Appear"));
    default: return steps;
    }
}

Steps EasterLevel(int level) {
    // The helper's tool acts once while the main figure works.
    const auto works = [](int k, std::string mainIdle) {
        // Both figures play the same clip number, but the main one settles in an idle numbered one
        // higher: works(2, "idle3") belongs to level 3. That keeps the idle equal to the level,
        // which is what Gen1SetUp loops. The helper on Spine2 gets no looped clip.
        return Steps{Restart(P::Spine2, N("active", k)), Plays(P::Spine1, N("active", k), std::move(mainIdle))};
    };
    switch (level) {
    // Follows the order of WeatherClears but starts Spine1 in the middle, so the figure is already
    // moving while the weather fades. The one-second Wait matches the one-second Fade; hiding the
    // weather any sooner would cut the fade short.
    case 2:
        return {Blow(),
                Wait(0.5f),
                Remove(),
                Fade(P::Weather, 0, 1),
                Restart(P::Spine1, "active1", "idle2"),
                Wait(1),
                Hide(P::Weather),
                StopSound("MainScene/SFX_Thunderstorm")};
    // The four cuts fall about 0.13, 0.57, 0.97 and 1.3 seconds after the clips start (frames 4,
    // 17, 29 and 39), each with its own effect. Since waits add up, a change to one moves the cuts
    // that follow.
    case 3:
        return TakenAway() + works(2, "idle3") +
               Steps{Wait(4 * kFrame),  Show(P::PropMoveEff1), Sound("MainScene/Halloween_Scissors_Cut"),
                     Wait(13 * kFrame), Show(P::PropMoveEff2), Sound("MainScene/Halloween_Scissors_Cut"),
                     Wait(0.4f),        Show(P::PropMoveEff3), Sound("MainScene/Halloween_Scissors_Cut"),
                     Wait(10 * kFrame), Show(P::PropMoveEff4), Sound("MainScene/Halloween_Scissors_Cut")};
    case 4:
        return TakenAway() + works(3, "idle4") +
               Steps{Show(P::PropEff3), Sound("MainScene/Easter_Sweep_floor"), Wait(44 * kFrame)};
    // PropEff8 belongs to the levels before this one: Gen1SetUp shows it while the level is below
    // 5. Hiding it last, 46 frames in (5 + 25 + 16), leaves the scene as that set-up would build
    // it.
    case 5:
        return TakenAway() + works(4, "idle5") +
               Steps{Wait(5 * kFrame),
                     Show(P::PropEff4),
                     Sound("MainScene/Easter_Water"),
                     Wait(25 * kFrame),
                     Sound("MainScene/Easter_Lawn_Appear"),
                     Wait(16 * kFrame),
                     Show(P::PropEff5),
                     Hide(P::PropEff8)};
    // Nothing comes from Spine2 here or at levels 8 and 9, so Spine1 is played directly instead of
    // through works(). The idle is still numbered like the level.
    case 6:
        return FadedAway() + Steps{Place(P::PropMoveEff), Plays(P::Spine1, "active5", "idle6"), Wait(10 * kFrame),
                                   Sound("MainScene/Easter_Basket_Appear"), Wait(50 * kFrame)};
    case 7:
        return TakenAway() + works(6, "idle7") +
               Steps{Wait(8 * kFrame),  Show(P::PropEff6), Sound("MainScene/Easter_Spread_Manure"),
                     Wait(32 * kFrame), Show(P::PropEff7), Sound("MainScene/Easter_Fower"),
                     Wait(5 * kFrame),  Wait(0.5f)};
    case 8:
        return FadedAway() + Steps{Place(P::PropMoveEff), Plays(P::Spine1, "active7", "idle8"),
                                   Sound("MainScene/Easter_Egg_Appear"), Wait(1.4f)};
    // Two figures play active8 but settle in different loops: Spine3 in idle8, Spine1 in idle9.
    // Gen1SetUp shows Spine3 from this level on and loops the same two names.
    case 9:
        return FadedAway() + Steps{Place(P::PropMoveEff),
                                   Show(P::Spine3),
                                   Restart(P::Spine3, "active8", "idle8"),
                                   Plays(P::Spine1, "active8", "idle9"),
                                   Sound("MainScene/Easter_Bunny_Appear"),
                                   Wait(1.7f)};
    case 10:
        return TakenAway() + works(9, "idle10") + Steps{Sound("MainScene/Easter_Painting_Brush_Appear"), Wait(1.1f)};
    default: return {};
    }
}

// The plain garden: the gardener's helper brings a tool for some levels, and is put away after.
Steps GardenLevel(int level) {
    // In this theme both clip numbers equal the level, so level 4 plays active4 and settles in
    // idle4. Halloween and the second board's themes use level - 1 instead; do not copy clip
    // numbers between them.
    const auto acts = [level] { return Plays(P::Spine1, N("active", level), N("idle", level)); };
    switch (level) {
    case 2:
    case 3:
        // MoveHere is followed by a separate Show 0.4 seconds later, so the effect is in position
        // first and seen afterwards. Lists that use Place have no such Show.
        return FadedAway() + Steps{acts(), MoveHere(P::PropMoveEff), Wait(0.4f), Show(P::PropMoveEff),
                                   Sound("MainScene/Area_Particle")};
    case 4:
        // The tool on Spine4 works for two seconds before Spine1 reacts. Levels 4, 5, 6 and 8 each
        // show Spine4 at the start and end with Reset on it, so that the next level using it
        // starts from a known state.
        return TakenAway() +
               Steps{Show(P::Spine4), Plays(P::Spine4, "active_eyedrop"), Wait(2), acts(), Reset(P::Spine4)};
    case 5:
        // The effect is positioned at the start but shown only about 2.47 seconds later (1.67 +
        // 0.8), when Spine1 has already been acting for 0.8 seconds.
        return TakenAway() + Steps{Show(P::Spine4),
                                   Plays(P::Spine4, "active_ointment"),
                                   {.op = Op::MoveToFirst, .part = P::PropMoveEff},
                                   Wait(1.67f),
                                   acts(),
                                   Wait(0.8f),
                                   Show(P::PropMoveEff),
                                   Sound("MainScene/Area_Particle"),
                                   Reset(P::Spine4)};
    case 6:
        // Spine3 sinks for half a second, and the Wait of the same length lets it finish before
        // active6 begins. Its fade starts 1.8 seconds after that and ends at 2.1, while only 1.2
        // seconds of waits remain in the list, so the fade is still due when the list runs out.
        // Arrival treats level 6 apart for this part.
        return TakenAway() + Steps{Show(P::Spine4),
                                   Plays(P::Spine4, "active_Insecticide"),
                                   Wait(0.5f),
                                   Sound("MainScene/Water_Spray"),
                                   Sound("MainScene/Fly_Flies"),
                                   Show(P::PropEff2),
                                   Wait(2),
                                   {.op = Op::Sink, .part = P::Spine3, .seconds = 0.5f, .value = -175},
                                   Wait(0.5f),
                                   Plays(P::Spine3, "active6"),
                                   Fade(P::Spine3, 0, 0.3f, 1.8f),
                                   Wait(0.4f),
                                   acts(),
                                   Wait(0.8f),
                                   Show(P::Sparkling),
                                   Sound("MainScene/Area_Particle2"),
                                   Reset(P::Spine4)};
    case 7:
        return FadedAway() +
               Steps{Place(P::PropMoveEff), Sound("MainScene/Area_Particle"), acts(), Wait(0.7f), Show(P::PropEff3)};
    case 8:
        // Spine4 is moved to the back before its clip starts and given index 2 near the end.
        // Without that SiblingIndex step the changed order would stay with the part after this
        // level. Spine1 reacts after about 2.17 seconds (0.3 + 0.4 + 0.15 + 1.32).
        return TakenAway() + Steps{Show(P::Spine4),
                                   {.op = Op::ToBack, .part = P::Spine4},
                                   Plays(P::Spine4, "active_brush"),
                                   Wait(0.3f),
                                   Sound("MainScene/Brush_Bristles"),
                                   Wait(0.4f),
                                   Show(P::PropEff4),
                                   Wait(0.15f),
                                   Sound("MainScene/Brush_Bristles"),
                                   Wait(1.32f),
                                   acts(),
                                   Wait(0.4f),
                                   Show(P::SparklingBig),
                                   Sound("MainScene/Area_Particle"),
                                   Wait(0.2f),
                                   Show(P::Sparkling),
                                   Sound("MainScene/Area_Particle2"),
                                   {.op = Op::SiblingIndex, .part = P::Spine4, .value = 2},
                                   Reset(P::Spine4)};
    // Uses neither of the usual openings: the picture stays for 7/60 of a second, about 0.12, and
    // is removed just before Spine1 starts its clip and the eating sound.
    case 9:
        return Steps{Wait(7.0f / 60),
                     Remove(),
                     acts(),
                     Sound("MainScene/Eat_Food"),
                     Wait(3.26f),
                     Show(P::SparklingBig),
                     Sound("MainScene/Area_Particle"),
                     Wait(0.2f),
                     Show(P::PropEff5)};
    // The order is turned round here: the effect comes first and Spine1 joins in only after 1.4
    // seconds.
    case 10:
        return FadedAway() + Steps{Show(P::PropEff6),
                                   Wait(1.4f),
                                   acts(),
                                   Wait(0.2f),
                                   Show(P::SparklingBig),
                                   Sound("MainScene/Area_Particle"),
                                   Wait(0.2f),
                                   Show(P::Sparkling),
                                   Sound("MainScene/Area_Particle2")};
    default: return {};
    }
}

// Any theme without a case gets the garden, so a new theme on the first board plays garden clips
// until it is added here, in Gen1Top, in Gen1SetUp and in Arrival.
Steps Gen1NewLevel(Th theme, int level) {
    switch (theme) {
    case Th::Halloween: return HalloweenLevel(level);
    case Th::ThanksgivingDay: return ThanksgivingLevel(level);
    case Th::Christmas: return ChristmasLevel(level, false);
    case Th::ValentineDay: return ValentineLevel(level);
    case Th::Easter: return EasterLevel(level);
    default: return GardenLevel(level);
    }
}

// Shared by both boards, since their last Christmas step is the same. Spine5 is not shown here
// because it has been on the scene since level 2. Its loop, "Atmosphere_idle", is the last entry
// of both kSnowman tables.
Steps ChristmasTop() {
    return {Place(P::PropMoveEff),
            Wait(0.2f),
            Restart(P::Spine5, "Atmosphere", "Atmosphere_idle"),
            Sound("MainScene/Christmas_LightsUp_Appear"),
            Wait(1.9f),
            Show(P::ChangeNewBg),
            Sound("MainScene/Area_Particle"),
            Advance(),
            Wait(3)};
}

// Every list here and in Gen2Top closes with Advance() and then Wait(3). Advance appears in no
// ordinary level's list, so a top list added without it would lack the step that sets the last
// level apart.
Steps Gen1Top(Th theme) {
    switch (theme) {
    // The alpha is set to 0 before the image is shown; in the other order the image would appear
    // at whatever alpha it had before the fade starts. The fade runs to 1 over one second after a
    // third of a second, so it ends well within the closing three seconds.
    case Th::Halloween:
        return {Restart(P::Spine1, "active10", "idle10"),
                Sound("MainScene/Halloween_magic_hat_Appear"),
                Wait(0.1f),
                Alpha(P::TopNewImg, 0),
                Show(P::TopNewImg),
                Fade(P::TopNewImg, 1, 1, 1.0f / 3),
                Show(P::ChangeNewBg),
                Sound("MainScene/Area_Particle2"),
                Advance(),
                Wait(3)};
    // Continues the Spine4 loops of levels 6 to 10 with idle6, the name Gen1SetUp works out for
    // level 11 (11 - 5). Renew comes first, so that Loop acts on the renewed part.
    case Th::ThanksgivingDay:
        return {Place(P::PropMoveEff2),
                Wait(0.2f),
                Renew(P::Spine4),
                Loop(P::Spine4, "idle6"),
                Sound("MainScene/Area_Particle"),
                Wait(0.1f),
                Show(P::ChangeNewBg),
                Advance(),
                Wait(3)};
    case Th::Christmas: return ChristmasTop();
    // The background change is shown before the first Wait, and Advance follows after one second
    // (0.2 + 0.8). The cheers at 0.55 seconds therefore sound before it.
    case Th::ValentineDay:
        return {Plays(P::Spine1, "raiseglass", "idle"),
                Plays(P::Spine2, "raiseglass", "idle"),
                Later("MainScene/Valentine_Day_Cheers", 0.55f),
                Show(P::PropEff6),
                Sound("MainScene/Valentine_Day_Love_Light_Effect1"),
                Show(P::ChangeNewBg),
                Wait(0.2f),
                Sound("MainScene/Valentine_Day_Love_Light_Effect2"),
                Wait(0.8f),
                Advance(),
                Wait(3)};
    // TopNewImg is set to alpha 0 before Swap() is reached, as in each list that uses Swap. Keep
    // the two together: without the Alpha step the new image would enter the swap at whatever
    // alpha it last had.
    case Th::Easter:
        return {Show(P::ChangeNew),
                Wait(0.2f),
                Show(P::ChangeNewBg),
                Plays(P::Spine1, "active10", "idle11"),
                Sound("MainScene/Easter_Handrail_Appear"),
                Alpha(P::TopNewImg, 0),
                Wait(0.6f),
                Swap(),
                Sound("MainScene/Area_Particle2"),
                Advance(),
                Wait(3)};
    // TopNew takes over from TopOld after ChangeNew and ChangeNewBg are up, and the images follow
    // 0.6 seconds later through Swap(). Gen1SetUp shows the finished state for levels above 10:
    // old parts hidden, new ones shown.
    default:
        return {Hide(P::Spine4),
                Show(P::ChangeNew),
                Wait(0.2f),
                Show(P::ChangeNewBg),
                Show(P::TopNew),
                Hide(P::TopOld),
                Plays(P::Spine2, "active", "idle"),
                Alpha(P::TopNewImg, 0),
                Wait(0.6f),
                Swap(),
                Sound("MainScene/Area_Particle2"),
                Advance(),
                Wait(3)};
    }
}

// Builds the scene as it stands at a level, without waits or sounds. Each loop should be the one
// the level's own steps end in, and each ShownIf should agree with the level that brings or
// removes the part. Changing a level's steps therefore usually means changing this too. The last
// level on this board is 11.
Steps Gen1SetUp(Th theme, int level) {
    const int l = level;
    switch (theme) {
    case Th::Halloween: {
        Steps steps{Show(P::TopOld)};
        // Returns before the general line below, which would ask for idle(l - 1), that is idle0 as
        // a plain loop at level 1 and a negative number at level 0.
        if (l <= 1) return steps + Steps{Show(P::Spine3), Loop(P::Spine3, "idle2"), Restart(P::Spine1, "idle0")};
        // Spine3 stands idle at levels 2 and 3 and is gone from level 4, whose own steps make it
        // disappear.
        if (l <= 3)
            steps = steps + Steps{Hide(P::TopNewImg), Show(P::Spine3), Loop(P::Spine3, "idle")};
        else
            steps = steps + Steps{Hide(P::Spine3), ShownIf(P::TopNewImg, l == 11)};
        // At level 11 this gives idle10, the loop in which Gen1Top leaves Spine1.
        return steps + Steps{Loop(P::Spine1, N("idle", l - 1))};
    }
    case Th::ThanksgivingDay: {
        // Each bound is one below the level at which the figure arrives: Spine1 comes at level 2,
        // so it is shown for l > 1, and Spine2 comes at 5, so for l > 4.
        Steps steps{Show(P::TopOld),           Show(P::Spine4),           ShownIf(P::Spine1, l > 1),
                    ShownIf(P::Spine3, l > 2), ShownIf(P::Spine5, l > 3), ShownIf(P::Spine2, l > 4)};
        if (l >= 6) steps.push_back(Loop(P::Spine4, N("idle", l - 5)));
        return steps;
    }
    case Th::Christmas: {
        Steps steps{Show(P::TopOld), ShownIf(P::Spine5, l > 1), ShownIf(P::Spine4, l > 6), ShownIf(P::Spine3, l > 6),
                    ShownIf(P::Spine1, l > 7)};
        // Indexed by level. The first two entries only fill the places of levels 0 and 1, which
        // the l >= 2 test below keeps from being read. "Gloves_idle" stands three times because
        // levels 7 and 8 bring other figures and leave Spine5 as it was at level 6.
        static constexpr const char* kSnowman[] = {"",
                                                   "",
                                                   "SnowBall_dile",
                                                   "Button_idle",
                                                   "Nose_idle",
                                                   "Hat_idle",
                                                   "Gloves_idle",
                                                   "Gloves_idle",
                                                   "Gloves_idle",
                                                   "Tree_idle",
                                                   "Gift_idle",
                                                   "Atmosphere_idle"};
        // The cap at 11 keeps a higher level on the last entry instead of reading past the table.
        if (l >= 2) steps.push_back(Loop(P::Spine5, kSnowman[std::min(l, 11)]));
        return steps;
    }
    case Th::ValentineDay: {
        Steps steps{Show(P::TopOld),           ShownIf(P::Spine4, l > 1),   ShownIf(P::Spine2, l > 3),
                    ShownIf(P::Spine1, l > 4), ShownIf(P::Spine6, l > 5),   ShownIf(P::Spine5, l > 6),
                    ShownIf(P::Spine3, l > 9), ShownIf(P::PropEff1, l > 10)};
        // Spine4 shows only the latest thing it was given, so the tests run from the highest level
        // down: 3 to 7 give the cake, 8 the wine, 9 and above the gift. Testing l >= 3 first would
        // hide the later two.
        if (l >= 9)
            steps.push_back(Loop(P::Spine4, "Gift_idle"));
        else if (l == 8)
            steps.push_back(Loop(P::Spine4, "wine_idle"));
        else if (l >= 3)
            steps.push_back(Loop(P::Spine4, "Cake_idle"));
        else if (l == 2)
            steps.push_back(Loop(P::Spine4, "Plate_idle"));
        // Each number is the first level with that figure and must match the ShownIf bounds above:
        // 4 here goes with l > 3 there. The first entry spells out std::pair so that the type of
        // the list can be deduced; the others take it from there. Renew precedes Loop for each
        // part.
        for (const auto& [part, from] :
             {std::pair{P::Spine2, 4}, {P::Spine1, 5}, {P::Spine6, 6}, {P::Spine5, 7}, {P::Spine3, 10}})
            if (l >= from) steps = steps + Steps{Renew(part), Loop(part, "idle")};
        return steps;
    }
    case Th::Easter: {
        // The rain of the first level is the board's weather, laid on by the board.
        Steps steps{ShownIf(P::PropEff8, l < 5), ShownIf(P::Spine3, l > 8)};
        // This loop is fixed at idle8 however high the level, because Spine3 gets its only clip
        // change at level 9.
        if (l > 8) steps.push_back(Loop(P::Spine3, "idle8"));
        // Above 10 the loop is the fixed name "idle11", where Gen1Top leaves Spine1, and the new
        // image replaces the old one. Up to 10 the idle number is the level itself.
        if (l > 10) return steps + Steps{Hide(P::TopOldImg), Show(P::TopNewImg), Loop(P::Spine1, "idle11")};
        return steps + Steps{Show(P::TopOldImg), Hide(P::TopNewImg), Loop(P::Spine1, N("idle", l))};
    }
    default: {
        // Returns without starting a loop on any figure; only the old and new halves of the scene
        // are switched.
        if (l > 10) return {Hide(P::TopOld), Hide(P::TopOldImg), Show(P::TopNew), Show(P::TopNewImg)};
        Steps steps{Show(P::TopOld), Show(P::TopOldImg), Hide(P::TopNew), Hide(P::TopNewImg)};
        // Only level 1 (or lower) has an opening act: idle0 is started first, then active1 and
        // idle1 are queued on the same figure. The Queue has to come after the Restart, which sets
        // what it follows.
        if (l < 2)
            return steps + Steps{Show(P::Spine3),
                                 Restart(P::Spine1, "idle0"),
                                 {.op = Op::Queue, .part = P::Spine1, .a = "active1", .b = "idle1"}};
        return steps + Steps{ShownIf(P::Spine3, l < 6), Loop(P::Spine1, N("idle", l))};
    }
    }
}

// --- Generation 2. ---

Steps AnniversaryLevel(int level) {
    // The clip number is one below the level, so level 2 plays active1 and level 11 plays
    // active10; Gen2Top follows with active11. The clip is part of the common opening, so a level
    // without a case below still gets it.
    const int k = level - 1;
    Steps steps = FadedAway() + Steps{Place(P::PropMoveEff), Wait(0.2f), Show(P::Spine1),
                                      Restart(P::Spine1, N("active", k), N("idle", k))};
    // The cases add little but sounds and waits, timed against the one clip already running on
    // Spine1. At level 10 the sounds fall at 0.25, 0.6 and about 0.92 seconds, so lengthening the
    // first Wait would delay all the later ones.
    switch (level) {
    case 2: return steps + Steps{Wait(0.5f), Sound("MainScene/Anniversary_Unfold_Tablecloth"), Wait(0.5f)};
    case 3: return steps + Steps{Sound("MainScene/Anniversary_Cake_Embryo_Fall"), Wait(2.0f / 3)};
    case 4:
        return steps + Steps{Sound("MainScene/Anniversary_Jam"), Wait(0.6f), Show(P::PropEff1),
                             Sound("MainScene/Anniversary_Star_luminous_Effect")};
    case 5: return steps + Steps{Sound("MainScene/Anniversary_Milking_Oil"), Wait(4.0f / 3)};
    case 6: return steps + Steps{Wait(1.0f / 3), Sound("MainScene/Anniversary_Sugar_Fall"), Wait(1)};
    case 7: return steps + Steps{Wait(1.0f / 6), Sound("MainScene/Anniversary_Fruit_Fall"), Wait(1)};
    case 8: return steps + Steps{Wait(1.0f / 6), Sound("MainScene/Anniversary_Juice_Cup_Fall"), Wait(2.0f / 3)};
    case 9:
        return steps + Steps{Wait(8 * kFrame), Sound("MainScene/Anniversary_Board_Fall"), Wait(17 * kFrame),
                             Sound("MainScene/Anniversary_Dessert_Appear"), Wait(0.5f)};
    case 10:
        return steps + Steps{Wait(0.25f),
                             Sound("MainScene/Anniversary_Box_Fall"),
                             Wait(0.35f),
                             Sound("MainScene/Anniversary_Dessert_Appear1"),
                             Sound("MainScene/Anniversary_Dining_Plate_Fall"),
                             Wait(19.0f / 60),
                             Sound("MainScene/Anniversary_Dessert_Appear2"),
                             Wait(1.0f / 6)};
    case 11:
        return steps + Steps{Wait(8 * kFrame), Sound("MainScene/Anniversary_Basket_Fall"),
                             Wait(1.0f / 6),   Sound("MainScene/Anniversary_Dessert_Appear3"),
                             Wait(1.0f / 6),   Sound("MainScene/Anniversary_Bowl_Fall"),
                             Wait(7 * kFrame), Sound("MainScene/Anniversary_Sugar_Beans_Fall"),
                             Wait(0.5f)};
    default: return steps;
    }
}

// The rain of the first level clears: the old picture blows away and the weather fades.
Steps WeatherClears(std::string loop) {
    // The order matters: the picture gets half a second to blow away before it is removed, the
    // weather fades for a second while the list waits as long, and only then is it hidden and its
    // looping sound stopped. The sound's name comes from the caller, as it differs by theme.
    return {
        Blow(), Wait(0.5f), Remove(), Fade(P::Weather, 0, 1), Wait(1), Hide(P::Weather), StopSound(std::move(loop))};
}

// Spine1 does not act at every level: 2, 8, 9 and 10 leave its loop alone, so it stays in idle6
// from level 7 until level 11 plays active10. Gen2SetUp spells out these gaps. Levels outside 2 to
// 11 get an empty list.
Steps SummerCampLevel(int level) {
    switch (level) {
    case 2: return WeatherClears("MainScene/SFX_Thunderstorm");
    case 3:
        return TakenAway() +
               Steps{Show(P::Spine2), Restart(P::Spine2, "active"),           Sound("MainScene/SummerCamp_Water_Spray"),
                     Wait(2.5f),      Restart(P::Spine1, "active2", "idle2"), Sound("MainScene/SummerCamp_Rat")};
    case 4:
        return TakenAway() + Steps{Restart(P::Spine1, "active3", "idle3"), Wait(0.75f),
                                   Sound("MainScene/SummerCamp_Trash_Can_Rubbish")};
    case 5:
        // The image change of this theme happens here, not at the top level. TopNewImg is made
        // transparent first, and Swap() comes 1.7 seconds in (0.1 + 1/3 + 19/15). Gen2SetUp
        // switches the images at level 5 to match.
        return Steps{Alpha(P::TopNewImg, 0),
                     Wait(0.1f),
                     Remove(),
                     Restart(P::Spine1, "active4", "idle4"),
                     Wait(1.0f / 3),
                     Show(P::PropEff2),
                     Sound("MainScene/SummerCamp_Sweep"),
                     Wait(19.0f / 15),
                     Swap(),
                     Wait(1.1f),
                     Show(P::PropEff3),
                     Sound("MainScene/Area_Particle2")};
    case 6:
        // Spine1 and Spine3 start active5 together and settle in idle5; the set-up loops the same
        // name on both at level 6. PropEff4 stays on from here, as in the set-up for l > 5.
        return FadedAway() + Steps{Place(P::PropMoveEff),
                                   Sound("MainScene/Area_Particle"),
                                   Wait(0.2f),
                                   Restart(P::Spine1, "active5", "idle5"),
                                   Show(P::Spine3),
                                   Restart(P::Spine3, "active5", "idle5"),
                                   Wait(0.7f),
                                   Sound("MainScene/SummerCamp_Bonfire_Pile"),
                                   Wait(23.0f / 60),
                                   Sound("MainScene/SummerCamp_Wood_Fall"),
                                   Wait(0.25f),
                                   Show(P::PropEff4),
                                   Sound("MainScene/SFX_Fire")};
    case 7:
        return FadedAway() + Steps{Place(P::PropMoveEff2),
                                   Sound("MainScene/Area_Particle"),
                                   Wait(0.2f),
                                   Plays(P::Spine1, "active6", "idle6"),
                                   Wait(1.0f / 3),
                                   Sound("MainScene/SummerCamp_Tent_Appear")};
    case 8:
        // The effect is moved into position at the start but shown about 0.63 seconds later (1/30
        // + 13/60 + 23/60), after the figure has begun its clip.
        return FadedAway() + Steps{MoveHere(P::PropMoveEff1),
                                   Wait(kFrame),
                                   Show(P::Spine4),
                                   Restart(P::Spine4, "active1", "idle1"),
                                   Wait(13.0f / 60),
                                   Sound("MainScene/SummerCamp_Dog_Appear"),
                                   Wait(23.0f / 60),
                                   Show(P::PropMoveEff1),
                                   Sound("MainScene/Area_Particle"),
                                   Wait(8 * kFrame),
                                   Sound("MainScene/Christmas_Dog_Appear")};
    case 9:
    case 10: {
        // Levels 9 and 10 differ only in the figure and its voice, chosen here and in the last
        // step.
        const P who = level == 9 ? P::Spine5 : P::Spine6;
        return FadedAway() +
               Steps{Place(P::PropMoveEff1),
                     Sound("MainScene/Area_Particle"),
                     Wait(0.2f),
                     Show(who),
                     Restart(who, "active1", "idle1"),
                     Wait(1.0f / 3),
                     Sound(level == 9 ? "MainScene/Christmas_Girl_Appear" : "MainScene/Thanksgiving_Boy_Appear")};
    }
    case 11:
        // The figures react in three waves: Spine1, Spine3 and Spine6 at once, Spine5 after 0.3
        // seconds and Spine4 0.2 seconds after that. The five loops named here are those the
        // set-up gives for level 11.
        return FadedAway() + Steps{Plays(P::Spine1, "active10", "idle10"),
                                   Plays(P::Spine3, "active10", "idle10"),
                                   Plays(P::Spine6, "active2", "idle2"),
                                   Sound("MainScene/Area_Particle"),
                                   Show(P::PropEff7),
                                   Wait(0.3f),
                                   Plays(P::Spine5, "active2", "idle2"),
                                   Sound("MainScene/Area_Particle"),
                                   Show(P::PropEff8),
                                   Wait(0.2f),
                                   Plays(P::Spine4, "active2", "idle2"),
                                   Sound("MainScene/Christmas_Dog_Appear"),
                                   Wait(1.0f / 6),
                                   Sound("MainScene/SummerCamp_Fruit_Appear")};
    default: return {};
    }
}

// The cat's farmyard: the cat acts at every level from 3, often with a helper's tool.
Steps FarmyardLevel(int level) {
    // Clip numbers are one below the level, for the cat and the helper alike: at level 4 both
    // Spine2 and Spine1 play active3, and the cat settles in idle3. `acts` is one ready-made step,
    // copied into each list that uses it; level 2 does without it, so the cat remains in idle1.
    const int k = level - 1;
    const Step acts = Plays(P::Spine1, N("active", k), N("idle", k));
    const auto helper = [&](P who) { return Steps{Show(who), Restart(who, N("active", k)), acts}; };
    const Step mood{.op = Op::MoodSound};
    switch (level) {
    case 2: return WeatherClears("MainScene/SFX_Wind");
    case 3:
        return FadedAway() +
               Steps{Place(P::PropMoveEff), Wait(0.2f), mood, acts, Wait(41 * kFrame), Sound("MainScene/Cat_Tweezers")};
    case 4: return TakenAway() + helper(P::Spine2) + Steps{Wait(0.75f), Sound("MainScene/Cat_Sweep_floor")};
    // The cuts come 0.8, 1.27, 1.97 and 2.67 seconds after the clips start. Each has an effect of
    // its own, so four parts are used up in this one level.
    case 5:
        return TakenAway() + helper(P::Spine3) +
               Steps{Wait(0.8f),      Show(P::PropMoveEff1), Sound("MainScene/Halloween_Scissors_Cut"),
                     Wait(7.0f / 15), Show(P::PropMoveEff2), Sound("MainScene/Halloween_Scissors_Cut"),
                     Wait(0.7f),      Show(P::PropMoveEff3), Sound("MainScene/Halloween_Scissors_Cut"),
                     Wait(0.7f),      Show(P::PropMoveEff4), Sound("MainScene/Halloween_Scissors_Cut")};
    case 6: return FadedAway() + Steps{Wait(0.2f), acts, Sound("MainScene/Cat_Rat"), Wait(1.0f / 6), Show(P::PropEff7)};
    case 7: return TakenAway() + helper(P::Spine4) + Steps{Wait(0.5f), Sound("MainScene/Cat_Sawing_Wood")};
    // The fade and the Wait after it are both 19 frames, so PropEff3 is hidden exactly when it has
    // faded out. The set-up shows this part only below level 8.
    case 8:
        return TakenAway() + helper(P::Spine5) + Steps{Wait(0.7f),        Sound("MainScene/Cat_Shoveling_Snow"),
                                                       Wait(16.0f / 15),  Fade(P::PropEff3, 0, 19 * kFrame),
                                                       Wait(19 * kFrame), Hide(P::PropEff3)};
    case 9:
        return TakenAway() + helper(P::Spine6) +
               Steps{Wait(5.0f / 6),
                     Show(P::PropEff5),
                     Sound("MainScene/Water_Spray"),
                     Wait(11 * kFrame),
                     Sound("MainScene/Water_Spray"),
                     Wait(11 * kFrame),
                     Sound("MainScene/Water_Spray")};
    case 10:
        return FadedAway() + Steps{Place(P::PropMoveEff),
                                   Wait(0.2f),
                                   Show(P::PropEff6),
                                   Sound("MainScene/Cat_Shower"),
                                   Wait(1.2f),
                                   mood,
                                   acts,
                                   Wait(0.2f),
                                   Show(P::Sparkling),
                                   Sound("MainScene/Cat_Mat_Appear")};
    // There is no wait between placing the effect and the cat's clip, unlike at levels 3 and 10.
    // PropEff4 grows in over half a second, and the set-up shows it from this level on.
    case 11:
        return FadedAway() + Steps{Place(P::PropMoveEff),
                                   acts,
                                   {.op = Op::Grow, .part = P::PropEff4, .seconds = 0.5f},
                                   Sound("MainScene/Cat_Carpet_Appear"),
                                   Wait(0.8f),
                                   Sound("MainScene/Cat_bowl_Appear"),
                                   Wait(19.0f / 60),
                                   Sound("MainScene/Cat_bowl_Appear2"),
                                   Wait(43.0f / 60),
                                   Sound("MainScene/Cat_Eat")};
    default: return {};
    }
}

// Themes without a case get the farmyard, including those that have steps of their own only on the
// first board.
Steps Gen2NewLevel(Th theme, int level) {
    switch (theme) {
    case Th::Christmas: return ChristmasLevel(level, true);
    case Th::Anniversary: return AnniversaryLevel(level);
    case Th::SummerCamp: return SummerCampLevel(level);
    default: return FarmyardLevel(level);
    }
}

Steps Gen2Top(Th theme) {
    switch (theme) {
    case Th::Christmas: return ChristmasTop();
    // Spine3 plays a single clip with no loop after it, and Gen2SetUp hides it at every level, so
    // it is seen only during this moment. Spine1 and Spine2 both stay on in idle11. No Swap() is
    // needed, since this theme does not use the two top images.
    case Th::Anniversary:
        return {Show(P::ChangeNew),
                Wait(0.2f),
                Show(P::ChangeNewBg),
                Restart(P::Spine1, "active11", "idle11"),
                Wait(0.1f),
                Sound("MainScene/Anniversary_Candle_Appear"),
                Wait(2 * kFrame),
                Show(P::Spine2),
                Restart(P::Spine2, "active11", "idle11"),
                Wait(1.0f / 12),
                Show(P::Spine3),
                Restart(P::Spine3, "active"),
                Wait(0.5f),
                Sound("MainScene/Easter_Bunny_Appear"),
                Wait(17 * kFrame),
                Sound("MainScene/Anniversary_Colored_Ribbon"),
                Show(P::PropEff2),
                Wait(1.0f / 3),
                Sound("MainScene/Area_Particle2"),
                Advance(),
                Wait(3)};
    // There is no Swap() here because the image was already changed at level 5. The figures start
    // in turn, Spine6 at 0.2 seconds, Spine5 at 0.5 and Spine1 at 0.7, and settle in the loops the
    // set-up gives from level 12.
    case Th::SummerCamp:
        return {Wait(0.2f),
                Show(P::ChangeNewBg),
                Plays(P::Spine6, "active3", "idle3"),
                Show(P::SparklingBig),
                Sound("MainScene/SummerCamp_Guitar_Appear"),
                Show(P::PropEff5),
                Show(P::PropEff6),
                Wait(0.3f),
                Plays(P::Spine5, "active3", "idle3"),
                Show(P::Sparkling),
                Sound("MainScene/Area_Particle"),
                Wait(4 * kFrame),
                Sound("MainScene/SummerCamp_Music_Appear"),
                Wait(2 * kFrame),
                Plays(P::Spine1, "active11", "idle11"),
                Sound("MainScene/SummerCamp_Light_Appear"),
                Wait(17 * kFrame),
                Sound("MainScene/SummerCamp_kerosene_Lamp_Appear"),
                Wait(5 * kFrame),
                Sound("MainScene/Area_Particle2"),
                Advance(),
                Wait(3)};
    default:
        return {Show(P::ChangeNew),
                Wait(0.2f),
                Show(P::ChangeNewBg),
                Alpha(P::TopNewImg, 0),
                Plays(P::Spine1, "active11", "idle11"),
                Wait(kFrame),
                Sound("MainScene/Cat_Picture_Slip"),
                Wait(0.6f),
                Swap(),
                Sound("MainScene/Area_Particle2"),
                Advance(),
                Wait(3)};
    }
}

Steps Gen2SetUp(Th theme, int level) {
    const int l = level;
    // The last level is 12 on this board, one more than on the first, so `before` means that the
    // top has not been reached yet.
    const bool before = l < 12;
    switch (theme) {
    case Th::Christmas: {
        Steps steps{Show(P::TopOld),           ShownIf(P::Spine5, l > 1), ShownIf(P::Spine4, l > 7),
                    ShownIf(P::Spine3, l > 7), ShownIf(P::Spine2, l > 6), ShownIf(P::Spine1, l > 8)};
        // Has one more "Gloves_idle" than the first board's table, for the extra house level:
        // entries 6 to 9 are the same, and the tree moves from 9 to 10. The first two entries are
        // again not read, and the cap below is 12 instead of 11.
        static constexpr const char* kSnowman[] = {"",
                                                   "",
                                                   "SnowBall_dile",
                                                   "Button_idle",
                                                   "Nose_idle",
                                                   "Hat_idle",
                                                   "Gloves_idle",
                                                   "Gloves_idle",
                                                   "Gloves_idle",
                                                   "Gloves_idle",
                                                   "Tree_idle",
                                                   "Gift_idle",
                                                   "Atmosphere_idle"};
        if (l >= 2) steps.push_back(Loop(P::Spine5, kSnowman[std::min(l, 12)]));
        if (l >= 7) steps.push_back(Loop(P::Spine2, "House_idle"));
        return steps;
    }
    case Th::SummerCamp: {
        // For level 1 this pair is final. From level 2 the longer list below sets both images
        // again, and since steps are played in order the later pair decides: at level 5 the old
        // image is shown here but hidden there.
        Steps steps{ShownIf(P::TopOldImg, before), ShownIf(P::TopNewImg, !before)};
        // The rain of the first level is the board's weather, laid on by the board.
        if (l < 2) return steps + Steps{Loop(P::Spine1, "idle1")};
        steps = steps + Steps{ShownIf(P::PropEff4, l > 5),  ShownIf(P::Spine3, l > 5),    ShownIf(P::Spine4, l > 7),
                              ShownIf(P::Spine5, l > 8),    ShownIf(P::Spine6, l > 9),    ShownIf(P::PropEff5, l > 11),
                              ShownIf(P::PropEff6, l > 11), ShownIf(P::TopNewImg, l > 4), ShownIf(P::TopOldImg, l < 5)};
        if (l >= 12)
            return steps + Steps{Loop(P::Spine1, "idle11"), Loop(P::Spine3, "idle10"), Loop(P::Spine4, "idle2"),
                                 Loop(P::Spine5, "idle3"), Loop(P::Spine6, "idle3")};
        // Levels 2 to 5 have only Spine1 to loop, one number below the level. With 11 and 12 also
        // returning early, the lines after these tests deal with levels 6 to 10 alone.
        if (l <= 5) return steps + Steps{Loop(P::Spine1, N("idle", l - 1))};
        if (l == 11)
            return steps + Steps{Loop(P::Spine1, "idle10"), Loop(P::Spine3, "idle10"), Loop(P::Spine4, "idle2"),
                                 Loop(P::Spine5, "idle2"), Loop(P::Spine6, "idle2")};
        // Spine1 moves on to idle6 at level 7 and keeps it to level 10, while Spine3 stays in
        // idle5 from its arrival at 6. At level 9, for example, the result is idle6, idle5, and
        // idle1 on Spine4 and Spine5.
        steps = steps + Steps{Loop(P::Spine3, "idle5"), Loop(P::Spine1, l == 6 ? "idle5" : "idle6")};
        if (l >= 8) steps.push_back(Loop(P::Spine4, "idle1"));
        if (l >= 9) steps.push_back(Loop(P::Spine5, "idle1"));
        if (l >= 10) steps.push_back(Loop(P::Spine6, "idle1"));
        return steps;
    }
    case Th::Anniversary: {
        // Spine3 is hidden at every level because it takes part only in the top level's steps.
        // Spine2 is shown from 12, where l - 1 gives idle11 for both it and Spine1.
        Steps steps{Hide(P::Spine3), ShownIf(P::Spine1, l > 1), ShownIf(P::Spine2, !before)};
        if (l > 1) steps.push_back(Loop(P::Spine1, N("idle", l - 1)));
        if (!before) steps.push_back(Loop(P::Spine2, N("idle", l - 1)));
        return steps;
    }
    default: {
        // The lower bound of 1 gives levels 1 and 2 the same idle1, as level 2 only clears the
        // weather and does not move the cat. Level 12 gives idle11, where Gen2Top leaves it.
        Steps steps{ShownIf(P::TopOldImg, before), ShownIf(P::TopNewImg, !before),
                    Loop(P::Spine1, N("idle", std::max(l - 1, 1)))};
        return steps + Steps{ShownIf(P::PropEff3, l < 8), ShownIf(P::PropEff4, l > 10)};
    }
    }
}

} // namespace

// Any generation other than 2 is treated as the first, here and in NewLevel and TopLevel. Arrival
// is stricter and answers only for generation 1.
Steps SetUp(int generation, ActivityTheme theme, int level) {
    return generation == 2 ? Gen2SetUp(theme, level) : Gen1SetUp(theme, level);
}

Steps Arrival(int generation, ActivityTheme theme, int level) {
    if (generation != 1) return {};
    switch (theme) {
    // Still shown when the level is 4, because that level's own steps need Spine3 on the scene to
    // play "disappear" before they hide it.
    case Th::Halloween: return {ShownIf(P::Spine3, level < 5)};
    case Th::Easter: return {ShownIf(P::Spine3, level > 8)};
    // The harvest, the snowman and the dinner for two keep their figures: the helper that the plain garden puts
    // away on arrival, and its pests, are the plain garden's own.
    case Th::ThanksgivingDay:
    case Th::Christmas:
    case Th::ValentineDay: return {};
    default:
        // Spine3 is left alone at level 6: the general line below would show it (6 < 7), although
        // GardenLevel fades it out at that level. Spine4 is hidden either way.
        if (level == 6) return {Hide(P::Spine4)};
        return {Hide(P::Spine4), ShownIf(P::Spine3, level < 7)};
    }
}

// Covers the levels below the last one: 2 to 10 on the first board, 2 to 11 on the second. Steps
// for the last level come from TopLevel, which for that reason takes no level.
Steps NewLevel(int generation, ActivityTheme theme, int level) {
    return generation == 2 ? Gen2NewLevel(theme, level) : Gen1NewLevel(theme, level);
}

Steps TopLevel(int generation, ActivityTheme theme) { return generation == 2 ? Gen2Top(theme) : Gen1Top(theme); }

// Depends on the theme alone, so the Christmas boards of both generations get the same answer.
bool FliesEasingIn(ActivityTheme theme) { return theme == Th::Christmas; }

} // namespace MergeTop
