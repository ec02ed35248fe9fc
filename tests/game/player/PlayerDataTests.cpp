#include "engine/core/Format.h"
#include "engine/core/Frame.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/os/Os.h"
#include "engine/storage/Database.h"
#include "engine/storage/Prefs.h"
#include "game/config/ConfigMgr.h"
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/card/CardMgr.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/events/daily_sign/DailySignRules.h"
#include "game/events/merge/gen6/Merge6Energy.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/player/ActivityData.h"
#include "game/player/DBU.h"
#include "game/player/DataMgr.h"
#include "game/player/PlayerLocal.h"
#include "tests/engine/core/LogLines.h"

#include <gmock/gmock.h>

#include <set>

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The keys of the save's one list, each value and record and what only the cloud copy holds.
std::set<std::string> ListedKeys() {
    return {
#define VALUE(type, Name, key, step) key,
#define ALWAYS VALUE
#define CUSTOM VALUE
#define WHOLE VALUE
#define CLOUD_ONLY(type, key) key,
#include "game/player/PlayerValues.inc"
    };
}

std::set<std::string> KeysOf(const ValueMap& save) {
    std::set<std::string> keys;
    for (const auto& [key, value] : save) keys.insert(key);
    return keys;
}

class PlayerSave : public testing::Test {
protected:
    PlayerSave() { WallClock::Simulate(DateTime(2025, 5, 23, 12).Stamp()); }

    static void Launch() {
        PlayerServer::Init();
        const RoutineHandle loading = DataMgr::Instance()->StartRoutine(PlayerData::FirstInit());
        for (int frame = 0; loading && frame < 100; ++frame) Frame::Step();
        ASSERT_FALSE(loading);
    }

    static void Relaunch() {
        PlayerData::localPlayer = {};
        Launch();
    }

    static void LaunchWithSaveOf(const char* version, int level) {
        Prefs::SetInt("LocalData", 1);
        Prefs::SetString("kAppVersion", version);
        Prefs::SetInt("kCurrentLevelId", level);
        Relaunch();
    }

    static void PassMinutes(int minutes) { WallClock::Shift(minutes * TimeU::kMsPerMinute); }
};

}

TEST_F(PlayerSave, ANewPlayerGetsAnAccountAndKeepsEveryChangeOverARestart) {
    Prefs::Open(Os::DataFolder());
    Launch();
    EXPECT_TRUE(GameMgr::isNewPlayer);
    EXPECT_FALSE(GameMgr::isVersionUpdate);
    const std::string account = PlayerData::AccountId();
    EXPECT_THAT(account, testing::MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
    EXPECT_THAT(PlayerData::ShowPlayerId(), testing::MatchesRegex("36163443200[0-9]{5}"));
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 1);
    EXPECT_EQ(Prefs::GetString("kHelpGameData"),
              R"({"mCurrentHelpSceneId":1,"mHadGetFinishBoxSceneId":0,"mGuideStep":0,"mHadDecoratedIdList":[],)"
              R"("mLastLevelWinStarCount":0,"mMaxFinishHelpSceneId":0,"mMaxVideoPlayedSceneId":1})");

    PlayerData::SetStarCount(7);
    PlayerData::SetHasRemoveAds(true);
    PlayerData::SetNameStr("Ünal");
    PlayerData::SetADValueThreshold_D7(0.3f);
    PlayerData::SetAbilityPercent(30);
    PlayerData::GetItemData().GetItemInfo(11).AddItemCount(3);
    PlayerData::SaveCoinAndItem();
    PlayerData::GetItemData().GetItemInfo(11).AddItemCount(50);
    PlayerData::GetActivityData().MPStateFlag1 = UINT64_MAX;
    PlayerData::GetActivityData().SaveData();
    const ValueMap mirror = PlayerServer::CopySaves();
    PlayerServer::LoadData_FromLocal();
    EXPECT_EQ(PlayerServer::CopySaves(), mirror) << "the mirror follows the store";
    EXPECT_EQ(KeysOf(mirror), ListedKeys()) << "every key of the save's list (kRestOfSave holds the rest)";

    Prefs::Close();
    Prefs::Open(Os::DataFolder());
    Relaunch();
    EXPECT_FALSE(GameMgr::isNewPlayer);
    EXPECT_EQ(PlayerData::AccountId(), account);
    EXPECT_EQ(PlayerData::StarCount(), 7);
    EXPECT_TRUE(PlayerData::HasRemoveAds());
    EXPECT_EQ(PlayerData::NameStr(), "Ünal");
    EXPECT_EQ(PlayerData::ADValueThreshold_D7(), 0.3f);
    EXPECT_EQ(PlayerData::AbilityPercent(), 0);
    EXPECT_EQ(PlayerData::HelpsMadeTime(), -1);
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(11).itemCount, 3);
    EXPECT_EQ(PlayerData::GetActivityData().MPStateFlag1, UINT64_MAX);
}

TEST_F(PlayerSave, OnlyAChangeIsStamped) {
    Launch();
    PassMinutes(1);
    Frame::Step();
    const int64_t before = DBU::GetLong(DBU::kStampKey);
    PlayerData::SetStarCount(0);
    EXPECT_EQ(DBU::GetLong(DBU::kStampKey), before);
    PlayerData::SetGuidedMask(0);
    EXPECT_EQ(DBU::GetLong(DBU::kStampKey), TimeU::Now());
}

TEST_F(PlayerSave, ADamagedRecordIsReportedOnceAndOldOnesKeepTheirDefaults) {
    Prefs::SetString("kItemData", "{");
    Prefs::SetString("kSpinData", "null");
    Prefs::SetString("kActivityData", R"({"battlepasslv":4,"BRRobotIds":null,"MergeSaveID":null,"Gone":1})");
    Prefs::SetString("guide", R"({"data":[5,1005,1031]})");
    std::vector<std::string> reports;
    const Log::Listener listener = KeepLogLinesWith("DBU", reports);
    LaunchWithSaveOf("2.34.0", 9);

    EXPECT_THAT(reports, ElementsAre(HasSubstr("kItemData")));
    EXPECT_EQ(Prefs::GetString("kItemData"), R"({"itemInfoDic":{}})");
    EXPECT_EQ(PlayerData::GetActivityData().BattlePassLv, 4);
    EXPECT_EQ(PlayerData::GetActivityData().WinningStreakCount, -1);
    EXPECT_EQ(PlayerData::AccountId(), PlayerServer::SocialAccountId());
    EXPECT_EQ(PlayerData::HelpSceneId(), 1);
    EXPECT_EQ(PlayerData::EditNameCount(), 1);
    EXPECT_EQ(PlayerData::GuidedMask(), 1 << 5);
    EXPECT_EQ(PlayerData::GuidedMask2(), 1);
    EXPECT_FALSE(Prefs::HasKey("guide"));
}

TEST_F(PlayerSave, AMemberThatDoesNotFitTakesItsDefaultAndTheRestOfTheRecordStays) {
    // Eight boosters, two of them with counts that no int holds.
    std::string items = R"({"itemInfoDic":{)";
    for (const int id : {11, 12, 13, 14, 21, 22, 23, 24}) {
        const std::string count = id == 12 ? "3000000000" : id == 13 ? "1e30" : std::to_string(id);
        items += '"' + std::to_string(id) + R"(":{"itemId":)" + std::to_string(id) + R"(,"itemCount":)" + count + "},";
    }
    items.back() = '}';
    Prefs::SetString("kItemData", items + "}");
    Prefs::SetString("kHelpGameData", "garbage");
    Prefs::SetInt("kHelpSceneId", 3);
    std::vector<std::string> reports;
    const Log::Listener listener = KeepLogLinesWith("kItemData", reports);
    LaunchWithSaveOf("2.34.0", 60);

    const ItemData& stock = PlayerData::GetItemData();
    for (const int id : {11, 14, 21, 22, 23, 24}) EXPECT_EQ(stock.itemInfoDic.at(id).itemCount, id);
    EXPECT_EQ(stock.itemInfoDic.at(12).itemCount, INT32_MAX) << "a whole number beyond an int is the nearest it holds";
    EXPECT_EQ(stock.itemInfoDic.at(13).itemId, 13);
    EXPECT_THAT(reports,
                ElementsAre(AllOf(HasSubstr("itemInfoDic.12.itemCount"), HasSubstr("itemInfoDic.13.itemCount"))));
    EXPECT_EQ(PlayerData::GetHelpGameData().mCurrentHelpSceneId, 3) << "the garden stays in its scene";
    EXPECT_EQ(PlayerData::HelpSceneId(), 3);
}

// A keyed entry is the one its key names, whatever its text held for its id: nothing, no id, or another one. The runs
// an event lets go are noted under the id of its entry, where a noted run keeps its period from paying twice.
TEST_F(PlayerSave, AnEntryOfAKeyedRecordIsTheKindItsKeyNames) {
    Prefs::SetString("kActivityData",
                     R"({"activityInfos":{"44":null,"35":{"State":1,"OpenTimes":2},"6":{"Id":9,"State":1}}})");
    Prefs::SetString("kItemData",
                     R"({"itemInfoDic":{"11":null,"12":{"itemCount":4},"13":{"itemId":21,"itemCount":2}}})");
    LaunchWithSaveOf("2.34.0", 30);

    const ActivityData& events = PlayerData::GetActivityData();
    for (const ActivityType kind : {ActivityType::PiggyBank, ActivityType::OneOnOne, ActivityType::BattlePass})
        EXPECT_EQ(events.GetActivityInfo(kind).Id, int(kind)) << int(kind);
    EXPECT_EQ(events.GetActivityInfo(ActivityType::OneOnOne).OpenTimes, 2) << "the rest of the entry stays";
    const ItemData& stock = PlayerData::GetItemData();
    for (const int id : {11, 12, 13}) EXPECT_EQ(stock.itemInfoDic.at(id).itemId, id);
    EXPECT_EQ(stock.itemInfoDic.at(12).itemCount, 4);
    EXPECT_EQ(stock.itemInfoDic.at(13).itemCount, 2);
}

TEST_F(PlayerSave, ACountIsReadForWhatItSaysAndNeverBeyondWhatItCanBe) {
    Prefs::Open(Os::DataFolder());
    Prefs::Close();
    {
        Database db(Os::DataFolder() + "/prefs.db");
        db.Run(
            "INSERT INTO prefs VALUES ('LocalData', 1), ('kAppVersion', ?), ('kCurrentLevelId', 30),"
            "('kGoldCoin', '5000'), ('kClickSpecialCount', 5000.75), ('kCombineSpecialCount', 99999999999),"
            "('kGameStartRewardTimes', NULL), ('kStarCount', -100), ('kLifeCount', -3), ('kLifeRecoverStartTime', ?)",
            {std::string(Os::AppVersion()), std::to_string(TimeU::Now())});
    }
    Prefs::Open(Os::DataFolder());
    std::vector<std::string> reports;
    const Log::Listener listener = KeepLogLinesWith("The saved", reports);
    Relaunch();

    EXPECT_EQ(PlayerData::GoldCoin(), 5000);
    EXPECT_EQ(PlayerData::ClickSpecialCount(), 5000);
    EXPECT_EQ(PlayerData::CombineSpecialCount(), INT32_MAX);
    EXPECT_EQ(PlayerData::GameStartRewardTimes(), 0);
    EXPECT_EQ(PlayerData::StarCount(), 0);
    EXPECT_EQ(PlayerData::LifeCount(), 0);
    for (const char* key : {"kCombineSpecialCount", "kGameStartRewardTimes", "kStarCount", "kLifeCount"})
        EXPECT_THAT(reports, Contains(HasSubstr(key)));
    Prefs::Close();
    Database db(Os::DataFolder() + "/prefs.db");
    EXPECT_EQ(db.Run("SELECT typeof(value) FROM prefs WHERE key = 'kGameStartRewardTimes'").at(0).Text(0), "null")
        << "what could not be read is not saved over";
}

TEST_F(PlayerSave, AccountIdsComeFromTheSystemNotTheSeed) {
    std::set<std::string> ids;
    for (int install = 0; install < 3; ++install) {
        Random::SetSeed(42);
        PlayerServer::BeginLocalAccount();
        ids.insert(PlayerServer::SocialAccountId());
    }
    EXPECT_EQ(ids.size(), 3u);
}

TEST_F(PlayerSave, MigrationsFollowTheVersionThatWroteTheSave) {
    struct Case {
        const char* version;
        int level, mergeRuns, guideBits, stars;
    };
    DecorationChapterCFG::items = {{"1", {.Id = 1, .SceneId = 1}}, {"2", {.Id = 2, .SceneId = 7}}};
    for (const auto [id, cost] : {std::pair{1001, 9}, {1002, 30}, {7001, 4}, {7002, 5}}) {
        DecorationTaskCFG::items[std::to_string(id)] = {.DecorateId = id, .CostStarNumberNew = cost};
    }
    ConfigMgr::Instance()->Init();
    for (const Case& c :
         {Case{"2.13.1", 500, 2, 0, 465}, {"2.9", 51, 1, 0, 16}, {"2.18.0", 102, 0, 6, 67}, {"2.34.0", 102, 0, 0, 0}}) {
        SCOPED_TRACE(c.version);
        Prefs::DeleteAll();
        PlayerServer::BeginLocalAccount();
        Prefs::SetInt("kHelpSceneVersion", 1);
        Prefs::SetString("kHelpGameData", R"({"mCurrentHelpSceneId":2,"mHadDecoratedIdList":[7001]})");
        LaunchWithSaveOf(c.version, c.level);
        EXPECT_EQ(PlayerData::GetActivityData().Merge2TotalOpenTimes, c.mergeRuns);
        EXPECT_EQ(PlayerData::GuidedMask2(), c.guideBits);
        EXPECT_EQ(PlayerData::StarCount(), c.stars);
        EXPECT_EQ(PlayerData::AppVersion(), Os::AppVersion());
    }

    PlayerData::BackStarResetHelpProcess();
    EXPECT_EQ(PlayerData::StarCount(), 71);
    EXPECT_THAT(PlayerData::GetHelpGameData().mHadDecoratedIdList, ElementsAre());
}

TEST_F(PlayerSave, ACloudSaveReplacesTheLocalOneWholly) {
    Launch();
    PlayerData::SetFuncMask(3);
    const ItemData& items = PlayerData::GetItemData();
    PlayerServer::SetSaveInfos({{"kCurrentLevelId", 40},
                                {"kGoldCoin", "250"},
                                {"kAppVersion", "2.34.0"},
                                {"kUnknown", 1},
                                {"kItemData", R"({"itemInfoDic":{"11":{"itemId":11,"itemCount":2}}})"}});
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 1) << "not before it is chosen";

    bool isDone = false;
    DataMgr::ForceUse_ServerReplaceLocal(Unowned([&] { isDone = true; }));
    Frame::StepFrames(70);
    EXPECT_TRUE(isDone);
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 40);
    EXPECT_EQ(PlayerData::GoldCoin(), 250);
    // The cloud save had none of the local bits; loading it marks only the one-time star repair as done.
    EXPECT_EQ(PlayerData::FuncMask(), NewFriendExperienceU::kNewFriendExperienceStarFixed);
    EXPECT_EQ(items.itemInfoDic.at(11).itemCount, 2);
}

// A copy written later than the device's clock, by a device whose clock ran ahead or before this one was set back,
// leaves the clock the device's, and brings back the days its sign-in paid: taken, it pays none of them again.
TEST_F(PlayerSave, ACloudSaveTakenBringsBackTheDaysItsSignInPaid) {
    Launch();
    const int64_t now = TimeU::Now();
    DailySignData signed_;
    signed_.toatalSignCount = signed_.weekSignCount = signed_.monthSignCount = 1;
    signed_.lastSignTime = now + TimeU::kMsPerDay;
    const auto [start, end] = PeriodOf::LocalDay(now);
    signed_.paidDays.Pay(now, start, end);
    PlayerServer::SetSaveInfos({{"kCurrentLevelId", 40},
                                {"kAppVersion", "2.34.0"},
                                {"kDataSaveTime", std::to_string(now + TimeU::kMsPerDay)},
                                {"kDailySignData", Json::Write(signed_)}});
    DataMgr::ForceUse_ServerReplaceLocal({});
    Frame::StepFrames(70);
    EXPECT_LT(TimeU::Now(), now + TimeU::kMsPerHour);
    EXPECT_FALSE(DailySignU::CanSign(PlayerData::GetDailySignData(), TimeU::Now()));
}

// A value that the save cannot take under its key is left out of a cloud save, the phone's own kept in its place, and
// the rest of the copy is taken: refused whole, the copy would be met again at every start.
TEST_F(PlayerSave, ACloudSavesValueOfTheWrongShapeIsLeftOutAndTheRestTaken) {
    Launch();
    const ValueMap before = PlayerServer::CopySaves();
    const std::pair<std::string, Value> faults[] = {
        {"kIsDev", 1},
        {"kNameStr", 5},
        {"kGoldCoin", "many"},
        {"kGoldCoin", int64_t{1} << 40},
        {"kItemData", ValueMap()},
        {"kAccountId", "../other"},
    };
    for (const auto& fault : faults) {
        PlayerServer::SetSaveInfos({{"kCurrentLevelId", 40}, fault});
        EXPECT_EQ(PlayerServer::GetData("kCurrentLevelId").AsInteger(), 40) << fault.first;
        EXPECT_EQ(ToText(PlayerServer::GetData(fault.first)), ToText(before.at(fault.first))) << fault.first;
    }
}

TEST_F(PlayerSave, LivesRefillEveryHalfHourAndCarryTheRestOver) {
    Launch();
    PlayerData::SetLifeCount(1);
    const int64_t start = PlayerData::LifeRecoverStartTime();
    PassMinutes(65);
    EXPECT_EQ(PlayerData::LifeCount(), 3);
    EXPECT_EQ(PlayerData::GetNexLifeRecoverTime(), start + 90 * TimeU::kMsPerMinute);

    PassMinutes(-600);
    EXPECT_EQ(PlayerData::LifeCount(), 3) << "a clock set back gives nothing: the wait starts again from now";
    EXPECT_EQ(PlayerData::GetNexLifeRecoverTime(), TimeU::Now() + 30 * TimeU::kMsPerMinute);
    PassMinutes(600);
    EXPECT_EQ(PlayerData::LifeCount(), 5);

    PlayerData::GetActivityData().SetActivityState(ActivityType::BattlePass, 0);
    PlayerData::GetActivityData().OpenActivity(ActivityType::BattlePass, TimeU::Now() + TimeU::kMsPerDay);
    PlayerData::AddActivityMaxHp3EndlessTime();
    PassMinutes(600);
    EXPECT_EQ(PlayerData::LifeCount(), 8);
    PassMinutes(24 * 60);
    EXPECT_EQ(PlayerData::LifeCount(), 8) << "they stay after the pass";
}

// A launch with the clock a day ahead caught the order board's energy up and spent a unit there; back on the true
// day the next unit comes in its twenty minutes, as the honest road's does, and not a day later. A turn within the
// hour keeps its clock.
TEST_F(PlayerSave, TheOrderBoardsEnergyClockLeftAheadStartsAgainFromNow) {
    Launch();
    for (const int aheadMinutes : {24 * 60, 30}) {
        Merge6Data& energy = PlayerData::GetMerge6Data();
        energy.Merge6ItemNum = 15;
        energy.Merge6LastRecoverEndTime = TimeU::Now() + aheadMinutes * TimeU::kMsPerMinute;
        energy.SaveData();
        const int64_t ahead = energy.Merge6LastRecoverEndTime;
        Relaunch();
        const int64_t now = TimeU::Now();
        const int64_t next = MergeOrder::GetNextRecoverEndTime(PlayerData::GetMerge6Data(), now);
        if (aheadMinutes > 60) {
            EXPECT_LE(next, now + MergeOrder::kAutoRecoverIntervalMs);
            EXPECT_EQ(Json::Read<Merge6Data>(Prefs::GetString("kMerge6Data"))->Merge6LastRecoverEndTime,
                      PlayerData::GetMerge6Data().Merge6LastRecoverEndTime);
        } else {
            EXPECT_EQ(next, ahead + MergeOrder::kAutoRecoverIntervalMs);
        }
        EXPECT_EQ(PlayerData::GetMerge6Data().Merge6ItemNum, 15);
    }
}

TEST_F(PlayerSave, UnlimitedLivesAddUpAndCostNothing) {
    Launch();
    PlayerData::AddLife(2);
    PlayerData::AddEndlessLifeTime(300);
    PlayerData::AddEndlessLifeTime(300);
    PassMinutes(10);
    PlayerData::CostLife(1);
    EXPECT_EQ(PlayerData::LifeCount(), 2);
    PassMinutes(1);
    PlayerData::CostLife(3);
    EXPECT_EQ(PlayerData::LifeCount(), 0);
}

TEST_F(PlayerSave, TheCoinBarFollowsSpendingAtOnceButNotGains) {
    Launch();
    int notices = 0;
    ObserverMgr::addObserver("Coin_ShowChange", Callback<>(Unowned([&] { ++notices; })));
    PlayerData::SetGoldCoin(150);
    EXPECT_EQ(GameMgr::currShowGoldCoinValue, 0);
    PlayerData::SetGoldCoin(120);
    EXPECT_EQ(GameMgr::currShowGoldCoinValue, 120);
    EXPECT_EQ(notices, 1);
}

// Every placement's count of adverts watched is of the day, as its cap is: the won level's and the out-of-moves
// window's too, which once were never cleared, so that their adverts went for good once the caps were reached. The
// discount on the first moves bought is the player's once, whatever the day.
TEST_F(PlayerSave, TheFirstCheckOfALaterDayResetsTheDailyCounts) {
    Launch();
    PlayerData::SetLifeAdDailyTimes(2);
    PlayerData::SetLevelSuccessAdDailyTimes(10);
    PlayerData::SetLevelFailAdDailyTimes(5);
    PlayerData::SetLevelFailAdDailyTimes2(5);
    PlayerData::SetBuyStepDiscountTimes(1);
    EXPECT_FALSE(PlayerData::CheckNewDay());
    PassMinutes(12 * 60);
    Relaunch();
    EXPECT_TRUE(PlayerData::CheckNewDay());
    EXPECT_FALSE(PlayerData::CheckNewDay());
    EXPECT_EQ(PlayerData::LifeAdDailyTimes(), 0);
    EXPECT_EQ(PlayerData::LevelSuccessAdDailyTimes(), 0);
    EXPECT_EQ(PlayerData::LevelFailAdDailyTimes(), 0);
    EXPECT_EQ(PlayerData::LevelFailAdDailyTimes2(), 0);
    EXPECT_EQ(PlayerData::BuyStepDiscountTimes(), 1);
}

// A launch two days ahead counts adverts on a day the clock has not reached. Back on the true day, then on the next
// ones, each day the game ran on goes on with its own counts: the true day's, not the day met ahead's, and the day met
// ahead, reached, with what it counted then.
TEST_F(PlayerSave, ADayTheClockMetAheadKeepsItsOwnCountsAndTheTrueDayItsOwn) {
    const int64_t day = TimeU::kMsPerDay, trueDay = DateTime(2025, 5, 23, 12).Stamp();
    const struct {
        int64_t at;
        int counted; // the day's adverts of lives when the launch checks the day
        int watched; // then watched
    } launches[] = {
        {trueDay, 0, 1},
        {trueDay + 2 * day, 0, 3},
        {trueDay + 60 * TimeU::kMsPerMinute, 1, 0},
        {trueDay + day, 0, 2},
        {trueDay + 2 * day + 60 * TimeU::kMsPerMinute, 3, 1},
        {trueDay + day + 1, 2, 0},
    };
    for (const auto& launch : launches) {
        SCOPED_TRACE(TimeU::UtcStampText(launch.at));
        WallClock::Simulate(launch.at);
        Relaunch();
        PlayerData::CheckNewDay();
        EXPECT_EQ(PlayerData::LifeAdDailyTimes(), launch.counted);
        PlayerData::SetLifeAdDailyTimes(PlayerData::LifeAdDailyTimes() + launch.watched);
    }
}

TEST_F(PlayerSave, TutorialBitsReachBothEndsOfBothSets) {
    Launch();
    for (const int id : {1000, 1030, 1031, 1062}) PlayerData::CompleteConfigGuide(id);
    PlayerData::RemoveCompleteGuide(3);
    PlayerData::RemoveCompleteConfigGuide(1031);
    EXPECT_EQ(PlayerData::GuidedMask(), 1 | 1 << 30);
    EXPECT_EQ(PlayerData::GuidedMask2(), INT32_MIN);
    EXPECT_TRUE(PlayerData::IsConfigGuideCompleted(1062));
}

TEST_F(PlayerSave, BindingKeepsTheLocalIdAndRefusesAPath) {
    Launch();
    const std::string local = PlayerData::AccountId();
    PlayerData::ChangeAccountId(SocialAccountType::Google, "Account_1_x");
    PlayerData::ChangeAccountId(SocialAccountType::Apple, "Account_2_a.b");
    PlayerData::ChangeAccountId(SocialAccountType::Apple, "Account_2_/../b");
    EXPECT_EQ(PlayerData::OldAccountId(), local);
    EXPECT_EQ(PlayerServer::SocialAccountId(), "Account_2_a.b");
    EXPECT_EQ(PlayerData::GetAccountId_DB(), "Account_2_a*b");
    EXPECT_EQ(PlayerData::GetAccountId("Account_2_a*b"), "Account_2_a.b");
    EXPECT_EQ(PlayerData::GetAccountId_DB("Account_1_a.b"), "Account_1_a.b");
}

TEST_F(PlayerSave, AnEventOpensInTheLookOfItsSeason) {
    Launch();
    ActivityData& events = PlayerData::GetActivityData();
    events.OpenActivity(ActivityType::Merge, 5);
    EXPECT_TRUE(events.activityInfos.empty()) << "it has no entry yet";

    for (const ActivityType type : {ActivityType::Merge, ActivityType::Merge4, ActivityType::Merge5}) {
        GameMgr::activityThemeTimeDic[type].Theme = ActivityTheme::ThanksgivingDay;
        events.SetActivityState(type, 0);
        events.AddActivityTotalPopupTimes(type, 2);
        events.SetActivityGuideState(type, 3);
        events.OpenActivity(type, 5, true);
    }
    EXPECT_THAT(
        Prefs::GetString("kActivityData"),
        HasSubstr(R"("38":{"Id":38,"State":2,"PopupDailyTimes":0,"PopupTotalTimes":0,"EndTime":5,"OpenTimes":1,)"
                  R"("PopupCurLevel":0,"StartFailedTimes":0,"GuideState":3,"Theme":2,"HasShowUI":0})"));
    EXPECT_EQ(AlertName::Alert_MergeView(), "Prefabs_remote/UI/Merge_Thanksgiving/MergeView");
    EXPECT_EQ(AlertName::Alert_Merge4View(), "Prefabs_remote/UI/Merge4_ThanksgivingDay/Merge4View");
    EXPECT_EQ(AlertName::Alert_Merge5View(), "Prefabs_remote/UI/Merge5/Merge5View");

    GameMgr::SetDownloadActivity(ActivityType::Merge, 0);
    EXPECT_FALSE(GameMgr::IsActivityDownloaded(ActivityType::Merge));
    GameMgr::SetDownloadActivity(ActivityType::Merge, -1);
    EXPECT_TRUE(GameMgr::IsActivityDownloaded(ActivityType::Merge));
    EXPECT_EQ(Prefs::GetString("HadDownloadedActivityList"), "38_20038");
}

// A run let go once a clock set past its end had passed it, opened again when the clock comes back inside it, wears
// the look it had, whatever the calendar's window says now: the board's Christmas run, opened before that window
// closed, with the Thanksgiving window running now. So it does where a later run of the kind was had since, met ahead
// in the summer look and let go in turn, whose look the kind held: the run opened again takes the calendar's look at
// its own opening, where it wore the summer run's (the new-year gift) or the window's of now (a board).
TEST_F(PlayerSave, ARunOpenedAgainWearsTheLookOfItsOwnOpening) {
    Launch();
    ActivityData& events = PlayerData::GetActivityData();
    SettledRuns& settled = PlayerData::GetSettledRuns();
    const ActivityType kind = ActivityType::Merge;
    // Christmas to 12:20 of the save's day, Thanksgiving from 12:30, the summer look a week on.
    Prefs::SetString("kActivityTheme", Format("38^{0},2025-05-20 00:00:00,2025-05-23 12:20:00|"
                                              "{1},2025-05-23 12:30:00,2025-05-30 00:00:00|"
                                              "{2},2025-05-30 00:00:00,2025-06-10 00:00:00",
                                              int(ActivityTheme::Christmas), int(ActivityTheme::ThanksgivingDay),
                                              int(ActivityTheme::SummerCamp)));
    const int64_t now = TimeU::Now(), spring = now + TimeU::kMsPerDay, summer = now + 10 * TimeU::kMsPerDay;
    const auto at = [](int64_t moment) {
        WallClock::Simulate(moment);
        GameMgr::CheckActivityTheme();
    };
    const auto openTo = [&](int64_t end) {
        events.OpenActivity(kind, end);
        return ActivityTheme{events.GetActivityInfo(kind).Theme};
    };
    const auto letGo = [&](int64_t end) {
        settled.Note(int(kind), end);
        settled.KeepRanOut(int(kind), end);
        events.SetActivityState(kind, ActivityInfo::kClosed);
    };
    for (const bool laterRun : {false, true}) {
        SCOPED_TRACE(laterRun ? "a later run let go since" : "none since");
        settled = {};
        PlayerData::GetOpeningsKept() = {};
        events.activityInfos[int(kind)] = {.Id = int(kind)};
        at(now);
        ASSERT_EQ(openTo(spring), ActivityTheme::Christmas);
        at(now + 5 * TimeU::kMsPerDay);
        letGo(spring);
        if (laterRun) {
            at(now + 8 * TimeU::kMsPerDay);
            ASSERT_EQ(openTo(summer), ActivityTheme::SummerCamp);
            at(summer + TimeU::kMsPerDay);
            letGo(summer);
        }
        at(now + TimeU::kMsPerHour); // back inside the first run, in the Thanksgiving window
        EXPECT_EQ(openTo(spring), ActivityTheme::Christmas);
        EXPECT_EQ(events.GetActivityInfo(kind).OpenTimes, laterRun ? 2 : 1) << "the same run, counted once";
    }
}

TEST_F(PlayerSave, ItemsNeverGoBelowZeroNorWrapAtTheTopAndUnlimitedTimeAddsUp) {
    ItemInfo& hammer = PlayerData::GetItemData().GetItemInfo(ItemId::Item_Hammer);
    hammer.AddItemCount(3);
    hammer.CostItemCount(5);
    hammer.AddItemTimeSecond(600);
    hammer.AddItemTimeSecond(3000);
    EXPECT_EQ(hammer.itemCount, 0);
    EXPECT_EQ(hammer.endlessEndTime, TimeU::Now() + TimeU::kMsPerHour);
    hammer.itemCount = std::numeric_limits<int>::max() - 1;
    hammer.AddItemCount(5);
    EXPECT_EQ(hammer.itemCount, std::numeric_limits<int>::max());
}

TEST_F(PlayerSave, RescueInterludesCycleThroughTheDownloadedScenes) {
    for (const int level : {6, 30}) RescueLevelCFG::items[std::to_string(level)].Id = level;
    GameMgr::HadDownloadedRescueList = {1, 2};
    PlayerData::SetMaxUnlockLevelId(30);
    for (const auto [lastScene, rowId, scene] : {std::array{0, 6, 1}, {1, 30, 2}, {2, 0, 3}, {4, 30, 1}}) {
        PlayerData::SetLastRescueSceneId(lastScene);
        int sceneId = -1;
        const RescueLevelVo* row = ConfigMgr::GetRescueLevelVo(sceneId);
        EXPECT_EQ(row ? row->Id : 0, rowId);
        EXPECT_EQ(sceneId, scene);
    }
    for (const auto [level, scene] : {std::pair{7, 0}, {10, 2}, {15, 3}, {22, 4}}) {
        PlayerData::SetMaxUnlockLevelId(level);
        EXPECT_EQ(ConfigMgr::GetNextRescueScene(), scene);
    }
}

// Every grant of coins goes through one routine, which stops at the most the wallet holds: a wallet near the top that
// wins a pass's coins, a handbook's cell or an order's pay neither wraps round to a debt nor loses what it had.
TEST_F(PlayerSave, CoinGrantsStopAtTheMostTheWalletHolds) {
    Launch();
    PlayerData::SetGoldCoin(INT32_MAX - 3);
    PlayerData::GrantCoins(5);
    EXPECT_EQ(PlayerData::GoldCoin(), INT32_MAX);
    PlayerData::GrantCoins(INT32_MAX);
    EXPECT_EQ(PlayerData::GoldCoin(), INT32_MAX);
    PlayerData::SetGoldCoin(10);
    PlayerData::GrantCoins(-5);
    PlayerData::GrantCoins(0);
    EXPECT_EQ(PlayerData::GoldCoin(), 10) << "a count below 1 grants nothing";
    PlayerData::GrantCoins(7);
    EXPECT_EQ(Prefs::GetInt("kGoldCoin"), 17) << "saved as it is granted";
}

// The shown id is the day and time of the first start, then two digits from the system's source of entropy: two
// installs that share a seed and a moment do not share an id.
TEST(ShownPlayerId, IsTheFirstStartsMomentAndTwoDigitsThatNoSeedDecides) {
    const int64_t moment = DateTime(2025, 5, 23, 0, 0, 1).Stamp() + 234;
    std::set<std::string> ids;
    for (int start = 0; start < 20; ++start) {
        Random::SetSeed(7);
        const std::string id = PlayerData::GetShowPlayerID(moment);
        EXPECT_EQ(id.substr(0, 14), "36163400001234");
        EXPECT_EQ(id.size(), 16u);
        ids.insert(id);
    }
    EXPECT_GT(ids.size(), 1u);
}

// Another event's record under an event's key is no record of its own: it is read as the defaults, reported once, and
// its text stays until the game writes the record.
TEST_F(PlayerSave, AnotherRecordUnderARecordsKeyIsReportedOnceAndKept) {
    const std::string ladder = R"({"MergeScore":4,"MergeStage":2})";
    Prefs::SetString("kLadderData", ladder);
    std::vector<std::string> reports;
    const Log::Listener listener = KeepLogLinesWith("kLadderData", reports);
    LaunchWithSaveOf("2.34.0", 30);
    EXPECT_THAT(reports, ElementsAre(HasSubstr("holds another record")));
    EXPECT_EQ(Prefs::GetString("kLadderData"), ladder);
}

// A record read only in part (a member that is no number, a count beyond an int, another record under its key) keeps
// its text through the re-save of unchanged values that every launch makes, and is written once the game changes it.
TEST_F(PlayerSave, ARecordReadInPartIsNotSavedOverUntilTheGameChangesIt) {
    for (const std::string count : {R"("abc")", "2147483648"}) {
        SCOPED_TRACE(count);
        const std::string items = R"({"itemInfoDic":{"11":{"itemId":11,"itemCount":)" + count + "}}}";
        Prefs::SetString("kItemData", items);
        LaunchWithSaveOf("2.34.0", 30);
        PlayerData::SaveCoinAndItem();
        EXPECT_EQ(Prefs::GetString("kItemData"), items) << "the launch's re-save writes nothing over it";
        PlayerData::GetItemData().GetItemInfo(ItemId::Item_Hammer).itemCount = 7;
        PlayerData::GetItemData().SaveData();
        EXPECT_THAT(Prefs::GetString("kItemData"), HasSubstr(R"("itemCount":7)")) << "a change is saved";
    }
}

// A member is a count by its last word, whatever comes before it: a time named after an energy is none.
TEST(RecordCounts, AreTheMembersWhoseLastWordCounts) {
    for (const char* count :
         {"Merge6ItemNum", "todayOpenSpinCount", "LadderItemCount", "Progress", "TotalProgress", "OrderCompleteTimes",
          "OneOnOneEnergyCount", "energy", "box_count", "Merge6StageProgress"})
        EXPECT_TRUE(DBU::IsCountName(count)) << count;
    for (const char* other : {"EnergyRecoverTime", "LastSendCardTimeStamp", "CountDownEnd", "MissionId", "Enum",
                              "LadderEndTime", "ClaimRewardFlag", "Merge6Stage", "NumberOfTheRoom"})
        EXPECT_FALSE(DBU::IsCountName(other)) << other;
}

// The older sign-in's counts are carried over from the newer one's for a save of an old version, and the days it paid
// stay paid: the day signed does not give its gift again.
TEST_F(PlayerSave, TheSignInsCarriedOverKeepTheDaysTheyPaid) {
    Prefs::Open(Os::DataFolder());
    const int64_t now = TimeU::Now();
    DailySignData signed_;
    signed_.toatalSignCount = signed_.weekSignCount = signed_.monthSignCount = 3;
    signed_.lastSignTime = now;
    const auto [start, end] = PeriodOf::LocalDay(now);
    signed_.paidDays.Pay(now, start, end);
    Prefs::SetString("kDailySignData", Json::Write(signed_));
    LaunchWithSaveOf("2.30.0", 40);
    EXPECT_EQ(PlayerData::GetDailySignData().toatalSignCount, 0) << "the newer sign-in's count";
    EXPECT_FALSE(DailySignU::CanSign(PlayerData::GetDailySignData(), now));
}

// A save that names no version is none that an old version wrote: their repairs would take back the garden's
// decorations, the days signed and the album's packs, while a save of an old version still gets them (above, and the
// packs below).
TEST_F(PlayerSave, ASaveThatNamesNoVersionKeepsWhatItHolds) {
    DecorationChapterCFG::items = {{"1", {.Id = 1, .SceneId = 1}}};
    for (const auto [id, cost] : {std::pair{1001, 9}, {1002, 30}, {1003, 30}}) {
        DecorationTaskCFG::items[std::to_string(id)] = {.DecorateId = id, .CostStarNumberNew = cost};
    }
    ConfigMgr::Instance()->Init();
    constexpr char kTwoPacks[] = R"({"itemInfoDic":{"61":{"itemId":61,"itemCount":2}}})";
    for (const std::optional<std::string>& version : {std::optional<std::string>(""), {"unknown"}, {}}) {
        SCOPED_TRACE(version ? Format("\"{0}\"", *version) : std::string("absent"));
        Prefs::DeleteAll();
        Prefs::Close();
        Prefs::Open(Os::DataFolder());
        PlayerServer::BeginLocalAccount();
        Prefs::SetInt("LocalData", 1);
        Prefs::SetInt("kCurrentLevelId", 60);
        if (version) Prefs::SetString("kAppVersion", *version);
        Prefs::SetInt("kHelpSceneVersion", 1);
        Prefs::SetInt("kStarCount", 20);
        Prefs::SetString("kHelpGameData", R"({"mCurrentHelpSceneId":1,"mHadDecoratedIdList":[1001,1002]})");
        Prefs::SetString("kDailySignData", R"({"toatalSignCount":25,"weekSignCount":4,"monthSignCount":25})");
        Prefs::SetString("kItemData", kTwoPacks);
        std::vector<std::string> reports;
        const Log::Listener listener = KeepLogLinesWith("The saved kAppVersion", reports);
        Relaunch();
        CardMgr::Instance()->CheckCardPackReissue();
        EXPECT_THAT(reports, ElementsAre(HasSubstr("names no version")));
        EXPECT_EQ(PlayerData::StarCount(), 20);
        EXPECT_THAT(PlayerData::GetHelpGameData().mHadDecoratedIdList, ElementsAre(1001, 1002));
        EXPECT_EQ(PlayerData::GetDailySignData().toatalSignCount, 25);
        EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(ItemId::Item_CardPack1).itemCount, 2);
        EXPECT_EQ(PlayerData::AppVersion(), Os::AppVersion());
    }

    // The packs of a save from before the album's reissue are taken, as that version's update has it.
    Prefs::SetString("kItemData", kTwoPacks);
    LaunchWithSaveOf("2.8.0", 60);
    CardMgr::Instance()->CheckCardPackReissue();
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(ItemId::Item_CardPack1).itemCount, 0);
}

// The steps that a save takes once, as its first reading finds their mark missing: the garden's star repair, the
// new player's stars, the ability's first level and the shown number. A mark that reads as nothing of its kind is no
// save from before them: the garden keeps its decorations, no stars come twice, and the stored text stays for a copy
// to give back. A save without the marks takes each step.
TEST_F(PlayerSave, AOneTimeStepWaitsWhileItsMarkReadsAsNothing) {
    DecorationChapterCFG::items = {{"1", {.Id = 1, .SceneId = 1}}, {"2", {.Id = 2, .SceneId = 2}}};
    for (const auto [id, cost] : {std::pair{1001, 9}, {1002, 30}, {2001, 4}, {2002, 5}}) {
        DecorationTaskCFG::items[std::to_string(id)] = {.DecorateId = id, .CostStarNumberNew = cost};
    }
    ConfigMgr::Instance()->Init();
    const char* marks[] = {"kHelpSceneVersion", "kFuncMask", "kAbilityOpenLv", "kShowPlayerId", "kAccountId"};
    const auto isText = [](const char* mark) {
        return mark == std::string("kShowPlayerId") || mark == std::string("kAccountId");
    };
    Prefs::Open(Os::DataFolder());
    for (const bool damaged : {true, false}) {
        SCOPED_TRACE(damaged ? "damaged" : "absent");
        Prefs::DeleteAll();
        PlayerServer::BeginLocalAccount();
        Prefs::SetString("kFirstLoginTime", std::to_string(TimeU::Now() - 400 * TimeU::kMsPerDay));
        Prefs::SetString("kFirstLoginVersion", "2.10.0");
        Prefs::SetString("kOldAccountId", "bound-from");
        Prefs::SetInt("kHelpSceneId", 2);
        Prefs::SetInt("kStarCount", 3);
        Prefs::SetString("kHelpGameData", R"({"mCurrentHelpSceneId":2,"mHadDecoratedIdList":[2001]})");
        Prefs::SetInt("LocalData", 1);
        Prefs::SetString("kAppVersion", std::string(Os::AppVersion()));
        Prefs::SetInt("kCurrentLevelId", 60);
        Prefs::Close();
        if (damaged) {
            Database db(Os::DataFolder() + "/prefs.db");
            for (const char* mark : marks)
                db.Run("INSERT INTO prefs VALUES (?, ?)",
                       {std::string(mark), isText(mark) ? SqlValue() : SqlValue("12abc")});
        }
        Prefs::Open(Os::DataFolder());
        Relaunch();
        if (damaged) {
            EXPECT_EQ(PlayerData::StarCount(), 3);
            EXPECT_THAT(PlayerData::GetHelpGameData().mHadDecoratedIdList, ElementsAre(2001));
            for (const char* mark : marks)
                if (mark != std::string("kAccountId"))
                    EXPECT_EQ(Prefs::GetText(mark), isText(mark) ? std::nullopt : std::optional<std::string>("12abc"))
                        << mark;
            EXPECT_EQ(PlayerData::OldAccountId(), "bound-from") << "a sign-out returns to it";
        } else {
            // The stars of the levels won but scene 1's decorations, and the ten of the older new players.
            EXPECT_EQ(PlayerData::StarCount(), 59 - 30 + 10);
            EXPECT_THAT(PlayerData::GetHelpGameData().mHadDecoratedIdList, ElementsAre());
            EXPECT_EQ(Prefs::GetText("kAbilityOpenLv"), "0");
            EXPECT_THAT(PlayerData::ShowPlayerId(), testing::MatchesRegex("[0-9]{16}"));
            EXPECT_EQ(PlayerData::OldAccountId(), "");
        }
        EXPECT_EQ(PlayerData::AccountId(), PlayerServer::SocialAccountId());
    }
}
