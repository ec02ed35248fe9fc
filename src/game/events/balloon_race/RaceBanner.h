// What the two races' panels in the pre-level window share: the banner's slides out and back between a join, a claim
// and the strip, the check mark over a claimed box, holding the window's automatic paging while the banner moves, and
// the strip's entrance of the five racers.
#pragma once

#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"

class PageView;
class TweenRectPosition;

class RaceSwiftNode : public Component {
public:
    Ref<Node> m_checkTrans;

    void SetPageView(Ref<PageView> pageView, Callback<> onBannerSlideDown, Callback<> onBannerSlideUp);
    // The panel leaves, midAction changes it while it is away, and it comes back.
    void PlayJoinBannerAnim(Callback<> midAction);
    // Forward: away and back with midAction between, for the next race. Backward: away for good, then onNoNextRace.
    void PlayClaimBannerAnim(bool playForward, Callback<> midAction, Callback<> onNoNextRace);
    void PlayClaimCheckAnim();
    void PausePageViewAutoPage();
    void ResumePageViewAutoPage();
    bool IsAutoPagePaused() const { return m_pageViewAutoPagePaused; }

protected:
    // The panel's slide between its shown place and its hidden one; without one the banner changes at once.
    virtual Ref<TweenRectPosition> Slide() const { return {}; }
    // The check mark's tweens stop and it shrinks away, as each refresh of the banner begins.
    void HideCheck();
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetPaging(bool paused);
    void ComeBack(Ref<TweenRectPosition> slide, Callback<> midAction);

    Ref<PageView> m_pageView;
    Callback<> m_onBannerSlideDown;
    Callback<> m_onBannerSlideUp;
    bool m_pageViewAutoPagePaused = false;
    Tween checkTween;
    COMPONENT(RaceSwiftNode, Component);
};

// The medal a racer's place shows in a strip, 0 for the first: none (-1) before its first win, and one medal for
// racers level with each other.
int RaceMedalOf(const std::vector<int>& progress, size_t seat);

// The strip's entrance: the racer in first place pops in after waitTime, each further place 5/60 s after the one
// before. The racers come in place order; a CanvasGroup on a racer fades it in.
Routine PlayRaceStripShow(std::vector<Ref<Node>> byPlace, Ref<Node> layoutGroup, float waitTime);
