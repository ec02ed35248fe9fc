/*
 * A house that loses a layer with a hit and may shelter a dog. Attacked lowers the shown hit
 * points at once and leaves the answer to ReactToHit a frame later: the dog runs to an empty house
 * next door, the house plays its click clip, or it is destroyed and the dog reported as rescued.
 * State flags tie these paths together, so that hits, clicks and fleeing dogs are turned away
 * while a house is being cleared or a dog is on the move. PlayIdle picks its clip from hasDog and
 * the layers, so it has to run after both are set.
 */
#include "game/level/elements/barrier/dog_house/DogHouse.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/scene/Delay.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/ElementU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/BoardState.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

// Clip names are put together from a layer number further down and have to match this list. There
// is no Disappear5: a dog flees after the hit has taken its layer, which leaves at most four of
// five.
FIELDS(DogHouse,
       REQUIRED(skeleton).Clips("idle1", "idle2", "idle3", "idle4", "idle5", "idle1_low", "idle2_low", "idle3_low",
                                "idle4_low", "idle5_low", "idle_Empty1", "idle_Empty2", "idle_Empty3", "idle_Empty4",
                                "idle_Empty5", "click_1", "click_2", "click_3", "click_4", "click_5", "click_Empty1",
                                "click_Empty2", "click_Empty3", "click_Empty4", "click_Empty5", "Appear1", "Appear2",
                                "Appear3", "Appear4", "Appear5", "Disappear", "Disappear_Empty", "Disappear1",
                                "Disappear2", "Disappear3", "Disappear4"));

namespace {
constexpr std::string_view kParticle1 = "DogHouse/DogHouseParticle1";
constexpr std::string_view kParticle2 = "DogHouse/DogHouseParticle2";
constexpr std::string_view kDisappear = "DogHouse/DogHouseDisappear";
constexpr int kMostLayers = 5;
constexpr float kFrame = 1 / 60.0f;
constexpr float kArrivalDelay = 0.3f;
constexpr float kClearDelay = 0.3f;
constexpr int kDogWeight = 100;

bool HasLayers(int layers) { return layers >= 1 && layers <= kMostLayers; }
} // namespace

void DogHouse::OnCreate() {
    BarrierSprite::OnCreate();
    meshRenderer = skeleton;
}

void DogHouse::OnEnable() {
    BarrierSprite::OnEnable();
    // State from an earlier use of the object is cleared here. The house shows empty until it is
    // given a dog, by SetDog or by SetRecover.
    hasDog = false;
    IsPlayingAppearAnim = IsPlayingDisappearAnim = false;
    _destroyFlag = _isClearDestroyed = false;
    PlayIdle();
}

void DogHouse::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    for (std::string_view effect : {kParticle1, kParticle2, kDisappear})
        FxPool::Instance()->SetBarrierParticlePool(effect, count);
}

void DogHouse::SetRecover(int savedShowHp, bool withDog) {
    StoreShowHp(savedShowHp);
    StoreHp(savedShowHp);
    hasDog = withDog;
    PlayIdle();
}

void DogHouse::SaveCacheState(CacheData::ElementRecord& record) const {
    if (auto* dog = LevelCacheFormat::KeptState<CacheData::ElementData_Dog>(record)) dog->hasDog = hasDog ? 1 : 0;
}

void DogHouse::RestoreCacheState(const CacheData::ElementRecord& record) {
    const auto* dog = dynamic_cast<const CacheData::ElementData_Dog*>(&record);
    // Without saved hit points the present ones stay, and a record that is not of the dog kind
    // restores an empty house.
    SetRecover(record.hasHp ? record.showHp : showHp(), dog && dog->hasDog != 0);
}

void DogHouse::InitDogState(int) { PlayIdle(); }

// ---- Hits ----

void DogHouse::Attacked(int, bool, float, bool, bool) {
    if (showHp() <= 0 || _isClearDestroyed) return;
    StoreShowHp(showHp() - 1);
    if (showHp() < 1) _destroyFlag = true;
    // The reaction reads showHp when it runs, so a second hit within the delay counts too: on
    // three layers both reactions see one.
    Delay(node, kFrame, {this, [this] { ReactToHit(); }});
}

void DogHouse::ReactToHit() {
    AddAndReduceOrder_OnAtk(0.667f);
    const int layers = showHp();
    if (layers > 0) PlayHitEffect();
    AudioMgr::PlaySound("LevelScene/SFX_Elements_DogHouse_Break1");
    if (layers <= 0) {
        if (hasDog) AudioMgr::PlaySound("LevelScene/SFX_Elements_DogHouse_Break2");
        AudioMgr::PlaySound("LevelScene/SFX_Elements_DogHouse_Break3");
    }
    // Tried before the destruction, so a dog can escape even from the last layer. The Disappear
    // routine then removes the house after its clip.
    if (CheckAttackedDogMove()) return;
    if (layers > 0) {
        PlayClick();
        return;
    }
    PlayDisappearEffect();
    // Read before Destroyed, so the rescue notice does not depend on what that call leaves of the
    // house.
    const bool rescued = hasDog;
    const Vec3 where = node->Position();
    Destroyed();
    CollectIfNeeded();
    if (rescued) ObserverMgr::notifyObserver("Rescue_Element_Energy", 1, where);
}

bool DogHouse::TakesFleeingDog() const {
    return !hasDog && Hp() >= 1 && !IsPlayingAnim() && !_isClearDestroyed && !SkySpriteU::IsSky(elementIndex);
}

// True means that the dog has left and ReactToHit has nothing more to do for this hit.
bool DogHouse::CheckAttackedDogMove() {
    if (!hasDog) return false;
    const MapGrid* grid = MapGridU::GetMapGrid(elementIndex);
    if (!grid || IsPlayingAnim()) return false;
    std::vector<Ref<DogHouse>> shelters;
    for (const DirectionType side :
         {DirectionType::Up, DirectionType::Down, DirectionType::Left, DirectionType::Right}) {
        const MapGrid* next = grid->Neighbor(side);
        if (!next) continue;
        const Ref<DogHouse> house = ElementU::GetElementSprite(next->elementIndex).As<DogHouse>();
        if (house && house->TakesFleeingDog()) shelters.push_back(house);
    }
    if (shelters.empty()) return false;
    const Ref<DogHouse> shelter = shelters[Random::Range(0, int(shelters.size()))];
    // Started while the dog still counts here, because Disappear chooses the clip of a fallen
    // house by hasDog.
    PlayDisappearAnim();
    hasDog = false;
    // The shelter is claimed at once, though the dog appears after the delay; TakesFleeingDog then
    // refuses a second one.
    shelter->hasDog = true;
    shelter->IsPlayingAppearAnim = true;
    // A changed count means that the shelter has been back to the pool in the meantime, so the
    // arrival is dropped.
    const int expected = shelter->returnToPoolTimes;
    Delay(kArrivalDelay, {shelter, [shelter, expected] {
                              if (shelter->returnToPoolTimes == expected) shelter->PlayAppearAnim();
                          }});
    return true;
}

void DogHouse::Destroyed() {
    if (isDestory || _isClearDestroyed) return;
    // A pending reaction, or the return to idle after a click, would otherwise still run on the
    // destroyed house.
    CancelDelays(node);
    Tween::KillAll(node);
    BarrierSprite::Destroyed();
}

void DogHouse::Collected() {
    // A dog that has fled is not counted here, as it now belongs to the house that took it in.
    if (!hasDog) return;
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    if (goalIndex == -1) return;
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    FlyGoalIconToPanel(goalIndex);
}

int DogHouse::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    // The dog adds a fixed amount: a base weight of 20 becomes 120.
    return BarrierSprite::GetPlaneTargetWeight(targetIndex, aim) + (hasDog ? kDogWeight : 0);
}

void DogHouse::OnClick() {
    if (IsPlayingAnim()) return;
    PlayClick();
    AudioMgr::PlaySound(hasDog ? "LevelScene/SFX_Elements_DogHouse_Click2" : "LevelScene/SFX_Elements_DogHouse_Click1");
}

void DogHouse::ClearDestroyed() {
    // A house that has taken its last hit is already on its way out. Otherwise the flag set below
    // makes Attacked ignore hits and TakesFleeingDog refuse dogs until the delay ends.
    if (_destroyFlag || isDestory) return;
    _isClearDestroyed = true;
    SkySpriteU::LockTile(elementIndex, TileLockType::ClearElement);
    Delay(node, kClearDelay, {this, [this] {
                                  // Has to be dropped first, since Destroyed returns at once while
                                  // it is set.
                                  _isClearDestroyed = false;
                                  PlayDisappearEffect();
                                  SkySpriteU::UnlockTile(elementIndex, TileLockType::ClearElement);
                                  AudioMgr::PlaySound("LevelScene/SFX_Elements_DogHouse_Break3");
                                  Destroyed();
                              }});
}

// ---- Looks ----

void DogHouse::PlayIdle() {
    const int layers = showHp();
    // Idle clips exist for one to five layers, so a house at zero keeps the clip it has.
    if (!skeleton || !HasLayers(layers)) return;
    if (!hasDog) {
        skeleton->Play(Format("idle_Empty{0}", layers), false);
        return;
    }
    const bool high = DeviceU::IsHighDevice();
    const TrackEntryPtr idle = skeleton->Play(Format(high ? "idle{0}" : "idle{0}_low", layers), true);
    // Dogs that sit side by side should not breathe in step.
    if (high && idle) idle->SetTrackTime(VisualRandom::Range(266, 361) / 60.0f, true);
}

void DogHouse::PlayClick() {
    AddAndReduceOrder_OnClick(0.5f);
    // Drops the return to idle queued by an earlier click, which would cut this clip short.
    Tween::KillAll(node);
    if (!skeleton) return;
    // A click during the arrival plays the same clip on from the time it had reached. The Appear
    // routine brings back the idle clip afterwards, so no callback is queued here.
    if (IsPlayingAppearAnim && skeleton->CurrentName().starts_with("Appear")) {
        const TrackEntryPtr arriving = skeleton->Current();
        const float at = arriving ? arriving->TrackTime() : 0;
        if (const TrackEntryPtr again = skeleton->Play(skeleton->CurrentName(), false)) again->SetTrackTime(at, true);
        return;
    }
    const int layers = showHp();
    if (!HasLayers(layers)) return;
    // A dog on its way in already counts in hasDog, so the house plays the empty clip until the
    // move is over.
    const bool dogAtHome = hasDog && !IsPlayingAnim();
    const std::string clip = Format(dogAtHome ? "click_{0}" : "click_Empty{0}", layers);
    skeleton->Play(clip, false);
    Tween::Sequence()
        .AppendInterval(skeleton->Duration(clip))
        .AppendCallback({this, [this] { PlayIdle(); }})
        .SetId(node);
}

void DogHouse::PlayHitEffect() const {
    const Vec3 at = node->Position();
    // The hit has already been taken off: 4 is a house that had five layers a moment ago.
    switch (showHp()) {
    case 1: FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kParticle1), at + Vec3(0, -0.4f, 0)); break;
    case 2: FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kParticle1), at + Vec3(0, 0.4f, 0)); break;
    case 3: FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kParticle2), at + Vec3(0.4f, 0, 0)); break;
    case 4: FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kParticle2), at + Vec3(-0.4f, 0, 0)); break;
    default: break;
    }
}

void DogHouse::PlayDisappearEffect() const {
    FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kDisappear), node->Position());
}

void DogHouse::PlayDisappearAnim() { StartRoutine(Disappear()); }

void DogHouse::PlayAppearAnim() { StartRoutine(Appear()); }

Routine DogHouse::Disappear() {
    IsPlayingDisappearAnim = true;
    const int layers = showHp();
    std::string clip;
    if (layers <= 0)
        clip = hasDog ? "Disappear" : "Disappear_Empty";
    else if (layers < kMostLayers)
        clip = Format("Disappear{0}", layers);
    if (!clip.empty() && skeleton) {
        skeleton->Play(clip, false);
        const float seconds = skeleton->Duration(clip);
        // A house that falls as its dog runs leaves with the end of the run: the board waits for it.
        ILevelLogic::AddWaitCalmTime(seconds);
        co_await Seconds(seconds);
    }
    // Read again after the wait, because more hits may have landed while the clip ran.
    if (showHp() <= 0) {
        PlayDisappearEffect();
        Destroyed();
    }
    IsPlayingDisappearAnim = false;
    PlayIdle();
}

Routine DogHouse::Appear() {
    IsPlayingAppearAnim = true;
    const int layers = showHp();
    if (HasLayers(layers) && skeleton) {
        skeleton->Play(Format("Appear{0}", layers), false);
        // Forty frames are about 0.67 seconds, whatever the clip's own length. A house with no
        // layers left skips the wait but still clears the flag.
        co_await Seconds(40 * kFrame);
    }
    IsPlayingAppearAnim = false;
    PlayIdle();
}

// ---- The dogs of a new level ----

void DogHouseU::SetDog() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level) return;
    for (const auto& [cell, choice] : level->Board().dogHouseGenTypeDynamicDic) {
        const Ref<ElementSprite> element = ElementU::GetElementSprite(cell);
        const Ref<DogHouse> house = element.As<DogHouse>();
        // A cell without a house is logged and passed over, so the other houses still get their
        // dogs.
        if (!house) {
            DebugEx::LogErrorFormat("DogHouseU.SetDog dogHouseGenTypeDynamicDic 存在无效的狗窝数据:{0} {1}", cell,
                                    element ? element->Describe() : "");
            continue;
        }
        // Set before InitDogState, which picks the idle clip by it. A choice other than Yes leaves
        // the house empty.
        house->SetHasDog(choice == RandomGenType::Yes);
        house->InitDogState(cell);
    }
}

namespace {
void DealDogs() { DogHouseU::SetDog(); }
BOARD_HOOK(HiddenContents, DealDogs);
} // namespace

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE_RUN(Layer::Barrier, Shape::Dog, BarrierElementType::DogHouse1, BarrierElementType::DogHouse5);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 160, .code = int(BarrierElementType::DogHouse1)});
