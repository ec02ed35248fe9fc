// The team records as the backend stores them, the player's own team state, and the caches.
#include "game/social/TeamRecords.h"
#include "engine/core/Frame.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ladder/LadderData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamCaches.h"
#include "game/player/ActivityData.h"
#include "game/player/DataMgr.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamInfoAlert.h"
#include "game/social/TeamLeaderHandOver.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Thursday 2025-06-05, 12:00 UTC, in a zone of UTC.
const int64_t kThursdayNoon = DateTime(2025, 6, 5, 12).Stamp();

// Each test starts from a player loaded by the game's own start-up routine, on a simulated clock
// that stands at one fixed Thursday noon until a test moves it. The weekday matters: several tests
// count on the Friday that lies on either side of it.
class TeamRecords : public testing::Test {
protected:
    TeamRecords() {
        // The clock is set before the player's data is loaded, so the new save begins on this
        // Thursday. The day and week tests below use the Wednesday before it as a day from before
        // the save began.
        WallClock::Simulate(kThursdayNoon);
        Prefs::Open(Os::DataFolder());
        PlayerServer::Init();
        const RoutineHandle loading = DataMgr::Instance()->StartRoutine(PlayerData::FirstInit());
        // The load is a routine that advances with the frames, so the frames are stepped by hand.
        // The loop ends when the routine does, or after 100 frames at the latest.
        for (int frame = 0; loading && frame < 100; ++frame) Frame::Step();
    }

    static void At(int64_t stamp) { WallClock::Simulate(stamp); }
    // Stamps are in milliseconds, while the records hold whole seconds counted from BaseTime,
    // which is itself in seconds.
    static int64_t ServerSeconds(int64_t stamp) { return stamp / 1000 - QVConst::BaseTime; }
    static PlayerTeamData& Team() { return PlayerData::GetTeamData(); }
};

}

TEST_F(TeamRecords, MemberTextsReadBackWhatTheyWriteWithNamesThatHoldTheSeparator) {
    // The fields are role, head.badge.region, border.style, level, keys, helps and name. The name
    // comes last and takes whatever follows the sixth separator, so the underscore in "Red_Fox"
    // stays in it.
    const TeamMemberData leader("someone", "1_12.3005.86_4.2_350_12_3_Red_Fox");
    EXPECT_EQ(leader.role, TeamRole::Leader);
    EXPECT_EQ(leader.headIconId, 12);
    EXPECT_EQ(leader.badgeId, 3005);
    EXPECT_EQ(leader.region, 86);
    EXPECT_EQ(leader.headBorderId, 4);
    EXPECT_EQ(leader.nameStyleId, 2);
    EXPECT_EQ(leader.lv, 350);
    EXPECT_EQ(leader.key, 12);
    EXPECT_EQ(leader.helps, 3);
    EXPECT_EQ(leader.name, "Red_Fox");
    EXPECT_EQ(leader.ToServerString(), "1_12.3005.86_4.2_350_12_3_Red_Fox");

    // A second part below 1000 is the region, never a badge.
    const TeamMemberData owl("x", "0_12.86_4_350_12_3_Owl");
    EXPECT_EQ(owl.region, 86);
    EXPECT_EQ(owl.badgeId, 0);
    // Parts that are zero are not written: no badge between 12 and 86, and "4" rather than "4.0"
    // for a border without a name style.
    EXPECT_EQ(owl.ToServerString(), "0_12.86_4_350_12_3_Owl");

    // Six fields where seven are needed. The id still stands, as it comes from the first argument
    // and not from the text.
    const TeamMemberData shortText("x", "0_12_4_350_12_3");
    EXPECT_EQ(shortText.id, "x");
    EXPECT_EQ(shortText.role, TeamRole::None);
    EXPECT_EQ(shortText.name, "");
    // A field that is no number keeps the default; the others still count.
    const TeamMemberData odd("x", "2_7_4_lots_12_3_Kit");
    EXPECT_EQ(odd.role, TeamRole::CoLeader);
    EXPECT_EQ(odd.lv, 0);
    EXPECT_EQ(odd.key, 12);

    TeamData team;
    // A leading 2 marks a co-leader, so b and c count; the leader a, with a 1, does not.
    team.members = {{"a", "1_1_1_1_1_0_A"}, {"b", "2_1_1_1_1_0_B"}, {"c", "2_1_1_1_1_0_C"}, {"d", "0_1_1_1_1_0_D"}};
    EXPECT_EQ(team.GetCoLeaderCount(), 2);
}

TEST_F(TeamRecords, AnActivityTextShowsNoWeekOnceTheWeekHasTurnedButKeepsItsEventScores) {
    // The text starts with the time of the activity, then the last score, the score, the treasure
    // score 5, and further on the last tournament score 10 with its issue. Whether the two leading
    // scores still count is judged by that time against the clock.
    const auto text = [](int64_t stamp) {
        return std::to_string(ServerSeconds(stamp)) + "_40_9_5_6_7_8_9_10_20250606";
    };
    const TeamMemberActivityData today("m", text(kThursdayNoon - TimeU::kMsPerHour));
    EXPECT_EQ(today.LastActivityScore, 40);
    EXPECT_EQ(today.ActivityScore, 9);
    EXPECT_EQ(today.TournamentScoreIssue, 20250606);

    // Wednesday of the same week: the week stands.
    const TeamMemberActivityData yesterday("m", text(kThursdayNoon - TimeU::kMsPerDay));
    EXPECT_EQ(yesterday.LastActivityScore, 40);
    EXPECT_EQ(yesterday.ActivityScore, 9);

    // The first stamp is Wednesday 28 May and the second Thursday 29 May, exactly seven days back.
    // Friday 30 May lies between both and now, so their week is over.
    for (const int64_t stale : {kThursdayNoon - 8 * TimeU::kMsPerDay, DateTime(2025, 5, 29, 12).Stamp()}) {
        const TeamMemberActivityData old("m", text(stale));
        EXPECT_EQ(old.LastActivityScore, 0);
        EXPECT_EQ(old.ActivityScore, 0);
        // The treasure and tournament scores follow their own events, not the activity week, so
        // they outlive its turn.
        EXPECT_EQ(old.TreasureScore, 5);
        EXPECT_EQ(old.LastTournamentScore, 10);
    }
    // Without a readable time there is no week to place the 40 in, so it comes out as 0.
    const TeamMemberActivityData garbage("m", "soon_40_9");
    EXPECT_EQ(garbage.ActivityTime, 0);
    EXPECT_EQ(garbage.LastActivityScore, 0);
}

TEST_F(TeamRecords, BoardRowsFollowTheirLayoutsAndTheOwnRowShowsThePlayerAsNow) {
    const TeamRankData row("7_BlueOwls_3_12_800_44");
    EXPECT_EQ(row.name, "BlueOwls");
    EXPECT_EQ(row.memberCount, 12);
    EXPECT_EQ(row.region, 44);

    // The level asked for and the activity score are the eighth and ninth fields. The letters
    // before them are no numbers, and do not keep the later fields from being read.
    const TeamRecommendationData recommended("9_Larks_5_30_x_y_z_120_77");
    EXPECT_EQ(recommended.id, 9);
    EXPECT_EQ(recommended.requireLv, 120);
    EXPECT_EQ(recommended.memberActivityScore, 77);
    // Seven fields are too few: nothing is taken from the text, not even the 9 that stands where
    // the id does.
    EXPECT_EQ(TeamRecommendationData("9_Larks_5_30_x_y_z").id, 0);

    const UserRankData solo("p", "3.3001_2.1_400_9_5_0_Lone_Wolf");
    EXPECT_EQ(solo.badgeId, 3001);
    EXPECT_EQ(solo.nameStyleId, 1);
    EXPECT_EQ(solo.lv, 400);
    EXPECT_EQ(solo.name, "Lone_Wolf");
    // The sixth field decides the layout. It is 0 for the solo player, whose name follows at once;
    // here it is team 12, so the team's name and badge come first and the player's name is what
    // remains.
    const UserRankData member("p", "3_2_400_9_5_12_Larks_4_Sea_Gull");
    EXPECT_EQ(member.teamId, 12);
    EXPECT_EQ(member.teamName, "Larks");
    EXPECT_EQ(member.teamBadge, 4);
    EXPECT_EQ(member.name, "Sea_Gull");
    // An empty text leaves -1, not the 0 that the solo row carries in that field.
    EXPECT_EQ(UserRankData("p", "").teamId, -1);

    PlayerData::SetNameStr("Juniper");
    PlayerData::SetMaxUnlockLevelId(77);
    // The id is the player's own, so the current name and level replace the "Old" and 5 of the
    // stored text.
    const UserRankData own(PlayerData::GetAccountId_DB(), "1_1_5_0_3_0_Old");
    EXPECT_EQ(own.name, "Juniper");
    EXPECT_EQ(own.lv, 77);
}

TEST_F(TeamRecords, ChatMessagesReadTheirKindsKeys) {
    // "L" is the time in seconds since BaseTime, and may come as text; the message holds it in
    // milliseconds. A head or border that the map lacks reads as -1.
    const ChatMessage text(3, {{"L", "10"}, {"T", 0}, {"M", "hi"}, {"N", "Ann"}});
    EXPECT_EQ(text.time, (10 + QVConst::BaseTime) * 1000);
    EXPECT_EQ(text.msg, "hi");
    EXPECT_EQ(text.senderHeadId, -1);
    EXPECT_EQ(text.senderBorderId, -1);

    EXPECT_EQ(ChatMessage(4, {{"T", 4}, {"M", "Bo"}}).msg, "") << "a kick-out without its actor";
    // This kind takes its text from the name under "N", where a kick-out needs both "M" and "N"
    // and shows nothing without the latter.
    EXPECT_EQ(ChatMessage(5, {{"T", 5}, {"N", "Cy"}}).msg, "Cy");
    EXPECT_EQ(ChatMessage(6, {{"M", "x"}}).msgType, -1);

    const ChatMessage gift(7, ChatMessage::ToBpGiftChatStr());
    EXPECT_EQ(gift.msgType, ChatMessage::BpGift);
    // Both sides are cut to whole seconds, so a difference of milliseconds does not count.
    EXPECT_EQ(gift.endTime / 1000,
              PlayerData::GetActivityData().GetActivityInfo(ActivityType::BattlePass).EndTime / 1000);

    // Every message the game writes names its sender, as a shared server asks.
    for (const ValueMap& written : {ChatMessage::ToChatStr("hi"), ChatMessage::ToMemberChangeChatStr("Bo", true),
                                    ChatMessage::ToBpGiftChatStr(), ChatMessage::ToLeaderTransferredChatStr("Ann")})
        EXPECT_EQ(written.ValueOr("I"), Value(PlayerData::GetAccountId_DB())) << Json::Print(written);

    // 5999 ms after the base gives 5: the part of a second is dropped, not rounded. An argument of
    // -1 stands for the current time.
    At(QVConst::BaseTime * 1000 + 5999);
    EXPECT_EQ(ChatMessage::GetTime(-1), 5);

    // The helpers stand under numbered keys. The gap at "2" is skipped and the order kept, though
    // the count "C" says 3.
    const LifeRequest life("m", {{"I", "4"}, {"C", 3}, {"T", 5}, {"1", "Ann"}, {"3", "Cy"}});
    EXPECT_EQ(life.id, "4");
    EXPECT_THAT(life.players, ElementsAre("Ann", "Cy"));
}

TEST_F(TeamRecords, TheDaysScoreCountsItsCappedActions) {
    PlayerTeamData& team = Team();
    team.TeamId = 5;
    team.PassLvCount = 15;
    team.ChatMsgCount = 1;
    // 2 to start with, 2 for each level passed and 3 for each message. Fifteen levels would make
    // 30 but are capped at 20, so 2 + 20 + 3 = 25.
    EXPECT_EQ(team.GetTeamActivityScore(false), 25);
    team.JoinBattleCount = 1;
    team.ChatMsgCount = 7;
    // Seven messages would make 21 but are capped at 9, and the battle joined adds 10.
    EXPECT_EQ(team.GetTeamActivityScore(false), 2 + 20 + 9 + 10);

    // The score of 40 counts only while the first two arguments are equal; one day apart it is
    // worth 0.
    EXPECT_EQ(PlayerTeamData::GetChefTitleScore(20261123, 20261123, 0, 40), 40);
    EXPECT_EQ(PlayerTeamData::GetChefTitleScore(20261123, 20261124, 0, 40), 0);
}

TEST_F(TeamRecords, TheWeekTurnsOnTheLastFridayOrAfterSevenDays) {
    PlayerTeamData& team = Team();
    team.TeamId = 5;
    // The state is stamped at `counted` and changed at `now`. `weekAfter` is the week's score
    // expected then, and `newDay` whether the day's counts start again.
    struct Case {
        const char* what;
        int64_t counted;
        int64_t now;
        int weekAfter;
        bool newDay = true;
    };
    const int64_t wednesday = DateTime(2025, 6, 4, 12).Stamp();
    // The week of 30 takes in the finished day's 12 on Thursday, but drops to 0 once Friday 6 June
    // has passed. The cases share one team, and a day counted before does not begin again, so a
    // new case that expects a new day needs a later date than those above it.
    const Case cases[] = {
        {"Thursday after Wednesday adds the day", wednesday, kThursdayNoon, 30 + 12},
        {"Saturday after Thursday starts a new week", kThursdayNoon, DateTime(2025, 6, 7, 12).Stamp(), 0},
        {"seven days later, whatever the weekday", wednesday, wednesday + 7 * TimeU::kMsPerDay, 0},
        {"a clock put back, before the save began, clears and adds nothing", kThursdayNoon, wednesday, 30, false},
    };
    for (const Case& c : cases) {
        At(c.counted);
        // GetTime(-1) reads the clock, so the clock has to stand at `counted` before this line.
        team.ActivityTime = ChatMessage::GetTime(-1);
        team.TeamActivityScore = 30;
        team.TodayTeamActivityScore = 12;
        team.PassLvCount = 4;
        team.ChatMsgCount = 0;
        At(c.now);
        // The turn of the day and the week happens inside this call, before the message is added.
        // That is why the message count is 1 in every case, even where the other counts are
        // cleared.
        team.AddChatMsgCount(1);
        EXPECT_EQ(team.TeamActivityScore, c.weekAfter) << c.what;
        EXPECT_EQ(team.PassLvCount, c.newDay ? 0 : 4) << c.what;
        EXPECT_EQ(team.ChatMsgCount, 1) << c.what;
        // A new day holds only the start and this message, 2 + 3 = 5. Otherwise the four levels
        // still count for 8, which makes 13.
        EXPECT_EQ(team.TodayTeamActivityScore, c.newDay ? 5 : 2 + 8 + 3) << c.what;
    }
    // Saved at once.
    EXPECT_EQ(Json::Read<PlayerTeamData>(Prefs::GetString("kTeamData"))->ChatMsgCount, 1);
}

// The day's counts begin once for each local day: a clock turned back to a day counted before, or forward to it again,
// clears nothing, where an honest next day does.
TEST_F(TeamRecords, TheDaysCountsBeginOnceForEachDayWhateverTheClockSays) {
    PlayerTeamData& team = Team();
    team.TeamId = 5;
    const int64_t hour = TimeU::kMsPerHour, day = TimeU::kMsPerDay;
    struct Step {
        const char* what;
        int64_t now;
        int sends;
        int sentToday;
    };
    // The steps build on one another, so their order matters. Friday's count starts at 1, grows to
    // 2 back on Thursday, 3 on Friday again and 4 on Wednesday, and only Saturday, never counted
    // before, starts it anew.
    const Step steps[] = {
        {"three cards on the save's first day", kThursdayNoon, 3, 3},
        {"the honest next day begins anew", kThursdayNoon + day, 1, 1},
        {"the clock back to the day before: no new day", kThursdayNoon + 6 * hour, 1, 2},
        {"forward to the day counted again: no new day", kThursdayNoon + day + hour, 1, 3},
        {"a day before the save began: no new day", kThursdayNoon - day, 1, 4},
        {"the next day after it begins anew", kThursdayNoon + 2 * day, 1, 1},
    };
    for (const Step& step : steps) {
        At(step.now);
        team.AddSendCardCount(step.sends);
        EXPECT_EQ(team.SendCardCount, step.sentToday) << step.what;
        // Each card sent adds 5 to the day's starting 2, so four cards make 22.
        EXPECT_EQ(team.TodayTeamActivityScore, 2 + 5 * step.sentToday) << step.what;
    }
    EXPECT_EQ(Json::Read<PlayerTeamData>(Prefs::GetString("kTeamData"))->SendCardCount, 1) << "saved";
}

TEST_F(TeamRecords, LeavingDuringATreasureShutsThePlayerOutOnlyAfterAClaim) {
    PlayerTeamData& team = Team();
    team.TreasureScore = 40;
    // A mask other than 0 means that a reward was claimed. Leaving then sets the score to -1, the
    // mark that shuts the player out, while with nothing claimed it goes back to 0.
    team.TreasureRewardMask = 2;
    team.ResetTeamTreasure(true);
    EXPECT_EQ(team.TreasureScore, -1);
    EXPECT_TRUE(team.IsTeamTreasureNotAllowed());
    team.TreasureScore = 40;
    team.TreasureRewardMask = 0;
    team.ResetTeamTreasure(true);
    EXPECT_EQ(team.TreasureScore, 0);

    int heard = 0;
    ObserverMgr::addObserver("Team_FreeLives_Change", Callback<>(Unowned([&heard] { ++heard; })));
    team.SetFreeLives(team.FreeLives);
    EXPECT_EQ(heard, 1) << "also when the list is the same";
}

TEST_F(TeamRecords, TheTeamCacheKeepsTenMinutesFiftyMessagesThreeChatsAndTheHigherLevel) {
    TeamLocalData& cache = FirebaseDbMgr::teamLocalData();
    TeamData team;
    team.id = 7;
    team.members["m"] = "0_1_1_130_0_0_Ann";
    cache.SetCurTeamData(team);
    // The later copy has the lower level, as from a read that is behind. The cache keeps the 130
    // it already knew.
    team.members["m"] = "0_1_1_120_0_0_Ann";
    cache.SetCurTeamData(team);
    EXPECT_EQ(TeamMemberData("m", cache.GetCurTeamData(7, false)->members.at("m")).lv, 130);

    // A copy exactly ten minutes old still counts as fresh; one millisecond more and it does not.
    WallClock::Shift(10 * TimeU::kMsPerMinute);
    EXPECT_NE(cache.GetCurTeamData(7, false), nullptr);
    WallClock::Shift(1);
    EXPECT_EQ(cache.GetCurTeamData(7, false), nullptr);
    // With true the age is not asked, so an aged copy is still there to fall back on.
    EXPECT_NE(cache.GetCurTeamData(7, true), nullptr);

    std::vector<ChatMessage> chat(80);
    for (int id = 0; id < 80; ++id) chat[id].msgId = id + 1;
    cache.SetCurChatMsg(1, chat);
    EXPECT_EQ(cache.GetChatMsg(1, false)->size(), 50u);
    // The ids run from 1 to 80, and the latest 50 of them are 31 to 80.
    EXPECT_EQ(cache.GetChatMsg(1, false)->front().msgId, 31);
    // The clock moves a second before each chat is stored, so it is clear which one is oldest.
    // Storing the fourth pushes out chat 1; an empty chat takes a place like any other.
    for (const int teamId : {2, 3, 4}) {
        WallClock::Shift(1000);
        cache.SetCurChatMsg(teamId, {});
    }
    EXPECT_FALSE(cache.GetChatMsg(1, true)) << "the chat stored longest ago goes";
    EXPECT_TRUE(cache.GetChatMsg(2, true));

    // What a restart finds.
    const std::optional<TeamLocalData> file =
        Json::Read<TeamLocalData>(*Files::Read(Os::DataFolder() + "/teamLocalData.dat"));
    // The test asks for no save itself: the calls that filled the cache also wrote the file.
    ASSERT_TRUE(file);
    EXPECT_EQ(file->chatDict.size(), 3u);
    EXPECT_TRUE(file->teamDict.contains(7));
}

TEST_F(TeamRecords, LadderBoardsExpireAtTheMarksOfTheirWeek) {
    LadderData& ladder = PlayerData::GetLadderData();
    const int64_t weekStart = kThursdayNoon;
    // The week is known by its end, with its start seven days earlier.
    ladder.LadderEndTime = weekStart + 7 * TimeU::kMsPerDay;
    // Ten minutes into the week, 20 remain until the mark at half an hour. Three hours in, the
    // wait is four hours, the same as when no end time is set.
    EXPECT_EQ(RankLocalData::GetRankUpdateCd(weekStart + 10 * TimeU::kMsPerMinute), 20 * TimeU::kMsPerMinute);
    EXPECT_EQ(RankLocalData::GetRankUpdateCd(weekStart + 3 * TimeU::kMsPerHour), 4 * TimeU::kMsPerHour);
    ladder.LadderEndTime = 0;
    EXPECT_EQ(RankLocalData::GetRankUpdateCd(weekStart), 4 * TimeU::kMsPerHour);

    RankLocalData& ranks = FirebaseDbMgr::rankLocalData();
    // An empty board is a board that was read: it comes back as a list without rows, not as null.
    // Null means that there is none to show.
    ranks.SetGlobalLadderRank({}, false);
    EXPECT_NE(ranks.GetGlobalLadderRank(), nullptr);
    ranks.ResetLadderRankData();
    EXPECT_EQ(ranks.GetGlobalLadderRank(), nullptr);
}

TEST_F(TeamRecords, ACorruptBoardFileGivesEmptyBoards) {
    // The text breaks off inside an array, so it cannot be parsed. It has to be in place before
    // the boards are asked for below.
    Files::Write(Os::DataFolder() + "/rankLocalData.dat", "{\"userGlobalTime\": [");
    EXPECT_EQ(FirebaseDbMgr::rankLocalData().GetGlobalUserRank(), nullptr);
    EXPECT_EQ(FirebaseDbMgr::rankLocalData().userGlobalTime, 0);
}

TEST_F(TeamRecords, ABadgeIdOutsideTheColoursShowsTheEmptyBadge) {
    struct Case {
        int id;
        const char* background;
        const char* icon;
        int colour;
    };
    // Ids 1 and 17 share a background and a colour, while the icon moves on by one for every four
    // ids: 16 shows icon 4 and 17 shows icon 5. Id 104 stays at icon 25, where that step would
    // give 26. From 105 on, and below 1, the look is the empty badge: no icon, and -1 for the
    // colour.
    const Case cases[] = {{1, "BadgeBg1", "1", 4},    {16, "BadgeBg11", "4", 0},  {17, "BadgeBg1", "5", 4},
                          {100, "BadgeBg4", "25", 6}, {104, "BadgeBg8", "25", 6}, {105, "BadgeBg3", "", -1},
                          {5000, "BadgeBg3", "", -1}, {0, "BadgeBg3", "", -1},    {-1, "BadgeBg3", "", -1}};
    for (const Case& c : cases) {
        const TeamBadge::Look look = TeamBadge::LookOf(c.id);
        EXPECT_EQ(look.background, c.background) << c.id;
        EXPECT_EQ(look.icon, c.icon) << c.id;
        EXPECT_EQ(look.colour, c.colour) << c.id;
    }
}

TEST_F(TeamRecords, AChatMessageSaysHowLongAgoItWasWritten) {
    // Ages are in milliseconds. Exactly 0 reads as one second, while 999 ms is cut down to 0.
    EXPECT_EQ(TeamText::AgeText(0), "1sec ago");
    EXPECT_EQ(TeamText::AgeText(999), "0sec ago");
    EXPECT_EQ(TeamText::AgeText(60'000), "1min 0sec ago");
    // This is 1 h 2 min 3 s. From an hour on the seconds are left out, and from a day on the
    // minutes too.
    EXPECT_EQ(TeamText::AgeText(3'723'000), "1h 2min ago");
    EXPECT_EQ(TeamText::AgeText(86'400'000), "1 d 0 h ago");
}

TEST_F(TeamRecords, ALeaderAwayForMoreThan42DaysPassesToTheSameMemberOnEveryDevice) {
    // With a fraction left in, the leader's text would lose it and the leader would seem away up
    // to 999 ms longer, past the limit that the first check stands exactly on.
    const int64_t now = TimeU::Now() / 1000 * 1000; // the activity texts hold whole seconds
    const auto activity = [](int64_t at, int today) {
        return std::to_string(ChatMessage::GetTime(at)) + "_0_" + std::to_string(today);
    };
    TeamData team;
    std::map<std::string, TeamMemberData> members;
    // The member goes into the map that is handed over as already read, the activity into the
    // team's own texts. The two meet by id.
    const auto add = [&](const std::string& id, TeamRole role, int lv, int key, const std::string& text) {
        TeamMemberData member;
        member.id = id;
        member.role = role;
        member.lv = lv;
        member.key = key;
        members[id] = member;
        if (!text.empty()) team.memberDatas[id] = text;
    };
    add("lead", TeamRole::Leader, 500, 0, activity(now - TeamLeaderHandOver::kLeaderAwayLimit, 2));
    // Level and keys together make both co-leaders 150 (120 + 30 and 100 + 50), so the id decides.
    // The higher activity of b-co does not help it.
    add("b-co", TeamRole::CoLeader, 120, 30, activity(now, 9));
    add("a-co", TeamRole::CoLeader, 100, 50, activity(now, 3));
    add("plain", TeamRole::None, 300, 0, activity(now, 9));
    // The highest level of all, but a score of 0 today rules this co-leader out.
    add("idle", TeamRole::CoLeader, 900, 0, activity(now, 0));
    EXPECT_EQ(TeamLeaderHandOver::ChooseSuccessor(team, members, now), "") << "away exactly 42 days";
    EXPECT_EQ(TeamLeaderHandOver::ChooseSuccessor(team, members, now + 1), "a-co")
        << "a co-leader before a member; of two equal, the smaller id; never one without activity";
    team.memberDatas.erase("lead");
    EXPECT_EQ(TeamLeaderHandOver::ChooseSuccessor(team, members, now), "a-co") << "a leader without activity is away";
}

// The team's card lists its members by level, keys, role (member, leader, co-leader) and name; names are ordered
// alike on every device, whatever the case of their letters.
TEST_F(TeamRecords, TheCardOrdersEqualMembersByRoleThenByName) {
    const auto member = [](const std::string& name, TeamRole role, int lv = 90, int key = 3) {
        TeamMemberData entry;
        entry.name = name;
        entry.role = role;
        entry.lv = lv;
        entry.key = key;
        return entry;
    };
    // Ann leads by level despite having no keys, and Zed by one more key. The others are equal in
    // both, so role and name decide; "bob" goes before "Bob" although it is listed after it.
    std::vector<TeamMemberData> members = {member("Cole", TeamRole::CoLeader),  member("Bob", TeamRole::None),
                                           member("Lea", TeamRole::Leader),     member("bob", TeamRole::None),
                                           member("amy", TeamRole::None),       member("Zed", TeamRole::None, 90, 4),
                                           member("Ann", TeamRole::None, 91, 0)};
    TeamInfoAlert::SortMembers(members);
    std::vector<std::string> names;
    for (const TeamMemberData& entry : members) names.push_back(entry.name);
    EXPECT_THAT(names, ElementsAre("Ann", "Zed", "amy", "bob", "Bob", "Lea", "Cole"));
}

// The marks of gifts taken and requests helped go with the cloud copy: the list keeps its latest marks, in order, and
// lets the oldest go, so that it never outgrows the copy however long the player plays.
TEST(TeamMarks, AListOfMarksKeepsItsLatestInOrder) {
    // The separator goes before each mark, even the first, so a mark can be found whole between
    // two separators.
    EXPECT_EQ(TeamText::WithMark("", "11:3"), "_11:3");
    EXPECT_EQ(TeamText::WithMark("_11:3", "12:4"), "_11:3_12:4");
    std::string marks;
    // The loop includes kKeptMarks itself, so it adds one mark more than the list keeps, and
    // exactly 7:0 has to go.
    for (size_t i = 0; i <= TeamText::kKeptMarks; ++i) marks = TeamText::WithMark(marks, "7:" + std::to_string(i));
    EXPECT_EQ(marks.find("_7:0_"), std::string::npos) << "the oldest let go";
    // The closing separator matters: without it, "_7:1" would also match 7:10.
    EXPECT_TRUE(marks.starts_with("_7:1_"));
    EXPECT_TRUE(marks.ends_with("_7:" + std::to_string(TeamText::kKeptMarks)));
    // Each mark holds one colon, so counting the colons counts the marks.
    EXPECT_EQ(std::ranges::count(marks, ':'), ptrdiff_t(TeamText::kKeptMarks));
}
