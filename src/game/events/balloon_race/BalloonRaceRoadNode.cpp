/*
 * Moves one racer's balloon along its road and keeps its number, the finish effect and the box in
 * step with its height. Init stores the callbacks and the banner flag that the layout depends on,
 * Fill places everything at the progress shown last, and PlayProgressAnimation moves on from
 * there. While that tween runs, its updates read the balloon's height, change the number and, past
 * the finish height, start the chain of effect, delay and arriving complete node, which ends by
 * freeing the window's input. Standing, moving and counting all take their heights from
 * GetBalloonPositionY, so they agree.
 */
#include "game/events/balloon_race/BalloonRaceRoadNode.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Random.h"
#include "engine/particles/Particles.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "game/core/NumberU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_race/BalloonRaceMainAlert.h"
#include "game/events/balloon_race/RaceRacer.h"
#include "game/events/mission/MissionData.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <cmath>

FIELDS(BalloonRaceRoadNode, FIELD(m_upCurve), OPTIONAL(m_claimBtn), REQUIRED(m_completeNode),
       REQUIRED(m_rankIconInEnding), OPTIONAL(m_rewardBoxIcon), REQUIRED(m_userName),
       REQUIRED(m_balloonSpine).Clips("idle", "active"), REQUIRED(m_indexText), REQUIRED(m_headNode),
       REQUIRED(m_userAvatar), OPTIONAL(m_rewardTipBtn), OPTIONAL(m_completeEffect), FIELD(m_completeNodeStartY),
       FIELD(m_completeNodeEndY), FIELD(m_completeNodeMoveDuration));

namespace {

// 16 frames at 60 a second, about 0.27 seconds.
constexpr float kFinishNodeDelay = 16.0f / 60;
constexpr float kIdleSpread = 5;
constexpr float kTipOffsetY = 100;

}

void BalloonRaceRoadNode::Init(bool isPlayer, bool showBanner, Callback<> claimCallback,
                               TipsCallback showTipsCallback) {
    m_isPlayer = isPlayer;
    m_showBanner = showBanner;
    m_claimCallback = std::move(claimCallback);
    m_showRewardTipsCallback = std::move(showTipsCallback);
    if (m_claimBtn)
        m_claimBtn->OnClick({this, [this] {
                                 if (m_claimCallback) m_claimCallback();
                             }});
    if (m_rewardTipBtn) m_rewardTipBtn->OnClick({this, &BalloonRaceRoadNode::OnRewardTipClick});
}

// Empty for a round outside 1 to 3; Fill then keeps the picture the box already has.
std::string BalloonRaceRoadNode::BoxIconName() const {
    switch (PlayerData::GetActivityData().BRRound) {
    case 1: return "Icon_RewardBox1";
    case 2: return "Icon_RewardBox2";
    case 3: return "Icon_RewardBox11";
    default: return {};
    }
}

void BalloonRaceRoadNode::Fill(int robotId, int displayProgress, int maxProgress, int rank) {
    m_rank = rank;
    // Both start at the progress shown last: the first is where the next animation starts from,
    // the second is the number on the balloon.
    m_curProgress = m_displayProgress = displayProgress;
    m_maxProgress = maxProgress;
    // A tween still running would pull the balloon away from the place set below.
    KillAllTween();
    RaceRacer::ShowFace(*m_userAvatar, *m_userName, robotId);
    const bool first = rank == 0;
    // The waiting icon and the complete node exclude each other: first place shows the icon below
    // the goal and the node at it.
    m_rankIconInEnding->SetActive(first && displayProgress < maxProgress);
    if (first && m_rewardBoxIcon)
        if (const Ref<Image> box = m_rewardBoxIcon->GetComponent<Image>(); box && !BoxIconName().empty())
            loadedPaths.push_back(ResU::LoadSpriteFromNotAtlas(box, "RewardBox_Icon", BoxIconName()));
    m_completeNode->SetActive(first && displayProgress >= maxProgress);
    // A racer who had already arrived gets the node at its resting height, without the move.
    if (m_completeNode->ActiveSelf())
        m_completeNode->SetAnchoredPosition(Vec2(m_completeNode->AnchoredPosition().x, m_completeNodeEndY));
    // With a banner the foot stands 160 higher, the same amount as BannerOffsetY adds to the
    // balloon's start.
    m_headNode->SetAnchoredPosition(Vec2(m_headNode->AnchoredPosition().x, m_showBanner ? 290.0f : 130.0f));
    // A racer behind the winner never crosses the line: it waits one step below it.
    int shown = displayProgress;
    if (!first && shown >= maxProgress) shown = std::max(0, maxProgress - 1);
    float step = 0;
    SetBalloonY(GetBalloonPositionY(shown, maxProgress, step));
    ShowIndex(shown);
    // A random starting point in the loop keeps the balloons from swaying in unison.
    if (const auto entry = m_balloonSpine->Play("idle", true))
        entry->SetTrackTime(VisualRandom::Range(0.0f, kIdleSpread), true);
}

// Rank and goal come from the last Fill, so that must run first. The answer is the sum of the
// parts played: a pop from step 2 of 5 and a rise to 3 take 1.1 + 2.08 = 3.18 seconds.
float BalloonRaceRoadNode::PlayProgressAnimation(int progressTo, bool showFail) {
    int from = m_curProgress;
    if (progressTo == from && !showFail) return 0;
    m_curProgress = progressTo;
    m_isBalloonCompleteAnimation = false;
    KillAllTween();
    // Only first place may cross the line. Another racer at 5 of 5 is held at 4, and if it already
    // stood there no rise is added.
    if (m_curProgress >= m_maxProgress && m_rank > 0) m_curProgress = std::max(0, m_maxProgress - 1);
    const float target = float(std::max(1, m_maxProgress));
    Tween sequence = Tween::Sequence();
    const Ref<Node> balloon = m_balloonSpine->node;
    float duration = 0, step = 0;
    if (from > 0 && showFail) {
        // From 0.5 seconds up to 2 for a fall from the goal: step 2 of 5 gives 0.5 + 1.5 * 0.4 =
        // 1.1.
        const float fall = m_maxProgress < 1 ? 0.5f : 0.5f + 1.5f * std::min(float(from) / target, 1.0f);
        sequence = sequence.Append(Tween::AnchoredMoveY(balloon, GetBalloonPositionY(0, m_maxProgress, step), fall));
        duration += fall;
        // The rise after a fall starts at the foot, so its length is measured from 0.
        from = 0;
    }
    if (from != m_curProgress) {
        const float rise =
            m_maxProgress < 1 ? 1.0f : 1.0f + 1.8f * std::min(float(std::abs(m_curProgress - from)) / target, 1.0f);
        sequence =
            sequence.Append(Tween::AnchoredMoveY(balloon, GetBalloonPositionY(m_curProgress, m_maxProgress, step), rise)
                                .SetEase(m_upCurve)
                                .OnStart(Unowned([] { AudioMgr::PlaySound("MainScene/Hot_Air_Balloon_Fly"); })));
        duration += rise;
    }
    sequence = sequence
                   .OnUpdate({this,
                              [this] {
                                  UpdateIndexTextByPosition();
                                  // True on every update past the line; OnBalloonReachEndpoint
                                  // itself lets only the first one through.
                                  if (BalloonY() >= GetBalloonCompletePositionY()) OnBalloonReachEndpoint();
                              }})
                   .OnComplete({this, [this] {
                                    // Settles the number on the real progress, whatever the last
                                    // update by height had picked.
                                    m_displayProgress = m_curProgress;
                                    ShowIndex(m_displayProgress);
                                }});
    m_tweeners.push_back(sequence);
    return duration;
}

// Gives the height for a step and, through length, the gap between steps. On a road 1600 high
// without a banner, start is 360, top 1440 and safe 1200. With 3 steps, step 2 would stand at
// 1080, below safe, so the gap is 1080 / 3 = 360. With 5 steps, step 4 would stand at 1224, so the
// road is squeezed to end at safe: the gap is 840 / 4 = 210.
float BalloonRaceRoadNode::GetBalloonPositionY(int progress, int maxProgress, float& length) const {
    const float h = node->Size().y;
    // The goal lies beyond the road's upper edge, so an arriving balloon flies out of it.
    if (progress >= maxProgress) {
        length = BalloonOutOffsetY;
        return h + BalloonOutOffsetY;
    }
    const float start = BalloonStartY + (m_showBanner ? BannerOffsetY : 0);
    const float top = h + BalloonEndOffsetY, safe = h + BalloonSafeOffsetY;
    if (maxProgress > 0 && start + (top - start) * float(maxProgress - 1) / float(maxProgress) < safe) {
        length = std::abs(top - start) / float(maxProgress);
        return start + (top - start) * float(progress) / float(maxProgress);
    }
    // Must come before the division by maxProgress - 1 below.
    if (maxProgress <= 1) {
        length = 0;
        return start;
    }
    length = std::abs(safe - start) / float(maxProgress - 1);
    return start + (safe - start) * float(progress) / float(maxProgress - 1);
}

// Lies 100 above the safe height where the last waiting step may stand and 460 below the goal, so
// the finish starts while the winner is still rising.
float BalloonRaceRoadNode::GetBalloonCompletePositionY() const { return node->Size().y + BalloonCompleteOffsetY; }

void BalloonRaceRoadNode::SetBalloonY(float y) {
    const Ref<Node> balloon = m_balloonSpine->node;
    balloon->SetAnchoredPosition(Vec2(balloon->AnchoredPosition().x, y));
}

float BalloonRaceRoadNode::BalloonY() const { return m_balloonSpine->node->AnchoredPosition().y; }

void BalloonRaceRoadNode::ShowIndex(int progress) { m_indexText->SetTextStr(NumberU::GetHumenReadStr(progress)); }

// The number on the balloon follows it: the step whose place lies nearest, looked up by halving.
void BalloonRaceRoadNode::UpdateIndexTextByPosition() {
    const float y = BalloonY();
    float step = 0;
    const float shownY = GetBalloonPositionY(m_displayProgress, m_maxProgress, step);
    // Leaves the number alone until the balloon is within 10 units of a whole step away. With a
    // gap of 210 it changes after 200, just before the next place.
    if (std::abs(y - shownY) < step - 10) return;
    int lo = 0, hi = m_maxProgress;
    // Needs heights that grow with the step. For places 360, 570, 780, 990, 1200, 1760 and y =
    // 700, the bounds 0 and 5 shrink to 0 and 2, then 1 and 2; 780 is nearer, so 2 is shown.
    while (lo < hi - 1) {
        const int mid = (lo + hi) / 2;
        if (GetBalloonPositionY(mid, m_maxProgress, step) > y)
            hi = mid;
        else
            lo = mid;
    }
    const float lowY = GetBalloonPositionY(lo, m_maxProgress, step),
                highY = GetBalloonPositionY(hi, m_maxProgress, step);
    m_displayProgress = std::abs(highY - y) <= std::abs(y - lowY) ? hi : lo;
    // A racer not bound for the goal never shows the goal's number.
    ShowIndex(std::min(m_displayProgress, m_curProgress >= m_maxProgress ? m_maxProgress : m_maxProgress - 1));
}

void BalloonRaceRoadNode::OnBalloonReachEndpoint() {
    // The flag is cleared only by the next PlayProgressAnimation, so sound, effect and tip come
    // once per flight.
    if (m_isBalloonCompleteAnimation || m_curProgress < m_maxProgress) return;
    m_isBalloonCompleteAnimation = true;
    if (m_completeEffect) {
        m_completeEffect->node->SetActive(true);
        m_completeEffect->Play();
    }
    AudioMgr::PlaySound("MainScene/Five_Pass_Level_Finish_Line");
    Delay(node, kFinishNodeDelay, {this, [this] { PlayCompleteNodeAnimation(); }});
    ActivityMgr::CheckMissionTips(int(Mission2Type::BalloonRace));
}

void BalloonRaceRoadNode::PlayCompleteNodeAnimation() {
    m_rankIconInEnding->SetActive(false);
    m_completeNode->SetActive(true);
    m_completeNode->SetAnchoredPosition(Vec2(m_completeNode->AnchoredPosition().x, m_completeNodeStartY));
    m_tweeners.push_back(Tween::AnchoredMoveY(m_completeNode, m_completeNodeEndY, m_completeNodeMoveDuration)
                             .SetEase(Ease::OutBack)
                             .OnComplete(Unowned([] {
                                 // The window is looked up when the move ends, as it may be gone
                                 // by then. Its input stays blocked until this point, so dropping
                                 // the callback would leave the mask on after a win.
                                 if (const Ref<BalloonRaceMainAlert> window =
                                         UIMgr::Instance()->GetAlert<BalloonRaceMainAlert>(BalloonRaceMainAlert::kKey))
                                     window->SetMaskActive(false);
                             })));
}

Vec3 BalloonRaceRoadNode::GetRewardTipPosition() const {
    // 100 units below the icon in the icon's own space, turned into a world position.
    return m_rankIconInEnding->TransformPoint(Vec3(0, -kTipOffsetY, 0));
}

Vec3 BalloonRaceRoadNode::GetRewardBoxPosition() const {
    // The box icon is optional; the complete node stands in for its place.
    return m_rewardBoxIcon ? m_rewardBoxIcon->Position() : m_completeNode->Position();
}

void BalloonRaceRoadNode::OnRewardTipClick() {
    // No tip once the icon is hidden, which is the case for racers not in first place and after
    // the arrival.
    if (!m_rankIconInEnding->ActiveInHierarchy() || !m_showRewardTipsCallback) return;
    m_showRewardTipsCallback(m_rank, GetRewardTipPosition(), DirectionType::None, m_rewardTipBtn->node);
}

void BalloonRaceRoadNode::PlayBalloonRunAnimation() { m_balloonSpine->Play("active", true); }

void BalloonRaceRoadNode::KillAllTween() {
    for (Tween& tween : m_tweeners) tween.Kill();
    m_tweeners.clear();
    // Also stops a pending move of the complete node, which waits in a delay and not in the tween
    // list.
    CancelDelays(node);
}

void BalloonRaceRoadNode::OnDisable() {
    if (m_completeEffect) m_completeEffect->node->SetActive(false);
}

void BalloonRaceRoadNode::OnDestroy() {
    // The tweens and delays call back into this node, so they have to end before it goes.
    KillAllTween();
    // Fill adds an entry for each box sprite it loads, so there is one unload for each load.
    for (const std::string& path : loadedPaths) ResU::UnloadAsset(path);
}
