// The loading screen of a level in the one-on-one race: both sides slide in and clash, and slide away once the
// level is ready.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class Animator;
class Image;
class Skeleton;
class TextLabelEx;
class TweenRectPosition;

class OneOnOneVsLoading final : public Component {
public:
    Ref<Image> blackMask, bg;
    Ref<Node> content, rootObj, roleContent, blueObj, redObj;
    Ref<TweenRectPosition> buleAni, redAni;
    Ref<Skeleton> blueSpine, redSpine;
    Ref<Node> blueHitEff, redHitEff;
    Ref<Animator> vsAnimator;
    Ref<Node> vsLine, vsEff;
    Ref<TextLabelEx> blueName, redName, blueNum, redNum;
    float startTime = 0, endTime = 0;
    float hOffset = 0; // the height taken by the notch and the advert banner

    // The entry; the callback hears true at its end. A low-end device plays the short one.
    void ShowStartAni(Callback<bool> callback);
    // The exit; the callback runs 0.4 s after it began, on any device.
    void ShowFinishAni(Callback<> callback);
    // Where the two sides slide from and to: the tall places once 2400 units fit below the notch and the banner.
    static void EntryPlaces(float usableHeight, Vec2& blueFrom, Vec2& blueTo, Vec2& redFrom, Vec2& redTo);

protected:
    void OnStart() override;

private:
    void SetEntryPositions();
    Routine StartSequence(Callback<bool> callback);
    Routine ShortStartSequence(Callback<bool> callback);
    Routine FinishSequence();

    COMPONENT(OneOnOneVsLoading, Component);
};
