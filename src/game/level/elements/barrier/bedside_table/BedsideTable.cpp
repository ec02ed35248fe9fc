/*
 * Runs a table whose drawers open one per hit; the last hit throws gems onto chosen cells, after
 * which the drawers refill or the table shuts for good. Attacked steps the state from idle3 down
 * to active, GetGenList then chooses, counts and locks the target cells, and Destroyed schedules
 * the throw and the refill. PlayCreat and ThrowGem carry the gems over, and a cell is unlocked
 * when its gem lands or cannot be made. Tables share two board records: the number of gems
 * produced by kind, raised before the gems fly, and the list of locked cells.
 */
#include "game/level/elements/barrier/bedside_table/BedsideTable.h"

#include "engine/animation/Animator.h"
#include "engine/core/Lists.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/ElementU.h"
#include "game/core/ScreenU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/AreaTargetU.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/LevelLogicU.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/MapU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/resources/ResU.h"

#include <algorithm>
#include <cmath>

FIELDS(BedsideTable,
       REQUIRED(animator).Clips("idle1", "idle2", "idle3", "break1", "break2", "break3", "break_close", "Close",
                                "close1", "close2", "close3", "click1", "click2", "click3", "click_close"));

namespace {
constexpr float kThrowDelay = 0.3f;
constexpr float kRefillTime = 1.0333333f;
// Longer than the slowest flight in ThrowGem, 1/60 + 1.25 or about 1.27 seconds, so the match
// check comes after the gems have landed.
constexpr float kRecheckMatchTime = 1.3f;
// Outlasts the 0.3 second wait before the throw plus the longest flight, about 1.57 seconds
// together.
constexpr float kLockProtect = 3;
constexpr int kMostGemsWarmed = 50;
constexpr std::string_view kBreakFx = "BedsideTable/BedsideTableParticle_Break";
constexpr std::string_view kFlyFx = "BedsideTable/BedsideTableParticle_Fly";
constexpr FlexElementType kLandingFx = FlexElementType::Coin;
constexpr int kShadowOrder = 20996;

LevelCollectType GoalOf(ColorType colorType) { return LevelCollectType(int(colorType) + 1); }

int Produced(ColorType colorType) {
    // The key read here is the colour's number plus one, while GetGenList writes under the number
    // of GemKind(). The two must agree, or the count read here stays at zero and the tables never
    // see their goal as covered. A colour not yet produced has no entry and counts as 0.
    const auto& made = ILevelLogic::Instance()->Board().bedsideTableCreateList;
    const auto found = made.find(int(colorType) + 1);
    return found == made.end() ? 0 : found->second;
}

int GoalCount(LevelCollectType kind) {
    return ILevelLogic::Instance()->levelConfig->levelTargetConfig.getLevelCollectTypeCount(kind);
}

void Shuffle(std::vector<int>& cells) {
    // Walks from the back and swaps each cell with one at or before it. An empty list or a single
    // cell passes through unchanged.
    for (int i = int(cells.size()) - 1; i > 0; --i) std::swap(cells[i], cells[Random::Range(0, i + 1)]);
}

bool StillTakesAGem(int cell, FlexElementType kind) {
    const MapGrid* grid = MapGridU::GetMapGrid(cell);
    if (!grid || !ElementU::IsInMap(cell)) return false;
    if (SkySpriteU::IsSky(cell) || CoverSpriteU::IsCover(cell) || SurroundSpriteU::IsSurround(cell)) return false;
    if (SkySpriteU::IsTileLock(cell)) return false;
    // An empty cell qualifies, and so does one with another element; a cell that already holds
    // this kind of gem would gain nothing from the throw.
    return !grid->elementSprite || grid->elementSprite->GetFlexElementType() != kind;
}

} // namespace

// ---- The table ----

void BedsideTable::OnEnable() {
    BarrierSprite::OnEnable();
    // Drops targets left over from an earlier use of the pooled object, which would otherwise be
    // thrown at by the next table.
    finallyTargetList.clear();
}

void BedsideTable::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    const Ref<FxPool> effects = FxPool::Instance();
    if (DeviceU::IsHighDevice()) {
        effects->SetBarrierParticlePool(kBreakFx, count);
        effects->SetBarrierParticlePool(kFlyFx, count);
        effects->SetFlexParticlePool(kLandingFx, count);
    }
    // Three gems for each table, up to the cap: 10 tables warm 30 gems, 20 tables warm 50 rather
    // than 60.
    TilePool::Instance()->SetFlexPrefabsPool(GemKind(), std::min(3 * count, kMostGemsWarmed));
}

void BedsideTable::Init(int tileIndex) {
    BarrierSprite::Init(tileIndex);
    colorType = ColorType::Pink;
    genJewelCount = 3;
    switch (barrierType) {
    case BarrierElementType::BedsideTable1:
        state = State::idle1;
        animator->Play("idle1");
        break;
    case BarrierElementType::BedsideTable2:
        state = State::idle2;
        animator->Play("idle2");
        break;
    case BarrierElementType::BedsideTable3:
        state = State::idle3;
        animator->Play("idle3");
        break;
    // Any other barrier type gets the one-drawer state but no clip.
    default: state = State::idle1; break;
    }
}

// A resumed table: its drawers as they were saved, and its hit points with them.
void BedsideTable::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    switch (value) {
    case 0:
        state = State::close;
        // A table saved at zero comes back shut for good. Its clip is started at the end, so that
        // the closing is not played again on loading.
        isInvalid = true;
        animator->Play("Close", 0, 1);
        break;
    case 1:
        state = State::idle1;
        animator->Play("idle1");
        break;
    case 2:
        state = State::idle2;
        animator->Play("idle2");
        break;
    default:
        state = State::idle3;
        animator->Play("idle3");
        break;
    }
    UpdateElementSprite();
}

// Takes the hit off Hp ahead of time; the shown hit points follow when Attacked runs. That is why
// Attacked lowers only the shown value and the refill has to set both.
void BedsideTable::ReduceHp() {
    if (state == State::close) return DebugEx::LogError("床头柜预扣错误：state == State.close");
    StoreHp(Hp() - 1);
}

bool BedsideTable::IsCanbePreAttackState(bool isSide) const {
    // While the drawers are empty or shut there is nothing to hit, so no attack may be reserved
    // against the table.
    return state != State::active && state != State::close && BarrierSprite::IsCanbePreAttackState(isSide);
}

void BedsideTable::PlayBeAttackedSound() {
    switch (state) {
    case State::idle1: AudioMgr::PlaySound("LevelScene/Drawer_State_3"); break;
    case State::idle2: AudioMgr::PlaySound("LevelScene/Drawer_State_2"); break;
    case State::idle3: AudioMgr::PlaySound("LevelScene/Drawer_State_1"); break;
    default: break;
    }
}

void BedsideTable::Attacked(int, bool, float, bool, bool) {
    // Hits that land between the throw and the refill are dropped here, before they can touch the
    // shown hit points.
    if (state == State::active || state == State::close) return;
    if (RefusesSpentHit()) return;
    AddAndReduceOrder_OnAtk(0.5f);
    if (DeviceU::IsHighDevice()) FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kBreakFx), CellPosition());
    StoreShowHp(showHp() - 1);
    // Called before the switch moves the state on, since the sound is chosen by the drawer that is
    // being hit.
    PlayBeAttackedSound();
    switch (state) {
    case State::idle3:
        animator->Play("break3");
        state = State::idle2;
        break;
    case State::idle2:
        animator->Play("break2");
        state = State::idle1;
        break;
    default:
        AddAndReduceOrder_OnClick(0.5f);
        // Set before SetAllBedsideTableState can run, because that call reaches this table too and
        // may turn active into close, which Destroyed then reads.
        state = State::active;
        // A production that wants gems covers the demand even when no cell could take one: with no goal to feed and
        // nothing on the board that wants them, the tables shut rather than empty their drawers for nothing.
        if (std::optional<std::vector<int>> targets = GetGenList()) {
            finallyTargetList = std::move(*targets);
            // GetGenList has already added this batch to the produced count, so nothing more is
            // added to the check.
            if (BedsideTableU::IsEnoughToCollect(colorType, 0)) BedsideTableU::SetAllBedsideTableState(colorType);
        } else {
            finallyTargetList.clear();
        }
        Destroyed();
        break;
    }
    UpdateElementSprite();
}

// The drawers empty, and their gems fly out a moment later. The table itself stays.
void BedsideTable::Destroyed() {
    if (state != State::active && state != State::close) return;
    // True when this table's own batch covered the demand. The gems are still thrown in that case,
    // but there is no refill afterwards.
    const bool closedByThis = state == State::close;
    animator->Play(closedByThis ? "break_close" : "break1");
    LoadGemPicture();
    // Until the drawers are full again: a board saved now would keep a table with no drawer left.
    ILevelLogic::Instance()->AddWaitCalmTime(kRefillTime);
    const int uses = returnToPoolTimes;
    Delay(node, kThrowDelay, {this, [this, uses, closedByThis] {
                                  if (returnToPoolTimes != uses) return;
                                  PlayCreat();
                                  // Another table may have shut them all during the 0.3 second
                                  // wait. This one was already active, so SetIsEnough gave it no
                                  // clip and the closing is played here.
                                  if (!closedByThis && state == State::close) animator->Play("break_close", 0, 0.4f);
                              }});
    if (closedByThis) return;
    Delay(node, kRefillTime, {this, [this, uses] {
                                  if (returnToPoolTimes != uses) return;
                                  // The state is looked at again because the table may have been
                                  // shut since the hit. Only one that is still active gets its
                                  // three hit points back and can be hit again.
                                  if (state == State::close) {
                                      animator->Play("close3");
                                      AudioMgr::PlaySound("LevelScene/Drawer_State_Empty");
                                  } else if (state == State::active) {
                                      StoreShowHp(3);
                                      StoreHp(3);
                                      UpdateElementSprite();
                                      state = State::idle3;
                                  }
                              }});
}

void BedsideTable::LoadGemPicture() {
    const std::string name{EnumName(GoalOf(colorType))};
    // The picture arrives through a callback and is used for the gems' shadows; if it is not there
    // at the throw, a shadow keeps the sprite it has. The path is handed to the level for
    // unloading.
    const std::string path = ResU::LoadSpriteFromNotAtlas(
        "ElementCollectTarget", name, {this, [this](const std::string&, Sprite sprite) { gemPicture = sprite; }});
    if (!path.empty()) ILevelLogic::Instance()->AddUnloadRes(path);
}

std::optional<std::vector<int>> BedsideTable::GetGenList() {
    const FlexElementType kind = GemKind();
    const TargetAreaDic& areas = ILevelLogic::Instance()->levelConfig->bedsideTableTargetAreaDic;
    std::vector<int> first, second, except;
    AreaTargetU::GetTargetAreaList(areas, TargetAreaType::FirstArea, first);
    AreaTargetU::GetTargetAreaList(areas, TargetAreaType::SecondArea, second);
    AreaTargetU::GetTargetAreaList(areas, TargetAreaType::ExceptArea, except);

    std::vector<int> candidates;
    AreaTargetU::GetBedsideTableTargetIndexList(kind, candidates);
    // Excluded cells go first, so one that is also in a preferred area is still left out. A cell
    // in both areas counts as first, because TakeOut has removed it from the candidates by the
    // time the second area is read.
    AreaTargetU::TakeOut(candidates, except);
    // Each group is shuffled by itself and then joined in order, so chance decides within a group
    // but never puts a second-area cell ahead of a first-area one.
    std::vector<int> ordered = AreaTargetU::TakeOut(candidates, first);
    Shuffle(ordered);
    std::vector<int> inSecond = AreaTargetU::TakeOut(candidates, second);
    Shuffle(inSecond);
    Shuffle(candidates);
    ordered.insert(ordered.end(), inSecond.begin(), inSecond.end());
    ordered.insert(ordered.end(), candidates.begin(), candidates.end());
    // Filtered before the list is cut to length, so that an unfit cell does not use up one of the
    // gems.
    std::erase_if(ordered, [kind](int cell) { return !StillTakesAGem(cell, kind); });

    // With a goal of 20 and 18 produced, the need is 2 and n is min(3, 2) = 2. If five cells are
    // left, the list is cut to two and the count becomes 20. No need at all gives nullopt, while a
    // need with no fitting cell gives an empty list; Attacked treats the two differently.
    const int n = std::min(genJewelCount, BedsideTableU::NeedCollectCount(colorType));
    if (n <= 0) return std::nullopt;
    ordered.resize(std::min<size_t>(ordered.size(), size_t(n)));
    ILevelLogic::Instance()->Board().bedsideTableCreateList[int(kind)] += int(ordered.size());
    // Locked at the hit rather than at the throw, so the cells stay reserved through the 0.3
    // second wait and the flight.
    BedsideTableU::LockTargetAreaTile(ordered);
    return ordered;
}

void BedsideTable::PlayCreat() {
    // The list is moved out and left empty, so a batch cannot be thrown twice.
    const std::vector<int> targets = std::exchange(finallyTargetList, {});
    for (int i = 0; i < int(targets.size()); ++i) ThrowGem(i, targets[i]);
    // Without an owner, the check still runs if the table has gone by then.
    Delay(kRecheckMatchTime, Unowned([] { ILevelLogic::isNeedCheckMatch = true; }));
}

void BedsideTable::ThrowGem(int i, int target) {
    struct Start {
        float scale;
        Vec3 offset;
    };
    static constexpr Start kStarts[] = {
        {0.77f, {-0.02f, 1.0f, 0}}, {0.79f, {-0.013f, 0.801f, 0}}, {0.83f, {0.008f, 0.705f, 0}}};
    // Each gem has its own starting place and size in the drawers; a fourth or later one would
    // share the third's.
    const Start& start = kStarts[std::min(i, 2)];
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<ElementSprite> gem = TilePool::Instance()->Take<ElementSprite>(GemKind());
    if (!gem) {
        // With no gem to land, nothing else would free the cell.
        BedsideTableU::UnLockTargetTile(target);
        return;
    }
    gem->node->SetLayer(kBoardLayer, true);
    if (const Ref<FiveColorSprite> piece = gem.As<FiveColorSprite>()) piece->InitOrder();
    // In flight the gem belongs to no cell, and its lock keeps it out of play until it has
    // settled.
    gem->SetInMap(false);
    gem->elementIndex = -1;
    const Vec3 from = CellPosition() + start.offset;
    gem->node->SetPosition(from);
    gem->node->SetLocalScale(start.scale);
    gem->AddLock();
    gem->AddLockProtectTime(kLockProtect);
    // Earlier gems are drawn above later ones. The same lift is passed to SettleThrownPiece on
    // landing.
    const int lift = kFlightOrder - i;
    gem->AddOrder(lift);
    AudioMgr::PlaySound("LevelScene/Magic_Hat_Throw");

    const Vec3 to = level->getTilePosition(target);
    const float tile = ScreenU::ScaledTileSizeY;
    const float dy = to.y - from.y;
    // A target far above gets a low arc of 1, one within two and a half tiles of the start's
    // height gets 2, and one far below gets an arc that grows with the drop: a dy of -4.2 gives 5
    // - 1 = 4.
    const float height = dy > 2.5f * tile ? 1 : dy < -2.5f * tile ? std::ceil(-dy) - 1 : 2;
    // The first tile of distance is free, and the next 13 stretch the flight from 0.5 to 1.25
    // seconds. At 7.5 tiles d is 6.5 / 13 = 0.5 and the flight takes 0.875 seconds; beyond 14
    // tiles it gets no longer.
    const float d = (glm::length(to - from) - tile) / (13 * tile);
    const float duration = d < 0 ? 0.5f : std::min(d, 1.0f) * 0.75f + 0.5f;

    Ref<Node> shadow;
    if (const Ref<ObjectPool> shadows = TilePool::Instance()->GetCollectTargetShadowPool())
        shadow = shadows->ApplyObject(true);
    if (shadow) {
        if (const Ref<SpriteRenderer> picture = shadow->GetComponentInChildren<SpriteRenderer>(true)) {
            if (gemPicture) picture->SetSprite(gemPicture);
            picture->SetColor(Color(0, 0, 0, 30 / 255.0f));
            picture->SetSortingOrder(kShadowOrder);
        }
        shadow->SetLocalScale(0.6f * start.scale);
        shadow->SetPosition(Vec3(from.x, from.y, 0));
        shadow->SetLayer(kFlightLayer, true);
    }

    const Ref<Node> view = gem->node;
    const auto followShadow = [view, shadow](float t) {
        if (!shadow || !view) return;
        // A parabola that is 0 at both ends and 1 at t = 0.5, so the shadow strays furthest from
        // the gem at the top of the arc and meets it again on landing.
        const float u = 4 * t - 4 * t * t;
        shadow->SetLocalScale(0.6f * view->LocalScale().x);
        shadow->SetPosition(view->Position() + Vec3(0.1f * u, -0.7f * u, 0));
    };
    Tween::Sequence()
        .AppendInterval(1 / 60.0f)
        .Append(Tween::Jump(view, to, height, 1, duration))
        .Insert(1 / 60.0f, Tween::Scale(view, 1.1f, 0.1f))
        .Insert(duration - 0.1f, Tween::Scale(view, 1.0f, 0.1f))
        .Insert(1 / 60.0f, Tween::Float(0, 1, duration, {view, followShadow}))
        .SetTarget(view)
        .OnComplete({view, [gem, shadow, target, lift] {
                         if (shadow)
                             if (const Ref<ObjectPool> shadows = TilePool::Instance()->GetCollectTargetShadowPool())
                                 shadows->ReturnObject(shadow);
                         AudioMgr::PlaySound("LevelScene/Drawer_Pawn_Land");
                         // The gem is settled before the tile is unlocked, so the cell is never
                         // open to others while its gem is still on the way in.
                         AreaTargetU::SettleThrownPiece(gem, target, lift);
                         BedsideTableU::UnLockTargetTile(target);
                         if (DeviceU::IsHighDevice())
                             FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(kLandingFx), gem->CellPosition());
                         gem->SetMatchCD(0.1f);
                     }});
    if (DeviceU::IsHighDevice())
        if (const Ref<Node> trail = FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kFlyFx), from))
            Tween::Jump(trail, to, height, 1, duration).SetDelay(1 / 60.0f);
}

int BedsideTable::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    if (state == State::active || state == State::close) return 0;
    // The extra 2 applies when one more full batch of three would cover the demand, so a table
    // that can finish the job weighs more.
    return BarrierSprite::GetPlaneTargetWeight(targetIndex, aim) +
           (BedsideTableU::IsEnoughToCollect(colorType, 3) ? 2 : 0);
}

void BedsideTable::OnClick() {
    switch (state) {
    case State::idle1:
        animator->Play("click1");
        AudioMgr::PlaySound("LevelScene/Drawer_Click");
        break;
    case State::idle2:
        animator->Play("click2");
        AudioMgr::PlaySound("LevelScene/Drawer_Click");
        break;
    case State::idle3:
        animator->Play("click3");
        AudioMgr::PlaySound("LevelScene/Drawer_Click");
        break;
    case State::close:
        animator->Play("click_close");
        AudioMgr::PlaySound("LevelScene/Drawer_Click_B");
        break;
    default: break;
    }
    AddAndReduceOrder_OnClick(0.5f);
}

void BedsideTable::SetIsEnough(bool playAnim) {
    if (playAnim) {
        // Chosen from the state before it becomes close below. An active table finds no clip here,
        // and the delayed steps in Destroyed play its closing; a table already shut stays quiet.
        const char* closing = state == State::idle1   ? "close1"
                              : state == State::idle2 ? "close2"
                              : state == State::idle3 ? "close3"
                                                      : nullptr;
        if (closing) {
            animator->Play(closing);
            AudioMgr::PlaySound("LevelScene/Drawer_State_Empty");
        }
    } else {
        animator->Play("break_close", 0, 1);
    }
    StoreHp(0);
    StoreShowHp(0);
    isInvalid = true;
    state = State::close;
}

// ---- What the tables share ----

namespace BedsideTableU {

int NeedCollectCount(ColorType colorType) {
    const LevelCollectType kind = GoalOf(colorType);
    // With no goal for this colour the need is unbounded: 999 lets genJewelCount decide the size
    // of the batch.
    if (CollectTargetU::GetLevelGoalIndex(kind) == -1) return 999;
    if (CollectTargetU::GetNeedCollectCount(kind) <= 0) return 0;
    // Measured against gems produced, not collected, so those still in flight are not asked for
    // twice.
    return std::max(0, GoalCount(kind) - Produced(colorType));
}

bool IsEnoughToCollect(ColorType colorType, int willCreatCount) {
    const LevelCollectType kind = GoalOf(colorType);
    const int made = willCreatCount + Produced(colorType);
    // Both demands have to be met, first the level goal and then what the whole board still wants.
    // With a goal of 20, 18 produced and 3 to come, 21 passes the goal, but a board total of 25
    // still gives false.
    if (CollectTargetU::GetLevelGoalIndex(kind) != -1 && made < GoalCount(kind)) return false;
    const int wanted = MapU::GetTotalNeedCollectCount(kind);
    return wanted <= 0 || made >= wanted;
}

void SetAllBedsideTableState(ColorType colorType) {
    const std::span<MapGrid* const> grids = MapGridU::MapElementGridArr();
    for (auto grid = grids.rbegin(); grid != grids.rend(); ++grid)
        if (*grid)
            if (const Ref<BedsideTable> table = (*grid)->elementSprite.As<BedsideTable>();
                table && table->colorType == colorType)
                table->SetIsEnough(true);
}

void LockTargetAreaTile(const std::vector<int>& areaIndexList) {
    auto& locked = ILevelLogic::Instance()->Board().bedsideTableLockGrids;
    for (const int cell : areaIndexList) {
        // Kept once in the list however often it is locked. UnLockTargetTile takes back this entry
        // and the tile lock, so the two functions must use the same lock type.
        Lists::AddUnique(locked, cell);
        if (const Ref<ElementSprite> element = ILevelLogic::Instance()->GetElementSprite(cell)) {
            element->AddLock();
            element->AddLockProtectTime(kLockProtect);
        }
        LevelLogicU::LockOneTile(cell, TileLockType::CreatElement);
    }
}

void UnLockTargetTile(int tileIndex) {
    std::erase(ILevelLogic::Instance()->Board().bedsideTableLockGrids, tileIndex);
    LevelLogicU::UnLockOneTile(tileIndex, TileLockType::CreatElement);
}

bool IsTargetTileLock(int tileIndex) {
    const auto& locked = ILevelLogic::Instance()->Board().bedsideTableLockGrids;
    return std::ranges::find(locked, tileIndex) != locked.end();
}

} // namespace BedsideTableU

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE_RUN(Layer::Barrier, Shape::Hp, BarrierElementType::BedsideTable1, BarrierElementType::BedsideTable3);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 60, .code = int(BarrierElementType::BedsideTable1)});
