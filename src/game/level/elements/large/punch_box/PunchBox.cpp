/*
 * Collects gems into the box and, once the wanted count reaches zero, runs the punch as a
 * coroutine. Init takes the colour, direction and count from the record; each arriving gem then
 * lowers the count through OnCollectTargetDestroyed, and the last one starts PlayDestroyAni. That
 * routine holds the drops along the line, breaks the cells in step with the glove, pulls the glove
 * back and removes the box. The stored config feeds direction, flight length and drop lock, so
 * these fall back to neutral values while it is unset.
 */
#include "game/level/elements/large/punch_box/PunchBox.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/QVConst.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(PunchBox, OPTIONAL(countText), OPTIONAL(rotateRoot), OPTIONAL(moveRoot), OPTIONAL(sprite1), OPTIONAL(sprite2),
       OPTIONAL(sprite3), FIELD(spriteArr1), FIELD(spriteArr2), FIELD(spriteArr3),
       OPTIONAL(gloveAnimator)
           .Clips("BoxingGlovesClickClip", "BoxingGlovesChargeClip", "BoxingGlovesIdleClip",
                  "BoxingGlovesActivateClip1", "BoxingGlovesActivateClip2", "BoxingGlovesActivateClip3",
                  "BoxingGlovesActivateClip4"));

namespace {
constexpr std::string_view kCollectLight = "PunchBox/BoxingGlovesCollectLightParticle";
constexpr std::string_view kPicnicCollect = "PicnicCloth/PicnicBlanket_Collect_Particle";
constexpr std::string_view kBreaks[] = {
    "PunchBox/BoxingGlovesParticleBreak_Red",    "PunchBox/BoxingGlovesParticleBreak_Green",
    "PunchBox/BoxingGlovesParticleBreak_Blue",   "PunchBox/BoxingGlovesParticleBreak_Yellow",
    "PunchBox/BoxingGlovesParticleBreak_Purple",
};
// Bounds the cells that one slow frame may break at once.
constexpr int kMostBreaksPerFrame = 10;

// An index outside the list leaves the present sprite alone, as with a collect type of 0, which
// gives -1.
void ShowColour(const Ref<SpriteRenderer>& part, const std::vector<Sprite>& colours, int index) {
    if (part && index >= 0 && index < std::ssize(colours)) part->SetSprite(colours[index]);
}

// Makes up for the rotation that Init gives the box. Turned counterclockwise by its direction's
// angle, each offset comes to (0.02, -0.02), so the shadow falls to the same side whichever way
// the glove points.
Vec3 ShadowOffset(DirectionType direction) {
    switch (direction) {
    case DirectionType::Up: return {0.02f, -0.02f, 0};
    case DirectionType::Down: return {-0.02f, 0.02f, 0};
    case DirectionType::Left: return {-0.02f, -0.02f, 0};
    case DirectionType::Right: return {0.02f, 0.02f, 0};
    default: return Vec3(0);
    }
}

void CollectShadows(const Ref<Node>& part, std::vector<Ref<Node>>& found) {
    if (part->Name() == "shadow") found.push_back(part);
    for (const Ref<Node>& child : part->ChildSpan()) CollectShadows(child, found);
}
} // namespace

// A record of another type gets the base set-up only and leaves config as it was.
void PunchBox::Init(const LargeConfig& record) {
    LargeSprite::Init(record);
    const auto* punch = dynamic_cast<const PunchBoxConfig*>(&record);
    if (!punch) return;
    config = *punch;
    elementIndex = config->StartElementIndex;
    // Collect types count from 1 and the sprite lists from 0, so type 3 shows entry 2.
    const int colour = static_cast<int>(config->collectType) - 1;
    ShowColour(sprite1, spriteArr1, colour);
    ShowColour(sprite2, spriteArr2, colour);
    ShowColour(sprite3, spriteArr3, colour);
    const DirectionType direction = ElementU::GetDirection4(config->StartElementIndex, config->EndElementIndex);
    if (rotateRoot) {
        switch (direction) {
        case DirectionType::Right: rotateRoot->SetLocalAngle(-90); break;
        case DirectionType::Left: rotateRoot->SetLocalAngle(90); break;
        case DirectionType::Down: rotateRoot->SetLocalAngle(180); break;
        default: rotateRoot->SetLocalAngle(0); break;
        }
    }
    // The search runs only while the list is empty; a later Init reuses it. Positions are set
    // outright, not added, so repeated calls do not shift the shadows further.
    if (shadowArr.empty()) CollectShadows(node, shadowArr);
    for (const Ref<Node>& shadow : shadowArr) shadow->SetLocalPosition(ShadowOffset(direction));
    needCollectCount = config->collectCount;
    collectingCount = 0;
    ShowCount();
    // The rest height: the punch starts from it and the glove returns to it.
    if (moveRoot) starty = moveRoot->LocalPosition().y;
}

// Only the low byte survives, so 300 would come back as 44. The number of gems in flight is left
// as it is.
void PunchBox::SetHp(int needCount) {
    needCollectCount = needCount & 0xFF; // the saved board keeps one byte
    ShowCount();
}

// Must follow every change of needCollectCount, since it brings both the base class's shown value
// and the label up to date.
void PunchBox::ShowCount() {
    StoreShowHp(needCollectCount);
    if (countText) countText->SetText(NumberU::GetHumenReadStr(needCollectCount));
}

LevelCollectType PunchBox::CollectColorType() const { return config ? config->collectType : LevelCollectType{}; }
int PunchBox::CollectColorPriority() const { return config ? config->collectPriority : 99; }

Vec3 PunchBox::CollectColorToPos() { return countText ? countText->node->Position() : node->Position(); }

void PunchBox::PlayHit() {
    FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kCollectLight), CollectColorToPos());
}

// Gems that arrive after the count has reached zero are ignored, so the step from 1 to 0 happens
// once and starts a single punch.
void PunchBox::OnCollectTargetDestroyed() {
    if (needCollectCount < 1) return;
    AudioMgr::PlaySound("LevelScene/Picnic_Blanket_Collect");
    --needCollectCount;
    ShowCount();
    if (needCollectCount > 0) {
        AddAndReduceOrder_OnClick(0.5f);
        PlayCollectAnimation();
        return;
    }
    AddAndReduceOrder_OnClick(kPunchRaise);
    StartRoutine(PlayDestroyAni());
}

void PunchBox::PlayCollectAnimation() {
    AudioMgr::PlaySound("LevelScene/Boxing_Glove_Click");
    if (gloveAnimator) gloveAnimator->Play("BoxingGlovesClickClip");
}

void PunchBox::OnClick() {
    ElementSprite::OnClick();
    AddAndReduceOrder_OnClick(0.5f);
    PlayCollectAnimation();
}

// Leaves out the box's own two cells. On a board of nine rows with the start in row 4, a punch
// upwards has its end in row 3 and passes rows 2, 1 and 0, giving 3; downwards 9 - 4 - 2 also
// gives 3. An end cell on the edge gives 0.
int PunchBox::FlightLength() const {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!config || !level) return 0;
    const int row = ElementU::GetRow(config->StartElementIndex), col = ElementU::GetCol(config->StartElementIndex);
    switch (Direction()) {
    case DirectionType::Up: return row - 1;
    case DirectionType::Down: return level->levelConfig->mapRow - row - 2;
    case DirectionType::Left: return col - 1;
    case DirectionType::Right: return level->levelConfig->mapCol - col - 2;
    default: return 0;
    }
}

// Integer halving puts lengths in pairs: 0 to 3 use the first clip, 4 and 5 the second, 6 and 7
// the third, 8 and 9 the fourth. Longer flights get an empty name, which the caller must not play.
std::string_view PunchBox::ActivateClip(int flightLength) {
    switch (flightLength / 2) {
    case 0:
    case 1: return "BoxingGlovesActivateClip1";
    case 2: return "BoxingGlovesActivateClip2";
    case 3: return "BoxingGlovesActivateClip3";
    case 4: return "BoxingGlovesActivateClip4";
    default: return "";
    }
}

// Walks from the start cell in the punch direction, so the box's own two cells are among the
// twelve. Cells outside the map are passed over without ending the walk. Unlocking clears the flag
// but leaves the drop time that locking set.
void PunchBox::LockDrop(bool locked) {
    MapGrid* grid = config ? MapGridU::GetMapGrid(config->StartElementIndex, false) : nullptr;
    const float wait = Direction() == DirectionType::Up ? 0.45f : 0.75f;
    for (int i = 0; grid && i < kDropLockCells; ++i, grid = grid->GetDirectGrid4(Direction())) {
        if (!grid->isInCurrentMap) continue;
        grid->dropLockAlways = locked;
        if (locked) MapGridU::SetDropTime(grid->elementIndex, Time::Now() + wait);
    }
}

// The counter raised here is lowered on the last line, so a new early exit in between would have
// to lower it as well.
Routine PunchBox::PlayDestroyAni() {
    constexpr float kFrame = QVConst::kFrameTime;
    ++GameMgr::AnimCollectingCount;
    PlayCollectAnimation();
    co_await Seconds(40 * kFrame);

    AudioMgr::PlaySound("LevelScene/Boxing_Glove_Hit");
    if (gloveAnimator) gloveAnimator->Play("BoxingGlovesChargeClip");
    LockDrop(true);
    co_await Seconds(15 * kFrame);

    if (gloveAnimator) gloveAnimator->Play("BoxingGlovesIdleClip");
    const int start = config->StartElementIndex, end = config->EndElementIndex;
    // Read before the ground is changed below, because the results decide that change. Without
    // carpet, the ground under both cells is broken; if either has carpet, the other cell receives
    // it instead.
    const bool startCarpet = GroundSpriteU::IsCarpet(start, true), endCarpet = GroundSpriteU::IsCarpet(end, true);
    if (!startCarpet && !endCarpet) {
        MapDestroyU::BreakGroundElement(start);
        MapDestroyU::BreakGroundElement(end);
    } else {
        ILevelLogic::Instance()->CreateCarpet(startCarpet ? end : start, true, DirectionType::None, 0);
    }
    // From here on it tells whether the glove carries carpet along its line.
    bool isCarpet = startCarpet || endCarpet;

    const int length = FlightLength();
    const int rows = ILevelLogic::Instance()->levelConfig->mapRow;
    // The time grows with the distance: with nine rows, 7 cells take 0.1 s and 3 cells about 0.043
    // s. Sideways punches are timed by the row count too. Two rows or fewer give 0, which skips
    // the flight and its breaking.
    const float flight = rows > 2 ? length * 0.1f / (rows - 2) : 0;
    if (flight > 0 && length > 0) {
        // The move is along local y for all four directions, so it relies on the rotation set in
        // Init.
        if (moveRoot) Tween::LocalMoveY(moveRoot, starty + length * QVConst::kTileSizeY, flight).SetEase(Ease::Linear);
        const MapGrid* endGrid = MapGridU::GetMapGrid(end, false);
        MapGrid* next = endGrid ? endGrid->GetDirectGrid4(Direction()) : nullptr;
        int count = 0;
        for (float elapsed = 0; elapsed < flight;) {
            co_await NextFrame();
            elapsed += Time::Delta();
            const float reached = std::clamp(elapsed / flight, 0.0f, 1.0f) * length;
            // Catches up with the glove: a cell breaks as soon as the glove enters it. With 7
            // cells in 0.1 s at 60 frames a second, the first frame reaches 1.17, so two cells
            // break in it. The walk also stops where the grid ends.
            for (int breaks = 0; reached > count && breaks < kMostBreaksPerFrame && next; ++breaks) {
                MapDestroyU::BreakGridElements(next, isCarpet);
                // The first carpeted cell turns the flag on for the cells after it, and it stays
                // on. The cell itself has already been broken with the earlier value.
                if (next->isInMapNotNullGrid() && !isCarpet)
                    isCarpet = GroundSpriteU::IsCarpet(next->elementIndex, true);
                next = next->GetDirectGrid4(Direction());
                ++count;
            }
        }
    }

    if (const std::string_view clip = ActivateClip(length); gloveAnimator && !clip.empty()) gloveAnimator->Play(clip);
    co_await Seconds(0.2f);
    // A punch upwards frees the line before the glove draws back; the other directions keep it
    // held until the box is gone.
    if (Direction() == DirectionType::Up) LockDrop(false);
    if (moveRoot) Tween::LocalMoveY(moveRoot, starty, 0.3f).SetEase(Ease::InQuad);
    co_await Seconds(0.3f);

    const bool unlockLater = Direction() != DirectionType::Up;
    // Direction and start cell are copied before Destroyed, so the release afterwards does not
    // depend on the box's config. The loop below repeats the walk of LockDrop with these copies.
    const DirectionType direction = Direction();
    const int from = start;
    Destroyed();
    if (unlockLater) {
        MapGrid* grid = MapGridU::GetMapGrid(from, false);
        for (int i = 0; grid && i < kDropLockCells; ++i, grid = grid->GetDirectGrid4(direction))
            if (grid->isInCurrentMap) grid->dropLockAlways = false;
    }
    // The test keeps the counter from going below zero if it was reset while the routine waited.
    if (GameMgr::AnimCollectingCount > 0) --GameMgr::AnimCollectingCount;
}

void PunchBox::Destroyed() {
    LargeSprite::Destroyed();
    const int colour = config ? static_cast<int>(config->collectType) : 1;
    // Types 2 to 5 pick entries 1 to 4; type 1, any other type and an unset config use the first.
    const std::string_view effect = colour >= 2 && colour <= 5 ? kBreaks[colour - 1] : kBreaks[0];
    FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(effect),
                   ILevelLogic::Instance()->getTilePosition(elementIndex));
    AudioMgr::PlaySound("LevelScene/SFX_Elements_WoodenBox");
}

void PunchBox::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    if (!DeviceU::IsLowDevice()) FxPool::Instance()->SetSkyParticlePool(kPicnicCollect, count);
    FxPool::Instance()->SetLargeParticlePool(kCollectLight, count);
    // The bursts of all five colours are prepared, whichever colour the boxes want.
    for (const std::string_view effect : kBreaks) FxPool::Instance()->SetLargeParticlePool(effect, count);
}
