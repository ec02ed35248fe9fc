#include "lab/Driver.h"
#include "lab/Workers.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Catalogue.h"
#include "engine/core/Lists.h"
#include "engine/core/Log.h"
#include "engine/os/Os.h"
#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Database.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/config/CfgFiles.h"
#include "game/config/ConfigsU.h"
#include "game/config/MissionTables.h"
#include "game/config/language/Language.h"
#include "game/core/DeviceU.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ItemU.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/LoadedLaunches.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/mission/MissionData.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/launch/LaunchScene.h"
#include "game/launch/LaunchSceneUI.h"
#include "game/launch/Loading_New.h"
#include "game/launch/NewHelpSceneCtrl.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/player/SaveTraces.h"
#include "game/profile/AccountViews.h"
#include "game/resources/ResU.h"
#include "game/resources/ResourceData.h"
#include "game/shop/MailAlert.h"
#include "game/shop/SpinData.h"
#include "game/ui/messages/CommonAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "services/Services.h"
#include "services/analytics/Analytics.h"
#include "services/core/ServiceLink.h"
#include "tests/engine/core/LogLines.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <map>

namespace {

// What the cloud holds for the account now, as a second device would read it.
ValueMap CloudCopyOfTheAccount(Driver& driver) {
    std::optional<ValueMap> copy;
    FirebaseMgr::LoadFromServer(PlayerServer::SocialAccountId(),
                                Unowned([&](bool, const ValueMap& save) { copy = save; }));
    driver.WaitUntil("the copy", [&] { return copy.has_value(); });
    return *copy;
}

class StartUp : public testing::Test {
protected:
    // The local save at level 25, and a copy in the cloud with these changes and 77 coins.
    void SaveWithCloudCopy(const ValueMap& changes) {
        driver.SaveReturningPlayer(25);
        PlayerServer::LoadData_FromLocal();
        ValueMap copy = PlayerServer::CopySaves();
        copy["kGoldCoin"] = 77;
        for (const auto& [key, value] : changes) copy[key] = value;
        FirebaseMgr::InitCrashlitics();
        driver.WaitUntil("the cloud", &FirebaseMgr::IsFirestoreReady);
        FirebaseMgr::SaveToServer(PlayerServer::SocialAccountId(), copy, {});
        driver.Wait(0.5f);
    }

    Driver driver;
};

struct RecordedAnalytics final : Analytics {
    void SetCollectionEnabled(bool) override {}
    void SetConsent(const AnalyticsConsent&) override {}
    void SetUserId(std::string_view) override {}
    void LogEvent(std::string_view name, const ValueMap&) override { events.emplace_back(name); }

    std::vector<std::string> events;
};

}

TEST_F(StartUp, ANewPlayerHasANameAndAStockFromTheFrameInWhichTheSaveCounts) {
    Application::Launch();
    driver.WaitUntil("the save", [] { return Prefs::HasKey("LocalData"); });
    EXPECT_THAT(PlayerData::NameStr(), testing::MatchesRegex("user_[a-z]{3}[0-9]{3}"));
    EXPECT_EQ(PlayerData::GoldCoin(), ConfigParseU::ParseNewPlayerDefaultData(ItemId::GoldCoin));
    EXPECT_EQ(PlayerData::LifeCount(), 5);
    driver.WaitUntil("the launch screen to close", [] { return GameMgr::LaunchScene_Closed; });
    EXPECT_EQ(PlayerData::StarCount(), 1);
}

TEST_F(StartUp, ServicesThatNeverAnswerCostOnlyTheBoundedWaits) {
    driver.SaveReturningPlayer();
    for (const Service service : {Service::Cloud, Service::Documents, Service::RemoteConfig, Service::Time})
        ServiceLink::Set(service, {.delay = 1000});
    const double started = Time::RealNow();
    driver.Launch();
    EXPECT_LT(Time::RealNow() - started, 10);
    EXPECT_EQ(Scenes::Active()->Name(), SceneName::kMain);
    EXPECT_FALSE(Scenes::FindFirst<LaunchSceneUI>());
}

// What the system's error box was asked to say; it is closed at once, as by the player.
struct ErrorBoxes {
    ErrorBoxes() {
        Os::Hooks().showError = [this](const std::string& title, const std::string& message) {
            shown.push_back(title + ": " + message);
            return true;
        };
    }
    ~ErrorBoxes() { Os::Hooks().showError = nullptr; }
    std::vector<std::string> shown;
};

// A table or the resource index that cannot be read ends start-up: the player is told which, and that the game
// closes, and it does once the box is closed.
struct BrokenFile {
    const char* name;
    std::string path, bytes, shown;
};

class BrokenStartUpFile : public testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenStartUpFile, EndsItWithItsName) {
    Driver driver;
    const ErrorBoxes boxes;
    Assets::Provide(GetParam().path, std::make_shared<Blob>(Blob{GetParam().bytes}));
    Application::Launch();
    driver.Wait(10);
    EXPECT_THAT(Faults::Take(), testing::ElementsAre(testing::HasSubstr(GetParam().shown)));
    EXPECT_TRUE(driver.Shows(GetParam().shown));
    EXPECT_FALSE(LaunchScene::Instance()->CfgInitReady());
    EXPECT_THAT(boxes.shown, testing::ElementsAre(testing::AllOf(
                                 testing::HasSubstr("Larkbloom could not start"), testing::HasSubstr(GetParam().shown),
                                 testing::HasSubstr("Larkbloom closes when you close this message."))));
    EXPECT_TRUE(Os::IsQuitting());
}

// A launch that fails while its language has no texts for the refusal (a language table that cannot be read) still
// says, on its screen and in the box, that the game could not start and closes, in words rather than text ids.
TEST(StartUpRefused, SaysItInWordsWhenTheLanguageHasNoTextForIt) {
    Driver driver;
    const ErrorBoxes boxes;
    Assets::Provide(LanguageTablePath(Language::EN), std::make_shared<Blob>(Blob{std::string("\5\0\0\0", 4)}));
    Assets::Provide(CfgFiles::PathOf("BuyStep"), std::make_shared<Blob>(Blob{std::string("\5\0\0\0", 4)}));
    Application::Launch();
    driver.Wait(10);
    Faults::Take();
    EXPECT_TRUE(driver.Shows("Larkbloom could not start")) << driver.Describe();
    EXPECT_TRUE(driver.Shows("The table BuyStep is damaged."));
    EXPECT_THAT(boxes.shown, testing::ElementsAre(
                                 testing::AllOf(testing::HasSubstr("Larkbloom could not start"),
                                                testing::HasSubstr("Larkbloom closes when you close this message."))));
}

// A second copy of the game on a data folder that a running one holds is refused before it opens a window: it says
// why and that it closes, and ends with the box. So it is where a backup made while the first one plays shares the
// save by a hard link: the second copy never makes the save its own from under the running game.
TEST(StartUpRefused, ASecondCopyOnTheSameFolderSaysWhyAndEnds) {
    const std::string base = Os::DataFolder();
    for (const bool backedUpByALink : {false, true}) {
        SCOPED_TRACE(backedUpByALink ? "the save shared with a backup" : "the save alone");
        Driver driver;
        const ErrorBoxes boxes;
        const std::string folder = base + (backedUpByALink ? "/held-shared" : "/held");
        Files::CreateFolder(folder);
        const std::string save = folder + "/prefs.db";
        const int running = open(save.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_EQ(flock(running, LOCK_EX | LOCK_NB), 0);
        Files::Write(save + "-wal", "the running game's last frames");
        // The inodes of the save and its log as the running game holds them.
        std::map<std::string, ino_t> held;
        for (const std::string name : {save, save + "-wal"}) {
            struct stat status{};
            ASSERT_EQ(stat(name.c_str(), &status), 0);
            held[name] = status.st_ino;
            if (backedUpByALink) ASSERT_EQ(link(name.c_str(), (name + ".backup").c_str()), 0);
        }
        EXPECT_EQ(Application::Play({.dataFolder = folder}), EXIT_FAILURE);
        for (const auto& [name, inode] : held) {
            struct stat status{};
            ASSERT_EQ(stat(name.c_str(), &status), 0);
            EXPECT_EQ(status.st_ino, inode) << name << " was replaced under the running game";
        }
        close(running);
        EXPECT_THAT(boxes.shown, testing::ElementsAre(testing::AllOf(
                                     testing::HasSubstr("The game is already running with the data folder"),
                                     testing::HasSubstr("Larkbloom closes when you close this message."))));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenStartUpFile,
                         testing::Values(BrokenFile{"Table", CfgFiles::PathOf("BuyStep"), std::string("\5\0\0\0", 4),
                                                    "The table BuyStep is damaged."},
                                         BrokenFile{"ResourceIndex", ResourceData::kPath, std::string("RSU\3\0\0", 6),
                                                    "不支持的 ResU 版本 3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A saved level that is damaged, whose level is gone, or that was offered once already and did not start (it may be
// what brought the game down) is dropped on the way home.
struct SavedLevel {
    const char* name;
    std::string bytes;
    int offeredTimes = 0;
};

class UnresumableLevel : public testing::TestWithParam<SavedLevel> {};

TEST_P(UnresumableLevel, IsDroppedAndTheGameGoesHome) {
    Driver driver;
    driver.SaveReturningPlayer(3);
    const std::string cache =
        Os::DataFolder() + "/" + PlayerData::AccountId() + "/" + std::string(LevelCacheData::kFileName);
    Files::Write(cache, GetParam().bytes);
    Prefs::SetInt("cacheUseTimes", GetParam().offeredTimes);
    driver.Launch();
    driver.WaitForScene(SceneName::kMain);
    EXPECT_FALSE(Files::Exists(cache));
    EXPECT_FALSE(GameMgr::FromCacheLevel);
    EXPECT_FALSE(GameMgr::IsInLevelPass);
}

using namespace std::string_literals;
// A pre-save: the head (version, app version, level-pass flag, level, debug flag), the start, and the entry state.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, UnresumableLevel,
                         testing::Values(SavedLevel{"CutShort", "\2\0\6" "2.3"s},
                                         // The level pass names its level freely.
                                         SavedLevel{"OfNoLevel", "\2\0\6" "2.34.0" "\1\x60\xEA\0" "\0\0\0" "\1"s},
                                         SavedLevel{"OfferedBefore", "\2\0\6" "2.34.0" "\0\3\0\0" "\0\0\0" "\1"s, 1}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(StartUp, ACloudSaveThatIsAheadReplacesTheLocalOne) {
    SaveWithCloudCopy({{"kCurrentLevelId", 26}});
    driver.Launch();
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 26);
    EXPECT_EQ(PlayerData::GoldCoin(), 77);
}

// A cloud copy ahead of the phone with values that the save cannot take under their keys: the rest of it is taken,
// the phone's own kept for those, and the game's next commits reach the cloud again, mending the copy.
TEST_F(StartUp, ACloudSaveWithValuesOfTheWrongShapeIsTakenWithoutThemAndFollowsTheGameAgain) {
    driver.SaveReturningPlayer(25);
    PlayerServer::LoadData_FromLocal();
    const ValueMap own = PlayerServer::CopySaves();
    const ValueMap faults = {{"kNameStr", 5}, {"kIsDev", 1}, {"kLifeCount", "many"}, {"kAccountId", "../other"}};
    ValueMap changes = faults;
    changes["kCurrentLevelId"] = 26;
    SaveWithCloudCopy(changes);
    driver.Launch();
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 26);
    EXPECT_EQ(PlayerData::GoldCoin(), 77);
    for (const auto& [key, value] : faults) EXPECT_EQ(ToText(PlayerServer::GetData(key)), ToText(own.at(key))) << key;

    PlayerData::SetGoldCoin(1234);
    driver.Wait(4);
    const ValueMap copy = CloudCopyOfTheAccount(driver);
    EXPECT_EQ(copy.ValueOr("kGoldCoin", 0).AsInteger(), 1234);
    for (const auto& [key, value] : faults) EXPECT_EQ(ToText(copy.ValueOr(key, Value())), ToText(own.at(key))) << key;
}

TEST_F(StartUp, AForcedCloudSaveWinsOnce) {
    SaveWithCloudCopy({{"IsNeedForceUpdate", true}});
    driver.Launch();
    EXPECT_EQ(PlayerData::GoldCoin(), 77);
    EXPECT_FALSE(PlayerServer::GetData("IsNeedForceUpdate").AsBool());
}

TEST_F(StartUp, ACloudSaveThatIsBehindHandsOverOnlyItsMail) {
    SaveWithCloudCopy({{"kCurrentLevelId", 24}, {"kMailStr", "2_100"}});
    Application::Launch();
    driver.WaitUntil("the cloud's answer", [] { return GameMgr::isServerGeted; });
    EXPECT_EQ(Prefs::GetString("kMailStr"), "2_100");
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 25);
    EXPECT_EQ(PlayerServer::GetData("kGoldCoin").AsInteger(), PlayerData::GoldCoin());
}

// A save that no longer opens, damaged or empty, is kept aside; the game goes on from the cloud copy that this install
// may use, as the same player.
TEST_F(StartUp, ADamagedSaveGoesOnFromItsCloudCopy) {
    SaveWithCloudCopy({});
    const std::string account = PlayerServer::SocialAccountId();
    const std::string path = Os::DataFolder() + "/prefs.db";
    Prefs::Close();
    const std::string damaged = Files::Read(path)->substr(0, 8192);
    Files::Write(path, damaged);
    Prefs::Open(Os::DataFolder());
    const std::string kept = Prefs::DamagedCopy();
    ASSERT_FALSE(kept.empty());

    driver.Launch();
    EXPECT_FALSE(GameMgr::isNewPlayer);
    EXPECT_EQ(PlayerData::AccountId(), account);
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 25);
    EXPECT_EQ(PlayerData::GoldCoin(), 77);
    EXPECT_TRUE(Files::Read(kept) == damaged);
    driver.WaitForWindow("CommonAlert", 60);
    EXPECT_TRUE(driver.Shows("Save restored")) << driver.Describe();
    EXPECT_TRUE(driver.Shows("you are at level 25")) << driver.Describe();
    EXPECT_TRUE(driver.Shows("The damaged save is kept")) << driver.Describe();
    EXPECT_FALSE(driver.Shows("Save damaged")) << driver.Describe();
    EXPECT_EQ(Prefs::DamagedCopy(), "") << "told once";
}

// A save that opens but holds no player, or something in its place that can never be one, on an install that owns a
// copy in the cloud: the player is no new one, and goes on from the copy, told so.
struct LostSave {
    const char* what;
    void (*lose)(const std::string& path);
    const char* told;
};

class LostSaves : public StartUp, public testing::WithParamInterface<LostSave> {};

TEST_P(LostSaves, GoOnFromTheCloudCopyAndSaySo) {
    SaveWithCloudCopy({});
    const std::string account = PlayerServer::SocialAccountId();
    const std::string path = Os::DataFolder() + "/prefs.db";
    Prefs::Close();
    GetParam().lose(path);
    Prefs::Open(Os::DataFolder());

    driver.Launch();
    EXPECT_FALSE(GameMgr::isNewPlayer);
    EXPECT_EQ(PlayerData::AccountId(), account);
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 25);
    EXPECT_EQ(PlayerData::GoldCoin(), 77);
    driver.WaitForWindow("CommonAlert", 60);
    EXPECT_TRUE(driver.Shows("Save restored")) << driver.Describe();
    EXPECT_TRUE(driver.Shows(GetParam().told)) << driver.Describe();
}

void RemoveStore(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) Files::Remove(path + suffix);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LostSaves,
    testing::Values(LostSave{"Deleted", &RemoveStore, "missing from this device"},
                    LostSave{"Emptied", [](const std::string& path) { Database(path).Run("DELETE FROM prefs"); },
                             "missing from this device"},
                    LostSave{"Dropped", [](const std::string& path) { Database(path).Run("DROP TABLE prefs"); },
                             "missing from this device"},
                    LostSave{"AnEmptyDatabase",
                             [](const std::string& path) {
                                 RemoveStore(path);
                                 Database(path).Run("PRAGMA user_version = 7");
                             },
                             "missing from this device"},
                    LostSave{"AFolder",
                             [](const std::string& path) {
                                 RemoveStore(path);
                                 Files::CreateFolder(path);
                             },
                             "The damaged save is kept"},
                    LostSave{"ALinkToNothing",
                             [](const std::string& path) {
                                 RemoveStore(path);
                                 ASSERT_EQ(symlink((path + ".gone/prefs.db").c_str(), path.c_str()), 0);
                             },
                             "The damaged save is kept"}),
    [](const auto& info) { return std::string(info.param.what); });

// Without a copy, an install that had played says that the save is gone; one that never played is a new player's.
TEST_F(StartUp, ALostSaveWithoutACopySaysSoWhereTheInstallHadPlayed) {
    driver.SaveReturningPlayer(25);
    Files::Write(Os::DataFolder() + "/teamLocalData.dat", "{}");
    Prefs::Close();
    RemoveStore(Os::DataFolder() + "/prefs.db");
    SaveTraces::Note(Os::DataFolder());
    Prefs::Open(Os::DataFolder());
    driver.Launch();
    EXPECT_TRUE(GameMgr::isNewPlayer);
    driver.WaitForWindow("CommonAlert", 60);
    EXPECT_TRUE(driver.Shows("Save missing")) << driver.Describe();
    EXPECT_TRUE(driver.Shows("no copy of it was found")) << driver.Describe();
}

TEST_F(StartUp, ADamagedSaveWithoutACopyBeginsAnewAndSaysSo) {
    driver.SaveReturningPlayer(25);
    Prefs::Close();
    Files::Write(Os::DataFolder() + "/prefs.db", "");
    Prefs::Open(Os::DataFolder());
    const std::string kept = Prefs::DamagedCopy();
    driver.Launch();
    EXPECT_TRUE(GameMgr::isNewPlayer);
    driver.WaitForWindow("CommonAlert", 60);
    EXPECT_TRUE(driver.Shows("Save damaged")) << driver.Describe();
    EXPECT_TRUE(Files::Exists(kept));
    EXPECT_EQ(Prefs::DamagedCopy(), "") << "told once";
}

// A player at level 25 whose save has a copy in the cloud, and whose local store is then overwritten with rubbish.
static void DamageASaveWithACloudCopy(Driver& driver, const std::string& folder) {
    driver.SaveReturningPlayer(25);
    PlayerServer::LoadData_FromLocal();
    FirebaseMgr::InitCrashlitics();
    driver.WaitUntil("the cloud", &FirebaseMgr::IsFirestoreReady);
    FirebaseMgr::SaveToServer(PlayerServer::SocialAccountId(), PlayerServer::CopySaves(), {});
    driver.Wait(0.5f);
    Prefs::Close();
    Files::Write(folder + "/prefs.db", std::string(8192, '?'));
    Prefs::Open(folder);
}

// The new store names the damaged one from its first frame, so a kill before the copy is taken leaves the search to
// the next start.
TEST(DamagedSave, AKillBeforeTheCloudCopyIsTakenLeavesItToTheNextStart) {
    const std::string folder = Files::CreateTemporaryFolder();
    const int exit = InAnotherProcess([&] {
        Driver driver({.dataFolder = folder});
        DamageASaveWithACloudCopy(driver, folder);
        driver.Step();
        raise(SIGKILL);
    });
    ASSERT_EQ(exit, -SIGKILL);

    Driver driver({.dataFolder = folder});
    ASSERT_FALSE(Prefs::DamagedCopy().empty());
    driver.Launch();
    EXPECT_FALSE(GameMgr::isNewPlayer);
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 25);
    EXPECT_EQ(Prefs::DamagedCopy(), "");
}

// A cloud that does not answer is no cloud without a copy: the new beginning is only for meanwhile.
TEST(DamagedSave, ACloudThatDidNotAnswerIsAskedAgainAtTheNextStart) {
    const std::string folder = Files::CreateTemporaryFolder();
    const int exit = InAnotherProcess([&] {
        Driver driver({.dataFolder = folder});
        DamageASaveWithACloudCopy(driver, folder);
        for (const Service service : {Service::Cloud, Service::Documents}) ServiceLink::Set(service, {.delay = 1000});
        driver.Launch();
        driver.Wait(1);
        if (!GameMgr::isNewPlayer) std::_Exit(2);
        if (Prefs::DamagedCopy().empty()) std::_Exit(1);
        // Once the new beginning has a save, the window says that the copy is looked for again, not that there is none.
        driver.WaitUntil("the window", [&] { return driver.Shows("Save damaged"); }, 120);
        if (!driver.Shows("looks again at the next start") || driver.Shows("no copy of it was found")) std::_Exit(3);
    });
    ASSERT_EQ(exit, 0) << "the first start begins anew, keeps the damaged save named and says it looks again";

    Driver driver({.dataFolder = folder});
    driver.Launch();
    EXPECT_FALSE(GameMgr::isNewPlayer);
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 25);
    EXPECT_EQ(Prefs::DamagedCopy(), "");
}

TEST_F(StartUp, ACloudSaveThatComesAfterTheLaunchIsIgnored) {
    SaveWithCloudCopy({{"kCurrentLevelId", 26}});
    ServiceLink::Set(Service::Documents, {.delay = 12});
    driver.Launch();
    driver.Wait(13);
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 25);
    EXPECT_EQ(PlayerServer::GetData("kCurrentLevelId").AsInteger(), 25);
}

TEST_F(StartUp, RemoteValuesReleaseLevelsAndTuneTheGame) {
    Files::Write(Os::DataFolder() + "/remote_config.json", R"({
        "MaxLvJson": "{\"MaxLvArr\":[{\"V\":\"1.0\",\"L\":5000,\"S\":4,\"T\":\"2026-01-01\"},{\"V\":\"99.0\",\"L\":6000,\"S\":4,\"T\":\"2026-01-01\"}]}",
        "UpdateRankDataCd_2": "1_x_30", "CupDataVersion_New2": "4", "Is_Use_KVGroup_10": "true",
        "ForceCloseActivity": "6:0.1_2;x;7", "IsRankDataListen": "false"})");
    ActivityMgr::forceCloseActivitys[ActivityType::Spin] = 1;
    // As an earlier fetch of this run left it.
    FirebaseDbMgr::isOpenListen = true;
    driver.SaveReturningPlayer();
    driver.Launch();
    EXPECT_EQ(GameMgr::maxLevelId(), 5000);
    EXPECT_EQ(std::tie(FirebaseDbMgr::updateCd_3, FirebaseDbMgr::updateCd_2, FirebaseDbMgr::updateCd_1),
              std::tuple(60, 300, 1800));
    EXPECT_EQ(FirebaseDbMgr::CupDataVersion, 3);
    EXPECT_TRUE(GameMgr::IsInABTest(ABTestGroup::Is_Use_KVGroup_10));
    EXPECT_TRUE(ActivityMgr::forceCloseActivitys.empty());
    EXPECT_TRUE(FirebaseDbMgr::isOpenListen) << "a later fetch never turns listening off";
    FirebaseDbMgr::isOpenListen = false;
}

TEST_F(StartUp, AnElementTestGroupKeepsItsBoosterLevelsOverARestart) {
    driver.SaveReturningPlayer();
    GameMgr::EditorDebugJoinABTest(ABTestGroup::Test_ElementB, true);
    driver.Launch();
    EXPECT_EQ(ConfigsU::GetUnlockItemVoByItemId(ItemId::Item_Hammer)->UnlockLevel, 12);

    LaunchScene::Instance()->StartRoutine(LaunchScene::Instance()->RestartGame());
    driver.WaitUntil("the loading screen", &Loading_New::isOnShow);
    driver.WaitForScene(SceneName::kMain);
    EXPECT_EQ(ConfigsU::GetUnlockItemVoByItemId(ItemId::Item_Row)->UnlockLevel, 15);
}

// The new player's tasks that the events hold are rows of the table: a restart that reads an element group's tasks
// afresh leaves none of them pointing at the rows it let go, on any frame up to the home, where a button's refresh in
// those frames read freed rows.
TEST_F(StartUp, AnElementTestGroupsTasksAreTheTablesOwnOnEveryFrameOfARestart) {
    const auto heldAreTheTables = [] {
        std::vector<const NewFriendTaskVo*> rows;
        for (const NewFriendTaskVo& row : NewFriendTaskCFG::Rows()) rows.push_back(&row);
        std::vector<const NewFriendTaskVo*> held = ActivityMgr::newFriendTaskVos;
        if (ActivityMgr::newFriendTaskBounsVo) held.push_back(ActivityMgr::newFriendTaskBounsVo);
        return std::ranges::all_of(held, [&](const NewFriendTaskVo* task) { return Lists::Contains(rows, task); });
    };
    driver.SaveReturningPlayer(16);
    GameMgr::EditorDebugJoinABTest(ABTestGroup::Test_ElementB, true);
    driver.Launch();
    driver.Wait(1);
    ASSERT_FALSE(ActivityMgr::newFriendTaskVos.empty()) << "the home's button holds the tasks";

    LaunchScene::Instance()->StartRoutine(LaunchScene::Instance()->RestartGame());
    for (int frame = 0; frame < 240; ++frame) {
        ASSERT_TRUE(heldAreTheTables()) << "frame " << frame;
        driver.Step();
    }
    driver.WaitForScene(SceneName::kMain);
    EXPECT_TRUE(heldAreTheTables());
}

// The propeller's players see it on what asks for planes, and only there, after a restart too: the restart reads the
// tables afresh.
TEST_F(StartUp, ThePropellersTestGroupShowsItOnThePlanesMissionOverARestart) {
    using Icons = std::map<std::string, std::string>;
    const auto icons = [] {
        Icons shown;
        for (const MissionVo& mission : MissionCFG::Rows())
            shown["mission " + std::to_string(mission.Id)] = mission.MissionIcon;
        for (const NewFriendTaskVo& task : NewFriendTaskCFG::Rows())
            shown["task " + std::to_string(task.Id)] = task.Icon;
        return shown;
    };
    driver.SaveReturningPlayer();
    const Icons asShipped = icons();
    const auto changed = [&] {
        Icons differs;
        for (const auto& [row, icon] : icons())
            if (asShipped.at(row) != icon) differs[row] = icon;
        return differs;
    };
    GameMgr::EditorDebugJoinABTest(ABTestGroup::PropellerB, true);
    driver.Launch();
    const Icons propeller = {{"mission 204", "CollectPropeller"}};
    EXPECT_EQ(changed(), propeller) << "no new player's task asks for planes";

    LaunchScene::Instance()->StartRoutine(LaunchScene::Instance()->RestartGame());
    driver.WaitUntil("the loading screen", &Loading_New::isOnShow);
    driver.WaitForScene(SceneName::kMain);
    EXPECT_EQ(changed(), propeller);
}

TEST_F(StartUp, TheDeviceIsReportedOnceAndSpendingOnceAWeek) {
    const auto analytics = std::make_shared<RecordedAnalytics>();
    Services::Get().analytics = analytics;
    Os::Device().isHandheld = true;
    driver.SaveReturningPlayer();
    PlayerData::SetFirstLoginTime(TimeU::Now() - 9 * TimeU::kMsPerDay);
    PlayerData::SetLastLoginTime(TimeU::Now() - TimeU::kMsPerDay);
    PlayerData::SetGoldCoin(100'000);
    driver.Launch();
    EXPECT_THAT(analytics->events,
                testing::IsSupersetOf({"MobileTypeHigh", "MobileScreen_1728_2040_NotPad", "Unpaid", "Ad0", "Coin6"}));

    // From Wednesday to Thursday, and then past Friday's turn.
    const auto eventsADayLater = [&] {
        driver.MoveClock(24 * 3600);
        analytics->events.clear();
        LaunchScene::SendLoginEvents();
        return analytics->events;
    };
    EXPECT_THAT(eventsADayLater(), testing::ElementsAre("Unpaid"));
    EXPECT_THAT(eventsADayLater(), testing::ElementsAre("Unpaid", "Ad0", "Coin6"));

    // A week with 15 dollars spent is reported as it closes, and kept as last week's.
    PlayerData::GetIapData().UpdateIapData("Gift_1", 15);
    for (int day = 0; day < 6; ++day) eventsADayLater();
    EXPECT_THAT(eventsADayLater(), testing::ElementsAre("Paid", "Paid1", "WPaid2", "Ad0", "Coin6"));
    EXPECT_EQ(PlayerData::GetIapData().lastWeekPurchaseAmount, 15);
    EXPECT_EQ(PlayerData::GetIapData().weekPurchaseAmount, 0);

    // A launch with the clock set back twelve days, which the loading takes for one set back, and the true day after
    // it: the week stays reported, and what it has spent so far waits for its own close.
    PlayerData::GetIapData().UpdateIapData("Gift_1", 30);
    PlayerData::SetFirstLoginTime(TimeU::Now() - 30 * TimeU::kMsPerDay);
    const auto eventsAfterTheLoading = [&](int days) {
        analytics->events.clear();
        LoadedLaunches::LaunchAt(TimeU::Now() + days * TimeU::kMsPerDay, &LaunchScene::SendLoginEvents);
        return analytics->events;
    };
    PlayerData::GetOpeningsKept().launches = {TimeU::Now() - TimeU::kMsPerDay, TimeU::Now()};
    EXPECT_THAT(eventsAfterTheLoading(-12), testing::ElementsAre("Paid"));
    EXPECT_THAT(eventsAfterTheLoading(13), testing::ElementsAre("Paid"));
    EXPECT_EQ(PlayerData::GetIapData().lastWeekPurchaseAmount, 15);
    EXPECT_EQ(PlayerData::GetIapData().weekPurchaseAmount, 30);
}

TEST_F(StartUp, ALoadingScreenThatIsFadingOutLeavesTheNextOneUp) {
    static int closes = 0;
    driver.SaveReturningPlayer();
    driver.Launch();
    ObserverMgr::addObserver("LoadingUI_Close", [] { ++closes; });
    Loading_New::ShowLoading(SceneName::kMain, false);
    Loading_New::HideLoading();
    Loading_New::ShowLoading(SceneName::kMain, true);
    driver.Wait(1);
    EXPECT_TRUE(Loading_New::Instance()->node->ActiveSelf());
    Loading_New::HideLoading();
    Loading_New::HideLoading();
    driver.Wait(1);
    EXPECT_EQ(closes, 1);
}

// Coming home from a won level, the logo, the tip and "Loading" showed through the room while the screen faded.
TEST_F(StartUp, OnlyTheLoadingScreensPictureFadesAndItsWordsComeBackWithTheNextOne) {
    driver.SaveReturningPlayer();
    driver.Launch();
    const Ref<Node> screen = Loading_New::Instance()->node;
    const Ref<Node> logo = screen->FindDescendant("Logo");
    const Ref<CanvasGroup> fading = screen->GetComponentInChildren<CanvasGroup>(true);
    Loading_New::ShowLoading(SceneName::kMain, false);
    driver.Wait(0.5f);
    EXPECT_TRUE(logo->ActiveInHierarchy());
    EXPECT_TRUE(driver.Shows("Loading"));
    Loading_New::HideLoading();
    driver.Step(2);
    EXPECT_GT(fading->Alpha(), 0) << "still fading";
    EXPECT_FALSE(logo->ActiveInHierarchy());
    EXPECT_FALSE(driver.Shows("Loading"));
    EXPECT_TRUE(fading->node->ActiveInHierarchy()) << "the picture fades";
    Loading_New::ShowLoading(SceneName::kMain, true);
    EXPECT_TRUE(logo->ActiveInHierarchy());
}

// The launch used to decode all four backgrounds of the loading screen, though a start shows one of them or none.
TEST_F(StartUp, TheLoadingScreenLoadsABackgroundOnlyWhenItShowsIt) {
    const std::array backgrounds{"Art/loading_day", "Art/loading_dusk", "Art/loading_sunset", "Art/loading_night"};
    const auto loaded = [&] {
        std::vector<std::string> names;
        for (const char* path : backgrounds)
            if (Assets::Loaded(path)) names.emplace_back(path);
        return names;
    };
    driver.SaveReturningPlayer();
    driver.Launch();
    EXPECT_THAT(loaded(), testing::IsEmpty());

    const Ref<Node> screen = Loading_New::Instance()->node;
    Loading_New::ShowLoading(SceneName::kMain, false);
    const auto shown = [&] {
        std::vector<std::string> paths;
        for (const Ref<Image>& image : screen->GetComponentsInChildren<Image>())
            if (image->GetSprite() && image->GetSprite()->path.starts_with("Art/loading_"))
                paths.emplace_back(image->GetSprite()->path);
        return paths;
    };
    ASSERT_THAT(shown(), testing::SizeIs(1)) << "the background is there on the frame the screen shows";
    EXPECT_THAT(loaded(), testing::ElementsAre(shown()[0]));
    Loading_New::HideLoading();
    driver.Wait(1);
}

// The frames on which the home arrives used to decode the pages of every picture it draws; the launch has them
// decoded during its own steps, and the home's loads find them in memory.
TEST_F(StartUp, TheHomesPicturesAreInMemoryBeforeTheLaunchAsksForTheHomeAndTheHomeDrawsThoseSame) {
    driver.SaveReturningPlayer();
    Application::Launch();
    driver.WaitUntil("the save", [] { return GameMgr::isLoadUserData; });
    std::vector<std::string> templates = MainScene::ScreenTemplates();
    std::ranges::move(MainScene::PlayerTemplates(), std::back_inserter(templates));
    std::map<std::string, std::weak_ptr<void>> pages;
    for (const std::string& path : templates)
        for (const CatalogueEntry& entry : Assets::GetCatalogue().FindWithNeeds(path))
            if (entry.kind == "atlas") pages.emplace(entry.path, std::weak_ptr<void>());
    ASSERT_GE(pages.size(), 5) << "the screen, its bars and the room draw from several pages";

    const auto progress = [] { return Scenes::FindFirst<LaunchSceneUI>()->CurrentProgress(); };
    driver.WaitUntil("the launch to ask for the home", [&] { return progress() >= 88; });
    EXPECT_FALSE(MainScene::Instance());
    for (auto& [path, page] : pages) {
        const AnyAsset loaded = Assets::Loaded(path);
        EXPECT_TRUE(loaded) << path;
        page = loaded.object;
    }
    driver.WaitForHome();
    driver.WaitUntil("the launch screen to close", [] { return GameMgr::LaunchScene_Closed; });
    driver.Wait(1);
    for (const auto& [path, page] : pages) EXPECT_EQ(Assets::Loaded(path).object, page.lock()) << path;
}

TEST_F(StartUp, TheFirstLaunchOwesPartOfItUntilThePlayerComesHome) {
    const Ref<NewHelpSceneCtrl> firstLaunch = NewHelpSceneCtrl::Instance();
    Application::Launch();
    driver.WaitUntil("the save", [] { return GameMgr::isLoadUserData; });
    if (NewHelpSceneCtrl::GetSceneRemainingDecorateNeedStar(1) == 0) GTEST_SKIP() << "the first room has no tasks";
    driver.WaitUntil("the launch screen to close", [] { return GameMgr::LaunchScene_Closed; });
    ASSERT_EQ(Scenes::Active()->Name(), SceneName::kRescue);
    EXPECT_TRUE(firstLaunch->NeedsDeferredLaunchInit());
    GameMgr::IsRescueLevel = false;
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene(SceneName::kMain);
    EXPECT_FALSE(firstLaunch->NeedsDeferredLaunchInit());
    EXPECT_TRUE(GameMgr::IsSceneDownloaded(1));
}

TEST_F(StartUp, AFrameOrBadgeThatNoTableKnowsShowsThePlainOne) {
    driver.SaveReturningPlayer(25);
    PlayerData::SetHeadBorderId(INT32_MAX);
    PlayerData::SetBadgeId(INT32_MAX);
    driver.Launch();
    driver.WaitForScene(SceneName::kMain);
    driver.Wait(3);
    GameMgr::isProfileItemDownloaded = true; // else every frame beyond the built-in ones shows as the plain one
    EXPECT_EQ(ResU::GetHeadBorderPath(INT32_MAX), ResU::GetHeadBorderPath(0));
    EXPECT_FALSE(ItemU::IsCanShowBadge(INT32_MAX));
}

// From a desktop launcher a game that cannot start would otherwise never appear, and say nothing.
TEST(StartUpFailure, IsShownInAWindowAsWellAsPrinted) {
    const ErrorBoxes boxes;
    EXPECT_EQ(Application::Play({.dataFolder = "/proc/larkbloom/save"}), EXIT_FAILURE);
    EXPECT_THAT(boxes.shown, testing::ElementsAre("Larkbloom: Larkbloom could not start\n\nThe data folder "
                                                  "/proc/larkbloom/save cannot be written.\n\nLarkbloom closes when "
                                                  "you close this message."));
}

// A game against a server elsewhere hears from the computer that it has no network, and so goes straight to its
// offline roads (the team tab's offline page, a request refused at once) rather than waiting on a server it cannot
// reach. A server on this computer is reached without one, and the embedded databases need none.
TEST(StartUpNetwork, IsWatchedOnlyForAServerElsewhere) {
    struct Case {
        std::string server;
        bool offline;
    };
    for (const auto& [server, offline] :
         {Case{"ws://192.0.2.7:8765", true}, Case{"wss://play.example.org:443", true}, Case{"ws://127.0.0.1:9", false},
          Case{"ws://[::1]:9", false}, Case{"ws://LocalHost:9", false}, Case{"", false}}) {
        constexpr int kNoNamespaces = 77;
        const int ended = InAnotherProcess([&] {
            // A network of its own, with nothing in it but loopback: a computer with its network off.
            if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) _exit(kNoNamespaces);
            Services::UseServer(server);
            Application::Open({.display = {.mode = DisplayMode::Off}, .watchNetwork = true});
            const bool noInternet = DeviceU::IsNoInternet();
            const bool refused = !ServiceLink::Check(Service::Documents).Ok();
            Os::RemoveTemporaryDataFolder();
            _exit(noInternet == offline && refused == offline ? 0 : 1);
        });
        if (ended == kNoNamespaces) GTEST_SKIP() << "this computer lets no process have a network of its own";
        EXPECT_EQ(ended, 0) << (server.empty() ? "the embedded databases" : server);
    }
}

// The player at level 25, whose cloud copy another install holds, as a server that no longer knows this one.
static void GrantTheCloudCopyToAnotherInstall(Driver& driver) {
    driver.SaveReturningPlayer(25);
    Database accounts(Os::DataFolder() + "/services/accounts.db");
    accounts.Run("CREATE TABLE IF NOT EXISTS grants (account TEXT, install TEXT, PRIMARY KEY (account, install))");
    accounts.Run("INSERT INTO grants VALUES (?, 'the install of the lost credential')",
                 {PlayerServer::SocialAccountId()});
}

// A cloud save that another install holds may no longer be used by this one (as a server that no longer knows an
// install refuses it): the player hears so once, and may sign in again, so that the copy goes on.
TEST_F(StartUp, ACloudSaveThatRefusesThisInstallSaysSoAndOffersASignIn) {
    GrantTheCloudCopyToAnotherInstall(driver);
    driver.Launch();
    driver.WaitForWindow("CommonAlert", 60);
    EXPECT_TRUE(driver.Shows("Cloud save stopped")) << driver.Describe();
    driver.Tap("CommonAlert/sureBtn");
    driver.WaitForWindow("SaveAccountLoginView");
}

// A message box of the game's own stands as the launch ends: what start-up has to tell of the save waits for it to be
// answered, and then shows, rather than being refused unseen under it.
struct SaveNotice {
    const char* name;
    void (*arrange)(Driver& driver);
    const char* told;
};

class SaveNotices : public StartUp, public testing::WithParamInterface<SaveNotice> {};

TEST_P(SaveNotices, WaitForAMessageBoxThatStands) {
    GetParam().arrange(driver);
    Application::Launch();
    driver.WaitUntil(
        "the home, before the launch screen closes",
        [&] { return driver.Window("MainSceneUI") && !GameMgr::LaunchScene_Closed; }, 60);
    UIMgr::Instance()->ShowCommonAlert({.content = "Something else to tell", .title = "Another message"},
                                       {.uiOrder = UIOrder::Alert3});
    driver.WaitUntil("the launch screen closed", [] { return GameMgr::LaunchScene_Closed; });
    driver.Wait(1);
    ASSERT_TRUE(driver.Shows("Something else to tell")) << driver.Describe();
    EXPECT_FALSE(driver.Shows(GetParam().told));
    if (driver.Shows("Your privacy")) driver.Tap("Row/allowBtn"); // the privacy question stands over both
    driver.Tap("CommonAlert/continueBtn");
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows(GetParam().told)) << driver.Describe();
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, SaveNotices,
    testing::Values(SaveNotice{"Restored", [](Driver& driver) { DamageASaveWithACloudCopy(driver, Os::DataFolder()); },
                               "Save restored"},
                    SaveNotice{"CloudCopyRefused", &GrantTheCloudCopyToAnotherInstall, "Cloud save stopped"}),
    [](const auto& info) { return std::string(info.param.name); });

// Once the home screen is ready it is switched off beneath the launch screen until the screen closes: the picture fills
// the screen, of a phone or a tablet, so what the player sees does not change.
class LaunchScreenCover : public testing::TestWithParam<Vec2Int> {};

TEST_P(LaunchScreenCover, HidesTheReadySceneWithoutChangingThePictureAndShowsItAgainOnClosing) {
    Driver driver({.draw = true, .size = GetParam()});
    Renderer::SetDrawEveryFrame(true);
    driver.SaveReturningPlayer();
    Application::Launch();
    driver.WaitUntil("the home screen to be ready",
                     [] { return MainScene::Instance() && MainScene::Instance()->isReady; });
    const DrawStats& drawn = Renderer::Stats();
    const int drawnWithHome = drawn.drawCalls;
    driver.Step();
    ASSERT_FALSE(GameMgr::LaunchScene_Closed);
    // The launch picture is opaque and fills the screen, so the renderer leaves out what lies beneath it already.
    EXPECT_LE(drawn.drawCalls, drawnWithHome) << "the home screen is not drawn";
    const auto switchedOff = [] {
        std::vector<Ref<Canvas>> off;
        for (const Ref<Canvas>& canvas : Scenes::World()->GetComponentsInChildren<Canvas>())
            if (!canvas->Enabled()) off.push_back(canvas);
        return off;
    };
    const std::vector<Ref<Canvas>> covered = switchedOff();
    ASSERT_FALSE(covered.empty());
    const Ref<Node> tabs = MainScene::Instance()->mainSceneBottomUI->node;
    const auto homeControls = [&] {
        return std::ranges::count_if(driver.ReachableControls(),
                                     [&](const Ref<Node>& control) { return control->IsChildOf(tabs); });
    };
    EXPECT_EQ(homeControls(), 0) << "nor touched";
    EXPECT_TRUE(MainScene::Instance()->mainSceneUI->node->ActiveInHierarchy()) << "it goes on running";

    const Bitmap hidden = Renderer::Capture();
    for (const Ref<Canvas>& canvas : covered) canvas->SetEnabled(true);
    const Bitmap beneath = Renderer::Capture();
    for (const Ref<Canvas>& canvas : covered) canvas->SetEnabled(false);
    EXPECT_TRUE(hidden.pixels == beneath.pixels) << "the launch screen hides it whole";

    driver.WaitUntil("the launch screen to close", [] { return GameMgr::LaunchScene_Closed; });
    EXPECT_TRUE(switchedOff().empty());
    driver.WaitForHome();
    EXPECT_GT(homeControls(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LaunchScreenCover,
                         testing::Values(Vec2Int{270, 480}, Vec2Int{222, 480}, Vec2Int{360, 480}));

// The cloud copy follows what the game commits, a moment after, and holds every key of the store that is the
// player's; a restore after the save is lost brings them all back.
TEST(CloudCopy, FollowsWhatTheGameCommitsAndARestoreBringsBackEveryKeyOfThePlayers) {
    const std::string folder = Files::CreateTemporaryFolder();
    ASSERT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder});
                  driver.LaunchToHome(25);
                  PlayerData::SetGoldCoin(1234);
                  Prefs::SetInt("kOneOnOneEnergyCount", 3);
                  Prefs::SetString("KOpenEndless2Times", "4");
                  driver.Wait(4);
                  const ValueMap copy = CloudCopyOfTheAccount(driver);
                  if (copy.ValueOr("kGoldCoin", 0).AsInteger() != 1234) std::_Exit(2);
                  if (copy.ValueOr("kRestOfSave", "").AsText().find("kOneOnOneEnergyCount") == std::string::npos)
                      std::_Exit(3);
                  PlayerData::SetGoldCoin(1300);
                  driver.Wait(4);
              }),
              0)
        << "the copy followed the commit within seconds";

    Files::Remove(folder + "/prefs.db");
    Driver driver({.dataFolder = folder});
    driver.Launch();
    EXPECT_FALSE(GameMgr::isNewPlayer);
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 25);
    EXPECT_EQ(PlayerData::GoldCoin(), 1300) << "the last commit";
    EXPECT_EQ(Prefs::GetInt("kOneOnOneEnergyCount"), 3);
    EXPECT_EQ(Prefs::GetString("KOpenEndless2Times"), "4");
    EXPECT_EQ(Prefs::GetString("AccountId"), PlayerServer::SocialAccountId());
}

// The copy is written on a worker: while another hand holds the file, the frames go on, and a commit made during the
// upload reaches the cloud with the next one.
TEST(CloudCopy, IsWrittenOffTheMainThreadAndACommitMadeDuringAnUploadFollows) {
    Driver driver;
    driver.LaunchToHome(25);
    driver.Wait(3); // the copy of the launch's own commits
    Database holder(Os::DataFolder() + "/services/documents.db");
    holder.Run("BEGIN IMMEDIATE");
    PlayerData::SetGoldCoin(1111);
    const auto began = std::chrono::steady_clock::now();
    driver.Wait(2.3f); // the upload begins two seconds after the save goes quiet, and waits for the file
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(1500))
        << "the frames waited for the upload's write";
    PlayerData::SetGoldCoin(2222);
    driver.Step();
    holder.Run("ROLLBACK");
    driver.Wait(5);
    const ValueMap copy = CloudCopyOfTheAccount(driver);
    EXPECT_EQ(copy.ValueOr("kGoldCoin", 0).AsInteger(), 2222);
}

// Values beyond what the game can reach are read as the nearest it can, each reported once, and the save keeps what it
// held until the game writes a value of its own.
TEST_F(StartUp, ValuesBeyondReachAreReadAsTheNearestTheGameCanReachAndReportedOnce) {
    driver.SaveReturningPlayer(25);
    Prefs::SetInt("kLifeCount", 999'999);
    Prefs::SetInt("kCurrentLevelId", 99'999);
    Prefs::SetString("kItemData", R"({"itemInfoDic":{"11":{"itemId":11,"itemCount":-50,"endlessEndTime":0},)"
                                  R"("12":{"itemId":12,"itemCount":2147483648,"endlessEndTime":0}}})");
    Prefs::Commit();
    std::vector<std::string> reports;
    const Log::Listener listener = KeepLogLinesWith("The saved k", reports);
    driver.Launch();
    EXPECT_EQ(PlayerData::LifeCount(), 999'999) << "gifts of lives add past the slots without end";
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), GameMgr::maxLevelId_real() + 1);
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(11).itemCount, 0);
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(12).itemCount, INT32_MAX);
    EXPECT_EQ(Prefs::GetInt("kCurrentLevelId"), 99'999) << "kept until a level is won";
    for (const char* key : {"kCurrentLevelId", "kItemData"})
        EXPECT_EQ(std::ranges::count_if(reports, [&](const std::string& line) { return line.find(key) != line.npos; }),
                  1)
            << key << ": " << testing::PrintToString(reports);
    EXPECT_FALSE(
        std::ranges::any_of(reports, [](const std::string& line) { return line.find("kLifeCount") != line.npos; }));
}

// A value read as another than the one stored is reported once with the stored value and what the game keeps: a real
// beyond an int, a whole number below what the wallet holds, a booster count beyond an int, an unlimited use that ends
// further off than the game reaches (it used to show as a countdown of millions of hours).
void ExpectEachReportSaysWhatTheGameKeeps(Driver& driver, const char* coins, int keptCoins, const char* coinsReport) {
    driver.SaveReturningPlayer(25);
    Prefs::SetString("kItemData", R"({"itemInfoDic":{"12":{"itemId":12,"itemCount":2147483648,"endlessEndTime":0},)"
                                  R"("13":{"itemId":13,"itemCount":1,"endlessEndTime":99999999999999}}})");
    Prefs::SetString("kGoldCoin", coins);
    Prefs::Commit();
    std::vector<std::string> reports;
    const Log::Listener listener = KeepLogLinesWith("The saved k", reports);
    driver.Launch();
    EXPECT_EQ(PlayerData::GoldCoin(), keptCoins);
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(12).itemCount, INT32_MAX);
    EXPECT_LE(PlayerData::GetItemData().GetItemInfo(13).endlessEndTime, TimeU::Now() + int64_t{366} * 86'400'000);
    const auto reportsOf = [&](std::string_view key) {
        std::vector<std::string> of;
        for (const std::string& line : reports)
            if (line.find(std::string(key) + " ") != line.npos) of.push_back(line);
        return of;
    };
    EXPECT_THAT(reportsOf("kGoldCoin"), testing::ElementsAre(testing::HasSubstr(coinsReport)));
    EXPECT_THAT(reportsOf("kItemData"),
                testing::ElementsAre(testing::AllOf(testing::HasSubstr("2147483648, kept as 2147483647"),
                                                    testing::Not(testing::HasSubstr("keep their defaults")))));
    EXPECT_THAT(reportsOf("kItemData.itemInfoDic.13.endlessEndTime"),
                testing::ElementsAre(testing::HasSubstr("further off than the game reaches; the game keeps")));
}

TEST_F(StartUp, EachReportOfARealBeyondAnIntSaysWhatTheGameKeeps) {
    ExpectEachReportSaysWhatTheGameKeeps(driver, "1e300", INT32_MAX,
                                         "is 1e300, beyond what it can hold; the game keeps 2147483647");
}

TEST_F(StartUp, EachReportOfAWholeNumberBelowTheWalletSaysWhatTheGameKeeps) {
    ExpectEachReportSaysWhatTheGameKeeps(driver, "-9223372036854775808", 0,
                                         "is -9223372036854775808, below 0; the game keeps 0");
}

// The events' records hold counts too (an order board's energy, the wheel's spins, the ladder's items, a mission's
// progress, at any depth of the record): one below none is read as none and reported once for its record, and the
// save keeps its text until the game writes the record. A member that a new record holds below none, or that the game
// sets below none itself (a streak not begun, -1, and the streak before a level, which takes it), is no count, and
// stays.
TEST_F(StartUp, EventCountsBelowNoneAreReadAsNoneAndReportedOnce) {
    driver.SaveReturningPlayer(25);
    const std::map<std::string, std::string> saved = {
        {"kMerge6Data", R"({"Merge6ItemNum":-50,"Merge6TotalOpenTimes":3})"},
        {"kSpinData", R"({"todayOpenSpinCount":-3,"jackpotNum":-2,"lastOpenTime":-1})"},
        {"kLadderData", R"({"LadderItemCount":-7,"LadderTierId":4})"},
        {"kMission1Data", R"({"MissionList":[{"MissionId":101,"Progress":-5},{"MissionId":102,"Progress":6}]})"},
        {"kActivityData", R"({"OneOnOneEnergyCount":-4,"WinningStreakCount":-1,"SuperColorRecordWinStreakCount":-1,)"
                          R"("WinningStreakPreCount":-1,"LevelHamburgerCupStreakPreCount":-1})"}};
    for (const auto& [key, text] : saved) Prefs::SetString(key, text);
    Prefs::Commit();
    std::vector<std::string> reports;
    const Log::Listener listener = KeepLogLinesWith("below none", reports);
    driver.Launch();
    EXPECT_EQ(PlayerData::GetMerge6Data().Merge6ItemNum, 0);
    EXPECT_EQ(PlayerData::GetMerge6Data().Merge6TotalOpenTimes, 3);
    EXPECT_EQ(PlayerData::GetSpinData().todayOpenSpinCount, 0);
    EXPECT_EQ(PlayerData::GetSpinData().jackpotNum, 0);
    EXPECT_EQ(PlayerData::GetLadderData().LadderItemCount, 0);
    for (const OneMissionData& mission : PlayerData::GetMission1Data().MissionList)
        EXPECT_GE(mission.Progress, 0) << mission.MissionId;
    EXPECT_EQ(PlayerData::GetActivityData().OneOnOneEnergyCount, 0);
    for (const char* key : {"kMerge6Data", "kSpinData", "kLadderData", "kMission1Data", "kActivityData"})
        EXPECT_EQ(std::ranges::count_if(reports, [&](const std::string& line) { return line.find(key) != line.npos; }),
                  1)
            << key << ": " << testing::PrintToString(reports);
    EXPECT_THAT(reports, testing::Contains(testing::HasSubstr("MissionList[0].Progress")));
    for (const char* streak : {"WinningStreakCount", "SuperColorRecordWinStreakCount", "WinningStreakPreCount",
                               "LevelHamburgerCupStreakPreCount"})
        EXPECT_THAT(reports, testing::Not(testing::Contains(testing::HasSubstr(streak)))) << streak;
    EXPECT_EQ(Prefs::GetString("kLadderData"), saved.at("kLadderData")) << "kept until the game writes the record";
}

// Two cloud saves of this install: the player's own at level 25, saved last, and another account's with `changes`,
// saved before. With `otherUsedLast` the player then took that account into use, and the install's record names it
// as the one used last. Then the save is damaged. Answers the player's own account.
static std::string DamageWithTwoCopies(Driver& driver, const std::string& folder, const ValueMap& changes,
                                       bool otherUsedLast) {
    driver.SaveReturningPlayer(25);
    PlayerServer::LoadData_FromLocal();
    ValueMap own = PlayerServer::CopySaves();
    own["kDataSaveTime"] = "2000";
    ValueMap other = own;
    other["kDataSaveTime"] = "1000";
    other["kAccountId"] = "chosen-account";
    for (const auto& [key, value] : changes) other[key] = value;
    FirebaseMgr::InitCrashlitics();
    driver.WaitUntil("the cloud", &FirebaseMgr::IsFirestoreReady);
    FirebaseMgr::SaveToServer("chosen-account", other, {});
    driver.Wait(0.2f);
    const std::string ownAccount = PlayerServer::SocialAccountId();
    FirebaseMgr::SaveToServer(ownAccount, own, {});
    driver.Wait(0.5f);
    if (otherUsedLast) PlayerServer::SetSocialAccountId("chosen-account");
    Prefs::Close();
    Files::Write(folder + "/prefs.db", std::string(8192, '?'));
    Prefs::Open(folder);
    return ownAccount;
}

// The account chose an older cloud save at level 31.
static std::string DamageAfterChoosingAnOlderCloudSave(Driver& driver, const std::string& folder) {
    return DamageWithTwoCopies(driver, folder, {{"kCurrentLevelId", 31}, {"kGoldCoin", 4321}}, true);
}

// The restore takes the account used last, not the copy saved last, and the launch asks, over its picture, whether
// the other copy is wanted instead: the two columns side by side.
TEST_F(StartUp, ADamagedSaveGoesOnFromTheAccountUsedLastAndOffersTheOtherCopy) {
    DamageAfterChoosingAnOlderCloudSave(driver, Os::DataFolder());
    Application::Launch();
    const auto choice = driver.WaitForWindow("SaveDBChoiceView", 60).As<SaveDBChoiceView>();
    EXPECT_FALSE(GameMgr::LaunchScene_Closed) << "the launch waits for the choice";
    EXPECT_EQ(PlayerServer::SocialAccountId(), "chosen-account");
    EXPECT_EQ(choice->localLevelTex->TextStr(), "31");
    EXPECT_EQ(choice->localCoinTex->TextStr(), NumberU::GetHumenReadStr(4321)) << "grouped in threes";
    EXPECT_EQ(choice->remotLevelTex->TextStr(), "25");
    EXPECT_TRUE(driver.Shows("Choose a save")) << driver.Describe();
    driver.Tap("refuseBtn"); // the consent belongs to the device, and went with the save
    driver.Tap("useLocalBtn");
    driver.WaitUntil("the launch screen to close", [] { return GameMgr::LaunchScene_Closed; }, 60);
    EXPECT_EQ(PlayerData::AccountId(), "chosen-account");
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 31);
    EXPECT_FALSE(PrefsU::HasKey(PlayerData::kSaveChoiceOwedKey));
}

// The choice is saved with what it brings: a kill while it waits asks again at the next start, with the restored save
// whole; a kill just after taking the other copy finds that copy, and no question.
TEST(DamagedSave, TheChoiceBetweenTwoCopiesSurvivesAKillBeforeAndAfterIt) {
    const std::string folder = Files::CreateTemporaryFolder();
    ASSERT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder});
                  DamageAfterChoosingAnOlderCloudSave(driver, folder);
                  Application::Launch();
                  driver.WaitForWindow("SaveDBChoiceView", 60);
                  driver.Step(3);
                  raise(SIGKILL);
              }),
              -SIGKILL);
    {
        Driver driver({.dataFolder = folder});
        EXPECT_EQ(Prefs::GetInt("kCurrentLevelId"), 31) << "the restored save, whole";
        EXPECT_TRUE(Prefs::HasKey(PlayerData::kSaveChoiceOwedKey));
    }
    ASSERT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder});
                  Application::Launch();
                  driver.WaitForWindow("SaveDBChoiceView", 60);
                  driver.Tap("useRemotBtn"); // the consent was asked before the kill
                  driver.WaitUntil("the other copy", [] { return Prefs::GetInt("kCurrentLevelId") == 25; });
                  driver.Step(2);
                  raise(SIGKILL);
              }),
              -SIGKILL);
    Driver driver({.dataFolder = folder});
    driver.Launch();
    EXPECT_EQ(driver.Window("SaveDBChoiceView"), nullptr);
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 25);
    EXPECT_NE(PlayerData::AccountId(), "chosen-account");
    EXPECT_EQ(PlayerData::AccountId(), PlayerServer::SocialAccountId());
    EXPECT_EQ(PlayerData::GoldCoin(), PlayerServer::GetData("kGoldCoin").AsInteger());
    EXPECT_FALSE(PrefsU::HasKey(PlayerData::kSaveChoiceOwedKey));
}

// Of this install's copies the restore takes the account played last; one that is behind it and older asks nothing.
TEST_F(StartUp, ADamagedSaveGoesOnFromTheAccountPlayedLast) {
    const std::string account = DamageWithTwoCopies(driver, Os::DataFolder(), {{"kCurrentLevelId", 24}}, false);
    driver.Launch();
    EXPECT_EQ(PlayerData::AccountId(), account);
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 25);
    EXPECT_FALSE(PrefsU::HasKey(PlayerData::kSaveChoiceOwedKey));
}

// The cloud's copy is ahead, played on another device, and carries a mail that this device has collected before the
// cloud heard so. The game takes the copy and is killed the moment it is written over this phone's save, or once it is
// home: either way the next start holds no such mail, and pays nothing more for it.
enum class TakenCopyKilled { Written, AtHome };

class CollectedMailInACopyTaken : public testing::TestWithParam<TakenCopyKilled> {};

TEST_P(CollectedMailInACopyTaken, IsNotHandedOverAgain) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string mail = "1|2_500";
    const int exit = InAnotherProcess([&] {
        Driver driver({.dataFolder = folder});
        driver.SaveReturningPlayer(25);
        PlayerServer::LoadData_FromLocal();
        ValueMap copy = PlayerServer::CopySaves();
        copy["kCurrentLevelId"] = 26;
        copy["kMailStr"] = mail;
        FirebaseMgr::InitCrashlitics();
        driver.WaitUntil("the cloud", &FirebaseMgr::IsFirestoreReady);
        FirebaseMgr::SaveToServer(PlayerServer::SocialAccountId(), copy, {});
        driver.Wait(0.5f);
        MailAlert::NoteServerMailCollected(mail);
        Prefs::SetString("kMailStr", "");
        Files::Write(folder + ".coins", std::to_string(Prefs::GetInt("kGoldCoin")));
        driver.Step();
        Application::Launch();
        driver.WaitUntil("the copy written", [] { return Prefs::GetInt("kCurrentLevelId") == 26; });
        if (GetParam() == TakenCopyKilled::AtHome) driver.WaitForHome();
        raise(SIGKILL);
    });
    ASSERT_EQ(exit, -SIGKILL);
    Driver driver({.dataFolder = folder});
    driver.Launch();
    driver.Wait(3);
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 26);
    EXPECT_EQ(PlayerData::MailStr(), "");
    EXPECT_FALSE(driver.Window("MailAlert")) << "the mail collected here, offered again";
    EXPECT_EQ(PlayerData::GoldCoin(), std::stoi(Files::Read(folder + ".coins").value_or("0")));
}

INSTANTIATE_TEST_SUITE_P(Moments, CollectedMailInACopyTaken,
                         testing::Values(TakenCopyKilled::Written, TakenCopyKilled::AtHome),
                         [](const testing::TestParamInfo<TakenCopyKilled>& info) {
                             return info.param == TakenCopyKilled::Written ? std::string("Written")
                                                                           : std::string("AtHome");
                         });
