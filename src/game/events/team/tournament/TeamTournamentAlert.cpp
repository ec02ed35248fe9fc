// The tournament window's data, its start-up and loading, its states and its two boards.
#include "game/events/team/tournament/TeamTournamentAlert.h"

#include "engine/core/DateTime.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/scene/Template.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVAssetPath.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/team/TeamEventU.h"
#include "game/events/team/TeamMemberBoard.h"
#include "game/events/team/tournament/TeamTournamentProgress.h"
#include "game/events/team/tournament/TeamTournamentScenes.h"
#include "game/events/team/tournament/TeamTournamentWindows.h"
#include "game/home/MainScene.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamRecords.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/lists/VariableRingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

// Drives the tournament window from preloading to closing. OnStart fixes the layout, notes the
// score shown last and the current one, and starts the load; InitView meanwhile builds the scene
// at the old score. The load runs through OnGetTeamInfo and OnGetTournamentInfo, with
// GetTeamInfoTimeout as the fallback, and ends in UpdateUI, which rebuilds the member rows and
// picks a tab. Both boards share one pattern: a list plus a separate own row that is pinned while
// the listed one lies below the view. To force a redraw, clear isUpdated before UpdateUI, and
// clear the fill flags for the lists.
FIELDS(TeamTournamentAlert, REQUIRED(_content), REQUIRED(_midContent), REQUIRED(_playerList), REQUIRED(_teamList),
       REQUIRED(_myRankItem), REQUIRED(_myTeamItem), REQUIRED(_rewardTip), REQUIRED(_rankRewardTxtTip),
       REQUIRED(_closeBtn), REQUIRED(_helpBtn), REQUIRED(_cdTime), REQUIRED(_txtFinished), REQUIRED(_claimBtn),
       REQUIRED(_goBottom), REQUIRED(_txtClaim), REQUIRED(_goLoading), REQUIRED(_roleRoot), OPTIONAL(_boardsRoot),
       REQUIRED(_connectionLostObj), REQUIRED(_finishedObj), REQUIRED(_finishedCoinObj), REQUIRED(_finishedNoRewardObj),
       REQUIRED(_finishedRewardBox), OPTIONAL(_finishedRewardBtn), REQUIRED(_finishedRankTxt), REQUIRED(_battleBtn),
       REQUIRED(_teamBtn), REQUIRED(_battleSelectedObj), REQUIRED(_teamSelectedObj), OPTIONAL(_graphics1),
       OPTIONAL(_graphics2), OPTIONAL(_graphics3), OPTIONAL(_chefTitleBg1), OPTIONAL(_chefTitleBg2),
       REQUIRED(_progress1), REQUIRED(_progress2), REQUIRED(_progress3), OPTIONAL(_bottomBg1), OPTIONAL(_bottomBg2),
       OPTIONAL(_bottomBg3), OPTIONAL(_shovelHitEffect), HANDLER(OnCloseBtn), HANDLER(OnHelpClick),
       HANDLER(OnClaimBtnClick), HANDLER(OnBattleBtnClick), HANDLER(OnTeamBtnClick), HANDLER(OnFinishedRewardClick),
       HANDLER(OnRewardBoxClose), HANDLER(PlayAutoClaimBottomAni));

namespace {

constexpr ActivityType kTournament = ActivityType::TeamTournament;
// Time the load may take before GetTeamInfoTimeout steps in. An answer that comes later is still
// taken by OnGetTournamentInfo.
constexpr float kPatience = 10;
// Seven days of 86,400,000 ms. UpdateUI measures with it whether a member's last activity lies
// within the week that has just ended.
constexpr int64_t kWeekMs = 604'800'000;
// PreLoad queues the sprites of these items and OnStart registers the same paths for unloading, so
// both must go on reading this one list.
constexpr std::array kPreLevelBoosters{21, 22, 23};

ActivityInfo Info() { return PlayerData::GetActivityData().GetActivityInfo(kTournament); }
PlayerTeamData& Own() { return PlayerData::GetTeamData(); }

// Higher score first, and at equal scores the earlier activity first: 40 points at time 5 stands
// before 40 at time 9, and both before 30. Rows equal in both compare false either way, as a sort
// needs, and the stable sort then keeps the order in which they were added.
bool Before(const TeamTournamentMemberData& a, const TeamTournamentMemberData& b) {
    if (a._tournamentScore != b._tournamentScore) return a._tournamentScore > b._tournamentScore;
    return a._activityTime < b._activityTime;
}

}

// ---- opening ----

void TeamTournamentAlert::PreLoad(ResQueue* queue) {
    ActivityMgr::InitTeamTournamentRewards();
    int scene = 0, step = 0;
    // Uses the score shown last, not the current one, because InitView opens on that older state.
    // A negative record counts as 0.
    GetShownSceneStep(std::max(0, Own().LastShowTeamTournamentScore), scene, step);
    std::vector<std::string> templates;
    if (scene == 0) {
        // The decoration sets are numbered from 1 and the steps from 0, so step 0 loads set 1 and
        // step 3 loads set 4.
        templates = {std::string(kFirstScene), std::string(kDecorationSet) + std::to_string(step + 1)};
    } else {
        // Every scene index other than 0 uses the second scene, the same split that InitView
        // makes.
        templates = {std::string(kSecondScene)};
    }
    templates.push_back(QVAssetPath::PopRewards);
    templates.push_back(QVAssetPath::OneRewardTip2);
    for (const std::string& path : templates) {
        ResQueueU::Preload<Template>(queue, path);
    }
    for (const int booster : kPreLevelBoosters) {
        const std::string path = ResU::GetLoadItemIdSprite2Path(booster, 1);
        ResQueueU::Preload<Sprite>(queue, path);
    }
}

void TeamTournamentAlert::Open(int openAnimation, int showBlackBgType) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert(kKey,
                                 {.openAnimation = openAnimation, .showBlackBgType = showBlackBgType, .queue = queue});
}

// A stored id counts when it begins with the issue derived from the event's end time; an id with
// another prefix falls through to the member count. With 10 members a team passes without any id,
// with 9 it needs a matching one.
bool TeamTournamentAlert::TeamTakesPart(const TeamData& team) {
    const std::string issue = FirebaseDbMgr::GetTeamTournamentIssue(Info().EndTime);
    return (!team.tournamentId.empty() && team.tournamentId.starts_with(issue)) || team.memberNum >= kMembersToTakePart;
}

// Finds the own row by account id. The pointer leads into the member vector, so it must not be
// kept across UpdateUI, which clears, refills and sorts that vector. Null until UpdateUI has added
// the own row.
TeamTournamentMemberData* TeamTournamentAlert::Mine() {
    if (!_hasMyData) return nullptr;
    for (TeamTournamentMemberData& row : _teamTournamentMemberDatas)
        if (TeamEventU::IsOwnId(row._memberData.id)) return &row;
    return nullptr;
}

// The cast only shares the search above; the row is handed out as const again.
const TeamTournamentMemberData* TeamTournamentAlert::Mine() const {
    return const_cast<TeamTournamentAlert*>(this)->Mine();
}

// The distance from the start of the vector is the index, which holds because Mine points into
// that same contiguous storage. Gives -1 without an own row.
int TeamTournamentAlert::MyIndex() const {
    const TeamTournamentMemberData* mine = Mine();
    return mine ? int(mine - _teamTournamentMemberDatas.data()) : -1;
}

// The window covers the whole screen: the home screen's layers behind it are hidden while it stands, as for every
// full-screen event window, and shown again once it closes or steps aside for its help page.
void TeamTournamentAlert::OnEnable() {
    BaseAlert::OnEnable();
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(false, false);
    ObserverMgr::notifyObserver("MainSceneUI_PopActivityAlert", true);
}

// Runs when the window steps aside for help as well as on closing, so what is in flight is dropped
// here: the click block, the bubbles, the flying pieces and the slide clone. A clone left behind
// would keep SetMyItemPos from placing the own row.
void TeamTournamentAlert::OnDisable() {
    BaseAlert::OnDisable();
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(true, false);
    SetProgressAnimClickBlock(false);
    HideRankTextTip();
    ClearShovelFly();
    ClearUpgradeBadgeFly();
    if (_upgradeBadgeFlyGo) FinishUpgradeBadgeFly();
    ClearPlayerSlideClone();
    ObserverMgr::notifyObserver("MainSceneUI_PopActivityAlert", false);
}

void TeamTournamentAlert::OnDestroy() {
    // Stands before the early return so that the banner callback is removed and a banner hidden by
    // this window comes back in either case.
    ResumeBanner();
    if (IsDestroyed()) return;
    // The finished reward button is optional, hence the null check in the loop.
    for (const Ref<ButtonEx>& button : {_closeBtn, _helpBtn, _claimBtn, _battleBtn, _teamBtn, _finishedRewardBtn})
        if (button) button->onClick.Clear();
    if (_playerScrollRect) _playerScrollRect->onValueChanged.Clear();
    if (_teamScrollRect) _teamScrollRect->onValueChanged.Clear();
    for (const Ref<TeamTournamentProgress>& bar : {_progress1, _progress2, _progress3})
        if (bar) bar->Kill();
    BaseAlert::OnDestroy();
}

void TeamTournamentAlert::OnStart() {
    // The offsets are noted before SetUIPosition and later animations move things;
    // PlayAutoClaimBottomAni puts the middle part back to this value.
    _midOffsetMin = _midContent->OffsetMin();
    if (_boardsRoot) _boardsOffsetMax = _boardsRoot->OffsetMax();
    ActivityMgr::TeamTournamentCheckFlag = 0;
    EventMgr::RuvEvent2("TeamBattle2", "K1", "Click");
    BaseAlert::OnStart();
    // Counterpart of the list in PreLoad: what is queued there is registered here for unloading.
    // The scene paths follow in InitView, next to the call that creates each scene.
    for (const char* path : {QVAssetPath::PopRewards, QVAssetPath::OneRewardTip2}) AddNeedUnloadPath(path);
    for (const int booster : kPreLevelBoosters) AddNeedUnloadPath(ResU::GetLoadItemIdSprite2Path(booster, 1));
    SetUIPosition();
    HideBannerOnWideScreen();
    if (ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner())
        ADMgr::Instance()->AddBannerShowCallback({this, &TeamTournamentAlert::OnShowBanner});

    _playerScrollRect = _playerList->node->GetComponent<ScrollView>();
    _teamScrollRect = _teamList->node->GetComponent<ScrollView>();
    _playerList->SetContentExtentMode(VariableRingList::ContentExtentMode::FullDataCount);
    // Read after SetUIPosition, which may have changed the height of the content. SetMyTeamItemPos
    // judges with it whether the own team lies below the view; without a scroll view it stays 0.
    _scrollH = _teamScrollRect ? int(_teamScrollRect->Viewport()->Size().y) : 0;

    // The help and claim buttons call their handlers from the template; a second listener here would run each twice.
    _battleBtn->OnClick({this, &TeamTournamentAlert::OnBattleBtnClick});
    _teamBtn->OnClick({this, &TeamTournamentAlert::OnTeamBtnClick});
    if (_finishedRewardBtn) _finishedRewardBtn->OnClick({this, &TeamTournamentAlert::OnFinishedRewardClick});
    // A drag closes the bubbles, which were placed beside a row that now moves. The flag makes
    // rows bound from here on appear without their entry animation, and the pinned own team too.
    _teamList->SetBeginDragCallback({this, [this] {
                                         HideRankTextTip();
                                         _isTeamListDrag = true;
                                         _teamList->ResetAll();
                                     }});
    _playerList->SetBeginDragCallback({this, [this] {
                                           HideRankTextTip();
                                           _isListDrag = true;
                                           _playerList->ResetAll();
                                       }});
    // Each scroll step decides anew whether the own row is pinned, so the pinned copy and the
    // listed row change over while the list moves.
    if (_playerScrollRect) _playerScrollRect->OnValueChanged({this, [this](Vec2) { SetMyItemPos(); }});
    if (_teamScrollRect) _teamScrollRect->OnValueChanged({this, [this](Vec2) { SetMyTeamItemPos(); }});
    // The bubble's own closing on a click is turned off because OnUpdate watches the presses and
    // decides which of them close it.
    _rankRewardTxtTip->IS_CLOSE_ON_CLICK = false;

    const ActivityInfo info = Info();
    // The exact end moment already counts as ended.
    _isTimeEnd = TimeU::Now() >= info.EndTime;
    _cdTime->node->Parent()->SetActive(!_isTimeEnd);
    _txtFinished->node->SetActive(_isTimeEnd);
    if (!_isTimeEnd)
        _cdTime->SetEndTime(info.EndTime, {this, &TeamTournamentAlert::OnCountdownFinishCD});
    else
        HideChefTitleOnFinish();
    // After the end both buttons are hidden, and OnEscape is blocked along with the close button.
    // The paths that fail to get data show them again, so the player can still leave.
    _helpBtn->node->SetActive(!_isTimeEnd);
    _closeBtn->node->SetActive(!_isTimeEnd);

    const PlayerTeamData& own = Own();
    _preScore = std::max(0, own.LastShowTeamTournamentScore);
    _curScore = own.TournamentScore;
    // A negative value means no score was recorded for the member board, and the score shown last
    // takes its place. With -1 and a last score of 40 the board opens at 40; with 25 recorded it
    // opens at 25; with both negative it opens at 0.
    const int openRank = own.LastRankShowTeamTournamentScore < 0 ? _preScore : own.LastRankShowTeamTournamentScore;
    _openRankRawScore = _shownRawScore = _shovelCountFromScore = std::max(0, openRank);
    _isFillPlayerData = _isFillTeamData = false;
    _finishedObj->SetActive(false);

    // Offline the boards are drawn from the team record already held. The connection sign is
    // switched on after UpdateUI because UpdateUI switches it off whenever it finds a team.
    if (DeviceU::IsNoInternet()) {
        isUpdated = false;
        UpdateUI();
        _connectionLostObj->SetActive(true);
    } else {
        _connectionLostObj->SetActive(false);
        // Must be set before the request: ShowLoading and GetTeamInfoTimeout both do nothing while
        // it is false.
        _isLoadingRankData = true;
        // Picks the tab early. As long as _hasData is false this only switches the nodes; the rows
        // come with UpdateUI.
        if (ShouldOpenMemberRank()) ShowMemberRank(false);
        TeamHelper::GetTeamInfo(own.TeamId, {this, [this](const TeamData*) { OnGetTeamInfo(); }},
                                {this, &TeamTournamentAlert::ShowLoading});
        DelayedCall(kPatience, {this, &TeamTournamentAlert::GetTeamInfoTimeout});
    }

    ActivityMgr::InitTeamTournamentRewards();
    // Both pairs are worked out before InitView, which reads the old one to choose the scene, the
    // step and the progress bar.
    GetShownSceneStep(_preScore, _preSceneIdx, _preStepIdx);
    GetShownSceneStep(own.TournamentScore, _curSceneIdx, _curStepIdx);
    InitView();
}

// True after the end or when the score has grown since it was last shown. From 40 to 55 the window
// opens on the member board, from 55 to 55 on the team board.
bool TeamTournamentAlert::ShouldOpenMemberRank() const { return _isTimeEnd || _preScore < _curScore; }

// Builds the scene and bar for the score shown last. Each path ends in OnPreSceneReady, a failed
// load included, so what waits for the scene is not left hanging.
void TeamTournamentAlert::InitView() {
    // Scene index 0 gives level 1, index 1 gives level 2 and anything else level 3. The level
    // picks which of the three bars is filled below.
    const int level = _preSceneIdx == 0 ? 1 : _preSceneIdx == 1 ? 2 : 3;
    if (_preSceneIdx == 0) {
        if (_firstScene) {
            // The first scene gets the ready callback through Init; the second scene's Init takes
            // none, so there OnPreSceneReady is called right after it.
            _firstScene->Init(_preStepIdx, false, {this, &TeamTournamentAlert::OnPreSceneReady});
        } else {
            AddNeedUnloadPath(kFirstScene);
            ResU::Instantiate(std::string(kFirstScene), _roleRoot,
                              {this, [this](const std::string&, Ref<Node> made) {
                                   const Ref<TeamTournamentFirstScene> scene =
                                       made ? made->GetComponent<TeamTournamentFirstScene>() : nullptr;
                                   // A missing node or component leaves _firstScene null but still
                                   // reports ready.
                                   if (!scene) return OnPreSceneReady();
                                   _firstScene = scene;
                                   _firstScene->Init(_preStepIdx, false, {this, &TeamTournamentAlert::OnPreSceneReady});
                               }});
        }
        _progress1->node->SetActive(true);
        _progress2->node->SetActive(false);
        _progress3->node->SetActive(false);
    } else {
        if (_firstScene) {
            // The two scenes are not kept side by side: past index 0 the first one is destroyed
            // and its reference cleared, so a later call cannot reuse a dead scene.
            Destroy(_firstScene->node);
            _firstScene = nullptr;
        }
        if (_secondScene) {
            _secondScene->Init(false);
            OnPreSceneReady();
        } else {
            AddNeedUnloadPath(kSecondScene);
            ResU::Instantiate(std::string(kSecondScene), _roleRoot,
                              {this, [this](const std::string&, Ref<Node> made) {
                                   _secondScene = made ? made->GetComponent<TeamTournamentSecondScene>() : nullptr;
                                   if (_secondScene) _secondScene->Init(false);
                                   OnPreSceneReady();
                               }});
        }
        _progress1->node->SetActive(false);
        _progress2->node->SetActive(_preSceneIdx == 1);
        _progress3->node->SetActive(_preSceneIdx != 1);
    }
    // The bar starts at the score shown last, matching the scene, and not at the current score.
    const Ref<TeamTournamentProgress> bar = level == 1 ? _progress1 : level == 2 ? _progress2 : _progress3;
    bar->Init(level, {this, &TeamTournamentAlert::ShowTxtTip}, {this, &TeamTournamentAlert::ShowRewardTxtTip},
              _preScore);
    RefreshSceneGraphics(_preSceneIdx);
    RefreshBottomBg();
}

// ---- loading ----

void TeamTournamentAlert::OnGetTeamInfo() {
    // Asks for the tournament id first and loads the data in its callback. The id itself is not
    // read here, so the load follows even when none came. _isTimeEnd is read inside the callback,
    // so a countdown that ran out in between is taken into account.
    ActivityMgr::InitTeamTournamentRewards();
    const Callback<> loading{this, &TeamTournamentAlert::ShowLoading};
    FirebaseDbMgr::GetTeamTournamentId({this,
                                        [this, loading](const std::optional<std::string>&) {
                                            FirebaseDbMgr::LoadTeamTournamentData(
                                                _isTimeEnd, {this, &TeamTournamentAlert::OnGetTournamentInfo}, loading);
                                        }},
                                       loading);
}

void TeamTournamentAlert::OnGetTournamentInfo(bool success) {
    if (IsDestroyed()) return;
    // A failed load takes the same way as one that ran out of patience.
    if (!success) return GetTeamInfoTimeout();
    // Cleared before anything is drawn, so that the delayed GetTeamInfoTimeout finds nothing to
    // do.
    _isLoadingRankData = false;
    if (isUpdated && _hasData) {
        _goLoading->SetActive(false);
        // Makes UpdateBattleList fill the list again. With the flag still set, an answer with the
        // same number of teams would only scroll to the top.
        _isFillTeamData = false;
        // The team record that came after the boards were drawn from the one held is drawn anew, members too, unless
        // the replay of the score plays on the member board meanwhile; the tab on show stays.
        if (std::exchange(_drawnPastPatience, false) && !IsReplaying() && !_holdPlayerList && !_playerSlideClone) {
            // Noted beforehand because UpdateUI picks a tab by its own rule and may leave the
            // member board. The exchange above has spent the flag even when a replay blocks this
            // branch; then only the lighter refresh below runs.
            const bool onMembers = _isInTeamRank;
            isUpdated = false;
            _isFillPlayerData = false;
            UpdateUI();
            if (onMembers && !_isInTeamRank) ShowMemberRank(false);
            return;
        }
        // On the member tab the team board is left alone; the cleared fill flag has it filled when
        // the player switches over.
        if (!_isInTeamRank) UpdateBattleList();
        if (_isTimeEnd) UpdateFinish();
        return;
    }
    isUpdated = false;
    UpdateUI();
}

void TeamTournamentAlert::ShowLoading() {
    // Callable many times during one load: it acts only while the load is open and the sign is not
    // yet up.
    if (!_isLoadingRankData || _goLoading->ActiveSelf()) return;
    _goLoading->SetActive(true);
    UpdateFinishShow(false);
}

void TeamTournamentAlert::GetTeamInfoTimeout() {
    // An answer or a failure has already closed the load, so the delayed call has nothing left to
    // do.
    if (!_isLoadingRankData) return;
    _isLoadingRankData = false;
    _goLoading->SetActive(false);
    // After the end no board is drawn from the held record. Clearing _hasData keeps a tab click
    // from filling the lists, and the close button returns as the way out.
    if (_isTimeEnd) {
        _hasData = false;
        _myRankItem->node->SetActive(false);
        _myTeamItem->node->SetActive(false);
        _connectionLostObj->SetActive(true);
        _helpBtn->node->SetActive(true);
        _closeBtn->node->SetActive(true);
        return;
    }
    // While the event runs the held record is drawn instead. The flag lets a later answer replace
    // these boards, members included.
    _drawnPastPatience = true;
    isUpdated = false;
    UpdateUI();
}

void TeamTournamentAlert::OnCountdownFinishCD() {
    _isTimeEnd = true;
    _helpBtn->node->SetActive(false);
    _closeBtn->node->SetActive(false);
    _cdTime->node->Parent()->SetActive(false);
    _txtFinished->node->SetActive(true);
    HideChefTitleOnFinish();
    // With a load still open nothing is drawn here: its answer or its timeout follows and already
    // sees _isTimeEnd as true.
    if (_isLoadingRankData) return;
    isUpdated = false;
    UpdateUI();
}

void TeamTournamentAlert::HideChefTitleOnFinish() {
    if (!_isTimeEnd) return;
    if (_chefTitleBg1) _chefTitleBg1->SetActive(false);
    if (_chefTitleBg2) _chefTitleBg2->SetActive(false);
}

// ---- the boards ----

void TeamTournamentAlert::UpdateUI() {
    // The loading sign goes even when the boards are already up to date, so it stands before the
    // check.
    _goLoading->SetActive(false);
    if (isUpdated) return;
    // From here on further calls change nothing until a caller sets isUpdated back to false.
    isUpdated = true;
    if (IsDestroyed()) return;
    const TeamData* team = FirebaseDbMgr::myTeamData();
    _myTeamData = team;
    _hasData = team != nullptr;
    _myRankItem->node->SetActive(false);
    _myTeamItem->node->SetActive(false);
    // Without a team record the window offers only the connection sign, and the buttons must show
    // since they may have been hidden after the end.
    if (!team) {
        _connectionLostObj->SetActive(true);
        _helpBtn->node->SetActive(true);
        _closeBtn->node->SetActive(true);
        return;
    }
    _connectionLostObj->SetActive(false);
    // All pointers obtained from Mine are invalid from this line on.
    _teamTournamentMemberDatas.clear();
    const int64_t endTime = Info().EndTime;
    const int64_t weekStart = TeamEventU::PeriodStart(kTournament);
    const PlayerTeamData& own = Own();
    int64_t backendTime = -1;
    std::optional<int> backendScore;
    for (const auto& [id, wire] : team->members) {
        const std::string* activity = team->memberDatas.Find(id);
        // The own entry is only read here for its stored time and score. The own row is added
        // after the loop from the player's state, so it appears once.
        if (TeamEventU::IsOwnId(id)) {
            if (activity) {
                const TeamMemberActivityData data(id, *activity);
                backendTime = data.ActivityTime;
                // A score whose last activity is not after the week's start belongs to an earlier
                // week and counts as 0.
                backendScore = data.ActivityTime > weekStart ? data.TournamentScore : 0;
            }
            continue;
        }
        // A member without activity data still gets a row, with score 0 and time -1.
        int raw = 0;
        int64_t time = -1;
        if (activity) {
            const TeamMemberActivityData data(id, *activity);
            time = data.ActivityTime;
            // With the end at 1,000,000,000 ms, activity at 1,000,000,500 lies past it, so the
            // member's last score is used. Activity at 700,000,000 is 300,000,000 before the end,
            // within a week, and the current score counts. Activity at 300,000,000 is 700,000,000
            // before it, more than a week, and gives 0.
            if (_isTimeEnd)
                raw = data.ActivityTime > endTime              ? data.LastTournamentScore
                      : endTime - data.ActivityTime <= kWeekMs ? data.TournamentScore
                                                               : 0;
            else
                raw = data.ActivityTime > weekStart ? data.TournamentScore : 0;
        }
        // The raw score is turned into the list score here and for the own row alike, so all rows
        // are compared on one scale.
        _teamTournamentMemberDatas.emplace_back(TeamMemberData(id, wire), ActivityMgr::GetTeamTournamentListScore(raw),
                                                time);
    }
    TeamMemberData me;
    me.id = PlayerData::GetAccountId_DB();
    me.TakePlayersState();
    // The own row stands at the score shown so far: the one the window opened with, or the one the replay raised it to
    // before a rebuild.
    const int shown = std::max(_openRankRawScore, _shownRawScore);
    // Opened at 40 with 55 reached, the own row is placed with 40 so that the replay can raise it.
    // Once 55 has been shown, the live score is used.
    const int raw = shown >= _curScore ? own.TournamentScore : shown;
    // The player's record keeps team seconds and the members' ms since 1970: the own row compares in ms too, so it
    // wins no tie it should lose.
    const int64_t time = backendScore && *backendScore == raw ? backendTime : TeamEventU::OwnActivityTime();
    _teamTournamentMemberDatas.emplace_back(std::move(me), ActivityMgr::GetTeamTournamentListScore(raw), time);
    // Unlocks Mine, which answers null before this.
    _hasMyData = true;
    // Sorting must come before RebuildMemberRankRows, which writes the resulting positions into
    // the rows.
    std::ranges::stable_sort(_teamTournamentMemberDatas, Before);
    RebuildMemberRankRows();
    if (ShouldOpenMemberRank())
        ShowMemberRank(false);
    else
        ShowTeamRank();
    UpdateFinish();
}

// Keeps _rankIdx equal to the index in the sorted vector, which the row lookups rely on; call it
// again after any change of order. The display rows are built from the members and the two stage
// counts and include headers, so a display row index is not a rank index and RowForRank must
// translate.
void TeamTournamentAlert::RebuildMemberRankRows() {
    for (size_t i = 0; i < _teamTournamentMemberDatas.size(); ++i) _teamTournamentMemberDatas.at(i)._rankIdx = int(i);
    _playerRows.emplace(_teamTournamentMemberDatas, ActivityMgr::TeamTournamentCollectStage1Count,
                        ActivityMgr::TeamTournamentCollectStage2Count);
}

// The argument is not used. The lists' parent nodes are switched, and the pinned team row is
// hidden separately because its visibility is set on its own.
void TeamTournamentAlert::ShowMemberRank(bool) {
    _teamSelectedObj->SetActive(true);
    _battleSelectedObj->SetActive(false);
    _teamList->node->Parent()->SetActive(false);
    _playerList->node->Parent()->SetActive(true);
    _myTeamItem->node->SetActive(false);
    if (_hasData) UpdatePlayerList();
}

void TeamTournamentAlert::ShowTeamRank() {
    // Cleared before the switch: while a slide clone exists SetMyItemPos returns at once and would
    // not place the own row on the next visit to the member board.
    ClearPlayerSlideClone();
    _battleSelectedObj->SetActive(true);
    _teamSelectedObj->SetActive(false);
    _teamList->node->Parent()->SetActive(true);
    _playerList->node->Parent()->SetActive(false);
    _myRankItem->node->SetActive(false);
    if (_hasData) UpdateBattleList();
}

void TeamTournamentAlert::OnBattleBtnClick() { ShowTeamRank(); }
void TeamTournamentAlert::OnTeamBtnClick() { ShowMemberRank(false); }

void TeamTournamentAlert::UpdatePlayerList() {
    // True means the member board is the one on show, and false the team board; SetMyItemPos and
    // SetMyTeamItemPos both test it.
    _isInTeamRank = true;
    _isListDrag = false;
    // The list is set up once and then reused on tab changes, which merely centre the own row
    // again. After the data changes, _isFillPlayerData has to be cleared first.
    if (!_isFillPlayerData && _playerRows && !_playerRows->Rows.empty()) {
        _playerList->SetCellBinder({this, &TeamTournamentAlert::BindCell});
        _playerList->SetItemSizeProvider({this, &TeamTournamentAlert::GetItemSize});
        _playerList->SetDataCount(int(_playerRows->Rows.size()));
        _myRankItem->MemberDataList = &_teamTournamentMemberDatas;
        _myRankItem->playEnterAnim = 0;
        if (const TeamTournamentMemberData* mine = Mine()) _myRankItem->BindMemberRow(*mine, mine->_rankIdx, true);
        _isFillPlayerData = true;
    }
    // Scrolling comes first because SetMyItemPos reads the scroll position it leaves.
    ScrollMyPlayerToCenter();
    SetMyItemPos();
    _isPlayerListShowed = true;
}

void TeamTournamentAlert::ScrollMyPlayerToCenter() {
    const TeamTournamentMemberData* mine = Mine();
    if (!mine || !_playerRows) return;
    const int row = _playerRows->RowForRank(mine->_rankIdx);
    if (row >= 0) _playerList->ScrollToIndex(row, VariableRingList::ScrollAlign::Center, false);
}

void TeamTournamentAlert::BindCell(Ref<RingCell> cell, int rowIndex) {
    const Ref<TeamTournamentPlayerCell> row = cell.As<TeamTournamentPlayerCell>();
    // A cell of another type, or an index outside the current rows, is left unbound.
    if (!row || !_playerRows || rowIndex < 0 || rowIndex >= int(_playerRows->Rows.size())) return;
    const TeamTournamentRankRows::Row& r = _playerRows->Rows.at(size_t(rowIndex));
    row->MemberDataList = &_teamTournamentMemberDatas;
    row->playEnterAnim = 0;
    row->OnRankRewardBtnCallback = {this, &TeamTournamentAlert::OnRankRewardClick};
    if (r.IsPlayer()) {
        if (r.RankIndex < 0 || r.RankIndex >= int(_teamTournamentMemberDatas.size())) return;
        // During a rank transition the row shows the place the transition gives it, while its data
        // is still taken by its real rank.
        const int shown = _rankTransition ? _rankTransition->DisplayRank(r) : r.RankIndex;
        row->BindMemberRow(_teamTournamentMemberDatas.at(size_t(r.RankIndex)), shown, !_rankTransition);
        // The listed own row hides while the pinned copy is up, so the player does not see the row
        // twice. During a transition its visibility is left to ApplyPlayerRowPresentation.
        if (!_rankTransition && row->isMe) row->goRoot->SetActive(!_myRankItem->node->ActiveSelf());
    } else {
        row->BindHeaderRow(r.TipFlag);
    }
    ApplyPlayerRowPresentation(row, r);
}

void TeamTournamentAlert::ApplyPlayerRowPresentation(const Ref<TeamTournamentPlayerCell>& cell,
                                                     const TeamTournamentRankRows::Row& row) {
    // Outside a transition the rows stay as bound. During one, the destination row of the slide is
    // hidden but keeps its space, and a newly added header fades in with the progress.
    if (!_rankTransition) return;
    if (row.IsPlayer() && row.RankIndex == _slideDestRank) cell->goRoot->SetActive(false);
    if (!row.IsPlayer() && _rankTransition->IsNew(row)) cell->SetRowAlpha(_rankTransition->Progress);
}

Vec2 TeamTournamentAlert::GetItemSize(int row) const {
    // An index outside the rows still gets a usable size, with the plain row height.
    if (!_playerRows || row < 0 || row >= int(_playerRows->Rows.size())) return {1080, ITEM_HEIGHT};
    return {1080, _playerRows->Rows.at(size_t(row)).Height};
}

Ref<TeamTournamentPlayerCell> TeamTournamentAlert::GetPlayerCellForRank(int rankIndex) const {
    if (!_playerRows) return nullptr;
    const int row = _playerRows->RowForRank(rankIndex);
    // A row without a visible cell gives null, so callers have to check the result.
    const Ref<RingCell> cell = row >= 0 ? _playerList->GetVisibleCell(row) : nullptr;
    return cell ? cell.As<TeamTournamentPlayerCell>() : nullptr;
}

void TeamTournamentAlert::SetMyItemPos() {
    // While a replay holds the list or a clone slides, the own row must not be switched by scroll
    // events.
    if (_holdPlayerList || _playerSlideClone) return;
    const TeamTournamentMemberData* mine = Mine();
    if (!mine || !_playerScrollRect || !_playerRows) {
        _myRankItem->node->SetActive(false);
        return;
    }
    const int row = _playerRows->RowForRank(mine->_rankIdx);
    const float height = row >= 0 ? _playerRows->Rows.at(size_t(row)).Height : ITEM_HEIGHT;
    const float viewport = _playerScrollRect->Viewport()->Size().y;
    const float contentH = _playerScrollRect->Content()->Size().y;
    // Pulling the list past its edges must not count. With a content of 2000 and a viewport of
    // 1200 the offset stays within 0 and 800; a content shorter than the viewport gives 0.
    const float offset =
        std::clamp(_playerScrollRect->Content()->AnchoredPosition().y, 0.f, std::max(0.f, contentH - viewport));
    // Pinned only when the row's lower edge lies below the view. A row from 1300 with height 150
    // ends at 1450: at offset 200 the view of 1200 ends at 1400, so it is pinned; at 250 it fits
    // and the small margin absorbs rounding. A row scrolled out at the top is not pinned.
    const bool pinned = _isFillPlayerData && _isInTeamRank && row >= 0 &&
                        _playerList->GetItemMainStart(row) + height > viewport + offset + 0.01f;
    _myRankItem->node->SetActive(pinned);
    if (const Ref<TeamTournamentPlayerCell> cell = GetPlayerCellForRank(mine->_rankIdx))
        cell->goRoot->SetActive(!pinned);
}

void TeamTournamentAlert::UpdateBattleList() {
    _isInTeamRank = false;
    _isTeamListDrag = false;
    const TeamTournamentRankData* own = FirebaseDbMgr::GetMyTeamTournamentRankData();
    _myTeamTournamentData = own ? std::optional(*own) : std::nullopt;
    // Until the place is drawn the rank is -1, which keeps the pinned team row hidden.
    _myTeamTournamentRank = own && FirebaseDbMgr::IsTeamTournamentPlaceDrawn() ? own->rankIndex : -1;
    const int count = int(FirebaseDbMgr::myTeamTournamentRankDatas().size());
    // A filled list of the same size merely returns to its first row. With no teams at all,
    // neither branch touches the list.
    if (_isFillTeamData && _teamList->Size() == count) {
        _teamList->SkipToIndex(0);
    } else if (count > 0) {
        if (_teamScrollRect) {
            // Scrolling is locked for 0.6 after a fresh fill. The scroll view is checked again
            // when the lock ends, because the call comes later.
            _teamScrollRect->SetEnabled(false);
            DelayedCall(0.6f, {this, [this] {
                                   if (_teamScrollRect) _teamScrollRect->SetEnabled(true);
                               }});
        }
        _teamList->Init(count,
                        {this,
                         [this](Ref<Node> row) -> Ref<RingCell> {
                             const Ref<TeamTournamentTeamCell> cell = row->GetComponent<TeamTournamentTeamCell>();
                             if (!cell) return {};
                             // Read when the row is bound, so rows that come in after a drag has
                             // begun appear without the animation.
                             cell->playEnterAnim = _isTeamListDrag ? 0 : 1;
                             cell->OnRankRewardBtnCallback = {this, &TeamTournamentAlert::OnTeamRankRewardClick};
                             return cell;
                         }},
                        1);
        _isFillTeamData = true;
    }
    if (_myTeamTournamentData && _myTeamTournamentRank >= 0) {
        _myTeamItem->SetData(*_myTeamTournamentData, _myTeamTournamentRank);
        _myTeamItem->OnRankRewardBtnCallback = {this, &TeamTournamentAlert::OnTeamRankRewardClick};
    }
    // Comes last, since it needs the rank and the fill flag set above.
    SetMyTeamItemPos();
}

void TeamTournamentAlert::SetMyTeamItemPos() {
    // No drawn place, no scroll view or the member board on show all mean that there is nothing to
    // pin.
    if (_myTeamTournamentRank < 0 || !_teamScrollRect || _isInTeamRank) {
        _myTeamItem->node->SetActive(false);
        return;
    }
    const float y = _teamScrollRect->Content()->AnchoredPosition().y;
    const bool below = TeamMemberBoard::NeedShowMyTeamItem(_myTeamTournamentRank, y, float(_scrollH)) == 1;
    const bool pinned = below && _isFillTeamData;
    _myTeamItem->node->SetActive(pinned);
    // The entry animation plays at most once per window. The flag is set even when a drag
    // suppresses the animation, so it does not start later in mid-scroll.
    if (pinned && !isFirstShowMyTeamItem) {
        isFirstShowMyTeamItem = true;
        if (!_isTeamListDrag) _myTeamItem->ShowEntryAni(8);
    }
    // The listed own team shows exactly when it is not below the view; the list may hold no cell
    // for it at the moment.
    if (const Ref<RingCell> cell = _teamList->GetItemAt(_myTeamTournamentRank))
        if (const Ref<TeamTournamentTeamCell> own = cell.As<TeamTournamentTeamCell>()) own->goRoot->SetActive(!below);
}

// ---- bubbles ----

void TeamTournamentAlert::HideRankTextTip() {
    if (_rankRewardTxtTip && _rankRewardTxtTip->isOnShow) _rankRewardTxtTip->Hide(false);
    if (_rewardTip && _rewardTip->isOnShow) _rewardTip->Hide(false);
}

void TeamTournamentAlert::OnRankRewardClick(Ref<Node> rewardTran) {
    // A click while the bubble is open only closes it; another click is needed to open it
    // elsewhere.
    if (_rankRewardTxtTip->isOnShow) return _rankRewardTxtTip->Hide(false);
    _rankRewardTxtTip->InitWithText(LanguageMgr::GetText("2005536"), DirectionType::RightUp, rewardTran);
    _rankRewardTxtTip->node->SetPosition(rewardTran->Position() + Vec3(0, 0.6f, 0));
    // The anchored shift must follow the world position, which would otherwise overwrite it.
    _rankRewardTxtTip->node->SetAnchoredPosition(_rankRewardTxtTip->node->AnchoredPosition() - Vec2(0, 35));
    _rankRewardTxtTip->ShowAdaptive(rewardTran);
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
}

void TeamTournamentAlert::ShowTxtTip(Ref<Node> go, Vec3 pos, std::string desc, DirectionType direction) {
    if (_rankRewardTxtTip->isOnShow) return _rankRewardTxtTip->Hide(false);
    _rankRewardTxtTip->InitWithText(desc, direction, go);
    _rankRewardTxtTip->node->SetPosition(pos);
    const bool up =
        direction == DirectionType::Up || direction == DirectionType::LeftUp || direction == DirectionType::RightUp;
    // The shift follows the direction: 35 up for the three upward kinds, 35 down for the others.
    _rankRewardTxtTip->node->SetAnchoredPosition(_rankRewardTxtTip->node->AnchoredPosition() + Vec2(0, up ? 35 : -35));
    _rankRewardTxtTip->ShowAdaptive(go);
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
}

void TeamTournamentAlert::ShowRewardTxtTip(Ref<Node> go, Vec3 pos, RewardConfigSet rewards, std::string desc,
                                           DirectionType direction) {
    if (_rewardTip->isOnShow) return _rewardTip->Hide(false);
    _rewardTip->Init(rewards, true, direction, go);
    _rewardTip->SetDescTxt(desc);
    _rewardTip->node->SetPosition(pos);
    _rewardTip->node->SetAnchoredPosition(_rewardTip->node->AnchoredPosition() - Vec2(0, 35));
    _rewardTip->Show(go);
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
}

void TeamTournamentAlert::OnTeamRankRewardClick(Ref<Node> rewardTran, std::optional<RewardConfigSet> rewards,
                                                std::string) {
    ShowRankRewardTip(rewardTran, rewards, false, false);
}

bool TeamTournamentAlert::IsTeamCellCoveredFromTop(const Ref<Node>& button) const {
    if (!_teamScrollRect || !button) return false;
    // Climbs from the button to the team cell around it. A button outside any team cell does not
    // count as covered.
    Ref<Node> cell = button;
    while (cell && !cell->GetComponent<TeamTournamentTeamCell>()) cell = cell->Parent();
    if (!cell) return false;
    const Ref<Node> viewport = _teamScrollRect->Viewport();
    const float cellTop = cell->WorldRect().Max().y, viewTop = viewport->WorldRect().Max().y;
    // Dividing by the world scale turns the distance into layout units, and the floor prevents a
    // division by zero. With the cell top at 5.3, the view top at 5.0 and a scale of 0.01, 30
    // units are hidden, more than 10, so the row counts as covered.
    const float scale = std::max(0.0001f, viewport->WorldScale().y);
    return (cellTop - viewTop) / scale > 10;
}

void TeamTournamentAlert::ShowRankRewardTip(Ref<Node> rewardTran, const std::optional<RewardConfigSet>& rewards,
                                            bool forceDown, bool forceUp) {
    if (!rewards || !rewardTran) return;
    if (_rewardTip->isOnShow) return _rewardTip->Hide(false);
    // forceUp wins over forceDown. With neither set, the bubble opens upward unless the row is cut
    // off at the top, where there is no room above it.
    const bool up = forceUp || (!forceDown && !IsTeamCellCoveredFromTop(rewardTran));
    _rewardTip->Init(*rewards, true, up ? DirectionType::RightUp : DirectionType::RightDown, rewardTran);
    _rewardTip->SetDescTxt("");
    _rewardTip->SetBgWidth(rewards->Count() <= 6 ? 600 : 800);
    _rewardTip->node->SetPosition(rewardTran->Position() + Vec3(0, 0.6f, 0));
    // With the common 35 taken off, the bubble moves by 75 when forced up, by 5 when up by choice
    // and by -130 when it opens downward.
    const float shift = forceUp ? 110 : up ? 40 : -95;
    _rewardTip->node->SetAnchoredPosition(_rewardTip->node->AnchoredPosition() + Vec2(0, shift - 35));
    _rewardTip->Show(rewardTran);
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
}

void TeamTournamentAlert::OnUpdate() {
    if (!_rankRewardTxtTip || !_rankRewardTxtTip->isOnShow || !Input::PointerPressed()) return;
    const std::vector<Ref<Node>> hits = Pointer::HitsAt(Input::PointerPosition());
    const Ref<Node> own = _rankRewardTxtTip->clickBtnObj;
    // A press on the bubble's click object or one of its children leaves it open. A press that
    // hits nothing closes it like any press elsewhere.
    if (!hits.empty() && own && (hits.front() == own || hits.front()->IsChildOf(own))) return;
    _rankRewardTxtTip->Hide(false);
}

// ---- layout and banners ----

bool TeamTournamentAlert::IsShowBanner() const {
    if (ScreenU::ds_heightAfterDebug() <= 1920 || !ADMgr::Instance()) return false;
    return ADMgr::Instance()->isCanShowBanner();
}

void TeamTournamentAlert::SetUIPosition() {
    const float scale = std::max(0.0001f, node->LocalScale().x);
    // Cancels the window's scale for the bottom bar's width: 1080 at a scale of 0.9 becomes 1200,
    // which is drawn 1080 wide again. The height is left to scale.
    _goBottom->SetSize({_goBottom->Size().x / scale, _goBottom->Size().y});
    // Raises the lower edge of the content by 170 on tall screens that can show a banner.
    if (IsShowBanner()) _content->SetOffsetMin(_content->OffsetMin() + Vec2(0, 170));
    if (ScreenU::GetNotchHeight() > 0)
        _content->SetOffsetMax(_content->OffsetMax() - Vec2(0, float(ScreenU::GetNotchHeight())));
}

void TeamTournamentAlert::HideBannerOnWideScreen() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    // The opposite case of IsShowBanner: at a height of 1920 or less no space is set aside, so the
    // banner is hidden instead.
    if (ScreenU::ds_heightAfterDebug() > 1920 || !ads || !ads->isCanShowBanner()) return;
    // Set even when no banner is up yet. One that appears later comes back here through
    // OnShowBanner.
    _hideBannerOnWide = true;
    if (ads->isBannerShowed()) ads->HideBannerView();
}

void TeamTournamentAlert::OnShowBanner(bool) { HideBannerOnWideScreen(); }

void TeamTournamentAlert::ResumeBanner() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (!ads) return;
    // The callback is removed by the same object and method pair it was added with, so the two
    // must stay alike.
    ads->RemoveBannerShowCallback({this, &TeamTournamentAlert::OnShowBanner});
    // Taking the flag back makes a second call harmless and shows no banner that this window did
    // not hide.
    if (!std::exchange(_hideBannerOnWide, false)) return;
    ads->ShowBannerView();
}

// ---- closing and help ----

void TeamTournamentAlert::OnEscape() {
    // Escape follows the close button: while that is hidden, as after the end, the key does
    // nothing.
    if (IsProgressAnimBlockingClick() || !_closeBtn->node->ActiveSelf()) return;
    OnCloseBtn();
}

void TeamTournamentAlert::OnCloseBtn() {
    if (IsProgressAnimBlockingClick()) return;
    // When CheckFinish answers true the closing stops here, and neither the unclaimed rewards
    // check nor CloseView runs.
    if (CheckFinish()) return;
    ActivityMgr::CheckTeamTournamentUnClaimRewards();
    CloseView();
}

// The home screen shows again before the close, which asks the pop-up queue for the next window: the queue asks
// nothing of a hidden home screen.
void TeamTournamentAlert::CloseView() {
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(true, false);
    // Set before the base close. The variant below that keeps the dark background leaves this flag
    // alone.
    isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kTournament));
}

void TeamTournamentAlert::CloseView_KeepBlackBg() {
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(true, false);
    BaseAlert::OnCloseBtn_KeepBlackBg();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kTournament));
}

void TeamTournamentAlert::OnHelpClick() {
    if (IsProgressAnimBlockingClick()) return;
    // Hiding the window runs OnDisable, which brings the home screen back. The help page receives
    // the window through ShowNormal; if its load fails, RefreshView shows the window again, since
    // nothing else here would.
    node->SetActive(false);
    const Ref<TeamTournamentAlert> window(this);
    UIMgr::Instance()->ShowAlert<TeamTournamentHelpAlert>(
        TeamTournamentHelpAlert::kKey, Unowned([window](Ref<TeamTournamentHelpAlert> help) {
            if (help) help->ShowNormal(window);
        }),
        {.openAnimation = 1, .showBlackBgType = 0, .loadFailed = {this, [this](const std::string&) {
                                                                      RefreshView();
                                                                  }}});
}

void TeamTournamentAlert::RefreshView() {
    // Does nothing on a window already visible, so it can be called more than once.
    if (!IsDestroyed() && !node->ActiveSelf()) node->SetActive(true);
}

void TeamTournamentAlert::OnRewardBoxClose() {
    // Hides at once and closes a moment later. The delayed call keeps its own reference to the
    // window and goes straight to the base close, past the CheckFinish test and the steps of
    // CloseView.
    node->SetActive(false);
    Delay(0.01f, Unowned([window = Ref<TeamTournamentAlert>(this)] {
              if (window) window->BaseAlert::OnCloseBtn();
          }));
}

void TeamTournamentAlert::PlayAutoClaimBottomAni() {
    DelayedCall(0.1f, {this, [this] { Tween::KillAll(_goBottom, true); }});
    // Takes effect at once, while the tweens of the bottom bar are stopped 0.1 later.
    _midContent->SetOffsetMin(_midOffsetMin);
}
