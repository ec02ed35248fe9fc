// UIMgr's opening of the pre-level window, for a level by its id or by its record.
#include "game/config/ConfigMgr.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

namespace {

using LevelSlot = std::shared_ptr<std::shared_ptr<LevelConfig>>;

// A callbackOnOpen in the options takes over the preloading entirely; GameStartAlert::PreLoad runs
// only without one.
void PreLoadGameStart(const GameStartOptions& options, ResQueuePtr queue, std::shared_ptr<LevelConfig> level) {
    if (options.callbackOnOpen) return options.callbackOnOpen(queue, level);
    GameStartAlert::PreLoad(*queue, level, false, false);
}

// The callback captures the slot, not the record, and reads *level only when the window has
// opened. A record that arrives after this call therefore still reaches Init or callbackOnOpened.
void OpenGameStart(const GameStartOptions& options, ResQueuePtr queue, LevelSlot level) {
    const auto onOpened = [callbackOnOpened = options.callbackOnOpened, level](Ref<BaseAlert> window) {
        if (callbackOnOpened) return callbackOnOpened(window, *level);
        window.As<GameStartAlert>()->Init(*level, false, true, false, false, false);
    };
    UIMgr::Instance()->ShowAlert(GameStartAlert::kKey, Unowned(onOpened),
                                 {.openAnimation = options.openAnimation,
                                  .showBlackBgType = options.showBlackBgType,
                                  .alertExConfig = options.alertExConfig,
                                  .queue = queue});
}

}

void UIMgr::ShowGameStart(int levelId, GameStartOptions options) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    const LevelSlot level = std::make_shared<std::shared_ptr<LevelConfig>>();
    const auto onLevel = [options, queue, level](std::shared_ptr<LevelConfig> record) {
        PreLoadGameStart(options, queue, record);
        *level = record;
        // The slot is filled and the preloads are queued before this count is given back, so
        // whatever the release sets going finds both in place.
        queue->RemoveQueueLoad();
    };
    // Counted before the request, so that the removal in onLevel has its match even if the record
    // comes back at once.
    queue->AddQueueLoad();
    // An id of 0 stands for the highest unlocked level.
    ConfigMgr::Instance()->GetLevelConfig(levelId != 0 ? levelId : PlayerData::MaxUnlockLevelId(), Unowned(onLevel),
                                          options.forceReload);
    OpenGameStart(options, queue, level);
}

void UIMgr::ShowGameStart(std::shared_ptr<LevelConfig> willCfg, GameStartOptions options) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    PreLoadGameStart(options, queue, willCfg);
    // The record is already at hand, so the slot starts out filled and the queue needs no extra
    // count.
    OpenGameStart(options, queue, std::make_shared<std::shared_ptr<LevelConfig>>(willCfg));
}
