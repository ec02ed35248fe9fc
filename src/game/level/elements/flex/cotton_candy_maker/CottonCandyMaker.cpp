/*
 * Swaps a still sprite for a skeleton while the machine lives, and covers a 3x3 square with cotton
 * candy when it is destroyed. Destroyed leads to PlayCreatAni, which loads the growing picture;
 * PlayGenAni sets it up with LayCopies as its callback; LayCopies trims the cells and hangs candy
 * pictures under the picture's root. The trimmed list is then announced under kCreateKey. The
 * steps after the load are static and work on copied values, so they do not need the machine
 * itself, and each stage holds the board anew.
 */
#include "game/level/elements/flex/cotton_candy_maker/CottonCandyMaker.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/elements/flex/cotton_candy_maker/GenCommonAni.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/layers/CottonCandy.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/SpecialSprite.h"
#include "game/resources/ResU.h"

#include <algorithm>

FIELDS(CottonCandyMaker, REQUIRED(skeletonAnimation).Clips("Produce", "Click", "Click2"));

namespace {
constexpr std::string_view kMakerParticle = "CottonCandyMaker/CottonCandyMakerParticle";
constexpr std::string_view kSpreadParticle = "CottonCandyMaker/CottonCandySpreadParticle";
constexpr std::string_view kCandyBreak = "CottonCandy/CottonCandy_Break";
constexpr char kCreateKey[] = "CreateCottonCandyByList";
constexpr int kGenOrder = 9099;
constexpr int kSide = 3;
constexpr int kMostCandies = 99;

// Both waits get the same length here, so a change to one stage's time reaches the calm wait and
// the cotton-candy goal together.
void HoldTheBoard(float seconds) {
    ILevelLogic::AddWaitCalmTime(seconds);
    CollectTargetU::CottonCandyMakerWillCreatCottonCandyTime = Time::Now() + seconds;
}
} // namespace

void CottonCandyMaker::OnEnable() {
    FlexSprite::OnEnable();
    ShowSprite();
}

void CottonCandyMaker::OnPreLoad(int count) {
    FlexSprite::OnPreLoad(count);
    LoadForLevel(kGenPath);
    FxPool::Instance()->SetFlexParticlePool(kMakerParticle, count);
    FxPool::Instance()->SetFlexParticlePool(kSpreadParticle, count);
    // Each machine may need a full square of 9: five of them prepare 45 candies, while twelve
    // would need 108 and stop at 99.
    TilePool::Instance()->Prepare(SkyType::CottonCandy, std::min(kSide * kSide * count, kMostCandies));
    if (DeviceU::IsHighDevice()) FxPool::Instance()->SetSkyParticlePool(kCandyBreak, count > 1 ? 10 : 9);
}

void CottonCandyMaker::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    UpdateElementSprite();
}

void CottonCandyMaker::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    if (RefusesSpentHit()) return;
    FlexSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
    // Read after the base call, so this is what the hit left: from 2 to 1 it whirrs, from 1 to 0
    // it sends the rescue energy.
    if (showHp() > 0)
        PlayFill();
    else
        SendRescueEnergy();
}

void CottonCandyMaker::PlayBeAttackedSound() {
    AudioMgr::PlaySound(showHp() < 1 ? "LevelScene/Cotton_Candy_Generator_Break" : "LevelScene/Cotton_Candy_Appear");
}

void CottonCandyMaker::Destroyed() {
    const Vec3 at = CellPosition();
    FlexSprite::Destroyed();
    PlayCreatAni();
    FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(kMakerParticle), at);
}

void CottonCandyMaker::PlayCreatAni() {
    HoldTheBoard(kGenTime);
    // The callback carries copies and not the machine, because the load may finish after the
    // machine has gone back to its pool or been reused.
    const int cell = elementIndex;
    const Ref<Node> parent = node->Parent();
    const Vec3 at = CellPosition();
    ResU::Instantiate(kGenPath, node, Unowned([cell, parent, at](const std::string& path, Ref<Node> genObj) {
                          PlayGenAni(path, genObj, cell, parent, at);
                      }));
}

void CottonCandyMaker::PlayGenAni(const std::string& path, Ref<Node> genObj, int cell, Ref<Node> parent, Vec3 at) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // The load can fail, or the level or the parent can be gone by the time it ends; the asset is
    // then released at once, as no level will do it.
    if (!genObj || !level || !parent) return ResU::UnloadAsset(path);
    // The first hold began before the load, so it is started again to cover the whole animation.
    HoldTheBoard(kGenTime);
    level->AddUnloadRes(path);
    genObj->SetParent(parent, true);
    const Ref<GenCommonAni> gen = genObj->GetComponent<GenCommonAni>();
    if (!gen) return Destroy(genObj);
    // This must come before Show, which starts the routine that uses the cells, the callback and
    // the key set here.
    gen->SetScope(cell, kSide, kSide, Unowned(&CottonCandyMaker::LayCopies), kGenOrder, kCreateKey);
    gen->Show();
    FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(kSpreadParticle), at);
}

// The list is the caller's own, so cells removed here are also left out of the later announcement.
// Cells are judged now, after the load and the delay, and not when the machine broke.
void CottonCandyMaker::LayCopies(std::vector<int>& cells, Ref<Node> root) {
    HoldTheBoard(0.5f);
    std::erase_if(cells, [](int cell) {
        const MapGrid* grid = MapGridU::GetMapGrid(cell);
        // A cell off the map, or one with something in its sky layer already, cannot take a candy.
        if (MapGridEx::IsNullOrOutMapOrNullGrid(grid) || grid->skySprite) return true;
        const Ref<ElementSprite> element = grid->elementSprite;
        // A cell without a piece can be covered.
        if (!element) return false;
        if (element.Is<LargeSprite>() || element.Is<IGroupElement>() || element.Is<ICollectEnoughBrokenElement>())
            return true;
        // A special refuses the candy while it has at least one lock; a free one is covered.
        return element.Is<SpecialSprite>() && element->LockCount() >= 1;
    });
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level) return;
    if (!TilePool::Instance()->GetPool(SkyType::CottonCandy))
        return DebugEx::LogError("PlayGenAni genAnimCall GetSkyPool(SkyType.CottonCandy) == null");
    for (const int cell : cells) {
        const Ref<CottonCandy> copy = TilePool::Instance()->Take<CottonCandy>(SkyType::CottonCandy);
        // An empty pool ends the pictures, while the remaining cells stay in the list and are
        // still announced.
        if (!copy) break;
        // The cloud grows as a still picture; a strong device hides the figure that would move in it.
        if (const Ref<Node> picture = copy->node->Find("sprite")) picture->SetActive(true);
        if (const Ref<Node> figure = copy->node->Find("spine"); figure && !DeviceU::IsLowDevice())
            figure->SetActive(false);
        // The place is set in world space before the copy is hung under the root, which keeps it
        // over its cell.
        copy->node->SetPosition(level->getTilePosition(cell));
        copy->node->SetParent(root, true);
    }
}

void CottonCandyMaker::OnClick() {
    PlayOnce(showHp() > 1 ? "Click2" : "Click");
    AudioMgr::PlaySound("LevelScene/Cotton_Candy_Generator_Click");
    AddAndReduceOrder_OnClick(0.5f);
}

void CottonCandyMaker::PlayFill() { PlayOnce("Produce"); }

void CottonCandyMaker::PlayOnce(std::string_view clip) {
    spriteRenderer->SetEnabled(false);
    skeletonAnimation->node->SetActive(true);
    const TrackEntryPtr entry = skeletonAnimation->Play(clip, false, 0);
    // Without a track entry no completed call would come, so the still sprite is put back at once.
    if (!entry) return ShowSprite();
    entry->completed.Add({this, [this, use = returnToPoolTimes](TrackEntry&) {
                              // A clip that ends after the machine has been reused must not switch
                              // the looks of its next life.
                              if (use == returnToPoolTimes) ShowSprite();
                          }});
}

void CottonCandyMaker::ShowSprite() {
    spriteRenderer->SetEnabled(true);
    skeletonAnimation->node->SetActive(false);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Hp, FlexElementType::CottonCandyMaker);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 160, .code = int(FlexElementType::CottonCandyMaker)});
