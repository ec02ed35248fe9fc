/*
 * Runs the week gift window, its seven day rows and the name style's flight to the profile.
 * WeekGiftAlert fills the rows from the bonus table and shows one of two offers; a row's claim is
 * marked through WeekGiftMgr, then granted, saved and animated. If the gift has already ended,
 * AutoClaim collects the unlocked days and closes the gift. The seventh day leads on to
 * FlyNameStyleRewardAlert, which reveals the style, flies it to the player's head button and then
 * lets the pop-up queue go on. Rewards are granted before the animations, so these merely show
 * what the player already has.
 */
#include "game/events/gifts/WeekGiftWindows.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/config/RewardConfig.h"
#include "game/config/RewardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/Payload.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/WaitForSecondsU.h"
#include "game/core/motion/TweenCallU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/shop/CoinStoreCards.h"
#include "game/shop/IapMgr.h"
#include "game/shop/WeekGiftData.h"
#include "game/shop/WeekGiftMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(WeekGiftTopUpBonusItem, REQUIRED(_dayTxt), REQUIRED(_rewardsRoot), REQUIRED(_lockGo),
       OPTIONAL(_lockAni).Clips("click"), REQUIRED(_claimBtn), REQUIRED(_completeGo), HANDLER(OnClaimBtnClick));
FIELDS(WeekGiftAlert, OPTIONAL(_adaptiveRoot), REQUIRED(_timeTxt), REQUIRED(_finishGo), REQUIRED(_closeBtn),
       REQUIRED(_topUpBonusItems), REQUIRED(_specObj), REQUIRED(_specOffer), REQUIRED(_offObj), REQUIRED(_offOffer),
       REQUIRED(_viewBtn), OPTIONAL(_defaultScrollRect), REQUIRED(_moreBtn), REQUIRED(_tipTxt), REQUIRED(_nameBg),
       REQUIRED(_nameBgBtn), HANDLER(OnCloseBtn), HANDLER(OnViewClick), HANDLER(OnMoreClick), HANDLER(OnNameClick));
FIELDS(FlyNameStyleRewardAlert, REQUIRED(_root), REQUIRED(_flyRoot), OPTIONAL(_nameBg), REQUIRED(_closeBtn),
       OPTIONAL(_title), OPTIONAL(_infoTxt1), OPTIONAL(_infoTxt2), OPTIONAL(_tapToContinue).Clips("TapTxt_BigSmall"),
       OPTIONAL(_appearEffect), OPTIONAL(_appearEffect2), OPTIONAL(_appearEffect3), OPTIONAL(_bgEffect),
       OPTIONAL(_bgEffectGroup), HANDLER(OnClose));

namespace {

// The week's last day, whose gift holds the name style.
constexpr int kNameStyleDay = 7;

// The style previewed in the window. It has to match the one ClaimDayReward puts on, also 2, or
// the player would be shown another style than the one earned.
constexpr int kShownNameStyle = 2;
constexpr std::string_view kArrivalFx = "Assets/Res/Effects/Particle/UI/MainScene/ProfileCollectParticle_Hit";

WeekGiftData& WeekRecord() { return PlayerData::GetWeekGiftData(); }

void WeekGiftEvent(std::string_view key, std::string_view value) {
    EventMgr::RuvEvent4("WeekGift", {{std::string(key), std::string(value)},
                                     {"Level", std::to_string(PlayerData::MaxUnlockLevelId())}});
}

void SetShown(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

std::string PlayerNameOrDefault() {
    const std::string name = PlayerData::NameStr();
    return name.empty() ? "Player" : name;
}

// The name style under `parent`, sized to it, with the player's name.
void PlaceNameStyle(const Ref<Node>& parent, Ref<Node>& holder, Ref<Node> made) {
    // The caller's holder is replaced here, with the old node destroyed first, so placing a style
    // again leaves one copy and the holder always names the node to clean up later.
    if (holder) Destroy(holder);
    holder = made;
    made->SetLocalScale(Vec3(1));
    made->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    made->SetSizeDelta(parent->SizeDelta());
    made->SetLocalPosition(Vec3(0));
    if (const Ref<NameStyle> style = made->GetComponent<NameStyle>()) {
        style->AddTextEllipsis(".");
        style->SetAlignment(TextAlignment::Center);
        style->SetName(PlayerNameOrDefault());
    }
}

}

// ---- A day's row ----

int WeekGiftTopUpBonusItem::Day() const { return _vo ? _vo->Day : 0; }

// Rebuilds the row from scratch and may be called again, as it is when a day unlocks while the
// window is open. A null row still sets the lock and clears the old rewards, then stops before the
// texts.
void WeekGiftTopUpBonusItem::Refresh(const TopUpBonusVo* vo, bool isUnlocked) {
    _vo = vo;
    _lockGo->SetActive(!isUnlocked);
    for (const Ref<Node>& old : _rewardGos)
        if (old) Destroy(old);
    _rewardGos.clear();
    if (!vo) return;
    _dayTxt->SetTextStr(LanguageMgr::GetFormatText("2007009", vo->Day));
    const RewardConfigSet rewards = RewardConfigSet::ParseStr(vo->Reward);
    for (int i = 0; i < rewards.Count(); ++i) {
        const RewardConfig reward = rewards.rewardConfigList[i];
        const Ref<WeekGiftTopUpBonusItem> self(this);
        // The instance may arrive after the row is gone. A failed one has its asset released, one
        // without a row is destroyed, and the rest are kept in _rewardGos for the next Refresh to
        // remove.
        ResU::Instantiate(RewardU::kSingleRewardPath, _rewardsRoot,
                          {this, [self, reward, i](const std::string& path, Ref<Node> made) {
                               if (!made) return ResU::UnloadAsset(path);
                               if (!self) return Destroy(made);
                               if (const Ref<SingleReward> cell = made->GetComponent<SingleReward>())
                                   cell->SetData(reward, SingleRewardType::HelpRewards, {}, 0, false);
                               // The index fixes the order of the cells, whatever order the
                               // instances arrive in.
                               made->SetSiblingIndex(i);
                               made->SetLocalScale(Vec3(0.5f));
                               self->_rewardGos.push_back(made);
                           }});
    }
    // The claim button and the completed mark exclude each other. The button stays visible on a
    // locked day too, since its press explains why the day cannot be claimed.
    const bool claimed = WeekGiftMgr::IsDayRewardClaimed(vo->Day);
    _claimBtn->node->SetActive(!claimed);
    _completeGo->SetActive(claimed);
}

void WeekGiftTopUpBonusItem::ShakeLock() {
    const Ref<WeekGiftTopUpBonusItem> self(this);
    // The sound and the swing share one short delay, so they start together; a row without a lock
    // animator still plays the sound.
    Delay(node, 0.05f, {this, [self] {
                            AudioMgr::PlaySound("MainScene/Lock_Swing");
                            if (self && self->_lockAni) self->_lockAni->SetTrigger("click");
                        }});
}

// Shows the rewards rising from the row and grants nothing; both callers have paid them out
// beforehand through PickReward.
void WeekGiftTopUpBonusItem::PopUpRewards() {
    if (!_vo) return;
    RewardU::PopUpRewards_WeekGift(RewardConfigSet::ParseStr(_vo->Reward), node,
                                   _rewardsRoot->Position() + Vec3(0, 1.2f, 0), 50, 138, true);
    AudioMgr::PlaySound("MainScene/Collect");
}

// Claims without touching the row's looks and returns true only if this call did the claiming, so
// that AutoClaim animates just those rows. With 3 days unlocked and day 1 already claimed, days 2
// and 3 give true.
bool WeekGiftTopUpBonusItem::AutoClaimReward() {
    if (!_vo || _vo->Day > WeekRecord().WeekGiftUnlockedDay || WeekGiftMgr::IsDayRewardClaimed(_vo->Day)) return false;
    // The day is marked and its rewards granted in one frame.
    WeekGiftMgr::ClaimDayReward(_vo->Day);
    RewardU::PickReward(RewardConfigSet::ParseStr(_vo->Reward));
    PlayerData::SaveCoinAndItem();
    return true;
}

// The visible half of AutoClaimReward, kept apart so that all days can be claimed before the first
// one is animated.
void WeekGiftTopUpBonusItem::PlayAutoClaimAnimation() {
    _claimBtn->node->SetActive(false);
    _completeGo->SetActive(true);
    PopUpRewards();
}

// The checks go from the claimed day, which does nothing, to the gift not yet bought and then the
// day not yet unlocked, each of these with its own tip. With 3 days unlocked, day 4 shows the
// second tip and shakes its lock.
void WeekGiftTopUpBonusItem::OnClaimBtnClick() {
    if (!_vo || WeekGiftMgr::IsDayRewardClaimed(_vo->Day)) return;
    if (!WeekGiftMgr::IsWeekGiftActivated()) {
        UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2007023"));
        return ShakeLock();
    }
    if (_vo->Day > WeekRecord().WeekGiftUnlockedDay) {
        UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2007024"));
        return ShakeLock();
    }
    // The check at the top has already turned away a claimed day, so reaching this point on day 7
    // means its first claim.
    const bool day7First = _vo->Day == kNameStyleDay;
    WeekGiftEvent("GetReward", std::to_string(_vo->Day));
    // Marked before the rewards are granted, so a repeated press is stopped by the check at the
    // top and cannot pay twice.
    WeekGiftMgr::ClaimDayReward(_vo->Day);
    RewardU::PickReward(RewardConfigSet::ParseStr(_vo->Reward));
    PlayerData::SaveCoinAndItem();
    _claimBtn->node->SetActive(false);
    _completeGo->SetActive(true);
    // Sent after the grant and the save, so that the coin and life displays refresh from the new
    // amounts.
    ObserverMgr::notifyObserver("Coin_ShowChange");
    ObserverMgr::notifyObserver("Life_ShowChange");
    PopUpRewards();
    // The window sets this callback on its seventh row, and it starts the way to the name style's
    // flight.
    if (day7First && onDay7FirstClaimed) onDay7FirstClaimed();
}

// ---- The window ----

void WeekGiftAlert::PreLoad(ResQueue* queue) {
    std::vector<std::string> sprites;
    for (const TopUpBonusVo& row : TopUpBonusCFG::Rows())
        for (const RewardConfig& reward : RewardConfigSet::ParseStr(row.Reward).rewardConfigList)
            sprites.push_back(ResU::GetLoadItemIdSpritePath(reward.itemId, reward.rewardCount, int(reward.rewardTime)));
    // The second argument is there to choose the type T and is not read, which is why the calls
    // below pass a null pointer.
    const auto load = [queue]<class T>(const std::string& path, T*) {
        if (path.empty() || !ResU::Exists(path)) return;
        ResQueueU::Preload<T>(queue, path);
    };
    load(ResU::GetNameStylePath(kShownNameStyle), (Template*)nullptr);
    load(std::string(RewardU::kSingleRewardPath), (Template*)nullptr);
    for (const std::string& path : sprites) load(path, (Sprite*)nullptr);
}

// The flag marks a window that came from the pop-up queue; OnCloseBtn and the day 7 flight use it
// to decide whether the queue has to be moved on.
void WeekGiftAlert::Open(bool fromAutoPopup) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert<WeekGiftAlert>(kKey, Unowned([fromAutoPopup](Ref<WeekGiftAlert> window) {
                                                    if (window && fromAutoPopup) window->SetAutoPopFlag();
                                                }),
                                                {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

void WeekGiftAlert::OnEnable() {
    BaseAlert::OnEnable();
    _closeBtn->SetOnClick({this, &WeekGiftAlert::OnCloseBtn});
    _viewBtn->SetOnClick({this, &WeekGiftAlert::OnViewClick});
    _moreBtn->SetOnClick({this, &WeekGiftAlert::OnMoreClick});
    _nameBgBtn->SetOnClick({this, &WeekGiftAlert::OnNameClick});
    ObserverMgr::addObserver("WeekGift_DayUnlocked", {this, &WeekGiftAlert::OnDayUnlocked});
    ObserverMgr::addObserver("CoinStore_PaySuccess_Rewards", {this, &WeekGiftAlert::OnPaySuccess});
    listening = true;
    // Kept clear of the advert banner only where the screen is tall enough for both.
    if (const Ref<ADMgr> ads = ADMgr::Instance(); ads && !(ads->isCanShowBanner() && ScreenU::ds_height() > 2199))
        ads->HideBannerView();
}

void WeekGiftAlert::OnDisable() {
    // Undoes what OnEnable set up, once for each time it was set up. Observers left behind would
    // still call into a window that is switched off.
    if (std::exchange(listening, false)) {
        for (const Ref<ButtonEx>& button : {_closeBtn, _viewBtn, _moreBtn, _nameBgBtn}) button->SetOnClick({});
        ObserverMgr::RemoveObserver("WeekGift_DayUnlocked", {this, &WeekGiftAlert::OnDayUnlocked});
        ObserverMgr::RemoveObserver("CoinStore_PaySuccess_Rewards", {this, &WeekGiftAlert::OnPaySuccess});
    }
    BaseAlert::OnDisable();
}

void WeekGiftAlert::OnStart() {
    BaseAlert::OnStart();
    AddNeedUnloadPath(ResU::GetNameStylePath(kShownNameStyle));
    AddNeedUnloadPath(RewardU::kSingleRewardPath);
    Init();
}

// The name style was created at run time and is held in _nameStyleObj, so it is destroyed here
// before the base class finishes.
void WeekGiftAlert::OnDestroy() {
    // The banner that the window hid comes back with the screen beneath it.
    if (const Ref<ADMgr> ads = ADMgr::Instance(); ads && ads->isCanShowBanner()) ads->ShowBannerView();
    if (_nameStyleObj) Destroy(_nameStyleObj);
    BaseAlert::OnDestroy();
}

// The order matters: RefreshBonusItems gives the rows their table data, without which
// AutoClaimReward refuses them, so it must come before AutoClaim is started.
void WeekGiftAlert::Init() {
    const int64_t end = WeekGiftMgr::GetWeekGiftEndTime();
    const bool running = TimeU::Now() < end;
    // The end's words take the countdown's place: its pill and clock go with its time.
    SetShown(_timeTxt->node->Parent(), running);
    SetShown(_finishGo, !running);
    if (running) _timeTxt->SetEndTime(end);
    RefreshBonusItems();
    // Rows are filled by index plus one, so index 6 is day 7. A window with fewer rows goes
    // without the callback.
    if (_topUpBonusItems.size() > 6)
        _topUpBonusItems[6]->onDay7FirstClaimed = {this, &WeekGiftAlert::OnDay7FirstClaimed};
    // Once the gift is activated, the tip changes and the view button goes, since it leads to the
    // offers that activate it.
    const bool activated = WeekGiftMgr::IsWeekGiftActivated();
    _tipTxt->SetTextStr(LanguageMgr::GetText(activated ? "2007025" : "2007016"));
    _viewBtn->node->SetActive(!activated);
    InitOfferCard();
    // In the end state the player does not have to press anything: the unlocked days are collected
    // and the window closes or gives way by itself.
    if (WeekGiftMgr::IsWeekGiftInEndState()) StartRoutine(AutoClaim());
    ShowName();
}

void WeekGiftAlert::RefreshBonusItems() {
    // The table is keyed by the day as text, "1" for index 0, and the first missing day ends the
    // loop. With 3 days unlocked, indexes 0 to 2 are open and index 3, day 4, is locked.
    for (size_t i = 0; i < _topUpBonusItems.size(); ++i) {
        const TopUpBonusVo* vo = TopUpBonusCFG::getVo(std::to_string(i + 1));
        if (!vo) break;
        _topUpBonusItems[i]->Refresh(vo, int(i) < WeekRecord().WeekGiftUnlockedDay);
    }
}

// Shows one card at a time: the first bundle until its purchase limit is reached, then the second.
// A limit of 1 with one purchase counts as used up, a limit of 0 never does, and a missing product
// counts as used up from the start.
void WeekGiftAlert::InitOfferCard() {
    IapProduct* first = IapMgr::GetProductByName("Bundle_1_Once");
    const int limit = first ? first->productConfig.countLimit : 0;
    const bool usedUp =
        !first || (limit > 0 && PlayerData::GetIapData().GetIapPurchaseCount(first->productName) >= limit);
    // Both cards share the callback, so the click is recorded the same way whichever one is shown.
    const Callback<const std::string&> clicked = {this, [this](const std::string& productId) {
                                                      _lastClickedProductId = productId;
                                                      WeekGiftEvent("ClickProduct", productId);
                                                  }};
    _specOffer->buyClickCallback = clicked;
    _offOffer->buyClickCallback = clicked;
    if (!usedUp) {
        _specOffer->InitUI(first, true);
        SetShown(_specObj, true);
        SetShown(_offObj, false);
        return;
    }
    SetShown(_specObj, false);
    IapProduct* second = IapMgr::GetProductByName("Bundle_2");
    if (second) _offOffer->InitUI(second, true);
    // If the second product is missing too, neither card is shown.
    SetShown(_offObj, second != nullptr);
}

// The preview may arrive after the window has closed; the reference is tested then, and a style
// with nowhere to go is destroyed.
void WeekGiftAlert::ShowName() {
    const Ref<WeekGiftAlert> self(this);
    ResU::Instantiate(ResU::GetNameStylePath(kShownNameStyle), _nameBg,
                      {this, [self](const std::string& path, Ref<Node> made) {
                           if (!made) return ResU::UnloadAsset(path);
                           if (!self) return Destroy(made);
                           PlaceNameStyle(self->_nameBg, self->_nameStyleObj, made);
                       }});
}

void WeekGiftAlert::OnDayUnlocked(const Payload&) { RefreshBonusItems(); }

// Any successful purchase closes the window, including one made in the shop opened on top of it.
// The exchange tells the two apart for the event and resets the shop flag in the same step.
void WeekGiftAlert::OnPaySuccess(const Payload& payload) {
    const std::optional<IapProduct*> bought = payload.Get<std::optional<IapProduct*>>(0);
    if (!bought || !*bought) return;
    WeekGiftEvent(std::exchange(_isEnteredShop, false) ? "PurchaseShop" : "PurchaseShow", (*bought)->productId);
    _lastClickedProductId.clear();
    OnCloseBtn();
}

void WeekGiftAlert::OnViewClick() {
    WeekGiftEvent("ClickTopup", "");
    StartRoutine(ScrollToBottom());
}

// Moves the list from where it stands to position 0 in 0.3 seconds, in a straight line: from 1,
// the position is 0.5 at 0.15 seconds. The loop ends before the ratio is sure to reach its end, so
// the last line sets 0 exactly.
Routine WeekGiftAlert::ScrollToBottom() {
    if (!_defaultScrollRect) co_return;
    const float from = _defaultScrollRect->VerticalNormalizedPosition();
    for (float t = 0; t < 0.3f; t += 1.f / 60) {
        _defaultScrollRect->SetVerticalNormalizedPosition(from * (1 - t / 0.3f));
        co_await Seconds(1.f / 60);
    }
    _defaultScrollRect->SetVerticalNormalizedPosition(0);
}

void WeekGiftAlert::OnMoreClick() {
    // Remembered until the next purchase, so that OnPaySuccess reports it as coming from the shop.
    _isEnteredShop = true;
    WeekGiftEvent("ClickShop", "");
    UIMgr::Instance()->ShowAlert<BaseAlert>("Prefabs/UI/CommonUI/CoinStoreAlert/CoinStoreAlert", {},
                                            {.openAnimation = 1, .showBlackBgType = 1});
}

void WeekGiftAlert::OnNameClick() { UIMgr::Instance()->ShowTip(LanguageMgr::GetFormatText("2007017", kNameStyleDay)); }

void WeekGiftAlert::OnCloseBtn() {
    // After the seventh day's claim the queue must not move on yet, because the flight window
    // comes next and sends the queue's event itself when it is done.
    if (_isAutoPop && !_isDay7FirstClaimed) isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
}

// The gift has ended with days unlocked and unclaimed: they are claimed here, one after another, and the gift closes.
Routine WeekGiftAlert::AutoClaim() {
    // The short wait lets the rest of Init run before the claiming starts.
    co_await Seconds(1.f / 60);
    const Ref<CanvasGroup> group = node->GetOrAddComponent<CanvasGroup>();
    // Input is held off until the animations are over, so the player cannot press a row or close
    // the window halfway through.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    std::vector<Ref<WeekGiftTopUpBonusItem>> claimed;
    bool day7 = false;
    // All days are claimed, granted and saved in this loop, before anything is animated. A window
    // that disappears during the animations therefore costs the player nothing.
    for (const Ref<WeekGiftTopUpBonusItem>& row : _topUpBonusItems) {
        if (!row->AutoClaimReward()) continue;
        claimed.push_back(row);
        day7 = day7 || row->Day() == kNameStyleDay;
    }
    // Closes the gift even if no row had anything to claim; it acts only in the end state, so a
    // gift closed already is left alone.
    WeekGiftMgr::FinishWeekGiftEnd();
    ObserverMgr::notifyObserver("Coin_ShowChange");
    ObserverMgr::notifyObserver("Life_ShowChange");
    // The rows play one after another, 0.8 seconds each. Three claimed days take 2.4 seconds, plus
    // the final second below, before the window goes on.
    for (const Ref<WeekGiftTopUpBonusItem>& row : claimed) {
        row->PlayAutoClaimAnimation();
        co_await Seconds(0.8f);
    }
    co_await Seconds(1.0f);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    // Day 7 goes the same way as a claim by hand, through the flight window; without it the window
    // simply closes.
    if (day7) {
        FlyNameStyleRewardAlert::PreLoad(nullptr);
        OnDay7FirstClaimed();
    } else {
        OnCloseBtn();
    }
}

// The seventh day's first claim: the window makes way for the name style's flight.
void WeekGiftAlert::OnDay7FirstClaimed() {
    // Set before the delayed close below, because OnCloseBtn reads it to hold the queue back.
    _isDay7FirstClaimed = true;
    const Ref<CanvasGroup> group = node->GetOrAddComponent<CanvasGroup>();
    group->SetInteractable(false);
    const Ref<WeekGiftAlert> self(this);
    // The 1.8 seconds leave room for the reward animation of the row; the window takes no presses
    // meanwhile.
    Delay(node, 1.8f, {this, [self] {
                           if (!self) return;
                           // Copied before closing, since the callback below runs at the end of
                           // the flight, when this window may no longer exist.
                           const bool fromQueue = self->_isAutoPop;
                           self->OnCloseBtn();
                           ObserverMgr::notifyObserver("PlayerAvatar_Change");
                           UIMgr::Instance()->ShowAlert<FlyNameStyleRewardAlert>(
                               FlyNameStyleRewardAlert::kKey, Unowned([fromQueue](Ref<FlyNameStyleRewardAlert> fly) {
                                   if (!fly) return;
                                   fly->InitUI(Unowned([fromQueue] {
                                       // The queue goes on only if it opened the gift window;
                                       // after a tap on the home button there is no queue to
                                       // resume.
                                       if (fromQueue) ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
                                   }));
                               }),
                               {.openAnimation = 1, .showBlackBgType = 1});
                       }});
}

// ---- The name style's flight ----

void FlyNameStyleRewardAlert::PreLoad(ResQueue* queue) {
    const std::string path = ResU::GetNameStylePath(WEEKGIFT_NAME_STYLE_ID);
    if (!ResU::Exists(path)) return;
    ResQueueU::Preload<Template>(queue, path);
}

// Sets the opening state: the texts shrunk to nothing, the style hidden and the close button off.
// Show then brings the parts in, and RevealEnd turns the button on.
void FlyNameStyleRewardAlert::OnEnable() {
    BaseAlert::OnEnable();
    _closeBtn->SetOnClick({this, &FlyNameStyleRewardAlert::OnClose});
    _closeBtn->SetInteractable(false);
    for (const Ref<TextLabelEx>& label : {_title, _infoTxt2, _infoTxt1})
        if (label) label->node->SetLocalScale(Vec3(0));
    SetShown(_nameBg, false);
    const Ref<FlyNameStyleRewardAlert> self(this);
    if (_nameBg)
        ResU::Instantiate(ResU::GetNameStylePath(WEEKGIFT_NAME_STYLE_ID), _nameBg,
                          {this, [self](const std::string&, Ref<Node> made) {
                               // Show animates _nameBg and not the style itself, so a style that
                               // arrives late simply appears inside it, and one that fails leaves
                               // the reveal running.
                               if (!made || !self) return;
                               PlaceNameStyle(self->_nameBg, self->_nameStyleObj, made);
                           }});
    StartRoutine(Show());
}

void FlyNameStyleRewardAlert::OnStart() {
    BaseAlert::OnStart();
    AddNeedUnloadPath(ResU::GetNameStylePath(WEEKGIFT_NAME_STYLE_ID));
}

void FlyNameStyleRewardAlert::OnDisable() {
    _closeBtn->SetOnClick({});
    BaseAlert::OnDisable();
}

void FlyNameStyleRewardAlert::OnDestroy() {
    // Fly moves the style to another parent, but the holder still names it, so it is cleaned up
    // wherever it ended.
    if (_nameStyleObj) Destroy(_nameStyleObj);
    BaseAlert::OnDestroy();
}

// Plays the reveal step by step: the title, the info lines after 20/60 of a second, and the
// effects with the name style 12/60 later. Both ways out lead to RevealEnd, without which the
// window could not be closed by the player.
Routine FlyNameStyleRewardAlert::Show() {
    if (_infoTxt1) _infoTxt1->SetTextStr(LanguageMgr::GetText("2007020"));
    if (_infoTxt2) _infoTxt2->SetTextStr(LanguageMgr::GetFormatText("2002054", std::vector<std::string>{""}));
    if (_title) Tween::Scale(_title->node, Vec3(_title->CheckLimitScale(80)), 0.5f).SetEase(Ease::OutBack);
    co_await Seconds(20.f / 60);
    for (const Ref<TextLabelEx>& label : {_infoTxt1, _infoTxt2}) {
        if (!label) continue;
        label->node->SetLocalScale(Vec3(0.36f));
        Tween::Sequence().Append(Tween::Scale(label->node, 1.1f, 0.1f)).Append(Tween::Scale(label->node, 1, 0.1f));
    }
    co_await Seconds(12.f / 60);
    SetShown(_appearEffect, true);
    SetShown(_appearEffect3, true);
    if (!_nameBg) {
        // This wait equals the length of the skipped scaling, 28/60 + 8/60 + 8/60 of a second, so
        // the reveal ends at the same time without the background.
        co_await Seconds(44.f / 60);
        co_return RevealEnd();
    }
    _nameBg->SetLocalScale(Vec3(0));
    _nameBg->SetActive(true);
    // The style overshoots to 3, dips to 1.9 and settles at 2, the scale from which Fly starts.
    Tween::Sequence()
        .Append(Tween::Scale(_nameBg, 3, 0.46666667f))
        .Append(Tween::Scale(_nameBg, 1.9f, 0.13333334f))
        .Append(Tween::Scale(_nameBg, 2, 0.13333334f))
        .OnComplete({this, &FlyNameStyleRewardAlert::RevealEnd});
}

void FlyNameStyleRewardAlert::RevealEnd() {
    SetShown(_appearEffect2, true);
    SetShown(_bgEffect, true);
    if (_bgEffectGroup) Tween::Fade(_bgEffectGroup, 1, 1.4f);
    // The reveal is complete, so the tap and the back key are accepted from here on; OnEscape
    // tests this same state.
    _closeBtn->SetInteractable(true);
    if (!_tapToContinue) return;
    _tapToContinue->node->SetActive(true);
    _tapToContinue->node->SetLocalScale(Vec3(0.28f));
    const Ref<Animator> hint = _tapToContinue;
    // The looping hint starts after its growth has ended, so the two do not work on the scale at
    // once.
    Tween::Scale(hint->node, 1, 0.167f).SetEase(Ease::OutBack).OnComplete({hint, [hint] {
                                                                               hint->Play("TapTxt_BigSmall");
                                                                           }});
}

// Back is the tap to go on, once the style has been shown and the tap is offered.
void FlyNameStyleRewardAlert::OnEscape() {
    if (_closeBtn && _closeBtn->Interactable()) OnClose();
}

void FlyNameStyleRewardAlert::OnClose() {
    // A second tap would start another flight and take down another window's backing, so the first
    // one alone goes through.
    if (std::exchange(_hasClicked, true)) return;
    _closeBtn->SetInteractable(false);
    // Requested before the flight, so that the loading can begin ahead of the effect's use in
    // Arrive.
    ResU::LoadAsset<Template>(kArrivalFx, {});
    Tween::Fade(_root, 0, 0.25f);
    for (const Ref<TextLabelEx>& label : {_title, _infoTxt1, _infoTxt2})
        if (label) Tween::Scale(label->node, 0, 0.25f);
    // The dimmed screen behind goes with the window.
    if (const Ref<Node> mask = UIMgr::Instance()->PopCurrentBlackBg()) {
        if (const Ref<Image> image = mask->GetComponent<Image>()) {
            // A fade still running on the backing is stopped first, or it would fight with the new
            // one. The node is destroyed after the same 0.25 seconds that the fade lasts.
            Tween::KillAll(Ref<Object>(image));
            Tween::Fade(image, 0, 0.25f);
            Destroy(mask, 0.25f);
        } else {
            Destroy(mask);
        }
    }
    const Ref<MainScene> home = MainScene::Instance();
    // Fly uses the main scene and its UI without testing them, so both must exist here. Without
    // them, or without a style to fly, the window waits out the 0.25 second fade and closes.
    if (!_nameStyleObj || !home || !home->mainSceneUI) {
        const Ref<FlyNameStyleRewardAlert> self(this);
        Delay(node, 0.25f, {this, [self] {
                                if (self) self->CloseAndContinue();
                            }});
        return;
    }
    Fly();
}

void FlyNameStyleRewardAlert::Fly() {
    const Ref<MainSceneUI> ui = MainScene::Instance()->mainSceneUI;
    const Ref<Node> style = _nameStyleObj;
    // The second argument keeps the style in place on the screen while its parent changes; the
    // start point is read after the move.
    style->SetParent(_flyRoot, true);
    const Vec3 start = style->Position();
    // Measured in the style's own space, so it has to be taken before the scale is set on the next
    // line. It gives the bend of the curve.
    const Vec3 control = style->TransformPoint(Vec3(-40, 100, 0));
    style->SetLocalScale(Vec3(2));
    // The style swells for 0.4 seconds and shrinks for 0.4, together the 0.8 seconds of the flight
    // below.
    Tween::Sequence()
        .Append(Tween::Scale(style, 2.2f, 0.4f).SetEase(Ease::InQuad))
        .Append(Tween::Scale(style, 0.5f, 0.4f).SetEase(Ease::InQuad));
    const Ref<FlyNameStyleRewardAlert> self(this);
    // Moves the style along the curve, looking up the head button at each step so that a shifted
    // target is still met. With the easing, half the time gives t = 0.25, where the start weighs
    // 0.5625, the control point 0.375 and the target 0.0625, so the flight begins slowly and
    // speeds up.
    Tween::Float(0, 1, 0.8f,
                 {this,
                  [self, style, ui, start, control](float t) {
                      if (!self || !style) return;
                      Vec3 target = ui && ui->playerHeadBtn ? ui->playerHeadBtn->node->Position() : start;
                      // The depth of the start is kept, so the style does not slip behind or in
                      // front of other things on its way.
                      target.z = start.z;
                      // A quadratic curve that bows up and away from the head as it goes.
                      style->SetPosition(target * t * t + start * (1 - t) * (1 - t) + control * (2 * t * (1 - t)));
                  }})
        .SetEase(Ease::InQuad)
        .OnComplete({this, &FlyNameStyleRewardAlert::Arrive});
}

// Ends the flight: the style is hidden, the avatar gives a short bounce and the window closes. The
// home screen is looked up again, since it may have gone during the flight; closing does not
// depend on it.
void FlyNameStyleRewardAlert::Arrive() {
    if (_nameStyleObj) _nameStyleObj->SetActive(false);
    const Ref<MainScene> home = MainScene::Instance();
    if (home && home->mainSceneUI) {
        const Ref<MainSceneUI> ui = home->mainSceneUI;
        if (ui->playerAvatar)
            Tween::Sequence()
                .Append(Tween::Scale(ui->playerAvatar->node, 0.8f, 0.05f))
                .Append(Tween::Scale(ui->playerAvatar->node, 1, 0.06666667f));
        if (!DeviceU::IsLowDevice() && ui->playerHeadBtn) {
            const Vec3 at = ui->playerHeadBtn->node->Position();
            // The effect outlives this window, which closes right below. It therefore hangs under
            // the home UI, uses callbacks that are not bound to the window, and removes itself and
            // its asset after 0.85 seconds.
            ResU::Instantiate(kArrivalFx, ui->node, Unowned([at](const std::string& path, Ref<Node> made) {
                                  if (!made) return ResU::UnloadAsset(path);
                                  made->SetPosition(at);
                                  TweenCallU::DelayCall(0.85f, Unowned([made, path] {
                                                            if (made) Destroy(made);
                                                            ResU::UnloadAsset(path);
                                                        }));
                              }));
        }
    }
    AudioMgr::PlaySound("MainScene/SFX_PropFlyButton");
    CloseAndContinue();
}

void FlyNameStyleRewardAlert::CloseAndContinue() {
    // Taken out of the window before closing, because the close may destroy the member. It runs
    // last, so the next pop-up is asked for after this window has been told to close.
    Callback<> next = std::move(_closeCallback);
    BaseAlert::OnCloseBtn();
    if (next) next();
}
