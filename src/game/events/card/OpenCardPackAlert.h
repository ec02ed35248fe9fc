// Opens card packs: a pack slides in, a tap tears it open and deals its cards face up, the next tap collects them,
// and duplicates turn into stars that fly to the star box. One pack a window; a list of packs is a chain of windows
// under one backdrop. The cards are drawn and put into the album the moment the window is given its pack.
#pragma once

#include "engine/scene/Routine.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class BindParticle;
class ButtonEx;
class CardItem;
class CardPack;
class GridLayout;
class TextLabelEx;
struct CardVo;

class OpenCardPackAlert final : public BaseAlert {
public:
    void OpenOneCardPack(int packLevel, const std::string& title, const std::string& desc, bool isFirst,
                         Callback<> endCallback, bool isStartPack);
    void OpenCardPacks(std::vector<int> packs, const std::string& title, Callback<> endCallback,
                       bool autoCheckDeckCompleted);
    void OpenCardPackInRewardBox(std::vector<int> packs, const std::string& title, Vec3 startPos,
                                 Callback<> endCallback, Callback<> closeCallback, Callback<> hideFirstPackCallback,
                                 bool autoCheckDeckCompleted);
    void OnCloseAlert();
    // A tap anywhere is its only input: the back key neither cuts the deal short nor skips what follows the pack.
    void OnEscape() override {}

    float openBlackMaskAlphaTime() const override { return 0.3f; }
    float closeBlackMaskAlphaTime() const override { return 0.2f; }

    // What the window shows: for tests and the lab.
    const std::vector<const CardVo*>& Cards() const { return _cards; }
    bool IsCardsDealt() const { return _isCardsDealt; }

    Ref<TextLabelEx> _titleText;
    Ref<TextLabelEx> _descText;
    Ref<CardPack> _cardPack;
    Ref<Node> _cardPackRect;
    Ref<Node> _startPosTrans;
    Ref<Node> _targetPosTrans;
    Ref<Node> _dealCardTrans;
    Ref<ButtonEx> _bgBtn;
    Ref<Animator> _tapAnimator;
    Ref<TextLabelEx> _tapText;
    Ref<GridLayout> _layout;
    std::vector<Ref<CardItem>> _cardItems;
    std::vector<Ref<Node>> _cardTargetPosArray;
    Ref<Node> _popRewardBoxTrans;
    Ref<Node> _starHitTrans;
    Ref<BindParticle> _burstFxBind;
    Ref<Node> _starPoint;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void SetUp(int level, const std::string& title);
    // A chain of packs: the first is set up now and the rest wait in turn; with none, the end is called at once and
    // nothing opens.
    bool SetUpChain(std::vector<int> packs, const std::string& title, Callback<> endCallback,
                    bool autoCheckDeckCompleted);
    void InitPopRewardPos();
    void PreloadCardSprites();
    void ClassifyCards();
    void UpdatePlayerCardData();
    int DisplayCount() const;
    void InitCards();
    void RefreshNewTags();
    void LoadCardFronts();
    // The last window of a chain lets the template go; the others leave it to the next.
    void ReleaseTemplate();
    void PlayPopRewardBoxAnim();
    void PlayPopRewardBoxEndAnim();
    void InitCardsInSkipAnim();
    void OnBgBtnClick();
    void ShowTapAnimator();
    void HideTapAnimator();
    void InitCardsLayout();
    void StopAll();
    Routine PlayCardPackShowAnim();
    Routine PlayCardPackShowAnimInBox(Vec3 startPos);
    Routine PlayCardPackOpenAnim();
    void DealCards();
    void OnDealt();
    Routine PlaySkipAnim();
    Routine CollectNewCardsAnim();
    Routine CollectCardsAnim();
    void BeginCollect();
    void FadeOutTexts();
    Routine Ending();

    int _packLevel = 1;
    bool _isDealingCard = false;
    bool _isCardsDealt = false;
    bool _isPlayingShowPackAnim = false;
    bool _isPlayingSkipAnim = false;
    bool _isPlayingOpenCardPack = false;
    bool _isRefreshNewTag = false;
    std::string _tempAlertPath;
    std::vector<const CardVo*> _cards;
    std::vector<const CardVo*> _openNewCards;
    std::vector<const CardVo*> _openOldCards;
    float _popRewardBoxOffset = 0;
    bool _isFirst = false;
    bool _isStartPack = false;
    std::vector<int> _completedDecks;
    std::vector<int> _needOpenCardPacks;
    Callback<> _endCallback;
    Callback<> _closeCallback;
    Callback<> _hideFirstPackCallback;
    bool _isOpenOne = false;
    bool _isCardItemsInit = false;
    bool _isInitCardLayout = false;
    bool _autoCheckDeckCompleted = false;
    bool _isClosing = false;
    std::string _dealSequenceId;

    COMPONENT(OpenCardPackAlert, BaseAlert);
};
