#include "game/debug/DebugActionsU.h"

#include "game/config/ConfigMgr.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/resources/ResQueue.h"
#include "game/ui/messages/TipMgr.h"
#include "game/ui/windows/UIMgr.h"

#include "engine/core/Strings.h"

namespace DebugActionsU {

std::string_view FieldOf(const std::vector<std::string>& texts, size_t index) {
    return index < texts.size() ? Strings::Trim(texts[index]) : std::string_view();
}

void Notice(std::string_view text) {
    if (const auto tips = TipMgr::Instance()) tips->ShowNotice(text);
}

void OpenPreLevelWindow(int levelId) {
    ConfigMgr::Instance()->GetLevelConfig(levelId, Unowned([levelId](std::shared_ptr<LevelConfig> level) {
                                              if (!level) return;
                                              const ResQueuePtr queue = ResQueueU::GetQueue();
                                              GameStartAlert::PreLoad(queue.get(), level, false, false);
                                              UIMgr::Instance()->ShowAlert<GameStartAlert>(
                                                  GameStartAlert::kKey,
                                                  Unowned([levelId, level](Ref<GameStartAlert> window) {
                                                      window->Init(level, false, true, false, false, false);
                                                      window->Init(levelId);
                                                  }),
                                                  {.showBlackBgType = kOwnMask, .queue = queue});
                                          }),
                                          true);
}

void Tip(std::string text) {
    if (const auto windows = UIMgr::Instance()) windows->ShowTip(std::move(text), 0, 250);
}

}
