// Asks before a gold-shop pack is bought for coins. A confirmed purchase closes the window and tells the card,
// which charges and grants.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

struct GoldShopVo;
class ButtonEx;
class CoinBar;
class Image;
class RewardBoxContentTip;
class TextLabelEx;

class GoldShopConfirmAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/CoinStoreAlert/GoldShopConfirmAlert";

    // Despite its name, `productConf` holds the rewards to show; the pack's row is looked up from
    // `index`.
    void Fill(int index, const RewardConfigSet& productConf, bool isReplaceRewards);
    // contentObj is optional, so the window's own node stands in for it.
    Ref<Node> GetStartAnimationRoot() override { return contentObj ? contentObj : node; }
    // Id of the pack on show, or -1 when there is none.
    int ShownProductId() const;

    Ref<ButtonEx> m_closeBtn;
    Ref<ButtonEx> m_detailBtn;
    Ref<ButtonEx> m_buyBtn;
    Ref<Image> m_iconImg;
    Ref<TextLabelEx> m_descText;
    Ref<TextLabelEx> m_countText;
    Ref<Node> m_endlessGo;
    Ref<TextLabelEx> m_endlessTimeText;
    Ref<TextLabelEx> m_priceText;
    Ref<CoinBar> m_coinBar;
    Ref<RewardBoxContentTip> m_rewardTips;
    Ref<Node> contentObj;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnDetailClick();
    void OnBuyClick();
    void RefreshItemDisplay();

    int m_index = 0;
    // Set only by Fill and null for an empty slot; it stays on the pack shown when the period
    // turns over.
    const GoldShopVo* m_productConf = nullptr;
    RewardConfigSet m_displayRewardConf;
    bool _isReplaceRewards = false;
    // The path that the last Show returned; this window must release it.
    std::string iconPath;

    COMPONENT(GoldShopConfirmAlert, BaseAlert);
};
