// What collecting brought: a notice for each deck completed since the last one, flying the deck's reward to the bars,
// and, when the whole set is complete, the set window, which grants the big reward and the badge and starts the next
// round of collecting.
#pragma once

#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class BindParticle;
class CanvasGroup;
class CardDeckReward;
class CardDeckSimpleItem;
class ButtonEx;
class Image;
class ProgressEx;
class RewardBoxOpenItem;
class SingleReward;
class TextLabelEx;

class CardDeckCompletedNotifyAlert final : public BaseAlert {
public:
    // Takes its own copy of the decks: the list it came from is emptied as the window opens.
    void Init(std::vector<int> popDeckIds, Callback<> endCallback);
    // The back key goes on as a tap does, once the notice offers its tap: closed at once, it would leave the decks
    // after it, the set's window and whatever waits for the chain's end unshown.
    void OnEscape() override;

    Ref<ButtonEx> _bgBtn;
    Ref<TextLabelEx> _titleText;
    Ref<TextLabelEx> _descText;
    Ref<CardDeckSimpleItem> _deckSimpleItem;
    Ref<Node> _deckItemTrans;
    Ref<CardDeckReward> _bottomCardDeckReward;
    Ref<Node> _bottomRewardTrans;
    Ref<CanvasGroup> _bottomRewardFxGroup;
    Ref<Node> _progressTrans;
    Ref<CardDeckReward> _progressCardDeckReward;
    Ref<ProgressEx> _progress;
    Ref<Node> _checkTrans;
    Ref<Node> _checkFxTrans;
    Ref<BindParticle> _lightFxBind;
    Ref<Animator> _tapAnimator;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
    void InitItems();
    Routine Show();
    Routine Leave();
    void OnClickBgBtn();

    std::vector<int> _popDeckIds;
    int _deckId = 0;
    Callback<> _endCallback;
    bool _isLeaving = false;

    COMPONENT(CardDeckCompletedNotifyAlert, BaseAlert);
};

class CardSetCompletedAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/Card/Common/CardSetCompletedAlert";

    // The set was just completed: its reward and badge are granted and the round ends, in one save, as it opens.
    void Init(Callback<> closeCallback);
    // A set reward that was owed when the game stopped.
    void InitInReissue(int periodId, const RewardConfigSet& rewards, int badgeId, Callback<> closeCallback);
    void OnCloseBtn() override;
    // The back key goes on as a tap does: the window ends only through its box, which hands on what follows it.
    void OnEscape() override;
    Ref<Node> GetStartAnimationRoot() override { return rootObj; }

    Ref<ButtonEx> _bgBtn;
    Ref<Image> _blackBg;
    Ref<Node> _titleParent;
    Ref<TextLabelEx> _titleText;
    Ref<ButtonEx> _continueBtn;
    Ref<RewardBoxOpenItem> _rewardBoxOpenItem;
    Ref<Animator> _tapAnimator;

    // For tests and the lab.
    bool IsBoxOpen() const { return _isBoxOpen; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void ShowTitle();
    void ShowBox(const std::string& boxName, const RewardConfigSet& rewards);
    void OnBoxPlaced();
    static void WearBadge(int badgeId);
    void OnClickBgBtn();
    void OnClickContineuBtn();
    Routine ShowItems();
    Routine ShowBadgeAnim();
    Routine FlyBadgeAnim();

    bool _isBoxOpen = false;
    bool _isShowing = false;
    Ref<SingleReward> _badgeReward;
    int _badgeId = 0;
    Callback<> _closeCallback;
    bool _nextPackGranted = false;

    COMPONENT(CardSetCompletedAlert, BaseAlert);
};
