// The hammer flies from its button to the cell, strikes once and flies back.
#include "game/level/boosters/Booster.h"
#include "game/level/boosters/BoosterHits.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/core/camera/MainCamera.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/MapBoosterU.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/board/layers/LayerSprites.h"
#include "game/level/difficulty/AbilityScoreMgr.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// The whole use: 0.4 s of flight, 0.867 s from landing to the start of the return and 0.4 s back
// make 1.667 s. A change to one of the times below has to be carried over here.
constexpr float kUseTime = 1.667f;
constexpr float kFlightTime = 0.4f;
constexpr float kStrikeAfterLanding = 0.4f;
constexpr float kReturnAfterLanding = 0.867f;
constexpr float kHammerLockProtection = 10;
constexpr Vec3 kStartOffset{-1.57f, 0.07f, 0};
constexpr int kFlashChild = 1;

// The flash is found by its place among the hammer's children, as the second one. With fewer
// children there is none, and ShowFlash does nothing.
Ref<Node> FlashOf(const Ref<Node>& hammer) {
    return hammer && hammer->ChildCount() > kFlashChild ? hammer->Child(kFlashChild) : Ref<Node>{};
}

void ShowFlash(const Ref<Node>& hammer, bool shown) {
    if (const Ref<Node> flash = FlashOf(hammer)) flash->SetActive(shown);
}

// From the button on the interface to the same place in the board's world.
Vec3 StartPoint(Vec3 buttonPosition) {
    const Ref<Camera> interfaceCamera = UIMgr::Instance()->uiCamera;
    const Vec2 onScreen = interfaceCamera->WorldToScreenPoint(buttonPosition);
    Vec3 world = MainCamera::mainCamera->ScreenToWorldPoint(onScreen);
    // The point on the screen has no depth of its own, so the button's is kept.
    world.z = buttonPosition.z;
    return world + kStartOffset;
}

} // namespace

// Books the hit now, though the hammer strikes only 0.8 s later, so that the piece is already
// spoken for during the flight. Without a piece, the sky of the cell is locked instead.
void HammerBooster::activeBooster(int cell, Vec3 button) {
    ILevelLogic::AddWaitCalmTime(kUseTime);
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    elementIndex = cell;
    elementSprite = level->GetElementSprite(cell, false);
    // Such an element is treated as if the cell were empty, so Strike goes on to the sky, the
    // shield or the ground.
    if (elementSprite.Is<IExitCollect>()) elementSprite = nullptr;
    returnToPoolTimes = 0;
    // Booked as a booster's hit: some obstacles take a direct hit only from a booster.
    MapBoosterU::BoosterHitType = BoosterHitType::Hammer;
    if (elementSprite) {
        // Remembered to tell at the strike whether this object has been recycled since: a pooled
        // object can come back as another piece behind the same reference.
        returnToPoolTimes = elementSprite->returnToPoolTimes;
        elementSprite->PreReduceHp(false);
    } else if (const Ref<SkySprite> sky = SkySpriteU::GetSky(cell)) {
        sky->AddLock();
        sky->AddLockProtectTime(kHammerLockProtection);
    }
    // The hit type is shared by the whole board. Left set, it would mark other hits during the
    // flight as the hammer's.
    MapBoosterU::BoosterHitType = BoosterHitType::None;

    // Kept in the member because Return flies back to the same point.
    buttonPosition = StartPoint(button);
    hammerEffect = TilePool::Instance()->GetBoosterSpritePool(BoosterType::Booster_Hammer)->ApplyObject(true);
    hammerAnimator = hammerEffect->GetComponentInChildren<Skeleton>();
    ShowFlash(hammerEffect, false);
    hammerEffect->SetPosition(buttonPosition);
    hammerEffect->SetLocalScale(1);
    if (hammerAnimator) hammerAnimator->Play("idle");
    const auto self = std::static_pointer_cast<HammerBooster>(shared_from_this());
    Tween::Move(hammerEffect, level->getTilePosition(cell), kFlightTime)
        .SetEase(Ease::OutSine)
        .OnComplete({self, [self] { self->Land(); }});
    AbilityScoreMgr::UseInLevelItem();
}

// Both delays count from the landing, so the strike comes at 0.4 s and the return 0.467 s after
// it. They are tied to the hammer's node and hold the booster alive.
void HammerBooster::Land() {
    if (hammerAnimator) hammerAnimator->Play("active");
    const auto self = std::static_pointer_cast<HammerBooster>(shared_from_this());
    Delay(hammerEffect, kStrikeAfterLanding, {self, [self] { self->Strike(); }});
    Delay(hammerEffect, kReturnAfterLanding, {self, [self] { self->Return(); }});
}

void HammerBooster::Strike() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level) return;
    AudioMgr::PlaySound("LevelScene/SFX_HammerUse");
    MainCamera::Shake1_D3();
    ShowFlash(hammerEffect, true);
    ILevelLogic::isNeedCheckMatch = true;
    BoosterHits::HoldRefill(elementIndex, Time::Now() + 1.0f / 60);
    bool carpet = BoosterHits::HasCarpetGoal();

    MapBoosterU::BoosterHitType = BoosterHitType::Hammer;
    Ref<ElementSprite> target;
    if (elementSprite && elementSprite->returnToPoolTimes == returnToPoolTimes) {
        target = elementSprite;
    } else if (elementSprite) {
        // Something else took the booked piece meanwhile: the hammer strikes whatever stands there now.
        target = level->GetElementSprite(elementIndex, false);
        // This piece was not booked at the start, so it has to be booked now. If it refuses, it
        // takes no hit.
        if (target && !target->PreReduceHp(false)) target = nullptr;
    }
    if (target) {
        if (const Ref<FiveColorSprite> piece = BoosterHits::UnneededPiece(target))
            piece->MatchDestroyedParticle(0, false);
        level->ExplodeElementSprite2(elementIndex, true, target, carpet, 0, true, true, false);
    } else if (!elementSprite) {
        BoosterHits::HitWithoutElement(elementIndex, BoosterHits::Rule::Hammer, carpet);
    }
    MapBoosterU::BoosterHitType = BoosterHitType::None;
    // The neighbours are told after the hit, with the hit type already back at None; the subtype
    // alone names the hammer.
    BoosterHits::TellNeighbours(elementIndex, ElementEffectSubType::Booster_Hammer);
}

void HammerBooster::Return() {
    ShowFlash(hammerEffect, false);
    if (hammerAnimator) hammerAnimator->Play("disappear");
    // The callback gets its own reference to the node and none to the booster, which may be gone
    // before the hammer is back at its button.
    const Ref<Node> hammer = hammerEffect;
    Tween::Move(hammer, buttonPosition, kFlightTime).SetEase(Ease::InQuad).OnComplete(Unowned([hammer] {
        if (hammer) Destroy(hammer);
    }));
}
