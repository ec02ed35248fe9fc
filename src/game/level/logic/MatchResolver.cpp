/*
 * Clears each match from the board or merges it into a special, taking the list in order and
 * skipping a match that has an unready piece or a cell already claimed. Resolve loads the match in
 * hand into `pieces`, `realCollectableElementList` and `spreadsCarpet`, which the later steps
 * read, then goes on to ClearPlain or Merge. The tests that can leave a match for later all come
 * before BookHits. Merge finishes after a delay, in a MergeEnding that first checks that its
 * pieces are still in the same use.
 */
#include "game/level/logic/MatchResolver.h"

#include "engine/core/Lists.h"
#include "game/core/DebugEx.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/RoutineU.h"
#include "game/level/board/LevelLogicU.h"
#include "game/level/board/MapU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/logic/BoardLogic.h"
#include "game/level/logic/CellHits.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/rewards/flight/BoardFlights.h"

namespace {

constexpr int kMergeOrder = 800;
constexpr float kMergeTime = 0.25f;
constexpr int kFramesBetweenGoalPieces = 3;

// The callers share one static moment, so a report silences the next ones, whatever their text,
// until kPause has passed. A dropped message is not kept for later.
void ReportBrokenMerge(const std::string& message) {
    constexpr float kPause = 5;
    static Time::Moment nextReport = 0;
    if (Time::Now() < nextReport) return;
    nextReport = Time::Now() + kPause;
    FirebaseMgr::LogException(message);
}

// Null counts as not ready. This is asked of every piece of a match, so a single locked or spent
// piece holds back the whole match.
bool IsReadyToClear(const Ref<ElementSprite>& piece) {
    return piece && piece->IsMatchableState() && piece->Hp() != 0 && !SkySpriteU::IsTileLock(piece->elementIndex);
}

// A piece with more than its last hit point has to survive the match, so it cannot be absorbed
// into a special.
bool IsMergeable(const Ref<ElementSprite>& piece) {
    const Ref<IMatchElement> matcher = piece.As<IMatchElement>();
    return matcher && matcher->CanMergeCombo() && matcher->isLastHp();
}

bool IsHeldByColorBall(const Ref<ElementSprite>& piece) {
    const Ref<FiveColorSprite> colored = piece.As<FiveColorSprite>();
    return colored && colored->cannotNormalMatch;
}

// Null means that the piece is cleared in the ordinary way, either because no goal needs it or
// because it is of another class.
Ref<FiveColorSprite> AsGoalPiece(const Ref<ElementSprite>& piece) {
    return CollectTargetU::isNeedCollect(piece->collectType) ? piece.As<FiveColorSprite>() : nullptr;
}

// A row from the left, a column from the bottom. For other shapes this is no strict order, so no library sort will do.
ElementList InClearingOrder(ElementList pieces) {
    // The order can run in a circle: if cells 2 and 20 share a column and 12 lies in another, 20
    // comes before 2, 2 before 12, and 12 before 20.
    const auto comesBefore = [](const ElementSprite& a, const ElementSprite& b) {
        return a.Col() == b.Col() ? a.elementIndex > b.elementIndex : a.elementIndex < b.elementIndex;
    };
    // An insertion sort ends whatever the comparison answers, since each piece moves at most to
    // the front. std::sort has undefined behaviour when the order is circular.
    for (size_t next = 1; next < pieces.size(); ++next) {
        for (size_t at = next; at > 0 && comesBefore(*pieces[at], *pieces[at - 1]); --at)
            std::swap(pieces[at], pieces[at - 1]);
    }
    return pieces;
}

void HitGroundUnder(const Ref<ElementSprite>& piece) {
    if (const Ref<IMatchElement> matcher = piece.As<IMatchElement>())
        matcher->DestroyGroundAndAppend(piece->elementIndex, false);
    else
        DebugEx::LogErrorFormat("匹配元素存在非IMatchElement元素！{0}:{1}", piece->elementIndex, piece->Describe());
}

// The colour of the main piece stands for the whole match, and `count` includes covered pieces, as
// both callers pass the size of the full match.
void CountRedPieces(ILevelLogic& level, const ElementSprite& mainPiece, int count) {
    if (level.isNormalAwardTimeStart || !level.isCollectRedGloveActive ||
        mainPiece.GetFlexElementType() != FlexElementType::Jewel_Red)
        return;
    GameMgr::clearRedJewelCountInOneLevel += count;
    level.ShowCollectItemAni(mainPiece.elementIndex, count);
}

// The merge's own tweens are still running on it, so it stays out of the pool for a little longer.
void RetireMergedPiece(Ref<ElementSprite> piece) {
    constexpr float kLinger = 0.3f;
    piece->node->SetActive(false);
    Delay(piece->node, kLinger, CellHits::InThisUse(piece, [piece] { piece->MarkAndReturnToPool(); }));
}

// What is left to do when the pieces have slid together.
struct MergeEnding {
    // Pieces are pooled, so a reference that is not null does not prove that the piece is still
    // the same one. `use` holds its returnToPoolTimes from when the merge began: recorded as 3 and
    // now 4, it has been returned since and must be left alone.
    struct Member {
        Ref<ElementSprite> piece;
        int use = 0;
        bool merges = false;

        bool IsStillThere() const { return piece && piece->returnToPoolTimes == use; }
    };

    Ref<ILevelLogic> level;
    std::vector<Member> members;
    Member mainMember;
    Ref<ElementSprite> special;
    int cell = 0;

    void operator()() const {
        ILevelLogic::isNeedCheckMatch = true;
        // The members go first, because the special can be placed only once the main piece has
        // left its cell.
        for (const Member& member : members) Absorb(member);
        // Retiring a piece only schedules its return to the pool, so the main piece can pass this
        // test although it was absorbed just above.
        if (mainMember.IsStillThere()) {
            CountRedPieces(*level, *mainMember.piece, int(members.size()));
            mainMember.piece->AddOrder(-kMergeOrder);
        }
        if (special) PlaceSpecial();
    }

    // Each member that is still there loses its light, but only a merging one leaves the board. A
    // piece that was hit in place may rightly be gone by now, so its absence is not logged.
    void Absorb(const Member& member) const {
        if (!member.IsStillThere()) {
            if (member.merges) DebugEx::LogError("匹配元素延迟消除时 存在被意外销毁的情况！");
            return;
        }
        const Ref<ElementSprite>& piece = member.piece;
        piece->SetLight(false, false, FiveColorSprite::kLit);
        if (!member.merges) return;
        // Read before the piece is retired, which switches its node off. A piece that is no longer
        // on the map must not empty the cell its index names, as something else may be there.
        const bool isInMap = piece->InMap();
        RetireMergedPiece(piece);
        if (isInMap)
            level->SetElementSprite(piece->elementIndex, nullptr, false);
        else
            DebugEx::LogErrorFormat("匹配元素移除时已经不在地图中！{0} {1}", piece->Describe(), piece->elementIndex);
    }

    // The cell was chosen when the merge began, and something may have moved in since. The
    // occupant then stays and the special goes back to the pool, so the cell never loses a piece
    // unnoticed.
    void PlaceSpecial() const {
        const Ref<ElementSprite> occupant = level->GetElementSprite(cell);
        if (!occupant) return level->SetElementSprite(cell, special, false);
        ReportBrokenMerge(Format(
            "LevelLogic.ClearMatchInfoList 合成特消，合成位置不存在或已存在其他元素! elementIndex:{0} levelId:{1}",
            cell, level->levelConfig->levelId));
        DebugEx::LogErrorFormat("合成特消:{0} 错误： 合成位置:{1} 不存在或已存在其他元素：{2}",
                                special->GetSpecialElementType(), cell, occupant->Describe());
        special->MarkAndReturnToPool();
    }
};

}

void MatchResolver::ClearMatchInfoList(std::span<const MatchInfo> matches) {
    std::vector<int>& spared = level.Board().AllMatchedIndex;
    spared.clear();
    // The cells of all matches are gathered before the first is resolved, because its side hits
    // may already reach the cells of a later one.
    if (level.SparesMatchedCellsSideHits())
        for (const MatchInfo& match : matches)
            for (const Ref<ElementSprite>& piece : match.elementSpriteList)
                Lists::AddUnique(spared, piece->elementIndex);
    for (const MatchInfo& match : matches) {
        // Asked for each match just before its turn, not for all up front, since resolving an
        // earlier match can change the pieces of this one.
        if (!std::ranges::all_of(match.elementSpriteList, IsReadyToClear)) continue;
        ILevelLogic::isNeedCheckMatch = true;
        if (Claim(match)) Resolve(match);
    }
    level.Board().AllMatchedIndex.clear();
}

// Stops at the first cell that is already taken. MatchedIndex is not emptied between calls, so
// claims last as long as the resolver.
bool MatchResolver::Claim(const MatchInfo& match) {
    return std::ranges::all_of(match.elementSpriteList,
                               [&](const auto& piece) { return Lists::AddUnique(MatchedIndex, piece->elementIndex); });
}

void MatchResolver::Resolve(const MatchInfo& match) {
    constexpr float kPauseAfterShieldedMatch = 0.267f;
    // Both lists start as copies of the match. `pieces` keeps the covered ones, which still take a
    // hit; the other list loses them, as they can neither merge nor fly to a goal.
    pieces = realCollectableElementList = match.elementSpriteList;
    std::erase_if(realCollectableElementList,
                  [](const auto& piece) { return CellHits::IsShielded(piece->elementIndex); });
    spreadsCarpet = isFromCarpet || std::ranges::any_of(pieces, [&](const auto& piece) {
                        return level.CanCreateCarpet(piece->elementIndex, true);
                    });
    Ref<ElementSprite> mainPiece = TakeSwappedPiece();

    // One uncovered piece on its last hit point is enough for a special. Without one, even a run
    // of five is cleared as a plain match.
    const bool canMerge = std::ranges::any_of(realCollectableElementList, IsMergeable);
    if (!canMerge) ILevelLogic::checkMatchDelayTime = Time::Now() + kPauseAfterShieldedMatch;
    const SpecialElementType special = canMerge ? match.Special() : SpecialElementType::None;
    if (special == SpecialElementType::None) return ClearPlain(mainPiece);

    if (QVConst::matchWaitMoreGridCount > 0 && LevelLogicU::ClearMatchInfoList_IsNeedWaitForMore1(pieces, special))
        return;
    // The swapped piece decides where the special forms; only without one is a place searched for.
    // If that fails too, the match is still cleared, just without a special.
    if (!mainPiece) mainPiece = ChooseMainPiece();
    if (mainPiece)
        Merge(mainPiece, special);
    else
        ClearPlain(nullptr);
}

Ref<ElementSprite> MatchResolver::TakeSwappedPiece() {
    if (!isPlayerMatch) return {};
    for (Ref<ElementSprite>* swapped : {&play.lastSelectedTile1, &play.lastSelectedTile2}) {
        // The reference is emptied as it is taken, so when one swap makes two matches, the second
        // cannot claim the same piece and gets the other one.
        if (IsMergeable(*swapped) && Lists::Contains(pieces, *swapped)) return std::exchange(*swapped, nullptr);
    }
    return {};
}

// ---- A match that makes no special ----

void MatchResolver::ClearPlain(Ref<ElementSprite> mainPiece) {
    if (std::ranges::any_of(pieces, IsHeldByColorBall)) return;
    const ElementList sorted = InClearingOrder(pieces);
    if (QVConst::matchWaitMoreGridCount > 0 && sorted.size() == 3 &&
        LevelLogicU::ClearMatchInfoList_IsNeedWaitForMore2(sorted))
        return;

    // From here the match is committed. The early returns above must stay ahead of this line, or a
    // match left on the board would have hits booked against it.
    BookHits();
    HitNeighbors(sorted);
    SpreadCarpet();
    BreakPieces(sorted);
    CountRedPieces(level, mainPiece ? *mainPiece : *sorted.front(), int(sorted.size()));
}

// Works in two passes. The first hits covered pieces in place, and for the others hits the ground
// and shows the shatter; the second removes those others, at once, after a shrink, or in flight to
// a goal.
void MatchResolver::BreakPieces(const ElementList& sorted) {
    constexpr float kShrinkTime = 1.0f / 6;
    constexpr float kLiftTime = 0.25f;
    ElementList bare;
    int shattered = 0;
    for (const Ref<ElementSprite>& piece : sorted) {
        if (CellHits::IsShielded(piece->elementIndex)) {
            HitInPlace(piece);
            continue;
        }
        bare.push_back(piece);
        HitGroundUnder(piece);
        if (const Ref<FiveColorSprite> unwanted = CellHits::AsUnwantedPiece(piece))
            unwanted->MatchDestroyedParticle(shattered++, true);
    }

    // Decided once from the first piece, so that all goal pieces of the match fly the same way.
    const bool leftOrRight = sorted.front()->Col() > kFlightMiddleCol;
    int flying = 0;
    for (const Ref<ElementSprite>& piece : bare) {
        const Ref<FiveColorSprite> goalPiece = AsGoalPiece(piece);
        if (!goalPiece) {
            const float delay = CellHits::IsWanted(*piece) ? 0 : kShrinkTime;
            level.ExplodeElementSprite(piece->elementIndex, false, piece, false, delay, false, true, true);
            continue;
        }
        MapGridU::SetDropTime(piece->elementIndex, Time::Now() + kLiftTime);
        // `flying` counts goal pieces only, so they leave at 0, 0.05, 0.1 and so on, without gaps
        // for the others. The fifth leaves at 4 * 3 / 60 = 0.2, still within kLiftTime.
        Delay(piece->node, flying++ * kFramesBetweenGoalPieces / 60.0f,
              CellHits::InThisUse(piece, [board = Ref(&level), goalPiece, leftOrRight] {
                  board->SetElementSprite(goalPiece->elementIndex, nullptr, false);
                  goalPiece->Collected(leftOrRight);
              }));
    }
}

// ---- A match that makes a special ----

Ref<ElementSprite> MatchResolver::ChooseMainPiece() const {
    // The special prefers a piece near the top that has just fallen in.
    ElementList candidates = realCollectableElementList;
    // Runs backwards so that erasing does not shift the pieces still to be visited. Pieces in the
    // front's row stay, lower ones go, and a higher one replaces the front: rows 3, 3, 2 leave
    // only the piece of row 2. A piece already used as a main piece is dropped wherever it is.
    for (int i = int(candidates.size()) - 1; i >= 0; --i) {
        const Ref<ElementSprite> piece = candidates[i];
        const int rowsBelow = piece->Row() - candidates.front()->Row();
        if (!piece->isMainElementWhenGenSpecial) {
            if (rowsBelow == 0) continue;
            if (rowsBelow < 0) candidates.front() = piece;
        }
        candidates.erase(candidates.begin() + i);
    }
    if (candidates.empty()) {
        DebugEx::LogError("此处出现了不应该有的错误");
        return {};
    }

    for (const Ref<ElementSprite>& piece : candidates)
        if (Lists::Contains(play.dropElements, piece) && IsMergeable(piece)) return piece;
    // The fallback looks through all uncovered pieces again, including those the narrowing
    // dropped.
    for (const Ref<ElementSprite>& piece : realCollectableElementList)
        if (IsMergeable(piece)) return piece;
    ReportBrokenMerge("LevelLogic.ClearMatchInfoList 合成特消，找不到可合成位置!");
    DebugEx::LogError("合成特消，不存在可合成位置，检查逻辑错误！");
    return {};
}

// Starts the merge and leaves its end to MergeEnding after kMergeTime. The raised order set here
// is taken back there, and the flag keeps ChooseMainPiece from picking this piece for another
// special.
void MatchResolver::Merge(Ref<ElementSprite> mainPiece, SpecialElementType type) {
    BookHits();
    mainPiece->isMainElementWhenGenSpecial = true;
    mainPiece->AddOrder(kMergeOrder);
    MergeEnding ending{.level = &level,
                       .mainMember = {mainPiece, mainPiece->returnToPoolTimes},
                       .special = CreateEffectElementAndAnimation(type, mainPiece->elementIndex),
                       .cell = mainPiece->elementIndex};
    EffectMergeAnimU::OtherMaterialElementAnim_B(mainPiece, pieces);
    SendCopiesToGoals(mainPiece);

    SpreadCarpet();
    for (const Ref<ElementSprite>& piece : realCollectableElementList) HitGroundUnder(piece);
    HitNeighbors(pieces);
    for (const Ref<ElementSprite>& piece : realCollectableElementList) {
        const Ref<IMatchElement> matcher = piece.As<IMatchElement>();
        if (matcher && matcher->isLastHp() && MapU::IsNeedCollect(piece->collectType))
            piece->CheckIsCollectedByElement();
    }

    for (const Ref<ElementSprite>& piece : pieces) {
        const Ref<IMatchElement> matcher = piece.As<IMatchElement>();
        // A piece that is covered, has hit points to spare or reports IsMatchAtked() is hit where
        // it stands; any other match element merges.
        const bool isHit =
            CellHits::IsShielded(piece->elementIndex) || (matcher && (!matcher->isLastHp() || matcher->IsMatchAtked()));
        // The use count has to be recorded before HitInPlace, which may send the piece back to the
        // pool and so change it.
        ending.members.push_back({piece, piece->returnToPoolTimes, matcher && !isHit});
        if (isHit) HitInPlace(piece);
    }
    Delay(level.node, kMergeTime, {&level, std::move(ending)});
}

Ref<ElementSprite> MatchResolver::CreateEffectElementAndAnimation(SpecialElementType type, int cell) {
    constexpr float kHoldTime = 0.2f;
    const Ref<ElementSprite> special =
        level.CreateSpecialElementSprite(type, cell, CreatSpecialByType::Match, false, true);
    // Without a special the merge still runs, and MergeEnding then has nothing to place.
    if (!special) return {};
    special->AddLock();
    special->AddLockProtectTime(1);
    special->AddOrder(kMergeOrder);
    // The hold of 0.2 is shorter than kMergeTime, 0.25, so the lock and the raised order are due
    // to end before the special is set into its cell.
    Delay(special->node, kHoldTime, CellHits::InThisUse(special, [special] {
              special->RemoveLock();
              special->AddOrder(-kMergeOrder);
          }));
    return special;
}

// The pieces themselves are busy merging, so copies of them fly off, from under a copy of the main one.
void MatchResolver::SendCopiesToGoals(Ref<ElementSprite> mainPiece) {
    const auto afterFrames = [&](int frames, auto step) {
        level.StartRoutine(RoutineU::DelayFixedFrames(frames, {&level, step}));
    };
    const Vec3 from = mainPiece->node->Position();
    const bool leftOrRight = mainPiece->Col() > kFlightMiddleCol;
    bool hasGoalPieces = false;
    for (int k = 0; k < int(realCollectableElementList.size()); ++k) {
        const Ref<FiveColorSprite> piece = AsGoalPiece(realCollectableElementList[k]);
        if (!piece) continue;
        hasGoalPieces = true;
        // The copy is made only when its turn comes, so the start position is captured now, before
        // the main piece can move or be retired. `k` counts every uncovered piece: goal pieces at
        // 0 and 2 leave at frames 0 and 6.
        afterFrames(k * kFramesBetweenGoalPieces, [piece, from, leftOrRight] {
            const Ref<FiveColorSprite> copy = piece->GetNewAppearToCollect();
            copy->node->SetPosition(from);
            copy->Collected(leftOrRight);
        });
    }

    const Ref<FiveColorSprite> mainColored = mainPiece.As<FiveColorSprite>();
    if (!hasGoalPieces || !mainColored) return;
    const Ref<FiveColorSprite> mainElementCopy = mainColored->GetNewToMerge();
    mainElementCopy->node->SetPosition(from);
    // The covering copy outlasts the last flight: with five pieces it stays for 5 * 3 - 1 = 14
    // frames, while the last copy leaves at frame 12 at the latest.
    afterFrames(int(pieces.size()) * kFramesBetweenGoalPieces - 1, [mainElementCopy] {
        mainElementCopy->MergeEndReset();
        RetireMergedPiece(mainElementCopy);
    });
}

// ---- Steps of both ----

void MatchResolver::BookHits() {
    for (const Ref<ElementSprite>& piece : pieces) piece->PreReduceHp(false);
}

void MatchResolver::HitNeighbors(const ElementList& from) {
    // Both lists are shared by the calls for the whole match, so that a neighbour touching two of
    // its pieces can be recognised.
    ElementList hitElements, hitSkies;
    for (const Ref<ElementSprite>& piece : from)
        level.ExplodeSideElementSprite(piece, &hitElements, &hitSkies, RemoveDuplicateType::Config);
}

void MatchResolver::SpreadCarpet() {
    if (!spreadsCarpet) return;
    for (const Ref<ElementSprite>& piece : pieces) level.SpreadCarpet(piece->elementIndex);
}

void MatchResolver::HitInPlace(Ref<ElementSprite> piece) {
    level.ExplodeElementSprite(piece->elementIndex, false, piece, spreadsCarpet, 0, true, true, true);
}
