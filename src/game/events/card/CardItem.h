// The face of one album card, as the deck window, the pack opening, the card detail and the received cards show it:
// its picture or its back, name, stars, duplicate count, new tag, the frame of a special card not held, and the
// badge of the stars a duplicate is worth, with the short animations with which cards leave a window.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Routine.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResQueue.h"

class Animator;
class BindParticle;
class ButtonEx;
class CanvasGroup;
class Image;
class TextLabelEx;

// The stars a duplicate turns into, and their flight to the star box.
class CardStar final : public Component {
public:
    void SetStarNum(int num);
    Routine PlayAppearFlyAnim(Ref<Node> targetTrans, Ref<Node> hitTrans, int index);
    void PlayStarHitFx(Ref<Node> hitTrans);

    Ref<Image> _starImg;
    Ref<TextLabelEx> _numText;
    Ref<Animator> _starAnimator;

    COMPONENT(CardStar, Component);
};

class CardItem final : public ResAutoUnloadComponent {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/Card/Common/CardItem";

    static void Preload(int cardId, ResQueuePtr queue);
    void InitCardInDeckAlert(int cardId);
    void InitCardInOpenPackAlert(int cardId);
    void InitCardInDetailAlert(int cardId, bool isNew);
    void InitCardInReceiveCardAlert(int cardId, bool isNew);
    // Shows the new tag when the card was not yet seen in an opening; never hides it.
    void RefreshNewTag();
    void PlaySpecialCardSweep();
    void PlayCardFrontSweep();
    void PlayNewCardSweep();
    void PlayDisappearAnim1(Ref<Node> disappearParent);
    void PlayDisappearAnim2(Ref<Node> disappearParent);
    void PlayConvertAnim();
    Routine PlayCardConvertToStarAnim(Ref<Node> targetTrans, Ref<Node> hitTrans, int index);

    bool IsNew() const { return isNew; }
    int CardId() const { return _cardId; }
    Ref<CanvasGroup> canvasGroup() const { return _canvasGroup; }

    Ref<Node> _rootTrans;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _frameImg;
    Ref<Image> _cardBackImg;
    Ref<Image> _cardFrontImg;
    Ref<Image> _tagImg;
    Ref<TextLabelEx> _nameText;
    Ref<TextLabelEx> _inactiveNameText;
    Ref<TextLabelEx> _tagText;
    Ref<Node> _newGo;
    std::vector<Ref<Image>> _allStarImgs;
    std::vector<Ref<Node>> _stars;
    Ref<Node> _normalStar;
    Ref<Node> _fiveStar;
    Ref<Node> _cardFrontSweep;
    Ref<Node> _frameSweep;
    Ref<Node> _starsSweep;
    Ref<BindParticle> _disappearFxBind;
    Ref<BindParticle> _convertToStarFxBind;
    Ref<CardStar> _cardStar;
    Ref<ButtonEx> _button;
    std::vector<Sprite> _starSprites; // lit, dim, dim for a special card

private:
    enum class Use { Deck, OpenPack, Detail, Receive };
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Show(int cardId, Use use, bool isNewGiven);
    void RefreshStars(bool forceLit);
    void RefreshFrame(bool forceHidden);
    void RefreshSweeps();
    void StopSweeps();
    void ShowPicture(bool large);
    void ShowName(Ref<TextLabelEx> label, bool withOutline);
    void PlayLeave(std::string_view sound, float growTime, float effectAt, Ref<BindParticle> effect,
                   Ref<Node> effectParent, float shrinkTime);
    void OnCreate() override;
    static void ReleaseSharedPaths();
    void OnClick();

    int _cardId = 0;
    bool isNew = false;
    // What the preloads of all card faces loaded; the first face destroyed lets all of it go.
    static inline std::optional<std::vector<std::string>> _unloadResPaths;

    COMPONENT(CardItem, ResAutoUnloadComponent);
};
