/*
 * Decides whether the mediation runs, builds its floor tables and owns the two request chains. A
 * table comes from the fetched remote value if that yields at least one floor, and otherwise from
 * the arrays here. A chain takes its own floors once, when it is made, but receives the native
 * floors as a function to call. The counts behind the native preference are kept in preferences
 * and so outlast the run.
 */
#include "game/ads/kv/KVGroupHelper.h"

#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/os/Os.h"
#include "engine/storage/Prefs.h"
#include "game/core/DebugEx.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/player/PlayerData.h"

namespace {

// Position gives a group its number, so inserting a floor renumbers the groups after it.
constexpr double kVideoFloors[] = {400, 350, 300, 260, 220, 180, 160, 140, 120, 100, 80, 70, 60,  55, 50, 45, 40, 35,
                                   30,  25,  20,  17,  15,  12,  11,  9,   8,   7,   6,  5,  4.5, 4,  3,  2,  1};
constexpr double kNativeFloors[] = {280, 263, 245, 228, 210, 193, 175, 158, 140, 126, 112, 102, 91,
                                    81,  70,  63,  56,  49,  42,  35,  30,  25,  21,  18,  15,  13,
                                    11,  9,   8,   7,   6,   5,   4,   3,   2,   1.5, 1};
constexpr int kNativePriorityEndLevel = 21;

struct KindSettings {
    const char* remoteKey;
    const char* groupPrefix;
    const char* priorityCountKey;
    int priorityLimit;
};

const KindSettings& SettingsOf(KVAdKind kind) {
    // Indexed by int(kind), so the rows must follow the order of KVAdKind.
    static constexpr KindSettings kSettings[] = {
        {"Remote_RV_KVGroup_Json", "RVGroup", "KVGroup_NativeRVPriorityPlayTimes", 2},
        {"Remote_Int_KVGroup_Json", "INTGroup", "KVGroup_NativeIntPriorityPlayTimes", 5},
    };
    return kSettings[int(kind)];
}

// Empty until first use. RecreateChains replaces both, after which a reference obtained earlier
// from Chain no longer holds.
std::unique_ptr<KVRequestChain> requestChains[2];

std::optional<RemoteValue> FetchedRemoteValue(std::string_view key) {
    // A value not fetched yet and a value that doesn't exist look the same to the callers, which
    // then use their defaults.
    return FirebaseMgr::IsReady() && FirebaseMgr::IsRemoteCfgFetched() ? FirebaseMgr::FindRemoteValue(key)
                                                                       : std::nullopt;
}

KVFloorTable NumberedFloors(std::string_view prefix, std::span<const double> floors) {
    ValueMap groups;
    // The name is formed before the subscript inserts it, so the first floor gets number 1.
    // Printing to JSON lets the built-in floors pass through the same parsing and sorting as
    // remote ones.
    for (const double floor : floors) groups[Format("{0}{1}", prefix, groups.size() + 1)] = FormatNumber(floor);
    return KVFloorTable(Json::Print(groups));
}

KVFloorTable CreateFloorTable(std::string_view remoteKey, KVFloorTable fallback) {
    const std::optional<RemoteValue> remote = FetchedRemoteValue(remoteKey);
    if (!remote || remote->text.empty()) return fallback;
    KVFloorTable table(remote->text);
    // Bad members alone don't reject a remote table; it is dropped only if no usable floor
    // remains.
    if (!table.GetSorted().empty()) return table;
    DebugEx::LogErrorFormat("[KVGroup] 有远端底价表，但无效，回退内置 key={0}", remoteKey);
    return fallback;
}

// Only an explicit "false" turns it off.
bool ReadEnabledSwitch(std::string_view key) {
    const std::optional<RemoteValue> remote = FetchedRemoteValue(key);
    if (!remote) return true;
    const std::optional<bool> isOn = remote->AsBool();
    if (!isOn) DebugEx::LogErrorFormat("[KVGroup] 读取开关 {0} 失败，按开启处理：{1}", key, remote->text);
    return isOn.value_or(true);
}

int64_t NowMs() { return int64_t(Time::RealNow() * 1000); }

}

namespace KVGroupHelper {

bool IsEnabled() {
    // The tests stop at the first false, so the remote switch is read, and a malformed one logged,
    // only for players who pass the others.
    return QVConst::enableAdmobNative && !GameMgr::IsRussia && GameMgr::IsInABTest(ABTestGroup::Is_Use_KVGroup_10) &&
           ReadEnabledSwitch("Remote_KVGroup_4_Enable");
}

KVAdTier Tier() { return KVMemoryTier::FromMb(Os::Device().memoryMb); }

KVRequestChain& Chain(KVAdKind kind) {
    // Asking for either kind builds both.
    if (!requestChains[int(kind)]) RecreateChains();
    return *requestChains[int(kind)];
}

void RecreateChains() {
    for (const KVAdKind kind : {KVAdKind::RV, KVAdKind::Int}) {
        KVFloorTable floors = CreateFloorTable(SettingsOf(kind).remoteKey, BuiltInFloorTable(kind));
        // The final false leaves the second lane off, so these chains use BGroupKv1 windows
        // whatever the tier.
        requestChains[int(kind)] =
            std::make_unique<KVRequestChain>(std::move(floors), &GetNativeFloorTable, &NowMs, kind, false);
    }
}

void RecreateChainsForDebug() {
    // Replacing a busy chain would lose the state of the round it is in.
    if (Chain(KVAdKind::RV).IsBusy() || Chain(KVAdKind::Int).IsBusy())
        return DebugEx::LogError("[KVGroup] Chain busy，拒绝调试重建");
    RecreateChains();
}

KVFloorTable BuiltInFloorTable(KVAdKind kind) { return NumberedFloors(SettingsOf(kind).groupPrefix, kVideoFloors); }

KVFloorTable GetNativeFloorTable() {
    return CreateFloorTable("Remote_Native_KVGroup_Json", NumberedFloors("NativeGroup", kNativeFloors));
}

// Holds while the highest unlocked level is below 21 and the plays counted are below the kind's
// limit: 2 for rewarded adverts, 5 for interstitials.
bool ShouldPrioritizeNative(KVAdKind kind) {
    const KindSettings& settings = SettingsOf(kind);
    return PlayerData::MaxUnlockLevelId() < kNativePriorityEndLevel &&
           Prefs::GetInt(settings.priorityCountKey) < settings.priorityLimit;
}

void RecordNativePriorityPlay(KVAdKind kind) {
    const KindSettings& settings = SettingsOf(kind);
    const int count = Prefs::GetInt(settings.priorityCountKey);
    // The count stops at the limit, after which preferences are no longer written.
    if (count < settings.priorityLimit) Prefs::SetInt(settings.priorityCountKey, count + 1);
}

}
