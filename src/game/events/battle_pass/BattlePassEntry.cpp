// The battle pass at home: its button with the bar of the current level and the count of rewards to claim, the points
// of the last win jumping into it, its tap (an ended season is settled first), its start notice in the pop-up queue,
// and its own entries of the queue: the rewards of a ticket bought during a level, the season's end, the offer to buy
// the ticket (at level 21, from 31 and in the last five days) and the pass's window once a win reached its top level.
#include "engine/core/Format.h"
#include "game/config/RewardConfig.h"
#include "game/core/AlertName.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/activity/EventEntryClick.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <utility>

void OpenBattlePassRewards(IapProduct* product, bool success, bool removeAds);

namespace {

constexpr ActivityType kPassEntry = ActivityType::BattlePass;
constexpr std::string_view kPassNode = "BattlePassBtn";
constexpr int64_t kLastDaysMs = 432'000'000; // the ticket's last offer comes in the season's last five days
// The points' jump takes a second whatever their count.
constexpr float kPassJumpTime = 1;

ActivityInfo PassInfo() { return PlayerData::GetActivityData().GetActivityInfo(kPassEntry); }

bool SeasonWaitsForItsEnd() { return ActivityMgr::preBattlePassLv >= 0 && ActivityMgr::preBattlePassLv < 9999; }

// An ended season hands out what it left before anything opens.
bool SettleOnTap(MainSceneUI&, const EventEntryClick&) {
    ActivityMgr::CheckBattlePassActivity();
    return ActivityMgr::SettleBattlePassFinished({}, false, false);
}

void OpenOnTap(MainSceneUI&, const EventEntryClick&) {
    ActivityMgr::CheckBattlePassActivity();
    if (PassInfo().State == ActivityInfo::kClosed) return;
    BattlePassAlert::Open();
    EventMgr::RuvEvent2("BattlePass", "K1", "Click");
    // The window plays what was gained since these.
    ActivityMgr::lastBattlePassLv = PlayerData::GetActivityData().BattlePassLv;
    ActivityMgr::lastBattlePassNum = PlayerData::GetActivityData().BattlePassNum;
}

const EventEntryClick kPassClick{.content = kPassEntry,
                                 .downloadedLog = "BattlePass 下载BattlePass活动成功",
                                 .failedLog = "BattlePass 下载BattlePass活动失败",
                                 .whenEnded = &SettleOnTap,
                                 .open = &OpenOnTap};

void RefreshPass(MainSceneUI& ui, bool) { ui.UpdateBattlePassActivity(); }

void OnPassContent(MainSceneUI& ui, ActivityType) {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(kPassEntry);
    const bool running = info.State != ActivityInfo::kClosed && info.EndTime >= TimeU::Now();
    if (ActivityMgr::preBattlePassLv >= 0 || running) ui.UpdateBattlePassActivity();
}

// Once the last win's points have landed, the bar moves on from where the level began. A level that rose fills the
// old level's bar, then counts the rewards waiting; the bonus stage fills its round, or stands full when the win
// passed a round's end; past the top nothing moves.
void MovePassBarOn(const Ref<ActivityButton>& button) {
    const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
    if (!node) return;
    const ActivityData& data = PlayerData::GetActivityData();
    const int lv = data.BattlePassLv, last = ActivityMgr::lastBattlePassLv;
    const int num = data.BattlePassNum, lastNum = ActivityMgr::lastBattlePassNum;
    const int top = ActivityMgr::bpNormalMaxLevel;
    const int bonus = std::max(ActivityMgr::bpLastTargetNum, 1);
    const auto goal = [](int level) {
        const BattlePassVo* row = ActivityMgr::GetBattlePassVo(level);
        return std::max(row ? row->GoalNumber : 1, 1);
    };
    if (lv > last) {
        const int full = last >= top ? bonus : goal(last);
        node->SetProgress(
            full, full, -1, true,
            {node, [node, lv] { node->ShowRedCount(ActivityMgr::GetBattlePassUnClaimRewardsCount(lv)); }});
    } else if (lv == top) {
        const int rounds = num / bonus, lastRounds = lastNum / bonus;
        if (rounds == lastRounds)
            node->SetProgress(num % bonus, bonus, -1, true);
        else if (rounds > lastRounds)
            node->SetProgress(bonus, bonus, -1, false);
    } else if (lv < top) {
        node->SetProgress(num, goal(last), -1, true);
    }
}

// The points of the last win jump into the button, doubled on the way in a double time; they are let go of whether
// or not the button could play them.
float PresentPassPoints(MainSceneUI& ui, ActivityType) {
    const int gained = ActivityMgr::levelBpNum;
    ActivityMgr::levelBpNum = 0;
    const Ref<ActivityButton> button = ui.ActivityBtn(kPassEntry);
    return ui._TryPlayActsssivityRewards(button, gained, ActivityMgr::isDoubleReward,
                                         {button, [button] { MovePassBarOn(button); }})
               ? kPassJumpTime
               : 0;
}

// --- The queue ---

bool CheckStartNotice(MainScene& scene) {
    if (scene.VisitFlag(kPassEntry)) return false;
    // The notice greets a season after the first: the pass's first opening goes without it.
    const bool due = PassInfo().State == ActivityInfo::kOpen && GameMgr::IsActivityDownloaded(kPassEntry) &&
                     PassInfo().OpenTimes > 1 && ActivityMgr::CheckActivityPopup(kPassEntry, false);
    return scene.VisitFlag(kPassEntry) = due;
}

void SetUpStartNotice(Ref<BaseAlert> window) {
    if (const Ref<BattlePassFinishedAlert> notice =
            window ? window->node->GetComponent<BattlePassFinishedAlert>() : nullptr)
        notice->SetStart();
}

bool OpenStartNotice(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return scene.ShowActivityWindow(
        row,
        {.label = "Alert_BattlePassFinished", .key = AlertName::Alert_BattlePassFinished(), .setUp = &SetUpStartNotice},
        usePopSkipBlack);
}

bool PreLoadStartNotice(MainScene&, const ActivityListVo&) {
    UIMgr::Instance()->PreLoadUI(AlertName::Alert_BattlePassFinished());
    return true;
}

bool IsDownloadedForTheme() { return GameMgr::IsActivityDownloaded(kPassEntry, ActivityTheme{PassInfo().Theme}); }

void SetUpOffer(Ref<BaseAlert> window) {
    if (const Ref<BattlePassBuyAlert> offer = window.As<BattlePassBuyAlert>()) offer->SetData(4);
}

bool SettleFromQueue(Callback<const std::string&> loadFailed, bool usePopSkipBlack) {
    return ActivityMgr::SettleBattlePassFinished(std::move(loadFailed), usePopSkipBlack, true);
}

// The ended season hands out its unclaimed rewards and bonus coins with its mark as settled, then shows them.
void MakeSeasonSettle(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::BattlePassActivityItems, true);
    e->checkAndMark = PopupEntries::MarkedWhen(e, [] {
        ActivityMgr::CheckBattlePassActivity();
        return SeasonWaitsForItsEnd() && IsDownloadedForTheme();
    });
    e->show = {&scene, [&scene] {
                   if (DebugMgr::IsDevMode()) DebugEx::LogError("出弹窗 ShowBattlePassFinished");
                   if (ActivityMgr::preBattlePassLv < 0)
                       return scene.ShowQueuedWindow(AlertName::Alert_BattlePassBuy(), 1, kOwnMask,
                                                     Unowned(&SetUpOffer), {}, true);
                   return scene.ShowDelegated("存在错误…… 出弹窗 AutoShowAlertType.BattlePassActivityItems",
                                              &SettleFromQueue);
               }};
    e->preLoad = [] {
        if (ActivityMgr::preBattlePassLv >= 0) UIMgr::Instance()->PreLoadUI(BattlePassLook::EndWindowKey());
        return true;
    };
    scene.AddEntry(e);
}

// The offer to buy the ticket: once at level 21, once more from level 31 (also when the first never came) and once in
// the season's last five days, at most one a run. The counter's tens say the last days' offer came, its units the
// levels': it moves on, and is saved, whenever an offer falls due, even one that this run no longer shows.
bool IsTicketOfferDue() {
    const ActivityInfo info = PassInfo();
    if (!IsDownloadedForTheme() || info.State == ActivityInfo::kClosed || SeasonWaitsForItsEnd() ||
        GameMgr::IsBpBuyGroupA() || ActivityMgr::isBpTicketActivated)
        return false;
    const int64_t left = info.EndTime - TimeU::Now();
    if (left < 0) return false;
    ActivityData& data = PlayerData::GetActivityData();
    int& offered = data.BattlePassPopState;
    if (left > 0 && left < kLastDaysMs && offered < 10)
        offered += 10;
    else if (offered % 10 <= 1 && data.BattlePassLv >= 31)
        offered += 2;
    else if (offered % 10 == 0 && data.BattlePassLv >= 21)
        offered += 1;
    else
        return false;
    data.SaveData();
    return !std::exchange(GameMgr::isBpBuyPopuped, true);
}

void MakeTicketOffer(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::BattlePassBuy, true);
    e->checkAndMark = PopupEntries::MarkedWhen(e, &IsTicketOfferDue);
    e->show = {&scene, [&scene] {
                   return scene.ShowQueuedWindow(AlertName::Alert_BattlePassBuy(), 1, kOwnMask, Unowned(&SetUpOffer),
                                                 {}, true);
               }};
    e->preLoad = [] {
        if (!GameMgr::IsBpBuyGroupA()) UIMgr::Instance()->PreLoadUI(AlertName::Alert_BattlePassBuy());
        return true;
    };
    scene.AddEntry(e);
}

// The last win carried the pass to its top normal level: its window plays the climb.
bool ReachedTopLevel() {
    const int top = ActivityMgr::bpNormalMaxLevel;
    return ActivityMgr::levelBpNum > 0 && ActivityMgr::lastBattlePassLv < top &&
           top <= PlayerData::GetActivityData().BattlePassLv && IsDownloadedForTheme();
}

void MakeTopLevel(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::BattlePassLevelMax, true);
    e->logName = "BattlePassAlert";
    e->checkAndMark = PopupEntries::MarkedWhen(e, &ReachedTopLevel);
    e->show = {&scene, [&scene] {
                   const ResQueuePtr queue = ResQueueU::GetQueue();
                   BattlePassAlert::PreLoad(queue.get());
                   scene.ShowQueuedWindow(AlertName::Alert_BattlePass(), 1, kOwnMask, {}, queue);
                   ActivityMgr::lastBattlePassLv = PlayerData::GetActivityData().BattlePassLv;
                   ActivityMgr::lastBattlePassNum = PlayerData::GetActivityData().BattlePassNum;
                   return true;
               }};
    e->preLoad = [] {
        UIMgr::Instance()->PreLoadUI(AlertName::Alert_BattlePass());
        BattlePassAlert::PreLoad(nullptr);
        return true;
    };
    scene.AddEntry(e);
}

// A ticket bought during a level kept its rewards for home: they are granted here, and then presented.
void MakePendingRewards(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::BattlePassPaidRewards, true);
    e->checkedAgainAtItsTurn = true;
    e->checkAndMark = PopupEntries::OfEntry(e, [](AutoPopupEntry& self) {
        // Kept for a later visit until the pass's content is here to show them.
        return self.isMarked = GameMgr::IsActivityDownloaded(kPassEntry) &&
                               PlayerData::GetActivityData().activityRewards.Find(int(kPassEntry)) != nullptr;
    });
    e->show = PopupEntries::OfEntry(e, [](AutoPopupEntry&) {
        ActivityData& data = PlayerData::GetActivityData();
        const auto* kept = data.activityRewards.Find(int(kPassEntry));
        const bool removedAdverts = kept && kept->rewardStr.find("34_") != std::string::npos;
        if (!data.AddSaveRewards(kPassEntry)) return false;
        data.SaveData();
        PlayerData::SaveCoinAndItem();
        OpenBattlePassRewards(nullptr, true, removedAdverts);
        return true;
    });
    scene.AddEntry(e);
}

}

// ---- The button ----

void MainSceneUI::UpdateBattlePassActivity() {
    const Ref<ActivityButton> button = ActivityBtn(kPassEntry);
    if (!button) return;
    const ActivityInfo info = PassInfo();
    const ActivityTheme theme{info.Theme};
    const bool shown = GameMgr::IsActivityDownloaded(kPassEntry, theme) &&
                       (SeasonWaitsForItsEnd() || info.State != ActivityInfo::kClosed);
    button->node->SetActive(shown);
    if (!shown) return;
    if (!button->isInited) button->AddClickListener({this, &MainSceneUI::OnBattlePassBtnClick});
    const bool ended = SeasonWaitsForItsEnd();
    button->Init(kPassEntry, theme, {this, ended ? &MainSceneUI::InitBpBtn_End : &MainSceneUI::InitBpBtn});
}

void MainSceneUI::InitBpBtn() {
    const Ref<ActivityButton> button = ActivityBtn(kPassEntry);
    if (!button || !button->activityNode) return;
    const Ref<ActivityNode> entry = button->activityNode;
    entry->SetEndLessTime(PassInfo().EndTime, {this, &MainSceneUI::UpdateBattlePassBtn});
    const ActivityData& data = PlayerData::GetActivityData();
    const bool presenting = ActivityMgr::levelBpNum >= 1;
    const int lv = presenting ? ActivityMgr::lastBattlePassLv : data.BattlePassLv;
    const int num = presenting ? ActivityMgr::lastBattlePassNum : data.BattlePassNum;
    const BattlePassLook::Bar bar = BattlePassLook::ButtonBar(lv, num);
    entry->SetProgress(bar.current, bar.total, 0, false);
    entry->ShowRedCount(ActivityMgr::GetBattlePassUnClaimRewardsCount(lv));
}

void MainSceneUI::InitBpBtn_End() {
    const Ref<ActivityButton> button = ActivityBtn(kPassEntry);
    if (!button || !button->activityNode) return;
    button->activityNode->SetProgress(10, 10, 0, false);
    button->activityNode->SetEnd();
}

void MainSceneUI::UpdateBattlePassBtn() {
    isBpCdEnd = true;
    UpdateBattlePassActivity();
    RefreshActivityBtnVisible();
}

void MainSceneUI::OnBattlePassBtnClick() {
    // A season whose countdown ran out on this screen is looked at again first: it may be waiting for its end.
    if (isBpCdEnd) {
        ActivityMgr::CheckBattlePassActivity();
        PlayerData::GetActivityData().SaveData();
    }
    OnEventEntryClick(kPassClick);
}

ACTIVITY_BUTTON(kPassNode, kPassEntry);
ACTIVITY_REFRESH({.step = ActivityRefreshStep::BattlePass,
                  .update = &RefreshPass,
                  .answers = {kPassEntry},
                  .onDownload = &OnPassContent});
ACTIVITY_REWARDS(kPassNode, &PresentPassPoints);
ACTIVITY_POPUP(kPassEntry, {&CheckStartNotice, &OpenStartNotice, &PreLoadStartNotice});
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::BattlePassPaidRewards), MakePendingRewards);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::BattlePassActivityItems), MakeSeasonSettle);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::BattlePassBuy), MakeTicketOffer);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::BattlePassLevelMax), MakeTopLevel);
