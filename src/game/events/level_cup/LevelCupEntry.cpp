// The level cup at home: its button in the event column with the player's place and the countdown, open once the cup
// has ended with a place from 1 to 10; its tap; and its windows in the pop-up queue.
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_cup/LevelCupAlert.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/launch/GameMgr.h"
#include "game/online/CupRankData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr ActivityType kCupType = ActivityType::LevelCup;
constexpr std::string_view kCupNode = "CupBtn";
// The places that leave the ended cup's button open, to claim their reward.
constexpr int kOpenPlaces = 10;

ActivityInfo CupInfo() { return PlayerData::GetActivityData().GetActivityInfo(kCupType); }
bool IsJoined() { return PlayerData::GetActivityData().LevelCupStart > 0; }

void RefreshCupButton(MainSceneUI& ui, bool);

// The tap: the introduction until the player has joined, then the leaderboard.
void OnCupBtnClick() {
    if (DeviceU::IsNoInternet() && !IsJoined())
        return UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2015004"), 0, 250, 0);
    if (!IsJoined()) {
        UIMgr::Instance()->ShowAlert(LevelCupStartAlert::kKey, {.openAnimation = 1, .showBlackBgType = 1});
        return;
    }
    const ResQueuePtr queue = ResQueueU::GetQueue();
    LevelCupAlert::PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert(LevelCupAlert::kKey, {.openAnimation = 0, .showBlackBgType = 1, .queue = queue});
}

void InitLevelCupBtn(MainSceneUI& ui, const Ref<ActivityButton>& button) {
    if (!button || !button->activityNode) return;
    const Ref<ActivityNode> node = button->activityNode;
    const int64_t end = CupInfo().EndTime;
    const Ref<MainSceneUI> screen(&ui);
    const Callback<> onEnd{button, [screen] {
                               FirebaseDbMgr::LoadCupRankDatabase(true);
                               ActivityMgr::CheckLevelCupActivity(false);
                               if (screen) RefreshCupButton(*screen, false);
                           }};
    if (ActivityMgr::IsLevelCupJoinPresentationDeferred) {
        node->SetMsg("", false);
        if (TimeU::Now() < end) node->SetEndLessTime(end, onEnd);
        return;
    }
    const CupRankData* own = FirebaseDbMgr::GetMyCupRankData();
    node->SetMsg(IsJoined() && own ? std::to_string(own->rankIndex + 1) : "", false);
    if (TimeU::Now() >= end) {
        if (!IsJoined()) return button->node->SetActive(false);
        if (own && own->rankIndex < kOpenPlaces) return node->SetOpen(false, true);
        return node->SetEnd();
    }
    node->SetEndLessTime(end, onEnd);
}

void RefreshCupButton(MainSceneUI& ui, bool) {
    const Ref<ActivityButton> button = ui.ActivityBtn(kCupType);
    if (!button) return;
    const ActivityInfo info = CupInfo();
    const bool shown =
        GameMgr::IsActivityDownloaded(kCupType) && info.State != 0 && (TimeU::Now() < info.EndTime || IsJoined());
    button->node->SetActive(shown);
    if (!shown) return;
    if (!button->isInited) button->AddClickListener(Unowned([] { OnCupBtnClick(); }));
    const Ref<MainSceneUI> screen(&ui);
    button->Init(kCupType, ActivityTheme::None, {button, [screen, button] {
                                                     if (screen) InitLevelCupBtn(*screen, button);
                                                 }});
}

void OnContentArrived(MainSceneUI& ui, ActivityType) {
    ActivityMgr::CheckLevelCupActivity(false);
    RefreshCupButton(ui, true);
}

// The ended cup's leaderboard, once its final standings were read; the introduction of a cup not joined yet.
bool CheckCupAlert(MainScene& scene) {
    if (scene.VisitFlag(kCupType)) return false;
    const ActivityInfo info = CupInfo();
    const bool isEndShown = info.State == ActivityInfo::kFinished && ActivityMgr::LevelCupLoadDataTime >= info.EndTime;
    return scene.VisitFlag(kCupType) = GameMgr::IsActivityDownloaded(kCupType) && isEndShown;
}

bool OpenCupAlert(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return scene.ShowActivityWindow(row,
                                    {.label = "Alert_LevelCup",
                                     .key = std::string(LevelCupAlert::kKey),
                                     .preLoad = [](ResQueue& queue) { LevelCupAlert::PreLoad(&queue); }},
                                    usePopSkipBlack);
}

bool PreLoadCupAlert(MainScene&, const ActivityListVo&) {
    LevelCupAlert::PreLoad(nullptr);
    return true;
}

}

ACTIVITY_BUTTON(kCupNode, kCupType);
ACTIVITY_REFRESH({.step = ActivityRefreshStep::LevelCup,
                  .update = &RefreshCupButton,
                  .answers = {kCupType},
                  .onDownload = &OnContentArrived});
ACTIVITY_POPUP(kCupType, {&CheckCupAlert, &OpenCupAlert, &PreLoadCupAlert});
