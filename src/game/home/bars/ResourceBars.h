// The coins, lives and stars at the top of a screen. They only show: a number from the save, or one that a caller
// passes in, so that a reward flight can land on the old count and then count up. Each names the direct child where
// flying rewards land: "FlyTarget_CoinBar", "FlyTarget_LifeBar", "FlyTarget_StarBar".
#pragma once

#include "engine/scene/Component.h"

class Animator;
class ButtonEx;
class Text_Time;
class TextLabelEx;

// The part that the three share: where rewards land.
class ResourceBar : public Component {
public:
    // Searched again while missing.
    Ref<Node> GetFlyTargetTransform();
    Vec3 GetFlyTargetGlobalPos();

    Ref<Node> root; // the bar's own root, which windows bounce when something lands

protected:
    virtual std::string_view FlyTargetName() const = 0;

private:
    Ref<Node> flyTargetTransform;

    COMPONENT(ResourceBar, Component);
};

class CoinBar final : public ResourceBar {
public:
    static constexpr std::string_view kFlyTarget = "FlyTarget_CoinBar";

    // The shown value, which lags behind the save while coins fly.
    void Refresh();
    void Refresh_Real();
    void SetCoinTextStr(int coinCount);
    void SetCoinTextStrWithAddCount(int addCoinCount);
    int ShownCount() const;
    const std::string& ShownText() const;

    Ref<Node> coinAddImg;
    Ref<TextLabelEx> coinCountText;

private:
    std::string_view FlyTargetName() const override { return kFlyTarget; }

    COMPONENT(CoinBar, ResourceBar);
};

class LifeBar final : public ResourceBar {
public:
    static constexpr std::string_view kFlyTarget = "FlyTarget_LifeBar";

    // The real state, which it also records for the next home visit.
    void Refresh();
    // Shows these without recording them; the countdown's end shows the real state again.
    void Refresh(int count, int64_t time);
    void OnCountdownFinishCB() { Refresh(); }

    Ref<Node> lifeEndlessImg;
    Ref<Node> lifeAddImg;
    Ref<TextLabelEx> lifeCountText;
    Ref<TextLabelEx> lifeFullText;
    Ref<TextLabelEx> lifeCountdownText;
    Ref<Text_Time> lifeCountdownTime;

private:
    std::string_view FlyTargetName() const override { return kFlyTarget; }
    void Show(int count, int64_t endlessEnd);

    COMPONENT(LifeBar, ResourceBar);
};

class StarBar final : public ResourceBar {
public:
    static constexpr std::string_view kFlyTarget = "FlyTarget_StarBar";
    static constexpr std::string_view kGetStarKey = "Prefabs/UI/MainScene/Tips/GetStarAlert";

    void Refresh();
    void SetStarCountTextStr(int starCount);
    void OnStarBarButton();
    void SetForbidClick(bool isFrobid);
    void PlayGenStarAnimation();
    void OnShowStarChange() { Refresh(); }

    Ref<TextLabelEx> starCountText;
    Ref<ButtonEx> buttonEx;
    Ref<Animator> rootAnimator;

private:
    std::string_view FlyTargetName() const override { return kFlyTarget; }
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    COMPONENT(StarBar, ResourceBar);
};
