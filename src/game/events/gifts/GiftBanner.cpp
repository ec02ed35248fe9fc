/*
 * Holds the steps that the gift banners share in both hosts, from filling the page to closing it
 * after a sale. While a banner is enabled it hears two store notices, one that leads to OnSold and
 * a later one that leads to OnPaySuccess. GrantWithSale belongs to the first: it changes lives or
 * moves, saves, and returns the lives added. FinishSale belongs to the second and takes that
 * number, since by then the lives are already in and can't be worked out again from the cap.
 */
#include "game/events/gifts/GiftBanner.h"

#include "engine/core/Format.h"
#include "game/config/IapConfig.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/Payload.h"
#include "game/core/UnitTexts.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <optional>
#include <utility>

FIELDS(GiftOfferBanner);

namespace {
constexpr std::string_view kLifeStore = "Prefabs/UI/CommonUI/LifeStore/LifeStoreAlert";
}

namespace GiftBannerU {

std::string Place(bool isInLifeStore) { return isInLifeStore ? "Banner_Life" : "Banner_Fail"; }

std::string Where(bool isInLifeStore, int n) { return Format(isInLifeStore ? "Life_{0}" : "Fail_{0}", n); }

void ShowHostPage(bool isInLifeStore, const Ref<Node>& stepRewardObj, const Ref<Node>& lifeRewardObj,
                  const Ref<TextLabelEx>& descTxt, const Ref<TextLabelEx>& livesCountTxt,
                  const std::string& movesLine) {
    if (stepRewardObj) stepRewardObj->SetActive(!isInLifeStore);
    if (lifeRewardObj) lifeRewardObj->SetActive(isInLifeStore);
    if (!isInLifeStore) return descTxt->SetTextStr(movesLine);
    descTxt->SetTextStr(LanguageMgr::GetText("2003051"));
    // With a cap of 5 and 3 lives the label shows 2; with full lives, or more than the cap, the
    // result is zero or less and the label is hidden.
    const int missing = GameMgr::LifeMaxCount() - PlayerData::LifeCount();
    if (!livesCountTxt) return;
    livesCountTxt->node->SetActive(missing > 0);
    if (missing > 0) livesCountTxt->SetTextStr(NumberU::GetHumenReadStr(missing));
}

void ShowTag(const IapProductConfig* config, const Ref<Node>& bannerBg, const Ref<TextLabelEx>& bannerTxt,
             std::string_view numberTextId) {
    if (!bannerTxt) return;
    // A null config or a bannerType below 1 hides the tag's background and leaves the text
    // untouched.
    const bool tagged = config && config->bannerType >= 1;
    if (bannerBg) bannerBg->SetActive(tagged);
    if (!tagged) return;
    switch (config->bannerType) {
    case 1: bannerTxt->SetTextStr(LanguageMgr::GetText("2003011")); break;
    case 2: bannerTxt->SetTextStr(LanguageMgr::GetText("2003012")); break;
    case 3:
        bannerTxt->CloseFontChangeToEn();
        bannerTxt->SetTextLocalizeStr(UnitTexts::Say(UnitTexts::kPercentOff, {config->bannerNum}));
        break;
    case 4: bannerTxt->SetTextStr(LanguageMgr::GetFormatText(std::string(numberTextId), config->bannerNum)); break;
    default: break;
    }
}

int GrantWithSale(bool isInLifeStore, bool fillsLives) {
    int added = 0;
    if (isInLifeStore && fillsLives) {
        // The clamp keeps lives above the cap from giving a negative count, which would otherwise
        // be returned to the caller.
        added = std::max(GameMgr::LifeMaxCount() - PlayerData::LifeCount(), 0);
        if (added > 0) PlayerData::AddLife(added);
    }
    // The life store can also be open during a level; a sale there fills lives and adds no moves.
    if (GameMgr::isInLevelScene && !isInLifeStore) {
        LevelSceneMgr::AddBoughtMoves(kSaleMoves);
    }
    PlayerData::SaveCoinAndItem();
    return added;
}

void FinishSale(bool isInLifeStore, RewardFlyConfigSet flights, int livesAdded, Callback<> flyEnd) {
    // In a level the flights are dropped and flyEnd is not called from here, so no step that must
    // always happen can rest on flyEnd alone.
    if (GameMgr::isInLevelScene) {
        if (isInLifeStore)
            UIMgr::Instance()->CloseAlert(kLifeStore);
        else
            UIMgr::Instance()->CloseAllAlert(false, {});
        return;
    }
    UIMgr::Instance()->CloseAllAlert(false, {});
    // GrantWithSale has already added these lives; this entry puts them in the flight, as "1_3"
    // for three lives.
    if (livesAdded > 0) flights.Add(RewardConfigSet::ParseStr(Format("1_{0}", livesAdded)));
    RewardU::FlyReward(flights, std::move(flyEnd), SingleRewardType::Normal);
}

RewardFlyConfigSet PackFlights(const IapProductConfig& config) {
    RewardFlyConfigSet flights;
    flights.Add(config.rewardConfigSet1);
    flights.Add(config.rewardConfigSet2);
    // Set 3 joins the group of set 2, so this call has to stay right after that one.
    flights.Merge(config.rewardConfigSet3);
    flights.Add(config.rewardConfigSet4);
    return flights;
}

}

void GiftOfferBanner::OnEnable() {
    _buyBtn->SetOnClick({this, &GiftOfferBanner::OnBuyBtnClick});
    ObserverMgr::addObserver("CoinStore_PaySuccess_Rewards", {this, &GiftOfferBanner::OnSold});
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &GiftOfferBanner::OnPaySuccess});
    listening = true;
}

void GiftOfferBanner::OnDisable() {
    // The flag makes a second call, or one with no OnEnable before it, do nothing. Each removal
    // must name the same notice and method as its addObserver in OnEnable.
    if (!std::exchange(listening, false)) return;
    _buyBtn->SetOnClick({});
    ObserverMgr::RemoveObserver("CoinStore_PaySuccess_Rewards", {this, &GiftOfferBanner::OnSold});
    ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &GiftOfferBanner::OnPaySuccess});
}

// With no tier running this gives 2 as well, so SendShown and OnBuyBtnClick test for None before
// they use it.
int GiftOfferBanner::N() const { return RunningTier() == FirstTier() ? 1 : 2; }

bool GiftOfferBanner::IsOwnPack(const Payload& payload) const {
    // The notices are registered by name alone, so sales of other products can arrive too. An
    // empty optional and a null product are both ruled out before the name is read.
    const std::optional<IapProduct*> bought = payload.Get<std::optional<IapProduct*>>(0);
    return bought && *bought && (*bought)->productName.starts_with(ProductPrefix());
}

void GiftOfferBanner::ShowPriceAndTag(std::string_view numberTextId) {
    _priceTxt->SetTextStr(_iapProduct->GetLocalPriceStr());
    GiftBannerU::ShowTag(&_iapProduct->productConfig, _bannerBg, _bannerTxt, numberTextId);
}

void GiftOfferBanner::ShowCountdown(const ActivityInfo& tier) {
    // A tier whose State is 0 leaves the countdown as it was.
    if (_cdTime && tier.State != 0) _cdTime->SetEndTime(tier.EndTime);
}

void GiftOfferBanner::SendShown() const {
    // Needs _iapProduct to be set already, as does ShowPriceAndTag.
    EventMgr::RuvEvent2(GiftBannerU::Place(isInLifeStore), "Banner_Show", _iapProduct->productName);
    if (RunningTier() != ActivityType::None)
        EventMgr::RuvEvent(EventName(), "K1", GiftBannerU::Where(isInLifeStore, N()));
}

void GiftOfferBanner::OnBuyBtnClick() {
    if (!_iapProduct) return;
    // The outcome isn't read here; a completed sale comes back through OnSold and OnPaySuccess.
    IapMgr::PurchaseProduct(_iapProduct);
    EventMgr::RuvEvent2(GiftBannerU::Place(isInLifeStore), "Banner_Click", _iapProduct->productName);
    if (RunningTier() != ActivityType::None)
        EventMgr::RuvEvent(EventName(), "K3", GiftBannerU::Where(isInLifeStore, N()));
}

// Static, with the place and number passed in, because a sale can move the series on: a first
// tier's sale must report 1, while N() would give 2 once the next tier runs.
void GiftOfferBanner::SendBought(bool lifeStore, const std::string& productName, std::string_view eventName, int n) {
    EventMgr::RuvEvent2(GiftBannerU::Place(lifeStore), "Banner_Purchase", productName);
    EventMgr::RuvEvent(eventName, "K4", GiftBannerU::Where(lifeStore, n));
}
