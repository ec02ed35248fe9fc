/*
 * Clears and carpets the row and column of one cell in two passes. Active scans the four arms at
 * once: ExplodByDir walks outwards, books a hit on what it can and notes for each cell what to hit
 * or leave alone. After a fixed delay CompletByDir sends a roll along each arm and times one Hit
 * per cell to keep pace with it. The lists of a Way link the two passes, so their entries must
 * stay in step by index. The board may have changed by the time a Hit runs, so it looks at the
 * layers again.
 */
#include "game/level/elements/flex/cross_carpet/CrossCarpetSpread.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Time.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/core/ScreenU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/MapU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/board/layers/LayerSprites.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/paint_can/PaintCan.h"
#include "game/level/elements/flex/biscuit/Biscuit.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/SpecialSprite.h"

#include <algorithm>

namespace {

constexpr std::string_view kHead = "CrossCarpet/CrossCarpetSpreadHead";
constexpr std::string_view kBreak = "CrossCarpet/CrossCarpetSpreadBreak";
// The scan goes in this order, so Left has first claim on a layer or element that two arms share.
constexpr DirectionType kWays[] = {DirectionType::Left, DirectionType::Right, DirectionType::Up, DirectionType::Down};
constexpr float kCarpetSink = 101; // a freshly laid carpet lies under the roll for a step

bool Holds(const auto& list, const auto& item) { return std::ranges::find(list, item) != list.end(); }

// World y grows upwards while rows count from the top, so Up is +1 here although it leads towards
// row 0.
Vec3 WorldDirection(DirectionType dir) {
    switch (dir) {
    case DirectionType::Left: return {-1, 0, 0};
    case DirectionType::Right: return {1, 0, 0};
    case DirectionType::Up: return {0, 1, 0};
    default: return {0, -1, 0};
    }
}

bool IsHorizontal(DirectionType dir) { return dir == DirectionType::Left || dir == DirectionType::Right; }

} // namespace

bool CrossCarpetSpread::Way::IsSkipped(int cell) const { return Holds(temp_Skip_Pos, cell); }

void CrossCarpetSpread::Active(int elementIndex) {
    const MapGrid* grid = MapGridU::GetMapGrid(elementIndex);
    if (!grid) return;
    // The constructor is private, which rules out make_shared. A shared pointer must own the
    // spread before CompletByDir calls shared_from_this.
    const std::shared_ptr<CrossCarpetSpread> spread(new CrossCarpetSpread(elementIndex));
    // This list and the next are shared by the four scans, so what one arm has claimed is passed
    // over by the arms after it.
    ElementList bombComboRemoveDuplicateList;
    std::vector<Ref<SkySprite>> skies;
    for (size_t way = 0; way < std::size(kWays); ++way) {
        spread->ways[way].dir = kWays[way];
        ExplodByDir(grid, spread->ways[way], skies, bombComboRemoveDuplicateList);
    }
    Delay(0.26666668f, {spread, [spread] {
                            // The level may have gone during the delay.
                            if (!ILevelLogic::Instance()) return;
                            for (Way& way : spread->ways) spread->CompletByDir(way);
                        }});
}

// Adds one entry per walked cell to both tilesToExplode and tilesToExplode_Pos, even for a hole,
// so that an index also tells how far along the arm the cell lies. A null element alone still gets
// a visit from Hit; a null element whose cell is in temp_Skip_Pos gets nothing.
void CrossCarpetSpread::ExplodByDir(const MapGrid* start, Way& way, std::vector<Ref<SkySprite>>& skies,
                                    ElementList& bombComboRemoveDuplicateList) {
    way.explodeHit = false;
    const float now = Time::Now();
    const LevelConfig& level = *ILevelLogic::Instance()->levelConfig;
    // Each cell of the cross is held until the roll has had time to reach the end of its arm.
    const int d = IsHorizontal(way.dir) ? std::max(start->col, level.mapCol - 1 - start->col)
                                        : std::max(start->row, level.mapRow - 1 - start->row);
    // Left begins on the start itself, so that cell is scanned once over the four arms; the others
    // begin one step out.
    const MapGrid* cell = way.dir == DirectionType::Left ? start : start->GetDirectGrid4(way.dir);
    for (; cell; cell = cell->GetDirectGrid4(way.dir)) {
        const int x = cell->elementIndex;
        if (MapGridEx::IsNullOrOutMapOrNullGrid(cell)) {
            way.tilesToExplode.push_back(nullptr);
            way.temp_Skip_Pos.push_back(x);
            way.tilesToExplode_Pos.push_back(x);
            continue;
        }
        // With 9 columns and a start in column 2, d is max(2, 6) = 6 and the hold lasts 0.27 + 0.6
        // + 0.1 = 0.97 s, for the short arm as well as the long one. The first term must match the
        // delay in Active.
        MapGridU::SetDropTime(x, now + 0.26666668f + kStepTime * d + kStepTime);
        // A sky layer takes the hit in place of the element below, so no element is booked. If it
        // covers several cells, the first one scanned keeps the hit and the rest are skipped.
        if (const Ref<SkySprite> sky = SkySpriteU::GetSky(x)) {
            way.tilesToExplode.push_back(nullptr);
            if (Holds(skies, sky))
                way.temp_Skip_Pos.push_back(x);
            else
                skies.push_back(sky);
            way.tilesToExplode_Pos.push_back(x);
            continue;
        }
        Ref<ElementSprite> element = cell->elementSprite;
        // These are left unbooked but not skipped: Hit breaks a paint can itself, and treats the
        // start and exit items like cells with no element.
        if (element.Is<PaintCan>() || cell == start || element.Is<IExitCollect>()) element = nullptr;
        // Tested before the booking below, because Hp leaves out hits already booked: a biscuit
        // whose last point is spoken for does not stop the roll.
        if (const Ref<Biscuit> biscuit = element.As<Biscuit>(); biscuit && !cell->HasLayerAbove() && biscuit->Hp() >= 1)
            way.explodeHit = true;
        const bool piece = element.Is<FiveColorSprite>() || element.Is<SpecialSprite>();
        if (!element) {
            way.tilesToExplode.push_back(nullptr);
        } else if (element->isAtkRemoveDuplicate()) {
            // Such an element is hit once in the whole cross: the cell that books it carries the
            // hit, and later cells are skipped.
            if (Holds(bombComboRemoveDuplicateList, element)) {
                way.tilesToExplode.push_back(nullptr);
                way.temp_Skip_Pos.push_back(x);
            } else if (element->PreReduceHp(false)) {
                bombComboRemoveDuplicateList.push_back(element);
                way.tilesToExplode.push_back(element);
            } else {
                way.tilesToExplode.push_back(nullptr);
                // A piece or special that can take no further booking still lets the roll act on
                // its cell; other elements shut the cell off.
                if (!piece) way.temp_Skip_Pos.push_back(x);
            }
        } else {
            if (element->PreReduceHp(false)) {
                way.tilesToExplode.push_back(element);
            } else {
                way.tilesToExplode.push_back(nullptr);
                if (!piece) way.temp_Skip_Pos.push_back(x);
            }
            if (!Holds(bombComboRemoveDuplicateList, element)) bombComboRemoveDuplicateList.push_back(element);
        }
        way.tilesToExplode_Pos.push_back(x);
        // The biscuit's own cell is already recorded, so it is the last one hit.
        if (way.explodeHit) break;
    }
}

// Shows the roll of one arm and schedules its hits. The hits do not depend on the figure: if the
// pool gives no head, the board is cleared all the same.
void CrossCarpetSpread::CompletByDir(Way& way) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const int rows = level->levelConfig->mapRow;
    const int cols = level->levelConfig->mapCol;
    const MapGrid* grid = MapGridU::GetMapGrid(origin, false);
    const int r = grid ? grid->row : origin / std::max(cols, 1);
    const int c = grid ? grid->col : origin % std::max(cols, 1);
    const DirectionType dir = way.dir;

    const Ref<Node> head = FxPool::Instance()->GetFlexSpinePool(kHead)->ApplyObject(true);
    const Ref<Node> roll = head ? head->Find("head") : nullptr;
    const Ref<Node> mask = head ? head->Find("mask") : nullptr;
    const Ref<Skeleton> figure = roll ? roll->GetComponent<Skeleton>() : nullptr;

    const int visited = int(way.tilesToExplode_Pos.size());
    // The left arm's list opens with the starting cell, which the roll does not travel to, so it
    // counts one less.
    const int explodeCount = dir == DirectionType::Left && visited > 0 ? visited - 1 : visited;
    if (roll && explodeCount > 0) {
        roll->SetLocalScale(1.2f);
        roll->SetLocalPosition({0, 0.114f, 0});
        Tween::Scale(roll, 1.3f, 0.033333335f);
        Tween::Scale(roll, 1, 0.06666667f).SetDelay(0.033333335f);
        Tween::LocalMoveY(roll, 0.174f, 0.033333335f);
        Tween::LocalMoveY(roll, 0, 0.06666667f).SetDelay(0.033333335f);
    }
    // Skipped cells at the far end shorten the roll's path; those in the middle do not. With 9
    // columns, a start in column 2 and the last two cells on the right skipped, n = 9 - 1 - 2 - 2
    // = 4.
    int trailing = 0;
    for (int i = visited - 1; i >= 0 && way.IsSkipped(way.tilesToExplode_Pos[i]); --i) ++trailing;

    int n = 0;
    switch (dir) {
    case DirectionType::Left: n = c - trailing; break;
    case DirectionType::Right: n = cols - 1 - c - trailing; break;
    case DirectionType::Up: n = r - trailing; break;
    default: n = rows - 1 - r - trailing; break;
    }
    const bool across = IsHorizontal(dir);
    // Right and Up reuse the Left and Down clips, mirrored by a negative x scale or a y flip.
    const std::string loop = across ? "Left" : "Down";
    const std::string ending = across ? "LeftFinal" : "DownFinal";
    const Vec3 breakScale = dir == DirectionType::Right ? Vec3(-1, 1, 1)
                            : dir == DirectionType::Up  ? Vec3(1, -1, 1)
                                                        : Vec3(1);
    if (head && figure) {
        if (across) roll->SetLocalPosition({0, -0.06f, 0});
        roll->SetLocalScale({dir == DirectionType::Right ? -1.f : 1.f, 1, 1});
        figure->SetFlipY(dir == DirectionType::Up);
        if (mask) {
            mask->SetLocalScale(across ? Vec3(2, 1.2f, 1.2f) : Vec3(1.2f, 2, 1.2f));
            mask->SetLocalPosition(WorldDirection(dir));
        }
        const Vec3 u = WorldDirection(dir);
        const float tile = across ? ScreenU::ScaledTileSizeX : ScreenU::ScaledTileSizeY;
        const Vec3 p0 = level->getTilePosition(origin);
        const Ref<ObjectPool> pool = FxPool::Instance()->GetFlexSpinePool(kHead);
        figure->Play(loop, true, 0);
        head->SetPosition(p0 + u * tile * 0.4f);
        // The path covers n + 0.1 tiles in n steps, so the head moves on by about one cell per
        // hit. It sets out 0.4 of a tile from the start, just short of the first cell, which is
        // hit at once.
        Tween::Move(head, p0 + u * tile * (float(n) + 0.5f), std::max(0, n) * kStepTime)
            .SetEase(Ease::Linear)
            .OnComplete({head, [pool, head] { pool->ReturnObject(head); }});
        if (way.explodeHit) {
            // Falls at the moment of the biscuit's hit: a biscuit in the third cell gives
            // explodeCount 3 and a delay of 0.2 s, the same as i = 2 in the loop of hits below.
            Delay((explodeCount - 1) * kStepTime,
                  {head, [=] {
                       // The move has to be stopped first, as its completion returns the same head
                       // to the pool.
                       Tween::KillAll(head);
                       pool->ReturnObject(head);
                       if (explodeCount <= 0) return;
                       const Ref<Node> burst =
                           FxPool::PlayAt(FxPool::Instance()->GetFlexSpinePool(kBreak), head->Position());
                       if (!burst) return;
                       burst->SetLocalScale(breakScale);
                       if (const Ref<Skeleton> skeleton = burst->GetComponent<Skeleton>()) {
                           skeleton->SetFlipY(dir == DirectionType::Up);
                           skeleton->Play(across ? "active_Left" : "active_Down", false, 0);
                       }
                   }});
        } else {
            // The closing clip takes up the last step: for n = 4 it starts at 0.3 s of a 0.4 s
            // roll. With n at 1 or less it starts at once.
            const float endAt = (n - 1) * kStepTime;
            const auto end = [figure, ending] { figure->Play(ending, false, 0); };
            if (endAt > 0)
                Delay(endAt, {figure, end});
            else
                end();
        }
    }

    if (dir == DirectionType::Left && visited > 0) {
        // The starting cell is hit at once and then dropped from both lists, so that index 0 is
        // the first neighbour in this arm as in the others. This must come before the timed hits,
        // which go by index.
        Hit(0, way);
        way.tilesToExplode.erase(way.tilesToExplode.begin());
        way.tilesToExplode_Pos.erase(way.tilesToExplode_Pos.begin());
    }
    if (explodeCount > 0) Hit(0, way);
    const std::shared_ptr<CrossCarpetSpread> self = shared_from_this();
    // `way` has to be an element of ways for this subtraction to give its index; for Up it is 2.
    const size_t wayIndex = size_t(&way - ways.data());
    for (int i = 1; i < explodeCount; ++i)
        Delay(i * kStepTime, {self, [self, wayIndex, i] {
                                  if (ILevelLogic::Instance()) self->Hit(size_t(i), self->ways[wayIndex]);
                              }});
}

void CrossCarpetSpread::LayCarpet(int cell, DirectionType dir) {
    ILevelLogic::Instance()->CreateCarpet(cell, false, dir, kStepTime);
    if (const Ref<GroundSprite> carpet = GroundSpriteU::GetCarpet(cell)) {
        // The order is raised later by the same amount, so the carpet ends at the order it was
        // created with.
        carpet->AddOrder(-int(kCarpetSink));
        Delay(carpet->node, kStepTime, {carpet, [carpet] { carpet->AddOrder(int(kCarpetSink)); }});
    }
}

// Carries out the scan's plan for one cell. A booked element comes first; otherwise a sky, cover,
// surround or paint can is looked for in that order, and carpet is laid only if none of them ends
// the call.
void CrossCarpetSpread::Hit(size_t index, Way& way) {
    if (index >= way.tilesToExplode_Pos.size()) return;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const int x = way.tilesToExplode_Pos[index];
    const Ref<ElementSprite> element = way.tilesToExplode[index];
    if (element) {
        // The scan books no element under a sky, so this one has appeared since.
        if (const Ref<SkySprite> sky = SkySpriteU::GetSky(x)) {
            if (Holds(way.skySpriteList, sky)) {
                // This arm has already struck the sky, so the booking is handed back. Hp must
                // equal showHp less LockCount: with 2 shown and the single booking released, Hp
                // has to be 2 again.
                element->SetLockCount(element->LockCount() - 1);
                if (const int fixed = element->showHp() - element->LockCount(); element->Hp() != fixed) {
                    element->StoreHp(fixed);
                    DebugEx::LogErrorFormat("解锁后 预扣修复5 {0} {1}", x, element->Describe());
                }
                return;
            }
            way.skySpriteList.push_back(sky);
        }
        if (!element->isDestory && !GroundSpriteU::IsCarpet(x, false)) LayCarpet(x, way.dir);
        const Ref<FiveColorSprite> piece = element.As<FiveColorSprite>();
        // Pieces wanted by neither check go off in the direction of the roll, with their index
        // along the arm; wanted ones take the plain route below with the other elements.
        if (piece && !CollectTargetU::isNeedCollect(piece->collectType) && !MapU::IsNeedCollect(piece->collectType)) {
            level->ExplodeFiveColorElementSpriteWithDir(int(index), x, true, piece, way.dir, true, true, true, false);
        } else {
            if (const Ref<Biscuit> biscuit = element.As<Biscuit>()) biscuit->hitByRowCol = true;
            level->ExplodeElementSprite(x, true, element, true, 0, true, true, false);
        }
        return;
    }
    if (way.IsSkipped(x)) return;
    if (const Ref<SkySprite> sky = SkySpriteU::GetSky(x)) {
        if (Holds(way.skySpriteList, sky)) return;
        // The layer's own hit: a piece's hit would take the candy off the board but leave its cell locked.
        sky->SetLockCount(sky->LockCount() + 1);
        sky->AddLockProtectTime(1);
        sky->Attacked();
        way.skySpriteList.push_back(sky);
        return;
    }
    // A cover or surround absorbs the hit, so neither carpet nor a ground hit reaches the cell.
    if (CoverSpriteU::IsCover(x)) return MapDestroyU::DestroyCover(x, true);
    if (SurroundSpriteU::IsSurround(x)) return MapDestroyU::DestroySurround(x, true);
    if (const MapGrid* grid = MapGridU::GetMapGrid(x); grid && grid->elementSprite.Is<PaintCan>()) {
        const Ref<ElementSprite> can = grid->elementSprite;
        can->Breaked(x);
        if (!can->IsCanEffectGround()) return;
    }
    // Reached by the starting cell, empty cells and pieces that could not be booked, as well as a
    // paint can that lets the hit through.
    if (!GroundSpriteU::IsCarpet(x, false)) LayCarpet(x, way.dir);
    MapDestroyU::DestroyGroundElement(x, true);
}
