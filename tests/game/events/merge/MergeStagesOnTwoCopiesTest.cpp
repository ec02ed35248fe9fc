// What a board's run pays once, paid on each of the account's two devices apart, from one copy of the save: a stage,
// a free cell of its gift chains, what the ended board left. The player is paid for it once when the two copies meet,
// and what only one of them went on to pay stays paid.
#include "engine/core/Json.h"
#include "engine/os/Os.h"
#include "engine/storage/Prefs.h"
#include "game/config/MergeTables.h"
#include "game/config/ShopTables.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/MergeHandbookWindow.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/gen6/Merge6Life.h"
#include "game/events/merge/offers/EndlessChain.h"
#include "game/events/merge/offers/VerticalChain.h"
#include "game/player/ActivityData.h"
#include "game/player/CloudCopies.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/rewards/RewardU.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kAccount[] = "Account_1_5";

ValueMap CopyOfTheSave(const char* stamp) {
    return ValueMap{{"kDataSaveTime", stamp},
                    {"kGoldCoin", PlayerData::GoldCoin()},
                    {"kSettledRuns", Json::Write(PlayerData::GetSettledRuns())}};
}

// The coins that the copies' meeting adds to those the player held: from one copy of the save, the device whose copy
// is kept pays `here`, the other `there`. `shareAgain` gives back the records that paying changed, as the copy holds
// them.
int64_t CoinsWhenTheCopiesMeetApart(const std::function<void()>& here, const std::function<void()>& there,
                                    const std::function<void()>& shareAgain) {
    Prefs::DeleteKey(CloudCopies::kMetKey);
    PlayerData::SetSettledRuns(SettledRuns{});
    const int coins = PlayerData::GoldCoin();
    CloudCopies::NoteMet(kAccount, CopyOfTheSave("100"));
    here();
    const ValueMap kept = CopyOfTheSave("200");
    // The other device, from the same copy.
    PlayerData::SetGoldCoin(coins);
    PlayerData::SetSettledRuns(SettledRuns{});
    shareAgain();
    there();
    const ValueMap other = CopyOfTheSave("300");
    const ValueMap changed = CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(kAccount, other));
    PlayerData::SetGoldCoin(coins);
    shareAgain();
    return changed.contains("kGoldCoin") ? changed.at("kGoldCoin").AsInteger() - coins : -1;
}

// The first board's chains. The endless chain: free 10, free 20, a paid cell, free 5 and 7, then again from the paid
// cell. The vertical chain: steps 1 and 2 free, 3 paid, 4 free, the last.
void FirstBoardsChains() {
    EndlessGiftCFG::items.clear();
    const std::pair<const char*, const char*> endless[] = {
        {"2_10", ""}, {"2_20", ""}, {"2_40", "EndLessMerge_1"}, {"2_5", ""}, {"2_7", ""}};
    for (int i = 0; i < 5; ++i)
        EndlessGiftCFG::items[std::to_string(i + 1)] = {
            .Id = i + 1, .GiftType = 1, .Reward1 = endless[i].first, .IapProduct = endless[i].second, .GiftOrder = i};
    EndlessNormalCFG::items.clear();
    const std::pair<const char*, const char*> vertical[] = {
        {"2_10", ""}, {"2_20", ""}, {"2_40", "EndlessThree_1"}, {"2_30", ""}};
    for (int k = 1; k <= 4; ++k)
        EndlessNormalCFG::items[std::to_string(k)] = {.Id = k,
                                                      .GiftType = 1,
                                                      .Reward1 = vertical[k - 1].first,
                                                      .IapProduct = vertical[k - 1].second,
                                                      .GiftOrder = k,
                                                      .NextOrder = k == 4 ? -1 : k + 1};
}

// Takes the other device's notes of what it paid into this copy's, as the copies' meeting does.
void TakeTheOtherDevicesNotes(const std::string& there) {
    std::string merged = Json::Write(PlayerData::GetSettledRuns());
    PlayerData::KeepWhatWasPaidIn([&](std::string_view key) { return key == "kSettledRuns" ? merged : std::string(); },
                                  [&](std::string_view key, const std::string& text) {
                                      if (key == "kSettledRuns") merged = text;
                                  },
                                  [&](std::string_view key) { return key == "kSettledRuns" ? there : std::string(); });
    PlayerData::SetSettledRuns(*Json::Read<SettledRuns>(merged));
}

// Each device pays `pay` from one copy of the save, the other then `more` beyond it.
int64_t CoinsWhenTheCopiesMeet(const std::function<void()>& pay, const std::function<void()>& more,
                               const std::function<void()>& shareAgain) {
    return CoinsWhenTheCopiesMeetApart(
        pay,
        [&] {
            pay();
            more();
        },
        shareAgain);
}

// The door board's handbook: a main chain of two, both collected, its reward 10 coins.
MergeHandbookBook DoorsBook() {
    Merge4ItemCFG::items["2"] = {.Id = 2, .Type = 1, .Idx = 1, .HandbookReward = "2_10"};
    Merge4ItemCFG::items["3"] = {.Id = 3, .Type = 1, .Idx = 2, .Level = 1};
    ActivityMgr::merge4HandbookDataDic[2] = 2;
    ActivityMgr::merge4HandbookDataDic[3] = 2;
    return {.collect = [](int id) { ActivityMgr::UpdateMerge4Handbook(id, 2); },
            .claimed = [](int type) { return ActivityMgr::IsClaimedMerge4HandbookReward(Merge4ItemType{type}); },
            .allCollected = [](int type) { return ActivityMgr::IsClaimMerge4HandbookCells(Merge4ItemType{type}); },
            .reward = [](int type) { return ActivityMgr::GetMerge4HandbookRewardConfigSet(Merge4ItemType{type}); },
            .setClaimed = [](int type) { ActivityMgr::SetMerge4HandbookRewardClaimFlag(Merge4ItemType{type}); },
            .board = ActivityType::Merge4};
}

class MergeStagesOnTwoCopies : public testing::Test {
protected:
    MergeStagesOnTwoCopies() {
        Prefs::Open(Os::DataFolder());
        Prefs::DeleteAll();
        PlayerServer::Init();
        Merge5StageRewardCFG::items.clear();
        Merge5StageRewardCFG::items["1"] = {.Id = 1, .NeedProgress = 30, .Rewards = "2_50"};
        Merge5StageRewardCFG::items["2"] = {.Id = 2, .NeedProgress = 40, .Rewards = "2_70"};
        Merge6StageRewardCFG::items.clear();
        Merge6StageRewardCFG::items["1"] = {.Id = 1, .NeedProgress = 100, .Rewards = "2_10"};
        Merge6StageRewardCFG::items["2"] = {.Id = 2, .NeedProgress = 150, .Rewards = "2_20"};
        const int64_t end = TimeU::Now() + int64_t{3} * 86'400'000;
        for (const ActivityType board : {ActivityType::Merge5, ActivityType::Merge6}) {
            PlayerData::GetActivityData().activityInfos[int(board)].Id = int(board);
            PlayerData::GetActivityData().OpenActivity(board, end);
        }
        PlayerData::GetActivityData().SaveData();
    }
};

}

TEST_F(MergeStagesOnTwoCopies, AStagePaidOnBothDevicesApartIsPaidOnceWhenTheirCopiesMeet) {
    struct Case {
        const char* what;
        void (*pay)();  // what both devices pay from the copy they share
        void (*more)(); // what the other device pays beyond it
        int once, beyond;
    };
    const Case cases[] = {
        {"the dig board's first stage", [] { ActivityMgr::PickMerge5StageReward(1); },
         [] { ActivityMgr::PickMerge5StageReward(2); }, 50, 70},
        {"the order board's first stage",
         [] {
             PlayerData::GetMerge6Data().Merge6Stage = 1;
             PlayerData::GetMerge6Data().Merge6StageProgress = 0;
             ActivityMgr::AddMerge6SmileProgress(100);
         },
         [] { ActivityMgr::AddMerge6SmileProgress(150); }, 10, 20},
        // Past the last stage each copy's first endless reward since the copy they share is the same one.
        {"the order board's endless reward",
         [] {
             PlayerData::GetMerge6Data().Merge6Stage = 3;
             PlayerData::GetMerge6Data().Merge6StageProgress = 0;
             ActivityMgr::AddMerge6SmileProgress(ActivityMgr::Merge6InfiniteStageNeedProgress);
         },
         [] { ActivityMgr::AddMerge6SmileProgress(ActivityMgr::Merge6InfiniteStageNeedProgress); }, 100, 100},
    };
    for (const Case& c : cases) {
        const Merge6Data orders = PlayerData::GetMerge6Data();
        EXPECT_EQ(CoinsWhenTheCopiesMeet(c.pay, c.more, [&] { PlayerData::SetMerge6Data(orders); }), c.once + c.beyond)
            << c.what;
    }
}

// A stage that the account's other device reached and paid comes with its copy's notes: reached here, it pays nothing
// more, and the board goes on to the next stage, which pays.
TEST_F(MergeStagesOnTwoCopies, AStageTheOtherDevicePaidPaysNothingMoreWhenReachedHere) {
    PlayerData::NoteRunPaid(ActivityType::Merge5, "2_50", 1);
    PlayerData::NoteRunPaid(ActivityType::Merge6, "2_10", 1);
    PlayerData::GetMerge6Data().Merge6Stage = 1;
    PlayerData::GetMerge6Data().Merge6StageProgress = 0;
    const int coins = PlayerData::GoldCoin();
    ActivityMgr::PickMerge5StageReward(1);
    ActivityMgr::AddMerge6SmileProgress(100);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(PlayerData::GetMerge6Data().Merge6Stage, 2);
    ActivityMgr::PickMerge5StageReward(2);
    ActivityMgr::AddMerge6SmileProgress(150);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 70 + 20);
}

// The order board's stages that the other device paid stay noted however many endless rewards it went on to pay
// past them, on that device and where its notes are taken in with its copy: reached here, they pay nothing more.
TEST_F(MergeStagesOnTwoCopies, StagesTheOtherDevicePaidStayNotedPastItsEndlessRewards) {
    Merge6Data& orders = PlayerData::GetMerge6Data();
    orders.Merge6Stage = 1;
    orders.Merge6StageProgress = 0;
    const Merge6Data shared = orders;
    // This device's own notes of the board, which its copy keeps when the other's are taken in.
    PlayerData::NoteRunPaid(ActivityType::Merge6, "2_5", 900);
    const std::string here = Json::Write(PlayerData::GetSettledRuns());
    PlayerData::SetSettledRuns(SettledRuns{});
    ActivityMgr::AddMerge6SmileProgress(100 + 150 + 12 * ActivityMgr::Merge6InfiniteStageNeedProgress);
    const std::string there = Json::Write(PlayerData::GetSettledRuns());
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge6).EndTime;
    EXPECT_NE(PlayerData::GetSettledRuns().PaidFor(int(ActivityType::Merge6), end, 1), nullptr);
    PlayerData::SetSettledRuns(*Json::Read<SettledRuns>(here));
    TakeTheOtherDevicesNotes(there);
    PlayerData::SetMerge6Data(shared);
    const int coins = PlayerData::GoldCoin();
    ActivityMgr::AddMerge6SmileProgress(100 + 150);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(PlayerData::GetMerge6Data().Merge6Stage, 3);
}

// The chains' free cells, claimed or handed out once a chain is over, a handbook's coins and chain rewards, and an
// ended board's leftovers, each taken on both devices apart; a paid cell is not among them: a sale on each device is
// paid on each.
TEST_F(MergeStagesOnTwoCopies, AChainsFreeCellAHandbooksRewardAndAnEndedBoardsLeftoversTakenApartArePaidOnce) {
    FirstBoardsChains();
    MergeItemCFG::items["13"] = {.Id = 13, .Type = 2, .Reward = "2_5"};
    const MergeHandbookBook doorsBook = DoorsBook();
    GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge)};
    ActivityData& events = PlayerData::GetActivityData();
    const int64_t end = TimeU::Now() + int64_t{3} * 86'400'000;
    for (const ActivityType kind :
         {ActivityType::Merge, ActivityType::EndlessGift, ActivityType::VerticalEndlessGift, ActivityType::Merge4}) {
        events.activityInfos[int(kind)].Id = int(kind);
        events.OpenActivity(kind, end);
    }
    events.MergeItemNum = 0;
    events.SaveData();
    const EndlessChain::Generation& endlessChain = *EndlessChain::GenerationOf(ActivityType::Merge);
    const VerticalChain::Generation& verticalChain = *VerticalChain::GenerationOf(ActivityType::Merge);
    struct Case {
        const char* what;
        std::function<void()> pay, more;
        int once, beyond;
    };
    const Case cases[] = {
        {"the endless chain's free cell", [&] { EndlessChain::PickCurrent(endlessChain); },
         [&] { EndlessChain::PickCurrent(endlessChain); }, 10, 20},
        {"the vertical chain's free cell", [&] { VerticalChain::PickCurrent(verticalChain); },
         [&] { VerticalChain::PickCurrent(verticalChain); }, 10, 20},
        {"the free cells past the bought one that the closed endless chain hands out",
         [&] {
             events.MergeEndlessGiftCount = 3;
             events.SetActivityState(ActivityType::EndlessGift, ActivityInfo::kClosed);
             EndlessChain::GrantUnclaimed(endlessChain);
         },
         [] {}, 12, 0},
        {"the free cell past the bought one that the vertical chain hands out",
         [&] {
             events.VerticalEndlessGiftStep = 4;
             VerticalChain::GrantLeftover(verticalChain);
         },
         [] {}, 30, 0},
        {"a handbook cell's first tap", [&] { MergeHandbookTable::PayCell(doorsBook, 2); },
         [&] { MergeHandbookTable::PayCell(doorsBook, 3); }, 5, 5},
        {"a handbook chain's reward", [&] { MergeHandbookTable::PayChain(doorsBook, int(Merge4ItemType::Main)); },
         [] {}, 10, 0},
        // Last: its run is over.
        {"the ended board's leftovers",
         [&] {
             events.MergeShowScore = "13|0|13";
             WallClock::Simulate(end + 1000);
             ActivityMgr::CheckMergeActivity(true);
             ActivityMgr::ShowPreMergeRewards({});
         },
         [] {}, 10, 0},
    };
    for (const Case& c : cases) {
        const ActivityData shared = events;
        EXPECT_EQ(CoinsWhenTheCopiesMeet(c.pay, c.more, [&] { events = shared; }), c.once + c.beyond) << c.what;
    }
    // The copy kept after the meeting, holding the other device's notes but not its claims: a cell or chain that the
    // other claimed is claimed here for nothing more. The handbook's cells and chain are claimed again as they were.
    const struct {
        const char* what;
        std::function<void()> pay;
    } claimedThere[] = {
        {"the endless chain's free cell", [&] { EndlessChain::PickCurrent(endlessChain); }},
        {"the vertical chain's free cell", [&] { VerticalChain::PickCurrent(verticalChain); }},
        {"a handbook cell's first tap", [&] { MergeHandbookTable::PayCell(doorsBook, 2); }},
        {"a handbook chain's reward", [&] { MergeHandbookTable::PayChain(doorsBook, int(Merge4ItemType::Main)); }},
    };
    WallClock::Simulate(end - 86'400'000);
    for (const ActivityType kind :
         {ActivityType::Merge, ActivityType::EndlessGift, ActivityType::VerticalEndlessGift, ActivityType::Merge4})
        events.OpenActivity(kind, end + 86'400'000);
    ActivityMgr::merge4HandbookDataDic[2] = 2;
    for (const auto& c : claimedThere) {
        const ActivityData before = events;
        const auto handbook = ActivityMgr::merge4HandbookDataDic;
        PlayerData::SetSettledRuns(SettledRuns{});
        const int coins = PlayerData::GoldCoin();
        c.pay(); // there
        EXPECT_GT(PlayerData::GoldCoin(), coins) << c.what;
        events = before;
        ActivityMgr::merge4HandbookDataDic = handbook;
        PlayerData::SetGoldCoin(coins);
        c.pay(); // here, with the notes taken in
        EXPECT_EQ(PlayerData::GoldCoin(), coins) << c.what;
    }
}

// A chain over on this device hands out the free cells left past the bought one, but none that the account's other
// device claimed or handed out in the run, whose notes came with its copy: the copy kept after the meeting pays each
// cell once. A second device that never claimed leaves them all to pay here.
TEST_F(MergeStagesOnTwoCopies, AChainOverHereHandsOutNoCellTheOtherDeviceClaimed) {
    FirstBoardsChains();
    GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge)};
    ActivityData& events = PlayerData::GetActivityData();
    const int64_t end = TimeU::Now() + int64_t{3} * 86'400'000;
    for (const ActivityType kind :
         {ActivityType::Merge, ActivityType::EndlessGift, ActivityType::VerticalEndlessGift}) {
        events.activityInfos[int(kind)].Id = int(kind);
        events.OpenActivity(kind, end);
    }
    // Past the bought cells: the endless chain on its free 5 and 7, the vertical chain on its last free 30.
    events.MergeEndlessGiftCount = 3;
    events.VerticalEndlessGiftStep = 4;
    events.SaveData();
    const ActivityData shared = events;
    const EndlessChain::Generation& endlessChain = *EndlessChain::GenerationOf(ActivityType::Merge);
    const VerticalChain::Generation& verticalChain = *VerticalChain::GenerationOf(ActivityType::Merge);
    const std::function<void()> closeEndless = [&] {
        events.SetActivityState(ActivityType::EndlessGift, ActivityInfo::kClosed);
        EndlessChain::GrantUnclaimed(endlessChain);
    };
    const std::function<void()> closeVertical = [&] { VerticalChain::GrantLeftover(verticalChain); };
    struct Case {
        const char* what;
        std::function<void()> there;
        bool endless; // which chain is over here
        int paidHere;
    };
    const Case cases[] = {
        {"the endless chain, never claimed there", [] {}, true, 12},
        {"the endless chain, its 5 claimed there", [&] { EndlessChain::PickCurrent(endlessChain); }, true, 7},
        {"the endless chain, both claimed there",
         [&] {
             EndlessChain::PickCurrent(endlessChain);
             EndlessChain::PickCurrent(endlessChain);
         },
         true, 0},
        {"the endless chain, handed out there", closeEndless, true, 0},
        {"the vertical chain, never claimed there", [] {}, false, 30},
        {"the vertical chain, its 30 claimed there", [&] { VerticalChain::PickCurrent(verticalChain); }, false, 0},
        {"the vertical chain, handed out there", closeVertical, false, 0},
    };
    for (const Case& c : cases) {
        events = shared;
        PlayerData::SetSettledRuns(SettledRuns{});
        c.there();
        const std::string there = Json::Write(PlayerData::GetSettledRuns());
        events = shared;
        PlayerData::SetSettledRuns(SettledRuns{});
        TakeTheOtherDevicesNotes(there);
        const int coins = PlayerData::GoldCoin();
        if (c.endless) {
            events.SetActivityState(ActivityType::EndlessGift, ActivityInfo::kClosed);
            EXPECT_EQ(EndlessChain::UnclaimedRewardStr(endlessChain).empty(), c.paidHere == 0)
                << c.what << ": what the chain owes, on show at home";
        }
        const std::function<void()>& here = c.endless ? closeEndless : closeVertical;
        here();
        EXPECT_EQ(PlayerData::GoldCoin() - coins, c.paidHere) << c.what;
        // Settled either way: the chain goes on from the start or its end, and a second hand-out pays nothing.
        EXPECT_EQ(events.MergeEndlessGiftCount, c.endless ? 0 : 3) << c.what;
        EXPECT_EQ(events.VerticalEndlessGiftStep, c.endless ? 4 : VerticalChain::kNoStep) << c.what;
        here();
        EXPECT_EQ(PlayerData::GoldCoin() - coins, c.paidHere) << c.what;
    }
}

// A handbook chain completed on both devices, claimed on one and left on the other to the board's end: the ended
// board's leftovers there pay it only where the claim was not noted, and the copies' meeting pays it once either way.
TEST_F(MergeStagesOnTwoCopies, AHandbookChainClaimedOnOneDeviceIsPaidOnceByTheOthersLeftovers) {
    const MergeHandbookBook doorsBook = DoorsBook();
    ActivityData& events = PlayerData::GetActivityData();
    const int64_t end = TimeU::Now() + int64_t{3} * 86'400'000;
    events.activityInfos[int(ActivityType::Merge4)].Id = int(ActivityType::Merge4);
    events.OpenActivity(ActivityType::Merge4, end);
    events.SaveData();
    const ActivityData shared = events;
    const auto handbook = ActivityMgr::merge4HandbookDataDic;
    const auto claim = [&] { MergeHandbookTable::PayChain(doorsBook, int(Merge4ItemType::Main)); };
    // The board's end with its main chain never claimed on this device.
    const auto boardEnds = [] {
        MergeGen::LeftoversOf(ActivityType::Merge4).end =
            PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge4).EndTime;
        ActivityMgr::Merge4UnclaimedHandbookRewardTypes = std::vector{Merge4ItemType::Main};
        MergeGen::SettleAtOnce(ActivityType::Merge4);
    };
    const auto shareAgain = [&] {
        events = shared;
        ActivityMgr::merge4HandbookDataDic = handbook;
    };
    EXPECT_EQ(CoinsWhenTheCopiesMeetApart(claim, boardEnds, shareAgain), 10) << "the copy kept claimed it";
    EXPECT_EQ(CoinsWhenTheCopiesMeetApart(boardEnds, claim, shareAgain), 10) << "the copy kept ended with it";
    // The copy kept after the meeting holds the other's notes: its board's end pays the chain only where the other
    // never claimed it.
    for (const bool claimedThere : {false, true}) {
        shareAgain();
        PlayerData::SetSettledRuns(SettledRuns{});
        if (claimedThere) claim();
        const std::string there = Json::Write(PlayerData::GetSettledRuns());
        shareAgain();
        PlayerData::SetSettledRuns(SettledRuns{});
        TakeTheOtherDevicesNotes(there);
        const int coins = PlayerData::GoldCoin();
        boardEnds();
        EXPECT_EQ(PlayerData::GoldCoin() - coins, claimedThere ? 0 : 10) << "claimed there: " << claimedThere;
    }
}

// The order board's rewards past its last stage are numbered in turn as this copy reaches them since its run opened:
// the copy kept after the meeting holds the other's notes, and the ones the other paid pay nothing more here, those
// past them pay. A second device that paid none leaves each to pay.
TEST_F(MergeStagesOnTwoCopies, EndlessRewardsTheOtherDevicePaidPayNothingMoreHere) {
    MergeOrder::StartPeriod();
    Merge6Data& orders = PlayerData::GetMerge6Data();
    orders.Merge6Stage = 3;
    orders.Merge6StageProgress = 0;
    const Merge6Data shared = orders;
    const SettledRuns sharedRuns = PlayerData::GetSettledRuns();
    const int reward = RewardU::PeekReward_TotalCoin(ActivityMgr::GetMerge6InfiniteStageRewardCached());
    ASSERT_GT(reward, 0);
    for (const int paidThere : {0, 2}) {
        PlayerData::SetMerge6Data(shared);
        PlayerData::SetSettledRuns(sharedRuns);
        ActivityMgr::AddMerge6SmileProgress(paidThere * ActivityMgr::Merge6InfiniteStageNeedProgress);
        const std::string there = Json::Write(PlayerData::GetSettledRuns());
        PlayerData::SetMerge6Data(shared);
        PlayerData::SetSettledRuns(sharedRuns);
        TakeTheOtherDevicesNotes(there);
        const int coins = PlayerData::GoldCoin();
        ActivityMgr::AddMerge6SmileProgress(3 * ActivityMgr::Merge6InfiniteStageNeedProgress);
        EXPECT_EQ(PlayerData::GoldCoin() - coins, (3 - paidThere) * reward) << paidThere << " paid there";
    }
}

// The dig and order boards' pass: a reward claimed on the account's other device, or paid there by the ended run's
// end, comes with its copy's notes. The copy kept after the meeting claims it for nothing more, and its own end pays
// only what neither device paid. A second device that never claimed, or one that claimed in another run, leaves each
// reward to pay here.
TEST_F(MergeStagesOnTwoCopies, APassRewardTheOtherDeviceClaimedOrPaidAtItsEndPaysNothingMoreHere) {
    Merge5PassCFG::items.clear();
    Merge5PassCFG::items["1"] = {.Level = 1, .NeedItemLevel = 2, .FreeRewardCount = 10, .PaidRewardCount = 20};
    Merge5PassCFG::items["2"] = {.Level = 2, .NeedItemLevel = 3, .FreeRewardCount = 30, .PaidRewardCount = 40};
    Merge6PassCFG::items.clear();
    Merge6PassCFG::items["1"] = {.Level = 1, .CompleteOrderCount = 1, .FreeRewardCount = 2, .PaidRewardCount = 3};
    Merge6PassCFG::items["2"] = {.Level = 2, .CompleteOrderCount = 2, .FreeRewardCount = 5, .PaidRewardCount = 6};
    GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge5), int(ActivityType::Merge6)};
    ActivityData& events = PlayerData::GetActivityData();
    const int64_t start = TimeU::Now();
    const int64_t end = events.GetActivityInfo(ActivityType::Merge5).EndTime;
    // Both levels reached on both tracks, nothing claimed, no item held.
    Merge5Data& dig = PlayerData::GetMerge5Data();
    dig.Merge5ShowLevel = 3;
    dig.IsUnlockPass = true;
    dig.Merge5ItemNum = 0;
    Merge6Data& orders = PlayerData::GetMerge6Data();
    orders.OrderCompleteTimes = 2;
    orders.IsUnlockPass = true;
    orders.Merge6ItemNum = 0;
    const Merge5Data sharedDig = dig;
    const Merge6Data sharedOrders = orders;
    const ActivityData sharedEvents = events;
    struct Board {
        ActivityType type;
        std::function<void(int, bool)> claim;
        std::function<int()> held;
        void (*check)(bool);
        int free1, paid1, free2, paid2;
    };
    const Board boards[] = {
        {ActivityType::Merge5, [&](int level, bool isFree) { dig.ClaimPassReward(level, isFree); },
         [&] { return dig.Merge5ItemNum; }, &ActivityMgr::CheckMerge5Activity, 10, 20, 30, 40},
        {ActivityType::Merge6, [&](int level, bool isFree) { orders.ClaimPassReward(level, isFree); },
         [&] { return orders.Merge6ItemNum; }, &ActivityMgr::CheckMerge6Activity, 2, 3, 5, 6},
    };
    const auto share = [&] {
        dig = sharedDig;
        orders = sharedOrders;
        events = sharedEvents;
        WallClock::Simulate(start);
        PlayerData::SetSettledRuns(SettledRuns{});
        for (const Board& board : boards) MergeGen::LeftoversOf(board.type) = {};
    };
    // The run's end: what the pass leaves is noted with the board's own items and paid out as the booster.
    const auto runEnds = [&](const Board& board) {
        WallClock::Simulate(end + 1000);
        board.check(false);
        const int pass = MergeGen::LeftoversOf(board.type).passItemNum;
        ActivityMgr::GrantPreMergeBoxRewards(board.type);
        return pass;
    };
    struct Case {
        const char* what;
        std::function<void(const Board&)> there;
        bool nextRun; // here, the board's next run
        bool claimedHere;
        std::array<bool, 3> paidAtTheEnd; // level 1's paid reward, level 2's free and paid ones
    };
    const Case cases[] = {
        {"never claimed there", [](const Board&) {}, false, true, {true, true, true}},
        {"level 1's free claimed there", [](const Board& b) { b.claim(1, true); }, false, false, {true, true, true}},
        {"level 1's two claimed there",
         [](const Board& b) {
             b.claim(1, true);
             b.claim(1, false);
         },
         false,
         false,
         {false, true, true}},
        {"paid there by the run's end", [&](const Board& b) { runEnds(b); }, false, false, {false, false, false}},
        {"level 1's free claimed there, in the run before",
         [](const Board& b) { b.claim(1, true); },
         true,
         true,
         {true, true, true}},
    };
    for (const Board& board : boards) {
        for (const Case& c : cases) {
            share();
            c.there(board);
            const std::string there = Json::Write(PlayerData::GetSettledRuns());
            share();
            TakeTheOtherDevicesNotes(there);
            if (c.nextRun) events.OpenActivity(board.type, end + int64_t{7} * 86'400'000);
            const int held = board.held();
            board.claim(1, true);
            EXPECT_EQ(board.held() - held, c.claimedHere ? board.free1 : 0) << int(board.type) << ": " << c.what;
            if (c.nextRun) continue;
            const int others[] = {board.paid1, board.free2, board.paid2};
            int due = 0;
            for (size_t i = 0; i < 3; ++i) due += c.paidAtTheEnd[i] ? others[i] : 0;
            EXPECT_EQ(runEnds(board), due) << int(board.type) << ": " << c.what;
        }
    }
    share();
}

// The booster of a run's boxes pays once for the run: the run settled at a launch whose clock stood past its end, and
// opened again when the clock came back inside it, or settled on the account's other device, pays at its own end no
// box for the same items, only the longer use a larger box holds beyond the one paid; a run of another end pays its
// own.
TEST_F(MergeStagesOnTwoCopies, ARunsBoxPaysOnceAtItsEndHoweverOftenItIsSettled) {
    constexpr ActivityType board = ActivityType::Merge3;
    const int64_t end = TimeU::Now() + int64_t{3} * 86'400'000, another = end + int64_t{7} * 86'400'000;
    // The seconds of the start boosters' unlimited use that settling so many items at that end pays.
    const auto settle = [](int items, int64_t at) {
        MergeGen::Leftovers& left = MergeGen::LeftoversOf(board);
        left = {.itemNum = items, .end = at};
        const int64_t before = std::max(TimeU::Now(), PlayerData::GetItemData().itemInfoDic[21].endlessEndTime);
        ActivityMgr::GrantPreMergeBoxRewards(board);
        return (PlayerData::GetItemData().itemInfoDic[21].endlessEndTime - before) / 1000;
    };
    struct Case {
        const char* what;
        int items, secondItems;
        int64_t secondEnd;
        int64_t paidAgain;
    } cases[] = {
        {"the same items at the same end", 5, 5, end, 0},
        {"fewer items at the same end", 150, 5, end, 0},
        {"a larger box at the same end: the longer use it holds", 5, 150, end, 900},
        {"another run's end", 5, 5, another, 900},
    };
    for (const Case& c : cases) {
        PlayerData::SetSettledRuns(SettledRuns{});
        EXPECT_GT(settle(c.items, end), 0) << c.what;
        EXPECT_EQ(settle(c.secondItems, c.secondEnd), c.paidAgain) << c.what;
    }
    // Settled on the other device, whose note came with its copy.
    PlayerData::SetSettledRuns(SettledRuns{});
    settle(5, end);
    const std::string there = Json::Write(PlayerData::GetSettledRuns());
    PlayerData::SetSettledRuns(SettledRuns{});
    TakeTheOtherDevicesNotes(there);
    EXPECT_EQ(settle(5, end), 0) << "settled on the other device";
}
