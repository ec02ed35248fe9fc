/*
 * Runs the card album's tab, from the window itself down to the album page and the close-up of the
 * set's badge. ShowTab opens the window or wakes it, and CardAlert::Refresh then asks CardMgr what
 * to show: a season notice, the locked panel or the album page. The page is made once,
 * asynchronously; OnPageArrived fills it, and later refreshes reuse it. Layout runs from the tab
 * to the page, and both take the foot of their content from PlaceFor, so the two stay in line.
 * Assets preloaded for the page and the badge window are listed by path and unloaded when those
 * are destroyed.
 */
#include "game/events/card/CardAlert.h"

#include "engine/os/Display.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/config/CardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/ItemU.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/events/card/CardBadge.h"
#include "game/events/card/CardExchangeRewardBoxAlert.h"
#include "game/events/card/CardHelpAlert.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/CardNotifyAlerts.h"
#include "game/events/card/DeckAlert.h"
#include "game/events/card/PlayerCardData.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/social/TabWindow.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/widgets/WindowWidgets.h"
#include "game/ui/windows/UIMgr.h"

// Only _rewardBackGoArray is bound with FIELD: Refresh merely loops over it, so an empty array
// does nothing, while the other members are used without a null check.
FIELDS(CardMain, REQUIRED(_titleText), REQUIRED(rootRect), REQUIRED(_leftRewardText), REQUIRED(_rightRewardText),
       REQUIRED(_leftRewardTrans), REQUIRED(_rightRewardTrans), REQUIRED(_noBadgeLeftRewardTrans),
       REQUIRED(_noBadgeRightRewardTrans), REQUIRED(_badgeGo), REQUIRED(_noBadgeGo), REQUIRED(_cardBadge),
       REQUIRED(_badgeBtn), REQUIRED(_helpBtn), REQUIRED(_progress), REQUIRED(_rewardBoxImg),
       REQUIRED(_progressBoxRewardBtn), REQUIRED(_rewardBoxContentTips), REQUIRED(_popRewardBoxRect),
       REQUIRED(_topBoxRewardBtn), REQUIRED(_topBoxRedPoint), REQUIRED(_textTime), REQUIRED(_clockCtrl),
       REQUIRED(_finishText), REQUIRED(_ringList), REQUIRED(_forbidClickMask), FIELD(_rewardBackGoArray));
FIELDS(CardMainShowBadgeAlert, REQUIRED(_largeBadge), REQUIRED(_titleText), REQUIRED(_descText), REQUIRED(_userAvatar),
       REQUIRED(_playerInfoBadge), REQUIRED(_userName), REQUIRED(_levelText), REQUIRED(_closeBtn));
FIELDS(CardAlert, REQUIRED(_unlock), REQUIRED(_titleText), REQUIRED(_descText), REQUIRED(showImg), REQUIRED(desc),
       REQUIRED(content), REQUIRED(topContent), REQUIRED(bgRect));

namespace {

// Tells that a banner may be shown, not that one is on screen. Without an ADMgr the layout takes
// its banner-free numbers.
bool IsBannerShown() { return ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner(); }

} // namespace

// --- The album page ---

void CardMain::Preload(ResQueuePtr queue) {
    // The list is static, as Preload runs before there is a page; the page's OnDestroy unloads
    // what the latest call put in it.
    _unloadResPaths.clear();
    CardMgr& cards = *CardMgr::Instance();
    // The std::type_identity argument carries no data. It lets the compiler deduce T, since a
    // lambda with template parameters cannot be called as load<T>(path).
    const auto load = [&queue]<class T>(const std::string& path, std::type_identity<T>) {
        if (path.empty()) return;
        if (queue) {
            _unloadResPaths.push_back(queue->Load<T>(path));
        } else {
            // Without a queue the load starts with an empty callback, and the path to unload later
            // has to be asked for separately, where the queue's Load returns it.
            ResU::LoadAsset<T>(path, {});
            _unloadResPaths.push_back(ResU::GetLoadAssetPath<T>(path));
        }
    };
    // CardAlert::Refresh instantiates this same path, so the two must change together, or the
    // preload would fetch something the tab does not use.
    load(cards.GetCurSeasonPrefabPath() + "/Main", std::type_identity<Template>());
    if (const int badge = cards.GetBadgeIdThisCollect(); badge > 0) {
        load(ItemU::GetBadgeIconPath(badge), std::type_identity<Sprite>());
        load(cards.GetCurBadgeIconMaskPath(), std::type_identity<Sprite>());
    }
    load(ResU::GetLoadSpriteFromNotAtlasPath("RewardBox_Icon", cards.GetProgressRewardBoxIconName()),
         std::type_identity<Sprite>());
    for (const char* banner : {"CoinWithBanner", "HammerWithBanner", "ArrowWithBanner", "CannonWithBanner",
                               "ExchangeWithBanner", "RocketWithBanner", "BombWithBanner", "ColorWithBanner"})
        load(ResU::GetLoadSpriteFromAtlasPath("ItemWithBanner", banner), std::type_identity<Sprite>());
    for (const CardDeckData& deck : cards.GetCurSeasonDecks())
        load(cards.GetDeckThemePath(deck.Id), std::type_identity<Sprite>());
}

// A new badge's sweep and icon take the place of the old ones, which go at once unless the badge the player wears
// uses them too.
void CardMain::HoldLocked(std::string& held, const std::string& path, std::string (*ofBadge)(int)) {
    // An empty path returns before anything is released: the asset already held stays locked until
    // a badge with a path of its own comes, or the page is destroyed.
    if (path.empty()) return;
    if (!held.empty() && held != path) {
        // The lock comes off in either case. Where the worn badge uses the same path, the asset
        // stays loaded but this page no longer locks it.
        ResU::LockAsset(held, false);
        const int worn = PlayerData::BadgeId();
        if (!(worn > 0 && ofBadge(worn) == held)) ResU::UnloadAssetWithoutDelay(held);
    }
    held = path;
    ResU::LockAsset(path, true);
}

// Each path goes in with the function that made it, so that HoldLocked compares like with like:
// the old sweep with the worn badge's sweep, the old icon with its icon.
void CardMain::LockBadgeAssets(int badgeId) {
    HoldLocked(_lockSweepPath, ItemU::GetBadgeLightSweepPath(badgeId), &ItemU::GetBadgeLightSweepPath);
    HoldLocked(_lockBadgeIconPath, ItemU::GetBadgeIconPath(badgeId), &ItemU::GetBadgeIconPath);
}

void CardMain::OnDestroy() {
    for (const std::string& path : _unloadResPaths) ResU::UnloadAsset(path);
    _unloadResPaths.clear();
    // These two are kept apart from _unloadResPaths because they change with the badge while the
    // page lives. An empty one means that no badge asset was ever held.
    for (const std::string* held : {&_lockSweepPath, &_lockBadgeIconPath})
        if (!held->empty()) {
            ResU::LockAsset(*held, false);
            ResU::UnloadAsset(*held);
        }
    ResAutoUnloadComponent::OnDestroy();
}

void CardMain::OnCreate() {
    ResAutoUnloadComponent::OnCreate();
    // SetUIPosition uses this node unchecked, so it has to be set before the first Refresh or any
    // layout the tab passes on.
    _ringListRect = _ringList->node;
}

// The top strip gives way to the notch, and the deck list takes what is left of a 9:16 screen or taller, standing on
// the tab bar: its foot is where the tab's own content ends for this screen, and with the banner it rises as the bar
// does, its top staying under the album's top. The room after the last deck grows with the banner too.
void CardMain::SetUIPosition() {
    const int h = ScreenU::ds_height();
    const int notch = ScreenU::GetNotchHeight();
    rootRect->SetSizeDelta({0, float(90 - notch)});
    const float rise = ScreenU::TabBarBannerRise(*_ringListRect->Parent());
    // A screen shorter than 1920 counts as 1920. With a height of 2400, a notch of 80 and no rise
    // the list is 2400 - 900 - 80 = 1420 high; a rise of 100 makes it 1320 and lifts its foot by
    // the same 100.
    _ringListRect->SetSizeDelta({_ringListRect->SizeDelta().x, float(std::max(h, 1920) - 900 - notch) - rise});
    // Asking with banner false loses nothing: the bottom that PlaceFor gives is the same with and
    // without a banner, and the rise is what accounts for the banner here.
    _ringListRect->SetAnchoredPosition(
        {_ringListRect->AnchoredPosition().x, CardAlert::PlaceFor(float(h), false, float(notch)).bottom + rise});
    _ringList->lastOffset = IsBannerShown() ? 420 : 280;
    // The template's x is kept once and each shift is added to it; adding to the current x would
    // move the tip further at every layout.
    if (!_popRewardBoxX) _popRewardBoxX = _popRewardBoxRect->AnchoredPosition().x;
    const float shift = h <= 1919 ? PopTipShiftFor(int(Display::Size().x), int(Display::Size().y), node->Size().x) : 0;
    _popRewardBoxRect->SetAnchoredPosition({*_popRewardBoxX + shift, _popRewardBoxRect->AnchoredPosition().y});
}

// Gives half of the width beyond 1080, measured in units where the screen is 1920 high and capped
// by the page's width. A 1536 by 2048 screen is 1440 units wide, so a page of 1440 gives 180 and a
// page of 1200 gives 60; at 1080 by 1920 it is 0. A size of zero returns early, before the
// division.
float CardMain::PopTipShiftFor(int w, int h, float pageWidth) {
    if (w <= 0 || h <= 0) return 0;
    const int wideWidth = w * 1920 / h;
    return std::max(0.0f, std::min(float(wideWidth), pageWidth) - 1080) * 0.5f;
}

// Every registration here is undone in OnDisable with the same object and method, so a handler
// added to one needs its twin in the other. The base class goes first here and last there.
void CardMain::OnEnable() {
    ResAutoUnloadComponent::OnEnable();
    ObserverMgr::addObserver("RefreshCardMain", Callback<>(this, &CardMain::Refresh));
    ObserverMgr::addObserver("RefreshCardMainProgress", Callback<>(this, &CardMain::OnProgressChanged));
    _progressBoxRewardBtn->OnClick({this, &CardMain::OnClickProgressBox});
    _topBoxRewardBtn->OnClick({this, &CardMain::OnClickTopBox});
    _badgeBtn->OnClick({this, &CardMain::OnClickBadge});
    _helpBtn->OnClick({this, &CardMain::OnClickHelp});
}

void CardMain::OnDisable() {
    ObserverMgr::RemoveObserver("RefreshCardMain", Callback<>(this, &CardMain::Refresh));
    ObserverMgr::RemoveObserver("RefreshCardMainProgress", Callback<>(this, &CardMain::OnProgressChanged));
    _progressBoxRewardBtn->onClick.Remove({this, &CardMain::OnClickProgressBox});
    _topBoxRewardBtn->onClick.Remove({this, &CardMain::OnClickTopBox});
    _badgeBtn->onClick.Remove({this, &CardMain::OnClickBadge});
    _helpBtn->onClick.Remove({this, &CardMain::OnClickHelp});
    ResAutoUnloadComponent::OnDisable();
}

void CardMain::Refresh() {
    CardMgr& cards = *CardMgr::Instance();
    SetUIPosition();
    // A refresh starts with the page open to taps; the mask goes up again further down only if the
    // second guide is due.
    _forbidClickMask->SetActive(false);
    _ringList->Init(cards.GetCurSeasonDeckCount(),
                    {this, [](Ref<Node> row) -> Ref<RingCell> { return row->GetComponent<DeckThemeItem>(); }}, 1.0f);
    _titleText->SetTextLocalizeStr(cards.GetCurCardSetThemeName());
    // The coin count arrives as text: atoll reads its leading digits and gives 0 where there are
    // none. The item count beside it is shown as the text it is.
    _leftRewardText->SetTextStr(NumberU::GetHumenReadStr(std::atoll(cards.GetCoinBigRewardCountStr().c_str())));
    _rightRewardText->SetTextStr("x" + cards.GetItemBigRewardCountStr());
    const bool hasBadge = cards.IsBadgeShowInMain();
    _badgeGo->SetActive(hasBadge);
    _noBadgeGo->SetActive(!hasBadge);
    if (hasBadge) {
        _cardBadge->Refresh(cards.GetBadgeIdThisCollect(), PlayerData::RemoteCountryCode(), DeviceU::IsHighDevice(),
                            {});
        LockBadgeAssets(cards.GetBadgeIdThisCollect());
    }
    // The reward labels close up where the badge would stand, and go back when a later set has one.
    if (!_isBadgePosKept) {
        // Both positions must be read before the moves below, and only once: after a set without a
        // badge the labels stand at the no-badge places, which would then be taken for the
        // template's.
        _isBadgePosKept = true;
        _leftBadgePos = _leftRewardTrans->LocalPosition();
        _rightBadgePos = _rightRewardTrans->LocalPosition();
    }
    _leftRewardTrans->SetLocalPosition(hasBadge ? _leftBadgePos : _noBadgeLeftRewardTrans->LocalPosition());
    _rightRewardTrans->SetLocalPosition(hasBadge ? _rightBadgePos : _noBadgeRightRewardTrans->LocalPosition());
    RefreshProgress();
    AddNeedUnloadPath(
        ResU::LoadSpriteFromNotAtlas(_rewardBoxImg, "RewardBox_Icon", cards.GetProgressRewardBoxIconName(), {}, true));
    // Where there are no set rewards the tip gets an empty set, so it does not keep the rewards of
    // an earlier refresh.
    _rewardBoxContentTips->Init(cards.GetSetRewards().value_or(RewardConfigSet{}), false, DirectionType::None, nullptr);
    for (const Ref<Node>& back : _rewardBackGoArray) back->SetActive(!DeviceU::IsHighDevice());
    const bool ended = cards.IsSeasonEnd();
    _clockCtrl->SetEnabled(!ended && !DeviceU::IsLowDevice());
    _textTime->node->Parent()->SetActive(!ended);
    _finishText->SetActive(ended);
    // The season's last millisecond is still the season's: the tab looks again once it has passed, or it would find
    // the same season running, count to the same end and stand at zero.
    if (!ended) _textTime->SetEndTime(cards.GetEndTimeStamp() + 1, {this, &CardMain::OnSeasonTimeUp});
    if (cards.CanShowGuide2()) {
        // The mask keeps taps off the list while it shows itself: it jumps to its end, rests half
        // a second, then is sent to the first deck. The mask lifts just before the guide opens, as
        // the guide needs the page to be free again.
        _forbidClickMask->SetActive(true);
        _ringList->SkipToEnd();
        Tween::Sequence()
            .AppendInterval(0.5f)
            .AppendCallback({this, [this] { _ringList->MoveToIndex(0, true); }})
            .AppendInterval(0.3f)
            .AppendCallback({this,
                             [this] {
                                 _forbidClickMask->SetActive(false);
                                 CardMgr::Instance()->ShowGuide2();
                             }})
            .SetTarget(node);
    } else {
        _ringList->ForceUpdate();
    }
}

void CardMain::ShowFirstDeck() {
    // A list still gliding could carry on past the jump, so its movement is stopped first.
    _ringList->StopMovement();
    _ringList->SkipToIndex(0);
}

void CardMain::RefreshProgress() {
    CardMgr& cards = *CardMgr::Instance();
    _progress->SetData(cards.GetCurCollectCardCount(), cards.GetAllCardCount());
    _topBoxRedPoint->SetActive(cards.CanExchangeAnyBoxReward());
}

void CardMain::OnClickProgressBox() {
    // The tip was filled by Refresh, so a tap only toggles it.
    if (_rewardBoxContentTips->isOnShow)
        _rewardBoxContentTips->Hide();
    else
        _rewardBoxContentTips->Show(_progressBoxRewardBtn->node);
}

void CardMain::OnClickTopBox() {
    // Preload fills the queue before it is handed to ShowAlert along with the window. The callback
    // touches nothing but the window it receives, so it can be Unowned and does not depend on this
    // page.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    CardExchangeRewardBoxAlert::Preload(queue);
    UIMgr::Instance()->ShowAlert<CardExchangeRewardBoxAlert>(
        CardMgr::Instance()->GetExchangeBoxRewardAlertPath(),
        Unowned([](Ref<CardExchangeRewardBoxAlert> window) { window->Refresh(); }),
        {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

// The light counterpart of Refresh, for a change in cards only: the list is not initialised again,
// and the badge, the rewards and the season clock stay as they are.
void CardMain::OnProgressChanged() {
    RefreshProgress();
    _ringList->Refresh();
}

void CardMain::OnSeasonTimeUp() {
    // The tab is refreshed rather than this page, because the end of the season may mean that the
    // page must give way to a notice or the locked panel, and only the tab decides that.
    if (const Ref<CardAlert> tab = UIMgr::Instance()->GetAlert<CardAlert>(CardAlert::kKey)) tab->Refresh();
}

void CardMain::OnClickBadge() {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    CardMainShowBadgeAlert::Preload(queue);
    UIMgr::Instance()->ShowAlert<CardMainShowBadgeAlert>(
        CardMgr::GetCardMainShowBadgeAlertPath(), Unowned([](Ref<CardMainShowBadgeAlert> window) { window->Init(); }),
        {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

void CardMain::OnClickHelp() {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    CardHelpAlert::Preload(queue);
    UIMgr::Instance()->ShowAlert(CardMgr::GetCardHelpAlertPath(),
                                 {.openAnimation = 0, .showBlackBgType = 1, .queue = queue});
}

// --- The set's badge up close ---

void CardMainShowBadgeAlert::Preload(ResQueuePtr queue) {
    _unloadResPaths.clear();
    CardMgr& cards = *CardMgr::Instance();
    const int badge = cards.GetBadgeIdThisCollect();
    // A set without a badge loads nothing, and the list emptied above leaves OnDestroy nothing to
    // unload.
    if (badge <= 0) return;
    const auto load = [&queue]<class T>(const std::string& path, std::type_identity<T>) {
        if (path.empty()) return;
        if (queue)
            _unloadResPaths.push_back(queue->Load<T>(path));
        else
            ResU::LoadAsset<T>(path, {});
    };
    load(ItemU::GetBadgeIconPath(badge), std::type_identity<Sprite>());
    load(ItemU::GetLargeBadgePath(badge), std::type_identity<Sprite>());
    if (DeviceU::IsHighDevice())
        load(ItemU::GetLargeBadgeShowParticlePath(cards.GetCurBadgeId()), std::type_identity<Template>());
}

void CardMainShowBadgeAlert::OnEnable() {
    BaseAlert::OnEnable();
    _closeBtn->OnClick({this, &CardMainShowBadgeAlert::OnCloseBtn});
}

void CardMainShowBadgeAlert::OnDisable() {
    _closeBtn->onClick.Remove({this, &CardMainShowBadgeAlert::OnCloseBtn});
    BaseAlert::OnDisable();
}

void CardMainShowBadgeAlert::OnDestroy() {
    BaseAlert::OnDestroy();
    for (const std::string& path : _unloadResPaths) ResU::UnloadAsset(path);
    _unloadResPaths.clear();
}

// Previews the set's badge on the player's own card: avatar, border, name and level come from
// PlayerData, but the badge is the one of this collect round, not the one the player wears.
void CardMainShowBadgeAlert::Init() {
    CardMgr& cards = *CardMgr::Instance();
    const int badge = cards.GetBadgeIdThisCollect();
    _titleText->SetTextLocalizeStr(cards.GetCurBadgeName());
    _descText->SetTextLocalizeStr(LanguageMgr::GetFormatText("2004815", {cards.GetCurCardSetThemeName()}));
    _userAvatar->Init(PlayerData::HeadIconId(), PlayerData::HeadBorderId(), 0, -99);
    _playerInfoBadge->Refresh(badge, PlayerData::RemoteCountryCode(), true, {});
    _userName->Init(PlayerData::NameStyleId(), PlayerData::NameStr());
    _levelText->SetTextStr(NumberU::GetPlainStr(PlayerData::MaxUnlockLevelId()));
    _largeBadge->Init(badge, -99, true);
}

// --- The tab ---

void CardAlert::ShowTab() {
    UIMgr& windows = *UIMgr::Instance();
    // A tab that was only hidden is switched on again and moved in front of its siblings, so the
    // album page it already made is kept.
    if (const Ref<CardAlert> open = windows.GetAlert<CardAlert>(kKey)) {
        open->ShowInMain(true);
        open->node->SetAsLastSibling();
        return;
    }
    ResQueuePtr queue;
    // The album's assets are queued only if the album can be shown. Otherwise the window opens
    // with a null queue, as the locked panel uses none of them.
    if (CardMgr::Instance()->CanShowCardMain()) {
        queue = ResQueueU::GetQueue();
        CardMain::Preload(queue);
    }
    windows.ShowAlert(kKey,
                      {.uiOrder = UIOrder::SceneUI, .openAnimation = 0, .showBlackBgType = kNoMask, .queue = queue});
}

// Closing gives the window up, and the next ShowTab has to open a new one; hiding only deactivates
// its node, which ShowTab finds and wakes.
void CardAlert::HideTab(bool close) {
    const Ref<CardAlert> open = UIMgr::Instance()->GetAlert<CardAlert>(kKey);
    if (!open) return;
    if (close)
        UIMgr::Instance()->CloseAlert(open);
    else
        open->ShowInMain(false);
}

bool CardAlert::IsOnShow() {
    // A missing UIMgr counts as not on show, and so does a window that is open but hidden by
    // HideTab(false).
    const Ref<CardAlert> open = UIMgr::Instance() ? UIMgr::Instance()->GetAlert<CardAlert>(kKey) : nullptr;
    return open && open->node->ActiveInHierarchy();
}

void CardAlert::OnEscape() { TabWindow::BackKeyGoesHome(); }

void CardAlert::ShowInMain(bool isShow) { node->SetActive(isShow); }

void CardAlert::OnStart() {
    BaseAlert::OnStart();
    SetUIPosition();
}

// The tab's panels span the screen whatever the root's scale, widened from the template's widths at each layout.
void CardAlert::SetUIPosition() {
    const Ref<Node> root = rootObj ? rootObj : node;
    const float scaleX = root->LocalScale().x;
    const std::array<Ref<Node>, 3> rects{content, topContent, bgRect};
    // The widths are kept before the first change, as each layout divides by the scale: 1080 at a
    // scale of 0.9 becomes 1200, but dividing that result again would give 1333. A scale of zero
    // or less leaves the widths alone.
    if (!_templateWidths) _templateWidths = {content->SizeDelta().x, topContent->SizeDelta().x, bgRect->SizeDelta().x};
    if (scaleX > 0)
        for (size_t i = 0; i < rects.size(); ++i)
            rects[i]->SetSizeDelta({(*_templateWidths)[i] / scaleX, rects[i]->SizeDelta().y});
    _laidOutFor = Display::Size();
    UpdateUILayout();
    // The page comes after the tab's own panels, and only while it is active; a hidden one is laid
    // out by its own Refresh when it shows again.
    if (_cardMain && _main && _main->ActiveSelf()) _cardMain->SetUIPosition();
}

void CardAlert::FollowScreenShape() {
    // Repeated calls cost one comparison until the screen's size differs from the one
    // SetUIPosition last noted.
    if (_laidOutFor != Display::Size()) SetUIPosition();
}

// Heights from 2300 up and from 1920 down have fixed places; between them each value runs in a
// straight line, t going from 0 to 1. At 2110 without a banner t is 0.5, which gives a scale of
// 0.97, an image at -737, a text at -1468 and a bottom of 202. The notch counts only between the
// two heights and only with a banner: a notch of 50 then lifts the image by 20 and the text by 40.
CardAlert::Placement CardAlert::PlaceFor(float h, bool banner, float notch) {
    constexpr float kTop = 2400 - 100, kLow = 1920;
    if (h >= kTop) return banner ? Placement{1, -765, -1514, 220} : Placement{1, -810, -1600, 220};
    if (h <= kLow) return banner ? Placement{0.88f, -590, -1200, 184} : Placement{0.94f, -664, -1336, 184};
    const float t = (h - kLow) / (kTop - kLow);
    if (banner) return {0.88f + 0.12f * t, -590 - 175 * t + 0.4f * notch, -1200 - 314 * t + 0.8f * notch, 184 + 36 * t};
    return {0.94f + 0.06f * t, -664 - 146 * t, -1336 - 264 * t, 184 + 36 * t};
}

void CardAlert::UpdateUILayout() {
    // Kept from the first layout: the bar lays its tabs out again whenever the banner may have come or gone.
    if (!std::exchange(_isLayoutKept, true)) {
        _contentOffsetMax = content->OffsetMax();
        _topContentPos = topContent->AnchoredPosition();
    }
    const float notch = float(ScreenU::GetNotchHeight());
    const bool banner = IsBannerShown();
    float top = _contentOffsetMax.y;
    // Read after SetUIPosition has widened the panel, so the widened left edge is kept when the
    // foot is set below.
    const float left = content->OffsetMin().x;
    // Counted from the kept position, so a notch of 80 lowers the strip by 80 however often the
    // layout runs, and not by 160 the second time.
    topContent->SetAnchoredPosition(_topContentPos - Vec2(0, std::max(notch, 0.0f)));
    if (notch > 0) top -= notch;
    const Placement place = PlaceFor(float(ScreenU::ds_height()), banner, notch);
    showImg->SetLocalScale(Vec3(place.imgScale));
    showImg->SetAnchoredPosition({0, place.imgY});
    desc->SetAnchoredPosition({0, place.descY});
    content->SetOffsetMax({content->OffsetMax().x, top});
    // CardMain::SetUIPosition builds the foot of its deck list from the same sum, so a change to
    // one belongs in the other too.
    content->SetOffsetMin({left, place.bottom + ScreenU::TabBarBannerRise(*content->Parent())});
}

void CardAlert::OnEnable() {
    BaseAlert::OnEnable();
    // Both checks come before Refresh, which asks CardMgr what can be shown.
    CardMgr::Instance()->CheckCardRes();
    CardMgr::Instance()->CheckBadgeRes();
    Refresh();
}

void CardAlert::Refresh() {
    CardMgr& cards = *CardMgr::Instance();
    // The locked panel, its title and the page are all switched off first, and then at most one of
    // page and locked panel comes back. The end notice does not stop the refresh: it opens over
    // whatever the rest decides.
    _unlock->SetActive(false);
    if (cards.CanOpenEndNotifyAlert() && cards.IsReachOpenLevel()) OpenEndNotice();
    // The unlock tip stands over the tab's top, outside the locked panel: it says nothing once the album shows.
    _titleText->SetTextStr("");
    if (_main) _main->SetActive(false);
    const Ref<MainScene> scene = MainScene::Instance();
    if (cards.CanShowCardMain()) {
        if (!_main) {
            // The page arrives later, so a refresh in between must not start a second one.
            // OnPageArrived lowers the flag.
            if (std::exchange(_isMakingPage, true)) return;
            // With the second guide due, the home screen takes no taps while the page is on its
            // way; OnPageArrived lifts this once it has the page.
            if (cards.CanShowGuide2() && scene && scene->mainSceneUI) scene->mainSceneUI->SetForbidClick(true, 0);
            // The page goes into the frame that scales a tablet's screen to a phone's height, as the locked panel.
            ResU::Instantiate(cards.GetCurSeasonPrefabPath() + "/Main", content->Parent(),
                              {this, &CardAlert::OnPageArrived});
        } else {
            _main->SetActive(true);
            _cardMain->Refresh();
        }
        if (scene) scene->SetTopTitleActive(false);
        return;
    }
    if (scene) scene->SetTopTitleActive(true);
    // The album waits for its start notice, which the home queue leaves out of a launch's first look at home: a
    // player who opens the tab before a level has brought the notice gets it here, and the album behind it. The
    // season stands open meanwhile: the panel that would say it is on its way stays away.
    if (cards.CanOpenStartNotifyAlert()) return OpenStartNotice();
    // The level is judged before the season: a player below it is told the level needed, whatever
    // the season's state.
    if (PlayerData::MaxUnlockLevelId() < cards.GetUnlockLevel()) {
        _titleText->SetTextLocalizeStr(LanguageMgr::GetFormatText("2004801", cards.GetUnlockLevel()));
        _descText->SetTextStr("");
    } else {
        _titleText->SetTextStr("");
        // An id above 0 from either call picks the first text; the second needs both to be 0 or
        // less.
        _descText->SetTextLocalizeStr(
            LanguageMgr::GetText(cards.GetSeasonId() > 0 || cards.CalcSeasonId() > 0 ? "2004802" : "2004803"));
    }
    _unlock->SetActive(true);
}

// A season that ended while the player was away is over once its end notice has shown, which the home queue also
// leaves out of a launch's first look: the tab shows it, and the running season's start notice after it.
void CardAlert::OpenEndNotice() {
    // Both notices share this flag. When Refresh opens the end notice and goes on to the start
    // notice in the same pass, the second call finds the flag up and returns, so the two do not
    // open together.
    if (std::exchange(_isOpeningNotice, true)) return;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    CardEndNotifyAlert::PreLoad(queue);
    UIMgr::Instance()->ShowAlert<CardEndNotifyAlert>(
        CardMgr::Instance()->GetCardEndNotifyAlertPath(),
        Unowned([tab = Ref<CardAlert>(this)](Ref<CardEndNotifyAlert>) {
            // The end is recorded only once the window has come, so a failed load leaves the
            // notice due. The record is saved even if the tab has gone by then; only the flag
            // needs the tab.
            PlayerCardData& record = PlayerData::GetPlayerCardData();
            record.IsNotifyEnd = true;
            record.SaveData();
            if (tab) tab->_isOpeningNotice = false;
        }),
        {.showBlackBgType = 1, .queue = queue, .loadFailed = {this, &CardAlert::OnStartNoticeFailed}});
}

void CardAlert::OpenStartNotice() {
    // Unlike the end notice, the flag stays up after the window has opened, until the second
    // callback lowers it and refreshes the tab.
    if (std::exchange(_isOpeningNotice, true)) return;
    // The album shows once the notice's free pack is open, so that its first tutorial does not come over them.
    CardMgr::Instance()->OpenCardStartNotifyAlert(Unowned([] { CardMgr::Instance()->OnStartNotifyOpened(); }),
                                                  Unowned([tab = Ref<CardAlert>(this)] {
                                                      if (!tab) return;
                                                      tab->_isOpeningNotice = false;
                                                      tab->Refresh();
                                                  }),
                                                  {this, &CardAlert::OnStartNoticeFailed}, false, false);
}

// Serves both notices. It only lowers the flag and does not refresh, so a load that keeps failing
// is tried again at the next refresh and not in a loop.
void CardAlert::OnStartNoticeFailed(const std::string&) { _isOpeningNotice = false; }

void CardAlert::ShowFirstDeck() {
    // Does nothing while the page is still being made or is hidden.
    if (_cardMain && _main && _main->ActiveInHierarchy()) _cardMain->ShowFirstDeck();
}

void CardAlert::OnPageArrived(const std::string&, Ref<Node> page) {
    // Lowered before the null check, so that a page that failed to come can be asked for again by
    // a later Refresh.
    _isMakingPage = false;
    if (!page) return;
    _main = page;
    _main->SetActive(true);
    _cardMain = page->GetComponent<CardMain>();
    if (const Ref<MainScene> scene = MainScene::Instance(); scene && scene->mainSceneUI)
        scene->mainSceneUI->SetForbidClick(false, 0);
    if (_cardMain) _cardMain->Refresh();
}
