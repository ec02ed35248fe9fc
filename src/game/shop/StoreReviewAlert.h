// Asks the player to rate the game. A hand first shows how to drag across the stars; five stars then lead to the
// store's own review sheet, which is asked for once. Either answer lets the pop-up queue go on.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Delay.h"

#include <vector>

class Animator;
class ButtonEx;
class Image;
class UIEventListener;

class StoreReviewAlert final : public BaseAlert, public IActivityAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Tips/StoreReviewAlert";
    static constexpr int kStars = 5;

    ActivityType activityType() const override { return ActivityType::StoreReview; }
    void OnCloseBtn() override;
    // How many stars a touch at x (in the touch area) chooses, from the stars' places and the width of one.
    static int StarsAt(float x, const std::vector<float>& starX, float starWidth);
    int SelectedStars() const { return selectIdx; }

    Sprite star1; // chosen
    Sprite star2; // not chosen
    Ref<ButtonEx> closeBtn;
    Ref<ButtonEx> submitBtn;
    Ref<ButtonEx> submitGrayBtn;
    std::vector<Ref<Image>> starBtns;
    Ref<Node> area;
    Ref<Animator> animator;
    Ref<Node> mask;
    Ref<Node> hand;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowFingerAnim();
    void ShowBtns();
    void UpdateStarBtns(int idx);
    void OnDown(Ref<Node>);
    void OnMove(Ref<Node>);
    void UpdateStar();
    void OnSubmitClick();

    Ref<UIEventListener> dragArea;
    int selectIdx = -1;
    bool showFinger = false;
    DelayHandle fingerStart;
    DelayHandle fingerEnd;

    COMPONENT(StoreReviewAlert, BaseAlert);
};
