// The team tournament at home: its button in the left column (the countdown, the team's place in its group, the
// picture that changes with the member's count and the bar to the next step, the red dot of a new or a won event),
// its tap, and its window in the pop-up queue once the result waits or a title was reached.
#include "engine/animation/Skeleton.h"
#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/core/display/ChangeSprite.h"
#include "game/events/ActivityMgr.h"
#include "game/events/team/TeamEventStartAlerts.h"
#include "game/events/team/tournament/TeamTournamentAlert.h"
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
#include "game/resources/ResU.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamRecords.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr ActivityType kEntry = ActivityType::TeamTournament;

ActivityInfo EntryInfo() { return PlayerData::GetActivityData().GetActivityInfo(kEntry); }
bool InATeam() { return PlayerData::GetTeamData().TeamId >= 1; }

// A fetch of the team for a tap is under way; a second tap waits for it.
bool waitingToOpen = false;
int entryIconRequest = -1;

Ref<Node> EntryRoot(const Ref<ActivityButton>& button) {
    if (!button || !button->activityNode) return nullptr;
    return button->activityNode->node->Find("Root");
}

void RefreshEntryRank(const Ref<ActivityNode>& node) {
    const int rank = FirebaseDbMgr::GetTeamTournamentRankIndexForMain();
    node->SetRankActive(rank >= 0);
    if (rank >= 0) node->SetRankText(rank + 1);
}

void RefreshEntryStaticIcon(const Ref<Node>& icon, int spriteIndex) {
    if (!icon) return;
    if (const Ref<ChangeSprite> sprites = icon->GetComponent<ChangeSprite>()) {
        sprites->ChangeImageToIndex(spriteIndex, false);
        return;
    }
    const Ref<Image> image = icon->GetComponent<Image>();
    if (!image || entryIconRequest == spriteIndex) return;
    entryIconRequest = spriteIndex;
    const std::string name = std::to_string(spriteIndex + 1);
    ResU::LoadSpriteFromAtlas(image, "ActivityEntrance_TeamTournament_remote", name);
}

void RefreshEntrySpine(const Ref<ActivityButton>& button, bool isFinished) {
    const Ref<Node> root = EntryRoot(button);
    if (!root) return;
    ActivityMgr::InitTeamTournamentRewards();
    const int score = PlayerData::GetTeamData().TournamentScore;
    if (const Ref<Node> bg2 = root->Find("Bg2"))
        bg2->SetActive(ActivityMgr::TeamTournamentCollectStage2Count > 0 &&
                       score >= ActivityMgr::TeamTournamentCollectStage2Count);
    const Ref<Node> spine = root->Find("Spine");
    const Ref<Skeleton> skeleton = spine ? spine->GetComponent<Skeleton>() : nullptr;
    if (!skeleton) {
        int index = 0;
        if (score >= 0 && ActivityMgr::TeamTournamentCollectStage1Step1Count >= 1)
            index = std::min(ActivityMgr::GetTeamTournamentRewardIdx(score), 4);
        return RefreshEntryStaticIcon(root->Find("Icon"), index);
    }
    const std::string anim = ActivityMgr::GetTeamTournamentEntryAnim(score, isFinished);
    if (skeleton->CurrentName(0) != anim) skeleton->Play(anim, true, 0);
}

// The points still to jump in from the last level are not shown yet.
void RefreshEntryProgress(const Ref<ActivityNode>& node, float animTime, bool usePendingScore) {
    if (!node) return;
    int score = PlayerData::GetTeamData().TournamentScore;
    if (usePendingScore && score >= 0 && ActivityMgr::TeamTournamentAddNum > 0)
        score = std::max(0, score - ActivityMgr::TeamTournamentAddNum * ActivityMgr::DoubleFactor());
    int current = 0, total = 1;
    ActivityMgr::GetTeamTournamentEntryProgress(score, current, total);
    node->SetProgress(current, total, animTime, current >= total);
}

void DrawTournament(const Ref<ActivityButton>& button) {
    const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
    if (!node) return;
    const ActivityInfo info = EntryInfo();
    RefreshEntryRank(node);
    node->SetEndLessTime(info.EndTime, Unowned([] {
                             ActivityMgr::CheckTeamTournamentActivity(false);
                             if (const Ref<MainScene> scene = MainScene::Instance(); scene && scene->mainSceneUI)
                                 scene->mainSceneUI->OnUpdateActiveBtn_WithoutCheck(kEntry);
                             FirebaseDbMgr::LoadTeamTournamentData(true);
                         }));
    const bool over = TimeU::Now() >= info.EndTime;
    RefreshEntrySpine(button, over);
    RefreshEntryProgress(node, 0, true);
    if (!over) {
        if (ActivityMgr::TeamTournamentCheckFlag == 2)
            node->ShowRed();
        else
            node->HideRed();
        return;
    }
    node->HideRed();
    if (PlayerData::GetTeamData().TournamentScore < 1) return;
    if (ActivityMgr::TeamTournamentTeamRank > 0) node->SetOpen(false, true);
    if (ActivityMgr::TeamTournamentPlayerRank >= 1) node->ShowRed();
}

void OpenStart() {
    UIMgr::Instance()->ShowAlert(TeamTournamentStartAlert::kKey, {.openAnimation = 1, .showBlackBgType = 1});
}

void OpenTeamTournament(const TeamData& team) {
    if (TeamTournamentAlert::TeamTakesPart(team)) return TeamTournamentAlert::Open(1, 1);
    OpenStart();
}

void OnTournamentTap() {
    if (!InATeam()) return OpenStart();
    if (waitingToOpen) return;
    if (const TeamData* team = FirebaseDbMgr::myTeamData()) return OpenTeamTournament(*team);
    waitingToOpen = true;
    const int teamId = PlayerData::GetTeamData().TeamId;
    TeamHelper::GetTeamInfo(teamId, Unowned([teamId](const TeamData* team) {
                                waitingToOpen = false;
                                const Ref<MainScene> scene = MainScene::Instance();
                                if (!scene || !scene->mainSceneUI || PlayerData::GetTeamData().TeamId != teamId) return;
                                const Ref<ActivityButton> button = scene->mainSceneUI->ActivityBtn(kEntry);
                                if (!button || !button->node->ActiveInHierarchy() ||
                                    scene->mainSceneUI->IsForbidClick() || UIMgr::Instance()->PeekCurrentBlackBg())
                                    return;
                                if (!team) return UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2015004"), 0, 250);
                                OpenTeamTournament(*team);
                            }));
}

bool IsShown() {
    const int state = EntryInfo().State;
    return GameMgr::IsActivityDownloaded(kEntry) && state >= 1 && state <= 2 &&
           !ActivityMgr::IsTeamTournamentForceClosed();
}

void RefreshTournament(MainSceneUI& ui, bool) {
    const Ref<ActivityButton> button = ui.ActivityBtn(kEntry);
    if (!button) return;
    if (!GameMgr::IsActivityDownloaded(kEntry)) return button->node->SetActive(false);
    const bool shown = IsShown();
    button->node->SetActive(shown);
    if (shown && ActivityMgr::TeamTournamentCheckFlag == 1) {
        ActivityMgr::TeamTournamentCheckFlag = 2;
        EventMgr::RuvEvent2("TeamBattle2", "K1", Format("Show_{0}", PlayerData::MaxUnlockLevelId()));
    }
    if (!button->isInited) button->AddClickListener(Unowned([] { OnTournamentTap(); }));
    button->Init(kEntry, ActivityTheme::None, {button, [button] { DrawTournament(button); }});
}

void OnContentArrived(MainSceneUI& ui, ActivityType) {
    const int state = EntryInfo().State;
    if (state < 1 || state > 3) return;
    ActivityMgr::CheckTeamTournamentActivity(false);
    RefreshTournament(ui, false);
}

// A won level's points jump into the button while the group is read again; once they have landed, the place, the
// picture and the bar move on to the score that counts them. Taken whether or not the button can play them.
float PresentPointsWon(MainSceneUI& ui, ActivityType) {
    const Ref<ActivityButton> button = ui.ActivityBtn(kEntry);
    const int points = ActivityMgr::TeamTournamentAddNum;
    if (EntryInfo().State > 0 && !ActivityMgr::IsTeamTournamentForceClosed() && points > 0) {
        ActivityMgr::TeamTournamentAddNum = 0;
        FirebaseDbMgr::LoadTeamTournamentData(false);
        const bool doubled = ActivityMgr::isDoubleReward;
        const Callback<> landed{button, [button] {
                                    if (!button->activityNode) return;
                                    RefreshEntryRank(button->activityNode);
                                    RefreshEntrySpine(button, false);
                                    RefreshEntryProgress(button->activityNode, -1, false);
                                }};
        if (ui._TryPlayActsssivityRewards(button, points, doubled, landed))
            return MainSceneUI::JumpTime(points, doubled);
    }
    // Nothing flew: the button shows the score as it stands.
    RefreshEntrySpine(button, TimeU::Now() >= EntryInfo().EndTime);
    if (button) RefreshEntryProgress(button->activityNode, 0, false);
    return 0;
}

// ---- the pop-ups ----

bool HasMemberRankData() {
    if (!InATeam()) return false;
    const TeamData* team = FirebaseDbMgr::myTeamData();
    return team && !team->members.empty() && !team->memberDatas.empty();
}

// Once the group was read after the end, or, for a team that no member placed in the ended week's group, at once: its
// window places it and reads the places itself, so the week does not wait for good.
bool CheckTeamTournamentEnd() {
    const ActivityInfo info = EntryInfo();
    const bool read =
        FirebaseDbMgr::isTeamTournamentDataLoaded() && ActivityMgr::TeamTournamentLoadDataTime >= info.EndTime;
    const TeamData* team = FirebaseDbMgr::myTeamData();
    const bool noGroup = team && !team->tournamentId.starts_with(FirebaseDbMgr::GetTeamTournamentIssue(info.EndTime));
    return GameMgr::IsActivityDownloaded(kEntry) && HasMemberRankData() && (read || noGroup) && info.State == 2 &&
           !ActivityMgr::IsTeamTournamentForceClosed();
}

bool CheckTeamTournamentUpgrade() {
    const PlayerTeamData& own = PlayerData::GetTeamData();
    if (!GameMgr::IsActivityDownloaded(kEntry) || own.TeamId < 1 || own.IsTeamTournamentNotAllowed() ||
        own.TournamentState < 1)
        return false;
    const ActivityInfo info = EntryInfo();
    if (info.State != 1 || TimeU::Now() >= info.EndTime || ActivityMgr::IsTeamTournamentForceClosed() ||
        !HasMemberRankData())
        return false;
    ActivityMgr::InitTeamTournamentRewards();
    const int s1 = ActivityMgr::TeamTournamentCollectStage1Count, s2 = ActivityMgr::TeamTournamentCollectStage2Count;
    if (s1 <= 0 && s2 <= 0) return false;
    const int last = std::max(0, own.LastShowTeamTournamentScore), cur = own.TournamentScore;
    if (last >= cur) return false;
    return (s1 >= 1 && last < s1 && s1 <= cur) || (s2 > 0 && last < s2 && s2 <= cur);
}

void MakeEntry(MainScene& scene, PopupEntryType type, bool (*check)()) {
    const PopupEntryPtr e = PopupEntries::New(type, true);
    if (type == PopupEntryType::TeamTournamentUpgrade) {
        e->logName = "Alert_TeamTournament(Upgrade)";
        // Its place and flags when the table has no row for it; a row overrides them.
        e->checkOrder = 93;
        e->displayOrder = 83;
        e->needForbidClick = true;
        e->isLimitedByPopNum = false;
    }
    e->checkAndMark = PopupEntries::OfEntry(e, [check](AutoPopupEntry& self) { return self.isMarked = check(); });
    e->show = PopupEntries::OfEntry(e, [&scene, check](AutoPopupEntry&) {
        if (!check()) return false;
        const ResQueuePtr queue = ResQueueU::GetQueue();
        TeamTournamentAlert::PreLoad(queue.get());
        return scene.ShowQueuedWindow(TeamTournamentAlert::kKey, 1, 1, {}, queue, true);
    });
    e->preLoad = PopupEntries::OfEntry(e, [check](AutoPopupEntry&) {
        if (!check()) return false;
        UIMgr::Instance()->PreLoadUI(TeamTournamentAlert::kKey);
        TeamTournamentAlert::PreLoad(nullptr);
        return true;
    });
    scene.AddEntry(e);
}

// The start window announces the tournament whenever its row's pop-up timing says so. Asked afresh at every check,
// so that a visit whose queue looks again still finds it due.
bool CheckStartPopup(MainScene&) {
    return GameMgr::IsActivityDownloaded(kEntry) && EntryInfo().State == 1 &&
           !ActivityMgr::IsTeamTournamentForceClosed() && ActivityMgr::CheckActivityPopup(kEntry, false);
}

// Only the first pop-up of an issue is the start window.
bool OpenStartFromQueue(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    if (MainScene::PopupChoice(kEntry, 1) < 0) return false;
    return scene.ShowActivityWindow(
        row, {.label = "Alert_TeamTournamentStart", .key = std::string(TeamTournamentStartAlert::kKey)},
        usePopSkipBlack);
}

// The start window and the tournament's own: nothing when the start was shown this issue (see OpenStartFromQueue).
bool PreLoadStart(MainScene&, const ActivityListVo&) {
    if (EntryInfo().PopupTotalTimes != 0) return false;
    UIMgr::Instance()->PreLoadUI(TeamTournamentStartAlert::kKey);
    UIMgr::Instance()->PreLoadUI(TeamTournamentAlert::kKey);
    TeamTournamentAlert::PreLoad(nullptr);
    return true;
}

void MakeTournamentEnd(MainScene& scene) {
    MakeEntry(scene, PopupEntryType::TeamTournamentEnd, &CheckTeamTournamentEnd);
}
void MakeTournamentUpgrade(MainScene& scene) {
    MakeEntry(scene, PopupEntryType::TeamTournamentUpgrade, &CheckTeamTournamentUpgrade);
}

}

ACTIVITY_BUTTON("TeamTournamentBtn", kEntry);
ACTIVITY_REWARDS("TeamTournamentBtn", &PresentPointsWon);
ACTIVITY_REFRESH({.step = ActivityRefreshStep::TeamTournament,
                  .update = &RefreshTournament,
                  .answers = {kEntry},
                  .onDownload = &OnContentArrived});
ACTIVITY_POPUP(kEntry, {&CheckStartPopup, &OpenStartFromQueue, &PreLoadStart});
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::TeamTournamentEnd), MakeTournamentEnd);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::TeamTournamentUpgrade), MakeTournamentUpgrade);
