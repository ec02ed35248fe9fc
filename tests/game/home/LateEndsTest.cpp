// An ended event whose end waits at home for a read (a cup's final standings; a team's record and its week's
// standings) and is offered again when the read arrives. The read is held back and arrives before home has looked at
// its pop-ups, during their walk, after it, after the player has opened another window, twice, or fails; each way the
// end shows once, and its claim pays once.
#include "lab/ContentCheck.h"
#include "lab/Driver.h"
#include "lab/HeldAnswers.h"
#include "lab/Popups.h"
#include "lab/Script.h"
#include "lab/Workers.h"
#include "lab/teams/TeamWorld.h"

#include "engine/core/DateTime.h"
#include "engine/storage/Files.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/level_cup/LevelCupHelper.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/SceneMgr.h"
#include "services/rules/WireNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

ActivityData& Activities() { return PlayerData::GetActivityData(); }
int EventState(ActivityType type) { return Activities().GetActivityInfo(type).State; }

// The way an event's end waits at home, and what the test does to bring it about.
struct Road {
    std::string name;
    ActivityType type;
    // Its entry of the home queue.
    PopupEntryType entry;
    std::string window;
    std::string claim;
    // The reads the end waits for.
    std::vector<std::string> reads;
    // An earlier launch, from `now`: the player has joined the event, which ends `away` seconds later.
    void (*joined)(Driver& driver);
    // The home screen's reads once more, as a second look at home asks them.
    void (*askAgain)() = nullptr;
    // Home asks for the reads before it looks at its pop-ups (a team's record and standings are asked after).
    bool askedBeforeTheCheck = false;
    // When the earlier launch starts; else the lab's usual moment.
    std::optional<int64_t> now;
    // What the claim pays; none, a window that pays nothing.
    std::optional<int> coins;
    // How long after it the player comes back, the event ended: the next day.
    int64_t away = 86'400 + 3'600;
};

void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

// A cup on that storage that the player joined an hour before its end by winning cups, beside a rival of fewer cups,
// its standings last read then.
template <ActivityType type, int storage>
void JoinedCup(Driver& driver) {
    constexpr bool isHamburger = type == ActivityType::LevelCup2;
    driver.SaveAtSecondRoom(60);
    driver.FetchEventContent(type);
    driver.Launch();
    Activities().OpenActivity(type, TimeU::Now() + 3'600'000);
    (isHamburger ? Activities().LevelHamburgerCupVersion : Activities().LevelCupVersion) = storage;
    Activities().SaveData();
    (isHamburger ? LevelHamburgerCupHelper::AddMyCup : LevelCupHelper::AddMyCup)(30);
    driver.WaitUntil("the player's row in a group", [] {
        return !(isHamburger ? Activities().HamburgerCupRankId : Activities().CupRankId).empty() &&
               (isHamburger ? Activities().LevelHamburgerCupStart : Activities().LevelCupStart) == 1;
    });
    TeamWorld::PutCupRival(driver, type, 10);
    (isHamburger ? FirebaseDbMgr::LoadHamburgerCupRankDatabase : FirebaseDbMgr::LoadCupRankDatabase)(true);
    driver.WaitUntil("the group read with its rival", [] {
        return (isHamburger ? FirebaseDbMgr::myHamburgerCupRankList() : FirebaseDbMgr::myCupRankList()).size() == 2;
    });
    driver.Wait(2);
}

void AskTheCupAgain() { FirebaseDbMgr::LoadCupRankDatabase(true); }
void AskTheHamburgerCupAgain() { FirebaseDbMgr::LoadHamburgerCupRankDatabase(true); }
void AskTheTeamAgain() {
    if (const Ref<MainScene> scene = MainScene::Instance(); scene && scene->mainSceneUI)
        scene->mainSceneUI->FetchTeamAtStart();
}

const Road kLevelCup{.name = "LevelCup",
                     .type = ActivityType::LevelCup,
                     .entry = PopupEntryType::LevelCupEnd,
                     .window = "LevelCupAlert",
                     .claim = "clainmBtn",
                     .reads = {WireNames::kCupDocumentsNew},
                     .joined = &JoinedCup<ActivityType::LevelCup, 5>,
                     .askAgain = &AskTheCupAgain,
                     .askedBeforeTheCheck = true,
                     .coins = 1500};
const Road kLevelCupOwnerless{.name = "LevelCupOwnerless",
                              .type = ActivityType::LevelCup,
                              .entry = PopupEntryType::LevelCupEnd,
                              .window = "LevelCupAlert",
                              .claim = "clainmBtn",
                              .reads = {WireNames::kCupDocuments},
                              .joined = &JoinedCup<ActivityType::LevelCup, 3>,
                              .askAgain = &AskTheCupAgain,
                              .askedBeforeTheCheck = true,
                              .coins = 1500};
const Road kHamburgerCup{.name = "HamburgerCup",
                         .type = ActivityType::LevelCup2,
                         .entry = PopupEntryType::LevelHamburgerCupEnd,
                         .window = "LevelHamburgerCupAlert",
                         .claim = "clainmBtn",
                         .reads = {WireNames::kHamburgerCupDocumentsNew},
                         .joined = &JoinedCup<ActivityType::LevelCup2, 5>,
                         .askAgain = &AskTheHamburgerCupAgain,
                         .askedBeforeTheCheck = true,
                         .coins = 1500};

// The player's team record, which the home screen reads afresh after a while away.
std::string TeamRecords() {
    return WireNames::PathOf({"", WireNames::kTeamData, WireNames::kTeams, WireNames::kTeamsFolder});
}

// The player joined the twelve of GoldenHive in a running week of the team event and scored in it; the battle and the
// tournament placed the team in their week's group beside another team. A week later it has ended.
template <ActivityType type>
void JoinedTeamWeek(Driver& driver) {
    TeamWorld::UseStarterWorld();
    TeamWorld::LaunchAt(driver, 50, -1, true);
    TeamWorld::JoinStarterTeam(driver, "GoldenHive");
    ASSERT_EQ(EventState(type), 1) << "the week runs for a team of twelve";
    Script::Run(driver, "dismiss 120");
    PlayerTeamData& own = PlayerData::GetTeamData();
    if (type == ActivityType::TeamTreasure) {
        TeamWorld::TellLevelsWon(driver, 50);
        own.TreasureScore = 300;
        own.SaveData();
        TeamWorld::TellTheWin(driver);
    } else {
        TeamWorld::PlaceInGroup(driver, type == ActivityType::TeamTournament,
                                {{"BattleBirds", 900}, {"GoldenHive", 40}});
        const bool tournament = type == ActivityType::TeamTournament;
        TeamWorld::TellLevelsWon(driver, 5);
        own.AddPassLvCount(1, -1, tournament ? -1 : 30, tournament ? 30 : -1);
        TeamWorld::TellTheWin(driver);
    }
    driver.Wait(2);
}

const Road kTeamBattle{.name = "TeamBattle",
                       .type = ActivityType::TeamBattle,
                       .entry = PopupEntryType::TeamBattleEnd,
                       .window = "TeamBattleAlert",
                       .claim = "_claimBtn",
                       .reads = {TeamRecords(), WireNames::kBattleGroups},
                       .joined = &JoinedTeamWeek<ActivityType::TeamBattle>,
                       .askAgain = &AskTheTeamAgain,
                       .now = DateTime(2027, 3, 18, 12).Stamp(), // a Thursday of the battle
                       .coins = 1500,
                       .away = 7 * 86'400};
const Road kTeamTournament{.name = "TeamTournament",
                           .type = ActivityType::TeamTournament,
                           .entry = PopupEntryType::TeamTournamentEnd,
                           .window = "TeamTournamentAlert",
                           .claim = "_claimBtn",
                           .reads = {TeamRecords(), WireNames::kTournamentGroups},
                           .joined = &JoinedTeamWeek<ActivityType::TeamTournament>,
                           .askAgain = &AskTheTeamAgain,
                           .now = DateTime(2027, 3, 14, 10).Stamp(), // a Sunday of the tournament
                           .coins = 1500,
                           .away = 7 * 86'400};
const Road kTeamTreasure{.name = "TeamTreasure",
                         .type = ActivityType::TeamTreasure,
                         .entry = PopupEntryType::TeamTreasureEnd,
                         .window = "TeamTreasureAlert",
                         .claim = "_claimBtn",
                         .reads = {TeamRecords()},
                         .joined = &JoinedTeamWeek<ActivityType::TeamTreasure>,
                         .askAgain = &AskTheTeamAgain,
                         .now = DateTime(2027, 3, 15, 12).Stamp(), // a Monday of the treasure
                         .coins = 600,
                         .away = 7 * 86'400};

// Not an end: a title of the running tournament reached while away, which waits for the team's record too.
const Road kTeamTournamentTitle{.name = "TeamTournamentTitle",
                                .type = ActivityType::TeamTournament,
                                .entry = PopupEntryType::TeamTournamentUpgrade,
                                .window = "TeamTournamentAlert",
                                .claim = "_claimBtn",
                                .reads = {TeamRecords()},
                                .joined = &JoinedTeamWeek<ActivityType::TeamTournament>,
                                .askAgain = &AskTheTeamAgain,
                                .now = DateTime(2027, 3, 14, 10).Stamp(), // a Sunday of the tournament
                                .away = 2 * 3'600};

const Road kRoads[] = {kLevelCup,       kLevelCupOwnerless, kHamburgerCup,       kTeamBattle,
                       kTeamTournament, kTeamTreasure,      kTeamTournamentTitle};

// When the held reads arrive.
ENUM(Moment, BeforeTheCheck, InTheWalk, PastItsTurn, AfterTheWalk, AfterAnotherWindow, Twice, Failed);

class LateEnds : public testing::TestWithParam<std::tuple<Road, Moment>> {
protected:
    const Road& road = std::get<0>(GetParam());
    const Moment moment = std::get<1>(GetParam());
    const std::string folder = Files::CreateTemporaryFolder();
    std::optional<Driver> driver;

    void VisitHome() {
        GameMgr::PopAlertOver = false;
        SceneMgr::Instance()->LoadScene(SceneName::kMain);
        driver->WaitForScene("MainScene");
    }

    // The earlier launch, in a process of its own, then this one: the player back, the reads that the end waits for
    // held from the start.
    void ComeBack() {
        const int64_t start = road.now.value_or(Driver::kEpochMs);
        ASSERT_EQ(InAnotherProcess([&] {
                      Driver earlier({.dataFolder = folder, .now = start});
                      road.joined(earlier);
                      // A compensation waits in the mail: a window of the walk before the event's end.
                      PlayerData::SetMailStr("1|11_1");
                      if (testing::Test::HasFailure()) std::exit(1);
                  }),
                  0);
        driver.emplace(DriverOptions{.dataFolder = folder, .now = start + road.away * 1000});
        held.emplace(road.reads);
    }

    // Passes the visit's other pop-ups by, and claims the end each time its window comes.
    void Walk() {
        WalkThePopups(*driver, 150, [&](const std::string& top) {
            if (top == road.window) {
                if (const Ref<BaseAlert> window = driver->Window(top); window != shown) {
                    shown = window;
                    ++ends;
                }
                // The reads answer again while the end shows.
                if (moment == Moment::Twice && ends == 1 && !askedAgain) {
                    askedAgain = true;
                    road.askAgain();
                    driver->Wait(2);
                }
                driver->Wait(2);
                // The claim, or what covers it first (a title reached, shown over the window).
                if (const Ref<Node> claim = driver->Find(road.window + "/" + road.claim);
                    claim && driver->ReachablePoint(claim)) {
                    // A claim pays as it is pressed.
                    const int coins = PlayerData::GoldCoin();
                    driver->Tap(claim);
                    // Once the window has gone, the visit's next one may have come and paid (the daily sign).
                    const bool stillOpen = bool(driver->Window(road.window));
                    if (const int gained = PlayerData::GoldCoin() - coins; gained != 0 && stillOpen)
                        (paid ? paidAgain : paid) = gained;
                } else {
                    PassBy(*driver, top, tries[top]++);
                }
                return false;
            }
            PassBy(*driver, top, tries[top]++);
            return false;
        });
    }

    std::optional<HeldAnswers> held;
    bool askedAgain = false;
    Ref<BaseAlert> shown;
    int ends = 0;
    std::map<std::string, size_t> tries;
    // The coins that the end's claim paid, and any that a later press of it paid.
    std::optional<int> paid, paidAgain;
};

}

TEST_P(LateEnds, TheEndShowsOnceAndItsClaimPaysOnce) {
    if (moment == Moment::PastItsTurn && road.away < 86'400)
        GTEST_SKIP() << "back the same day: no daily sign, and no window of the walk after the end's turn";
    ASSERT_NO_FATAL_FAILURE(ComeBack());
    bool releasedBeforeTheCheck = false;
    switch (moment) {
    case Moment::BeforeTheCheck:
        held->ReleaseWhen([&] {
            if (held->Caught() == 0) return false;
            releasedBeforeTheCheck = !HomeQueueChecked();
            return true;
        });
        break;
    case Moment::InTheWalk:
    case Moment::Twice:
        held->ReleaseWhen([&] { return HomeQueueChecked() && !HomeWalkEnded() && driver->PopupCount() > 0; });
        break;
    // The daily sign comes after every event's end in the walk.
    case Moment::PastItsTurn: held->ReleaseWhen([&] { return bool(driver->Window("DailySignAlert")); }); break;
    case Moment::AfterTheWalk: held->ReleaseWhen(HomeWalkEnded); break;
    case Moment::Failed: held->FailWhen(HomeQueueChecked); break;
    case Moment::AfterAnotherWindow: break;
    }
    driver->Launch();
    driver->WaitForScene("MainScene");
    Walk();
    ASSERT_TRUE(HomeWalkEnded()) << driver->Describe();
    // Else the answer is one of the walk's.
    if (moment == Moment::BeforeTheCheck) EXPECT_EQ(releasedBeforeTheCheck, road.askedBeforeTheCheck);
    if (moment == Moment::AfterAnotherWindow) {
        ASSERT_EQ(ends, 0) << "the standings are still on their way";
        driver->Tap("MainSceneUI/Setting");
        driver->WaitForWindow("SettingAlert");
        held->Release();
        driver->Wait(3);
        EXPECT_EQ(driver->PopupNames().back(), "SettingAlert") << "the end waits for the window the player opened";
        driver->PressBack();
        Walk();
    }
    if (moment == Moment::Failed) {
        // A read that failed is never taken for the final standings: the next visit reads again.
        EXPECT_EQ(ends, 0) << "the visit goes on without the standings";
        // The network is back for the next visit.
        held->Release();
        VisitHome();
        Walk();
    }
    EXPECT_EQ(ends, 1) << "in the visit the standings came to\n" << held->Describe() << "\n" << driver->Describe();
    // And none on the next visit.
    VisitHome();
    Walk();
    EXPECT_EQ(ends, 1) << held->Describe() << "\n" << driver->Describe();
    const ActivityInfo info = Activities().GetActivityInfo(road.type);
    EXPECT_TRUE(info.State == 0 || (info.State == 1 && info.EndTime > TimeU::Now()))
        << "the claim settles the ended event, and a running one opens";
    EXPECT_EQ(paid, road.coins) << "the place's coins";
    EXPECT_EQ(paidAgain, std::nullopt) << "paid again";
}

INSTANTIATE_TEST_SUITE_P(, LateEnds,
                         testing::Combine(testing::ValuesIn(kRoads), testing::ValuesIn(EnumValues<Moment>())),
                         [](const testing::TestParamInfo<LateEnds::ParamType>& info) {
                             return std::get<0>(info.param).name + EnumName(std::get<1>(info.param));
                         });

// The roads above are every entry that the game offers again: those named in its sources that call the road, but for
// the home queue's own files, which define it.
TEST(LateEndRoads, EveryEntryThatTheGameOffersAgainIsPlayed) {
    const std::optional<std::vector<std::filesystem::path>> sources = ContentCheck::GameSources();
    ASSERT_TRUE(sources);
    std::set<std::string> offered, played;
    const std::regex named(R"(PopupEntryType::(\w+))");
    for (const std::filesystem::path& path : *sources) {
        if (path.filename().string().starts_with("MainScene")) continue;
        const std::string code =
            ContentCheck::WithoutComments(Files::Read(path.string()).value_or(""), ContentCheck::TextsKept::Nothing);
        if (code.find("OfferAgain(") == std::string::npos) continue;
        for (auto match = std::sregex_iterator(code.begin(), code.end(), named); match != std::sregex_iterator();
             ++match)
            offered.insert((*match)[1]);
    }
    for (const Road& road : kRoads) played.insert(EnumName(road.entry));
    EXPECT_FALSE(offered.empty());
    EXPECT_EQ(offered, played);
}
