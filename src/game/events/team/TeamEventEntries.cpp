// The team battle and the team treasure at home: their buttons in the left column (the countdown, the team's place
// in its battle group, the chests waiting to be opened, the red dot of a new or a won event), their taps, and their
// windows in the pop-up queue once an ended event waits for the player.
#include "engine/core/Format.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/team/TeamEventStartAlerts.h"
#include "game/events/team/battle/TeamBattleWindows.h"
#include "game/events/team/treasure/TeamTreasureWindows.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamEventGroups.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamRecords.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr ActivityType kTreasureEntry = ActivityType::TeamTreasure;
constexpr ActivityType kBattleEntry = ActivityType::TeamBattle;

ActivityInfo InfoOf(ActivityType type) { return PlayerData::GetActivityData().GetActivityInfo(type); }
bool HasTeam() { return PlayerData::GetTeamData().TeamId >= 1; }

// Shown while the event runs, has ended for the player, or (treasure) has opened every chest.
bool IsShown(ActivityType type) {
    const int state = InfoOf(type).State;
    return GameMgr::IsActivityDownloaded(type) && state >= 1 && state <= 3;
}

void OpenStart(std::string_view key) { UIMgr::Instance()->ShowAlert(key, {.openAnimation = 1, .showBlackBgType = 1}); }

// ---- the treasure ----

void ShowTreasureChests(const Ref<ActivityNode>& node) {
    node->SetRankActive(true);
    node->SetRankText(ActivityMgr::TeamTreasureUnClaimBoxRewards);
    node->SetOpen(false, true);
}

void DrawTreasure(const Ref<ActivityNode>& node) {
    if (!node) return;
    const ActivityInfo info = InfoOf(kTreasureEntry);
    const PlayerTeamData& own = PlayerData::GetTeamData();
    if (TimeU::Now() < info.EndTime) {
        node->HideMsg();
        node->SetEndLessTime(info.EndTime, Unowned([] {
                                 ActivityMgr::CheckTeamTreasureActivity(false);
                                 if (const Ref<MainScene> scene = MainScene::Instance(); scene && scene->mainSceneUI) {
                                     scene->mainSceneUI->OnUpdateActiveBtn_WithoutCheck(kTreasureEntry);
                                 }
                             }));
        node->SetRankActive(false);
        if (ActivityMgr::TeamTreasureCheckFlag == 2) return node->ShowRed();
        node->HideRed();
        if (info.State == 3) {
            if (ActivityMgr::TeamTreasureUnClaimBoxRewards < 1) {
                if (ActivityMgr::TeamTreasureUnClaimRankRewards >= 1)
                    node->ShowRed();
                else
                    node->HideRed();
                node->ShowMsg(LanguageMgr::GetText("2003032"), true);
                return;
            }
            return ShowTreasureChests(node);
        }
        if (info.State == 1 && ActivityMgr::TeamTreasureUnClaimBoxRewards >= 1) ShowTreasureChests(node);
        return;
    }
    node->HideRed();
    if (own.IsTeamTreasureNotAllowed()) return node->SetEnd();
    node->SetRankActive(false);
    if (ActivityMgr::TeamTreasureUnClaimBoxRewards < 1) {
        if (ActivityMgr::TeamTreasureUnClaimRankRewards >= 1) node->ShowRed();
        return node->SetEnd();
    }
    ShowTreasureChests(node);
}

void OnTreasureTap() {
    if (!HasTeam()) return OpenStart(TeamTreasureStartAlert::kKey);
    TeamTreasureAlert::Open(0, 1);
}

void RefreshTreasure(MainSceneUI& ui, bool) {
    const Ref<ActivityButton> button = ui.ActivityBtn(kTreasureEntry);
    if (!button) return;
    if (!GameMgr::IsActivityDownloaded(kTreasureEntry)) return button->node->SetActive(false);
    const bool shown = IsShown(kTreasureEntry);
    button->node->SetActive(shown);
    if (shown && ActivityMgr::TeamTreasureCheckFlag == 1) {
        ActivityMgr::TeamTreasureCheckFlag = 2;
        EventMgr::RuvEvent("TeamTreasure", "K1", Format("Show_{0}", PlayerData::MaxUnlockLevelId()));
    }
    if (!button->isInited) button->AddClickListener(Unowned([] { OnTreasureTap(); }));
    button->Init(kTreasureEntry, ActivityTheme::None, {button, [button] { DrawTreasure(button->activityNode); }});
}

// ---- the battle ----

void DrawBattle(const Ref<ActivityNode>& node) {
    if (!node) return;
    const ActivityInfo info = InfoOf(kBattleEntry);
    const TeamBattleRankData* rank = FirebaseDbMgr::GetMyTeamBattleRankData();
    node->SetRankActive(rank != nullptr);
    if (rank) node->SetRankText(rank->rankIndex + 1);
    node->SetEndLessTime(info.EndTime, Unowned([] {
                             ActivityMgr::CheckTeamBattleActivity(false);
                             if (const Ref<MainScene> scene = MainScene::Instance(); scene && scene->mainSceneUI)
                                 scene->mainSceneUI->OnUpdateActiveBtn_WithoutCheck(kBattleEntry);
                             FirebaseDbMgr::LoadTeamBattleData(true);
                         }));
    if (TimeU::Now() < info.EndTime) {
        if (ActivityMgr::TeamBattleCheckFlag == 2)
            node->ShowRed();
        else
            node->HideRed();
        return;
    }
    node->HideRed();
    if (PlayerData::GetTeamData().BattleScore < 1) return;
    if (ActivityMgr::TeamBattleTeamRank > 0) node->SetOpen(false, true);
    if (ActivityMgr::TeamBattlePlayerRank >= 1) node->ShowRed();
}

void OnBattleTap() {
    const TeamData* team = FirebaseDbMgr::myTeamData();
    if (HasTeam() && !team) return UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2015004"), 0, 250);
    if (team && TeamBattleAlert::TeamTakesPart(*team)) return TeamBattleAlert::Open(0, 1);
    OpenStart(TeamBattleStartAlert::kKey);
}

void RefreshBattle(MainSceneUI& ui, bool) {
    const Ref<ActivityButton> button = ui.ActivityBtn(kBattleEntry);
    if (!button) return;
    if (!GameMgr::IsActivityDownloaded(kBattleEntry)) return button->node->SetActive(false);
    const bool shown = IsShown(kBattleEntry);
    button->node->SetActive(shown);
    if (shown && ActivityMgr::TeamBattleCheckFlag == 1) {
        ActivityMgr::TeamBattleCheckFlag = 2;
        EventMgr::RuvEvent("TeamBattle", "K1", Format("Show_{0}", PlayerData::MaxUnlockLevelId()));
    }
    if (!button->isInited) button->AddClickListener(Unowned([] { OnBattleTap(); }));
    button->Init(kBattleEntry, ActivityTheme::None, {button, [button] { DrawBattle(button->activityNode); }});
}

// Content that arrived after the event's check had asked for it: the event may open now.
void OnContentArrived(MainSceneUI& ui, ActivityType type) {
    const int state = InfoOf(type).State;
    if (state < 1 || state > 3) return;
    if (type == kTreasureEntry) {
        ActivityMgr::CheckTeamTreasureActivity(false);
        RefreshTreasure(ui, false);
    } else {
        ActivityMgr::CheckTeamBattleActivity(false);
        RefreshBattle(ui, false);
    }
}

// ---- the pop-ups: an ended event waits for its player ----

// The warm-up of an ended event's window and its pictures; none, and the warm-up goes on, once the end is not waiting.
bool PreLoadEnded(ActivityType type, std::string_view key, void (*preLoad)(ResQueue*)) {
    if (InfoOf(type).State != 2) return false;
    UIMgr::Instance()->PreLoadUI(key);
    preLoad(nullptr);
    return true;
}

// A player in a team waits for the team's record, whose members the window lists; one without a team has none to
// wait for, and the window settles the ended week.
bool TeamRecordRead() { return !HasTeam() || FirebaseDbMgr::myTeamData(); }

// Asked again as the window is about to open: a window or a claim earlier in the walk may have closed the ended event
// since the queue marked it, and its window would then show an event that is over.
bool EndStillWaits(ActivityType type, std::string_view entry) {
    if (InfoOf(type).State == 2) return true;
    DebugEx::LogErrorFormat("存在错误…… AutoShowAlertType.{0} ", entry);
    return false;
}

void MakeTreasureEnd(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::TeamTreasureEnd, true);
    e->checkAndMark = PopupEntries::OfEntry(e, [](AutoPopupEntry& self) {
        return self.isMarked = GameMgr::IsActivityDownloaded(kTreasureEntry) && TeamRecordRead() &&
                               InfoOf(kTreasureEntry).State == 2;
    });
    e->show = PopupEntries::OfEntry(e, [&scene](AutoPopupEntry&) {
        if (!EndStillWaits(kTreasureEntry, "TeamTreasureEnd")) return false;
        const ResQueuePtr queue = ResQueueU::GetQueue();
        TeamTreasureAlert::PreLoad(queue.get());
        return scene.ShowQueuedWindow(TeamTreasureAlert::kKey, 0, 1, {}, queue);
    });
    e->preLoad = [] { return PreLoadEnded(kTreasureEntry, TeamTreasureAlert::kKey, &TeamTreasureAlert::PreLoad); };
    scene.AddEntry(e);
}

// Opened only once the group was read after the end, so that the places it shows are final. A team that takes part
// by its size, which no member placed in the ended week's group, has no group to read: its window places it and reads
// the places itself, so the week does not wait for good.
void MakeBattleEnd(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::TeamBattleEnd, true);
    e->checkAndMark = PopupEntries::OfEntry(e, [](AutoPopupEntry& self) {
        const ActivityInfo info = InfoOf(kBattleEntry);
        const TeamData* team = FirebaseDbMgr::myTeamData();
        const bool read =
            FirebaseDbMgr::isTeamBattleDataLoaded() && ActivityMgr::TeamBattleLoadDataTime >= info.EndTime;
        const bool noGroup = team && !team->battleId.starts_with(FirebaseDbMgr::GetTeamBattleIssue(info.EndTime));
        return self.isMarked = GameMgr::IsActivityDownloaded(kBattleEntry) && TeamRecordRead() && info.State == 2 &&
                               (read || noGroup);
    });
    e->show = PopupEntries::OfEntry(e, [&scene](AutoPopupEntry&) {
        if (!EndStillWaits(kBattleEntry, "TeamBattleEnd")) return false;
        const ResQueuePtr queue = ResQueueU::GetQueue();
        TeamBattleAlert::PreLoad(queue.get());
        return scene.ShowQueuedWindow(TeamBattleAlert::kKey, 0, 1, {}, queue);
    });
    e->preLoad = [] { return PreLoadEnded(kBattleEntry, TeamBattleAlert::kKey, &TeamBattleAlert::PreLoad); };
    scene.AddEntry(e);
}

// ---- the start windows: each event announces itself when its row's pop-up timing says so ----

bool StartDue(ActivityType type) {
    return GameMgr::IsActivityDownloaded(type) && InfoOf(type).State == 1 &&
           ActivityMgr::CheckActivityPopup(type, false);
}
bool CheckTreasureStart(MainScene&) { return StartDue(kTreasureEntry); }
bool CheckBattleStart(MainScene&) { return StartDue(kBattleEntry); }

// Only the first pop-up of an issue is the start window.
bool OpenStart(MainScene& scene, const ActivityListVo& row, std::string_view label, std::string_view key,
               bool usePopSkipBlack) {
    if (MainScene::PopupChoice(ActivityType(row.Id), 1) < 0) return false;
    return scene.ShowActivityWindow(row, {.label = label, .key = std::string(key)}, usePopSkipBlack);
}
bool OpenTreasureStart(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return OpenStart(scene, row, "Alert_TeamTreasureStart", TeamTreasureStartAlert::kKey, usePopSkipBlack);
}
bool OpenBattleStart(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return OpenStart(scene, row, "Alert_TeamBattleStart", TeamBattleStartAlert::kKey, usePopSkipBlack);
}
// The start window and the event's own, which its button opens: nothing when the start was shown this issue, as no
// start window will open then and the warm-up goes on to the next pop-up.
bool PreLoadTreasureStart(MainScene&, const ActivityListVo& row) {
    if (InfoOf(ActivityType(row.Id)).PopupTotalTimes != 0) return false;
    UIMgr::Instance()->PreLoadUI(TeamTreasureStartAlert::kKey);
    UIMgr::Instance()->PreLoadUI(TeamTreasureAlert::kKey);
    TeamTreasureAlert::PreLoad(nullptr);
    return true;
}
bool PreLoadBattleStart(MainScene&, const ActivityListVo& row) {
    if (InfoOf(ActivityType(row.Id)).PopupTotalTimes != 0) return false;
    UIMgr::Instance()->PreLoadUI(TeamBattleStartAlert::kKey);
    UIMgr::Instance()->PreLoadUI(TeamBattleAlert::kKey);
    TeamBattleAlert::PreLoad(nullptr);
    return true;
}

}

ACTIVITY_BUTTON("TeamTreasureBtn", kTreasureEntry);
ACTIVITY_BUTTON("TeamBattleBtn", kBattleEntry);
ACTIVITY_REFRESH({.step = ActivityRefreshStep::TeamTreasure,
                  .update = &RefreshTreasure,
                  .answers = {kTreasureEntry},
                  .onDownload = &OnContentArrived});
ACTIVITY_REFRESH({.step = ActivityRefreshStep::TeamBattle,
                  .update = &RefreshBattle,
                  .answers = {kBattleEntry},
                  .onDownload = &OnContentArrived});
ACTIVITY_POPUP(kTreasureEntry, {&CheckTreasureStart, &OpenTreasureStart, &PreLoadTreasureStart});
ACTIVITY_POPUP(kBattleEntry, {&CheckBattleStart, &OpenBattleStart, &PreLoadBattleStart});
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::TeamTreasureEnd), MakeTreasureEnd);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::TeamBattleEnd), MakeBattleEnd);
