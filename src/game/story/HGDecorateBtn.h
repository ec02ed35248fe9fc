// The button that floats over a spot of a story room: the task's icon and price. Its decoration wires the click and
// says when it shows and how it leaves.
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class Animator;
class Image;
class TextLabelEx;

class HGDecorateBtn final : public Component {
public:
    int playIdex = 0; // leave requests since the button was last reset

    void InitViewByDecorateId(int sceneId, int decorationid);
    void PlayAppear();
    // "disappear_0" shrinks it away, "disappear_1" squashes it in place, the others squash, stretch and vanish.
    void PlayDisAppear(std::string_view triggerStr);
    // Leaves the way a decoration's hide kind asks: below 2 "disappear_1", 3 "disappear_0", 2 "disappear_3" once the
    // button is scaled below 0.6 and "disappear_2" otherwise; any other kind leaves it where it is.
    void PlayDisAppearByType(int animType);
    void PlayDisappear();
    void PlaySmallBigAni();
    void PlaySmallBigDisappear();
    void CancelPendingHideTweens();
    float GetRootScaleVal() const;
    void UnloadAssets();
    int DecorationId() const { return decorationId; }
    // The inner root that the leaving animations scale; templates name it.
    void SetRoot(Ref<Node> root) { rootTransform = root; }

private:
    void OnDestroy() override { UnloadAssets(); }
    void OnAppeared();
    Ref<Node> Root() const { return rootTransform ? rootTransform : node; }

    Ref<Node> rootTransform;
    Ref<Image> iconImg;
    Ref<TextLabelEx> priceText;
    Ref<Animator> rootAnimator;
    bool autoBind = false;
    Tween sequence1;
    std::string sprPath;
    int sceneId = 0;
    int decorationId = 0;

    COMPONENT(HGDecorateBtn, Component);
};
