// The tournament window after the end: the team's place and the member's place, and their claim.
#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/config/RewardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/motion/TweenCallU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/team/TeamEventU.h"
#include "game/events/team/tournament/TeamTournamentAlert.h"
#include "game/events/team/tournament/TeamTournamentProgress.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace {

constexpr ActivityType kResultKind = ActivityType::TeamTournament;

PlayerTeamData& Player() { return PlayerData::GetTeamData(); }

std::optional<RewardConfigSet> RewardAt(const std::vector<const TeamTournamentRewardVo*>& rows, int index) {
    if (index < 0 || index >= int(rows.size()) || rows.at(size_t(index))->Reward.empty()) return std::nullopt;
    return RewardConfigSet::ParseStr(rows.at(size_t(index))->Reward);
}

std::string SkeletonOf(int rankIndex) {
    static constexpr std::string_view kFolder = "Assets/Res/Effects/Spine/UI/MainScene/RewardBox";
    if (rankIndex == 0) return std::string(kFolder) + "11";
    if (rankIndex >= 1 && rankIndex <= 4) return std::string(kFolder) + std::to_string(rankIndex + 1);
    return std::string(kFolder) + "1";
}

void ShowMemberReward(RewardConfigSet reward, int showBlackBgType, Callback<> onOpened, Callback<> loadFailed) {
    UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
        FlyRewardCollectActivity::kKey, Unowned([reward, onOpened](Ref<FlyRewardCollectActivity> window) {
            if (!window) return;
            window->ShowRewardLayer(reward, kResultKind, true, {}, false);
            onOpened();
        }),
        {.openAnimation = 0,
         .showBlackBgType = showBlackBgType,
         .loadFailed = Unowned([loadFailed](const std::string&) { loadFailed(); })});
}

}

void TeamTournamentAlert::UpdateFinish() {
    _myTeamRankReward.reset();
    _myTeamPlayerReward.reset();
    _roleRoot->SetActive(!_isTimeEnd);
    HideChefTitleOnFinish();
    if (!_isTimeEnd) {
        _finishedObj->SetActive(false);
        return UpdateFinishShow(false);
    }
    const TeamTournamentRankData* own = FirebaseDbMgr::GetMyTeamTournamentRankData();
    _myTeamTournamentData = own ? std::optional(*own) : std::nullopt;
    // A team alone in its group holds no place: its result shows "-" and pays no team reward.
    _myTeamTournamentRank = own && FirebaseDbMgr::IsTeamTournamentPlaceDrawn() ? own->rankIndex : -1;
    const PlayerTeamData& team = Player();
    // A place not read yet waits for the connection; a week whose team stood in no group of its own has none to wait
    // for, and shows its result without one.
    const bool noGroupOfItsWeek = FirebaseDbMgr::TeamTournamentBoard().endedWithoutGroup;
    if (!own && !noGroupOfItsWeek && team.TournamentState >= 1 && team.TournamentScore >= 1) {
        _finishedObj->SetActive(false);
        UpdateFinishShow(false);
        _connectionLostObj->SetActive(true);
        _helpBtn->node->SetActive(true);
        _closeBtn->node->SetActive(true);
        return;
    }
    _finishedObj->SetActive(true);
    _connectionLostObj->SetActive(false);
    // The own row may still stand at the score the player saw last, on its way to the week's final score: the member
    // is paid for the place the row settles at, which it shows beside its reward, whenever the claim is tapped.
    // The one member of a team of one holds no place among its members.
    if (const TeamTournamentMemberData* mine = Mine();
        mine && TeamEventU::RanksAmongMates(FirebaseDbMgr::myTeamData())) {
        const int settled =
            std::max(mine->_tournamentScore, ActivityMgr::GetTeamTournamentListScore(team.TournamentScore));
        if (settled >= 1)
            _myTeamPlayerReward = RewardAt(ActivityMgr::TeamTournamentPlayerRewards, MyRankIndexAtScore(settled));
    }
    _finishedNoRewardObj->SetActive(true);
    _finishedCoinObj->SetActive(false);
    const int r = _myTeamTournamentRank;
    if (r < 0) _finishedRankTxt->SetTextStr("-");
    TeamEventU::SayWhyNoTeamReward(_finishedNoRewardObj, own && r < 0);
    if (r >= 0) {
        _finishedRankTxt->SetTextStr(NumberU::FormatCounts("#{0}", r + 1));
        if (r < int(ActivityMgr::TeamTournamentTeamRewards.size()) && team.TournamentScore >= 1) {
            _finishedNoRewardObj->SetActive(false);
            _finishedCoinObj->SetActive(true);
            const std::string sprite = r == 0 ? "RewardBox1" : r == 1 ? "RewardBox2" : "RewardBox3";
            AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(_finishedRewardBox, "TeamTournament_remote", sprite));
            _myTeamRankReward = RewardAt(ActivityMgr::TeamTournamentTeamRewards, r);
        }
    }
    UpdateFinishShow(true);
}

// The result panel is lower than the scene it replaces: the bar, the tabs and the boards rise into what the scene left,
// so that the ended boards, over the claim, show the rows that the room below them holds.
void TeamTournamentAlert::PlaceBoards() {
    if (!_boardsRoot) return;
    const bool underTheResult = _finishedObj->ActiveSelf() && !_roleRoot->ActiveSelf();
    const float rise = underTheResult ? std::max(0.0f, _roleRoot->Size().y - _finishedObj->Size().y) : 0;
    _boardsRoot->SetOffsetMax(_boardsOffsetMax + Vec2(0, rise));
    Layout::Rebuild(*_midContent);
}

void TeamTournamentAlert::UpdateFinishShow(bool isFinish) {
    PlaceBoards();
    _helpBtn->node->SetActive(!_isTimeEnd);
    _closeBtn->node->SetActive(!_isTimeEnd);
    _goBottom->SetActive(isFinish);
    if (isFinish) RefreshBottomBg();
    _txtClaim->SetTextId(Player().TournamentScore > 0 && HasPendingReward() ? "1001021" : "1001003");
    if (_playerScrollRect) _scrollH = int(_playerScrollRect->Viewport()->Size().y);
    if (!isFinish) return;
    DelayedCall(0.6f, {this, [this] {
                           _midContent->SetOffsetMin({_midContent->OffsetMin().x, _midOffsetMin.y + 300});
                           if (!_isInTeamRank || !_playerScrollRect) return;
                           _scrollH = int(_playerScrollRect->Viewport()->Size().y);
                           ScrollMyPlayerToCenter();
                           SetMyItemPos();
                       }});
}

bool TeamTournamentAlert::CheckFinish() {
    if (!_hasData || !_isTimeEnd || !_finishedObj->ActiveSelf()) return false;
    if (HasPendingReward()) {
        SendEventOnClose();
        return true;
    }
    ActivityMgr::CheckTeamTournamentActivity(true);
    CloseView();
    return true;
}

void TeamTournamentAlert::SendEventOnClose() {
    if (!_isTimeEnd) return;
    const TeamData* team = FirebaseDbMgr::myTeamData();
    if (!team || team->tournamentId.empty()) return;
    EventMgr::RuvEvent2("TeamBattle2", "K1", Format("Finish_{0}_{1}", team->tournamentId, Player().TournamentScore));
    if (_myTeamRankReward && _myTeamTournamentData)
        EventMgr::RuvEvent2("TeamBattle2", "K1",
                            Format("Reward_{0}_{1}", team->tournamentId, _myTeamTournamentRank + 1));
}

void TeamTournamentAlert::SetMainSceneForbidClick(bool block) {
    if (const Ref<MainScene> scene = MainScene::Instance(); scene && scene->mainSceneUI)
        scene->mainSceneUI->SetForbidClick(block, 0);
}

void TeamTournamentAlert::OnFinishedRewardClick() {
    ShowRankRewardTip(_finishedRewardBox ? _finishedRewardBox->node : nullptr, _myTeamRankReward, false, true);
}

void TeamTournamentAlert::OnClaimBtnClick() {
    if (!_isTimeEnd || _claimed) return;
    // Places the account's other device claimed, taken in with its copy (whose wallet brought them), only close the
    // tournament here.
    if (!HasPendingReward() || PlayerData::IsRunPaid(kResultKind, 0)) {
        _claimed = true;
        ActivityMgr::CheckTeamTournamentActivity(true);
        return CloseView();
    }
    SendEventOnClose();
    // Both places are paid with the close of the tournament, in one save; what follows only shows them, and a second
    // tap finds nothing left to pay.
    _claimed = true;
    const std::optional<RewardConfigSet> reward1 = std::exchange(_myTeamRankReward, std::nullopt);
    const std::optional<RewardConfigSet> reward2 = std::exchange(_myTeamPlayerReward, std::nullopt);
    if (reward1) RewardU::PickReward(*reward1);
    if (reward2) RewardU::PickReward(*reward2);
    TeamEventU::NotePlacesPaid(kResultKind, reward1, reward2);
    PlayerData::SaveCoinAndItem();
    ActivityMgr::CheckTeamTournamentActivity(true);
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kResultKind));
    _claimBtn->SetInteractable(false);
    if (reward1) return FlyTeamRankReward(*reward1, reward2);
    ShowMemberReward(*reward2, 0,
                     {this,
                      [this] {
                          node->SetActive(false);
                          Delay(0.01f, Unowned([window = Ref<TeamTournamentAlert>(this)] {
                                    if (window) window->CloseView_KeepBlackBg();
                                }));
                      }},
                     {this, &TeamTournamentAlert::CloseView});
}

void TeamTournamentAlert::FlyTeamRankReward(RewardConfigSet reward1, std::optional<RewardConfigSet> reward2) {
    const bool blocked = reward2.has_value();
    if (blocked) SetMainSceneForbidClick(true);
    const Ref<TeamTournamentAlert> window(this);
    const std::string path = SkeletonOf(_myTeamTournamentRank);
    ResU::Instantiate(
        path, _finishedCoinObj, Unowned([=](const std::string& loaded, Ref<Node> skeleton) {
            if (!skeleton) {
                ResU::UnloadAsset(loaded);
                // The rewards are the player's already, and the claim and the close are gone from the window: it
                // closes, and the member's place still shows in its own window.
                if (blocked && window) window->SetMainSceneForbidClick(false);
                if (window) window->CloseView();
                ShowReward2AfterCardPack(reward1, reward2);
                return;
            }
            if (!window) {
                Destroy(skeleton);
                return;
            }
            skeleton->SetLocalPosition({0, 65, 0});
            skeleton->SetLocalScale(Vec3(0.6f));
            if (window->_finishedRewardBox) window->_finishedRewardBox->node->SetActive(false);
            const auto onClose = Unowned([blocked, reward1, reward2] {
                if (blocked)
                    if (const Ref<MainScene> scene = MainScene::Instance(); scene && scene->mainSceneUI)
                        scene->mainSceneUI->SetForbidClick(false, 0);
                ShowReward2AfterCardPack(reward1, reward2);
            });
            UIMgr::Instance()->ShowAlert<FlyRewardGiftBoxAndOpen>(
                FlyRewardGiftBoxAndOpen::kKey,
                Unowned([window, skeleton, reward1, onClose, loaded](Ref<FlyRewardGiftBoxAndOpen> box) {
                    if (!box) return;
                    box->ShowRewardLayer(skeleton, reward1, kResultKind, false, onClose, false);
                    box->AddNeedUnloadPath(loaded);
                    if (!window) return;
                    window->node->SetActive(false);
                    Delay(0.01f, Unowned([window] {
                              if (window) window->CloseView();
                          }));
                }),
                {.openAnimation = 0, .showBlackBgType = 0, .loadFailed = Unowned([window, blocked](const std::string&) {
                                                               if (!window) return;
                                                               if (blocked) window->SetMainSceneForbidClick(false);
                                                               window->CloseView();
                                                           })});
        }));
}

// The pop-up queue goes on after what closes last: the member reward's window, or the team reward's.
void TeamTournamentAlert::ShowReward2AfterCardPack(RewardConfigSet, std::optional<RewardConfigSet> reward2) {
    if (!reward2) return ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    TweenCallU::DelayCall(0.1f, Unowned([reward = *reward2] { ShowMemberReward(reward, 1, {}, {}); }));
}
