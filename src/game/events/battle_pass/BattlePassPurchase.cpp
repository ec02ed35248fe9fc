// What follows a sold battle-pass product: the pass's own grant, recorded in the frame of the sale; then, for the
// ticket, the thanks and, at home, the ticket's rewards one after another and the pass unlocking its premium track.
#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "game/core/AlertName.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/TapLine.h"
#include "game/ui/windows/UIMgr.h"

// Carries a sold ticket from the store to the unlocked pass. OnSold records the grant, gives what
// a level needs at once, and opens the thanks. Closing the thanks ends the matter inside a level;
// at home it opens the rewards window, which loads its slots, presents them one by one and only
// then accepts a tap. That tap sends the rewards flying, and two seconds later Finish opens the
// pass. The same product pointer travels through both windows, so the product must outlive them.
FIELDS(BattlePassBuySuccessAlert, REQUIRED(closeBtn), REQUIRED(sureBtn), OPTIONAL(levelFreeMovesObj),
       OPTIONAL(avatarRoot), OPTIONAL(nameRoot), OPTIONAL(animator).Clips("show"), OPTIONAL(stepNumTex),
       HANDLER(OnContinueOrCloseClick));
FIELDS(BattlePassBuyRewardsAlert, REQUIRED(root), REQUIRED(flyRoot), REQUIRED(closeBtn), REQUIRED(title),
       REQUIRED(ticketObj), OPTIONAL(ticketBgEff), REQUIRED(ticketDescTxt), REQUIRED(rewardDescTxt),
       REQUIRED(profileObj), REQUIRED(removeAdObj), REQUIRED(lifeObj), REQUIRED(teamRewardObj), OPTIONAL(profileEff),
       OPTIONAL(removeAdEff), OPTIONAL(lifeEff), OPTIONAL(teamRewardEff), OPTIONAL(tapToContinue).Clips("showtaptxt"));

// Defined in BattlePassOffer.cpp, outside its unnamed namespace; the two signatures must stay the
// same.
void PlaceBattlePassProfile(Ref<Component> owner, Ref<Node> avatarRoot, Ref<Node> nameRoot, int fontSize);
// Declared early because the thanks call it before its definition further down.
void OpenBattlePassRewards(IapProduct* product, bool success, bool removeAds);

namespace {

// The most lives a player holds while a season of the pass runs.
constexpr int kPassLives = QVConst::kLifeMaxCount + GameMgr::kPassExtraLives;

// Where a purchase of the ticket began (IapMgr::battlePassState): the banners of the out-of-moves window and of the
// lives shop, and the last chance at its full price.
constexpr int kFromOutOfMoves = 2, kFromLifeStore = 3, kLastChanceStart = 5;
// Serves as the window's key, both for finding the lives shop during the sale and for closing it
// after the thanks.
constexpr std::string_view kLifeStore = "Prefabs/UI/CommonUI/LifeStore/LifeStoreAlert";

// The thanks take over the mask that the window before them kept, or bring their own.
void OpenSuccess(IapProduct* product, bool removedAdverts, bool inLifeStore) {
    const int mask = UIMgr::Instance()->HasKeptBlackBg() ? kAdoptedMask : kOwnMask;
    UIMgr::Instance()->ShowAlert<BattlePassBuySuccessAlert>(
        AlertName::Alert_BattlePassBuySuccess(),
        Unowned([product, removedAdverts, inLifeStore](Ref<BattlePassBuySuccessAlert> thanks) {
            if (thanks) thanks->InitUI(product, true, removedAdverts, inLifeStore);
        }),
        {.openAnimation = 1, .showBlackBgType = mask});
}

}

// Returns true only when the thanks are opened. Other products, the discounted ticket and the last
// chance at full price return false; the latter two have made their own grant by then.
bool BattlePassShop::OnSold(IapProduct& product, bool hadAdverts) {
    if (product.productType != IapProductType::BattlePass) return false;
    const IapProduct* discount = CoinStoreU::GetBattlePassDiscountProduct();
    // Compared by name, and before the state is looked at, so a discounted ticket is neither
    // reported as a banner purchase nor granted a second time below.
    if (discount && discount->productName == product.productName) {
        ActivityMgr::BuyBattlePassActivityDiscountSale();
        return false;
    }
    // A ticket bought from the pass's banner counts as that banner's purchase.
    if (IapMgr::battlePassState == kFromOutOfMoves || IapMgr::battlePassState == kFromLifeStore)
        EventMgr::RuvEvent2(IapMgr::battlePassState == kFromOutOfMoves ? "Banner_Fail" : "Banner_Life",
                            "Banner_Purchase", product.productName);
    // Leaves before the extra life or moves, the closing of the windows and the thanks.
    if (IapMgr::battlePassState == kLastChanceStart) {
        ActivityMgr::BuyBattlePassLastOriginSale();
        return false;
    }
    ActivityMgr::BuyBattlePassActivitySale();
    // Must be read before CloseAllAlert below, which would take the lives shop away and with it
    // the answer that the grant and the thanks both depend on.
    const bool inLifeStore = UIMgr::Instance() && UIMgr::Instance()->GetAlert(kLifeStore);
    // Bought in a level, the ticket brings the moves its offer showed, or from the life store a life: they are the
    // sale's, given with it and written with the level, so that a kill before the thanks close loses neither.
    if (GameMgr::isInLevelScene && inLifeStore) {
        // One or the other, never both: with the lives shop open in a level the sale gives one
        // life, without it the moves. At home neither is given.
        PlayerData::AddLife(1);
    } else if (GameMgr::isInLevelScene) {
        LevelSceneMgr::AddBoughtMoves(GameMgr::isInLevelSceneBuyBPEndEarnSteps);
    }
    // With the lives shop open in a level the windows stay where they are, and
    // BattlePassBuySuccessAlert::OnCloseBtn closes them once the thanks are done.
    if (!(GameMgr::isInLevelScene && inLifeStore) && UIMgr::Instance()) UIMgr::Instance()->CloseAllAlert();
    // Bought from the shop's page, the thanks open over the home tab.
    if (const Ref<MainScene> home = GameMgr::isInLevelScene ? nullptr : MainScene::Instance();
        home && home->mainSceneBottomUI)
        home->mainSceneBottomUI->ShowMainHome(false);
    // The ticket's rewards show the adverts gone only when it was the ticket that took them away.
    OpenSuccess(&product, hadAdverts && PlayerData::HasRemoveAds(), inLifeStore);
    return true;
}

// ---- The thanks ----

void BattlePassBuySuccessAlert::InitUI(IapProduct* bought, bool success, bool removeAds, bool inLifeStore) {
    if (const Ref<UIMgr> windows = UIMgr::Instance()) windows->isWebviewOut = false;
    product = bought;
    isPurchaseSuccess = success;
    isRemoveAds = removeAds;
    isInLifeStore = inLifeStore;
}

void BattlePassBuySuccessAlert::OnStart() {
    BaseAlert::OnStart();
    closeBtn->OnClick({this, &BattlePassBuySuccessAlert::OnContinueOrCloseClick});
    sureBtn->OnClick({this, &BattlePassBuySuccessAlert::OnContinueOrCloseClick});
    const bool showMoves = GameMgr::isInLevelScene && !isInLifeStore;
    if (levelFreeMovesObj) levelFreeMovesObj->SetActive(showMoves);
    if (showMoves) {
        if (animator) DelayedCall(0.1f, {animator, [a = animator] { a->SetTrigger("show"); }});
        if (stepNumTex) {
            const int moves = GameMgr::isInLevelSceneBuyBPEarnSteps;
            stepNumTex->SetTextStr("+" + NumberU::GetHumenReadStr(moves));
            if (moves > 9) stepNumTex->node->SetLocalScale(stepNumTex->node->LocalScale() * 0.8f);
        }
    }
    PlaceBattlePassProfile(this, avatarRoot, nameRoot, 80);
}

void BattlePassBuySuccessAlert::OnContinueOrCloseClick() { OnCloseBtn(); }

void BattlePassBuySuccessAlert::OnCloseBtn() {
    // Two buttons lead here, and the closing flag is set on the first call, so a quick second tap
    // cannot open the rewards twice.
    if (IsClosed() || std::exchange(closing, true)) return;
    if (GameMgr::isInLevelScene) {
        // What the ticket brings in a level came with the sale.
        if (isInLifeStore) {
            // The offer in either layout and the lives shop may still lie under the thanks. Each
            // is looked up first, since usually not all three are open.
            const Ref<UIMgr> windows = UIMgr::Instance();
            for (const std::string& key :
                 {AlertName::Alert_BattlePassNewBuy(), AlertName::Alert_BattlePassBuy(), std::string(kLifeStore)})
                if (windows->GetAlert(key)) windows->CloseAlert(key);
        }
        return BaseAlert::OnCloseBtn();
    }
    // The dark background is kept so that the screen does not flash between the thanks and the
    // rewards window opened next.
    BaseAlert::OnCloseBtn_KeepBlackBg();
    OpenBattlePassRewards(product, isPurchaseSuccess, isRemoveAds);
}

// ---- The ticket's rewards ----

void OpenBattlePassRewards(IapProduct* product, bool success, bool removeAds) {
    // The item sprites are counted on the queue before ShowAlert receives it, so that the window's
    // opening and its pictures share one queue.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    BattlePassBuyRewardsAlert::PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert<BattlePassBuyRewardsAlert>(
        AlertName::Alert_BattlePassBuyRewards(),
        Unowned([product, success, removeAds](Ref<BattlePassBuyRewardsAlert> window) {
            if (window) window->InitUI(product, success, removeAds);
        }),
        {.openAnimation = 1, .showBlackBgType = 2, .queue = queue});
}

// The places are symmetric about the centre. With four rewards neighbours lie 2 * x2 apart: an x2
// of 100 gives -300, -100, 100 and 300. Present writes the same places out itself, so a change
// here needs the same change there.
std::vector<float> BattlePassBuyRewardsAlert::EndPositions(bool withRemoveAds, float x1, float x2) {
    if (!withRemoveAds) return {-x1, 0, x1};
    return {-3 * x2, -x2, x2, 3 * x2};
}

// Without a queue the sprites are still loaded, but nothing counts them.
void BattlePassBuyRewardsAlert::PreLoad(ResQueue* queue) {
    for (const ItemId item : {ItemId::Item_ActivityMaxLife_3, ItemId::Item_RemoveAds}) {
        if (queue)
            ResU::LoadItemSprite(int(item), 1, false, queue->Counted());
        else
            ResU::LoadItemSprite(int(item), 1, false, {});
    }
}

void BattlePassBuyRewardsAlert::OnStart() {
    BaseAlert::OnStart();
    // The items and arguments must match those in PreLoad, or the paths registered for unloading
    // would not be the sprites that were loaded.
    for (const ItemId item : {ItemId::Item_ActivityMaxLife_3, ItemId::Item_RemoveAds})
        AddNeedUnloadPath(ResU::GetLoadItemSpritePath(int(item), 1, false));
    closeBtn->OnClick({this, &BattlePassBuyRewardsAlert::OnContinue});
}

void BattlePassBuyRewardsAlert::InitUI(IapProduct* bought, bool success, bool removeAds) {
    isPickReward = false;
    product = bought;
    isPurchaseSuccess = success;
    isRevmoveAds = removeAds;
    // Stays locked until Present has finished. This also holds back OnEscape, which asks the same
    // button.
    closeBtn->SetInteractable(false);
    removeAdObj->SetActive(isRevmoveAds);
    struct Slot {
        Ref<Node> at;
        // Points at the member that keeps the loaded view, so that OnContinue and OnDestroy can
        // reach it later.
        Ref<SingleReward>* view;
        const char* reward;
        float scale;
    };
    std::vector<Slot> slots{{profileObj, &singleReward1, "52_1_0", 1}};
    if (isRevmoveAds) slots.push_back({removeAdObj, &singleReward3, "34_1_0", 0.9f});
    slots.push_back({lifeObj, &singleReward2, "33_8_0", 0.9f});
    slots.push_back({teamRewardObj, &singleReward4, "53_1_0", 1});
    // Shared by the load callbacks, which can run after this method has returned. It holds the
    // full count before the first load starts, so that a load that finishes at once cannot set off
    // the presentation early.
    auto pending = std::make_shared<int>(int(slots.size()));
    for (const Slot& slot : slots) {
        ResU::Instantiate(RewardU::kSingleRewardPath, slot.at,
                          {this, [this, slot, pending](const std::string&, Ref<Node> made) {
                               if (made) {
                                   const Ref<SingleReward> view = made->GetComponent<SingleReward>();
                                   *slot.view = view;
                                   made->SetLocalScale(slot.scale);
                                   made->SetActive(true);
                                   if (view)
                                       if (const auto reward = RewardConfig::ParseStr(slot.reward, true))
                                           view->SetData(*reward, SingleRewardType::Spin, {}, 0, true);
                               }
                               // Counted down for failed loads too; otherwise one missing prefab
                               // would leave the window locked for good. With four slots the
                               // fourth callback starts Present, whichever slot it belongs to.
                               if (--*pending == 0) StartRoutine(Present());
                           }});
    }
}

// A slot comes forward under its caption, glows, moves to its place and settles. Each step starts its tweens and
// waits only its own beat, so that the next step overlaps the end of the last: the settling scale-back starts just
// as the move's scale-up ends.
Routine BattlePassBuyRewardsAlert::PresentSlot(Ref<Node> slot, Ref<CanvasGroup> glow, std::string textId,
                                               float glowWait, std::optional<float> toX, float settleWait,
                                               std::vector<int> amounts) {
    // All slots share one caption. It is made invisible before its text changes, so that the new
    // text fades in and does not replace the old one in plain view.
    const Ref<CanvasGroup> caption = rewardDescTxt->node->GetOrAddComponent<CanvasGroup>();
    caption->SetAlpha(0);
    rewardDescTxt->SetTextId(textId, std::move(amounts));
    // This scales the slot's own node; the 0.9 that InitUI gives some rewards sits on the child
    // inside it and is not affected.
    Tween::Scale(slot, 1, 0.2833f);
    Tween::Fade(caption, 1, 0.2833f);
    co_await Seconds(0.0833f);
    if (glow) Tween::Fade(glow, 1, 0.1667f);
    co_await Seconds(glowWait);
    Tween::Scale(slot, 1.1f, 0.1667f);
    // Without a target the slot stays where it is, as the life reward does in the middle of three.
    if (toX) Tween::LocalMoveX(slot, *toX, 0.1667f);
    co_await Seconds(0.05f);
    Tween::Fade(caption, 0, 0.1333f);
    // Together with the 0.05 before it this makes 0.1667, the length of the scale-up. The
    // caption's fade of 0.1333 also ends before the next slot begins, since this wait and the
    // shortest settling of 0.1 add up to 0.2167.
    co_await Seconds(0.1167f);
    Tween::Scale(slot, 1, 0.1333f);
    co_await Seconds(settleWait);
}

// The opening waits add up to 0.7 seconds. The slots then take about 3.8 seconds for three rewards
// or 5.3 for four, so the tap is unlocked after roughly 4.5 or 6 seconds.
Routine BattlePassBuyRewardsAlert::Present() {
    const auto growIn = [](const Ref<Node>& part, float seconds, bool back) {
        // The resting scale is read before it is set to zero, so that the part grows back to its
        // laid-out size. A part already at zero grows to 1 instead, or it would never appear.
        const Vec3 rest = part->LocalScale();
        part->SetLocalScale(0);
        Tween tween = Tween::Scale(part, rest.x > 0 ? rest : Vec3(1), seconds);
        if (back) tween.SetEase(Ease::OutBack);
    };
    co_await Seconds(0.05f);
    growIn(title, 0.6333f, true);
    co_await Seconds(0.25f);
    growIn(ticketObj, 0.4f, true);
    if (ticketBgEff) Tween::Fade(ticketBgEff, 1, 0.3f);
    co_await Seconds(0.1f);
    growIn(ticketDescTxt, 0.4f, true);
    co_await Seconds(0.3f);

    // The life reward comes last and keeps the middle when there are three. With four, the outer
    // places are filled first and then the inner ones.
    if (!isRevmoveAds) {
        co_await PresentSlot(profileObj, profileEff, "2012162", 0.45f, -xOffset1, 0.1333f);
        co_await PresentSlot(teamRewardObj, teamRewardEff, "2012163", 1.1167f, xOffset1, 0.1333f);
        co_await PresentSlot(lifeObj, lifeEff, "2012017", 1.1167f, std::nullopt, 0.1f, {kPassLives});
    } else {
        co_await PresentSlot(profileObj, profileEff, "2012162", 0.45f, -3 * xOffset2, 0.1333f);
        co_await PresentSlot(removeAdObj, removeAdEff, "2012029", 1.1167f, 3 * xOffset2, 0.1333f);
        co_await PresentSlot(lifeObj, lifeEff, "2012017", 1.1167f, -xOffset2, 0.1333f, {kPassLives});
        co_await PresentSlot(teamRewardObj, teamRewardEff, "2012163", 1.1167f, xOffset2, 0.1f);
    }
    if (tapToContinue) TapLine::Show(*tapToContinue);
    // Comes last, because from here on both a tap and the back key can start OnContinue.
    closeBtn->SetInteractable(true);
}

// Back is the tap to go on, once the rewards have been shown and the tap is offered.
void BattlePassBuyRewardsAlert::OnEscape() {
    if (closeBtn && closeBtn->Interactable()) OnContinue();
}

void BattlePassBuyRewardsAlert::OnContinue() {
    // A purchase that did not succeed leaves the window without effect on a tap. The second flag
    // lets only the first tap through, so that the rewards do not fly twice.
    if (!isPurchaseSuccess || isPickReward) return;
    isPickReward = true;
    if (GameMgr::isInLevelScene) {
        ObserverMgr::notifyObserver("Coin_ShowChange");
        ObserverMgr::notifyObserver("Life_ShowChange");
        PlayerData::SaveCoinAndItem();
        OnCloseBtn();
    } else {
        // The views move to flyRoot before root fades, so that they are still visible when they
        // fly off.
        for (const Ref<SingleReward>& view : {singleReward1, singleReward2, singleReward3, singleReward4})
            if (view) view->node->SetParent(flyRoot, true);
        Tween::Fade(root, 0, 0.25f);
        // The background is taken out of the window manager here, so this method has to destroy it
        // itself. Running tweens on it are stopped first, as they would fight the fade, and it is
        // destroyed when the fade of 0.25 ends. Without an image there is nothing to fade and it
        // goes at once.
        if (const Ref<Node> dark = UIMgr::Instance()->PopCurrentBlackBg()) {
            if (const Ref<Image> shade = dark->GetComponent<Image>()) {
                Tween::KillAll(shade);
                Tween::Fade(shade, 0, 0.25f);
                Destroy(dark, 0.25f);
            } else {
                Destroy(dark);
            }
        }
        // The flight starts when the fade ends, which leaves it 1.75 seconds before Finish closes
        // the window.
        DelayedCall(0.25f, {this, [this] {
                                for (const Ref<SingleReward>& view :
                                     {singleReward1, singleReward2, singleReward3, singleReward4})
                                    if (view) view->RewardFly();
                            }});
        DelayedCall(2, {this, [this] { Finish(); }});
    }
    // Sent on the tap in both cases. At home that is two seconds before Finish saves and opens the
    // pass, so listeners must not expect the window to be gone.
    ObserverMgr::notifyObserver("CoinStore_PaySuccess", product);
}

// Ends the home path only; in a level OnContinue saves and closes by itself.
void BattlePassBuyRewardsAlert::Finish() {
    OnCloseBtn();
    PlayerData::SaveCoinAndItem();
    BattlePassAlert::Open(true);
}

void BattlePassBuyRewardsAlert::OnDestroy() {
    ResU::UnloadAsset(RewardU::kSingleRewardPath);
    // The views may hang under flyRoot by now, so they are destroyed one by one. A view is null
    // when its load failed, and singleReward3 also when the advert slot was left out.
    for (const Ref<SingleReward>& view : {singleReward1, singleReward2, singleReward3, singleReward4})
        if (view) Destroy(view->node);
    BaseAlert::OnDestroy();
}
