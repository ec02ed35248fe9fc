/*
 * Puts on the show of the colour balls and lands the side hits on their four neighbours. ShowLine
 * sends a ray and notes the piece by its cell in _lightTile; when the ray arrives, LightTarget
 * makes the piece tremble and notes its lightning in _targetLights. CancelLightForElement undoes
 * both for one cell, and OnDisable clears whatever is left. The super ball and the older ball
 * reuse all this with their own clips, combos and side hits or exit.
 */
#include "game/level/specials/SpecialColor_B.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Lists.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DebugEx.h"
#include "game/core/ElementU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/ColorCombos.h"
#include "game/level/specials/SpecialFx.h"

FIELDS(SpecialColor_B);
FIELDS(SuperSpecialColor_B, FIELD(idleEffects));
FIELDS(SpecialColor);

namespace {

constexpr std::string_view kRayEffect = "Total/ColorBombline1";
constexpr float kRayFlightTime = 0.15f;
constexpr float kRayCountTime = 0.25f;
constexpr float kRayLingerTime = 1;
constexpr float kExportTime = 0.5f;

bool IsOpenToSideHit(Ref<SkySprite> sky) { return sky->IsCanDestroy() && sky->LockCount() <= 0; }

// True only when the sky is marked for single hits and was not yet in the list, and it enters the
// sky as it answers. Callers therefore test IsOpenToSideHit first; otherwise a locked sky would be
// listed as hit without having been hit. Without a list the answer is false.
bool TakesItsOneSideHit(Ref<SkySprite> sky, ElementList* hitSkies) {
    return sky->isSideAtkRemoveDuplicate() && hitSkies && Lists::AddUnique(*hitSkies, sky);
}

void HitSkyFromSide(Ref<SkySprite> sky, int cell) {
    // The lock goes on before the destruction is asked for, and IsOpenToSideHit turns away a sky
    // that holds one.
    sky->AddLock();
    sky->AddLockProtectTime(1);
    MapDestroyU::DestroySky(cell);
}

}

std::vector<int>& SpecialColor_B::MatchTypes() { return ILevelLogic::Instance()->Board().colorBallMatchTypes; }

std::shared_ptr<Combo> SpecialColor_B::ClickComb() { return Combo::Make<Color_BAndJewelCombo>(this); }

bool SpecialColor_B::CanActivateByClick() const { return ILevelLogic::Instance()->GetMaxColor() != -1; }

void SpecialColor_B::OnPreLoad(int count) {
    FxPool::Instance()->SetSpecialSpinePool(SpecialColor_Merge(), count);
    FxPool::Instance()->SetSpecialSpinePool(kRayEffect, count);
}

void SpecialColor_B::OnDisable() {
    SpecialSprite::OnDisable();
    // Lightning that is still lit is destroyed here, not handed back to its pool as in
    // CancelLightForElement. Both maps are emptied so that the next use of the ball does not find
    // cells from this one.
    for (const auto& [cell, light] : _targetLights) Destroy(light);
    _targetLights.clear();
    _lightTile.clear();
    CancelAudio();
}

void SpecialColor_B::MarkAndReturnToPool() {
    // What ends the exit must not reach the ball in its next use.
    exportEnd.Complete();
    StopBackFrontLightAnim();
    SpecialSprite::MarkAndReturnToPool();
}

void SpecialColor_B::ReleaseData() {
    // Here a pending exit is dropped without running its action, whereas MarkAndReturnToPool runs
    // it early.
    exportEnd.Cancel();
    SpecialSprite::ReleaseData();
}

// ---- Appearing ----

void SpecialColor_B::PlayMergeAnim() { Appear("Merge", true); }
void SpecialColor_B::PlayBirthAnim() { Appear("Grant", false); }

void SpecialColor_B::Appear(std::string_view clip, bool merged) {
    // The 2 is the speed of the figure, so the clip runs twice as fast as those of ShowClip, which
    // pass 1.
    PlayAppearance({SpecialColor_Merge(), clip, MergeOrder(), SpineLocalOffset, 2}, 1.133f, merged);
}

Ref<Skeleton> SpecialColor_B::ShowClip(std::string_view clip, int orderAboveSprite, bool loop) {
    // This has to come before the picture is hidden, because ending a running appearance shows the
    // picture again. Nothing here brings the picture back later; that is left to the caller or to
    // recycling.
    StopAppearance();
    ShowSprite(false);
    return ShowFigure(
        {SpecialColor_Merge(), clip, spriteRenderer->SortingOrder() + orderAboveSprite, SpineLocalOffset, 1, loop});
}

void SpecialColor_B::PlayExchangeDoubleColor(float time) {
    // The clip starts at once, while the capture is being built, and the delay only takes it away.
    // The lambda is mutable because DropFigure empties the reference it is given.
    Delay(node, time, Unowned([figure = ShowClip("exchangeDoubleColor", 1, true)]() mutable { DropFigure(figure); }));
}

// ---- Firing ----

void SpecialColor_B::StartBomb() {
    _rotateSpineAnimation = ShowClip("active", 1, true);
    StartLights();
}

void SpecialColor_B::StartLights() {
    // The orders wrap the ball: with the picture at 10, these rays lie at 9, the "active" figure
    // of StartBomb at 11 and the sparks at 12.
    _backLightAnimation = ShowClip("rotateLight", -1, true);
    _frontLightAnimation = ShowClip("rotateLight2", 2, true);
}

void SpecialColor_B::ShowLine(Ref<ElementSprite> tile, bool isSpecial, Callback<> complete) {
    // Only the first ray starts the whirl. The flag stays set for the following ones until
    // CancelAudio clears it.
    if (!std::exchange(_isPlayingWhirlAudio, true))
        _whirlAudioSerialId = AudioMgr::PlaySound("LevelScene/SFX_MagicBallWhirl1", true);
    // The piece is noted at launch, before the ray arrives, so CancelLightForElement can already
    // find it.
    _lightTile[tile->elementIndex] = tile;

    const Vec3 target = tile->node->Position();
    const Vec2 toBall = node->Position() - target;
    // The angle is measured from the y axis, for a ray that points up at 0 degrees. A target
    // straight above gives toBall (0, -1), an atan2 of 180 and an angle of 0; one to the left
    // gives (1, 0), 90 and an angle of 90, a quarter turn.
    const Ref<Node> line =
        SpecialFx::Play(kRayEffect, node->Position(), 180 - glm::degrees(std::atan2(toBall.x, toBall.y)));
    if (const Ref<ColorBombline> ray = line ? line->GetComponent<ColorBombline>() : nullptr)
        ray->ShowLight(tile->MatchColorType(), glm::length(toBall), isSpecial);

    // All three delays count from the launch: the piece lights up at 0.15 seconds, the level is
    // told at 0.25, and the ray goes back to its pool at 0.15 + 1 = 1.15. They are started even
    // when the ray effect is missing, so the hit does not depend on the picture.
    Delay(node, kRayFlightTime, {tile, [this, tile, target, complete] { LightTarget(tile, target, complete); }});
    Delay(kRayFlightTime + kRayLingerTime, {line, [line] { ReturnToPool(line); }});
    Delay(node, kRayCountTime, {ILevelLogic::Instance(), [this] { ILevelLogic::Instance()->ColorShowLine(this); }});
}

void SpecialColor_B::Tremble(Ref<Node> piece) {
    // Both tweens last ten seconds, the scale as 50 loops of 0.2. As 50 is even, the yoyo ends at
    // the scale it started from if nothing kills it earlier.
    Tween::ShakePosition(piece, 10, {.strength = {0.02f, 0.02f, 0}, .fadeOut = false});
    Tween::Scale(piece, 1.1f, 0.2f).SetLoops(50, LoopType::Yoyo);
}

void SpecialColor_B::LightTarget(Ref<ElementSprite> tile, Vec3 position, const Callback<>& complete) {
    // The ball may have gone while the ray was in flight; then the piece is not lit and `complete`
    // does not run.
    if (isDestory) return;
    const int cell = tile->elementIndex;
    tile->SetLight(true, true, kLitValue);
    tile->ColorStopAnim();
    Tremble(tile->node);
    complete();
    const Ref<Node> lightning = SpecialFx::Play("Total/SpecialColorTargetLightning", position);
    // A second ray to the same cell takes the place of the first, whose lightning goes back to the
    // pool. The stored node can be null when the effect is missing, which is why readers of the
    // map test it.
    if (const Ref<Node> earlier = std::exchange(_targetLights[cell], lightning)) ReturnToPool(earlier);
}

void SpecialColor_B::CancelLightForElement(int cell) {
    // Either entry may be absent: while the ray is still on its way, a cell has a piece but no
    // lightning yet.
    if (const Ref<Node> lightning = _targetLights.ValueOr(cell)) ReturnToPool(lightning);
    _targetLights.erase(cell);
    if (const Ref<ElementSprite> tile = _lightTile.ValueOr(cell)) {
        tile->ColorRecoverAnim();
        tile->SetLight(false, true, kLitValue);
    }
    _lightTile.erase(cell);
}

void SpecialColor_B::CancelAudio() {
    // The id is zeroed as it is read, so a second call stops nothing, and an id of 0 or less
    // counts as no sound.
    if (const int whirl = std::exchange(_whirlAudioSerialId, 0); whirl > 0) AudioMgr::StopSoundById(whirl);
    _isPlayingWhirlAudio = false;
}

void SpecialColor_B::PlayLightBomb() {
    static constexpr std::array kFlashes{"Total/SpecialColorTargetRed", "Total/SpecialColorTargetGreen",
                                         "Total/SpecialColorTargetBlue", "Total/SpecialColorTargetYellow",
                                         "Total/SpecialColorTargetPurple"};
    for (const auto& [cell, tile] : _lightTile) {
        if (!tile || !tile->IsFiveColorBaseElement()) continue;
        try {
            // Element type 1 takes entry 0, the red flash, and type 5 takes entry 4, the purple
            // one. Any other index makes at() throw; as the catch sits inside the loop, that costs
            // one piece its flash and the rest still get theirs.
            SpecialFx::Play(kFlashes.at(int(tile->GetFlexElementType()) - 1), tile->node->Position());
        } catch (const std::exception& error) {
            DebugEx::LogErrorFormat("奇怪的报错! Exception:{0}", error.what());
        }
    }
}

void SpecialColor_B::StopBackFrontLightAnim() {
    DropFigure(_rotateSpineAnimation);
    DropFigure(_backLightAnimation);
    DropFigure(_frontLightAnimation);
}

void SpecialColor_B::Export(Callback<> action) {
    // The handle is kept so that recycling can bring the end forward. The figure is dropped before
    // the action runs, so nothing of the exit is left on the ball when the caller takes over.
    exportEnd = Delay(node, kExportTime, Unowned([figure = ShowClip("export", 1, false), action]() mutable {
                          DropFigure(figure);
                          action();
                      }));
}

// ---- Hitting its neighbours ----

void SpecialColor_B::AttackSide(ElementList* removeDuplicateList, ElementList* removeSkySpritesDuplicateList,
                                int matchColorType, RemoveDuplicateType removeDuplicateType) {
    using enum DirectionType;
    if (!IsCanSide()) return;
    for (const DirectionType side : {Left, Right, Up, Down}) {
        const int cell = ElementU::GetIndexByDirection(elementIndex, side);
        if (cell < 0) continue;
        // The direction is set for this one hit and reset right after it, so that a later hit on
        // the cell does not read a stale one.
        MapGridU::SetHitDir(cell, side);
        HitSide(cell, removeDuplicateList, removeSkySpritesDuplicateList, matchColorType, removeDuplicateType);
        MapGridU::SetHitDir(cell, None);
    }
}

void SpecialColor_B::HitSide(int cell, ElementList* hitElements, ElementList* hitSkies, int color,
                             RemoveDuplicateType filter) {
    if (const Ref<SkySprite> sky = SkySpriteU::GetSky(cell)) {
        if (IsOpenToSideHit(sky) && filter != RemoveDuplicateType::None && TakesItsOneSideHit(sky, hitSkies))
            HitSkyFromSide(sky, cell);
        // A sky shields the element below it even when the sky itself could not be hit.
        return;
    }
    const Ref<ElementSprite> element = ElementU::GetElementSprite(cell);
    if (!element) return;
    // The filter picks the rule: ColorAndJewel goes by the element's interface, Config by its own
    // flag, and with other values no element is limited to one hit.
    const bool onlyOnce = filter == RemoveDuplicateType::ColorAndJewel
                              ? element.Is<IOneColorSideHitElement>()
                              : filter == RemoveDuplicateType::Config && element->isSideAtkRemoveDuplicate();
    // An element that lies on two of the neighbouring cells is met twice: the first time AddUnique
    // enters it and it is hit, the second time it is passed over. Without a list it is hit at each
    // meeting.
    if (!onlyOnce || !hitElements || Lists::AddUnique(*hitElements, element)) element->SideAttacked(cell, color);
}

// ---- The super colour ball ----

std::shared_ptr<Combo> SuperSpecialColor_B::ClickComb() { return Combo::Make<SuperColor_BAndJewelCombo>(this); }

void SuperSpecialColor_B::OnEnable() {
    SpecialColor_B::OnEnable();
    // Firing switched these off, so a ball that comes back from the pool needs them on again.
    ShowIdleEffects(true);
}

void SuperSpecialColor_B::OnActiveSpecial(bool IsCreateCarpet) {
    ShowIdleEffects(false);
    SpecialColor_B::OnActiveSpecial(IsCreateCarpet);
}

void SuperSpecialColor_B::ShowIdleEffects(bool show) {
    for (const Ref<Node>& effect : idleEffects) effect->SetActive(show);
}

void SuperSpecialColor_B::AttackSide(ElementList* removeDuplicateList, ElementList* removeSkySpritesDuplicateList,
                                     int matchColorType, int matchColorType2) {
    using enum DirectionType;
    if (!IsCanSide()) return;
    for (const DirectionType side : {Left, Right, Down, Up}) {
        const int cell = ElementU::GetIndexByDirection(elementIndex, side);
        if (cell < 0) continue;
        const Ref<SkySprite> sky = SkySpriteU::GetSky(cell);
        if (!sky)
            DestroySide_(cell, removeDuplicateList, matchColorType, matchColorType2);
        else if (IsOpenToSideHit(sky) && (side != Left || TakesItsOneSideHit(sky, removeSkySpritesDuplicateList)))
            HitSkyFromSide(sky, cell);
    }
}

void SuperSpecialColor_B::DestroySide_(int index, ElementList* removeDuplicateList, int matchColorType,
                                       int matchColorType2) {
    const Ref<ElementSprite> element = ElementU::GetElementSprite(index);
    if (!element) return;
    // The element's own flag alone decides here; there is no filter as in HitSide. Unmarked
    // elements are hit at every meeting.
    if (removeDuplicateList && element->isSideAtkRemoveDuplicate() && !Lists::AddUnique(*removeDuplicateList, element))
        return;
    element->SideAttacked2(index, matchColorType, matchColorType2);
}

// ---- The older colour ball ----

std::vector<int>& SpecialColor::matchTypes() { return ILevelLogic::Instance()->Board().olderColorBallMatchTypes; }

std::shared_ptr<Combo> SpecialColor::ClickComb() { return Combo::Make<ColorAndJewelCombo>(this); }

void SpecialColor::StartBomb() {
    StartLights();
    // StartLights hides picture and halo through ShowClip, so they are shown again only after it.
    ShowSprite(true);
    if (spineAnimation) spineAnimation->Play("active", true);
}

void SpecialColor::CancelLight(bool isSpecial) {
    for (const auto& [cell, tile] : _lightTile) {
        if (!tile) continue;
        tile->ColorRecoverAnim();
        tile->SetLight(false, true, kLitValue);
    }
    _lightTile.clear();
    // For a special the lightning stays on the board and in _targetLights, where OnDisable still
    // finds it.
    if (isSpecial) return;
    for (const auto& [cell, lightning] : _targetLights)
        if (lightning) ReturnToPool(lightning);
    _targetLights.clear();
}

void SpecialColor::PlayExport(Callback<> complete) {
    // Without a figure there is no end to wait for, so the caller goes on at once.
    if (!spineAnimation) return complete();
    spineAnimation->node->SetActive(true);
    // The count at the start is compared at the end of the clip. If the ball has been recycled
    // meanwhile, the numbers differ and the old exit does not complete into its next use.
    const int uses = returnToPoolTimes;
    spineAnimation->Play("export")->completed.Add({this, [this, uses, complete](TrackEntry&) {
                                                       if (returnToPoolTimes == uses) complete();
                                                   }});
}
