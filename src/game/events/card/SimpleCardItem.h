// The small face of a card that the giving windows and the team chat's request show: picture, name, stars and, unless
// it is only shown, the new mark of a card the player lacks. RequestCardItem is the face that the request window
// lets the player pick.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResQueue.h"

class ButtonEx;
class Image;
class TextLabelEx;
struct CardVo;

class SimpleCardItem final : public ResAutoUnloadComponent {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/Card/Common/SimpleCardItem";

    // Loads the card's small picture before a window opens; the picture stays until a face ends.
    static void Preload(int cardId, ResQueue& queue);
    void Refresh();

    Ref<Image> _cardImg;
    Ref<Node> _fiveStar;
    Ref<Node> _normalStar;
    std::vector<Ref<Node>> _stars;
    Ref<TextLabelEx> _cardNameText;
    Ref<Node> _newGo;
    int _cardId = 0;
    bool _isOnlyShow = false;

    // The stars of a card row: the five-star mark for five, else as many of the normal stars.
    static void RefreshStar(const CardVo* row, Ref<Node> normalStar, Ref<Node> fiveStar,
                            const std::vector<Ref<Node>>& stars);

protected:
    void OnDestroy() override;

private:
    static std::vector<std::string>* _unloadResPaths;

    COMPONENT(SimpleCardItem, ResAutoUnloadComponent);
};

class RequestCardItem final : public ResAutoUnloadComponent {
public:
    void SetData(int cardId);
    void SetChecked(bool checkedState);
    void SetGrayed(bool grayed);
    int CardId() const { return _cardId; }
    bool IsChecked() const;
    bool IsGrayed() const { return _grayed; }

    Ref<Image> _cardFrontImg;
    Ref<Image> _frameImg;
    Ref<TextLabelEx> _nameText;
    Ref<Node> _normalStar;
    Ref<Node> _fiveStar;
    std::vector<Ref<Node>> _stars;
    std::vector<Ref<Image>> _allStarImgs;
    std::vector<Sprite> _starSprites;
    Color _grayTint = Color(0.6f, 0.6f, 0.6f, 1);
    Ref<Node> _checkIcon;
    bool _hideFrame = true;
    Ref<ButtonEx> _button;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    void ApplyGray();

    int _cardId = 0;
    bool _grayed = false;
    bool _hasFrameForGray = false;

    COMPONENT(RequestCardItem, ResAutoUnloadComponent);
};
