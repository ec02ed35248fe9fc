/*
 * Sorts the swaps the board offers into four lists, draws one for each hint and animates its
 * pieces until the hint is cleared. TipsNextMatch drives it: the old hint is cleared, Choose sets
 * either suggestedMatch or curDoubleSpecialInfo, and ShowMatch or ShowPair plays that one. The
 * lists last from hint to hint and are refilled once they run out. Tweens and delayed calls hang
 * on tipTweenObj, so that clearing can stop them through one node, and shownPieces remembers what
 * has to be put back.
 */
#include "game/level/logic/MoveHints.h"

#include "engine/core/Random.h"
#include "game/core/AnimationClipName.h"
#include "game/core/DebugEx.h"
#include "game/level/board/FxPool.h"
#include "game/level/logic/ILevelLogic.h"

namespace {

// Start times in seconds. One pulse lasts 4 x 0.2 = 0.8, so half a second of rest follows each
// before the next begins.
constexpr float kHintRepeats[] = {0, 1.3f, 2.6f};

// TaughtMatch::None falls to the default, so without a lesson the taught list stays empty.
bool IsOfTaughtKind(const MatchInfo& match, TaughtMatch taught) {
    switch (taught) {
    case TaughtMatch::Red: return match.flexType == FlexElementType::Jewel_Red;
    case TaughtMatch::RunOfFour: return match.RunLength() == 4;
    case TaughtMatch::Cross: return match.matchType == MatchType::Corss;
    case TaughtMatch::Square: return match.matchType == MatchType::Tian;
    case TaughtMatch::RunOfFive: return match.RunLength() >= 5;
    default: return false;
    }
}

bool IsPlainMatch(const MatchInfo& match) { return match.Special() == SpecialElementType::None; }

// Erasing keeps the order of the rest, which the sorted list of specials relies on.
template <class T>
T TakeHintAt(std::vector<T>& hints, int index) {
    T hint = std::move(hints.at(index));
    hints.erase(hints.begin() + index);
    return hint;
}

// Asked again at each delayed step, since a piece may be destroyed between two repeats.
bool CanShowHint(const Ref<ElementSprite>& piece) { return piece && !piece->isDestory; }

// `glow` runs from 1 to 1.2. Specials only swell.
void UpdateTile(float glow, const Ref<ElementSprite>& piece) {
    // At the full glow of 1.2 the scale is 1 + 0.2 x 0.25 = 1.05. A glow of 1 gives scale 1, which
    // is how ClearSuggestedMatch resets a piece.
    constexpr float kSwell = 0.25f;
    if (!CanShowHint(piece)) return;
    if (!piece->IsSpecialElementType()) piece->SetLight(true, false, glow);
    piece->node->SetLocalScale(1 + (glow - 1) * kSwell);
}

// Four yoyo loops are two rises and two falls, so the pulse ends at the glow of 1 it began with.
void PulseHint(Ref<Node> owner, Ref<ElementSprite> piece) {
    piece->node->SetLocalScale(1);
    Tween::Float(1, 1.2f, 0.2f, {piece, [piece](float glow) { UpdateTile(glow, piece); }})
        .SetEase(Ease::Linear)
        .SetLoops(4, LoopType::Yoyo)
        .SetTarget(owner);
}

// Neighbours differ in one direction only. Rows count downwards, so a smaller row leans up.
void LeanTowards(ElementSprite& piece, int col, int row) {
    using namespace AnimationClipName;
    if (col != piece.Col())
        piece.PlayAnimationFromStart(col < piece.Col() ? SuggestedMatchLeft : SuggestedMatchRight);
    else if (row != piece.Row())
        piece.PlayAnimationFromStart(row < piece.Row() ? SuggestedMatchUp : SuggestedMatchDown);
}

}

void MoveHints::GetNewMatchTipsList(TaughtMatch taught) {
    ClearSuggestedMatch();
    // An even index lets a pair of specials go first in Choose.
    tipsMatchPopIndex = 0;
    SpecialMatchExchangeList.clear();
    NormalMatchExchangeList.clear();
    targetMatchExchangeList.clear();

    DoubleSpecialExchangeList = MatchSearch::GetAllComboMatch();
    const std::span<const MatchInfo> matches = ILevelLogic::Instance()->GetAllExchangedMatchable();
    // Read backwards, and the sort below is stable, so among matches of equal priority the one
    // found last is shown first.
    for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
        if (IsOfTaughtKind(*match, taught))
            targetMatchExchangeList.push_back(*match);
        else
            (IsPlainMatch(*match) ? NormalMatchExchangeList : SpecialMatchExchangeList).push_back(*match);
    }
    std::ranges::stable_sort(SpecialMatchExchangeList, {}, MatchSearch::GetMatchPriority);

    // A run of three is only worth showing when there is nothing better.
    if (!DoubleSpecialExchangeList.empty() || !SpecialMatchExchangeList.empty()) NormalMatchExchangeList.clear();
    // Once one taught match makes a special, the taught ones that make none are dropped. With only
    // plain ones the list stays whole.
    if (!std::ranges::all_of(targetMatchExchangeList, IsPlainMatch))
        std::erase_if(targetMatchExchangeList, IsPlainMatch);
}

void MoveHints::TipsNextMatch(TaughtMatch taught) {
    ClearSuggestedMatch();
    // The lists are rebuilt here only when nothing is left in them, so after a change of the board
    // GetNewMatchTipsList has to come first.
    if (!Choose()) {
        GetNewMatchTipsList(taught);
        if (!Choose()) return DebugEx::LogError("无可提示的交换！");
    }
    if (!tipTweenObj) tipTweenObj = Node::Create("tipTweenObj", ILevelLogic::Instance()->node);
    if (suggestedMatch)
        ShowMatch();
    else
        ShowPair();
}

bool MoveHints::Choose() {
    // Which move a hint shows is a look: drawn apart from play, so that a pause long enough for a hint leaves the next
    // falls as they were.
    const auto anyOf = [](const auto& hints) { return VisualRandom::Range(0, int(hints.size())); };
    if (!targetMatchExchangeList.empty()) {
        // Copied and not taken out, so while this list has entries the others are not reached.
        suggestedMatch = targetMatchExchangeList[anyOf(targetMatchExchangeList)];
        return true;
    }
    // Pairs of specials take turns with the matches that make one.
    if (!SpecialMatchExchangeList.empty() && (DoubleSpecialExchangeList.empty() || tipsMatchPopIndex % 2 == 1))
        suggestedMatch = TakeHintAt(SpecialMatchExchangeList, 0);
    else if (!DoubleSpecialExchangeList.empty())
        curDoubleSpecialInfo = TakeHintAt(DoubleSpecialExchangeList, anyOf(DoubleSpecialExchangeList));
    else if (!NormalMatchExchangeList.empty())
        suggestedMatch = TakeHintAt(NormalMatchExchangeList, anyOf(NormalMatchExchangeList));
    else
        return false;
    // With two pairs and three specials the order is pair, special, pair, special, special.
    ++tipsMatchPopIndex;
    return true;
}

void MoveHints::ShowMatch() {
    shownPieces = suggestedMatch->elementSpriteList;
    // The match is captured by value, because suggestedMatch may be reset before a later repeat
    // runs.
    const Callback<> show = Unowned([owner = tipTweenObj, match = *suggestedMatch] {
        if (!CanShowHint(match.moveTile)) return;
        for (const Ref<ElementSprite>& piece : match.elementSpriteList) {
            if (!CanShowHint(piece)) return;
            PulseHint(owner, piece);
        }
        LeanTowards(*match.moveTile, match.moveX, match.moveY);
    });
    for (const float delay : kHintRepeats) Delay(tipTweenObj, delay, show);
}

void MoveHints::ShowPair() {
    const Ref<ElementSprite> first = ElementU::GetElementSprite(curDoubleSpecialInfo->index1);
    const Ref<ElementSprite> second = ElementU::GetElementSprite(curDoubleSpecialInfo->index2);
    if (!first || !second) return;
    shownPieces = {first, second};
    // Each of the two pulses and leans towards the cell the other stands on now.
    for (const auto& [piece, other] : {std::pair(first, second), std::pair(second, first)}) {
        const Callback<> show = Unowned([owner = tipTweenObj, piece, col = other->Col(), row = other->Row()] {
            if (!CanShowHint(piece)) return;
            PulseHint(owner, piece);
            LeanTowards(*piece, col, row);
        });
        for (const float delay : kHintRepeats) Delay(tipTweenObj, delay, show);
    }
    // The effect sits halfway between the two pieces and is turned upright for a pair in one
    // column.
    specialCombTipObj = FxPool::PlayAt(FxPool::Instance()->GetTerrianParticlePool("Total/SpecialComboTip"),
                                       (first->node->Position() + second->node->Position()) / 2.0f);
    if (specialCombTipObj) specialCombTipObj->SetLocalAngle(curDoubleSpecialInfo->isH ? 0 : 90);
}

void MoveHints::ClearSuggestedMatch() {
    // Also covers the first call, when tipTweenObj has not been created yet.
    if (!suggestedMatch && !curDoubleSpecialInfo) return;
    suggestedMatch.reset();
    curDoubleSpecialInfo.reset();
    // Tweens and pending repeats stop before the pieces are reset; a running pulse would otherwise
    // overwrite the scale and light again.
    Tween::KillAll(tipTweenObj);
    CancelDelays(tipTweenObj);
    for (const Ref<ElementSprite>& piece : std::exchange(shownPieces, {})) {
        if (!CanShowHint(piece)) continue;
        UpdateTile(1, piece);
        piece->PlayAnimation(AnimationClipName::Idle);
    }
    if (const Ref<Node> effect = std::exchange(specialCombTipObj, nullptr); effect && effect->ActiveSelf())
        ReturnToPool(effect);
}
