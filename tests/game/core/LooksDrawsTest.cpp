// The check that names draws from play's stream made only for looks, on sources written for it, and on the game's own.
#include "lab/ContentCheck.h"
#include "lab/Driver.h"

#include <gmock/gmock.h>

using testing::UnorderedElementsAre;

// The check reads source text and runs none of it, so each string below is a small made-up file.
// It follows a drawn value through locals, members, helpers and parameters to where it ends. A
// draw is named by the line of the draw, the function around it and the call that shows it.
TEST(LooksDraws, ADrawWhoseValueReachesOnlyLooksIsNamedAndOneThatPlayReadsIsNot) {
    // The draw in StartMove takes the longest way: it is stored in shakeAt, Update compares that
    // with t, and the branch it opens calls Shake, which only animates and plays a sound. It is
    // therefore named, with PlaySound as its look. Pick also shows its value but keeps it in
    // picked as well, so it is left out.
    const std::string box =
        "void Box::OnClick() { if (animator) animator->SetTrigger(RandomU::RandomBool() ? \"left\" : \"right\"); }\n"
        "void Box::Idle(int index) {\n"
        "    const int r = RandomU::randomInt(0, 120);\n"
        "    const TrackEntryPtr entry = skeletons[index]->Play(\"idle\", true);\n"
        "    if (entry) entry->SetTrackTime((r < 61 ? r : r + 260) / 60.0f, true);\n"
        "}\n"
        "void Box::StartMove() {\n    shakeAt = float(Random::Range(0, 11)) / 26;\n    moving = true;\n}\n"
        "void Box::Update() {\n    if (!shaken && t >= shakeAt) {\n        shaken = true;\n        Shake();\n    }\n}\n"
        "void Box::Shake() { animator->Play(\"shake\"); AudioMgr::PlaySound(kShake); }\n"
        // Kept in play's stream where the deals were made: thrown away.
        "void Box::Hit() { RandomU::random().Next(); animator->SetTrigger(\"hit\"); }\n"
        // Play: a colour, a bee's side that times its hit, a number shown and kept, a generator of its own.
        "void Box::Paint() { SetColor(colors.at(RandomU::randomIntOpen(int(colors.size())))); }\n"
        "void Box::SetColor(int color) { colorType = color; }\n"
        "void Box::Fly() {\n    const float side = RandomU::randomIntOpen(0, 2) == 1 ? alpha : -alpha;\n"
        "    time = Path(side) / speed;\n    flight = Tween::Float(0, 1, time, {this, &Box::Arrive});\n}\n"
        "void Box::Pick() {\n    const int r = Random::Range(0, 4);\n    animator->Play(kClips.at(r));\n"
        "    picked = r;\n}\n"
        "void Box::Deal() { RandomU::Shuffle(order, 7); label->SetText(VisualRandom::Range(0, 3)); }\n";
    const std::string talk =
        "namespace {\nvoid Restart(std::string_view track) { AudioMgr::PlayMusic(track, true); }\n"
        "int DrawName() { return RandomU::randomInt(1, kNames); }\n}\n"
        "void PlayLevelMusic() { Restart(kTracks.at(RandomU::randomIntOpen(kTracks.size()))); }\n"
        "void Talk::OnTap() { ShowLine(RandomU::RandomBool() ? first : second); }\n"
        "void Talk::ShowLine(const std::string& id) { line->SetTextId(id); }\n"
        "void Talk::ShowOpponent() {\n    const int id = DrawName();\n    nameLabel->SetTextStr(Names().at(id));\n}\n"
        "void Talk::Join() { data.robot = DrawName(); }\n"
        "void Talk::Heads() {\n    RandomU::Shuffle(heads);\n    for (int i = 0; i < 3; ++i) "
        "avatars[i]->SetSkin(heads[i]);\n}\n";
    std::vector<std::string> named;
    for (const ContentCheck::LooksDraw& draw : ContentCheck::LooksDraws({{"Box.cpp", box}, {"Talk.cpp", talk}}))
        named.push_back(draw.where + " " + draw.function + ": " + draw.look);
    // Line numbers count the \n escapes in the strings, so adding or removing a line above a draw
    // changes the number expected here. The order of the findings does not matter.
    EXPECT_THAT(named,
                UnorderedElementsAre("Box.cpp:1 Box::OnClick: SetTrigger", "Box.cpp:3 Box::Idle: SetTrackTime",
                                     "Box.cpp:8 Box::StartMove: PlaySound", "Talk.cpp:5 PlayLevelMusic: PlayMusic",
                                     "Talk.cpp:6 Talk::OnTap: SetTextId", "Talk.cpp:9 Talk::ShowOpponent: SetTextStr",
                                     "Talk.cpp:14 Talk::Heads: SetSkin"));
}

// Runs the same rule by its registered name over the real sources, after a Driver has opened the
// stage.
TEST(LooksDraws, TheGamesOwnSourcesDrawNoLookFromPlaysStream) {
    Driver driver;
    driver.OpenStage();
    EXPECT_TRUE(ContentCheck::Run("LooksDraws"));
}
