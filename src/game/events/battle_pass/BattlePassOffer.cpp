// The ticket's offer: what the ticket brings, the season's countdown, the player in the ticket's frame and name style,
// and the buy button through the store. From the home pop-up, players outside the first buy group are asked to
// confirm before they leave it.
#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/ui/LayoutGroups.h"
#include "game/config/EventTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/motion/TweenCallU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/events/card/CardMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/rewards/SingleReward.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

// Fills and runs the two layouts of the ticket's offer, which share the helpers for entry,
// countdown, profile and moves badge. SetData takes the state that says where the offer was
// opened, keeps it in viewState and fetches the product; the buy button then hands that state to
// IapMgr just before the purchase, where BattlePassShop::OnSold reads it. BattlePassBuyAlert also
// derives popupState, which decides whether closing asks for confirmation first and which
// analytics events are sent. BattlePassNewBuyAlert instead lists the merged rewards of the whole
// season.
FIELDS(BattlePassNewBuyAlert, REQUIRED(closeBtn), REQUIRED(buyBtn), REQUIRED(cdTime), OPTIONAL(removeAdRewardObj),
       OPTIONAL(levelFreeMovesObj), OPTIONAL(avatarRoot), OPTIONAL(nameRoot), OPTIONAL(cardRewardObj),
       REQUIRED(priceTxt), OPTIONAL(desc1), OPTIONAL(animator).Clips("show"), OPTIONAL(stepNumTex),
       OPTIONAL(rewardList));
FIELDS(BattlePassBuyAlert, REQUIRED(closeBtn), REQUIRED(buyBtn), REQUIRED(cdTime), OPTIONAL(verticalGroup),
       OPTIONAL(removeAdRewardObj), OPTIONAL(levelFreeMovesObj), OPTIONAL(avatarRoot), OPTIONAL(nameRoot),
       REQUIRED(priceTxt), OPTIONAL(rewardLivesTxt), OPTIONAL(rewardProfileTxt), OPTIONAL(rewardAdTxt),
       OPTIONAL(rewardTeamTxt), OPTIONAL(desc1), OPTIONAL(animator).Clips("show"), OPTIONAL(stepNumTex));

namespace {

// Five days in milliseconds: 5 * 24 * 60 * 60 * 1000.
constexpr int64_t kFiveDaysMs = 432'000'000;
constexpr std::string_view kOfferAvatar = "Assets/Res/Prefabs/UI/MainScene/Setting/UserAvatar";
constexpr std::string_view kOfferName = "Assets/Res/Prefabs/UI/MainScene/Setting/UserName";

void SendOffer(std::string_view key, const std::string& value) { EventMgr::RuvEvent2("BattlePass", key, value); }

// Both layouts: where the offer was opened from, for the store and the analytics.
void NoteEntry(int state) {
    // Opening an offer clears the state left by an earlier one; the buy button sets it again.
    // State 3 sends no entry event, and states other than 1, 2 and 3 count as Active_UI.
    IapMgr::battlePassState = 0;
    if (state != 3) SendOffer("K2", state == 2 ? "Active_Fail" : state == 1 ? "Active_Shop" : "Active_UI");
}

// A season that has already ended is passed on as 0 instead of an end time in the past. The
// callback is empty, so running out while the offer is open triggers nothing from here.
void StartCountdown(const Ref<Text_Time>& countdown, Ref<Component> owner) {
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::BattlePass).EndTime;
    if (TimeU::Now() < end)
        countdown->SetEndTime(end, {owner, [] {}});
    else
        countdown->SetEndTime(0);
}

void ShowMovesBadge(const Ref<Animator>& animator, bool showMoves) {
    if (showMoves && animator)
        TweenCallU::DelayCall(animator->node, 0.1f, {animator, [a = animator] { a->SetTrigger("show"); }});
}

void WriteMoves(const Ref<TextLabelEx>& label) {
    const int moves = GameMgr::isInLevelSceneBuyBPEarnSteps;
    if (!label) return;
    label->SetTextStr("+" + NumberU::GetHumenReadStr(moves));
    // From 10 on, the extra digit is fitted by shrinking the label. The factor multiplies the
    // scale it has at that moment, so a second call would take it from 0.8 to 0.64 of its first
    // size.
    if (moves > 9) label->node->SetLocalScale(label->node->LocalScale() * 0.8f);
}

void ShowPiece(const Ref<Node>& part, bool shown) {
    if (part) part->SetActive(shown);
}

}

// The player's head in the ticket's frame, then the name in its style, in two loads one after the other.
void PlaceBattlePassProfile(Ref<Component> owner, Ref<Node> avatarRoot, Ref<Node> nameRoot, int fontSize) {
    // The name is loaded from inside the avatar's callback, so without an avatar root, or when the
    // avatar fails to load, no name appears either.
    if (!avatarRoot) return;
    ResU::Instantiate(kOfferAvatar, avatarRoot,
                      {owner, [nameRoot, fontSize](const std::string&, Ref<Node> made) {
                           if (!made) return;
                           made->SetLocalScale(1);
                           if (const Ref<UserAvatar> face = made->GetComponent<UserAvatar>())
                               face->Init(PlayerData::HeadIconId(), 7, 0, -99);
                           if (!nameRoot) return;
                           ResU::Instantiate(kOfferName, nameRoot,
                                             {nameRoot, [nameRoot, fontSize](const std::string&, Ref<Node> label) {
                                                  if (!label) return;
                                                  label->SetLocalScale(1);
                                                  // The name takes the size of its root, so the
                                                  // centred alignment below works across the root's
                                                  // whole width.
                                                  label->SetSizeDelta(nameRoot->Size());
                                                  if (const Ref<UserName> name = label->GetComponent<UserName>()) {
                                                      name->SetAlignment(TextAlignment::Center);
                                                      name->SetTextFontSize(fontSize, true, 5, fontSize);
                                                      name->Init(1, PlayerData::NameStr());
                                                  }
                                              }});
                       }});
}

// Gives -1 when closing needs no question: for buy group A, or for a state other than 4. Otherwise
// the time left goes before the level: with two days left (172,800,000 ms) the result is 3 at any
// level, while with six days left level 30 gives 2 and level 29 gives 1. A remaining time of zero
// or less does not count as the last days and is judged by level too.
int BattlePassBuyAlert::PopupVariant(int state, bool groupA, int64_t remainingMs, int passLv) {
    if (groupA || state != 4) return -1;
    if (remainingMs > 0 && remainingMs < kFiveDaysMs) return 3;
    return passLv > 29 ? 2 : 1;
}

void BattlePassBuyAlert::OpenFromThePass() {
    UIMgr::Instance()->ShowAlert<BattlePassBuyAlert>(AlertName::Alert_BattlePassBuy(),
                                                     Unowned([](Ref<BattlePassBuyAlert> offer) {
                                                         // State 0 makes PopupVariant return -1, so an offer
                                                         // opened from the pass closes without a question.
                                                         if (offer) offer->SetData(0);
                                                     }),
                                                     {.openAnimation = 1, .showBlackBgType = 1});
}

void BattlePassBuyAlert::OnStart() {
    BaseAlert::OnStart();
    closeBtn->OnClick({this, &BattlePassBuyAlert::OnCloseClick});
    buyBtn->OnClick({this, &BattlePassBuyAlert::OnBuyBtnClick});
    ObserverMgr::addObserver("CoinStore_PaySuccess_Rewards", {this, &BattlePassBuyAlert::OnPaySuccessRewards});
    // OnDestroy takes the observer away only if this was reached, so a window destroyed before its
    // start does not remove what it never added.
    listening = true;
}

void BattlePassBuyAlert::OnDestroy() {
    if (listening)
        ObserverMgr::RemoveObserver("CoinStore_PaySuccess_Rewards", {this, &BattlePassBuyAlert::OnPaySuccessRewards});
    BaseAlert::OnDestroy();
}

void BattlePassBuyAlert::SetData(int state) {
    NoteEntry(state);
    viewState = state;
    // Kept apart from viewState because it also hides the moves badge: inside a level, a ticket
    // sold with the lives shop open brings a life and not moves (see BattlePassShop::OnSold).
    isInLifeStore = state == 3;
    const ActivityData& data = PlayerData::GetActivityData();
    const int64_t end = data.GetActivityInfo(ActivityType::BattlePass).EndTime;
    // Must be known before the Show event below, and stays fixed while the offer is open, so that
    // the Show, Close, Buy and Buysuccess events carry the same number.
    popupState = PopupVariant(state, GameMgr::IsBpBuyGroupA(), end - TimeU::Now(), data.BattlePassLv);
    if (popupState >= 1) SendOffer("K6", Format("Show_{0}", popupState));
    // The product may be null. The price label is then left untouched and the buy button does
    // nothing.
    iapProduct = CoinStoreU::GetBattlePassProduct();
    if (iapProduct) priceTxt->SetTextStr(iapProduct->GetLocalPriceStr());
    if (rewardLivesTxt) rewardLivesTxt->SetTextStr(LanguageMgr::GetFormatText("2012015", {"5", "8"}));
    if (rewardProfileTxt) rewardProfileTxt->SetTextId("2012162");
    if (rewardAdTxt) rewardAdTxt->SetTextId("2012029");
    if (rewardTeamTxt) rewardTeamTxt->SetTextId("2012163");
    StartCountdown(cdTime, this);
    PlaceBattlePassProfile(this, avatarRoot, nameRoot, 85);

    const bool showMoves = GameMgr::isInLevelScene && !isInLifeStore;
    const bool noAdverts = PlayerData::HasRemoveAds();
    // For a player without adverts the advert row is hidden further down, and the remaining rows
    // get a spacing of 28 instead of 0.
    if (verticalGroup)
        if (const Ref<LineLayout> lines = verticalGroup->GetComponent<LineLayout>())
            lines->SetSpacing(noAdverts ? 28 : 0);
    ShowPiece(removeAdRewardObj, !noAdverts);
    ShowPiece(levelFreeMovesObj, showMoves);
    // Only the width changes; the height is kept. The text is narrower when the moves badge is
    // shown.
    if (desc1) desc1->node->SetSizeDelta({showMoves ? 640.0f : 830.0f, desc1->node->SizeDelta().y});
    ShowMovesBadge(animator, showMoves);
}

// SetData shows the badge but does not write its number; that happens only when this is called.
void BattlePassBuyAlert::SetStepsNum() { WriteMoves(stepNumTex); }

void BattlePassBuyAlert::OnCloseClick() {
    if (popupState < 1) return OnCloseBtn();
    SendOffer("K6", Format("Close_{0}", popupState));
    // Copied into the callback as a plain number, so that filling the question does not depend on
    // this offer. The offer itself stays open under the question.
    const int type = popupState;
    // A question that cannot be built leaves as its quit would.
    UIMgr::Instance()->ShowAlert<BattlePassLastBuyConfirmAlert>(
        AlertName::Alert_BattlePassLastBuyConfirm(), Unowned([type](Ref<BattlePassLastBuyConfirmAlert> confirm) {
            if (confirm) confirm->SetData(type);
        }),
        {.openAnimation = 1, .showBlackBgType = 1, .loadFailed = {this, [this](const std::string&) { OnCloseBtn(); }}});
}

void BattlePassBuyAlert::OnCloseBtn() {
    // A second call must neither set the flag again nor close the window twice. The flag is set
    // only for state 4, the same state that can bring up the question.
    if (IsClosed()) return;
    if (viewState == 4) isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
}

void BattlePassBuyAlert::OnBuyBtnClick() {
    if (!iapProduct) return;
    // Has to be set before the purchase starts, because OnSold reads it to tell where the sale
    // came from: 2 and 3 are reported there as banner purchases, while 0, 1 and 4 are not.
    IapMgr::battlePassState = viewState;
    if (popupState >= 1) SendOffer("K6", Format("Buy_{0}", popupState));
    IapMgr::PurchaseProduct(iapProduct);
}

// This only reports the sale; the grant itself is made in BattlePassShop::OnSold. The names are
// compared because the notice can carry another product, or none.
void BattlePassBuyAlert::OnPaySuccessRewards(const Payload& payload) {
    const IapProduct* bought = payload.Get<std::optional<IapProduct*>>(0).value_or(nullptr);
    if (!bought || !iapProduct || bought->productName != iapProduct->productName) return;
    if (popupState > 0) SendOffer("K6", Format("Buysuccess_{0}", popupState));
}

// ---- The second layout ----

int BattlePassNewBuyAlert::Priority(const RewardConfig& reward) {
    const int id = reward.itemId;
    if (id == int(ItemId::GoldCoin)) return 100;
    if (id >= 21 && id <= 24) return reward.rewardTime < 1 ? 120 - id : 113 - id;
    if (id >= 11 && id <= 14) return 107 - id;
    if (id == int(ItemId::Life)) return 89;
    return 0;
}

// Adds up the free and paid rewards of every row, whatever the player has already reached or
// collected. Duplicates are merged before the sort, so that the order is worked out on the final
// entries.
RewardConfigSet BattlePassNewBuyAlert::SeasonRewards() {
    RewardConfigSet all;
    for (const BattlePassVo* row : ActivityMgr::battlePassRewards) {
        if (!row) continue;
        all.MeregeRewardConfigSet(RewardConfigSet::ParseStr(row->FreeReward));
        if (!row->PaidReward.empty()) all.MeregeRewardConfigSet(RewardConfigSet::ParseStr(row->PaidReward));
    }
    all.MergeDuplicate(true);
    std::ranges::stable_sort(all.rewardConfigList, [](const RewardConfig& a, const RewardConfig& b) {
        const int pa = Priority(a), pb = Priority(b);
        return pa != pb ? pa > pb : a.itemId < b.itemId;
    });
    return all;
}

void BattlePassNewBuyAlert::OnStart() {
    BaseAlert::OnStart();
    if (desc1)
        desc1->SetTextStr(LanguageMgr::GetFormatText(
            "2012175", {LanguageMgr::GetTextWithoutLocation(BattlePassLook::PassNameId(BattlePassLook::Theme()))}));
    buyBtn->OnClick({this, &BattlePassNewBuyAlert::OnBuyBtnClick});
}

void BattlePassNewBuyAlert::SetData(int state) {
    NoteEntry(state);
    viewState = state;
    isInLifeStore = state == 3;
    iapProduct = CoinStoreU::GetBattlePassProduct();
    if (iapProduct) priceTxt->SetTextStr(iapProduct->GetLocalPriceStr());
    StartCountdown(cdTime, this);
    PlaceBattlePassProfile(this, avatarRoot, nameRoot, 70);

    rewardConfigSet = SeasonRewards();
    // The shorter of the two lists sets the limit: with 8 slots and 6 rewards the last 2 slots are
    // hidden, and with 10 rewards the last 2 in priority order are not shown.
    const size_t shown = std::min(rewardList.size(), rewardConfigSet.rewardConfigList.size());
    for (size_t i = 0; i < rewardList.size(); ++i) {
        if (!rewardList.at(i)) continue;
        rewardList.at(i)->node->SetActive(i < shown);
        if (i < shown)
            rewardList.at(i)->SetData(rewardConfigSet.rewardConfigList.at(i), SingleRewardType::LevelPass, {}, 0, true);
    }
    const bool showMoves = GameMgr::isInLevelScene && !isInLifeStore;
    ShowPiece(removeAdRewardObj, !PlayerData::HasRemoveAds());
    if (cardRewardObj) {
        cardRewardObj->SetActive(CardMgr::Instance()->CanShowCardMain());
    }
    ShowPiece(levelFreeMovesObj, showMoves);
    if (desc1) desc1->node->SetSizeDelta({showMoves ? 640.0f : 760.0f, desc1->node->SizeDelta().y});
    ShowMovesBadge(animator, showMoves);
}

void BattlePassNewBuyAlert::SetStepsNum() { WriteMoves(stepNumTex); }

void BattlePassNewBuyAlert::OnBuyBtnClick() {
    if (!iapProduct) return;
    IapMgr::battlePassState = viewState;
    IapMgr::PurchaseProduct(iapProduct);
}
