// The A/B groups: a new player is drawn into one of the local tests for good, and the remote switches are applied anew
// at each launch.
#include "engine/assets/BundleProvider.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/RandomU.h"
#include "game/level/specials/HomingSpecialSelect.h"
#include "game/player/PlayerData.h"

namespace GameMgr {
namespace {

// A save whose bookkeeping is older than this loses its tests; raising the number does so again
// for existing players.
constexpr int kAbTestVersion = 3;
// The one bit that an upgrade keeps in the saved state and join words.
constexpr int kAlwaysSetBit = int(ABTestGroup::None);
constexpr int kDrawsPerTest = 100;
constexpr std::string_view kGroupedAdvertsKey = "Is_Use_KVGroup_10";

struct ABTest {
    std::string_view version; // that introduced it
    ABTestGroup mask;
};

// They share one control group, which is as large as each B side.
constexpr std::array kLocalTests{ABTest{"2.33.0", ABTestGroup::PropellerB},
                                 ABTest{"2.34.0", ABTestGroup::Test_ElementB},
                                 ABTest{"2.34.0", ABTestGroup::Test_ElementC}};
constexpr int kLocalTestCount = int(kLocalTests.size());

// Drops every test of an older bookkeeping.
void UpgradeTestBookkeeping() {
    if (PlayerData::AbTestState() < 1) PlayerData::SetAbTestState(kAlwaysSetBit);
    // A new player has no older tests to drop, so the current version is put down at once and the
    // upgrade below is passed over.
    if (isNewPlayer && PlayerData::AbTestVersion() == 0) PlayerData::SetAbTestVersion(kAbTestVersion);
    const int oldVersion = PlayerData::AbTestVersion();
    if (oldVersion >= kAbTestVersion) return;
    DebugEx::LogErrorFormat("AB测 升版本：{0} - {1}", oldVersion, kAbTestVersion);
    PlayerData::SetAbTestState(PlayerData::AbTestState() & kAlwaysSetBit);
    // Below version 2 the join word is replaced whatever it held; from 2 on it is masked, so the
    // kept bit stays only if it was set.
    PlayerData::SetAbTestJoin(oldVersion < 2 ? kAlwaysSetBit : PlayerData::AbTestJoin() & kAlwaysSetBit);
    PlayerData::SetAbTestVersion(kAbTestVersion);
}

// Of 400 draws the first 100 mean A. The test itself was picked with a chance of one in three, so
// each B side gets 1/3 of 3/4, a quarter of the new players, and the A sides of the three tests
// together make up the last quarter.
void DrawSide(ABTestGroup mask) {
    const bool isB = RandomU::randomIntOpen(kDrawsPerTest * (kLocalTestCount + 1)) >= kDrawsPerTest;
    EditorDebugJoinABTest(mask, isB);
    DebugEx::LogErrorFormat(isB ? "本地共用A测分配AB测  {0} B测" : "本地共用A测分配AB测  {0} A测", mask);
    // The A side of whichever test was drawn reports the same event, as they count as one control
    // group.
    EventMgr::RuvEvent(isB ? Format("{0}", mask) : "TestA");
    if (mask == ABTestGroup::PropellerB)
        HomingSpecialSelect::CurrentKind =
            isB ? HomingSpecialSelect::Kind::Propeller : HomingSpecialSelect::Kind::Plane;
}

// The version is noted even for returning players, but the draw needs a new player and a loaded
// save. A call before the save is in leaves the test unmarked, so that a later call can still
// draw.
void InitABTest(const ABTest& test, bool isDrawn) {
    if (AbtestInitedDic.contains(int(test.mask))) return;
    abTestVersionMap[int(test.mask)] = test.version;
    if (!isNewPlayer || !isLoadUserData) return;
    AbtestInitedDic[int(test.mask)] = true;
    if (isDrawn) {
        DrawSide(test.mask);
    } else {
        // A test that was not drawn is cleared from both words, so the player counts neither as A
        // nor as B in it.
        RemoveABTest(test.mask);
        DebugEx::LogErrorFormat("本地分配AB测  {0} 不加入", test.mask);
    }
    DebugEx::LogErrorFormat("Add {0} player ABTest:{1} Join:{2} AB:{3} group:{4}", "new", test.mask,
                            IsJoinInABTest(test.mask), IsInABTest(test.mask) ? "B" : "A", PlayerData::AbTestState());
}

// An empty value takes the player out of the test. Otherwise just the exact text "true" gives B,
// and other text gives A.
void ApplyRemoteABTest(ABTestGroup mask, std::string_view testValue, bool isUseCatch) {
    if (testValue.empty()) {
        RemoveABTest(mask);
        return DebugEx::LogErrorFormat(isUseCatch ? "远程-缓存 AB测  {0} 不存在" : "远程-非缓存 AB测  {0} 不存在",
                                       mask);
    }
    const bool isB = testValue == "true";
    EditorDebugJoinABTest(mask, isB);
    DebugEx::LogErrorFormat(isB ? "远程分配AB测  {0} B组 是否使用缓存值：{1}"
                                : "远程分配AB测  {0} A组 是否使用缓存值：{1}",
                            mask, isUseCatch);
}

// "NewFriendTask" becomes "NewFriendTaskB" or "NewFriendTaskC"; players on neither side read the
// plain table.
std::string ElementTestVariant(std::string table) {
    if (IsInABTest(ABTestGroup::Test_ElementB)) return table + "B";
    return IsInABTest(ABTestGroup::Test_ElementC) ? table + "C" : table;
}

}

// Two saved words describe a test: the join word says whether the player takes part, the state
// word whether on side B. Side A is thus a set join bit with a clear state bit.
bool IsJoinInABTest(ABTestGroup group) { return (int(group) & PlayerData::AbTestJoin()) != 0; }
void JoinInABTest(ABTestGroup mask) { PlayerData::SetAbTestJoin(PlayerData::AbTestJoin() | int(mask)); }
void SetABTestB(ABTestGroup mask) { PlayerData::SetAbTestState(PlayerData::AbTestState() | int(mask)); }
void SetABTestA(ABTestGroup mask) { PlayerData::SetAbTestState(PlayerData::AbTestState() & ~int(mask)); }

void RemoveABTest(ABTestGroup mask) {
    PlayerData::SetAbTestJoin(PlayerData::AbTestJoin() & ~int(mask));
    SetABTestA(mask);
}

// The common way into a test, for the local draw and the remote switches alike. Joining and
// choosing the side go together, so an earlier side is overwritten.
void EditorDebugJoinABTest(ABTestGroup mask, bool isB) {
    JoinInABTest(mask);
    isB ? SetABTestB(mask) : SetABTestA(mask);
}

std::string GetNewFriendTaskConfigName() { return ElementTestVariant("NewFriendTask"); }
std::string GetElementGuidanceConfigName() { return ElementTestVariant("ElementalGuidance"); }

void InitABTestGroups() {
    if (isLoadUserData) {
        ReadRemoteValues();
        // This must come before the draw, since it would wipe the bits that the draw sets.
        UpgradeTestBookkeeping();
    }
    // One draw picks one test for the whole loop: of 0 to 299, 250 gives index 2.
    const int drawn = RandomU::randomIntOpen(kDrawsPerTest * kLocalTestCount) / kDrawsPerTest;
    for (int index = 0; index < kLocalTestCount; ++index) InitABTest(kLocalTests[index], index == drawn);
}

void InitRemotwABTestGroup() {
    // Until a fetch has succeeded, the value kept by ABTestGroups_OnRemote in an earlier run
    // decides.
    const bool isUseCatch = !FirebaseMgr::IsRemoteCfgFetched();
    ApplyRemoteABTest(ABTestGroup::Is_Use_KVGroup_10,
                      isUseCatch ? PrefsU::GetString(kGroupedAdvertsKey)
                                 : FirebaseMgr::GetRemoteValue(kGroupedAdvertsKey).value_or(""),
                      isUseCatch);

    // Has no cached fallback: unless the configuration is activated, the value stays empty and the
    // player leaves this test.
    std::optional<std::string> cachedBundles;
    if (FirebaseMgr::IsRemoteCfgActivated())
        cachedBundles = FirebaseMgr::GetRemoteValue("Is_Use_CachedBundleFiles", true);
    ApplyRemoteABTest(ABTestGroup::Is_Use_CachedBundleFiles, cachedBundles.value_or(""), false);
    BundleProvider::ConfigureCdnFallback(std::string(BundleProvider::PrimaryBase()),
                                         std::string(BundleProvider::AlternateBase()));
    // Read after the switch was applied, or it would follow the group saved by an earlier run.
    BundleProvider::UseCachedBundleFiles = IsInABTest(ABTestGroup::Is_Use_CachedBundleFiles);
}

// Keeps the fetched value for a launch that starts before its own fetch is done; the group of this
// run is not changed. A value no longer set remotely is deleted, so that an old one does not live
// on.
void ABTestGroups_OnRemote() {
    if (!FirebaseMgr::IsReady()) return;
    const std::optional<std::string> value = FirebaseMgr::GetRemoteValue(kGroupedAdvertsKey);
    value ? PrefsU::SetString(kGroupedAdvertsKey, *value) : PrefsU::DeleteKey(kGroupedAdvertsKey);
    PrefsU::Save();
}

}
