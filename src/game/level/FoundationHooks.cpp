// What the level answers the foundation (game/core/FeatureHooks.h).
#include "game/config/ConfigMgr.h"
#include "game/core/FeatureHooks.h"
#include "game/core/GameMgr.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/difficulty/AbilityScoreMgr.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelLogic.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/level/specials/PropellerTempConfigSet.h"
#include "game/level/tutorial/GuideMgr.h"

HOOK_SET(SoundHooks::boardHidden, [] { return LevelLogic::Instance() && LevelLogic::Instance()->isChessHided; });

// The propeller's test group reads its own texts over the language's.
HOOK_SET(LanguageHooks::tableRead, [] {
    if (GameMgr::isLoadUserData && GameMgr::IsInABTest(ABTestGroup::PropellerB))
        PropellerTempConfigSet::ReplaceLanguageConfig();
});

HOOK_SET(LevelHooks::boardReady, [] { return ILevelLogic::Instance() && ILevelLogic::Instance()->isMapReady; });
HOOK_SET(LevelHooks::boardExists, [] { return bool(ILevelLogic::Instance()); });
// A level entered afresh, not resumed from its file: the difficulty counts it, and its file holds its start.
HOOK_SET(LevelHooks::begins, [] {
    AbilityScoreMgr::Instance()->EnterLv(GameMgr::LastSelectLevelId());
    LevelCacheData::ForceSave();
});
HOOK_SET(LevelHooks::backKey, [] {
    const auto level = ILevelLogic::Instance();
    const Ref<LevelSceneUI> screen = LevelSceneUI::Instance();
    if (level && screen && level->isOpenSetting) screen->OpenSettingView();
});
HOOK_SET(LevelHooks::fileWriteFailure, [] { return LevelCacheData::WriteFailure(); });
HOOK_SET(LevelHooks::damagedCopyKey, [] { return std::string_view(LevelCacheData::kDamagedCopyKey); });
HOOK_SET(LevelHooks::fileName, [] { return LevelCacheData::kFileName; });

HOOK_SET(TutorialHooks::windowOpens, &GuideMgr::OpenUI);
HOOK_SET(TutorialHooks::windowCloses, &GuideMgr::CloseUI);
HOOK_SET(TutorialHooks::levelLoads, &GuideMgr::LoadLevel);
HOOK_SET(TutorialHooks::sceneLeft, &GuideMgr::ResetScene);
// The story map's guide holds it as well.
HOOK_SET(TutorialHooks::holdsBackKey, [] { return GuideMgr::IsInGuide() || GuideMgr::IsStoryMapGuide; });

namespace {

constexpr int kDefaultRowCount = 11;
constexpr int kMostEmptyRows = 4;

int VisibleRowCount(const LevelConfig& level) {
    std::vector<int> rowsWithTiles;
    for (int index = 0; index < level.mapRow * level.mapCol; ++index) {
        if (!level.tileConfigArr.at(index).IsBareTile()) rowsWithTiles.push_back(index / level.mapCol);
    }
    if (rowsWithTiles.empty()) return level.mapRow;
    return level.mapRow - std::min(rowsWithTiles.front(), kMostEmptyRows) -
           std::min(level.mapRow - 1 - rowsWithTiles.back(), kMostEmptyRows);
}

// Only a record that is at hand counts.
int RowCountOfNextLevel() {
    const auto rows = std::make_shared<int>(kDefaultRowCount);
    const auto count = [rows](std::shared_ptr<LevelConfig> level) {
        if (level) *rows = VisibleRowCount(*level);
    };
    ConfigMgr::Instance()->GetLevelConfig(GameMgr::LastSelectLevelId(), Unowned(count), false);
    return *rows;
}

}

// A board scene shows as many of the level's rows as hold tiles, give or take a few empty ones at each edge.
HOOK_SET(LevelHooks::rowCountOfNextLevel, &RowCountOfNextLevel);
