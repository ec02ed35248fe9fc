// The console's actions on what the home screen pops up: how many automatic pop-ups a visit shows, and the
// milestone window opened on its own for a look.
#include "game/debug/DebugInterface.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/config/RewardTables.h"
#include "game/home/MainScene.h"
#include "game/level/flow/end/MilestoneAlert.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// The milestone row the window is opened on when looked at from the console.
constexpr int kInspectedMilestone = 1000;

}

// Lasts until the home scene builds its pop-up queue again, which takes the limit from the setting.
void DebugInterface::Activity_PopCount(const std::string& text) {
    const std::optional<int> limit = Strings::ParseInt(Strings::Trim(text));
    const Ref<MainScene> home = MainScene::Instance();
    if (limit && home) home->SetPopupLimitNum(*limit);
}

std::string DebugInterface::GetNameActivity_PopCount() const {
    const Ref<MainScene> home = MainScene::Instance();
    return Format("弹窗次数：\n{0}-无效待查", home ? home->PopupLimitNum() : 0);
}

void DebugInterface::OpenMilestoneAlert() {
    UIMgr::Instance()->ShowAlert<MilestoneAlert>(MilestoneAlert::kKey, Unowned([](Ref<MilestoneAlert> window) {
                                                     if (window) window->Init(MilestoneCFG::getVo(kInspectedMilestone));
                                                 }),
                                                 {.openAnimation = 1, .showBlackBgType = kOwnMask});
}
