/*
 * Pays the returning player on opening and then only stages the show. OnStart reads the absence
 * stage from GameMgr::ReturnPhase, grants that row's rewards, sorts them, works out the grid and
 * loads one cell per reward. Intro then reveals the title, the text and the cells on a
 * frame-counted timeline, with Fireworks running beside it on high-end devices. A tap or the back
 * key starts FlyAway, which sends the cells off, tells the bars to refresh and closes the window.
 * The position lists and singleRewardList share one index, that of the sorted reward list.
 */
#include "game/events/return_reward/ReturnRewardAlert.h"

#include "engine/animation/Animator.h"
#include "engine/render/Drawable.h"
#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "game/config/PlayerTables.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/debug/DebugInterface.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/TapLine.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <cmath>

FIELDS(ReturnRewardAlert, REQUIRED(title), REQUIRED(desc), FIELD(tapToContinueTxt), REQUIRED(getRewardBtn),
       REQUIRED(rewardsTrans), OPTIONAL(tapToContinueAnimator), OPTIONAL(fireworkBig), OPTIONAL(fireworkSmall),
       OPTIONAL(P1), FIELD(P2Arr), FIELD(P3Arr));

namespace {

// The waits are written in frames of a 60 per second timeline and turned into seconds, so 10
// frames last about 0.167 s at whatever rate the game draws.
constexpr float kReturnFrame = 1.0f / 60;
constexpr std::string_view kRewardCell = "Assets/Res/Prefabs/UI/MainScene/Reward/SingleRewardPrefab";

// Rank used by SortRewards, lowest first. Ids 21 to 24 get rank 2 only with a time above zero: id
// 22 with rewardTime 0 ranks 3, among the rest.
int GroupOf(const RewardConfig& reward) {
    if (reward.itemId == int(ItemId::GoldCoin)) return 0;
    if (reward.itemId == int(ItemId::Life)) return 1;
    if (reward.itemId >= 21 && reward.itemId <= 24 && reward.rewardTime > 0) return 2;
    return 3;
}

}

void ReturnRewardAlert::SortRewards(std::vector<RewardConfig>& rewards) {
    // Ids decide only within one group, and the stable sort leaves entries with the same group and
    // id in their configured order.
    std::ranges::stable_sort(rewards, [](const RewardConfig& a, const RewardConfig& b) {
        return GroupOf(a) != GroupOf(b) ? GroupOf(a) < GroupOf(b) : a.itemId < b.itemId;
    });
}

void ReturnRewardAlert::GridPositions(int n, float areaHeight, std::vector<Vec2>& starts, std::vector<Vec2>& ends) {
    starts.clear();
    ends.clear();
    // No reward gives two empty lists, and a single one sits in the centre. A negative count is
    // treated as zero before the cast to size_t.
    if (n <= 1) {
        starts.assign(size_t(std::max(n, 0)), Vec2(0));
        ends.assign(size_t(std::max(n, 0)), Vec2(0));
        return;
    }
    // Rounds up to full rows of three: 5 rewards give (5 + 2) / 3 = 2 rows. With c = 0.5 the rows
    // then lie at 150 and -150, both raised by o.
    const int rows = (n + 2) / 3;
    const float c = float(rows - 1) / 2;
    // Room left above a centred grid, used to push it up towards the area's top edge. The clamp
    // keeps a grid taller than the area centred and lets a small one rise by at most 270.
    const float o = std::clamp(areaHeight / 2 - (300 * c + SingleReward::GetRoughHeight() / 2), 0.0f, 270.0f);
    for (int i = 0; i < 3 * (rows - 1); ++i) {
        const float k = float(i % 3 - 1), j = float(i / 3);
        ends.emplace_back(300 * k, 300 * c + o - 300 * j);
        starts.emplace_back(2 * k, 2 * c + o - 2 * j);
    }
    // The last row holds one to three cells and is centred by its own count: with 5 rewards it has
    // 2, so k is -0.5 and 0.5 and the cells stand at x -150 and 150.
    const int last = n - 3 * (rows - 1);
    const float j = float(rows - 1), e = 300 * c + o - 300 * j, s = 2 * c + o - 2 * j;
    for (int i = 0; i < last; ++i) {
        const float k = float(i) - float(last - 1) / 2;
        ends.emplace_back(300 * k, e);
        starts.emplace_back(2 * k, s);
    }
}

// The rewards are the player's as the window opens: a tap, a kill or a closed window only changes what is shown.
void ReturnRewardAlert::OnStart() {
    BaseAlert::OnStart();
    isClicked = false;
    getRewardBtn->SetOnClick({this, &ReturnRewardAlert::OnGetReward});
    // The button stays dead until Intro has shown the rewards and enables it.
    getRewardBtn->SetInteractable(false);
    const ReturnRewardVo* row = ReturnRewardCFG::getVo(GameMgr::ReturnPhase);
    // A stage without a row falls back to row 1, so that the window still has something to show.
    if (!row) row = ReturnRewardCFG::getVo(1);
    rewardConfigSet = row ? RewardConfigSet::ParseStr(row->Back_rewards) : RewardConfigSet{};
    // Only a positive stage is paid. Setting it to -1 straight after the grant means that opening
    // the window again shows rewards without paying twice, and the save comes after every change.
    if (GameMgr::ReturnPhase > 0) {
        RewardU::PickReward(rewardConfigSet);
        PlayerData::SetLastQuitTime(TimeU::Now());
        PlayerData::PayReturn(TimeU::Now());
        GameMgr::ReturnPhase = -1;
        PrefsU::Save();
    }
    // Sorting comes before the grid and the loading loop, because from here on an index stands for
    // the same reward in each list.
    SortRewards(rewardConfigSet.rewardConfigList);
    GridPositions(int(rewardConfigSet.rewardConfigList.size()), rewardsTrans->Size().y, startPosList, endPosList);
    AddNeedUnloadPath(kRewardCell);
    for (size_t i = 0; i < rewardConfigSet.rewardConfigList.size(); ++i) {
        const RewardConfig reward = rewardConfigSet.rewardConfigList[i];
        // The slot is added before the load is asked for, so the callback finds its place whenever
        // it runs and in whatever order the cells arrive. A cell that fails to load leaves a null
        // slot, which ShowReward, FlyAway and OnDestroy skip.
        singleRewardList.emplace_back();
        ResU::Instantiate(kRewardCell, rewardsTrans, {this, [this, i, reward](const std::string&, Ref<Node> made) {
                                                          const Ref<SingleReward> cell =
                                                              made ? made->GetComponent<SingleReward>() : nullptr;
                                                          if (!cell) return;
                                                          made->SetLocalPosition(Vec3(startPosList[i], 0));
                                                          made->SetLocalScale(0.1f);
                                                          cell->SetData(reward, SingleRewardType::Return, {}, 0, true);
                                                          cell->root->SetActive(false);
                                                          singleRewardList[i] = cell;
                                                      }});
    }
    StartRoutine(Intro());
    if (DeviceU::IsHighDevice()) StartRoutine(Fireworks());
}

Routine ReturnRewardAlert::Intro() {
    title->node->SetLocalScale(0);
    desc->node->SetLocalScale(0);
    if (tapToContinueTxt) tapToContinueTxt->node->SetActive(false);
    co_await Seconds(10 * kReturnFrame);
    Tween::Scale(title->node, title->CheckLimitScale(40), 0.5833333f).SetEase(Ease::OutBack);
    co_await Seconds(20 * kReturnFrame);
    Tween::Scale(desc->node, 1, 0.28333333f).SetEase(Ease::OutBack);
    co_await Seconds(14 * kReturnFrame);
    for (size_t i = 0; i < singleRewardList.size(); ++i) ShowReward(i);
    // Lasts exactly until the last cell has popped. With 5 rewards the last starts 8 frames in and
    // takes 0.2 s, or 12 frames, and 5 * 2 + 10 is the same 20 frames. Changing the stagger or the
    // pop times means changing this too.
    co_await Seconds(float(singleRewardList.size() * 2 + 10) * kReturnFrame);
    getRewardBtn->SetInteractable(true);
    if (tapToContinueTxt) tapToContinueTxt->node->SetActive(true);
    if (tapToContinueAnimator) TapLine::Show(*tapToContinueAnimator);
}

void ReturnRewardAlert::ShowReward(size_t index) {
    const Ref<SingleReward> cell = singleRewardList[index];
    if (!cell) return;
    cell->root->SetActive(true);
    cell->SetRootScale(singleRewardList.size() == 1 ? 1.2f : 0.86f);
    const Ref<Node> made = cell->node;
    // The cell jumps to its final place at zero scale, then grows to 1.1 and settles at 1. Each
    // index starts 2 frames after the one before it.
    made->SetLocalPosition(Vec3(endPosList[index], 0));
    made->SetLocalScale(0);
    const Ref<CanvasGroup> group = made->GetComponent<CanvasGroup>();
    if (group) group->SetAlpha(0);
    Tween sequence = Tween::Sequence().SetTarget(made);
    sequence.AppendInterval(float(index) * 2 * kReturnFrame);
    sequence.Append(Tween::Scale(made, 1.1f, 0.1f));
    if (group) sequence.Join(Tween::Fade(group, 1, 0.1f));
    sequence.AppendCallback(Unowned([] { AudioMgr::PlaySound("MainScene/SFX_PropAppear"); }));
    sequence.Append(Tween::Scale(made, 1, 0.1f));
}

void ReturnRewardAlert::Burst(const Ref<Node>& source, const Ref<Node>& at, bool sound) {
    if (!source || !at) return;
    const Ref<Node> made = Instantiate(source, source->Parent());
    made->SetPosition(at->Position());
    made->SetActive(true);
    if (sound) AudioMgr::PlaySound("MainScene/Sign_In_Aireworks");
}

Routine ReturnRewardAlert::Fireworks() {
    co_await Seconds(6 * kReturnFrame);
    Burst(fireworkBig, P1, false);
    co_await Seconds(33 * kReturnFrame);
    // Gaps between bursts, one fewer than the three points they are meant for. The bound on i in
    // the loop keeps the array in range when the template lists more points.
    const int firstGaps[] = {4, 2};
    for (size_t i = 0; i < P2Arr.size(); ++i) {
        Burst(fireworkSmall, P2Arr[i], true);
        if (i < 2) co_await Seconds(float(firstGaps[i]) * kReturnFrame);
    }
    co_await Seconds(18 * kReturnFrame);
    const int secondGaps[] = {3, 6, 3, 5, 6};
    for (size_t i = 0; i < P3Arr.size(); ++i) {
        // The second burst of this wave is silent.
        Burst(fireworkSmall, P3Arr[i], i != 1);
        if (i < 5) co_await Seconds(float(secondGaps[i]) * kReturnFrame);
    }
}

void ReturnRewardAlert::OnGetReward() {
    // Both the button and the back key lead here; the flag lets FlyAway start once.
    if (isClicked) return;
    isClicked = true;
    StartRoutine(FlyAway());
}

Routine ReturnRewardAlert::FlyAway() {
    co_await Seconds(0.25f);
    getRewardBtn->SetInteractable(false);
    if (tapToContinueAnimator) {
        // The animator is switched off before the tween, so that the two do not both drive the
        // line's scale.
        tapToContinueAnimator->SetEnabled(false);
        Tween::Scale(tapToContinueAnimator->node, 0, 0.1f);
    }
    co_await Seconds(0.25f);
    for (size_t i = 0; i < singleRewardList.size(); ++i)
        if (const Ref<SingleReward> cell = singleRewardList[i])
            DelayedCall(0.12f * float(i), {cell, [cell] { cell->BoxClicked(); }});
    co_await Seconds(0.25f);
    // The backdrop is taken from UIMgr and faded here, which is why the window later closes
    // through the call that leaves backdrops alone. Tweens still running on it are killed first,
    // so none works against the fade.
    if (const Ref<Node> black = UIMgr::Instance()->PopCurrentBlackBg()) {
        Tween::KillAll(black);
        if (const Ref<Drawable> image = black->GetComponent<Drawable>()) {
            Tween::Fade(image, 0, 0.25f);
            Destroy(black, 0.25f);
        } else {
            Destroy(black);
        }
    }
    Tween::Scale(title->node, 0, 0.25f);
    if (desc->node->ActiveInHierarchy()) Tween::Scale(desc->node, 0, 0.25f);
    // Waits out the staggered flights plus 2 s: 5 rewards make 2.6 s. The bars are told to refresh
    // only afterwards, although the rewards were granted in OnStart.
    co_await Seconds(float(singleRewardList.size()) * 0.12f + 2);
    for (const char* key : {"Coin_ShowChange", "Life_ShowChange", "Item_Change", "Star_ShowChange"})
        ObserverMgr::notifyObserver(key);
    isNextAutoPop = true;
    OnCloseBtn_KeepBlackBg();
}

void ReturnRewardAlert::OnDestroy() {
    BaseAlert::OnDestroy();
    for (const Ref<SingleReward>& cell : singleRewardList)
        if (cell) Destroy(cell->node);
    singleRewardList.clear();
    isClicked = false;
}

// The console opens the welcome back of an absence stage.
void DebugInterface::OpenReturnRewardAlert(int value) {
    // Set before the window is shown, since OnStart reads it. A positive value really grants the
    // rewards; zero or less only shows them.
    GameMgr::ReturnPhase = value;
    UIMgr::Instance()->ShowAlert(ReturnRewardAlert::kKey);
}
