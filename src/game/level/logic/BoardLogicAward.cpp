// The reward for moves to spare: each becomes a special, and then all the specials on the board fire.
#include "game/level/logic/BoardLogic.h"

#include "game/core/DebugEx.h"
#include "game/core/ObserverMgr.h"
#include "game/core/RandomU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapU.h"
#include "game/level/logic/CellHits.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

// The spark's tween, the timer that turns the piece and the final wait in ConvertMoves all use
// this time. If that wait were shorter than the flight, the firing could begin before the last
// piece has turned.
constexpr float kAwardFlightTime = 0.5f;

bool IsAwardEventOpen(ActivityType event) { return PlayerData::GetActivityData().IsActivityOpening(event); }

// The same draws that counted the coins for these moves.
SpecialElementType DrawAwardedSpecial(SeededRandom& generator) {
    using enum SpecialElementType;
    // Returns before the generator is used, so during this event no draw is spent.
    if (IsAwardEventOpen(ActivityType::CollectPlane)) return SpecialPlane;
    const int draw = generator.Next(100);
    // Half of the draws give SpecialBomb and a quarter each of the others: 49 is SpecialBomb, 50
    // and 74 are SpecialCol, 75 is SpecialRow.
    return draw < 50 ? SpecialBomb : draw < 75 ? SpecialCol : SpecialRow;
}

// The pieces that can become specials. While an event collects red ones, those go first.
class AwardCandidates {
public:
    // The board is read once, here. A piece may have changed by the time its spark lands, which is
    // why TurnIntoSpecial checks it again.
    explicit AwardCandidates(const BoardLogic& level) {
        const bool prefersRed = IsAwardEventOpen(ActivityType::CollectRed);
        for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
            const Ref<ElementSprite>& piece = grid->elementSprite;
            if (!level.IsJewelElement(piece)) continue;
            (prefersRed && piece->GetFlexElementType() == FlexElementType::Jewel_Red ? reds : others).push_back(piece);
        }
    }

    bool IsEmpty() const { return reds.empty() && others.empty(); }

    // Must not be called when IsEmpty() is true, since there would be nothing to pick from. A
    // taken piece leaves its list, so no two moves go to the same one. The pick uses Random and
    // not the seeded generator, whose sequence is left to the kinds of special.
    Ref<ElementSprite> Take() {
        ElementList& from = reds.empty() ? others : reds;
        const auto pick = from.begin() + Random::Range(0, int(from.size()));
        // Copied, not referenced, because the erase below destroys the list's own entry.
        const Ref<ElementSprite> piece = *pick;
        from.erase(pick);
        return piece;
    }

private:
    ElementList reds, others;
};

}

void BoardLogic::AwardSpecialCandies() { bonusTimeRoutine = StartRoutine(RunAward()); }

// Runs the reward in order: wait for the congratulation to end, turn the moves into specials, fire
// the specials. With no moves left it still fires those already on the board.
Routine BoardLogic::RunAward() {
    isNormalAwardTimeStart = true;
    // Read before the first wait, so a later change to the remaining steps does not alter how many
    // are converted.
    const int moves = LevelSceneMgr::getRemainStep_IncludeExtra();
    co_await Until([this] { return LevelDoneCongratulateEnd; });
    ObserverMgr::notifyObserver("GameOver");
    co_await Seconds(0.5f);

    const Ref<Node> counter = MoveCounter();
    if (moves > 0 && !counter) {
        DebugEx::LogErrorFormat("步数转化时界面出错 {0}", "null");
    } else {
        if (moves > 0) co_await ConvertMoves(moves, Vec3(Vec2(counter->Position()), 0));
        co_await FireAllSpecials();
    }
    // Set on both branches, so the end is reported even when the counter was missing and nothing
    // was fired.
    isNormalAwardTimeEnd = true;
}

Routine BoardLogic::ConvertMoves(int moves, Vec3 from) {
    constexpr int kManyMoves = 11;
    // Ten moves take 10 * 0.15 = 1.5 seconds to send, eleven take 11 * 0.1 = 1.1.
    const float pause = moves < kManyMoves ? 0.15f : 0.1f;
    SeededRandom generator(RandomU::Coin_Random_Key);
    AwardCandidates candidates(*this);
    // Ends early when the pieces run out: with five moves and three pieces the counter shows 4, 3,
    // 2 and stays at 2.
    for (int left = moves; left > 0 && !candidates.IsEmpty(); --left) {
        SendMoveToPiece(from, candidates.Take(), DrawAwardedSpecial(generator));
        ObserverMgr::notifyObserver("LevelUI_InitStep", left - 1);
        co_await Seconds(pause);
    }
    co_await Seconds(kAwardFlightTime);
}

void BoardLogic::SendMoveToPiece(Vec3 from, Ref<ElementSprite> piece, SpecialElementType type) {
    constexpr float kLandingSoundDelay = 0.317f;
    constexpr float kAfterglow = 0.15f;
    AudioMgr::PlaySound("LevelScene/SFX_MoveTransform1");
    Delay(kLandingSoundDelay, {this, [] { AudioMgr::PlaySound("LevelScene/Item_Land11"); }});
    const Ref<Node> spark = FxPool::PlayAt(FxPool::Instance()->mapRewardFlyToGridEffect, from);
    // The target is the piece's position at the start; the spark does not follow a piece that
    // moves.
    Tween::Move(spark, piece->node->Position(), kAwardFlightTime);
    Destroy(spark, kAwardFlightTime + kAfterglow);
    // Pieces are pooled, so the callback is bound to this use of the piece and not just to the
    // object.
    Delay(node, kAwardFlightTime, CellHits::InThisUse(piece, [this, piece, type] { TurnIntoSpecial(piece, type); }));
}

void BoardLogic::TurnIntoSpecial(Ref<ElementSprite> piece, SpecialElementType type) {
    // After a wait for calm that was given up, it may have been hit or begun to fall.
    if (!piece->InMap() || !piece->IsStatus_Idle()) return;
    // Kept in a local because the piece goes back to its pool on the next line, while the cell is
    // still needed below.
    const int cell = piece->elementIndex;
    piece->MarkAndReturnToPool();
    SetElementSprite(cell, nullptr, false);
    // Made without a sound, since SendMoveToPiece already plays those of the conversion.
    const Ref<ElementSprite> special =
        CreateSpecialElementSprite(type, cell, CreatSpecialByType::RemainStepChange, true, false);
    if (!special) return;
    special->node->SetLocalScale(0);
    Tween::Scale(special->node, 1, 0.3f).SetEase(Ease::OutBack);

    // At most one of these is shown, and the race comes before the events.
    if (isOneOnOneActive)
        ShowOneOnOneMove(cell);
    else if (IsAwardEventOpen(ActivityType::CollectRed))
        ShowCollectItemAni(cell, 5);
    else if (IsAwardEventOpen(ActivityType::CollectPlane))
        ShowCollectItemAni(cell, 1);
}

Routine BoardLogic::FireAllSpecials() {
    constexpr float kBetweenSpecials = 0.3f;
    constexpr float kBetweenPasses = 0.1f;
    constexpr float kPatience = 10;
    const bool showsCoins = levelConfig->levelDifficultyType != LevelDifficultyType::Coin;
    for (const Ref<ElementSprite>& special : Board().specialElementSprites) {
        if (special) special->isFinishRewardElement = showsCoins;
    }

    // Those of the first pass are paid for already. Later ones were made by the cascades, and pay as they fire.
    Time::Moment lastFired = 0;
    // Passes repeat because a blast can make new specials or drop them into cells already visited.
    // The loop ends when the board has stopped repairing itself, or when it is still busy but
    // nothing has fired for kPatience seconds.
    for (bool isFirstPass = true;; isFirstPass = false) {
        for (int cell = 0; cell < ElementU::MapGridCount; ++cell) {
            const Ref<ElementSprite> special = GetElementSprite(cell);
            if (!IsEffectElement(special) || !special->PreReduceHp(false)) continue;
            if (!isFirstPass) {
                special->isFinishRewardElement = showsCoins;
                LevelSceneMgr::AddMoreExtraCoin(MapU::GetSpecialSpriteToCoinCount(special));
            }
            ExplodeElementSprite(cell, true, special, false, 0, false, true, false);
            lastFired = Time::Now();
            co_await Seconds(kBetweenSpecials);
        }
        // Restarts the patience even if the first pass fired nothing; otherwise lastFired would
        // still be 0 and the loop could give up at once on a board that is still falling.
        if (isFirstPass)
            lastFired = Time::Now();
        else
            co_await Seconds(kBetweenPasses);
        if (!IsRepairingMap() || Time::Now() > lastFired + kPatience) co_return;
    }
}
