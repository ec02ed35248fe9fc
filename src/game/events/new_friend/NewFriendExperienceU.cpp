/*
 * Runs the finger hints as bits. EnterFingerGuide sets a hint's bit in FingerGuideUsingMask, and
 * FingerGuideUsed or OutFingerGuide clears it again, so one showing yields one result. A first
 * miss is kept in a saved preference, a success wipes it, and a second miss moves the bit to the
 * player's end mask, after which EnterFingerGuide no longer starts that hint. Apart from this, the
 * finger over the start button is decided once for each reset, and a save gets one pass of the
 * star repair.
 */
#include "game/events/new_friend/NewFriendExperienceU.h"

#include "game/config/ConfigMgr.h"
#include "game/config/HelpGameConfig.h"
#include "game/config/RewardConfig.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "game/core/kinds/ActivityType.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpRewardsData.h"

#include <algorithm>

namespace NewFriendExperienceU {

namespace {

// The hints whose misses are counted here; the event button counts its own, and the level-11 hint none.
constexpr int kCountedMasks = HelpDecrateBtn | HelpDecrateAllBtn | HelpRewardsBtn;

// The log lines of one hint. A null text logs nothing: the last two rows have no failure texts
// because OutFingerGuide returns before it would log them.
struct HintTexts {
    int mask;
    const char* entered;
    const char* success;
    const char* firstFailure;
    const char* ended;
};

constexpr HintTexts kHintTexts[] = {
    {HelpDecrateBtn, "开启装修按钮 手指弱引导", "装修按钮 手指弱引导 成功", "装修按钮 手指弱引导 失败记一次",
     "装修按钮 手指弱引导 连续两次失败结束"},
    {HelpDecrateAllBtn, "开启一键装修按钮 手指弱引导", "一键装修按钮 手指弱引导 成功",
     "一键装修按钮 手指弱引导 失败记一次", "一键装修按钮 手指弱引导 连续两次失败结束"},
    {HelpRewardsBtn, "开启馈赠入口 手指弱引导", "馈赠入口 手指弱引导 成功", "馈赠入口 手指弱引导 失败记一次",
     "馈赠入口 手指弱引导 连续两次失败结束"},
    {TempHelp, "开启10关一键装修按钮 手指弱引导", "10关一键装修按钮 手指弱引导 成功", nullptr, nullptr},
    {ActivityBtn_, "开启活动入口 手指弱引导", "活动入口 手指弱引导 成功", nullptr, nullptr},
};

// The match is exact, so a combined mask such as 3 finds no row even though 1 and 2 both have one.
const HintTexts* TextsOf(int mask) {
    for (const HintTexts& texts : kHintTexts)
        if (texts.mask == mask) return &texts;
    return nullptr;
}

// Diagnostics of the hints are for development builds only.
void LogDev(int mask, const char* HintTexts::* which) {
    if (!DebugMgr::IsDevMode()) return;
    if (const HintTexts* texts = TextsOf(mask); texts && texts->*which) DebugEx::LogError(texts->*which);
}

// One shared bit is enough: for a combined mask this is true as soon as one of its hints has
// ended.
bool IsEnded(int mask) { return (mask & PlayerData::FingerGuideEndMask()) > 0; }

// Clears the running bits, and answers whether the hint was running at all.
bool StopRunning(int mask) {
    if ((mask & FingerGuideUsingMask) < 1) return false;
    FingerGuideUsingMask &= ~mask;
    return true;
}

bool AllTasksDecorated(const HelpGameDecorationConfig* scene, const std::vector<int>& decorated) {
    // A scene without a config counts as finished, so the repair then takes the branch that gives
    // no stars.
    if (!scene) return true;
    return std::ranges::all_of(scene->helpGameDecorationVoList, [&](const DecorationTaskVo* task) {
        return std::ranges::find(decorated, task->DecorateId) != decorated.end();
    });
}

void RecountStars(int sceneId) {
    DebugEx::LogErrorFormat("新手流程星星修复检测： {0} 装修了一部分 - 重新计算星星（等价于按需补星星）", sceneId);
    PlayerData::BackStarResetHelpProcess();
}

void GiveTenStars(const char* message) {
    PlayerData::SetStarCount(SumOfCounts(PlayerData::StarCount(), 10));
    DebugEx::LogError(message);
}

}

void Reset() {
    FingerGuideUsingMask = 0;
    gameStartBtnFingerChecked = false;
    hasFingerGuide = false;
    hasAutoPopFail = false;
}

bool HasRescue24AbTest() {
    const int state = PlayerData::GetActivityData().GetActivityInfo(ActivityType::Rescue24).State;
    return state == ActivityInfo::kOpen || state == ActivityInfo::kFinished;
}

void EnterFingerGuide(int mask) {
    // An ended hint leaves hasFingerGuide untouched as well, so it does not pass for a hint shown
    // since the reset.
    if (IsEnded(mask)) return;
    FingerGuideUsingMask |= mask;
    hasFingerGuide = true;
    LogDev(mask, &HintTexts::entered);
}

int CheckDecorateGuide() {
    const int level = PlayerData::MaxUnlockLevelId();
    if (level == 11) {
        // The end mask is not asked here, as OutFingerGuide never ends this hint.
        EnterFingerGuide(TempHelp);
        return TempHelp;
    }
    if (level <= 10 && !IsEnded(HelpDecrateBtn) && PlayerData::GetHelpGameData().GetRedPointCount() >= 1) {
        EnterFingerGuide(HelpDecrateBtn);
        return HelpDecrateBtn;
    }
    return None;
}

int PeekFingerGuide(bool includePendingPlayShow) {
    // 2: the gift waits on the home screen; 4: it was triggered and waits to be presented.
    const int state = PlayerData::GetHelpRewardsData().state;
    const bool due = state == 2 || (state == 4 && includePendingPlayShow);
    return due && !IsEnded(HelpRewardsBtn) ? HelpRewardsBtn : None;
}

int TryShowFingerGuide() {
    const int mask = PeekFingerGuide(false);
    if (mask != None) EnterFingerGuide(mask);
    return mask;
}

int GetShowHelpBtnFingerType() {
    // The first running bit in this order wins: with 8 and 1 both running the answer is 8.
    for (const int mask : {TempHelp, HelpDecrateBtn, HelpDecrateAllBtn})
        if (IsInFingerGuideUsing(mask)) return mask;
    return None;
}

bool IsInFingerGuideUsing(int mask) { return (mask & FingerGuideUsingMask) > 0; }

int GetUsingFingerGuideMask() {
    for (const int mask : {HelpRewardsBtn, ActivityBtn_})
        if (IsInFingerGuideUsing(mask)) return mask;
    return None;
}

void FingerGuideUsed(int mask) {
    // A result for a hint that is not running stops here, so a second report of the same showing
    // changes nothing.
    if (!StopRunning(mask)) return;
    if (mask == TempHelp) {
        DebugEx::LogError(TextsOf(TempHelp)->success);
        return;
    }
    // A success wipes the earlier miss, which is why only two misses in a row end a hint.
    PrefsU::SetInt(kFingerGuideFailMaskKey, PrefsU::GetInt(kFingerGuideFailMaskKey, 0) & ~mask);
    LogDev(mask, &HintTexts::success);
}

void OutFingerGuide(int mask) {
    if (!StopRunning(mask)) return;
    if (mask == TempHelp) DebugEx::LogError("10关一键装修按钮 手指弱引导 失败");
    if (mask == ActivityBtn_ || mask == TempHelp) return;
    const int failed = PrefsU::GetInt(kFingerGuideFailMaskKey, 0);
    // Traced for mask 4: the first miss finds 0 and saves 4; the next finds 4, saves 0 again and
    // adds 4 to the end mask.
    if ((failed & mask) >= 1) {
        PrefsU::SetInt(kFingerGuideFailMaskKey, failed & ~mask);
        PlayerData::SetFingerGuideEndMask(PlayerData::FingerGuideEndMask() | mask);
        const char* key = mask == HelpDecrateBtn || mask == HelpDecrateAllBtn ? "K2"
                          : mask == HelpRewardsBtn                            ? "K6"
                                                                              : "";
        if (*key) EventMgr::RuvEvent2("New_Guide", key, Format("Fail_{0}", PlayerData::MaxUnlockLevelId()));
        if (mask & kCountedMasks) LogDev(mask, &HintTexts::ended);
        return;
    }
    PrefsU::SetInt(kFingerGuideFailMaskKey, failed | mask);
    if (mask & kCountedMasks) LogDev(mask, &HintTexts::firstFailure);
}

void CheckGameStartGuideFinger(bool recordLastGameSuccess, int fingerGuided) {
    // The flag is set before any test, so a call that ends up showing nothing still uses up the
    // chance until Reset.
    if (std::exchange(gameStartBtnFingerChecked, true)) return;
    const int level = PlayerData::MaxUnlockLevelId();
    // After a win the finger needs a level from the Help limit up to, but not including, the
    // Finger limit, and no other hint shown. Otherwise only the upper limit counts, and
    // fingerGuided is not looked at.
    if (recordLastGameSuccess) {
        if (fingerGuided != None || level < QVConst::kUseSuccessOutAutoShowGameStartLv_Help ||
            level >= QVConst::kUseSuccessOutAutoShowGameStartLv_Finger)
            return;
    } else if (level >= QVConst::kUseSuccessOutAutoShowGameStartLv_Finger) {
        return;
    }
    if (level < 3) return;
    // The home screen answers false by showing the finger over its start button.
    ObserverMgr::notifyObserver("MainSceneUI_ShowGameStartFinger", Payload::Of(false));
}

void RepairNewbiTestStar() {
    const int funcMask = PlayerData::FuncMask();
    if (funcMask & kNewFriendExperienceStarFixed) return;
    // Marked before any test, so that the repair is never tried twice.
    PlayerData::SetFuncMask(funcMask | kNewFriendExperienceStarFixed);

    // The groups of the older new-player test: the third is named, the other two are plain bits.
    constexpr int kOlderTestGroups[] = {33554432, 67108864, 134217728};
    const int sceneId = PlayerData::HelpSceneId();
    if (GameMgr::CheckVersions(PlayerData::FirstLoginVersion(), "2.17.0"))
        return DebugEx::LogError("新手流程星星修复检测： 注册版本>=2.17.0用户 - 不补星星");
    if (PlayerData::MaxUnlockLevelId() == 1) return DebugEx::LogError("新手流程星星修复检测： 新号 - 不补星星");
    if (std::ranges::any_of(kOlderTestGroups, [](int bit) { return GameMgr::IsInABTest(ABTestGroup(bit)); }))
        return DebugEx::LogError("新手流程星星修复检测： 原BCD测 - 不补星星");
    if (sceneId < 1) return DebugEx::LogError("新手流程星星修复检测： 出错：装修不应该存在 <1 的情况");
    if (sceneId > 16) return DebugEx::LogError("新手流程星星修复检测： 装修>16 - 不补星星");
    // Scenes 2 to 15 get ten stars without a look at what is decorated. Only scenes 1 and 16 pass
    // this line, and they are judged by their decorations.
    if (sceneId >= 2 && sceneId <= 15) return GiveTenStars("新手流程星星修复检测： 装修 >1且<16 - 补10星星");

    const std::vector<int>& decorated = PlayerData::GetHelpGameData().mHadDecoratedIdList;
    if (sceneId == 1) {
        // One decoration at most means that only the free first one can have been used, so there
        // are no spent stars to make good.
        if (decorated.size() <= 1)
            return DebugEx::LogError("新手流程星星修复检测： 未开始装修/仅使用了第一个免费装修 - 不补星星");
        return RecountStars(sceneId);
    }
    if (decorated.empty()) return GiveTenStars("新手流程星星修复检测： 16还未开始装修 - 补10星星");
    if (AllTasksDecorated(ConfigMgr::Instance()->helpGameConfig.getScencefCfgBySceneId(16), decorated))
        return DebugEx::LogError("新手流程星星修复检测： 16已完成装修 - 不补星星");
    RecountStars(sceneId);
}

}
