// The badge that a player wears: a card-collection badge or a ladder badge, with its light sweep.
#pragma once

#include "engine/core/Callback.h"
#include "game/resources/AutoUnloadRes.h"

class Animator;
class Image;
class TextLabelEx;

class CardBadge final : public ResAutoUnloadComponent {
public:
    // Draws the badge; done(false) when it cannot.
    void Refresh(int badgeId, int regionId, bool isShowLight, Callback<bool> done);

    Ref<Image> _badgeImg;
    Ref<Image> _badgeMaskImg;
    Ref<TextLabelEx> _regionTxt;
    Ref<Node> _regionRect;

private:
    void ShowRegion(int badgeId, int regionId);

    int _badgeId = 0;
    Ref<Node> _sweepGo;
    Ref<Node> _frontGo;

    COMPONENT(CardBadge, ResAutoUnloadComponent);
};

// The badge drawn large, in the badge windows and where a badge is won. It may float gently.
class CardLargeBadge final : public ResAutoUnloadComponent {
public:
    void Init(int badgeId, int regionId, bool needAnim);
    void PlayFloatAnim();

    Ref<Image> _largeBadgeImg;
    Ref<Image> _mask;
    Ref<Node> _showParticleTrans;
    Ref<TextLabelEx> _regionTxt;
    Ref<Node> _regionRect;
    Ref<Animator> _floatAnimator;

    COMPONENT(CardLargeBadge, ResAutoUnloadComponent);
};
