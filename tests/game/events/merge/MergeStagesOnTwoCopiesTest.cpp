// A board's stage paid on each of the account's two devices apart, from one copy of the save: the player is paid for it
// once when the two copies meet, and what only one of them went on to pay stays paid.
#include "engine/core/Json.h"
#include "engine/os/Os.h"
#include "engine/storage/Prefs.h"
#include "game/config/MergeTables.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/Merge6Data.h"
#include "game/player/ActivityData.h"
#include "game/player/CloudCopies.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"

#include <gtest/gtest.h>

namespace {

constexpr char kAccount[] = "Account_1_5";

ValueMap CopyOfTheSave(const char* stamp) {
    return ValueMap{{"kDataSaveTime", stamp},
                    {"kGoldCoin", PlayerData::GoldCoin()},
                    {"kSettledRuns", Json::Write(PlayerData::GetSettledRuns())}};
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
        Prefs::DeleteKey(CloudCopies::kMetKey);
        PlayerData::SetSettledRuns(SettledRuns{});
        const int coins = PlayerData::GoldCoin();
        const Merge6Data orders = PlayerData::GetMerge6Data();
        CloudCopies::NoteMet(kAccount, CopyOfTheSave("100"));
        c.pay();
        const ValueMap kept = CopyOfTheSave("200");
        // The other device, from the same copy.
        PlayerData::SetGoldCoin(coins);
        PlayerData::SetSettledRuns(SettledRuns{});
        PlayerData::SetMerge6Data(orders);
        c.pay();
        c.more();
        const ValueMap other = CopyOfTheSave("300");
        const ValueMap changed = CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(kAccount, other));
        ASSERT_TRUE(changed.contains("kGoldCoin")) << c.what;
        EXPECT_EQ(changed.at("kGoldCoin").AsInteger(), coins + c.once + c.beyond) << c.what;
        PlayerData::SetGoldCoin(coins);
    }
}
