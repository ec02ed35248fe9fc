/*
 * Plugs the shooting target box into the level editor by handing the shared LargeEditU functions a
 * description of its kind: which record table and sprite list it uses, its offset and what to do
 * when a picture arrives. Add, Remove and UpdateSprite_Edit pass through that one description, so
 * they work on the same table and list.
 */
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"
#include "game/level/elements/large/shooting_target_box/ShootingTargetBox.h"

// Switches off the parent of each target's node, so whatever else hangs under that parent
// disappears too.
void ShootingTargetBox::HideTargets() {
    for (const Ref<Animator>& target : targetAnis)
        if (target && target->node->Parent()) target->node->Parent()->SetActive(false);
}

namespace ShootingTargetBoxU {

namespace {

// Init goes first, so that nothing it sets up can show the targets again after they are hidden.
void Arrive(LargeSprite& picture, const ShootingTargetBoxConfig& record) {
    picture.Init(record);
    static_cast<ShootingTargetBox&>(picture).HideTargets();
}

const LargeEditU::Kind<ShootingTargetBoxConfig>& Kind() {
    static const LargeEditU::Kind<ShootingTargetBoxConfig> kind{
        &LevelConfig::shootingTargetBoxConfigDic, &LEMgr::shootingTargetBoxList, Vec3(0.5f, -0.5f, 0), &Arrive};
    return kind;
}

} // namespace

void Add(int elementIndex) { LargeEditU::Add(Kind(), std::make_shared<ShootingTargetBoxConfig>(elementIndex)); }
void Remove(int elementIndex) { LargeEditU::Remove(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace ShootingTargetBoxU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 120, .code = int(LargeElementType::ShootingTargetBox)});
