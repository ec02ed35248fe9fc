/*
 * Shows and sells the two holiday gifts, each in a window and in a banner. All four read the tier
 * on sale from ActivityMgr, take its product from CoinStoreU and fill their labels from it. The
 * monthly window sells in two steps: a purchase sets MothlyGiftClaimCount to 1 and the window
 * comes back with the free part, whose claim clears the count and moves the tier up. The monthly
 * banner does both at once. The timed steps after a sale outlive the window, so they carry copies
 * of the rewards and keep the home screen locked until the flight ends.
 */
#include "game/events/holiday_gifts/HolidayGiftWindows.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Format.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/Payload.h"
#include "game/core/motion/TweenCallU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/gifts/GiftBanner.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/DataMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(NewYearGiftAlert);
FIELDS(NewYearBanner, REQUIRED(_buyBtn), OPTIONAL(_titleTxt), OPTIONAL(_bannerBg), OPTIONAL(_bannerTxt),
       REQUIRED(_descTxt), REQUIRED(_coinTxt), REQUIRED(_priceTxt), OPTIONAL(_cdTime), OPTIONAL(_stepRewardObj),
       OPTIONAL(_lifeRewardObj), OPTIONAL(_livesCountTxt), HANDLER(OnBuyBtnClick));
// Only the coin icons are optional, and Init tests them before loading their sprites. It uses the
// other icons and texts untested, so those have to stay required.
FIELDS(MonthlyGiftReward, REQUIRED(_rewardObj3), REQUIRED(_rewardObj4), REQUIRED(_rewardObj5), OPTIONAL(_reward3_Coin),
       REQUIRED(_reward3_Reward1), REQUIRED(_reward3_Reward2), REQUIRED(_reward3_CoinTxt),
       REQUIRED(_reward3_RewardTxt1), REQUIRED(_reward3_RewardTxt2), OPTIONAL(_reward4_Coin),
       REQUIRED(_reward4_Reward1), REQUIRED(_reward4_Reward2), REQUIRED(_reward4_Reward3), REQUIRED(_reward4_CoinTxt),
       REQUIRED(_reward4_RewardTxt1), REQUIRED(_reward4_RewardTxt2), REQUIRED(_reward4_RewardTxt3),
       OPTIONAL(_reward5_Coin), REQUIRED(_reward5_Reward1), REQUIRED(_reward5_Reward2), REQUIRED(_reward5_Reward3),
       REQUIRED(_reward5_Reward4), REQUIRED(_reward5_CoinTxt), REQUIRED(_reward5_RewardTxt1),
       REQUIRED(_reward5_RewardTxt2), REQUIRED(_reward5_RewardTxt3), REQUIRED(_reward5_RewardTxt4));
// The two clips are the triggers fired on the lock, unlock by Init and click by OnFreeClick.
FIELDS(MonthlyGiftAlert, REQUIRED(_closeBtn), REQUIRED(_buyBtn), REQUIRED(_freeBtn), REQUIRED(_rewardContent1),
       REQUIRED(_rewardContent2), REQUIRED(_completeObj1), REQUIRED(_completeObj2), REQUIRED(_cdTxt),
       REQUIRED(_priceText), REQUIRED(_unlockObj).Clips("unlock", "click"), REQUIRED(_unlockCanvas), REQUIRED(_mask),
       OPTIONAL(_bgEff), REQUIRED(_titleEff), HANDLER(OnCloseClick), HANDLER(OnBuyClick), HANDLER(OnFreeClick));
FIELDS(MonthlyGiftBanner, REQUIRED(_buyBtn), OPTIONAL(_titleTxt), OPTIONAL(_bannerBg), OPTIONAL(_bannerTxt),
       LEFT_OUT(_coinTxt, "each layout of the banner's pack shows the coins itself, at twice the pack's count, so a "
                          "label of its own would repeat them"),
       REQUIRED(_priceTxt), OPTIONAL(_cdTime), REQUIRED(rewards), HANDLER(OnBuyBtnClick));

namespace {

// Both are loaded by path when their moment comes, and OnStart lists them to be unloaded.
constexpr std::string_view kUnlockFx = "Assets/Res/Effects/Particle/UI/MainScene/BpLvParticle_Hit";
constexpr std::string_view kTickFx = "Assets/Res/Effects/Particle/UI/MainScene/MergeEndlessParticle_Hit";

ActivityData& HolidayEvents() { return PlayerData::GetActivityData(); }

// False for a payload with no product or a null one, so a caller that gets true can read the
// product directly.
bool HasPrefix(const Payload& payload, std::string_view prefix) {
    const std::optional<IapProduct*> bought = payload.Get<std::optional<IapProduct*>>(0);
    return bought && *bought && (*bought)->productName.starts_with(prefix);
}

template <class F>
void After(float seconds, F step) {
    // Bound to no window, so the step still runs after the one that started it has closed; it must
    // therefore not rely on that window.
    TweenCallU::DelayCall(seconds, Unowned(std::move(step)));
}

// Each lock needs its unlock once the flight ends, or the home screen goes on refusing taps.
// Without a home screen both do nothing.
void LockHome(bool locked) {
    const Ref<MainScene> home = MainScene::Instance();
    if (!home) return;
    if (locked) home->ShowMainUI(true, false);
    if (home->mainSceneUI) home->mainSceneUI->SetForbidClick(locked, 0);
}

// --- The new-year gift ---

std::string NewYearRoleOfTheme() {
    using enum ActivityTheme;
    // The look is saved with the first tier for the whole series, and the check keeps it in step
    // with the calendar. A theme without a case of its own gets the plain character.
    switch (HolidayEvents().GetActivityTheme(ActivityType::NewYearGift)) {
    case BlackFriday: return "Assets/Res/Prefabs_remote/UI/NewYearGift_BlackFriday/NewYearRole";
    case Carnival: return "Assets/Res/Prefabs_remote/UI/NewYearGift_Carnival/NewYearRole";
    case Easter: return "Assets/Res/Prefabs_remote/UI/NewYearGift_Easter/NewYearRole_Easter";
    case Anniversary: return "Assets/Res/Prefabs_remote/UI/NewYearGift_Anniversary/NewYearRole_Anniversary";
    case SummerCamp: return "Assets/Res/Prefabs_remote/UI/NewYearGift_SummerCamp/NewYearRole";
    case Spring: return "Assets/Res/Prefabs_remote/UI/NewYearGift_Spring/NewYearRole";
    default: return "Assets/Res/Prefabs_remote/UI/NewYear/NewYearRole";
    }
}

void ReopenNewYear() {
    // With no tier left on sale, the home screen is asked for its next window instead.
    if (ActivityMgr::newYearType == ActivityType::None)
        return ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    NewYearGiftAlert::Open();
}

}

void NewYearGiftAlert::PreLoad(ResQueue* queue) {
    const std::string role = NewYearRoleOfTheme();
    // The looks come by download, so a character that is absent is skipped.
    if (!ResU::Exists(role)) return;
    ResQueueU::Preload<Template>(queue, role);
}

void NewYearGiftAlert::Open() {
    // The character is queued before the window is asked for, on the same queue that ShowAlert is
    // given.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert<NewYearGiftAlert>(AlertName::Alert_NewYearGift(), {},
                                                   {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

// More than a plain getter: it runs the series check, which can open, close or re-theme tiers and
// save them.
ActivityType NewYearGiftAlert::activityType() const { return CheckAndGetRunning(); }

ActivityType NewYearGiftAlert::CheckAndGetRunning() const {
    ActivityMgr::CheckNewYearActivity(false, ActivityType::None);
    return ActivityMgr::newYearType;
}

IapProduct* NewYearGiftAlert::ProductOf(ActivityType tier) const { return CoinStoreU::GetNewYearProduct(tier); }

std::string NewYearGiftAlert::RoleToShow() const {
    using enum ActivityTheme;
    const ActivityTheme theme = HolidayEvents().GetActivityTheme(ActivityType::NewYearGift);
    // These looks draw their character into the window itself.
    if (IsAnyOf(theme, BlackFriday, Easter, Anniversary, SummerCamp, Spring)) return {};
    // An empty path means no separate character. Carnival has one, but a low-tier device goes
    // without it.
    if (theme == Carnival) return DeviceU::IsLowDevice() ? std::string() : NewYearRoleOfTheme();
    return "Assets/Res/Prefabs_remote/UI/NewYear/NewYearRole";
}

void NewYearGiftAlert::OnRoleShown(Ref<Node> made) {
    // Only the plain look's figure is started here, playing active once and then idle over and
    // over.
    if (HolidayEvents().GetActivityTheme(ActivityType::NewYearGift) != ActivityTheme::None) return;
    if (const Ref<Skeleton> figure = made->GetComponentInChildren<Skeleton>()) figure->PlayThenLoop("active", "idle");
}

GiftCardAlert::Step NewYearGiftAlert::ReopenStep() const { return &ReopenNewYear; }

void NewYearBanner::OnStart() {
    // Init goes first, but the host's page is shown even when Init finds no product and returns
    // early.
    Init();
    GiftBannerU::ShowHostPage(isInLifeStore, _stepRewardObj, _lifeRewardObj, _descTxt, _livesCountTxt,
                              LanguageMgr::GetFormatText("2012022", GiftBannerU::kSaleMoves));
}

ActivityType NewYearBanner::RunningTier() const { return ActivityMgr::newYearType; }

void NewYearBanner::Init() {
    _iapProduct = CoinStoreU::GetNewYearProduct(ActivityMgr::newYearType);
    // Stands ahead of the return, so the countdown is set even without a product.
    ShowCountdown(HolidayEvents().GetActivityInfo(ActivityMgr::newYearType));
    if (!_iapProduct) return;
    // A pack without coins shows 0.
    const RewardConfig* coins = _iapProduct->productConfig.GetCoinRewardConfig();
    _coinTxt->SetTextStr(NumberU::GetHumenReadStr(coins ? coins->rewardCount : 0));
    ShowPriceAndTag("2003119");
    SendShown();
}

// With the store's grant: the lives it fills and the five moves are saved with the sale.
void NewYearBanner::OnSold(const Payload& payload) {
    // Kept until OnPaySuccess, which passes the added lives on to FinishSale.
    if (IsOwnPack(payload)) livesAdded = GiftBannerU::GrantWithSale(isInLifeStore, true);
}

void NewYearBanner::OnPaySuccess(const Payload& payload) {
    if (!IsOwnPack(payload)) return;
    const IapProduct* bought = payload.Get<IapProduct*>(0);
    // These are taken before FinishSale, so the report at the end does not depend on what that
    // leaves of the banner. The exchange empties livesAdded, so the same lives are not passed on
    // again with a second sale.
    const std::string name = bought->productName;
    const bool lifeStore = isInLifeStore;
    const std::string_view event = EventName();
    GiftBannerU::FinishSale(lifeStore, GiftBannerU::PackFlights(bought->productConfig), std::exchange(livesAdded, 0),
                            Unowned([] {
                                // The balance is saved and sent before the notices go out, so
                                // whoever answers them finds it stored.
                                PlayerData::SaveCoinAndItem();
                                DataMgr::SaveData_ToServer();
                                ObserverMgr::notifyObserver("Iap_PurchaseRewardFlyEnd");
                                ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
                            }));
    SendBought(lifeStore, name, event, 2);
}

// --- The monthly gift ---

std::string MonthlyGiftLook::FreePart(const IapProduct& product) {
    // The free part repeats sets 1 to 3 of the paid pack, each filled set followed by a bar: A and
    // B give A|B|. Sets 4 and 5 are left out. A pack with none of the three gives an empty string,
    // which the monthly window's Init takes as nothing to unlock.
    const IapProductConfig& config = product.productConfig;
    std::string text;
    for (const auto& [set, str] : {std::pair{&config.rewardConfigSet1, &config.rewardCfgStr1},
                                   {&config.rewardConfigSet2, &config.rewardCfgStr2},
                                   {&config.rewardConfigSet3, &config.rewardCfgStr3}})
        if (set->Count() > 0) text += *str + "|";
    return text;
}

// The layout number counts the coins and the item slots: up to two items use layout 3, three use
// 4, and four or more use 5.
int MonthlyGiftLook::LayoutFor(int items) { return items < 3 ? 3 : (items == 3 ? 4 : 5); }

// The multiplier changes the counts on show and nothing else: 500 coins with times at 2 read as
// 1000. Item icons are still picked by the single count.
void MonthlyGiftReward::Init(IapProduct* product, int times) {
    if (!product) return;
    const IapProductConfig& config = product->productConfig;
    // A copy, so merging set 3 into it leaves the product's own set alone.
    RewardConfigSet items = config.rewardConfigSet2;
    items.MeregeRewardConfigSet(config.rewardConfigSet3);
    const int k = items.Count();
    const auto& first = config.rewardConfigSet1.rewardConfigList;
    // Only the first entry of set 1 is read, and it is taken as the coins; an empty set shows 0.
    const int coins = first.empty() ? 0 : first.front().rewardCount;
    const int layout = MonthlyGiftLook::LayoutFor(k);
    _rewardObj3->SetActive(layout == 3);
    _rewardObj4->SetActive(layout == 4);
    _rewardObj5->SetActive(layout == 5);
    const Ref<Image> coinIcons[] = {_reward3_Coin, _reward4_Coin, _reward5_Coin};
    const Ref<TextLabelEx> coinTexts[] = {_reward3_CoinTxt, _reward4_CoinTxt, _reward5_CoinTxt};
    const std::vector<Ref<Image>> icons[] = {{_reward3_Reward1, _reward3_Reward2},
                                             {_reward4_Reward1, _reward4_Reward2, _reward4_Reward3},
                                             {_reward5_Reward1, _reward5_Reward2, _reward5_Reward3, _reward5_Reward4}};
    const std::vector<Ref<TextLabelEx>> texts[] = {
        {_reward3_RewardTxt1, _reward3_RewardTxt2},
        {_reward4_RewardTxt1, _reward4_RewardTxt2, _reward4_RewardTxt3},
        {_reward5_RewardTxt1, _reward5_RewardTxt2, _reward5_RewardTxt3, _reward5_RewardTxt4}};
    // Turns layout 3, 4 or 5 into index 0, 1 or 2. The coin pile's number is the layout less one,
    // so 2, 3 or 4, the same three that MonthlyGiftAlert::PreLoad fetches.
    const int at = layout - 3;
    if (coinIcons[at]) ResU::LoadSpriteFromAtlas(coinIcons[at], "Reward_Icon", Format("Icon_CoinPile{0}", layout - 1));
    coinTexts[at]->SetTextStr(NumberU::GetHumenReadStr(coins * times));
    // Runs over the layout's slots, not over the items. One item in layout 3 shows the first slot
    // and hides the second; with five items the fifth has no slot and is not shown.
    for (size_t i = 0; i < icons[at].size(); ++i) {
        const bool shown = int(i) < k;
        icons[at][i]->node->SetActive(shown);
        texts[at][i]->node->SetActive(shown);
        if (!shown) continue;
        const RewardConfig& item = items.rewardConfigList[i];
        ResU::LoadSpriteFromPath(icons[at][i],
                                 ResU::GetLoadItemIdSpritePath(item.itemId, item.rewardCount, int(item.rewardTime)));
        texts[at][i]->SetTextStr(NumberU::FormatCounts("x{0}", item.rewardCount * times));
    }
}

namespace {

int MonthlyN() { return ActivityMgr::monthlyGiftType == ActivityType::MonthlyGift ? 1 : 2; }

void OpenMonthlyForNextTier() {
    // A claim at the top tier leaves nothing on sale, and the home screen then takes over.
    if (ActivityMgr::monthlyGiftType == ActivityType::None)
        return ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    MonthlyGiftAlert::Open();
}

}

void MonthlyGiftAlert::PreLoad(ResQueue* queue) {
    const auto load = [queue](std::string_view atlas, std::string_view name) {
        const std::string path = ResU::GetLoadSpriteFromAtlasPath(atlas, name);
        // A sprite whose path does not exist is passed over, and the others are still queued.
        if (!ResU::Exists(path)) return;
        ResQueueU::Preload<Sprite>(queue, path);
    };
    for (const std::string_view name : {"Icon_CoinPile2", "Icon_CoinPile3", "Icon_CoinPile4"})
        load("Reward_Icon", name);
    for (const std::string_view name : {"Icon_ItemArrow", "Icon_ItemCannon", "Icon_ItemExchange", "Icon_ItemHammer"})
        load("Common_Icon", name);
}

// An empty string shows the tier on sale. A filled one is the free part of a pack just bought, and
// the product must then be that pack, since the price and contents are drawn from it. Both are
// held by the step that fills the window, which tests that there is a window to fill.
void MonthlyGiftAlert::Open(std::string rewardStr, IapProduct* product) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert<MonthlyGiftAlert>(AlertName::Alert_MonthlyGift(),
                                                   Unowned([rewardStr, product](Ref<MonthlyGiftAlert> window) {
                                                       if (window) window->Init(rewardStr, product);
                                                   }),
                                                   {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

void MonthlyGiftAlert::OnEnable() {
    BaseAlert::OnEnable();
    _closeBtn->SetOnClick({this, &MonthlyGiftAlert::OnCloseClick});
    _buyBtn->SetOnClick({this, &MonthlyGiftAlert::OnBuyClick});
    _freeBtn->SetOnClick({this, &MonthlyGiftAlert::OnFreeClick});
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &MonthlyGiftAlert::OnPaySuccess});
    // Marks the handlers as set, so OnDisable undoes them once and leaves out its check when there
    // is nothing to undo.
    listening = true;
}

void MonthlyGiftAlert::OnDisable() {
    if (std::exchange(listening, false)) {
        _closeBtn->SetOnClick({});
        _buyBtn->SetOnClick({});
        _freeBtn->SetOnClick({});
        ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &MonthlyGiftAlert::OnPaySuccess});
        // The offer may have ended or moved while the window was up, so the check runs first and
        // the button is then told to update without another.
        ActivityMgr::CheckMonthlyGiftActivity(false, ActivityType::None);
        ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(ActivityType::MonthlyGift));
    }
    BaseAlert::OnDisable();
}

void MonthlyGiftAlert::OnStart() {
    BaseAlert::OnStart();
    for (const std::string_view path : {kUnlockFx, kTickFx}) AddNeedUnloadPath(path);
    // The rays and the title's twinkle are more than a low-tier device draws.
    for (const Ref<Node>& effect : {_bgEff, _titleEff})
        if (effect) effect->SetActive(!DeviceU::IsLowDevice());
    // Only a window from the popup queue reports here; the later reports cover both ways in and
    // tell them apart by their prefix.
    if (isFromAutoPopupQueue && ActivityMgr::monthlyGiftType != ActivityType::None)
        EventMgr::RuvEvent("MonthGift", "K1", Format("Popup_{0}", MonthlyN()));
}

void MonthlyGiftAlert::Send(std::string_view key) const {
    // MonthlyN gives 2 for any offer but the first tier, None included, so None has to be stopped
    // here.
    if (ActivityMgr::monthlyGiftType == ActivityType::None) return;
    EventMgr::RuvEvent("MonthGift", key, Format(isFromAutoPopupQueue ? "Popup_{0}" : "Home_{0}", MonthlyN()));
}

// An empty string makes Init run the check, look up the offer itself and close the window when
// there is none; a filled one skips the check and trusts the product passed in.
void MonthlyGiftAlert::Init(const std::string& rewardStr, IapProduct* product) {
    if (rewardStr.empty()) {
        ActivityMgr::CheckMonthlyGiftActivity(false, ActivityType::None);
        if (ActivityMgr::monthlyGiftType == ActivityType::None) {
            isNextAutoPop = true;
            return OnCloseBtn();
        }
        // A tier on offer but not open gives no product, and OnBuyClick then does nothing.
        _iapProduct = HolidayEvents().IsActivityOpening(ActivityMgr::monthlyGiftType)
                          ? CoinStoreU::GetMonthlyGiftProduct(ActivityMgr::monthlyGiftType)
                          : nullptr;
    } else {
        // The parsed set is also the sign, further down, that the pack was bought a moment ago.
        _rewardConfigSet = RewardConfigSet::ParseStr(rewardStr);
        _iapProduct = product;
    }
    // Kept for OnFreeClick, which grants from this string.
    _rewardCfgStr = _iapProduct ? MonthlyGiftLook::FreePart(*_iapProduct) : std::string();
    const ActivityInfo tier = HolidayEvents().GetActivityInfo(ActivityMgr::monthlyGiftType);
    // A negative end is shown as 0.
    _cdTxt->SetEndTime(std::max<int64_t>(tier.EndTime, 0));
    if (_iapProduct) _priceText->SetTextStr(_iapProduct->GetLocalPriceStr());
    // Both halves show the same product at its single count, because the free part repeats the
    // paid one.
    _rewardContent1->Init(_iapProduct);
    _rewardContent2->Init(_iapProduct);
    // Starts at nothing, as Tick grows it when the free part is claimed.
    _completeObj2->SetLocalScale(Vec3(0));
    // Three states follow: bought this moment, bought earlier with the claim still waiting, and
    // not bought. In the first two the buy button is hidden and the paid part already carries its
    // tick.
    if (_rewardConfigSet) {
        // Just bought: the lock over the free part springs open.
        _unlockCanvas->node->SetActive(true);
        _buyBtn->node->SetActive(false);
        _completeObj1->SetLocalScale(Vec3(1));
        const Ref<MonthlyGiftAlert> self(this);
        // The half second is tied to the window's node, and self is tested as well, so a window
        // gone in the meantime plays nothing.
        Delay(node, 0.5f,
              {this, [self] {
                   if (!self) return;
                   ResU::Instantiate(kUnlockFx, self->_unlockCanvas->node->Parent(),
                                     {self, [self](const std::string& path, Ref<Node> made) {
                                          // When nothing could be made, the path is released and
                                          // the rest of the animation goes on without the burst.
                                          if (!made) return ResU::UnloadAsset(path);
                                          made->SetLocalScale(Vec3(1));
                                          made->SetLocalPosition(self->_unlockCanvas->node->LocalPosition());
                                      }});
                   // The lock takes a sorting of its own while it springs open; the waiting state
                   // below turns that off again.
                   self->_unlockCanvas->SetOverrideSorting(true);
                   self->_unlockObj->SetTrigger("unlock");
                   AudioMgr::PlaySound("Common/Lock_Open");
               }});
    } else if (HolidayEvents().MothlyGiftClaimCount == 1) {
        // The purchase lies behind, so the lock is hidden from the start, with no animation.
        _unlockCanvas->node->SetActive(false);
        _unlockCanvas->SetOverrideSorting(false);
        _buyBtn->node->SetActive(false);
        _completeObj1->SetLocalScale(Vec3(1));
    } else {
        // Unbought, the free button only answers with a tip and a swing of the lock.
        _buyBtn->node->SetActive(true);
        _completeObj1->SetLocalScale(Vec3(0));
    }
}

void MonthlyGiftAlert::OnCloseClick() {
    isNextAutoPop = true;
    OnCloseBtn();
}

// Back does nothing once OnPaySuccess has raised the mask, since the timed steps then close the
// windows themselves.
void MonthlyGiftAlert::OnEscape() {
    // Back is the close button: a free part still waiting stays for the window's next opening from home.
    if (_mask->ActiveSelf()) return;
    OnCloseClick();
}

void MonthlyGiftAlert::OnBuyClick() {
    if (!_iapProduct) return;
    // The outcome arrives through CoinStore_PaySuccess, which OnEnable listens to. The report
    // after this call therefore counts the tap, whatever becomes of the purchase.
    IapMgr::PurchaseProduct(_iapProduct);
    Send("K3");
}

// The tick over a part that is now the player's, with its burst.
void MonthlyGiftAlert::Tick(const Ref<Node>& mark, const Ref<ButtonEx>& button) {
    // The button shrinks away in 0.1 s while the mark grows a little past full size and settles
    // back. Both tweens have the window as their target.
    Tween::Scale(button->node, Vec3(0), 0.1f).SetTarget(Ref<Object>(this));
    const Ref<MonthlyGiftAlert> self(this);
    Tween::Scale(mark, Vec3(1), 0.26666668f)
        .SetEase(Ease::OutBack)
        .SetTarget(Ref<Object>(this))
        .OnComplete({this, [self, mark] {
                         // Each callback tests again, because the window or the mark can be gone
                         // by the time the tween ends or the effect has loaded.
                         if (!self || !mark) return;
                         ResU::Instantiate(kTickFx, mark->Parent(),
                                           {self, [self, mark](const std::string& path, Ref<Node> made) {
                                                if (!made) return ResU::UnloadAsset(path);
                                                made->SetLocalScale(Vec3(1));
                                                if (mark) made->SetLocalPosition(mark->LocalPosition());
                                                Delay(self->node, 0.05f,
                                                      {self, [] { AudioMgr::PlaySound("MainScene/Prop_Hit3"); }});
                                            }});
                     }});
}

void MonthlyGiftAlert::OnPaySuccess(const Payload& payload) {
    // The notice can be about another kind of pack, which this window leaves alone.
    if (!HasPrefix(payload, "Gift_")) return;
    // Held as a bare pointer through all the timed steps below, so the product must outlive the
    // flight; its reward sets are copied.
    IapProduct* bought = payload.Get<IapProduct*>(0);
    Send("K4");
    // Stops the back button too, as OnEscape tests it.
    _mask->SetActive(true);
    Tick(_completeObj1, _buyBtn);
    const RewardConfigSet sets[] = {bought->productConfig.rewardConfigSet1, bought->productConfig.rewardConfigSet2,
                                    bought->productConfig.rewardConfigSet3, bought->productConfig.rewardConfigSet4,
                                    bought->productConfig.rewardConfigSet5};
    // A pack sold in a tier's run that ended before the store answered came with its free part, which flies with it:
    // no claim waits, and the window comes back with the tier on offer now.
    const bool claimWaits = HolidayEvents().MothlyGiftClaimCount == 1;
    // One of the next two is always empty: a waiting claim travels as a string to the reopened
    // window, while a part already granted flies with the rest.
    const std::string freePart = claimWaits ? MonthlyGiftLook::FreePart(*bought) : std::string();
    const RewardConfigSet given =
        claimWaits ? RewardConfigSet{} : RewardConfigSet::ParseStr(MonthlyGiftLook::FreePart(*bought));
    // The 0.8 s leave room for the tick, which takes about 0.27 s, and for its burst. The steps
    // from here on do not touch this window, since CloseAllAlert closes it.
    After(0.8f, [sets, freePart, given, bought] {
        LockHome(true);
        UIMgr::Instance()->CloseAllAlert();
        After(0.1f, [sets, freePart, given, bought] {
            RewardFlyConfigSet flights;
            flights.Add(sets[0]);
            flights.Add(sets[1]);
            // Set 3 is merged rather than added; the cards also show sets 2 and 3 as one group of
            // items.
            flights.Merge(sets[2]);
            flights.Add(sets[3]);
            flights.Add(sets[4]);
            if (given.Count() > 0) flights.Add(given);
            RewardU::PushFlyReward(flights, Unowned([freePart, bought] {
                                       // Home is freed before the window opens again. With a free
                                       // part it opens as just bought, the lock springing open;
                                       // without one it opens on the tier now on sale.
                                       LockHome(false);
                                       PlayerData::SaveCoinAndItem();
                                       MonthlyGiftAlert::Open(freePart, freePart.empty() ? nullptr : bought);
                                   }));
        });
    });
}

void MonthlyGiftAlert::OnFreeClick() {
    // Nothing is granted before the purchase: the tap gets a tip, and the lock swings a moment
    // later.
    if (HolidayEvents().MothlyGiftClaimCount != 1) {
        UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2011003"), 0, 250);
        const Ref<MonthlyGiftAlert> self(this);
        Delay(node, 0.05f, {this, [self] {
                                AudioMgr::PlaySound("MainScene/Lock_Swing");
                                if (self) self->_unlockObj->SetTrigger("click");
                            }});
        return;
    }
    Tick(_completeObj2, _freeBtn);
    // Copied out of the window, which may be gone when the wait is over.
    const std::string freePart = _rewardCfgStr;
    // The count stays at 1 during this second, so another tap could start a second wait; the first
    // to finish clears the count, and the other stops at the test.
    After(1.0f, [freePart] {
        // Read again: a purchase elsewhere may have claimed it meanwhile.
        if (HolidayEvents().MothlyGiftClaimCount != 1) return;
        RewardConfigSet rewards = RewardConfigSet::ParseStr(freePart);
        // Joins entries of the same item, so the grant and the flight each handle it once with its
        // whole count.
        rewards.MergeDuplicate();
        // The claim and what it grants are written in one frame.
        RewardU::PickReward(rewards);
        // Clears the claim, finishes the tier and moves the series up while its period still runs,
        // so the window opened after the flight is the next tier's.
        ActivityMgr::BuyCurMonthlyGiftActivitySale(true);
        PlayerData::SaveCoinAndItem();
        LockHome(true);
        UIMgr::Instance()->CloseAllAlert();
        // The grant is already done and saved by now; the flight only shows it.
        After(0.1f, [rewards] {
            RewardFlyConfigSet flights;
            flights.Add(rewards);
            RewardU::PushFlyReward(flights, Unowned([] {
                                       LockHome(false);
                                       PlayerData::SaveCoinAndItem();
                                       OpenMonthlyForNextTier();
                                   }));
        });
    });
}

// --- The monthly banner: both parts at once ---

void MonthlyGiftBanner::OnStart() { Init(); }

ActivityType MonthlyGiftBanner::RunningTier() const { return ActivityMgr::monthlyGiftType; }

void MonthlyGiftBanner::Init() {
    _iapProduct = CoinStoreU::GetMonthlyGiftProduct(ActivityMgr::monthlyGiftType);
    // Set before the product is tested, as in the new-year banner.
    ShowCountdown(HolidayEvents().GetActivityInfo(ActivityMgr::monthlyGiftType));
    if (!_iapProduct) return;
    ShowPriceAndTag("2003119");
    // A purchase here grants the paid and the free part together.
    rewards->Init(_iapProduct, 2);
    const auto& first = _iapProduct->productConfig.rewardConfigSet1.rewardConfigList;
    // Twice the first entry of set 1, so 500 reads as 1000. The label is left out of the bindings
    // and may be missing, hence the test.
    if (_coinTxt) _coinTxt->SetTextStr(NumberU::GetHumenReadStr(first.empty() ? 0 : 2 * first.front().rewardCount));
    SendShown();
}

// With the store's grant, in its frame: the free part, its claim and the host's lives or moves.
void MonthlyGiftBanner::OnSold(const Payload& payload) {
    if (!IsOwnPack(payload)) return;
    const IapProduct* bought = payload.Get<IapProduct*>(0);
    // Sold in a tier's run that has ended since, the grant gives the free part itself, and the tier on offer now
    // counts nothing of it.
    if (!IapMgr::SaleMarksOffer(IapMgr::SaleInGrant(), ActivityMgr::monthlyGiftType)) {
        // Only the host's lives or moves are added on this path. No claim is opened or closed, so
        // the tier on offer now stays unbought.
        livesAdded = GiftBannerU::GrantWithSale(isInLifeStore, true);
        return;
    }
    // The free part is granted here because the banner has no claim button: the player gets both
    // parts with the one purchase.
    RewardConfigSet freePart = RewardConfigSet::ParseStr(MonthlyGiftLook::FreePart(*bought));
    freePart.MergeDuplicate();
    RewardU::PickReward(freePart);
    // Both calls are needed, in this order. The first marks the period bought and sets the count
    // to 1; the second clears the count, finishes the tier and moves the series up. With the
    // second alone HasBought would stay unset, and the next period could open a tier lower.
    ActivityMgr::BuyCurMonthlyGiftActivitySale(false);
    ActivityMgr::BuyCurMonthlyGiftActivitySale(true);
    // Told once the part has been granted and its claim closed.
    IapMgr::FreePartGivenInGrant();
    livesAdded = GiftBannerU::GrantWithSale(isInLifeStore, true);
}

void MonthlyGiftBanner::OnPaySuccess(const Payload& payload) {
    if (!IsOwnPack(payload)) return;
    const IapProduct* bought = payload.Get<IapProduct*>(0);
    const IapProductConfig& config = bought->productConfig;
    RewardFlyConfigSet flights;
    // Sets 1 to 3 fly twice, once for the paid part and once for the free one, in step with the
    // doubled counts on the banner.
    for (int twice = 0; twice < 2; ++twice) flights.Add(config.rewardConfigSet1);
    for (int twice = 0; twice < 2; ++twice) {
        flights.Add(config.rewardConfigSet2);
        flights.Merge(config.rewardConfigSet3);
    }
    for (const RewardConfigSet* set : {&config.rewardConfigSet4, &config.rewardConfigSet5})
        for (int twice = 0; twice < 2; ++twice) flights.Add(*set);
    // Taken ahead of FinishSale for the same reason as in the new-year banner.
    const std::string name = bought->productName;
    const bool lifeStore = isInLifeStore;
    const std::string_view event = EventName();
    // The flights are moved and livesAdded is emptied here, so neither can be used again below.
    GiftBannerU::FinishSale(lifeStore, std::move(flights), std::exchange(livesAdded, 0),
                            Unowned([] { PlayerData::SaveCoinAndItem(); }));
    SendBought(lifeStore, name, event, MonthlyN());
}
