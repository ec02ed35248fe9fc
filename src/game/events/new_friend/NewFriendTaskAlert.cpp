/*
 * Runs the new player's task list: the rule that measures and pays each task, the cell that draws
 * one, and the window around them. A tap pays and saves in ClaimTask first; the cell then tells
 * the window to lock its list, plays its animation, and hands over the point from which a light
 * flies to the progress bar. When the last light has landed, the window passes a copy of the big
 * reward to the home screen and closes. A claimed task is a bit in newFriendTaskMask, and lasting
 * payment notes keep another copy of the save from being paid again.
 */
#include "game/events/new_friend/NewFriendTaskAlert.h"

#include "engine/core/Format.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/MissionTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mission/MissionU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

// The parts marked REQUIRED are used below without a test, while those marked FIELD are tested for
// null first. A part that becomes optional needs such tests added.
FIELDS(NewFriendTaskCell, FIELD(bg1), FIELD(bg2), FIELD(bg3), FIELD(completeObj), REQUIRED(taskIcon), FIELD(lvText),
       REQUIRED(reward), FIELD(normalObj), REQUIRED(progress), FIELD(normalDescTxt), FIELD(claimObj),
       FIELD(claimDescTxt), FIELD(finishedObj), FIELD(finishedDescTxt), REQUIRED(rewardBtn), FIELD(claimEff));
FIELDS(NewFriendTaskAlert, REQUIRED(content), REQUIRED(closeBtn), REQUIRED(rewardProgress), FIELD(bigReward),
       REQUIRED(itemRingList), REQUIRED(mask));

namespace {

constexpr ActivityType kTaskEvent = ActivityType::NewFriendTask;
constexpr std::string_view kTaskAtlas = "NewFriendTask";
constexpr std::string_view kPilePath = "Assets/ResourcesAssets/Textures/Atlas/Reward_Icon/Icon_CoinPileEndless2";
constexpr std::string_view kHitPath = "Assets/Res/Effects/Particle/UI/MainScene/MergeEndlessParticle_Hit";
constexpr std::string_view kTrailPath = "Assets/Res/Effects/Particle/UI/MainScene/NewFriendTask_Trail";

// The shared list itself, not a copy. InitNewFriendTaskCfg has to run before it is used, and a
// row's index in the ring list is its index here.
const auto& Tasks() { return ActivityMgr::newFriendTaskVos; }

// PreLoad and OnStart both use this one list, so each path that is loaded ahead is also noted for
// unloading.
std::vector<std::string> WindowPaths() {
    std::vector<std::string> paths{ResU::GetLoadSpriteFromAtlasPath("Common_Icon", "Icon_Coin"), std::string(kPilePath),
                                   std::string(kHitPath)};
    for (const char* icon :
         {"CoinIcon", "CollectIcon", "DonutIcon", "LvIcon", "StarIcon", "StreakIcon", "TrainIcon", "ToasterIcon"})
        paths.push_back(ResU::GetLoadSpriteFromAtlasPath(kTaskAtlas, icon));
    return paths;
}

void ReportCoins(const RewardConfigSet& rewards) {
    const int coins = RewardU::PeekReward_TotalCoin(rewards);
    if (coins > 0) EventMgr::RuvEvent2("Coin_Acquire", "K3", Format("{0}_{1}", int(kTaskEvent), coins));
}

std::string TaskText(const NewFriendTaskVo& task) {
    return LanguageMgr::GetFormatText(task.LanguageId, NewFriendTaskU::ProgressOf(task).target);
}

}

// ---- The task rule ----

NewFriendTaskU::Progress NewFriendTaskU::ProgressOf(const NewFriendTaskVo& task) {
    const int level = PlayerData::MaxUnlockLevelId();
    switch (task.TaskType) {
    case 1:
    // The highest open level is not beaten yet, so the levels done are one fewer. With a target of
    // 10, level 10 shows 9 of 10, and level 11 shows 10 and reaches it.
    case 2: return {.target = task.TargetNum, .current = level - 1, .reached = level >= task.TargetNum + 1};
    case 3:
    // Here opening the level is enough: a target of 10 is reached at level 10.
    case 5: return {.target = task.TargetNum, .current = level, .reached = level >= task.TargetNum};
    case 4: {
        const ActivityListVo* row = ActivityListCFG::getVo(task.TargetNum);
        const int target = row ? row->StartLevel : 1;
        // TargetNum is an event's id here, and the level to reach is that event's StartLevel.
        // Without a row for it the target becomes 1 and the task is never reached, whatever the
        // level.
        return {.target = target, .current = level, .reached = row && level >= target};
    }
    // An unknown type reads 0 of 1 and can never be claimed.
    default: return {.target = 1, .current = 0, .reached = false};
    }
}

bool NewFriendTaskU::IsClaimed(const NewFriendTaskVo& task) {
    // Ids are taken modulo 64, so they have to differ in that: id 3 uses the value 8, and id 67
    // would use the same bit. The shift is done unsigned so that bit 63 works too.
    const uint64_t bit = uint64_t{1} << (uint64_t(task.Id) & 63);
    return (uint64_t(PlayerData::GetActivityData().newFriendTaskMask) & bit) != 0;
}

std::string NewFriendTaskU::IconOf(const NewFriendTaskVo& task) {
    // Only the merge event's task has two pictures. Its icon name gets a 2 when a theme other than
    // 0 is set, and a 1 for theme 0 or no entry.
    if (task.TaskType != 4 || task.TargetNum != int(ActivityType::Merge)) return task.Icon;
    const ActivityThemeTime* theme = GameMgr::activityThemeTimeDic.Find(ActivityType::Merge);
    return task.Icon + (theme && int(theme->Theme) != 0 ? "2" : "1");
}

int NewFriendTaskU::ClaimedCount() {
    // Counts over the tasks in the list and not over the mask's bits, so a bit that belongs to no
    // listed task cannot complete the list.
    return int(std::ranges::count_if(Tasks(), [](const NewFriendTaskVo* task) { return IsClaimed(*task); }));
}

namespace {

// The list is a new player's once: each task's payment, and the big reward's, is noted as paid for good in the frame
// that pays it, so that a copy of the save on another device that claims the same task apart is paid once when the
// copies meet.
constexpr int64_t kTheListsRun = 1;
// Tasks are noted under their own id in the same number space, so no task may have the id 1000.
constexpr int kBigRewardPart = 1000;

void NoteTaskPaid(const RewardConfigSet& paid, int part) {
    if (paid.Count() > 0) PlayerData::NoteRunPaid(kTaskEvent, paid.ToStr(), part, kTheListsRun);
}

bool PaidElsewhere(int part) { return PlayerData::GetSettledRuns().PaidFor(int(kTaskEvent), kTheListsRun, part); }

}

// Marks tasks that the notes show as paid but this copy of the save does not, and pays nothing for
// them a second time. It runs when the window opens and again before each claim, so both judge by
// the merged state.
void NewFriendTaskU::TakeTasksPaidElsewhere() {
    ActivityData& data = PlayerData::GetActivityData();
    if (data.GetActivityInfo(kTaskEvent).State != ActivityInfo::kOpen) return;
    bool taken = false;
    for (const NewFriendTaskVo* task : Tasks()) {
        if (IsClaimed(*task) || !PaidElsewhere(task->Id)) continue;
        data.newFriendTaskMask = int64_t(uint64_t(data.newFriendTaskMask) | (uint64_t{1} << (uint64_t(task->Id) & 63)));
        taken = true;
    }
    // Without a change there is nothing to save, which keeps the call cheap enough to come before
    // each claim.
    if (!taken) return;
    // Every task claimed ends the list, with its big reward: paid there when the last claim was there's, else here.
    if (ClaimedCount() >= int(Tasks().size())) {
        data.SetActivityState(kTaskEvent, ActivityInfo::kFinished);
        const NewFriendTaskVo* bonus = ActivityMgr::newFriendTaskBounsVo;
        if (const RewardConfigSet big = bonus ? RewardConfigSet::ParseStr(bonus->Rewards) : RewardConfigSet{};
            big.Count() > 0 && !PaidElsewhere(kBigRewardPart)) {
            RewardU::PickReward(big);
            NoteTaskPaid(big, kBigRewardPart);
            ReportCoins(big);
        }
    }
    data.SaveData();
    PlayerData::SaveCoinAndItem();
}

// A reset needs this: with the old notes left in place, the next opening of the window would mark
// the same tasks as claimed again.
void NewFriendTaskU::ForgetTasksPaid() { PlayerData::ForgetRunsPaid(kTaskEvent); }

// Answers nothing when the event is not open, the task is already claimed or its target is not
// reached. Otherwise the bit, the payment, the note and the event's end all happen within this one
// call, before any animation.
std::optional<NewFriendTaskU::Claim> NewFriendTaskU::ClaimTask(const NewFriendTaskVo& task) {
    // Has to come first, as it may mark this very task as claimed or finish the event, and the
    // test below must see that.
    TakeTasksPaidElsewhere();
    ActivityData& data = PlayerData::GetActivityData();
    if (data.GetActivityInfo(kTaskEvent).State != ActivityInfo::kOpen || IsClaimed(task) || !ProgressOf(task).reached)
        return std::nullopt;
    Claim claim{.task = RewardConfigSet::ParseStr(task.Rewards)};
    data.newFriendTaskMask = int64_t(uint64_t(data.newFriendTaskMask) | (uint64_t{1} << (uint64_t(task.Id) & 63)));
    RewardU::PickReward(claim.task);
    NoteTaskPaid(claim.task, task.Id);
    ReportCoins(claim.task);
    // This task's bit is already set, so the count includes it: of 8 tasks the last claim counts
    // 8.
    claim.isLast = ClaimedCount() >= int(Tasks().size());
    if (claim.isLast) {
        // The event finishes even when there is no big reward to pay.
        data.SetActivityState(kTaskEvent, ActivityInfo::kFinished);
        if (const NewFriendTaskVo* bonus = ActivityMgr::newFriendTaskBounsVo) {
            claim.bigReward = RewardConfigSet::ParseStr(bonus->Rewards);
            if (claim.bigReward.Count() > 0) {
                RewardU::PickReward(claim.bigReward);
                NoteTaskPaid(claim.bigReward, kBigRewardPart);
                ReportCoins(claim.bigReward);
                EventMgr::RuvEvent2("Welfare", "K1", Format("BigReward_{0}", PlayerData::MaxUnlockLevelId()));
            }
        }
    }
    // Saved once, after the big reward too, so that no save made here holds the last claim without
    // its bonus.
    data.SaveData();
    PlayerData::SaveCoinAndItem();
    EventMgr::RuvEvent2("Welfare", "K1", Format("Reward_{0}", task.Id));
    return claim;
}

// ---- A task's cell ----

void NewFriendTaskCell::InitComponent() {
    RingCell::InitComponent();
    rewardBtn->SetOnClick({this, &NewFriendTaskCell::OnPointerClick});
    rewardBtn->SetPressScale(0.98f);
}

void NewFriendTaskCell::OnDestroy() {
    // A path stands here once for each load, as every redraw adds its own again. The repeats have
    // to stay, since each load needs an unload of its own.
    for (const std::string& path : unloadPaths) ResU::UnloadAsset(path);
    unloadPaths.clear();
}

void NewFriendTaskCell::Refresh() {
    RingCell::Refresh();
    InitView();
    // Refresh comes again whenever the row is redrawn, but the entrance plays once at most for
    // each cell.
    if (!hasPlayEnterAnim) StartRoutine(EnterAnim());
}

void NewFriendTaskCell::ShowRoot() { rewardBtn->node->SetActive(true); }

void NewFriendTaskCell::InitView() {
    const int index = ScrollDataIndex();
    // An index outside the list leaves the cell as it was.
    if (index < 0 || index >= int(Tasks().size())) return;
    taskVo = Tasks()[size_t(index)];
    unloadPaths.push_back(ResU::LoadSpriteFromAtlas(taskIcon, kTaskAtlas, NewFriendTaskU::IconOf(*taskVo), {}, true));
    const NewFriendTaskU::Progress shown = NewFriendTaskU::ProgressOf(*taskVo);
    if (lvText) {
        lvText->node->SetActive(taskVo->TaskType == 1);
        lvText->SetTextStr(NumberU::GetPlainStr(shown.target));
    }
    const std::string text = TaskText(*taskVo);
    for (const Ref<TextLabelEx>& label : {normalDescTxt, claimDescTxt, finishedDescTxt})
        if (label) label->SetTextStr(text);
    rewardConfig = RewardConfigSet::ParseStr(taskVo->Rewards);
    // Only the first reward is pictured, while a claim pays the whole set.
    if (rewardConfig.Count() > 0)
        unloadPaths.push_back(
            reward->SetData(rewardConfig.rewardConfigList.front(), SingleRewardType::NewFriendTask, {}, 0, false));
    const bool typed = taskVo->TaskType >= 1 && taskVo->TaskType <= 5;
    if (!typed) {
        progress->SetData(0, 1);
        return ShowState(0);
    }
    if (!shown.reached) {
        // The clamp matters for an event task whose row is missing: at level 30 with a target of 1
        // the bar shows 1 of 1, and the cell still stays in state 0.
        progress->SetData(std::clamp(shown.current, 0, shown.target), shown.target);
        return ShowState(0);
    }
    // Past the target the bar shows the target and not the level: level 30 against 10 reads 10 of
    // 10.
    progress->SetData(shown.target, shown.target);
    ShowState(NewFriendTaskU::IsClaimed(*taskVo) ? 2 : 1);
}

// State 0 is a task under way, 1 one that can be claimed, 2 one already claimed. OnPointerClick
// reads the stored state, so the look and the reaction to a tap change together.
void NewFriendTaskCell::ShowState(int shown) {
    state = shown;
    const auto on = [](const Ref<Node>& part, bool active) {
        if (part) part->SetActive(active);
    };
    on(normalObj, state == 0);
    on(bg1, state == 0);
    on(claimObj, state == 1);
    on(bg2, state == 1);
    on(finishedObj, state == 2);
    on(bg3, state == 2);
    on(completeObj, state == 2);
    reward->node->SetActive(state != 2);
    rewardBtn->SetInteractable(state != 2);
}

// The claim is saved at the tap; the animation only shows it.
void NewFriendTaskCell::OnPointerClick() {
    // A task whose reward text gives no rewards cannot be claimed by a tap, even when its target
    // is reached.
    if (state != 1 || !taskVo || rewardConfig.Count() < 1) return;
    // Reaching the level is not enough for these two events: the claim also waits until the event
    // is in state 1. The tip differs when its files are not downloaded and the device is offline.
    if (taskVo->TaskType == 4 &&
        (taskVo->TargetNum == int(ActivityType::BattlePass) || taskVo->TargetNum == int(ActivityType::Merge))) {
        const ActivityType event{taskVo->TargetNum};
        const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(event);
        if (info.State != 1) {
            const bool missing =
                !GameMgr::IsActivityDownloaded(event, ActivityTheme(info.Theme)) && DeviceU::IsNoInternet();
            UIMgr::Instance()->ShowTip(LanguageMgr::GetText(missing ? "2004036" : "2004037"), 0, 250);
            return;
        }
    }
    // Claimed on the account's other device meanwhile: it shows so.
    if (!NewFriendTaskU::ClaimTask(*taskVo)) return InitView();
    AudioMgr::PlaySound("MainScene/Victory_activitie_upgrade_Light");
    ObserverMgr::notifyObserver("Coin_ShowChange");
    ObserverMgr::notifyObserver("Life_ShowReward");
    // Called before the animation starts, so the window has raised its lock count and queued this
    // claim's place on the bar before claimEndCallback asks for it.
    if (claimStartCallback) claimStartCallback();
    StartRoutine(ClaimAnim());
}

Routine NewFriendTaskCell::ClaimAnim() {
    unloadPaths.push_back(RewardU::PopUpRewards(rewardConfig, node, reward->node->Position(), 50, 100));
    ShowState(2);
    // ShowState(2) has just turned the mark on. It is hidden again so that it pops in only after
    // the light has played for 0.45 seconds.
    if (completeObj) completeObj->SetActive(false);
    if (claimEff) claimEff->SetActive(true);
    AudioMgr::PlaySound("MainScene/50_Consecutive_Victories_Light");
    co_await Seconds(0.45f);
    if (completeObj) {
        completeObj->SetActive(true);
        completeObj->SetLocalScale(Vec3(0.1f));
        Tween::Scale(completeObj, 1, 0.26666668f).SetEase(Ease::OutBack);
    }
    co_await Seconds(0.26666668f);
    const Ref<Image> first = rewardBtn->node->GetComponentInChildren<Image>();
    const Ref<Node> parent = first ? first->node : rewardBtn->node;
    const Ref<Node> mark = completeObj;
    ResU::Instantiate(kHitPath, parent, {this, [this, mark](const std::string& path, Ref<Node> hit) {
                                             // When no node was made, nothing will use the path
                                             // later, so it is given back at once instead of being
                                             // kept for OnDestroy.
                                             if (!hit) return ResU::UnloadAsset(path);
                                             unloadPaths.push_back(path);
                                             if (mark) hit->SetLocalPosition(mark->LocalPosition());
                                             hit->SetLocalScale(Vec3(1));
                                             hit->SetActive(true);
                                             Delay(node, 0.05f,
                                                   {this, [] { AudioMgr::PlaySound("MainScene/Prop_Hit3"); }});
                                         }});
    // Sent before the last third of a second is over, so the light already flies while the cell
    // finishes. The mark, or the cell without one, is where it starts.
    if (claimEndCallback) claimEndCallback(completeObj ? completeObj : node);
    co_await Seconds(0.33333334f);
    // Draws the cell once more from the saved data, which by now says claimed.
    InitView();
}

Routine NewFriendTaskCell::EnterAnim() {
    // Set before the first wait, since a Refresh during the waits would otherwise start a second
    // entrance.
    hasPlayEnterAnim = true;
    rewardBtn->node->SetActive(false);
    co_await NextFrame();
    const Ref<RingList> list = node->GetComponentInParent<RingList>();
    // The row's place counted from the first one shown, so the stagger starts at the top of the
    // view and not at the top of the list. The frame waited before lets the list settle on its
    // first position.
    const int k = ScrollDataIndex() - std::max(0, list ? list->GetFirstShowIndex() : 0);
    co_await NextFrame();
    const Ref<CanvasGroup> group = rewardBtn->node->GetComponent<CanvasGroup>();
    // The top row, or one above it, appears at once with a small pop from 0.92; the rows below
    // grow from 0.23.
    if (k <= 0) {
        ShowRoot();
        node->SetLocalScale(Vec3(0.92f));
        if (group) {
            group->SetAlpha(0.6f);
            Tween::Fade(group, 1, 0.11666667f);
        }
        Tween::Sequence().Append(Tween::Scale(node, 1.02f, 0.05f)).Append(Tween::Scale(node, 1, 0.06666667f));
        co_return;
    }
    node->SetLocalScale(Vec3(0.23f));
    if (group) group->SetAlpha(0.15f);
    // Each row starts 0.083 seconds after the one above: k = 1 waits 0, and k = 3 waits about
    // 0.17.
    co_await Seconds(float(k - 1) * 0.083333336f);
    ShowRoot();
    if (group) Tween::Fade(group, 1, 0.18333334f);
    Tween::Sequence().Append(Tween::Scale(node, 1.02f, 0.13333334f)).Append(Tween::Scale(node, 1, 0.05f));
}

// ---- The window ----

void NewFriendTaskAlert::PreLoad(ResQueue* queue) { MissionU::PreLoadPaths(WindowPaths(), queue); }

void NewFriendTaskAlert::OnStart() {
    BaseAlert::OnStart();
    closeBtn->SetOnClick({this, &NewFriendTaskAlert::CloseView});
    SetUIPosition();
    Init();
    for (const std::string& path : WindowPaths()) AddNeedUnloadPath(path);
}

void NewFriendTaskAlert::OnDestroy() {
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kTaskEvent));
    BaseAlert::OnDestroy();
}

void NewFriendTaskAlert::SetUIPosition() {
    const float h = float(ScreenU::ds_height());
    const Ref<ADMgr> ads = ADMgr::Instance();
    const float b = ads && ads->isCanShowBanner() ? 140 : 0;
    // Keeps the content 1920 high on tall screens and centres it above the banner. With h = 2340
    // and a banner of 140, e is 140, the bottom offset 280 and the top 140, which leaves 1920. A
    // screen of 1920 with a banner gives up 140 at the bottom and has 1780 left.
    if (h - b >= 1920) {
        const float e = (h - b - 1920) * 0.5f;
        content->SetOffsets(Vec2(content->OffsetMin().x, e + b), Vec2(content->OffsetMax().x, -e));
    } else {
        content->SetOffsets(Vec2(content->OffsetMin().x, b), Vec2(content->OffsetMax().x, 0));
    }
}

void NewFriendTaskAlert::Init() {
    ActivityMgr::InitNewFriendTaskCfg();
    if (Tasks().empty()) return;
    // Comes before the count and the list, so both already show the tasks claimed on another
    // device.
    NewFriendTaskU::TakeTasksPaidElsewhere();
    isRingListInit = false;
    finishCount = NewFriendTaskU::ClaimedCount();
    rewardProgress->SetData(finishCount, int(Tasks().size()));
    itemRingList->Init(int(Tasks().size()),
                       {this,
                        [this](Ref<Node> row) -> Ref<RingCell> {
                            const Ref<NewFriendTaskCell> cell = row->GetComponent<NewFriendTaskCell>();
                            if (!cell) return nullptr;
                            // The flag is false while the list is being built, so the first rows
                            // play their entrance. Rows made later by scrolling get true and
                            // appear at once.
                            cell->SetEnterAnimFlag(isRingListInit);
                            cell->claimStartCallback = {this, &NewFriendTaskAlert::ShowMask};
                            cell->claimEndCallback = {this, &NewFriendTaskAlert::UpdateProgress};
                            return cell;
                        }},
                       1);
    if (const NewFriendTaskVo* bonus = ActivityMgr::newFriendTaskBounsVo) {
        bigRewardCfgSet = RewardConfigSet::ParseStr(bonus->Rewards);
        if (bigRewardCfgSet.Count() > 0 && bigReward)
            AddNeedUnloadPath(bigReward->SetData(bigRewardCfgSet.rewardConfigList.front(),
                                                 SingleRewardType::CollectActivity, {}, 0, false));
    }
    itemRingList->SetScrollRectEnable(true);
    lockCount = 0;
    endIdxs.clear();
    int target = -1;
    // Opens the list at the first task ready to be claimed, else at the first one not reached,
    // else at the last. The test on target in each loop keeps the first match.
    for (int i = 0; i < int(Tasks().size()) && target < 0; ++i) {
        const NewFriendTaskVo& task = *Tasks()[size_t(i)];
        if (NewFriendTaskU::ProgressOf(task).reached && !NewFriendTaskU::IsClaimed(task)) target = i;
    }
    for (int i = 0; i < int(Tasks().size()) && target < 0; ++i)
        if (!NewFriendTaskU::ProgressOf(*Tasks()[size_t(i)]).reached) target = i;
    itemRingList->SkipToIndex(target < 0 ? int(Tasks().size()) - 1 : target);
    isRingListInit = true;
}

void NewFriendTaskAlert::CloseView() {
    isNextAutoPop = true;
    if (!closeCallback) return OnCloseBtn();
    // Copied before the window closes, as the member goes away with the window. The 2 stands for
    // closing by hand; the way through the big reward calls it with 1.
    const Callback<int> callback = closeCallback;
    OnCloseBtn_KeepBlackBg();
    callback(2);
}

void NewFriendTaskAlert::OnEscape() {
    // The mask is up only while the big reward is being handed over, and leaving then would cut
    // that short.
    if (!mask->ActiveSelf()) CloseView();
}

// A claim has started: its grant and, with the last one, the event's end and the big reward are already saved.
void NewFriendTaskAlert::ShowMask() {
    // Several tasks can be claimed before the first animation ends. Three quick taps with 3
    // already claimed make lockCount 3 and endIdxs 4, 5, 6, so each light later takes its own
    // place on the bar, in the order of the taps.
    itemRingList->SetScrollRectEnable(false);
    ++lockCount;
    finishCount = NewFriendTaskU::ClaimedCount();
    endIdxs.push_back(finishCount);
    if (finishCount >= int(Tasks().size()) && bigRewardCfgSet.Count() > 0) mask->SetActive(true);
}

void NewFriendTaskAlert::UpdateProgress(Ref<Node> posTran) {
    // With nothing queued the bar simply goes to the current count.
    int target = finishCount;
    if (!endIdxs.empty()) {
        target = endIdxs.front();
        endIdxs.erase(endIdxs.begin());
    }
    // With a single claim still open, scrolling comes back before its light has landed. Its place
    // has already been taken from the queue, so clearing loses nothing.
    if (lockCount <= 1) {
        itemRingList->SetScrollRectEnable(true);
        endIdxs.clear();
    }
    StartRoutine(ProgressRoutine(posTran ? posTran->Position() : node->Position(), target));
}

float NewFriendTaskAlert::FlyEnergyToProgressBar(Vec3 start, int endIdx) {
    AudioMgr::PlaySound("MainScene/SFX_LightFly");
    const Ref<Node> bar = rewardProgress->node;
    // A bar without a set fill width is measured by its node's size.
    const float w = rewardProgress->fillWidth > 0 ? rewardProgress->fillWidth : bar->Size().x;
    const int n = std::max(1, int(Tasks().size()));
    // Aims a quarter of the way into the segment being filled, measured from the bar's centre. For
    // a width of 800, 8 tasks and endIdx 3 that is 200 + 25 - 400 = -175.
    const Vec3 local(w / float(n) * float(endIdx - 1) + w / float(n) * 0.25f - w / 2, 0, 0);
    const Vec3 end = bar->TransformPoint(local);
    // Longer ways take longer, at 20 units a second, but never less than half a second: a distance
    // of 30 takes 1.5 seconds, one of 5 takes 0.5.
    const float t = std::max(std::hypot(end.x - start.x, end.y - start.y) / 20, 0.5f);
    ResU::Instantiate(kTrailPath, bar->Parent(),
                      {this, [this, start, end, t](const std::string& path, Ref<Node> trail) {
                           if (!trail) return ResU::UnloadAsset(path);
                           AddNeedUnloadPath(path);
                           trail->SetLocalScale(Vec3(1));
                           trail->SetPosition(start);
                           trail->SetActive(true);
                           // The bend lies halfway across at the height of the start, so the light
                           // first moves sideways and then curves towards the bar.
                           const Vec3 control(start.x + (end.x - start.x) * 0.5f, start.y, start.z);
                           Tween::Float(0, 1, t, {trail, [trail, start, control, end](float k) {
                                                      trail->SetPosition((1 - k) * (1 - k) * start +
                                                                         2 * k * (1 - k) * control + k * k * end);
                                                  }});
                       }});
    return t;
}

Routine NewFriendTaskAlert::ProgressRoutine(Vec3 from, int target) {
    // The flight's time is waited out first, so the bar grows when the light arrives.
    co_await Seconds(FlyEnergyToProgressBar(from, target));
    rewardProgress->SetProgress(target, true, ProgressEx::kFullBarSeconds, ProgressEx::kLeastSeconds);
    // While other claims are still on their way, this one stops here; the last to land unlocks the
    // list and goes on to the big reward.
    if (--lockCount > 0) co_return;
    lockCount = 0;
    itemRingList->SetScrollRectEnable(true);
    endIdxs.clear();
    if (finishCount < int(Tasks().size()) || bigRewardCfgSet.Count() < 1) co_return;
    co_await Seconds(0.7f);
    const Ref<Node> parent = bigReward ? bigReward->node->Parent() : node;
    ResU::Instantiate(RewardU::kSingleRewardPath, parent,
                      {this, [this](const std::string& path, Ref<Node> copy) {
                           const Ref<SingleReward> shown = copy ? copy->GetComponent<SingleReward>() : nullptr;
                           if (!shown) return ResU::UnloadAsset(path);
                           AddNeedUnloadPath(path);
                           if (bigReward) {
                               bigReward->node->SetActive(false);
                               copy->SetLocalPosition(bigReward->node->LocalPosition());
                           }
                           copy->SetLocalScale(Vec3(0.8f));
                           shown->SetData(bigRewardCfgSet.rewardConfigList.front(),
                                          SingleRewardType::NewFriendTaskReward, {}, 0, false);
                           if (shown->root) shown->root->SetActive(true);
                           // The flight on the home screen ends after this window has closed, so
                           // the callback is copied and bound to no owner; tied to the window, it
                           // would be gone by then.
                           const Callback<int> callback = closeCallback;
                           const Callback<> afterFlight = Unowned([callback] {
                               if (callback) callback(1);
                           });
                           ObserverMgr::notifyObserver(
                               "MainSceneUI_NewFriendTaskRewards", std::optional<Ref<Node>>(copy),
                               std::optional<RewardConfigSet>(bigRewardCfgSet), std::optional<Callback<>>(afterFlight));
                       }});
    DelayedCall(0.2f, {this, [this] {
                           // The coin pile's picture is taken off the list that the window
                           // unloads, because the copy given to the home screen can still be
                           // showing it after the window has closed.
                           RemoveNeedUnloadPath(kPilePath);
                           mask->SetActive(false);
                           OnCloseBtn_KeepBlackBg();
                       }});
}
