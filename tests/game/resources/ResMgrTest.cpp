/*
 * Drives ResMgr's downloads of rooms and event content against bundles baked for the test and a
 * network faked inside the process. The fixture's HTTP hook serves files from the baked folder and
 * notes which network was asked, while the callbacks note who was answered and how. A test makes
 * its requests, steps frames so that the routines can run, then compares the two notes with the
 * expected order. Requests also read and change state outside the manager, such as the GameMgr
 * records, the bundle cache and the in-level flag, so several tests set or clear these between
 * steps. The last two tests need no manager and check the lists of addresses themselves.
 */
#include "game/resources/ResMgr.h"

#include "bake/TestBake.h"
#include "engine/assets/BundleProvider.h"
#include "engine/assets/Bundles.h"
#include "engine/core/Frame.h"
#include "game/config/CardTables.h"
#include "game/config/HomeTables.h"
#include "game/config/StoryTables.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "game/player/PlayerData.h"
#include "game/resources/RemotePathU.h"
#include "game/resources/ResU.h"
#include "game/resources/download/ActivityDownloadAgent.h"
#include "game/resources/download/DownloadAgents.h"
#include "game/story/HelpGameData.h"

using testing::ElementsAre;

namespace {

// Room 5 and every remote template are in bundles, served by the networks "a" and "b".
class ResMgrTest : public testing::Test {
protected:
    void SetUp() override {
        // One asset per line: its address, its kind and its content. The events' own address lists
        // are used, so the bake follows them when they change.
        std::string assets = kRoom + " bytes big";
        for (const ActivityType type : {ActivityType::SuperColor, ActivityType::WeekGift, ActivityType::ThreeRowGift})
            for (const std::string& address : ActivityContent::Of(type)->Addresses(ActivityTheme::None))
                assets += "\n" + address + " bytes x";
        // The rules make two bundles: the room alone, and one named events for every address in a
        // folder ending in _remote. Events asked for one after another can therefore be served by
        // a single fetch.
        TestBake().Mount(assets + "\nAssets/Res/Prefabs_remote/UI/Milestone/MilestoneAlert bytes x",
                         "remote room " + kRoom + "\nremote events *_remote/*");
        BundleProvider::PrimaryBase() = "https://a";
        BundleProvider::AlternateBase() = "https://b";
        Os::Hooks().httpGet = [this](const HttpRequest& request) {
            asked += request.url.at(8);
            if (down.find(asked.back()) != std::string::npos) return HttpResponse{503, "", "down"};
            return HttpResponse{200, Files::Read(Assets::Folder() + "/cdn" + request.url.substr(9)).value()};
        };
        // Room 5 has a chapter row and a bundle. Room 6 gets neither, which lets a test ask for a
        // room that does not exist.
        DecorationChapterCFG::items["5"] = {.Id = 5, .SceneId = 5};
        manager->StartRoutine(ResU::LoadResourceData());
        manager->SetCanFreeLoad();
        Frame::Step();
    }

    // Adds the name with a plus for success or a minus for failure, so one list shows both the
    // results and the order in which the callbacks ran.
    Callback<bool> Answer(std::string name) {
        return Unowned([this, name](bool present) { answers.push_back(name + (present ? "+" : "-")); });
    }

    const std::string kRoom = "Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_5";
    const Ref<ResMgr> manager = Node::Create("managers")->AddComponent<ResMgr>();
    // The letters of the networks that answer 503: "a" fails one of them, "ab" both, and empty
    // neither.
    std::string down;
    std::string asked;
    std::vector<std::string> answers;
};

} // namespace

TEST_F(ResMgrTest, ARoomComesFromTheOtherNetworkWhenOneIsDown) {
    down = "a";
    manager->DownloadHelpScene(5, Answer("room"));
    manager->DownloadHelpScene(5, Answer("second"));
    manager->DownloadHelpScene(6, Answer("unknown"));
    Frame::StepFrames(5);
    EXPECT_THAT(answers, ElementsAre("unknown-", "room+", "second+")) << "the second waits for the first";
    // Network a is tried twice before b is asked once. A second fetch of the room would add more
    // letters.
    EXPECT_EQ(asked, "aab") << "and finds the room fetched";
    EXPECT_TRUE(GameMgr::IsSceneDownloaded(5));
    EXPECT_TRUE(ResU::LoadAsset<Blob>(kRoom));
}

// A player who taps for the room that the background is fetching ahead is answered when it arrives, or, when the
// background gives up, by a download of their own; the background's own second request gives way at once.
TEST_F(ResMgrTest, APlayersRequestWaitsForTheRoomOnItsWayAndTheBackgroundsDoesNot) {
    for (const std::string networkDown : {"", "a"}) {
        SCOPED_TRACE(networkDown);
        // The second round must start from nothing: with the record or the cached bundle of the
        // first, the room would already be there and the failing network would not matter. The
        // asked letters are not reset, and are not compared here.
        GameMgr::HadDownloadedSceneList.clear();
        Bundles::ClearCache();
        answers.clear();
        down = networkDown;
        // The third argument marks the request made at launch, the fourth one made in the
        // background.
        manager->DownloadHelpScene(5, Answer("ahead"), false, true);
        manager->DownloadHelpScene(5, Answer("ahead again"), false, true);
        manager->DownloadHelpScene(5, Answer("player"));
        // No frame has been stepped yet, so the refusal has to come from within the call itself.
        EXPECT_THAT(answers, ElementsAre("ahead again-"));
        Frame::StepFrames(8);
        // With a down, the background request fails without turning to b. The player's request,
        // which was waiting, then starts a download of its own that does reach b, so it succeeds
        // in both rounds.
        EXPECT_THAT(answers, ElementsAre("ahead again-", networkDown.empty() ? "ahead+" : "ahead-", "player+"));
        EXPECT_TRUE(GameMgr::IsSceneDownloaded(5));
    }
}

TEST_F(ResMgrTest, ABackgroundRoomIsNotTriedTwiceAndGivesWayToALevel) {
    down = "a";
    manager->DownloadHelpScene(5, Answer("failed"), false, true);
    Frame::StepFrames(5);
    // Two tries on a and none on b, where a player's request would go on to b, as in "aab".
    EXPECT_EQ(asked, "aa");
    GameMgr::isInLevelScene = true;
    // This is a player's request, not a background one, and it is still refused at once, with no
    // frame stepped.
    manager->DownloadHelpScene(5, Answer("in a level"));
    EXPECT_THAT(answers, ElementsAre("failed-", "in a level-"));
    EXPECT_FALSE(GameMgr::IsSceneDownloaded(5));
}

TEST_F(ResMgrTest, AnIdleHomeFetchesTheNextRoomAhead) {
    GameMgr::InitDownloadScenes();
    GameMgr::isProfileItemDownloaded = true;
    // A reference into the player's data, so each assignment in the loop changes the room that the
    // manager counts from.
    int& current = PlayerData::GetHelpGameData().mCurrentHelpSceneId;
    for (const int chapter : {1, 2}) {
        current = chapter;
        // From chapter 1, room 5 is four ahead and must stay unfetched; from chapter 2 it is three
        // ahead and is fetched.
        manager->CheckPreDownloadScene();
        Frame::StepSeconds(1);
        EXPECT_EQ(GameMgr::IsSceneDownloaded(5), chapter == 2) << "only once room 5 is three ahead";
    }
}

TEST_F(ResMgrTest, AnOfflineLaunchTrustsTheCacheAndNotTheRecord) {
    // Fetched while online, so that the room is both in the cache and in the record before the
    // network goes away.
    manager->DownloadHelpScene(5);
    Frame::StepFrames(5);
    Os::Hooks().isReachable = [] { return false; };
    manager->DownloadHelpScene(5, Answer("cached"), true);
    // Only the bundle goes, and the record still says that the room was downloaded. The next
    // request must notice this, answer with a failure and withdraw the record.
    Bundles::ClearCache();
    // Cleared because the first launch request may have set it already. The check below then
    // proves that a failed launch request sets it too.
    manager->isLaunchDownloadHelpSceneEnd = false;
    manager->DownloadHelpScene(5, Answer("evicted"), true);
    EXPECT_THAT(answers, ElementsAre("cached+", "evicted-"));
    EXPECT_TRUE(manager->isLaunchDownloadHelpSceneEnd);
    EXPECT_FALSE(GameMgr::IsSceneDownloaded(5));
}

TEST_F(ResMgrTest, TheQueueRunsEventsInHomeScreenOrderAndSurvivesABadCallback) {
    // Both rows have Priority 2, so HidePriority decides: 7 goes before 3, which puts the
    // three-row gift ahead of the week gift although it was asked for later.
    ActivityLayoutCFG::items["WeekGiftBtn"] = {.Priority = 2, .HidePriority = 3};
    ActivityLayoutCFG::items["ThreeRowGiftBtn"] = {.Priority = 2, .HidePriority = 7};
    std::vector<ActivityType> refreshed;
    ObserverMgr::addObserver("UpdateActivityBtn_OnDownload",
                             {manager, [&](ActivityType type) { refreshed.push_back(type); }});

    // Asked for first but answered last: the milestone waits behind the queued events.
    manager->DownloadRemoteRes(std::make_shared<MilestoneDownloadAgent>(), Answer("milestone"));
    // The callback fails on purpose. The failure must be kept as one fault, the event must still
    // be announced to the observer, and the queue must go on to the milestone.
    manager->DownloadActivityRemoteRes(ActivityType::SuperColor, [] { Fail("oops"); });
    // The week gift has no Easter look, so the request falls back to the plain one, and the
    // download is recorded under None.
    manager->DownloadActivityRemoteRes(ActivityType::WeekGift, Answer("week"), int(ActivityTheme::Easter));
    // The event is already queued, so this request is dropped and its callback never runs:
    // "duplicate" is missing from the answers.
    manager->DownloadActivityRemoteRes(ActivityType::WeekGift, Answer("duplicate"));
    manager->DownloadActivityRemoteRes(ActivityType::ThreeRowGift, Answer("rows"));
    // The monthly gift has content but none for the default theme, so it fails when its turn in
    // the queue comes. Spin, on the next line, has no content at all and is answered ahead of the
    // whole queue.
    manager->DownloadActivityRemoteRes(ActivityType::MonthlyGift, Answer("no theme"));
    manager->DownloadActivityRemoteRes(ActivityType::Spin, Answer("no content"));
    Frame::StepSeconds(1);

    EXPECT_THAT(answers, ElementsAre("no content-", "rows+", "week+", "no theme-", "milestone+"));
    EXPECT_THAT(refreshed, ElementsAre(ActivityType::ThreeRowGift, ActivityType::WeekGift, ActivityType::SuperColor));
    EXPECT_EQ(asked, "a") << "they share one bundle";
    EXPECT_TRUE(GameMgr::IsActivityDownloaded(ActivityType::WeekGift, ActivityTheme::None));
    EXPECT_EQ(Faults::Take().size(), 1);
}

TEST_F(ResMgrTest, EnteringALevelDropsTheQueueUntilTheNextRequest) {
    manager->DownloadActivityRemoteRes(ActivityType::WeekGift, Answer("dropped"));
    GameMgr::isInLevelScene = true;
    // The queue is emptied while these frames run in the level. The dropped request gets no
    // answer, not even a failure, so a caller cannot count on its callback.
    Frame::StepFrames(5);
    GameMgr::isInLevelScene = false;
    manager->DownloadActivityRemoteRes(ActivityType::WeekGift, Answer("again"));
    Frame::StepSeconds(1);
    EXPECT_THAT(answers, ElementsAre("again+"));
}

TEST_F(ResMgrTest, AFailedEventIsFlaggedAndNotRecordedUntilItArrives) {
    // Asks for the event, lets the queue finish and returns the stored flag, which is 1 after a
    // failed download and 0 after a good one.
    const auto download = [this] {
        manager->DownloadActivityRemoteRes(ActivityType::SuperColor, Answer(""));
        Frame::StepSeconds(1);
        return PrefsU::GetInt("kSMB_Last_Download");
    };
    down = "ab";
    EXPECT_EQ(download(), 1);
    // The first address tries a twice, then b twice. The second starts on b, where the first left
    // off, and then goes back to a: 2 addresses, 2 networks and 2 tries make 8 letters.
    EXPECT_EQ(asked, "aabbbbaa") << "each of two addresses, with a retry, on both networks";
    EXPECT_FALSE(GameMgr::IsActivityDownloaded(ActivityType::SuperColor, ActivityTheme::None));
    down = "";
    EXPECT_EQ(download(), 0);
    EXPECT_THAT(answers, ElementsAre("-", "+"));
}

TEST_F(ResMgrTest, TheLaunchCheckRecordsOnlyWhatIsCachedAndFetchesNothing) {
    const auto check = [this] {
        const auto agent = BaseActivityDownloadAgent::Create(ActivityType::WeekGift);
        // The result is read without stepping a frame, so the check has to finish within
        // StartRoutine.
        manager->StartRoutine(agent->CheckDownloadAssets());
        return agent->HasDownloaded();
    };
    EXPECT_FALSE(check());
    EXPECT_EQ(asked, "");
    // The week gift itself is never requested. The milestone's download brings the bundle they
    // share, and that is enough for the next check to record the week gift.
    manager->DownloadMilestone();
    Frame::StepSeconds(1);
    EXPECT_TRUE(check());

    Bundles::ClearCache();
    ResMgr::ResetDownloadMilestone();
    EXPECT_FALSE(MilestoneDownloadAgent().HasDownloaded());
}

TEST_F(ResMgrTest, DevelopersCanChooseNetworkAndFolder) {
    RemotePathU* paths = RemotePathU::Instance();
    paths->ChangeToReleasePath();
    // The release folder is already chosen, but the address stays as it is until kDebugMode is 0
    // on the next line. The same address then changes both its network and its folder.
    EXPECT_EQ(RemotePathU::TransformURL("https://b/dev/x"), "https://b/dev/x");
    QVConst::kDebugMode = 0;
    EXPECT_EQ(RemotePathU::TransformURL("https://b/dev/x"), "https://a/release/x");
    paths->ChangeToAlibabaPath();
    // Only the choice of network is new here. The release folder chosen earlier still applies, so
    // dev becomes release as well.
    EXPECT_EQ(RemotePathU::TransformURL("https://a/dev/x"), "https://b/release/x");
    paths->ResetChangePath();
    paths->TogglePath();
    // After the reset the folder is left alone, and the toggle swaps only the network.
    EXPECT_EQ(RemotePathU::TransformURL("https://a/dev/x"), "https://b/dev/x");
    BundleProvider::UseCachedBundleFiles = true;
    // The toggle is still on, but with cached bundle files in use the address is not rewritten.
    EXPECT_EQ(RemotePathU::TransformURL("https://a/dev/x"), "https://a/dev/x");
}

// An entry such as "41/2 30" means two themes: the first lists 41 addresses on a high device and
// 39 on a low one, the second 30 on both.
TEST(ActivityContent, ListsHaveTheirSizesAndLeaveEffectsOutOnLowDevices) {
    // For each theme in the row's order: all addresses, and after a slash those for high devices only.
    const std::map<std::string, std::string> expected{{"BattlePass", "21 21 21 21 21 21 21 21"},
                                                      {"Merge", "33 28 28 28 28 31"},
                                                      {"Merge2", "41/2 30 33 32"},
                                                      {"Merge3", "29/2 26/2 25/2"},
                                                      {"Merge4", "34/11 27/8 31/11"},
                                                      {"Merge5", "52/18 44/15"},
                                                      {"Merge6", "43/13 41/13"},
                                                      {"BalloonDog", "14"},
                                                      {"CumulativeWins", "8"},
                                                      {"BalloonRace", "8"},
                                                      {"PiggyBank", "11"},
                                                      {"MysteriousPalace", "20"},
                                                      {"SuperColor", "2"},
                                                      {"NewbieGift1", "3"},
                                                      {"WeekendGift", "5 4 4 4 4 5 5 5"},
                                                      {"DreamAdventure", "17"},
                                                      {"NewYearGift", "5 3 4 5 5 5 5"},
                                                      {"MonthlyGift", "3 3 3 3 3 3 3 3 3 3 3 3 3 2"},
                                                      {"LevelCup", "7"},
                                                      {"LevelCup2", "6"},
                                                      {"OneOnOne", "8"},
                                                      {"CoinChallenge", "5"},
                                                      {"ThreeRowGift", "4"},
                                                      {"Mission1", "21/15"},
                                                      {"Mission2", "14/8"},
                                                      {"LevelPass2", "39"},
                                                      {"Rescue24", "17"},
                                                      {"TeamTreasure", "6"},
                                                      {"TeamBattle", "6/1"},
                                                      {"TeamTournament", "20/7"},
                                                      {"LadderTournament", "15"},
                                                      {"WeekGift", "3"}};
    std::map<std::string, std::string> sizes;
    for (const ActivityContent& content : ActivityContent::All()) {
        // A later event's content, listed from its own folder, is held by its own tests.
        if (!expected.contains(std::string(EnumName(content.type)))) continue;
        std::vector<std::string> perTheme;
        for (const ActivityTheme theme : content.themes) {
            // Level 0 stands for the high device, with the full list, and level 2 for the low one.
            // The level is read when Addresses is called, so it has to be set before each call.
            DeviceU::PerformanceLevel = 0;
            const size_t all = content.Addresses(theme).size();
            DeviceU::PerformanceLevel = 2;
            const size_t highOnly = all - content.Addresses(theme).size();
            perTheme.push_back(Format(highOnly > 0 ? "{0}/{1}" : "{0}", all, highOnly));
        }
        sizes[EnumName(content.type)] = Strings::Join(perTheme, " ");
    }
    // The whole maps are compared, so an expected event that has gone from the content fails too,
    // as does a theme added, removed or moved.
    EXPECT_EQ(sizes, expected);
}

TEST(BadgeDownloadAgent, ListsSharedMasksOnceAndOnlyEffectsForBuiltInBadges) {
    // The first two badges share their mask, frame and sweep, and both name "front", though in
    // different columns. Each of these must be listed once, while "icon" is listed for both
    // badges.
    BadgeCFG::items["1"] = {1, 1, "", "icon", "large", "mask", "frame", "sweep", 1, "show", "front"};
    BadgeCFG::items["2"] = {2, 2, "", "icon", "large2", "mask", "frame", "sweep", 0, "front", ""};
    // The 0 in second place makes this badge a built-in one: only sweep3 and show3 may be listed,
    // and "packed" must not appear.
    BadgeCFG::items["3"] = {3, 0, "", "packed", "packed", "packed", "packed", "sweep3", 0, "show3", ""};
    const BadgeDownloadAgent agent;
    std::string names;
    // Keeps only the last part of each path, slash included, so the string below checks names,
    // order and repeats but not folders.
    for (const std::string& path : agent.GetPaths()) names += path.substr(path.rfind('/'));
    EXPECT_EQ(names, "/icon/icon_low/icon/large/large_low/large2/mask/frame/sweep/sweep3/show/front/show3");
}
