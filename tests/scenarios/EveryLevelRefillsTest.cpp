// Every level that the content holds, on the real board: dealt, played for a few moves by the bot and come to rest,
// it leaves no cell empty but one that something which cannot fall keeps from its pieces.
#include "game/config/ConfigMgr.h"
#include "game/level/board/MapGridU.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/flex/jewel/Jewel.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/level/logic/BoardLogic.h"
#include "game/level/logic/FillRules.h"
#include "lab/LevelPlay.h"
#include "lab/bot/Bot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr int kMoves = 6;
constexpr int kShares = 12; // of the levels, each played in a process of its own

std::vector<std::string> EveryLevelFile() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("content"))
        if (entry.path().extension() == ".level") files.push_back(entry.path().string());
    std::ranges::sort(files);
    return files;
}

// Only plain pieces and specials slide past a corner.
bool HoldsWhatCannotCome(const MapGrid& grid, bool pastACorner) {
    const auto isFixed = [](const auto& layer) { return layer && !layer->IsDropable(); };
    const Ref<ElementSprite>& element = grid.elementSprite;
    const bool slides = !element || element.Is<Jewel>() || element->IsSpecial();
    return MapGridEx::IsTileLock_CantDrop(&grid) || !MapGridEx::IsCanDropStatus(&grid) ||
           (element && (!element->IsDropable() || !element->IsCanDropStatus())) || isFixed(grid.coverSprite) ||
           isFixed(grid.surroundSprite) || (pastACorner && !slides);
}

// Whether, on some way by which pieces could come into the empty cell (straight down, through a portal, or past a
// corner), something stands that cannot come on, or a wall: that leaves it empty as the rules say. A cell with no way
// in at all, or whose every way is open, should have been filled.
bool IsHeldBack(const MapGrid& empty) {
    std::vector<char> seen(ElementU::MapGridCount, false);
    std::vector<const MapGrid*> open{&empty};
    seen[empty.elementIndex] = true;
    while (!open.empty()) {
        const MapGrid* grid = open.back();
        open.pop_back();
        for (const DirectionType way : {DirectionType::Up, DirectionType::LeftUp, DirectionType::RightUp}) {
            const MapGrid* from = MapGridU::GetGridByRelativeWithPortal(grid, way);
            if (!from || !from->isInMapNotNullGrid() || std::exchange(seen[from->elementIndex], true)) continue;
            if (HoldsWhatCannotCome(*from, way != DirectionType::Up) ||
                (way == DirectionType::Up &&
                 WoodObstructU::CheckObstructBetweenTwoIndex(from->elementIndex, grid->elementIndex)))
                return true;
            if (!from->elementSprite) open.push_back(from);
        }
    }
    return false;
}

std::string Name(const MapGrid& grid) { return Format("{0}{1}", char('a' + grid.col), grid.row + 1); }

class EveryLevel : public testing::TestWithParam<int> {};

}

TEST_P(EveryLevel, ComesToRestWithEveryCellThatPiecesCanReachFull) {
    const std::vector<std::string> files = EveryLevelFile();
    ASSERT_GT(files.size(), 1200u);
    Driver driver;
    bool launched = false;
    for (size_t i = GetParam(); i < files.size(); i += kShares) {
        SCOPED_TRACE(files[i]);
        std::ifstream file(files[i]);
        const std::shared_ptr<LevelConfig> level = LevelText::Parse(std::string(std::istreambuf_iterator(file), {}));
        // The rescue scene plays the levels of its stories on a host of its own; the bake holds them to the same rule.
        if (level->levelDifficultyType == LevelDifficultyType::Rescue) continue;
        level->levelId = LevelPlay::kSpareLevelId;
        if (!std::exchange(launched, true)) {
            LevelPlay::Open(driver, level);
        } else {
            ConfigMgr::Instance()->ProvideLevel(level);
            LevelPlay::Enter(driver, level->levelId);
        }
        Bot bot(driver);
        const BotOutcome outcome = bot.Play(kMoves);
        ASSERT_NE(outcome, BotOutcome::Stuck) << bot.WhyStuck();
        LevelPlay::WaitUntilCalm(driver);
        for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
            if (!grid->isInMapNotNullGrid() || grid->elementSprite) continue;
            EXPECT_TRUE(!FillRules::CanBeFill(grid) && IsHeldBack(*grid))
                << Name(*grid) << " stays empty after " << bot.MovesMade() << " moves\n"
                << LevelPlay::BoardText();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, EveryLevel, testing::Range(0, kShares), [](const testing::TestParamInfo<int>& share) {
    return "Share" + std::to_string(share.param);
});
