/*
 * Writes the running level out as text, has the game save it, and enters it again from that save.
 * Comparing a Snapshot taken before SaveAndWait with one taken after ReenterFromSave shows what
 * the round trip changed. ReenterFromSave hands the loaded record to EnterResuming, which passes
 * it on through GameMgr's fields, and then waits for the board. The functions keep no state of
 * their own; they read and set the game's global state, so a level must be running for a Snapshot
 * or a save.
 */
#include "lab/LevelResume.h"

#include "engine/core/Fault.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "game/core/GameMgr.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerSprites.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/BoardLogic.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/SceneMgr.h"
#include "lab/LevelPlay.h"

namespace LevelResume {

namespace {

// What the unfinished-level file would keep of one element: its code and the bytes of its record.
std::string Kept(LevelCacheFormat::Layer layer, int code, const ElementSprite& element) {
    // Goes through the cache format's own writer, so a field that the format leaves out is missing
    // here too. Bytes 7 and 0 come out as " 7 0".
    const auto record = LevelCacheFormat::RecordOf(layer, code, element);
    BytesU::Buffer bytes;
    LevelCacheFormat::Write(layer, code, record.get(), bytes);
    std::string text;
    for (const auto byte : bytes) text += Format(" {0}", int(byte));
    return text;
}

}

std::string Snapshot() {
    using Layer = LevelCacheFormat::Layer;
    std::string text = LevelPlay::BoardText() + "\n";
    // A ground of code 3 showing 2 hit points adds " g:3/2".
    const auto layer = [&](const char* name, auto code, const Ref<ElementSprite>& sprite) {
        if (sprite) text += Format(" {0}:{1}/{2}", name, int(code), sprite->showHp());
    };
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        // A null entry gets no line. The others open with their own index, so a gap does not blur
        // which cell a line tells of.
        if (!grid) continue;
        text += Format("{0}", grid->elementIndex);
        if (const Ref<ElementSprite> element = grid->elementSprite) {
            // The hit points as well as the record: a stage whose record drops them must show up here.
            if (const auto barrier = element->GetBarrierElementType(); barrier != BarrierElementType::None)
                text += " e:" + Kept(Layer::Barrier, int(barrier), *element) + Format("/{0}", element->showHp());
            else if (const auto flex = element->GetFlexElementType(); flex != FlexElementType::None)
                text += " e:" + Kept(Layer::Flex, int(flex), *element) + Format("/{0}", element->showHp());
            else if (const auto large = dynamic_cast<const LargeSprite*>(element.Get()))
                text += Format(" l:{0}/{1}", int(large->largeType), large->showHp());
        }
        // These tests are needed besides the one in the lambda: the type argument reads through
        // the sprite before the lambda runs.
        if (grid->groundSprite) layer("g", grid->groundSprite->groundType, grid->groundSprite);
        if (grid->surroundSprite) layer("s", grid->surroundSprite->surroundType, grid->surroundSprite);
        if (grid->coverSprite) layer("c", grid->coverSprite->coverType, grid->coverSprite);
        if (grid->skySprite) layer("k", grid->skySprite->skyType, grid->skySprite);
        text += "\n";
    }
    text += Format("moves used {0} left {1}\n", LevelSceneMgr::usedStep, LevelSceneMgr::getRemainStep_IncludeExtra());
    // Goals, like the frames below, keep the order of their list: the same entries in another
    // order give another text.
    for (const LevelTarget& goal : LevelSceneMgr::realLevelGoalList)
        text += Format("goal {0} {1} of {2} to go\n", goal.collectType,
                       LevelSceneMgr::getAlreadyCollectCount(goal.collectType),
                       CollectTargetU::GetNeedCollectCount(goal.collectType));
    for (const MovingFrameState& frame : MovingFrameU::Cache().states)
        text += Format("frame at {0} going {1}\n", frame.startIndex, int(frame.direction));
    return text;
}

std::string CacheFile() {
    return Os::DataFolder() + "/" + PlayerData::AccountId() + "/" + std::string(LevelCacheData::kFileName);
}

void SaveAndWait(Driver& driver) {
    LevelCacheData::ForceSave();
    // Asking for a size above zero keeps a file that exists but is still empty from ending the
    // wait.
    driver.WaitUntil("the saved level", [] { return Files::Size(CacheFile()) > 0; });
    driver.Step(5); // the worker's write has landed
}

// The board is fetched anew at each poll and tested for null first; all three conditions must hold
// in the same poll.
void WaitForResumedBoard(Driver& driver) {
    driver.WaitForScene(SceneName::kLevel);
    driver.WaitUntil("the resumed board", [] {
        const Ref<BoardLogic> board = BoardLogic::Current();
        return board && board->isAllInitReady() && board->isPlayable() && board->IsCalm();
    });
}

// A record that is less than wholly usable fails here, before any GameMgr field is set.
void ReenterFromSave(Driver& driver) {
    std::shared_ptr<LevelCacheData> record;
    if (LevelCacheData::CachedLevelUseable(record) != LevelCacheDataType::All)
        Fail("the saved level cannot be resumed");
    EnterResuming(driver, record);
    WaitForResumedBoard(driver);
}

// The fields are set before the scene is asked for, so that they are in place when it loads. The
// level id is not set here: the caller must have chosen it. Two steps do not finish the load, so
// WaitForResumedBoard has to follow before the board is used.
void EnterResuming(Driver& driver, std::shared_ptr<LevelCacheData> record) {
    GameMgr::FromCacheLevel = true;
    GameMgr::CacheData = record;
    GameMgr::UseCacheLevelType = LevelCacheDataType::All;
    SceneMgr::Instance()->LoadScene(SceneName::kLevel);
    driver.Step(2);
}

}
