// The player picks a card that the album lacks and asks the team for it; the pick is sent as "Team_Card_Request".
// One row a deck that still lacks ordinary cards, those cards in it; RequestCardHelpAlert explains the asking.
#pragma once

#include "game/resources/AutoUnloadRes.h"
#include "game/ui/lists/RingCell.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class CardDeckReward;
class Image;
class RequestCardItem;
class ResQueue;
class TextLabelEx;
class VariableRingList;
struct CardDeckData;

class RequestCardWithSelectionItem final : public RingCell {
public:
    void SetData(int deckId);
    void ApplyRequestCardSelectionForRow(int selectedCardId);

    Ref<TextLabelEx> _descText, _numText;
    Ref<CardDeckReward> _deckReward;
    Ref<Image> _bannerImg, _innerBannerImg;
    Ref<RequestCardItem> _templateCardItem;
    Ref<Node> _cardGridLayout;

    // What the row shows of a deck: the cards the player holds, special ones too, out of all its cards.
    static void GetShowDeckProgress(const CardDeckData& deck, int& cur, int& max);

private:
    void RefreshCards(const CardDeckData& deck);
    void RefreshDeckRewardIcon(int deckId, const CardDeckData& deck);

    COMPONENT(RequestCardWithSelectionItem, RingCell);
};

class RequestCardWithSelectionAlert final : public BaseAlert {
public:
    static constexpr float kRowWidth = 865;

    // Loads the first rows' pictures before the window opens: the first deck alone when it lacks four ordinary
    // cards or more, else the first two.
    static void Preload(ResQueue& queue);
    // The decks of the season that lack ordinary cards: the fuller first, then the fewer missing, then by id.
    static void CollectShowDeckIds(std::vector<int>& list);
    static void SortShowDeckIds(std::vector<int>& list);
    static bool CompareShowDeckIds(int a, int b);
    static int GetRequestShowCardCountForDeck(int deckId);
    static void TrackPreloadPath(const std::string& path);
    static void PreloadRequestRowAssetsForDeck(int deckId, ResQueue& queue);
    static void PreloadRequestCardFrontsForDeck(int deckId, ResQueue& queue);
    static void UnloadPreloadRes();

    int GetShowDeckCount() const { return int(_showDeckIds.size()); }
    // Three cards to a line.
    Vec2 GetItemSize(int index) const;
    void BindCell(Ref<RingCell> cell, int index);
    void OnRefresh(Ref<RequestCardItem> item);
    void ApplyRequestCardSelectionVisuals();
    void UpdateRequestBtnVisualState();
    void OnHelpBtn();
    void OnRequestBtn();
    void OnCloseBtn() override;
    int selectedCardId() const { return _selectedCardId; }
    const std::vector<int>& ShowDeckIds() const { return _showDeckIds; }

    Ref<ButtonEx> _closeBtn, _helpBtn, _requestBtn;
    Ref<Node> _requestGreenBg, _requestGrayBg;
    Ref<RequestCardWithSelectionItem> _templateItem;
    Ref<VariableRingList> _itemList;
    Ref<TextLabelEx> _tipText;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int _selectedCardId = 0;
    std::vector<int> _showDeckIds;
    static std::vector<std::string>* _preloadUnloadPaths;

    COMPONENT(RequestCardWithSelectionAlert, BaseAlert);
};

class RequestCardHelpAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/Card/Common/RequestCardHelpAlert";

    void ShowNormal();
    void OnClose();
    void OnEscape() override;
    // The layout's spacing for a design height: none at 1920, 100 at 2400 and above.
    static float SpacingFor(float designHeight);

    Ref<Node> _normalRoot;
    Ref<Node> _laytouGroup;
    Ref<ButtonEx> _closeBtn;
    Ref<Node> _mask, _blackBg;
    Ref<Animator> _tapToContinue;
    std::vector<Ref<Node>> _aniObjs;

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine PlayShow();

    COMPONENT(RequestCardHelpAlert, BaseAlert);
};
