// The cards that team mates gave, up to six at a time, each with its giver. They are in the album before the window
// opens; a tap turns the spare ones into stars that fly to the star box, and the new ones fly off into the album.
#pragma once

#include "engine/scene/Routine.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class CardItem;
class GridLayout;
class TextEllipsis;
class TextLabelEx;
class UserAvatar;
struct ReceiveCardData;

class ReceiveCardItem final : public Component {
public:
    void Init(int cardId, int headIconId, int headBorderId, const std::string& nameStr, bool isNew);
    // Scales the slot and keeps its stars at their own size.
    void SetScale(float scale);
    Ref<CardItem> GetCardItem() const { return _cardItem; }
    bool IsNew() const { return _isNew; }

    Ref<CardItem> _cardItem;
    Ref<UserAvatar> _userAvatar;
    Ref<TextEllipsis> _fromNameText;
    Ref<Node> _starRoot;

private:
    bool _isNew = false;

    COMPONENT(ReceiveCardItem, Component);
};

class ReceiveCardAlert final : public BaseAlert {
public:
    void Init(const std::vector<ReceiveCardData>& batch);

    Ref<ButtonEx> _bgBtn;
    Ref<TextLabelEx> _titleText;
    Ref<Animator> _tapAnimator;
    Ref<Node> _popRewardBoxTrans;
    Ref<Node> _hitTrans;
    std::vector<Ref<ReceiveCardItem>> _receiveCardItems;
    std::vector<Ref<Node>> _cardTargetPosArray;
    Ref<GridLayout> _layout;
    Ref<Node> _starPointTrans;

    // For tests and the lab.
    int CardCount() const { return int(_cardIds.size()); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void InitCardsLayout();
    void OnClickBgBtn();
    Routine ShowAnim();
    Routine CollectNewCardsAnim();
    Routine CollectCardsAnim();

    std::vector<int> _cardIds;
    std::vector<int> _oldCardIds;
    std::vector<int> _newCardIds;
    bool _isClassified = false;
    float _popRewardBoxOffset = 0;

    COMPONENT(ReceiveCardAlert, BaseAlert);
};
