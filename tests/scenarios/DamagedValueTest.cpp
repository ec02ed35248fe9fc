// A value of the save that says no number (or no text) of its kind, or one beyond what the game reaches, comes back
// from the cloud copy: the start shows what the same save's honest start shows, and each report says so.
#include "lab/Driver.h"
#include "lab/Workers.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/os/Os.h"
#include "engine/storage/Database.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "tests/engine/core/LogLines.h"

#include <gmock/gmock.h>

#include <map>
#include <regex>

namespace damaged_values {

enum class Kind { Int, Bool, Long, Real, Text };

template <class T>
constexpr Kind KindOf() {
    if constexpr (std::is_same_v<T, int>) return Kind::Int;
    if constexpr (std::is_same_v<T, bool>) return Kind::Bool;
    if constexpr (std::is_same_v<T, int64_t>) return Kind::Long;
    if constexpr (std::is_same_v<T, float>) return Kind::Real;
    return Kind::Text;
}

// Every value of its own that the save holds, as the save's own list gives them.
const std::vector<std::pair<std::string, Kind>>& SavedValues() {
    static const std::vector<std::pair<std::string, Kind>> values = {
#define VALUE(type, Name, key, step) {key, KindOf<type>()},
#define ALWAYS VALUE
#define CUSTOM VALUE
#define WHOLE(type, Name, key, step)
#define CLOUD_ONLY(type, key)
#include "game/player/PlayerValues.inc"
    };
    return values;
}

struct Damage {
    const char* name;
    // The stored form of the damage for a value of that kind; nothing where the kind reads it for what it says.
    std::function<std::optional<SqlValue>(Kind)> of;
};

const Damage kDamages[] = {
    {"null", [](Kind) { return std::optional<SqlValue>(std::monostate()); }},
    {"text", [](Kind kind) { return kind == Kind::Text ? std::nullopt : std::optional<SqlValue>("12abc"); }},
    {"blob",
     [](Kind kind) {
         return kind == Kind::Text ? std::nullopt : std::optional<SqlValue>(std::vector<uint8_t>{0xff, 0x00, 0x7f});
     }},
    {"beyond an int", [](Kind kind) { return kind == Kind::Int ? std::optional<SqlValue>(1e300) : std::nullopt; }},
    {"beyond 64 bits", [](Kind kind) { return kind == Kind::Long ? std::optional<SqlValue>(1e300) : std::nullopt; }},
    // A count or a moment with a fraction is none that the game writes: read as its whole part, it would keep 2 coins
    // where the copy holds 2,800.
    {"a fraction",
     [](Kind kind) {
         return kind == Kind::Int || kind == Kind::Long || kind == Kind::Bool ? std::optional<SqlValue>(2.5)
                                                                              : std::nullopt;
     }},
    {"twenty digits",
     [](Kind kind) { return kind == Kind::Long ? std::optional<SqlValue>("99999999999999999999") : std::nullopt; }},
};

// The same save at level 41 with 2,800 coins, and its copy in the cloud as it stands.
void SaveWithItsCloudCopy(Driver& driver) {
    driver.SaveReturningPlayer(41);
    PlayerData::SetGoldCoin(2800);
    PlayerServer::LoadData_FromLocal();
    FirebaseMgr::InitCrashlitics();
    driver.WaitUntil("the cloud", &FirebaseMgr::IsFirestoreReady);
    FirebaseMgr::SaveToServer(PlayerServer::SocialAccountId(), PlayerServer::CopySaves(), {});
    driver.Wait(0.5f);
    Prefs::Commit();
}

void StoreInTheSave(const std::map<std::string, SqlValue>& stored) {
    Prefs::Close();
    {
        Database save(Os::DataFolder() + "/prefs.db");
        for (const auto& [key, value] : stored) save.Run("UPDATE prefs SET value = ? WHERE key = ?", {value, key});
    }
    Prefs::Open(Os::DataFolder());
}

// What the player has after the start: every value and record of the save as the game holds it, and what home shows.
std::map<std::string, std::string> PlayerState() {
    std::map<std::string, std::string> state;
    for (const auto& [key, value] : PlayerServer::CopySaves())
        // Each start's save has an account of its own.
        if (key != "kDataSaveTime" && key != "kRestOfSave" && key != "kAccountId" && key != "kShowPlayerId")
            state[key] = value.IsText() ? value.AsText() : Json::Print(value);
    state["coins"] = std::to_string(PlayerData::GoldCoin());
    state["coin bar"] = std::to_string(GameMgr::currShowGoldCoinValue);
    state["lives"] = std::to_string(PlayerData::LifeCount());
    state["level"] = std::to_string(PlayerData::MaxUnlockLevelId());
    return state;
}

// Two texts alike but for moments of the clock a second apart at most: the start that takes a value back from the
// copy waits a frame or two longer for it.
bool AlikeButForTheClock(const std::string& a, const std::string& b) {
    static const std::regex moment("[0-9]{13}");
    const auto moments = [](const std::string& text) {
        std::vector<int64_t> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), moment); it != std::sregex_iterator(); ++it)
            found.push_back(std::stoll(it->str()));
        return found;
    };
    if (std::regex_replace(a, moment, "#") != std::regex_replace(b, moment, "#")) return false;
    const std::vector<int64_t> inA = moments(a), inB = moments(b);
    for (size_t i = 0; i < inA.size(); ++i)
        if (std::abs(inA[i] - inB[i]) > 1000) return false;
    return true;
}

std::vector<std::string> Differences(const std::map<std::string, std::string>& control,
                                     const std::map<std::string, std::string>& damaged) {
    std::vector<std::string> differences;
    for (const auto& [key, value] : control)
        if (const auto found = damaged.find(key);
            found == damaged.end() || !AlikeButForTheClock(found->second, value)) {
            // Where a long text parts, with a little of what leads there.
            const std::string& other = found == damaged.end() ? std::string() : found->second;
            size_t at = 0;
            while (at < value.size() && at < other.size() && value[at] == other[at]) ++at;
            const size_t from = at > 40 ? at - 40 : 0;
            differences.push_back(Format("{0}: {1}, not {2}", key, other.substr(from, 80), value.substr(from, 80)));
        }
    return differences;
}

struct Start {
    std::map<std::string, std::string> state;
    std::vector<std::string> reports;
};

// The save with its copy, damaged as `stored` says, started to home in a process of its own.
// `damage` changes the save further, once the copy is in the cloud.
Start StartDamaged(const std::map<std::string, SqlValue>& stored, const std::function<void()>& damage = {}) {
    const std::string out = Files::CreateTemporaryFolder() + "/start.json";
    const int exit = InAnotherProcess([&] {
        Driver driver;
        SaveWithItsCloudCopy(driver);
        StoreInTheSave(stored);
        if (damage) damage();
        ValueList reports;
        const Log::Listener listener([&](LogLevel, std::string_view line) {
            if (line.find("The saved k") != line.npos) reports.emplace_back(std::string(line));
        });
        driver.Launch();
        driver.WaitForHome();
        ValueMap state;
        for (const auto& [key, value] : PlayerState()) state[key] = value;
        Files::Write(out, Json::Print(ValueMap{{"state", state}, {"reports", reports}}));
    });
    EXPECT_EQ(exit, 0);
    Start start;
    const std::optional<Value> read = Json::Parse(Files::Read(out).value_or(""));
    if (!read) return start;
    for (const auto& [key, value] : read->Member("state").AsMap()) start.state[key] = value.AsText();
    for (const Value& line : read->Member("reports").AsList()) start.reports.push_back(line.AsText());
    return start;
}

}

using namespace damaged_values;

// Every value of the save damaged at once in one way: each comes back from the copy, and the start is the honest one's.
TEST(DamagedValue, EachComesBackFromTheCloudCopyAsTheHonestStartHasIt) {
    const Start control = StartDamaged({});
    ASSERT_FALSE(control.state.empty());
    for (const Damage& damage : kDamages) {
        std::map<std::string, SqlValue> stored;
        for (const auto& [key, kind] : SavedValues())
            if (const std::optional<SqlValue> form = damage.of(kind)) stored[key] = *form;
        // A record stored as null as well: it comes back from the copy as one that does not parse does.
        if (std::string_view(damage.name) == "null")
            for (const char* record : {"kItemData", "kActivityData", "kDailySignData", "kSpinData"})
                stored[record] = std::monostate();
        const Start damaged = StartDamaged(stored);
        EXPECT_THAT(Differences(control.state, damaged.state), testing::IsEmpty()) << damage.name;
        const auto reportsOf = [&](std::string_view key) {
            std::vector<std::string> of;
            for (const std::string& line : damaged.reports)
                if (line.find(Format("The saved {0} ", key)) != line.npos) of.push_back(line);
            return of;
        };
        if (damage.of(Kind::Int))
            EXPECT_THAT(reportsOf("kGoldCoin"),
                        testing::ElementsAre(testing::HasSubstr("the cloud copy gives it back: 2800")))
                << damage.name;
        // A moment of the clock, as the honest start has it.
        if (damage.of(Kind::Long))
            EXPECT_THAT(reportsOf("kFirstLoginTime"),
                        testing::ElementsAre(
                            testing::HasSubstr("the cloud copy gives it back: " + control.state.at("kFirstLoginTime"))))
                << damage.name;
    }
}

// Without a copy the game keeps what it read, says so once, and leaves the stored text until it writes a value of its
// own; a level read below the first is told as the level that home shows.
TEST(DamagedValue, WithoutACopyTheReportSaysWhatThePlayerSees) {
    Driver driver;
    driver.SaveReturningPlayer(41);
    PlayerData::SetGoldCoin(2800);
    Prefs::Commit();
    StoreInTheSave({{"kGoldCoin", std::monostate()},
                    {"kStarCount", "12abc"},
                    {"kCurrentLevelId", int64_t{0}},
                    {"kHelpsMadeCount", 2.5}});
    std::vector<std::string> reports;
    const Log::Listener listener = KeepLogLinesWith("The saved k", reports);
    driver.Launch();
    driver.WaitForHome();
    EXPECT_EQ(PlayerData::GoldCoin(), 0);
    EXPECT_THAT(reports,
                testing::UnorderedElementsAre(
                    testing::HasSubstr("The saved kGoldCoin is no number (null); the game keeps 0"),
                    testing::HasSubstr("The saved kStarCount is no number (\"12abc\"); the game keeps 0"),
                    testing::HasSubstr("The saved kHelpsMadeCount is 2.5, not a whole number; the game keeps 2"),
                    testing::HasSubstr("The saved kCurrentLevelId is 0, below 1; the game keeps 41")));
    EXPECT_FALSE(Prefs::GetText("kGoldCoin").has_value()) << "no default is saved over it";
}

// A level read below the first without a copy is the last level that the rest of the save names as reached (the
// level played last, 40, and the unlocks shown at 41), not the first: home shows level 41.
class LevelBelowTheFirst : public testing::TestWithParam<int64_t> {};

TEST_P(LevelBelowTheFirst, WithoutACopyIsTheLastTheSaveReached) {
    {
        const int64_t stored = GetParam();
        Driver driver;
        driver.SaveReturningPlayer(41);
        ASSERT_EQ(PlayerData::LastPlayLevelId(), 40);
        Prefs::Commit();
        StoreInTheSave({{"kCurrentLevelId", stored}});
        std::vector<std::string> reports;
        const Log::Listener listener = KeepLogLinesWith("The saved kCurrentLevelId", reports);
        driver.Launch();
        driver.WaitForHome();
        EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 41) << stored;
        EXPECT_THAT(reports, testing::ElementsAre(testing::HasSubstr(
                                 Format("The saved kCurrentLevelId is {0}, below 1; the game keeps 41", stored))));
    }
}

INSTANTIATE_TEST_SUITE_P(DamagedValue, LevelBelowTheFirst, testing::Values(0, -1));

// A level read below the first, with a copy at the same level: the copy gives the level back, and the rest of the save
// on the device stays (it is not taken for a copy further on).
TEST(DamagedValue, ALevelBelowTheFirstComesBackWithoutTheWholeCopy) {
    Driver driver;
    SaveWithItsCloudCopy(driver);
    PlayerData::SetStarCount(777); // since the copy
    Prefs::Commit();
    StoreInTheSave({{"kCurrentLevelId", int64_t{0}}});
    std::vector<std::string> reports;
    const Log::Listener listener = KeepLogLinesWith("The saved kCurrentLevelId", reports);
    driver.Launch();
    driver.WaitForHome();
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 41);
    EXPECT_EQ(PlayerData::StarCount(), 777);
    EXPECT_THAT(reports, testing::ElementsAre(testing::HasSubstr("is 0, below 1; the cloud copy gives it back: 41")));
}

// A member of a record that does not fit (a booster's count stored as a real past an int, as a text, or as a whole
// number past what it holds) comes back from the same member of the copy's record: the start is the honest one's, and
// the record's report says what the copy gave back.
TEST(DamagedValue, ARecordsMemberThatDoesNotFitComesBackFromTheCloudCopy) {
    const Start control = StartDamaged({});
    ASSERT_FALSE(control.state.empty());
    const std::regex firstCount(R"re("([0-9]+)":\{"itemId":[0-9]+,"itemCount":[1-9][0-9]*)re");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(control.state.at("kItemData"), found, firstCount)) << control.state.at("kItemData");
    const std::string item = found[1];
    for (const char* count : {"1e300", "\"12abc\"", "2147483648", "2.5"}) {
        const Start damaged = StartDamaged({}, [&] {
            Prefs::Close();
            Prefs::Open(Os::DataFolder());
            const std::string text = Prefs::GetString("kItemData");
            std::smatch at;
            ASSERT_TRUE(std::regex_search(
                text, at, std::regex(Format(R"re("{0}":\{"itemId":[0-9]+,"itemCount":([0-9]+))re", item))));
            Prefs::SetString("kItemData", at.prefix().str() +
                                              text.substr(at.position(0), at.position(1) - at.position(0)) + count +
                                              at.suffix().str());
            ASSERT_NE(Prefs::GetString("kItemData"), text);
            Prefs::Commit();
        });
        EXPECT_THAT(Differences(control.state, damaged.state), testing::IsEmpty()) << count;
        std::vector<std::string> reports;
        for (const std::string& line : damaged.reports)
            if (line.find("The saved kItemData ") != line.npos) reports.push_back(line);
        EXPECT_THAT(
            reports,
            testing::ElementsAre(testing::EndsWith(Format(
                "has members that did not fit, which the cloud copy gives back: itemInfoDic.{0}.itemCount", item))))
            << count;
    }
}
