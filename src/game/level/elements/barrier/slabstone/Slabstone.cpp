/*
 * Runs a slab in play, where the cells under it share one SlabstoneConfig but keep their own hit
 * points. Init binds that config first, since the looks and the hits both read it. A hit that
 * spends a plant checks the other cells, and once no plant stands the top-left cell is marked and,
 * after a short wait, collected for the whole slab before the cells are destroyed. Collecting
 * counts the goal and may send off a pooled icon, whose SlabstoneFlyItem lifts the slab's picture
 * and then calls back to start the flight. SlabstoneU finds the slab that a cell belongs to.
 */
#include "game/level/elements/barrier/slabstone/Slabstone.h"

#include "engine/animation/Skeleton.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/ElementU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/PoolShelf.h"
#include "game/level/board/TilePool.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/data/GridIndexMap.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

#include <algorithm>
#include <set>

FIELDS(SlabstoneVisualData, FIELD(height), FIELD(width), FIELD(sprite), FIELD(rotationZ));
FIELDS(Slabstone, REQUIRED(slabSprite),
       REQUIRED(_skeleton).Clips("idle1", "idle2", "idle3", "idle4", "click1", "click2", "click3", "click4"),
       FIELD(petalHp2Array), FIELD(petalHp1Array), FIELD(slabVisualList));
FIELDS(SlabstoneFlyItem, REQUIRED(_spriteRenderer));

namespace {
constexpr char kHitParticle[] = "Slabstone/StoneSlabParticle2";
constexpr char kBreakParticle[] = "Slabstone/StoneSlabParticle1";
constexpr char kSmoke[] = "Slabstone/StoneSlabSmoke";
// Seconds between the last plant's end and the slab's leaving.
constexpr float kClearedDelay = 0.2f;
constexpr float kSmokeDelay = 14 / 60.0f;
// Factor on a cell's distance from the slab's centre, which spreads the smoke outwards.
constexpr float kSmokePush = 1.5f;
constexpr int kLastPlantWeight = 600;
constexpr int kLiftOrder = 6402, kLiftShadowOrder = 6401;
constexpr int kFlightShadowOrder = kFlightOrder - 1;
const Color kShadowColor(0, 0, 0, 0.27450982f);

// Empty when no level runs or the cell has no slab stone, so callers test the result before they
// use it.
Ref<Slabstone> SlabAt(int cell) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    return level ? level->GetElementSprite(cell, true).As<Slabstone>() : Ref<Slabstone>{};
}

// Collecting comes first, because it reads the picture and place of the top-left cell, which the
// loop then destroys with the rest. The cells are freed even if the goal doesn't ask for slabs.
// Each cell is looked up at this moment, so one that went during the wait is passed over.
void CollectAndDestroyAll(const Ref<Slabstone>& topLeft, const std::shared_ptr<SlabstoneConfig>& slab) {
    if (topLeft && !topLeft->isDestory && CollectTargetU::isNeedCollect(LevelCollectType::Slabstone))
        topLeft->Collected();
    for (const int cell : slab->areaIndexList)
        if (const Ref<Slabstone> plant = SlabAt(cell); plant && !plant->isDestory) plant->Destroyed();
}
} // namespace

// ---- Its slab ----

void Slabstone::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    for (const char* effect : {kBreakParticle, kHitParticle, kSmoke})
        FxPool::Instance()->SetBarrierParticlePool(effect, count);
}

void Slabstone::Init(int tileIndex) {
    ElementSprite::Init(tileIndex);
    isCanPlayFakeMove = false;
    // The mark must not outlive a previous use of this object: with it still set,
    // CheckAllClearedAndCollect would never collect the new slab.
    _isCollected = false;
    // Has to precede the two refreshes, as RefreshSlabVisual decides by `isLeftUp` and `_config`.
    BindConfig(tileIndex);
    RefreshSlabVisual();
    UpdatePetalState();
}

void Slabstone::BindConfig(int tileIndex) {
    // Reset before the lookup, so a cell that no slab covers ends with no key and draws no slab.
    isLeftUp = false;
    configKey = -1;
    _config = SlabstoneU::TryGetConfig(tileIndex);
    if (!_config) return;
    configKey = _config->StartElementIndex;
    isLeftUp = tileIndex == configKey;
}

// Shown and real hit points both take the saved number, then the looks follow. The slab itself is
// not looked up here, so Init must have bound it already.
void Slabstone::SetHp(int savedShowHp) {
    StoreShowHp(savedShowHp);
    StoreHp(savedShowHp);
    RefreshSlabVisual();
    UpdatePetalState();
}

void Slabstone::RemapFrame(GridIndexMap& shift) {
    BarrierSprite::RemapFrame(shift);
    // Collected finds the slab in the level's dictionary by this key, so the key has to move along
    // with the cell indexes.
    configKey = shift.Get(configKey);
}

int Slabstone::GetPetalVariantIndex(int tileIndex) {
    // One step along a row or a column changes the sum by one and so flips the result: row 2,
    // column 3 gives 1, and row 2, column 4 gives 0.
    return (ElementU::GetRow(tileIndex) + ElementU::GetCol(tileIndex)) % 2;
}

// ---- Looks ----

void Slabstone::RefreshSlabVisual() {
    if (!slabSprite) return;
    // Only the top-left cell draws the slab; the others hide their renderer, or the picture would
    // appear once per cell.
    if (!isLeftUp || !_config) return slabSprite->node->SetActive(false);
    // Rows and columns must both match, so 1 by 2 and 2 by 1 are separate entries. `rotationZ`
    // lets such a pair use one sprite, turned.
    const auto found = std::ranges::find_if(slabVisualList, [&](const SlabstoneVisualData& visual) {
        return visual.height == _config->RowLen && visual.width == _config->ColLen;
    });
    if (found == slabVisualList.end() || !found->sprite) {
        DebugEx::LogErrorFormat("未配置石板视觉 {0}x{1}", _config->RowLen, _config->ColLen);
        return slabSprite->node->SetActive(false);
    }
    slabSprite->SetSprite(found->sprite);
    slabSprite->node->SetActive(true);
    slabSprite->node->SetLocalAngle(found->rotationZ);
    // Moves the picture from the centre of the top-left cell to the centre of the rectangle. With
    // 2 rows and 3 columns that is one tile to the right and half a tile down; y falls as rows go
    // down.
    slabSprite->node->SetLocalPosition(Vec3(0.5f * QVConst::kTileSizeX * float(_config->ColLen - 1),
                                            -0.5f * QVConst::kTileSizeY * float(_config->RowLen - 1), 0));
}

// The clip numbers run the other way for a plant in flower: at one hit point variants 0 and 1 play
// idle1 and idle2, above that idle4 and idle3. OnClick picks its clips by the same pairing.
const char* Slabstone::IdleClip() const {
    const int variant = GetPetalVariantIndex(elementIndex);
    if (showHp() == 1) return variant == 0 ? "idle1" : "idle2";
    return variant == 0 ? "idle4" : "idle3";
}

void Slabstone::ApplyPetalSpineSortingOrder() {
    // Adding the variant works because PetalSpineOrderIdle3 is one above PetalSpineOrderIdle4:
    // variant 0 gets 771 and variant 1 gets 772. At one hit point both lie at 770, under the
    // plants in flower.
    _skeleton->SetSortingOrder(showHp() == 1 ? PetalSpineOrderHp1
                                             : PetalSpineOrderIdle4 + GetPetalVariantIndex(elementIndex));
}

void Slabstone::UpdatePetalState() {
    // All still pictures go off first, so that the look for two hit points doesn't stay on under
    // the look for one.
    for (const auto* still : {&petalHp2Array, &petalHp1Array})
        for (const Ref<Node>& picture : *still)
            if (picture) picture->SetActive(false);
    // A spent plant shows nothing, though its cell stays a barrier until the whole slab goes.
    // Init_Edit relies on this to draw the slab without plants.
    if (showHp() < 1) return _skeleton->node->SetActive(false);
    const int variant = GetPetalVariantIndex(elementIndex);
    if (DeviceU::IsHighDevice()) {
        _skeleton->node->SetActive(true);
        ApplyPetalSpineSortingOrder();
        _skeleton->Play(IdleClip(), true);
        return;
    }
    _skeleton->node->SetActive(false);
    const std::vector<Ref<Node>>& still = showHp() > 1 ? petalHp2Array : petalHp1Array;
    // A variant with no picture set up is left blank.
    if (variant < int(still.size()) && still[variant]) still[variant]->SetActive(true);
}

// ---- Hits ----

void Slabstone::PlayBeAttackedSound() { AudioMgr::PlaySound("LevelScene/SFX_Elements_Potted_plants_Trunk_Break1"); }

void Slabstone::Attacked(int, bool, float, bool, bool) {
    if (RefusesSpentHit()) return;
    // Stored before the check below, which counts this plant among the others and would find it
    // still standing.
    StoreShowHp(showHp() - 1);
    if (showHp() == 0 && _config) CheckAllClearedAndCollect(kClearedDelay);
    UpdatePetalState();
    PlayBeAttackedSound();
    // Chosen by what is left after the hit: going from 2 to 1 plays the hit particles, going from
    // 1 to 0 the break particles.
    FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(showHp() == 1 ? kHitParticle : kBreakParticle),
                   node->Position());
}

// Called by each plant as it is spent, and goes on only for the last one. The local `slab` keeps
// the config alive until the delayed callback has run.
void Slabstone::CheckAllClearedAndCollect(float delay) {
    const std::shared_ptr<SlabstoneConfig> slab = _config;
    if (!slab) return;
    for (const int cell : slab->areaIndexList)
        if (const Ref<Slabstone> plant = SlabAt(cell); plant && plant->showHp() > 0) return;
    const Ref<Slabstone> topLeft = SlabAt(slab->StartElementIndex);
    // The top-left cell holds the mark for the whole slab, so a second call during the wait can't
    // collect it again.
    if (!topLeft || topLeft->_isCollected) return;
    topLeft->_isCollected = true;
    if (delay <= 0) return CollectAndDestroyAll(topLeft, slab);
    // A board saved in between would keep the spent plants and forget that their slab is leaving.
    ILevelLogic::AddWaitCalmTime(delay);
    // Tied to the top-left cell's node, which is also the one that collects.
    Delay(topLeft->node, delay, {topLeft.Get(), [topLeft, slab] { CollectAndDestroyAll(topLeft, slab); }});
}

void Slabstone::Destroyed() {
    Vec3 smokeAt = node->Position();
    if (_config) {
        const Vec3 centre = LargeSpriteU::GetElementPos(_config->StartElementIndex, _config->ColLen, _config->RowLen);
        // A cell one tile right of the centre smokes one and a half tiles right of it, while a
        // cell at the centre smokes in place.
        smokeAt = centre + (smokeAt - centre) * kSmokePush;
    }
    // The smoke starts about 0.23 seconds later, after this piece has been destroyed, so the
    // callback carries only the point and touches no member.
    Delay(kSmokeDelay, Unowned([smokeAt] {
              if (const Ref<ObjectPool> pool = FxPool::Instance()->GetBarrierParticlePool(kSmoke))
                  FxPool::PlayAt(pool, smokeAt);
          }));
    ElementSprite::Destroyed();
}

// Called on the top-left cell alone, so a slab counts as one whatever its size. The count is added
// at once, before any flight. If an icon flies, the function returns early and leaves the rest to
// MoveToUIGoalItem; on each other way through, the observer at the end refreshes the target.
void Slabstone::Collected() {
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    if (goalIndex == -1) return;
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    if (CollectTargetU::isNeedFlyTopToCollect(this)) {
        const Ref<ObjectPool> pool = TilePool::Instance()->GetCollectTargetPool(collectType);
        const Ref<Node> icon = pool ? pool->ApplyObject(false) : Ref<Node>{};
        if (!icon) {
            DebugEx::LogError("没有收集表现的物体，补救：直接完成本次收集");
        } else {
            // Placed and turned like the slab's picture before it is switched on, so it appears
            // exactly over it.
            icon->SetPosition(slabSprite->node->Position());
            icon->SetRotation(slabSprite->node->Rotation());
            icon->SetActive(true);
            icon->SetLayer(kBoardLayer, true);
            const Ref<SlabstoneFlyItem> item = icon->GetComponent<SlabstoneFlyItem>();
            const ConfigDic<SlabstoneConfig>* slabs = SlabstoneU::GetSlabstoneDic();
            if (item && slabs && slabs->Find(configKey)) {
                AudioMgr::PlaySound("LevelScene/SFX_Elements_Stone_fly");
                // Copied out, because the slab's cells are destroyed right after this call, long
                // before the lift ends and the callback runs.
                const LevelCollectType type = collectType;
                const bool isLeft = Col() > kFlightMiddleCol;
                item->PlayFlyAnim(slabSprite->GetSprite(), Unowned([icon, type, goalIndex, isLeft] {
                                      if (!icon) return;
                                      icon->SetLayer(kFlightLayer, true);
                                      if (const Ref<ILevelLogic> level = ILevelLogic::Instance())
                                          level->MoveToUIGoalItem(icon, type, goalIndex, isLeft, true);
                                  }));
                return;
            }
            Destroy(icon);
            DebugEx::LogError("未找到石板");
        }
    }
    // Reached when no icon took off; the count above already holds, so only the display has to
    // catch up.
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget", goalIndex, false);
}

// ---- Planes and taps ----

bool Slabstone::IsLastBlood(int, PropellerAim aim) {
    // True for a plant with exactly one hit point left when no other cell of the slab has any. On
    // a slab of three with 1, 0 and 0 left it holds for the first; with 1, 1 and 0 it holds for
    // none.
    if (GetWeightHp(aim) != 1 || !_config) return false;
    for (const int cell : _config->areaIndexList) {
        if (cell == elementIndex) continue;
        if (const Ref<Slabstone> plant = SlabAt(cell); plant && plant->GetWeightHp(aim) > 0) return false;
    }
    return true;
}

int Slabstone::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    if (GetWeightHp(aim) < 1) return 0;
    const int weight = BarrierSprite::GetPlaneTargetWeight(targetIndex, aim);
    // The plant whose loss frees the whole slab gets 600 on top of its usual weight.
    return IsLastBlood(targetIndex, aim) ? weight + kLastPlantWeight : weight;
}

void Slabstone::OnClick() {
    if (!DeviceU::IsHighDevice() || showHp() < 1) return;
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Potted_plants_Trunk_Click1");
    ApplyPetalSpineSortingOrder();
    const int variant = GetPetalVariantIndex(elementIndex);
    const char* click = showHp() == 1 ? (variant == 0 ? "click1" : "click2") : (variant == 0 ? "click4" : "click3");
    _skeleton->Play(click, false);
    // Queued behind the click clip, so the plant returns to its idle loop by itself.
    _skeleton->Queue(IdleClip(), true);
}

// ---- The flight's lift ----

void SlabstoneFlyItem::PlayFlyAnim(const Sprite& sprite, Callback<> endCallback) {
    _spriteRenderer->SetSortingOrder(kLiftOrder);
    // At the slab's own size, whatever the icon was drawn at.
    _spriteRenderer->SetSprite(sprite);
    _spriteRenderer->SetSize(Vec2(-1));
    _spriteRenderer->node->SetLocalScale(1);
    CreateShadow(sprite);
    const Ref<Node> picture = _spriteRenderer->node;
    // The picture swells to 1.5, dips to 1.3 and settles at 1.4 in 10, 6 and 4 sixtieths of a
    // second, 20 in all.
    Tween lift = Tween::Sequence()
                     .Append(Tween::Scale(picture, 1.5f, 10 / 60.0f))
                     .Append(Tween::Scale(picture, 1.3f, 6 / 60.0f))
                     .Append(Tween::Scale(picture, 1.4f, 4 / 60.0f));
    if (_shadowObj)
        lift = lift.Insert(0, Tween::Float(0, 1, 20 / 60.0f, {this, [this, picture](float) {
                                                                  if (_shadowObj && picture)
                                                                      _shadowObj->SetLocalScale(picture->LocalScale());
                                                              }}));
    lift.AppendInterval(4 / 60.0f)
        .AppendCallback({this,
                         [this, end = std::move(endCallback)] {
                             // After a hold of 4 sixtieths, 0.4 seconds from the start, picture
                             // and shadow take their flight orders. This precedes `end`, which
                             // sends the icon off.
                             _spriteRenderer->SetSortingOrder(kFlightOrder);
                             if (_shadowObj) {
                                 if (const Ref<SpriteRenderer> shade = _shadowObj->GetComponent<SpriteRenderer>())
                                     shade->SetSortingOrder(kFlightShadowOrder);
                                 _shadowObj->SetLayer(kFlightLayer, true);
                             }
                             end();
                         }})
        .SetId(node);
}

void SlabstoneFlyItem::CreateShadow(const Sprite& sprite) {
    // A shadow left from an earlier lift goes back to its pool before the field is overwritten.
    ReturnShadow();
    const Ref<ObjectPool> pool = TilePool::Instance()->GetCollectTargetShadowPool();
    _shadowObj = pool ? pool->ApplyObject(true) : Ref<Node>{};
    if (!_shadowObj) return;
    if (const Ref<SpriteRenderer> shade = _shadowObj->GetComponent<SpriteRenderer>()) {
        shade->SetSprite(sprite);
        shade->SetSize(Vec2(-1));
        shade->SetColor(kShadowColor);
        shade->SetSortingOrder(kLiftShadowOrder);
    }
    // Set beside the icon, not under it, so place, turn and scale are copied by hand.
    _shadowObj->SetParent(node->Parent(), false);
    _shadowObj->SetPosition(node->Position());
    _shadowObj->SetRotation(node->Rotation());
    _shadowObj->SetLocalScale(1);
    _shadowObj->SetLayer(kBoardLayer, true);
}

Ref<Node> SlabstoneFlyItem::TakeShadow() {
    if (_shadowObj)
        if (const Ref<CollectShadow> soft = _shadowObj->GetComponent<CollectShadow>()) soft->SetSoftShadowMat();
    // The caller owns the shadow from here on. Emptying the field keeps ReturnShadow from putting
    // it back in the pool while it is still flying.
    return std::exchange(_shadowObj, {});
}

const Sprite& SlabstoneFlyItem::GetSprite() const { return _spriteRenderer->GetSprite(); }

// One axis is enough, since the lift scales the picture evenly.
float SlabstoneFlyItem::GetSpriteRendererScale() const { return _spriteRenderer->node->LocalScale().x; }

void SlabstoneFlyItem::ReturnShadow() {
    // The field is emptied as the shadow is handed back, so a second call does nothing.
    if (_shadowObj) ReturnToPool(std::exchange(_shadowObj, {}));
}

void SlabstoneFlyItem::OnDestroy() {
    // The lift carries this node as its id, so it is stopped here before its callbacks can reach a
    // destroyed item.
    Tween::KillAll(node);
    ReturnShadow();
    Component::OnDestroy();
}

// ---- The level's slabs ----

namespace SlabstoneU {

ConfigDic<SlabstoneConfig>* GetSlabstoneDic() {
    // The running level's, or the one being drawn in the editor.
    const std::shared_ptr<LevelConfig> level = LevelConfigU::GetCurrentLevelConfig();
    return level ? &level->slabstoneDic : nullptr;
}

std::shared_ptr<SlabstoneConfig> TryGetConfig(int cell) {
    ConfigDic<SlabstoneConfig>* slabs = GetSlabstoneDic();
    if (!slabs || slabs->empty()) return nullptr;
    // Slabs are keyed by their top-left cell, so that cell is found directly. Any other cell needs
    // the walk over the slabs' cell lists, and null means that no slab covers it.
    if (const auto* keyed = slabs->Find(cell)) return *keyed;
    for (const auto& [corner, slab] : *slabs)
        if (slab && std::ranges::find(slab->areaIndexList, cell) != slab->areaIndexList.end()) return slab;
    return nullptr;
}

// Rows fill the upper 32 bits and columns the lower, so 2 by 3 gives 8589934595 and differs from 3
// by 2. The casts to 32 bits keep a negative column count from spilling into the rows.
uint64_t PackSize(int rowLen, int colLen) { return (uint64_t(uint32_t(rowLen)) << 32) + uint32_t(colLen); }

bool IsValidSize(int rowLen, int colLen) {
    // Rows come first and order matters. Both 1 by 5 and 5 by 1 are listed, but 2 by 5 is not, nor
    // is a single cell.
    static const std::set<uint64_t> ValidSizeKeys = {
        PackSize(1, 2), PackSize(1, 3), PackSize(1, 4), PackSize(1, 5), PackSize(2, 1), PackSize(2, 2),
        PackSize(2, 3), PackSize(2, 4), PackSize(3, 1), PackSize(3, 2), PackSize(3, 3), PackSize(3, 4),
        PackSize(4, 1), PackSize(4, 2), PackSize(4, 3), PackSize(4, 4), PackSize(5, 1)};
    return ValidSizeKeys.contains(PackSize(rowLen, colLen));
}

} // namespace SlabstoneU

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::Hp, BarrierElementType::Slabstone);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 210, .code = int(BarrierElementType::Slabstone)});
