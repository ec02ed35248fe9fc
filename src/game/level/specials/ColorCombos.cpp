/*
 * Runs the combos in which a colour ball sends rays to the pieces of a colour. ActiveSpecial books
 * the partner, picks the colour, claims the ball and starts StartAttack; that routine raises the
 * ball, scans the board and strikes what it finds, takes off covers, explodes the rest and lets
 * the ball leave. A hit is booked when its ray goes out but carried out only after the scans, so
 * struck pieces are kept as targets that may have gone stale by then. A chosen colour stands in
 * the shared register until its scan is over. Scans test IsLevelRunning before each cell, because
 * the level can end during any pause.
 */
#include "game/level/specials/ColorCombos.h"

#include "engine/animation/Skeleton.h"
#include "game/core/DeviceU.h"
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/core/RandomU.h"
#include "game/core/RoutineU.h"
#include "game/core/WaitForSecondsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/SpecialFx.h"

#include <numeric>

namespace {

constexpr float kColorRetryTime = 0.2f;

// Tells whether a ray may go to this piece now: it must be unlocked, still have hit points, and
// lie on a tile that is not locked. Such states can pass, so Scan asks again in each pass instead
// of remembering a refusal.
bool IsFreePieceOfColor(Ref<ElementSprite> piece, int cell, int colorType) {
    return piece.Is<FlexSprite>() && !SkySpriteU::IsTileLock(cell) && piece->LockCount() == 0 && piece->Hp() > 0 &&
           piece->MatchColorType() == colorType;
}

// Both tweens run together and last the same time. Frames are counted at 60 a second, so 10 frames
// take about 0.17 s.
void StretchBall(Ref<Node> ball, Vec3 scale, float y, int frames) {
    Tween::Scale(ball, scale, frames / 60.0f);
    Tween::LocalMoveY(ball, y, frames / 60.0f);
}

// A piece whose ice has cracked bounces as if it had just landed.
void ShakeInIce(Ref<ElementSprite> piece) {
    if (!QVConst::useLogicDropEndMove || piece.Is<FiveColorSprite>()) return;
    // The bounce borrows the full drop speed. The piece's own speed is kept here and put back once
    // the bounce has started, so the borrowed value does not outlive the call.
    const float speed = piece->speed;
    for (const Ref<ElementSprite>& shaken :
         {piece, Ref<ElementSprite>(SurroundSpriteU::GetSurround(piece->elementIndex))}) {
        // A piece without a surround gives a null second entry.
        if (!shaken) continue;
        shaken->speed = QVConst::kBaseDropSpeedMax;
        shaken->dropEndDir = DirectionType::Down;
        shaken->DropEndShakeMove();
    }
    piece->speed = speed;
    piece->dropEndDir = DirectionType::None;
}

}

// Each call needs one EndCombo, which lowers the same count. Calling it twice for one combo would
// leave the count too high for good.
void ColorCombo::BlockInput() {
    ++GameMgr::ColorActiveCount;
    GameMgr::ColorActiveTime = Time::Now();
}

void ColorCombo::EndCombo() {
    Combo::EndCombo();
    --GameMgr::ColorActiveCount;
}

// ---- The rays ----

void ColorRayCombo::ReleaseColor(int colorType) const {
    // Takes out one entry at most: two balls can have entered the same colour, and each may remove
    // only its own. A colour that is not there is passed over.
    std::vector<int>& taken = Register();
    if (const auto entry = std::ranges::find(taken, colorType); entry != taken.end()) taken.erase(entry);
}

void ColorRayCombo::RaiseBall() const {
    ILevelLogic::Instance()->ColorActive(color, 0);
    // ExportBall's callback takes off this same amount, so every raise needs one export.
    color->AddOrder(FiringOrder());
    color->StartBomb();
}

void ColorRayCombo::ExportBall(Callback<> then) const {
    ILevelLogic::Instance()->ColorEnd(color);
    AudioMgr::PlaySound(GetPace().endSound);
    // The order is read now and copied into the callback with the ball, so lowering the ball later
    // needs nothing from the combo. The ball is back at its old order before `then` runs.
    color->Export({color, [ball = color, then, order = FiringOrder()] {
                       ball->AddOrder(-order);
                       then();
                   }});
}

// The tweens must be stopped first, or one still running would write over the scale and position
// set here.
void ColorRayCombo::Settle(ElementSprite& piece) {
    Tween::KillAll(piece.node);
    piece.node->SetLocalScale(1);
    piece.node->SetLocalPosition(ILevelLogic::Instance()->getTilePosition_Local(piece.elementIndex));
}

// Does nothing if the colour is already known. Otherwise it asks once and then up to `retries`
// times more, 0.2 s apart: with 2 retries it asks at 0, 0.2 and 0.4 s and then gives up, leaving
// kNoColor. A colour found here is also registered here, so the caller must not enter it again.
Routine ColorRayCombo::FindColor(int ColorRayCombo::* found, int retries) {
    while (this->*found == kNoColor && IsLevelRunning()) {
        this->*found = ILevelLogic::Instance()->GetMaxColor();
        if (this->*found != kNoColor)
            Register().push_back(this->*found);
        else if (retries-- > 0)
            co_await Seconds(kColorRetryTime);
        else
            break;
    }
}

Routine ColorRayCombo::ScanColors(int secondColorRetries) {
    if (matchType == kNoColor) co_return;
    co_await Scan(matchType);
    // The first colour is still registered while the second is looked for, and is released only
    // afterwards. An ordinary ball skips this, keeps kNoColor as its second colour and so ends
    // after one scan.
    if (IsSuper()) co_await FindColor(&ColorRayCombo::secondMatchType, secondColorRetries);
    if (!IsLevelRunning()) co_return;
    ReleaseColor(matchType);
    if (secondMatchType == kNoColor) co_return;
    co_await ChargeBall();
    co_await Scan(secondMatchType);
    if (IsLevelRunning()) ReleaseColor(secondMatchType);
}

// Goes over the whole board again and again until the quiet time has passed, so pieces that fall
// in or come free meanwhile are struck too. For an ordinary ball whose last ray leaves at 1.00 s,
// the clock restarts at 1.07 s and the scan ends at the first pass that finishes after 1.57 s;
// with countsFromRay that is 1.50 s.
Routine ColorRayCombo::Scan(int colorType) {
    std::vector<int> cells(ElementU::MapGridCount);
    std::iota(cells.begin(), cells.end(), 0);
    Time::Moment quietSince = Time::Now();
    do {
        RandomU::Shuffle(cells);
        for (const int cell : cells) {
            if (!IsLevelRunning()) co_return;
            // The piece is fetched anew for each cell, since the pause after a ray lets the board
            // change in the middle of a pass.
            const Piece piece = ElementU::GetElementSprite(cell);
            if (!IsFreePieceOfColor(piece, cell, colorType) || !IsNewTarget(piece)) continue;
            // This books the hit and can be refused. A refused piece is not struck but tried again
            // in the next pass; with waitsForRefusals it also keeps the scan from ending.
            if (!piece->PreReduceHp(false)) {
                if (waitsForRefusals) quietSince = Time::Now();
                continue;
            }
            AudioMgr::PlaySound("LevelScene/Super_Magic_Ball_Ray1");
            Strike(piece);
            quietSince = Time::Now();
            co_await Seconds(GetPace().rayGap);
            if (!countsFromRay) quietSince = Time::Now();
        }
        co_await Seconds(passGap);
    } while (Time::Now() <= quietSince + GetPace().quietTime);
}

// Used only for the super ball, as the cast below requires. It waits for the squash and the
// stretch, 17 frames in all; the last 13 frames play on while the second scan begins.
Routine ColorRayCombo::ChargeBall() {
    constexpr int kSquashFrames = 10, kStretchFrames = 7, kSettleFrames = 13;
    SpecialFx::Play("Total/SuperSpecialColorParticle", color->node->Position());
    const Ref<Skeleton> figure = color.As<SuperSpecialColor_B>()->RotatingSpine();
    const Ref<Node> ball = figure ? figure->node : nullptr;
    StretchBall(ball, {1.7f, 0.5f, 1}, -0.25f, kSquashFrames);
    co_await WaitForSecondsU::GetWaitByFrameCount(kSquashFrames);
    StretchBall(ball, {0.5f, 1.5f, 1}, 0.25f, kStretchFrames);
    co_await WaitForSecondsU::GetWaitByFrameCount(kStretchFrames);
    StretchBall(ball, Vec3(1), 0, kSettleFrames);
}

// ---- On its own, or with a plain piece ----

void Color_BAndJewelCombo::PreActiveSpecial(bool, int) {
    // The flag keeps the partner out of ordinary matches until ActiveSpecial takes it off and
    // books the hit.
    matchSprite = Find<IMatchElement>();
    if (matchSprite) matchSprite->cannotNormalMatch = true;
}

void Color_BAndJewelCombo::ActiveSpecial(bool IsCreateCarpet_, int toIndex) {
    BlockInput();
    Combo::ActiveSpecial(IsCreateCarpet_, toIndex);
    if (matchSprite) {
        const Piece partner = matchSprite->elementSprite();
        matchSprite->cannotNormalMatch = false;
        // The partner is locked only if the hit was accepted and takes its last hit point. One
        // that will outlive the hit stays unlocked.
        if (partner->PreReduceHp(false) && matchSprite->isLastHp()) {
            partner->AddLock();
            partner->AddLockProtectTime(kBallLockTime);
        }
    }
    const Ref<IMatchElement> partner = Find<IMatchElement>();
    matchType = partner ? partner->MatchColorType() : ILevelLogic::Instance()->GetMaxColor();
    // With no colour on the board nothing is entered here; WaitForColor then goes on asking and
    // registers what it finds.
    if (matchType != kNoColor) Register().push_back(matchType);
    color = Find<SpecialColor_B>();
    Claim(color, kBallLockTime);
    RoutineU::StartRoutine(StartAttack());
}

Routine Color_BAndJewelCombo::StartAttack() {
    RaiseBall();
    // The super ball asks for up to 0.8 s more, the ordinary one for up to 1 s.
    co_await WaitForColor(IsSuper() ? 4 : 5);
    if (matchSprite) {
        // The partner is struck without another PreReduceHp, as ActiveSpecial has already booked
        // its hit. Being in `struck`, it is then passed over by the scan.
        Strike(matchSprite->elementSprite());
        co_await Seconds(GetPace().rayGap);
    }
    co_await ScanColors(2);
    co_await Seconds(0.15f);
    if (!IsLevelRunning()) co_return;
    // Covers go first. Only pieces that had none are left in `struck` for Explode, 0.08 s later.
    HitCovers();
    co_await Seconds(0.08f);
    if (!IsLevelRunning()) co_return;
    Explode();
    EndCombo();
}

bool Color_BAndJewelCombo::IsNewTarget(Piece piece) const {
    // A stale target does not count, so a piece object that was recycled and has come back to the
    // board can be struck again.
    return std::ranges::none_of(struck, [&](const Target& target) { return target && target.piece == piece; });
}

void Color_BAndJewelCombo::Strike(Piece piece) {
    struck.emplace_back(piece);
    color->ShowLine(piece, false);
}

// A piece under a cover or in a surround loses only that.
void Color_BAndJewelCombo::HitCovers() {
    // The list is emptied into a temporary, which makes it possible to push the uncovered pieces
    // back into `struck` inside the loop.
    for (const Target& target : std::exchange(struck, {})) {
        bool isIceCube = false;
        if (target) Settle(*target.piece);
        // A live target whose cover did not take the hit is kept. Those that lost a cover, and
        // stale ones, drop out here and have their lights put out below.
        if (target && !ILevelLogic::Instance()->ExplodeCover(target.cell, true, target.piece, isIceCube)) {
            struck.push_back(target);
            continue;
        }
        if (PutsOutEachLight()) color->CancelLightForElement(target.cell);
        if (isIceCube)
            Delay(0.2f, {color, [target] {
                             if (target) ShakeInIce(target.piece);
                         }});
    }
}

void Color_BAndJewelCombo::Explode() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    EndShow();

    ElementList sideHit, skiesHit;
    for (const Target& target : struck) {
        // The light is found by cell, so it goes out even when the piece has been recycled.
        if (PutsOutEachLight()) color->CancelLightForElement(target.cell);
        if (!target) continue;
        // The two lists gather the side hits of all targets and then go to the ball's AttackSide,
        // so neighbours are dealt with after the whole loop.
        level->ExplodeSideElementSprite(target.piece, &sideHit, &skiesHit, RemoveDuplicateType::ColorAndJewel);
        ExplodeTarget(target);
    }

    if (isCreateCarpet) level->CreateCarpet(color->elementIndex, true, DirectionType::None, 0);
    if (IsSuper())
        color.As<SuperSpecialColor_B>()->AttackSide(&sideHit, &skiesHit, matchType, secondMatchType);
    else
        color->AttackSide(&sideHit, &skiesHit, matchType, RemoveDuplicateType::Config);
    MapDestroyU::DestroyGroundElement(color->elementIndex, true);
    Leave();
}

void Color_BAndJewelCombo::EndShow() {
    color->CancelAudio();
    color->PlayLightBomb();
    color->StopBackFrontLightAnim();
}

void Color_BAndJewelCombo::Leave() {
    ExportBall(Unowned([ball = color] { Dismiss(ball); }));
}

// ---- The older colour ball ----

void ColorAndJewelCombo::EndShow() {
    const Ref<SpecialColor> ball = color.As<SpecialColor>();
    ball->PlayLightBomb();
    ball->CancelLight(false);
    ball->StopBackFrontLightAnim();
}

void ColorAndJewelCombo::Leave() {
    ILevelLogic::Instance()->ColorEnd(color);
    AudioMgr::PlaySound(GetPace().endSound);
    const Ref<SpecialColor> ball = color.As<SpecialColor>();
    ball->PlayExport({ball, [ball, order = FiringOrder()] {
                          ball->AddOrder(-order);
                          // The cell is read before Dismiss, which may hand the ball back to the
                          // pool.
                          const int cell = ball->elementIndex;
                          Dismiss(ball);
                          const Ref<ILevelLogic> level = ILevelLogic::Instance();
                          const Ref<ObjectPool> highlight = FxPool::Instance()->mapGridTileHighLight;
                          if (level && highlight && DeviceU::IsHighDevice())
                              FxPool::PlayAt(highlight, level->getTilePosition(cell));
                      }});
}

// A piece that a goal wants leaves at once; any other shatters a moment later.
void Color_BAndJewelCombo::ExplodeTarget(const Target& target) const {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (CollectTargetU::isNeedCollect(target.piece->collectType)) {
        level->ExplodeElementSprite(target.cell, true, target.piece, isCreateCarpet, 0, true, true, false);
        return;
    }
    Delay(color->node, 0.1f, {level, [level, target, carpet = isCreateCarpet] {
                                  // The piece may have been recycled during the 0.1 s, so the
                                  // target is tested again before it is hit.
                                  if (!target) return;
                                  level->ExplodeElementSprite2(target.cell, true, target.piece, carpet, 0, true, true,
                                                               false);
                                  AudioMgr::PlaySound("LevelScene/DestroyedByColor");
                              }});
}
