/*
 * Moves toys along their belt, takes their hits and removes a whole belt once its last toy is
 * smashed. The level's corner lists say which cells a belt covers, and groupIdx ties each toy to
 * one of those lists and to the running belt of the same index. RefreshAfterStep prepares a move,
 * and OnUpdate then drives RunMove until it ends; the toy changes cells halfway. At the end of the
 * belt a double enters at the entrance while the toy leaves by the exit, and the two swap places
 * at the half. Hits lower the shown hit points, from which the real ones are derived.
 */
#include "game/level/elements/barrier/conveyor_toy/ConveyorToy.h"

#include "engine/animation/Animator.h"
#include "engine/core/Lists.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Delay.h"
#include "game/core/DebugEx.h"
#include "game/core/ElementU.h"
#include "game/core/QVConst.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TilePool.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/conveyor_toy/ToyConveyorBelt.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/ui/effects/SpriteFill.h"

#include <algorithm>

FIELDS(LocalTreeFollow, FIELD(followTo), FIELD(ignore));
FIELDS(ConveyorToy, REQUIRED(box), REQUIRED(toy), REQUIRED(boxAnim), REQUIRED(toyAnim), FIELD(dirLineArr),
       FIELD(layerArr));

namespace {
constexpr char kRoot[] = "Assets/Res/Prefabs/Element/Barrier/KeyCabinet/KeyCabinetRoot";
constexpr float kMoveTime = 0.3f;
// Half of kMoveTime, so a fill begun at the start of a wrap is over when the second one begins at
// the halfway point.
constexpr float kFillTime = 0.15f;
// SetLayerOrders uses up to three orders above the first: 143 to 146 while riding and 147 to 150
// while wrapping, so the two bands do not overlap.
constexpr int kRidingOrder = 143, kWrappingOrder = 147;
constexpr int kLastStandingWeight = 600;

// Null when no level is running. The pointer leads into the level's own configuration, so it is
// fetched anew for each use and not kept.
const CellGroups* BeltLists() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    return level ? &level->levelConfig->toyConveyorBeltList : nullptr;
}

const std::vector<int>* CornersOf(int groupIdx) {
    const CellGroups* lists = BeltLists();
    return lists && Lists::HasIndex(*lists, groupIdx) ? &(*lists)[groupIdx] : nullptr;
}

// The cells of a belt's runs, each once, as the level lists them.
std::vector<int> CellsOf(int groupIdx) {
    // Worked out from the level's corners and not from the running belt, so the cells can still be
    // listed after that belt has been disposed of.
    const std::vector<int>* corners = CornersOf(groupIdx);
    return corners ? ToyConveyorBelt(*corners, groupIdx).elementIndexList() : std::vector<int>{};
}

// The toys are gathered before the caller acts on them, so removing them from the board does not
// disturb the walk over the cells.
std::vector<Ref<ConveyorToy>> ToysOn(const std::vector<int>& cells) {
    std::vector<Ref<ConveyorToy>> toys;
    for (const int cell : cells)
        if (const Ref<ConveyorToy> toy = ElementU::GetElementSprite(cell).As<ConveyorToy>()) toys.push_back(toy);
    return toys;
}

std::vector<Ref<SpriteFill>> FillsOf(const Ref<Node>& root) {
    return root ? root->GetComponentsInChildren<SpriteFill>(true) : std::vector<Ref<SpriteFill>>{};
}
} // namespace

// ---- The double ----

void LocalTreeFollow::OnLateUpdate() {
    // Runs in the late update, after the toy has been moved in OnUpdate.
    if (followTo) Follow(*followTo, *node, ignore);
}

// Pairs children by position in the tree and leaves out any that one side lacks. The two top nodes
// are not compared, so the double's own place stays in the hands of RunMove.
void LocalTreeFollow::Follow(Node& from, Node& to, const std::string& ignore) {
    const int count = std::min(from.ChildCount(), to.ChildCount());
    for (int i = 0; i < count; ++i) {
        const Ref<Node> source = from.Child(i), copy = to.Child(i);
        // Skipped before its active flag is copied; the double's arrows, hidden when it was made,
        // would otherwise come back with the toy's.
        if (source->Name() == ignore) continue;
        copy->SetActive(source->ActiveSelf());
        if (!source->ActiveSelf()) continue;
        copy->SetLocalPosition(source->LocalPosition());
        copy->SetLocalRotation(source->LocalRotation());
        copy->SetLocalScale(source->LocalScale());
        Follow(*source, *copy, ignore);
    }
}

// ---- Hit points ----

void ConveyorToy::StoreShowHp(int value) {
    BarrierSprite::StoreShowHp(value);
    // The real hit points are always the shown ones less the locks: 2 shown with 1 lock gives 1.
    // The call names the base class because this class's own StoreHp ignores what it is given.
    BarrierSprite::StoreHp(showHp() - LockCount());
}

void ConveyorToy::SetLockCount(int value) {
    // A change of locks alters the difference too, so the real hit points are stored again.
    BarrierSprite::SetLockCount(value);
    BarrierSprite::StoreHp(showHp() - LockCount());
}

void ConveyorToy::SetHp(int savedShowHp) {
    StoreShowHp(savedShowHp);
    UpdateParts();
}

void ConveyorToy::UpdateParts() {
    // At 0 both parts are hidden, yet the toy keeps its cell and goes on riding.
    box->SetActive(showHp() >= 2);
    toy->SetActive(showHp() == 1);
}

// ---- Placing ----

void ConveyorToy::OnEnable() {
    BarrierSprite::OnEnable();
    // Clears what an earlier use left behind; Init then looks up the belt again.
    groupIdx = -1;
    isOnBeltMoving = false;
    recordShowGroundDir = DirectionType::None;
}

void ConveyorToy::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    for (const char* effect : {"ConveyorToy/ConveyorBreakParticle", "ConveyorToy/ConveyorToyBoxBreakParticle",
                               "ConveyorToy/ConveyorToyToySmashParticle"})
        FxPool::Instance()->SetBarrierParticlePool(effect, count);
    LoadForLevel(kRoot);
}

void ConveyorToy::Init(int tileIndex) {
    BarrierSprite::Init(tileIndex);
    isCanPlayFakeMove = false;
    const CellGroups* lists = BeltLists();
    groupIdx = lists ? ConveyorToyU::FindBelt(*lists, tileIndex) : -1;
    toy->SetActive(false);
    box->SetActive(true);
    RefreshGroudShowToDir(DirectionType::None, 1);
    if (groupIdx < 0) {
        DebugEx::LogErrorFormat("Error: ConveyorToy tileIndex:{0} groupIdx == -1", tileIndex);
        return;
    }
    // The holder with the belt's index becomes the parent, and its animator is the one that
    // ShakeAllConveyorToyByGroup triggers, so one trigger serves the whole belt.
    if (const Ref<ObjectPool> pool = TilePool::Instance()->GetBarrierSpritePool(BarrierElementType::ConveyorToy))
        for (const Ref<ObjectPoolGroup>& holder : pool->groupList_ConveyorToy)
            if (holder && holder->index == groupIdx) node->SetParent(holder->node);
    // The arrow: the first run that holds the cell decides; its end corner points on to the next corner.
    const std::vector<int>& corners = (*lists)[groupIdx];
    for (size_t k = 0; k + 1 < corners.size(); ++k) {
        if (!ConveyorToyU::LineContains(corners[k], corners[k + 1], tileIndex)) continue;
        DirectionType arrow = ElementU::GetDirection4(corners[k], corners[k + 1]);
        // With corners A, B, C, a cell between A and B points to B, while B itself points to C.
        // The last corner has nothing after it and gets no arrow.
        if (tileIndex == corners[k + 1])
            arrow = k + 2 < corners.size() ? ElementU::GetDirection4(tileIndex, corners[k + 2]) : DirectionType::None;
        RefreshGroudShowToDir(arrow, 1);
        break;
    }
}

void ConveyorToy::RefreshGroudShowToDir(DirectionType fromDir, float alpha) {
    // Only an arrow shown in full is remembered. Fading or hiding leaves the record alone, so
    // RunMove can still tell which arrow it is fading out.
    if (fromDir != DirectionType::None && alpha >= 1) recordShowGroundDir = fromDir;
    for (size_t k = 0; k < dirLineArr.size(); ++k) {
        // Direction value 1 belongs to entry 0, so a direction that matches no entry, as None is
        // used here, hides them all.
        const bool shown = int(fromDir) == int(k) + 1;
        dirLineArr[k]->node->SetActive(shown);
        if (shown) dirLineArr[k]->SetColor(Color(1, 1, 1, alpha));
    }
}

void ConveyorToy::SetLayerOrders(int first) {
    constexpr std::array kSteps{0, 1, 2, 2, 3};
    for (size_t k = 0; k < layerArr.size() && k < kSteps.size(); ++k)
        if (layerArr[k]) layerArr[k]->SetSortingOrder(first + kSteps[k]);
}

// ---- Riding ----

const ToyConveyorBelt* ConveyorToy::Belt() const {
    // The running belt, or null when the toy has none, no level runs or the list is shorter than
    // the index. The move code depends on this test before it indexes Belts() directly.
    if (groupIdx < 0 || !ILevelLogic::Instance()) return nullptr;
    const auto& belts = ConveyorToyU::Belts();
    return Lists::HasIndex(belts, groupIdx) ? belts[groupIdx].get() : nullptr;
}

// Needs a running level, as it does not test for one; callers get there only after Belt() has
// returned a belt.
Vec3 ConveyorToy::LocalAt(int cell) const { return ILevelLogic::Instance()->getTilePosition_Local(cell); }

void ConveyorToy::PlaceLocal(const Ref<Node>& target, Vec3 local) const {
    // Turns a board position into a scene position. A missing target is passed over, so a wrap
    // without a double needs no special case.
    if (target) target->SetPosition(ILevelLogic::Instance()->getTilePosition(local));
}

void ConveyorToy::RefreshAfterStep(bool, bool) {
    // A toy on no belt never moves.
    if (isOnBeltMoving || groupIdx < 0) return;
    const ToyConveyorBelt* belt = Belt();
    if (!belt || belt->disposed() || belt->elementIndexList().size() < 2) return;
    onBeltMoveStartIndex = elementIndex;
    onBeltNextIndex = belt->GetNextIndex(elementIndex);
    // Leaves before the moving flag is set, so a toy with nowhere to go does not hold up
    // IsFrameReady.
    if (onBeltNextIndex < 0) return;
    isNextOnBeltEnd = belt->IsEndIndex(onBeltNextIndex);
    isOnBeltEnd = belt->IsEndIndex(elementIndex);
    isOnBeltMoveGridChanged = isOnBeltMoveShaked = false;
    // When in its move the toy shakes; the deals that the levels were tuned with count a number of play's stream taken
    // here.
    Random::KeepPlace();
    // A fraction of the move, not seconds. It is at most 11 / 26, about 0.42, so the shake begins
    // before the toy changes cells at 0.5.
    randomShakeStartT = float(VisualRandom::Range(0, 11)) / 26;
    isOnBeltMoving = true;
    onBeltMoveT = 0;
    if (!isOnBeltEnd) {
        // The arrow the toy will show on the next cell; the belt's last cell shows none.
        onBeltNextGridMoveDir = isNextOnBeltEnd ? DirectionType::None : belt->GetMoveDir(onBeltNextIndex);
        return;
    }
    auto& running = *ConveyorToyU::Belts()[groupIdx];
    onBeltMoveOutDir = belt->GetMoveDir(elementIndex);
    onBeltMoveInDir = belt->GetFirstEnterDir();
    // From here on the toy wraps. It is masked out at the exit port while its double is masked in
    // at the entrance port, and RunMove swaps these roles at the half.
    for (const Ref<SpriteFill>& fill : FillsOf(toy->Parent()))
        fill->FillOut(this, onBeltMoveOutDir, running.GetPortExitObj(), kFillTime);
    SetLayerOrders(kWrappingOrder);
    const Ref<Node> root = node->Find("root");
    if (!root) return;
    cloneObj = Instantiate(root, node->Parent());
    const Ref<LocalTreeFollow> follower = cloneObj->AddComponent<LocalTreeFollow>();
    follower->followTo = root;
    follower->ignore = "dir";
    if (const Ref<Node> dir = cloneObj->Find("dir")) dir->SetActive(false);
    // The double starts one tile before the first cell, against the direction of entry.
    PlaceLocal(cloneObj,
               LocalAt(belt->elementIndexList().front()) - QVEnumU::ToVector3(onBeltMoveInDir) * QVConst::kTileSizeX);
    for (const Ref<SpriteFill>& fill : FillsOf(cloneObj))
        fill->FillIn(follower, onBeltMoveInDir, running.GetPortEnterObj(), kFillTime);
}

void ConveyorToy::OnUpdate() {
    BarrierSprite::OnUpdate();
    if (isOnBeltMoving) RunMove();
}

void ConveyorToy::RunMove() {
    const ToyConveyorBelt* belt = Belt();
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // The belt or the level can go while a toy is riding. The move is then dropped and the double
    // removed, or the board would keep waiting for this toy.
    if (!belt || !level || belt->elementIndexList().empty()) {
        isOnBeltMoving = false;
        FinishWrap();
        return;
    }
    onBeltMoveT += Time::Delta();
    const float t = std::clamp(onBeltMoveT / kMoveTime, 0.0f, 1.0f);
    if (!isOnBeltMoveShaked && t >= randomShakeStartT) {
        isOnBeltMoveShaked = true;
        Shake();
    }
    const Vec3 start = LocalAt(onBeltMoveStartIndex);
    if (!isOnBeltEnd) {
        PlaceLocal(node, start + (LocalAt(onBeltNextIndex) - start) * t);
    } else {
        const Vec3 first = LocalAt(belt->elementIndexList().front());
        const Vec3 outFrom = start, outTo = start + QVEnumU::ToVector3(onBeltMoveOutDir) * QVConst::kTileSizeX;
        const Vec3 inFrom = first - QVEnumU::ToVector3(onBeltMoveInDir) * QVConst::kTileSizeX, inTo = first;
        const Vec3 outgoing = outFrom + (outTo - outFrom) * t, incoming = inFrom + (inTo - inFrom) * t;
        // The two trade places in the frame that the toy changes cells and their masks trade ports: halfway, to the
        // frame, as a steady step lands there.
        const bool leaving = t < 0.5f;
        // At t = 0.25 the toy is a quarter tile past the last cell and the double three quarters
        // before the first. At 0.5 the toy jumps to half a tile before the first cell and the
        // double takes over the way out.
        PlaceLocal(node, leaving ? outgoing : incoming);
        PlaceLocal(cloneObj, leaving ? incoming : outgoing);
    }
    if (!isOnBeltMoveGridChanged && t >= 0.5f) {
        isOnBeltMoveGridChanged = true;
        if (LockCount() >= 1) SetLockCount(0); // hits aimed at the cell it leaves miss
        // Toys on a belt move together, so the one behind may already have written itself into
        // this cell. The cell is emptied and its drops held back only if this toy is still the one
        // in it.
        if (level->GetElementSprite(onBeltMoveStartIndex) == this) {
            level->SetElementSprite(onBeltMoveStartIndex, nullptr, false);
            MapGridU::SetDropLockTime(onBeltMoveStartIndex, Time::Now() + RemoveDeleyDropTime());
        }
        // The toy ahead may still be entered here. It is overwritten, and when its own turn comes
        // the test above finds another toy and leaves the cell alone.
        level->SetElementSprite(onBeltNextIndex, nullptr, false);
        level->SetElementSprite(onBeltNextIndex, this, false);
        elementIndex = onBeltNextIndex;
        if (isOnBeltEnd) {
            auto& running = *ConveyorToyU::Belts()[groupIdx];
            // The toy now stands at the entrance and the double at the exit, so each gets the
            // other's mask and port for the second half.
            for (const Ref<SpriteFill>& fill : FillsOf(toy->Parent()))
                fill->FillIn(this, onBeltMoveInDir, running.GetPortEnterObj(), kFillTime);
            const Ref<LocalTreeFollow> follower =
                cloneObj ? cloneObj->GetComponent<LocalTreeFollow>() : Ref<LocalTreeFollow>{};
            for (const Ref<SpriteFill>& fill : FillsOf(cloneObj))
                fill->FillOut(follower, onBeltMoveOutDir, running.GetPortExitObj(), kFillTime);
        }
    }
    if (isOnBeltEnd) {
        // Fades the entry arrow in over the second half: 0.5 at t = 0.75 and 1 at the end, when it
        // is also recorded.
        if (t >= 0.5f) RefreshGroudShowToDir(onBeltMoveInDir, (t - 0.5f) * 2);
    } else if (onBeltNextGridMoveDir != recordShowGroundDir || recordShowGroundDir == DirectionType::None) {
        // An arrow that must change fades out over the first half, with alpha 0.5 at t = 0.25,
        // stays hidden over the second and is replaced at the end. An unchanged arrow is not
        // touched.
        if (recordShowGroundDir != DirectionType::None && t < 0.5f)
            RefreshGroudShowToDir(recordShowGroundDir, (0.5f - t) * 2);
        else if (t < 1)
            RefreshGroudShowToDir(DirectionType::None, 1);
        else
            RefreshGroudShowToDir(onBeltNextGridMoveDir, 1);
    }
    if (t < 1) return;
    isOnBeltMoving = false;
    if (isOnBeltEnd) FinishWrap();
}

void ConveyorToy::FinishWrap() {
    if (cloneObj) Destroy(std::exchange(cloneObj, {}));
    // Takes the port masks off again; a toy left masked would stay partly cut off on its new cell.
    for (const Ref<SpriteFill>& fill : FillsOf(toy ? toy->Parent() : Ref<Node>{})) fill->ResetSpriteRenderer(this);
    SetLayerOrders(kRidingOrder);
}

// ---- Hits ----

void ConveyorToy::Attacked(int, bool, float delay, bool, bool) {
    if (RefusesSpentHit()) return;
    ConveyorToyU::ShakeAllConveyorToyByGroup(groupIdx);
    StoreShowHp(showHp() - 1);
    if (showHp() == 1) {
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Conveyor_Belt_Break1");
        FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool("ConveyorToy/ConveyorToyBoxBreakParticle"),
                       node->Position());
        // The toy part is made active before its animator is told to play.
        UpdateParts();
        toyAnim->Play("ToyShakeHit", 0, 0);
    } else if (showHp() == 0) {
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Conveyor_Belt_Break2");
        UpdateParts();
        CollectIfNeeded();
        // Comes after the new hit points are stored, because the check reads them from every toy
        // on the belt, this one included.
        ConveyorToyU::CheckAllConveyorToyDestroyByGroup(groupIdx, delay);
        FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool("ConveyorToy/ConveyorToyToySmashParticle"),
                       node->Position());
        SendRescueEnergy();
    }
}

void ConveyorToy::Collected() { CountGoalInPlace(); }

void ConveyorToy::Shake() {
    if (showHp() == 1)
        toyAnim->Play("ToyShakeClip", 0, 0);
    else if (showHp() == 2)
        boxAnim->Play("BoxShakeClip", 0, 0);
}

void ConveyorToy::OnClick() {
    BarrierSprite::OnClick();
    if (showHp() == 1) {
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Conveyor_Belt_Click2");
        toyAnim->Play("ToyClickClip", 0, 0);
    } else if (showHp() == 2) {
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Conveyor_Belt_Click1");
        boxAnim->Play("BoxClickClip", 0, 0);
    }
}

void ConveyorToy::DestoryByGroup() {
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Conveyor_Belt_boxBreak");
    FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool("ConveyorToy/ConveyorBreakParticle"), node->Position());
    // The double hangs beside the toy and not under it, so removing the toy alone would leave it
    // on the board.
    if (cloneObj) Destroy(std::exchange(cloneObj, {}));
    isOnBeltMoving = false;
    Destroyed();
}

int ConveyorToy::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    if (GetWeightHp(aim) == 0) return 0;
    const int weight = BarrierSprite::GetPlaneTargetWeight(targetIndex, aim);
    const ToyConveyorBelt* belt = Belt();
    if (groupIdx < 0 || !belt) return weight;
    int standing = 0;
    for (const Ref<ConveyorToy>& other : ToysOn(belt->elementIndexList()))
        if (other->GetWeightHp(aim) > 0) ++standing;
    // The last toy standing gets 600 more, as smashing it clears the whole belt. The count
    // includes this toy and leaves out those with no hit points for the given aim.
    return standing == 1 ? weight + kLastStandingWeight : weight;
}

bool ConveyorToy::IsLastBlood(int, PropellerAim aim) {
    // True when one more hit finishes this toy and no other on its belt still stands, so that hit
    // takes the belt away.
    return GetWeightHp(aim) == 1 && ConveyorToyU::CheckLastConveyorToyByGroup(groupIdx);
}

// ---- The belt's toys together ----

namespace ConveyorToyU {

void ShakeAllConveyorToyByGroup(int groupIdx) {
    if (!CornersOf(groupIdx)) return;
    const Ref<ObjectPool> pool = TilePool::Instance()->GetBarrierSpritePool(BarrierElementType::ConveyorToy);
    if (!pool) return;
    for (const Ref<ObjectPoolGroup>& holder : pool->groupList_ConveyorToy)
        if (holder && holder->index == groupIdx && holder->animator) holder->animator->SetTrigger("Click");
}

void CheckAllConveyorToyDestroyByGroup(int groupIdx, float delay) {
    if (!CornersOf(groupIdx)) return;
    // One toy with hit points left is enough to keep the belt.
    for (const Ref<ConveyorToy>& toy : ToysOn(CellsOf(groupIdx)))
        if (toy->showHp() > 0) return;
    // Captures only the index and looks up level, belt and toys when it runs, since any of them
    // may have changed during the delay.
    const auto removeAll = [groupIdx] {
        if (!ILevelLogic::Instance()) return;
        auto& belts = Belts();
        if (Lists::HasIndex(belts, groupIdx)) belts[groupIdx]->Dispose();
        for (const Ref<ConveyorToy>& toy : ToysOn(CellsOf(groupIdx))) toy->DestoryByGroup();
    };
    if (delay > 0)
        Delay(delay, Unowned(removeAll));
    else
        removeAll();
}

bool CheckLastConveyorToyByGroup(int groupIdx) {
    const std::vector<int>* corners = CornersOf(groupIdx);
    if (!corners || corners->size() < 2) return false;
    int standing = 0;
    // Stops at the second standing toy, as the answer is then known.
    for (const Ref<ConveyorToy>& toy : ToysOn(CellsOf(groupIdx)))
        if (toy->showHp() > 0 && ++standing > 1) return false;
    return standing == 1;
}

} // namespace ConveyorToyU

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::Hp, BarrierElementType::ConveyorToy);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 150, .code = int(BarrierElementType::ConveyorToy)});
