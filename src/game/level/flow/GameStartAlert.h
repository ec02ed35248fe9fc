// The pre-level window. Open it through UIMgr::ShowGameStart.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class LevelConfig;
class ResQueue;

class GameStartAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/GameStartAlert/GameStartAlert";

    static void PreLoad(ResQueue& queue, std::shared_ptr<LevelConfig> level, bool, bool);
    void Init(std::shared_ptr<LevelConfig> level, bool, bool, bool, bool, bool);

    COMPONENT(GameStartAlert, BaseAlert);
};
