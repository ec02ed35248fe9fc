/*
 * Runs the swap of two colour balls, from the shading of the board to its last blast. Begin blocks
 * input, claims and hides both balls and starts the effect; the end of its clip leads to
 * OnComplete, which calls the virtual LastBlast and only then dismisses the balls. The super combo
 * takes the same path but adds an earlier blast on a timer. Ball A gives each blast its cell and
 * position, so it must stay until the last one.
 */
#include "game/level/specials/TwoColorCombos.h"

#include "engine/animation/Skeleton.h"
#include "game/core/ElementU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/MapBombU.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/SpecialFx.h"

namespace {

constexpr std::string_view kSuperBlastSound = "LevelScene/Super_DoubleMagicBallActivation";
constexpr float kFirstBlastTime = 46.0f / 60;
// Counted from the start, like kFirstBlastTime: 1.367 - 0.767 leaves 0.6 s after the first blast.
constexpr float kSuperDropHold = 1.367f;

void ShadeBoardAfter(Ref<Node> owner, float seconds, bool dark) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    Delay(owner, seconds, {level, [level, dark] { level->ShowSpecialBlackMask(dark); }});
}

}

void TwoColor_BCombo::PlayExchangeSoundByType_B() { AudioMgr::PlaySound("LevelScene/SFX_DoubleMagicBallAccumulate"); }

void TwoColor_BCombo::ExchangeSpecial(Piece curSelectElement, Piece element1, Piece element2, int, int tileIndex2,
                                      Callback<> callback) {
    ShadeBoardAfter(curSelectElement->node, 0.5f, true);
    ExchangeSpecialDoubleColor_B(curSelectElement, element1, element2, tileIndex2, std::move(callback));
}

void TwoColor_BCombo::ActiveSpecial(bool IsCreateCarpet_, int toIndex) {
    Begin(IsCreateCarpet_, toIndex, 1, "Total/SpecialTwoColorAnimation");
}

// ColorActive is told the number of blasts up front; OnComplete answers it with one ColorEnd,
// however many there were.
void TwoColor_BCombo::Begin(bool IsCreateCarpet_, int toIndex, int blasts, std::string_view effectName) {
    BlockInput();
    ILevelLogic::Instance()->ColorActive(elementSpriteA, blasts);
    CountCombinedSpecials();
    Combo::ActiveSpecial(IsCreateCarpet_, toIndex);
    ClaimBoth(kBallLockTime);
    HideBoth();

    effect = SpecialFx::Play(effectName, elementSpriteA->node->Position());
    // Without an effect no clip can end, so the combo completes here; otherwise ColorEnd and
    // EndCombo would not be reached.
    if (!effect) return OnComplete();
    const Ref<Skeleton> figure = effect->GetComponent<Skeleton>();
    figure->Reinitialize();
    figure->Play("active")->completed.Add({shared_from_this(), [this] { OnComplete(); }});
    figure->Advance(0);
}

void TwoColor_BCombo::OnComplete() {
    if (!IsLevelRunning()) return;
    ILevelLogic::Instance()->ColorEnd(elementSpriteA);
    if (effect) ReturnToPool(effect);
    // Has to come before DismissBoth, because Blast still reads the cell and position of ball A.
    LastBlast();
    DismissBoth();
    EndCombo();
}

void TwoColor_BCombo::LastBlast() {
    BrightenSoon();
    Blast("LevelScene/SFX_DoubleMagicBallActivation");
}

void TwoColor_BCombo::Blast(std::string_view sound) const {
    AudioMgr::PlaySound(sound);
    MapBombU::BombAll(elementSpriteA->Col(), elementSpriteA->Row(), elementSpriteA->node->Position(), elementSpriteA,
                      isCreateCarpet, true);
}

void TwoColor_BCombo::BrightenSoon() const { ShadeBoardAfter(elementSpriteA->node, 0.3f, false); }

void TwoSuperColor_BCombo::PlayExchangeSoundByType_B() {
    AudioMgr::PlaySound("LevelScene/Super_DoubleMagicBallAccumulate");
}

void TwoSuperColor_BCombo::ActiveSpecial(bool IsCreateCarpet_, int toIndex) {
    Begin(IsCreateCarpet_, toIndex, 2, "Total/SuperSpecialTwoColorAnimation");
    for (int cell = 0; cell < ElementU::MapGridCount; ++cell) MapGridU::SetDropTime(cell, Time::Now() + kSuperDropHold);
    // The clip must last longer than this delay, or the last blast would overtake the first.
    if (effect) Delay(effect, kFirstBlastTime, Keeping([this] { FirstBlast(); }));
}

void TwoSuperColor_BCombo::FirstBlast() const {
    if (!IsLevelRunning()) return;
    MapDestroyU::DestroyGroundElement(elementSpriteA->elementIndex, true);
    MapDestroyU::DestroyGroundElement(elementSpriteB->elementIndex, true);
    Blast(kSuperBlastSound);
    BrightenSoon();
}

// FirstBlast has already asked for the board to be lit again, so only the blast is left.
void TwoSuperColor_BCombo::LastBlast() { Blast(kSuperBlastSound); }
