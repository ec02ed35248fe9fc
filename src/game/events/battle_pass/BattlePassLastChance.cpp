// The last chance at an ended season's ticket: bought now, it pays every paid reward up to the level reached and the
// bonus coins at once. A player who never paid sees it at a discount, with the price cut played out. Leaving asks for
// confirmation; either way the season's rewards go on to the safe or the fly layer as the offer closes.
#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/UnitTexts.h"
#include "game/core/WaitForSecondsU.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

// Runs the closing offer for a season's ticket, the question asked on leaving it, and the cells
// listing what the ticket would pay. Init chooses the product and builds the paid list; OnBuyClick
// starts the purchase, and the CoinStore_PaySuccess observer marks it paid. OnCloseBtn then
// decides from _isPaid which coins and rewards go on, so the flag has to be set before closing.
// The cells read the offer's own list through a pointer, which ties them to its lifetime.
FIELDS(BattlePassLastBuyAlert, REQUIRED(_closeBtn), REQUIRED(_buyBtn), REQUIRED(_normalBuyBtn),
       REQUIRED(_normalPriceTxt), REQUIRED(_descTxt), REQUIRED(_itemRingList), OPTIONAL(_bannerTxt),
       OPTIONAL(_discountNode), OPTIONAL(_originPriceTxt), OPTIONAL(_discountPriceTxt), OPTIONAL(_animText),
       OPTIONAL(_lineFx), OPTIONAL(_buyBtnGlowFx), OPTIONAL(_animTextNode), OPTIONAL(_grayPriceNode),
       OPTIONAL(_animLineImg), OPTIONAL(_tagAnimator).Clips("SaleTagClip", "SaleTagAppear"),
       OPTIONAL(_discountTagBackFx), OPTIONAL(_discountTagFrontFx));
FIELDS(BattlePassLastBuyConfirmAlert, REQUIRED(_closeBtn), REQUIRED(_laterBtn), REQUIRED(_quitBtn), REQUIRED(_descTxt));
FIELDS(BattlePassLastBuyReward, REQUIRED(_icon), REQUIRED(_numTxt), REQUIRED(_coinNumTxt), REQUIRED(_itemEndlessObj),
       REQUIRED(_itemTimeTxt));

// Parameter lists must match the definitions exactly, since a mismatch shows up only when linking.
void OpenBattlePassSafe(int coins, std::optional<RewardConfigSet> then);
void HandOnBattlePassRewards(BaseAlert& window, const std::optional<RewardConfigSet>& rewards);

namespace {

// The view number ends the K6 events, as in Show_4 and Buy_4, and also picks the confirmation's
// text in SetData. The source number goes into IapMgr::battlePassState just before a purchase.
constexpr int kLastChanceView = 4;
constexpr int kLastChanceSource = 5;

// The total is a decimal amount, so it is compared with a small threshold rather than with zero:
// 0.0005 still counts as never paid, 0.99 does not.
bool NeverPaid() { return PlayerData::GetIapData().totalPurchaseAmount < 0.001f; }

void SendK(std::string_view key, const std::string& value) { EventMgr::RuvEvent2("BattlePass", key, value); }

void SendOutsideGroupA(const std::string& value) {
    if (!GameMgr::IsBpBuyGroupA()) SendK("K6", value);
}

void ShowPart(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// The key contains the current theme's folder, so a theme needs its own confirmation prefab there;
// when loading fails, OnCloseClick closes the offer instead.
std::string ConfirmKey() {
    return "Prefabs_remote/UI/" + BattlePassLook::Folder(BattlePassLook::Theme()) + "/BattlePassLastBuyConfirmAlert";
}

}

// Lower ranks come first. The ids 21 to 24 are split by time: 21 with a rewardTime of 1 or more
// ranks 3, while 21 without it ranks 10, behind ids 11 to 14. Ids not named here share 999.
int BattlePassLastBuyAlert::Priority(const RewardConfig& reward) {
    const int id = reward.itemId;
    if (id == int(ItemId::Item_ProfileItem)) return 0;
    if (id == int(ItemId::GoldCoin)) return 1;
    if (id == int(ItemId::Life)) return 2;
    if (id >= 21 && id <= 24) return reward.rewardTime >= 1 ? id - 18 : id - 11;
    if (id >= 11 && id <= 14) return id - 5;
    return 999;
}

// Builds the list that is both shown in the cells and handed over after payment, so whatever is
// dropped here is missing from both. An empty string gives an empty set.
RewardConfigSet BattlePassLastBuyAlert::ListedPaidRewards(const std::string& joined) {
    RewardConfigSet rewards;
    if (joined.empty()) return rewards;
    rewards = RewardConfigSet::ParseStr(joined);
    rewards.MergeDuplicate(true);
    std::vector<RewardConfig>& list = rewards.rewardConfigList;
    // Walking backwards keeps erase from shifting entries that are still to be checked; going
    // forwards, the entry after an erased one would be skipped.
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (IsAnyOf(list.at(size_t(i)).itemId, int(ItemId::Item_ActivityMaxLife_3), int(ItemId::Item_ActivityStep_2)))
            list.erase(list.begin() + i);
    // Equal ranks fall back to the item id, so two rewards at 999 with ids 40 and 35 are listed as
    // 35, 40.
    std::ranges::stable_sort(list, [](const RewardConfig& a, const RewardConfig& b) {
        const int pa = Priority(a), pb = Priority(b);
        return pa != pb ? pa < pb : a.itemId < b.itemId;
    });
    return rewards;
}

void BattlePassLastBuyAlert::OnStart() {
    BaseAlert::OnStart();
    _descTxt->SetTextStr(LanguageMgr::GetFormatText(
        "2012159", {LanguageMgr::GetTextWithoutLocation(BattlePassLook::PassNameId(BattlePassLook::Theme()))}));
    SendK("K5", "Pop_Ups");
    SendOutsideGroupA(Format("Show_{0}", kLastChanceView));
}

// Handlers are added here and removed in OnDisable with the same object and method pairs. A
// handler added here but not removed there would be added again at the next enable.
void BattlePassLastBuyAlert::OnEnable() {
    BaseAlert::OnEnable();
    _closeBtn->OnClick({this, &BattlePassLastBuyAlert::OnCloseClick});
    _buyBtn->OnClick({this, &BattlePassLastBuyAlert::OnBuyClick});
    _normalBuyBtn->OnClick({this, &BattlePassLastBuyAlert::OnBuyClick});
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &BattlePassLastBuyAlert::OnPaySuccess});
}

void BattlePassLastBuyAlert::OnDisable() {
    _closeBtn->onClick.Remove({this, &BattlePassLastBuyAlert::OnCloseClick});
    _buyBtn->onClick.Remove({this, &BattlePassLastBuyAlert::OnBuyClick});
    _normalBuyBtn->onClick.Remove({this, &BattlePassLastBuyAlert::OnBuyClick});
    ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &BattlePassLastBuyAlert::OnPaySuccess});
    BaseAlert::OnDisable();
}

// Sets up the offer from the bonus for a paid close, the bonus for an unpaid close and the rewards
// still unclaimed. The rewards are copied, so the caller's pointer need not outlive the call; null
// means there are none.
void BattlePassLastBuyAlert::Init(int bounsCoins, int unClaimbounsCoins, const RewardConfigSet* rewards) {
    _unClaimBonusReward = unClaimbounsCoins;
    _bonusReward = bounsCoins;
    _unClaimRewardSet = rewards ? std::optional(*rewards) : std::nullopt;
    _isPaid = false;
    // One of the two buy buttons is shown, and _iapProduct follows the same choice, so the price
    // on the button and the product bought stay together.
    const bool discount = NeverPaid();
    _buyBtn->node->SetActive(discount);
    _normalBuyBtn->node->SetActive(!discount);
    IapProduct* full = CoinStoreU::GetBattlePassProduct();
    const std::string fullPrice = full ? full->GetLocalPriceStr() : std::string();
    if (discount) {
        _iapProduct = CoinStoreU::GetBattlePassDiscountProduct();
        if (_animTextNode) _animTextNode->node->SetActive(false);
        ShowPart(_animLineImg, false);
        if (_animText) _animText->SetTextStr(fullPrice);
        if (_originPriceTxt) _originPriceTxt->SetTextStr(fullPrice);
        if (_discountPriceTxt && _iapProduct) _discountPriceTxt->SetTextStr(_iapProduct->GetLocalPriceStr());
        if (_tagAnimator) _tagAnimator->Play("SaleTagClip", 0, 0);
        // The 60 is a fixed figure, not worked out from the two prices, so it has to be kept in
        // step with the discount product.
        if (_bannerTxt) _bannerTxt->SetTextLocalizeStr(UnitTexts::Say(UnitTexts::kPercentOff, {60}));
        ShowPart(_discountTagBackFx, DeviceU::IsHighDevice());
        StartRoutine(PriceCut());
    } else {
        _iapProduct = full;
        _normalPriceTxt->SetTextStr(fullPrice);
    }
    // The season offered, which the next one may already have followed.
    const int lv = BattlePassShop::lastChanceSale ? BattlePassShop::lastChanceSale->lv : -1;
    _unClaimPaidRewardSet = ListedPaidRewards(ActivityMgr::GetBattlePassPaidRewards(lv));
    // The cells keep this pointer to the vector inside the member. The member must stay alive and
    // unchanged while the ring list is in use; a local copy would leave them dangling.
    const std::vector<RewardConfig>* list = &_unClaimPaidRewardSet.rewardConfigList;
    _itemRingList->Init(int(list->size()),
                        {this,
                         [list](Ref<Node> made) -> Ref<RingCell> {
                             const Ref<BattlePassLastBuyReward> cell =
                                 made ? made->GetComponent<BattlePassLastBuyReward>() : nullptr;
                             if (cell) cell->Init(list);
                             return cell;
                         }},
                        1);
}

// Plays the price cut on a count of 54 frames: the full price fades in, is struck through, flies
// to the grey price's place and gives way to the discount price. Optional parts are checked one by
// one, but the waits run regardless, so a missing part does not shift the others.
Routine BattlePassLastBuyAlert::PriceCut() {
    using WaitForSecondsU::GetWaitByFrameCount;
    // Both copies of the old price start invisible before the first wait, or the end of the
    // animation would be seen at its beginning.
    for (const Ref<CanvasGroup>& group : {_animTextNode, _grayPriceNode})
        if (group) group->SetAlpha(0);
    const Ref<CanvasGroup> price =
        _discountPriceTxt ? _discountPriceTxt->node->GetOrAddComponent<CanvasGroup>() : nullptr;
    if (price) price->SetAlpha(0);
    ShowPart(_animLineImg, false);
    if (_animTextNode) _animTextNode->node->SetActive(true);
    if (_tagAnimator) _tagAnimator->node->SetActive(false);
    co_await GetWaitByFrameCount(12);
    AudioMgr::PlaySound("MainScene/Discount_Label");
    if (_animTextNode) Tween::Fade(_animTextNode, 1, 0.1833f);
    ShowPart(_lineFx, true);
    co_await GetWaitByFrameCount(3);
    if (price) Tween::Fade(price, 0, 0.1167f);
    co_await GetWaitByFrameCount(4);
    if (_animLineImg) {
        _animLineImg->SetActive(true);
        if (const Ref<Image> line = _animLineImg->GetComponent<Image>()) {
            line->SetAlpha(0);
            Tween::Fade(line, 1, 0.05f);
        }
    }
    co_await GetWaitByFrameCount(3);
    if (_animTextNode && _grayPriceNode) {
        Tween::Move(_animTextNode->node, _grayPriceNode->node->Position(), 0.3167f);
        Tween::Scale(_animTextNode->node, 1.15f, 0.1167f);
    }
    // At 60 frames a second the growth to 1.15 takes 0.1167 seconds, or 7 frames, so it has just
    // finished when the shrink to 0.75 begins.
    co_await GetWaitByFrameCount(7);
    if (_animTextNode) Tween::Scale(_animTextNode->node, 0.75f, 0.15f);
    co_await GetWaitByFrameCount(7);
    if (_animTextNode) Tween::Fade(_animTextNode, 0, 0.0833f);
    if (_grayPriceNode) {
        Tween::Fade(_grayPriceNode, 1, 0.0833f);
        // The resting scale is read before the node is shrunk, so the tween returns to the
        // prefab's own size: 1 goes to 0.95 and back to 1.
        const Vec3 scale = _grayPriceNode->node->LocalScale();
        _grayPriceNode->node->SetLocalScale(scale * 0.95f);
        Tween::Scale(_grayPriceNode->node, scale, 0.1333f);
    }
    co_await GetWaitByFrameCount(2);
    if (price) {
        // The discount price bounces into place: it starts at 0.75, grows to 1.15, falls to 0.9
        // and settles at 1.
        price->node->SetLocalScale(0.75f);
        Tween::Fade(price, 1, 0.1f);
        Tween::Scale(price->node, 1.15f, 0.1f);
    }
    co_await GetWaitByFrameCount(3);
    ShowPart(_buyBtnGlowFx, true);
    co_await GetWaitByFrameCount(3);
    if (_tagAnimator) {
        _tagAnimator->node->SetActive(true);
        _tagAnimator->Play("SaleTagAppear", 0, 0);
    }
    if (price) Tween::Scale(price->node, 0.9f, 0.1667f);
    co_await GetWaitByFrameCount(10);
    // Both tag effects are limited to high devices; on others ShowPart switches them off.
    ShowPart(_discountTagBackFx, DeviceU::IsHighDevice());
    ShowPart(_discountTagFrontFx, DeviceU::IsHighDevice());
    if (price) Tween::Scale(price->node, 1, 0.1333f);
}

// The offer stays open under the question. Staying closes the question alone, quitting closes
// both. Close_4 is sent when the question is asked, so it also counts players who then stay.
void BattlePassLastBuyAlert::OnCloseClick() {
    // A question that cannot be built leaves as its quit would: the player asked to leave, and the close and the back
    // key would only ask for it again.
    UIMgr::Instance()->ShowAlert<BattlePassLastBuyConfirmAlert>(
        ConfirmKey(), Unowned([](Ref<BattlePassLastBuyConfirmAlert> confirm) {
            if (confirm) confirm->SetData(kLastChanceView);
        }),
        {.openAnimation = 1, .showBlackBgType = 1, .loadFailed = {this, [this](const std::string&) { OnCloseBtn(); }}});
    SendOutsideGroupA(Format("Close_{0}", kLastChanceView));
}

void BattlePassLastBuyAlert::OnBuyClick() {
    // Without a product the click does nothing and sends no event.
    if (!_iapProduct) return;
    SendK("K5", Format("Click_Buy_{0}", PlayerData::GetActivityData().BattlePassLv));
    SendOutsideGroupA(Format("Buy_{0}", kLastChanceView));
    // The source is stored before PurchaseProduct starts, so it is in place for anything that
    // reads it during the purchase.
    IapMgr::battlePassState = kLastChanceSource;
    IapMgr::PurchaseProduct(_iapProduct);
}

void BattlePassLastBuyAlert::OnPaySuccess(const Payload& payload) {
    const IapProduct* bought = payload.Get<std::optional<IapProduct*>>(0).value_or(nullptr);
    // The observer name says nothing about which product was bought, so the names are compared; a
    // purchase of something else leaves the offer open and unpaid.
    if (!bought || !_iapProduct || bought->productName != _iapProduct->productName) return;
    _isPaid = true;
    SendK("K5", "Success");
    SendOutsideGroupA(Format("Buysuccess_{0}", kLastChanceView));
    OnCloseBtn();
}

void BattlePassLastBuyAlert::OnCloseBtn() {
    // The closing path hands out rewards, so a second call after closing must stop here or they
    // would go out twice.
    if (IsClosed()) return;
    if (_isPaid) {
        RewardConfigSet all;
        // A paid close joins the ticket's rewards with those still unclaimed and merges equal
        // ones, so the player gets a single set.
        all.MeregeRewardConfigSet(_unClaimPaidRewardSet);
        if (_unClaimRewardSet) all.MeregeRewardConfigSet(*_unClaimRewardSet);
        all.MergeDuplicate(true);
        // With a _bonusReward of 500 the window closes first, then the safe opens with 500 coins
        // and takes the rewards along. With zero there is no safe, and the rewards go on directly.
        if (_bonusReward > 0) {
            BaseAlert::OnCloseBtn();
            return OpenBattlePassSafe(_bonusReward, all);
        }
        return HandOnBattlePassRewards(*this, all);
    }
    // Unpaid, the smaller claim applies: _unClaimBonusReward decides about the safe, and the paid
    // list is left out.
    if (_unClaimBonusReward > 0) {
        BaseAlert::OnCloseBtn();
        return OpenBattlePassSafe(_unClaimBonusReward, _unClaimRewardSet);
    }
    HandOnBattlePassRewards(*this, _unClaimRewardSet);
}

// ---- The confirmation ----

void BattlePassLastBuyConfirmAlert::SetData(int type) {
    _viewType = type;
    // Types 1 and 2 share a text and 3 has its own; any other value takes the last one, which is
    // what the offer gets by passing 4.
    _descTxt->SetTextId(type == 1 || type == 2 ? "2012176" : type == 3 ? "2012177" : "2012160");
}

void BattlePassLastBuyConfirmAlert::OnEnable() {
    BaseAlert::OnEnable();
    // The close button means the same as later: the question goes away and the offer remains.
    _closeBtn->OnClick({this, &BattlePassLastBuyConfirmAlert::OnLater});
    _laterBtn->OnClick({this, &BattlePassLastBuyConfirmAlert::OnLater});
    _quitBtn->OnClick({this, &BattlePassLastBuyConfirmAlert::OnQuit});
}

void BattlePassLastBuyConfirmAlert::OnDisable() {
    _closeBtn->onClick.Remove({this, &BattlePassLastBuyConfirmAlert::OnLater});
    _laterBtn->onClick.Remove({this, &BattlePassLastBuyConfirmAlert::OnLater});
    _quitBtn->onClick.Remove({this, &BattlePassLastBuyConfirmAlert::OnQuit});
    BaseAlert::OnDisable();
}

void BattlePassLastBuyConfirmAlert::OnLater() { OnCloseBtn(); }

// Closes the question first, then whichever of the three buy windows are open, so the same
// question can serve all of them.
void BattlePassLastBuyConfirmAlert::OnQuit() {
    OnCloseBtn();
    const Ref<UIMgr> windows = UIMgr::Instance();
    for (const std::string& key :
         {AlertName::Alert_BattlePassLastBuy(), AlertName::Alert_BattlePassBuy(), AlertName::Alert_BattlePassNewBuy()})
        if (windows->GetAlert(key)) windows->CloseAlert(key);
}

// ---- One reward of the list ----

void BattlePassLastBuyReward::Refresh() {
    const int at = ScrollDataIndex();
    // An index outside the list, or a cell without a list, leaves the cell as it was.
    if (at < 0 || !_cfgList || at >= int(_cfgList->size())) return;
    _rewardCfg = _cfgList->at(size_t(at));
    // A cell may have shown another kind of reward before, so all its parts are hidden first and
    // the branches below turn on their own. The icon returns through the callback once its sprite
    // is there, so an old picture is not shown with a new amount.
    _icon->node->SetActive(false);
    _numTxt->node->SetActive(false);
    _coinNumTxt->node->SetActive(false);
    _itemEndlessObj->SetActive(false);
    const RewardConfig& reward = *_rewardCfg;
    const Ref<Node> icon = _icon->node;
    const Callback<> shown{icon, [icon] { icon->SetActive(true); }};
    std::string path;
    if (reward.itemId == int(ItemId::GoldCoin)) {
        path = ResU::LoadSpriteFromAtlas(_icon, "Common_Icon", "Icon_CoinMore", shown);
        _coinNumTxt->node->SetActive(true);
        _coinNumTxt->SetTextStr(NumberU::GetHumenReadStr(reward.rewardCount));
    } else {
        path = ResU::LoadSpriteFromPath(
            _icon, ResU::GetLoadItemIdSpritePath(reward.itemId, reward.rewardCount, int(reward.rewardTime)), shown);
        // A timed reward shows its duration in place of a count, scaled to suit the length of the
        // text. A count of 3 without time reads x3.
        if (reward.rewardTime > 0) {
            _itemEndlessObj->SetActive(true);
            const std::string time = RewardU::GetRewardsShowTime(reward.rewardTime);
            _itemTimeTxt->SetTextStr(time);
            _itemEndlessObj->SetLocalScale(RewardU::DurationGroupScale(time));
        } else {
            _numTxt->node->SetActive(true);
            _numTxt->SetTextStr("x" + NumberU::GetHumenReadStr(reward.rewardCount));
        }
    }
    // The sprite's path is registered with this cell for unloading; an empty path means there is
    // nothing to register.
    if (!path.empty()) AutoUnloadRes::AddNeedUnloadPath_Auto(this, path);
}
