/*
 * Fires rockets along a row or column and books what they hit. ActiveSpecial starts two flying
 * effects at once; a frame later DelayCalcAndClear walks both arms cell by cell, books the hits,
 * and queues the clearing on the level in time with the flight. The effects are only for show: the
 * hits come from the walk and the queue, and would go on without them. TwoRowCol_BCombo replaces
 * its two pieces with a row rocket and a column rocket, each a combo of its own.
 */
#include "game/level/specials/RocketCombos.h"

#include "engine/core/Lists.h"
#include "engine/particles/Particles.h"
#include "game/core/ElementU.h"
#include "game/core/RoutineU.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/logic/DelayCallData.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/SpecialFx.h"
#include "game/level/specials/SpecialRowCol_B.h"

namespace {

constexpr std::string_view kRocketSound = "LevelScene/SFX_RocketActivation";
// Outlasts the flight, which takes 1/30 + 1/15 + 24 * 0.05 = 1.3 s.
constexpr float kRocketLockTime = 5;
constexpr float kFirstTileDuration = 1.0f / 15;
constexpr float kPerTileDuration = 0.05f;
// Has to come after the last clearing step. With 12 steps that one is due at 1/15 + 0.05 * 10 =
// 0.57 s; longer arms would need a later end.
constexpr float kRocketEndTime = 0.6f;
constexpr int kFlightTiles = 25;

bool StopsRocket(Ref<ElementSprite> element, int cell) {
    return element.Is<ILineStopElement>() && element->Hp() > 0 && !CoverSpriteU::IsCover(cell) &&
           !SurroundSpriteU::IsSurround(cell);
}

}

// Fires a rocket that the board does not hold. It still gets a cell, since DelayCalcAndClear takes
// the centre from elementIndex. A caller that passes `alreadyHit` shares its list of booked
// pieces, so that a piece that may be hit only once is not hit again by this rocket. If the pool
// gives no rocket, nothing starts.
void RowCol_BAndJewelCombo::Launch(SpecialElementType type, int cell, Vec3 position, bool isCreateCarpet,
                                   std::shared_ptr<ElementList> alreadyHit) {
    const auto rocket = TilePool::Instance()->Take<SpecialRowCol_B>(type);
    if (!rocket) return;
    rocket->SetInMap(false);
    rocket->elementIndex = cell;
    rocket->node->SetPosition(position);
    const auto combo = Make<RowCol_BAndJewelCombo>(rocket);
    if (alreadyHit) combo->bombComboRemoveDuplicateList = std::move(alreadyHit);
    combo->ActiveSpecial(isCreateCarpet, -1);
}

void RowCol_BAndJewelCombo::ActiveSpecial(bool IsCreateCarpet_, int toIndex) {
    using enum DirectionType;
    AudioMgr::PlaySound(kRocketSound);
    Combo::ActiveSpecial(IsCreateCarpet_, toIndex);
    specialRowCol = Find<SpecialRowCol_B>();
    HorV = specialRowCol->IsHorizontal();
    Claim(specialRowCol, kRocketLockTime);
    specialRowCol->node->SetActive(false);

    // Position and angle are captured now, as the rocket is dismissed before the glow appears.
    Delay(1.0f / 60, {specialRowCol, [position = specialRowCol->node->Position(), angle = HorV ? -90.0f : 0.0f] {
                          SpecialFx::Play("Total/SpecialRowColBaseGlow_New", position, angle);
                      }});
    StartFlight(forward, HorV ? Right : Down, HorV ? "Total/SpecialRowCol_Spread_R" : "Total/SpecialRowCol_Spread_D");
    StartFlight(backward, HorV ? Left : Up, HorV ? "Total/SpecialRowCol_Spread_L" : "Total/SpecialRowCol_Spread_U");
    RoutineU::StartRoutine(DelayCalcAndClear());
}

void RowCol_BAndJewelCombo::StartFlight(Arm& arm, DirectionType direction, std::string_view effect) const {
    arm.direction = direction;
    arm.fly = SpecialFx::Play(effect, specialRowCol->node->Position());
    if (!arm.fly) return;
    arm.fly->Find("Rocket")->SetActive(true);
    const Vec3 start = arm.fly->LocalPosition();
    const Vec3 tile = QVEnumU::ToVector3(direction) * Vec3(QVConst::kTileSizeX, QVConst::kTileSizeY, 0);
    const Vec3 end = start + tile * float(kFlightTiles);
    Tween::Sequence()
        .AppendInterval(1.0f / 30)
        .Append(Tween::LocalMove(arm.fly, start + tile, kFirstTileDuration).SetEase(Ease::Linear))
        .Append(Tween::LocalMove(arm.fly, end, (kFlightTiles - 1) * kPerTileDuration).SetEase(Ease::Linear))
        .SetTarget(arm.fly);
}

Routine RowCol_BAndJewelCombo::DelayCalcAndClear() {
    co_await NextFrame();
    if (!IsLevelRunning() || !specialRowCol) co_return;
    // Read before the rocket is dismissed, while it still has its cell. Without a cell there is
    // nothing to clear, but the combo must still end.
    centre = specialRowCol->elementIndex;
    Dismiss(specialRowCol);
    if (centre == -1) co_return EndCombo();

    const int col = ElementU::GetCol(centre);
    const int heldTiles = HorV ? std::max(col, ElementU::MapCol - 1 - col) : col;
    const float holdTime = Time::Now() + kPerTileDuration * heldTiles + 1.0f / 60;
    ElementList skiesMet;
    // The backward arm takes the centre cell and the forward arm starts one cell further, so the
    // centre is booked once. Both share `skiesMet`, so a sky that reaches into both arms counts
    // where it is met first.
    WalkArm(backward, centre, holdTime, skiesMet);
    WalkArm(forward, ElementU::GetIndexByDirection(centre, forward.direction), HorV ? holdTime : 0, skiesMet);

    // The distance is in tiles from the centre. The backward line also holds the centre, hence the
    // 1 less.
    ScheduleStop(forward, int(forward.line->tilePosToExplode.size()));
    ScheduleStop(backward, int(backward.line->tilePosToExplode.size()) - 1);
    StartClear_New();
}

// Fills two lists that must stay in step, one entry for each cell, with null where no piece is
// hit. A cell that stops the rocket is still added, and the walk ends after it. Under a sky the
// piece is not looked at, so it is neither booked nor able to stop the rocket.
void RowCol_BAndJewelCombo::WalkArm(Arm& arm, int firstCell, float holdTime, ElementList& skiesMet) {
    arm.line =
        std::make_shared<ComboStep::HalfLine>(ComboStep::HalfLine{.horV = HorV, .isCreateCarpet = isCreateCarpet});
    for (int cell = firstCell; cell != -1 && !arm.stopped; cell = ElementU::GetIndexByDirection(cell, arm.direction)) {
        MapGridU::SetDropTime(cell, holdTime);
        const Ref<SkySprite> sky = SkySpriteU::GetSky(cell);
        if (sky && !Lists::AddUnique(skiesMet, sky)) arm.line->skips.push_back(cell);
        arm.line->tilesToExplode.push_back(sky ? nullptr : BookPiece(arm, cell));
        arm.line->tilePosToExplode.push_back(cell);
    }
}

// The piece of the cell, if it has one that can take the hit.
Combo::Piece RowCol_BAndJewelCombo::BookPiece(Arm& arm, int cell) {
    const Piece piece = ElementU::GetElementSprite(cell);
    if (!piece || piece == specialRowCol) return nullptr;
    // Judged before the hit is booked, so an obstacle that this rocket finishes off still stops
    // it. The centre never does.
    arm.stopped = cell != centre && StopsRocket(piece, cell);
    if (piece.Is<IExitCollect>()) return nullptr;

    ElementList& booked = *bombComboRemoveDuplicateList;
    const bool onlyOnce = piece->isAtkRemoveDuplicate();
    // A piece that may be hit only once can cover several cells. Finding it in the list keeps
    // PreReduceHp from booking a second hit.
    const bool isRepeat = onlyOnce && std::ranges::find(booked, piece) != booked.end();
    const bool takesHit = !isRepeat && piece->PreReduceHp(false);
    // A piece of that sort that refused the hit stays out of the list, so a later cell or rocket
    // can try it again.
    if (takesHit || !onlyOnce) Lists::AddUnique(booked, piece);
    if (takesHit) return piece;
    // The ground under an obstacle that took no hit is spared too.
    if (isRepeat || !(piece.Is<FiveColorSprite>() || piece.Is<SpecialSprite>())) arm.line->skips.push_back(cell);
    return nullptr;
}

// A half that meets an obstacle bursts just short of its middle.
void RowCol_BAndJewelCombo::ScheduleStop(const Arm& arm, int distance) const {
    if (!arm.stopped || !arm.fly) return;
    const float shortOfMiddle = HorV ? 0.48f : 0.45f;
    const Vec3 impact = ElementU::GetWorldPosByTileIndex(arm.line->tilePosToExplode.back()) -
                        QVEnumU::ToVector3(arm.direction) * shortOfMiddle * ScreenU::ScaledTileSizeX;
    // Follows the timing of the flight: an obstacle 4 tiles away in a row is met after 1/15 + 0.05
    // * (4 - 1 - 0.48) = 0.19 s. The distance is at least 1, because the centre cannot stop a
    // rocket.
    const float flightTime = kFirstTileDuration + kPerTileDuration * (distance - 1 - shortOfMiddle);
    Delay(specialRowCol->node, flightTime, {arm.fly, [fly = arm.fly, impact] {
                                                fly->Find("Rocket")->SetActive(false);
                                                Tween::KillAll(fly);
                                                SpecialFx::Play("Total/SpecialRowColHitEffect", impact);
                                            }});
}

void RowCol_BAndJewelCombo::StartClear_New() {
    using ComboStep::LineClear;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // The centre is left out of the count: 3 cells forward and 5 backward give max(3, 4) = 4
    // steps. Both arms are queued for each step, so LineClear also gets indexes past the end of
    // the shorter one.
    const int steps = int(std::max(forward.line->tilePosToExplode.size(), backward.line->tilePosToExplode.size() - 1));
    forward.line->skySpriteList = backward.line->skySpriteList = std::make_shared<ElementList>();

    level->AddQueue_Combo({0, LineClear{backward.line, 0}});
    backward.line->remove0 = true;
    for (int i = 0; i < steps; ++i) {
        // The steps fall at 0, 0.067, 0.117, 0.167 s and so on, at the pace of the flying effect.
        const float delay = i == 0 ? 0 : kFirstTileDuration + kPerTileDuration * (i - 1);
        level->AddQueue_Combo({delay, LineClear{forward.line, i}});
        level->AddQueue_Combo({delay, LineClear{backward.line, i, i == 0}});
    }
    level->AddQueue_Combo({kRocketEndTime, ComboStep::ComboEnd{}});
}

void TwoRowCol_BCombo::PlayExchangeSoundByType_B() { AudioMgr::PlaySound(kRocketSound); }

void TwoRowCol_BCombo::ActiveSpecial(bool IsCreateCarpet_, int toIndex) {
    CountCombinedSpecials();
    Combo::ActiveSpecial(IsCreateCarpet_, toIndex);
    ClaimBoth(kRocketLockTime);
    // Read before the pieces are dismissed, since both new rockets start from this cell.
    const int centre = elementSpriteA->elementIndex;
    DismissBothForRockets();
    // Fires one of each direction whatever the two pieces were, so two row rockets also clear a
    // cross. Each rocket queues its own end, and the EndCombo below closes only this combo.
    for (const SpecialElementType type : {SpecialElementType::SpecialRow, SpecialElementType::SpecialCol})
        RowCol_BAndJewelCombo::Launch(type, centre, ElementU::GetWorldPosByTileIndex(centre), isCreateCarpet);
    EndCombo();
}
