// A deck of the album: its cards as faces, its theme, progress and reward, and paging through the season's decks.
// Each row of the album's deck list is a DeckThemeItem, which opens it.
#pragma once

#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResQueue.h"
#include "game/ui/lists/RingCell.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class CanvasGroup;
class CardItem;
class Image;
class ProgressEx;
class TextLabelEx;

// The reward of a deck, with its picture from the banner atlas.
class CardDeckReward final : public ResAutoUnloadComponent {
public:
    static constexpr std::string_view ATLAS_NAME = "ItemWithBanner";
    static bool TryGetItemWithBannerSpriteName(int itemType, std::string& spriteName);
    // Loads a reward's picture for another window, into that window's list of paths to release.
    static void PreloadItemBannerSprite(int itemId, ResQueue* queue, std::vector<std::string>* trackedUnloadPaths);
    void SetData(int itemId, int itemNum, int64_t itemTime);
    void InitView();

    Ref<Node> _itemObj;
    Ref<Image> _itemIconImg;
    Ref<TextLabelEx> _itemNumText;
    Ref<Node> _itemEndlessObj;
    Ref<Node> _itemEndlessIcon;
    Ref<TextLabelEx> _itemTimeText;
    Ref<Node> _coinIconPos;
    int itemId = 0;
    int itemNum = 0;
    int64_t itemTime = 0;

    COMPONENT(CardDeckReward, ResAutoUnloadComponent);
};

// A deck's label: its theme picture and its name in the deck's colour.
class CardDeckSimpleItem final : public ResAutoUnloadComponent {
public:
    void Refresh(int deckId);

    Ref<Image> _deckThemeImg;
    Ref<TextLabelEx> _deckThemeNameText;

    COMPONENT(CardDeckSimpleItem, ResAutoUnloadComponent);
};

class DeckThemeItem final : public RingCell {
public:
    void Refresh() override;

    Ref<Image> _themeImg;
    Ref<TextLabelEx> _themeText;
    Ref<ProgressEx> _progress;
    Ref<CardDeckReward> _reward;
    Ref<Node> _checkGo;
    Ref<ButtonEx> _button;
    Ref<Node> _redDotGo;
    Ref<TextLabelEx> _redDotText;
    int _cardDeckId = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnClick();

    COMPONENT(DeckThemeItem, RingCell);
};

class DeckAlert final : public BaseAlert {
public:
    static void Preload(int deckId, ResQueuePtr queue);
    void Init(int deckId);
    void OnCloseBtn() override;
    int DeckId() const { return _deckId; }

    Ref<Node> _rootTrans;
    Ref<Node> _bgRect;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _deckThemeImg;
    Ref<TextLabelEx> _bannerText;
    Ref<CardDeckReward> _deckReward;
    Ref<ProgressEx> _progress;
    Ref<CardItem> _tempCardItem;
    Ref<Node> _cardItemParent;
    Ref<ButtonEx> _closeBtn;
    Ref<ButtonEx> _preBtn;
    Ref<ButtonEx> _nextBtn;
    Ref<TextLabelEx> _pageText;
    Ref<Node> _rewardBackGo;
    Ref<Node> _progressGo;
    Ref<Node> _completedGo;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Refresh();
    void OnRefreshDeck();
    void HideBanner(bool = true);
    // Starts loading a deck's pictures while the window pages to it.
    static void PreloadCard(int deckId);
    void OnPre();
    void OnNext();
    void TurnTo(int page);

    int _deckId = 0;
    int _curPage = 0;
    bool _isInit = false;
    // What the last preload loaded, released when the window goes.
    static inline std::vector<std::string> _unloadResPaths;

    COMPONENT(DeckAlert, BaseAlert);
};
