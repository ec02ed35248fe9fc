/*
 * Drives the machine by its shown hp: at 3 the cover is off with no lamp lit, and 2, 1 and 0 stand
 * for one, two and three lamps. Attacked hands the picture to PlayHit, while RefreshAfterStep
 * compares atkStep with the move counter and, after a miss, sets hp back to 3 and lets
 * PlayBonusBack change the special. Destroyed holds back the base teardown until PlayBonus has
 * chosen cells and thrown the specials. The target locks live on the board, so machines share them
 * and keep off each other's cells.
 */
#include "game/level/elements/large/slot_machine/SlotMachine.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Lists.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/core/DeviceU.h"
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/RandomU.h"
#include "game/core/ScreenU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/AreaTargetU.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/resources/ResU.h"

#include <algorithm>
#include <cmath>

FIELDS(SlotMachine);

namespace {
constexpr std::string_view kBreakFx = "SlotMachine/SlotMachineBreak";
constexpr std::string_view kCoverBreakFx = "SlotMachine/SlotMachineCoverBreak";
constexpr std::string_view kFlyFx = "BedsideTable/BedsideTableParticle_Fly";
constexpr int kShadowOrder = 20996;
constexpr float kFrame = 1 / 60.0f;
// Outlasts a whole throw, which takes at most 1/60 + 1.25 + 17/60, about 1.55 seconds from start
// to release.
constexpr float kLockProtect = 3;
constexpr float kReleaseAfterLanding = 17 / 60.0f;
constexpr float kRecheckMatchTime = 1.3f;

constexpr int kOpenHp = 3;

// Keeps a lamp number taken from hp inside the array: at shown hp 3, `2 - showHp()` is -1 and
// becomes lamp 0.
int ClampLamp(int index) { return std::clamp(index, 0, SlotMachine::BONUS_ITEM_COUNT - 1); }

// The row and the column rocket are one stop on the loop.
SpecialElementType OnTheLoop(SpecialElementType special) {
    return special == SpecialElementType::SpecialCol ? SpecialElementType::SpecialRow : special;
}
} // namespace

void SlotMachine::OnCreate() {
    LargeSprite::OnCreate();
    // A child missing from the prefab leaves its reference null. The methods below check for that,
    // so the machine works on without the part.
    if (const Ref<Node> machine = node->Find("machine")) slotSkeleton = machine->GetComponent<Skeleton>();
    for (int i = 0; i < BONUS_ITEM_COUNT; ++i)
        if (const Ref<Node> lamp = node->Find(Format("bonus/bonus{0}", i)))
            bonusSkeletons[i] = lamp->GetComponent<Skeleton>();
}

void SlotMachine::Init(const LargeConfig& config) {
    LargeSprite::Init(config);
    // A record of another type gives null, and GetRandomType and IsReplaceKind then use their
    // defaults. The bare pointer is kept, so the record has to outlive its use here.
    slotConfig = dynamic_cast<const SlotMachineConfig*>(&config);
    targetIndexList.clear();
    loopSpecialTypeIndex = 0;
    isCoverOpen = false;
    isPlayingBonusShowAnim = isPlayingBonusBackAnim = false;
    // Treats the present move as one with a hit, so RefreshAfterStep does not take it for a miss.
    atkStep = LevelSceneMgr::usedStep;
    if (slotSkeleton) {
        // Click2 is the clip of the closed machine. At speed 0 it stands still on its first frame,
        // and Advance(0) applies that pose at once.
        if (const TrackEntryPtr cover = slotSkeleton->Play("Click2")) {
            cover->SetSpeed(0);
            slotSkeleton->Advance(0);
        }
    }
    for (int i = 0; i < BONUS_ITEM_COUNT; ++i) ShowLamp(i, false);
}

void SlotMachine::ShowLamp(int index, bool shown) {
    if (const Ref<Skeleton>& lamp = bonusSkeletons[index]) lamp->node->SetActive(shown);
}

bool SlotMachine::IsLampShown(int index) const {
    const Ref<Skeleton>& lamp = bonusSkeletons[ClampLamp(index)];
    return lamp && lamp->node->ActiveSelf();
}

void SlotMachine::SetSkin(int index) {
    const Ref<Skeleton>& lamp = bonusSkeletons[ClampLamp(index)];
    if (!lamp) return;
    using enum SpecialElementType;
    switch (specialType) {
    case SpecialRow:
    case SpecialCol: lamp->SetSkin("Rocket"); break;
    case SpecialBomb: lamp->SetSkin("Bomb"); break;
    case SpecialPlane: lamp->SetSkin("Plane"); break;
    case SpecialColor: lamp->SetSkin(GameMgr::isSuperColor ? "SuperColorBall" : "ColorBall"); break;
    default: break;
    }
}

// Leaves the index on the stop after `drawn`, ready for the next miss. A column rocket counts as
// the row stop, 2, and gives 3; the color ball at 3 wraps round to 0. A special that is not on the
// loop gives -1 and so starts at 0.
void SlotMachine::SetLoopIndexAfter(SpecialElementType drawn) {
    const auto at = std::ranges::find(loopSpecialTypes, OnTheLoop(drawn));
    const int index = at == loopSpecialTypes.end() ? -1 : int(at - loopSpecialTypes.begin());
    loopSpecialTypeIndex = (index + 1) % int(loopSpecialTypes.size());
}

void SlotMachine::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
}

// Puts up an opened machine without playing it through: the cover and lamp clips jump to their
// ends. Hp has to be set beforehand, since at full hp the cover is still on and the call does
// nothing.
void SlotMachine::SetSpecial(SpecialElementType special) {
    if (showHp() >= GetMaxHp()) return;
    specialType = special;
    isCoverOpen = true;
    SetLoopIndexAfter(special);
    if (slotSkeleton)
        if (const TrackEntryPtr open = slotSkeleton->Play("Hit2")) {
            open->SetTrackTime(slotSkeleton->Duration("Hit2"), true);
            slotSkeleton->Advance(0);
        }
    if (showHp() > 2) return;
    // Shown hp 1 runs n from 1 down to 0 and lights two lamps; shown hp 2 lights lamp 0 alone.
    for (int n = 2 - showHp(); n >= 0; --n) {
        const int lamp = ClampLamp(n);
        SetSkin(lamp);
        ShowLamp(lamp, true);
        if (const TrackEntryPtr lit = bonusSkeletons[lamp] ? bonusSkeletons[lamp]->Play("active") : nullptr) {
            lit->SetTrackTime(bonusSkeletons[lamp]->Duration("active"), true);
            bonusSkeletons[lamp]->Advance(0);
        }
    }
}

// The special is written even while the cover is on; at full hp SetSpecial ignores it on the way
// back.
void SlotMachine::SaveCacheState(CacheData::ElementRecord& record) const {
    if (auto* saved = dynamic_cast<CacheData::ElementData_SlotMachine*>(&record)) saved->specialType = int(specialType);
}

void SlotMachine::RestoreCacheState(const CacheData::ElementRecord& record) {
    // SetSpecial reads the shown hp, so the base restore has to come before it.
    LargeSprite::RestoreCacheState(record);
    if (const auto* saved = dynamic_cast<const CacheData::ElementData_SlotMachine*>(&record))
        SetSpecial(SpecialElementType(saved->specialType));
}

// ---- Hits ----

void SlotMachine::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                           bool isMatched) {
    // While the lamps go out, hp is already back at 3 but the old lamps still show, so a hit in
    // that time is refused.
    if (!IsCanbeAttackState() || isPlayingBonusBackAnim) return;
    LargeSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, isMatched);
    // PlayHit picks its lamp from the shown hp, so it starts after the base class has handled the
    // hit.
    StartRoutine(PlayHit());
    atkStep = LevelSceneMgr::usedStep;
    if (showHp() <= 0) SendRescueEnergy();
}

void SlotMachine::SideAttacked(int atkedElementIndex, int matchColorType) {
    // Matches beside the machine count once the cover is off; the cover itself needs a direct hit.
    if (IsCanbeAttackState() && isCoverOpen && !isPlayingBonusBackAnim)
        LargeSprite::SideAttacked(atkedElementIndex, matchColorType);
}

Routine SlotMachine::PlayHit() {
    if (!isCoverOpen) {
        isCoverOpen = true;
        FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kCoverBreakFx), node->Position());
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Slot_Machines_Break1");
        // Drawn as the cover falls, before any lamp is lit, because SetSkin chooses the lamp's
        // picture by it.
        specialType = GetRandomType();
        SetLoopIndexAfter(specialType);
        if (slotSkeleton) slotSkeleton->Play("Hit2");
        co_return;
    }
    // Keeps RefreshAfterStep from putting the lamps out while this one is still lighting up.
    isPlayingBonusShowAnim = true;
    float hit = 0;
    if (slotSkeleton) {
        slotSkeleton->Play("Hit");
        hit = slotSkeleton->Duration("Hit");
    }
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Slot_Machines_Break2");
    const int lamp = ClampLamp(2 - showHp());
    SetSkin(lamp);
    ShowLamp(lamp, true);
    if (const Ref<Skeleton>& bonus = bonusSkeletons[lamp]) bonus->Play("active");
    co_await Seconds(hit);
    isPlayingBonusShowAnim = false;
}

// Draws by subtracting weights in turn. With weights 1, 2 and 1 the total is 4; r = 2 passes the
// first entry, drops to 1 and is below the second's 2, so the second wins. Without entries the
// draw runs from SpecialCol to SpecialColor.
SpecialElementType SlotMachine::GetRandomType() const {
    if (!slotConfig || slotConfig->genConfigs.empty())
        return SpecialElementType(
            RandomU::randomInt(int(SpecialElementType::SpecialCol), int(SpecialElementType::SpecialColor)));
    int total = 0;
    for (const SlotMachineGenConfig& entry : slotConfig->genConfigs) total += entry.weights;
    // Otherwise the draw below would be asked for a number from 0 to -1.
    if (total == 0) return SpecialElementType::SpecialPlane;
    int r = RandomU::randomInt(0, total - 1);
    for (const SlotMachineGenConfig& entry : slotConfig->genConfigs) {
        if (entry.weights > r) return entry.specialType;
        r -= entry.weights;
    }
    return SpecialElementType::SpecialPlane;
}

// ---- After each move ----

void SlotMachine::RefreshAfterStep(bool, bool) {
    // Returns before the step is noted, so a later call in the same move can still act once the
    // lamp has finished.
    if (isPlayingBonusShowAnim || Hp() < 1) return;
    const int step = LevelSceneMgr::usedStep;
    // Hit during this move, or already seen through another of its cells.
    if (atkStep == step) return;
    atkStep = step;
    if (showHp() > 2) return;
    // The old shown hp is passed by value before the next two lines reset it to 3, as
    // PlayBonusBack needs it to tell how many lamps were lit.
    StartRoutine(PlayBonusBack(showHp()));
    StoreShowHp(kOpenHp);
    StoreHp(kOpenHp);
}

// `count` must not exceed BONUS_ITEM_COUNT, as the index is not clamped here. The length returned
// is that of the last lamp with a skeleton, or 0 if none has one.
float SlotMachine::PlayLamps(int count, std::string_view clip) {
    float duration = 0;
    for (int i = 0; i < count; ++i) {
        ShowLamp(i, true);
        if (const Ref<Skeleton>& lamp = bonusSkeletons[i]) {
            lamp->Play(clip);
            duration = lamp->Duration(clip);
        }
    }
    return duration;
}

// One lamp was lit at shown hp 2, two at 1. The special changes after the lamps are dark, so the
// next one lit shows the new picture. After a drawn bomb the index is 2: this miss gives the row
// rocket and moves the index to 3.
Routine SlotMachine::PlayBonusBack(int shownHpBefore) {
    isPlayingBonusBackAnim = true;
    const float back = PlayLamps(shownHpBefore == 2 ? 1 : 2, "Back");
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Slot_Machines_null");
    co_await Seconds(back);
    for (int i = 0; i < BONUS_ITEM_COUNT; ++i) ShowLamp(i, false);
    isPlayingBonusBackAnim = false;
    specialType = loopSpecialTypes[loopSpecialTypeIndex];
    loopSpecialTypeIndex = (loopSpecialTypeIndex + 1) % int(loopSpecialTypes.size());
}

// ---- The end ----

void SlotMachine::Destroyed() {
    // A second call while the end is playing is ignored. LargeSprite::Destroyed runs as the last
    // step of PlayBonus.
    if (_bonusRoutine) return;
    _bonusRoutine = StartRoutine(PlayBonus());
}

Routine SlotMachine::PlayBonus() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Compares with the level seen at the start, so another level that took its place during a
    // wait also counts as gone.
    const auto levelGone = [level] { return !level || ILevelLogic::Instance() != level; };
    // The board is not at rest until the specials are on their way: a save before would lose them with the machine.
    if (level) _bonusWait = level->PendingActions.Register(typeid(SlotMachine));
    co_await Seconds(0.4f);
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Slot_Machines_Break3");
    const float blink = PlayLamps(BONUS_ITEM_COUNT, "Blink");
    co_await Seconds(5 * kFrame);
    if (slotSkeleton) slotSkeleton->Play("Give");
    // The 5 frames already waited are about 0.083 seconds, so the two waits together last one
    // blink. The lower bound of 0 covers lamps that gave no length.
    co_await Seconds(std::max(0.0f, blink - 0.083f));
    if (levelGone()) {
        _bonusWait.Dispose();
        co_return;
    }

    FindReplaceTileIndex();
    if (targetIndexList.size() < BONUS_ITEM_COUNT && MovingFrameU::IsSettling()) {
        // The frames are still coming to rest: the cells they bring may do better.
        targetIndexList.clear();
        // The loop below stops when this registration is no longer pending, so it needs a live
        // one. If it ends from outside or the level goes, the machine throws nothing.
        if (!_bonusWait) _bonusWait = level->PendingActions.Register(typeid(SlotMachine));
        if (!_bonusWait) co_return;
        while (_bonusWait.IsPendingOn(level->PendingActions) && MovingFrameU::IsSettling()) co_await NextFrame();
        if (!_bonusWait.IsPendingOn(level->PendingActions) || levelGone()) {
            _bonusWait.Dispose();
            co_return;
        }
        FindReplaceTileIndex();
    }

    // Nothing waits between the choice of cells and the locks that PlayCreat sets; a wait here
    // would let another machine choose the same cells.
    FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kBreakFx), node->Position());
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Slot_Machines_Break4");
    PlayCreat();
    _bonusWait.Dispose();
    // Cleared ahead of the base teardown: should that disable the node, OnDisable finds no handle
    // to the routine that is still running here.
    _bonusRoutine = nullptr;
    LargeSprite::Destroyed();
}

// An empty list in the record does not mean that nothing may be replaced: the test falls back to
// the kinds numbered 1 to 5.
bool SlotMachine::IsReplaceKind(FlexElementType kind) const {
    if (slotConfig && !slotConfig->replaceTypeList.empty())
        return std::ranges::find(slotConfig->replaceTypeList, kind) != slotConfig->replaceTypeList.end();
    return IsBetween(int(kind), 1, 5);
}

// Gathers the candidates of one search. Cells that are locked, in motion or already promised to a
// machine are left out, because the piece lands later on the cell chosen now.
void SlotMachine::Search(AimType aim, std::vector<int>& cells) const {
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        if (!grid || grid->isNullGrid) continue;
        const int cell = grid->elementIndex;
        if (MovingFrameU::IsInputLocked(cell) || !ElementU::IsInMap(cell) || SkySpriteU::IsTileLock(cell) ||
            grid->IsInDroping() || (grid->elementSprite && grid->elementSprite->isDropMoving()) ||
            SlotMachineU::IsTargetTileLock(cell))
            continue;
        const Ref<ElementSprite>& element = grid->elementSprite;
        if (aim == AimType::Empty) {
            if (!element && grid->tileConfig && grid->tileConfig->tileType != TileType::None) cells.push_back(cell);
            continue;
        }
        const Ref<FiveColorSprite> gem = element.As<FiveColorSprite>();
        if (!gem || !AreaTargetU::CheckElementState(*gem)) continue;
        // One test serves both gem searches: FirstResplace keeps the replace kinds and Other keeps
        // the rest, so no gem belongs to both.
        if (IsReplaceKind(gem->GetFlexElementType()) == (aim == AimType::FirstResplace)) cells.push_back(cell);
    }
}

// Each search fills the places the one before left open. With two replace gems and five empty
// cells, both gems are taken and one empty cell is drawn. A drawn cell leaves the candidates, so
// it cannot come up twice, and the list may end with fewer than three.
void SlotMachine::FindReplaceTileIndex() {
    targetIndexList.clear();
    for (const AimType aim : {AimType::FirstResplace, AimType::Empty, AimType::Other}) {
        if (targetIndexList.size() >= BONUS_ITEM_COUNT) break;
        std::vector<int> cells;
        Search(aim, cells);
        while (targetIndexList.size() < BONUS_ITEM_COUNT && !cells.empty()) {
            const int at = RandomU::randomInt(0, int(cells.size()) - 1);
            targetIndexList.push_back(cells[at]);
            cells.erase(cells.begin() + at);
        }
    }
}

void SlotMachine::PlayCreat() {
    const Vec3 a = ILevelLogic::Instance()->getTilePosition(elementIndex);
    for (int i = 0; i < int(targetIndexList.size()); ++i) {
        const float x = a.x + (i == 0 ? 0.5f : i == 1 ? 1.0f : 1.5f);
        CreatSpecial(i, targetIndexList[i], Vec3(x, a.y - 0.25f, a.z));
    }
    targetIndexList.clear();
    // The longest flight lands after 1/60 + 1.25, about 1.27 seconds, so this check at 1.3 follows
    // even that landing.
    Delay(kRecheckMatchTime, {[] { ILevelLogic::isNeedCheckMatch = true; }});
}

void SlotMachine::CreatSpecial(int i, int target, Vec3 start) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Both locks go on before the piece is taken, and both come off again if there is none, or the
    // cell would stay closed.
    SkySpriteU::LockTile(target, TileLockType::CreatElement);
    SlotMachineU::SetTargetTileLock(target);
    // A row or column special is drawn afresh here as type 1 or 2, so the pieces of one throw need
    // not match.
    if (specialType == SpecialElementType::SpecialRow || specialType == SpecialElementType::SpecialCol)
        specialType = SpecialElementType(RandomU::randomInt(1, 2));
    const Ref<ElementSprite> piece = TilePool::Instance()->Take<ElementSprite>(specialType);
    if (!piece) {
        SlotMachineU::RemoveTargetTileLock(target);
        SkySpriteU::UnlockTile(target, TileLockType::CreatElement);
        return;
    }
    piece->node->SetLayer(kBoardLayer, true);
    // In flight the piece belongs to no cell; `land` passes it to AreaTargetU::SettleThrownPiece
    // together with its target.
    piece->SetInMap(false);
    piece->elementIndex = -1;
    piece->node->SetLocalScale(0.5f);
    piece->node->SetPosition(start);
    piece->AddLock();
    piece->AddLockProtectTime(kLockProtect);
    const int lift = kFlightOrder - i;
    piece->AddOrder(lift);

    Vec3 to = level->getTilePosition(target);
    to.z = 0;
    const float tile = ScreenU::ScaledTileSizeY;
    const float dy = to.y - start.y;
    // The jump is 1 high for a target more than 2.5 tiles up, 2 for one nearly level, and grows
    // with a long drop. With a tile of 1, dy = -4.2 gives ceil(4.2) - 1 = 4.
    const float height = dy > 2.5f * tile ? 1 : dy >= -2.5f * tile ? 2 : std::ceil(-dy) - 1;
    // Up to one tile of distance takes 0.5 seconds. At 7.5 tiles d is 0.5 and the flight 0.875
    // seconds; from 14 tiles on it stays at 1.25.
    const float d = (glm::length(to - start) - tile) / (13 * tile);
    const float duration = d < 0 ? 0.5f : 0.5f + 0.75f * std::min(d, 1.0f);

    Ref<Node> shadow;
    if (const Ref<ObjectPool> shadows = TilePool::Instance()->GetCollectTargetShadowPool())
        shadow = shadows->ApplyObject(true);
    if (shadow) {
        shadow->SetLocalScale(0.6f * piece->node->LocalScale().x);
        if (const Ref<SpriteRenderer> picture = shadow->GetComponentInChildren<SpriteRenderer>(true)) {
            level->AddUnloadRes(ResU::LoadElementSpriteFromAtlas(picture, "Element_Special_B", EnumName(specialType)));
            picture->SetColor(Color(0, 0, 0, 30 / 255.0f));
            picture->SetSortingOrder(kShadowOrder);
        }
        shadow->SetPosition(Vec3(start.x, start.y, 0));
        shadow->SetLayer(kFlightLayer, true);
    }

    const Ref<Node> view = piece->node;
    const auto followShadow = [view, shadow](float u) {
        if (!shadow || !view) return;
        // q is 0 at both ends and 1 halfway, so the shadow parts from the piece at the start, lies
        // 0.7 below it in mid-flight and meets it again at the landing.
        const float q = 4 * u - 4 * u * u;
        shadow->SetLocalScale(0.6f * view->LocalScale().x);
        shadow->SetPosition(view->Position() + Vec3(0.1f * q, -0.7f * q, 0));
    };
    const auto land = [piece, shadow, target, lift, to] {
        if (shadow)
            if (const Ref<ObjectPool> shadows = TilePool::Instance()->GetCollectTargetShadowPool())
                shadows->ReturnObject(shadow);
        AreaTargetU::SettleThrownPiece(piece, target, lift);
        SlotMachineU::RemoveTargetTileLock(target);
        FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(FlexElementType::Coin), to);
        ILevelLogic::isNeedCheckMatch = true;
        Delay(piece->node, 0.1f, {[] { ILevelLogic::isNeedCheckMatch = true; }});
    };
    // The tile lock outlasts the landing by 17/60 of a second. `land` has already dropped the
    // target lock, so in that time the tile lock is what makes Search pass over the cell.
    const auto release = [target] {
        SkySpriteU::UnlockTile(target, TileLockType::CreatElement);
        SlotMachineU::RemoveTargetTileLock(target);
    };
    // The flight begins one frame in. The piece swells for 0.1 seconds and shrinks during the 0.1
    // seconds before `duration`; as the shortest flight is 0.5, the two scalings do not overlap.
    Tween::Sequence()
        .AppendInterval(kFrame)
        .Append(Tween::Jump(view, to, height, 1, duration))
        .Insert(kFrame, Tween::Scale(view, 1.1f, 0.1f))
        .Insert(duration - 0.1f, Tween::Scale(view, 1.0f, 0.1f))
        .Insert(kFrame, Tween::Float(0, 1, duration, {view, followShadow}))
        .AppendCallback({view, land})
        .AppendInterval(kReleaseAfterLanding)
        .AppendCallback({view, release})
        .SetTarget(view);
    // The trail is a node of its own making the same jump, and the one-frame delay keeps it level
    // with the piece.
    if (DeviceU::IsHighDevice())
        if (const Ref<Node> trail = FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kFlyFx), start))
            Tween::Jump(trail, to, height, 1, duration).SetDelay(kFrame);
}

// ---- Touch and lifetime ----

void SlotMachine::OnClick() {
    AddAndReduceOrder_OnClick(0.5f);
    if (slotSkeleton) {
        // Clips and sounds number the two states the opposite way round: an open machine plays
        // clip Click1 with sound Click2.
        slotSkeleton->Play(isCoverOpen ? "Click1" : "Click2");
        slotSkeleton->Advance(0);
    }
    AudioMgr::PlaySound(isCoverOpen ? "LevelScene/SFX_Elements_Slot_Machines_Click2"
                                    : "LevelScene/SFX_Elements_Slot_Machines_Click1");
}

void SlotMachine::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    FxPool& effects = *FxPool::Instance();
    effects.SetLargeParticlePool(kBreakFx, 0);
    effects.SetLargeParticlePool(kCoverBreakFx, 0);
    effects.SetFlexParticlePool(FlexElementType::Coin, 0);
    if (DeviceU::IsHighDevice()) effects.SetBarrierParticlePool(kFlyFx, 0);
    // The special is drawn during play and moves on after a miss, so each kind that could be
    // thrown gets a pool.
    for (const SpecialElementType special :
         {SpecialElementType::SpecialRow, SpecialElementType::SpecialCol, SpecialElementType::SpecialBomb,
          SpecialElementType::SpecialPlane, SpecialElementType::SpecialColor})
        TilePool::Instance()->SetSpecialPrefabsPool(special, 0);
    TilePool::Instance()->SetCollectTargetShadowPool(0);
}

// Covers a machine taken away in the middle of its end: the routine stops, and the wait is given
// up so that it does not stay pending on the level.
void SlotMachine::OnDisable() {
    _bonusRoutine.Stop();
    _bonusRoutine = nullptr;
    _bonusWait.Dispose();
    LargeSprite::OnDisable();
}

// ---- Cells the machines have chosen ----

void SlotMachineU::SetTargetTileLock(int cell) {
    std::vector<int>& locked = ILevelLogic::Instance()->Board().slotMachineLockGrids;
    // A cell is listed once at most, so locking it again needs no second removal.
    Lists::AddUnique(locked, cell);
}

void SlotMachineU::RemoveTargetTileLock(int cell) {
    std::erase(ILevelLogic::Instance()->Board().slotMachineLockGrids, cell);
}

bool SlotMachineU::IsTargetTileLock(int cell) {
    const std::vector<int>& locked = ILevelLogic::Instance()->Board().slotMachineLockGrids;
    return std::ranges::find(locked, cell) != locked.end();
}
