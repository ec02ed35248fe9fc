/*
 * Closes out a purchase: InitUI stores the product and the opener's callback, and the click closes
 * the window, shows what was bought and then runs that callback. In a level the coin and life
 * displays are refreshed and saved at once; elsewhere the rewards fly unless another window shows
 * them, and OnRewardFlyEnd saves afterwards. Observers hear of the payment in both cases, before
 * the callback runs.
 */
#include "game/shop/PayResultAlert.h"

#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/player/DataMgr.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(PayResultAlert, OPTIONAL(successImg), OPTIONAL(descText), HANDLER(OnContinueOrCloseClick));

namespace {

constexpr std::string_view kGamePauseKey = "Prefabs/UI/CommonUI/GamePause/GamePauseAlert";
constexpr std::string_view kLifeStoreKey = "Prefabs/UI/CommonUI/LifeStore/LifeStoreAlert";

bool IsOpen(std::string_view key) { return bool(UIMgr::Instance()->GetAlert(key)); }

// The merge boards' out-of-boxes windows show the discounted pack's rewards themselves.
bool AnyOutOfBoxesWindowOpen() {
    return IsOpen(AlertName::Alert_Merge6GetBoxTips()) || IsOpen(AlertName::Alert_Merge5GetBoxTips()) ||
           IsOpen(AlertName::Alert_Merge4GetBoxTips()) || IsOpen(AlertName::Alert_Merge3GetBoxTips()) ||
           IsOpen("Prefabs_remote/UI/Merge2/Merge2GetBoxTips");
}

bool StartsWith(const std::string& name, std::string_view prefix) { return name.starts_with(prefix); }

// Packs whose rewards an event window shows in its own way.
bool FliesItsRewards(const std::string& name) {
    // A false from here skips the flight and with it the save in OnRewardFlyEnd;
    // CoinStore_PaySuccess is still sent.
    for (const std::string_view prefix : {"Gift_", "EndLessMerge_", "EndlessThree_", "RerarArid", "Cardpack", "Merge_"})
        if (StartsWith(name, prefix)) return false;
    // The family name alone or with exactly one more character matches: "Piggy_Bank" and
    // "Piggy_Bank2" do, "Piggy_Bank12" does not.
    for (const std::string_view family : {"Piggy_Bank", "Coin_Challenge"})
        if (name == family || (StartsWith(name, family) && name.size() == family.size() + 1)) return false;
    if (name == "MergeGift" && AnyOutOfBoxesWindowOpen()) return false;
    if (StartsWith(name, "Sale_") && IsOpen(AlertName::Alert_WeekendGift())) return false;
    if (StartsWith(name, "NewYear_") && IsOpen(AlertName::Alert_NewYearGift())) return false;
    // Unlike the prefixes above, these packs are held back only while the life store is open;
    // otherwise their rewards fly as usual.
    if ((StartsWith(name, "Sale_") || StartsWith(name, "NewYear_") || name == "LifeGift") && IsOpen(kLifeStoreKey))
        return false;
    return true;
}

}

void PayResultAlert::InitUI(IapProduct* shown, bool success, Callback<> callback) {
    closeCallback = std::move(callback);
    if (GameMgr::IsShowGamePause) UIMgr::Instance()->CloseAlert(kGamePauseKey);
    product = shown;
    isPurchaseSuccess = success;
    // Cleared on each fill, so that the next click shows the rewards of this purchase.
    isPickReward = false;
    UpdateAlertTitle_Text(LanguageMgr::GetText("2003016"));
    if (successImg) successImg->SetActive(true);
    if (descText) descText->SetTextId("2003017");
}

void PayResultAlert::OnContinueOrCloseClick() {
    OnCloseBtn();
    // The exchange sets the flag as it tests it, so a repeated click shows the rewards and
    // notifies the observers no second time.
    if (product && !std::exchange(isPickReward, true)) {
        if (GameMgr::isInLevelScene) {
            ObserverMgr::notifyObserver("Coin_ShowChange");
            ObserverMgr::notifyObserver("Life_ShowChange");
            PlayerData::SaveCoinAndItem();
            GameMgr::currShowGoldCoinValue = PlayerData::GoldCoin();
        } else if (FliesItsRewards(product->productName)) {
            FlyRewards();
        }
        ObserverMgr::notifyObserver("CoinStore_PaySuccess", product);
    }
    // Emptied before it is called, so the follow-up runs once even if it leads back here.
    if (Callback<> followUp = std::exchange(closeCallback, {})) followUp();
}

void PayResultAlert::FlyRewards() {
    const Ref<CoinStoreAlert> shop = UIMgr::Instance()->GetAlert<CoinStoreAlert>(CoinStoreAlert::kKey);
    // An open shop is asked first; when it answers false nothing is flown, the shown coin value
    // jumps to the real one and the closing steps run at once.
    if (shop && !shop->PlayRewardFly()) {
        GameMgr::currShowGoldCoinValue = PlayerData::GoldCoin();
        ObserverMgr::notifyObserver("Coin_ShowChange");
        return OnRewardFlyEnd();
    }
    const IapProductConfig& config = product->productConfig;
    RewardFlyConfigSet flights;
    flights.Add(config.rewardConfigSet1);
    flights.Add(config.rewardConfigSet2);
    flights.Merge(config.rewardConfigSet3);
    RewardConfigSet life;
    // Only the first entry of the fourth set is flown, and an empty set adds nothing; front()
    // needs the check.
    if (!config.rewardConfigSet4.rewardConfigList.empty())
        life.rewardConfigList.push_back(config.rewardConfigSet4.rewardConfigList.front());
    flights.Add(life);
    if (product->productName == "MergeGift") flights.Add(config.rewardConfigSet5);
    // The window has already been closed by now, so the end callback captures nothing of it and
    // calls a static method.
    RewardU::FlyReward(flights, Unowned([] { OnRewardFlyEnd(); }), SingleRewardType::Normal);
}

void PayResultAlert::OnRewardFlyEnd() {
    PlayerData::SaveCoinAndItem();
    DataMgr::SaveData_ToServer();
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    ObserverMgr::notifyObserver("Iap_PurchaseRewardFlyEnd");
}
