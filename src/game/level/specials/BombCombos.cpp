/*
 * Sets off a bomb alone, with a rocket or with another bomb. A lone bomb plays its effect, blasts
 * the cells around it and is destroyed in one call. The pairs share one path: both pieces are
 * claimed, OnComplete does what is particular to the pair, and the combo ends in the same call.
 * Only the camera shakes and some sounds are put off to a timer.
 */
#include "game/level/specials/BombCombos.h"

#include "game/core/DeviceU.h"
#include "game/core/ElementU.h"
#include "game/core/ScreenU.h"
#include "game/core/camera/MainCamera.h"
#include "game/core/motion/TweenCallU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/MapBombU.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/specials/ComboU_B.h"
#include "game/level/specials/RocketCombos.h"
#include "game/level/specials/SpecialBomb_B.h"
#include "game/level/specials/SpecialFx.h"

namespace {

constexpr float kBombLockTime = 5;
// Ranges count cells outward from the centre, so 2 reaches five cells across and 3 reaches seven.
constexpr int kBombRange = 2;
constexpr int kDoubleBombRange = 3;
constexpr float kDoubleBombDropTime = 0.3f;

void CountActivatedBomb() { LevelSceneMgr::AddActivateCount_Special("2004", 1); }

}

// Zero keeps the default of 17/60 seconds. The time has to be stored before ActiveSpecial, which
// hands it to the blast.
void Bomb_BAndJewelCombo::ActiveSpecial_Wave(bool IsCreateCarpet_, int toIndex, float bombDropTime) {
    if (bombDropTime != 0) _bombDropTime = bombDropTime;
    ActiveSpecial(IsCreateCarpet_, toIndex);
}

void Bomb_BAndJewelCombo::ActiveSpecial(bool IsCreateCarpet_, int toIndex) {
    AudioMgr::PlaySound("LevelScene/SFX_BombActivation");
    Combo::ActiveSpecial(IsCreateCarpet_, toIndex);
    const Ref<SpecialBomb_B> bomb = Find<SpecialBomb_B>();
    Claim(bomb, kBombLockTime);

    // A ball can set off many bombs together. On a high device those get an effect and a shake of
    // their own; on others they do not shake the camera at all, and only a bomb not made by a ball
    // gives the usual shake.
    const bool isInGrandWave = bomb->isSpecialCreateByColor && DeviceU::IsHighDevice();
    if (!bomb->isSpecialCreateByColor) Delay(bomb->node, 1.0f / 30, &MainCamera::Shake1_D4);
    if (isInGrandWave) Delay(bomb->node, 1.0f / 15, &MainCamera::Shake1_D3);
    const Vec3 position = bomb->node->Position();
    SpecialFx::Play(isInGrandWave ? "Total/SpecialBomb_Spread2" : "Total/SpecialBomb_Spread", position);

    // The blast takes its position and cell from the bomb, so it comes before Destroyed.
    MapBombU::BombRange_New_B(position, bomb->elementIndex, bomb, kBombRange, isCreateCarpet, true, _bombDropTime);
    bomb->Destroyed();
    CountActivatedBomb();
    EndCombo();
}

void BombPairCombo::ExchangeSpecial(Piece, Piece element1, Piece element2, int tileIndex1, int tileIndex2,
                                    Callback<> callback) {
    ComboU_B::PlayExchange(element1.As<SpecialSprite>(), element2.As<SpecialSprite>(), tileIndex1, tileIndex2,
                           std::move(callback));
}

// Both pieces are claimed before OnComplete, which may hide or dismiss them.
void BombPairCombo::ActiveSpecial(bool IsCreateCarpet_, int toIndex) {
    CountCombinedSpecials();
    Combo::ActiveSpecial(IsCreateCarpet_, toIndex);
    ClaimBoth(kBombLockTime);
    OnComplete();
    EndCombo();
    CountActivatedBomb();
}

void Bomb_BAndRowCol_BCombo::PlayExchangeSoundByType_B() {
    TweenCallU::DelayCall(1.0f / 12, [] { AudioMgr::PlaySound("LevelScene/Bomb_Rocket_Combo"); });
}

void Bomb_BAndRowCol_BCombo::OnComplete() {
    TweenCallU::DelayCall(0.05f, &MainCamera::Shake1_D3);
    // Copied first, because the pieces are dismissed before the rockets start.
    const int centre = elementSpriteA->elementIndex;
    DismissBothForRockets();
    SpecialFx::Play("Total/BombRocketExplosion", ElementU::GetWorldPosByTileIndex(centre));
    LaunchThree(SpecialElementType::SpecialRow, centre, DirectionType::Down);
    LaunchThree(SpecialElementType::SpecialCol, centre, DirectionType::Right);
}

void Bomb_BAndRowCol_BCombo::LaunchThree(SpecialElementType type, int centre, DirectionType first) const {
    // One list shared by the three rockets of this direction. Rows and columns are launched by
    // separate calls and so keep separate lists.
    const auto alreadyHit = std::make_shared<ElementList>();
    const Vec3 position = ElementU::GetWorldPosByTileIndex(centre);
    const Vec3 step = QVEnumU::ToVector3(first) * Vec3(ScreenU::ScaledTileSizeX, ScreenU::ScaledTileSizeY, 0);
    // A cell of -1 lies off the board. Its rocket still starts, one tile's step from the centre:
    // with the centre in the bottom row, the lower row rocket flies just below the board.
    const auto launch = [&](int cell, Vec3 offBoard) {
        RowCol_BAndJewelCombo::Launch(type, cell, cell == -1 ? offBoard : ElementU::GetWorldPosByTileIndex(cell),
                                      isCreateCarpet, alreadyHit);
    };
    launch(ElementU::GetIndexByDirection(centre, first), position + step);
    launch(centre, position);
    launch(ElementU::GetIndexByDirection(centre, DirectionU::getReverseDirection(first)), position - step);
}

void TwoBomb_BCombo::PlayExchangeSoundByType_B() { AudioMgr::PlaySound("LevelScene/SFX_DoubleBombChange"); }

// The pieces are hidden at once but dismissed last, since the blast still reads the position and
// cell of the first.
void TwoBomb_BCombo::OnComplete() {
    HideBoth();
    TweenCallU::DelayCall(1.0f / 30, &MainCamera::Shake1_D3);
    AudioMgr::PlaySound("LevelScene/SFX_DoubleBombActivation");
    SpecialFx::Play("Total/DoubleBomb_Spread", ElementU::GetWorldPosByTileIndex(moveToIndex));
    MapBombU::BombRange_New_B(elementSpriteA->node->Position(), elementSpriteA->elementIndex, elementSpriteA,
                              kDoubleBombRange, isCreateCarpet, true, kDoubleBombDropTime);
    DismissBoth();
}
