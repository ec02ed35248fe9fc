/*
 * Hangs blinds over a rectangle of cells, rolls them up line by line and takes them away.
 * areaElementIndexList holds the covered cells from the rail outwards, width cells to a line, so
 * its tail is the free end. A hit claims the outermost line not yet claimed, lowers the hit points
 * at once and leaves the cells to ReleaseLine a moment later; once the list is empty, BreakRail
 * ends the blinds. Init has to run before SetHp, which divides by width.
 */
#include "game/level/elements/layers/Blinds.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/Masks.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/QVConst.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/board/spawn/ElementGenU.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/GridIndexMap.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(Blinds, REQUIRED(root), REQUIRED(_topSingle), REQUIRED(_topCombine), REQUIRED(_top_L), REQUIRED(_top_R),
       REQUIRED(mask), REQUIRED(mainBodyRoot), REQUIRED(bodyAnimator).Clips("BlindsClip_Click", "BlindsClip_Hit"),
       REQUIRED(slats), REQUIRED(endBar), REQUIRED(shadow), OPTIONAL(star));

namespace {

constexpr float kSlatPitch = QVConst::kTileSizeX;
constexpr std::string_view kRailBreak = "Blinds/BlindsBrokenParticle_Ruby";
constexpr std::string_view kSlatBreak = "Blinds/BlindsBrokenParticle_Curtain";

float HangingAngle(DirectionType direction) {
    switch (direction) {
    case DirectionType::Up: return 180;
    case DirectionType::Left: return -90;
    case DirectionType::Right: return 90;
    default: return 0;
    }
}

// Within `reach` of its cell's middle, or up to half a cell towards the other cell of its pair.
float StarJitter(int index, int count, float reach) {
    // The first cell of a pair may lean forward and the second back, so stars drift towards each
    // other. With a count of 3, index 0 leans up to half a cell forward, index 1 up to half a cell
    // back, and index 2, which has no partner, stays within reach on both sides.
    const bool isFirst = index % 2 == 0;
    return VisualRandom::Range(isFirst ? -reach : -kSlatPitch / 2,
                               isFirst && index + 1 < count ? kSlatPitch / 2 : reach);
}

void InitBlinds() {
    for (const auto& [startIndex, config] : ILevelLogic::Instance()->levelConfig->blindsDic) Blinds::Place(startIndex);
}

}

BOARD_HOOK(AreaSky, InitBlinds);

Ref<Blinds> Blinds::Place(int startIndex, std::optional<int> savedLines) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<Blinds> blinds = TilePool::Instance()->Take<Blinds>(SkyType::Blinds);
    blinds->Init(*level->levelConfig->blindsDic.at(startIndex));
    // Comes after Init, which hangs the blinds whole, and before the cells are registered and
    // locked, so that lines already rolled up leave their cells free.
    if (savedLines) blinds->SetHp(*savedLines);
    for (const int cell : blinds->areaElementIndexList) SkySpriteU::AddSkySprite(cell, blinds);
    SkySpriteU::LockAreaTile(blinds->areaElementIndexList, TileLockType::Sky);
    level->Board().blindLocatedArr.push_back(startIndex);
    return blinds;
}

void Blinds::OnPreLoad(int count) {
    for (const std::string_view effect : {kRailBreak, kSlatBreak})
        FxPool::Instance()->SetSkyParticlePool(effect, count);
}

void Blinds::Init(const BlindsConfig& blindsConfig) {
    areaElementIndexList = blindsConfig.areaIndexList;
    elementIndex = areaElementIndexList.at(0);
    direct = blindsConfig.Direction == DirectionType::None ? DirectionType::Down : blindsConfig.Direction;
    const bool sideways = direct == DirectionType::Left || direct == DirectionType::Right;
    // A line runs along the rail, so the two lengths swap roles with the direction. RowLen 3 and
    // ColLen 2 give three lines of two cells when hanging down, but two lines of three when
    // sideways.
    maxHp = sideways ? blindsConfig.ColLen : blindsConfig.RowLen;
    width = sideways ? blindsConfig.RowLen : blindsConfig.ColLen;
    // A pooled object may come back with the count of its former use, which would make Attacked
    // pick the wrong line.
    playingCount = 0;
    // The level editor places its pictures itself.
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance())
        node->SetPosition((CellPosition() + level->getTilePosition(areaElementIndexList.at(width - 1))) / 2.0f);
    InitPostion();
    SetHp(maxHp);
}

void Blinds::SetHp(int showHp) {
    // The list can be cut but not regrown here. With 12 cells in lines of 3, asking for 5 lines
    // gives 4, and asking for 2 keeps the first 6 cells, those nearest the rail.
    showHp = std::min(showHp, int(areaElementIndexList.size()) / width);
    StoreShowHp(showHp);
    StoreHp(showHp);
    areaElementIndexList.resize(showHp * width);
    UpdatePostion(true);
}

void Blinds::RemapFrame(GridIndexMap& shift) {
    SkySprite::RemapFrame(shift);
    // The list holds board indices of its own, so it has to shift along with the board or later
    // hits would release the wrong cells.
    shift.Remap(areaElementIndexList);
}

// ---- Hits ----

void Blinds::Attacked() {
    SkySprite::Attacked();
    const int line = int(areaElementIndexList.size()) / width - 1 - playingCount;
    if (LockCount() > 1 || showHp() < 1 || line < 0) return;
    StoreShowHp(line);
    SettleHp();
    if (line == 0) {
        CollectIfNeeded();
        SendRescueEnergy();
    }
    const auto first = areaElementIndexList.begin() + line * width;
    const std::vector<int> cells(std::reverse_iterator(first + width), std::reverse_iterator(first));
    for (const int cell : cells) ElementSpriteU::CancleHiddenTile(cell);
    ++playingCount;
    Delay(node, 0.05f, {this, [this, cells] { ReleaseLine(cells); }});
}

void Blinds::ReleaseLine(const std::vector<int>& cells) {
    --playingCount;
    for (const int cell : cells) {
        std::erase(areaElementIndexList, cell);
        SkySpriteU::Remove<Blinds>(cell);
    }
    const auto unlock = [cells] {
        SkySpriteU::UnlockAreaTile(cells, TileLockType::Sky);
        ILevelLogic::isNeedCheckMatch = true;
    };
    // Tied to the level and not to this object: after the last line BreakRail returns the blinds
    // to the pool after 1/15 s, well before this 0.25 s is over. For the same reason the callback
    // captures only the cells.
    Delay(0.25f, {ILevelLogic::Instance(), unlock});
    UpdatePostion(false);
    if (areaElementIndexList.empty()) Delay(node, 1 / 15.0f, {this, [this, cells] { BreakRail(cells); }});
}

void Blinds::BreakRail(const std::vector<int>& cells) {
    // Opposite to the hanging direction, by a quarter of a tile.
    const Vec3 towardsRail = -QVEnumU::ToVector3(direct) * ScreenU::ScaledTileSizeX / 4.0f;
    for (const int cell : cells)
        FxPool::PlayAt(FxPool::Instance()->GetSkyParticPool(kSlatBreak),
                       ILevelLogic::Instance()->getTilePosition(cell) + towardsRail);
    FxPool::PlayAt(FxPool::Instance()->GetSkyParticPool(kRailBreak), _topSingle->node->Position());
    MarkAndReturnToPool();
}

void Blinds::PlayBeAttackedSound() {
    AudioMgr::PlaySound(showHp() < 2 ? "LevelScene/Blinds_Wood_Break" : "LevelScene/Blinds_Crush");
}

void Blinds::OnClick() {
    AudioMgr::PlaySound("LevelScene/Blinds_Click");
    bodyAnimator->Play("BlindsClip_Click");
}

// ---- Looks ----

void Blinds::InitPostion() {
    constexpr Vec2 kShadowSizeAdd(0.14f, 0.15f), kMaskSizeAdd(0.2f, 0.1f);
    constexpr float kShadowOffY = -0.033f, kMaskOffY = -0.1f, kEndSizeAddX = -0.02f, kTopSizeOffX = -0.36f;
    const Vec2 size = Vec2(width, maxHp) * kSlatPitch;
    // The node's origin lies in the middle of the line at the rail. Three lines are 3 pitches
    // tall, so their centre sits 1 pitch below it and the end bar 2.5 pitches below.
    const float middle = -(size.y - kSlatPitch) / 2;

    // One cell's rail is drawn whole; a wider one in two halves that meet in the middle. Only the wider blinds' mask
    // reaches past their cells.
    const bool isSingle = width == 1;
    _topSingle->node->SetActive(isSingle);
    _topCombine->SetActive(!isSingle);
    // Each half is centred half its own length from the middle, so the inner ends touch at 0
    // whatever the width.
    const float half = size.x / 2 + kTopSizeOffX;
    for (const auto& [part, side] : {std::pair(_top_L, -1.f), std::pair(_top_R, 1.f)}) {
        part->SetSize({half, part->Size().y});
        part->node->SetLocalPosition(side * half / 2, part->node->LocalPosition().y);
    }
    const Vec2 maskSize = isSingle ? size : size + kMaskSizeAdd;
    slats->SetSize(size);
    slats->node->SetLocalPosition(0, middle);
    endBar->SetSize({size.x + kEndSizeAddX, endBar->Size().y});
    endBar->node->SetLocalPosition(0, middle - size.y / 2);
    mask->node->SetSize(maskSize);
    mask->node->SetLocalPosition(0, middle + kMaskOffY);
    shadow->SetSize(size + kShadowSizeAdd);
    shadow->node->SetLocalPosition(0, middle + kShadowOffY);
    // Everything above is measured as if hanging down; this one turn serves the other directions.
    root->SetLocalAngle(HangingAngle(direct));
    if (star) ScatterStars();
}

// A star for each block of 2 x 2 cells, and mostly one for each half block along the far edges.
void Blinds::ScatterStars() {
    // Init runs again on a reused object, so the stars of its former size are cleared first.
    for (const Ref<Node>& old : std::exchange(stars, {})) Destroy(old);
    for (int line = 0; line < maxHp; line += 2) {
        for (int position = 0; position < width; position += 2) {
            const bool twoLines = line + 1 < maxHp, twoPositions = position + 1 < width;
            if (twoLines && twoPositions) {
                // Cells 0 to 3 number the block line by line: 3 means the next line and the next
                // position.
                const int cell = VisualRandom::Range(0, 4);
                CreatStar(line + cell / 2, position + cell % 2, VisualRandom::Range(0, 2) == 0);
            } else if (twoLines || twoPositions) {
                // Here only a half block is left at an odd edge. Drawing 2 means no star, which
                // can happen only if the blinds are more than one cell across; a strip of single
                // cells gets one for every pair. A lone last corner cell gets none.
                const int cell = VisualRandom::Range(0, (twoLines ? width : maxHp) == 1 ? 2 : 3);
                if (cell < 2)
                    CreatStar(line + cell * twoLines, position + cell * twoPositions, VisualRandom::Range(0, 3) > 0);
            }
        }
    }
}

void Blinds::CreatStar(int line, int position, bool isMini) {
    const Ref<Node> copy = stars.emplace_back(Instantiate(star, bodyAnimator->node));
    const float x =
        (position + 0.5f - width / 2.0f) * kSlatPitch + StarJitter(position, width, isMini ? 0.17f : 0.015f);
    const float down = line * kSlatPitch + StarJitter(line, maxHp, isMini ? 0.24f : 0.06f);
    copy->SetLocalPosition(x, -down);
    copy->SetLocalScale(isMini ? 0.65f : 1);
    copy->SetActive(true);
}

void Blinds::UpdatePostion(bool force) {
    // Measured from the full height, not from the last position: with 4 lines and 3 left the body
    // sits 1 pitch up.
    const float rolledUp = kSlatPitch * (maxHp - showHp());
    // A slide still running from an earlier hit would pull towards its old target, so it is
    // stopped even when the body is about to jump.
    Tween::KillAll(mainBodyRoot);
    if (force) return mainBodyRoot->SetLocalY(rolledUp);
    Tween::LocalMoveY(mainBodyRoot, rolledUp, 1 / 6.0f);
    // Starts at 7/60 s, while the slide of 10/60 s is still finishing.
    Delay(node, 7 / 60.0f, {this, [this] { bodyAnimator->Play("BlindsClip_Hit"); }});
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Sky, Shape::Plain, SkyType::Blinds);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Sky, .order = 10, .code = int(SkyType::Blinds)});
