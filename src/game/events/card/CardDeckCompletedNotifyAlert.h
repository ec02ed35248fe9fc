// What collecting brought: a notice for each deck completed since the last one, flying the deck's reward to the bars,
// and, when the whole set is complete, the set window, which grants the big reward and the badge and starts the next
// round of collecting.
#pragma once

#include "engine/scene/Routine.h"
#include "game/rewards/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class Image;
class ProgressEx;
class TextLabelEx;

class CardDeckCompletedNotifyAlert final : public BaseAlert {
public:
    // Takes its own copy of the decks: the list it came from is emptied as the window opens.
    void Init(std::vector<int> popDeckIds, Callback<> endCallback);

    Ref<ButtonEx> _bgBtn;
    Ref<TextLabelEx> _titleText;
    Ref<TextLabelEx> _descText;
    Ref<Image> _deckThemeImg;
    Ref<TextLabelEx> _deckThemeNameText;
    Ref<Node> _deckItemTrans;
    Ref<Node> _bottomRewardTrans;
    Ref<Image> _bottomRewardIcon;
    Ref<TextLabelEx> _bottomRewardText;
    Ref<Node> _progressTrans;
    Ref<ProgressEx> _progress;
    Ref<Node> _checkTrans;
    Ref<Node> _lightFx;
    Ref<Node> _tapHint;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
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

    // The set was just completed: its reward and badge are granted and the round ends, in one save.
    void Init(Callback<> closeCallback);
    // A set reward that was owed when the game stopped.
    void InitInReissue(int periodId, const RewardConfigSet& rewards, int badgeId, Callback<> closeCallback);
    void OnCloseBtn() override;
    Ref<Node> GetStartAnimationRoot() override { return rootObj; }

    Ref<ButtonEx> _bgBtn;
    Ref<TextLabelEx> _titleText;
    Ref<Node> _titleParent;
    Ref<Node> _boxClosed;
    Ref<Node> _boxOpen;
    Ref<Node> _rewardRow;
    Ref<Node> _badgeGo;
    Ref<Image> _badgeImg;
    Ref<Node> _tapHint;

private:
    void OnEnable() override;
    void OnDisable() override;
    void ShowTitle();
    void ShowRewards(const RewardConfigSet& rewards);
    void OnClickBgBtn();

    RewardConfigSet _rewards;
    int _badgeId = 0;
    int _taps = 0;
    Callback<> _closeCallback;

    COMPONENT(CardSetCompletedAlert, BaseAlert);
};
