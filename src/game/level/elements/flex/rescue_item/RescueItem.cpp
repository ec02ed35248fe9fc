#include "game/level/elements/flex/rescue_item/RescueItem.h"

#include "engine/render/SpriteRenderer.h"
#include "game/core/DebugEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/rescue/RescueLevelLogic.h"
#include "game/resources/ResU.h"

FIELDS(RescueItem);

namespace {
constexpr char kCollectFolder[] = "Assets/Res/Effects/Particle/Element/Terrain/";
constexpr char kCollectEffect[] = "Total/CollectParticle";
} // namespace

std::string RescueItem::PicturePath(int sceneId, int levelIdx) {
    return sceneId == 1 ? Format("Assets/Res/Textures/NotAtlas/Rescue/Element_1_{0}", levelIdx)
                        : Format("Assets/Res/Textures/NotAtlas/Rescue_remote/Element_{0}_{1}", sceneId, levelIdx);
}

void RescueItem::OnPreLoad(int count) {
    FxPool::Instance()->SetCommonParticlePool(kCollectFolder, kCollectEffect, count);
}

void RescueItem::Init(int tileIndex) {
    Jewel::Init(tileIndex);
    const Ref<RescueLevelLogic> rescue = RescueLevelLogic::Instance();
    if (!rescue) return;
    const std::string path = PicturePath(rescue->rescueSceneId(), rescue->rescueLevelIdx);
    if (!ResU::Exists(path)) return; // a story without pictures of its own keeps the template's
    ResU::LoadAsset<Sprite>(path, {this, [this, use = returnToPoolTimes](const std::string&, Sprite picture) {
                                       if (use == returnToPoolTimes && spriteRenderer)
                                           spriteRenderer->SetSprite(picture);
                                   }});
}

bool RescueItem::IsWanted() const {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    return level && !level->IsDestroyed && level->levelConfig &&
           level->levelConfig->levelTargetConfig.getLevelCollectTypeCount(collectType) > 0;
}

void RescueItem::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    if (showHp() < 1) return DebugEx::LogErrorFormat("扣血超过实际血量 {0}:{1}", elementIndex, Describe());
    StoreShowHp(showHp() - 1);
    if (showHp() > 0) {
        UpdateElementSprite();
        return PlayBeAttackedSound();
    }
    // Decided now: one that the level asks for flies even when its goal is already met.
    const bool wanted = IsWanted();
    if (wanted) LeaveCellForGoal(delay, "Rescue元素受击时已经不在地图中或关卡逻辑已销毁！{0} {1}");
    if (attackGroundAndAppend) DestroyGroundAndAppend(atkedElementIndex, isSpecial);
    const auto finish = [this, wanted] { wanted ? Collected(Col() > kFlightMiddleCol) : Destroyed(); };
    if (delay > 0)
        Delay(node, delay, {this, finish});
    else
        finish();
    PlayBeAttackedSound();
}

void RescueItem::Collected(bool leftOrRight) {
    Jewel::Collected(leftOrRight);
    AudioMgr::PlaySound("LevelScene/Save_Collect");
}

void RescueItem::PlayBreak() {
    FxPool::PlayAt(FxPool::Instance()->GetCommonParticlePool(kCollectFolder, kCollectEffect), node->Position());
}

void RescueItem::OnClick() {
    Jewel::OnClick();
    const Ref<RescueLevelLogic> rescue = RescueLevelLogic::Instance();
    if (!rescue || rescue->rescueSceneId() != 1) return;
    if (rescue->rescueLevelIdx == 1 || rescue->rescueLevelIdx == 2)
        AudioMgr::PlaySound("LevelScene/SFX_Elements_DogHouse_Click1");
    else if (rescue->rescueLevelIdx == 3)
        AudioMgr::PlaySound("LevelScene/SFX_Elements_BoxCollision");
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Plain, FlexElementType::Jewel_Rescue1, FlexElementType::Jewel_Rescue2);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 30, .code = int(FlexElementType::Jewel_Rescue1)});
