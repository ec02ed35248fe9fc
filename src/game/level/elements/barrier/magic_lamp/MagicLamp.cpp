/*
 * Runs magic lamps: their group, their current colour, the change of colour after a move, and hits
 * by colour. Init joins the group and reads its type and colour, from which RebuildColorList makes
 * the list of colours to step through. RefreshAfterStep cross-fades from sprite1 to sprite2 and
 * moves `color` on halfway, and side hits are compared with that same `color`. A spent lamp stops
 * its tweens, shows the broken picture and stays until BreakWhenAllSpent finds the whole group
 * spent.
 */
#include "game/level/elements/barrier/magic_lamp/MagicLamp.h"

#include "engine/animation/Animator.h"
#include "engine/core/Lists.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/ElementSpliceU.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/resources/ResU.h"

FIELDS(MagicLamp, REQUIRED(sprite1), REQUIRED(sprite2));

namespace {
constexpr char kRoot[] = "Assets/Res/Prefabs/Element/Barrier/MagicLamp/MagicLampRoot";
constexpr char kAtlas[] = "elementsplice_magiclamp";
constexpr char kBreakPicture[] = "MagicBreak";
constexpr char kFrameEffect[] = "MagicLamp/MagicLampParticle_Frame";
// The order counts twice: lamps step through it from left to right, and the four-colour type takes
// all but the last entry, so Pink must stay at the end.
constexpr MagicLampColor kCycleOrder[] = {MagicLampColor::Red, MagicLampColor::Yellow, MagicLampColor::Green,
                                          MagicLampColor::Blue, MagicLampColor::Pink};

std::string_view PictureOf(MagicLampColor color) {
    switch (color) {
    case MagicLampColor::Red: return "MagicRed";
    case MagicLampColor::Yellow: return "MagicYellow";
    case MagicLampColor::Green: return "MagicGreen";
    case MagicLampColor::Pink: return "MagicPink";
    default: return "MagicBlue";
    }
}

std::string HitEffectOf(MagicLampColor color) {
    // A colour outside the cycle falls back to Blue, as its picture does. The effect's name is
    // built from the enumerator's name, so renaming an enumerator changes the path.
    const MagicLampColor shown = Lists::Contains(kCycleOrder, color) ? color : MagicLampColor::Blue;
    return "MagicLamp/MagicLampParticle_" + EnumName(shown);
}

const LevelConfig* RunningLevel() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    return level ? level->levelConfig.get() : nullptr;
}

const std::vector<int>* CellsOf(int groupIdx) {
    const LevelConfig* level = RunningLevel();
    // Null without a level or for an index outside the list, such as the -1 of a lamp in no group.
    if (!level || !Lists::HasIndex(level->magicLampList, groupIdx)) return nullptr;
    return &level->magicLampList[groupIdx]->areaIndexList;
}
} // namespace

// These numbers are compared with the colour of a match and serve as keys into the level's
// colorWeightDic, so both uses depend on them. Blue, and a value not listed, gives 3.
int MagicLamp::ToMatchColorType(MagicLampColor color) {
    switch (color) {
    case MagicLampColor::Red: return 1;
    case MagicLampColor::Yellow: return 4;
    case MagicLampColor::Green: return 2;
    case MagicLampColor::Pink: return 5;
    default: return 3;
    }
}

std::vector<std::string> MagicLamp::PicturePaths() {
    std::vector<std::string> paths;
    for (const MagicLampColor each : kCycleOrder)
        paths.push_back(ResU::GetLoadSpriteFromAtlasPath(kAtlas, PictureOf(each)));
    paths.push_back(ResU::GetLoadSpriteFromAtlasPath(kAtlas, kBreakPicture));
    return paths;
}

void MagicLamp::OnEnable() {
    GroupMember::OnEnable();
    // A flag left set from an earlier use would make RefreshAfterStep return at once, and the lamp
    // would never change colour.
    isColorChanging = false;
}

void MagicLamp::OnPreLoad(int count) {
    GroupMember::OnPreLoad(count);
    for (const MagicLampColor each : kCycleOrder) FxPool::Instance()->SetBarrierParticlePool(HitEffectOf(each), count);
    FxPool::Instance()->SetBarrierParticlePool(kFrameEffect, count);
    LoadForLevel(kRoot);
    for (const MagicLampColor each : kCycleOrder)
        LoadForLevel(ResU::GetLoadSpriteFromAtlasPath(kAtlas, PictureOf(each)));
}

void MagicLamp::Init(int tileIndex) {
    GroupMember::Init(tileIndex);
    const Ref<ObjectPool> pool = TilePool::Instance()->GetBarrierSpritePool(BarrierElementType::MagicLamp);
    JoinGroup(tileIndex, int(ILevelLogic::Instance()->levelConfig->magicLampList.size()),
              pool ? pool->groupList_MagicLamp : ObjectPool::GroupList{});
    // Must come before the sprites are updated, as they are drawn from the type and colour read
    // here.
    ApplyConfig(tileIndex);
    UpdateElementSprite();
}

const std::vector<int>* MagicLamp::GroupCells(int index) const { return CellsOf(index); }

SpliceNeighbors MagicLamp::Around() const { return ElementSpliceU::GetAroundHasMagicLamp(elementIndex, groupIdx); }

void MagicLamp::ApplyConfig(int tileIndex) {
    const LevelConfig* level = RunningLevel();
    if (!level) return;
    for (int i = 0; i < int(level->magicLampList.size()); ++i) {
        const MagicLampConfig& group = *level->magicLampList[i];
        // Takes the first group that lists the cell, as JoinGroup does, so both settle on the same
        // index. If no group lists it, type and colour stay as they were.
        if (!Lists::Contains(group.areaIndexList, tileIndex)) continue;
        groupIdx = i;
        type = group.type;
        color = group.color;
        RebuildColorList();
        return;
    }
}

// ---- The colours ----

void MagicLamp::RebuildColorList() {
    colorList.clear();
    switch (type) {
    case MagicLampType::FourColor: colorList.assign(std::begin(kCycleOrder), std::end(kCycleOrder) - 1); break;
    case MagicLampType::FiveColor: colorList.assign(std::begin(kCycleOrder), std::end(kCycleOrder)); break;
    case MagicLampType::AutoCircleColor: {
        const LevelConfig* level = RunningLevel();
        for (const MagicLampColor each : kCycleOrder) {
            const int key = ToMatchColorType(each);
            // A missing table or a colour not in it counts as weight 1 and keeps the colour. With
            // the table {1: 5, 3: 0}, Red stays, Blue drops out, and Yellow, Green and Pink stay
            // for want of an entry.
            const bool noTable = !level || level->colorWeightDic.empty() || !level->colorWeightDic.contains(key);
            const int weight = noTable ? 1 : level->colorWeightDic.at(key);
            if (weight == LevelConfig::kSharedWeight || weight >= 1) colorList.push_back(each);
        }
        // If the weights rule out every colour, the full cycle is used, so this type never ends up
        // with an empty list.
        if (colorList.empty()) colorList.assign(std::begin(kCycleOrder), std::end(kCycleOrder));
        break;
    }
    // The list stays empty, which makes GetNextColor return the current colour.
    case MagicLampType::Fixed: break;
    }
    const auto at = std::ranges::find(colorList, color);
    // -1 means the current colour is not in the list. The next step then goes to index 0: a
    // four-colour lamp set to Pink shows Pink until its first change and then turns Red.
    curColorIndex = at == colorList.end() ? -1 : int(at - colorList.begin());
    // The automatic type may not show a colour that its level leaves out, so it moves to the first
    // allowed one at once.
    if (type == MagicLampType::AutoCircleColor && curColorIndex < 0 && !colorList.empty()) {
        curColorIndex = 0;
        color = colorList.front();
    }
}

MagicLampColor MagicLamp::GetNextColor() const {
    if (colorList.empty()) return color;
    // Wraps around: with five colours, index 4 is followed by 0.
    return colorList[(curColorIndex + 1) % int(colorList.size())];
}

void MagicLamp::AdvanceToNextColor() {
    if (colorList.empty()) return;
    curColorIndex = (curColorIndex + 1) % int(colorList.size());
    color = colorList[curColorIndex];
}

void MagicLamp::RefreshAfterStep(bool, bool) {
    // Spent lamps, fixed ones and lists with fewer than two colours have nothing to change to, and
    // a change under way is not started over.
    if (showHp() <= 0 || isDestory || isColorChanging || type == MagicLampType::Fixed || colorList.size() < 2) return;
    isColorChanging = true;
    SetSpriteAlpha(sprite1, 1);
    SetSpriteAlpha(sprite2, 0);
    Tween::KillAll(sprite1);
    Tween::KillAll(sprite2);
    // Loads the current colour into sprite1 and the next into sprite2 before the fades start.
    UpdateElementSprite();
    Tween::Fade(sprite1, 0, ColorChangeDuration - 0.01f);
    // Remembers which use of the pooled lamp started the change. If it has gone back to the pool
    // since, the count differs and the callbacks leave the new use alone.
    const int uses = returnToPoolTimes;
    // Acts as a timer: at 0.2 of the 0.4 seconds the colour itself moves on, so from the middle of
    // the fade a side match must have the new colour.
    Tween::Scale(sprite1->node, 1, 0.2f).OnComplete({this, [this, uses] {
                                                         if (returnToPoolTimes == uses) AdvanceToNextColor();
                                                     }});
    // At the end the sprites are set again: sprite1 takes the new colour at full alpha, and
    // sprite2 goes back to alpha 0 with the one after it.
    Tween::Fade(sprite2, 1, ColorChangeDuration).OnComplete({this, [this, uses] {
                                                                 if (returnToPoolTimes != uses || showHp() <= 0) return;
                                                                 isColorChanging = false;
                                                                 UpdateElementSprite();
                                                             }});
}

void MagicLamp::StopColorChange() {
    isColorChanging = false;
    Tween::KillAll(sprite1);
    Tween::KillAll(sprite2);
    // The timer that moves the colour on runs on the node and not on the renderer, so it needs its
    // own kill. Stopped before it completes, the lamp keeps its old colour.
    Tween::KillAll(sprite1->node);
}

// ---- Looks ----

void MagicLamp::UpdateElementSprite() {
    sprite2->node->SetActive(showHp() > 0);
    if (showHp() > 0) {
        ShowColor(sprite1, PictureOf(color));
        SetSpriteAlpha(sprite1, 1);
        ShowColor(sprite2, PictureOf(type == MagicLampType::Fixed ? color : GetNextColor()));
        SetSpriteAlpha(sprite2, 0);
        return;
    }
    // The fades must end before the broken picture is shown, or they would go on changing its
    // alpha.
    StopColorChange();
    ShowColor(sprite1, kBreakPicture);
    SetSpriteAlpha(sprite1, 1);
}

void MagicLamp::ShowColor(Ref<SpriteRenderer> renderer, std::string_view picture) {
    const std::string path = ResU::LoadElementSpriteFromAtlas(renderer, kAtlas, picture);
    // Hands the path to the running level's unload list; with no level, or when the load gave no
    // path, there is nothing to add.
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance(); level && !path.empty()) level->AddUnloadRes(path);
}

void MagicLamp::SetSpriteAlpha(Ref<SpriteRenderer> renderer, float alpha) {
    if (renderer) renderer->SetAlpha(alpha);
}

Ref<Node> MagicLamp::GetShakeTarget() const { return animator ? animator->node : nullptr; }

void MagicLamp::PlayShake(float delay) {
    const Ref<Node> target = GetShakeTarget();
    if (Hp() < 1 || !target) return;
    // Ends a shake still running and sets the angle to 0, so two sequences never turn the same
    // node.
    StopShake();
    const auto turn = [&](float degrees, float seconds, Ease ease) {
        return Tween::LocalRotate(target, {0, 0, degrees}, seconds).SetEase(ease);
    };
    // Swings with shrinking angles for about 0.7 seconds and ends at 0 degrees. Setting the target
    // on the sequence lets StopShake find it by that node.
    Tween shake = Tween::Sequence()
                      .Append(turn(14.7f, 0.083f, Ease::OutSine))
                      .Append(turn(-15.8f, 0.083f, Ease::InOutSine))
                      .Append(turn(12.4f, 0.117f, Ease::InOutSine))
                      .Append(turn(-11.7f, 0.083f, Ease::InOutSine))
                      .Append(turn(3.4f, 0.133f, Ease::InOutSine))
                      .Append(turn(-2, 0.117f, Ease::InOutSine))
                      .Append(turn(0, 0.083f, Ease::InSine))
                      .SetTarget(target);
    if (delay > 0) shake.SetDelay(delay);
}

void MagicLamp::StopShake() {
    const Ref<Node> target = GetShakeTarget();
    if (!target) return;
    Tween::KillAll(target);
    // A shake cut short would otherwise leave the lamp tilted.
    target->SetLocalAngle(0);
}

void MagicLamp::OnClick() {
    PlayShake(0);
    AudioMgr::PlaySound("LevelScene/Lamp_Click");
    AddAndReduceOrder_OnClick(0.5f);
}

// ---- Hits ----

void MagicLamp::PlayBeAttackedSound() { AudioMgr::PlaySound("LevelScene/Magic_Lamp_Break"); }

void MagicLamp::Attacked(int, bool, float delay, bool, bool) {
    if (RefusesSpentHit()) return;
    // Keeps the colour the lamp had when hit, which picks the effect played after the state and
    // the pictures have changed.
    const MagicLampColor hitColor = color;
    StoreShowHp(showHp() - 1);
    if (showHp() == 0) {
        CollectIfNeeded();
        // Comes after the shown hit point is stored, as the check reads it. With no delay, the
        // last spent lamp breaks the group inside this call.
        MagicLampU::CheckAllMagicLampDestroyByGroup(groupIdx, delay);
        SendRescueEnergy();
    }
    StopShake();
    UpdateElementSprite();
    PlayBeAttackedSound();
    FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(HitEffectOf(hitColor)), CellPosition());
    ElementSpliceU::RefreshAllMagicLamp();
}

// The colour rule sits here and not in Attacked, so a hit that goes straight to Attacked ignores
// colour. A Green lamp answers only to 2.
void MagicLamp::SideAttacked(int atkedElementIndex, int matchColorType) {
    if (matchColorType == MagicColorType()) GroupMember::SideAttacked(atkedElementIndex, matchColorType);
}

// Passes on one hit at most, even if both colours fit. A Yellow lamp, 4, beside a match of 3 and 4
// is hit through the second.
void MagicLamp::SideAttacked2(int atkedElementIndex, int matchColorType, int matchColorType2) {
    if (matchColorType == MagicColorType())
        SideAttacked(atkedElementIndex, matchColorType);
    else if (matchColorType2 == MagicColorType())
        SideAttacked(atkedElementIndex, matchColorType2);
}

void MagicLamp::DestoryByGroup() {
    Destroyed();
    AudioMgr::PlaySound("LevelScene/SFX_Elements_WoodenBox");
}

void MagicLamp::Destroyed() {
    // Tweens are stopped before the base class takes the lamp away, so no fade or tilt carries on
    // after it.
    StopColorChange();
    StopShake();
    FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kFrameEffect), CellPosition());
    GroupMember::Destroyed();
}

// ---- The group ----

void MagicLampU::CheckAllMagicLampDestroyByGroup(int groupIdx, float delay) {
    // The cells are looked up by index when needed, so a delayed break works on the level running
    // at that time.
    GroupMember::BreakWhenAllSpent(BarrierElementType::MagicLamp, [groupIdx] { return CellsOf(groupIdx); }, delay);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::Hp, BarrierElementType::MagicLamp);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 110, .code = int(BarrierElementType::MagicLamp)});
