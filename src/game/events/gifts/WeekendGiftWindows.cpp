/*
 * Shows the weekend gift in two forms, a window and a store banner, both working from the tier
 * held in ActivityMgr::weekendType. The window picks its character by the current theme, loads it
 * on the same queue it opens with, and rechecks the running tier whenever it is asked for its
 * activity type. The banner looks up the tier's product, hides its item slots and shows those the
 * pack fills. A purchase reaches the banner in two parts: OnSold makes the grant, and OnPaySuccess
 * plays the rewards' flights, then saves and lets the home screen carry on.
 */
#include "game/events/gifts/WeekendGiftWindows.h"

#include "engine/core/Format.h"
#include "game/config/RewardConfig.h"
#include "game/core/AlertName.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/Payload.h"
#include "game/core/TimeShowU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/gifts/GiftBanner.h"
#include "game/player/ActivityData.h"
#include "game/player/DataMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(WeekendGiftAlert);
// The fields marked REQUIRED are used in Init with no null check, while the optional item slots
// are tested before each use, so a banner layout may leave those out.
FIELDS(WeekendGiftBanner, REQUIRED(_buyBtn), OPTIONAL(_titleTxt), OPTIONAL(_bannerBg), OPTIONAL(_bannerTxt),
       REQUIRED(_coinTxt), REQUIRED(_priceTxt), OPTIONAL(_cdTime), OPTIONAL(_colorGo), OPTIONAL(_bombGo),
       OPTIONAL(_rowGo), OPTIONAL(_hammerGo), OPTIONAL(_arrowGo), OPTIONAL(_cannonGo), OPTIONAL(_exchangeGo),
       OPTIONAL(_lifeTxt), OPTIONAL(_colorTxt), OPTIONAL(_bombTxt), OPTIONAL(_rowTxt), OPTIONAL(_hammerTxt),
       OPTIONAL(_arrowTxt), OPTIONAL(_cannonTxt), OPTIONAL(_exchangeTxt), HANDLER(OnBuyBtnClick));

namespace {

// The character of each look; the looks without one show none.
std::string WeekendRole() {
    using enum ActivityTheme;
    // The theme is always asked for under WeekendGift, whichever tier is running, so all tiers
    // share one look. None is the ordinary look and has a character; a theme not listed gives an
    // empty path, which PreLoad takes as nothing to load.
    switch (PlayerData::GetActivityData().GetActivityTheme(ActivityType::WeekendGift)) {
    case None: return "Assets/Res/Prefabs_remote/UI/Weekend/WeekendRole";
    case BlackFriday: return "Assets/Res/Prefabs_remote/UI/Weekend_BlackFriday/WeekendRole";
    case ValentineDay: return "Assets/Res/Prefabs_remote/UI/Weekend_ValentineDay/WeekendRole";
    case MotherDay: return "Assets/Res/Prefabs_remote/UI/WeekendGift_MotherDay/WeekendGiftRole";
    case Anniversary: return "Assets/Res/Prefabs_remote/UI/Weekend_Anniversary/WeekendRole";
    case Spring: return "Assets/Res/Prefabs_remote/UI/WeekendGift_Spring/WeekendRole";
    case Autumn: return "Assets/Res/Prefabs_remote/UI/WeekendGift_Autumn/WeekendRole";
    default: return {};
    }
}

// The tier is read when this step runs, not when the window hands it out. If the sale has ended by
// then, the home screen is told to check for its next pop-up instead, so the chain of windows
// doesn't stop here.
void ReopenWeekend() {
    if (ActivityMgr::weekendType == ActivityType::None)
        return ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    WeekendGiftAlert::Open();
}

// "x3", or the length of unlimited use: "2h", "30m".
std::string CountOrHours(const RewardConfig& reward) {
    // A count of 1 or more wins even if a time is set as well; the time is used only when the
    // count is below 1.
    if (reward.rewardCount >= 1) return Format("x{0}", reward.rewardCount);
    return TimeShowU::RewardLength(reward.rewardTime);
}

// Either part may be null: lives pass no node because they have only a label, and a layout without
// the label still shows the picture.
void ShowItem(const Ref<Node>& go, const Ref<TextLabelEx>& label, const std::string& text) {
    if (go) go->SetActive(true);
    if (!label) return;
    label->node->SetActive(true);
    label->SetTextStr(text);
}

}

// ---- The window ----

void WeekendGiftAlert::PreLoad(ResQueue* queue) {
    const std::string role = WeekendRole();
    // A path can be named for a theme whose prefab isn't present, so it is checked before it is
    // queued.
    if (role.empty() || !ResU::Exists(role)) return;
    ResQueueU::Preload<Template>(queue, role);
}

void WeekendGiftAlert::Open() {
    // The character is queued before the window is requested, and the same queue goes into the
    // window's options, tying the two loads together. The local pointer keeps the queue alive
    // while PreLoad uses it through a raw pointer.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert<WeekendGiftAlert>(AlertName::Alert_WeekendGift(), {},
                                                   {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

ActivityType WeekendGiftAlert::activityType() const { return CheckAndGetRunning(); }

// Although const, this runs the weekend check first, which works on shared state, and only then
// reads the tier. Reading activityType() therefore has the same effect.
ActivityType WeekendGiftAlert::CheckAndGetRunning() const {
    ActivityMgr::CheckWeekendActivity(false, ActivityType::None);
    return ActivityMgr::weekendType;
}

IapProduct* WeekendGiftAlert::ProductOf(ActivityType tier) const { return CoinStoreU::GetWeekendProduct(tier); }

// Mother's Day shows the character that comes with its look too: its window has no other picture to fill the room
// between the title and the card.
std::string WeekendGiftAlert::RoleToShow() const { return WeekendRole(); }

GiftCardAlert::Step WeekendGiftAlert::ReopenStep() const { return &ReopenWeekend; }

// ---- The banner ----

void WeekendGiftBanner::OnStart() { Init(); }

ActivityType WeekendGiftBanner::RunningTier() const { return ActivityMgr::weekendType; }

// With no product for the current tier this stops at once: texts and slots stay as they were and
// SendShown isn't reached, so only a filled banner is reported as shown.
void WeekendGiftBanner::Init() {
    _iapProduct = CoinStoreU::GetWeekendProduct(ActivityMgr::weekendType);
    if (!_iapProduct) return;
    const IapProductConfig& config = _iapProduct->productConfig;
    const RewardConfig* coins = config.GetCoinRewardConfig();
    // A pack without a coin reward shows 0.
    _coinTxt->SetTextStr(NumberU::GetHumenReadStr(coins ? coins->rewardCount : 0));
    ShowPriceAndTag("2003019");
    ShowCountdown(PlayerData::GetActivityData().GetActivityInfo(ActivityMgr::weekendType));

    // All slots are hidden first because the loops below only ever switch slots on; a slot the
    // pack doesn't fill would otherwise keep its earlier state.
    for (const Ref<Node>& go : {_colorGo, _bombGo, _rowGo, _hammerGo, _arrowGo, _cannonGo, _exchangeGo})
        if (go) go->SetActive(false);
    for (const Ref<TextLabelEx>& label :
         {_lifeTxt, _colorTxt, _bombTxt, _rowTxt, _hammerTxt, _arrowTxt, _cannonTxt, _exchangeTxt})
        if (label) label->node->SetActive(false);
    // Lives are split over two sets: an entry in set 2 says that the pack has them, while the
    // amount shown comes from the first entry of set 4. If set 4 is empty, the label stays hidden.
    const auto& lives = config.rewardConfigSet4.rewardConfigList;
    for (const RewardConfig& reward : config.rewardConfigSet2.rewardConfigList) {
        switch (reward.itemId) {
        case ItemId::Life:
            if (!lives.empty()) ShowItem(nullptr, _lifeTxt, CountOrHours(lives.front()));
            break;
        case ItemId::Item_Hammer: ShowItem(_hammerGo, _hammerTxt, Format("x{0}", reward.rewardCount)); break;
        // Slot names and item names don't match one to one: Item_Row fills the arrow slot and
        // Item_Col the cannon slot, while the slot called row belongs to Item_StartTwoSpecial in
        // the next loop.
        case ItemId::Item_Row: ShowItem(_arrowGo, _arrowTxt, Format("x{0}", reward.rewardCount)); break;
        case ItemId::Item_Col: ShowItem(_cannonGo, _cannonTxt, Format("x{0}", reward.rewardCount)); break;
        case ItemId::Item_Exchange: ShowItem(_exchangeGo, _exchangeTxt, Format("x{0}", reward.rewardCount)); break;
        default: break;
        }
    }
    // These items may be given as a number or as a time of unlimited use, hence CountOrHours; the
    // set 2 items above, apart from lives, are always shown as a count.
    for (const RewardConfig& reward : config.rewardConfigSet3.rewardConfigList) {
        switch (reward.itemId) {
        case ItemId::Item_StartTwoSpecial: ShowItem(_rowGo, _rowTxt, CountOrHours(reward)); break;
        case ItemId::Item_StartBomb: ShowItem(_bombGo, _bombTxt, CountOrHours(reward)); break;
        case ItemId::Item_StartColor: ShowItem(_colorGo, _colorTxt, CountOrHours(reward)); break;
        default: break;
        }
    }
    SendShown();
}

// With the store's grant: the five moves of the out-of-moves window are saved with the sale.
void WeekendGiftBanner::OnSold(const Payload& payload) {
    if (IsOwnPack(payload)) GiftBannerU::GrantWithSale(isInLifeStore, false);
}

void WeekendGiftBanner::OnPaySuccess(const Payload& payload) {
    // Sales of other packs end here, before the product is taken from the payload and read.
    if (!IsOwnPack(payload)) return;
    const IapProduct* bought = payload.Get<IapProduct*>(0);
    // What SendBought needs is copied before FinishSale is called, so the report describes the
    // banner as it was at the moment of purchase.
    const std::string name = bought->productName;
    const bool lifeStore = isInLifeStore;
    const int n = N();
    const std::string_view event = EventName();
    // The closing step captures nothing, so it doesn't depend on this banner still existing when
    // it runs. Its order matters: coins and items are saved first, then the data goes to the
    // server, and only afterwards are listeners told that the flight is over and that the next
    // pop-up may be checked.
    GiftBannerU::FinishSale(lifeStore, GiftBannerU::PackFlights(bought->productConfig), 0, Unowned([] {
                                PlayerData::SaveCoinAndItem();
                                DataMgr::SaveData_ToServer();
                                ObserverMgr::notifyObserver("Iap_PurchaseRewardFlyEnd");
                                ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
                            }));
    SendBought(lifeStore, name, event, n);
}
