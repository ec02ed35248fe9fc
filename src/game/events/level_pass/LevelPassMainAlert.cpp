/*
 * Draws the level pass's leaderboard window, in a running and a finished view, and pays the
 * place's prize when the season is claimed. InitView sets the look, has the collect bar show its
 * milestones, then draws the standings or first loads the final ones. UpdateUI sorts and fills the
 * list, after which UpdateFinish picks the view and the prize and SetMyItemPos pins the player's
 * row. The flag isUpdated holds it to one drawing, so code that wants a fresh one clears it first.
 * Close and claim share OnCloseBtn, where CheckFinish decides by the view on show.
 */
#include "game/events/level_pass/LevelPassMainAlert.h"

#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/config/EventTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ItemU.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/display/ChangeSprite.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardBadge.h"
#include "game/events/level_pass/LevelPassCollectBar.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/level_pass/LevelPassWindows.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(LevelPassRankCell, REQUIRED(goBg1), REQUIRED(goBg2), REQUIRED(goRoot), REQUIRED(csIcon), REQUIRED(txtID),
       REQUIRED(rankTxt), REQUIRED(userAvatar), OPTIONAL(cardBadge), REQUIRED(userName), REQUIRED(rankReward),
       REQUIRED(bgClickBtn), OPTIONAL(profileBtn), REQUIRED(keyBg), REQUIRED(keyNumBg), REQUIRED(keyIcon),
       OPTIONAL(opPanel), OPTIONAL(opArrowUp), OPTIONAL(opArrowDown), OPTIONAL(playEnterAnim));
FIELDS(LevelPassMainAlert, REQUIRED(_bg), REQUIRED(_topFinishedBgs), REQUIRED(_finishedTableLight),
       REQUIRED(_finishedTableLight_1), OPTIONAL(_finishedTableStar), REQUIRED(_finishedRankInfo), REQUIRED(_noReward),
       REQUIRED(_keyEffObj), REQUIRED(_titleBg), REQUIRED(_topKeyImg), REQUIRED(_rankKeyImg), REQUIRED(_topTableImg),
       REQUIRED(_topBg), REQUIRED(_topBarBg), REQUIRED(_topFinishedBg), REQUIRED(_bottomBg), REQUIRED(_rankTxt),
       REQUIRED(_titleTxt), REQUIRED(_claimTxt), REQUIRED(_rankRewad), REQUIRED(_noRewardObj), OPTIONAL(_noPlaceTxt),
       REQUIRED(_finishedTxt), REQUIRED(_closeBtn), REQUIRED(_helpBtn), REQUIRED(_claimBtn), REQUIRED(_cdTime),
       REQUIRED(_content), REQUIRED(_centerContent), REQUIRED(_bottomContent), REQUIRED(_topNormalObj),
       REQUIRED(_topBarObj), REQUIRED(_topFinishedObj), REQUIRED(_topFinishedRewardObj), OPTIONAL(_topBtns),
       REQUIRED(_rankList), REQUIRED(_myRankItem), REQUIRED(_collectBar), REQUIRED(_loadingObj),
       OPTIONAL(_bottomLineObj), REQUIRED(_mask));

namespace {

constexpr std::string_view kRewardWidgetPath = "Assets/Res/Prefabs/UI/MainScene/Reward/SingleRewardPrefab";
constexpr int kMaxStored = 5;

ActivityInfo Pass() { return PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelPass2); }

// The window's look by the pass's state: 1 up to stage 1, 2 and 3 for the later stages; none above the stored ones.
int ThemeOf(int state) {
    if (state > kMaxStored) return 0;
    // State 3 gives 1, state 4 gives 2 and state 5 gives 3. ShowStateView takes one off to index
    // its lists of three, so a result outside 0 to 3 would break it.
    return state <= 3 ? 1 : state - 2;
}

// The art of a key level from 1.
int KeyArtOf(int keys) { return std::clamp(ActivityMgr::GetLevelPassLv(keys) + 1, 1, 3); }

// A reward text without entries leaves the cell untouched, so callers hide the cell first and let
// this turn it on.
void ShowFirstEntry(const Ref<SingleReward>& cell, const std::string& reward) {
    const RewardConfigSet set = RewardConfigSet::ParseStr(reward);
    if (set.rewardConfigList.empty()) return;
    cell->node->SetActive(true);
    cell->SetData(set.rewardConfigList.front(), SingleRewardType::LevelPass, {}, 0, true);
}

}

// ---- a row ----

void LevelPassRankCell::OnStart() {
    if (opArrowDown) opArrowDown->SetAnchoredPosition({-0.8f, -140});
    if (profileBtn) {
        profileBtn->node->SetAnchoredPosition({68, 10});
        profileBtn->OnClick({this, &LevelPassRankCell::OnProfileBtnClick});
    }
    bgClickBtn->SetPressScale(0.98f);
    // The button holds this cell from here on, until OnDestroy clears the reference.
    bgClickBtn->clickAni = Ref<IClickEx>(this);
}

void LevelPassRankCell::OnDestroy() {
    if (bgClickBtn) bgClickBtn->clickAni = nullptr;
    if (profileBtn) profileBtn->onClick.Remove({this, &LevelPassRankCell::OnProfileBtnClick});
    RingCell::OnDestroy();
}

void LevelPassRankCell::Refresh() {
    const int index = ScrollDataIndex();
    const std::vector<LevelPassRankData>& rows = FirebaseDbMgr::myLevelPassRankList();
    // An index outside the present standings leaves the row as it was last drawn.
    if (index < 0 || index >= int(rows.size())) return;
    SetData(rows.at(size_t(index)), index, 0);
    // UpdateUI marks a row with 1 as the list asks for it; turning that into 2 here makes the row
    // slide in once, and later refreshes redraw it in place.
    if (playEnterAnim == 1) {
        playEnterAnim = 2;
        ShowEntryAni(index);
    }
}

void LevelPassRankCell::ResetState() {
    RingCell::ResetState();
    // A row that is reset and used for another player must not keep the popup opened for the one
    // before.
    if (opPanel) opPanel->SetActive(false);
}

void LevelPassRankCell::SetData(const LevelPassRankData& vo, int index, int showState) {
    // SetMyItemPos hides the root of the player's own row while the pinned copy stands in for it.
    // A cell reused for another place has to be turned on again here, or it would leave a gap in
    // the list.
    if (goRoot && !goRoot->ActiveSelf()) goRoot->SetActive(true);
    // Until the group's standings were read, or in the game alone a group nobody else joined, the list holds the player
    // alone, with no place drawn: their row shows "-", with no medal and no prize.
    const int place = FirebaseDbMgr::IsLevelPassPlaceDrawn() ? index : -1;
    const bool medal = place >= 0 && place < 3;
    csIcon->node->SetActive(medal);
    txtID->node->SetActive(!medal);
    if (medal)
        csIcon->ChangeImageToIndex(place, true);
    else
        txtID->SetTextStr(place < 0 ? "-" : NumberU::GetHumenReadStr(place + 1));

    // Hidden first, because a reused cell may still show the prize of the place it had before. A
    // place of -1 or one past the reward rows gets no row from RewardOfPlace, so the cell then
    // stays hidden.
    rankReward->node->SetActive(false);
    if (const LevelPassRewardVo* row = LevelPassMainAlert::RewardOfPlace(place); row && !row->Reward.empty()) {
        ShowFirstEntry(rankReward, row->Reward);
        rankReward->node->SetLocalScale(medal ? 0.58f : 0.55f);
        rankReward->node->SetAnchoredPosition(medal ? Vec2(0, 0) : Vec2(0, -14));
    }

    const LevelPassData& pass = PlayerData::GetLevelPassData();
    // The player's own row is known by its leaderboard id and is drawn from the save on this
    // device, not from the standings that were read, so a new name, avatar or key count shows
    // without another load. The shown values are kept in fields for OnProfileBtnClick.
    isMe = vo.u == pass.RankId;
    shownId = vo.i;
    shownName = isMe ? PlayerData::NameStr() : vo.n;
    shownHead = isMe ? PlayerData::HeadIconId() : vo.h;
    shownBorder = isMe ? PlayerData::HeadBorderId() : vo.b;
    shownStyle = isMe ? PlayerData::NameStyleId() : vo.s;
    shownBadge = isMe ? PlayerData::BadgeId() : vo.z;
    shownKeys = isMe ? pass.KeyCount : vo.k;
    const int region = isMe ? PlayerData::GetLadderData().LadderLastRegionId : vo.r;

    userAvatar->Init(shownHead, shownBorder, 0, -99);
    userName->SetTextFontSize(55, true, 5, 55);
    userName->Init(shownStyle, shownName);
    rankTxt->SetTextStr(NumberU::GetHumenReadStr(shownKeys));
    if (cardBadge) {
        const bool badge = ItemU::IsCanShowBadge(shownBadge);
        cardBadge->node->SetActive(badge);
        if (badge) cardBadge->Refresh(shownBadge, region, true, {});
    }

    // The player's own background belongs to showState 0; with another value their row looks like
    // the others.
    const bool ownBg = showState == 0 && isMe;
    goBg1->SetActive(!ownBg);
    goBg2->SetActive(ownBg);
    keyBg->node->SetSizeDelta(ownBg ? Vec2(168, 197) : Vec2(168, 183));

    // KeyArtOf keeps this within 1 to 3, so k - 1 is a valid index for the outline colours below.
    const int k = KeyArtOf(shownKeys);
    const std::string level = std::to_string(k);
    ResU::LoadSpriteFromAtlas(keyBg, "Team", "RankKeyBg" + level);
    ResU::LoadSpriteFromAtlas(keyNumBg, "Team", "ProfileKeyBg" + level);
    ResU::LoadSpriteFromAtlas(keyIcon, "PlayerInfo", "LevelPassKey" + level, {}, true);
    rankTxt->SetDefaultOutlineColorType(QVConst::LevelPassTxtOutlineColors.at(size_t(k - 1)));

    const int stage = std::clamp(ActivityMgr::GetLevelPassState() - 2, 1, 3);
    // Another player's background follows that player's key level, while the player's own follows
    // the stage the pass is in. In state 4 the stage is 2, so the own row takes background 2 and a
    // rival whose k is 1 takes background 1. A showState of 2 takes the look one after the stage.
    const int m = showState == 2 ? stage + 1 : (isMe ? stage : k);
    const Ref<Image> bg1 = goBg1->GetComponent<Image>();
    const Ref<Image> bg2 = goBg2->GetComponent<Image>();
    if (bg1) ResU::LoadSpriteFromAtlas(bg1, "LevelPass_remote", "RankItemBg" + std::to_string(m));
    if (bg2) ResU::LoadSpriteFromAtlas(bg2, "LevelPass_remote", "RankItemBgSelf" + std::to_string(m));
}

void LevelPassRankCell::ShowEntryAni(int index) { SlideRowIn(goRoot, index, leftPos); }

void LevelPassRankCell::OnPointerClick(const PointerEvent&) {
    if (!opPanel) return;
    if (opPanel->ActiveSelf()) return CloseRowPopup(opPanel);
    // Near the bottom of the list's view the panel opens above the row, else below it; the row comes to the front so
    // that the rows after it do not cover its panel.
    OpenRowPopup(opPanel, opArrowUp, opArrowDown, {{0.5f, -0.16f}, {0.5f, 1.2f}, {-346, 65}, {-346, -48}});
}

void LevelPassRankCell::OnUpdate() {
    if (!opPanel || !opPanel->ActiveSelf() || !Input::PointerPressed()) return;
    const Ref<Node> selected = Pointer::Selected();
    // A press on the row itself is left to OnPointerClick: if the panel were closed here first,
    // that click would find it closed and open it again. The profile button closes the panel in
    // its own handler.
    if (selected && (selected == bgClickBtn->node || (profileBtn && selected == profileBtn->node))) return;
    opPanel->SetActive(false);
}

void LevelPassRankCell::OnProfileBtnClick() {
    AudioMgr::PlaySound("MainScene/Click_Card");
    if (opPanel) opPanel->SetActive(false);
    if (isMe) return PlayerProfileAlert::Show(1, 1);
    // A row of the standings brings name, avatar, border, style, badge and keys. Level, team and
    // first wins are not part of it and go in as -1 or empty.
    PlayerProfileAlert::Show({.playerId = shownId,
                              .playerName = shownName,
                              .headIconId = shownHead,
                              .boardId = shownBorder,
                              .nameStyleId = shownStyle,
                              .badgeId = shownBadge,
                              .lv = -1,
                              .teamId = -1,
                              .teamName = "",
                              .teamBadge = -1,
                              .key = shownKeys,
                              .isTeamDataChange = true,
                              .hasPlayerData = true,
                              .firstWinCount = -1});
}

// ---- the leaderboard ----

ActivityType LevelPassMainAlert::activityType() const { return ActivityType::LevelPass2; }

// The index counts from 0, so 0 is first place. The row is borrowed from the reward list and is
// not the caller's to free; null means that the place has no prize.
const LevelPassRewardVo* LevelPassMainAlert::RewardOfPlace(int index) {
    const std::vector<const LevelPassRewardVo*>& rows = ActivityMgr::LevelPassRankRewards();
    return index >= 0 && index < int(rows.size()) ? rows.at(size_t(index)) : nullptr;
}

void LevelPassMainAlert::OnEnable() {
    BaseAlert::OnEnable();
    // The home screen's interface stays hidden while this window is up; PreClose brings it back.
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(false, false);
    _closeBtn->OnClick({this, &LevelPassMainAlert::OnCloseBtn});
    _helpBtn->OnClick({this, &LevelPassMainAlert::OnHelpBtnClick});
    _claimBtn->OnClick({this, &LevelPassMainAlert::OnCloseBtn});
}

void LevelPassMainAlert::OnDisable() {
    _closeBtn->onClick.Remove({this, &LevelPassMainAlert::OnCloseBtn});
    _helpBtn->onClick.Remove({this, &LevelPassMainAlert::OnHelpBtnClick});
    _claimBtn->onClick.Remove({this, &LevelPassMainAlert::OnCloseBtn});
    BaseAlert::OnDisable();
}

void LevelPassMainAlert::OnStart() {
    BaseAlert::OnStart();
    // The layout comes before InitView, which measures the list's height and would otherwise take
    // it from sizes about to change.
    SetUIPosition();
    InitView();
    EventMgr::RuvEvent2("Quillpeak", "Show", "");
}

void LevelPassMainAlert::SetUIPosition() {
    if (const int notch = ScreenU::GetNotchHeight(); notch > 0 && _topBtns)
        _topBtns->SetAnchoredPosition({0, -float(notch)});
    const float s = rootObj ? rootObj->LocalScale().x : 1;
    // The window may be scaled to fit the screen, and these parts are widened to make up for it:
    // at a scale of 0.8 a width of 1000 becomes 1250, which is drawn 1000 wide again. A scale of 0
    // or 1 is left alone.
    if (s > 0 && s != 1)
        for (const Ref<Node>& wide : {_bottomContent, _topBarObj, _topFinishedRewardObj})
            wide->SetSizeDelta({wide->SizeDelta().x / s, wide->SizeDelta().y});
    const Ref<ADMgr> ads = ADMgr::Instance();
    // The room on the design screen; a fitter that shrinks the window leaves the banner its height.
    if (ads && ads->isCanShowBanner()) ScreenU::RaiseOverBanner(*_content, 170);
}

void LevelPassMainAlert::InitView() {
    ShowStateView();
    // The mask goes off before the bar is set up, since the bar is handed it to block taps while
    // it fills; the other way round would take the block away again.
    _mask->SetActive(false);
    _collectBar->SetData(_mask);
    if (const Ref<ScrollView> scroll = _rankList->GetScrollRect()) {
        scrollH = int(scroll->node->Size().y);
        scroll->onBeginDrag.Add({this, &LevelPassMainAlert::OnListDragBegin});
        scroll->OnValueChanged({this, [this](Vec2) { SetMyItemPos(); }});
    }
    const int64_t end = Pass().EndTime;
    isFinished = TimeU::Now() >= end;
    _cdTime->node->Parent()->SetActive(!isFinished);
    _finishedTxt->SetActive(isFinished);
    // The countdown runs in a season still open, and its end switches the window to the finished
    // state without reopening it.
    if (!isFinished) _cdTime->SetEndTime(end, {this, &LevelPassMainAlert::OnCountdownFinishCD});
    isFillData = false;
    if (DeviceU::IsNoInternet()) {
        isUpdated = false;
        UpdateUI();
        // Without internet the window is drawn from what the device holds. The tip comes up when
        // the season is over, or when LevelPassEntryAlert says so.
        if (isFinished || ActivityMgr::LevelPassEntryAlert())
            UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2015004"), 0, 250, 0);
        return;
    }
    // Standings read before the season's end are not the final ones. With an end of 1000, a load
    // at 990 is made again behind the loading view, while one at 1005 is drawn directly. If
    // nothing has been drawn after kFinalLoadPatience, UpdateUI_Timeout draws what there is.
    if (isFinished && ActivityMgr::LevelPassRankLoadDataTime < end) {
        ShowLoading();
        FirebaseDbMgr::LoadLevelPassRankDatabase(true);
        DelayedCall(kFinalLoadPatience, {this, &LevelPassMainAlert::UpdateUI_Timeout});
        return;
    }
    isUpdated = false;
    UpdateUI();
}

void LevelPassMainAlert::ShowStateView() {
    _curState = ActivityMgr::GetLevelPassState();
    _curLv = ActivityMgr::GetLevelPassCollectLv(-1);
    for (const Ref<Node>& glow : _keyEffObj) glow->SetActive(false);
    const int n = ThemeOf(_curState);
    // A state without a look ends here: the glows are off, and the art and texts stay as they
    // were.
    if (n < 1) return;
    const size_t at = size_t(n - 1);
    _keyEffObj.at(at)->SetActive(true);
    _titleTxt->SetOutlineColorType(QVConst::LevelPassTxtOutlineColors.at(at));
    _rankTxt->SetOutlineColorType(QVConst::LevelPassTxtOutlineColors.at(at));
    const std::string look = std::to_string(n);
    AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(_titleBg, "LevelPass_remote", "TitleBg" + look));
    ResU::LoadSpriteFromNotAtlas(_topKeyImg, "LevelPass_remote", "Key" + look, {}, true);
    AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(_rankKeyImg, "Activity_Icon", "Icon_Key" + look, {}, true));
    AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(_topTableImg, "LevelPass_remote", "Table" + look));
    AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(_topBg, "LevelPass_remote", "TopBg" + look));
    ResU::LoadSpriteFromAtlas(_topBarBg, "LevelPass_remote", "CenterBg" + look);
    ResU::LoadSpriteFromAtlas(_topFinishedBg, "LevelPass_remote", "CenterFinishedBg" + look);
    AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(_bottomBg, "LevelPass_remote", "BottomBg" + look));
    // These decorations come in one copy per look, and the copy of the current look alone stays
    // on. An empty slot is passed over.
    for (size_t i = 0; i < 3; ++i) {
        const bool on = i == at;
        for (const auto* set : {&_bg, &_topFinishedBgs, &_finishedTableLight, &_finishedTableLight_1,
                                &_finishedTableStar, &_finishedRankInfo, &_noReward})
            if (const Ref<Node>& part = set->at(i)) part->SetActive(on);
    }
}

void LevelPassMainAlert::RefreshView() {
    // Does something only while the root is hidden, as OnHelpBtnClick leaves it, so a call on a
    // visible window changes nothing.
    if (!rootObj || rootObj->ActiveSelf()) return;
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(false, false);
    rootObj->SetActive(true);
}

void LevelPassMainAlert::UpdateUI_Local(bool isForce) {
    if (isForce) isUpdated = false;
    UpdateUI();
}

void LevelPassMainAlert::UpdateUI_Timeout() {
    if (!isUpdated) UpdateUI();
}

void LevelPassMainAlert::OnCountdownFinishCD() {
    isFinished = true;
    _cdTime->node->Parent()->SetActive(false);
    _finishedTxt->SetActive(true);
    isUpdated = false;
    UpdateUI();
}

void LevelPassMainAlert::UpdateUI() {
    // This stands before the check so that an answer arriving after the timeout's drawing still
    // takes the loading sign away.
    HideLoading();
    if (isUpdated) return;
    isUpdated = true;
    if (IsDestroyed()) return;
    const LevelPassRankData* vo = FirebaseDbMgr::GetMyLevelPassRankData();
    const int count = int(FirebaseDbMgr::myLevelPassRankList().size());
    _myRankItem->node->SetActive(false);
    if (!vo || count == 0) return;
    // Scrolling is held for 0.6 seconds while the rows slide into place.
    _rankList->SetScrollRectEnable(false);
    DelayedCall(0.6f, {this, [this] { _rankList->SetScrollRectEnable(true); }});
    isListDrag = false;
    FirebaseDbMgr::SortLevelPassRank();
    // Read again because the sort can move the player's entry: the pointer taken before it may now
    // stand for someone else's row, with another rankIndex.
    vo = FirebaseDbMgr::GetMyLevelPassRankData();
    _rankList->Init(count,
                    {this,
                     [this](Ref<Node> row) -> Ref<RingCell> {
                         const Ref<LevelPassRankCell> cell = row->GetComponent<LevelPassRankCell>();
                         // Rows asked for before the first drag slide in; those that come into
                         // view through dragging appear in place.
                         if (cell) cell->playEnterAnim = isListDrag ? 0 : 1;
                         return cell;
                     }},
                    1);
    _myRankItem->playEnterAnim = 1;
    _myRankItem->SetData(*vo, vo->rankIndex, 0);
    // The order of these lines matters: SetMyItemPos keeps the pinned row hidden until isFillData
    // is set, and it uses the list height that UpdateFinish measures anew after switching the
    // view.
    isFillData = true;
    UpdateFinish();
    SetMyItemPos();
}

float LevelPassMainAlert::ListY() const {
    const Ref<ScrollView> scroll = _rankList->GetScrollRect();
    const Ref<Node> content = scroll ? scroll->Content() : Ref<Node>();
    return content ? content->AnchoredPosition().y : 0;
}

int LevelPassMainAlert::NeedShowMyItem(int myRankIndex, float curY) const {
    if (curY < float(myRankIndex) * kRowPitch - float(scrollH - kRowPitch) + 10) return 1;
    if (curY > float(myRankIndex) * ITEM_HEIGHT + 30) return 2;
    return -1;
}

// The pinned copy at the foot shows while the player's own row lies beneath the visible part of
// the list. It runs on every scroll, so the two swap as the row comes into view.
void LevelPassMainAlert::SetMyItemPos() {
    const LevelPassRankData* vo = FirebaseDbMgr::GetMyLevelPassRankData();
    if (!vo || FirebaseDbMgr::myLevelPassRankList().empty()) return _myRankItem->node->SetActive(false);
    const int i = vo->rankIndex;
    const float y = ListY();
    // The scroll offset from which the own row is fully in view. Were the pitch 200, the item
    // height 190 and the list 1000 high, row 10 would give 2000 - 800 + 10 = 1210: the pinned copy
    // shows at 1209 and the list's row at 1210. Row 0 gives -790, so at the top of the list
    // nothing is pinned.
    const float limit = float(i) * kRowPitch - (float(scrollH) - ITEM_HEIGHT - 10) + 10;
    const bool below = y < limit;
    const bool shown = below && isFillData;
    _myRankItem->node->SetActive(shown);
    // The flag is true once the pinned row has been shown, despite its name. It is spent on the
    // first showing even during a drag, in which case the row appears without its slide.
    if (shown && !std::exchange(isFirstShowMyItem, true) && !isListDrag) _myRankItem->ShowEntryAni(7);
    // The player's row is never seen twice.
    if (const Ref<RingCell> cell = _rankList->GetItemAt(i))
        if (const Ref<LevelPassRankCell> row = cell.As<LevelPassRankCell>(); row && row->goRoot)
            row->goRoot->SetActive(!below);
}

void LevelPassMainAlert::OnListDragBegin() {
    // Stays set until the next drawing and turns off the entrance slides meanwhile.
    isListDrag = true;
    _rankList->ResetAll();
}

void LevelPassMainAlert::UpdateFinish() {
    // Cleared before the early returns, so that a redraw which stops halfway leaves no prize from
    // the drawing before for CheckFinish to pay.
    myReward.reset();
    myVo = nullptr;
    finishRankIdx = -1;
    // A player without a leaderboard id has no place to show, and the view stays as it stands.
    if (PlayerData::GetLevelPassData().RankId.empty()) return;
    if (isFinished) {
        // Until the group's standings were read the list holds the player's own row alone, first of a group of one:
        // the finished view, and the claim with it, waits for them; the next load brings it.
        if (!FirebaseDbMgr::IsLevelPassPlaceKnown()) {
            // UpdateUI has marked the window as drawn by now; clearing the mark lets the next call
            // draw it again.
            isUpdated = false;
            return UpdateFinishShow(false);
        }
        const LevelPassRankData* vo = FirebaseDbMgr::GetMyLevelPassRankData();
        if (!vo) return;
        // A group read that holds nobody else ranks the player against no one: no place, no prize and no win
        // counted; the claim ends the season all the same.
        finishRankIdx = FirebaseDbMgr::IsLevelPassPlaceDrawn() ? vo->rankIndex : -1;
        _rankTxt->SetTextStr(finishRankIdx < 0 ? "-" : "#" + NumberU::GetHumenReadStr(finishRankIdx + 1));
        if (const LevelPassRewardVo* row = RewardOfPlace(finishRankIdx); row && !row->Reward.empty()) {
            // The prize and its row are set together, and CheckFinish pays when both are there.
            // The widget shows the first entry of the prize, while the claim grants the whole set.
            myReward = RewardConfigSet::ParseStr(row->Reward);
            myVo = row;
        }
        _noRewardObj->SetActive(!myReward);
        if (_noPlaceTxt) _noPlaceTxt->SetActive(finishRankIdx < 0);
        _rankRewad->node->SetActive(false);
        if (myVo) ShowFirstEntry(_rankRewad, myVo->Reward);
    }
    UpdateFinishShow(isFinished);
}

// Switches the window between its two views. The visibility of _topFinishedObj does more than
// show: CheckFinish takes it as the sign that the season can be claimed.
void LevelPassMainAlert::UpdateFinishShow(bool isFinish) {
    for (const Ref<Node>& running : {_topNormalObj, _topBarObj, _helpBtn->node, _closeBtn->node})
        running->SetActive(!isFinish);
    if (_bottomLineObj) _bottomLineObj->SetActive(!isFinish);
    for (const Ref<Node>& finished : {_topFinishedObj, _topFinishedRewardObj, _bottomContent})
        finished->SetActive(isFinish);
    if (_noPlaceTxt && !isFinish) _noPlaceTxt->SetActive(false);
    _claimTxt->SetTextId(myReward ? "1001021" : "1001003");
    // The finished view's list stands over the claim's panel and starts where the result's panel ends: the places
    // beneath the result fill the room between the two, on every shape of screen. Laid out from the running view's
    // edges, so that a second layout of the same view moves nothing.
    if (!runningListOffsets) runningListOffsets = {_centerContent->OffsetMin(), _centerContent->OffsetMax()};
    const auto [runningMin, runningMax] = *runningListOffsets;
    _centerContent->SetOffsetMin(runningMin + Vec2(0, isFinish ? 274 : 0));
    _centerContent->SetOffsetMax(runningMax);
    if (isFinish) {
        // The panels were just turned on or off, so the layout is rebuilt before their edges are
        // measured.
        Layout::Rebuild(*_content);
        const float scale = _centerContent->Parent()->WorldScale().y;
        const float drop = _centerContent->WorldRect().Max().y - _topFinishedObj->WorldRect().Min().y;
        // The drop is a distance in world units and the offset is a local one, hence the division.
        // With the list's top at 900, the panel's foot at 700 and a scale of 0.5, the top edge
        // moves down by 200 / 0.5 = 400. The max with 0 keeps the list from growing upwards when
        // the panel ends above it.
        if (scale > 0) _centerContent->SetOffsetMax(runningMax - Vec2(0, std::max(0.0f, drop / scale)));
    }
    // The height of the list as it now stands: the pinned own row is placed by it, and a height of before the
    // finished view's shrink would leave the player's row cut off at the foot of the list with no pinned copy.
    if (const Ref<ScrollView> scroll = _rankList->GetScrollRect()) {
        Layout::Rebuild(*_centerContent);
        scrollH = int(scroll->node->Size().y);
    }
}

void LevelPassMainAlert::ShowLoading() {
    _loadingObj->SetActive(true);
    // The running view stays up while the final standings load, so a press on close in that time
    // just closes the window and does not claim.
    UpdateFinishShow(false);
}

void LevelPassMainAlert::HideLoading() { _loadingObj->SetActive(false); }

void LevelPassMainAlert::CloseNormally() {
    isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", ActivityType::LevelPass2);
}

void LevelPassMainAlert::OnCloseBtn() {
    // True means that the press was dealt with as a claim, whether or not there was a prize, and
    // the claim closes the window in its own time.
    if (CheckFinish()) return;
    CloseNormally();
}

// The bar's fill of the milestones just paid takes no tap, and no back key either, until it has shown them.
void LevelPassMainAlert::OnEscape() {
    // The finished view hides the close button, so the back key cannot make the claim; that takes
    // a press on the claim button.
    if (_closeBtn->node->ActiveSelf() && !_mask->ActiveSelf()) OnCloseBtn();
}

// The claim ends the season, counts a win and grants the place's reward in one frame, before anything is shown: a
// second press, a presentation that cannot load or a kill in between can neither grant it again nor lose it.
bool LevelPassMainAlert::CheckFinish() {
    if (!_topFinishedObj->ActiveSelf()) return false;
    // A repeated press reports true as well, so that OnCloseBtn does not close the window under
    // the running presentation.
    if (std::exchange(isClaimed, true)) return true;
    LevelPassData& pass = PlayerData::GetLevelPassData();
    // Place 0 is first place. A place that was not drawn is -1 and counts no win.
    if (finishRankIdx == 0) pass.SetLevelWinCount(pass.WinCount + 1, true);
    // The season's end, read before the check below moves the event on to its next season.
    const int64_t seasonEnd = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelPass2).EndTime;
    ActivityMgr::CheckLevelPassActivity2(true);
    if (const Ref<MainScene> home = MainScene::Instance()) home->FinishedLevelPass();
    // Moved out of the fields, so that nothing later in this window finds a prize left to grant.
    const std::optional<RewardConfigSet> reward = std::exchange(myReward, std::nullopt);
    const bool hasVo = std::exchange(myVo, nullptr) != nullptr;
    // A place the account's other device claimed, taken in with its copy (whose wallet brought it), only closes the
    // season here.
    if (!reward || !hasVo || reward->rewardConfigList.empty() ||
        PlayerData::IsRunPaid(ActivityType::LevelPass2, 0, seasonEnd)) {
        CloseNormally();
        return true;
    }
    // The grant itself. What follows the paid note is presentation, and each way it can fail just
    // closes the window.
    RewardU::PickReward(*reward);
    // Noted with the season it ends, in the same frame, for a copy of the save on another device that claims the same
    // season's place apart.
    PlayerData::NoteRunPaid(ActivityType::LevelPass2, reward->ToStr(), 0, seasonEnd);
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", ActivityType::LevelPass2);
    const RewardConfig first = reward->rewardConfigList.front();
    // The callbacks below run after this method may have returned, so they capture copies and not
    // the local reward.
    const RewardConfigSet shown = *reward;
    ResU::Instantiate(
        kRewardWidgetPath, _rankRewad->node->Parent(),
        {this, [this, first, shown](const std::string& path, Ref<Node> widget) {
             if (!widget) {
                 ResU::UnloadAsset(path);
                 // What it would have shown is granted already.
                 isNextAutoPop = true;
                 return BaseAlert::OnCloseBtn();
             }
             // The new widget takes the place of the prize shown in the result panel, so the
             // flight starts from where the player saw it.
             widget->SetLocalPosition(_rankRewad->node->LocalPosition());
             widget->SetLocalScale(0.9f);
             if (const Ref<SingleReward> cell = widget->GetComponent<SingleReward>()) {
                 cell->SetData(first, SingleRewardType::LevelPass, {}, 0, true);
                 if (cell->root) cell->root->SetActive(true);
             }
             UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
                 FlyRewardCollectActivity::kKey,
                 {this,
                  [this, widget, shown](Ref<FlyRewardCollectActivity> flight) {
                      if (!flight) return;
                      flight->ShowRewardLayer(widget, shown, ActivityType::LevelPass2, false, {});
                      // The flight layer is up by now, and this window closes 0.2 seconds later
                      // beneath it. The black background is kept for the flight.
                      DelayedCall(0.2f, {this, [this] { OnCloseBtn_KeepBlackBg(); }});
                  }},
                 {.openAnimation = 0, .showBlackBgType = 0, .loadFailed = {this, [this](const std::string&) {
                                                                               // The flight could not load; the prize is in the
                                                                               // wallet already, so closing is all that is left.
                                                                               isNextAutoPop = true;
                                                                               BaseAlert::OnCloseBtn();
                                                                           }}});
         }});
    return true;
}

void LevelPassMainAlert::PreClose() {
    BaseAlert::PreClose();
    if (const Ref<MainScene> home = MainScene::Instance()) {
        // Undoes the hiding in OnEnable and refreshes the home buttons, since a claim may have
        // ended the season behind them.
        home->ShowMainUI(true, false);
        if (home->mainSceneUI) home->mainSceneUI->RefreshMainBtns();
    }
}

void LevelPassMainAlert::OnHelpBtnClick() {
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(true, false);
    // The leaderboard is hidden and not closed, so its list and scroll position survive the help
    // window. The help window gets a reference to it for the way back, and if it cannot load,
    // RefreshView shows the leaderboard again at once; without that the player would be left with
    // neither.
    if (rootObj) rootObj->SetActive(false);
    UIMgr::Instance()->ShowAlert<LevelPassHelpAlert>(
        kHelpKey,
        {this,
         [this](Ref<LevelPassHelpAlert> help) {
             if (help) help->ShowNormal(Ref<LevelPassMainAlert>(this));
         }},
        {.openAnimation = 1, .showBlackBgType = 0, .loadFailed = {this, [this](const std::string&) {
                                                                      RefreshView();
                                                                  }}});
}
