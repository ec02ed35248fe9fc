// The console's actions on the tutorials, the test mail, the reward flights, the board's debug displays and the
// switches that let a development build write to the team backend.
#include "game/debug/DebugInterface.h"

#include "engine/core/Strings.h"
#include "game/core/DebugMgr.h"
#include "game/core/QVConst.h"
#include "game/debug/DebugActionsU.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/DataMgr.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/shop/MailAlert.h"
#include "game/ui/windows/UIMgr.h"

namespace {

using namespace DebugActionsU;

constexpr std::string_view kFlyRewardsKey = "Prefabs/UI/MainScene/Debug/MainDebugFlyRewardsAlert";

// Drops the tutorial setup and builds it again. Callers change the player's completion records
// first, so that the rebuild comes after the change.
void RebuildGuides() {
    GuideMgr::ResetGuideCfg();
    GuideMgr::InitGuide();
}

void OnMailClaimed(bool claimed) {
    // A window closed without claiming keeps the stored mail. After a claim the text is emptied
    // before the save, so the save comes after the change.
    if (!claimed) return;
    PlayerData::SetMailStr("");
    DataMgr::SaveData_ToServer();
}

}

void DebugInterface::TestSkpGuide() { GuideMgr::SetEnableGuide(!GuideMgr::IsEnableGuide()); }
std::string DebugInterface::Guide_SetEnable() const { return Switch("引导：", GuideMgr::IsEnableGuide()); }

void DebugInterface::ResetGuide(const std::string& text) {
    const std::optional<int> guideId = Strings::ParseInt(text);
    // Text that is not a number leaves both the records and the running tutorials as they were.
    if (!guideId) return;
    PlayerData::RemoveCompleteConfigGuide(*guideId);
    RebuildGuides();
}

void DebugInterface::ResetAllGuides() {
    // Completion is spread over two masks, and both are cleared before the single rebuild. The
    // finger guides have a mask of their own, which this action does not touch.
    PlayerData::SetGuidedMask(0);
    PlayerData::SetGuidedMask2(0);
    RebuildGuides();
}

void DebugInterface::ResetFingleGuide() { PlayerData::SetFingerGuideEndMask(0); }

void DebugInterface::TestMailStr(std::string_view mail) {
    // Stored before the window is asked for, because the callback reads the text back from
    // PlayerData. It captures nothing, so it does not depend on the caller's string view still
    // being alive.
    PlayerData::SetMailStr(std::string(mail));
    UIMgr::Instance()->ShowAlert<MailAlert>(MailAlert::kKey, Unowned([](Ref<MailAlert> window) {
                                                window->SetMailData(PlayerData::MailStr(), Unowned(&OnMailClaimed));
                                            }),
                                            {.openAnimation = 1, .showBlackBgType = kNoMask});
}

void DebugInterface::TestFlyReward() {
    UIMgr::Instance()->CloseAlert(kBrowserKey);
    OpenIfMade(kFlyRewardsKey, {.showBlackBgType = kOwnMask});
}

// What the board shows is the development build's, the stack traces' and the stored switch's together.
void DebugInterface::ElementInmapDebug() {
    // Inverts what is displayed, not the stored flag alone. With a development build, stack traces
    // on and the flag set, a press stores false. When any of the three is off, a press stores
    // true, and the other two still decide whether the board shows it.
    DebugSetting::SetDebugInMap(!(DebugMgr::IsDevMode() && QVConst::DebugStackTrace && DebugSetting::DebugInMap()));
}

std::string DebugInterface::GetNameElementInmapDebug() const {
    // This condition has to stay the same as the one the switch inverts, or the label and the
    // press would disagree.
    return DebugMgr::IsDevMode() && QVConst::DebugStackTrace && DebugSetting::DebugInMap() ? "已开启" : "已关闭";
}

void DebugInterface::StackTraceDebug() { QVConst::DebugStackTrace = !QVConst::DebugStackTrace; }
std::string DebugInterface::GetNameStackTraceDebug() const {
    return QVConst::DebugStackTrace ? "堆栈开启" : "堆栈关闭";
}

void DebugInterface::TeamDebug() { QVConst::DebugTeam = !QVConst::DebugTeam; }
std::string DebugInterface::TeamTest_SetEnable() const { return Switch("团队测试：", QVConst::DebugTeam); }

void DebugInterface::UserDataUploadDebug() { QVConst::DebugUserDataUpload = !QVConst::DebugUserDataUpload; }
std::string DebugInterface::UserDataUploadTest_SetEnable() const {
    return Switch("排行榜玩家数据上传：", QVConst::DebugUserDataUpload);
}

void DebugInterface::Test50Group() { FirebaseDbMgr::isNewCupGroup = !FirebaseDbMgr::isNewCupGroup; }
std::string DebugInterface::GetTest50Name() const {
    // The label follows the flag in FirebaseDbMgr directly, so it is right after each press
    // without being refreshed by the switch.
    return std::string("50人分组测试\n") + (FirebaseDbMgr::isNewCupGroup ? "(开)" : "(关)");
}
