// The glove: it carries a piece onto its neighbour's cell while the neighbour moves the other way, whether or not a
// match follows, and spends no move.
#include "game/level/boosters/Booster.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Time.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/core/DeviceU.h"
#include "game/core/QVConst.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TilePool.h"
#include "game/level/difficulty/AbilityScoreMgr.h"
#include "game/level/logic/ILevelLogic.h"

namespace {

// About 0.67 s in all.
constexpr float kGloveRefillHold = 1.0f / 6 + 0.5f;
constexpr float kGloveLockProtection = 10;
constexpr int kGloveRaise = 800;

Ref<Node> TakeGlove(int cell) {
    const Ref<Node> glove =
        TilePool::Instance()->GetBoosterSpritePool(BoosterType::Booster_Exchange)->ApplyObject(true);
    glove->SetPosition(ILevelLogic::Instance()->getTilePosition(cell));
    return glove;
}

void HoldBothCells(int first, int second) {
    // The clock is read once, so both cells are released at the same moment.
    const float until = Time::Now() + kGloveRefillHold;
    MapGridU::SetDropTime(first, until);
    MapGridU::SetDropTime(second, until);
}

// Halfway between the two pieces, turned along their line.
void ShowExchangeLight(const ElementSprite& first, const ElementSprite& second, float sameRowAngle, float otherAngle) {
    if (DeviceU::IsLowDevice()) return;
    // The light sits at the mean of the two positions: pieces at x = 1 and x = 2 put it at x =
    // 1.5. Its angle depends only on whether they share a row.
    const Ref<Node> light = FxPool::PlayAt(FxPool::Instance()->GetTerrianParticlePool("Total/ElementExchangeLight"),
                                           (first.node->Position() + second.node->Position()) / 2.0f);
    if (light) light->SetLocalAngle(first.Row() == second.Row() ? sameRowAngle : otherAngle);
}

Ref<ElementSprite> PieceAt(int cell) { return ILevelLogic::Instance()->GetElementSprite(cell, false); }

} // namespace

// The first entry is the cell whose piece the glove carries, the second is where it goes. A list
// with fewer than two entries throws from at().
ExchangeBooster::ExchangeBooster(const std::vector<int>& exchangeList)
    : elementIndex1(exchangeList.at(0)), elementIndex2(exchangeList.at(1)) {}

// Both arguments are ignored, since the cells came with the constructor. The pieces are locked
// before the glove appears and stay so until FinishExchange; the board itself is not changed until
// then either.
void ExchangeBooster::activeBooster(int, Vec3) {
    ILevelLogic::AddWaitCalmTime(2 * QVConst::ExchangeTime);
    glove = TakeGlove(elementIndex1);
    animation = glove->GetComponentInChildren<Skeleton>();
    HoldBothCells(elementIndex1, elementIndex2);
    for (const int cell : {elementIndex1, elementIndex2}) {
        if (const Ref<ElementSprite> piece = PieceAt(cell)) {
            piece->AddLock();
            piece->AddLockProtectTime(kGloveLockProtection);
        }
    }
    // The callbacks hold this pointer, which keeps the booster alive from one step to the next
    // once its caller has let go. The booster must therefore already be owned by a shared_ptr, or
    // shared_from_this throws.
    const auto self = std::static_pointer_cast<ExchangeBooster>(shared_from_this());
    animation->Play("appear")->completed.Add({self, [self] {
                                                  AudioMgr::PlaySound("LevelScene/SFX_GloveUse");
                                                  self->Exchange();
                                              }});
    AbilityScoreMgr::UseInLevelItem();
}

void ExchangeBooster::Exchange() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    elementSprite1 = PieceAt(elementIndex1);
    if (!level || !elementSprite1) return;
    // The second cell may be empty. The glove then carries the first piece into it, and nothing
    // comes back the other way.
    elementSprite2 = PieceAt(elementIndex2);
    level->SetLastSelect(elementSprite1, elementSprite2);
    if (elementSprite2) {
        ShowExchangeLight(*elementSprite1, *elementSprite2, 90, 0);
        elementSprite2->ShowSwapScale(true, 0, 0.8f, QVConst::ExchangeTime);
        // The target is read while the first piece still stands in its cell, before its own move
        // is started below.
        Tween::Move(elementSprite2->node, elementSprite1->node->Position(), QVConst::ExchangeTime);
    }
    const Vec3 to = level->getTilePosition(elementIndex2);
    Tween::Move(glove, to, QVConst::ExchangeTime);
    elementSprite1->ShowSwapScale(true, kGloveRaise, 1.2f, QVConst::ExchangeTime);
    const auto self = std::static_pointer_cast<ExchangeBooster>(shared_from_this());
    // The first piece's arrival drives the rest: both scales are set back, the glove plays its
    // exit, and only the end of that clip calls FinishExchange. The raise of 800 given above is
    // matched by -800 here, so the two cancel out and must be changed together.
    Tween::Move(elementSprite1->node, to, QVConst::ExchangeTime)
        .OnComplete({self, [self] {
                         if (self->elementSprite2)
                             self->elementSprite2->ShowSwapScale(false, 0, 1, QVConst::ExchangeTime);
                         if (self->elementSprite1)
                             self->elementSprite1->ShowSwapScale(false, -kGloveRaise, 1, QVConst::ExchangeTime);
                         self->animation->Play("disAppear")->completed.Add({self, [self] { self->FinishExchange(); }});
                     }});
}

void ExchangeBooster::FinishExchange() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || !elementSprite1) return;
    // The pieces have so far only moved on screen. Their own indices are changed first and the
    // level's cells after that, so the two agree again: with cells 12 and 13, the carried piece
    // now says 13 and the level finds it there.
    elementSprite1->elementIndex = elementIndex2;
    if (elementSprite2) elementSprite2->elementIndex = elementIndex1;
    level->ChangeElementSprite(elementIndex1, elementSprite1, elementIndex2, elementSprite2, false);
    TilePool::Instance()->GetBoosterSpritePool(BoosterType::Booster_Exchange)->ReturnObject(glove);
    elementSprite1->RemoveLock();
    if (elementSprite2) elementSprite2->RemoveLock();
    ILevelLogic::isNeedCheckMatch = true;
    // The check comes after the swap and the unlocking, so it sees both pieces free and in their
    // new cells.
    level->CheckAndHandleMatch(true, true, false);
    // Asks for one more check a little later. The call touches only a static flag, so it need not
    // keep the booster alive.
    Delay(0.1f, Unowned([] { ILevelLogic::isNeedCheckMatch = true; }));
}

// Runs without a booster object, so the callbacks capture the glove, the pieces and the cell
// numbers themselves. It takes no locks and never swaps the cells in the level or the indices in
// the pieces: both pieces end where the board had them all along.
void ExchangeBooster::PlayExchangeFalse(int tileIndex1, int tileIndex2) {
    const Ref<Node> glove = TakeGlove(tileIndex1);
    const Ref<Skeleton> animation = glove->GetComponentInChildren<Skeleton>();
    HoldBothCells(tileIndex1, tileIndex2);
    animation->Play("appear")->completed.Add(
        {glove, [glove, animation, tileIndex1, tileIndex2] {
             AudioMgr::PlaySound("LevelScene/SFX_GloveUse");
             const Ref<ILevelLogic> level = ILevelLogic::Instance();
             const Ref<ElementSprite> first = PieceAt(tileIndex1);
             if (!level || !first) return;
             const Ref<ElementSprite> second = PieceAt(tileIndex2);
             Tween::Move(glove, level->getTilePosition(tileIndex2), QVConst::ExchangeTime);
             if (second) {
                 ShowExchangeLight(*first, *second, 90, 0);
                 Tween::Move(second->node, level->getTilePosition(tileIndex1), QVConst::ExchangeTime);
                 second->ShowSwapScale(true, 0, 0.8f, QVConst::ExchangeTime);
             }
             first->ShowSwapScale(true, kGloveRaise, 1.2f, QVConst::ExchangeTime);
             Tween::Move(first->node, level->getTilePosition(tileIndex2), QVConst::ExchangeTime)
                 .OnComplete(Unowned([=] {
                     const Ref<ILevelLogic> board = ILevelLogic::Instance();
                     animation->Play("disAppear")->completed.Add(Unowned([glove] {
                         if (glove)
                             TilePool::Instance()
                                 ->GetBoosterSpritePool(BoosterType::Booster_Exchange)
                                 ->ReturnObject(glove);
                     }));
                     AudioMgr::PlaySound("LevelScene/SFX_ExchangeNotEffect");
                     if (!board) return;
                     if (second) {
                         // Half a turn on from the light of the way out: 90 becomes 270 and 0
                         // becomes 180.
                         if (first) ShowExchangeLight(*first, *second, 270, 180);
                         Tween::Move(second->node, board->getTilePosition(tileIndex2), QVConst::ExchangeTime);
                         // On the way back the roles are reversed. The second piece is now the
                         // raised and enlarged one, while the first gives up its 800 and shrinks.
                         second->ShowSwapScale(false, kGloveRaise, 1.2f, QVConst::ExchangeTime);
                     }
                     if (!first) return;
                     first->ShowSwapScale(false, -kGloveRaise, 0.8f, QVConst::ExchangeTime);
                     Tween::Move(first->node, board->getTilePosition(tileIndex1), QVConst::ExchangeTime)
                         .OnComplete(Unowned([second] {
                             // Takes off the 800 that the second piece was given for the way back,
                             // once the first piece is home.
                             if (second) second->AddOrder(-kGloveRaise);
                         }));
                 }));
         }});
}
