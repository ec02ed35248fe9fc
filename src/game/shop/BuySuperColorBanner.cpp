/*
 * Sells the same ball from a page of the start window, then plays a short show and takes the page
 * away. OnBuy charges first and then starts two routines that run side by side: PlayBannerEffects
 * strikes the streak box and the entry ring with lightning and fills both, while
 * PlayPurchaseComplete stamps the page as bought, slides it out and ends in RemovePage. Neither
 * waits for the other, and the first is left out when the window lacks either target.
 */
#include "game/shop/BuySuperColorBanner.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/motion/TweenProperties.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/level/flow/start/WinningStreak.h"
#include "game/resources/ResU.h"
#include "game/shop/BuySuperColorAlert.h"
#include "game/shop/SuperColorBtn.h"
#include "game/ui/lists/PageView.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

#include <cmath>
#include <numbers>

FIELDS(BuySuperColorBanner, OPTIONAL(_sparkleEffect1).Clips("Sparkle"), OPTIONAL(_sparkleEffect2).Clips("Sparkle"),
       OPTIONAL(_lightEffect1).Clips("Horizontal"), OPTIONAL(_lightEffect2).Clips("Horizontal"), OPTIONAL(_hitEffect1),
       OPTIONAL(_hitEffect2), OPTIONAL(_superColorSpine).Clips("Rotate", "idle"), OPTIONAL(_buyGeted),
       OPTIONAL(_buyGetedEffect), REQUIRED(_buyBtn));

Ref<GameStartAlert> BuySuperColorBanner::Window() const {
    return UIMgr::Instance()->GetAlert<GameStartAlert>(GameStartAlert::kKey);
}

void BuySuperColorBanner::Init(bool isRestart, Ref<PageView> pageView) {
    _isRestart = isRestart;
    _pageView = pageView;
    if (const Ref<RefillSuperColorAnim> loop = node->GetComponent<RefillSuperColorAnim>())
        loop->CanPlaySound = {this, [this] { return CanPlayBannerSound(); }};
}

// A page that is not the current one stays silent, and so does a banner outside a start window.
bool BuySuperColorBanner::CanPlayBannerSound() const {
    const Ref<GameStartAlert> alert = node->GetComponentInParent<GameStartAlert>();
    return alert && alert->IsCurrentBannerPage(node);
}

void BuySuperColorBanner::OnEnable() { _buyBtn->SetOnClick({this, &BuySuperColorBanner::OnBuy}); }

void BuySuperColorBanner::OnStart() {
    EventMgr::RuvEvent2("RefillBall", "ShowBanner", _isRestart ? "LeverRetry" : "LevelStart");
}

void BuySuperColorBanner::OnBuy() {
    // The button is switched off just before the charge and is not switched on again here, so a
    // second press buys nothing; when coins are short it stays on for another try.
    if (!_buyBtn->Interactable()) return;
    if (!BuySuperColorU::HasEnoughGold(BuySuperColorU::kPrice)) return BuySuperColorU::OpenCoinStore();
    _buyBtn->SetInteractable(false);
    BuySuperColorU::PurchaseRecovery(BuySuperColorU::kPrice);
    EventMgr::RuvEvent2("RefillBall", "Refill", _isRestart ? "ByRetryBanner" : "ByStartBanner");
    if (_isRestart) ActivityMgr::superColorLossOfferShown = true;
    if (const Ref<RefillSuperColorAnim> loop = node->GetComponent<RefillSuperColorAnim>()) loop->BuyBannerCall();
    if (const Ref<GameStartAlert> alert = Window()) {
        alert->CompleteSuperColorLoss();
        // Without a ring or a streak area there is no lightning, but the purchase stands and the
        // page still goes.
        const Ref<SuperColorBtn> ring = alert->superColorEntryBtn
                                            ? alert->superColorEntryBtn->node->GetComponentInChildren<SuperColorBtn>()
                                            : Ref<SuperColorBtn>();
        if (ring && alert->area_WinningStreak) BuyBannerCall(alert->area_WinningStreak, ring);
    }
    StartRoutine(PlayPurchaseComplete());
}

// Gives the angle in x and the stretch in y, for a bolt drawn along the x axis at kBoltLength: a
// target straight above at twice that length gives 90 and 2.
Vec2 BuySuperColorBanner::BoltTurnAndScale(Vec2 from, Vec2 to) {
    const Vec2 d = to - from;
    const float degrees = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
    return {degrees, std::hypot(d.x, d.y) / kBoltLength};
}

void BuySuperColorBanner::AimBolt(const Ref<Skeleton>& bolt, Vec3 target) const {
    if (!bolt || !bolt->node->Parent()) return;
    // The target comes as a world position and has to be in the parent's space before it is
    // compared with the bolt's own.
    const Vec3 local = bolt->node->Parent()->InverseTransformPoint(target);
    const Vec2 turn = BoltTurnAndScale(bolt->node->AnchoredPosition(), Vec2(local));
    bolt->node->SetLocalAngle(turn.x);
    bolt->node->SetLocalScale({turn.y, bolt->node->LocalScale().y, 1});
}

void BuySuperColorBanner::BuyBannerCall(Ref<Area_WinningStreak> pos1, Ref<SuperColorBtn> pos2) {
    // _end is set by the first call, whatever the other tests say, so the lightning can play only
    // once.
    if (std::exchange(_end, true) || !pos1 || !pos2 || !pos1->winningStreakGift) return;
    AimBolt(_lightEffect1, pos1->winningStreakGift->node->Position());
    AimBolt(_lightEffect2, pos2->node->Position());
    if (CanPlayBannerSound()) AudioMgr::PlaySound("MainScene/SuperBall_Electric2", false, true);
    PlaySkeletonOnce(_sparkleEffect1, "Sparkle");
    PlaySkeletonOnce(_sparkleEffect2, "Sparkle");
    PlaySkeletonOnce(_lightEffect1, "Horizontal");
    PlaySkeletonOnce(_lightEffect2, "Horizontal");
    StartRoutine(PlayBannerEffects(pos1, pos2));
}

Routine BuySuperColorBanner::PlayBannerEffects(Ref<Area_WinningStreak> area, Ref<SuperColorBtn> ring) {
    const float t0 = Time::Now();
    // Read before the first wait, so the hits land where the bolts were aimed.
    const Vec3 t1 = area->winningStreakGift->node->Position();
    const Vec3 t2 = ring->node->Position();
    const Ref<GameStartAlert> alert = Window();
    const std::string box =
        ResU::GetLoadSpriteFromNotAtlasPath(BuySuperColorU::kWinStreakFolder, BuySuperColorU::BoxSpriteName());
    const std::string shadow =
        ResU::GetLoadSpriteFromNotAtlasPath(BuySuperColorU::kWinStreakFolder, BuySuperColorU::kBoxShadowName);
    co_await Seconds(HitDelay);
    if (_hitEffect1) _hitEffect1->SetPosition(t1);
    if (_hitEffect2) _hitEffect2->SetPosition(t2);
    ReplayParticles(_hitEffect1);
    ReplayParticles(_hitEffect2);
    co_await Seconds(HitDelay);
    if (area->winningStreakProgress) {
        area->winningStreakProgress->Kill();
        area->winningStreakProgress->SetProgress(Area_WinningStreak::kSteps, ProgressDuration, false);
    }
    ring->SetProgressTxt(SuperColorU::kFullCount, SuperColorU::kFullCount);
    ring->SetProgress(1.0f, ProgressDuration, false, {}, false, false);
    co_await Seconds(0.3f);
    if (area->winningStreakGift) ResU::LoadSpriteFromPath(area->winningStreakGift, box);
    if (area->winningStreakGiftShadow) ResU::LoadSpriteFromPath(area->winningStreakGiftShadow, shadow);
    if (alert) {
        // The pictures stay on the window's streak box after this banner has gone, so the window
        // is the one to release them.
        alert->AddNeedUnloadPath(box);
        alert->AddNeedUnloadPath(shadow);
    }
    if (_superColorSpine && ring->superColorObj) {
        // Measured from t0, so that the earlier waits do not add up: after 0.7 s it waits 0.1 s
        // more, after 0.9 s not at all.
        if (const float wait = t0 + 0.8f - Time::Now(); wait > 0) co_await Seconds(wait);
        ring->superColorObj->SetActive(false);
        // The ball moves under the ring because RemovePage hides this banner's node, and the ball
        // has to stay on show. For the same reason it is not among the effects switched off at the
        // end.
        _superColorSpine->node->SetParent(ring->node, false);
        _superColorSpine->node->SetPosition(ring->superColorObj->Position());
        _superColorSpine->node->SetActive(true);
        _superColorSpine->Reinitialize();
        _superColorSpine->Play("Rotate");
        _superColorSpine->Queue("idle", true);
    }
    if (const float wait = t0 + ActiveDuration - Time::Now(); wait > 0) co_await Seconds(wait);
    for (const Ref<Skeleton>& effect : {_sparkleEffect1, _sparkleEffect2, _lightEffect1, _lightEffect2}) {
        if (effect) effect->node->SetActive(false);
    }
    for (const Ref<Node>& effect : {_hitEffect1, _hitEffect2}) {
        if (effect) effect->SetActive(false);
    }
}

Routine BuySuperColorBanner::PlayPurchaseComplete() {
    // The end is fixed first, so that the time the stamp takes counts towards the one second.
    const float end = Time::Now() + 1.0f;
    _buyBtn->node->SetActive(false);
    if (_buyGeted) {
        const Vec3 scale = _buyGeted->LocalScale();
        _buyGeted->SetActive(true);
        _buyGeted->SetLocalScale(scale * 3.0f);
        const Tween settle = Tween::Scale(_buyGeted, scale, 0.33333334f).SetEase(Ease::OutBack).SetTarget(node);
        // OutBack carries the mark below its resting size before it settles, so the first frame in
        // which it grows is the rebound: 1.0, 0.9, 0.8, 0.85 ends the loop at 0.85. It also ends
        // when the tween is done or gone.
        float last = _buyGeted->LocalScale().x;
        // The mark's shine comes as it rebounds.
        while (settle.IsActive() && !settle.IsDone() && _buyGeted->LocalScale().x <= last) {
            last = _buyGeted->LocalScale().x;
            co_await NextFrame();
        }
    }
    if (_buyGetedEffect) _buyGetedEffect->SetActive(true);
    if (const float wait = end - Time::Now(); wait > 0) co_await Seconds(wait);
    if (_buyGetedEffect) _buyGetedEffect->SetActive(false);
    co_await Seconds(0.117f);
    const Ref<GameStartAlert> alert = Window();
    if (alert) alert->PlayDotTogglesFadeOut();
    const Ref<TweenRectPosition> slide = node->GetComponent<TweenRectPosition>();
    // With no slide to play, the page goes at once; otherwise RemovePage runs when the reversed
    // slide finishes.
    if (!slide) co_return RemovePage();
    slide->SetFinishFunc({this, [this](const TweenComponent::FinishArgs&) { RemovePage(); }});
    slide->PlayReverse();
}

void BuySuperColorBanner::RemovePage() {
    node->SetActive(false);
    const Ref<GameStartAlert> alert = Window();
    if (!alert) return;
    alert->buySuperColorBanner = nullptr;
    // This banner was the only page, so the whole page view goes with it.
    if (!_pageView || _pageView->PageCount() < 2) {
        alert->RemoveBuySuperColorBannerPage();
        if (_pageView) _pageView->node->SetActive(false);
        return;
    }
    Ref<TweenRectPosition> nextSlide;
    if (const Ref<ScrollView> scroll = _pageView->_scrollRect) {
        const Ref<Node> content = scroll->Content();
        // Looked up while this banner still holds the first place: child 1 is the page that moves
        // up once it is removed.
        if (content && content->ChildCount() > 1)
            if (const auto found = content->Child(1)->GetComponentsInChildren<TweenRectPosition>(true); !found.empty())
                nextSlide = found.front();
    }
    if (nextSlide) nextSlide->ResetToBeginning(true);
    const Ref<Node> next = alert->RemoveBuySuperColorBannerPage();
    _pageView->RemovePage(0);
    if (const Ref<ScrollView> scroll = _pageView->_scrollRect) {
        scroll->SetHorizontal(_pageView->PageCount() > 1);
        scroll->SetHorizontalNormalizedPosition(0);
    }
    _pageView->PageTo(0, false);
    alert->PlayDotTogglesFadeIn();
    if (!nextSlide) return alert->CompleteBannerPageEntry(next);
    // Not bound to this banner, whose page has been removed by the time the slide ends; the window
    // is looked up again because it may have closed.
    nextSlide->SetFinishFunc(Unowned([next](const TweenComponent::FinishArgs&) {
        if (const Ref<GameStartAlert> window = UIMgr::Instance()->GetAlert<GameStartAlert>(GameStartAlert::kKey))
            window->CompleteBannerPageEntry(next);
    }));
    nextSlide->PlayForward();
}
