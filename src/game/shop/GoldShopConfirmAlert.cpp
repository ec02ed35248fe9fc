/*
 * Shows one gold-shop pack and asks the player to confirm it. Fill takes the slot and its rewards,
 * looks up the pack's row and draws the picture, text and price; the same rewards later feed the
 * detail bubble. A confirmation goes to GoldShopMgr, which only answers whether that pack may
 * still be bought. On a yes the window closes and observers get the slot number; no coins are
 * taken here.
 */
#include "game/shop/GoldShopConfirmAlert.h"

#include "game/config/ShopTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/home/bars/ResourceBars.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/shop/GoldShopCard.h"
#include "game/shop/GoldShopMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include "engine/render/Image.h"

FIELDS(GoldShopConfirmAlert, LEFT_OUT(m_closeBtn, "the window frame's own close button calls the close handler"),
       OPTIONAL(m_detailBtn), REQUIRED(m_buyBtn), OPTIONAL(m_iconImg), OPTIONAL(m_descText), OPTIONAL(m_countText),
       OPTIONAL(m_endlessGo), OPTIONAL(m_endlessTimeText), OPTIONAL(m_priceText), OPTIONAL(m_coinBar),
       OPTIONAL(m_rewardTips), OPTIONAL(contentObj));

void GoldShopConfirmAlert::OnStart() {
    BaseAlert::OnStart();
    if (m_closeBtn) m_closeBtn->SetOnClick({this, &GoldShopConfirmAlert::OnCloseBtn});
    if (m_detailBtn) m_detailBtn->SetOnClick({this, &GoldShopConfirmAlert::OnDetailClick});
    m_buyBtn->SetOnClick({this, &GoldShopConfirmAlert::OnBuyClick});
}

void GoldShopConfirmAlert::OnDestroy() {
    if (!iconPath.empty()) ResU::UnloadAsset(iconPath);
    BaseAlert::OnDestroy();
}

// The -1 equals what GetProductId returns for an empty slot, so the ids then match and BuyProduct
// refuses on the missing row instead.
int GoldShopConfirmAlert::ShownProductId() const { return m_productConf ? m_productConf->Id : -1; }

void GoldShopConfirmAlert::Fill(int index, const RewardConfigSet& productConf, bool isReplaceRewards) {
    m_index = index;
    m_displayRewardConf = productConf;
    _isReplaceRewards = isReplaceRewards;
    m_productConf = GoldShopMgr::Instance().GetGoldShopConfigByIndex(index);
    if (m_coinBar) m_coinBar->Refresh();
    RefreshItemDisplay();
    if (m_detailBtn) m_detailBtn->node->SetActive(m_productConf && !m_productConf->RewardIcon.empty());
    // For an empty slot the description and price keep their former text, and no click event is
    // sent.
    if (!m_productConf) return;
    if (m_descText)
        m_descText->SetTextStr(GoldShopProductItem::GetDesc(*m_productConf, m_displayRewardConf, _isReplaceRewards));
    if (m_priceText) m_priceText->SetTextStr(NumberU::GetHumenReadStr(m_productConf->Price));
    EventMgr::RuvEvent2("Coinshop", _isReplaceRewards ? "K2" : "K1", "Click_" + std::to_string(m_productConf->Id));
}

void GoldShopConfirmAlert::RefreshItemDisplay() {
    // The old path is released and emptied before the next one is stored, so OnDestroy has only
    // the last picture to release.
    if (!iconPath.empty()) ResU::UnloadAsset(std::exchange(iconPath, {}));
    iconPath = GoldShopIconView{m_iconImg, m_countText, m_endlessGo, m_endlessTimeText}.Show(m_productConf,
                                                                                             m_displayRewardConf);
}

void GoldShopConfirmAlert::OnDetailClick() {
    if (!m_rewardTips || !m_iconImg || !m_productConf || m_productConf->RewardIcon.empty()) return;
    // A second tap on the same button closes the bubble.
    if (m_rewardTips->isOnShow && m_rewardTips->clickBtnObj == m_detailBtn->node) return m_rewardTips->Hide();
    const float h = m_iconImg->node->GetRect().height;
    m_rewardTips->node->SetActive(true);
    // With a picture 200 high the local y is -100 + 40 = -60.
    m_rewardTips->SetWorldPosition(m_iconImg->node->TransformPoint(Vec3(0, -h / 2 + 40, 0)));
    m_rewardTips->Init(m_displayRewardConf, true, DirectionType::Down, m_detailBtn->node);
}

void GoldShopConfirmAlert::OnBuyClick() {
    if (IsClosed()) return;
    // The pack confirmed is the one shown; a period that has turned over since holds another.
    if (!GoldShopMgr::Instance().BuyProduct(m_index, _isReplaceRewards, ShownProductId()))
        return UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2003209"), 0, 200);
    // The slot is copied first, so the notification reads nothing from the window after it closes.
    const int index = m_index;
    OnCloseBtn();
    ObserverMgr::notifyObserver("CoinStore_GoldShopBuySuccess", index);
}
