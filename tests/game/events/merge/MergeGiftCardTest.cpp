// The coin shop's card of the merge gift pack, in the real shop: its counts and prices, the strike that ends on the
// sale price, and a buy that goes to the store only while the pack is still to be had.
#include "game/events/merge/MergeGiftCard.h"
#include "engine/core/Enum.h"
#include "engine/os/Os.h"
#include "engine/render/Groups.h"
#include "engine/storage/Files.h"
#include "game/config/ConfigMgr.h"
#include "game/core/DebugMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeU.h"
#include "game/home/activity/ActivityNode.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "tests/game/events/merge/MergeBoardsAtHome.h"
#include "tests/game/shop/StoreProducts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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

namespace {

// Every merge board there is, by its kind's name: "Merge" and "Merge2" to "Merge6".
std::vector<ActivityType> MergeBoards() {
    std::vector<ActivityType> boards;
    for (const ActivityType type : EnumValues<ActivityType>()) {
        const std::string name(EnumName(type));
        if (name.starts_with("Merge") && name.size() <= 6 &&
            std::ranges::all_of(std::string_view(name).substr(5),
                                [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            boards.push_back(type);
    }
    return boards;
}

class EveryBoardsGiftCard : public testing::TestWithParam<std::tuple<ActivityType, ActivityTheme>> {
protected:
    Driver driver;
};

// Each board in its plain look and in each of its other looks: the looks lost their stand-ins with the plain ones.
std::vector<std::tuple<ActivityType, ActivityTheme>> BoardsAndLooks() {
    std::vector<std::tuple<ActivityType, ActivityTheme>> looks;
    for (const ActivityType board : MergeBoards()) looks.emplace_back(board, ActivityTheme::None);
    for (const auto& look : {std::tuple{ActivityType::Merge3, ActivityTheme::Halloween},
                             std::tuple{ActivityType::Merge3, ActivityTheme::Christmas},
                             std::tuple{ActivityType::Merge4, ActivityTheme::ThanksgivingDay},
                             std::tuple{ActivityType::Merge4, ActivityTheme::Anniversary},
                             std::tuple{ActivityType::Merge5, ActivityTheme::SummerCamp},
                             std::tuple{ActivityType::Merge6, ActivityTheme::Dessert}})
        looks.push_back(look);
    return looks;
}

}

// Each board sells its pack on a card of its own, its gift's picture and the pack's counts on it, and nothing else
// stands in the shop's list for it (the later boards' card was their round home button, with a count-down of its own).
TEST_P(EveryBoardsGiftCard, SellsThePackOnACardOfItsOwn) {
    const auto [board, look] = GetParam();
    ReturnWithTheBoards(driver, {int(board)});
    ActivityData& data = PlayerData::GetActivityData();
    data.OpenActivity(board, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    data.SetActivityTheme(board, look);
    if (look != ActivityTheme::None) GameMgr::HadDownloadedActivityList.push_back(int(board) + int(look) * 10000);
    data.SaveData();
    IapProductConfig pack{
        .productId = "test.mergegift", .productName = "MergeGift", .productType = IapProductType::MergeGift};
    pack.rewardConfigSet1 = RewardConfigSet::ParseStr("2_1500");
    pack.rewardConfigSet5 = RewardConfigSet::ParseStr("41_15");
    ConfigMgr::Instance()->iapConfig.iapProductConfigDic["MergeGift"] = pack;
    IapMgr::InitCfg();
    UIMgr::Instance()->ShowAlert(CoinStoreAlert::kKey);
    const Ref<BaseAlert> shop = driver.WaitForWindow("CoinStoreAlert");
    driver.Wait(1);
    ASSERT_TRUE(shop);
    const Ref<CoinStoreCardItem_MergeGift> card = shop->node->GetComponentInChildren<CoinStoreCardItem_MergeGift>(true);
    ASSERT_TRUE(card) << EnumName(board) << ": no card of the pack in the shop";
    EXPECT_TRUE(card->node->ActiveInHierarchy());
    EXPECT_FALSE(card->_leftProductText->TextStr().empty());
    EXPECT_FALSE(shop->node->GetComponentInChildren<ActivityNode>(true))
        << EnumName(board) << ": a home button in the shop";
}

INSTANTIATE_TEST_SUITE_P(, EveryBoardsGiftCard, testing::ValuesIn(BoardsAndLooks()),
                         [](const testing::TestParamInfo<std::tuple<ActivityType, ActivityTheme>>& info) {
                             const ActivityTheme look = std::get<1>(info.param);
                             return std::string(EnumName(std::get<0>(info.param))) +
                                    (look == ActivityTheme::None ? "" : std::string(EnumName(look)));
                         });

namespace {

// Boards the calendar runs at once: those the shop can sell for, their content on the device, and those still
// waiting for theirs, which the shop passes over though they run and come earlier.
struct Schedule {
    const char* name;
    std::vector<ActivityType> open;
    std::vector<ActivityType> notDownloaded = {};
};

const Schedule kSchedules[] = {
    {"FirstFourthAndFifth", {ActivityType::Merge, ActivityType::Merge4, ActivityType::Merge5}},
    {"SecondAndFifth", {ActivityType::Merge2, ActivityType::Merge5}},
    {"FourthWhileTheFirstsContentIsAway", {ActivityType::Merge4}, {ActivityType::Merge}},
};

class GiftCardBeside : public testing::TestWithParam<Schedule> {
protected:
    Driver driver;
};

}

// Several boards run at once: each run sells its pack once, and the card records each sale on the board it was sold
// for, so the shop offers the pack of each board in turn and then none, never one board's again. A board whose content
// is not here yet is never sold for, nor takes the record of a sale made for another.
TEST_P(GiftCardBeside, EachBoardsPackIsSoldOnceAndRecordedOnThatBoard) {
    const std::vector<ActivityType>& boards = GetParam().open;
    const std::vector<ActivityType>& away = GetParam().notDownloaded;
    ReturnWithTheBoards(driver, {});
    ActivityData& data = PlayerData::GetActivityData();
    for (const ActivityType board : boards) {
        data.OpenActivity(board, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
        GameMgr::HadDownloadedActivityList.push_back(int(board));
    }
    for (const ActivityType board : away) data.OpenActivity(board, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    data.SaveData();
    MakeTheStoresProducts();
    const int coins = PlayerData::GoldCoin();

    for (size_t sold = 0; sold <= boards.size(); ++sold) {
        UIMgr::Instance()->ShowAlert(CoinStoreAlert::kKey);
        const Ref<BaseAlert> shop = driver.WaitForWindow("CoinStoreAlert");
        driver.Wait(1);
        const Ref<CoinStoreCardItem_MergeGift> card =
            shop->node->GetComponentInChildren<CoinStoreCardItem_MergeGift>(true);
        if (sold == boards.size()) {
            EXPECT_FALSE(card && card->node->ActiveInHierarchy()) << "every board's pack was bought";
            break;
        }
        ASSERT_TRUE(card && card->node->ActiveInHierarchy()) << "the pack of " << EnumName(boards[sold]);
        card->OnBuyGiftClick();
        driver.Tap("Row/confirmBtn");
        for (size_t b = 0; b < boards.size(); ++b)
            EXPECT_EQ(MergeU::HasBoughtMergeGift(boards[b]), b <= sold)
                << "sale " << sold + 1 << " on " << EnumName(boards[b]);
        for (const ActivityType board : away)
            EXPECT_FALSE(MergeU::HasBoughtMergeGift(board)) << "sale " << sold + 1 << " on " << EnumName(board);
        driver.WaitForWindow("PayResultAlert");
        UIMgr::Instance()->CloseAllAlert();
        driver.Wait(0.5f);
    }
    EXPECT_EQ(PlayerData::GetIapData().GetIapPurchaseCount("MergeGift"), int(boards.size()));
    const RewardConfig* pack = IapMgr::GetProductByName("MergeGift")->productConfig.GetCoinRewardConfig();
    ASSERT_TRUE(pack);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + int(boards.size()) * pack->rewardCount);
}

INSTANTIATE_TEST_SUITE_P(Calendar, GiftCardBeside, testing::ValuesIn(kSchedules),
                         [](const testing::TestParamInfo<Schedule>& info) { return std::string(info.param.name); });

// A sale of the pack tells the analytics how far the board it was sold for had come: the show level of the boards with
// one, the digging board's depth (its lines dug and the seven of the board, by the hundred), the order board's stage.
TEST(MergeGiftSale, ReportsHowFarTheBoardItWasSoldForHadCome) {
    Driver driver;
    ReturnWithTheBoards(driver, {});
    FirebaseMgr::InitCrashlitics();
    driver.WaitUntil("the analytics", &FirebaseMgr::IsReady);
    DebugMgr::DebugRuvEvent = true;
    PlayerData::GetActivityData().Merge2ShowLevel = 6;
    PlayerData::GetMerge5Data().Merge5Depth = 3;
    PlayerData::GetMerge6Data().Merge6Stage = 4;
    const std::string sent = Os::DataFolder() + "/services/analytics.jsonl";
    for (const auto& [board, level] : {std::pair{ActivityType::Merge2, "6"}, std::pair{ActivityType::Merge5, "1000"},
                                       std::pair{ActivityType::Merge6, "4"}}) {
        Files::Remove(sent);
        MergeU::ReportMergeGiftClick("Shop");
        MergeU::ReportMergeGiftBuySuccess(board);
        const std::string log = Files::Read(sent).value_or("");
        const size_t at = log.find("MergeLevel");
        ASSERT_NE(at, std::string::npos) << EnumName(board) << ": " << log;
        EXPECT_NE(log.find(std::string("\"") + level + "\"", at), std::string::npos) << EnumName(board) << ": " << log;
    }
    DebugMgr::DebugRuvEvent = false;
}
