// The wall of a stage: a slot for each gem, the plate over the passage that shakes and rolls aside, the reward box on
// its table; and the row of stage rewards that the player claims from.
#include "engine/core/Math.h"
#include "engine/particles/Particles.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "game/core/DeviceU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mission/MissionData.h"
#include "game/events/mysterious_palace/PalaceStage.h"
#include "game/events/mysterious_palace/PalaceWindows.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

#include <numbers>

FIELDS(MysteriousPalaceSlotNode, REQUIRED(m_gemGo), OPTIONAL(m_loopLightEffect), OPTIONAL(m_activeEffect),
       OPTIONAL(m_gemEffect));
FIELDS(MysteriousPalaceWallNode, OPTIONAL(m_rewardBoxImg), OPTIONAL(m_rewardTableImg), OPTIONAL(m_rewardBoxShadowImg),
       REQUIRED(m_wallContainer), REQUIRED(m_rewardNode), REQUIRED(m_plateFrontContainer),
       REQUIRED(m_plateBackContainer), OPTIONAL(m_plateMask), REQUIRED(m_plateNode), OPTIONAL(m_smokeParticle),
       FIELD(m_slotNodes));
FIELDS(MysteriousPalaceRewardNode, REQUIRED(m_selfButton), REQUIRED(m_rewardIcon), OPTIONAL(m_nameText),
       OPTIONAL(m_nameNode), OPTIONAL(m_openNode), OPTIONAL(m_completeNode), OPTIONAL(m_activeEffect),
       OPTIONAL(m_activeEffectCanvasGroup));

// ---- A gem's slot ----

void MysteriousPalaceSlotNode::SetGemActive(bool active) {
    // Gem and glow exclude each other: the lights are on only while the slot is empty, and never
    // on a low device.
    m_gemGo->SetActive(active);
    const bool glow = !active && !DeviceU::IsLowDevice();
    if (m_loopLightEffect) m_loopLightEffect->SetActive(glow);
    if (m_gemEffect) m_gemEffect->SetActive(glow);
}

Vec3 MysteriousPalaceSlotNode::GetGemPosition() const { return m_gemGo->Position(); }
float MysteriousPalaceSlotNode::GetGemScale() const { return std::abs(m_gemGo->LocalScale().x); }

void MysteriousPalaceSlotNode::PlayActiveEffect() {
    if (DeviceU::IsLowDevice() || !m_activeEffect) return;
    m_activeEffect->node->SetActive(true);
    m_activeEffect->Play();
}

void MysteriousPalaceSlotNode::OnDisable() {
    if (m_activeEffect) m_activeEffect->node->SetActive(false);
}

// ---- The wall ----

Tween MysteriousPalaceWallNode::Track(Tween tween) {
    // Tweens kept here are killed by OnDestroy; handles of finished ones stay in the list until
    // then. A new animation of the wall should pass through here too, or it may go on moving nodes
    // while the wall is torn down.
    m_tweenList.push_back(tween);
    return tween;
}

void MysteriousPalaceWallNode::OnDisable() {
    if (m_smokeParticle) m_smokeParticle->node->SetActive(false);
}

void MysteriousPalaceWallNode::OnDestroy() {
    for (const Tween& tween : m_tweenList) tween.Kill(false);
    m_tweenList.clear();
    Component::OnDestroy();
}

void MysteriousPalaceWallNode::Refresh() {
    RefreshSlot();
    RefreshRewardBox();
}

void MysteriousPalaceWallNode::RefreshSlot() {
    const MysteriousPalaceStageConfig* stage = ActivityMgr::GetMPCurrentStageConfig();
    if (!stage) return;
    // Bounded by both lists: with 5 gems and 4 slots the fifth gem is passed over, and slots
    // beyond the last gem keep their state.
    for (int k = 0; k < int(stage->Items().size()) && k < int(m_slotNodes.size()); ++k)
        m_slotNodes[size_t(k)]->SetGemActive(ActivityMgr::IsMPItemUnlock(k));
}

void MysteriousPalaceWallNode::RefreshRewardBox() {
    // The box follows the wall's own m_stageIndex, while the slots follow the player's current
    // stage.
    const MysteriousPalaceStageConfig* stage = ActivityMgr::GetMPStageConfig(m_stageIndex);
    if (!m_rewardBoxImg || !stage) return;
    ResU::LoadSpriteFromNotAtlas(m_rewardBoxImg, "RewardBox_Icon", stage->RewardIcon(), {}, true);
}

Vec3 MysteriousPalaceWallNode::GetGemPosition(int index) const {
    // An index outside the slots gives the origin, and GetGemScale gives 0, in place of a read
    // past the vector.
    return index >= 0 && index < int(m_slotNodes.size()) ? m_slotNodes[size_t(index)]->GetGemPosition() : Vec3(0);
}

float MysteriousPalaceWallNode::GetGemScale(int index) const {
    return index >= 0 && index < int(m_slotNodes.size()) ? m_slotNodes[size_t(index)]->GetGemScale() : 0;
}

void MysteriousPalaceWallNode::SetGemActive(int index, bool active) {
    if (index >= 0 && index < int(m_slotNodes.size())) m_slotNodes[size_t(index)]->SetGemActive(active);
}

void MysteriousPalaceWallNode::PlayGemActiveEffect(int index) {
    if (index < 0 || index >= int(m_slotNodes.size())) return;
    m_slotNodes[size_t(index)]->PlayActiveEffect();
    // Runs for a valid index even when no effect is played, as on a low device, so the mission
    // tips do not depend on the graphics.
    ActivityMgr::CheckMissionTips(int(Mission1Type::MysteriousPalace));
}

Ref<Node> MysteriousPalaceWallNode::GetRewardBox() const { return m_rewardBoxImg ? m_rewardBoxImg->node : nullptr; }

// The time returned is the wall's first shake of 0.63 s plus the plate's 1.5 s. The second wall
// shake starts 1.3 s into the plate's part and ends at 1.61, about 0.11 s after the returned time.
// The return value is written by hand, so a changed duration has to be carried over to it.
float MysteriousPalaceWallNode::PlayPlateShakeAnimation() {
    if (!DeviceU::IsLowDevice() && m_smokeParticle) {
        m_smokeParticle->node->SetActive(true);
        m_smokeParticle->Play();
    }
    const Tween wallShake =
        Tween::ShakePosition(m_wallContainer, 0.63f, {.strength = {0, 10, 0}, .vibrato = 40, .randomness = 90});
    const Tween together =
        Tween::Sequence()
            .Append(Tween::ShakePosition(m_plateNode, 1.5f, {.strength = {0, 5, 0}, .vibrato = 20, .randomness = 90}))
            .Join(Tween::Scale(m_plateNode, 0.9f, 1.5f))
            .Insert(1.3f, Tween::ShakePosition(m_wallContainer, 0.31f,
                                               {.strength = {0, 10, 0}, .vibrato = 30, .randomness = 90}));
    if (m_plateMask) together.Join(Tween::Fade(m_plateMask, 0.5f, 1.5f));
    Track(Tween::Sequence().Append(wallShake).Append(together).SetTarget(node));
    return 2.13f;
}

// The plate goes behind the wall and rolls aside: a full turn in 3 s, and its own circumference sideways in 3π s.
float MysteriousPalaceWallNode::PlayPlateRotateQuitAnimation() {
    // The parent changes before the local x is read below, because that position is relative to
    // the new parent.
    m_plateNode->SetParent(m_plateBackContainer, true);
    const float width = m_plateNode->Size().x;
    // FastBeyond360 makes -360 a full turn; by the shortest way the end angle equals the start and
    // the plate would not roll.
    Track(Tween::LocalRotate(m_plateNode, {0, 0, -360}, 3, RotateMode::FastBeyond360));
    Track(Tween::LocalMoveX(m_plateNode, m_plateNode->LocalPosition().x + width * std::numbers::pi_v<float>,
                            3 * std::numbers::pi_v<float>));
    // Shorter than the slide: a plate 300 wide moves about 942 in 9.42 s, so a caller that waits 6
    // s goes on while the plate is still moving.
    return 6;
}

// Three phases: a dip of 0.03 below the present scale, a long growth slightly past the goal, and a
// settling to 3.5 for the wall and 1 for the reward. Those end scales are fixed whatever the
// start, but the reward's drop of 80 counts from where it is now, so a second run would lower it
// again.
float MysteriousPalaceWallNode::PlayWallScaleOutAnimation() {
    const float wallX = m_wallContainer->LocalScale().x, rewardX = m_rewardNode->LocalScale().x;
    const float rewardY = m_rewardNode->LocalPosition().y;
    Tween grow = Tween::Sequence()
                     .Append(Tween::Scale(m_wallContainer, wallX - 0.03f, 0.3f).SetEase(Ease::InOutSine))
                     .Join(Tween::Scale(m_rewardNode, rewardX - 0.03f, 0.3f).SetEase(Ease::InOutSine))
                     .Append(Tween::Scale(m_wallContainer, 3.51f, 2.25f).SetEase(Ease::InOutCubic))
                     .Join(Tween::Scale(m_rewardNode, 1.01f, 2.25f).SetEase(Ease::InOutCubic))
                     .Join(Tween::LocalMoveY(m_rewardNode, rewardY - 80, 2.25f).SetEase(Ease::InOutCubic));
    // Placed at 0.3, where the growth begins, so that tint and growth end together at 2.55. A
    // missing image is passed over.
    for (const Ref<Image>& image : {m_rewardBoxImg, m_rewardTableImg})
        if (image) grow.Insert(0.3f, Tween::Tint(image, Color{1, 1, 1, 1}, 2.25f));
    grow.Append(Tween::Scale(m_wallContainer, 3.5f, 0.3f).SetEase(Ease::InOutSine))
        .Join(Tween::Scale(m_rewardNode, 1, 0.3f).SetEase(Ease::InOutSine));
    Track(grow.SetTarget(node));
    return 2.85f;
}

void MysteriousPalaceWallNode::PlayRewardShadowFadeOutAnimation() {
    if (!m_rewardBoxShadowImg) return;
    Track(Tween::Scale(m_rewardBoxShadowImg->node, 1, 0.3f));
    Track(Tween::Fade(m_rewardBoxShadowImg, 0, 0.3f));
}

// The duration covers both phases and must be greater than 0.2: at 1, the dip takes 0.2 and the
// growth with the drop 0.8.
void MysteriousPalaceWallNode::PlayRewardTableOutAnimation(float duration) {
    const float x = m_rewardNode->LocalScale().x, y = m_rewardNode->LocalPosition().y;
    Track(Tween::Sequence()
              .Append(Tween::Scale(m_rewardNode, x - 0.01f, 0.2f).SetEase(Ease::InOutSine))
              .Append(Tween::Scale(m_rewardNode, 1.5f, duration - 0.2f).SetEase(Ease::InOutCubic))
              .Join(Tween::LocalMoveY(m_rewardNode, y - 100, duration - 0.2f).SetEase(Ease::InOutCubic))
              .SetTarget(node));
}

// ---- A stage's node in the reward row ----

void MysteriousPalaceRewardNode::Init(bool isMasked, Callback<Ref<MysteriousPalaceRewardNode>> clickCallback) {
    // Fill reads this flag, so Init has to come first for a masked node to stay without its glow.
    m_isMasked = isMasked;
    m_clickCallback = std::move(clickCallback);
    m_selfButton->SetOnClick({this, &MysteriousPalaceRewardNode::OnClick});
}

void MysteriousPalaceRewardNode::OnClick() {
    if (m_clickCallback) m_clickCallback(Ref<MysteriousPalaceRewardNode>(this));
}

// A locked stage shows its name, an unlocked one its open mark and, unless masked, the glow, and
// an opened one the complete mark. With a null config only the index is stored, and the looks stay
// as they were.
void MysteriousPalaceRewardNode::Fill(int index, const MysteriousPalaceStageConfig* stageConfig, bool isUnlock,
                                      bool isOpened) {
    m_index = index;
    if (!stageConfig) return;
    // An opened stage takes the picture with "_2" added to its name: "box" becomes "box_2".
    const std::string path =
        ResU::LoadSpriteFromNotAtlas(m_rewardIcon, "RewardBox_Icon",
                                     isOpened ? stageConfig->RewardIcon() + "_2" : stageConfig->RewardIcon(), {}, true);
    AutoUnloadRes::AddNeedUnloadPath_Auto(Ref<Component>(this), path);
    if (!isUnlock && m_nameText) m_nameText->SetTextId(stageConfig->RewardName());
    if (m_nameNode) m_nameNode->SetActive(!isUnlock);
    if (m_openNode) m_openNode->SetActive(isUnlock && !isOpened);
    if (m_completeNode) m_completeNode->SetActive(isOpened);
    SetActiveEffect(isUnlock && !isOpened && !m_isMasked);
}

void MysteriousPalaceRewardNode::SetActiveEffect(bool isActive) {
    if (!m_activeEffect) return;
    if (DeviceU::IsLowDevice()) return m_activeEffect->SetActive(false);
    m_activeEffect->SetActive(isActive);
    // PlayActiveEffectScaleOut may have left the alpha at 0, and the effect would then be active
    // but unseen.
    if (m_activeEffectCanvasGroup) m_activeEffectCanvasGroup->SetAlpha(1);
    if (isActive)
        if (const Ref<Particles> particles = m_activeEffect->GetComponentInChildren<Particles>()) particles->Play();
}

// Only the alpha changes, over 2 s: the node stays active until SetActiveEffect switches it off.
// An effect that is not showing is left alone.
void MysteriousPalaceRewardNode::PlayActiveEffectScaleOut() {
    if (m_activeEffectCanvasGroup && m_activeEffectCanvasGroup->node->ActiveInHierarchy())
        Tween::Fade(m_activeEffectCanvasGroup, 0, 2);
}

Vec3 MysteriousPalaceRewardNode::GetRewardTipsPosition() const {
    // Half the icon's height below its origin, then 20 up: at a height of 120 the local y is -60 +
    // 20 = -40, which is then turned into a world position.
    return m_rewardIcon->node->TransformPoint({0, -0.5f * m_rewardIcon->node->Size().y + 20, 0});
}
Vec3 MysteriousPalaceRewardNode::GetRewardPopUpPosition() const {
    return m_rewardIcon->node->TransformPoint({0, 0, 0});
}
Vec3 MysteriousPalaceRewardNode::GetRewardBoxPosition() const { return m_rewardIcon->node->Position(); }
float MysteriousPalaceRewardNode::GetRewardBoxScale() const { return std::abs(m_rewardIcon->node->LocalScale().x); }
Ref<Node> MysteriousPalaceRewardNode::GetSelfButton() const { return m_selfButton->node; }
