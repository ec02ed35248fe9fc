// The coin shop: a column of cards, first a short list that ends in a card for the full list. It comes in two forms
// from two templates: the home tab's, made once and then only shown and hidden, and the pop-up of windows that lack
// coins. A completed purchase closes the pop-up, or takes the tab bar back home.
#pragma once

#include <array>

#include "engine/scene/Routine.h"
#include "game/shop/GoldShopCard.h"
#include "game/ui/windows/BaseAlert.h"

struct IapProduct;
class ButtonEx;
class ResQueue;
class RewardBoxContentTip;
class TextLabelEx;
class TxtContentTip;

class CoinStoreAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/CoinStoreAlert/CoinStoreAlert";
    static constexpr std::string_view kMainKey = "Prefabs/UI/CommonUI/CoinStoreAlert/CoinStoreMainAlert";

    static void PreLoad(ResQueue& queue);
    // The template of a product's card; empty for a product the shop has no card for.
    static std::string CardPathOf(const IapProduct& product);
    // The home tab's form: no close button.
    void Init(bool isMain);
    // Opened because the player had too few coins for something; whether what is bought flies to the bars.
    void SetCoinLink(bool playRewardFly);
    void ShowInMain(bool isShow);
    void AddCloseCallback(Callback<> callback) { closeAction = std::move(callback); }
    // The pop-up left for the lucky wheel keeps what its opener does once the shop closes for the shop that the wheel
    // brings back, so that the opener's window comes back when the player is done with the shop, not with the wheel.
    void HandCloseActionToTheWheel();
    // The pop-up that the wheel brings back takes it over.
    void TakeCloseActionFromTheWheel();
    static bool WheelHoldsACloseAction();
    bool PlayRewardFly() const { return playRewardFly; }
    const std::vector<Ref<Node>>& Cards() const { return productGoList; }

    void OnCloseBtn() override;
    void CloseBaseAlert() override;
    void OnEscape() override { closeBtnCallBack(); }
    bool ignoreTimeScaleInLevel() const override { return true; }
    void closeBtnCallBack();

    // Runs when the pop-up closes, in place of going back to where it came from.
    Callback<> closeAction;

    Ref<Node> topHub;
    Ref<TextLabelEx> coinText;
    Ref<Node> defaultScrollRect;
    Ref<Node> showAllScrollRect;
    Ref<Node> defaultContentGo;
    Ref<Node> showAllContentGo;
    Ref<ButtonEx> closeBtn;
    // The bubbles of the gold shop's packs and of the wheel.
    Ref<RewardBoxContentTip> rewardTips;
    Ref<TxtContentTip> txtTips;

    void OnShowRewardTips(Vec3 position, DirectionType direction, ShopTipContent content, Ref<Node> relativeGo);
    void HideTips();

    // Fits the shop's list for the banner; the tab bar calls it when the banner comes or goes.
    void UpdateUILayout();
    // Lays the shop out again when the screen has taken another shape since its last layout.
    void FollowScreenShape();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitUI(bool reOpen);
    bool IsHiddenTab() const;
    void ShowAll();
    void ClearCards();
    void OnPaySuccess(IapProduct* product);
    void ReturnHome();
    Routine MakeCards(std::vector<IapProduct*> products, bool isFullList);
    Routine PlayAppear(bool hasMoreItem);
    Routine ShowAgain();
    // One of the shop's own cards.
    void AddCard(std::string_view name, Ref<Node> parent, IapProduct* product);
    void AddCardAt(const std::string& path, Ref<Node> parent, IapProduct* product, bool isFullList);

    std::vector<Ref<Node>> productGoList;
    RoutineHandle making;
    RoutineHandle appearing;
    bool isMainView = false;
    bool playRewardFly = true;
    // The template's places, which every layout starts from, and the screen the last one was made for.
    bool isLayoutKept = false;
    Vec2 topHubPos{0};
    std::array<std::pair<Vec2, Vec2>, 2> scrollOffsets{};
    Vec2 laidOutFor{0};

    COMPONENT(CoinStoreAlert, BaseAlert);
};
