// Makes sure that there is always a move: the search for one, the shuffle, and the redeal of the first board.
#include "game/level/logic/BoardLogic.h"

#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/RandomU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/flex/jewel/Jewel.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/level/logic/CollectTargetU.h"

namespace {

// Keeps the board from being left without a move. CheckNoMove looks for a matching swap, a special
// that can be tapped and a pair of specials to combine, and when all three fail it calls
// RegenerateLevel. That permutes the free jewels on the grid itself, without positioning their
// nodes, until there is a move but no ready match; ShowShuffle then brings the nodes to their new
// cells. CheckMapNoMatch handles the opposite trouble, dealing the elements again as long as a
// match is already present.
constexpr int kShuffleAttempts = 2000;
constexpr int kRedealAttempts = 1000;
constexpr size_t kPiecesInAMatch = 3;
constexpr float kShuffleTime = 0.7f;
constexpr float kUnseenShuffleTime = 0.2f;
constexpr int kShuffleOrder = 2000;

template <class... Args>
void LogShuffle(std::string_view format, const Args&... args) {
    if (DebugMgr::IsDevMode()) DebugEx::LogErrorFormat(format, args...);
}

bool CanBeSwapped(Ref<ElementSprite> element) {
    return element && element->IsExchangeable() &&
           MapGridEx::IsCanExchangeStatus(MapGridU::GetMapGrid(element->elementIndex));
}

bool NoMatchHasChangable() {
    return std::ranges::any_of(MapGridU::MapElementGridArr(), [](const MapGrid* grid) {
        return !grid->HasLayerAbove() && grid->elementSprite.Is<FiveColorSprite>();
    });
}

// A single lock of this kind, or a single special with no layer above it, is enough to call off
// the shuffle for the whole board.
bool IsShuffleBlocked() {
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        if (MapGridEx::HasNoSkyTileLock(grid)) {
            LogShuffle("存在不是天空层的锁定 elementIndex:{0}", grid->elementIndex);
            return true;
        }
        if (const Ref<ElementSprite> element = grid->elementSprite;
            element && element->IsSpecial() && !grid->HasLayerAbove()) {
            LogShuffle("存在特消 elementIndex:{0} SpecialSprite:{1}", grid->elementIndex, element->Describe());
            return true;
        }
    }
    return false;
}

// The cells of the pieces gathered here are the ones the shuffle refills, so whatever is left out
// of the list keeps its place.
ElementList PiecesToShuffle() {
    ElementList pieces;
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        if (grid->elementSprite.Is<Jewel>() && grid->elementSprite->LockCount() == 0 && !grid->HasLayerAbove())
            pieces.push_back(grid->elementSprite);
    }
    return pieces;
}

// Stops at the first colour to reach three. Colours 1, 2, 1, 0, 1 give true at the fifth piece,
// while 1, 1, 2, 2, 0, 0, 0 give false because colour 0 is never counted.
bool HasEnoughOfOneColor(const ElementList& pieces) {
    OrderedMap<int, size_t> counts;
    return std::ranges::any_of(pieces, [&](const Ref<ElementSprite>& piece) {
        return piece->MatchColorType() != 0 && ++counts[piece->MatchColorType()] >= kPiecesInAMatch;
    });
}

void ReportShuffle(std::string_view key, int attempts, int levelId) {
    // The attempt comes before the level: success at attempt 12 on level 340 is reported as
    // Times_Level_12_340.
    EventMgr::RuvEvent("RegenerateLevel", key, Format("Times_Level_{0}_{1}", attempts, levelId));
}

}

bool BoardLogic::IsHaveExchageToMatch() {
    return std::ranges::any_of(MapGridU::MapElementGridArr(),
                               [&](const MapGrid* grid) { return IsHaveExchageToMatch(grid->elementSprite); });
}

bool BoardLogic::IsHaveExchageToMatch(Ref<ElementSprite> element) {
    using enum DirectionType;
    if (!CanBeSwapped(element)) return false;
    return std::ranges::any_of(std::array{Right, Left, Down, Up}, [&](DirectionType direction) {
        const int neighbor = ElementU::GetIndexByDirection(element->elementIndex, direction);
        // The neighbour's index must be tested first, since a negative one marks no cell and must
        // not reach the obstruct check or the trial swap.
        return neighbor >= 0 && !WoodObstructU::CheckObstructBetweenTwoIndex(element->elementIndex, neighbor) &&
               TryExchangeAndFindMatch(element, neighbor, false, true);
    });
}

Ref<ElementSprite> BoardLogic::TryGetClickableSpecialElement() {
    if (Board().specialElementSprites.empty() || LevelGoalU::allGoalIsFinish()) return {};
    for (const Ref<ElementSprite>& special : Board().specialElementSprites) {
        const MapGrid* grid = special ? MapGridU::GetLiveGrid(special->elementIndex) : nullptr;
        if (grid && !grid->HasLayerAbove() && !MapGridEx::IsTileLock(grid)) return special;
    }
    return {};
}

// Not a pure query: when it finds a pair it also shows the guide for it. CheckNoMove therefore
// asks it last, after the swap search and the tappable specials have found nothing.
bool BoardLogic::IsHaveSpecialElementsToCombine() {
    const ElementList& specials = Board().specialElementSprites;
    if ((isHaveNewElement && !isCloseNewElementGuide) || specials.empty() || LevelGoalU::allGoalIsFinish())
        return false;
    const auto isFree = [](Ref<ElementSprite> special) {
        return CanBeSwapped(special) && !SkySpriteU::IsSky(special->elementIndex);
    };
    for (auto first = specials.begin(); first != specials.end(); ++first) {
        // Starting after first tests each pair once: specials A, B, C give AB, AC and BC. If first
        // itself is not free, the condition ends the inner loop at once.
        for (auto second = first + 1; second != specials.end() && isFree(*first); ++second) {
            if (!isFree(*second)) continue;
            const int index1 = (*first)->elementIndex, index2 = (*second)->elementIndex;
            if (!ElementU::IsNear4(index1, index2) || WoodObstructU::CheckObstructBetweenTwoIndex(index1, index2))
                continue;
            ShowCombineSpecialsGuide(index1, index2);
            return true;
        }
    }
    return false;
}

void BoardLogic::CheckNoMove() {
    // The flag is raised before the search, so further calls return here until something else
    // lowers it.
    if (std::exchange(play.hadCheckMapCanExchangeAfterOpt, true)) return;
    if (IsHaveExchageToMatch() || TryGetClickableSpecialElement() || IsHaveSpecialElementsToCombine()) return;
    if (!NoMatchHasChangable()) return;
    // The search passes over the piece under the finger, which may have the only move.
    if (const Ref<ElementSprite> held = play.currentSelectElementSprite;
        held && held->isSelected && RescuesHeldPieceMove()) {
        // Deselecting comes before the second search because it clears isSelected on the held
        // piece. If that piece turns out to have a move, the board is left as it is.
        Unselect();
        if (IsHaveExchageToMatch(held)) return;
    }
    RegenerateLevel();
    if (!GameMgr::IsInLevelPass) EventMgr::RuvEvent("Level_Info1", "K1", std::to_string(levelConfig->levelId));
}

// True means that the shuffle was called off by IsShuffleBlocked, not that it worked. Too few
// pieces, a map under repair and a failed search all return false, just like a successful shuffle.
bool BoardLogic::RegenerateLevel() {
    LogShuffle("当没有匹配时重新生成关卡:{0}", levelConfig->levelId);
    if (IsShuffleBlocked()) return true;

    ElementList pieces = PiecesToShuffle();
    if (pieces.size() < kPiecesInAMatch)
        LogShuffle("可匹配元素数量不够3个");
    else if (!IsRepairingMap() && ShuffleUntilPlayable(pieces))
        ShowShuffle(pieces);

    // Scheduled whether or not the pieces were shuffled, so a map that is not ready yet gets
    // marked ready even when no playable order was found. It also clears the timestamp that
    // ShowShuffle set.
    Delay(node, isMapReady ? kShuffleTime : kUnseenShuffleTime, {this, [this] {
                                                                     GameMgr::noMatchExchangTime = 0;
                                                                     if (!isMapReady) MarkMapReady();
                                                                 }});
    return false;
}

bool BoardLogic::ShuffleUntilPlayable(ElementList& pieces) {
    // layOut overwrites each piece's elementIndex, so the cells have to be recorded before the
    // first attempt.
    std::vector<int> cells;
    for (const Ref<ElementSprite>& piece : pieces) cells.push_back(piece->elementIndex);
    const auto layOut = [&](const ElementList& order) {
        for (size_t i = 0; i < order.size(); ++i) {
            order[i]->elementIndex = cells[i];
            // Exchange mode matters here. With pieces A in cell 5 and B in cell 9 trading places,
            // normal mode would put B into 5, then evict it from 9 and clear its in-map flag
            // although it stands in 5. The test flag holds back SetMapChanged, which ShowShuffle
            // calls once for the final order.
            ChangeElementSprite(cells[i], order[i], true, true);
        }
    };

    ElementList asShown = pieces;
    const int count = int(pieces.size());
    for (int attempt = 1; attempt <= kShuffleAttempts; ++attempt) {
        if (!HasEnoughOfOneColor(pieces)) {
            ReplaceWithRandomPieces(pieces);
            // The old pieces have gone back to the pool, so the fallback order must be taken from
            // their replacements.
            asShown = pieces;
        }
        for (int i = 0; i < count; ++i) std::swap(pieces[i], pieces[RandomU::randomInt(count - 2)]);
        layOut(pieces);
        // A good order needs both: nothing that matches already, and at least one swap that would
        // make a match.
        if (!CheckAndHandleMatch(false, false, false) && IsHaveExchageToMatch()) {
            ReportShuffle("K1", attempt, levelConfig->levelId);
            return true;
        }
    }
    // The nodes have not moved during the attempts, so the grid goes back to the order they still
    // show. The false result keeps ShowShuffle from running.
    layOut(asShown);
    LogShuffle("Regenerate Level fail");
    ReportShuffle("K2", kShuffleAttempts, levelConfig->levelId);
    return false;
}

void BoardLogic::ReplaceWithRandomPieces(ElementList& pieces) {
    for (Ref<ElementSprite>& piece : pieces) {
        // The cell is read while the piece still owns it, and the piece leaves the grid before it
        // returns to the pool. The list is updated in place, so copies made earlier still refer to
        // the returned pieces.
        const int cell = piece->elementIndex;
        RemoveElementSprite(cell);
        piece->MarkAndReturnToPool();
        piece = CreateRandomPiece(cell);
        PlaceElement(cell, piece);
    }
}

void BoardLogic::ShowShuffle(const ElementList& pieces) {
    SetMapChanged();
    if (isMapReady) GameMgr::noMatchExchangTime = Time::Now();
    for (const Ref<ElementSprite>& piece : pieces) {
        const Vec3 cell = getTilePosition_Local(piece->elementIndex);
        // Before the map is ready the nodes jump straight to their cells; afterwards they slide,
        // drawn above the rest. The order added here is taken off by the same amount when the
        // slide ends.
        if (!isMapReady) {
            piece->node->SetLocalPosition(cell);
            continue;
        }
        piece->AddOrder(kShuffleOrder);
        Tween::LocalMove(piece->node, cell, kShuffleTime).SetEase(Ease::InOutCubic).OnComplete({piece, [piece] {
                                                                                                    piece->AddOrder(
                                                                                                        -kShuffleOrder);
                                                                                                }});
    }
}

void BoardLogic::CheckMapNoMatch() {
    for (int attempt = 1; CheckAndHandleMatch(false, false, false); ++attempt) {
        // The last check allows no further deal: if matches persist, there are 999 redeals, and
        // the 1000th check logs the error and leaves the board as it is.
        if (attempt == kRedealAttempts) return DebugEx::LogError("initElementSprite Error");
        DebugEx::LogErrorFormat("元素层重新随机！第{0}次", attempt);
        for (MapGrid* grid : MapGridU::MapElementGridArr()) {
            if (const auto element = std::exchange(grid->elementSprite, nullptr)) element->MarkAndReturnToPool();
        }
        // The list may still refer to specials that were just returned to the pool, so it is
        // emptied before the new deal fills the board.
        Board().specialElementSprites.clear();
        initCountControlCounter();
        initElementSprite();
    }
}
