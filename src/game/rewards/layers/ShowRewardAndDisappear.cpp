/*
 * Sorts a set of rewards, pops them in as rows of cells and, after a tap, ends in one of two ways.
 * ShowRewardLayer keeps a copy of the set and starts ShowRoutine; ShowRewards then works out the
 * positions and builds the cells asynchronously, and singleRewardList collects them as they
 * arrive. OnTapBtnClick picks the ending: VanishRoutine removes the cells and closes, while
 * CardPackRoutine hands over to the pack window and a chain of callbacks that outlives this one.
 */
#include "game/rewards/layers/ShowRewardAndDisappear.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardScreen.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyRewardAnimU.h"
#include "game/rewards/layers/RewardLayerU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/TapLine.h"

FIELDS(ShowRewardAndDisappear, REQUIRED(rewardBoxLayer), OPTIONAL(rewardRoot), REQUIRED(getRewardBtn), REQUIRED(title),
       REQUIRED(descTxt), REQUIRED(tapToContinueTxt), REQUIRED(tapToContinueAnimator), OPTIONAL(bgEffect),
       OPTIONAL(bgCanvasGroup));

namespace {

using RewardLayerU::Frames;

// Works relative to the present position, so it must run once per window, as OnStart does.
void LiftForBanner(Ref<Node> tap) {
    if (!RewardScreen::CanShowBanner()) return;
    tap->SetLocalPosition({tap->LocalPosition().x, tap->LocalPosition().y + 130, 0});
}

}

// Rewards with equal priority and equal item id keep the order in which they came, because the
// sort is stable.
void ShowRewardAndDisappear::SortRewards(RewardConfigSet& rewards) {
    std::ranges::stable_sort(rewards.rewardConfigList, [](const RewardConfig& a, const RewardConfig& b) {
        const int pa = FlyRewardAnimU::GetRewardPriority(a), pb = FlyRewardAnimU::GetRewardPriority(b);
        return pa != pb ? pa > pb : a.itemId < b.itemId;
    });
}

// Fills both lists with one entry per cell, in cell order. The end grid has a step of 300; the
// start grid has the same shape with a step of 2, so its cells sit almost on one point. A count of
// one or less gives a single entry at (0, 270).
void ShowRewardAndDisappear::GetRewardsPos(int n, float layerHeight, std::vector<Vec2>& starts,
                                           std::vector<Vec2>& ends) {
    constexpr float kCell = SingleReward::GetRoughHeight();
    starts.clear();
    ends.clear();
    if (n <= 1) {
        starts.emplace_back(0, 270);
        ends.emplace_back(0, 270);
        return;
    }
    const int rows = (n + 2) / 3;
    const float c = float(rows - 1) / 2;
    // The lift of the whole grid: the room left above the top row once half the rows and half a
    // cell are taken off, held between 0 and 270. Four rows in a layer 800 high give 400 - 450,
    // already below zero, so the grid stays centred.
    const float d = Math::Clamp(layerHeight / 2 - 300 * c - kCell / 2, 0.f, 270.f);
    // Full rows above the last one. Cell 4 gets k = 4 % 3 - 1 = 0 and j = 1, the middle of the
    // second row.
    for (int i = 0; i < 3 * (rows - 1); ++i) {
        const float k = float(i % 3 - 1), j = float(i / 3);
        ends.emplace_back(300 * k, 300 * c + d - 300 * j);
        starts.emplace_back(2 * k, 2 * c + d - 2 * j);
    }
    const float y = 300 * c + d - 300 * float(rows - 1), y2 = 2 * c + d - 2 * float(rows - 1);
    // The last row holds one to three cells and is centred on its own. With n = 5 two are left,
    // across is -0.5 and 0.5, and they land at x = -150 and 150.
    const int left = n % 3 == 0 ? 3 : n % 3;
    for (int k = 0; k < left; ++k) {
        const float across = float(k) - float(left - 1) / 2;
        ends.emplace_back(300 * across, y);
        starts.emplace_back(2 * across, y2);
    }
}

void ShowRewardAndDisappear::OnStart() {
    BaseAlert::OnStart();
    isClicked = false;
    tapToContinueTxt->SetTextId("1002013");
    title->node->SetLocalScale(0);
    descTxt->node->SetLocalScale(0);
    LiftForBanner(tapToContinueAnimator->node);
    getRewardBtn->OnClick({this, &ShowRewardAndDisappear::OnTapBtnClick});
    getRewardBtn->SetInteractable(false);
}

void ShowRewardAndDisappear::ShowRewardLayer(const RewardConfigSet& rewards, SingleRewardType type,
                                             std::string_view titleName, std::string_view desc, Callback<> onEnd) {
    // A given title is the text itself, not a text id; an empty one falls back to the default id.
    title->SetTextLocalizeStr(titleName.empty() ? LanguageMgr::GetText("1002027") : std::string(titleName));
    descTxt->node->SetActive(!desc.empty());
    if (!desc.empty()) descTxt->SetTextLocalizeStr(desc);
    endCallback = std::move(onEnd);
    if (rewards.Count() == 0) return;
    // The copy is sorted, so the caller's set keeps its order, and it stays available to the
    // routines and to PreLoadAssets.
    rewardConfigSet = rewards;
    SortRewards(*rewardConfigSet);
    StartRoutine(ShowRoutine(type));
}

void ShowRewardAndDisappear::PreLoadAssets() {
    // Has an effect once ShowRewardLayer has stored a set that isn't empty.
    if (!rewardConfigSet) return;
    RewardU::PreLoadItemIcons(rewardConfigSet->rewardConfigList, {this, [this](const std::string& path, Sprite) {
                                                                      if (!path.empty()) AddNeedUnloadPath(path);
                                                                  }});
}

Routine ShowRewardAndDisappear::ShowRoutine(SingleRewardType type) {
    AudioMgr::PreLoadSound("LevelScene/SFX_UnlockElement");
    co_await Seconds(Frames(5));
    AudioMgr::PlaySound("LevelScene/SFX_UnlockElement");
    Tween::Scale(title->node, title->CheckLimitScale(40), Frames(20)).SetEase(Ease::OutBack);
    // Both branches take ten frames, so the cells appear at the same moment with or without a
    // description.
    if (descTxt->node->ActiveSelf()) {
        co_await Seconds(Frames(5));
        Tween::Scale(descTxt->node, 1, 0.5f).SetEase(Ease::OutBack);
        co_await Seconds(Frames(5));
    } else {
        co_await Seconds(Frames(10));
    }
    ShowRewards(type);
    co_await Seconds(Frames(19));
    // Taps are accepted 19 frames after the cells are requested, which leaves time for their
    // entrance.
    getRewardBtn->SetInteractable(true);
    tapToContinueAnimator->node->SetActive(true);
    TapLine::Show(*tapToContinueAnimator);
}

void ShowRewardAndDisappear::ShowRewards(SingleRewardType type) {
    const int n = rewardConfigSet->Count();
    // Must run before the cells are requested, since their callbacks look up both position lists
    // by index.
    GetRewardsPos(n, rewardBoxLayer->Size().y, startPosList, endPosList);
    if (n <= 1 && bgEffect) bgEffect->SetLocalPosition({0, 270, 0});
    for (int i = 0; i < n; ++i) {
        // Cells take the sorted list from its end. With three rewards, the left cell gets entry 2
        // and the right one entry 0, the highest priority.
        const RewardConfig entry = rewardConfigSet->rewardConfigList[n - 1 - i];
        // Runs once per finished load, so the entry and index are captured by value. The list
        // grows in order of arrival and is sorted again after each one; don't use i to index it. A
        // cell that fails to load is left out and the others carry on.
        const auto arrived = [this, entry, type, i](const std::string& path, Ref<Node> made) {
            if (!made) return ResU::UnloadAsset(path);
            AddNeedUnloadPath(path);
            made->SetLocalPosition(Vec3(startPosList.at(i), 0));
            made->SetLocalScale(0.1f);
            const Ref<SingleReward> cell = made->GetComponent<SingleReward>();
            cell->SetData(entry, type, {}, 0, true);
            cell->root->SetActive(true);
            ShowBoxRewards(cell, i);
            singleRewardList.push_back(cell);
            FlyRewardAnimU::SortByWorldX(singleRewardList);
        };
        ResU::Instantiate(RewardU::kSingleRewardPath, rewardBoxLayer, {this, arrived});
    }
}

// The size at rest is set on the root, larger for a lone reward, while the entrance animates the
// scale of the node from 0.3 over 1.1 to 1. The cell pops at its final spot.
void ShowRewardAndDisappear::ShowBoxRewards(Ref<SingleReward> cell, int index) {
    cell->SetRootScale(rewardConfigSet->Count() == 1 ? 1.2f : 0.86f);
    cell->node->SetLocalScale(0.3f);
    if (cell->canvasGroup) cell->canvasGroup->SetAlpha(0);
    cell->node->SetLocalPosition(Vec3(endPosList.at(index), 0));
    Tween appear = Tween::Sequence().Append(Tween::Scale(cell->node, 1.1f, Frames(5)));
    if (cell->canvasGroup) appear.Join(Tween::Fade(cell->canvasGroup, 1, 0.05f));
    appear.Append(Tween::Scale(cell->node, 1, 0.1f)).SetTarget(cell->node);
    AudioMgr::PlaySound("MainScene/SFX_PropAppear");
}

void ShowRewardAndDisappear::OnTapBtnClick() {
    // The button stays enabled for another 0.25 s, so this flag is what stops further taps from
    // starting a second ending.
    if (std::exchange(isClicked, true)) return;
    DelayedCall(0.25f, {this, [this] {
                            getRewardBtn->SetInteractable(false);
                            tapToContinueAnimator->SetEnabled(false);
                            Tween::Scale(tapToContinueAnimator->node, 0, 0.1f);
                            const bool packs = rewardConfigSet && CardMgr::HaveCardPackReward(*rewardConfigSet);
                            StartRoutine(packs ? CardPackRoutine() : VanishRoutine());
                        }});
}

void ShowRewardAndDisappear::Vanish(Ref<SingleReward> cell) {
    if (!cell) return;
    // The position is read before the animation starts and copied into the callback, so the
    // particle doesn't depend on the cell.
    const Vec3 at = cell->node->Position();
    Tween vanish = FlyRewardAnimU::ShowDisappearAnim(cell->node);
    if (DeviceU::IsHighDevice()) vanish.OnComplete(Unowned([at] { FlyRewardAnimU::ShowRewardDisappearParticle(at); }));
}

// The cells vanish after 0.25 s, the texts and backdrop go at 0.5 s, and the end callback runs at
// 1 s, before the bars refresh and the window closes.
Routine ShowRewardAndDisappear::VanishRoutine() {
    co_await Seconds(0.25f);
    for (const Ref<SingleReward>& cell : singleRewardList) Vanish(cell);
    co_await Seconds(0.25f);
    Tween::Scale(title->node, 0, 0.25f);
    if (descTxt->node->ActiveSelf()) Tween::Scale(descTxt->node, 0, 0.25f);
    FlyRewardAnimU::FadeOutBackdrop(bgCanvasGroup, bgEffect, 0.25f);
    co_await Seconds(0.5f);
    const Callback<> then = endCallback;
    then();
    RewardLayerU::RefreshBars();
    OnCloseBtn();
}

// A cell of level 3 with count 2 and a cell of level 1 with count 0 give {3, 3, 1}. Null cells and
// other items are passed over.
std::vector<int> ShowRewardAndDisappear::PacksToOpen(const std::vector<Ref<SingleReward>>& cells) {
    std::vector<int> levels;
    for (const Ref<SingleReward>& cell : cells) {
        if (!cell || !CardMgr::IsCardPack(cell->itemId)) continue;
        // A pack shown with no count is still one pack.
        levels.insert(levels.end(), size_t(std::max(1, cell->itemNumValue)),
                      CardMgr::GetCardPackLevelByItemId(cell->itemId));
    }
    return levels;
}

Routine ShowRewardAndDisappear::CardPackRoutine() {
    // Read while the cells still exist, since OnDestroy clears the list. Pack cells are not
    // animated away below; they stay until the window goes.
    const std::vector<int> packs = PacksToOpen(singleRewardList);
    for (const Ref<SingleReward>& cell : singleRewardList) {
        if (cell && !CardMgr::IsCardPack(cell->itemId)) Vanish(cell);
    }
    Tween::Scale(tapToContinueAnimator->node, 0, 1.f / 6);
    co_await Seconds(Frames(10));
    const Ref<Node> heading = title->node;
    // The squared length of the scale is tested, so a heading that is hidden or already shrunk to
    // nothing skips the swell and its waiting time.
    if (heading->ActiveInHierarchy() && glm::dot(heading->LocalScale(), heading->LocalScale()) >= 1e-10f) {
        Tween::Scale(heading, 1.1f, 0.1f);
        co_await Seconds(Frames(6));
        Tween::Scale(heading, 0, 1.f / 6);
        co_await Seconds(Frames(12));
    }
    OnCloseBtn_KeepBlackBg();
    // The set and the callback are copied because the steps below run after this window has
    // closed. The order is: packs open, the whole set flies, the bars refresh, and the deck check
    // receives the end callback.
    const RewardConfigSet all = *rewardConfigSet;
    const Callback<> then = endCallback;
    const auto flown = [then] {
        RewardLayerU::RefreshBars();
        CardMgr::Instance()->CheckCompleteDeckNotify(then);
    };
    const auto packsOpened = [all, flown] { RewardU::FlyReward(all, Unowned(flown)); };
    // The pack window takes over the mask that this one leaves, and lifts it as it closes.
    CardMgr::Instance()->ShowOpenCardPackAlert(packs, kAdoptedMask, Unowned(packsOpened), "", false);
}

void ShowRewardAndDisappear::OnDestroy() {
    BaseAlert::OnDestroy();
    for (const Ref<SingleReward>& cell : singleRewardList)
        if (cell) Destroy(cell->node);
    singleRewardList.clear();
    isClicked = false;
}
