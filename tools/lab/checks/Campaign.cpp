// The campaign as the player meets it: no board is played twice, every introduction stands on the first level of the
// campaign that holds its kind, with its name, its lines and its picture, and coins fall only in coin levels.
#include "lab/ContentCheck.h"
#include "lab/checks/LevelGoals.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "game/config/ConfigMgr.h"
#include "game/config/LevelTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/LevelGoalU.h"
#include "game/resources/LevelConfigPack.h"
#include "game/resources/ResU.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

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

// A type's kind, as an introduction's picture names it: without its stage, its colour or its state, in lower case
// ("woodbox" of WoodBox2, "colorbox" of ColorBoxBlue1, "ringbox" of RingBox_Open, "snowman" of SnowMan).
std::string KindOf(std::string name) {
    name = name.substr(0, name.find('_'));
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
    for (const std::string_view colour : {"Blue", "Green", "Pink", "Red", "Yellow"})
        if (name.size() > colour.size() && name.ends_with(colour)) name.resize(name.size() - colour.size());
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

// Every kind that stands on the level's board, falls into it, or shapes it.
std::set<std::string> KindsIn(const LevelConfig& level) {
    std::set<std::string> kinds;
    const auto add = [&]<typename Type>(Type type) {
        if (type != Type{}) kinds.insert(KindOf(EnumName(type)));
    };
    for (const ElementConfig& cell : level.elementConfigArr) {
        add(cell.flexType);
        add(cell.barrierType);
        add(cell.largeType);
        add(cell.groundType);
        add(cell.coverType);
        add(cell.surroundType);
        add(cell.skyType);
    }
    for (const TileConfig& tile : level.tileConfigArr)
        if (tile.tileType == TileType::MagicBox) kinds.insert("magicbox");
    for (const EntranceGenConfig& drop : level.entranceCommonChanceConfigList) add(drop.flexType);
    for (const auto& [entrance, chances] : level.entranceCustomChanceConfigDic)
        for (const EntranceGenConfig& drop : chances->entranceConfigList) add(drop.flexType);
    for (const auto& [entrance, queue] : level.entranceCustomPresetConfigDic)
        for (const PresetElementConfig& drop : queue->presetElementConfigList) {
            add(drop.flexType);
            add(drop.surroundType);
        }
    if (!level.magicBoxConfigDic.empty()) kinds.insert("magicbox");
    if (!level.movingFrameList.empty()) kinds.insert("movingframe");
    if (!level.portalConfigList.empty()) kinds.insert("portal");
    if (!level.conveyorDic.empty()) kinds.insert("conveyor");
    if (!level.picnicClothDic.empty()) kinds.insert("picniccloth");
    if (!level.origamiDic.empty()) kinds.insert("origami");
    if (!level.blindsDic.empty()) kinds.insert("blinds");
    return kinds;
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
    std::vector<std::set<std::string>> kindsOfLevel(kCampaignLevels + 1);
    for (int levelId = 1; levelId <= kCampaignLevels; ++levelId)
        if (const std::shared_ptr<LevelConfig> level = CampaignLevel(levelId)) kindsOfLevel[levelId] = KindsIn(*level);
    for (const ElementalGuidanceVo& row : ElementalGuidanceCFG::Rows()) {
        const std::string user = "the introduction at level " + std::to_string(row.LV);
        const std::string kind = KindOf(row.ElementPicture);
        if (row.LV < 1 || row.LV > kCampaignLevels || !CampaignLevel(row.LV)) {
            Fault("{0}: the campaign has no such level", user);
        } else if (!kindsOfLevel[row.LV].contains(kind)) {
            Fault("{0}: the level holds no {1}", user, row.ElementPicture);
        } else {
            for (int earlier = 1; earlier < row.LV; ++earlier)
                if (kindsOfLevel[earlier].contains(kind)) {
                    Fault("{0}: level {1} already holds {2}", user, earlier, row.ElementPicture);
                    break;
                }
            // The level after an introduction brings its kind back on purpose; a mix after that is what makes it stay.
            bool comesBack = false;
            for (int after = row.LV + 2; after <= kCampaignLevels && !comesBack; ++after)
                comesBack = kindsOfLevel[after].contains(kind);
            if (!comesBack) Fault("{0}: no later level brings {1} back", user, row.ElementPicture);
        }
        for (const int text : {row.ElementName, row.ElementUnlock, row.ElementIntroduction})
            ContentCheck::ExpectText(std::to_string(text), user);
        const std::string picture = LanguageMgr::GetTextWithoutLocation(row.ElementPicture);
        ContentCheck::ExpectAsset(ResU::GetLoadSpriteFromNotAtlasPath("UnlockElement", picture), user);
    }
}

// The rescue stories have no introductions of their own: a story may only hold what the campaign has introduced
// before the level at which it is offered. The first launch's story is played before any level at all, in the place
// of the first three.
CONTENT_CHECK(RescueStoriesAfterIntroductions) {
    std::map<std::string, int> introducedAt;
    for (const ElementalGuidanceVo& row : ElementalGuidanceCFG::Rows())
        introducedAt.emplace(KindOf(row.ElementPicture), row.LV);
    for (const RescueLevelVo& story : RescueLevelCFG::Rows()) {
        const int offeredAt = story.Id == ConfigMgr::kFirstInterludeRow ? 1 : story.Id;
        for (const std::string& part : Strings::Split(story.Levels, '|')) {
            const std::optional<int> levelId = Strings::ParseInt(part);
            const FileBytes bytes = levelId ? LevelConfigPack::LoadNow("Level_Rescue", *levelId) : FileBytes{};
            const std::shared_ptr<LevelConfig> level = bytes ? LevelConfig::LoadLevelConfig(*bytes, *levelId) : nullptr;
            if (!level) continue; // the rescue board's own test names a story's missing level
            for (const std::string& kind : KindsIn(*level))
                if (const auto found = introducedAt.find(kind);
                    found != introducedAt.end() && found->second >= offeredAt)
                    Fault("the rescue story of row {0}, played before level {1}, holds {2} in its level {3}: it is "
                          "introduced at level {4}",
                          story.Id, offeredAt, kind, *levelId, found->second);
        }
    }
}

// A coin is the player's only on a coin level, where coins are the one goal: anywhere else it would be cleared for
// nothing, and a coin level that asked for more would count what it never pays.
CONTENT_CHECK(CoinLevels) {
    for (int levelId = 1; levelId <= kCampaignLevels; ++levelId) {
        const std::shared_ptr<LevelConfig> level = CampaignLevel(levelId);
        if (!level) continue;
        const bool coinLevel = level->levelDifficultyType == LevelDifficultyType::Coin;
        const bool coins = KindsIn(*level).contains("coin");
        if (coins && !coinLevel) Fault("level {0} holds coins but is no coin level", levelId);
        if (coinLevel && !coins) Fault("coin level {0} holds no coins", levelId);
        for (const LevelTarget& goal : level->levelTargetConfig.levelTargetList)
            if (coinLevel && goal.collectType != LevelCollectType::None && goal.collectType != LevelCollectType::Coin)
                Fault("coin level {0} has a goal of {1}, where coins are the only goal", levelId, goal.collectType);
    }
}

// What a level file can carry but play leaves alone: tin cans, photos, fish tanks and umbrellas are never made,
// conveyor belts are drawn but nothing ever moves them, and walls have no view.
CONTENT_CHECK(CampaignKindsThatPlay) {
    const std::set<std::string> unplayed = {"tincan",      "photo",           "smallfishtank",
                                            "bigfishtank", "explodeumbrella", "conveyor"};
    for (int levelId = 1; levelId <= kCampaignLevels; ++levelId) {
        const std::shared_ptr<LevelConfig> level = CampaignLevel(levelId);
        if (!level) continue;
        for (const std::string& kind : KindsIn(*level))
            if (unplayed.contains(kind)) Fault("level {0} holds {1}, which play never makes", levelId, kind);
        if (!level->photoConfigDic.empty() || !level->bigFishTankConfigDic.empty() ||
            !level->explodeUmbrellaConfigDic.empty() || !level->tinCanConfigDic.empty() ||
            !level->tinCanConfig.entranceConfigList.empty())
            Fault("level {0} places photos, fish tanks, umbrellas or tin cans, which play never makes", levelId);
        if (!level->obstructConfigList.empty()) Fault("level {0} has walls, which play never shows", levelId);
    }
}

namespace {

// The flex code of a plain piece or a rescue gem that a colour goal counts.
std::optional<int> PieceOfGoal(LevelCollectType goal) {
    using enum LevelCollectType;
    if (IsBetween(goal, JewelRed, JewelPink)) return int(goal);
    if (goal == JewelRescue1) return int(FlexElementType::Jewel_Rescue1);
    if (goal == JewelRescue2) return int(FlexElementType::Jewel_Rescue2);
    return std::nullopt;
}

// Whether the level holds what its goal counts, or makes or drops it: a goal of a thing that is never there shows a
// counter at nothing that no play can move, or one that rises for what it does not picture.
bool HoldsGoal(const LevelConfig& level, const std::set<std::string>& kinds, LevelCollectType goal) {
    using enum LevelCollectType;
    const auto holds = [&](std::initializer_list<const char*> any) {
        return std::ranges::any_of(any, [&](const char* kind) { return kinds.contains(kind); });
    };
    if (const std::optional<int> piece = PieceOfGoal(goal)) {
        const auto weight = level.colorWeightDic.find(*piece);
        const bool drops = weight != level.colorWeightDic.end() && weight->second != 0;
        // Bedside tables hand out the pink gems of a level that drops none.
        return drops || (goal == JewelPink && holds({"bedsidetable"})) ||
               std::ranges::any_of(level.elementConfigArr, [&](const ElementConfig& cell) {
                   return int(cell.flexType) == *piece && !level.IsBare(cell.elementIndex);
               });
    }
    switch (goal) {
    case Glass: return holds({"glass", "snowman", "snowcannon"});
    case Carpet: return holds({"carpet", "crosscarpet"});
    case CottonCandy: return holds({"cottoncandy", "cottoncandymaker"});
    case LuckyCloverLeaf: return holds({"luckyclover", "luckycloverleaf"});
    case Bear: return holds({"bearbox"});
    case Bread: return holds({"breadmachine"});
    case CandyJar: return holds({"candyjar"});
    case CannedSoda: return holds({"vendingmachine"});
    case TopHatFlower: return holds({"tophat", "tophatflower"});
    case Dog: return holds({"doghouse"});
    case JigsawPiece: return holds({"jigsaw", "jigsawpiece"});
    case RoofTile: return holds({"rooftile"});
    case Coin: return holds({"coin"});
    default:
        return kinds.contains(KindOf(std::string(EnumName(goal)))) ||
               LevelGoalU::CountObjects(level, goal).value_or(0) > 0;
    }
}

void ExpectGoalsOnBoard(const LevelConfig& level, const std::string& where) {
    for (const LevelCollectType goal : GoalsOffTheBoard(level))
        Fault("{0} has a goal of {1}, which its board neither holds nor makes nor drops", where, goal);
}

}

std::vector<LevelCollectType> GoalsOffTheBoard(const LevelConfig& level) {
    const std::set<std::string> kinds = KindsIn(level);
    std::vector<LevelCollectType> off;
    for (const LevelTarget& goal : level.levelTargetConfig.levelTargetList) {
        if (goal.collectType == LevelCollectType::None || goal.targetType == LevelTargetType::RescueCd) continue;
        if (!HoldsGoal(level, kinds, goal.collectType)) off.push_back(goal.collectType);
    }
    return off;
}

// Every goal counts what its board holds, in the campaign, in each test group's variant of it, and in the rescue
// stories, whose mini levels the events offer too.
CONTENT_CHECK(GoalsOnTheirBoards) {
    for (const auto& [folder, name] :
         {std::pair{"Level", "level"}, {"Level_B", "level (group B)"}, {"Level_C", "level (group C)"}}) {
        for (int levelId = 1; levelId <= kCampaignLevels; ++levelId) {
            const FileBytes bytes = LevelConfigPack::LoadNow(folder, levelId);
            const std::shared_ptr<LevelConfig> level = bytes ? LevelConfig::LoadLevelConfig(*bytes, levelId) : nullptr;
            if (level) ExpectGoalsOnBoard(*level, Format("{0} {1}", name, levelId));
        }
    }
    for (int levelId = 1; levelId <= LevelConfigPack::kLevelsPerPack; ++levelId) {
        const FileBytes bytes = LevelConfigPack::LoadNow("Level_Rescue", levelId);
        const std::shared_ptr<LevelConfig> level = bytes ? LevelConfig::LoadLevelConfig(*bytes, levelId) : nullptr;
        if (level) ExpectGoalsOnBoard(*level, Format("rescue level {0}", levelId));
    }
}
