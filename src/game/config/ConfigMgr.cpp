/*
 * Renews what is derived from the config tables and decides which rescue interlude is due and
 * which scene to fetch ahead. Both GetRescueLevelVo forms set sceneId to 0 first and end in
 * PickRescueScene, which moves on from the last scene that PlayerData holds. The answers follow
 * the player's progress and are worked out anew on each call.
 */
#include "game/config/ConfigMgr.h"

#include "game/core/GameMgr.h"
#include "game/player/PlayerData.h"

namespace {

constexpr int kRescueSceneCount = 4;
constexpr int kDownloadLevelsAhead = 5;

const RescueLevelVo* PickRescueScene(const RescueLevelVo* row, int& sceneId) {
    if (!row) return nullptr;
    const int lastScene = PlayerData::LastRescueSceneId();
    // Scenes go round from 1 to 4: after 2 comes 3, after 4 comes 1 again.
    const bool startsOver = row->Id == ConfigMgr::kFirstInterludeRow || lastScene < 1 || lastScene >= kRescueSceneCount;
    sceneId = startsOver ? 1 : lastScene + 1;
    return startsOver || GameMgr::IsRescueDownloaded(sceneId) ? row : nullptr;
}

}

ConfigMgr* ConfigMgr::Instance() {
    static ConfigMgr instance;
    return &instance;
}

void ConfigMgr::Init() {
    DropLevels();
    iapConfig.ReloadConfig();
    helpGameConfig.ReloadConfig();
}

void ConfigMgr::DropLevels() {
    levelConfigDic = std::make_shared<LevelCache>();
    rescueLevelConfigDic = std::make_shared<LevelCache>();
}

const RescueLevelVo* ConfigMgr::GetRescueLevelVo(int& sceneId) {
    sceneId = 0;
    const int level = PlayerData::MaxUnlockLevelId();
    if (PlayerData::LastRescueLevelId() >= level || !RescueLevelCFG::getVo(level)) return nullptr;
    // Until a first scene is on record, row 6 takes the place of the current level's row.
    return GetRescueLevelVo(PlayerData::LastRescueSceneId() <= 0 ? kFirstInterludeRow : level, sceneId);
}

const RescueLevelVo* ConfigMgr::GetRescueLevelVo(int rescueId, int& sceneId) {
    sceneId = 0;
    return PickRescueScene(RescueLevelCFG::getVo(rescueId), sceneId);
}

int ConfigMgr::GetNextRescueScene() {
    std::vector<int> levelOfScene;
    for (const RescueLevelVo& row : RescueLevelCFG::Rows()) levelOfScene.push_back(row.Id);
    std::ranges::sort(levelOfScene);
    if (std::ssize(levelOfScene) <= kRescueSceneCount) levelOfScene = {kFirstInterludeRow, 13, 20, 27};

    // The first scene is packed with the game.
    for (int scene = kRescueSceneCount; scene >= 2; --scene) {
        // With levels 6, 13, 20 and 27, level 15 gives scene 3: 15 + 5 reaches 20 but not 27.
        if (PlayerData::MaxUnlockLevelId() + kDownloadLevelsAhead >= levelOfScene[scene - 1]) return scene;
    }
    return 0;
}
