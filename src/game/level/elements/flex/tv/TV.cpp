/*
 * Runs a television from its set-up to its return to the pool. Init takes hit points and colour
 * programme from the level's record of the cell, or falls back on defaults. Attacked lowers the
 * shown count and moves curColor on at once, while PlayChangeAnim lets the screen and the number
 * catch up through two delayed calls; code that replaces or abandons a change must settle or
 * cancel them. Sorting order is shared state too: raises by light, hit or click have to be undone
 * before pooling.
 */
#include "game/level/elements/flex/tv/TV.h"

#include "engine/animation/Animator.h"
#include "engine/core/Lists.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "game/core/DebugEx.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerSprites.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/ObjectConfigs.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(TV, FIELD(colorArr1), FIELD(colorArr2), FIELD(colorArr3), REQUIRED(fromImg1), REQUIRED(fromImg2),
       REQUIRED(toImg1), REQUIRED(toImg2), REQUIRED(tv_Light), REQUIRED(window), REQUIRED(playImg), REQUIRED(hpTex));

namespace {
constexpr int kColors = 5;
constexpr float kShowHpAfter = 0.35f;
constexpr float kSettleAfter = 1.05f;
constexpr const char* kBreakEffects[] = {"TV/TVRedParticle", "TV/TVGreenParticle", "TV/TVBlueParticle",
                                         "TV/TVYellowParticle", "TV/TVPinkParticle"};

bool IsColor(int color) { return color >= 1 && color <= kColors; }

// Reads one base 6 digit, counted from the lowest. Control 51 is 3 + 2 * 6 + 1 * 36, so indexes 0,
// 1 and 2 give 3, 2 and 1, and later ones give 0, which means no colour set. Ten such digits still
// fit in a 32-bit int.
int Digit(int control, int index) {
    for (int step = 0; step < index; ++step) control /= 6;
    return control % 6;
}
} // namespace

int TV::MatchColorType() const {
    // The coloured types must stay consecutive from TV_Red on: they map to 1 to 5, and a result
    // outside that range means the colour is the one on the screen.
    const int fixed = int(flexType) - int(FlexElementType::TV_Red) + 1;
    return IsColor(fixed) ? fixed : curColor;
}

void TV::OnEnable() {
    FlexSprite::OnEnable();
    // A reused set that was pooled while lit still carries the extra order from SetLight, so it is
    // taken back before the flag is cleared.
    if (lighting) AddOrder(-1);
    lighting = false;
    tv_Light->node->SetActive(false);
    // Cleared on enabling, so a birth colour has to be set after that and before Init, which reads
    // it.
    birthColor = 0;
    hpTex->node->SetActive(false);
    playImg->node->SetActive(false);
}

void TV::OnPreLoad(int count) {
    FlexSprite::OnPreLoad(count);
    const int fixed = int(flexType) - int(FlexElementType::TV_Red) + 1;
    // A set of fixed colour can only burst in that colour and needs one pool; the others may end
    // on any of the five.
    for (int color = 1; color <= kColors; ++color)
        if (!IsColor(fixed) || fixed == color) FxPool::Instance()->SetFlexParticlePool(kBreakEffects[color - 1], count);
}

void TV::Init(int elementIndex) {
    FlexSprite::Init(elementIndex);
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const std::shared_ptr<TVConfig> config =
        level && level->levelConfig ? level->levelConfig->GetTVConfig(elementIndex) : nullptr;
    if (config) {
        colorType = config->colorType;
        configControl = config->controledColor;
        configHp = config->HP;
    } else {
        configHp = TVConfig::kDefaultHp;
        configControl = 0;
        colorType = 0;
        if (IsBetween(flexType, FlexElementType::TV_Red, FlexElementType::TV_Pink))
            colorType = int(flexType) - int(FlexElementType::TV_Red) + 1;
        else if (flexType != FlexElementType::TV)
            DebugEx::LogErrorFormat("电视机配置类型错误 flexType：{0}", flexType);
    }
    StoreShowHp(configHp);
    StoreHp(configHp);
    // The first source that has a colour wins: the fixed colour, the programme's lowest digit, the
    // birth colour, then a random one. Control 51 starts at 51 % 6 = 3; control 12 has a lowest
    // digit of 0 and falls through to the birth colour.
    int color = 0;
    if (colorType >= 1)
        color = colorType;
    else if (configControl >= 1 && configControl % 6 != 0)
        color = configControl % 6;
    else if (birthColor >= 1)
        color = birthColor;
    else
        color = RandomNextColor(false);
    curColor = color;
    ShowScreens(color, color);
    ShowHp();
    hpTex->node->SetActive(true);
    playImg->node->SetActive(false);
}

int TV::RandomNextColor(bool removeCurColor) const {
    std::vector<int> candidates;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (level && level->levelConfig)
        for (const auto& [color, weight] : level->levelConfig->colorWeightDic)
            if (weight != 0 && IsColor(color) && !(removeCurColor && color == curColor)) candidates.push_back(color);
    if (!candidates.empty()) return candidates[Random::Range(0, int(candidates.size()))];
    // A level that drops no other colour: keep this one, or take any of the five at the start.
    return IsColor(curColor) ? curColor : Random::Range(1, kColors + 1);
}

int TV::ColorAfterHits(int hits) const {
    // Index 0 is the starting colour, so the first hit reads index 1. With control 51 the colours
    // run 3, 2, 1; the third hit finds digit 0 and draws at random, as does any hit from the tenth
    // on.
    if (hits < kProgramDigits && configControl >= 1)
        if (const int digit = Digit(configControl, hits); digit != 0) return digit;
    return RandomNextColor(true);
}

void TV::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    ShowHp();
}

void TV::SetControl(int color, bool hasConfig, int hp, int control) {
    curColor = color;
    // Without a kept configuration the values from Init stand. Hit points and programme belong
    // together, because hits taken are counted as configHp less the shown count: 5 at the start
    // and 3 left means digit 2 comes next to be shown.
    if (hasConfig) {
        configHp = hp;
        configControl = control;
    }
    ShowScreens(color, color);
}

void TV::DestroyGroundAndAppend(int attackedElementIndex, bool isSpecial) {
    // A negative index stands for the set's own cell.
    const int cell = attackedElementIndex < 0 ? elementIndex : attackedElementIndex;
    MapDestroyU::DestroyGroundElement(cell, isSpecial);
    MapDestroyU::DestroyAppend(cell);
}

void TV::Attacked(int atkedElementIndex, bool isSpecial, float, bool attackGroundAndAppend, bool) {
    // A spent set stops here, before the ground is touched or the count can drop below 0.
    if (showHp() < 1) return DebugEx::LogError("电视机血量已清空");
    if (attackGroundAndAppend) DestroyGroundAndAppend(atkedElementIndex, isSpecial);
    AddAndReduceOrder_OnAtk(0.5f);
    StoreShowHp(showHp() - 1);
    if (showHp() > 0) {
        const int oldColor = curColor;
        // Matching sees the new colour from this moment, although the screen is still changing.
        // The count has already been lowered: from 3 to 2 makes one hit taken.
        if (colorType < 1) curColor = ColorAfterHits(configHp - showHp());
        return PlayChangeAnim(oldColor, curColor, showHp());
    }
    Destroyed();
    Collected();
    SendRescueEnergy();
}

void TV::PlayChangeAnim(int fromColor, int toColor, int hpLeft) {
    // The previous change is wound up first; otherwise its late calls could put an older colour
    // over this one.
    FinishChange();
    ShowScreens(fromColor, toColor);
    tv_Light->SetSprite(colorArr3.at(toColor - 1));
    animator->Play("ColorBallClip", 0, 0);
    SetAnimating(true);
    delayCall1 = Delay(node, kShowHpAfter, {this, [this, hpLeft] {
                                                hpTex->node->SetActive(hpLeft > 0);
                                                playImg->node->SetActive(hpLeft <= 0);
                                                AudioMgr::PlaySound("LevelScene/TV_Change");
                                                ShowHp();
                                            }});
    // Both delays run from the same start, so the screen settles 0.7 seconds after the number
    // changes. A match check is then requested, since the new colour may complete a group without
    // any piece having moved.
    delayCall2 = Delay(node, kSettleAfter, {this, [this, toColor] {
                                                ShowScreens(toColor, toColor);
                                                ILevelLogic::Instance()->isNeedCheckMatch = true;
                                            }});
}

void TV::FinishChange() {
    delayCall1.Complete();
    delayCall2.Complete();
    // Dropping the handles keeps a later call from completing the same change twice.
    delayCall1 = delayCall2 = nullptr;
}

void TV::ShowScreens(int fromColor, int toColor) {
    // Colours count from 1 and the picture lists from 0. A colour outside 1 to 5 leaves the
    // present pictures alone.
    if (!IsColor(fromColor) || !IsColor(toColor)) return;
    fromImg1->SetSprite(colorArr1.at(fromColor - 1));
    fromImg2->SetSprite(colorArr2.at(fromColor - 1));
    toImg1->SetSprite(colorArr1.at(toColor - 1));
    toImg2->SetSprite(colorArr2.at(toColor - 1));
    tv_Light->SetSprite(colorArr3.at(toColor - 1));
}

void TV::ShowHp() { hpTex->SetText(NumberU::GetHumenReadStr(std::max(showHp(), 0))); }

// Passes a hit to the four straight neighbours with the set's own colour; the colour handed in is
// ignored.
void TV::AttackSide(ElementList* removeDuplicateList, ElementList* removeSkySpritesDuplicateList, int,
                    RemoveDuplicateType removeDuplicateType) {
    if (!IsCanSide()) return;
    const MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    if (!grid) return;
    for (const DirectionType side :
         {DirectionType::Left, DirectionType::Right, DirectionType::Up, DirectionType::Down}) {
        const MapGrid* neighbor = grid->Neighbor(side);
        if (!neighbor) continue;
        // A sky piece shields what lies under it: whether or not it takes the hit, the element
        // below is not reached.
        if (const Ref<SkySprite> sky = neighbor->skySprite) {
            if (!sky->IsCanDestroy() || sky->LockCount() > 0) continue;
            if (removeDuplicateType != RemoveDuplicateType::None && removeSkySpritesDuplicateList &&
                sky->isSideAtkRemoveDuplicate()) {
                if (Lists::Contains(*removeSkySpritesDuplicateList, Ref<ElementSprite>(sky))) continue;
                // The piece is listed before the side-hit test below, so one that refuses side
                // hits is still remembered and skipped next time.
                removeSkySpritesDuplicateList->push_back(sky);
            }
            if (sky->LockCount() > 0 || !sky->IsCanBeSide()) continue;
            // The lock comes before the hit, so a neighbour reached again meanwhile is turned away
            // by the lock tests above.
            sky->AddLock();
            sky->AddLockProtectTime(1);
            sky->Attacked();
            continue;
        }
        const Ref<ElementSprite> element = neighbor->elementSprite;
        if (!element || element->LockCount() > 0) continue;
        // One element can lie beside several attacking cells. Under ColorAndJewel only the
        // shooting target box is held to one hit per list; under Config the element's own flag
        // decides; otherwise repeated hits go through.
        const bool deduplicate =
            removeDuplicateType == RemoveDuplicateType::ColorAndJewel
                ? element.Is<LargeSprite>() &&
                      element.As<LargeSprite>()->largeType == LargeElementType::ShootingTargetBox
                : removeDuplicateType == RemoveDuplicateType::Config && element->isSideAtkRemoveDuplicate();
        if (deduplicate && removeDuplicateList) {
            if (Lists::Contains(*removeDuplicateList, element)) continue;
            removeDuplicateList->push_back(element);
        }
        element->SideAttacked(neighbor->elementIndex, MatchColorType());
    }
}

void TV::Collected() {
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    // A set that is not among the level's goals is not counted.
    if (goalIndex == -1) return;
    // The count rises before the notice goes out, so a display that reads it on the notice finds
    // the new number.
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget", goalIndex, false);
}

void TV::Destroyed() {
    // Colour and place are copied before the base destroys the piece, so the burst does not depend
    // on what the base leaves behind.
    const int color = curColor;
    const Vec3 position = node->Position();
    FlexSprite::Destroyed();
    if (!IsColor(color)) return;
    FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(kBreakEffects[color - 1]), position);
    AudioMgr::PlaySound("LevelScene/TV_Break");
}

void TV::MarkAndReturnToPool() {
    // Cancelled, not completed as in FinishChange: a pooled set must not change its screen or ask
    // for a match check.
    delayCall1.Cancel();
    delayCall2.Cancel();
    PlayAnimation("Idle");
    FlexSprite::MarkAndReturnToPool();
    // A remainder here means some raise was not matched by an equal lowering, and the next use
    // would start at the wrong depth.
    if (orderChanged != 0) DebugEx::LogErrorFormat("TV:{0} 回收时层级错误!", elementIndex);
}

void TV::OnClick() {
    AudioMgr::PlaySound("LevelScene/TV_Click");
    FinishChange();
    PlayAnimation("CommonShakeClip_1");
    AddAndReduceOrder_OnClick(0.5f);
}

void TV::AddOrder(int order) {
    FlexSprite::AddOrder(order);
    // The cabinet may be the sprite that the base has raised already: twice, it would cover the screen and the count.
    for (const Ref<SpriteRenderer>& renderer : {fromImg1, fromImg2, toImg1, toImg2, window, playImg})
        if (renderer && renderer != spriteRenderer) renderer->SetSortingOrder(renderer->SortingOrder() + order);
    if (hpTex) hpTex->SetSortingOrder(hpTex->SortingOrder() + order);
}

void TV::SetLight(bool light, bool isColor, float value) {
    // A value within 0.00001 of 1 counts as unlit, even when light is true.
    const bool on = light && std::abs(value - 1) > 1e-5f;
    // The order moves only when the state flips. Two calls in a row with light on raise it once,
    // and one call with it off brings it back.
    if (on != lighting) AddOrder(on ? 1 : -1);
    lighting = on;
    tv_Light->node->SetActive(isColor && on);
}

void TV::SaveCacheState(CacheData::ElementRecord& record) const {
    // A set of one fixed colour keeps only its hits: its colour is its code's, the rest the level's record of it.
    if (IsBetween(flexType, FlexElementType::TV_Red, FlexElementType::TV_Pink)) return;
    auto* tv = LevelCacheFormat::KeptState<CacheData::ElementData_TV>(record);
    if (!tv) return;
    tv->curColor = curColor;
    // The programme and the starting hit points are the TV's own, from the cell it was made on: it may have fallen far
    // from there, onto a cell with another programme or with none, which the resume would read instead.
    tv->hasConfig = true;
    tv->configHp = configHp;
    tv->configControl = configControl;
}

void TV::RestoreCacheState(const CacheData::ElementRecord& record) {
    // The base restores its share first, then the colour and programme replace those that Init
    // took from the present cell. A record of another kind fails the cast and leaves them as Init
    // set them.
    FlexSprite::RestoreCacheState(record);
    if (const auto* tv = dynamic_cast<const CacheData::ElementData_TV*>(&record))
        SetControl(tv->curColor, tv->hasConfig, tv->configHp, tv->configControl);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE_RUN(Layer::Flex, Shape::Hp, FlexElementType::TV_Red, FlexElementType::TV_Pink);
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::TV, FlexElementType::TV);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 170, .code = int(FlexElementType::TV)});
