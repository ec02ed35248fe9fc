// The badge that a player wears: a card-collection badge or a ladder badge, with its light sweep.
#pragma once

#include "engine/core/Callback.h"
#include "game/resources/AutoUnloadRes.h"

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
