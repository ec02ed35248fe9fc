#include "lab/bot/BotMoves.h"

#include "engine/core/Lists.h"
#include "game/level/board/ElementInterfaces.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/logic/MatchSearch.h"
#include "lab/bot/BoardValues.h"

namespace {

bool CanBeMoved(const MapGrid* grid) {
    return grid && grid->elementSprite && grid->elementSprite->IsCanExchangeStatus() &&
           MapGridEx::IsCanExchangeStatus(grid);
}

// Whether an exit stands in the cell's column, at it or above it.
bool ExitAbove(int cell) {
    for (int row = ElementU::GetRow(cell); row >= 0; --row) {
        const MapGrid* grid = MapGridU::GetLiveGrid(ElementU::GetIndex(row, ElementU::GetCol(cell)));
        if (grid && grid->isExit) return true;
    }
    return false;
}

// A climber leaves only by an exit above it: moving it sideways into a column without one strands it at the top.
float SidewaysClimb(const Ref<ElementSprite>& climber, int from, int to) {
    constexpr float kWayUpWorth = 7;
    if (!climber.Is<IExitCollect>() || !climber.Is<IStepChangeElement>() ||
        ElementU::GetRow(from) != ElementU::GetRow(to))
        return 0;
    return kWayUpWorth * float(int(ExitAbove(to)) - int(ExitAbove(from)));
}

// The matches of a swap whose piece finds none through its own cell, as a television, which only joins the runs of the
// plain pieces beside it: the swap is made for the look, and each swapped piece takes the first match of a neighbour
// that holds it, as the board's own scan would find it after the swap.
void MatchesBeside(MapGrid& from, MapGrid& to, MatchList& matches) {
    MatchSearch::ExchangeContents(from, to, true);
    MatchList found;
    for (const MapGrid* cell : {&from, &to}) {
        const Ref<ElementSprite> piece = cell->elementSprite;
        for (const int beside : ElementU::GetNear4(cell->elementIndex)) {
            if (beside == from.elementIndex || beside == to.elementIndex) continue;
            found.Clear();
            CorssMatchDetector::DetectMatch(beside, found);
            if (found.All().empty() || !Lists::Contains(found.All().front().elementSpriteList, piece)) continue;
            MatchInfo& match = matches.Add();
            match = found.All().front();
            match.moveTile = piece;
            match.moveX = ElementU::GetCol(cell->elementIndex);
            match.moveY = ElementU::GetRow(cell->elementIndex);
            break;
        }
    }
    MatchSearch::ExchangeContents(from, to, true);
}

class MoveRanking {
public:
    std::vector<BotMove> Rank() {
        std::ranges::stable_sort(Find(), std::greater(), &BotMove::score);
        return moves;
    }

    std::vector<BotMove>& Find() {
        for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
            if (!grid->isInMapNotNullGrid() || !CanBeMoved(grid)) continue;
            if (grid->elementSprite->IsSpecial()) ConsiderTap(*grid);
            for (const MapGrid* next : {grid->rightGrid(), grid->downGrid(), grid->leftGrid(), grid->upGrid()}) {
                if (CanBeMoved(next) &&
                    !WoodObstructU::CheckObstructBetweenTwoIndex(grid->elementIndex, next->elementIndex))
                    ConsiderSwap(*grid, *next);
            }
        }
        return moves;
    }

private:
    // What having it is worth: more than firing it usually gains, since two may come together. Less towards the end.
    float Promise(SpecialElementType type) const {
        constexpr float kByType[] = {0, 1, 1, 1.7f, 1.1f, 2.6f};
        constexpr float kRocketPromise = 18;
        return kRocketPromise * kByType[int(type)] * std::min(float(movesLeft - 1) / 3, 1.0f);
    }
    // Less than its promise, so that specials are not hoarded.
    float CostOfFiring(SpecialElementType type) const { return 0.55f * Promise(type); }

    // Moves near the goals and low on the board stir up the most.
    float Placing(int cell) const { return 4 * nearness[cell] + 1.5f * ElementU::GetRow(cell) / ElementU::MapRow; }

    void ConsiderTap(const MapGrid& grid) {
        const SpecialElementType type = grid.elementSprite->GetSpecialElementType();
        HitTally tally;
        tally.Spend(grid.elementSprite);
        tally.Fire(type, grid.elementIndex);
        moves.push_back({grid.elementIndex, grid.elementIndex, tally.Worth() - CostOfFiring(type)});
    }

    void ConsiderSwap(const MapGrid& from, const MapGrid& to) {
        const Ref<ElementSprite> moved = from.elementSprite;
        const Ref<ElementSprite> other = to.elementSprite;
        // Each pair once, from its special; two specials both ways, since they fire where the dragged one ends.
        if (!moved->IsSpecial() && (other->IsSpecial() || to.elementIndex < from.elementIndex)) return;
        const SpecialElementType type = moved->GetSpecialElementType();
        const SpecialElementType otherType = other->GetSpecialElementType();
        if (type == SpecialElementType::SpecialColor && !other->IsSpecial() && !other->IsFiveColorBaseElement()) return;

        MatchList matches;
        MatchSearch::GetMatchInfo(moved, other, matches);
        if (matches.All().empty() && MatchSearch::TryExchangeAndFindMatch(moved, to.elementIndex, false, false))
            MatchesBeside(*MapGridU::GetLiveGrid(from.elementIndex), *MapGridU::GetLiveGrid(to.elementIndex), matches);
        if (!moved->IsSpecial() && matches.All().empty()) return;

        HitTally tally;
        tally.Spend(moved);
        tally.Spend(other);
        float score = Placing(to.elementIndex) - CostOfFiring(type) - CostOfFiring(otherType) +
                      SidewaysClimb(moved, from.elementIndex, to.elementIndex) +
                      SidewaysClimb(other, to.elementIndex, from.elementIndex);
        tally.PickUpCarpet(from.elementIndex);
        tally.PickUpCarpet(to.elementIndex);
        for (const MatchInfo& match : matches.All()) score += AddMatch(tally, match);

        if (other->IsSpecial())
            tally.FireTogether(type, otherType, to.elementIndex);
        else if (type == SpecialElementType::SpecialColor)
            tally.ClearColor(other->MatchColorType());
        else if (moved->IsSpecial())
            tally.Fire(type, to.elementIndex);
        moves.push_back({from.elementIndex, to.elementIndex, score + tally.Worth()});
    }

    // Answers what the special that it makes is worth.
    float AddMatch(HitTally& tally, const MatchInfo& match) const {
        constexpr float kPairing = 1.4f;
        const int landing = ElementU::GetIndex(match.moveY, match.moveX);
        const auto cellOf = [&](const auto& piece) { return piece == match.moveTile ? landing : piece->elementIndex; };
        for (const Ref<ElementSprite>& piece : match.elementSpriteList) tally.PickUpCarpet(cellOf(piece));
        for (const Ref<ElementSprite>& piece : match.elementSpriteList) tally.Clear(piece, cellOf(piece));
        const bool besideSpecial = std::ranges::any_of(ElementU::GetNear4(landing), [](int cell) {
            const Ref<ElementSprite> neighbor = ElementU::GetElementSprite(cell);
            return neighbor && neighbor->IsSpecial();
        });
        return Promise(match.Special()) * (besideSpecial ? kPairing : 1);
    }

    const int movesLeft = std::max(LevelSceneMgr::getRemainStep_IncludeExtra(), 1);
    const std::vector<float> nearness = BoardValues::Nearness();
    std::vector<BotMove> moves;
};

}

std::vector<BotMove> RankMoves() { return MoveRanking().Rank(); }

std::vector<BotMove> MovesInReadingOrder() {
    MoveRanking ranking;
    std::vector<BotMove> moves = ranking.Find();
    std::ranges::stable_sort(moves, std::less(), [](const BotMove& move) {
        return std::pair(ElementU::GetRow(move.from), ElementU::GetCol(move.from));
    });
    return moves;
}
