/*
 * Moves a race's banner out of the pre-level window and back, and plays the entrance of the
 * racers' strip. The join and the forward claim share one path: slide out in reverse, wait, then
 * ComeBack runs the change while the panel is away and plays the slide forward. Automatic paging
 * is held by one flag that SetPaging alone changes, and the end of a slide, disabling and
 * destruction each release it. A panel without a slide gets its callbacks at once.
 */
#include "game/events/balloon_race/RaceBanner.h"

#include "engine/render/Groups.h"
#include "engine/scene/Delay.h"
#include "engine/ui/LayoutGroups.h"
#include "game/core/motion/TweenProperties.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/ui/lists/PageView.h"

#include <algorithm>

FIELDS(RaceSwiftNode, OPTIONAL(m_checkTrans));

namespace {

constexpr float kJoinSlideWait = 0.4f;

void SetAlpha(const Ref<Node>& racer, float alpha) {
    if (const Ref<CanvasGroup> group = racer->GetComponent<CanvasGroup>()) group->SetAlpha(alpha);
}

// A racer without a CanvasGroup yields an empty tween, so its entrance is scaling alone.
Tween FadeIn(const Ref<Node>& racer, float seconds) {
    const Ref<CanvasGroup> group = racer->GetComponent<CanvasGroup>();
    return group ? Tween::Fade(group, 1, seconds) : Tween();
}

}

void RaceSwiftNode::SetPageView(Ref<PageView> pageView, Callback<> onBannerSlideDown, Callback<> onBannerSlideUp) {
    m_pageView = pageView;
    m_onBannerSlideDown = std::move(onBannerSlideDown);
    m_onBannerSlideUp = std::move(onBannerSlideUp);
}

void RaceSwiftNode::HideCheck() {
    // The pop-in is killed first, since a tween still running would scale the mark up again after
    // it was set to 0.
    checkTween.Kill();
    if (m_checkTrans) m_checkTrans->SetLocalScale(0);
}

void RaceSwiftNode::PlayClaimCheckAnim() {
    if (!m_checkTrans) return;
    checkTween.Kill();
    // The mark starts at 0.3, overshoots to 1.15 and settles at 1, a third of a second in all.
    m_checkTrans->SetLocalScale(0.3f);
    checkTween = Tween::Sequence()
                     .SetTarget(m_checkTrans)
                     .Append(Tween::Scale(m_checkTrans, 1.15f, 1.0f / 6))
                     .Append(Tween::Scale(m_checkTrans, 1, 1.0f / 6));
}

void RaceSwiftNode::ComeBack(Ref<TweenRectPosition> slide, Callback<> midAction) {
    if (midAction) midAction();
    slide->ResetToBeginning(true);
    // Paging resumes only when the panel is fully back. Setting this also has to come before
    // PlayForward, as the slide may still carry the finish callback of an earlier backward claim.
    slide->SetFinishFunc({this, [this](const auto&) { ResumePageViewAutoPage(); }});
    if (m_onBannerSlideUp) m_onBannerSlideUp();
    slide->PlayForward();
}

void RaceSwiftNode::PlayJoinBannerAnim(Callback<> midAction) {
    const Ref<TweenRectPosition> slide = Slide();
    if (!slide) {
        // Paging was not yet paused here, so there is nothing to resume.
        if (midAction) midAction();
        return;
    }
    PausePageViewAutoPage();
    if (m_onBannerSlideDown) m_onBannerSlideDown();
    slide->PlayReverse();
    Delay(node, kJoinSlideWait, {this, [this, slide, midAction] { ComeBack(slide, midAction); }});
}

// Unlike the join, this does not pause paging itself; a hold that the caller took beforehand is
// released on each route through here.
void RaceSwiftNode::PlayClaimBannerAnim(bool playForward, Callback<> midAction, Callback<> onNoNextRace) {
    const Ref<TweenRectPosition> slide = Slide();
    if (!slide) {
        if (playForward && midAction) midAction();
        if (!playForward && onNoNextRace) onNoNextRace();
        ResumePageViewAutoPage();
        return;
    }
    if (m_onBannerSlideDown) m_onBannerSlideDown();
    if (playForward) {
        slide->PlayReverse();
        Delay(node, slide->duration, {this, [this, slide, midAction] { ComeBack(slide, midAction); }});
        return;
    }
    slide->SetFinishFunc({this, [this, onNoNextRace](const auto&) {
                              if (onNoNextRace) onNoNextRace();
                              ResumePageViewAutoPage();
                          }});
    slide->PlayReverse();
}

void RaceSwiftNode::SetPaging(bool paused) {
    // Without a page view the flag stays false, and a repeated call changes nothing, so the window
    // is told once per real change.
    if (!m_pageView || m_pageViewAutoPagePaused == paused) return;
    // Set before the window is told, so IsAutoPagePaused already answers the new state during the
    // refresh.
    m_pageViewAutoPagePaused = paused;
    if (const Ref<GameStartAlert> window = node->GetComponentInParent<GameStartAlert>())
        window->RefreshBannerAutoPage(node);
}

void RaceSwiftNode::PausePageViewAutoPage() { SetPaging(true); }
void RaceSwiftNode::ResumePageViewAutoPage() { SetPaging(false); }

void RaceSwiftNode::OnDisable() {
    checkTween.Kill();
    ResumePageViewAutoPage();
}

void RaceSwiftNode::OnDestroy() { ResumePageViewAutoPage(); }

Routine PlayRaceStripShow(std::vector<Ref<Node>> byPlace, Ref<Node> layoutGroup, float waitTime) {
    for (const Ref<Node>& racer : byPlace) SetAlpha(racer, 0);
    // The layout group gets one frame to place the still invisible racers before it is switched
    // off and the tweens scale them.
    co_await NextFrame();
    if (const Ref<LayoutGroup> layout = layoutGroup ? layoutGroup->GetComponent<LayoutGroup>() : nullptr)
        layout->SetEnabled(false);
    for (size_t place = 0; place < byPlace.size(); ++place) {
        const Ref<Node> racer = byPlace[place];
        if (!racer) continue;
        if (place == 0) {
            racer->SetLocalScale(0.92f);
            Tween::Sequence()
                .InsertCallback(waitTime, {racer, [racer] { SetAlpha(racer, 0.6f); }})
                .Insert(waitTime, Tween::Scale(racer, 1.02f, 0.05f))
                .Insert(waitTime, FadeIn(racer, 7.0f / 60))
                .Insert(waitTime + 7.0f / 60, Tween::Scale(racer, 1, 0.05f))
                .SetTarget(racer);
            continue;
        }
        // Place 1 starts together with place 0, at waitTime; place 4 starts three steps later, at
        // waitTime + 15/60 = 0.25 s.
        const float at = waitTime + float(place - 1) * 5.0f / 60;
        racer->SetLocalScale(0.23f);
        Tween::Sequence()
            .InsertCallback(at, {racer, [racer] { SetAlpha(racer, 0.15f); }})
            .Insert(at, Tween::Scale(racer, 1.02f, 8.0f / 60))
            .Insert(at, FadeIn(racer, 11.0f / 60))
            .Insert(at + 11.0f / 60, Tween::Scale(racer, 1, 0.05f))
            .SetTarget(racer);
    }
}

// Counts the seats strictly ahead, so level racers share a medal and the next one skips. With
// progress {3, 5, 5, 0, 1} the seats get 2, 0, 0, -1 and 3. A seat outside the list throws through
// at().
int RaceMedalOf(const std::vector<int>& progress, size_t seat) {
    const int own = progress.at(seat);
    if (own <= 0) return -1;
    return int(std::ranges::count_if(progress, [own](int other) { return other > own; }));
}
