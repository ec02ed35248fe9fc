// The order board's stage display: the bar the smiles fill, the stage's number and its gift box. A serve's smiles
// replay on it as they land, one slice at a time; a stage filled opens its gift box over the board (the last stage's
// over home, with the board closed behind it), whose generator flies onto the board and presents itself. The rewards
// were granted with the serve; the display only shows them.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <deque>
#include <memory>
#include <vector>

class Image;
class Merge6View;
class SingleReward;
class TextLabelEx;

class Merge6StageShow final : public Component {
public:
    // --- Linked in the template. ---
    Ref<Image> _progressFill;
    Ref<TextLabelEx> _progressText;
    Ref<TextLabelEx> _stageText;
    Ref<Image> _giftBoxImage;
    Ref<Node> _infiniteStageIcon;
    std::vector<Sprite> _giftBoxSprites; // by a stage's GiftBoxIdx, from 1

    static constexpr int kInfiniteStageNeedProgress = 200;
    static constexpr float kBarStepSeconds = 1.0f / 15;

    // Where a serve's presentation, slices and windows all, has come to rest: the pass guide waits for it.
    Callback<> ServeOrderPresentationSettled;

    // The display as the record stands.
    void Init(Ref<Merge6View> view);
    void ApplyBoxIconForDisplayStage(int stage);
    // The smiles a segment of the display takes: the stage's NeedProgress, past the last stage 200.
    static int GetSegmentNeedProgressForDisplayStage(int stage);
    // A serve's replay starts from where the display stood before it.
    void BeginSmileProgressAnim(int preStage, int preProgress);
    // The i-th of n smile flights landed with its share of the total: the n shares add up to the total.
    void OnSmileFlyArrived(int index, int flights, int total);
    static int SliceOf(int index, int flights, int total);
    bool IsServeOrderPresentationSettled() const;
    int DisplayStage() const { return _displayStage; }
    int DisplayProgress() const { return _displayProgress; }
    // A last stage's claim that lost its gift box: the board's mask and claim are let go.
    Callback<> lastStageClaimFailed;

private:
    Routine Drain();
    void SetBar(int progress, int need);
    void StageFilled();
    bool TryPlayTableStageRewardPresentation(int stageId);
    void TryPlayInfiniteStageRewardPresentation();
    // Reward windows show one after another: the endless rewards wait for a box still on its way or open.
    struct RewardWindows {
        bool boxOn = false, endlessOn = false;
        int endlessOwed = 0;
    };
    static void ShowOwedEndless(std::shared_ptr<RewardWindows> windows, Ref<Merge6StageShow> self);
    void BoxPresentationEnded();
    void ShowGiftBox(Ref<Node> box, const std::string& path, bool jumpToMainScene);
    void FlyGeneratorToBoard(const std::vector<Ref<SingleReward>>& rewards);
    void OnStageRewardPresentationClosed();
    void OnGeneratorPresentationClosed();
    void NotifyIfSettled();

    Ref<Merge6View> board;
    int _displayStage = 1;
    int _displayProgress = 0;
    std::deque<int> slices;
    bool busy = false;
    std::vector<int> _completedStageIds;
    int _stageRewardPresentationRefCount = 0;
    int _generatorPresentationRefCount = 0;
    std::shared_ptr<RewardWindows> rewardWindows = std::make_shared<RewardWindows>();

    COMPONENT(Merge6StageShow, Component);
};
