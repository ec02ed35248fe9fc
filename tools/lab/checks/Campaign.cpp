// The campaign as the player meets it: no board is played twice, and every introduction stands on a level of the
// campaign with its name, its lines and its picture.
#include "lab/ContentCheck.h"

#include "engine/core/Fault.h"
#include "game/config/LevelTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/resources/LevelConfigPack.h"
#include "game/resources/ResU.h"

#include <map>

namespace {

constexpr int kCampaignLevels = 1200;

// Boards of one size and one pattern of holes, the only ones that can be the same board.
std::string OutlineOf(const LevelConfig& level) {
    std::string outline = std::to_string(level.mapRow) + "x" + std::to_string(level.mapCol) + ":";
    for (const TileConfig& tile : level.tileConfigArr) outline += tile.tileType == TileType::None ? '_' : '.';
    return outline;
}

// What a player would call the same board: the outline and the contents of every cell, whatever the goals and limits.
bool SameBoard(const LevelConfig& one, const LevelConfig& other) {
    return one.tileConfigArr == other.tileConfigArr && one.elementConfigArr == other.elementConfigArr;
}

std::shared_ptr<LevelConfig> CampaignLevel(int levelId) {
    const FileBytes bytes = LevelConfigPack::LoadNow("Level", levelId);
    return bytes ? LevelConfig::LoadLevelConfig(*bytes, levelId) : nullptr;
}

}

CONTENT_CHECK(CampaignBoards) {
    std::map<std::string, std::vector<std::shared_ptr<LevelConfig>>> levelsOfOutline;
    for (int levelId = 1; levelId <= kCampaignLevels; ++levelId) {
        std::shared_ptr<LevelConfig> level = CampaignLevel(levelId);
        if (!level) continue;
        std::vector<std::shared_ptr<LevelConfig>>& alike = levelsOfOutline[OutlineOf(*level)];
        for (const std::shared_ptr<LevelConfig>& earlier : alike)
            if (SameBoard(*earlier, *level)) Fault("level {0} has the board of level {1}", levelId, earlier->levelId);
        alike.push_back(std::move(level));
    }
}

CONTENT_CHECK(ElementIntroductions) {
    for (const ElementalGuidanceVo& row : ElementalGuidanceCFG::Rows()) {
        const std::string user = "the introduction at level " + std::to_string(row.LV);
        if (!CampaignLevel(row.LV)) Fault("{0}: the campaign has no such level", user);
        for (const int text : {row.ElementName, row.ElementUnlock, row.ElementIntroduction})
            ContentCheck::ExpectText(std::to_string(text), user);
        const std::string picture = LanguageMgr::GetTextWithoutLocation(row.ElementPicture);
        ContentCheck::ExpectAsset(ResU::GetLoadSpriteFromNotAtlasPath("UnlockElement", picture), user);
    }
}
