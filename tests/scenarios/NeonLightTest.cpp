// The neon sign's rules that a bot playing its showcase cannot pin down: which matches hurt it, and its colours.
#include "game/level/elements/large/neon_light/NeonLight.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/ILevelLogic.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

namespace neon_light {

using enum ColorType;

// The cycle text fills the end of the neon statement, for example "FourColor Blue": the kind of
// cycle, then the starting colour. The statement's b2 is row 1, column 1 counted from zero. The
// tests assert the result before use, since the cast gives null if another element stands there.
Ref<NeonLight> OpenSign(Driver& driver, std::string_view cycle) {
    LevelPlay::Open(driver, LevelText::Parse(Format("moves 20\ngoal NeonLight 6\nboard\n g y p b g\n p b g y p\n"
                                                    " b g y p b\n g y p b g\n y p b g y\nneon b2 {0}",
                                                    cycle)));
    return ILevelLogic::Instance()->GetElementSprite(1, 1, true).As<NeonLight>();
}

constexpr int kGreenMatch = 2, kBlueMatch = 3;

TEST(NeonLight, OnlyAMatchOfItsColourBesideItSwitchesATubeOff) {
    Driver driver;
    const Ref<NeonLight> sign = OpenSign(driver, "FourColor Blue");
    ASSERT_TRUE(sign);
    sign->SideAttacked(sign->elementIndex, kGreenMatch);
    EXPECT_EQ(sign->showHp(), 6);
    // Blue is passed second here, so both colours of the hit have to be compared with the sign's.
    // Tubes go off from index 0 up, one for each hit point lost.
    sign->SideAttacked2(sign->elementIndex, kGreenMatch, kBlueMatch);
    EXPECT_EQ(sign->showHp(), 5) << "a two-colour side hit hurts it with its blue";
    EXPECT_FALSE(sign->IsTubeLit(0));
    EXPECT_TRUE(sign->IsTubeLit(1));
}

TEST(NeonLight, ACycleGoesOnFromWhereverItStands) {
    Driver driver;
    const Ref<NeonLight> sign = OpenSign(driver, "FourColor Pink");
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->curColorType, Pink) << "a start outside the cycle is kept";
    sign->ChangedToNextColor();
    EXPECT_EQ(sign->curColorType, Red);
    // Puts the sign in the middle of its cycle without stepping there, so the next step must be
    // worked out from the current colour alone.
    sign->SetColor(int(Green));
    sign->ChangedToNextColor();
    EXPECT_EQ(sign->curColorType, Blue) << "a resumed sign goes on from its saved colour";
}

TEST(NeonLight, ASingleColourSignKeepsItsColour) {
    Driver driver;
    const Ref<NeonLight> sign = OpenSign(driver, "SingleColor Yellow");
    ASSERT_TRUE(sign);
    sign->ChangedToNextColor();
    EXPECT_EQ(sign->curColorType, Yellow);
}

TEST(NeonLight, AnAutomaticCycleTakesTheColoursThatTheLevelDrops) {
    LevelConfig level;
    // Colours 1 and 5 have weight 0 and drop out. Colour 3 has no entry, yet the cycle still gets
    // three colours: only an explicit 0 excludes one.
    level.colorWeightDic = {{1, 0}, {4, LevelConfig::kSharedWeight}, {2, 5}, {5, 0}};
    std::vector<ColorType> cycle;
    NeonLight::FillLightColorListFromColorWeightDic(&level, cycle);
    EXPECT_EQ(cycle, (std::vector<ColorType>{Yellow, Green, Blue}));

    // With every weight at 0 the cycle falls back to all five colours instead of staying empty.
    level.colorWeightDic = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    cycle.clear();
    NeonLight::FillLightColorListFromColorWeightDic(&level, cycle);
    EXPECT_EQ(cycle, (std::vector<ColorType>{Red, Yellow, Green, Blue, Pink}));
}

TEST(NeonLight, AResumedSignShowsItsTubesLeftAndSwitchesOffTheNext) {
    Driver driver;
    const Ref<NeonLight> sign = OpenSign(driver, "FourColor Blue");
    ASSERT_TRUE(sign);
    // Four of six hit points left means 6 - 4 = 2 dark tubes, 0 and 1, so the next hit must take
    // tube 2.
    sign->SetHp(4);
    EXPECT_FALSE(sign->IsTubeLit(1));
    EXPECT_TRUE(sign->IsTubeLit(2));
    sign->Attacked(sign->elementIndex, true, 0, false, false);
    EXPECT_FALSE(sign->IsTubeLit(2));
    EXPECT_TRUE(sign->IsTubeLit(3));
}

} // namespace neon_light
