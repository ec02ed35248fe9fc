// The frame of a season: its start notice at home, its end notice, and the bonus safe that hands over the coins the
// season's bank earned. What they show has been granted before they open.
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/flight/RewardCollectU.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/TapLine.h"
#include "game/ui/windows/UIMgr.h"

// The optional parts are tested before use in SetStart and SetFinished; the required ones are
// dereferenced without a check, so a template must supply them.
FIELDS(BattlePassFinishedAlert, REQUIRED(closeBtn), REQUIRED(sureBtn), REQUIRED(descTxt), OPTIONAL(tipTxt),
       OPTIONAL(cdObj), REQUIRED(cdTime), OPTIONAL(finishedImg), OPTIONAL(startImg));
// Arrive plays "active_fall" and then loops "idle_Jump"; the first tap plays "active_open" and
// then loops "idle_shine". A template needs all four clips.
FIELDS(BattlePassBoundsAlert, REQUIRED(blackBg), REQUIRED(title), REQUIRED(coinObj), REQUIRED(coinTxt),
       REQUIRED(safeBoxSpine).Clips("active_fall", "idle_Jump", "active_open", "idle_shine"), OPTIONAL(boxEff1),
       OPTIONAL(boxEff2), OPTIONAL(tapToContinue).Clips("showtaptxt"), REQUIRED(closeBtn), HANDLER(OnTap));

namespace {

constexpr ActivityType kSeason = ActivityType::BattlePass;
// This effect plays at the spot the safe starts from, and kCoinLanded plays under coinObj once the
// amount has risen.
constexpr std::string_view kCoinHit = "Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit";
constexpr std::string_view kCoinLanded = "Assets/Res/Effects/Particle/UI/MainScene/PropCollectParticle_Hit2";

ActivityInfo Season() { return PlayerData::GetActivityData().GetActivityInfo(kSeason); }

void ShowIfAny(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

std::string SafeKey() { return BattlePassLook::Key("BattlePassBoundsAlert"); }

// The rewards are captured by value because the layer may arrive after the caller's set is gone.
void OpenFlyLayer(const RewardConfigSet& rewards, int maskType) {
    UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
        FlyRewardCollectActivity::kKey, Unowned([rewards](Ref<FlyRewardCollectActivity> layer) {
            if (layer) layer->ShowRewardLayer(rewards, kSeason, true, {}, false);
        }),
        {.openAnimation = 0, .showBlackBgType = maskType});
}

// After the safe's coins (paid already): the rewards that follow it in the fly layer, or else the next pop-up.
void AfterTheSafe(const std::optional<RewardConfigSet>& then, int maskType) {
    // An empty set counts as none: opening the fly layer for it would show nothing and hold up the
    // pop-up queue.
    if (!then || then->Count() == 0) return ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    OpenFlyLayer(*then, maskType);
}

}

// Opens the safe box with the coins it shows and the rewards that follow it. A safe that cannot be built hands on at
// once what would have followed it.
void OpenBattlePassSafe(int coins, std::optional<RewardConfigSet> then) {
    // Both callbacks hold their own copy of the rewards. The pointer handed to SetData points into
    // that copy and need not outlive the call, since SetData copies the set again.
    UIMgr::Instance()->ShowAlert<BattlePassBoundsAlert>(
        SafeKey(), Unowned([coins, then](Ref<BattlePassBoundsAlert> safe) {
            if (safe) safe->SetData(coins, then ? &*then : nullptr);
        }),
        {.openAnimation = 1, .showBlackBgType = 0, .loadFailed = Unowned([then](const std::string&) {
                                                       AfterTheSafe(then, 0);
                                                   })});
}

// Hands the season's leftovers on: to the fly layer, or on to the next pop-up.
void HandOnBattlePassRewards(BaseAlert& window, const std::optional<RewardConfigSet>& rewards) {
    if (rewards && rewards->Count() > 0) {
        window.OnCloseBtn_KeepBlackBg();
        ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", kSeason);
        // Duplicates are joined on a copy because the caller's set is const, and in the notice's
        // case is a member of the window being closed.
        RewardConfigSet merged = *rewards;
        merged.MergeDuplicate(true);
        return OpenFlyLayer(merged, 0);
    }
    // Raised before the close so that the flag already stands when the close runs.
    window.isNextAutoPop = true;
    // The window's own close button leads here: the plain close, or it would hand on again without end.
    window.BaseAlert::OnCloseBtn();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", kSeason);
}

// ---- The manager's end window ----

std::string BattlePassLook::EndWindowKey() {
    // Level 20 gets the plain end and level 21 may get the offer. From there either condition is
    // enough: outside group A with neither ticket flag set, or a purchase total below 0.001, which
    // stands for zero in a float. A player at level 25 who has spent nothing gets the offer
    // whatever the ticket flags say.
    const bool lastChance =
        PlayerData::GetActivityData().BattlePassLv > 20 &&
        ((!GameMgr::IsBpBuyGroupA() && !ActivityMgr::isPreBpTicketActivated && !ActivityMgr::isBpTicketActivated) ||
         PlayerData::GetIapData().totalPurchaseAmount < 0.001f);
    return lastChance ? AlertName::Alert_BattlePassLastBuy() : AlertName::Alert_BattlePassFinished();
}

void ActivityMgr::ShowBattlePassFinished(int bounsCoins, int unClaimbounsCoins, const RewardConfigSet* rewards,
                                         Callback<const std::string&> loadFailed, bool usePopSkipBlack,
                                         bool fromAutoPopupQueue) {
    // The key is worked out once, so the guard and the window request name the same alert even if
    // the ticket flags change in between.
    const std::string key = BattlePassLook::EndWindowKey();
    const Ref<UIMgr> windows = UIMgr::Instance();
    if (!windows) return;
    // loadFailed is moved into the guard here, so from this point a failure must be reported
    // through guard.guardedFail and not through the parameter.
    const MainScene::AlertGuard guard = MainScene::CreateAlertTimeoutGuard(key, std::move(loadFailed), 10);
    // The callback captures by value, which for the raw pointer would keep the address alone.
    // Copying the set keeps the rewards alive until the window has loaded.
    std::optional<RewardConfigSet> shown;
    if (rewards) shown = *rewards;
    windows->ShowAlert(
        key, Unowned([=](Ref<BaseAlert> window) {
            // The guard is told first, even when the window comes back null, so the early return
            // below cannot skip it.
            guard.onOpened();
            if (!window) return;
            if (fromAutoPopupQueue) window->isFromAutoPopupQueue = true;
            const RewardConfigSet* set = shown ? &*shown : nullptr;
            // The component found on the window decides how it is filled. The offer needs both
            // coin amounts; the notice takes just the unclaimed one, which becomes the safe's
            // amount.
            if (const Ref<BattlePassLastBuyAlert> offer = window->node->GetComponent<BattlePassLastBuyAlert>())
                offer->Init(bounsCoins, unClaimbounsCoins, set);
            else if (const Ref<BattlePassFinishedAlert> notice = window->node->GetComponent<BattlePassFinishedAlert>())
                notice->SetFinished(unClaimbounsCoins, set);
        }),
        {.openAnimation = 1,
         .showBlackBgType = 1,
         .loadFailed = guard.guardedFail,
         .usePopSkipBlack = usePopSkipBlack});
}

// ---- The notice ----

std::string BattlePassFinishedAlert::StartText(ActivityTheme theme) {
    // The ids stand in the order of Themed's fields: the default first, then Halloween,
    // Thanksgiving, Christmas (2012088) and so on. A new theme needs its field and its id at the
    // same position.
    return BattlePassLook::Themed{"2012048", "2012049", "2012068", "2012088",
                                  "2012106", "2012124", "2012139", "2012153"}
        .Of(theme);
}

std::string BattlePassFinishedAlert::EndText(ActivityTheme theme, bool ticket) {
    // These two themes have no end text, which is why their places in both lists below are blank.
    // SetFinished hides the description when it gets the empty string.
    if (theme == ActivityTheme::ThanksgivingDay || theme == ActivityTheme::Christmas) return {};
    return ticket ? BattlePassLook::Themed{"2012024", "2012046", "", "", "2012104", "2012122", "2012137", "2012151"}.Of(
                        theme)
                  : BattlePassLook::Themed{"2012023", "2012045", "", "", "2012103", "2012121", "2012136", "2012150"}.Of(
                        theme);
}

void BattlePassFinishedAlert::OnStart() {
    // The notice's template goes as it closes rather than after the usual delay.
    releasesTemplateAtOnce = true;
    BaseAlert::OnStart();
    sureBtn->OnClick({this, &BattlePassFinishedAlert::OnCloseBtn});
}

void BattlePassFinishedAlert::SetStart() {
    ShowIfAny(startImg, true);
    ShowIfAny(finishedImg, false);
    // This flag makes activityType() report the battle pass, and makes OnCloseBtn close without
    // looking for coins or rewards.
    isStart = true;
    ShowIfAny(cdObj, false);
    if (tipTxt) tipTxt->SetTextId("1002031");
    descTxt->SetTextId(StartText(BattlePassLook::Theme()));
    const int64_t end = Season().EndTime;
    // An end time that is already reached is passed as 0: with an end of 1000, a clock at 999
    // passes 1000 and a clock at 1000 passes 0.
    cdTime->SetEndTime(TimeU::Now() < end ? end : 0);
}

void BattlePassFinishedAlert::SetFinished(int bounsCoins, const RewardConfigSet* rewards) {
    ShowIfAny(startImg, false);
    ShowIfAny(finishedImg, true);
    isStart = false;
    // The season closes in the frame that settles it, before the notice is filled, and the close takes the running
    // ticket away: the ended season's own ticket is what the notice speaks of.
    const bool ticket = ActivityMgr::isPreBpTicketActivated || ActivityMgr::isBpTicketActivated;
    const std::string text = EndText(BattlePassLook::Theme(), ticket);
    if (text.empty()) {
        descTxt->node->SetActive(false);
        ShowIfAny(cdObj, false);
    } else {
        descTxt->SetTextId(text);
    }
    if (tipTxt) tipTxt->SetTextId("1002032");
    // The tip says the season is over: no stopped clock beside it calls the season complete.
    if (tipTxt) ShowIfAny(cdObj, false);
    // The clock is disabled before its label takes a fixed text, so that a running countdown does
    // not write over it.
    cdTime->SetEnabled(false);
    if (const Ref<TextLabelEx> label = cdTime->node->GetComponent<TextLabelEx>()) label->SetTextId("1002021");
    // The pointer belongs to the caller's callback, while the rewards are needed when the player
    // closes the notice, so the set is copied.
    unClaimRewards = rewards ? std::optional(*rewards) : std::nullopt;
    bonusReward = bounsCoins;
}

void BattlePassFinishedAlert::OnCloseBtn() {
    // Both buttons can lead here, and a second press during the close would open the safe or the
    // fly layer twice.
    if (IsClosed()) return;
    if (isStart) {
        isNextAutoPop = true;
        return BaseAlert::OnCloseBtn();
    }
    // Coins go first and carry the leftovers along: with 500 coins and two rewards the safe opens,
    // and the rewards follow in the fly layer after it. With 0, or the initial -1, the safe is
    // skipped.
    if (bonusReward >= 1) {
        BaseAlert::OnCloseBtn();
        // The activity button's update is not sent on this path, because the safe sends it itself
        // in Arrive.
        return OpenBattlePassSafe(bonusReward, unClaimRewards);
    }
    if (unClaimRewards && unClaimRewards->Count() > 0) {
        BaseAlert::OnCloseBtn_KeepBlackBg();
        ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", kSeason);
        return OpenFlyLayer(*unClaimRewards, 0);
    }
    isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", kSeason);
}

// ---- The safe ----

void BattlePassBoundsAlert::OnStart() { BaseAlert::OnStart(); }

void BattlePassBoundsAlert::SetData(int rewardsNum, const RewardConfigSet* rewardCfgSet) {
    nextRewards = rewardCfgSet ? std::optional(*rewardCfgSet) : std::nullopt;
    isOpened = false;
    coinNum = rewardsNum;
    coinTxt->SetTextStr("0");
    const Ref<MainScene> home = MainScene::Instance();
    // Positions are worked out in the space of rootObj, or of the window's node where there is no
    // rootObj.
    const Ref<Node> root = rootObj ? rootObj : node;
    if (home && home->mainSceneUI && root) {
        // The button's world position is turned into the root's local space so that the safe seems
        // to come out of it. Without a home scene or a button, boxStartPos keeps the value it had,
        // at first (410, 640, 0).
        if (const Ref<ActivityButton> button = home->mainSceneUI->ActivityBtn(kSeason))
            boxStartPos = root->InverseTransformPoint(button->node->Position());
    }
    AddNeedUnloadPath(kCoinHit);
    ResU::Instantiate(kCoinHit, root ? root : node, {this, [this](const std::string&, Ref<Node> made) {
                                                         if (made) {
                                                             made->SetLocalScale(1.5f);
                                                             made->SetLocalPosition(boxStartPos);
                                                         }
                                                         // The arrival starts whether or not the effect was
                                                         // built; inside the check above, a missing effect
                                                         // would leave the safe waiting for ever.
                                                         StartRoutine(Arrive());
                                                     }});
}

// The waits add up along one timeline. The move and growth end at 0.6333 s, the fall clip starts
// at 0.65 s (0.2333 + 0.4167), and the title is full at about 1.0167 s. The tap line follows at
// 1.0333 s. Changing one duration means checking the others.
Routine BattlePassBoundsAlert::Arrive() {
    const Ref<Node> safe = safeBoxSpine->node;
    safe->SetLocalPosition(boxStartPos);
    safe->SetLocalScale(0);
    Tween::Scale(safe, 1, 0.6333f);
    Tween::LocalMove(safe, {0, 54, 0}, 0.6333f).SetEase(Ease::InOutCubic);
    co_await Seconds(0.2333f);
    Tween::Fade(blackBg, 0.8f, 0.3833f);
    // SetData has read the button's position by now, so a refresh that moves or hides the button
    // cannot spoil the start point.
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", kSeason);
    co_await Seconds(0.4167f);
    // A tap may have opened the safe during the waits above, and the fall clip would then cut off
    // the opening one.
    if (!isOpened) safeBoxSpine->PlayThenLoop("active_fall", "idle_Jump");
    Tween::Scale(title, 1, 0.3667f).SetEase(Ease::OutBack);
    co_await Seconds(0.3833f);
    if (tapToContinue) TapLine::Show(*tapToContinue);
}

// The first call opens the safe and a later one sends the coins off. Once they fly, further calls
// do nothing, so the hand-on happens once.
void BattlePassBoundsAlert::OnTap() {
    if (flying) return;
    if (!isOpened) {
        isOpened = true;
        // The button stays off until ShowCoins turns it on again 0.3333 s later, when the amount
        // begins to appear.
        closeBtn->SetInteractable(false);
        safeBoxSpine->PlayThenLoop("active_open", "idle_shine");
        DelayedCall(0.3333f, {this, [this] { ShowCoins(); }});
        return;
    }
    flying = true;
    Tween::Fade(blackBg, 0, 0.3333f);
    // The start of the flight is read while the coins are still on show, before the root is
    // hidden.
    const Vec3 from = coinObj->node->Position();
    if (rootObj) rootObj->SetActive(false);
    // The callback is not tied to the window and may run after it has gone. It therefore carries
    // its own copy of the rewards, and skips the close, but not the hand-on, when the window no
    // longer exists.
    const std::optional<RewardConfigSet> then = nextRewards;
    const Ref<BattlePassBoundsAlert> self(this);
    RewardCollectU::CollectCoin(from, coinNum, {}, Unowned([self, then] {
                                    if (self) self->BaseAlert::OnCloseBtn();
                                    AfterTheSafe(then, 1);
                                }));
}

void BattlePassBoundsAlert::ShowCoins() {
    closeBtn->SetInteractable(true);
    ShowIfAny(boxEff1, true);
    ShowIfAny(boxEff2, true);
    // Fade, rise and count all last 0.25 s, so the landing effect, hung on the end of the fade,
    // meets the coins at the top. A change to one duration belongs in all three.
    Tween::Fade(coinObj, 1, 0.25f).OnComplete({this, [this] {
                                                   AddNeedUnloadPath(kCoinLanded);
                                                   ResU::Instantiate(
                                                       kCoinLanded, coinObj->node,
                                                       {this, [](const std::string& path, Ref<Node> made) {
                                                            // With no node made, the asset is released at once
                                                            // instead of staying loaded for nothing.
                                                            if (!made) return ResU::UnloadAsset(path);
                                                            made->SetLocalScale(1.5f);
                                                            Destroy(made, 0.85f);
                                                        }});
                                               }});
    Tween::LocalMove(coinObj->node, {0, 485, 0}, 0.25f);
    // The count runs from 0 to coinNum and is rewritten at each step with a plus sign, replacing
    // the "0" that SetData put there.
    Tween::Int(0, coinNum, 0.25f, {this, [this](int shown) {
                                       if (coinTxt) coinTxt->SetTextStr("+" + NumberU::GetHumenReadStr(shown));
                                   }});
}
