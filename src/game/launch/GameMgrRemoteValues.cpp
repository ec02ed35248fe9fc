// The values that the remote configuration may set, and the rules that go by the player's country.
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"

namespace GameMgr {
namespace {

constexpr int kCountryUS = 3;
constexpr int kCountryIndia = 4;
constexpr int kCountryBrazil = 5;
// A remote cup version below 5 is taken as 3, so 4 gives 3, while 5 and above are used as they
// are.
constexpr int kNewestCupData = 5;
constexpr int kOldCupData = 3;

// Nothing for a value that is absent, or malformed; the log names the latter.
template <class T>
std::optional<T> FetchedAs(std::string_view key, std::optional<T> (RemoteValue::*read)() const) {
    const auto value = FirebaseMgr::IsRemoteCfgFetched() ? FirebaseMgr::FindRemoteValue(key) : std::nullopt;
    return value ? (*value.*read)() : std::nullopt;
}

std::optional<int> RemoteInt(std::string_view key) { return FetchedAs(key, &RemoteValue::AsInteger); }

// The variable's present value is its default: an absent or malformed remote value leaves it
// untouched.
void ReadRemote(std::string_view key, int& value) { value = RemoteInt(key).value_or(value); }

void ReadRemote(std::string_view key, bool& value) { value = FetchedAs(key, &RemoteValue::AsBool).value_or(value); }

// It changes at most once a week, by a clock that the player cannot set.
void ReadCountryCode() {
    const std::optional<int> code = RemoteInt("QVCountryCode");
    // An unchanged code returns before the save time is written, so it does not use up the week's
    // change.
    if (!code || *code == PlayerData::RemoteCountryCode()) return;
    // In release mode a change waits until the server's time is known; other modes go on without
    // it.
    if (DebugMgr::IsReleaseMode() && TimeU::ServerTimeTicks <= 0) return;
    // A change saved since this week's start blocks another until the next week begins.
    if (PlayerData::RemoteCountryCodeSaveTime() >= TimeU::GetWeekStartTime(TimeU::kTurnHour)) return;
    PlayerData::SetRemoteCountryCode(*code);
    PlayerData::SetRemoteCountryCodeSaveTime(TimeU::Now());
}

// "<key>_2" gives all three in minutes; the plain key, from before there were three, gives the last in seconds.
void ReadRankIntervals(const std::string& key, int& top, int& middle, int& rest) {
    // "5_10_30" gives 300, 600 and 1800 seconds. Once the "_2" key is present the plain key is not
    // looked at, even if the text is unusable: with fewer than three parts nothing changes, and a
    // part that is not a number leaves just its own interval as it was.
    const std::optional<std::string> text = FetchedRemoteValue(key + "_2");
    if (!text) return ReadRemote(key, rest);
    const std::vector<std::string> parts = Strings::Split(*text, '_');
    const std::array intervals{&top, &middle, &rest};
    if (parts.size() < intervals.size()) return;
    for (size_t i = 0; i < intervals.size(); ++i) {
        if (const std::optional<int> minutes = Strings::ParseInt(parts[i])) *intervals[i] = *minutes * 60;
    }
}

void ReadOnlineSettings() {
    using namespace FirebaseDbMgr;
    // Once a fetch has turned listening on, it stays on for the run.
    if (FetchedRemoteValue("IsRankDataListen") == "true") isOpenListen = true;
    // The variables run against their numbers: the top interval goes to the one ending in 3, the
    // last to the one ending in 1.
    ReadRankIntervals("UpdateRankDataCd", updateCd_3, updateCd_2, updateCd_1);
    ReadRankIntervals("UpdateRankDataCd2", updateCd2_3, updateCd2_2, updateCd2_1);
    if (const auto version = RemoteInt("CupDataVersion_New2"))
        CupDataVersion = *version < kNewestCupData ? kOldCupData : *version;
    ReadRemote("UpdateTeamDataCd", updateTeamDataCd);
    ReadRemote("UpdateTeamChatCd", updateTeamChatCd);
    ReadRemote("UpdateCurTeamDataCd", updateCurTeamDataCd);
    ReadRemote("UpdateUserDataCd", updateUserDataCd);
    ReadRemote("UpdateLeaderboardCd", updateRankCd);
    ReadRemote("UpdateTeamRecommendationCd", updateTeamRecommendationCd);
    ReadRemote("UpdateTeamRequestCd", updateTeamRequestCd);
    ReadRemote("UpdateUserApplyCd", updateUserApplyCd);
    ReadRemote("CloseTeamChat", isCloseTeamChat);
    ReadRemote("OpenChatRealTime", isRealTimeChat);
    ReadRemote("OpenCupViewProfile", isOpenCupViewProfile);
    if (const auto threshold = FetchedAs("ADValueThreshold_D7", &RemoteValue::AsDouble)) {
        ADValueThreshold_D7 = *threshold;
        DebugEx::LogErrorFormat("读取到ADValueThreshold_D7:{0}", *threshold);
    }
}

// "<type>:<version>_<n>|<version>_<n>;<type>:..."
void ReadClosedEvents() {
    const std::optional<std::string> text = FetchedRemoteValue("ForceCloseActivity");
    if (!text) return;
    // A present value replaces the whole map, so an event no longer listed is dropped; an absent
    // one returns above and leaves the map alone.
    ActivityMgr::forceCloseActivitys.clear();
    for (const std::string& entry : Strings::Split(*text, ';')) {
        const std::vector<std::string> halves = Strings::Split(entry, ':');
        const std::optional<int> type = Strings::ParseInt(halves[0]);
        if (!type || halves.size() < 2) continue;
        for (const std::string& item : Strings::Split(halves[1], '|')) {
            const std::vector<std::string> parts = Strings::Split(item, '_');
            if (parts.size() < 2 || parts[0] != Os::AppVersion()) continue;
            if (const auto number = Strings::ParseInt(parts[1]))
                ActivityMgr::forceCloseActivitys[ActivityType{*type}] = *number;
        }
    }
}

}

// The plain-text counterpart of the typed reads: nothing until a fetch has succeeded, so callers
// keep their defaults.
std::optional<std::string> FetchedRemoteValue(std::string_view key) {
    return FirebaseMgr::IsRemoteCfgFetched() ? FirebaseMgr::GetRemoteValue(key) : std::nullopt;
}

void ReadRemoteValues() {
    // Comes first, because IsUS below goes by the code it may save.
    ReadCountryCode();
    ReadOnlineSettings();
    ReadClosedEvents();
    const int country = PlayerData::RemoteCountryCode();
    // A saved code decides alone: 4 gives false even on a US device. Code 0 means none is known,
    // and then the device must have both English and the US region.
    IsUS = country != 0 ? country == kCountryUS : Os::Device().LanguageCode() == "en" && Os::Device().Region() == "US";
}

// Before the save is loaded the country counts as unknown, so the answer can differ from a later
// one. Codes 4 and 5 are group A; without a code, Hindi in whatever region or a device region of
// IN or BR is.
bool IsBpBuyGroupA() {
    const int country = isLoadUserData ? PlayerData::RemoteCountryCode() : 0;
    const DeviceFacts& device = Os::Device();
    const bool isA = country > 0 ? IsAnyOf(country, kCountryIndia, kCountryBrazil)
                                 : device.LanguageCode() == "hi" || IsAnyOf(device.Region(), "IN", "BR");
    DebugEx::LogError(isA ? "BP最后购买 A组" : "BP最后购买 B组");
    return isA;
}

}
