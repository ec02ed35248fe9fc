/*
 * Drives a can through two hit points: the first goes when it is painted, the second when it
 * breaks. A side hit is admitted by SideAttacked2 or SideAttacked on the real hit points,
 * OnPreSideRealAttackedElement then stores the paint, and Attacked lowers the shown count and
 * plays the painting or the break. Methods that decide on the real count first bring it back in
 * step with the shown count and the booked hits, except where the paint is stored. The colour
 * number indexes the pictures, the clips and the particles alike.
 */
#include "game/level/elements/barrier/paint_can/PaintCan.h"

#include "engine/animation/Skeleton.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Delay.h"
#include "game/core/DebugEx.h"
#include "game/core/ObserverMgr.h"
#include "game/core/RandomU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapBoosterU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(PaintCan, REQUIRED(spineAnim).Clips("HitRed", "HitGreen", "HitBlue", "HitYellow", "HitPink"), FIELD(colorArr));

namespace {
constexpr int kColors = 5;
// Slot 0 is the empty can and slots 1 to 5 are the colours, in the same order as kPaintClips and
// colorArr. A new colour has to go into all three and raise kColors.
constexpr std::array<std::string_view, kColors + 1> kBrokenParticles{
    "PaintCan/EmptyBrokenParticle", "PaintCan/RedBrokenParticle",    "PaintCan/GreenBrokenParticle",
    "PaintCan/BlueBrokenParticle",  "PaintCan/YellowBrokenParticle", "PaintCan/PinkBrokenParticle"};
constexpr std::array<std::string_view, kColors + 1> kPaintClips{"",        "HitRed",    "HitGreen",
                                                                "HitBlue", "HitYellow", "HitPink"};

bool IsPaint(int value) { return value >= 1 && value <= kColors; }
} // namespace

// A can comes back from the pool with its last paint, so the colour, the goal index and the
// picture are reset, and the skeleton stays hidden until a painting plays.
void PaintCan::OnEnable() {
    BarrierSprite::OnEnable();
    color = 0;
    collectIndex = -1;
    if (spriteRenderer) {
        spriteRenderer->SetSprite(colorArr.at(0));
        spriteRenderer->node->SetActive(true);
    }
    spineAnim->node->SetActive(false);
}

void PaintCan::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    for (std::string_view particle : kBrokenParticles) FxPool::Instance()->SetBarrierParticlePool(particle, count);
}

void PaintCan::SetHp(int showHp) {
    StoreShowHp(showHp);
    StoreHp(showHp);
}

// The file keeps only the colour: a painted can has one hit point left, an empty one two.
void PaintCan::SaveCacheState(CacheData::ElementRecord& record) const {
    // A mismatch is only logged, and the colour still decides what is kept: a can of colour 3 with
    // two hit points is saved as 3 and comes back with one.
    if (color == 0 && showHp() < 2)
        DebugEx::LogErrorFormat("错误修复：染色瓶血量{0}<2后发现没有被染色", showHp());
    else if (color != 0 && showHp() > 1)
        DebugEx::LogErrorFormat("错误修复：染色瓶发现被染色后血量{0}>1", showHp());
    if (auto* can = LevelCacheFormat::KeptState<CacheData::ElementData_PaintCan>(record)) can->paintColor = color;
}

void PaintCan::RestoreCacheState(const CacheData::ElementRecord& record) {
    const auto* can = dynamic_cast<const CacheData::ElementData_PaintCan*>(&record);
    const int paint = can ? can->paintColor : 0;
    // The hit points follow from the colour: paint 3 gives one, paint 0 gives two. A record of
    // another type counts as paint 0. An empty can skips SetPaintColor, which would log an error
    // for 0, and relies on the reset in OnEnable.
    SetHp(paint > 0 ? 1 : 2);
    if (paint > 0) SetPaintColor(paint);
}

void PaintCan::SetPaintColor(int paintColor) { SetColor(paintColor); }

// A value outside 1 to 5 is logged and shows the empty picture, yet it stays in color. That is why
// PlayRenderColor and PlayBrokenParticle test IsPaint again before they index their tables.
void PaintCan::SetColor(int matchColorType) {
    color = matchColorType;
    if (!IsPaint(matchColorType)) DebugEx::LogError("错误：存在无色旁消");
    if (spriteRenderer) spriteRenderer->SetSprite(colorArr.at(IsPaint(matchColorType) ? matchColorType : 0));
}

// A booked hit lowers the real count before it lowers the shown one, so the real count should not
// be below the shown one less the locks. With 2 shown, one lock and a real 0, the result is 1. It
// only ever raises the count: a real 2 in the same case stays 2.
int PaintCan::FixedHp() const {
    const int booked = showHp() - LockCount();
    return openfix && Hp() < booked ? booked : Hp();
}

void PaintCan::TryFixHp() {
    const int fixed = FixedHp();
    if (fixed == Hp()) return;
    DebugEx::LogErrorFormat("修复 染色瓶：Hp:{0} showHp:{1} LockCount:{2} 修复后Hp:{3}", Hp(), showHp(), LockCount(),
                            fixed);
    StoreHp(fixed);
}

bool PaintCan::IsBoosterHit() const { return MapBoosterU::BoosterHitType != BoosterHitType::None; }

// A direct hit on a can with both hit points needs a booster. Side hits, and hits on a can with
// one point left, follow the base rule alone. FixedHp is read because a const method cannot store
// the repair.
bool PaintCan::IsCanbePreAttackState(bool isSide) const {
    if (isSide || FixedHp() < 2) return BarrierSprite::IsCanbePreAttackState(isSide);
    return IsBoosterHit() && BarrierSprite::IsCanbePreAttackState(isSide);
}

void PaintCan::SideAttacked2(int atkedElementIndex, int matchColorType, int matchColorType2) {
    TryFixHp();
    if (Hp() <= 0) return;
    if (Hp() == 1) {
        // Either of the two match colours may empty a painted can. A can whose painting is booked
        // but has not landed also has one real hit point, with colour 0, so matches of colours 1
        // to 5 are turned away until the paint is on.
        if (matchColorType != color && matchColorType2 != color) return;
        // Passes the can's own colour, since the matching one may be the second: for a can of
        // colour 2 hit by 1 and 2, passing 1 would fail the test in SideAttacked.
        return SideAttacked(atkedElementIndex, color);
    }
    SideAttacked(atkedElementIndex, matchColorType);
}

void PaintCan::SideAttacked(int atkedElementIndex, int matchColorType) {
    TryFixHp();
    if (Hp() > 1 || (Hp() == 1 && matchColorType == color))
        BarrierSprite::SideAttacked(atkedElementIndex, matchColorType);
}

// Must run before Attacked, which turns away a can that still has two shown hit points and no
// colour. A painting hit has left one real hit point, so the colour is stored; a breaking hit has
// left none, and the paint stays as it was.
void PaintCan::OnPreSideRealAttackedElement(int atkedElementIndex, int matchColorType) {
    BarrierSprite::OnPreSideRealAttackedElement(atkedElementIndex, matchColorType);
    // No repair here: the side hit has already released its lock, so the hit point that it booked is the only
    // thing that tells a can about to be painted from one about to break.
    if (Hp() == 1) SetColor(matchColorType);
}

void PaintCan::Attacked(int, bool isSpecial, float delay, bool, bool) {
    if (RefusesSpentHit()) return;
    const bool boosterSpecial = isSpecial && IsBoosterHit();
    // A side hit gets past this because its colour is already stored. A special hit without a
    // booster does not.
    if (showHp() >= 2 && color == 0 && !boosterSpecial) return;

    AddAndReduceOrder_OnAtk(1.5f);
    StoreShowHp(showHp() - 1);
    if (showHp() > 0) {
        // A booster brings no match colour, so one is drawn here, before PlayRenderColor chooses
        // its clip by it.
        if (color == 0 && boosterSpecial) SetRandomColor();
        AudioMgr::PlaySound("LevelScene/Dyeing_Bottle_Animation");
        PlayRenderColor();
    } else {
        // Settled before this can is counted, and carried through the delay for BreakAfterHit.
        const bool goalNeedsIt = CollectTargetU::isNeedCollect(collectType);
        LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
        if (delay > 0)
            Delay(node, delay, {this, [this, goalNeedsIt] { BreakAfterHit(goalNeedsIt); }});
        else
            BreakAfterHit(goalNeedsIt);
        SendRescueEnergy();
    }
    PlayBeAttackedSound();
}

// Attacked has already raised the goal count, so only the panel is told here. An unpainted can
// gives no particles on this path.
void PaintCan::BreakAfterHit(bool goalNeedsIt) {
    Destroyed();
    AudioMgr::PlaySound("LevelScene/Dyeing_Bottle_Empties_Break");
    PlayBrokenParticle(false);
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    if (!goalNeedsIt || goalIndex == -1) return;
    collectIndex = goalIndex;
    Collected();
}

void PaintCan::Breaked(int) {
    // Keeps out a can whose last hit is waiting out its delay: Attacked has counted that one
    // already. Any other can breaks whatever its hit points, and is counted here because this path
    // bypasses Attacked.
    if (showHp() < 1) return;
    Destroyed();
    AudioMgr::PlaySound("LevelScene/Dyeing_Bottle_Empties_Break");
    PlayBrokenParticle(true);
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    if (!CollectTargetU::isNeedCollect(collectType) || goalIndex == -1) return;
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    collectIndex = goalIndex;
    Collected();
}

void PaintCan::Collected() { ObserverMgr::notifyObserver("LevelUI_RefreshTarget", collectIndex, false); }

// A weight only decides whether a colour is listed, and each is listed once: weights of 10, 0 and
// 5 for colours 1, 2 and 4 leave 1 and 4 to draw from. With nothing listed the can keeps the empty
// picture.
void PaintCan::SetRandomColor() {
    std::vector<int> colors;
    for (const auto& [code, share] : ILevelLogic::Instance()->Board().baseColorWeightsDynamicDic)
        if (share != 0) colors.push_back(code);
    if (colors.empty()) return SetColor(0);
    SetColor(colors.at(RandomU::randomIntOpen(int(colors.size()))));
}

void PaintCan::PlayRenderColor() {
    if (spriteRenderer) spriteRenderer->node->SetActive(false);
    spineAnim->node->SetActive(true);
    const std::string_view clip = IsPaint(color) ? kPaintClips.at(color) : "";
    // The can may go back to the pool and be used again before the clip ends. The count taken here
    // lets the callback see that and leave the new use's picture alone.
    const int uses = returnToPoolTimes;
    const TrackEntryPtr entry = spineAnim->Play(clip, false, 0);
    if (!entry) return;
    entry->completed.Add({this, [this, uses](TrackEntry&) {
                              if (returnToPoolTimes != uses) return;
                              if (spriteRenderer) spriteRenderer->node->SetActive(true);
                              spineAnim->node->SetActive(false);
                          }});
}

void PaintCan::PlayBrokenParticle(bool evenWhenEmpty) {
    if (!IsPaint(color) && !evenWhenEmpty) return;
    FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kBrokenParticles.at(IsPaint(color) ? color : 0)),
                   CellPosition());
}

bool PaintCan::IsShieldedFromPlanes(PropellerAim aim) const {
    return FixedHp() > 1 && !CoverSpriteU::IsActiveCover(elementIndex, aim) &&
           !SurroundSpriteU::IsActiveSurround(elementIndex, aim);
}

// Stores the repaired count before the can is weighed, while the const IgnoreAddWidget only reads
// it through IsShieldedFromPlanes.
int PaintCan::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    TryFixHp();
    if (IsShieldedFromPlanes(aim)) return -1;
    return BarrierSprite::GetPlaneTargetWeight(targetIndex, aim);
}

bool PaintCan::IgnoreAddWidget(PropellerAim aim) const {
    return IsShieldedFromPlanes(aim) || BarrierSprite::IgnoreAddWidget(aim);
}

void PaintCan::OnClick() {
    BarrierSprite::OnClick();
    AudioMgr::PlaySound("LevelScene/Dyeing_Bottle_Empties_Click");
}

void PaintCan::PlayBeAttackedSound() { AudioMgr::PlaySound("LevelScene/Dyeing_Bottle_Hit"); }

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::PaintCan, BarrierElementType::PaintCan);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 140, .code = int(BarrierElementType::PaintCan)});
