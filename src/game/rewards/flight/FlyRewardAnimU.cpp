/*
 * Sorts rewards, lays them out and plays their entrances and exits, for chests and for collect
 * events. A chest sorts its set, then ShowRewards pops the cells out one by one;
 * PlayFlyBoxRewardAnimWithPack later clears them away and opens the card packs. For an event,
 * CreateCollectActivityRewards fills a shared list of cells as they load, and
 * ShowCollectActivityRewards reveals them at the end positions computed with them. Cells are
 * matched to rewards and positions by index, so that order must hold until the final sort.
 */
#include "game/rewards/flight/FlyRewardAnimU.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/ItemU.h"
#include "game/core/nodes/NodeEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/ui/windows/TapLine.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr std::string_view kDisappearParticle = "Assets/Res/Effects/Particle/UI/MainScene/RewardDisappearParticle";

// Turns a count of frames at 60 a second into seconds.
float Frames(int n) { return float(n) / 60; }

}

namespace FlyRewardAnimU {

// Lower numbers come first, and unlisted items share 999. The timed booster test must precede the
// plain one, which would otherwise catch the same ids.
int GetRewardPriority(const RewardConfig& reward) {
    const int id = reward.itemId;
    if (id == ItemId::Item_ProfileItem) return 0;
    if (id == ItemId::GoldCoin) return 1;
    if (id == ItemId::Life) return 2;
    if (ItemU::IsLevelStartBoosterItem(id) && reward.rewardTime > 0) return id - 18;
    if (ItemU::IsLevelBoosterItem(id)) return id - 5;
    if (ItemU::IsLevelStartBoosterItem(id)) return id - 11;
    return 999;
}

void SortRewards(RewardConfigSet& rewards) {
    std::vector<RewardConfig>& list = rewards.rewardConfigList;
    const int n = int(list.size());
    std::ranges::stable_sort(list, [](const RewardConfig& a, const RewardConfig& b) {
        // Equal priorities fall back to the item id, and the stable sort keeps equal items in the
        // order given.
        const int pa = GetRewardPriority(a), pb = GetRewardPriority(b);
        return pa != pb ? pa < pb : a.itemId < b.itemId;
    });
    if (n < 2 || n > RewardU::kMaxChestRewards) return;
    // The formation tables are indexed by count minus one, hence the range check before this.
    const int firstRow = RewardU::boxPosFormationList[n - 1][0];
    const bool leads = list[0].itemId == ItemId::GoldCoin || list[0].itemId == ItemId::Item_ProfileItem;
    if (!leads || firstRow % 2 == 0) return;
    // Moves the leading coin or profile item to the middle of an odd first row: with 3, A B C
    // becomes B A C; with 5, A B C D E becomes B C A D E. An even row has no middle and is left
    // alone.
    std::rotate(list.begin(), list.begin() + 1, list.begin() + (firstRow + 1) / 2);
}

void ShowRewards(const RewardConfigSet& rewards, const std::vector<Ref<SingleReward>>& singleRewardList,
                 Callback<> boxOpenedCallback) {
    for (int i = 0; i < int(singleRewardList.size()); ++i) {
        const Ref<SingleReward> cell = singleRewardList[i];
        // The set is copied into each delayed call, as the caller's may be gone when the last cell
        // starts.
        Delay(float(i) * 0.08f,
              Unowned([rewards, cell, i, boxOpenedCallback] { ShowBoxRewards(rewards, cell, i, boxOpenedCallback); }));
    }
}

void ShowBoxRewards(const RewardConfigSet& rewards, Ref<SingleReward> cell, int i, Callback<> boxOpenedCallback) {
    if (!cell) return;
    const int n = rewards.Count();
    if (n < 1) return cell->node->SetActive(false);
    // Past the tables, the cells stand in the grid of an event's rewards, its top row clear of the titles and its
    // names clear of the chest.
    const int row = std::min(n, RewardU::kMaxChestRewards) - 1;
    // `row` is capped, so a larger set still reads its start height from the last table entry.
    Vec3 target;
    if (n <= RewardU::kMaxChestRewards) {
        target = RewardU::boxRewardPos[row][i];
        cell->node->SetSiblingIndex(RewardU::boxRewardLayer[row][i]);
    } else {
        std::vector<Vec2> starts, ends;
        // Only the ends are used, so the start spacing of 2 has no effect here.
        GetCollectActivityRewardPos(n, starts, ends, 2, 2, 240, 225, 180);
        target = Vec3(ends.at(i), 0);
    }
    cell->node->SetLocalPosition({0, RewardU::boxPosYList[row] - 30, 0});
    cell->SetRootScale(0.86f);
    cell->node->SetLocalScale(0.24f);
    cell->root->SetActive(true);
    // Decided by the number of rewards, not of cells, so the list must hold one cell for each
    // reward or the opening is not reported.
    const bool isLast = i == n - 1;
    const auto settled = [cell, isLast, boxOpenedCallback] {
        if (cell && cell->animator->HasState("SingleReward"))
            cell->animator->Play("SingleReward", 0, VisualRandom::Range(0.f, 0.4f));
        if (isLast) boxOpenedCallback();
    };
    Tween::Sequence()
        .Append(Tween::LocalMove(cell->node, target, 0.33f).SetEase(Ease::OutBack))
        .Join(Tween::Scale(cell->node, 1, 0.18f))
        .AppendCallback(Unowned(settled))
        .SetTarget(cell->node);
    AudioMgr::PlaySound("MainScene/SFX_PropAppear");
}

// The lists and nodes are taken by value because the routine outlives the call that started it. In
// order: everything swells, all but the first pack shrink away, the title follows, and then the
// pack window is asked for.
Routine PlayFlyBoxRewardAnimWithPack(std::vector<Ref<SingleReward>> cells, Ref<Node> boxMask, Ref<Node> box,
                                     Ref<Node> titleTrans, Ref<Animator> tapAnimator, Callback<> callback,
                                     Callback<> animEndCallback, bool isRewardsDisappear) {
    if (cells.empty() || !box || !tapAnimator) {
        DebugEx::LogError("PlayFlyBoxRewardAnimWithPack: singleRewardList/rewardBoxTrans/tapAnimator is null");
        // Failing paths still call both callbacks, so a caller waiting on them is not left
        // hanging.
        animEndCallback();
        callback();
        co_return;
    }
    const std::string packWindow = CardMgr::GetOpenCardAlertPath();
    // Requested early, so that loading overlaps with the animation below.
    ResU::LoadAssetByLocation<Template>("Assets/Res/" + packWindow, {});
    std::vector<int> needOpenPacks;
    Ref<SingleReward> firstPack;
    if (boxMask) boxMask->SetActive(false);
    const Ref<Node> tapText = tapAnimator->node;
    Tween::Scale(box, 1.15f, Frames(2));
    Tween::Scale(tapText, 1.15f, Frames(2));
    // Stopped so that the animator does not overwrite the scale that the tweens set on the same
    // node.
    tapAnimator->SetEnabled(false);
    for (const Ref<SingleReward>& cell : cells) {
        if (!cell) continue;
        const bool isPack = CardMgr::IsCardPack(cell->itemId);
        // The first pack is left out of the swelling and shrinking: it stays on screen, and its
        // place becomes the start of the pack opening. Later packs vanish with the rest, but their
        // levels are still collected, in list order.
        if (isPack && !firstPack)
            firstPack = cell;
        else
            Tween::Scale(cell->node, 1.15f, Frames(2));
        if (isPack) needOpenPacks.push_back(CardMgr::GetCardPackLevelByItemId(cell->itemId));
    }
    co_await Seconds(Frames(2));

    for (const Ref<SingleReward>& cell : cells) {
        // Tested again, since a cell may have been destroyed during the wait.
        if (!cell || cell == firstPack) continue;
        // The place is copied, so the particle does not need the cell to exist when the shrink
        // ends.
        const Vec3 at = cell->node->Position();
        Tween shrink = Tween::Scale(cell->node, 0, 1.f / 6);
        if (isRewardsDisappear && DeviceU::IsHighDevice())
            shrink.OnComplete(Unowned([at] { ShowRewardDisappearParticle(at); }));
    }
    Tween::Scale(tapText, 0, 1.f / 6);
    // 1/15 s is the four frames waited next, so the box reaches 0.78 before the tween to 0 begins.
    Tween::Scale(box, 0.78f, 1.f / 15);
    co_await Seconds(Frames(4));
    Tween::Scale(box, 0, 0.1f);
    co_await Seconds(Frames(8));

    // A title that is hidden or already at zero is skipped, along with its 18 frames of waiting.
    if (titleTrans && titleTrans->ActiveInHierarchy() && titleTrans->LocalScale() != Vec3(0)) {
        Tween::Scale(titleTrans, 1.1f, 0.1f);
        co_await Seconds(Frames(6));
        Tween::Scale(titleTrans, 0, 1.f / 6);
        co_await Seconds(Frames(12));
    }
    if (!firstPack) {
        DebugEx::LogError("PlayFlyBoxRewardAnimWithPack: no card pack SingleReward in list");
        animEndCallback();
        callback();
        co_return;
    }
    const Vec3 startPos = firstPack->node->Position();
    // Marks the end of the cells' part only; `callback` belongs to the pack opening and comes
    // later.
    animEndCallback();
    const auto opened = [needOpenPacks, startPos, callback, firstPack](Ref<BaseAlert> window) {
        const Callback<> hideFirst = Unowned([firstPack] {
            if (firstPack) firstPack->node->SetActive(false);
        });
        // On success `callback` is left to the opening. If it refuses, or if the window fails to
        // load, it is called here instead, so that the flow goes on.
        if (CardMgr::Instance()->OpenCardPackInRewardBox(window, needOpenPacks, startPos, callback, hideFirst)) return;
        DebugEx::LogError("PlayFlyBoxRewardAnimWithPack: OpenCardPackAlert load failed");
        callback();
    };
    const auto failed = [callback](const std::string&) {
        DebugEx::LogError("PlayFlyBoxRewardAnimWithPack: OpenCardPackAlert load failed");
        callback();
    };
    UIMgr::Instance()->ShowAlert(
        packWindow, Unowned(opened),
        {.uiOrder = UIOrder::Alert1, .openAnimation = 0, .showBlackBgType = kNoMask, .loadFailed = Unowned(failed)});
    // Does not wait for the window to close; whoever needs that must use `callback`.
    co_await Seconds(Frames(8));
}

void ShowRewardDisappearParticle(Vec3 pos) {
    const Ref<Canvas> layer = UIMgr::Instance() ? UIMgr::Instance()->GetCanvas(UIOrder::Alert1) : nullptr;
    if (!layer) return;
    const auto arrived = [pos](const std::string& path, Ref<Node> effect) {
        // A failed load gives its path back at once. Otherwise the sound starts together with the
        // effect, not with the request.
        if (!effect) return ResU::UnloadAsset(path);
        AudioMgr::PlaySound("MainScene/Cards_Card_disappear");
        effect->SetPosition(pos);
    };
    ResU::Instantiate(kDisappearParticle, layer->node, Unowned(arrived));
}

Tween ShowDisappearAnim(Ref<Node> trans) {
    return Tween::Sequence()
        .Append(Tween::Scale(trans, 1.1f, Frames(7)))
        .Append(Tween::Scale(trans, 0, Frames(10)))
        .SetTarget(trans);
}

void GetCollectActivityRewardPos(int n, std::vector<Vec2>& starts, std::vector<Vec2>& ends, float sgx, float sgy,
                                 float egx, float egy, float offsetY) {
    starts.clear();
    ends.clear();
    // A single reward sits at the origin, and offsetY is not applied. An empty set also gets one
    // entry in each list.
    if (n < 2) {
        starts.emplace_back(0, 0);
        ends.emplace_back(0, 0);
        return;
    }
    const int cols = n < 16 ? 3 : 4;
    // Rounds up: 7 rewards in 3 columns make 3 rows.
    const int rows = (n + cols - 1) / cols;
    // Half the row span, which centres the grid on offsetY: with 3 rows, egy = 225 and offsetY =
    // 180 the rows lie at 405, 180 and -45.
    const float e = float(rows - 1) / 2, centre = cols == 3 ? 1 : 1.5f;
    for (int i = 0; i < (rows - 1) * cols; ++i) {
        const float f = float(i % cols) - centre, r = float(i / cols);
        starts.emplace_back(f * sgx, e * sgy + offsetY - r * sgy);
        ends.emplace_back(f * egx, e * egy + offsetY - r * egy);
    }
    // The last row is centred by its own count: two cells stand at -0.5 and 0.5 of the spacing,
    // one at 0. A remainder of 0 means a full row.
    const int left = n % cols == 0 ? cols : n % cols;
    const float last = e - float(rows - 1);
    for (int k = 0; k < left; ++k) {
        const float f = float(k) - float(left - 1) / 2;
        starts.emplace_back(f * sgx, last * sgy + offsetY);
        ends.emplace_back(f * egx, last * egy + offsetY);
    }
}

void CreateCollectActivityRewards(const RewardConfigSet& rewards, Ref<Node> parent,
                                  std::shared_ptr<std::vector<Ref<SingleReward>>> cells,
                                  std::vector<Vec2>& startPosList, std::vector<Vec2>& endPosList,
                                  Callback<const std::string&> onNeedUnloadPath, Callback<> onOneLoadFinished,
                                  SingleRewardType rewardType) {
    const int n = rewards.Count();
    GetCollectActivityRewardPos(n, startPosList, endPosList);
    cells->clear();
    if (n <= 0) return;
    // Sized before loading, so each load fills its own slot whatever order they finish in. Slots
    // of failed loads stay null.
    cells->resize(n);
    for (int i = 0; i < n; ++i) {
        // Filled in reverse: of five rewards, cell 0 shows the last and cell 4 the first.
        const RewardConfig entry = rewards.rewardConfigList[n - 1 - i];
        const Vec2 start = startPosList.at(i);
        const auto arrived = [=](const std::string& path, Ref<Node> made) {
            if (!made) {
                ResU::UnloadAsset(path);
            } else if (parent && i < int(cells->size())) {
                onNeedUnloadPath(path);
                made->SetLocalPosition(Vec3(start, 0));
                made->SetLocalScale(0.1f);
                const Ref<SingleReward> cell = made->GetComponent<SingleReward>();
                cell->SetData(entry, rewardType, {}, 0, true);
                cell->root->SetActive(false);
                (*cells)[i] = cell;
            } else {
                Destroy(made);
                ResU::UnloadAsset(path);
            }
            // Called for failed loads as well, so a caller can count to n. With no rewards it is
            // not called at all.
            onOneLoadFinished();
        };
        ResU::Instantiate(RewardU::kSingleRewardPath, parent, Unowned(arrived));
    }
}

void ShowCollectActivitySingleReward(Ref<SingleReward> cell, int i, int n, const std::vector<Vec2>& ends,
                                     Ref<Node> bgEffect, Ref<CanvasGroup> bgCanvasGroup, bool needSound) {
    cell->SetRootScale(n == 1 ? 1.2f : 0.86f);
    cell->node->SetLocalScale(0.3f);
    if (cell->canvasGroup) cell->canvasGroup->SetAlpha(0);
    const Vec3 end(ends.at(i), 0);
    cell->node->SetLocalPosition(end);
    // Only a lone reward brings up the backdrop here, centred on its cell.
    if (n == 1) FadeInBackdrop(bgCanvasGroup, bgEffect, end, 0.2f);
    Tween appear = Tween::Sequence().Append(Tween::Scale(cell->node, 1.1f, 1.f / 12));
    // Must stand between the two appends, so that the fade runs with the first swelling and not
    // with the settling.
    if (cell->canvasGroup) appear.Join(Tween::Fade(cell->canvasGroup, 1, 0.05f));
    appear.Append(Tween::Scale(cell->node, 1, 0.1f)).SetTarget(cell->node);
    if (needSound) AudioMgr::PlaySound("MainScene/SFX_PropAppear");
}

Routine ShowCollectActivityRewards(std::shared_ptr<std::vector<Ref<SingleReward>>> cells, std::vector<Vec2> ends,
                                   Ref<Node> bgEffect, Ref<CanvasGroup> bgCanvasGroup, float interval, bool needSound) {
    const int count = int(cells->size());
    for (int i = 0; i < count; ++i) {
        const Ref<SingleReward> cell = (*cells)[i];
        // An empty slot costs no interval, and the index still advances, so later cells keep their
        // own end positions.
        if (!cell) continue;
        co_await Seconds(interval);
        if (!cell) continue;
        cell->root->SetActive(true);
        ShowCollectActivitySingleReward(cell, i, count, ends, bgEffect, bgCanvasGroup, needSound);
    }
    // Drops empty slots and reorders the list, so from here on indices no longer match the rewards
    // or `ends`.
    SortByWorldX(*cells);
}

void LandInRewardRoot(Ref<Node> cell, Ref<Node> rewardRoot, Vec3 squash, float settle) {
    // The cell joins the root first, so it is squashed together with it.
    NodeU::MoveToNewParentAndCorrectPos(cell, rewardRoot);
    Tween::Sequence()
        .Append(Tween::Scale(rewardRoot, squash, 1.f / 12))
        .AppendInterval(1.f / 12)
        .Append(Tween::Scale(rewardRoot, settle, 1.f / 12))
        .SetTarget(rewardRoot);
}

void FadeInBackdrop(Ref<CanvasGroup> bgCanvasGroup, Ref<Node> bgEffect, Vec3 at, float delay) {
    if (!bgEffect) return;
    bgEffect->SetActive(true);
    bgEffect->SetLocalPosition(at);
    if (bgCanvasGroup) Tween::Fade(bgCanvasGroup, 1, 0.5f).SetDelay(delay);
}

void FadeOutBackdrop(Ref<CanvasGroup> bgCanvasGroup, Ref<Node> bgEffect, float duration) {
    if (!bgCanvasGroup) return;
    // Hidden only once faded, so the effect does not vanish abruptly.
    Tween::Fade(bgCanvasGroup, 0, duration).OnComplete(Unowned([bgEffect] {
        if (bgEffect) bgEffect->SetActive(false);
    }));
}

void ShowTapToContinueText(Ref<Animator> tapToContinueAnimator) {
    if (!tapToContinueAnimator) return;
    tapToContinueAnimator->node->SetActive(true);
    TapLine::Show(*tapToContinueAnimator);
}

void HideTapToContinueText(Ref<Animator> tapToContinueAnimator) {
    if (!tapToContinueAnimator) return;
    // Disabled first, or the animator could fight the tween over the scale.
    tapToContinueAnimator->SetEnabled(false);
    Tween::Scale(tapToContinueAnimator->node, 0, 0.1f);
}

void SortByWorldX(std::vector<Ref<SingleReward>>& cells) {
    // Nulls go first because the comparison below dereferences both cells.
    std::erase_if(cells, [](const Ref<SingleReward>& cell) { return !cell; });
    std::ranges::stable_sort(cells, [](const Ref<SingleReward>& a, const Ref<SingleReward>& b) {
        return a->node->Position().x < b->node->Position().x;
    });
}

}
