/*
 * Draws the slots of a puzzle, takes in the pieces that land and clears a group once it is full.
 * Init looks up the frame's group in the level's list, and Refresh draws outline and seams from
 * that list. When a flight ends, OnCollectTargetDestroyed clears flying and schedules
 * CompleteFullGroups just afterwards. That function notes the finished group with the board,
 * swells its frames as one picture, starts PlayDisappearAni on each and counts one towards the
 * goal. The timings of these animations are matched to each other in frames and have to be changed
 * together.
 */
#include "game/level/elements/layers/Jigsaw.h"

#include "game/editor/LEMgr.h"

#include "game/level/cache/CacheRecords.h"

#include "engine/core/Random.h"
#include "engine/render/Groups.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/ElementSpliceU.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/board/spawn/ElementGenU.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/elements/JoinedShape.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(Jigsaw, REQUIRED(frame), REQUIRED(outlineTool), REQUIRED(innerLine), REQUIRED(spriteTool), REQUIRED(lights),
       REQUIRED(outlineLightTool), REQUIRED(innerLineLight), REQUIRED(lightSprite));

namespace {

constexpr float kPuzzleFrame = QVConst::kFrameTime;
constexpr std::string_view kPuzzleSparkle = "Jigsaw/HitFragmentDisappearParticle";
constexpr std::string_view kPuzzleDone = "LevelScene/Jigsaw_Puzzle_Collect";

// Kept with the board. A group is entered when its flash starts, while its frames still lie on
// their cells, and this entry is what stops a later check from completing it twice.
struct Puzzles {
    std::vector<int> CollectedGroupIndexList;
};

Puzzles& BoardPuzzles() { return ILevelLogic::Instance()->Board().Local<Puzzles>(); }
// The running level's groups, or in the level editor those of the level being drawn.
const std::vector<JigsawGroup>& PuzzleGroups() {
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) return level->levelConfig->jigsawGroupList;
    return EditedLevel().jigsawGroupList;
}

// None once it is complete.
std::vector<Ref<Jigsaw>> FramesOfOpenGroup(int groupIdx) {
    std::vector<Ref<Jigsaw>> frames;
    if (std::ranges::count(BoardPuzzles().CollectedGroupIndexList, groupIdx) > 0) return frames;
    for (const int cell : PuzzleGroups().at(groupIdx).list)
        if (const Ref<Jigsaw> frame = SkySpriteU::GetSky(cell).As<Jigsaw>()) frames.push_back(frame);
    return frames;
}

// The middle of the bounding box, not the average: with frames at x 0, 0 and 1 it gives 0.5. The
// list must not be empty.
Vec3 GetGroupCenter(const std::vector<Ref<Jigsaw>>& frames) {
    Vec3 low = frames.front()->CellPosition(), high = low;
    for (const Ref<Jigsaw>& frame : frames) {
        low = glm::min(low, frame->CellPosition());
        high = glm::max(high, frame->CellPosition());
    }
    return (low + high) / 2.0f;
}

// The frames swell as one picture, over everything else.
void SwellTogether(const std::vector<Ref<Jigsaw>>& frames) {
    const Ref<Node> home = frames.front()->node->Parent();
    const Ref<Node> picture = Node::Create("CollectJigsawGroup", TilePool::Instance()->node);
    // Placed before the frames are attached, so that the scaling grows outwards from the group's
    // centre.
    picture->SetPosition(GetGroupCenter(frames));
    picture->AddComponent<SortingGroup>()->SetSortingOrder(kFlightOrder);
    for (const Ref<Jigsaw>& frame : frames) frame->node->SetParent(picture);
    const auto disband = [picture, home] {
        // The frames go back to their old parent before the picture is destroyed, as they still
        // have to finish their flash and return to the pool. All are given the first frame's
        // parent.
        for (const Ref<Node>& frame : picture->Children()) frame->SetParent(home);
        Destroy(picture);
    };
    // Ends at frame 17, just when Dissolve takes the pieces away.
    Tween::Scale(picture, 1.15f, 17 * kPuzzleFrame).OnComplete({picture, disband});
}

void CompleteFullGroups() {
    for (int group = 0; group < std::ssize(PuzzleGroups()); ++group) {
        const std::vector<Ref<Jigsaw>> frames = FramesOfOpenGroup(group);
        // Empty means completed already or without frames; any_of would let such a group through,
        // and GetGroupCenter needs a first frame. A frame marked as filled still holds its group
        // back while its piece is flying.
        if (frames.empty() ||
            std::ranges::any_of(frames, [](const auto& each) { return !each->filled || each->flying; }))
            continue;
        AudioMgr::PlaySound(kPuzzleDone);
        BoardPuzzles().CollectedGroupIndexList.push_back(group);
        SwellTogether(frames);
        for (const Ref<Jigsaw>& frame : frames) frame->PlayDisappearAni();
        ILevelLogic::AddWaitCalmTime(1);

        const int goalIndex = CollectTargetU::GetLevelGoalIndex(LevelCollectType::Jigsaw);
        // A group vanishes even if the level has no jigsaw goal; only the counting is skipped. The
        // goal counts groups, not pieces.
        if (goalIndex == -1) continue;
        LevelSceneMgr::addAlreadyCollectCount(LevelCollectType::Jigsaw, 1);
        ObserverMgr::notifyObserver("LevelUI_RefreshTarget", goalIndex, false);
    }
}

// Reads the piece without testing it, so the caller must have made sure that the grid has one.
bool IsFreeTarget(const MapGrid& grid) {
    const Ref<ElementSprite> piece = grid.elementSprite;
    if (grid.lockType != TileLockType::None || grid.coverSprite || grid.surroundSprite) return false;
    return !piece->IsMoving() && !piece->isExchanging && piece->IsCanBeAttack();
}

}

void Jigsaw::OnEnable() {
    SkySprite::OnEnable();
    // Frames are reused from a pool, so what an earlier use left behind is cleared: the slot shows
    // empty, without piece or lights.
    filled = flying = false;
    frame->SetActive(true);
    for (const Ref<Node>& part : {spriteTool->node, lights, lightSprite->node}) part->SetActive(false);
}

void Jigsaw::OnPreLoad(int count) { FxPool::Instance()->SetSkyParticlePool(kPuzzleSparkle, count); }

void Jigsaw::Init(int tileIndex) {
    SkySprite::Init(tileIndex);
    const std::vector<JigsawGroup>& groups = PuzzleGroups();
    // The position in the list is the group's number. With groups {3, 4} and {10, 11}, cell 10
    // gives 1, and cell 7 gives -1, which joins nothing.
    const auto group =
        std::ranges::find_if(groups, [&](const auto& each) { return std::ranges::count(each.list, tileIndex) > 0; });
    groupIdx = group == groups.end() ? -1 : int(group - groups.begin());
    Refresh();
}

void Jigsaw::Refresh() {
    using enum DirectionType;
    // Joins by the group's list, not by the frames present on the board. The test for -1 must come
    // first, as it guards the index.
    const SpliceNeighbors joined = SpliceNeighbors::Of(elementIndex, [this](int cell) {
        return groupIdx >= 0 && std::ranges::count(PuzzleGroups()[groupIdx].list, cell) > 0;
    });
    spriteTool->SetData(joined[Left], joined[Up], joined[Right], joined[Down]);
    ShowJoined(*outlineTool, joined);
    ShowJoined(*outlineLightTool, joined);
    for (const DirectionType side : {Up, Down, Left, Right}) {
        // Turns the direction into a list position with Up as 0. The four directions must
        // therefore have consecutive values, and the seam lists must follow the same order.
        innerLine.at(int(side) - int(Up))->SetActive(joined[side]);
        innerLineLight.at(int(side) - int(Up))->SetActive(joined[side]);
    }
}

void Jigsaw::SaveCacheState(CacheData::ElementRecord& record) const {
    if (auto* jigsaw = LevelCacheFormat::KeptState<CacheData::ElementData_Jigsaw>(record))
        jigsaw->isFilled = filled ? 1 : 0;
}

// flying is not kept, so a frame saved as filled while its piece was still in the air comes back
// simply as filled.
void Jigsaw::RestoreCacheState(const CacheData::ElementRecord& record) {
    if (const auto* jigsaw = dynamic_cast<const CacheData::ElementData_Jigsaw*>(&record))
        SetIsFilled(jigsaw->isFilled != 0);
}

// Setting false does not hide a picture that is already shown; OnEnable does that.
void Jigsaw::SetIsFilled(bool isFilled) {
    filled = isFilled;
    if (filled) ShowSprite();
}

Ref<Node> Jigsaw::CollectCopyObj() const { return spriteTool->node; }
void Jigsaw::ShowSprite() { spriteTool->node->SetActive(true); }

// The piece dips by 3% of a tile's height for 5 frames, rises for 6 and settles in 1. These 12
// frames match the delay after which OnCollectTargetDestroyed clears flying. The scale waits out
// the dip and is back at 1 on frame 11.
void Jigsaw::PlayHit() {
    constexpr float kBounce = 0.03f * QVConst::kTileSizeY;
    const Ref<Node> piece = spriteTool->node;
    AudioMgr::PlaySound("LevelScene/Jigsaw_Puzzle_Montage");
    piece->SetLocalScale(1 / 1.03f);
    Tween::Scale(piece, 1, 6 * kPuzzleFrame).SetDelay(5 * kPuzzleFrame);
    Tween::Sequence()
        .Append(Tween::LocalMoveY(piece, -kBounce, 5 * kPuzzleFrame))
        .Append(Tween::LocalMoveY(piece, kBounce, 6 * kPuzzleFrame))
        .Append(Tween::LocalMoveY(piece, 0, kPuzzleFrame))
        .SetTarget(piece);
}

void Jigsaw::OnCollectTargetDestroyed() {
    ILevelLogic::AddWaitCalmTime(1);
    // Cleared at frame 12, one frame before the check below. The other way round, the check would
    // still see the piece flying and pass over the group.
    Delay(node, 12 * kPuzzleFrame, {this, [this] { flying = false; }});
    AudioMgr::PreLoadSound(kPuzzleDone);
    JigsawU::CheckAllJigsawDestroyByGroup(13 * kPuzzleFrame);
}

// The lights rise until frame 22 and fade until 46. The piece's bright copy fades in from frame 7
// to 17, when Dissolve takes over. The cell stays occupied until frame 46, so nothing can take the
// place of a frame that is still fading.
void Jigsaw::PlayDisappearAni() {
    ElementSpriteU::CancleHiddenTile(elementIndex);
    lights->SetActive(true);
    for (const Ref<SpriteRenderer>& light : lights->GetComponentsInChildren<SpriteRenderer>()) light->SetAlpha(0);
    FadeLights(1, 22 * kPuzzleFrame);
    lightSprite->SetSprite(spriteTool->sprite->GetSprite());
    lightSprite->SetAlpha(0);
    lightSprite->node->SetActive(true);
    Tween::Fade(lightSprite, 0.3125f, 10 * kPuzzleFrame).SetDelay(7 * kPuzzleFrame);

    const auto leave = [this] {
        MarkAndReturnToPool();
        FreeCell();
    };
    Delay(node, 17 * kPuzzleFrame, {this, &Jigsaw::Dissolve});
    Delay(node, 22 * kPuzzleFrame, {this, [this] { FadeLights(0, 24 * kPuzzleFrame); }});
    Delay(node, 46 * kPuzzleFrame, {this, leave});
}

void Jigsaw::FadeLights(float alpha, float seconds) {
    for (const Ref<SpriteRenderer>& light : lights->GetComponentsInChildren<SpriteRenderer>())
        Tween::Fade(light, alpha, seconds);
}

void Jigsaw::Dissolve() {
    FxPool::PlayAt(FxPool::Instance()->GetSkyParticPool(kPuzzleSparkle), node->Position());
    frame->SetActive(false);
    spriteTool->node->SetActive(false);
    // The fade-in ends at about this moment; a tween still running would overwrite the alpha set
    // next.
    Tween::KillAll(lightSprite);
    lightSprite->SetAlpha(0.390625f);
    Tween::Fade(lightSprite, 0, 14 * kPuzzleFrame);
}

namespace JigsawU {

void CheckAllJigsawDestroyByGroup(float delay) {
    Delay(delay, {ILevelLogic::Instance(), [] { CompleteFullGroups(); }});
}

// Completed groups give no frames and so never count. A frame whose piece is still on its way
// counts as filled.
bool HasOneEmptyGridJigsaw() {
    const auto isEmpty = [](const Ref<Jigsaw>& frame) { return !frame->filled; };
    for (int group = 0; group < std::ssize(PuzzleGroups()); ++group)
        if (std::ranges::count_if(FramesOfOpenGroup(group), isEmpty) == 1) return true;
    return false;
}

// Pieces with one hit point are preferred, and those with two serve only if there are none. One is
// drawn at random and gets 400; zeroing the others on the way drops an earlier favourite before
// the new draw.
void PreCaculateWeight() {
    constexpr int kFavouriteWeight = 400;
    if (!HasOneEmptyGridJigsaw()) return;
    std::array<std::vector<Ref<IJigsawPiece>>, 2> byHitPoints;
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        if (MapGridEx::IsNullOrOutMapOrNullGrid(grid)) continue;
        const Ref<IJigsawPiece> piece = grid->elementSprite.As<IJigsawPiece>();
        if (!piece) continue;
        piece->TempWeight = 0;
        const int hitPoints = grid->elementSprite->Hp();
        if (IsFreeTarget(*grid) && (hitPoints == 1 || hitPoints == 2)) byHitPoints[hitPoints - 1].push_back(piece);
    }
    // The bool serves as the index: an empty first list gives 1 and so picks the pieces with two
    // hit points.
    const auto& candidates = byHitPoints[byHitPoints[0].empty()];
    if (!candidates.empty()) candidates[Random::Range(0, int(candidates.size()))]->TempWeight = kFavouriteWeight;
}

}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Sky, Shape::Jigsaw, SkyType::Jigsaw);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Sky, .order = 40, .code = int(SkyType::Jigsaw)});
