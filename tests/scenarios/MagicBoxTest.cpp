// Magic boxes: what they show on their faces, where they stand, and how their pieces come in.
#include "game/level/elements/terrain/MagicBox.h"
#include "game/level/data/LevelText.h"
#include "game/level/data/SpawnRules.h"
#include "game/level/logic/BoardState.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/ui/widgets/LayoutGrid.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

namespace magic_boxes {

using S = SpecialElementType;
using F = FlexElementType;
using Entries = std::vector<EntranceGenConfig>;

EntranceGenConfig Special(S type) { return {.specialType = type, .weights = 1}; }
// Weight 0 lists a piece that must get no icon: Donut1 in the fourth case is left out although
// slots stay free.
EntranceGenConfig Flex(F type, int weights = 1) { return {.flexType = type, .weights = weights}; }

// Three slots go to specials first, then to flexes, each in the order listed, and kinds that fold
// together take one slot. In the first case SpecialCol folds into SpecialRow, so row and bomb
// leave one slot: Donut1 takes it and Coin is cut.
TEST(MagicBoxIcons, ShowTheSpecialsFirstAndThreeInAll) {
    const struct {
        Entries entries;
        std::vector<SpecialElementType> specials;
        std::vector<FlexElementType> flexes;
    } cases[] = {
        {{Special(S::SpecialRow), Special(S::SpecialCol), Special(S::SpecialBomb), Flex(F::Donut1), Flex(F::Coin)},
         {S::SpecialRow, S::SpecialBomb},
         {F::Donut1}},
        {{Flex(F::Donut1), Special(S::SpecialPlane), Flex(F::Coin), Flex(F::Pizza)},
         {S::SpecialPlane},
         {F::Donut1, F::Coin}},
        {{Special(S::SpecialColor), Special(S::SpecialBomb), Special(S::SpecialPlane), Special(S::SpecialRow),
          Flex(F::Donut1)},
         {S::SpecialColor, S::SpecialBomb, S::SpecialPlane},
         {}},
        {{Flex(F::Donut1, 0), Flex(F::Jewel_Red), Flex(F::Jewel_Pink), Flex(F::Jewel_Random)}, {}, {F::Jewel_Random}},
        {{Flex(F::ClockworkBox_SpecialRow), Flex(F::ClockworkBox_SpecialPlane), Flex(F::Coin)},
         {},
         {F::ClockworkBox, F::Coin}},
    };
    // The jewels fold into Jewel_Random and both clockwork boxes into ClockworkBox, so the fourth
    // case ends with one icon and the fifth with two.
    for (const auto& [entries, specials, flexes] : cases) {
        const MagicBoxU::Icons icons = MagicBoxU::ChooseIcons(entries);
        EXPECT_EQ(icons.specials, specials) << &entries - &cases[0].entries;
        EXPECT_EQ(icons.flexes, flexes) << &entries - &cases[0].entries;
    }
}

// Cells count along the rows from a1 as 0, so on this four-wide board c1 is 2 and the gap at d1 is
// 3. A box that pushes left stands to the right of its cell, turned by -90 degrees.
TEST(MagicBoxes, StandOnTheSideTheirPiecesComeFromAndPushThemIn) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("goal y 999\nboard\n . . . _\n . . . .\n . . . .\n"
                                             "put a1-b1 Enter\nmagicbox c1 Left\ngravity c1 Left/Down\n"
                                             "chance c1 */5"));
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<MagicBox> box = level->Board().magicBoxDic.ValueOr(2).As<MagicBox>();
    ASSERT_TRUE(box);
    const Vec3 cell = level->getTilePosition(2);
    EXPECT_GT(box->node->Position().x, cell.x + 0.8f);
    EXPECT_NEAR(box->node->Position().y, cell.y, 1e-4f);
    EXPECT_NEAR(box->node->LocalEulerAngles().z, -90, 1e-3f);
    EXPECT_EQ(box->node->GetComponentInChildren<LayoutGridCenter>()->node->Children().size(), 1);

    const Ref<ElementSprite> piece = level->GetElementSprite(2);
    ASSERT_TRUE(piece);
    // Called directly on the piece already in c1, so no match has to empty the cell first. It puts
    // the piece back at d1's x at once and leaves it moving towards c1.
    box->SetBornPositonAndAddFirstMovePoint(piece);
    EXPECT_NEAR(piece->node->Position().x, level->getTilePosition(3).x, 1e-4f);
    EXPECT_TRUE(piece->IsMoving());
    driver.Wait(1);
    EXPECT_NEAR(piece->node->Position().x, cell.x, 1e-3f);
}

}
