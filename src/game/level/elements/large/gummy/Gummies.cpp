/*
 * Plays a chain of three stages: a big gummy breaks layer by layer and throws up to two mid packs,
 * and a pack that is used up throws up to two small gummies. The helpers in GummyU choose where
 * things land, and ILevelLogic creates the new pieces. A Destroyed that DeferFrameSpawn holds back
 * returns before throwing anything. Cells emptied by a last hit have their drop time moved on by
 * DelayRefill, and the earlier stages also fill the pools that the later ones draw from.
 */
#include "game/level/elements/large/gummy/Gummies.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Lists.h"
#include "game/core/DebugEx.h"
#include "game/core/QVConst.h"
#include "game/core/RandomU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/AreaTargetU.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TilePool.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(BigGummy, OPTIONAL(shakeAnimator).Clips("GummyBigClip_Click"),
       OPTIONAL(boxAnimator).Clips("idle1", "idle2", "idle3", "idle4", "active2", "active3", "active4"),
       FIELD(exceptEntrenceGrid));
FIELDS(MidGummy, OPTIONAL(shakAnimator).Clips("GummyMediumClip_Click", "GummyMediumClip_Click2"),
       OPTIONAL(packAnimator)
           .Clips("idle1", "idle2", "active1", "active2", "idle1_h", "idle2_h", "active1_h", "active2_h"),
       FIELD(exceptEntrenceGrid));
FIELDS(SmallGummy, OPTIONAL(spineAnimation).Clips("idle", "active", "Click", "Click2"));

namespace {
constexpr float kRefillDelay = 16 / 60.0f;
constexpr int kTapRaise = 2000;
constexpr std::string_view kSmallBreak = "BigGummy/GummySmallBreakParticle_1";
constexpr std::string_view kMidBreaks[] = {
    "BigGummy/GummyMediumBreakParticle_2_H", "BigGummy/GummyMediumBreakParticle_2_V",
    "BigGummy/GummyMediumBreakParticle_1_H", "BigGummy/GummyMediumBreakParticle_1_V"};

// Sets the drop time of the cells to 16/60 seconds from now, which leaves the break a moment to be
// seen.
void DelayRefill(const std::vector<int>& cells) {
    for (const int cell : cells) MapGridU::SetDropTime(cell, Time::Now() + kRefillDelay);
}

// True if the pairs have a cell in common, in either position: {4, 5} and {5, 6} do, {4, 5} and
// {6, 7} do not.
bool Shares(const GummyU::Pair& a, const GummyU::Pair& b) {
    return a.first == b.first || a.first == b.second || a.second == b.first || a.second == b.second;
}

// A pair must not straddle two frames, nor hold a cell that input may not touch.
bool IsUsable(const GummyU::Pair& pair) {
    return MovingFrameU::GetOwner(pair.first) == MovingFrameU::GetOwner(pair.second) &&
           !MovingFrameU::IsInputLocked(pair.first) && !MovingFrameU::IsInputLocked(pair.second);
}
} // namespace

// ---- Where they land ----

namespace GummyU {

std::vector<int> LandingCells(bool exceptEntrance) {
    std::vector<int> cells = AreaTargetU::GetNormalJewelIndexList_NoSky_NoSurround_NoCover();
    const auto drop = [&cells](int cell) { std::erase(cells, cell); };
    if (exceptEntrance) {
        // Both the entrance and the cell beneath it are taken out. A neighbour that is not on the
        // list changes nothing.
        for (const int entrance : AreaTargetU::GetEntrenceGirdList()) {
            drop(entrance);
            drop(ElementU::GetIndexByDirection(entrance, DirectionType::Down));
        }
    }
    // Cells the level itself rules out are dropped last, which needs a running level.
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance())
        for (const auto& [cell, area] : level->levelConfig->bigGummyExceptTargetAreaDic) drop(cell);
    return cells;
}

// Lists neighbouring pairs of cells and chooses up to two that do not overlap. The footprint must
// hold four cells, and pick must return an index below the count it is given. Passing in draw and
// pick leaves the choice of random source to the caller.
MidGummyPicks PickMidGummies(const std::vector<int>& candidates, const std::vector<int>& footprint, int weightFlat,
                             const std::function<int()>& draw, const std::function<int(int)>& pick) {
    const auto contains = [&candidates](int cell) { return cell >= 0 && Lists::Contains(candidates, cell); };
    std::vector<Pair> upright, flat;
    // Looking only downwards here, and only to the right below, lists a pair of candidates once
    // instead of from both ends.
    for (const int cell : candidates) {
        if (const int below = ElementU::GetIndexByDirection(cell, DirectionType::Down); contains(below))
            upright.push_back({cell, below});
    }
    for (const int cell : candidates) {
        if (const int right = ElementU::GetIndexByDirection(cell, DirectionType::Right); contains(right))
            flat.push_back({cell, right});
    }
    // Its own cells are always offered: top left, top right, bottom left, bottom right.
    upright.push_back({footprint[0], footprint[2]});
    upright.push_back({footprint[1], footprint[3]});
    flat.push_back({footprint[0], footprint[1]});
    flat.push_back({footprint[2], footprint[3]});
    // The filter runs after the gummy's own pairs are added, so these too are dropped if they
    // straddle frames or are locked.
    std::erase_if(upright, [](const Pair& pair) { return !IsUsable(pair); });
    std::erase_if(flat, [](const Pair& pair) { return !IsUsable(pair); });

    MidGummyPicks picks;
    for (int throwIndex = 0; throwIndex < 2; ++throwIndex) {
        // Drawn even when no pair is left, so a call uses two draws whatever the board looks like.
        const int roll = draw();
        if (flat.empty() && upright.empty()) {
            DebugEx::LogError("大糖果生成中型糖果位置不足");
            continue;
        }
        // With weightFlat 40 a roll of 39 lies flat and a roll of 40 stands upright. If one list
        // is empty the other is used whatever the roll.
        const bool liesFlat = !flat.empty() && (roll < weightFlat || upright.empty());
        std::vector<Pair>& from = liesFlat ? flat : upright;
        // Copied, because the erasing below changes the very list it came from.
        const Pair chosen = from[pick(int(from.size()))];
        (liesFlat ? picks.flat : picks.upright).push_back(chosen);
        // Strikes out the chosen pair and those touching it in both lists, so the second pack
        // cannot land on the first.
        std::erase_if(flat, [&](const Pair& pair) { return Shares(pair, chosen); });
        std::erase_if(upright, [&](const Pair& pair) { return Shares(pair, chosen); });
    }
    return picks;
}

}

// ---- Big ----

void BigGummy::Init(const LargeConfig& config) {
    LargeSprite::Init(config);
    if (const auto* gummy = dynamic_cast<const BigGummyConfig*>(&config)) weightFlat = gummy->weight_H;
}

void BigGummy::OnEnable() {
    LargeSprite::OnEnable();
    // Destroyed hides the view, so a gummy that is used again has to show it.
    if (const Ref<Node> view = node->Find("view")) view->SetActive(true);
    ShowIdle(GetMaxHp());
}

// There are idle clips for 1 to 4 layers; other values leave the picture as it is.
void BigGummy::ShowIdle(int hitPoints) {
    if (boxAnimator && hitPoints >= 1 && hitPoints <= 4) boxAnimator->Play(Format("idle{0}", hitPoints), 0, 1);
}

void BigGummy::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    ShowIdle(value);
}

// The layer that breaks plays on into the picture of the next.
void BigGummy::UpdateElementSprite() {}

void BigGummy::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    if (RefusesSpentHit()) return;
    // Read before the base takes the hit, since clip, particle and sound effects differ by layer:
    // a gummy at 4 plays active4 and GummyBigBreakParticle4.
    const int before = showHp();
    if (before >= 2 && before <= 4) {
        // An earlier raise is finished before a new one is added, so that they do not pile up. The
        // order rises by 2000 and falls by the same amount after 0.767 seconds.
        if (ordering) ordering.Complete();
        AddOrder(kTapRaise);
        ordering = Delay(node, 0.767f, {this, [this] { AddOrder(-kTapRaise); }});
        if (boxAnimator) boxAnimator->Play(Format("active{0}", before));
    }
    FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(Format("BigGummy/GummyBigBreakParticle{0}", before)),
                   LargeSpriteU::GetElementPos(elementIndex, 2, 2));
    LargeSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
    if (showHp() == 0) DelayRefill(areaIndexList);
}

void BigGummy::PlayBeAttackedSound() {
    constexpr std::string_view kByLayersLeft[] = {"LevelScene/Gummy_Box_Break", "LevelScene/Gummy_Lid_Break",
                                                  "LevelScene/Gummy_Wrapping_Paper_Break",
                                                  "LevelScene/Gummy_Ribbon_Break"};
    // Indexed by the layers left after the hit: 3 left gives the ribbon, 0 the box. The range
    // check keeps other values out of the table.
    const int left = showHp();
    if (left >= 0 && left < 4) AudioMgr::PlaySound(kByLayersLeft[left]);
}

void BigGummy::Destroyed() {
    if (DeferFrameSpawn()) return;
    if (const Ref<Node> view = node->Find("view")) view->SetActive(false);
    ThrowMidGummies();
    // The packs are thrown at once, and the hidden gummy is removed a third of a second later. The
    // callback calls the base directly, because calling Destroyed again would throw a second time.
    removal = Delay(node, 0.333f, {this, [this] { LargeSprite::Destroyed(); }});
}

void BigGummy::ThrowMidGummies() {
    const GummyU::MidGummyPicks picks = GummyU::PickMidGummies(
        GummyU::LandingCells(exceptEntrenceGrid), areaIndexList, weightFlat, [] { return RandomU::randomInt(1, 100); },
        [](int count) { return RandomU::randomIntOpen(count); });
    const Vec3 nudge(0.15f * QVConst::kTileSizeX, 0, 0);
    bool isFirst = true;
    // The first pack starts from the gummy's own cell and the second from the top right one, each
    // nudged 0.15 of a tile inwards. Flat packs are made before upright ones, so they take the
    // first start.
    const auto next = [&] {
        const Vec3 start = isFirst ? LargeSpriteU::GetElementPos(elementIndex, 1, 2) + nudge
                                   : LargeSpriteU::GetElementPos(areaIndexList[1], 1, 2) - nudge;
        isFirst = false;
        return start;
    };
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    for (const GummyU::Pair& pair : picks.flat)
        level->CreateMidGummy(next(), DirectionType::Horizontal, pair.first, pair.second);
    for (const GummyU::Pair& pair : picks.upright)
        level->CreateMidGummy(next(), DirectionType::Vertical, pair.first, pair.second);
}

void BigGummy::OnClick() {
    if (shakeAnimator) shakeAnimator->Play("GummyBigClip_Click");
    AudioMgr::PlaySound("LevelScene/SFX_BigGummy_Click");
    AddAndReduceOrder_OnClick(0.5f);
}

void BigGummy::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    FxPool& effects = *FxPool::Instance();
    for (int layer = 1; layer <= GetMaxHp(); ++layer)
        effects.SetLargeParticlePool(Format("BigGummy/GummyBigBreakParticle{0}", layer), count);
    // A big gummy gives up to two packs and these up to four small ones, so three big gummies
    // reserve 6 packs and 12 small gummies.
    TilePool::Instance()->SetLargePrefabsPool(LargeElementType::MidGummy, 2 * count);
    for (const std::string_view name : kMidBreaks) effects.SetLargeParticlePool(name, count);
    TilePool::Instance()->SetBarrierPrefabsPool(BarrierElementType::SmallGummy, 4 * count);
    effects.SetLargeParticlePool(kSmallBreak, 4 * count);
    if (ILevelLogic::Instance()->levelConfig->levelTargetConfig.containLevelCollectType(LevelCollectType::SmallGummy))
        TilePool::Instance()->SetCollectTargetPool(LevelCollectType::SmallGummy, 4 * count);
}

// ---- Mid ----

void MidGummy::OnEnable() {
    LargeSprite::OnEnable();
    // A pack from the pool may have lain flat, or been thrown.
    node->SetLocalAngle(0);
    node->SetLocalScale(1);
}

// Builds the clip name from the stem, the layer and the direction: "idle" with two hits left and
// lying flat gives idle2_h. Any other count uses 1.
void MidGummy::PlayState(std::string_view stem) {
    if (!packAnimator) return;
    const bool flat = directionType == DirectionType::Horizontal;
    packAnimator->Play(Format("{0}{1}{2}", stem, showHp() == 2 ? 2 : 1, flat ? "_h" : ""));
}

// The clip depends on showHp as well as the direction, so the hit points must be in place before
// this call.
void MidGummy::InitDir(DirectionType dir) {
    directionType = dir;
    PlayState("idle");
    if (packAnimator) packAnimator->Advance(0);
}

void MidGummy::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
}

void MidGummy::SaveCacheState(CacheData::ElementRecord& record) const {
    if (auto* gummy = dynamic_cast<CacheData::ElementData_MidGummy*>(&record)) gummy->direction = int(directionType);
}

void MidGummy::RestoreCacheState(const CacheData::ElementRecord& record) {
    LargeSprite::RestoreCacheState(record);
    if (const auto* gummy = dynamic_cast<const CacheData::ElementData_MidGummy*>(&record))
        InitDir(DirectionType(gummy->direction));
}

void MidGummy::Attacked(int, bool, float, bool, bool) {
    if (RefusesSpentHit()) return;
    AddAndReduceOrder_OnAtk(0.5f);
    AudioMgr::PlaySound("LevelScene/Gummy_2Pack_Break");
    // Played before the count drops, so the clip shows the layer being broken. The stage below is
    // worked out after the drop and gives the same number: from 2 hits to 1, both are 2.
    PlayState("active");
    StoreShowHp(showHp() - 1);
    const bool upright = directionType == DirectionType::Vertical;
    const int stage = showHp() == 1 ? 2 : 1;
    FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(
                       Format("BigGummy/GummyMediumBreakParticle_{0}_{1}", stage, upright ? "V" : "H")),
                   node->Position());
    if (showHp() == 0) {
        // The pack stays for a third of a second so that its clip can play, and only then is it
        // removed and its small gummies thrown.
        removal = Delay(node, 1 / 3.0f, {this, [this] { Destroyed(); }});
        // Until it has thrown its bears the board is not at rest.
        ILevelLogic::AddWaitCalmTime(1 / 3.0f);
        DelayRefill(areaIndexList);
    }
}

void MidGummy::Destroyed() {
    if (DeferFrameSpawn()) return;
    // Copied before the base call, which may change the list; the cells are needed afterwards as
    // starting points and landing places.
    const std::vector<int> own = areaIndexList;
    LargeSprite::Destroyed();
    std::vector<int> cells = GummyU::LandingCells(exceptEntrenceGrid);
    // Added after the landing rules were applied, so a pack may drop small gummies on its own
    // cells even where those rules exclude them. Locked cells are still taken out.
    cells.insert(cells.end(), own.begin(), own.end());
    std::erase_if(cells, [](int cell) { return MovingFrameU::IsInputLocked(cell); });
    RandomU::Shuffle(cells);
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Takes the first cells of the shuffled list. If a single cell is left, one small gummy is
    // made, and none if the list is empty.
    for (int index = 0; index < 2 && index < int(cells.size()) && index < int(own.size()); ++index)
        level->CreateSmallGummy(own[index], cells[index]);
}

void MidGummy::OnClick() {
    if (shakAnimator) shakAnimator->Play("GummyMediumClip_Click");
    AudioMgr::PlaySound("LevelScene/SFX_MidSmallGummy_Click");
    AddAndReduceOrder_OnClick(0.5f);
}

void MidGummy::PlayFlyEndAnimation() {
    if (shakAnimator) shakAnimator->Play("GummyMediumClip_Click2");
}

void MidGummy::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    for (const std::string_view name : kMidBreaks) FxPool::Instance()->SetLargeParticlePool(name, count);
    // Borrows one small gummy just to run its own preloading, for two per pack, and puts it back.
    // An empty pool skips this.
    if (const Ref<SmallGummy> small = TilePool::Instance()->Take<SmallGummy>(BarrierElementType::SmallGummy)) {
        small->PreLoad(2 * count);
        small->MarkAndReturnToPool();
    }
}

// ---- Small ----

void SmallGummy::OnEnable() {
    BarrierSprite::OnEnable();
    if (spineAnimation) {
        spineAnimation->Play("idle", true);
        spineAnimation->Advance(0);
    }
}

void SmallGummy::Attacked(int atkedElementIndex, bool isSpecial, float, bool attackGroundAndAppend, bool) {
    if (RefusesSpentHit()) return;
    // Passes on kCollectDelay in place of the caller's delay, so a small gummy takes the same time
    // however it was hit.
    BarrierSprite::Attacked(atkedElementIndex, isSpecial, kCollectDelay, attackGroundAndAppend, false);
    if (spineAnimation) spineAnimation->Play("active");
    FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kSmallBreak), CellPosition());
    // Reached when the last hit is spent: the cell's drop time moves on and the rescue energy is
    // sent.
    if (showHp() == 0) {
        DelayRefill({elementIndex});
        SendRescueEnergy();
    }
}

void SmallGummy::PlayBeAttackedSound() { AudioMgr::PlaySound("LevelScene/Gummy_Gummy_Collect"); }

void SmallGummy::OnClick() {
    if (spineAnimation) spineAnimation->Play("Click");
    AudioMgr::PlaySound("LevelScene/SFX_MidSmallGummy_Click");
    AddAndReduceOrder_OnClick(0.5f);
}

void SmallGummy::PlayFlyEndAnimation() {
    if (spineAnimation) spineAnimation->Play("Click2");
}

void SmallGummy::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    FxPool::Instance()->SetLargeParticlePool(kSmallBreak, count);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::Plain, BarrierElementType::SmallGummy);
