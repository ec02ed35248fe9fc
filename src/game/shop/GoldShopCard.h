// The gold shop's card in the coin shop: its two packs of the period, the countdown to the next period, and the
// entry to the spin wheel. A pack is bought through its confirmation window; the card then charges and grants it.
#pragma once

#include "engine/scene/Component.h"
#include "game/config/RewardConfig.h"
#include "game/core/DirectionType.h"

#include <variant>

struct GoldShopVo;
class Animator;
class ButtonEx;
class Image;
class ResQueue;
class Text_Time;
class TextLabelEx;

// What a bubble of the coin shop shows: a reward list or a line of text.
using ShopTipContent = std::variant<RewardConfigSet, std::string>;
// Where the bubble points from, which way, what it shows, and the control that opened it.
using ShowTipsCallback = Callback<Vec3, DirectionType, ShopTipContent, Ref<Node>>;

// The widgets that show a pack's picture: its box or first reward, with a count or an unlimited-time mark.
struct GoldShopIconView {
    Ref<Image> icon;
    Ref<TextLabelEx> count;
    Ref<Node> endless;
    Ref<TextLabelEx> endlessTime;

    // Returns the path it loads, for the owner to release.
    std::string Show(const GoldShopVo* vo, const RewardConfigSet& rewards) const;
};

class GoldShopProductItem final : public Component {
public:
    void Init(int index, ShowTipsCallback showTips);
    void Refresh();
    void PlayGoldShopBuySuccessAnimation();
    const GoldShopVo* ProductConf() const { return m_productConf; }
    const RewardConfigSet& RewardConf() const { return m_displayRewardConf; }
    int Index() const { return m_index; }

    // What a pack gives now: its own rewards, or the stand-ins while the event that they belong to is away.
    static RewardConfigSet GetRewards(const GoldShopVo* vo, bool& isReplace);
    static void Preload(ResQueue& queue);
    static void Preload(ResQueue& queue, const GoldShopVo* vo, const RewardConfigSet& rewards);
    // The description of a pack, or empty.
    static std::string GetDesc(const GoldShopVo& vo, const RewardConfigSet& rewards, bool isReplace);

    Ref<Image> m_iconImg;
    Ref<ButtonEx> m_detailBtn;
    Ref<ButtonEx> m_buyBtn;
    Ref<TextLabelEx> m_countText;
    Ref<TextLabelEx> m_endlessTimeText;
    Ref<TextLabelEx> m_priceText;
    Ref<Node> m_endlessGo;
    Ref<Node> m_completeGo;

protected:
    void OnDestroy() override;

private:
    void OnDetailBtnClick();
    void OnBuyBtnClick();
    void ReleaseIcon();

    int m_index = 0;
    const GoldShopVo* m_productConf = nullptr;
    bool _isReplaceRewards = false;
    RewardConfigSet m_displayRewardConf;
    ShowTipsCallback m_showTipsCallback;
    std::string iconPath;

    COMPONENT(GoldShopProductItem, Component);
};

class CoinStoreCardItem_GoldShop final : public Component {
public:
    static void Preload(ResQueue& queue) { GoldShopProductItem::Preload(queue); }
    void Init(bool isInMain, ShowTipsCallback showTips);
    void RefreshUI();

    Ref<GoldShopProductItem> m_productItem1;
    Ref<GoldShopProductItem> m_productItem2;
    Ref<Text_Time> m_countdownText;
    Ref<ButtonEx> m_spinBtn;
    Ref<ButtonEx> m_spinItemBtn;
    Ref<Node> m_spinShowBtnGo;
    Ref<Node> m_spinCompleteGo;
    Ref<Node> m_spinRedDotGo;
    Ref<Node> m_spinFreeNode;
    Ref<Node> m_spinAdNode;
    Ref<Node> m_spinLoadingNode;
    Ref<Node> m_spinNotOpenNode;
    Ref<TextLabelEx> m_spinNotOpenText;
    Ref<Animator> m_spinAnimator;
    bool isInMainView = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitUI();
    void RefreshGoldShopItem();
    void RefreshSpin();
    void RefreshCountdown();
    void OnBuySuccess(int index);
    void OnSpinBtnClick();
    void OnSpinShowTips();
    Ref<GoldShopProductItem> Slot(int index) const;

    ShowTipsCallback m_showTipsCallback;
    bool listensToAdverts = false;

    COMPONENT(CoinStoreCardItem_GoldShop, Component);
};
