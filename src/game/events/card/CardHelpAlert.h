// How the album works, on two pages side by side: the current set, with the player as they will look wearing its
// badge, and the five kinds of pack. A swipe or a tap turns the page; a tap on the second closes the window.
#pragma once

#include "engine/scene/Routine.h"
#include "engine/ui/Pointer.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class CardBadge;
class GridLayout;
class Image;
class TextLabelEx;
class UserAvatar;
class UserName;

class CardHelp final : public Component {
public:
    void ShowHelp();
    bool IsPlayingAnim = false;

    Ref<TextLabelEx> _titleText;
    Ref<Image> _img3;
    Ref<Node> _playerInfoGo;
    Ref<UserAvatar> _userAvatar;
    Ref<UserName> _userName;
    Ref<TextLabelEx> _levelText;
    Ref<CardBadge> _cardBadge;
    std::vector<Ref<Node>> _aniObjs;
    Ref<Animator> _tapToContinue;
    Ref<ButtonEx> _continueBtn;
    Ref<ButtonEx> _closeBtn;

    // The picture that stands for this round of collecting: "3_1" to "3_3".
    static int PictureNumber();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnClose();
    Routine PopIn();

    COMPONENT(CardHelp, Component);
};

class CardPackInfo final : public Component {
public:
    Ref<Animator> _tapAnimator;
    std::vector<Ref<ButtonEx>> _buttons;
    Ref<Node> _content;
    Ref<Node> _contentAR;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    COMPONENT(CardPackInfo, Component);
};

class CardHelpAlert final : public BaseAlert, public PressHandler, public DragHandler {
public:
    static void Preload(ResQueuePtr queue);

    Ref<Node> _rootRect;
    Ref<Node> _scaleRootRect;
    Ref<GridLayout> _layout;
    Ref<Node> _content;
    Ref<CardHelp> _help;
    Ref<Image> _pointImg1;
    Ref<Image> _pointImg2;
    std::vector<Sprite> _pointSprites;
    float _minSwipeDistance = 1;

    int CurPage() const { return _curPage; }

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void ShowPage(int page);
    float PageWidth() const;

    int _curPage = 0;
    bool _isSwiping = false;
    bool _isDraging = false;
    static inline std::vector<std::string> _unloadResPaths;

    COMPONENT(CardHelpAlert, BaseAlert);
};
