// The banner that says that the moves have run out, and leads to the offer of more.
#pragma once

#include "engine/tween/Curve.h"
#include "game/ui/windows/BaseAlert.h"

class Image;
class OutOfStepAlert;
class ResQueue;
class TextLabelEx;
enum class LevelDifficultyType : int;

class OutOfStepTips final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/LevelScene/OutOfStep/OutOfStepTips";
    // A banner still on screen by then gives up waiting, and opens the offer all the same.
    static constexpr float kLongestStay = 3;

    Ref<Image> bgImage;
    Ref<TextLabelEx> titleText;
    // Time to the share of the way from beginPos to endPos.
    Curve curve;

    static void Preload(ResQueue& queue);
    // The offer of more moves, which the banner leads to; a resumed level opens it directly.
    static void OpenOffer(Callback<Ref<OutOfStepAlert>> opened = {});

    void UpdataRootPos(float rate);
    void Reset();
    void DelayShowOutOfStepAlert();

private:
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;
    Routine Appear();

    float curTime = 0;
    float curveVal = 0;
    float endTime = 0.25f;
    Vec3 beginPos{0};
    Vec3 endPos{0};
    bool break1 = false;
    bool handedOver = false;

    COMPONENT(OutOfStepTips, BaseAlert);
};
