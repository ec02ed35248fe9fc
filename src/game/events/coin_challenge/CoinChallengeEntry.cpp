// The coin challenge at home: its button in the right column while it runs (with its countdown, and a red dot when
// the last levels reached a new tier), its tap, its window in the pop-up queue, and the payout of a bought challenge
// that has ended.
#include "game/config/EventTables.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/coin_challenge/CoinChallengeWindows.h"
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
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace {

constexpr ActivityType kEntryType = ActivityType::CoinChallenge;
// The same name is written out in the ACTIVITY_REWARDS line of CoinChallengeGains.cpp, which plays
// the jumping coin, so a rename has to change both.
constexpr std::string_view kNodeName = "CoinChallengeBtn";
constexpr float kRedDotDelay = 1.2f;

ActivityInfo ChallengeInfo() { return PlayerData::GetActivityData().GetActivityInfo(kEntryType); }

void OpenFromTap(MainSceneUI&, const EventEntryClick&) { CoinChallengeAlert::Open(); }

const EventEntryClick kChallengeClick{.content = kEntryType,
                                      .downloadedLog = "CoinChallenge 下载CoinChallenge活动成功",
                                      .failedLog = "CoinChallenge 下载CoinChallenge活动失败",
                                      .open = &OpenFromTap};

// Its time ran out on the screen: the check settles the end, and the button goes.
void OnButtonTimeOut(const Ref<ActivityButton>& button) {
    // Passing false leaves a run that still owes something in state 2 instead of closing it, so
    // the pop-up queue below can find its payout or its last offer.
    ActivityMgr::CheckCoinChallengeActivity(false);
    if (button) button->node->SetActive(false);
}

void DrawButton(const Ref<ActivityButton>& button) {
    if (!button || !button->activityNode) return;
    button->activityNode->SetEndLessTime(ChallengeInfo().EndTime, {button, [button] { OnButtonTimeOut(button); }});
}

// Judges the dot by the count home has already presented, not the live one, so it does not come
// before the coin of CoinChallengeGains.cpp has landed. With tiers at 5 and 10, a presented count
// of 4 and a live count of 6, the dot stays hidden here. The landing coin then tests the live
// count and shows it.
void ShowRedDot(const Ref<ActivityButton>& button, bool isStart) {
    if (!button || !button->activityNode) return;
    const Ref<ActivityNode> node = button->activityNode;
    if (!ActivityMgr::CheckCoinChallengeRedPoint(ActivityMgr::lastCoinChallengeCount)) return node->HideRed();
    if (!isStart) return node->ShowRed();
    // At the home screen's start the dot waits a little. The node is captured by the callback,
    // because the button's activityNode could differ by then.
    Delay(node->node, kRedDotDelay, {node, [node] { node->ShowRed(); }});
}

// The button shows only in state 1. A run in state 2, ended or with all its tiers claimed, has no
// button, and what it still owes goes through the pop-up queue.
void RefreshButton(MainSceneUI& ui, bool isStart) {
    const Ref<ActivityButton> button = ui.ActivityBtn(kEntryType);
    if (!button) return;
    if (!GameMgr::IsActivityDownloaded(kEntryType)) return button->node->SetActive(false);
    const bool shown = ChallengeInfo().State == 1;
    button->node->SetActive(shown);
    if (!shown) return;
    // A refresh can come many times for one button, while the listener must be added once, or a
    // single tap would open the window repeatedly. The flag is therefore read before Init is
    // called.
    if (!button->isInited) {
        const Ref<MainSceneUI> screen(&ui);
        button->AddClickListener({button, [screen] {
                                      if (screen) screen->OnEventEntryClick(kChallengeClick);
                                  }});
    }
    button->Init(kEntryType, ActivityTheme::None, {button, [button] { DrawButton(button); }});
    ShowRedDot(button, isStart);
}

// While the content was missing, CheckCoinChallengeActivity returned before opening or settling a
// run. It has to run again now, and before the refresh, which reads the state it leaves.
void OnContentArrived(MainSceneUI& ui, ActivityType) {
    if (PlayerData::GetActivityData().IsActivityClosed(kEntryType)) return;
    ActivityMgr::CheckCoinChallengeActivity(false);
    RefreshButton(ui, false);
}

// --- The automatic window ---

bool CheckChallengeAlert(MainScene& scene) {
    // A reference into the scene's flags: what is written here is remembered, and a set flag keeps
    // the window from being chosen again.
    bool& flag = scene.VisitFlag(kEntryType);
    if (flag) return false;
    if (!GameMgr::IsActivityDownloaded(kEntryType)) return flag = false;
    const ActivityData& data = PlayerData::GetActivityData();
    const int state = ChallengeInfo().State;
    // The last offer: the run is over, the pack was not bought and at least one tier was reached.
    // With tiers at 5, 10 and 20 and a count of 12, the tier at 5 is enough to open the window.
    // The flag is set before the tiers are looked at, so the question is not repeated either way.
    if (state == 2 && data.coinChallengeState == 1) {
        flag = true;
        return std::ranges::any_of(ActivityMgr::coinChallengeVos, [&data](const CoinChallengeVo* vo) {
            return vo->TargetNum <= data.coinChallengeCount;
        });
    }
    // During the run either the usual pop-up rule or a pack bought inside a level opens the
    // window. The purchase mark is left standing here and cleared in setUp, so choosing the window
    // does not yet use it up.
    if (state == 1 && (ActivityMgr::CheckActivityPopup(kEntryType, false) || ActivityMgr::isCoinChallengeBuyInLevel))
        return flag = true;
    return flag = false;
}

bool OpenChallengeAlert(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return scene.ShowActivityWindow(row,
                                    {.label = "Alert_CoinChallenge",
                                     .key = std::string(CoinChallengeAlert::kKey),
                                     .preLoad = [](ResQueue& queue) { CoinChallengeAlert::PreLoad(&queue); },
                                     // A pack bought in a level is announced at home once, not at every visit.
                                     .setUp = [](Ref<BaseAlert>) { ActivityMgr::isCoinChallengeBuyInLevel = false; }},
                                    usePopSkipBlack);
}

// Without a queue to attach to, the images are requested with a null one. The answer is true
// whatever the loads do.
bool PreLoadChallengeAlert(MainScene&, const ActivityListVo&) {
    UIMgr::Instance()->PreLoadUI(CoinChallengeAlert::kKey);
    CoinChallengeAlert::PreLoad(nullptr);
    return true;
}

// --- The payout of a bought challenge that has ended: granted with the challenge's close, then shown ---

bool IsPayoutOwed() {
    // The reward text is empty unless the run is in state 2, the pack is bought and a reached tier
    // is still unclaimed, so testing it covers all three.
    return GameMgr::IsActivityDownloaded(kEntryType) && !ActivityMgr::GetCoinChallengeRewardStr().empty();
}

void MakePayout(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::CoinChallengeRewards, true);
    e->checkAndMark = PopupEntries::MarkedWhen(e, &IsPayoutOwed);
    e->show = {&scene, [&scene] {
                   return scene.ShowDelegated("存在错误…… 出弹窗 AutoShowAlertType.CoinChallengeRewards",
                                              [](Callback<const std::string&> loadFailed, bool usePopSkipBlack) {
                                                  // The last argument tells the reward window it came
                                                  // from the queue. The call returns false when
                                                  // nothing is owed, and otherwise has granted the
                                                  // rewards before the window opens.
                                                  return ActivityMgr::GetCoinChallengeRewards(std::move(loadFailed),
                                                                                              usePopSkipBlack, true);
                                              });
               }};
    // Asks again whether anything is owed, so the reward window is not loaded for nothing.
    e->preLoad = [] {
        return !ActivityMgr::GetCoinChallengeRewardStr().empty() &&
               MainScene::PreLoadUIOnly(FlyRewardMergeActivity::kKey);
    };
    scene.AddEntry(e);
}

}

ACTIVITY_BUTTON(kNodeName, kEntryType);
ACTIVITY_REFRESH({.step = ActivityRefreshStep::CoinChallenge,
                  .update = &RefreshButton,
                  .answers = {kEntryType},
                  .onDownload = &OnContentArrived});
ACTIVITY_POPUP(kEntryType, {&CheckChallengeAlert, &OpenChallengeAlert, &PreLoadChallengeAlert});
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::CoinChallengeRewards), MakePayout);
