#include "game/events/gifts/GiftBanner.h"

#include "engine/core/Format.h"
#include "game/config/language/LanguageMgr.h"
#include "game/launch/GameMgr.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardConfig.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/shop/IapConfig.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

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
    const int missing = GameMgr::LifeMaxCount() - PlayerData::LifeCount();
    if (!livesCountTxt) return;
    livesCountTxt->node->SetActive(missing > 0);
    if (missing > 0) livesCountTxt->SetTextStr(std::to_string(missing));
}

void ShowTag(const IapProductConfig* config, const Ref<Node>& bannerBg, const Ref<TextLabelEx>& bannerTxt,
             std::string_view numberTextId) {
    if (!bannerTxt) return;
    const bool tagged = config && config->bannerType >= 1;
    if (bannerBg) bannerBg->SetActive(tagged);
    if (!tagged) return;
    switch (config->bannerType) {
    case 1: bannerTxt->SetTextStr(LanguageMgr::GetText("2003011")); break;
    case 2: bannerTxt->SetTextStr(LanguageMgr::GetText("2003012")); break;
    case 3:
        bannerTxt->CloseFontChangeToEn();
        bannerTxt->SetTextStr(Format("{0}% OFF", config->bannerNum));
        break;
    case 4: bannerTxt->SetTextStr(LanguageMgr::GetFormatText(std::string(numberTextId), config->bannerNum)); break;
    default: break;
    }
}

int GrantWithSale(bool isInLifeStore, bool fillsLives) {
    int added = 0;
    if (isInLifeStore && fillsLives) {
        added = std::max(GameMgr::LifeMaxCount() - PlayerData::LifeCount(), 0);
        if (added > 0) PlayerData::AddLife(added);
    }
    if (GameMgr::isInLevelScene && !isInLifeStore) {
        LevelSceneMgr::AddExtraStep(5);
        LevelCacheData::Save();
    }
    PlayerData::SaveCoinAndItem();
    return added;
}

void FinishSale(bool isInLifeStore, RewardFlyConfigSet flights, int livesAdded, Callback<> flyEnd) {
    if (GameMgr::isInLevelScene) {
        if (isInLifeStore)
            UIMgr::Instance()->CloseAlert(kLifeStore);
        else
            UIMgr::Instance()->CloseAllAlert(false, {});
        return;
    }
    UIMgr::Instance()->CloseAllAlert(false, {});
    if (livesAdded > 0) flights.Add(RewardConfigSet::ParseStr(Format("1_{0}", livesAdded)));
    RewardU::FlyReward(flights, std::move(flyEnd), SingleRewardType::Normal);
}

RewardFlyConfigSet PackFlights(const IapProductConfig& config) {
    RewardFlyConfigSet flights;
    flights.Add(config.rewardConfigSet1);
    flights.Add(config.rewardConfigSet2);
    flights.Merge(config.rewardConfigSet3);
    flights.Add(config.rewardConfigSet4);
    return flights;
}

}
