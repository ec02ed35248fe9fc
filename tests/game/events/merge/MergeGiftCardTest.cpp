// The coin shop's card of the merge gift pack, in the real shop: its counts and prices, the strike that ends on the
// sale price, and a buy that goes to the store only while the pack is still to be had.
#include "game/events/merge/MergeGiftCard.h"
#include "engine/render/Groups.h"
#include "game/config/ConfigMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "tests/game/events/merge/MergeBoardsAtHome.h"

#include <gtest/gtest.h>

namespace {

class MergeGiftCard : public testing::Test {
protected:
    void SetUp() override {
        ReturnWithTheBoards(driver, {int(ActivityType::Merge2)});
        ActivityData& data = PlayerData::GetActivityData();
        data.OpenActivity(ActivityType::Merge2, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
        data.SaveData();
        IapProductConfig pack{
            .productId = "test.mergegift", .productName = "MergeGift", .productType = IapProductType::MergeGift};
        pack.bannerNum = 50;
        pack.rewardConfigSet1 = RewardConfigSet::ParseStr("2_1500");
        pack.rewardConfigSet5 = RewardConfigSet::ParseStr("42_3");
        ConfigMgr::Instance()->iapConfig.iapProductConfigDic["MergeGift"] = pack;
        IapMgr::InitCfg();
    }

    Ref<CoinStoreCardItem_MergeGift> OpenShop() {
        UIMgr::Instance()->ShowAlert(CoinStoreAlert::kKey);
        const Ref<BaseAlert> shop = driver.WaitForWindow("CoinStoreAlert");
        driver.Wait(1);
        return shop ? shop->node->GetComponentInChildren<CoinStoreCardItem_MergeGift>(true) : nullptr;
    }

    Driver driver;
};

}

TEST_F(MergeGiftCard, ShowsThePackAndStrikesTheOldPriceDownToTheSalePrice) {
    const Ref<CoinStoreCardItem_MergeGift> card = OpenShop();
    ASSERT_TRUE(card) << "the shop lists the open event's pack with its own card";
    EXPECT_TRUE(card->node->ActiveInHierarchy());
    EXPECT_EQ(card->_leftProductText->TextStr(), "x3");
    EXPECT_EQ(card->_rightProductText->TextStr(), NumberU::GetHumenReadStr(1500));
    const std::string sale = card->Product()->GetLocalPriceStr();
    EXPECT_EQ(card->_discountPriceTxt->TextStr(), sale);
    EXPECT_EQ(card->_originPriceTxt->TextStr(), IapProduct::BuildOriginPriceStr(sale, 50, true));
    driver.Wait(2);
    EXPECT_FLOAT_EQ(card->_discountPriceGroup->Alpha(), 1) << "the strike ends on the sale price";
    EXPECT_FLOAT_EQ(card->_animTextNode->Alpha(), 0);
    EXPECT_FLOAT_EQ(card->_grayPriceNode->Alpha(), 1);
}

TEST_F(MergeGiftCard, ABoughtPackIsNotSoldAgain) {
    const Ref<CoinStoreCardItem_MergeGift> card = OpenShop();
    ASSERT_TRUE(card);
    PlayerData::GetActivityData().Merge2GiftBuyTimes = 1;
    card->OnBuyGiftClick();
    EXPECT_FALSE(IapMgr::IsPurchasing()) << "bought meanwhile: the tap goes nowhere";
    card->InitMergeGift();
    EXPECT_FALSE(card->node->ActiveSelf());
}
