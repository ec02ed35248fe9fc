/*
 * Places the boosters that a level begins with, first the start items and then the winning streak
 * rewards. UseStartBooster is a coroutine that moves GameMgr::startStage on step by step and waits
 * for the guide and for map repair before it picks tiles. Both passes choose through
 * ChooseBoosterTiles and may share one list of chosen cells. The first pass turns its tiles into
 * specials through DropBoosterOn and CreateStartBooster, while the second hands its items and
 * tiles to LevelSceneUI.
 */
#include "engine/core/Lists.h"
#include "game/core/GameMgr.h"
#include "game/core/RandomU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/LevelLogicU.h"
#include "game/level/board/MapBoosterU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"

namespace {

// Saved, so that a resumed level does not repeat the stage.
void FinishStartStage(GameStartStage from, GameStartStage to) {
    // The stage moves on only from the expected step, so a call made at another stage changes and
    // saves nothing.
    if (GameMgr::startStage != from) return;
    GameMgr::startStage = to;
    DebugEx::LogErrorFormat("GameStartStage.{0}", to);
    LevelCacheData::Save();
}

// Specials side by side would make a combo: a level that teaches an element never gives that away.
bool ShouldSpreadBoosters(int levelId) {
    if (ElementalGuidanceCFG::getVo(levelId)) return true;
    const int streak = PlayerData::WinStreakCount();
    // Otherwise it is left to chance: a streak of 3 gives 5%, 4 to 7 gives 10%, and 8 or more
    // gives 15%.
    return Random::Value() < (streak < 4 ? 0.05f : streak < 8 ? 0.10f : 0.15f);
}

bool CanBecomeBooster(int cell) {
    const Ref<ElementSprite> piece = ILevelLogic::Instance()->GetElementSprite(cell);
    if (SkySpriteU::IsTileLock(cell) || !piece) return false;
    if (!piece->InMap()) DebugEx::LogErrorFormat("存在元素不在地图中 {0}", cell);
    if (SkySpriteU::IsSky(cell) || CoverSpriteU::IsCover(cell) || SurroundSpriteU::IsSurround(cell)) return false;
    return piece.Is<FiveColorSprite>() && piece->IsStatus_Idle() && piece->Hp() != 0;
}

// Empty unless there are enough. It spares the pieces with which the player could make a special, while it can.
ElementList ChooseBoosterTiles(size_t count, std::vector<int>* selected) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (count == 0) return {};
    std::vector<int> promising;
    level->GetSpecialMatchTiles(promising);
    ElementList candidates, preferred;
    for (int cell = 0; cell < ElementU::MapGridCount; ++cell) {
        if (!CanBecomeBooster(cell)) continue;
        candidates.push_back(level->GetElementSprite(cell));
        if (!Lists::Contains(promising, cell)) preferred.push_back(candidates.back());
    }
    // All or nothing: with 4 candidates for 5 boosters no tile is chosen, so callers can pair
    // tiles with items by index. It also keeps the loop below from running dry, as each round uses
    // up one candidate.
    if (candidates.size() < count) return {};

    ElementList tiles;
    while (tiles.size() < count) {
        Ref<ElementSprite> tile;
        if (selected && !selected->empty()) {
            // Distance comes before sparing: a promising tile away from the chosen cells is taken
            // ahead of a preferred one beside them. If neither list has such a tile, the random
            // pick below accepts a neighbour.
            tile = MapBoosterU::FindNonAdjacentTile(preferred, *selected);
            if (!tile) tile = MapBoosterU::FindNonAdjacentTile(candidates, *selected);
        }
        const ElementList& choice = preferred.empty() ? candidates : preferred;
        if (!tile) tile = choice[Random::Range(0, int(choice.size()))];
        Lists::Remove(candidates, tile);
        Lists::Remove(preferred, tile);
        if (selected) selected->push_back(tile->elementIndex);
        tiles.push_back(tile);
    }
    return tiles;
}

void ShowBoosterFlyDown(Ref<ElementSprite> tile) {
    const Vec3 foot = tile->node->LocalPosition() - Vec3(0, QVConst::kTileSizeY / 2, 0);
    ResU::Instantiate("Assets/Res/Prefabs/UI/LevelScene/Game/StartItemFlyDownAni", tile->node->Parent(),
                      Unowned([foot](const std::string& path, Ref<Node> effect) {
                          if (!effect || !ILevelLogic::Instance()) return ResU::UnloadAsset(path);
                          ILevelLogic::Instance()->AddUnloadRes(path);
                          // The foot is measured in the space of the tile's parent, under which
                          // the effect is created, so it has to be set before the effect moves to
                          // the pool's node.
                          effect->SetLocalPosition(foot);
                          effect->SetParent(FxPool::Instance()->node);
                      }));
}

void DropBoosterOn(Ref<ElementSprite> tile, int itemId) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const int cell = tile->elementIndex;
    // The lock goes on at once and stays until the delayed creation has run, so the tile cannot be
    // matched, swapped or dropped while the effect plays.
    LevelLogicU::LockOneTile(cell, TileLockType::CreatElement);
    ShowBoosterFlyDown(tile);
    Delay(0.15f, {level, [] { AudioMgr::PlaySound("LevelScene/SFX_PropAppear_checkerboard"); }});
    Delay(0.43f, {level, [=] {
                      // Unlocks on each way out of CreateStartBooster, also when it creates
                      // nothing. A lock left behind could keep HasPendingDrops true.
                      const ScopeExit unlock([=] { LevelLogicU::UnLockOneTile(cell, TileLockType::CreatElement); });
                      MapBoosterU::CreateStartBooster(tile, itemId, false, -1);
                  }});
}

SpecialElementType SpecialOfStartItem(int itemId, bool isStreak, int rowAndCol) {
    using enum SpecialElementType;
    switch (itemId) {
    case ItemId::Item_StartTwoSpecial:
        // For a streak, 0 gives a row and 1 a column. A negative value, or a booster that is not
        // from a streak, leaves it to a coin toss.
        return (isStreak && rowAndCol >= 0 ? rowAndCol > 0 : RandomU::RandomBool()) ? SpecialCol : SpecialRow;
    case ItemId::Item_StartBomb: return SpecialBomb;
    case ItemId::Item_StartColor: return SpecialColor;
    case ItemId::Item_StartPlane: return SpecialPlane;
    default: return None;
    }
}

}

namespace MapBoosterU {

Routine UseStartBooster() {
    using enum GameStartStage;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    co_await Until([] { return !GuideMgr::IsInGuide() || !GuideMgr::isEnableGuide; });
    FinishStartStage(PreAdd5StepEnd, GuideEnd);

    level->isGameStartItemReady = false;
    if (LevelSceneMgr::usedStep >= 1) co_await Seconds(0.3f);
    co_await Until([&] { return level->IsRepairingMapChecked && !level->IsRepairingMap(); });

    std::vector<int> chosen;
    // A null list turns spreading off for both passes. The list lives in the coroutine, so the
    // streak pass still sees the cells of the first pass after the wait.
    std::vector<int>* const spread = ShouldSpreadBoosters(level->levelConfig->levelId) ? &chosen : nullptr;
    if (UseStartBooster1(LevelSceneMgr::usingGameStartItemIds, spread)) {
        LevelSceneMgr::usingGameStartItemIds.clear();
        // Longer than the 0.43 seconds that DropBoosterOn needs, so its cells are unlocked again
        // before the streak pass looks for tiles.
        co_await Seconds(0.6f);
    }
    FinishStartStage(GuideEnd, StartItemEnd);

    if (UseWinningStreakBooster(LevelSceneMgr::winningStreakRewards, spread)) {
        co_await Seconds(3);
        LevelSceneMgr::winningStreakRewards.clear();
    }
    level->isGameStartItemReady = true;
    FinishStartStage(StartItemEnd, WinningStreakItemEnd);
}

bool UseStartBooster1(const std::vector<int>& items, std::vector<int>* selectedTileIndices) {
    const ElementList tiles = ChooseBoosterTiles(items.size(), selectedTileIndices);
    for (size_t i = 0; i < tiles.size(); ++i) DropBoosterOn(tiles[i], items[i]);
    return !tiles.empty();
}

bool UseWinningStreakBooster(const std::vector<RewardConfig>& rewards, std::vector<int>* selectedTileIndices) {
    std::vector<int> items;
    // One entry for each single booster: two of item 7 and one of item 9 give 7, 7, 9. A negative
    // count adds none.
    for (const RewardConfig& reward : rewards)
        items.insert(items.end(), std::max(0, reward.rewardCount), reward.itemId);
    const ElementList tiles = ChooseBoosterTiles(items.size(), selectedTileIndices);
    if (tiles.empty()) return false;
    if (const auto screen = LevelSceneUI::Instance()) screen->ShowWinningStreakBooster(items, tiles);
    return true;
}

void CreateStartBooster(Ref<ElementSprite> tile, int itemId, bool isStreak, int rowAndCol) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!isStreak) FxPool::PlayAt(FxPool::Instance()->boosterStartEffect, tile->node->Position());
    const SpecialElementType special = SpecialOfStartItem(itemId, isStreak, rowAndCol);
    // An item that stands for no special leaves the tile as it was, though the effect may have
    // played.
    if (special == SpecialElementType::None) return;

    const int cell = tile->elementIndex;
    tile->AddLock();
    tile->AddLockProtectTime(1);
    tile->ReduceHp();
    level->ExplodeTileNonRecursive(false, tile, false, true);
    if (level->GetElementSprite(cell)) return tile->MarkAndReturnToPool();
    level->CreateSpecialElementSprite(special, cell, CreatSpecialByType::StartBooster, true, false);
}

Ref<ElementSprite> FindNonAdjacentTile(const ElementList& candidates, const std::vector<int>& selectedIndices) {
    Ref<ElementSprite> pick;
    int fitting = 0;
    // One pass picks evenly among the fitting tiles, because the n-th replaces the pick with
    // chance 1/n. With three of them the first survives with 1/2 times 2/3, which is 1/3. If none
    // fits, the result is null.
    for (const Ref<ElementSprite>& candidate : candidates)
        if (!IsAdjacentToAny(candidate->elementIndex, selectedIndices) && Random::Range(0, ++fitting) == 0)
            pick = candidate;
    return pick;
}

bool IsAdjacentToAny(int tileIndex, const std::vector<int>& selectedIndices) {
    return std::ranges::any_of(selectedIndices, [=](int other) { return ElementU::IsNear4(tileIndex, other); });
}

}
