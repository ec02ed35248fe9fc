/*
 * Shows two packs sold for coins and the button of the wheel, and completes a pack's purchase.
 * Init wires the slots and buttons and then draws all through RefreshUI, which the countdown calls
 * again when the period ends. A press on a pack's buy button only opens the confirmation; payment
 * and rewards follow in OnBuySuccess, when the "CoinStore_GoldShopBuySuccess" notice arrives with
 * the slot's index, and the card hears it only while enabled. GetRewards settles what a slot holds
 * at each Refresh, and that stored set then feeds the picture, the tip, the confirmation and the
 * payout, so they agree. Each slot also keeps the path of its loaded icon, to release it later.
 */
#include "game/shop/GoldShopCard.h"

#include "engine/animation/Animator.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/ShopTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/shop/GoldShopConfirmAlert.h"
#include "game/shop/GoldShopData.h"
#include "game/shop/GoldShopMgr.h"
#include "game/shop/SpinAlert.h"
#include "game/shop/SpinData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(GoldShopProductItem, OPTIONAL(m_iconImg), OPTIONAL(m_detailBtn), OPTIONAL(m_buyBtn), OPTIONAL(m_countText),
       OPTIONAL(m_endlessTimeText), OPTIONAL(m_priceText), OPTIONAL(m_endlessGo), OPTIONAL(m_completeGo));
// The two slots are used without a null test, so they have to be required. The optional parts are
// tested before each use, so a layout may leave them out.
FIELDS(CoinStoreCardItem_GoldShop, REQUIRED(m_productItem1), REQUIRED(m_productItem2), OPTIONAL(m_countdownText),
       OPTIONAL(m_spinBtn), OPTIONAL(m_spinItemBtn), OPTIONAL(m_spinShowBtnGo), OPTIONAL(m_spinCompleteGo),
       OPTIONAL(m_spinRedDotGo), OPTIONAL(m_spinFreeNode), OPTIONAL(m_spinAdNode), OPTIONAL(m_spinLoadingNode),
       OPTIONAL(m_spinNotOpenNode), OPTIONAL(m_spinNotOpenText), OPTIONAL(m_spinAnimator));

namespace {

constexpr std::string_view kRewardBoxFolder = "RewardBox_Icon";
// The resting size of the bought mark. Refresh sets it directly and the purchase animation ends on
// it, so both ways lead to the same look.
constexpr float kBoughtScale = 0.65f;

bool IsCardPack(int itemId) { return itemId >= 61 && itemId <= 65; }

void SetActive(const Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
}

void LogCoinshop(const GoldShopVo& vo, bool isReplace, std::string_view what) {
    EventMgr::RuvEvent2("Coinshop", isReplace ? "K2" : "K1", std::string(what) + std::to_string(vo.Id));
}

// The event whose content a merge or palace pack needs; None while it is away.
ActivityType EventOfFirstReward(int itemId) {
    if (itemId == ItemId::Item_MedicalKit || itemId == ItemId::Item_MergeGift) return MergeU::GetCurOpenMerge();
    if (itemId == ItemId::Item_MysteriousPalace) {
        const bool closed = PlayerData::GetActivityData().IsActivityClosed(ActivityType::MysteriousPalace);
        return closed ? ActivityType::None : ActivityType::MysteriousPalace;
    }
    return ActivityType::None;
}

int SpinStartLevel() {
    const ActivityListVo* row = ActivityListCFG::getVo(int(ActivityType::Spin));
    return row ? row->StartLevel : 0;
}

std::string NotOpenText() { return LanguageMgr::GetFormatText("2004005", {NumberU::GetPlainStr(SpinStartLevel())}); }

// A world position near the icon's lower edge, raised by `up` in the icon's own units. For an icon
// 200 high and `up` 40, the local point is y = -100 + 40 = -60. This counts from the middle of the
// icon, so its pivot must be centred.
Vec3 BelowIcon(const Ref<Image>& icon, float up) {
    const float h = icon->node->GetRect().height;
    return icon->node->TransformPoint(Vec3(0, -h / 2 + up, 0));
}

}

// ---- The picture of a pack

std::string GoldShopIconView::Show(const GoldShopVo* vo, const RewardConfigSet& rewards) const {
    // Both badges are hidden first, since a slot is drawn again for other packs and the last one's
    // count or time would stay on. The returned path is what the caller must release later; an
    // empty one means that no picture was requested.
    SetActive(count ? count->node : Ref<Node>(), false);
    SetActive(endless, false);
    if (!icon || !vo) return {};
    // The image stays off until the new sprite has arrived, so the previous pack's picture is not
    // seen under the new price. It also stays off when the pack has no rewards to show.
    icon->SetEnabled(false);
    const Callback<> shown = {icon, [image = icon] { image->SetEnabled(true); }};
    // A pack with its own picture shows neither count nor time, as these would describe only its
    // first reward.
    if (!vo->RewardIcon.empty()) return ResU::LoadSpriteFromNotAtlas(icon, kRewardBoxFolder, vo->RewardIcon, shown);
    if (rewards.rewardConfigList.empty()) return {};
    const RewardConfig& first = rewards.rewardConfigList.front();
    const auto showCount = [this](int n) {
        if (!count) return;
        count->node->SetActive(true);
        count->SetTextStr("x" + NumberU::GetHumenReadStr(n));
    };
    // A time below 1 marks a reward that is counted, not timed. Its number appears from 2 up, so a
    // single item has no "x1".
    if (first.rewardTime < 1) {
        // The last digit of a card pack's id picks its picture: 63 % 10 gives 3.
        const std::string path = IsCardPack(first.itemId)
                                     ? CardMgr::GetCardPackIconWithNumPath(first.itemId % 10)
                                     : ResU::GetLoadItemIdSpritePath(first.itemId, first.rewardCount, 0);
        if (first.rewardCount >= 2) showCount(first.rewardCount);
        return path.empty() ? path : ResU::LoadSpriteFromPath(icon, path, shown);
    }
    const std::string path = ResU::GetLoadItemIdSprite2Path(first.itemId, first.rewardCount, int(first.rewardTime));
    // Lives for a while come as no count at all: "x0" would say that the pack holds nothing, so such lives show how
    // long they last, as every other timed item does.
    if (first.itemId == ItemId::Life && first.rewardCount >= 1) {
        showCount(first.rewardCount);
    } else {
        SetActive(endless, true);
        if (endlessTime) endlessTime->SetTextStr(RewardU::GetRewardsShowTime(first.rewardTime));
    }
    return ResU::LoadSpriteFromPath(icon, path, shown);
}

// ---- One pack

RewardConfigSet GoldShopProductItem::GetRewards(const GoldShopVo* vo, bool& isReplace) {
    // Set before the early returns, so a caller never reads a value left from another pack.
    isReplace = false;
    if (!vo) return {};
    RewardConfigSet rewards = RewardConfigSet::ParseStr(vo->Rewards);
    // A pack with its own picture keeps its rewards even when they belong to an event that is
    // away.
    if (!vo->RewardIcon.empty() || rewards.rewardConfigList.empty()) return rewards;
    const int itemId = rewards.rewardConfigList.front().itemId;
    if (IsCardPack(itemId)) {
        // The parser has already put the stand-ins in while cards are hidden.
        isReplace = !CardMgr::Instance()->CanShowCardMain() || CardMgr::Instance()->IsSeasonEnd();
        return rewards;
    }
    const bool needsEvent = itemId == ItemId::Item_MedicalKit || itemId == ItemId::Item_MergeGift ||
                            itemId == ItemId::Item_MysteriousPalace;
    if (!needsEvent) return rewards;
    // The first reward speaks for the whole pack. If its event is away or not downloaded, the
    // entire set gives way to ReplaceRewards, not just that one item.
    const ActivityType event = EventOfFirstReward(itemId);
    if (event != ActivityType::None && GameMgr::IsActivityDownloaded(event)) return rewards;
    isReplace = true;
    return RewardConfigSet::ParseStr(vo->ReplaceRewards);
}

// An empty result means that there is nothing to tell, and the detail button then opens no tip.
std::string GoldShopProductItem::GetDesc(const GoldShopVo& vo, const RewardConfigSet& rewards, bool isReplace) {
    if (isReplace) return vo.ReplaceDesc.empty() ? std::string() : LanguageMgr::GetText(vo.ReplaceDesc);
    if (vo.Desc.empty()) return {};
    const int first = rewards.rewardConfigList.empty() ? 0 : rewards.rewardConfigList.front().itemId;
    // The texts of merge packs take two arguments, the item's name and the theme's name, both from
    // the current merge event.
    if (first == ItemId::Item_MedicalKit || first == ItemId::Item_MergeGift)
        return LanguageMgr::GetFormatText(vo.Desc,
                                          {MergeU::GetCurrentMergeItemName(), MergeU::GetCurrentMergeThemeName()});
    return LanguageMgr::GetText(vo.Desc);
}

// Works from the shop's configuration alone, without any slot, so it can run before a card exists.
void GoldShopProductItem::Preload(ResQueue& queue) {
    GoldShopMgr& shop = GoldShopMgr::Instance();
    for (int slot = 0; slot < 2; ++slot) {
        const GoldShopVo* vo = shop.GetGoldShopConfigByIndex(slot);
        bool isReplace = false;
        Preload(queue, vo, GetRewards(vo, isReplace));
    }
}

// Has to choose the picture by the same rules as GoldShopIconView::Show: own picture first, then
// timed, card pack or plain item. If only one of the two is changed, the sprite loaded ahead is no
// longer the one shown.
void GoldShopProductItem::Preload(ResQueue& queue, const GoldShopVo* vo, const RewardConfigSet& rewards) {
    if (!vo) return;
    if (!vo->RewardIcon.empty()) {
        queue.Load<Sprite>(ResU::GetLoadSpriteFromNotAtlasPath(kRewardBoxFolder, vo->RewardIcon));
        return;
    }
    if (rewards.rewardConfigList.empty()) return;
    const RewardConfig& first = rewards.rewardConfigList.front();
    const std::string path =
        first.rewardTime >= 1 ? ResU::GetLoadItemIdSprite2Path(first.itemId, first.rewardCount, int(first.rewardTime))
        : IsCardPack(first.itemId) ? CardMgr::GetCardPackIconWithNumPath(first.itemId % 10)
                                   : ResU::GetLoadItemIdSpritePath(first.itemId, first.rewardCount);
    if (!path.empty()) queue.Load<Sprite>(path);
}

// Must run before Refresh, which finds the slot's pack through m_index.
void GoldShopProductItem::Init(int index, ShowTipsCallback showTips) {
    m_index = index;
    m_showTipsCallback = std::move(showTips);
    if (m_detailBtn) m_detailBtn->SetOnClick({this, &GoldShopProductItem::OnDetailBtnClick});
    if (m_buyBtn) m_buyBtn->SetOnClick({this, &GoldShopProductItem::OnBuyBtnClick});
}

void GoldShopProductItem::ReleaseIcon() {
    // The exchange empties the path as it hands it over, so calling this from Refresh and again
    // from OnDestroy releases each load once.
    if (!iconPath.empty()) ResU::UnloadAsset(std::exchange(iconPath, {}));
}

void GoldShopProductItem::OnDestroy() { ReleaseIcon(); }

void GoldShopProductItem::Refresh() {
    _isReplaceRewards = false;
    GoldShopMgr& shop = GoldShopMgr::Instance();
    m_productConf = shop.GetGoldShopConfigById(shop.GetProductId(m_index));
    m_displayRewardConf = GetRewards(m_productConf, _isReplaceRewards);
    // The old picture goes before Show's result overwrites iconPath, which is the only record of
    // what has to be released.
    ReleaseIcon();
    iconPath = GoldShopIconView{m_iconImg, m_countText, m_endlessGo, m_endlessTimeText}.Show(m_productConf,
                                                                                             m_displayRewardConf);
    if (m_priceText)
        m_priceText->SetTextStr(m_productConf ? NumberU::GetHumenReadStr(m_productConf->Price) : std::string());
    const bool bought = shop.IsProductBought(m_index);
    // Undoes what the purchase animation left behind: a button shrunk to 0 that takes no presses.
    // Without this, a slot bought in the last period could not be bought from in the next. The
    // tweens are stopped first, as a running one would go on writing the scale.
    if (m_buyBtn) {
        Tween::KillAll(m_buyBtn->node);
        m_buyBtn->node->SetActive(!bought);
        m_buyBtn->SetInteractable(true);
        m_buyBtn->node->SetLocalScale(1);
    }
    if (m_completeGo) {
        Tween::KillAll(m_completeGo);
        m_completeGo->SetActive(bought);
        m_completeGo->SetLocalScale(kBoughtScale);
    }
    if (m_productConf) LogCoinshop(*m_productConf, _isReplaceRewards, "Show_");
}

void GoldShopProductItem::OnDetailBtnClick() {
    if (!m_productConf || !m_showTipsCallback || !m_iconImg) return;
    // The left slot's tip opens to another side than the right one's.
    const DirectionType direction = m_index == 0 ? DirectionType::LeftDown : DirectionType::Down;
    const Ref<Node> anchor = m_detailBtn ? m_detailBtn->node : node;
    // A pack with its own picture lists its rewards in the tip, since the picture does not tell
    // them apart; other packs show a text.
    if (!m_productConf->RewardIcon.empty())
        return m_showTipsCallback(BelowIcon(m_iconImg, 40), direction, m_displayRewardConf, anchor);
    const std::string desc = GetDesc(*m_productConf, m_displayRewardConf, _isReplaceRewards);
    if (desc.empty()) return;
    m_showTipsCallback(BelowIcon(m_iconImg, _isReplaceRewards ? 0 : 15), direction, desc, anchor);
}

// The window gets copies of the index, the rewards and the flag as they were at the press, so a
// redraw of the slot in the meantime does not change what it is filled with.
void GoldShopProductItem::OnBuyBtnClick() {
    UIMgr::Instance()->ShowAlert<GoldShopConfirmAlert>(
        GoldShopConfirmAlert::kKey,
        Unowned([index = m_index, rewards = m_displayRewardConf, replace = _isReplaceRewards](
                    Ref<GoldShopConfirmAlert> window) { window->Fill(index, rewards, replace); }),
        {.openAnimation = 1, .showBlackBgType = kOwnMask});
}

void GoldShopProductItem::PlayGoldShopBuySuccessAnimation() {
    if (m_buyBtn) {
        // Takes no more presses while it shrinks, so a second tap cannot open the confirmation for
        // a pack just bought.
        m_buyBtn->SetInteractable(false);
        m_buyBtn->node->SetLocalScale(1);
    }
    if (m_completeGo) {
        m_completeGo->SetActive(true);
        // Starts at 0 although it is already active, so the mark stays unseen until its part of
        // the sequence begins.
        m_completeGo->SetLocalScale(0);
    }
    Tween sequence = Tween::Sequence();
    // The steps follow one another: the button vanishes in about 0.17 seconds, then the mark grows
    // to 0.65 in about 0.27, overshooting a little at the end.
    if (m_buyBtn) sequence.Append(Tween::Scale(m_buyBtn->node, 0, 1.0f / 6));
    if (m_completeGo) sequence.Append(Tween::Scale(m_completeGo, kBoughtScale, 0.2667f).SetEase(Ease::OutBack));
    sequence.SetTarget(node);
    // Only the show of the rewards flying out; OnBuySuccess has already handed them over when it
    // calls this.
    if (m_iconImg)
        RewardU::PopUpBoxRewards(m_displayRewardConf, node, m_iconImg->node->Position(), 80, 120, 160, false, 1);
}

// ---- The card

void CoinStoreCardItem_GoldShop::Init(bool isInMain, ShowTipsCallback showTips) {
    isInMainView = isInMain;
    // Stored before InitUI, which passes it on to both slots.
    m_showTipsCallback = std::move(showTips);
    InitUI();
    RefreshUI();
}

// Null for any index but 0 and 1, which lets OnBuySuccess ignore a notice for a slot that is not
// here.
Ref<GoldShopProductItem> CoinStoreCardItem_GoldShop::Slot(int index) const {
    return index == 0 ? m_productItem1 : index == 1 ? m_productItem2 : Ref<GoldShopProductItem>();
}

void CoinStoreCardItem_GoldShop::InitUI() {
    m_productItem1->Init(0, m_showTipsCallback);
    m_productItem2->Init(1, m_showTipsCallback);
    if (m_spinBtn) m_spinBtn->SetOnClick({this, &CoinStoreCardItem_GoldShop::OnSpinBtnClick});
    if (m_spinItemBtn) m_spinItemBtn->SetOnClick({this, &CoinStoreCardItem_GoldShop::OnSpinShowTips});
    // Written once whether the wheel is open or not; RefreshSpin only switches the node that holds
    // it.
    if (m_spinNotOpenText) m_spinNotOpenText->SetTextStr(NotOpenText());
    if (m_spinAnimator) m_spinAnimator->SetEnabled(DeviceU::IsHighDevice());
}

void CoinStoreCardItem_GoldShop::RefreshUI() {
    RefreshGoldShopItem();
    RefreshSpin();
    RefreshCountdown();
}

void CoinStoreCardItem_GoldShop::RefreshGoldShopItem() {
    m_productItem1->Refresh();
    m_productItem2->Refresh();
}

void CoinStoreCardItem_GoldShop::RefreshCountdown() {
    if (!m_countdownText) return;
    const int64_t next = GoldShopMgr::Instance().GetNextUpdateDateline();
    // Only a deadline still ahead is set. One already passed could end at once and call RefreshUI,
    // which leads straight back here.
    if (next > TimeU::Now()) m_countdownText->SetEndTime(next, {this, &CoinStoreCardItem_GoldShop::RefreshUI});
}

// Also called when a video advert has loaded, so the button can change from loading to ready while
// the card is on screen.
void CoinStoreCardItem_GoldShop::RefreshSpin() {
    const bool open = PlayerData::GetActivityData().IsActivityOpening(ActivityType::Spin);
    // Stays pressable even when the wheel is not open yet, because the press then explains from
    // which level it opens.
    if (m_spinBtn) m_spinBtn->SetInteractable(true);
    SetActive(m_spinNotOpenNode, !open);
    if (!open) {
        SetActive(m_spinShowBtnGo, true);
        for (const Ref<Node>& other :
             {m_spinCompleteGo, m_spinRedDotGo, m_spinFreeNode, m_spinAdNode, m_spinLoadingNode})
            SetActive(other, false);
        return;
    }
    const int spins = PlayerData::GetSpinData().todayAdSpinCount;
    const bool left = spins < SpinConfig::SPIN_AD_PALY_COUNT;
    SetActive(m_spinShowBtnGo, left);
    SetActive(m_spinCompleteGo, !left);
    // The day's first spin is free and carries the red dot. Later ones need an advert and show
    // either the advert mark or the loading mark, until the count reaches SPIN_AD_PALY_COUNT and
    // the completed mark takes over.
    SetActive(m_spinFreeNode, spins == 0);
    SetActive(m_spinRedDotGo, spins == 0);
    const Ref<ADMgr> ads = ADMgr::Instance();
    // Without an advert manager no video counts as ready, so the button shows loading.
    const bool videoReady = ads && ads->IsRewardAdLoaded();
    SetActive(m_spinAdNode, spins > 0 && videoReady);
    SetActive(m_spinLoadingNode, spins > 0 && !videoReady);
}

void CoinStoreCardItem_GoldShop::OnEnable() {
    ObserverMgr::addObserver("CoinStore_GoldShopBuySuccess", {this, &CoinStoreCardItem_GoldShop::OnBuySuccess});
    if (const Ref<ADMgr> ads = ADMgr::Instance()) {
        ads->AddVidioAdLoadDele({this, &CoinStoreCardItem_GoldShop::RefreshSpin});
        // Remembers that the listener was really added, as the manager may be absent when the card
        // is enabled. OnDisable removes it only in that case.
        listensToAdverts = true;
    }
}

void CoinStoreCardItem_GoldShop::OnDisable() {
    ObserverMgr::RemoveObserver("CoinStore_GoldShopBuySuccess", {this, &CoinStoreCardItem_GoldShop::OnBuySuccess});
    if (const Ref<ADMgr> ads = ADMgr::Instance(); ads && std::exchange(listensToAdverts, false))
        ads->RemoveVidioAdLoadDele({this, &CoinStoreCardItem_GoldShop::RefreshSpin});
}

// The pack, its price and the bought mark are written in this one frame, so that one save holds them all.
void CoinStoreCardItem_GoldShop::OnBuySuccess(int index) {
    const Ref<GoldShopProductItem> slot = Slot(index);
    if (!slot) return;
    const GoldShopVo* vo = slot->ProductConf();
    // Tested before anything is written, so a pack without rewards costs the player nothing.
    if (!vo || slot->RewardConf().rewardConfigList.empty()) {
        DebugEx::LogError("CoinStoreCardItem_GoldShop 商品奖励配置错误index:" + std::to_string(index));
        return;
    }
    // The confirmation checked the pack in the slot now; a card that still shows the last period's is redrawn.
    if (GoldShopMgr::Instance().GetProductId(index) != vo->Id) return RefreshUI();
    GoldShopData& data = PlayerData::GetGoldShopData();
    // One bit for each slot: slot 0 sets 1 and slot 1 sets 2, so both bought gives 3. The or keeps
    // the other slot's mark.
    data.StateFlag |= uint64_t(1) << index;
    data.SaveData();
    PlayerData::SetGoldCoin(PlayerData::GoldCoin() - vo->Price);
    EventMgr::RuvEvent2("Coin_Spend1", "K7", std::to_string(vo->Price));
    PlayerData::SaveCoinAndItem();
    RewardU::PickReward(slot->RewardConf());
    // Sent after the price is taken, so that listeners read the new balance.
    ObserverMgr::notifyObserver("CoinStore_RefreshCoinShow");
    slot->PlayGoldShopBuySuccessAnimation();
}

void CoinStoreCardItem_GoldShop::OnSpinBtnClick() {
    const float rise = 250;
    // The press checks the state again rather than relying on what is drawn, because the wheel's
    // opening, the spins left and the loaded advert can all have changed since the last
    // RefreshSpin.
    if (!PlayerData::GetActivityData().IsActivityOpening(ActivityType::Spin))
        return UIMgr::Instance()->ShowTip(NotOpenText(), 0, rise);
    const int spins = PlayerData::GetSpinData().todayAdSpinCount;
    if (spins >= SpinConfig::SPIN_AD_PALY_COUNT) return;
    const Ref<ADMgr> ads = ADMgr::Instance();
    // The first spin passes without an advert; from the second on a loaded one is required.
    if (spins > 0 && !(ads && ads->IsRewardAdLoaded()))
        return UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2015001"), 0, rise);
    // The card lives in two places. On the main screen the home page is brought back; in the shop
    // window that window is closed, but only after it has been fetched to hand its close action to
    // the wheel.
    if (isInMainView) {
        const Ref<MainScene> home = MainScene::Instance();
        if (home && home->mainSceneBottomUI) home->mainSceneBottomUI->ShowMainHome(true);
    } else {
        if (const Ref<CoinStoreAlert> shop = UIMgr::Instance()->GetAlert<CoinStoreAlert>(CoinStoreAlert::kKey))
            shop->HandCloseActionToTheWheel();
        UIMgr::Instance()->CloseAlert(CoinStoreAlert::kKey);
    }
    EventMgr::RuvEvent2("Ads_Spin", "K1", "Click");
    EventMgr::RuvEvent2("Ads_Spin", "K2", "Click");
    // The wheel spins at once, and takes the player back to the shop it came from.
    const SpinAlert::SpinReturnType from =
        isInMainView ? SpinAlert::SpinReturnType::CoinStoreMain : SpinAlert::SpinReturnType::CoinStore;
    // The origin is captured by value, since the window may be filled after this method has
    // returned.
    UIMgr::Instance()->ShowAlert<SpinAlert>(SpinAlert::kKey, Unowned([from](Ref<SpinAlert> wheel) {
                                                if (wheel) wheel->SetReturnType(from);
                                            }),
                                            {.openAnimation = 0, .showBlackBgType = kOwnMask});
}

void CoinStoreCardItem_GoldShop::OnSpinShowTips() {
    if (!m_showTipsCallback || !m_spinItemBtn) return;
    const Ref<Node> button = m_spinItemBtn->node;
    // The offset is in the button's own space, 30 units below its origin, so it follows the
    // button's scale and position.
    m_showTipsCallback(button->TransformPoint(Vec3(0, -30, 0)), DirectionType::RightDown,
                       LanguageMgr::GetCountText("2004007", SpinData::kPeriodHours), button);
}
