/*
 * Runs the team battle window from loading its boards to paying the places won. Opening it starts
 * a chain of requests for the team, the battle id and the group, with a timer that draws what is
 * held if they are slow. Each drawing passes through UpdateUI, which builds the member board,
 * fills the tabs and works out the finish panel. The fill flags make a later tab change scroll to
 * the top instead of rebuilding. Once the battle has ended, UpdateFinish sets the pending rewards
 * that the claim button then grants, saves and shows in flight.
 */
#include "game/events/team/battle/TeamBattleWindows.h"

#include "engine/core/Format.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/config/RewardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/team/TeamEventStartAlerts.h"
#include "game/events/team/TeamEventU.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamRecords.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/lists/VariableRingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(TeamBattleAlert, REQUIRED(_playerList), REQUIRED(_teamList), REQUIRED(_myRankItem), REQUIRED(_myTeamItem),
       REQUIRED(_battleBtn), REQUIRED(_teamBtn), REQUIRED(_finishedRankTxt), REQUIRED(_finishedCoinTxt),
       REQUIRED(_finishedCoinShadowTxt), REQUIRED(_finishedObj), REQUIRED(_finishedCoinObj),
       REQUIRED(_finishedNoRewardObj), REQUIRED(_finishedCoinTran), REQUIRED(_battleSelectedObj),
       REQUIRED(_teamSelectedObj), HANDLER(OnCloseBtn), HANDLER(OnHelpClick), HANDLER(OnClaimBtnClick),
       HANDLER(OnBattleBtnClick), HANDLER(OnTeamBtnClick));

namespace {

constexpr ActivityType kBattleWindow = ActivityType::TeamBattle;
constexpr std::string_view kRoleTemplate = "Assets/Res/Prefabs_remote/UI/TeamBattle/TeamBattleRole";
constexpr std::string_view kSingleReward = "Assets/Res/Prefabs/UI/MainScene/Reward/SingleRewardPrefab";
// How long OnStart lets the loading run before GetTeamInfoTimeout stops waiting for it.
constexpr float kPatience = 10;

// Read anew at each call, because the end time becomes -1 once ActivityMgr closes the battle.
ActivityInfo Info() { return PlayerData::GetActivityData().GetActivityInfo(kBattleWindow); }
PlayerTeamData& Own() { return PlayerData::GetTeamData(); }

// The index is a place counted from 0 in a list that InitTeamBattleRewards sorted by rank: with
// three rows, index 2 gives the third reward and index 3 gives none. A returned set can still hold
// no rewards, so a caller checks Count() before it takes the first.
std::optional<RewardConfigSet> RewardAt(const std::vector<const TeamBattleRewardVo*>& rows, int index) {
    if (index < 0 || index >= int(rows.size()) || !rows.at(size_t(index)) || rows.at(size_t(index))->Reward.empty())
        return std::nullopt;
    return RewardConfigSet::ParseStr(rows.at(size_t(index))->Reward);
}

}

void TeamBattleAlert::PreLoad(ResQueue* queue) { PreLoadRole(queue, kRoleTemplate); }

void TeamBattleAlert::Open(int openAnimation, int showBlackBgType) {
    OpenAfter(&TeamBattleAlert::PreLoad, kKey, openAnimation, showBlackBgType);
}

void TeamBattleAlert::CheckEvent(bool isFinished) const { ActivityMgr::CheckTeamBattleActivity(isFinished); }

std::string_view TeamBattleAlert::RoleTemplate() const { return kRoleTemplate; }

// A team already placed in this period's battle takes part whatever its size now, so losing
// members does not put it out. The member count decides just for a team whose battle id is empty
// or begins with another period's issue.
bool TeamBattleAlert::TeamTakesPart(const TeamData& team) {
    const std::string issue = FirebaseDbMgr::GetTeamBattleIssue(Info().EndTime);
    return (!team.battleId.empty() && team.battleId.starts_with(issue)) || team.memberNum >= kMembersToTakePart;
}

void TeamBattleAlert::OnStart() {
    _midOffsetMin = _midContent->OffsetMin();
    // The opening of a battle raises this flag in ActivityMgr; showing the window lowers it.
    ActivityMgr::TeamBattleCheckFlag = 0;
    EventMgr::RuvEvent("TeamBattle", "K1", "Click");
    BaseAlert::OnStart();
    PlaceContent();
    _playerScrollRect = _playerList->node->GetComponent<ScrollView>();
    _teamScrollRect = _teamList->node->GetComponent<ScrollView>();
    // Without a scroll view the height stays 0, which does no harm, as SetMyTeamItemPos returns
    // before it uses the height.
    _scrollH = _teamScrollRect ? int(_teamScrollRect->Viewport()->Size().y) : 0;
    // The help and claim buttons call their handlers from the template; a second listener here would run each twice.
    _battleBtn->OnClick({this, &TeamBattleAlert::OnBattleBtnClick});
    _teamBtn->OnClick({this, &TeamBattleAlert::OnTeamBtnClick});
    // Once the player drags the list, PinOwnRow is told so through _isListDrag, until
    // UpdatePlayerList lowers the flag again.
    _playerList->SetBeginDragCallback({this, [this] {
                                           _isListDrag = true;
                                           _playerList->ResetAll();
                                       }});
    if (_playerScrollRect) _playerScrollRect->OnValueChanged({this, [this](Vec2) { SetMyItemPos(); }});
    if (_teamScrollRect) _teamScrollRect->OnValueChanged({this, [this](Vec2) { SetMyTeamItemPos(); }});
    StartCountdown(Info().EndTime, {this, &TeamBattleAlert::OnCountdownFinishCD});
    _isFillPlayerData = _isFillTeamData = false;
    // Offline, no request and no timer is started: the window draws at once from the team data
    // already held and shows the lost connection over it.
    if (DeviceU::IsNoInternet()) {
        isUpdated = false;
        UpdateUI();
        _connectionLostObj->SetActive(true);
        return;
    }
    _connectionLostObj->SetActive(false);
    // Lowered before the loading starts, since a request answered at once would otherwise have its
    // success overwritten and the timeout would draw a second time.
    _isGetTeamInfoSuccess = false;
    StartLoading();
    Delay(node, kPatience, {this, &TeamBattleAlert::GetTeamInfoTimeout});
}

// The two tab listeners point at this window, so they are taken off before the base class tears it
// down.
void TeamBattleAlert::OnDestroy() {
    for (const Ref<ButtonEx>& button : {_battleBtn, _teamBtn})
        if (button) button->onClick.Clear();
    TeamEventAlert::OnDestroy();
}

// The requests are nested because each builds on the one before: the team, then its battle id,
// then the group's data. All three get the same loading callback. A failure in the last step draws
// nothing here; the timer set in OnStart then decides what to show.
void TeamBattleAlert::StartLoading() {
    const Callback<> loading{this, &TeamBattleAlert::ShowLoading};
    TeamHelper::GetTeamInfo(Own().TeamId,
                            {this,
                             [this, loading](const TeamData*) {
                                 // The reward lists must be filled before UpdateFinish looks up a
                                 // place in them. The call returns early when both lists already
                                 // have rows.
                                 ActivityMgr::InitTeamBattleRewards();
                                 FirebaseDbMgr::GetTeamBattleId({this,
                                                                 [this, loading](const std::optional<std::string>&) {
                                                                     // Asked for whether or not an id came back; the id
                                                                     // itself is not used here, and success is judged by
                                                                     // the loaded flag alone.
                                                                     FirebaseDbMgr::LoadTeamBattleData(
                                                                         _isTimeEnd,
                                                                         {this,
                                                                          [this](bool loaded) {
                                                                              if (!loaded) return;
                                                                              // Raised before the redraw so that the pending
                                                                              // timeout finds it and leaves the window alone.
                                                                              _isGetTeamInfoSuccess = true;
                                                                              _goLoading->SetActive(false);
                                                                              RedrawFromWhatCame();
                                                                          }},
                                                                         loading);
                                                                 }},
                                                                loading);
                             }},
                            loading);
}

// The team and its group came: drawn, or drawn anew where the window, out of patience, drew what it held, on the tab
// on show.
void TeamBattleAlert::RedrawFromWhatCame() {
    // Lowering the fill flags is what makes both lists take the new data. Left raised,
    // UpdateBattleList and UpdatePlayerList would just scroll their old rows back to the top.
    if (isUpdated) {
        isUpdated = false;
        _isFillPlayerData = _isFillTeamData = false;
    }
    UpdateUI();
}

void TeamBattleAlert::ShowLoading() {
    // Three requests share this callback, so a second call while the sign is up does nothing.
    if (_goLoading->ActiveSelf()) return;
    _goLoading->SetActive(true);
    // Hides the claim area while the data is on its way, even if the battle has ended by then.
    UpdateFinishShow(false);
}

void TeamBattleAlert::GetTeamInfoTimeout() {
    if (_isGetTeamInfoSuccess) return;
    _goLoading->SetActive(false);
    // After the end, a board drawn from old data could show a wrong final place, so the window
    // says it has no data. While the battle still runs, the held data is good enough to draw.
    if (_isTimeEnd) {
        if (IsDestroyed()) return;
        // With this lowered, the tab buttons change the tabs without filling the lists, and
        // CheckFinish answers false, so the window can close without ending the battle. A load
        // that succeeds later still draws through RedrawFromWhatCame.
        _hasData = false;
        _myRankItem->node->SetActive(false);
        _myTeamItem->node->SetActive(false);
        ShowNoData();
        return;
    }
    isUpdated = false;
    UpdateUI();
}

void TeamBattleAlert::OnCountdownFinishCD() {
    ShowEnded();
    // The end can come while the window is open; lowering the flag lets UpdateUI run again, so
    // that UpdateFinish can work out the rewards.
    isUpdated = false;
    UpdateUI();
}

void TeamBattleAlert::UpdateUI() {
    // Without a team there is nothing to rank, and the method leaves the lists and the finish
    // panel as they are.
    const TeamData* team = BeginRebuild({_myRankItem->node.Get(), _myTeamItem->node.Get()});
    if (!team) return;
    TeamMemberBoard::Build(kBattleWindow, *team, board);
    // Runs even when the member tab is on show, because it also stores the own team's row. It
    // leaves _isInTeamRank false, which UpdatePlayerList sets back to true below for that tab.
    UpdateBattleList();
    // The member tab chosen while the boards were loading is the board drawn.
    if (_playerList->node->Parent()->ActiveSelf()) {
        // UpdateBattleList may just have pinned the own team's row, which belongs to the other
        // tab.
        _myTeamItem->node->SetActive(false);
        UpdatePlayerList();
    }
    // Comes after Build, since the member reward depends on the rows and places of the new board.
    UpdateFinish();
}

void TeamBattleAlert::UpdateBattleList() {
    // _isInTeamRank is true while the member board is on show and false on the list of teams. The
    // two position methods read it to decide whose pinned row may appear.
    _isInTeamRank = false;
    _isTeamListDrag = false;
    if (_isFillTeamData) {
        _teamList->SkipToIndex(0);
    } else {
        if (_teamScrollRect) {
            // Scrolling is held for 0.6 s while the rows slide in, so that a drag does not disturb
            // their entry.
            _teamScrollRect->SetEnabled(false);
            Delay(node, 0.6f, {this, [this] {
                                   if (_teamScrollRect) _teamScrollRect->SetEnabled(true);
                               }});
        }
        const TeamBattleRankData* own = FirebaseDbMgr::GetMyTeamBattleRankData();
        // A copy is kept, so scrolling does not depend on a row that ActivityMgr may clear when it
        // resets the battle.
        _myTeamBattleData = own ? std::optional(*own) : std::nullopt;
        const int count = int(FirebaseDbMgr::myTeamBattleRankDatas().size());
        if (count > 0)
            _teamList->Init(count,
                            {this,
                             [this](Ref<Node> row) -> Ref<RingCell> {
                                 const Ref<TeamBattleTeamCell> cell = row->GetComponent<TeamBattleTeamCell>();
                                 if (!cell) return {};
                                 cell->playEnterAnim = _isTeamListDrag ? 0 : 1;
                                 cell->OnRankRewardBtnCallback = {this, &TeamBattleAlert::OnTeamRewardClick};
                                 return cell;
                             }},
                            1);
        if (_myTeamBattleData) {
            // An undrawn place goes in as -1, the index for which ShowMedal writes "-"; the real
            // rankIndex stays in the copy for finding the row in the list.
            _myTeamItem->SetData(*_myTeamBattleData,
                                 FirebaseDbMgr::IsTeamBattlePlaceDrawn() ? _myTeamBattleData->rankIndex : -1);
            _myTeamItem->playEnterAnim = 1;
        }
        // Raised even when the group has no rows, so coming back to this tab does not fill it
        // again until new data lowers the flag.
        _isFillTeamData = true;
    }
    // Must follow the fill, as the own row is pinned only when _isFillTeamData is already true.
    SetMyTeamItemPos();
}

void TeamBattleAlert::UpdatePlayerList() {
    // Set before anything else, so that scroll callbacks fired during the fill already treat the
    // member board as the one on show.
    _isInTeamRank = true;
    _isListDrag = false;
    if (_isFillPlayerData) {
        _playerList->ScrollToIndex(0, VariableRingList::ScrollAlign::Nearest, false);
    } else {
        // The member board's rows do not slide in.
        if (!board.rows.empty()) FillMemberBoard(_playerList, _playerScrollRect, _myRankItem, 0);
        _isFillPlayerData = true;
    }
    // Run after the fill flag is raised, since PinOwnRow takes that flag as an argument.
    SetMyItemPos();
    _isPlayerListShowed = true;
}

void TeamBattleAlert::SetMyItemPos() {
    // The scroll listener can fire while the other tab is open, and the pinned member row must not
    // appear over the list of teams.
    if (!_isInTeamRank) {
        _myRankItem->node->SetActive(false);
        return;
    }
    const float viewport = _playerScrollRect ? _playerScrollRect->Viewport()->Size().y : 0;
    // The battle's pinned member row never slides in.
    PinOwnRow(_playerList, _playerScrollRect, _myRankItem, _isFillPlayerData, viewport, nullptr, _isListDrag);
}

// Pins the own team's row while its place in the list lies below the visible part. A row scrolled
// off above the top, for which NeedShowMyTeamItem answers 2, is not pinned.
void TeamBattleAlert::SetMyTeamItemPos() {
    if (!_myTeamBattleData || !_teamScrollRect || _isInTeamRank) {
        _myTeamItem->node->SetActive(false);
        return;
    }
    const float curY = _teamScrollRect->Content()->AnchoredPosition().y;
    const int index = _myTeamBattleData->rankIndex;
    const bool below = TeamMemberBoard::NeedShowMyTeamItem(index, curY, float(_scrollH)) == 1;
    const bool pinned = _isFillTeamData && below;
    // The slide belongs to the first time the row is pinned; later scrolling in and out of view
    // just switches it on and off.
    const bool firstShow = pinned && !isFirstShowMyTeamItem;
    _myTeamItem->node->SetActive(pinned);
    if (firstShow) {
        isFirstShowMyTeamItem = true;
        if (!_isTeamListDrag) _myTeamItem->ShowEntryAni(8);
    }
    // The list's own copy of the row is hidden while it lies below, so that the team is not seen
    // twice at the lower edge, and shown again once the list reaches it. The loop goes by data
    // index because a cell's position among the children does not tell which team it holds.
    if (const Ref<Node> content = _teamScrollRect->Content())
        for (const Ref<TeamBattleTeamCell>& cell : content->GetComponentsInChildren<TeamBattleTeamCell>())
            if (cell->ScrollDataIndex() == index) cell->goRoot->SetActive(!below);
}

void TeamBattleAlert::OnBattleBtnClick() {
    _battleSelectedObj->SetActive(true);
    _teamSelectedObj->SetActive(false);
    // The tabs are switched before the data check on purpose: UpdateUI later reads the active
    // parent to learn which tab was chosen during the loading.
    _teamList->node->Parent()->SetActive(true);
    _playerList->node->Parent()->SetActive(false);
    _myRankItem->node->SetActive(false);
    if (_hasData) UpdateBattleList();
}

void TeamBattleAlert::OnTeamBtnClick() {
    _battleSelectedObj->SetActive(false);
    _teamSelectedObj->SetActive(true);
    _teamList->node->Parent()->SetActive(false);
    _playerList->node->Parent()->SetActive(true);
    // Hidden here as well as in SetMyTeamItemPos, because without data no list update follows to
    // do it.
    _myTeamItem->node->SetActive(false);
    if (_hasData) UpdatePlayerList();
}

void TeamBattleAlert::UpdateFinish() {
    // Cleared first, so a redraw cannot leave a reward from an earlier place pending. Before the
    // end both stay empty.
    _myTeamRankReward.reset();
    _myTeamPlayerReward.reset();
    if (_roleRoot) _roleRoot->SetActive(!_isTimeEnd);
    _finishedObj->SetActive(_isTimeEnd);
    if (_isTimeEnd) {
        const int score = Own().BattleScore;
        // In the game alone a place is drawn only against others: there the one member of a team of one holds no
        // member place, and a team alone in its group reads "-" and holds no team place. A server's group and team
        // rank their one member or team first.
        if (const TeamEventMemberData* mine = Mine();
            mine && score > 0 && (FirebaseMgr::ServerDrawsGroups() || board.rows.size() > 1))
            _myTeamPlayerReward = RewardAt(ActivityMgr::TeamBattlePlayerRewards, mine->_rankIdx);
        // The panel starts out as "no reward" and switches to the coins only when a team reward is
        // found below.
        _finishedNoRewardObj->SetActive(true);
        _finishedCoinObj->SetActive(false);
        if (const TeamBattleRankData* own = FirebaseDbMgr::GetMyTeamBattleRankData()) {
            const bool drawn = FirebaseDbMgr::IsTeamBattlePlaceDrawn();
            _finishedRankTxt->SetTextStr(drawn ? NumberU::FormatCounts("#{0}", own->rankIndex + 1) : "-");
            TeamEventU::SayWhyNoTeamReward(_finishedNoRewardObj, !drawn);
            // The team's place pays a member who earned points: with rankIndex 0 and a score of 0
            // the panel reads "#1" but no reward is set. With a score of 5 and rankIndex 1 it
            // reads "#2" and takes the second reward row.
            if (score > 0 && drawn) _myTeamRankReward = RewardAt(ActivityMgr::TeamBattleTeamRewards, own->rankIndex);
            if (_myTeamRankReward && _myTeamRankReward->Count() > 0) {
                _finishedNoRewardObj->SetActive(false);
                _finishedCoinObj->SetActive(true);
                // The label shows the count of the first reward alone, while the claim grants the
                // whole set.
                const std::string count =
                    NumberU::GetHumenReadStr(_myTeamRankReward->rewardConfigList.front().rewardCount);
                _finishedCoinTxt->SetTextStr(count);
                _finishedCoinShadowTxt->SetTextStr(count);
            }
        }
    }
    UpdateFinishShow(_isTimeEnd);
}

// isFinish governs the claim area alone; the help and close buttons follow _isTimeEnd. During a
// load after the end the argument is false, so neither the claim area nor those buttons show.
void TeamBattleAlert::UpdateFinishShow(bool isFinish) {
    _helpBtn->node->SetActive(!_isTimeEnd);
    _closeBtn->node->SetActive(!_isTimeEnd);
    _goBottom->SetActive(isFinish);
    _txtClaim->SetTextId(Own().BattleScore >= 1 && HasPendingReward() ? "1001021" : "1001003");
    if (_playerScrollRect) _scrollH = int(_playerScrollRect->Viewport()->Size().y);
    if (isFinish) RaiseMidContentLater();
}

void TeamBattleAlert::OnTeamRewardClick(Ref<Node> rewardTran) { ShowRankTip("2005205", rewardTran); }

// Reads the pending rewards and the team's battle data, so a caller must run it before the rewards
// are taken out and the battle is reset.
void TeamBattleAlert::SendEventOnClose() {
    if (!_isTimeEnd) return;
    const TeamData* team = FirebaseDbMgr::myTeamData();
    const std::string battleId = team ? team->battleId : std::string();
    if (battleId.empty()) return;
    EventMgr::RuvEvent("TeamBattle", "K1", Format("Finish_{0}_{1}", battleId, Own().BattleScore));
    // Places are reported from 1, so rankIndex 0 is sent as 1.
    if (const TeamBattleRankData* own = FirebaseDbMgr::GetMyTeamBattleRankData(); _myTeamRankReward && own)
        EventMgr::RuvEvent("TeamBattle", "K1", Format("Reward_{0}_{1}", battleId, own->rankIndex + 1));
    // TeamBattlePlayerRank already counts from 1, with 0 for no place.
    if (_myTeamPlayerReward && ActivityMgr::TeamBattlePlayerRank >= 1)
        EventMgr::RuvEvent("TeamBattle", "K1", Format("Contri_{0}", ActivityMgr::TeamBattlePlayerRank));
}

void TeamBattleAlert::OnClaimBtnClick() {
    if (!_isTimeEnd) return;
    // Places the account's other device claimed, taken in with its copy (whose wallet brought them), only close the
    // battle here.
    if (!HasPendingReward() || PlayerData::IsRunPaid(kBattleWindow, 0)) {
        ActivityMgr::CheckTeamBattleActivity(true);
        return CloseView();
    }
    SendEventOnClose();
    // Granted with the close of the battle in one save; what follows only shows them, and nothing stays pending for a
    // second tap, whether the flights load or not.
    const std::optional<RewardConfigSet> team = std::exchange(_myTeamRankReward, std::nullopt);
    const std::optional<RewardConfigSet> member = std::exchange(_myTeamPlayerReward, std::nullopt);
    if (team) RewardU::PickReward(*team);
    if (member) RewardU::PickReward(*member);
    TeamEventU::NotePlacesPaid(kBattleWindow, team, member);
    PlayerData::SaveCoinAndItem();
    ActivityMgr::CheckTeamBattleActivity(true);
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kBattleWindow));
    // The window stays up while the flight or the reward window loads, so the button is switched
    // off for that time.
    _claimBtn->SetInteractable(false);
    // The flight takes the first reward of the set, so an empty set must not reach it. The member
    // reward travels along and is shown after the flight.
    if (team && team->Count() > 0) return FlyTeamReward(*team, member);
    if (member)
        return ShowRewardWindow(*member, kBattleWindow, 0, {this, &TeamBattleAlert::HandOverToRewardWindow},
                                {this, &TeamBattleAlert::CloseView});
    CloseView();
}

// Both sets are taken by value and copied into the callbacks, which run after this call has
// returned and the window's own pending rewards are empty.
void TeamBattleAlert::FlyTeamReward(RewardConfigSet team, std::optional<RewardConfigSet> member) {
    const Ref<TeamBattleAlert> window(this);
    ResU::Instantiate(
        kSingleReward, _finishedCoinObj->Parent(), Unowned([=](const std::string& path, Ref<Node> made) {
            // The load may finish after the window is gone, so the window is checked before each
            // use in these callbacks.
            if (!window) return;
            const Ref<SingleReward> cell = made ? made->GetComponent<SingleReward>() : nullptr;
            if (!cell) {
                ResU::UnloadAsset(path);
                // The rewards are the player's already: the window closes rather than wait on a flight.
                window->CloseView();
                return;
            }
            // The flying cell takes the place of the coin display, at the same position, so the
            // two are not seen together.
            window->_finishedCoinObj->SetActive(false);
            made->SetPosition(window->_finishedCoinTran->Position());
            made->SetLocalScale(Vec3(1));
            cell->SetData(team.rewardConfigList.front(), SingleRewardType::TeamBattle, {}, 0, true);
            // The pop-up queue goes on after what closes last: the member reward's window, or this one.
            const auto afterTeamReward = Unowned([member] {
                if (!member) return ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
                // The member reward opens on its own: the battle window has closed by then.
                Delay(0.1f, Unowned([member] { ShowRewardWindow(*member, kBattleWindow, 1, {}, {}); }));
            });
            UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
                FlyRewardCollectActivity::kKey,
                Unowned([window, made, afterTeamReward](Ref<FlyRewardCollectActivity> fly) {
                    if (!fly) return;
                    // The cell was created beside the window's coin display, so it is given to the
                    // flight's layer before the window hands over.
                    fly->ShowRewardLayer(made, RewardConfigSet(), ActivityType::None, false, afterTeamReward);
                    if (window) window->HandOverToRewardWindow();
                }),
                {.openAnimation = 0, .showBlackBgType = 0, .loadFailed = Unowned([window](const std::string&) {
                                                               // If the flight cannot load, the window just closes;
                                                               // the rewards were saved before the flight was asked
                                                               // for.
                                                               if (window) window->CloseView();
                                                           })});
        }));
}

// Answers true when the end of the battle has been dealt with here, so that OnCloseBtn does no
// more. A pending reward keeps the window open for the claim; with none, the battle is closed and
// the window with it.
bool TeamBattleAlert::CheckFinish() {
    if (!_hasData || !_isTimeEnd) return false;
    if (HasPendingReward()) {
        SendEventOnClose();
        return true;
    }
    ActivityMgr::CheckTeamBattleActivity(true);
    CloseView();
    return true;
}

void TeamBattleAlert::OnCloseBtn() {
    if (CheckFinish()) return;
    // Called for its side effect, which brings the stored team and member places up to date; the
    // returned total is not used.
    ActivityMgr::CheckTeamBattleUnClaimRewards();
    CloseView();
}

void TeamBattleAlert::OnHelpClick() { OpenHowToPlay(TeamBattleStartAlert::kKey); }
