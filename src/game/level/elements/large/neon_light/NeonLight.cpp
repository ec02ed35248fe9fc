/*
 * Runs a sign whose tubes break one by one and which can only be hit from the side by a match of
 * its present colour. Init builds the colour cycle from the config, draws the tubes and enters the
 * sign in the board's neonLightDic, through which a hook after each move advances the colour. The
 * value of curLightIndex is the first tube still lit; hits move it on and colour changes start
 * from it. Every tube has a hidden copy holding the current sprite, so that the old colour can
 * fade out over the new one. Destroyed takes the sign out of the dictionary again.
 */
#include "game/level/elements/large/neon_light/NeonLight.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/LEMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/resources/ResU.h"

FIELDS(NeonLight, FIELD(lightList), OPTIONAL(shadowAnimator).Clips("NeonClip_Click_ty"),
       OPTIONAL(animator).Clips("NeonClip_Click"));

namespace {
constexpr std::string_view kAtlas = "Element_Large_NeonBox2";
constexpr std::string_view kBoxBreak = "NeonLight/NeonParticle_Box_Break";

std::string_view ColorName(ColorType color) {
    switch (color) {
    case ColorType::Red: return "Red";
    case ColorType::Green: return "Green";
    case ColorType::Blue: return "Blue";
    case ColorType::Yellow: return "Yellow";
    case ColorType::Pink: return "Pink";
    }
    // A value outside the five colours falls back to red, as it does in BreakEffect, so a sprite
    // name can always be formed.
    return "Red";
}

std::string BreakEffect(ColorType color) {
    switch (color) {
    case ColorType::Green:
    case ColorType::Blue:
    case ColorType::Yellow:
    case ColorType::Pink: return Format("NeonLight/NeonParticle_Break_{0}", ColorName(color));
    default: return "NeonLight/NeonParticle_Break_Red";
    }
}

// Gives -1 for a colour that is not in the list; InitData and ChangedToNextColor both rely on that
// value.
int IndexOf(const std::vector<ColorType>& list, ColorType color) {
    const auto found = std::ranges::find(list, color);
    return found == list.end() ? -1 : int(found - list.begin());
}

// A moment after each move every sign takes its next colour.
void ChangeAllNeonLightColors() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level) return;
    // The loop runs over a copy, so entries added to or removed from the board's dictionary
    // meanwhile do not disturb it.
    const auto signs = level->Board().neonLightDic;
    for (const auto& [anchor, sign] : signs)
        if (const Ref<NeonLight> neon = sign.As<NeonLight>()) neon->ChangedToNextColor();
}
BOARD_HOOK(AfterMove, ChangeAllNeonLightColors);
} // namespace

void NeonLight::FillLightColorListFromColorWeightDic(const LevelConfig* levelConfig, std::vector<ColorType>& list) {
    // The order of the pairs is the order of the cycle and equals that of the five colour list in
    // InitData.
    constexpr std::pair<int, ColorType> kGems[] = {
        {1, ColorType::Red}, {4, ColorType::Yellow}, {2, ColorType::Green}, {3, ColorType::Blue}, {5, ColorType::Pink}};
    for (const auto& [gem, color] : kGems) {
        const int* weight = levelConfig ? levelConfig->colorWeightDic.Find(gem) : nullptr;
        // A colour is left out only if the level gives it a weight that is neither positive nor
        // the shared one. Without a config, or without an entry for the gem, it stays in.
        if (!weight || *weight > 0 || *weight == LevelConfig::kSharedWeight) list.push_back(color);
    }
    // A level that rules out every gem still gets a full cycle, so the list is never empty
    // afterwards.
    if (list.empty()) list = {ColorType::Red, ColorType::Yellow, ColorType::Green, ColorType::Blue, ColorType::Pink};
}

std::string NeonLight::SpriteName(ColorType color, int tube) {
    // Tubes count from 0 in code and from 1 in the atlas: red with tube 0 gives "Neon_Red1".
    return Format("Neon_{0}{1}", ColorName(color), tube + 1);
}

void NeonLight::OnEnable() {
    LargeSprite::OnEnable();
    curLightIndex = 0;
    for (const Ref<SpriteRenderer>& tube : lightList)
        if (tube) {
            // An earlier use may have hidden the tube by breaking it or left it half transparent
            // in the middle of a fade.
            tube->node->SetActive(true);
            tube->SetAlpha(1);
        }
}

void NeonLight::Init(const LargeConfig& config) {
    LargeSprite::Init(config);
    // The data must come before InitView, which draws curColorType. A config of another type
    // leaves the colour fields as they were.
    if (const auto* neon = dynamic_cast<const NeonLightConfig*>(&config)) InitData(*neon);
    InitView();
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->Board().neonLightDic[elementIndex] = this;
}

void NeonLight::InitData(const NeonLightConfig& config) {
    // The object is reused and the weight based fill only appends, so the old cycle has to go
    // first.
    lightColorTypeList.clear();
    circleColorType = config.circleColorType;
    switch (circleColorType) {
    case NeonLightCircleColorType::FourColor:
        lightColorTypeList = {ColorType::Red, ColorType::Yellow, ColorType::Green, ColorType::Blue};
        break;
    case NeonLightCircleColorType::FiveColor:
        lightColorTypeList = {ColorType::Red, ColorType::Yellow, ColorType::Green, ColorType::Blue, ColorType::Pink};
        break;
    case NeonLightCircleColorType::AutoCircleColor: {
        // The colours of the level being played, or else of the one being edited, so that the editor draws the sign
        // in the colour that play will start it in.
        const LevelConfig* level = nullptr;
        if (const Ref<ILevelLogic> running = ILevelLogic::Instance())
            level = running->levelConfig.get();
        else if (const Ref<LEMgr> editor = LEMgr::Instance())
            level = editor->levelConfig.get();
        FillLightColorListFromColorWeightDic(level, lightColorTypeList);
        break;
    }
    // Other kinds, the single colour among them, keep an empty list, which ChangedToNextColor
    // takes as no change.
    default: break;
    }
    curColorType = config.startColorType;
    curColorIndex = IndexOf(lightColorTypeList, curColorType);
    // Only the automatic cycle replaces a start colour that it lacks. A four colour sign starting
    // in pink stays pink with index -1, and its first change leads to index 0, red.
    if (curColorIndex == -1 && circleColorType == NeonLightCircleColorType::AutoCircleColor &&
        !lightColorTypeList.empty()) {
        curColorIndex = 0;
        curColorType = lightColorTypeList.front();
    }
}

void NeonLight::InitView() {
    // The copies that fade out the old colour are made once for the object.
    if (lightList_Copy.empty()) {
        for (const Ref<SpriteRenderer>& tube : lightList) {
            if (!tube) {
                // An empty entry keeps the copies at the same indices as their tubes.
                lightList_Copy.push_back({});
                continue;
            }
            const Ref<Node> copy = InstantiateInactive(tube->node, tube->node->Parent());
            copy->SetAsFirstSibling();
            lightList_Copy.push_back(copy->GetComponent<SpriteRenderer>());
        }
        ResetRender();
    }
    // A copy may still be showing if the object was last put away in the middle of a colour
    // change.
    for (const Ref<SpriteRenderer>& copy : lightList_Copy)
        if (copy) copy->node->SetActive(false);
    // Without animation both the tube and its copy get the sprite, which leaves the copy ready for
    // the first fade.
    ChangeSpritesByColorType(curColorType, false);
}

// The path is noted with the running level and with the editor, whichever exist, so that they can
// unload the resource.
void NeonLight::Load(const Ref<SpriteRenderer>& renderer, const std::string& sprite) {
    if (!renderer) return;
    const std::string path = ResU::LoadElementSpriteFromAtlas(renderer, kAtlas, sprite);
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->AddUnloadRes(path);
    if (const Ref<LEMgr> editor = LEMgr::Instance()) editor->AddUnloadRes(path);
}

void NeonLight::ChangeSpritesByColorType(ColorType color, bool isNeedAni) {
    // Starting at curLightIndex leaves the broken tubes alone. InitView must have run, as the
    // copies are read by the same index.
    for (int tube = curLightIndex; tube < int(lightList.size()); ++tube) {
        const std::string sprite = SpriteName(color, tube);
        const Ref<SpriteRenderer>& light = lightList[tube];
        const Ref<SpriteRenderer>& copy = lightList_Copy[tube];
        Load(light, sprite);
        if (!isNeedAni) {
            Load(copy, sprite);
            continue;
        }
        if (light) {
            // The tube already has the new sprite and fades in over a third of a second, while the
            // copy, still with the old one, fades out over 25/60, about 0.42 seconds.
            light->SetAlpha(0);
            Tween::Fade(light, 1, 1 / 3.0f);
        }
        if (copy) {
            copy->node->SetActive(true);
            // Once faded, the copy is made opaque, given the new sprite and hidden, which is the
            // state the next change starts from. The sprite name is captured by value because the
            // loop has long ended by then.
            Tween::Fade(copy, 0, 25 / 60.0f).OnComplete({copy, [this, copy, sprite] {
                                                             copy->SetAlpha(1);
                                                             Load(copy, sprite);
                                                             copy->node->SetActive(false);
                                                         }});
        }
    }
}

void NeonLight::ChangedToNextColor() {
    if (circleColorType == NeonLightCircleColorType::SingleColor || lightColorTypeList.empty()) return;
    // Wraps from the last colour to the first: with four colours, index 3 leads to 0. An index of
    // -1 also leads to 0.
    curColorIndex = (curColorIndex + 1) % int(lightColorTypeList.size());
    curColorType = lightColorTypeList[curColorIndex];
    ChangeSpritesByColorType(curColorType, true);
}

void NeonLight::SetColor(int color) {
    curColorType = ColorType(color);
    // A colour outside the cycle is still shown; its index of -1 makes the next change start at
    // the front of the list.
    curColorIndex = IndexOf(lightColorTypeList, curColorType);
    ChangeSpritesByColorType(curColorType, false);
}

void NeonLight::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    // With a maximum of 4 and a value of 3 this is 1: tube 0 is hidden and tube 1 breaks next. The
    // loop also stops at the end of the list, should there be fewer tubes than lost hit points.
    curLightIndex = GetMaxHp() - value;
    for (int tube = 0; tube < curLightIndex && tube < int(lightList.size()); ++tube)
        if (lightList[tube]) lightList[tube]->node->SetActive(false);
}

bool NeonLight::IsTubeLit(int tube) const {
    return tube >= 0 && tube < int(lightList.size()) && lightList[tube] && lightList[tube]->node->ActiveSelf();
}

void NeonLight::SaveCacheState(CacheData::ElementRecord& record) const {
    // Only the colour is written here, and a record of another type is left untouched.
    if (auto* neon = dynamic_cast<CacheData::ElementData_NeonLight*>(&record)) neon->color = int(curColorType);
}

void NeonLight::RestoreCacheState(const CacheData::ElementRecord& record) {
    LargeSprite::RestoreCacheState(record);
    if (const auto* neon = dynamic_cast<const CacheData::ElementData_NeonLight*>(&record)) SetColor(neon->color);
}

void NeonLight::SideAttacked(int atkedElementIndex, int matchColorType) {
    // Match colours are numbered one above ColorType, so a sign whose colour has the value 2
    // answers to match colour 3. Other matches beside it do nothing.
    if (matchColorType == int(curColorType) + 1) LargeSprite::SideAttacked(atkedElementIndex, matchColorType);
}

void NeonLight::SideAttacked2(int atkedElementIndex, int matchColorType, int matchColorType2) {
    for (const int color : {matchColorType, matchColorType2}) {
        if (color != int(curColorType) + 1) continue;
        LargeSprite::SideAttacked(atkedElementIndex, color);
        // Two colours cleared together cost at most one tube, even if both equal the sign's
        // colour.
        return;
    }
}

void NeonLight::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    if (RefusesSpentHit()) return;
    Vec3 where = node->Position();
    // The tube is put out and its place noted before the base class handles the hit; without a
    // tube at that index the effect plays at the sign's own position.
    if (curLightIndex >= 0 && curLightIndex < int(lightList.size()) && lightList[curLightIndex]) {
        lightList[curLightIndex]->node->SetActive(false);
        where = lightList[curLightIndex]->node->Position();
    }
    LargeSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
    FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(BreakEffect(curColorType)), where);
    // Only a sign that survives moves on to its next tube here. It also borrows the tap's shake
    // and click sound.
    if (showHp() > 0) {
        CollectIfNeeded();
        ++curLightIndex;
        OnClick();
    }
    SendRescueEnergy();
}

void NeonLight::PlayBeAttackedSound() {
    // Picks by the hit points left at the moment of the call: none gives the sound of the box, any
    // above zero that of a tube.
    AudioMgr::PlaySound(showHp() <= 0 ? "LevelScene/Neon_Box_Break" : "LevelScene/Neon_Shatter");
}

void NeonLight::Destroyed() {
    LargeSprite::Destroyed();
    if (const Ref<Node> burst = FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kBoxBreak),
                                               LargeSpriteU::GetElementPos(elementIndex, 2, 2)))
        burst->SetAsFirstSibling();
    // From here on the hook after a move no longer finds this sign.
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->RemoveNeonLightFromDic(elementIndex);
}

void NeonLight::OnClick() {
    // Both clips restart from their beginning, so quick taps or hits in a row each show a shake,
    // with the shadow in step.
    if (animator) animator->Play("NeonClip_Click", 0, 0);
    if (shadowAnimator) shadowAnimator->Play("NeonClip_Click_ty", 0, 0);
    AudioMgr::PlaySound("LevelScene/Neon_Box_Click");
    AddAndReduceOrder_OnClick(0.5f);
}

void NeonLight::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    // All five colours are prepared for every sign, since its colour at the time of a hit depends
    // on the moves made before.
    for (const ColorType color :
         {ColorType::Red, ColorType::Green, ColorType::Blue, ColorType::Yellow, ColorType::Pink})
        FxPool::Instance()->SetLargeParticlePool(BreakEffect(color), count);
    FxPool::Instance()->SetLargeParticlePool(kBoxBreak, count);
}
