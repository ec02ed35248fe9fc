/*
 * Runs the five-tab bar at the bottom of the home screen and the backdrop behind its pages. A
 * tab's handler first passes ShowMainBtn, which refuses the tab already chosen and otherwise moves
 * the bar's look and _lastIdx; the handler then hides the other pages, sets the title and shows
 * its own. The red dots, the rank highlight and the glow are worked out from _lastIdx, so it must
 * be current before they are refreshed. Observers bring coin, advert and ladder changes from
 * OnStart until OnDestroy. Low-end devices give up pages and pictures that other devices keep.
 */
#include "game/home/bottom/MainSceneBottomUI.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/input/Input.h"
#include "engine/os/Display.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ItemU.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/StringEx.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardAlert.h"
#include "game/events/card/CardMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/ladder/LadderTierViews.h"
#include "game/home/MainScene.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/RankAlert.h"
#include "game/social/TabWindow.h"
#include "game/social/TeamAlert.h"
#include "game/social/TeamHelper.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(MainSceneBottomBtn, OPTIONAL(rectTran), OPTIONAL(root), REQUIRED(btn), OPTIONAL(txt), OPTIONAL(pointObj),
       OPTIONAL(redPoint), OPTIONAL(greenPoint), OPTIONAL(redText), OPTIONAL(greenText),
       LEFT_OUT(lockObj, "no step of the tab bar shows it: every tab's feature is in the game"));
FIELDS(MainSceneBottomUI, OPTIONAL(_bgTitleTxt), OPTIONAL(_bgTitleTxt2), OPTIONAL(_bgTopContent), OPTIONAL(_bgRect),
       OPTIONAL(_animator).Clips("show", "back"), OPTIONAL(_forbidRoot), REQUIRED(_forbidClickNode),
       OPTIONAL(_bottomHub), OPTIONAL(_bannerLineObj), OPTIONAL(_coinObj), OPTIONAL(_coinText), FIELD(_lineList),
       FIELD(_btnList), OPTIONAL(_selectObj), FIELD(_normalObjs), FIELD(_levelPassObjs), OPTIONAL(_rankBgObj),
       LEFT_OUT(_rankLineObj1, "the bar has one back, with no side line beside the rank tab"),
       LEFT_OUT(_rankLineObj2, "the bar has one back, with no side line beside the rank tab"), OPTIONAL(_ladderTip1),
       OPTIONAL(_ladderTip2), OPTIONAL(_ladderProgress), OPTIONAL(_ladderTierObj1), OPTIONAL(_ladderTierObj2),
       OPTIONAL(_ladderTierNameObj), FIELD(_selectObjPosY), FIELD(_pathList));
FIELDS(MainSceneBottomBgUI, OPTIONAL(bgLoading), OPTIONAL(bgRect));

namespace {

// Tabs are indexed 0 to 4 as shop, rank, home, team and card, the order in which InitEvent binds
// them. The button, line and path lists from the layout must follow the same order.
constexpr int kTabCount = 5;
constexpr float kLadderTipShowTime = 3;
constexpr std::string_view kTabClickSound = "Common/SFX_ButtonClick";
constexpr std::string_view kLockedTabTip = "1002901";

}

// --- One tab. ---

void MainSceneBottomBtn::Init(std::string_view path) {
    // The flag is set before the load begins, so a second call cannot start another icon while the
    // first is still on its way.
    if (std::exchange(isInited, true)) return;
    if (root && !path.empty() && ResU::Exists(path)) {
        AddNeedUnloadPath(path);
        ResU::Instantiate(path, root, {this, &MainSceneBottomBtn::OnIconArrived});
    }
    Refresh();
}

void MainSceneBottomBtn::OnIconArrived(const std::string&, Ref<Node> icon) {
    // Until the icon arrives spine is null, and ShowActive changes the tab's size without an
    // animation. On a low-end device the icon is not started here, but choosing its tab later does
    // play it.
    if (!icon) return;
    icon->SetLocalPosition(Vec3(0));
    spine = icon->GetComponentInChildren<Skeleton>();
    if (spine && !DeviceU::IsLowDevice()) spine->Play("idle");
}

void MainSceneBottomBtn::Refresh() {
    if (txt)
        txt->SetOutlineColorType(GameMgr::IsInLevelPass ? LabelColorType::Outline12_AlertTitleOutline_Hard
                                                        : LabelColorType::Outline2_AlertText_Normal);
}

void MainSceneBottomBtn::ShowActive(bool isAni) {
    if (txt) txt->node->SetActive(true);
    node->SetLocalScale(Vec3(1));
    if (spine) {
        if (isAni) {
            spine->Play("active");
            // Queued behind "active", so the icon settles back into its idle motion after the
            // greeting instead of stopping on the last frame.
            spine->Queue("idle");
        } else {
            spine->Play("idle");
        }
    }
    if (pointObj) {
        pointObj->SetLocalScale(Vec3(1));
        pointObj->SetAnchoredPosition({76, 76});
    }
}

void MainSceneBottomBtn::ShowUnActive() {
    if (txt) txt->node->SetActive(false);
    node->SetLocalScale(Vec3(0.7f));
    if (pointObj) {
        // Makes up for the tab's smaller scale: 0.7 × 1.43 is about 1, so a badge beneath the
        // tab's node keeps its size while the tab shrinks.
        pointObj->SetLocalScale(Vec3(1.43f));
        pointObj->SetAnchoredPosition({75, 88});
    }
}

void MainSceneBottomBtn::ShowRedPoint(int count) {
    if (!redPoint) return;
    // Red wins over green. Clearing the red point does not bring the green one back, so a caller
    // that wants it must call ShowGreenPoint afterwards, as CheckMainTeamRedPoint does.
    if (count > 0 && greenPoint && greenPoint->ActiveSelf()) greenPoint->SetActive(false);
    redPoint->SetActive(count > 0);
    if (redText) redText->SetTextStr(NumberU::GetHumenReadStr(count));
}

void MainSceneBottomBtn::ShowGreenPoint(int count) {
    if (!greenPoint) return;
    // The count is still written below when red holds the place, but the green point stays hidden
    // until a later call finds red gone.
    greenPoint->SetActive(count >= 1 && !(redPoint && redPoint->ActiveSelf()));
    if (greenText) greenText->SetTextStr(NumberU::GetHumenReadStr(count));
}

// --- The bar. ---

void MainSceneBottomUI::OnStart() {
    if (_bgTopContent) _bgTopContent->SetActive(false);
    // Kept as the base from which SetUIPosition lowers the strip by the notch height, so laying
    // out again does not add one notch to another.
    _bgTopAnchoredPos = _bgTopContent ? _bgTopContent->AnchoredPosition() : Vec2(0);
    if (_coinText) _coinText->SetTextStr(NumberU::GetHumenReadStr(GameMgr::currShowGoldCoinValue));
    if (_coinObj) _coinObj->SetActive(false);
    if (_bgTitleTxt) _bgTitleTxt->node->SetActive(true);
    if (_bgTitleTxt2) _bgTitleTxt2->node->SetActive(false);
    _lastIdx = kHomeTab;
    // The lists are filled by the layout. With fewer than five buttons or lines the tabs are left
    // where the layout put them.
    if (int(_btnList.size()) >= kTabCount && int(_lineList.size()) >= kTabCount) {
        for (int i = 0; i < kTabCount; ++i) {
            // A tab without a path gets an empty string, and Init then makes no icon but still
            // sets the label's outline.
            _btnList[size_t(i)]->Init(i < int(_pathList.size()) ? _pathList[size_t(i)] : std::string());
            if (i == kHomeTab) {
                _lineList[size_t(i)]->SetActive(false);
                _btnList[size_t(i)]->ShowActive(false);
                PlaceTab(i, LineX(i), kSelectBtnPosY);
            } else {
                _btnList[size_t(i)]->ShowUnActive();
                // Unchosen tabs lean away from the chosen one: those left of home move left by
                // kPosOffsetX, those right of it move right. ShowMainBtn relies on this starting
                // layout, as it moves just the tabs that change sides.
                PlaceTab(i, LineX(i) + (i < kHomeTab ? -kPosOffsetX : kPosOffsetX), kNormalBtnPosY);
            }
        }
    }
    UpdateUI();
    const LadderData& ladder = PlayerData::GetLadderData();
    // The player has climbed since a tier was last shown: tier 3 with 2 last shown lights the rank
    // tab, while tier 1 does not, being the starting point.
    if (ladder.LadderTierId > 1 && ladder.LadderLastShowTierId < ladder.LadderTierId) ShowRankHighlight(true);
    InitLadderTip();
    OnLadderRankDataUpdate();
    // Three different signals share one handler. OnDestroy takes off the same keys with the same
    // handler, so a key added here must be added there too.
    for (const std::string_view key : {"CoinStore_RefreshCoinShow", "Iap_PurchaseRewardFlyEnd", "Coin_ShowChange"})
        ObserverMgr::addObserver(key, {this, &MainSceneBottomUI::OnCoinChange});
    ObserverMgr::addObserver("Iap_PurchaseRemoveAds", {this, &MainSceneBottomUI::UpdateUILayout});
    ObserverMgr::addObserver("Ladder_RankDataUpdate", {this, &MainSceneBottomUI::OnLadderRankDataUpdate});
}

namespace {

// Every picture of the team badges' atlas: the icons, their backs and the shields.
std::vector<std::string> TeamBadgePictures() {
    // Gives 61 names: "1" and "1_Bg" up to "25_Bg", which is 50, then "BadgeBg1" to "BadgeBg11".
    // Loading and unloading both walk this list, so they stay matched when it changes.
    std::vector<std::string> names;
    for (int n = 1; n <= 25; ++n) {
        names.push_back(std::to_string(n));
        names.push_back(std::to_string(n) + "_Bg");
    }
    for (int n = 1; n <= 11; ++n) names.push_back("BadgeBg" + std::to_string(n));
    return names;
}

} // namespace

void MainSceneBottomUI::PreLoadTeamRes() {
    // The flag pairs loading with unloading: repeated calls load once, and UnLoadTeamRes clears it
    // so that the pictures can be loaded again.
    if (_isTeamResLoaded) return;
    _isTeamResLoaded = true;
    for (const std::string& name : TeamBadgePictures())
        AddNeedUnloadPath(ResU::PreLoadSpriteFromAtlas("TeamBadge", name));
}

void MainSceneBottomUI::UnLoadTeamRes(bool isForce) {
    // Without force, just low-end devices release the badges; others keep them for the next visit
    // to the team tab.
    if (!isForce && !DeviceU::IsLowDevice()) return;
    if (!_isTeamResLoaded) return;
    _isTeamResLoaded = false;
    for (const std::string& name : TeamBadgePictures())
        ResU::UnloadAssetWithoutDelay(ResU::GetLoadSpriteFromAtlasPath("TeamBadge", name));
}

void MainSceneBottomUI::OnDestroy() {
    ResAutoUnloadComponent::OnDestroy();
    UnloadProfileItems();
    // UnloadProfileItems spares the player's own icon, border and name style because the home
    // screen may still show them. Here the bar itself goes, so those three are released as well.
    ResU::UnloadAssetWithoutDelay(ResU::GetHeadIconPath(PlayerData::HeadIconId()));
    ResU::UnloadAssetWithoutDelay(ResU::GetHeadBorderPath(PlayerData::HeadBorderId()));
    ResU::UnloadAssetWithoutDelay(ResU::GetNameStylePath(PlayerData::NameStyleId()));
    CardMgr::Instance()->UnloadAllBadgeRes();
    for (const std::string_view key : {"CoinStore_RefreshCoinShow", "Iap_PurchaseRewardFlyEnd", "Coin_ShowChange"})
        ObserverMgr::RemoveObserver(key, {this, &MainSceneBottomUI::OnCoinChange});
    ObserverMgr::RemoveObserver("Iap_PurchaseRemoveAds", {this, &MainSceneBottomUI::UpdateUILayout});
    ObserverMgr::RemoveObserver("Ladder_RankDataUpdate", {this, &MainSceneBottomUI::OnLadderRankDataUpdate});
}

void MainSceneBottomUI::UnloadProfileItems() {
    // Both ends count, so ids 0 to 31 are 32 borders and 0 to 4 are 5 name styles. An item with a
    // higher id is not released until these are raised.
    constexpr int kLastHeadBorder = 31;
    constexpr int kLastNameStyle = 4;
    // Items not on the device yet share their default's path, which may well be the player's own.
    const auto release = [](int last, int own, std::string (*pathOf)(int)) {
        // Paths are compared, not ids: if items 7 and 9 both resolve to the default picture and
        // the player wears 7, item 9 is skipped too, since releasing it would drop the picture in
        // use.
        const std::string ownPath = pathOf(own);
        for (int id = 0; id <= last; ++id)
            if (const std::string path = pathOf(id); path != ownPath) ResU::UnloadAssetWithoutDelay(path);
    };
    release(GameMgr::helpGame_MaxSceneId + 2, PlayerData::HeadIconId(), &ResU::GetHeadIconPath);
    release(kLastHeadBorder, PlayerData::HeadBorderId(), &ResU::GetHeadBorderPath);
    release(kLastNameStyle, PlayerData::NameStyleId(), &ResU::GetNameStylePath);
}

void MainSceneBottomUI::OnCoinChange() {
    // Reads the save, where OnStart wrote the shown value that lags behind it: these signals
    // arrive when the title strip may take the real count.
    if (_coinText) _coinText->SetTextStr(NumberU::GetHumenReadStr(PlayerData::GoldCoin()));
}

// The separator lines double as the tabs' resting columns. A hidden line still gives its position,
// so the chosen tab can be placed on its own. A bad index throws here, so callers check the list
// sizes first.
float MainSceneBottomUI::LineX(int i) const { return _lineList.at(size_t(i))->LocalPosition().x; }

void MainSceneBottomUI::PlaceTab(int i, float x, float y) const {
    _btnList.at(size_t(i))->node->SetAnchoredPosition({x, y});
}

bool MainSceneBottomUI::ShowMainBtn(int idx) {
    // False means that nothing was changed, and the handlers then return at once. That keeps a
    // second tap on the chosen tab from closing alerts or playing the sound again.
    if (idx == _lastIdx || idx < 0 || idx >= int(_btnList.size()) || int(_lineList.size()) < kTabCount) return false;
    _lineList[size_t(_lastIdx)]->SetActive(true);
    _lineList[size_t(idx)]->SetActive(false);
    // Just the tabs from the old choice up to the new one change sides. Going from tab 1 to 3,
    // tabs 1 and 2 now lie left of the choice and shift left; going from 3 to 1, tabs 2 and 3
    // shift right. The rest already lean the right way.
    if (_lastIdx < idx) {
        for (int i = _lastIdx; i < idx; ++i) {
            PlaceTab(i, LineX(i) - kPosOffsetX, kNormalBtnPosY);
            if (_btnList[size_t(i)]->txt) _btnList[size_t(i)]->txt->node->SetActive(false);
        }
    } else {
        for (int i = idx + 1; i <= _lastIdx; ++i) {
            PlaceTab(i, LineX(i) + kPosOffsetX, kNormalBtnPosY);
            if (_btnList[size_t(i)]->txt) _btnList[size_t(i)]->txt->node->SetActive(false);
        }
    }
    PlaceTab(idx, LineX(idx), kSelectBtnPosY);
    PlaceSelectGlow(idx);
    _btnList[size_t(idx)]->ShowActive(true);
    _btnList[size_t(_lastIdx)]->ShowUnActive();
    // Set after the old tab has been shrunk, which needs the old index, and before the two calls
    // below, which read the new one to decide on dots and highlight.
    _lastIdx = idx;
    CheckRankHighlight();
    OnLadderRankDataUpdate();
    return true;
}

void MainSceneBottomUI::SetSkinEntry(const std::vector<Ref<Node>>& skin, size_t i, bool active) const {
    // Short lists and empty entries are passed over, so a skin need not have a picture for each
    // piece.
    if (i < skin.size() && skin[i]) skin[i]->SetActive(active);
}

void MainSceneBottomUI::ShowRankHighlight(bool isHighlight) {
    if (_isRankHighlight == isHighlight) return;
    // Must come before the call below, as CheckRankHighlight returns at once while the flag is
    // off. It may call back here with false when the rank tab is chosen, and the guard above ends
    // that exchange.
    _isRankHighlight = isHighlight;
    if (isHighlight) return CheckRankHighlight();
    if (_rankBgObj) _rankBgObj->SetActive(false);
    ShowMainBtnRedPoint(kRankTab, 0);
    for (const Ref<Node>& line : {_rankLineObj1, _rankLineObj2})
        if (line) line->SetActive(false);
    // Undoes what CheckRankHighlight did to the two pieces beside the rank tab: both come back in
    // the current skin, and the other skin's pair is hidden.
    for (const size_t i : {size_t(2), size_t(3)}) {
        SetSkinEntry(_levelPassObjs, i, _isLevelPass);
        SetSkinEntry(_normalObjs, i, !_isLevelPass);
    }
}

// The highlight's side pieces stand in for the back's pieces beside the rank tab, on the side away from the chosen one.
void MainSceneBottomUI::CheckRankHighlight() {
    if (!_isRankHighlight) return;
    if (_rankBgObj) _rankBgObj->SetActive(true);
    ShowMainBtnRedPoint(kRankTab, 1);
    // Opening the rank tab counts as having seen the news, so the back and the red dot set just
    // above are taken away again and the flag is cleared.
    if (_lastIdx == kRankTab) return ShowRankHighlight(false);
    const std::vector<Ref<Node>>& skin = _isLevelPass ? _levelPassObjs : _normalObjs;
    const bool shopChosen = _lastIdx == 0;
    if (_rankLineObj1) _rankLineObj1->SetActive(!shopChosen);
    if (_rankLineObj2) _rankLineObj2->SetActive(shopChosen);
    // With the shop chosen, piece 2 stays and piece 3 gives way to the second side line; with
    // home, team or card chosen it is the other way round.
    const size_t shown = shopChosen ? 2 : 3;
    const size_t hidden = shopChosen ? 3 : 2;
    SetSkinEntry(_normalObjs, hidden, false);
    SetSkinEntry(_levelPassObjs, hidden, false);
    SetSkinEntry(skin, shown, true);
    // The back follows the rank tab's present place, not its resting column, so this has to run
    // after ShowMainBtn has moved the tabs.
    if (_rankBgObj && _btnList.size() > size_t(kRankTab))
        _rankBgObj->SetAnchoredPosition({_btnList[size_t(kRankTab)]->node->AnchoredPosition().x, 0});
}

void MainSceneBottomUI::OnLadderRankDataUpdate() {
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LadderTournament).EndTime;
    // Acts just on a tournament that has ended. An end of 0 or less means none is recorded, and
    // one still running leaves the tab as it is.
    if (end <= 0 || end >= TimeU::Now()) return;
    if (_lastIdx == kRankTab) return ShowMainBtnRedPoint(kRankTab, 0);
    // A rank of 0 or more in either list brings the full highlight. With none, a plain red dot
    // appears, provided the player has unlocked the event's starting level.
    if (ActivityMgr::LadderLocalRank >= 0 || ActivityMgr::LadderGlobalRank >= 0) return ShowRankHighlight(true);
    const ActivityListVo* row = ActivityListCFG::getVo(int(ActivityType::LadderTournament));
    if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel) ShowMainBtnRedPoint(kRankTab, 1);
}

void MainSceneBottomUI::InitLadderTip() {
    // The state drives both tips: 0 is none, 1 is one item short, 2 is a new tier in the same
    // league, and -1 is a tip on screen waiting to be hidden. This method picks 0, 1 or 2;
    // ShowLadderTip moves on from there.
    _showLadderTipState = 0;
    if (ActivityMgr::LadderAddNum < 1) return;
    const LadderData& ladder = PlayerData::GetLadderData();
    const int tier = ladder.LadderTierId;
    const int lastShown = ladder.LadderLastShowTierId;
    // Tier 1 has no tier below to measure from, so it gets null rows and no progress tip.
    const LadderRewardVo* reached = tier > 1 ? ActivityMgr::GetLadderTierReward(tier) : nullptr;
    const LadderRewardVo* below = tier > 1 ? ActivityMgr::GetLadderTierReward(tier - 1) : nullptr;
    if (tier == lastShown && reached && below) {
        // With scores of 40 below and 50 here, span is 10. Having 49 items gives got = 9 and one
        // missing, which shows the tip; 48 does not. A count below 40 is held at 0 so that the bar
        // cannot go negative.
        const int span = reached->Score - below->Score;
        const int got = std::max(0, ladder.GetLadderTierItemCount() - below->Score);
        if (span - got == 1) {
            _showLadderTipState = 1;
            if (_ladderProgress) _ladderProgress->SetData(got, span);
            if (_ladderTierObj1)
                ResU::Instantiate(ItemU::GetLadderTierPath(ActivityMgr::GetLadderTierIdxById(tier + 1)),
                                  _ladderTierObj1, {this, [this, tier](const std::string&, Ref<Node> made) {
                                                        OnLadderTierArrived(true, tier + 1, made);
                                                    }});
        }
    }
    // The tier rose but its league index did not: tier 5 after 4 with both in league 2 gives the
    // tip, while a step from league 2 to 3 does not. The first tip needs equal tiers, so the two
    // cannot meet.
    if (_showLadderTipState == 0 && lastShown < tier &&
        ActivityMgr::GetLadderTierIdxById(tier) <= ActivityMgr::GetLadderTierIdxById(lastShown)) {
        _showLadderTipState = 2;
        const int league = ActivityMgr::GetLadderTierIdxById(tier);
        if (_ladderTierObj2)
            ResU::Instantiate(
                ItemU::GetLadderTierPath(league), _ladderTierObj2,
                {this, [this, tier](const std::string&, Ref<Node> made) { OnLadderTierArrived(false, tier, made); }});
        if (_ladderTierNameObj)
            ResU::Instantiate(
                LadderArt::TierNamePath(league), _ladderTierNameObj,
                {this, [this, tier](const std::string&, Ref<Node> made) { OnLadderTierNameArrived(tier, made); }});
    }
    if (_ladderTip1) _ladderTip1->SetActive(_showLadderTipState == 1);
    if (_ladderTip2) _ladderTip2->SetActive(_showLadderTipState == 2);
}

void MainSceneBottomUI::OnLadderTierArrived(bool inTip1, int tierId, Ref<Node> icon) {
    // One handle serves both tips, since InitLadderTip asks for a tier icon for at most one of
    // them. When no usable icon comes back, there is nothing to scale or fill.
    const Ref<LadderTier> tier = LadderArt::Replace(_ladderTier, icon);
    if (!tier) return;
    const int league = ActivityMgr::GetLadderTierIdxById(tierId);
    // Icons of higher leagues are shown smaller: in the first tip league 5 gets 0.19, league 4
    // gets 0.22 and league 3 gets 0.23; the second tip uses slightly larger steps.
    const float scale = inTip1 ? (league > 4    ? 0.19f
                                  : league == 4 ? 0.22f
                                                : 0.23f)
                               : (league > 4    ? 0.2f
                                  : league == 4 ? 0.23f
                                                : 0.25f);
    icon->SetLocalScale(Vec3(scale));
    tier->SetTierId(tierId);
}

void MainSceneBottomUI::OnLadderTierNameArrived(int tierId, Ref<Node> name) {
    if (const Ref<LadderTierName> label = LadderArt::Replace(_ladderTierName, name)) label->SetTierId(tierId);
}

// Below the design height the glow keeps the template's size and follows the tab; from it on, it takes the tab's cell,
// and for a tab at either end the screen's edge and beyond. The template's size comes back when a window dragged to
// a shorter shape crosses the design height.
void MainSceneBottomUI::PlaceSelectGlow(int idx) {
    if (!_selectObj) return;
    // Read before the first SetSize below, because afterwards the node no longer holds the
    // template's size.
    if (!_selectTemplateSize) _selectTemplateSize = _selectObj->Size();
    if (ScreenU::ds_height() < ScreenU::DesignSize.y) {
        _selectObj->SetSize(*_selectTemplateSize);
        _selectObj->SetAnchoredPosition({LineX(idx), _selectObj->AnchoredPosition().y});
    } else {
        // An end tab's glow is 1080 wide and moved 360 outwards. With a centred pivot at tab 0 it
        // runs from 900 left of the line to 180 right of it, so its inner edge matches that of a
        // 360-wide cell.
        const bool edge = idx == 0 || idx == kTabCount - 1;
        _selectObj->SetSize({edge ? 1080.0f : 360.0f, 700});
        const float x = LineX(idx) + (idx == 0 ? -360.0f : idx == kTabCount - 1 ? 360.0f : 0.0f);
        _selectObj->SetAnchoredPosition({x, _selectObjPosY});
    }
}

void MainSceneBottomUI::OnLockedTab() {
    AudioMgr::PlaySound(kTabClickSound);
    UIMgr::Instance()->ShowTip(LanguageMgr::GetText(std::string(kLockedTabTip)));
}

void MainSceneBottomUI::OnShopBtnClik() {
    constexpr int kShopTab = 0;
    // Nothing below runs for the tab already chosen, so the shop is not made or raised twice by
    // repeated taps.
    if (!ShowMainBtn(kShopTab)) return;
    AudioMgr::PlaySound(kTabClickSound);
    UIMgr::Instance()->CloseAllAlert(false);
    HideTeamTab();
    HideRankTab();
    CardAlert::HideTab(DeviceU::IsLowDevice());
    SetTitle(LanguageMgr::GetText("1001014"), true);
    // Made once, and afterwards only shown and hidden, but on a low-end device, where leaving the tab closes it.
    if (const Ref<CoinStoreAlert> shop = UIMgr::Instance()->GetAlert<CoinStoreAlert>(CoinStoreAlert::kMainKey)) {
        shop->ShowInMain(true);
        // A shop held from an earlier visit may lie behind windows made since, so it is moved in
        // front of its siblings.
        shop->node->SetAsLastSibling();
    } else {
        // The queue is filled by PreLoad before it is handed to ShowAlert, so the shop opens with
        // its assets already asked for. A page that stands as a tab gets no dark mask and no
        // opening animation.
        const ResQueuePtr queue = ResQueueU::GetQueue();
        CoinStoreAlert::PreLoad(*queue);
        UIMgr::Instance()->ShowAlert<CoinStoreAlert>(
            CoinStoreAlert::kMainKey, Unowned([](Ref<CoinStoreAlert> shop) { shop->Init(true); }),
            {.uiOrder = UIOrder::SceneUI, .openAnimation = 0, .showBlackBgType = kNoMask, .queue = queue});
    }
    if (DeviceU::IsLowDevice()) UnloadProfileItems();
    if (const Ref<MainScene> scene = MainScene::Instance()) scene->ShowMainUI(false, true);
}

void MainSceneBottomUI::HideShopTab() {
    const Ref<CoinStoreAlert> shop = UIMgr::Instance()->GetAlert<CoinStoreAlert>(CoinStoreAlert::kMainKey);
    // The shop is made on its first visit, so there may be none to hide.
    if (!shop) return;
    if (DeviceU::IsLowDevice())
        UIMgr::Instance()->CloseAlert(shop);
    else
        shop->ShowInMain(false);
}

// A rank window made now shows itself as soon as it has started, as one held is shown again.
static void ShowRankTab() {
    TabWindow::Show<RankAlert>([](Ref<RankAlert> rank) { rank->ShowInMainOnLoaded(); });
}

void MainSceneBottomUI::OnRankBtnClick() { ShowSocialTab(kRankTab, "2004600", &ShowRankTab); }

void MainSceneBottomUI::ShowSocialTab(int idx, const char* titleId, void (*show)()) {
    // The common path of the rank, team and card tabs; they differ in index, title and the
    // function that shows the page.
    if (!ShowMainBtn(idx)) return;
    AudioMgr::PlaySound(kTabClickSound);
    UIMgr::Instance()->CloseAllAlert(false);
    HideShopTab();
    // The tab being opened is left out of the hiding, as on a low-end device hiding may close the
    // very page that is about to show.
    if (idx != kTeamTab) HideTeamTab();
    if (idx != kRankTab) HideRankTab();
    if (idx != kCardTab) CardAlert::HideTab(DeviceU::IsLowDevice());
    SetTitle(LanguageMgr::GetText(titleId), false);
    // The home screen goes first: a tab shown again decides at once whether the title strip stays over it.
    if (const Ref<MainScene> scene = MainScene::Instance()) scene->ShowMainUI(false, true);
    show();
}

void MainSceneBottomUI::HideRankTab() { TabWindow::Hide<RankAlert>(DeviceU::IsLowDevice()); }
void MainSceneBottomUI::OnTeamBtnClick() {
    ShowSocialTab(kTeamTab, TeamAlert::TabTitleId(), [] { TabWindow::Show<TeamAlert>(); });
}

// The team tab may still be on its way: it takes the card as soon as it stands, before its chat has read the team.
static void HandTeamTabCardRequest(int cardId, int framesLeft) {
    // Tried at once, then every sixtieth of a second while the window is missing. Starting from
    // 120, that is about two seconds, after which the request is dropped without a message.
    if (const Ref<TeamAlert> team = UIMgr::Instance()->GetAlert<TeamAlert>(TeamAlert::kKey))
        return team->SetCardRequest(cardId);
    if (framesLeft > 0)
        Delay(1.f / 60, Unowned([cardId, framesLeft] { HandTeamTabCardRequest(cardId, framesLeft - 1); }));
}

void MainSceneBottomUI::OnTeamCardRequest(int cardId) {
    // Does nothing when the team tab is already chosen; the window then usually stands, and the
    // first try below reaches it.
    OnTeamBtnClick();
    HandTeamTabCardRequest(cardId, 120);
}

void MainSceneBottomUI::PreLoadTeamChat(const TeamData& joinTeamData, const std::vector<ChatMessage>& msgs,
                                        const std::vector<LifeRequest>& lives, const std::vector<CardRequest>& cards) {
    const Ref<TeamAlert> team = UIMgr::Instance()->GetAlert<TeamAlert>(TeamAlert::kKey);
    // Prepares a team window that already exists and does not make one, so the data passed in is
    // unused when there is none.
    if (!team) return;
    team->PreShowInMain(true);
    team->PreInitView(false, joinTeamData, msgs, lives, cards);
}

void MainSceneBottomUI::HideTeamTab() { TabWindow::Hide<TeamAlert>(DeviceU::IsLowDevice()); }
void MainSceneBottomUI::OnCardBtnClick() { ShowSocialTab(kCardTab, "2004800", &CardAlert::ShowTab); }

void MainSceneBottomUI::OnHomeBtnClick() {
    if (!ShowMainBtn(kHomeTab)) return;
    GoHome(true);
    // Sent after GoHome has closed the alerts and brought the home screen back, so that a window
    // opened in answer is not closed with the rest.
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}

void MainSceneBottomUI::ShowMainHome(bool isAutoCheck) {
    if (!ShowMainBtn(kHomeTab)) return;
    // Unlike a tap on the home tab, a return asked for by code leaves the profile pictures loaded,
    // and looks for windows to open just when isAutoCheck says so.
    GoHome(false);
    if (isAutoCheck) ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}

// Back home the game looks for the cards that team mates gave meanwhile.
void MainSceneBottomUI::GoHome(bool unloadProfileItems) {
    TeamHelper::AddFreeCards();
    AudioMgr::PlaySound(kTabClickSound);
    UIMgr::Instance()->CloseAllAlert(false);
    if (unloadProfileItems && DeviceU::IsLowDevice()) UnloadProfileItems();
    HideShopTab();
    HideTeamTab();
    HideRankTab();
    CardAlert::HideTab(DeviceU::IsLowDevice());
    // Comes last, once the four other pages are hidden, so the home screen does not appear beneath
    // a page that is on its way out.
    if (const Ref<MainScene> scene = MainScene::Instance()) scene->ShowMainUI(true, true);
}

void MainSceneBottomUI::ShowMainBtnRedPoint(int idx, int count) {
    if (idx >= 0 && idx < int(_btnList.size())) _btnList[size_t(idx)]->ShowRedPoint(count);
}

void MainSceneBottomUI::ShowMainBtnGreenPoint(int idx, int count) {
    if (idx >= 0 && idx < int(_btnList.size())) _btnList[size_t(idx)]->ShowGreenPoint(count);
}

void MainSceneBottomUI::CheckMainTeamRedPoint(int canHelpCount) {
    // Without a team both points stay as they are; this does not clear them.
    if (PlayerData::GetTeamData().TeamId < 1) return;
    ShowMainBtnRedPoint(kTeamTab, canHelpCount);
    // The order matters: the red point has just been cleared by a count of 0, and the green one
    // refuses to show while red is on.
    if (canHelpCount < 1) CheckMainTeamGreenPoint();
}

void MainSceneBottomUI::CheckMainTeamGreenPoint() {
    constexpr size_t kMostFreeLives = 9;
    constexpr int64_t kHourMs = 3'600'000;
    const PlayerTeamData& team = PlayerData::GetTeamData();
    // Up to 9 free lives go on to the time check. With 10 or more the method returns and leaves
    // the green point unchanged.
    if (team.TeamId <= 0 || team.FreeLives.size() > kMostFreeLives) return;
    const int64_t asked = PrefsU::GetLong("kTeamSendLivesRequest", 0);
    // With a wait of 4 hours the point returns 14,400,000 ms after the last request. A player who
    // has not asked yet has a stored time of 0, so it shows at once.
    ShowMainBtnGreenPoint(kTeamTab, TimeU::Now() >= asked + GameMgr::LIVES_REQUEST_CD * kHourMs ? 1 : 0);
}

void MainSceneBottomUI::ShowLadderTip() {
    // Works as a switch: the first call shows the tip picked by InitLadderTip, the next hides it,
    // and later calls do nothing as the state is 0 by then.
    if (_showLadderTipState == 1 || _showLadderTipState == 2) {
        const Ref<Node> tip = _showLadderTipState == 1 ? _ladderTip1 : _ladderTip2;
        _showLadderTipState = -1;
        if (tip) {
            // Its tail points at the rank tab where the tab stands now: beside the chosen tab, off its resting line.
            if (_btnList.size() > size_t(kRankTab))
                tip->SetAnchoredPosition(
                    {_btnList[size_t(kRankTab)]->node->AnchoredPosition().x, tip->AnchoredPosition().y});
            tip->SetLocalScale(Vec3(0));
            // Ends any tween still running on the tip, so that the growth from zero does not
            // compete with an older one.
            Tween::KillAll(tip);
            Tween::Scale(tip, 1.43f, 0.2f).SetEase(Ease::OutBack);
        }
        AudioMgr::PlaySound("MainScene/Bubble_Unfold");
    } else if (_showLadderTipState == -1) {
        _showLadderTipState = 0;
        for (const Ref<Node>& tip : {_ladderTip1, _ladderTip2})
            if (tip) tip->SetActive(false);
    }
}

void MainSceneBottomUI::OnUpdate() {
    FollowScreenShape();
    // The timer runs just while a tip is on screen. In that state ShowLadderTip hides it, either
    // at a press anywhere or after three seconds.
    if (_showLadderTipState != -1) return;
    autoHideCd += Time::Delta();
    if (Input::PointerPressed() || autoHideCd >= kLadderTipShowTime) {
        ShowLadderTip();
        // Reset here so that a later tip gets its full three seconds.
        autoHideCd = 0;
    }
}

// A window dragged to another shape while a tab's page shows: the page and the backdrop behind it are laid out for the
// new shape at once (the home window lays out the bar itself), and a hidden page as soon as it shows again.
void MainSceneBottomUI::FollowScreenShape() const {
    if (_lastIdx == kHomeTab) return;
    UIMgr& windows = *UIMgr::Instance();
    // The null test comes first, since a page not yet visited does not exist. A page inactive in
    // the hierarchy is passed over and catches up when shown.
    const auto shown = [](const auto& page) { return page && page->node->ActiveInHierarchy(); };
    if (const Ref<CoinStoreAlert> shop = windows.GetAlert<CoinStoreAlert>(CoinStoreAlert::kMainKey); shown(shop))
        shop->FollowScreenShape();
    if (const Ref<RankAlert> rank = windows.GetAlert<RankAlert>(RankAlert::kKey); shown(rank))
        rank->FollowScreenShape();
    if (const Ref<TeamAlert> team = windows.GetAlert<TeamAlert>(TeamAlert::kKey); shown(team))
        team->FollowScreenShape();
    if (const Ref<CardAlert> card = windows.GetAlert<CardAlert>(CardAlert::kKey); shown(card))
        card->FollowScreenShape();
    const Ref<MainScene> scene = MainScene::Instance();
    if (scene && shown(scene->mainSceneBottomBgUI)) scene->mainSceneBottomBgUI->FollowScreenShape();
}

Ref<Node> MainSceneBottomUI::GetRankBtn() const { return _btnList.size() < 2 ? Ref<Node>() : _btnList[1]->node; }

void MainSceneBottomUI::InitEvent() {
    // The size test must stay first: with a list that is too short the flag is not touched, and a
    // later call can still bind. Once bound, further calls change nothing until RemoveEvent.
    if (int(_btnList.size()) < kTabCount || std::exchange(_eventsBound, true)) return;
    _btnList[0]->btn->OnClick({this, &MainSceneBottomUI::OnShopBtnClik});
    _btnList[1]->btn->OnClick({this, &MainSceneBottomUI::OnRankBtnClick});
    _btnList[2]->btn->OnClick({this, &MainSceneBottomUI::OnHomeBtnClick});
    _btnList[3]->btn->OnClick({this, &MainSceneBottomUI::OnTeamBtnClick});
    _btnList[4]->btn->OnClick({this, &MainSceneBottomUI::OnCardBtnClick});
}

void MainSceneBottomUI::RemoveEvent() {
    // Takes off the same five pairs that InitEvent added, so a handler changed there must change
    // here. The flag falls back to false, which lets InitEvent bind again.
    if (int(_btnList.size()) < kTabCount || !std::exchange(_eventsBound, false)) return;
    _btnList[0]->btn->onClick.Remove({this, &MainSceneBottomUI::OnShopBtnClik});
    _btnList[1]->btn->onClick.Remove({this, &MainSceneBottomUI::OnRankBtnClick});
    _btnList[2]->btn->onClick.Remove({this, &MainSceneBottomUI::OnHomeBtnClick});
    _btnList[3]->btn->onClick.Remove({this, &MainSceneBottomUI::OnTeamBtnClick});
    _btnList[4]->btn->onClick.Remove({this, &MainSceneBottomUI::OnCardBtnClick});
}

void MainSceneBottomUI::SetUIPosition(float scale, float mainBtnScale) {
    // A scale of 0 or less is taken as 1, which avoids dividing by zero or turning the widths
    // negative.
    const float divide = scale > 0 ? scale : 1;
    // The template's widths are read once and divided afresh at each layout. A width of 1080 at
    // scale 0.9 gives 1200 every time; dividing the current width again would give 1333 on the
    // second pass.
    if (!_bgWidths) _bgWidths = Vec2(_bgTopContent ? _bgTopContent->Size().x : 0, _bgRect ? _bgRect->Size().x : 0);
    if (_bgTopContent) _bgTopContent->SetWidth(_bgWidths->x / divide);
    // The banner's line spans the screen as the bar's back does, where a screen wider than 9:16 left it short.
    if (_bannerLineObj) {
        if (!_bannerLineWidth) _bannerLineWidth = _bannerLineObj->Size().x;
        _bannerLineObj->SetWidth(*_bannerLineWidth / divide);
    }
    if (_bgRect) {
        _bgRect->SetWidth(_bgWidths->y / divide);
        _bgRect->SetLocalScale(Vec3(mainBtnScale));
    }
    UpdateUILayout();
    if (const int notch = ScreenU::GetNotchHeight(); notch > 0 && _bgTopContent)
        _bgTopContent->SetAnchoredPosition(_bgTopAnchoredPos - Vec2(0, float(notch)));
    // A window dragged to another shape: the chosen tab's glow is placed for it as a choice would place it.
    const Vec2 shape = Display::Size();
    // On the first layout the remembered size is still zero, so the glow keeps its template place.
    // Later it moves just when the display size has really changed, as from 1080 × 1920 to 1200 ×
    // 1920.
    if (const Vec2 before = std::exchange(_laidOutFor, shape); before != Vec2(0) && before != shape)
        PlaceSelectGlow(_lastIdx);
}

// The tabs' windows make room for the banner too, also when it goes later (adverts bought away).
void MainSceneBottomUI::UpdateUILayout() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    // Without an advert manager the banner's line is hidden, as it is when no banner can show.
    if (_bannerLineObj) _bannerLineObj->SetActive(ads && ads->isCanShowBanner());
    UIMgr& windows = *UIMgr::Instance();
    if (const Ref<CoinStoreAlert> shop = windows.GetAlert<CoinStoreAlert>(CoinStoreAlert::kMainKey))
        shop->UpdateUILayout();
    if (const Ref<RankAlert> rank = windows.GetAlert<RankAlert>(RankAlert::kKey)) rank->UpdateUILayout();
    if (const Ref<TeamAlert> team = windows.GetAlert<TeamAlert>(TeamAlert::kKey)) team->UpdateUILayout();
    if (const Ref<CardAlert> card = windows.GetAlert<CardAlert>(CardAlert::kKey)) card->UpdateUILayout();
}

void MainSceneBottomUI::UpdateUI() {
    // Called again in the same mode it does nothing. The stored mode also tells the rank highlight
    // which skin's pieces to switch, so it changes together with the outlines.
    if (_isLevelPass == GameMgr::IsInLevelPass) return;
    _isLevelPass = GameMgr::IsInLevelPass;
    const LabelColorType style =
        _isLevelPass ? LabelColorType::Outline12_AlertTitleOutline_Hard : LabelColorType::Outline2_AlertText_Normal;
    for (const Ref<TextLabelEx>& title : {_bgTitleTxt, _bgTitleTxt2}) {
        if (title) title->SetOutlineColorType(style);
    }
    for (const Ref<MainSceneBottomBtn>& btn : _btnList) btn->Refresh();
}

void MainSceneBottomUI::SetTitle(std::string_view txt, bool isStore) {
    if (_coinObj) _coinObj->SetActive(isStore);
    // The shop has a title label of its own, shown together with the coin count; the other tabs
    // share the first one. The text must already be translated, as callers look it up by id
    // beforehand.
    const Ref<TextLabelEx> shown = isStore ? _bgTitleTxt2 : _bgTitleTxt;
    const Ref<TextLabelEx> hidden = isStore ? _bgTitleTxt : _bgTitleTxt2;
    if (hidden) hidden->node->SetActive(false);
    if (shown) {
        shown->node->SetActive(true);
        shown->SetTextLocalizeStr(txt);
    }
}

// --- The backdrop. ---

void MainSceneBottomBgUI::OnStart() {
    BaseAlert::OnStart();
    // Laid out once at the start, then hidden until a tab's page needs it behind.
    SetUIPosition(false);
    node->SetActive(false);
}

// The loading mark fills the room between the title strip and the tab bar, which rises over the banner.
void MainSceneBottomBgUI::SetUIPosition(bool) {
    const float height = float(ScreenU::ds_height());
    if (!bgLoading) return;
    // The top edge is remembered before the notch is first taken off, so each layout starts from
    // the template's value.
    if (!loadingTop) loadingTop = bgLoading->OffsetMax();
    laidOutFor = Display::Size();
    // Between the two heights the margin grows evenly from 184 to 220: a height of 2110 is halfway
    // from 1920 to 2300 and gives 184 + 36 × 190 / 380 = 202.
    float bottom = 184;
    if (height >= ScreenU::BestSize.y - 100)
        bottom = 220;
    else if (height > ScreenU::DesignSize.y)
        bottom = 184 + 36 * (height - 1920) / (2300 - 1920);
    bgLoading->SetOffsetMin({bgLoading->OffsetMin().x, bottom + ScreenU::TabBarBannerRise(*bgLoading->Parent())});
    bgLoading->SetOffsetMax(*loadingTop - Vec2(0, float(std::max(ScreenU::GetNotchHeight(), 0))));
}

void MainSceneBottomBgUI::FollowScreenShape() {
    // Asked once a frame while a tab's page shows, so the comparison with the last laid-out size
    // keeps the work to real changes of shape.
    if (laidOutFor != Display::Size()) SetUIPosition(true);
}
