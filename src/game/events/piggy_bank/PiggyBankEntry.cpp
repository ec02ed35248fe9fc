// The piggy bank at home: its button in the right column (the pig with the coins in the bank, full when it is full),
// the coins of the last win jumping into it, its tap, and its window in the pop-up queue when a new state is due.
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/piggy_bank/PiggyBankWindows.h"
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
#include "game/ui/text/Text_Time.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr ActivityType kBankType = ActivityType::PiggyBank;
constexpr std::string_view kNodeName = "PiggyBtn";
// The coins' jump takes a second whatever their count.
constexpr float kCoinsJumpTime = 1;

ActivityInfo BankInfo() { return PlayerData::GetActivityData().GetActivityInfo(kBankType); }

// The bank is on the screen while it runs; after its end only its time-out window offers it.
bool IsShown() {
    const ActivityInfo info = BankInfo();
    return info.State == 1 && TimeU::Now() < info.EndTime && GameMgr::IsActivityDownloaded(kBankType);
}

// Its time ran out on the screen: the button goes, and once the home screen's pop-ups are over a bank that can
// still be broken says so in its window, once.
void OnTimeOut(Ref<ActivityButton> button) {
    if (button) button->node->SetActive(false);
    ActivityMgr::CheckPiggyBankActivity();
    if (!GameMgr::PopAlertOver || !ActivityMgr::IsPBOpen() ||
        ActivityMgr::GetPBAutoPopUp(PiggyBankAutoPopUpType::OpenWhenTimeOut))
        return;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    PiggyBankMainAlert::PreLoad(queue.get());
    UIMgr::Instance()->PushAlertQueue(PiggyBankMainAlert::kKey, {},
                                      {.openAnimation = 1, .showBlackBgType = kOwnMask, .queue = queue});
}

Ref<PiggyBankEnterNode> PigOf(const Ref<ActivityButton>& button) {
    return button && button->activityNode ? button->activityNode->node->GetComponentInChildren<PiggyBankEnterNode>()
                                          : nullptr;
}

void Draw(MainSceneUI&, const Ref<ActivityButton>& button) {
    if (!button || !button->activityNode) return;
    if (const Ref<PiggyBankEnterNode> pig = PigOf(button)) pig->Refresh();
    const Ref<ActivityNode> node = button->activityNode;
    const int64_t end = BankInfo().EndTime;
    node->SetEndLessTime(end, {button, [button] { OnTimeOut(button); }});
}

// A bank that has ended takes its button away instead of opening.
bool HideWhenOver(MainSceneUI& ui, const EventEntryClick&) {
    const ActivityInfo info = BankInfo();
    if (info.State == 1 && TimeU::Now() < info.EndTime) return false;
    if (const Ref<ActivityButton> button = ui.ActivityBtn(kBankType)) button->node->SetActive(false);
    return true;
}

// A tap that comes before the bank's content is on the device fetches it first.
const EventEntryClick kBankClick{.content = kBankType,
                                 .downloadedLog = "下载PiggyBank活动成功",
                                 .failedLog = "下载PiggyBank活动失败",
                                 .whenEnded = &HideWhenOver,
                                 .open = [](MainSceneUI&, const EventEntryClick&) { PiggyBankMainAlert::Open(true); }};

void OnTap(MainSceneUI& ui) {
    EventMgr::RuvEventShopKind("PiggyBank", "K3", "Click_Icon", ActivityMgr::IsPBDiscount());
    ui.OnEventEntryClick(kBankClick);
}

void RefreshButton(MainSceneUI& ui, bool) {
    const Ref<ActivityButton> button = ui.ActivityBtn(kBankType);
    if (!button) return;
    const bool shown = IsShown();
    button->node->SetActive(shown);
    if (!shown) return;
    const Ref<MainSceneUI> screen(&ui);
    if (!button->isInited) button->AddClickListener({screen, [screen] { OnTap(*screen); }});
    button->Init(kBankType, ActivityTheme::None, {button, [screen, button] {
                                                      if (screen) Draw(*screen, button);
                                                  }});
}

// The bank's content came after its check had asked for it: it may open now.
void OnContentArrived(MainSceneUI& ui, ActivityType) {
    if (PlayerData::GetActivityData().IsActivityClosed(kBankType)) return;
    ActivityMgr::CheckPiggyBankActivity();
    RefreshButton(ui, true);
}

// The coins that the last win dropped into the bank jump into its button, under their count, and the pig counts up as
// the last one lands. They are let go of whether or not the button could play them.
float PresentCoinsWon(MainSceneUI& ui, ActivityType) {
    const int gained = ActivityMgr::PBLastGottenProgress;
    if (gained < 1) return 0;
    const Ref<ActivityButton> button = ui.ActivityBtn(kBankType);
    const Ref<PiggyBankEnterNode> pig = PigOf(button);
    if (pig) pig->Refresh();
    ActivityMgr::PBLastGottenProgress = 0;
    if (IsShown() && ui._TryPlayActsssivityRewards(button, gained, false, {}, {button, [pig] {
                                                                                   if (pig) pig->PlayCountUp();
                                                                               }}))
        return kCoinsJumpTime;
    if (pig) pig->Refresh();
    return 0;
}

// --- The automatic window ---

// Asked of the bank itself, not of its button: a bank that ended while the player was away is on sale only through
// this window, which is its last chance to be broken. Asked afresh at every look of the queue, so a window held back
// behind others still comes in the same visit; its own mark, set as it opens, keeps it from coming twice.
bool CheckBankAlert(MainScene&) { return GameMgr::IsActivityDownloaded(kBankType) && ActivityMgr::ShouldPBPopUp(); }

bool OpenBankAlert(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return scene.ShowActivityWindow(row,
                                    {.label = "Alert_PiggyBank",
                                     .key = std::string(PiggyBankMainAlert::kKey),
                                     .preLoad = [](ResQueue& queue) { PiggyBankMainAlert::PreLoad(&queue); }},
                                    usePopSkipBlack);
}

bool PreLoadBankAlert(MainScene&, const ActivityListVo&) {
    UIMgr::Instance()->PreLoadUI(PiggyBankMainAlert::kKey);
    PiggyBankMainAlert::PreLoad(nullptr);
    return true;
}

}

ACTIVITY_BUTTON(kNodeName, kBankType);
ACTIVITY_REFRESH({.step = ActivityRefreshStep::Piggy,
                  .update = &RefreshButton,
                  .isOffer = true,
                  .answers = {kBankType},
                  .onDownload = &OnContentArrived});
ACTIVITY_REWARDS(kNodeName, &PresentCoinsWon);
ACTIVITY_POPUP(kBankType, {&CheckBankAlert, &OpenBankAlert, &PreLoadBankAlert});
