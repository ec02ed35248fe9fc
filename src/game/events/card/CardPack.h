// The pack in the pack-opening window: its idle and tear-open poses for each level, its lights, and the point the
// cards come out of.
#pragma once

#include "game/resources/AutoUnloadRes.h"

class BindParticle;
class CanvasGroup;
class Skeleton;

class CardPack final : public ResAutoUnloadComponent {
public:
    void Init(int level);
    void GenerateParticles();
    void SetIdle();
    void PlayOpenAnim();
    void SetOpenState();
    void PlayTopFx();
    void PlayBackLightFx();
    void HideBackLightFx();
    void PlayFrontLightFx();
    Vec3 GetCardGenPos() const;
    void PlayCardPackDisappear();
    void PlayCardPackShowByAlpha(float duration);
    void SetCanvasGroupAlpha(float alpha);

    Ref<Skeleton> _skeleton;
    Ref<BindParticle> _tearFxBind;
    Ref<CanvasGroup> _topLightPos;
    Ref<CanvasGroup> _backLightPos;
    Ref<Node> _frontLightPos;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Node> _cardGenPos;
    int _level = 1;

private:
    void OnCreate() override;
    void ShowLight(Ref<CanvasGroup> light);

    COMPONENT(CardPack, ResAutoUnloadComponent);
};
