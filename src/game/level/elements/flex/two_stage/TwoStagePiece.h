// A falling goal piece of two stages: shut, then open, then gone. A flat picture stands for each stage, and a skeleton
// plays the change between them and the taps.
#pragma once

#include "game/level/elements/flex/FlexSprite.h"

class Skeleton;
class SpriteRenderer;

class TwoStagePiece : public FlexSprite {
public:
    void SetHp(int showHp) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void PlayBeAttackedSound() override;
    void OnClick() override;
    void AddOrder(int order) override;
    void PreLoadCollect(int count) override {}

protected:
    struct Clips {
        std::string_view opening, breaking, tapShut, tapOpen; // an empty `breaking` plays nothing
    };
    virtual Clips Names() const = 0;
    // The hit that opens it, and the one that breaks it, before the base hit.
    virtual void OnOpeningHit() {}
    virtual void OnBreakingHit() {}

    void OnEnable() override;
    // Plays the clip on the skeleton, then shows that picture.
    void PlayThenShow(std::string_view clip, Ref<SpriteRenderer> after);
    void ShowStage(int layers);

    Ref<SpriteRenderer> open;
    Ref<SpriteRenderer> close;
    Ref<Skeleton> spineRender;

    COMPONENT(TwoStagePiece, FlexSprite);
};
