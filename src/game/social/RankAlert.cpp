/*
 * Sets up the ranking page on the home screen, fits it to the display and handles the wait for a
 * board. Starting hooks up the tabs, observers and asset locks, which destroying releases. Layout
 * is always worked out from values kept at the first pass, so it can be repeated when the window
 * changes shape or ads are removed. A request for a board starts a timer; success cancels it,
 * otherwise the connection-lost view takes the boards' place. The loading mark belongs to
 * MainScene, and the page only keeps whether it should be shown.
 */
#include "game/social/RankAlert.h"

#include "engine/os/Display.h"
#include "game/ads/ADMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/events/ladder/LadderInfo.h"
#include "game/events/ladder/LadderRankCell.h"
#include "game/home/MainScene.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"

// The code below tests the optional and left-out members before it uses them; the required ones it
// uses directly.
FIELDS(RankAlert, REQUIRED(content),
       LEFT_OUT(topContent, "the page's tabs stand at the top of its body, which the notch lowers as a whole"),
       LEFT_OUT(bgRect, "the home screen's backdrop lies behind the page, so it needs no backdrop of its own"),
       LEFT_OUT(closeBtn, "a page of the home bar is left by the bar's tabs: closed by a button of its own it would "
                          "leave its tab chosen over nothing, and a chosen tab does not answer its own tap"),
       REQUIRED(ladderBtn), REQUIRED(playerBtn), REQUIRED(teamBtn), REQUIRED(globalBtn), REQUIRED(localBtn),
       REQUIRED(ladderSelectObj), REQUIRED(playerSelectObj), REQUIRED(teamSelectObj), REQUIRED(globalSelectObj),
       REQUIRED(localSelectObj), REQUIRED(ladderContent), REQUIRED(playerContent), REQUIRED(teamContent),
       REQUIRED(connectionLostObj), REQUIRED(ladderList), REQUIRED(playerList), REQUIRED(teamList),
       OPTIONAL(ladderTopBtn), OPTIONAL(ladderBottomBtn), OPTIONAL(playerTopBtn), OPTIONAL(playerBottomBtn),
       OPTIONAL(teamTopBtn), OPTIONAL(teamBottomBtn), OPTIONAL(ladderCdObj), OPTIONAL(ladderBottomObj),
       OPTIONAL(ladderInfoObj),
       LEFT_OUT(gMRoot, "only the test build's debug button would hang from it, and the shipped game shows none"),
       REQUIRED(ladderCdTime), OPTIONAL(ladderFinishedTxt), OPTIONAL(ladderClaimBtnTxt), OPTIONAL(ladderClaimBtn),
       REQUIRED(myLadderRankItem), OPTIONAL(ladderRewardTip), REQUIRED(unlockTip));

namespace {

// Built on the first call and shared after that, so OnStart and OnDestroy lock and unlock the same
// six paths. The names count from 1: index 0 ends in 1.
const std::array<std::string, 6>& RewardBoxIcons() {
    static const std::array<std::string, 6> icons = [] {
        std::array<std::string, 6> paths;
        for (size_t i = 0; i < paths.size(); ++i)
            paths[i] = "Assets/Res/Textures/NotAtlas/RewardBox_Icon/Icon_RewardBox" + std::to_string(i + 1);
        return paths;
    }();
    return icons;
}

}

// Rises evenly from 184 at a height of 1920 to 220 at 2300, and is held at those values outside. A
// height of 2110 lies halfway: 190 / 380 * 36 + 184 = 202.
float RankAlert::BottomInset(float h) {
    if (h >= 2300) return 220;
    if (h <= 1920) return 184;
    return (h - 1920) / (2300 - 1920) * 36 + 184;
}

void RankAlert::OnCreate() {
    BaseAlert::OnCreate();
    if (myLadderRankItem) myLadderRankItem->SetRankAlert(this);
}

void RankAlert::OnStart() {
    BaseAlert::OnStart();
    // Without a home screen the page closes before it adds an observer or locks an asset.
    if (!MainScene::Instance()) return OnCloseBtn();
    _isLadderFillData = false;
    _ladderScrollRect = ladderList->GetScrollRect();
    if (_ladderScrollRect) {
        _ladderScrollH = int(_ladderScrollRect->Viewport()->Size().y);
        _ladderScrollRect->OnValueChanged({this, [this](Vec2) { SetMyLadderItemPos(); }});
    }
    MainScene::CheckCurMaxLv();
    if (closeBtn) closeBtn->OnClick({this, &RankAlert::OnCloseBtn});
    ladderBtn->OnClick({this, &RankAlert::OnLadderTabClick});
    playerBtn->OnClick({this, &RankAlert::OnPlayerTabClick});
    teamBtn->OnClick({this, &RankAlert::OnTeamTabClick});
    globalBtn->OnClick({this, &RankAlert::OnGlobalBtnClick});
    localBtn->OnClick({this, &RankAlert::OnLocalBtnClick});
    if (ladderClaimBtn) ladderClaimBtn->OnClick({this, &RankAlert::OnLadderClaimBtnClick});
    ObserverMgr::addObserver("Team_JoinOrLeave", Callback<>(this, &RankAlert::OnJoinOrLeaveTeamSuccess));
    ObserverMgr::addObserver("Team_MemberDataToRank", Callback<>(this, &RankAlert::OnTeamMemberDataToRank));
    ObserverMgr::addObserver("PlayerAvatar_Change", Callback<>(this, &RankAlert::OnRefreshProfile));
    ObserverMgr::addObserver("LanguageChange", Callback<>(this, &RankAlert::OnLanguageChange));
    ObserverMgr::addObserver("Iap_PurchaseRemoveAds", Callback<>(this, &RankAlert::OnRemoveAds));
    // The icons stay locked for as long as the page lives; OnDestroy makes the matching calls with
    // false.
    for (const std::string& icon : RewardBoxIcons()) ResU::LockAsset(icon, true);
    SetUIPosition();
    InitView(false);
    // The flag is cleared as it is read, so a showing asked for before the start is carried out
    // once, after the layout and the first view are ready.
    if (std::exchange(_isShowInMain, false)) ShowInMain(true);
}

void RankAlert::OnDestroy() {
    if (_ladderScrollRect) _ladderScrollRect->onValueChanged.Clear();
    // Each removal names the same object and method as its addObserver in OnStart. An observer
    // added there needs its line here, or it would be left pointing at a destroyed page.
    ObserverMgr::RemoveObserver("Team_JoinOrLeave", Callback<>(this, &RankAlert::OnJoinOrLeaveTeamSuccess));
    ObserverMgr::RemoveObserver("Team_MemberDataToRank", Callback<>(this, &RankAlert::OnTeamMemberDataToRank));
    ObserverMgr::RemoveObserver("PlayerAvatar_Change", Callback<>(this, &RankAlert::OnRefreshProfile));
    ObserverMgr::RemoveObserver("LanguageChange", Callback<>(this, &RankAlert::OnLanguageChange));
    ObserverMgr::RemoveObserver("Iap_PurchaseRemoveAds", Callback<>(this, &RankAlert::OnRemoveAds));
    for (const std::string& icon : RewardBoxIcons()) ResU::LockAsset(icon, false);
    BaseAlert::OnDestroy();
}

// Widened from the template's widths at each layout, so that a window dragged to another shape is laid out afresh.
void RankAlert::SetUIPosition() {
    const float scale = node->LocalScale().x;
    // The order matters: a node's place here is also its slot in _templateWidths.
    const std::array<Ref<Node>, 5> wide{content, topContent, bgRect, ladderBottomObj, ladderList->node};
    // Kept on the first pass only. Later passes would read widths that are already widened and
    // divide them by the scale again.
    if (!_templateWidths) {
        _templateWidths.emplace();
        for (size_t i = 0; i < wide.size(); ++i) (*_templateWidths)[i] = wide[i] ? wide[i]->SizeDelta().x : 0;
    }
    // A template width of 1080 at a scale of 0.9 becomes 1200, which covers 1080 again once
    // scaled. A scale of 0 would divide by zero, so the widths are then left alone.
    if (scale > 0)
        for (size_t i = 0; i < wide.size(); ++i)
            if (wide[i]) wide[i]->SetSizeDelta({(*_templateWidths)[i] / scale, wide[i]->SizeDelta().y});
    _laidOutFor = Display::Size();
    UpdateUILayout();
}

void RankAlert::FollowScreenShape() {
    if (_laidOutFor != Display::Size()) SetUIPosition();
}

void RankAlert::UpdateUILayout() {
    // The exchange is false only on the first pass, which keeps the untouched offsets. The notch
    // is always taken from these: a top of −100 with a notch of 60 gives −160 however often this
    // runs.
    if (!std::exchange(_isOffsetCached, true)) {
        _contentOffsetMax = content->OffsetMax();
        if (topContent) _topContentAnchoredPos = topContent->AnchoredPosition();
    }
    const float inset = BottomInset(float(ScreenU::ds_height()));
    const int notch = ScreenU::GetNotchHeight();
    if (notch > 0 && topContent) topContent->SetAnchoredPosition(_topContentAnchoredPos - Vec2(0, float(notch)));
    content->SetOffsetMax({_contentOffsetMax.x, _contentOffsetMax.y - float(std::max(notch, 0))});
    // The bottom edge is worked out in full each time from the screen height and the banner's
    // rise, with nothing carried over from the last pass.
    content->SetOffsetMin({content->OffsetMin().x, inset + ScreenU::TabBarBannerRise(*content->Parent())});
    if (const Ref<LadderInfo> panel = TierPanel()) panel->UpdateUILayout();
}

// Gives an empty Ref when the page has no such panel, so callers test the result.
Ref<LadderInfo> RankAlert::TierPanel() const {
    return ladderInfoObj ? ladderInfoObj->GetComponent<LadderInfo>() : Ref<LadderInfo>();
}

// ---- drags and observers ----

void RankAlert::BeginDragLadderList() {
    if (const Ref<ScrollView> scroll = ladderList->GetScrollRect()) scroll->SetInertia(true);
    ladderList->ResetAll();
}
void RankAlert::BeginDragPlayerList() {
    if (const Ref<ScrollView> scroll = playerList->GetScrollRect()) scroll->SetInertia(true);
    playerList->ResetAll();
}
void RankAlert::BeginDragTeamList() {
    if (const Ref<ScrollView> scroll = teamList->GetScrollRect()) scroll->SetInertia(true);
    teamList->ResetAll();
}

void RankAlert::OnJoinOrLeaveTeamSuccess() { teamList->Refresh(); }

void RankAlert::OnTeamMemberDataToRank() {
    if (IsDestroyed() || curSelectIdx != Players) return;
    // The other board is recorded before the current one is asked for again, so the call finds a
    // state that differs from the board it is to show.
    if (lastShowUserState == Local) {
        lastShowUserState = Global;
        ShowLocalUserRank(nullptr, false, true);
    } else {
        lastShowUserState = Local;
        ShowGlobalUserRank(nullptr, false, true);
    }
}

void RankAlert::OnRefreshProfile() {
    ladderList->Refresh();
    // The player's own row is drawn again only once its data has arrived.
    if (myLadderRankItem && _myLadderRankData) myLadderRankItem->SetData(*_myLadderRankData, _myLadderIdx, true);
}

void RankAlert::OnLanguageChange() {
    if (const Ref<LadderInfo> panel = TierPanel()) panel->RefreshLanguage();
    OnRefreshProfile();
}

// The bottom edge includes the banner's rise, so the page is laid out again when the ads go.
void RankAlert::OnRemoveAds() { UpdateUILayout(); }

// ---- waiting for a board ----

void RankAlert::SetTimeOut() {
    // On the ladder tab the list counts as unfilled from the moment a new request begins.
    if (curSelectIdx == Ladder) _isLadderFillData = false;
    isGetRankInfoSuccess = false;
    // The earlier timer goes first, so a request made in quick succession is not timed out by the
    // one before it.
    timeOutCall.Cancel();
    timeOutCall = DelayedCall(kTimeOutSeconds, {this, &RankAlert::GetRankInfoTimeout});
}

void RankAlert::GetRankInfoSuccess() {
    isGetRankInfoSuccess = true;
    timeOutCall.Cancel();
}

void RankAlert::GetRankInfoTimeout() {
    // The flag is a second guard beside the cancelled call: a board that has arrived is not
    // replaced by the connection-lost view.
    if (!isGetRankInfoSuccess) ShowTimeOut();
}

void RankAlert::ShowTimeOut() {
    // Hides all three boards, whichever tab was waiting. Code that shows a board afterwards has to
    // switch its content on and connectionLostObj off.
    for (const Ref<Node>& each : {ladderContent, playerContent, teamContent}) each->SetActive(false);
    connectionLostObj->SetActive(true);
    HideLoading();
    for (const Ref<ButtonEx>& each : {playerTopBtn, playerBottomBtn, teamTopBtn, teamBottomBtn})
        if (each) each->node->SetActive(false);
}

void RankAlert::ShowLoading() {
    _isShowLoading = true;
    CheckLoading();
}

void RankAlert::HideLoading() {
    _isShowLoading = false;
    CheckLoading();
}

// The mark is the home screen's, spinning behind the tabs.
void RankAlert::CheckLoading() {
    // With no home screen there is nothing to draw the mark on, and only the flag changes.
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUILoading(_isShowLoading);
}
