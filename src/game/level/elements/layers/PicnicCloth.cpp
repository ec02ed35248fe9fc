/*
 * Covers a rectangle of cells with one shared object, counts down the pieces delivered to its
 * basket, and takes the cloth away when the count reaches zero. Place registers the cloth in every
 * covered cell and locks them; Destroyed undoes both and returns the object to its pool. Between
 * them, OnCollectTargetDestroyed starts PlayDestroyAni, which sends for the roll, and
 * ShowDisappearBar moves roll and mask down together until the roll's tween ends in Destroyed.
 * Because the object is reused, Init must reset whatever the last disappearance changed.
 */
#include "game/level/elements/layers/PicnicCloth.h"

#include "engine/animation/Animator.h"
#include "engine/render/Masks.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "game/core/DeviceU.h"
#include "game/core/NumberU.h"
#include "game/core/QVAssetPath.h"
#include "game/core/QVConst.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/LEMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/board/spawn/ElementGenU.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/resources/ResU.h"
#include "game/ui/widgets/LayoutGrid.h"

// The clip names here are the strings handed to SetTrigger and Play further down, so a renamed
// clip has to change in both places.
FIELDS(PicnicCloth, REQUIRED(cloth), REQUIRED(cellsMask), REQUIRED(rootTrans), REQUIRED(collectTypeSprite),
       REQUIRED(collectCountText),
       REQUIRED(basketAnimator).Clips("playClickAni", "playCollectShakeAni", "playDisappearAni"),
       REQUIRED(leafAnimator).Clips("playIdle1", "playIdle2", "playDisappear1", "playDisappear2"));
FIELDS(PicnicClothDisappearBar, REQUIRED(bar).Clips("Disappear_left_1", "Disappear_centre_1", "Disappear_right_1"),
       REQUIRED(root));

namespace {

constexpr std::string_view kBasketHit = "PicnicCloth/PicnicBlankeParticlet_Hit";

// The sizes of one, two and three digits are as 4.8 to 3.7 to 2.4.
float BasketCountScale(int count) { return (count > 99 ? 2.4f : count > 9 ? 3.7f : 4.8f) / 4.8f; }

void InitPicnicCloth() {
    for (const auto& [startIndex, config] : ILevelLogic::Instance()->levelConfig->picnicClothDic)
        PicnicCloth::Place(startIndex);
}

}

BOARD_HOOK(AreaSky, InitPicnicCloth);

// Init writes the full count from the config, so a saved count can only be applied after it.
Ref<PicnicCloth> PicnicCloth::Place(int startIndex, std::optional<int> savedCount) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const std::shared_ptr<PicnicClothConfig> config = level->levelConfig->picnicClothDic.at(startIndex);
    const Ref<PicnicCloth> cloth = TilePool::Instance()->Take<PicnicCloth>(SkyType::PicnicCloth);
    // Halfway between the two corner cells, which is the centre of the rectangle whichever corners
    // they are.
    cloth->node->SetPosition(
        (level->getTilePosition(config->StartElementIndex) + level->getTilePosition(config->EndElementIndex)) / 2.0f);
    cloth->Init(config);
    if (savedCount) cloth->SetHp(*savedCount);
    // Each covered cell points to the same cloth, so removal has to go through the same list.
    for (const int cell : config->areaIndexList) SkySpriteU::AddSkySprite(cell, cloth);
    SkySpriteU::LockAreaTile(config->areaIndexList, TileLockType::Sky);
    level->Board().picnicClothLocatedArr.push_back(startIndex);
    return cloth;
}

// Five effects for each cloth, at most 90: 4 cloths prepare 20, and from 18 cloths on the number
// stays at 90. A low-end device prepares no collect particles.
void PicnicCloth::OnPreLoad(int count) {
    const int effects = std::min(5 * count, 90);
    if (!DeviceU::IsLowDevice())
        FxPool::Instance()->SetSkyParticlePool("PicnicCloth/PicnicBlanket_Collect_Particle", effects);
    FxPool::Instance()->SetSkyParticlePool(kBasketHit, effects);
}

// Runs in the level editor as well, where there is no level logic; that is why the icon's release
// has two possible owners. The config is shared, not copied.
void PicnicCloth::Init(std::shared_ptr<PicnicClothConfig> clothConfig) {
    config = std::move(clothConfig);
    elementIndex = config->areaIndexList.at(0);
    collectingCount = 0;
    SetHp(config->collectCount);
    const std::string icon =
        ResU::LoadSpriteFromNotAtlas(collectTypeSprite, "ElementCollectTarget", EnumName(config->collectType));
    // Released with the level that shows it, or with the level editor.
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance())
        level->AddUnloadRes(icon);
    else if (LEMgr::Instance())
        EditorMgr().AddUnloadRes(icon);
    InitView();
}

void PicnicCloth::HideLeaf_Edit() { leafAnimator->node->SetActive(false); }

// Undoes what rolling up leaves behind on a pooled cloth: the sprite clipped by its mask, the mask
// moved down, the icon and the number faded out.
void PicnicCloth::InitView() {
    const Vec2 size(config->ColLen * QVConst::kTileSizeX, config->RowLen * QVConst::kTileSizeY);
    cloth->SetSize(size);
    cloth->SetMaskInteraction(MaskInteraction::None);
    cellsMask->node->SetSize(size + Vec2(1, 0.01f));
    cellsMask->node->SetLocalY(0);
    collectTypeSprite->SetAlpha(1);
    collectCountText->SetAlpha(1);
    leafAnimator->SetTrigger(IsSmall() ? "playIdle1" : "playIdle2");
}

void PicnicCloth::SetHp(int needCount) {
    needCollectCount = needCount;
    collectCountText->SetText(NumberU::GetHumenReadStr(needCount));
    // The text shrinks as digits are added: 7 is drawn at full size, 12 at about 0.77 and 120 at
    // half.
    collectCountText->node->SetLocalScale(BasketCountScale(needCount));
}

bool PicnicCloth::Contain(int tileIndex) const { return config->Contain(tileIndex); }
// A cloth of 2 x 4 cells is small, one of 3 x 3 is not. The answer picks the leaf clips for both
// idling and disappearing, so the two stay a pair.
bool PicnicCloth::IsSmall() const { return config->areaIndexList.size() < 9; }
LevelCollectType PicnicCloth::CollectColorType() const { return config->collectType; }
int PicnicCloth::CollectColorPriority() const { return config->collectPriority; }

void PicnicCloth::OnClick() {
    if (IsCollectColorOver()) return;
    basketAnimator->SetTrigger("playClickAni");
    AudioMgr::PlaySound("LevelScene/Picnic_Blanket_Click");
}

void PicnicCloth::PlayHit() { FxPool::PlayAt(FxPool::Instance()->GetSkyParticPool(kBasketHit), CollectColorToPos()); }

// Runs once for each piece that arrives. The number of pieces still flying is kept apart, in
// collectingCount, and is not touched here.
void PicnicCloth::OnCollectTargetDestroyed() {
    // A piece arriving after the basket is full must stop here, or the count would drop below zero
    // and the last steps would run again. Only the change from 1 to 0 gets past the test further
    // down.
    if (needCollectCount < 1) return;
    AudioMgr::PlaySound("LevelScene/Picnic_Blanket_Collect");
    SetHp(needCollectCount - 1);
    basketAnimator->SetTrigger("playCollectShakeAni");
    if (needCollectCount > 0) return;
    ILevelLogic::AddWaitCalmTime(1);
    StartRoutine(PlayDestroyAni());
    SendRescueEnergy();
}

// The waits are laid end to end while the fades run beside them, so changing one wait shifts all
// that follows.
Routine PicnicCloth::PlayDestroyAni() {
    constexpr float kFrame = QVConst::kFrameTime;
    co_await Seconds(0.2f);
    ElementSpriteU::CancleHiddenAreaTile(config->areaIndexList);
    basketAnimator->SetTrigger("playDisappearAni");
    leafAnimator->SetTrigger(IsSmall() ? "playDisappear1" : "playDisappear2");
    co_await Seconds(10 * kFrame);
    Tween::Fade(collectCountText, 0, 6 * kFrame);
    // Twice as long as the fade of the number, so the icon starts to fade 6 frames after the
    // number is gone.
    co_await Seconds(12 * kFrame);
    Tween::Fade(collectTypeSprite, 0, 6 * kFrame);
    co_await Seconds(0.2f);
    // The time is worked out from the row count alone, because the roll itself may not have been
    // made yet.
    ILevelLogic::AddWaitCalmTime(DisappearCloth());
    co_await Seconds(0.1f);
    AudioMgr::PlaySound("LevelScene/Picnic_Blanket_Reveal");
}

namespace {
// A length divided by the speed gives seconds. The overrun is a length too, while the bar's offset
// is a share of a cell's height.
constexpr float kRollSpeed = 6.0344825f, kMaskOverrun = 0.2f, kBarAboveTopRow = 0.454f;
}

float PicnicCloth::DisappearCloth() {
    ResU::Instantiate(QVAssetPath::GetPrefabFullPath(SkyType::PicnicCloth) + "DisappearBar", rootTrans,
                      {this, &PicnicCloth::ShowDisappearBar});
    return (QVConst::kTileSizeY * config->RowLen + kMaskOverrun) / kRollSpeed;
}

void PicnicCloth::ShowDisappearBar(const std::string& path, Ref<Node> obj) {
    if (!obj) {
        ResU::UnloadAsset(path);
        // Without its roll the cloth still has to go, or its cells would stay locked for good.
        Destroyed();
        return;
    }
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    level->AddUnloadRes(path);
    disappearBar = obj;
    obj->GetComponent<PicnicClothDisappearBar>()->InitByColNum(config->ColLen);
    const Vec3 start = level->getTilePosition(config->StartElementIndex);
    const Vec3 end = level->getTilePosition(config->EndElementIndex);
    // Centred across the columns and set against the higher of the two corners, so it does not
    // matter which corner the config calls the start.
    obj->SetPosition(Vec3((start.x + end.x) / 2, std::max(start.y, end.y) + kBarAboveTopRow * QVConst::kTileSizeY, 0));

    const float length = QVConst::kTileSizeY * config->RowLen;
    const float maskTime = (length + kMaskOverrun) / kRollSpeed;
    // Up to this point the sprite ignores the mask. From here only the part inside it shows, and
    // the mask sliding down uncovers the board from the top.
    cloth->SetMaskInteraction(MaskInteraction::Inside);
    // The mask goes 0.2 further than the roll, and so needs about 0.03 seconds more (0.2 / 6.03).
    // It is still moving when the roll arrives and calls Destroyed.
    Tween::LocalMoveY(cellsMask->node, -length - kMaskOverrun, maskTime).SetEase(Ease::InOutQuad);
    ILevelLogic::AddWaitCalmTime(length / kRollSpeed);
    Tween::LocalMoveY(obj, obj->LocalPosition().y - length, length / kRollSpeed)
        .SetEase(Ease::InOutQuad)
        .OnComplete({this, &PicnicCloth::Destroyed});
}

// Builds the roll from copies of one template. Five columns give a left end, three centres and a
// right end; two columns give the ends alone. Segments from an earlier call are destroyed first,
// but the template is kept.
void PicnicClothDisappearBar::InitByColNum(int colNum) {
    for (const Ref<Node>& old : root->Children())
        if (old != bar) Destroy(old);
    centerAnimatorList.clear();
    // The template must be active while it is copied, so that the copies are active too; it is
    // hidden again afterwards.
    bar->SetActive(true);
    const auto segment = [&](std::string_view state) {
        const Ref<Node> copy = Instantiate(bar, root);
        const Ref<Animator> animator = copy->GetComponent<Animator>();
        animator->Play(state);
        animator->Advance(0.01f);
        return animator;
    };
    leftAnimator = segment("Disappear_left_1");
    for (int i = 0; i < colNum - 2; ++i) centerAnimatorList.push_back(segment("Disappear_centre_1"));
    rightAnimator = segment("Disappear_right_1");
    bar->SetActive(false);
    root->GetComponent<LayoutGridCenter>()->ResetPosition();
}

// Both ways out lead here: the roll reaching the bottom, and a roll that could not be made. In the
// second case disappearBar is still null.
void PicnicCloth::Destroyed() {
    for (const int cell : config->areaIndexList) SkySpriteU::Remove<PicnicCloth>(cell);
    SkySpriteU::UnlockAreaTile(config->areaIndexList, TileLockType::Sky);
    // The mask's tween outlasts the roll's by a moment. Left running, it would go on moving the
    // mask of a cloth already back in the pool.
    Tween::KillAll(cellsMask->node);
    if (disappearBar) Destroy(disappearBar);
    disappearBar = nullptr;
    MarkAndReturnToPool();
    // Comes last, when the cells no longer hold the cloth or its lock.
    ILevelLogic::isNeedCheckMatch = true;
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Sky, Shape::Plain, SkyType::PicnicCloth);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Sky, .order = 20, .code = int(SkyType::PicnicCloth)});
