/*
 * Checks the decisions that GameMgr makes about a player at launch: test group, advert formats,
 * calendar themes, level releases and return phase, and then the state machine. Most cases write
 * static state of GameMgr, PlayerData, the device or the clock, call one method and read the
 * static results. That state outlives a single case, so the tests set what they depend on before
 * each call.
 */
#include "game/core/GameMgr.h"
#include "engine/core/Time.h"
#include "engine/os/Os.h"
#include "game/core/TimeU.h"
#include "game/launch/StateMachine.h"
#include "game/player/PlayerData.h"

#include <gmock/gmock.h>

TEST(TestGroups, NewPlayersSpreadEvenlyOverFourGroupsAndAreDrawnOnlyOnce) {
    constexpr int kPlayers = 2000;
    GameMgr::isLoadUserData = GameMgr::isNewPlayer = true;
    std::map<int, int> playersByState;
    for (int player = 0; player < kPlayers; ++player) {
        // An empty dictionary lets the next call draw a group afresh. The second call in this
        // round finds it filled and must leave the state as it was.
        GameMgr::AbtestInitedDic.clear();
        GameMgr::InitABTestGroups();
        const int state = PlayerData::AbTestState();
        GameMgr::InitABTestGroups();
        ASSERT_EQ(PlayerData::AbTestState(), state);
        ++playersByState[state];
    }
    EXPECT_EQ(playersByState.size(), 4u);
    // Each group should get 500 of the 2000 players, and 420 to 580 are accepted. The standard
    // deviation is about 19, so a fair draw strays beyond 80 very rarely.
    for (const int state : {1, 33, 257, 513}) EXPECT_NEAR(playersByState[state], kPlayers / 4, 80) << state;
}

TEST(TestGroups, AReturningPlayerKeepsTheirGroupUnlessItsBookkeepingIsOld) {
    GameMgr::isLoadUserData = true;
    // All three players start from the same join and state, and only the stored version differs.
    // Version 3 keeps join 512, version 2 falls to 0 and version 1 to 1, and both older ones drop
    // out of the test group even though state 513 was stored.
    for (const auto& [version, joined] : {std::pair{3, 512}, {2, 0}, {1, 1}}) {
        PlayerData::SetAbTestVersion(version);
        PlayerData::SetAbTestJoin(512);
        PlayerData::SetAbTestState(513);
        GameMgr::InitABTestGroups();
        EXPECT_EQ(PlayerData::AbTestJoin(), joined) << version;
        EXPECT_EQ(GameMgr::IsInABTest(ABTestGroup::Test_ElementC), version == 3);
    }
}

TEST(DeviceAdverts, WeakDevicesLoseTheFormatsThatTheyCannotShow) {
    struct Case {
        const char *model, *name;
        int memoryMb;
        bool banner, interstitial, nativeOnly;
    };
    // The first two cases sit on both sides of the memory limit: 1800 MB still shows banners, 1799
    // MB does not. The longer model name in the fourth case shows that the listed model must match
    // as a whole. The last case loses both formats through the device name despite its ample
    // memory.
    for (const Case& device : {Case{"Plain", "Phone", 1800, true, true, false},
                               {"Plain", "Phone", 1799, false, true, false},
                               {"TECNO BG6", "Phone", 4000, false, true, true},
                               {"TECNO BG6 Pro", "Phone", 4000, true, true, false},
                               {"Plain", "My Nokia 2.1", 4000, false, false, false}}) {
        // The flags are static, so without this a format lost in one case would stay lost in the
        // next.
        GameMgr::DeviceCanShowBanner = GameMgr::DeviceCanShowIntertitial = true;
        GameMgr::IsOnlyNativeAdDevice = false;
        Os::Device().model = device.model;
        Os::Device().name = device.name;
        Os::Device().memoryMb = device.memoryMb;
        GameMgr::InitDeviceAdSettings();
        EXPECT_EQ(
            std::tie(GameMgr::DeviceCanShowBanner, GameMgr::DeviceCanShowIntertitial, GameMgr::IsOnlyNativeAdDevice),
            std::tie(device.banner, device.interstitial, device.nativeOnly))
            << device.model << " " << device.name;
    }
}

TEST(Calendar, TheFirstOpenWindowOfAnEventGivesItsTheme) {
    WallClock::Simulate(DateTime(2026, 5, 10).Stamp());
    // Semicolons part the events and bars part the windows of one event. On 10 May the first
    // window of event 6 is long over while its other three are open at once, yet one theme is
    // kept. Entries with unreadable dates or with no windows leave nothing behind and raise no
    // error.
    GameMgr::CheckActivityTheme("6^1,2026-01-01,2026-02-01|18,2026-05-01,2026-06-01|7,2026-05-01,2026-06-01|"
                                "8,2026-05-01,2026-06-01;80^1,2026-05-01,2026-06-01;12^2,soon,later;21;");
    ASSERT_THAT(GameMgr::activityThemeTimeDic.Keys(), testing::ElementsAre(ActivityType::BattlePass));
    EXPECT_EQ(GameMgr::activityThemeTimeDic.at(ActivityType::BattlePass).Theme, ActivityTheme::Easter);
}

TEST(Calendar, ReleasesOpenByDateButNeverOffline) {
    WallClock::Simulate(DateTime(2026, 5, 10).Stamp());
    // The rows are out of date order on purpose. On 10 May the releases 280 and 300 are open, so
    // 300 counts, and the next one is 320 on 11 May, not 340, which stands first in the list.
    const MaxLvJson schedule{{{"1", 340, 8, "2026-06-01"},
                              {"1", 300, 6, "2026-05-09"},
                              {"1", 280, 5, "2026-05-03"},
                              {"1", 320, 7, "2026-05-11"}}};
    Os::Hooks().isReachable = [] { return false; };
    GameMgr::UpdateRemoteUnlockLv(schedule);
    EXPECT_EQ(PlayerData::GetMaxLvData().MaxLevel, 0);

    Os::Hooks().isReachable = nullptr;
    GameMgr::UpdateRemoteUnlockLv(schedule);
    EXPECT_EQ(PlayerData::GetMaxLvData().MaxLevel, 300);
    EXPECT_EQ(GameMgr::nextMaxLvData->MaxLevel, 320);
}

TEST(Calendar, TheReturnPhaseGoesByDaysAway) {
    TimeU::ServerTimeTicks = DateTime(2026, 5, 10, 12).Stamp();
    // Phases begin at 15, 31 and 61 days away, as 14 days still gives 0. A player at level 29
    // stays in phase 0 even after 61 days, so level 30 is needed as well.
    for (const auto& [level, days, phase] :
         {std::tuple{30, 14, 0}, {30, 15, 1}, {30, 31, 2}, {30, 61, 3}, {29, 61, 0}}) {
        PlayerData::SetMaxUnlockLevelId(level);
        PlayerData::SetLastQuitTime(TimeU::Now() - days * TimeU::kMsPerDay);
        GameMgr::CheckReturnPlayer();
        EXPECT_EQ(GameMgr::ReturnPhase, phase) << level << " " << days;
    }
}

namespace {

// The letter makes each instance a type of its own, so a state that was never registered can be
// asked for by name.
template <char name>
struct NotingState : State<std::string> {
    void OnEnter() override { Owner() += name; }
};

// Asks for two changes while its own entry is still running, and writes its note after them. Were
// the changes made at once, the letters would come before the word in.
struct RestlessState : State<std::string> {
    void OnEnter() override {
        Machine().ChangeState<NotingState<'a'>>();
        Machine().ChangeState<NotingState<'b'>>();
        Owner() += "in ";
    }
    void OnExit() override { Owner() += "out "; }
};

}

TEST(StateMachine, OnlyTheLastChangeAskedForDuringAChangeFollowsIt) {
    std::string notes;
    StateMachine<std::string> machine(notes);
    machine.Register<NotingState<'a'>>();
    machine.Register<NotingState<'b'>>();
    machine.Register<RestlessState>();
    machine.ChangeState<RestlessState>();
    // The machine is already in this state by now, and asking for it again adds no second b. The
    // notes also lack an a, since the later of the two requests replaced the earlier.
    machine.ChangeState<NotingState<'b'>>();
    EXPECT_EQ(notes, "in out b");
    EXPECT_THROW(machine.ChangeState<NotingState<'c'>>(), GameError);
}
