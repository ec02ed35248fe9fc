// The console's switches of the adverts, the A/B tests and the difficulty.
#include "game/debug/DebugInterface.h"

#include "engine/assets/BundleProvider.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/storage/Prefs.h"
#include "game/ads/ADMgr.h"
#include "game/ads/channels/AdmobHelper.h"
#include "game/ads/kv/KVAdDebugOverride.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/debug/DebugActionsU.h"
#include "game/level/difficulty/AbilityScoreMgr.h"
#include "game/level/difficulty/DynamicDifficultyMgr.h"
#include "game/level/specials/HomingSpecialSelect.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/ui/messages/TipMgr.h"
#include "game/ui/windows/UIMgr.h"

#include <cmath>
#include <limits>

namespace {

using namespace DebugActionsU;

using KVAdDebugOverride::Target;

// Compares with a tolerance of one millionth of the larger magnitude, so a value that went through
// float still matches: 0.1 held as a float is off by about 1.5e-9, well under the 1e-7 allowed.
// The tiny floor matters at zero: with both values 0 the scaled tolerance is 0 too, and the strict
// less-than would reject equal numbers without it.
bool Near(double a, double b) {
    const double scale = std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) < std::max(scale * 1e-6, double(std::numeric_limits<float>::denorm_min()) * 8);
}

// A field that must hold a whole number of 0 or more. Answers the message to show.
std::string SetCount(std::string_view text, void (*set)(const int&), std::string_view what, std::string_view failed,
                     std::string_view negative, std::string_view done) {
    // Trimming comes before the empty check, so a field of blanks counts as left alone: the setter
    // is not called and the empty answer tells the caller there is nothing to show.
    text = Strings::Trim(text);
    if (text.empty()) return {};
    // Text that does not parse and a negative number get different messages, and both return
    // before the setter, so the stored value stays as it was. "0" passes, "-3" gets the negative
    // message and "abc" the failed one.
    const std::optional<int> value = Strings::ParseInt(text);
    if (!value) return std::string(what) + std::string(failed);
    if (*value < 0) return std::string(what) + std::string(negative);
    set(*value);
    return std::string(what) + std::string(done);
}

// Makes an own string of the field. As a temporary in the caller's expression it lives until
// SetCount has returned, which keeps the view SetCount takes valid.
std::string Typed(const DebugArguments& texts, size_t index) { return std::string(FieldOf(texts, index)); }

// Any scheme other than 1 maps to the second key, and CycleRemoteScheme picks its function by the
// same test, so key and function stay paired.
const char* RemoteSwitchKey(int scheme) {
    return scheme == 1 ? "RemoteDynamicDifficulty1Open" : "RemoteDynamicDifficulty2Open";
}

// Absent, then on, then off, then absent again.
void CycleRemoteScheme(int scheme) {
    const char* key = RemoteSwitchKey(scheme);
    auto apply = scheme == 1 ? &DynamicDifficultyMgr::DebugRemoteDynamicDifficulty1Open
                             : &DynamicDifficultyMgr::DebugRemoteDynamicDifficulty2Open;
    // Presence is tested before the value because the key has three states: absent, above 0 and 0.
    // Each branch changes the stored key and then tells the manager the same state: the first
    // argument says whether the key exists, the second whether it is on.
    if (!PrefsU::HasKey(key)) {
        PrefsU::SetInt(key, 1);
        apply(true, true);
    } else if (PrefsU::GetInt(key) >= 1) {
        PrefsU::SetInt(key, 0);
        apply(true, false);
    } else {
        PrefsU::DeleteKey(key);
        apply(false, false);
    }
}

std::string RemoteSchemeName(int scheme) {
    const char* key = RemoteSwitchKey(scheme);
    const std::string title = Format("动态难度{0}远程控制：", scheme);
    // An absent key has its own label, so "no remote control set" is not mistaken for a stored 0,
    // which reads as off.
    if (!PrefsU::HasKey(key)) return title + "无";
    return title + (PrefsU::GetInt(key) > 0 ? "开" : "关");
}

// The suffix marks the level in force, so of the five level buttons the current one stands out.
std::string AbilityName(AbilityLevel level) {
    return std::string(EnumName(level)) + (AbilityScoreMgr::GetAbiityLevel() == level ? " 当前" : "");
}

}

// ---- Adverts

void DebugInterface::OpenAdInspector() {
    // Until AdMob is ready this shows a tip and stops without logging. After that the fixed error
    // below goes to both the log and a tip.
    if (!AdmobHelper::Instance().IsReady()) return UIMgr::Instance()->ShowTip("AdMob SDK 尚未初始化完成，请稍后重试");
    // The house network that stands in for the advert networks offers no inspector of its own.
    const std::string error = "the house adverts have no inspector";
    DebugEx::LogError("打开 Ad Inspector 失败：" + error);
    UIMgr::Instance()->ShowTip("打开 Ad Inspector 失败：" + error);
}

void DebugInterface::AdmobSingleAdDebug() {
    // The flag counts as on just when dev mode is on as well, and the label applies the same test.
    // The new value is the opposite of that combined state, so a press outside dev mode stores
    // true.
    DebugSetting::SetDebugAdmobSindleAd(!(DebugMgr::IsDevMode() && DebugSetting::DebugAdmobSindleAd()));
}

std::string DebugInterface::GetNameElementAdmobSingleAdDebug() const {
    return DebugMgr::IsDevMode() && DebugSetting::DebugAdmobSindleAd() ? "已开启" : "已关闭";
}

// The comparison gives the new value directly: a stored 1 becomes 0, and 0 or less becomes 1.
void DebugInterface::NativeAdDebug() { PrefsU::SetInt("AdmobNativeTest", PrefsU::GetInt("AdmobNativeTest") <= 0); }

std::string DebugInterface::GetNameNativeAdDebug() const {
    return PrefsU::GetInt("AdmobNativeTest") > 0 ? "测试Native广告\n已开启" : "测试Native广告\n已关闭";
}

void DebugInterface::OnlyNativeAdDebug() { GameMgr::IsOnlyNativeAdDevice = !GameMgr::IsOnlyNativeAdDevice; }

std::string DebugInterface::GetNameOnlyNativeAdDebug() const {
    return GameMgr::IsOnlyNativeAdDevice ? "只播Native广告\n已开启" : "只播Native广告\n已关闭";
}

void DebugInterface::ResetInAd() {
    PlayerData::SetDailyIntAdCount(0);
    PlayerData::SetDailyIntReplaceAdCount(0);
}

void DebugInterface::MarkRussia() {
    // The local flag is flipped first and the remote flag then copies the new value, so the two
    // agree afterwards even if they differed before: local false with remote true ends as both
    // true. In the other order the remote flag would get the old value.
    PlayerData::SetIsLocalRussia(!PlayerData::IsLocalRussia());
    PlayerData::SetIsRemoteRussia(PlayerData::IsLocalRussia());
}

// The toggle, the label and the price field of each button pass the same Target, which is what
// ties the three together; keep them matched when adding one.
void DebugInterface::KvDebug_ToggleRvNative() { KVAdDebugOverride::Toggle(Target::RvNative); }
void DebugInterface::KvDebug_ToggleIntNative() { KVAdDebugOverride::Toggle(Target::IntNative); }
void DebugInterface::KvDebug_ToggleRvKv() { KVAdDebugOverride::Toggle(Target::RvKv); }
void DebugInterface::KvDebug_ToggleIntKv() { KVAdDebugOverride::Toggle(Target::IntKv); }
std::string DebugInterface::KvDebug_NameRvNative() const { return KVAdDebugOverride::GetButtonLabel(Target::RvNative); }
std::string DebugInterface::KvDebug_NameIntNative() const {
    return KVAdDebugOverride::GetButtonLabel(Target::IntNative);
}
std::string DebugInterface::KvDebug_NameRvKv() const { return KVAdDebugOverride::GetButtonLabel(Target::RvKv); }
std::string DebugInterface::KvDebug_NameIntKv() const { return KVAdDebugOverride::GetButtonLabel(Target::IntKv); }
// The text is handed on unparsed and no notice is raised here, whatever the outcome.
void DebugInterface::KvDebug_SetRvNativeUsd(const std::string& text) {
    KVAdDebugOverride::TrySetUsdFromString(Target::RvNative, text);
}
void DebugInterface::KvDebug_SetIntNativeUsd(const std::string& text) {
    KVAdDebugOverride::TrySetUsdFromString(Target::IntNative, text);
}
void DebugInterface::KvDebug_SetRvKvUsd(const std::string& text) {
    KVAdDebugOverride::TrySetUsdFromString(Target::RvKv, text);
}
void DebugInterface::KvDebug_SetIntKvUsd(const std::string& text) {
    KVAdDebugOverride::TrySetUsdFromString(Target::IntKv, text);
}

// ---- A/B tests: not taking part, then side A, then side B, then out again

void DebugInterface::DebugABTest(int mask) {
    // Each test owns one bit in two words: join says whether the player takes part, state says
    // which side. With mask 4, presses take (join, state) from (0, 0) to (4, 0), (4, 4) and back
    // to (0, 0). Bits of other tests are kept. The mask should hold a single bit, since any
    // overlap counts as joined.
    const int join = PlayerData::AbTestJoin(), state = PlayerData::AbTestState();
    if (!(join & mask)) {
        PlayerData::SetAbTestJoin(join | mask);
        // Clears a side bit that may be left over, so joining starts on side A; otherwise the
        // first press could land on side B.
        PlayerData::SetAbTestState(state & ~mask);
    } else if (!(state & mask)) {
        PlayerData::SetAbTestState(state | mask);
    } else {
        PlayerData::SetAbTestJoin(join & ~mask);
        PlayerData::SetAbTestState(state & ~mask);
    }
}

std::string DebugInterface::GetGetDebugABTestName(int mask) const {
    std::string name;
    // Tests without a title of their own fall back to the name of the enum value.
    switch (ABTestGroup(mask)) {
    case ABTestGroup::PropellerB: name = "螺旋桨 AB测"; break;
    case ABTestGroup::Is_Use_CachedBundleFiles: name = "远程 Bundle 缓存直读"; break;
    case ABTestGroup::Test_ElementB: name = "关卡元素B测"; break;
    case ABTestGroup::Test_ElementC: name = "关卡元素C测"; break;
    case ABTestGroup::Is_Use_KVGroup_10: name = "RV KV分层10"; break;
    default: name = std::string(EnumName(ABTestGroup(mask)));
    }
    // Taking part is checked first, because the side bit means nothing for a player outside the
    // test.
    if (!(PlayerData::AbTestJoin() & mask)) return name + "\n未参加";
    return name + ((PlayerData::AbTestState() & mask) ? "\nB测" : "\nA测");
}

void DebugInterface::DebugABTest5() {
    constexpr int mask = int(ABTestGroup::Is_Use_KVGroup_10);
    DebugABTest(mask);
    // The channels are rebuilt after the test has moved on, so the rebuild runs with the new group
    // in place. Without an advert manager, or before it is initialised, the step is skipped and
    // just the stored values change.
    if (const auto ads = ADMgr::Instance(); ads && ads->IsInited()) ads->DebugSafeRebuildAdChannels();
    // Both words are read again here because DebugABTest has just changed them. Side B is stored
    // as "true" and side A as "false", while not taking part has a value distinct from both.
    const bool joined = PlayerData::AbTestJoin() & mask;
    Prefs::SetString("Is_Use_KVGroup_10", !joined ? "" : (PlayerData::AbTestState() & mask) ? "true" : "false");
}

std::string DebugInterface::GetDebugABTest5Name() const {
    return GetGetDebugABTestName(int(ABTestGroup::Is_Use_KVGroup_10));
}

void DebugInterface::ADValueThreshold_D7Test() {
    // A reference, so the assignment changes the threshold held by FirebaseDbMgr itself and the
    // notice shows the new number. For example, 0.1 becomes 1, and 1 becomes 50.
    double& threshold = FirebaseDbMgr::ADValueThreshold_D7;
    threshold = Near(threshold, 0.01) ? 0.1 : Near(threshold, 0.1) ? 1 : Near(threshold, 1) ? 50 : 0.001;
    Notice(Format("ADValueThreshold_D7={0}", threshold));
}

void DebugInterface::DebugABTestPropellerB() {
    DebugABTest(int(ABTestGroup::PropellerB));
    // Asked after the test has moved on, so the kind in use follows the new group at once.
    HomingSpecialSelect::CurrentKind = GameMgr::IsInABTest(ABTestGroup::PropellerB)
                                           ? HomingSpecialSelect::Kind::Propeller
                                           : HomingSpecialSelect::Kind::Plane;
}

std::string DebugInterface::GetDebugABTestPropellerBName() const {
    return GetGetDebugABTestName(int(ABTestGroup::PropellerB));
}

// A, then B, then C.
void DebugInterface::DebugElementTestGroup() {
    // The current group must be read before the bits are cleared below, or the choice of the next
    // one would have nothing to go on.
    const bool b = GameMgr::IsInABTest(ABTestGroup::Test_ElementB);
    const bool c = GameMgr::IsInABTest(ABTestGroup::Test_ElementC);
    constexpr int both = int(ABTestGroup::Test_ElementB) | int(ABTestGroup::Test_ElementC);
    // Both tests are wiped from both words first, so joining one cannot leave the player in the
    // other as well.
    PlayerData::SetAbTestJoin(PlayerData::AbTestJoin() & ~both);
    PlayerData::SetAbTestState(PlayerData::AbTestState() & ~both);
    // Group A is whatever is in neither test, as the label also treats it. That is why leaving C
    // joins Test_ElementB with false, while A moves to B by joining the same test with true.
    if (b)
        GameMgr::EditorDebugJoinABTest(ABTestGroup::Test_ElementC, true);
    else if (c)
        GameMgr::EditorDebugJoinABTest(ABTestGroup::Test_ElementB, false);
    else
        GameMgr::EditorDebugJoinABTest(ABTestGroup::Test_ElementB, true);
    // Saved right away, since the notice asks for a restart and the new group has to survive it.
    PrefsU::Save();
    Notice("元素实验分组已切换，请重启游戏使关卡、福利和引导配置统一生效");
}

std::string DebugInterface::GetDebugElementTestName() const {
    if (GameMgr::IsInABTest(ABTestGroup::Test_ElementB)) return "元素关卡ABC测\nB组（重启生效）";
    if (GameMgr::IsInABTest(ABTestGroup::Test_ElementC)) return "元素关卡ABC测\nC组（重启生效）";
    return "元素关卡ABC测\nA组（重启生效）";
}

void DebugInterface::ShowDebugBundleABTest() {
    DebugABTest(int(ABTestGroup::Is_Use_CachedBundleFiles));
    // Copies the outcome into the bundle provider, which keeps its own switch; changing the test
    // bits alone would leave that switch as it was.
    BundleProvider::UseCachedBundleFiles = GameMgr::IsInABTest(ABTestGroup::Is_Use_CachedBundleFiles);
}

std::string DebugInterface::GetDebugBundleABTestName() const {
    return GetGetDebugABTestName(int(ABTestGroup::Is_Use_CachedBundleFiles));
}

// ---- Ability and difficulty

void DebugInterface::DebugAbilityTotalScore(const DebugArguments& texts) {
    // The two fields are handled independently, so a bad one does not block the other. "120" and
    // "-1" save the first score, refuse the second, and join both messages into one notice. A
    // blank field adds nothing, and two blank ones raise no notice.
    const std::string message = SetCount(Typed(texts, 0), &PlayerData::SetRecordTotalAbilityScore, "前100关能力分",
                                         "修改失败！", " 需要 >= 0", "修改成功！") +
                                SetCount(Typed(texts, 1), &PlayerData::SetCurrentLv100Score, "当前总能力分",
                                         "修改失败！", " 需要 >= 0", "修改成功！");
    if (!message.empty()) Notice(message);
}

void DebugInterface::DebugAbilityLv(int level) {
    // Picking the level already in force does nothing, so the debug setter runs just for a real
    // change.
    if (AbilityScoreMgr::GetAbiityLevel() != AbilityLevel(level))
        AbilityScoreMgr::SetAbiityLevel_Debug(AbilityLevel(level));
}

void DebugInterface::DebugAbilityLvA() { DebugAbilityLv(int(AbilityLevel::A)); }
void DebugInterface::DebugAbilityLvB() { DebugAbilityLv(int(AbilityLevel::B)); }
void DebugInterface::DebugAbilityLvC() { DebugAbilityLv(int(AbilityLevel::C)); }
void DebugInterface::DebugAbilityLvD() { DebugAbilityLv(int(AbilityLevel::D)); }
void DebugInterface::DebugAbilityLvE() { DebugAbilityLv(int(AbilityLevel::E)); }
std::string DebugInterface::GetDebugAbilityLvNameA() const { return AbilityName(AbilityLevel::A); }
std::string DebugInterface::GetDebugAbilityLvNameB() const { return AbilityName(AbilityLevel::B); }
std::string DebugInterface::GetDebugAbilityLvNameC() const { return AbilityName(AbilityLevel::C); }
std::string DebugInterface::GetDebugAbilityLvNameD() const { return AbilityName(AbilityLevel::D); }
std::string DebugInterface::GetDebugAbilityLvNameE() const { return AbilityName(AbilityLevel::E); }

void DebugInterface::DebugReturnLv(const DebugArguments& texts) {
    // One field, with 0 accepted as a level. The message pieces here carry their own leading
    // spaces because SetCount joins them without any.
    const std::string message = SetCount(Typed(texts, 0), &PlayerData::SetReturnLv, "回归玩家 回归等级", " 修改失败！",
                                         " 修改失败 需要 >= 0", " 修改成功！");
    if (!message.empty()) Notice(message);
}

// Starting goes through the difficulty manager's return handling, while ending merely switches the
// score flag off in the player data.
void DebugInterface::DebugResetReturnScore() { DynamicDifficultyMgr::PlayerReturn(); }
void DebugInterface::DebugReturnScoreEnd() { PlayerData::SetReturnScoreEnable(false); }

void DebugInterface::DebugLvPassScore(const DebugArguments& texts) {
    const std::string message = SetCount(Typed(texts, 0), &PlayerData::SetLvPassScore, "闯关积分", " 修改失败！",
                                         " 修改失败 需要 >= 0", " 修改成功！");
    if (!message.empty()) Notice(message);
}

void DebugInterface::DebugLvFailTimes(const DebugArguments& texts) {
    // Changes the count of valid failures alone; the pass score has its own field and is left as
    // it is.
    const std::string message = SetCount(Typed(texts, 0), &PlayerData::SetLvPassValidFailTimes, "闯关积分 有效失败次数",
                                         " 修改失败！", " 修改失败 需要 >= 0", " 修改成功！");
    if (!message.empty()) Notice(message);
}

void DebugInterface::DebugDynamicDifficulty1Open() { CycleRemoteScheme(1); }
void DebugInterface::DebugDynamicDifficulty2Open() { CycleRemoteScheme(2); }
std::string DebugInterface::GetDebugDynamicDifficulty1OpenName() const { return RemoteSchemeName(1); }
std::string DebugInterface::GetDebugDynamicDifficulty2OpenName() const { return RemoteSchemeName(2); }

void DebugInterface::DynamicDifficulty2Debug() {
    // Flips a switch in the manager without writing a preference here, unlike the two remote
    // switches above, which store their state under a key.
    DynamicDifficultyMgr::DebugOpenDynamicDifficulty2 = !DynamicDifficultyMgr::DebugOpenDynamicDifficulty2;
}

std::string DebugInterface::GetNameDynamicDifficulty2Debug() const {
    return DynamicDifficultyMgr::DebugOpenDynamicDifficulty2 ? "动态难度\n反向概率100%" : "动态难度\n反向正常概率";
}
