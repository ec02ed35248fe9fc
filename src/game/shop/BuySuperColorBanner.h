// The pre-level window's page that sells the lost super colour ball back. A purchase sends lightning into the
// window's streak area and colour ring, fills both, and slides the page out of the pager.
#pragma once

#include "engine/scene/Routine.h"
#include "game/level/flow/GameStartAlert.h"

class ButtonEx;
class PageView;
class Skeleton;
class SuperColorBtn;

class BuySuperColorBanner final : public GameStartPanel {
public:
    static constexpr float HitDelay = 0.1f;
    static constexpr float ActiveDuration = 1.067f;
    static constexpr float ProgressDuration = 1.0f;
    static constexpr float kBoltLength = 220;

    void Init(bool isRestart, Ref<PageView> pageView);
    void SetPageView(Ref<PageView> pageView, Callback<>, Callback<>) override { _pageView = pageView; }
    bool CanPlayBannerSound() const;
    void BuyBannerCall(Ref<Area_WinningStreak> pos1, Ref<SuperColorBtn> pos2);
    // The turn and stretch that make a bolt at `from` reach `to`, both in its parent's space.
    static Vec2 BoltTurnAndScale(Vec2 from, Vec2 to);

    Ref<Skeleton> _sparkleEffect1, _sparkleEffect2, _lightEffect1, _lightEffect2;
    Ref<Node> _hitEffect1, _hitEffect2;
    Ref<Skeleton> _superColorSpine;
    Ref<Node> _buyGeted;
    Ref<Node> _buyGetedEffect;
    Ref<ButtonEx> _buyBtn;

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    void OnBuy();
    void AimBolt(const Ref<Skeleton>& bolt, Vec3 target) const;
    Routine PlayBannerEffects(Ref<Area_WinningStreak> area, Ref<SuperColorBtn> ring);
    Routine PlayPurchaseComplete();
    void RemovePage();
    Ref<GameStartAlert> Window() const;

    bool _isRestart = false;
    Ref<PageView> _pageView;
    bool _end = false;

    COMPONENT(BuySuperColorBanner, GameStartPanel);
};
