/*
 * Breaks and redraws the grounds of a cell. A hit on glass or marble enters through Attacked,
 * which plays the break effect of the layer still showing and then calls LoseLayer; that takes the
 * hit point, removes a spent ground, redraws the joined shapes around it and plays the sound last.
 * Effects therefore read showHp before the loss and sounds read it afterwards, so swapping the two
 * would pick the wrong ones. The clover leaf is not joined to its neighbours and carries out its
 * own shorter version. Effects are fetched from FxPool under the same names that OnPreLoad
 * registers.
 */
#include "game/level/elements/layers/Grounds.h"

#include "engine/render/SpriteRenderer.h"
#include "game/core/AnimationClipName.h"
#include "game/core/DeviceU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/elements/JoinedShape.h"
#include "game/level/elements/terrain/MovingFrameU.h"

FIELDS(JoinedGround, REQUIRED(spliceTool));
FIELDS(Glass, REQUIRED(upperLayer));
FIELDS(Carpet);
FIELDS(Marble);
FIELDS(LuckyCloverLeaf);

namespace {

constexpr std::string_view kMarbleTopBreak = "Marble/SpecialBreakParticle";
constexpr std::string_view kMarbleBreak = "Marble/NormalBreakParticle";
constexpr std::string_view kLeafClear = "LuckyClover/Clover_Grass1";
constexpr std::string_view kLeafTap = "LuckyClover/CloverGrass_Click";

std::string GlassBreakOf(int layer) { return Format("Glass/IceBreakParticle_Break{0}", layer); }

void PlayGroundEffect(std::string_view name, Vec3 position) {
    FxPool::PlayAt(FxPool::Instance()->GetGroundParticlePool(name), position);
}

}

// ---- Joined grounds ----

void JoinedGround::OnEnable() {
    GroundSprite::OnEnable();
    UpdateElementSprite();
}

// The number is stored first because Refresh is virtual, and the glass version reads showHp to
// decide whether its upper layer shows. Only this ground is redrawn here, not its neighbours.
void JoinedGround::SetHp(int showHp) {
    StoreShowHp(showHp);
    UpdateElementSprite();
    Refresh();
}

// Glass calls this once per layer. A pane showing 3 beside one showing 1 joins it at leastHp 1 but
// not at leastHp 2, so the upper layer ends in a border between them while the lower one runs
// through.
SpliceNeighbors JoinedGround::JoinedNeighbors(int leastHp) const {
    return SpliceNeighbors::Of(elementIndex, [&](int cell) {
        const MapGrid* neighbor = MapGridU::GetLiveGrid(cell);
        // neighbor is used further down without a test of its own, so this check has to stay ahead
        // of it.
        if (!MovingFrameU::CanJoinVisual(MapGridU::GetMapGrid(elementIndex), neighbor)) return false;
        // A vine on either of the two cells splits the shape.
        if (SkySpriteU::IsVine(elementIndex) || SkySpriteU::IsVine(cell)) return false;
        const Ref<GroundSprite> ground = neighbor->groundSprite;
        // Compares the exact class, so glass does not join carpet although both are JoinedGround.
        return ground && &ground->GetClass() == &GetClass() && ground->showHp() >= leastHp;
    });
}

void JoinedGround::Refresh() { ShowJoined(*spliceTool, JoinedNeighbors(1)); }

// Neighbours are redrawn as well on reveal, since their edges towards this cell may have changed
// meanwhile.
void JoinedGround::OnSetHidden(bool hide) {
    GroundSprite::OnSetHidden(hide);
    if (!hide) RefreshAround();
}

// Each part moves by the same amount, which keeps their order among themselves. Calling it again
// with the negated number undoes the shift, and orderChanged holds the running sum.
void JoinedGround::AddOrder(int order) {
    orderChanged += order;
    for (const Ref<Drawable>& part : node->GetComponentsInChildren<Drawable>(true))
        part->SetSortingOrder(part->SortingOrder() + order);
}

// A spent ground must be removed before RefreshAround, or the neighbours would still find it on
// the cell and leave their edges open. The sound comes last, as it depends on the hit points that
// remain.
void JoinedGround::LoseLayer() {
    ReduceShowHp();
    UpdateElementSprite();
    if (showHp() == 0) {
        MarkAndReturnToPool();
        Collected();
        GroundSpriteU::Remove<JoinedGround>(elementIndex);
        SendRescueEnergy();
    }
    RefreshAround();
    PlayBeAttackedSound();
}

// ---- Glass ----

void Glass::Refresh() {
    Refresh_1(GetAroundHasGlass(1));
    Refresh_2(GetAroundHasGlass(2));
}

void Glass::Refresh_1(const SpliceNeighbors& aroundHasGlass) { ShowJoined(*spliceTool, aroundHasGlass); }

void Glass::Refresh_2(const SpliceNeighbors& aroundHasGlass) {
    // The upper layer looks the same with 2 and with 3 hit points; below 2 it is switched off and
    // needs no joining.
    upperLayer->node->SetActive(showHp() > 1);
    if (showHp() > 1) ShowJoined(*upperLayer, aroundHasGlass);
}

bool Glass::Attacked(bool) {
    GroundSprite::Attacked(false);
    if (showHp() <= 0) return false;
    // Names the layer being broken: a pane with 3 plays Break3 and is then left with 2.
    PlayGroundEffect(GlassBreakOf(showHp()), CellPosition());
    LoseLayer();
    return true;
}

void Glass::PlayBeAttackedSound() {
    // Runs after the loss, so below 1 means that the last layer has just gone.
    AudioMgr::PlaySound(showHp() < 1 ? "LevelScene/SFX_Element_iceBreak" : "LevelScene/SFX_Element_Ice");
}

void Glass::OnPreLoad(int count) {
    GroundSprite::OnPreLoad(count);
    for (int layer = 1; layer <= GetMaxHp(); ++layer)
        FxPool::Instance()->SetGroundParticlePool(GlassBreakOf(layer), count);
}

// ---- Carpet ----

void Carpet::OnPreLoad(int count) {
    GroundSprite::OnPreLoad(count);
    FxPool::Instance()->SetGroundSpinePool(GroundType::Carpet, 0);
}

// ---- Marble ----

bool Marble::Attacked(bool isSpecial) {
    // An ordinary hit on two layers only shakes the slab and returns false, with no hit point
    // lost. With one layer left, either sort of hit breaks it.
    if (!isSpecial && showHp() == 2) {
        Shake();
        return false;
    }
    GroundSprite::Attacked(false);
    PlayGroundEffect(showHp() > 1 ? kMarbleTopBreak : kMarbleBreak, CellPosition());
    LoseLayer();
    return true;
}

// The vertical moves are chained by their delays: down for 1 frame, deeper until frame 4, up until
// frame 16 and back to rest at frame 25. The width is back at 1 on that same frame, 0.15 s being 9
// frames plus the 16 of the last tween.
void Marble::Shake() {
    constexpr float kFrame = 1 / 60.0f, kNudge = 0.023925f, kDip = 0.04089f;
    const Ref<Node> slab = spriteRenderer->node;
    Tween::LocalMoveY(slab, -kNudge, kFrame);
    Tween::LocalMoveY(slab, -kDip, 0.05f).SetDelay(kFrame);
    Tween::LocalMoveY(slab, kNudge, 0.2f).SetDelay(4 * kFrame);
    Tween::LocalMoveY(slab, 0, 0.15f).SetDelay(16 * kFrame);
    Tween::ScaleX(slab, 0.93f, kFrame);
    Tween::ScaleX(slab, 1.01f, 0.15f).SetDelay(kFrame);
    Tween::ScaleX(slab, 1, 16 * kFrame).SetDelay(0.15f);
}

void Marble::PlayBeAttackedSound() {
    AudioMgr::PlaySound(showHp() < 1 ? "LevelScene/Marble_Bottom_Break" : "LevelScene/Marble_Top_Break");
}

void Marble::OnPreLoad(int count) {
    GroundSprite::OnPreLoad(count);
    for (const std::string_view effect : {kMarbleTopBreak, kMarbleBreak})
        FxPool::Instance()->SetGroundParticlePool(effect, count);
}

// ---- Clover leaf ----

void LuckyCloverLeaf::Init(int tileIndex) {
    SetAnimating(!DeviceU::IsLowDevice());
    GroundSprite::Init(tileIndex);
}

// No neighbour is redrawn, because a leaf has no edges in common with them. The clearing effect
// belongs to the last hit only, while the sound goes with each hit.
bool LuckyCloverLeaf::Attacked(bool) {
    GroundSprite::Attacked(false);
    ReduceShowHp();
    if (showHp() == 0) {
        MarkAndReturnToPool();
        Collected();
        GroundSpriteU::Remove<LuckyCloverLeaf>(elementIndex);
        PlayGroundEffect(kLeafClear, CellPosition());
        SendRescueEnergy();
    }
    PlayBeAttackedSound();
    return true;
}

void LuckyCloverLeaf::OnClick() {
    if (!DeviceU::IsLowDevice()) PlayGroundEffect(kLeafTap, CellPosition());
}

void LuckyCloverLeaf::PlayBeAttackedSound() { AudioMgr::PlaySound("LevelScene/Lucky_Clover_Clear"); }

void LuckyCloverLeaf::PlayGrowAni() {
    if (!DeviceU::IsLowDevice()) return PlayAnimationFromStart(AnimationClipName::ClovertEffect_1);
    // Low devices do without the clip: the leaf grows from 0.3 to full size and overshoots a
    // little on the way.
    spriteRenderer->node->SetLocalScale(0.3f);
    Tween::Scale(spriteRenderer->node, 1, 0.7f).SetEase(Ease::OutBack);
}

void LuckyCloverLeaf::OnPreLoad(int count) {
    constexpr int kMostTaps = 3;
    GroundSprite::OnPreLoad(count);
    FxPool::Instance()->SetGroundParticlePool(kLeafClear, count);
    // Taps need few effects at once, so 20 leaves prepare 3 of them and 2 leaves prepare 2.
    if (DeviceU::IsHighDevice()) FxPool::Instance()->SetGroundParticlePool(kLeafTap, std::min(count, kMostTaps));
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Ground, Shape::Plain, GroundType::Glass1, GroundType::Carpet, GroundType::LuckyCloverLeaf,
                  GroundType::Marble1);
// The third stage of glass keeps its hits as its siblings do: a resumed board must not lose them.
LEVEL_CACHE_SHAPE(Layer::Ground, Shape::Hp, GroundType::Glass2, GroundType::Glass3, GroundType::Marble2);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Ground, .order = 10, .code = int(GroundType::Glass1)});
PALETTE_ENTRY({.palette = Palette::Ground, .order = 20, .code = int(GroundType::Carpet)});
PALETTE_ENTRY({.palette = Palette::Ground, .order = 30, .code = int(GroundType::Marble1)});
PALETTE_ENTRY(
    {.palette = Palette::Ground, .order = 40, .code = int(GroundType::LuckyCloverLeaf), .developerOnly = true});
