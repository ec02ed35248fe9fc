// A magic lamp's colour: which side hits it takes, and how it steps on after moves. The bot cannot see either.
#include "game/level/elements/barrier/magic_lamp/MagicLamp.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/ILevelLogic.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

// Named, as the scenarios are compiled together.
namespace magic_lamp {

using enum MagicLampColor;
constexpr int kRed = 1, kBlue = 3;

// A fixed red lamp on a1, a four-colour one starting green on d1, and a colour-cycling one on a4.
std::shared_ptr<LevelConfig> Lamps() {
    std::shared_ptr<LevelConfig> level =
        LevelText::Parse("moves 20\ngoal MagicLamp 3\nboard\n g y p b\n p b g y\n b g y p\n g y p b\n"
                         "put a1 MagicLamp\nput d1 MagicLamp\nput a4 MagicLamp\n"
                         "lamps Fixed Red a1\nlamps FourColor Green d1\nlamps AutoCircleColor Blue a4");
    // Pink and yellow never drop: the cycling lamp leaves them out.
    level->colorWeightDic = {{1, 40}, {2, 30}, {3, 30}, {4, 0}, {5, 0}};
    return level;
}

Ref<MagicLamp> LampAt(int cell) { return ILevelLogic::Instance()->GetElementSprite(cell).As<MagicLamp>(); }

TEST(MagicLamp, OnlyAMatchOfItsColourBesideItCountsWhileASpecialAlwaysDoes) {
    Driver driver;
    LevelPlay::Open(driver, Lamps());
    const Ref<MagicLamp> red = LampAt(0);
    ASSERT_TRUE(red);
    red->SideAttacked(red->elementIndex, kBlue);
    red->SideAttacked2(red->elementIndex, kBlue, 2);
    driver.Wait(0.5f);
    EXPECT_EQ(red->showHp(), 1);
    red->SideAttacked2(red->elementIndex, kBlue, kRed);
    driver.Wait(0.5f);
    EXPECT_EQ(red->showHp(), 0);

    const Ref<MagicLamp> green = LampAt(3);
    ASSERT_TRUE(green->PreReduceHp(false));
    green->RemoveLock();
    green->Attacked(green->elementIndex, true, 0, true, false);
    EXPECT_EQ(green->showHp(), 0);
}

TEST(MagicLamp, ItsColourStepsOnAfterEachMoveThroughItsCycle) {
    Driver driver;
    LevelPlay::Open(driver, Lamps());
    const Ref<MagicLamp> fourColour = LampAt(3), cycling = LampAt(12), fixed = LampAt(0);
    EXPECT_EQ(cycling->colorList, (std::vector{Red, Green, Blue}));
    std::vector<MagicLampColor> shown{fourColour->color}, cycled{cycling->color};
    for (int move = 0; move < 4; ++move) {
        for (const Ref<MagicLamp>& lamp : {fourColour, cycling, fixed}) lamp->RefreshAfterStep(false, false);
        // Half way through the fade the lamp has taken its new colour already.
        driver.Wait(0.25f);
        EXPECT_TRUE(fourColour->isColorChanging);
        shown.push_back(fourColour->color);
        driver.Wait(0.3f);
        EXPECT_FALSE(fourColour->isColorChanging);
        cycled.push_back(cycling->color);
    }
    EXPECT_EQ(shown, (std::vector{Green, Blue, Red, Yellow, Green}));
    EXPECT_EQ(cycled, (std::vector{Blue, Red, Green, Blue, Red}));
    EXPECT_EQ(fixed->color, Red);
}

} // namespace magic_lamp
