/*
 * Stands a box beside each configured entrance cell, shows on its face what may come out, and
 * starts each new piece on its way into the cell. Two board hooks begin the work: one sizes the
 * pools, the other takes the boxes from them, gives each its cell and direction, sets it in place
 * and records it in the board's magicBoxDic. The direction is the way pieces travel, and one table
 * turns it into the angle and offset of both the box and its cloud. After that a box works from
 * its stored tileIndex, which therefore has to follow its cell when indices are remapped.
 */
#include "game/level/elements/terrain/MagicBox.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Lists.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/core/DeviceU.h"
#include "game/core/ElementU.h"
#include "game/core/QVConst.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/ElementSprite.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/data/GridIndexMap.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/BoardState.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/resources/ResU.h"
#include "game/ui/widgets/LayoutGrid.h"

FIELDS(MagicBox, REQUIRED(animator).Clips("active"), REQUIRED(genElementIconTrans), REQUIRED(scaleTrans));

namespace {

constexpr std::string_view kBoxFolder = "Assets/Res/Prefabs/Element/Terrain/";
constexpr std::string_view kBoxName = "MagicBox/MagicBox";
constexpr std::string_view kBirthCloud = "Total/MagicBoxParticle_Birth";
constexpr size_t kMostIcons = 3;
constexpr int kIconOrder = 2002; // over the box's face

// Every drawable under the icon gets the same order, so any order the parts had among themselves
// is lost.
void SortOverTheBox(const Ref<Node>& icon) {
    for (const Ref<Drawable>& drawable : icon->GetComponentsInChildren<Drawable>(true))
        drawable->SetSortingOrder(kIconOrder);
}

// `turn` is in degrees. `away` is a unit step that the callers multiply by their own distance.
struct Side {
    DirectionType direction;
    float turn;
    Vec2 away; // from the cell towards the box
};
// The box stands on the side its pieces come from: one whose pieces move up into the cell stands below it.
constexpr Side kSides[] = {
    {DirectionType::Up, 180, {0, -1}},
    {DirectionType::Down, 0, {0, 1}},
    {DirectionType::Left, -90, {1, 0}},
    {DirectionType::Right, 90, {-1, 0}},
};
// Returns null for a direction without a row, such as None; both callers then leave out the
// placing.
const Side* SideOf(DirectionType direction) {
    const auto side = std::ranges::find(kSides, direction, &Side::direction);
    return side == std::end(kSides) ? nullptr : side;
}

template <class T>
void AddOnce(std::vector<T>& kinds, T kind) {
    Lists::AddUnique(kinds, kind);
}

void InitMagicBox() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    auto& boxes = level->Board().magicBoxDic;
    boxes.clear();
    for (const auto& [cell, direction] : level->levelConfig->magicBoxConfigDic) {
        const Ref<Node> picture = TilePool::Instance()->GetCommonPool(kBoxFolder, kBoxName)->ApplyObject(true);
        // A cell whose box can't be had gets no entry in magicBoxDic.
        if (!picture) continue;
        const Ref<MagicBox> box = picture->GetComponent<MagicBox>();
        // The box has to stand on its cell first, because setMagicBoxTrans shifts it from wherever
        // it is.
        picture->SetPosition(level->getTilePosition(cell));
        box->Init(cell, direction);
        MagicBoxU::setMagicBoxTrans(picture, direction);
        if (const auto custom = level->levelConfig->getEntrance_CustomChanceConfig_ByElementIndex(cell))
            box->SetGenElementIcon(custom->entranceConfigList);
        boxes[cell] = box;
    }
}

void PreloadMagicBox() {
    const LevelConfig& level = *ILevelLogic::Instance()->levelConfig;
    if (level.magicBoxConfigDic.empty()) return;
    TilePool::Instance()->SetCommonPool(kBoxFolder, kBoxName, int(level.magicBoxConfigDic.size()));
    // PlayAnimation returns on a low device before it asks for this pool, so the two device tests
    // must stay in step.
    if (!DeviceU::IsLowDevice()) FxPool::Instance()->SetTerrianParticlePool(kBirthCloud, 2);
}

}

BOARD_HOOK(Preload, PreloadMagicBox);
BOARD_HOOK(Terrain, InitMagicBox);

void MagicBox::Init(int cell, DirectionType towards) {
    tileIndex = cell;
    direction = towards;
    isPlayingFogEffect = false;
}

// Specials are taken in the order of the list, and the elements get the places left over. Two
// kinds of special leave 3 - 2 = 1 place, so of four elements just the first one listed is shown.
MagicBoxU::Icons MagicBoxU::ChooseIcons(const std::vector<EntranceGenConfig>& entranceConfigList) {
    Icons icons;
    for (const EntranceGenConfig& entry : entranceConfigList) {
        if (entry.specialType == SpecialElementType::None) continue;
        const bool column = entry.specialType == SpecialElementType::SpecialCol;
        // Duplicates go before the cut to three, so a row entry and a column entry together use
        // one place.
        AddOnce(icons.specials, column ? SpecialElementType::SpecialRow : entry.specialType);
    }
    // This cut must come before the elements are counted. The sizes are unsigned, so with four
    // specials 3 - 4 would wrap to a huge number and no element would be dropped.
    if (icons.specials.size() > kMostIcons) icons.specials.resize(kMostIcons);
    for (const EntranceGenConfig& entry : entranceConfigList) {
        // Below 6 lie the plain colours, which need no picture; the random jewel (9) gets one.
        if (int(entry.flexType) < 6 || entry.weights < 1) continue;
        // The range test leans on the order of the enum: a kind inserted between these two values
        // would be shown as a plain clockwork box.
        const bool clockwork = IsBetween(entry.flexType, FlexElementType::ClockworkBox_SpecialRow,
                                         FlexElementType::ClockworkBox_SpecialColor);
        AddOnce(icons.flexes, clockwork ? FlexElementType::ClockworkBox : entry.flexType);
    }
    if (icons.flexes.size() > kMostIcons - icons.specials.size())
        icons.flexes.resize(kMostIcons - icons.specials.size());
    return icons;
}

void MagicBox::SetGenElementIcon(const std::vector<EntranceGenConfig>& entranceConfigList) {
    for (const Ref<Node>& child : genElementIconTrans->Children()) Destroy(child);
    const MagicBoxU::Icons icons = MagicBoxU::ChooseIcons(entranceConfigList);
    // Just the specials are counted, so one special beside two elements still gets the larger
    // scale.
    const float specialScale = icons.specials.size() == 1 ? 1.1f : 0.94f;
    for (const SpecialElementType special : icons.specials) {
        const Ref<Node> icon = Node::Create(EnumName(special), genElementIconTrans);
        const Ref<SpriteRenderer> sprite = icon->AddComponent<SpriteRenderer>();
        ILevelLogic::Instance()->AddUnloadRes(
            ResU::LoadElementSpriteFromAtlas(sprite, "Element_Special_B", EnumName(special)));
        icon->SetLocalScale(specialScale);
        icon->SetLayer(8);
        SortOverTheBox(icon);
    }
    for (const FlexElementType flex : icons.flexes) {
        const Ref<ObjectPool> pool = TilePool::Instance()->GetFlexSpritePool(flex);
        const Ref<Node> icon = pool ? pool->ApplyObject(true) : nullptr;
        // An element without a pool or a free picture is left out, and the others are still shown.
        if (!icon) continue;
        icon->SetParent(genElementIconTrans, false);
        // A pooled picture can carry the place, size and angle of its last use, so all three are
        // set again.
        icon->SetLocalPosition(Vec3(0));
        icon->SetLocalScale(1);
        icon->SetLocalAngle(0);
        SortOverTheBox(icon);
    }
    genElementIconTrans->SetLocalScale(0.38f);
    // The layout comes last, once all the pictures hang under their parent.
    genElementIconTrans->GetComponent<LayoutGridCenter>()->ResetPosition();
}

void MagicBox::PlayAnimation() {
    AudioMgr::PlaySound("LevelScene/Generator_Spring_Rotate");
    animator->Play("active");
    constexpr float kStep = 1.0f / 15;
    // The squash lasts 3/15 = 0.2 s, and a second piece can come sooner. The running one is
    // stopped so that two tweens don't pull at one scale; the steps are absolute sizes, so a
    // broken-off squash leaves no lasting error.
    Tween::KillAll(scaleTrans);
    Tween::Sequence()
        .Append(Tween::Scale(scaleTrans, Vec3(0.98f, 1.06f, 1), kStep))
        .Append(Tween::Scale(scaleTrans, Vec3(1.08f, 0.94f, 1), kStep))
        .Append(Tween::Scale(scaleTrans, Vec3(1), kStep));
    if (DeviceU::IsLowDevice() || isPlayingFogEffect) return;
    isPlayingFogEffect = true;
    if (const Side* side = SideOf(direction)) {
        const Vec3 cell = ILevelLogic::Instance()->getTilePosition(tileIndex);
        // Measured from the cell, not from the box. At a map scale of 1, a box with direction Up
        // gets its cloud 0.576 below the cell's centre, turned by 180.
        const float reach = 0.576f * ScreenU::getPadMapScale();
        if (const Ref<Node> cloud = FxPool::PlayAt(FxPool::Instance()->GetTerrianParticlePool(kBirthCloud),
                                                   cell + Vec3(side->away * reach, 0)))
            cloud->SetLocalAngle(side->turn);
    }
    // Runs even when no cloud was made, so the flag can't stay set. With pieces at 0, 0.2 and 0.5
    // s, the first and the last get a cloud.
    Delay(node, 0.4f, {this, [this] { isPlayingFogEffect = false; }});
}

// Init must have set tileIndex, since the tile's configuration and both positions are looked up
// from it.
void MagicBox::SetBornPositonAndAddFirstMovePoint(Ref<ElementSprite> piece) {
    if (!piece) return;
    const ILevelLogic& level = *ILevelLogic::Instance();
    const DirectionType from = level.levelConfig->GetTileConfig(tileIndex)->moveFromDirection;
    using enum DirectionType;
    // moveFromDirection holds the way the piece travels, so it starts in the cell on the opposite
    // side: Up starts it one cell below. Any value but Up, Down and Right starts it on the right.
    const DirectionType startSide = from == Up ? Down : from == Down ? Up : from == Right ? Left : Right;
    const int start = ElementU::GetIndexByDirection(tileIndex, startSide);
    piece->node->SetPosition(level.getTilePosition(start));
    piece->node->SetLocalAngle(0);
    piece->FillIn(level.getTilePosition(tileIndex), from, 0.1f);
    piece->SetIsMoving(true);
    piece->AddTargetMovePointKeepBind(tileIndex);
    // A figure that was mid-way through a clip starts it again as it comes out.
    if (const Ref<Skeleton> figure = piece->meshRenderer.As<Skeleton>()) {
        const TrackEntryPtr current = figure->Current(0);
        // An empty track and a looping clip are left as they are.
        if (current && !current->Loops()) {
            // The name is copied out before the track it is read from is cleared.
            const std::string clip = figure->CurrentName(0);
            figure->ClearTrack(0);
            figure->Play(clip, false, 0);
        }
    }
}

// Just the index changes here; the picture and the direction stay as they are.
void MagicBox::RemapFrame(GridIndexMap& shift) { tileIndex = shift.Get(tileIndex); }

// Moves and turns the node from where it is now, so call it once, with the node on its cell. In
// the editor an Up box ends 0.56 + 0.06 = 0.62 below the cell; a second call would take it to
// 1.24.
void MagicBoxU::setMagicBoxTrans(Ref<Node> magicBoxTrans, DirectionType direction, bool isEditor) {
    const Side* side = SideOf(direction);
    if (!side) return;
    const float distance = isEditor ? 0.56f : QVConst::kTileSizeX * 0.7f * ScreenU::getPadMapScale();
    constexpr float kGap = 0.06f;
    magicBoxTrans->SetLocalAngle(magicBoxTrans->LocalEulerAngles().z + side->turn);
    magicBoxTrans->SetPosition(magicBoxTrans->Position() + Vec3(side->away * (distance + kGap), 0));
}

void MagicBoxU::setMagicBoxTrans_Editor(Ref<Node> magicBoxTrans, DirectionType direction) {
    setMagicBoxTrans(magicBoxTrans, direction, true);
}
