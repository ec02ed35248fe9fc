// Every kind of element, each on its own showcase level: the bot wins it without a fault, and the level, left at a calm
// moment and resumed, comes back with the same board, hit points, kept state and goals.
//
// A kind joins by adding its showcase to the table.
#include "engine/storage/Files.h"
#include "game/launch/GameMgr.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerSprites.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/BoardLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/SceneMgr.h"
#include "lab/LevelPlay.h"
#include "lab/bot/Bot.h"

#include <gtest/gtest.h>

// Named, as the scenarios are compiled together.
namespace element_kinds {

struct Kind {
    const char* showcase;
    int movesBeforeResume; // to reach a moment where some of the kind has been hit but not all is gone
};

// One a line, so that kinds added side by side merge cleanly.
// clang-format off
const Kind kKinds[] = {
    {"wood_box", 3},
    {"paint_can", 2},
    {"penguin", 3},
    {"owl_statue", 3},
    {"biscuit", 3},
    {"donut", 2},
    {"coin", 2},
    {"lucky_clover", 2},
    {"color_box", 3},
    {"vending_machine", 2},
    {"ring_box", 3},
    {"tv", 3},
    {"moving_frame", 2},
    {"candlestick", 3},
    {"ladybug", 3},
    {"chocolate_bomb", 4},
    {"cross_carpet", 3},
    {"clockwork_box", 2},
    {"milk_basket", 4},
    {"safe_box", 3},
    {"snowman", 3},
    {"shooting_target_box", 5},
};
// clang-format on

// What the unfinished-level file would keep of one element: its code and the bytes of its record.
std::string Kept(LevelCacheFormat::Layer layer, int code, const ElementSprite& element) {
    const auto record = LevelCacheFormat::RecordOf(layer, code, element);
    BytesU::Buffer bytes;
    LevelCacheFormat::Write(layer, code, record.get(), bytes);
    std::string text;
    for (const auto byte : bytes) text += Format(" {0}", int(byte));
    return text;
}

// Every layer of every cell, with what the file keeps of the element, and the moves and goals.
std::string Snapshot() {
    using Layer = LevelCacheFormat::Layer;
    std::string text = LevelPlay::BoardText() + "\n";
    const auto layer = [&](const char* name, auto code, const Ref<ElementSprite>& sprite) {
        if (sprite) text += Format(" {0}:{1}/{2}", name, int(code), sprite->showHp());
    };
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        if (!grid) continue;
        text += Format("{0}", grid->elementIndex);
        if (const Ref<ElementSprite> element = grid->elementSprite) {
            if (const auto barrier = element->GetBarrierElementType(); barrier != BarrierElementType::None)
                text += " e:" + Kept(Layer::Barrier, int(barrier), *element);
            else if (const auto flex = element->GetFlexElementType(); flex != FlexElementType::None)
                text += " e:" + Kept(Layer::Flex, int(flex), *element);
            else if (const auto large = dynamic_cast<const LargeSprite*>(element.Get()))
                text += Format(" l:{0}/{1}", int(large->largeType), large->showHp());
        }
        if (grid->groundSprite) layer("g", grid->groundSprite->groundType, grid->groundSprite);
        if (grid->surroundSprite) layer("s", grid->surroundSprite->surroundType, grid->surroundSprite);
        if (grid->coverSprite) layer("c", grid->coverSprite->coverType, grid->coverSprite);
        if (grid->skySprite) layer("k", grid->skySprite->skyType, grid->skySprite);
        text += "\n";
    }
    text += Format("moves used {0} left {1}\n", LevelSceneMgr::usedStep, LevelSceneMgr::getRemainStep_IncludeExtra());
    for (const LevelTarget& goal : LevelSceneMgr::realLevelGoalList)
        text += Format("goal {0} {1}\n", goal.collectType, LevelSceneMgr::getAlreadyCollectCount(goal.collectType));
    for (const MovingFrameState& frame : MovingFrameU::Cache().states)
        text += Format("frame at {0} going {1}\n", frame.startIndex, int(frame.direction));
    return text;
}

std::string CacheFile() {
    return Os::DataFolder() + "/" + PlayerData::AccountId() + "/" + std::string(LevelCacheData::kFileName);
}

class ElementKinds : public testing::TestWithParam<Kind> {};

TEST_P(ElementKinds, TheBotWinsTheShowcase) {
    Driver driver;
    LevelPlay::Open(driver, GetParam().showcase);
    Bot bot(driver);
    ASSERT_EQ(bot.Play(), BotOutcome::Won) << bot.WhyStuck();
}

TEST_P(ElementKinds, AResumedShowcaseComesBackAsItWasLeft) {
    Driver driver;
    LevelPlay::Open(driver, GetParam().showcase);
    Bot bot(driver);
    ASSERT_EQ(bot.Play(GetParam().movesBeforeResume), BotOutcome::Playing) << bot.WhyStuck();
    LevelPlay::WaitUntilCalm(driver);
    const std::string before = Snapshot();
    LevelCacheData::ForceSave();
    driver.WaitUntil("the saved level", [] { return Files::Size(CacheFile()) > 0; });
    driver.Step(5); // the worker's write has landed

    std::shared_ptr<LevelCacheData> record;
    ASSERT_EQ(LevelCacheData::CachedLevelUseable(record), LevelCacheDataType::All);
    GameMgr::FromCacheLevel = true;
    GameMgr::CacheData = record;
    GameMgr::UseCacheLevelType = LevelCacheDataType::All;
    SceneMgr::Instance()->LoadScene(SceneName::kLevel);
    driver.Step(2);
    driver.WaitForScene(SceneName::kLevel);
    driver.WaitUntil("the resumed board", [] {
        const Ref<BoardLogic> board = BoardLogic::Current();
        return board && board->isAllInitReady() && board->isPlayable() && board->IsCalm();
    });
    EXPECT_EQ(Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(, ElementKinds, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<Kind>& kind) { return std::string(kind.param.showcase); });

} // namespace element_kinds
