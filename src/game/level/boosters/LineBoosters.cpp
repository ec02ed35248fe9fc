// The row booster's arrow sweeps its row from the left; the column booster's cannon fires up its column from below.
// Both book the hits of the whole line first, then hit its cells one by one.
#include "game/level/boosters/Booster.h"
#include "game/level/boosters/BoosterHits.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Delay.h"
#include "engine/scene/Routine.h"
#include "game/core/DebugEx.h"
#include "game/core/RoutineU.h"
#include "game/core/camera/MainCamera.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/MapBoosterU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/board/layers/LayerSprites.h"
#include "game/level/difficulty/AbilityScoreMgr.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/screen/LevelSceneUI.h"

namespace {

constexpr float kLineRefillHold = 1.0f / 3;

// How one booster sweeps its line.
struct Sweep {
    BoosterHitType hitType;
    ElementEffectSubType notice;
    float interval;
    std::string_view recycledLog;
    void (*nudge)(int elementIndex);
};

const Sweep kRow{BoosterHitType::H, ElementEffectSubType::Booster_HBooster, 0.037f,
                 "Hbooster锁定期间被其他对象给销毁:{0} {1}", &HBooster::ShowHVBoosterAnimation};
const Sweep kColumn{BoosterHitType::V, ElementEffectSubType::Booster_VBooster, 0.035f,
                    "Vbooster锁定期间被其他对象给销毁:{0} {1}", &VBooster::ShowBoosterAnimation};

struct Entry {
    int cell = -1; // -1: skipped
    Ref<ElementSprite> element;
    int returnToPoolTimes = 0;
};

// Books the hits of the cells in sweep order. A sky or an element over several cells of the line is hit once.
std::vector<Entry> BookLine(const std::vector<int>& cells, BoosterHitType hitType) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    std::vector<Entry> entries;
    // Skies and elements are remembered by identity, not by cell, which is how one that spans
    // several cells is recognised.
    std::vector<ObjectId> skiesMet, elementsMet;
    MapBoosterU::BoosterHitType = hitType;
    for (const int cell : cells) {
        if (const Ref<SkySprite> sky = SkySpriteU::GetSky(cell)) {
            if (std::ranges::find(skiesMet, sky.Id()) != skiesMet.end()) {
                // A skipped cell still gets an entry, so that HitLine spends one interval on it
                // and the later hits keep pace with the picture. An element in such a cell is not
                // booked either.
                entries.push_back({});
                continue;
            }
            skiesMet.push_back(sky.Id());
        }
        const Ref<ElementSprite> element = level->GetElementSprite(cell, false);
        if (!element || element.Is<IExitCollect>()) {
            // Booked without an element, so the hit goes to the sky, the shield or the ground.
            entries.push_back({cell});
            continue;
        }
        // Only elements that ask for it are kept to one hit; others are booked again for each of
        // their cells in the line.
        if (element->isAtkRemoveDuplicate() && std::ranges::find(elementsMet, element.Id()) != elementsMet.end()) {
            entries.push_back({});
            continue;
        }
        elementsMet.push_back(element.Id());
        // An element that refuses the booking turns its cell into a skipped one.
        entries.push_back(element->PreReduceHp(false) ? Entry{cell, element} : Entry{});
    }
    MapBoosterU::BoosterHitType = BoosterHitType::None;
    // The counts are read after the last booking, so a change that the bookings themselves caused
    // is not mistaken for recycling later.
    for (Entry& entry : entries) {
        if (entry.element) entry.returnToPoolTimes = entry.element->returnToPoolTimes;
    }
    return entries;
}

// Hits the booked cells `sweep.interval` apart. Cells are held from refilling from `holdFrom`, or from each hit.
Routine HitLine(std::vector<Entry> entries, Sweep sweep, std::optional<float> holdFrom) {
    // Shared by the whole sweep. Without a carpet goal it starts off, and the first cell that may
    // take carpet turns it on for itself and the cells after it.
    bool carpet = BoosterHits::HasCarpetGoal();
    for (const Entry& entry : entries) {
        const Ref<ILevelLogic> level = ILevelLogic::Instance();
        if (!level) co_return;
        if (entry.cell < 0) {
            co_await Seconds(sweep.interval);
            continue;
        }
        BoosterHits::TellNeighbours(entry.cell, sweep.notice);
        sweep.nudge(entry.cell);
        MapBoosterU::BoosterHitType = sweep.hitType;
        // The id tells an entry that never had an element from one whose element has since been
        // destroyed: the latter still has its id but tests as null.
        if (entry.element.Id().IsSet()) {
            const Ref<ElementSprite>& element = entry.element;
            if (!element || element->returnToPoolTimes != entry.returnToPoolTimes) {
                DebugEx::LogErrorFormat(sweep.recycledLog, entry.cell, element ? element->node->Name() : "null");
                // The hit type is set back before leaving the cell, as at the end of a normal hit,
                // so that it never stays set across a wait.
                MapBoosterU::BoosterHitType = BoosterHitType::None;
                continue;
            }
            if (!carpet) carpet = level->CanCreateCarpet(element->elementIndex, true);
            if (const Ref<FiveColorSprite> piece = BoosterHits::UnneededPiece(element)) {
                level->ExplodeFiveColorElementSpriteWithAnim(entry.cell, true, piece, carpet, true, true, false);
            } else {
                level->ExplodeElementSprite(entry.cell, true, element, carpet, 0, true, true, false);
            }
            // A row cell is held for 1/3 s from its own hit: the third is hit 0.074 s after the
            // first and released about 0.41 s after it. In a column, the cells share one start and
            // are released together.
            BoosterHits::HoldRefill(entry.cell, holdFrom.value_or(Time::Now()) + kLineRefillHold);
        } else {
            BoosterHits::HitWithoutElement(entry.cell, BoosterHits::Rule::Line, carpet);
        }
        MapBoosterU::BoosterHitType = BoosterHitType::None;
        co_await Seconds(sweep.interval);
    }
}

std::vector<int> RowCells(int row, int mapCol) {
    std::vector<int> cells;
    // Left to right: row 2 of a map 9 wide gives 18 to 26.
    for (int col = 0; col < mapCol; ++col) cells.push_back(col + row * mapCol);
    return cells;
}

std::vector<int> ColumnCells(int col, int mapRow, int mapCol) {
    std::vector<int> cells;
    // Bottom to top, the way the ball flies: column 3 of a map with 4 rows and 9 columns gives 30,
    // 21, 12, 3.
    for (int row = mapRow - 1; row >= 0; --row) cells.push_back(col + row * mapCol);
    return cells;
}

Routine ClearRow(std::vector<Entry> entries) {
    co_await Seconds(0.22f);
    co_await HitLine(std::move(entries), kRow, std::nullopt);
}

// The column is booked only 1.15 s after the start, 0.1 s before its first hit, so the hits go to
// the pieces standing there by then. The ball is fired 1 s after the cannon is taken, at 1.3 s,
// which is also when the camera shakes.
Routine ClearColumn(int col) {
    const LevelConfig& level = *ILevelLogic::Instance()->levelConfig;
    co_await Seconds(0.3f);
    const Ref<Node> cannon = TilePool::Instance()->GetBoosterSpritePool(BoosterType::Booster_V)->ApplyObject(true);
    // Rows count from 0, so row mapRow is the one just below the board.
    cannon->SetPosition(ILevelLogic::Instance()->getTilePosition(level.mapRow, col) + Vec3(0, -0.8f, 0));
    co_await Seconds(0.37f);
    AudioMgr::PlaySound("LevelScene/SFX_CannonUse");
    co_await Seconds(0.48f);
    std::vector<Entry> entries = BookLine(ColumnCells(col, level.mapRow, level.mapCol), BoosterHitType::V);
    co_await Seconds(0.1f);
    Delay(cannon, 0.05f, Unowned([] { MainCamera::Shake2_D5(); }));
    // The time is read once, here, and serves as the start of the hold for the whole column.
    co_await HitLine(std::move(entries), kColumn, Time::Now());
}

} // namespace

void HBooster::activeBooster(int elementIndex, Vec3) {
    // Covers the sweep: nine cells at 0.037 s after a wait of 0.22 s end at about 0.55 s.
    ILevelLogic::AddWaitCalmTime(0.57f);
    AudioMgr::PlaySound("LevelScene/SFX_ArrowUse");
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const int mapCol = level->levelConfig->mapCol;
    const int row = elementIndex / mapCol;
    const Ref<Node> arrow = TilePool::Instance()->GetBoosterSpritePool(BoosterType::Booster_H)->ApplyObject(true);
    const float screenRight = MainCamera::mainCamera->ViewportToWorldPoint({1, 1}).x;
    // Only the height is taken from the row; the picture stands near the right edge of the screen,
    // and its arrow flies in from the left towards it.
    arrow->SetPosition({screenRight - 0.5f, level->getTilePosition(row, mapCol).y, 0});
    // Unlike the column, the row is booked in the frame of the start, before the routine's first
    // wait.
    RoutineU::StartRoutine(ClearRow(BookLine(RowCells(row, mapCol), BoosterHitType::H)));
    AbilityScoreMgr::UseInLevelItem();
}

void HBooster::ShowHVBoosterAnimation(int elementIndex) {
    const LevelConfig& level = *ILevelLogic::Instance()->levelConfig;
    BoosterHits::Nudge(elementIndex, {0, 1, 0});
    // The last row has nothing below it. On a 9 by 9 map, cell 40 lies in row 4, so cell 49 is
    // pushed down.
    if (elementIndex / level.mapCol + 1 < level.mapRow) BoosterHits::Nudge(elementIndex + level.mapCol, {0, -1, 0});
}

void VBooster::activeBooster(int elementIndex, Vec3) {
    ILevelLogic::AddWaitCalmTime(1.67f);
    if (const Ref<LevelSceneUI> screen = LevelSceneUI::Instance()) {
        screen->ShowBottomUI(false, 0);
        screen->ShowBottomUI(true, 1.9f);
    }
    RoutineU::StartRoutine(ClearColumn(elementIndex % ILevelLogic::Instance()->levelConfig->mapCol));
    AbilityScoreMgr::UseInLevelItem();
}

void VBooster::ShowBoosterAnimation(int elementIndex) {
    const int col = elementIndex % ILevelLogic::Instance()->levelConfig->mapCol;
    // The edge columns need these tests because indices run on from row to row: with 9 columns,
    // cell 18 starts row 2, and 17 is the far end of row 1.
    if (col > 0) BoosterHits::Nudge(elementIndex - 1, {-1, 0, 0});
    if (col + 1 < ILevelLogic::Instance()->levelConfig->mapCol) BoosterHits::Nudge(elementIndex + 1, {1, 0, 0});
}
