// The two mission events at home: their buttons (the countdown, the red dot, the first event's drop), the tap that
// opens the window or, once the run's top reward is claimed, only checks the event again, and the pop-up that
// offers the window's last look after the end when the player comes back from a level.
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mission/Mission1Windows.h"
#include "game/events/mission/Mission2Windows.h"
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

namespace {

// What tells the two buttons apart.
struct MissionEntry {
    ActivityType type;
    std::string_view nodeName, key, redKey, popupLog;
    bool (*finished)();
    void (*check)();
    void (*preLoad)(ResQueue* queue);
    bool (*lastLookUsed)();
};

const MissionEntry kFirstEntry{ActivityType::Mission1,
                               "Mission1Btn",
                               Mission1MainAlert::kKey,
                               ActivityMgr::kMission1RedPointKey,
                               "任务1主界面弹窗",
                               [] { return PlayerData::GetMission1Data().IsClaimedBigReward; },
                               &ActivityMgr::CheckMission1,
                               &Mission1MainAlert::PreLoad,
                               [] { return PlayerData::GetMission1Data().IsUseLastEnterChance; }};

const MissionEntry kSecondEntry{ActivityType::Mission2,
                                "Mission2Btn",
                                Mission2MainAlert::kKey,
                                ActivityMgr::kMission2RedPointKey,
                                "任务2主界面弹窗",
                                [] { return PlayerData::GetMission2Data().IsClaimedAllBoxRewards(); },
                                &ActivityMgr::CheckMission2,
                                &Mission2MainAlert::PreLoad,
                                [] { return PlayerData::GetMission2Data().IsUseLastEnterChance; }};

const MissionEntry& EntryOf(ActivityType type) { return type == ActivityType::Mission2 ? kSecondEntry : kFirstEntry; }

ActivityInfo InfoOf(ActivityType type) { return PlayerData::GetActivityData().GetActivityInfo(type); }

void RefreshEntry(MainSceneUI& ui, const MissionEntry& entry);

// The button's node: the end look once the top reward is claimed, else the countdown; the red dot.
void DrawNode(const Ref<ActivityButton>& button, const MissionEntry& entry) {
    const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
    if (!node) return;
    if (entry.finished())
        node->SetEnd();
    else
        node->SetEndLessTime(InfoOf(entry.type).EndTime);
    if (PrefsU::GetInt(entry.redKey, 0) >= 1)
        node->ShowRed();
    else
        node->HideRed();
    if (entry.type == ActivityType::Mission1)
        if (const Ref<Mission1EnterNode> drop = node->node->GetComponentInChildren<Mission1EnterNode>())
            drop->Refresh();
}

void OpenWindow(MainSceneUI&, const EventEntryClick& click) {
    const MissionEntry& entry = EntryOf(click.content);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    entry.preLoad(queue.get());
    UIMgr::Instance()->ShowAlert(entry.key, {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

// Once the top reward is claimed the tap only checks the event again.
bool CheckWhenFinished(MainSceneUI& ui, const EventEntryClick& click) {
    const MissionEntry& entry = EntryOf(click.content);
    if (!entry.finished()) return false;
    entry.check();
    RefreshEntry(ui, entry);
    return true;
}

const EventEntryClick kFirstClick{.content = ActivityType::Mission1,
                                  .downloadedLog = "下载Mission1活动成功",
                                  .failedLog = "下载Mission1活动失败",
                                  .whenEnded = &CheckWhenFinished,
                                  .open = &OpenWindow};
const EventEntryClick kSecondClick{.content = ActivityType::Mission2,
                                   .downloadedLog = "下载Mission2活动成功",
                                   .failedLog = "下载Mission2活动失败",
                                   .whenEnded = &CheckWhenFinished,
                                   .open = &OpenWindow};

void RefreshEntry(MainSceneUI& ui, const MissionEntry& entry) {
    const Ref<ActivityButton> button = ui.ActivityBtn(entry.type);
    if (!button) return;
    if (!GameMgr::IsActivityDownloaded(entry.type)) return button->node->SetActive(false);
    const bool open = InfoOf(entry.type).State == ActivityInfo::kOpen;
    button->node->SetActive(open);
    if (!open) return;
    const Ref<MainSceneUI> screen(&ui);
    const EventEntryClick* click = entry.type == ActivityType::Mission2 ? &kSecondClick : &kFirstClick;
    if (!button->isInited) button->AddClickListener({screen, [screen, click] { screen->OnEventEntryClick(*click); }});
    const MissionEntry* shown = &entry;
    button->Init(entry.type, ActivityTheme::None, {button, [button, shown] { DrawNode(button, *shown); }});
}

void RefreshFirst(MainSceneUI& ui, bool) { RefreshEntry(ui, kFirstEntry); }
void RefreshSecond(MainSceneUI& ui, bool) { RefreshEntry(ui, kSecondEntry); }

void OnContentArrived(MainSceneUI& ui, ActivityType type) {
    if (InfoOf(type).State != ActivityInfo::kOpen) return;
    EntryOf(type).check();
    RefreshEntry(ui, EntryOf(type));
}

// ---- The last look after the end, when the player comes back from a level ----

bool LastLookDue(const MissionEntry& entry) {
    const ActivityInfo info = InfoOf(entry.type);
    return info.State != 0 && info.State != 3 && info.EndTime < TimeU::Now() && !entry.lastLookUsed() &&
           GameMgr::lastSceneName == "LevelScene" && GameMgr::IsActivityDownloaded(entry.type);
}

bool ShowLastLook(MainScene& scene, const MissionEntry& entry) {
    PlayerData::GetActivityData().SetActivityState(entry.type, 2);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    entry.preLoad(queue.get());
    return scene.ShowQueuedWindow(entry.key, 1, 1, Unowned([](Ref<BaseAlert> window) {
                                      if (const Ref<Mission1MainAlert> one = window.As<Mission1MainAlert>())
                                          one->SetAutoPopFlag();
                                      if (const Ref<Mission2MainAlert> two = window.As<Mission2MainAlert>())
                                          two->SetAutoPopFlag();
                                  }),
                                  queue);
}

bool PreLoadFirst() {
    Mission1MainAlert::PreLoad(nullptr);
    return MainScene::PreLoadUIOnly(Mission1MainAlert::kKey);
}

bool PreLoadSecond() {
    Mission2MainAlert::PreLoad(nullptr);
    return MainScene::PreLoadUIOnly(Mission2MainAlert::kKey);
}

void MakeLastLook(MainScene& scene, PopupEntryType kind, const MissionEntry& entry) {
    const PopupEntryPtr e = PopupEntries::New(kind, true);
    e->logName = entry.popupLog;
    const MissionEntry* shown = &entry;
    e->checkAndMark =
        PopupEntries::OfEntry(e, [shown](AutoPopupEntry& self) { return self.isMarked = LastLookDue(*shown); });
    e->show = PopupEntries::OfEntry(e, [&scene, shown](AutoPopupEntry&) { return ShowLastLook(scene, *shown); });
    e->preLoad = entry.type == ActivityType::Mission2 ? &PreLoadSecond : &PreLoadFirst;
    scene.AddEntry(e);
}

void MakeFirstLastLook(MainScene& scene) { MakeLastLook(scene, PopupEntryType::Mission1Main, kFirstEntry); }
void MakeSecondLastLook(MainScene& scene) { MakeLastLook(scene, PopupEntryType::Mission2Main, kSecondEntry); }

}

ACTIVITY_BUTTON("Mission1Btn", ActivityType::Mission1);
ACTIVITY_BUTTON("Mission2Btn", ActivityType::Mission2);
// The missions show a won level in their own windows.
ACTIVITY_NO_GAIN("Mission1Btn");
ACTIVITY_NO_GAIN("Mission2Btn");
ACTIVITY_REFRESH({.step = ActivityRefreshStep::Mission1,
                  .update = &RefreshFirst,
                  .answers = {ActivityType::Mission1},
                  .onDownload = &OnContentArrived});
ACTIVITY_REFRESH({.step = ActivityRefreshStep::Mission2,
                  .update = &RefreshSecond,
                  .answers = {ActivityType::Mission2},
                  .onDownload = &OnContentArrived});
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::Mission1Main), MakeFirstLastLook);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::Mission2Main), MakeSecondLastLook);
