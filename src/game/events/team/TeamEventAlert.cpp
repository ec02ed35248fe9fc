/*
 * Runs the frame and the member board that the team event windows share, from opening to closing.
 * Enabling the window hides the home UI and runs the event's check. A rebuild asks BeginRebuild
 * for the team record and goes on only if it gets one. FillMemberBoard then lays out the rows of
 * `board`, and PinOwnRow chooses between the player's row in the list and its pinned copy.
 * `isUpdated` keeps a rebuild from running twice, and the closing methods bring the home UI back.
 */
#include "game/events/team/TeamEventAlert.h"

#include "engine/scene/Delay.h"
#include "engine/scene/Template.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/team/TeamEventStartAlerts.h"
#include "game/events/team/TeamEventU.h"
#include "game/home/MainScene.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/ui/lists/VariableRingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(TeamEventAlert, REQUIRED(_content), REQUIRED(_midContent), REQUIRED(_rankRewardTxtTip), REQUIRED(_closeBtn),
       REQUIRED(_helpBtn), REQUIRED(_claimBtn), REQUIRED(_cdTime), REQUIRED(_txtFinished), REQUIRED(_txtClaim),
       REQUIRED(_goBottom), REQUIRED(_goLoading), OPTIONAL(_roleRoot), REQUIRED(_connectionLostObj));

// The name queued here must be the one that RoleTemplate() returns, because OnDestroy unloads by
// that.
void TeamEventAlert::PreLoadRole(ResQueue* queue, std::string_view roleTemplate) {
    ResQueueU::Preload<Template>(queue, std::string(roleTemplate));
}

void TeamEventAlert::OpenAfter(void (*preLoad)(ResQueue*), std::string_view key, int openAnimation,
                               int showBlackBgType) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    preLoad(queue.get());
    UIMgr::Instance()->ShowAlert(key,
                                 {.openAnimation = openAnimation, .showBlackBgType = showBlackBgType, .queue = queue});
}

void TeamEventAlert::ShowHomeUI(bool shown) {
    if (MainScene::Instance()) MainScene::Instance()->ShowMainUI(shown, false);
}

void TeamEventAlert::ShowRewardWindow(RewardConfigSet reward, ActivityType type, int showBlackBgType,
                                      Callback<> onOpened, Callback<> loadFailed) {
    UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
        FlyRewardCollectActivity::kKey, Unowned([reward, type, onOpened](Ref<FlyRewardCollectActivity> window) {
            // A null window ends the call without `onOpened`; a failed load is reported through
            // `loadFailed` instead.
            if (!window) return;
            window->ShowRewardLayer(reward, type, true, {}, false);
            onOpened();
        }),
        {.openAnimation = 0,
         .showBlackBgType = showBlackBgType,
         .loadFailed = Unowned([loadFailed](const std::string&) { loadFailed(); })});
}

void TeamEventAlert::OnEnable() {
    BaseAlert::OnEnable();
    ShowHomeUI(false);
    CheckEvent(false);
    ObserverMgr::notifyObserver("MainSceneUI_PopActivityAlert", true);
}

void TeamEventAlert::OnDisable() {
    BaseAlert::OnDisable();
    // The home UI is not restored here; the closing methods do that, so merely disabling the
    // window leaves it hidden.
    ObserverMgr::notifyObserver("MainSceneUI_PopActivityAlert", false);
}

void TeamEventAlert::OnDestroy() {
    for (const Ref<ButtonEx>& button : {_closeBtn, _helpBtn, _claimBtn})
        if (button) button->onClick.Clear();
    ResU::UnloadAsset(RoleTemplate());
    BaseAlert::OnDestroy();
}

// Both offsets are added to the current ones, so a second call on the same window would shrink the
// content again.
void TeamEventAlert::PlaceContent() {
    // The banner's room, in the frame that scales a tablet's screen: the lists end above the banner on every screen.
    if (ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner() && _content->Parent())
        _content->SetOffsetMin(_content->OffsetMin() + Vec2(0, ScreenU::BannerRoom(170, *_content->Parent())));
    if (ScreenU::GetNotchHeight() > 0)
        _content->SetOffsetMax(_content->OffsetMax() - Vec2(0, float(ScreenU::GetNotchHeight())));
}

// An end time equal to now already counts as ended. `onEnd` is then dropped without being called,
// so the caller has to handle that case through `_isTimeEnd`.
void TeamEventAlert::StartCountdown(int64_t endTime, Callback<> onEnd) {
    _isTimeEnd = TimeU::Now() >= endTime;
    _cdTime->node->Parent()->SetActive(!_isTimeEnd);
    _txtFinished->node->SetActive(_isTimeEnd);
    if (!_isTimeEnd) _cdTime->SetEndTime(endTime, std::move(onEnd));
    _helpBtn->node->SetActive(!_isTimeEnd);
    _closeBtn->node->SetActive(!_isTimeEnd);
}

// Leaves the frame as StartCountdown does for an end time in the past. Hiding the close button
// also turns off OnEscape.
void TeamEventAlert::ShowEnded() {
    _isTimeEnd = true;
    _helpBtn->node->SetActive(false);
    _closeBtn->node->SetActive(false);
    _cdTime->node->Parent()->SetActive(false);
    _txtFinished->node->SetActive(true);
}

// Without `isForce`, an UpdateUI that starts with BeginRebuild stops there once the boards have
// been built.
void TeamEventAlert::UpdateUI_Local(bool isForce) {
    if (isForce) isUpdated = false;
    UpdateUI();
}

const TeamData* TeamEventAlert::BeginRebuild(std::initializer_list<Node*> pinnedRows) {
    _goLoading->SetActive(false);
    if (isUpdated || IsDestroyed()) return nullptr;
    // Set before the record is looked up, so a missing record counts as a finished rebuild too;
    // another try needs UpdateUI_Local(true).
    isUpdated = true;
    const TeamData* team = FirebaseDbMgr::myTeamData();
    _hasData = team != nullptr;
    // Pinned rows start hidden, and PinOwnRow decides afresh whether they show.
    for (Node* row : pinnedRows)
        if (row) row->SetActive(false);
    if (!team) {
        ShowNoData();
        return nullptr;
    }
    _connectionLostObj->SetActive(false);
    return team;
}

void TeamEventAlert::ShowNoData() {
    _connectionLostObj->SetActive(true);
    // Help and close come back even after the end has hidden them, so that the window can still be
    // left without data.
    _helpBtn->node->SetActive(true);
    _closeBtn->node->SetActive(true);
}

// The height is counted from `_midOffsetMin`, not from the current offset, so repeated calls don't
// add up: a stored 200 gives 500 each time.
void TeamEventAlert::RaiseMidContentLater() {
    Delay(node, 0.6f,
          {this, [this] { _midContent->SetOffsetMin({_midContent->OffsetMin().x, _midOffsetMin.y + 300}); }});
}

void TeamEventAlert::ShowRankTip(std::string_view textId, Ref<Node> rewardTran) {
    // One bubble serves all rows: a click while it shows only hides it, even if the click came
    // from another row.
    if (_rankRewardTxtTip->isOnShow) return _rankRewardTxtTip->Hide(false);
    _rankRewardTxtTip->Init(std::string(textId), DirectionType::RightUp, {});
    _rankRewardTxtTip->SetWorldPosition(rewardTran->Position() + Vec3(0, 0.6f, 0));
    _rankRewardTxtTip->Show(rewardTran);
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
}

void TeamEventAlert::OnRankRewardClick(Ref<Node> rewardTran) { ShowRankTip(MemberRewardText(), rewardTran); }

// The result points into `board.rows` and is good only until the rows change. It is null when the
// player is not among them.
const TeamEventMemberData* TeamEventAlert::Mine() const {
    for (const TeamEventMemberData& row : board.rows)
        if (TeamEventU::IsOwnId(row._memberData.id)) return &row;
    return nullptr;
}

void TeamEventAlert::FillMemberBoard(Ref<VariableRingList> list, Ref<ScrollView> scroll, Ref<TeamMemberCell> ownRow,
                                     int enterAnim) {
    if (scroll) {
        scroll->SetEnabled(false);
        Delay(node, 0.6f, {this, [scroll] {
                               if (scroll) scroll->SetEnabled(true);
                           }});
    }
    list->SetCellBinder({this, [this, enterAnim](Ref<RingCell> cell, int index) {
                             const Ref<TeamMemberCell> row = cell.As<TeamMemberCell>();
                             if (!row || index < 0 || index >= int(board.rows.size())) return;
                             // Cells get a pointer to the window's own rows, not a copy, so after
                             // a change of `board` the list has to be filled again.
                             row->MemberDataList = &board.rows;
                             row->playEnterAnim = enterAnim;
                             row->flag1 = board.flag1;
                             row->flag2 = board.flag2;
                             row->OnRankRewardBtnCallback = {this, &TeamEventAlert::OnRankRewardClick};
                             row->Refresh();
                         }});
    // Rows at `flag1` and `flag2` are taller by one tip. With flags 3 and 7, rows 3 and 7 get the
    // extra height; with both at 3, row 3 still gets it once.
    list->SetItemSizeProvider({this, [this](int index) {
                                   const bool tip = index >= 0 && index < int(board.rows.size()) &&
                                                    (index == board.flag1 || index == board.flag2);
                                   return Vec2(1080,
                                               tip ? TeamMemberBoard::ITEM_HEIGHT + TeamMemberBoard::ITEM_TIP_HEIGHT
                                                   : TeamMemberBoard::ITEM_HEIGHT);
                               }});
    list->SetDataCount(int(board.rows.size()));
    ownRow->MemberDataList = &board.rows;
    ownRow->flag1 = board.flag1;
    ownRow->flag2 = board.flag2;
    // Without a row of the player's own the pinned row keeps its old content; PinOwnRow hides it
    // in that case.
    if (const TeamEventMemberData* mine = Mine()) ownRow->SetData(*mine, mine->_rankIdx);
}

void TeamEventAlert::PinOwnRow(Ref<VariableRingList> list, Ref<ScrollView> scroll, Ref<TeamMemberCell> ownRow,
                               bool filled, float scrollH, bool* firstShown, bool dragged) {
    const TeamEventMemberData* mine = Mine();
    if (!mine || !scroll) {
        ownRow->node->SetActive(false);
        return;
    }
    const float curY = scroll->Content()->AnchoredPosition().y;
    const bool pinned =
        filled && TeamMemberBoard::NeedShowMyItem(mine->_rankIdx, curY, scrollH, board.flag1, board.flag2) == 1;
    // Has to be worked out before the next line, which would make the row active and the test
    // false. A null `firstShown` means no slide-in.
    const bool slideIn = firstShown && pinned && !ownRow->node->ActiveSelf() && !*firstShown;
    ownRow->node->SetActive(pinned);
    // The list's row hides its content while the pinned copy shows, so the player doesn't appear
    // twice.
    if (const Ref<RingCell> cell = list->GetVisibleCell(mine->_rankIdx))
        if (const Ref<TeamMemberCell> row = cell.As<TeamMemberCell>()) row->goRoot->SetActive(!pinned);
    if (slideIn) {
        *firstShown = true;
        // A first appearance during a drag uses up the slide-in without playing it.
        if (!dragged) ownRow->ShowEntryAni(8);
    }
}

// Escape works only while the close button is showing, so it does nothing once the countdown has
// ended.
void TeamEventAlert::OnEscape() {
    if (_closeBtn->node->ActiveSelf()) OnCloseBtn();
}

void TeamEventAlert::PreClose() {
    ShowHomeUI(true);
    BaseAlert::PreClose();
}

// Closed through the window manager, so that the pop-up queue hears the close and goes on.
void TeamEventAlert::CloseView() {
    ShowHomeUI(true);
    isNextAutoPop = true;
    // Naming the base class goes past an OnCloseBtn of the derived window, which can therefore
    // call CloseView without looping.
    BaseAlert::OnCloseBtn();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(activityType()));
}

// Unlike CloseView, this leaves `isNextAutoPop` as it is.
void TeamEventAlert::CloseView_KeepBlackBg() {
    ShowHomeUI(true);
    OnCloseBtn_KeepBlackBg();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(activityType()));
}

void TeamEventAlert::HandOverToRewardWindow() {
    ShowHomeUI(true);
    node->SetActive(false);
    // This delay is not tied to the node, which has just been switched off. The window is tested
    // again because it may be gone by then.
    Delay(0.01f, Unowned([window = Ref<TeamEventAlert>(this)] {
              if (window) window->CloseView_KeepBlackBg();
          }));
}

// `startKey` must name a TeamEventStartAlert window, as ShowHTP is called on it once it opens.
void TeamEventAlert::OpenHowToPlay(std::string_view startKey) {
    OnCloseBtn_KeepBlackBg();
    UIMgr::Instance()->ShowAlert<TeamEventStartAlert>(startKey, Unowned([](Ref<TeamEventStartAlert> start) {
                                                          if (start) start->ShowHTP();
                                                      }),
                                                      {.openAnimation = 1, .showBlackBgType = 0});
}
