/*
 * Plays the windows shown when a card deck or the whole card set is finished, and queues the set
 * window on the home screen when its reward is still owed. Deck notices form a chain: each shows
 * the front id of its list, and a tap flies the reward and then opens the next notice, opens the
 * set window or runs the end callback. The set window grants and saves everything while it is
 * being set up, so its taps only drive the show: open the box, then send the rewards home or
 * present the badge first. What must happen after a window closes works on values copied out of it
 * beforehand.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/config/CardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ItemU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/WaitForSecondsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardBadge.h"
#include "game/events/card/CardDeckCompletedNotifyAlert.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/DeckAlert.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/card/RewardBoxOpenItem.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/ui/binders/Binders.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/TapLine.h"
#include "game/ui/windows/UIMgr.h"

// Only the reward effect group is optional, so each use of it below is guarded; the other fields
// are dereferenced without a test.
FIELDS(CardDeckCompletedNotifyAlert, REQUIRED(_bgBtn), REQUIRED(_titleText), REQUIRED(_descText),
       REQUIRED(_deckSimpleItem), REQUIRED(_deckItemTrans), REQUIRED(_bottomCardDeckReward),
       REQUIRED(_bottomRewardTrans), OPTIONAL(_bottomRewardFxGroup), REQUIRED(_progressTrans),
       REQUIRED(_progressCardDeckReward), REQUIRED(_progress), REQUIRED(_checkTrans), REQUIRED(_checkFxTrans),
       REQUIRED(_lightFxBind), REQUIRED(_tapAnimator).Clips("showtaptxt"));
FIELDS(CardSetCompletedAlert, REQUIRED(_bgBtn), REQUIRED(_blackBg), REQUIRED(_titleParent), REQUIRED(_titleText),
       REQUIRED(_continueBtn), REQUIRED(_rewardBoxOpenItem), REQUIRED(_tapAnimator).Clips("showtaptxt"));

namespace {

// One step at 60 per second, so that tween lengths can be written as frame counts: 35 *
// kNoticeFrame is about 0.58 s.
constexpr float kNoticeFrame = 1.0f / 60;

// Does nothing when the home scene or its UI is absent. Every deck notice takes the lock in Show,
// and the branch of Leave that has no further window to open releases it.
void LockHome(bool locked) {
    if (const Ref<MainScene> scene = MainScene::Instance(); scene && scene->mainSceneUI)
        scene->mainSceneUI->SetForbidClick(locked, 0);
}

// Adds up every gold coin entry, so entries of 100 and 50 preview 150. The preview is skipped when
// the sum is zero or when the coin value on display already differs from the player's balance.
void ShowPreCoins(const RewardConfigSet& rewards) {
    int coins = 0;
    for (const RewardConfig& reward : rewards.rewardConfigList)
        if (reward.itemId == ItemId::GoldCoin) coins += reward.rewardCount;
    const Ref<MainScene> scene = MainScene::Instance();
    if (coins > 0 && scene && scene->mainSceneUI && GameMgr::currShowGoldCoinValue == PlayerData::GoldCoin())
        scene->mainSceneUI->ShowPreCoinCount(coins);
}

// The balances changed when the rewards were granted, before the show; these notices go out
// afterwards, so that listeners catch up at the end of it.
void SendShowChanges() {
    ObserverMgr::notifyObserver("Life_ShowChange");
    ObserverMgr::notifyObserver("Coin_ShowChange");
    ObserverMgr::notifyObserver("Item_Change");
}

}

// --- A deck complete ---

void CardDeckCompletedNotifyAlert::Init(std::vector<int> popDeckIds, Callback<> endCallback) {
    AudioMgr::PlaySound("MainScene/Cards_Card_complete");
    _endCallback = std::move(endCallback);
    _popDeckIds = std::move(popDeckIds);
    // With no deck to show, the window closes and the end callback still runs, so whoever waits on
    // the chain is not left hanging. Show has not started by then, so the home screen was never
    // locked.
    if (_popDeckIds.empty()) {
        OnCloseBtn();
        return _endCallback();
    }
    // This window keeps the front id and Leave hands the rest on: {3, 5, 8} shows deck 3 here and
    // opens the next notice with {5, 8}.
    _deckId = _popDeckIds.front();
    _popDeckIds.erase(_popDeckIds.begin());
    Refresh();
    InitItems();
    StartRoutine(Show());
}

// Parts that Show brings in one after another start at scale zero, or they would be visible from
// the first frame. The title is not among them because Show zeroes it itself.
void CardDeckCompletedNotifyAlert::InitItems() {
    for (const Ref<Node>& part : {_deckItemTrans, _progressTrans, _checkTrans, _descText->node, _bottomRewardTrans})
        part->SetLocalScale(0);
    // The light effect is loaded only on high-end devices, and its path is registered for
    // unloading with the window. The node stays hidden until Show activates it under the same
    // device test.
    if (DeviceU::IsHighDevice()) AddNeedUnloadPath(_lightFxBind->Preload());
    _lightFxBind->node->SetActive(false);
}

void CardDeckCompletedNotifyAlert::Refresh() {
    _deckSimpleItem->Refresh(_deckId);
    // A deck without a reward leaves both reward views untouched; otherwise the two show the same
    // item, count and time.
    if (const std::optional<RewardConfig> reward = CardMgr::Instance()->GetDeckRewards(_deckId))
        for (const Ref<CardDeckReward>& view : {_bottomCardDeckReward, _progressCardDeckReward})
            view->SetData(reward->itemId, reward->rewardCount, reward->rewardTime);
}

void CardDeckCompletedNotifyAlert::OnEnable() {
    BaseAlert::OnEnable();
    _bgBtn->OnClick({this, &CardDeckCompletedNotifyAlert::OnClickBgBtn});
}

void CardDeckCompletedNotifyAlert::OnDisable() {
    // Undoes the OnClick of OnEnable with the same object and method, so that enabling the window
    // again does not leave two listeners answering one tap.
    _bgBtn->onClick.Remove({this, &CardDeckCompletedNotifyAlert::OnClickBgBtn});
    BaseAlert::OnDisable();
}

// The waits set the pace, not the ends of the tweens: the title grows for 35 frames, yet the deck
// item appears after 6. A tween made longer than the wait before the next one on the same node
// would overlap it, so lengths and waits must be changed together.
Routine CardDeckCompletedNotifyAlert::Show() {
    const float f = kNoticeFrame;
    LockHome(true);
    // Taps stay off until the tap hint is up near the end. OnEscape reads the same flag, so the
    // back key cannot cut the show short either.
    _bgBtn->SetInteractable(false);
    _titleText->node->SetLocalScale(0);
    Tween::Scale(_titleText->node, 1, 35 * f).SetEase(Ease::OutBack).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(6);
    _deckItemTrans->SetLocalScale(0.4f);
    Tween::Scale(_deckItemTrans, 1.15f, 0.2f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(12);
    Tween::Scale(_deckItemTrans, 1, 10 * f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(2);
    _progressTrans->SetLocalScale(0.7f);
    Tween::Scale(_progressTrans, 1.15f, 8 * f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(8);
    Tween::Scale(_progressTrans, 1, 10 * f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(12);
    const int count = CardMgr::Instance()->GetDeckCardCount(_deckId);
    // The deck is already complete, so the bar is set one card short and then run to full: a deck
    // of 9 starts at 8 of 9.
    _progress->SetData(count - 1, count);
    _progress->PlayProgressFillFullAnim(0.2f);
    co_await WaitForSecondsU::GetWaitByFrameCount(14);
    if (DeviceU::IsHighDevice()) _lightFxBind->node->SetActive(true);
    Tween::Scale(_progressTrans, 1.1f, 8 * f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(8);
    Tween::Scale(_progressTrans, 0, 14 * f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(14);
    _checkTrans->SetLocalScale(0.9f);
    Tween::Scale(_checkTrans, 1.15f, 2 * f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(2);
    Tween::Scale(_checkTrans, 1, 10 * f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(2);
    // Moved under the check mark without keeping its old world position, and with the local offset
    // zeroed, so that the light plays centred on the mark.
    _lightFxBind->node->SetParent(_checkFxTrans, false);
    _lightFxBind->node->SetLocalPosition(Vec3(0));
    _lightFxBind->PlayFx();
    co_await WaitForSecondsU::GetWaitByFrameCount(12);
    _descText->node->SetLocalScale(0.45f);
    Tween::Scale(_descText->node, 1.15f, 0.1f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(6);
    _bottomRewardTrans->SetLocalScale(0.35f);
    Tween::Scale(_descText->node, 1, 4 * f).SetTarget(node);
    Tween::Scale(_bottomRewardTrans, 1.15f, 0.1f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(6);
    Tween::Scale(_bottomRewardTrans, 1, 0.1f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(10);
    _tapAnimator->node->SetActive(true);
    TapLine::Show(*_tapAnimator);
    _bgBtn->SetInteractable(true);
    co_await WaitForSecondsU::GetWaitByFrameCount(4);
    if (_bottomRewardFxGroup && DeviceU::IsHighDevice()) {
        _bottomRewardFxGroup->node->SetActive(true);
        _bottomRewardFxGroup->SetAlpha(0);
        Tween::Fade(_bottomRewardFxGroup, 1, 40 * f).SetTarget(node);
    }
}

void CardDeckCompletedNotifyAlert::OnEscape() {
    // Back counts as a tap, so it also goes through Leave and the chain continues; a plain close
    // would drop the remaining decks and the end callback.
    if (_bgBtn->Interactable()) OnClickBgBtn();
}

void CardDeckCompletedNotifyAlert::OnClickBgBtn() {
    // exchange returns the old value while raising the flag, so the first tap passes and later
    // ones stop here. The button itself stays interactable during Leave, which makes this the only
    // guard against flying the reward twice.
    if (std::exchange(_isLeaving, true)) return;
    StartRoutine(Leave());
}

// The deck's reward was granted with its last card: this only flies it. What follows hangs on values, not on this
// window, which closes while the reward flies.
Routine CardDeckCompletedNotifyAlert::Leave() {
    // Switched off before its node is shrunk, so that the animator cannot write over the scale
    // tween.
    _tapAnimator->SetEnabled(false);
    for (const Ref<Node>& part : {_titleText->node, _deckItemTrans, _checkTrans, _descText->node, _tapAnimator->node})
        Tween::Scale(part, 0, 0.2f).SetTarget(node);
    if (_bottomRewardFxGroup) _bottomRewardFxGroup->node->SetActive(false);
    Tween::Scale(_bottomRewardTrans, 0, 0.2f).SetTarget(node);
    // Twelve frames at 60 per second are 0.2 s, the length of the tweens above, so the parts are
    // gone before the window closes.
    co_await WaitForSecondsU::GetWaitByFrameCount(12);
    CardMgr& cards = *CardMgr::Instance();
    EventMgr::RuvEvent2("Card", "K2", Format("finish_{0}_{1}", cards.GetCollectTimes(), _deckId));
    RewardConfigSet flown;
    if (const std::optional<RewardConfig> reward = cards.GetDeckRewards(_deckId))
        flown.rewardConfigList.push_back(*reward);
    const std::vector<int> rest = _popDeckIds;
    const Callback<> end = _endCallback;
    // Chooses what follows once the reward has landed: the next notice while ids remain, then the
    // set window if the album is full and its big reward is unclaimed, else the home screen
    // unlocked and the end callback run. The callback is passed along each link, so it is not run
    // until the chain ends.
    const Callback<> next = Unowned([rest, end] {
        SendShowChanges();
        CardMgr& album = *CardMgr::Instance();
        if (!rest.empty()) {
            UIMgr::Instance()->ShowAlert<CardDeckCompletedNotifyAlert>(
                album.GetDeckCompleteNotifyAlertPath(),
                Unowned([rest, end](Ref<CardDeckCompletedNotifyAlert> notice) { notice->Init(rest, end); }),
                {.showBlackBgType = 1});
        } else if (album.IsCollectAllCardsThisTime() && album.HaveBigRewardClaim()) {
            // The set window takes over the end callback: it runs it on closing, or gives it to
            // the next round's start notice.
            UIMgr::Instance()->ShowAlert<CardSetCompletedAlert>(
                CardSetCompletedAlert::kKey, Unowned([end](Ref<CardSetCompletedAlert> set) { set->Init(end); }),
                {.openAnimation = 1, .showBlackBgType = 0});
        } else {
            LockHome(false);
            end();
        }
    });
    OnCloseBtn();
    // A deck without a reward has nothing to fly, so the continuation is called directly and the
    // chain goes on all the same.
    if (flown.rewardConfigList.empty()) {
        next();
        co_return;
    }
    ShowPreCoins(flown);
    RewardFlyConfigSet flight;
    flight.Add(flown);
    RewardU::FlyReward(flight, next, SingleRewardType::CardReward);
}

// --- The set complete ---

namespace {

// For a profile item the number on the cell is the item's id rather than an amount, and the kind
// of item is looked up from it. A null cell is not a badge.
bool IsBadgeReward(const Ref<SingleReward>& cell) {
    return cell && cell->itemId == ItemId::Item_ProfileItem &&
           RewardU::GetProfileItemType(cell->itemNumValue) == ProfileItemType::Badge;
}

// After the set, the next round's start notice, which runs the close callback once its pack is done.
void AfterSetShown(Callback<> closeCallback, bool packGranted) {
    // With no further round, the window's OnCloseBtn runs the close callback instead. Both places
    // ask HaveNextCollect and act on opposite answers, so changing one test without the other
    // would run the callback twice or not at all.
    if (CardMgr::Instance()->HaveNextCollect())
        CardMgr::Instance()->OpenCardStartNotifyAlert({}, closeCallback, {}, false, false, packGranted);
    SendShowChanges();
}

}

void CardSetCompletedAlert::OnEnable() {
    BaseAlert::OnEnable();
    _bgBtn->OnClick({this, &CardSetCompletedAlert::OnClickBgBtn});
    _continueBtn->OnClick({this, &CardSetCompletedAlert::OnClickContineuBtn});
}

void CardSetCompletedAlert::OnDisable() {
    _bgBtn->onClick.Remove({this, &CardSetCompletedAlert::OnClickBgBtn});
    _continueBtn->onClick.Remove({this, &CardSetCompletedAlert::OnClickContineuBtn});
    BaseAlert::OnDisable();
}

void CardSetCompletedAlert::ShowTitle() {
    AudioMgr::PlaySound("MainScene/Cards_Card_complete_all");
    // The backdrop starts fully clear and fades to 0.8 alpha. Taps go off here and come back
    // through the callbacks given to the box in ShowBox.
    _blackBg->SetColor(Color(0, 0, 0, 0));
    Tween::Fade(_blackBg, 0.8f, 0.3f).SetTarget(node);
    _bgBtn->SetInteractable(false);
    _titleText->SetTextLocalizeStr(
        LanguageMgr::GetFormatText("2004858", {CardMgr::Instance()->GetCurCardSetThemeName_WithoutLocation()}));
    _titleParent->SetLocalScale(0);
    Tween::Scale(_titleParent, 1, 35 * kNoticeFrame).SetEase(Ease::OutBack).SetTarget(node);
}

void CardSetCompletedAlert::ShowBox(const std::string& boxName, const RewardConfigSet& rewards) {
    // The item reports back in one of two ways: OnBoxPlaced when there is a box to tap, or the
    // lambda when there is none.
    _rewardBoxOpenItem->Init(boxName, rewards, {this, &CardSetCompletedAlert::OnBoxPlaced}, Vec3(0), true,
                             {this, [this] {
                                  // No box to open: the rewards pop where it would stand.
                                  _isBoxOpen = true;
                                  // As _isBoxOpen is already true, the next tap goes straight on
                                  // to the items or the badge, and it is accepted only after the
                                  // rewards have popped.
                                  _rewardBoxOpenItem->OpenRewardBox({this, [this] { _bgBtn->SetInteractable(true); }});
                              }});
}

void CardSetCompletedAlert::OnBoxPlaced() {
    _rewardBoxOpenItem->node->SetAnchoredPosition({0, -100});
    // The first tap is allowed only now, so it cannot open a box that is not yet in place.
    _bgBtn->SetInteractable(true);
}

void CardSetCompletedAlert::WearBadge(int badgeId) {
    // An id below 1 means the set has no badge, and the one already worn is kept.
    if (badgeId >= 1) PlayerData::SetBadgeId(badgeId);
}

void CardSetCompletedAlert::Init(Callback<> closeCallback) {
    _closeCallback = std::move(closeCallback);
    CardMgr& cards = *CardMgr::Instance();
    // The badge id, the title's theme name and the set row all belong to the current round, so
    // they are read before SettleOneCollect ends it.
    _badgeId = cards.GetBadgeIdThisCollect();
    ShowTitle();
    const CardSetVo* set = cards.GetCardSetVo();
    // Without a set row the reward list is empty, and the steps below still run, so the round is
    // settled either way.
    const RewardConfigSet rewards = set ? RewardConfigSet::ParseStr(set->BigRewards) : RewardConfigSet{};
    ShowBox(set ? set->RewardBoxPrefabPath : std::string(), rewards);
    // The reward, the badge (owned and worn) and the end of the round are saved together, before any tap: the badge's
    // flight to the avatar only shows it.
    RewardU::PickReward(rewards);
    cards.CollectCurBadge();
    WearBadge(_badgeId);
    cards.SettleOneCollect();
    // Comes after the round is settled because the pack belongs to the next one. The result is
    // kept until the window closes, when AfterSetShown hands it to the start notice.
    _nextPackGranted = cards.GrantNextRoundPack();
    EventMgr::RuvEvent2("Card", "K2", Format("bigreward_{0}", cards.GetCollectTimes()));
    TapLine::Show(*_tapAnimator);
    // Hidden until ShowBadgeAnim brings it in. OnEscape tells the two stages of the window apart
    // by whether this node is active.
    _continueBtn->node->SetActive(false);
}

void CardSetCompletedAlert::InitInReissue(int periodId, const RewardConfigSet& rewards, int badgeId,
                                          Callback<> closeCallback) {
    // The same show as Init for a reward carried over: the rewards and the badge come from the
    // caller's record, while the title and the box are still those of the current set.
    _closeCallback = std::move(closeCallback);
    CardMgr& cards = *CardMgr::Instance();
    ShowTitle();
    const CardSetVo* set = cards.GetCardSetVo();
    ShowBox(set ? set->RewardBoxPrefabPath : std::string(), rewards);
    _badgeId = badgeId;
    RewardU::PickReward(rewards);
    cards.CollectBadge(badgeId);
    WearBadge(badgeId);
    PlayerCardData& record = PlayerData::GetPlayerCardData();
    // The round is settled only if the debt belongs to the period the record is still in. With 4
    // owed and the record at 5, the round now in play is left alone; a period id of 0 never
    // matches.
    if (periodId > 0 && periodId == record.PeriodId) {
        cards.SettleOneCollect();
        EventMgr::RuvEvent2("Card", "K2", Format("bigreward_{0}", cards.GetCollectTimes()));
    }
    // Dropping the debt right after the grant, and saving, keeps the same reward from being
    // granted again.
    record.ReissueData.reset();
    record.SaveData();
    _nextPackGranted = cards.GrantNextRoundPack();
    TapLine::Show(*_tapAnimator);
    _continueBtn->node->SetActive(false);
}

// The first tap opens the box; the next shows the badge when the set has one, else sends the rewards home.
void CardSetCompletedAlert::OnClickBgBtn() {
    if (!_isBoxOpen) {
        _isBoxOpen = true;
        _bgBtn->SetInteractable(false);
        _rewardBoxOpenItem->OpenRewardBox({this, [this] { _bgBtn->SetInteractable(true); }});
        return;
    }
    // The flag is not lowered again, so whichever routine is picked starts once. A badge id of 0
    // picks ShowItems, an id of 12 picks ShowBadgeAnim.
    if (std::exchange(_isShowing, true)) return;
    StartRoutine(_badgeId < 1 ? ShowItems() : ShowBadgeAnim());
}

Routine CardSetCompletedAlert::ShowItems() {
    _bgBtn->SetInteractable(false);
    _tapAnimator->SetEnabled(false);
    Tween::Scale(_tapAnimator->node, 0, 0.2f).SetTarget(node);
    Tween::Scale(_titleParent, 0, 14 * kNoticeFrame).SetTarget(node);
    // A box with an animator leaves by its own clip, and the animator must be enabled for the
    // trigger to play. A plain box is shrunk instead, within the 0.25 s waited below.
    if (const Ref<Animator> box = _rewardBoxOpenItem->GetRewardBoxAnimator()) {
        box->SetEnabled(true);
        box->SetTrigger("GiftBoxDisAppear");
    } else if (const Ref<Node> plain = _rewardBoxOpenItem->GetBoxNode()) {
        Tween::Scale(plain, 0, 0.25f).SetTarget(node);
    }
    _rewardBoxOpenItem->GetBoxMask()->SetActive(false);
    co_await WaitForSecondsU::GetWaitByTime(0.25f);
    // Shared rather than local to the routine, because a flight may land after the wait below has
    // given up and the window is gone; the callback then touches nothing but this counter.
    const auto landed = std::make_shared<int>(0);
    int flying = 0;
    for (const Ref<SingleReward>& cell : _rewardBoxOpenItem->GetSingleRewards()) {
        if (!cell) continue;
        cell->SetFlyCallback(Unowned([landed] { ++*landed; }));
        // Cells leave 0.12 s apart, at 0, 0.12 and 0.24 s for three of them. Null cells are not
        // counted, so flying ends up as the number of landings to wait for.
        Delay(node, 0.12f * float(flying++), {cell, [cell] { cell->BoxClicked(); }});
    }
    co_await WaitForSecondsU::GetWaitByTime(0.25f);
    Tween::Fade(_blackBg, 0, 0.25f).SetTarget(node);
    // A flight that never lands does not keep the window up for long.
    for (int frames = 0; *landed < flying && frames < 600; ++frames) co_await NextFrame();
    // Copied out before the close, so that the last call does not read fields of a closed window.
    const Callback<> closeCallback = _closeCallback;
    const bool packGranted = _nextPackGranted;
    OnCloseBtn();
    AfterSetShown(closeCallback, packGranted);
}

Routine CardSetCompletedAlert::ShowBadgeAnim() {
    const float f = kNoticeFrame;
    // The background stays off from here on, which leaves the continue button as the one way
    // forward.
    _bgBtn->SetInteractable(false);
    _tapAnimator->SetEnabled(false);
    Tween::Scale(_tapAnimator->node, 0, 0.2f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(10);
    const Ref<Node> box = _rewardBoxOpenItem->GetBoxNode();
    _rewardBoxOpenItem->GetBoxMask()->SetActive(false);
    std::vector<Ref<SingleReward>> others;
    for (const Ref<SingleReward>& cell : _rewardBoxOpenItem->GetSingleRewards()) {
        if (!cell) continue;
        // The badge is kept in a field because FlyBadgeAnim needs it after the next tap. The other
        // cells swell together with the box and are shrunk away below.
        if (IsBadgeReward(cell)) {
            _badgeReward = cell;
        } else {
            others.push_back(cell);
            Tween::Scale(cell->node, 1.15f, 8 * f).SetTarget(node);
        }
    }
    if (box) Tween::Scale(box, 1.15f, 8 * f).SetTarget(node);
    if (_badgeReward) {
        const Ref<SingleReward> badge = _badgeReward;
        // Last among its siblings, the badge is drawn over the cells it grows across. Its animator
        // is turned off so that it does not fight the tweens.
        badge->node->SetAsLastSibling();
        if (badge->animator) badge->animator->SetEnabled(false);
        Tween::LocalMove(badge->node, {0, 103, 0}, 38 * f).SetTarget(node);
        // The move and the scale both last 38 frames, so the floating animation begins when the
        // badge has come to rest.
        Tween::Scale(badge->node, 1.66f, 38 * f)
            .SetEase(Ease::InOutBack)
            .OnComplete({badge,
                         [badge] {
                             if (const Ref<CardLargeBadge> large =
                                     badge->node->GetComponentInChildren<CardLargeBadge>())
                                 large->PlayFloatAnim();
                         }})
            .SetTarget(node);
    }
    co_await WaitForSecondsU::GetWaitByFrameCount(2);
    _continueBtn->SetInteractable(false);
    _continueBtn->node->SetActive(true);
    _continueBtn->node->SetLocalScale(0);
    // Growing takes 14 frames, and the waits of 6 and 8 below add up to the same, so the button
    // starts to settle back to 1 just as it reaches 1.15.
    Tween::Scale(_continueBtn->node, 1.15f, 14 * f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(6);
    for (const Ref<SingleReward>& cell : others) Tween::Scale(cell->node, 0, 10 * f).SetTarget(node);
    if (box) Tween::Scale(box, 0, 10 * f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(8);
    Tween::Scale(_continueBtn->node, 1, 0.1f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(12);
    _continueBtn->SetInteractable(true);
}

void CardSetCompletedAlert::OnClickContineuBtn() {
    // Turned off before the routine starts, so that neither a second tap nor the back key can
    // launch another flight.
    _continueBtn->SetInteractable(false);
    StartRoutine(FlyBadgeAnim());
}

Routine CardSetCompletedAlert::FlyBadgeAnim() {
    const float f = kNoticeFrame;
    ResU::LoadAsset<Template>("Assets/Res/Effects/Particle/UI/MainScene/ProfileCollectParticle_Hit", {});
    const Ref<MainScene> scene = MainScene::Instance();
    // Null when there is no home UI. The badge then shrinks where it stands, since its target
    // falls back to its start, and the notice to the head button is skipped.
    const Ref<ButtonEx> head = scene && scene->mainSceneUI ? scene->mainSceneUI->playerHeadBtn : nullptr;
    co_await NextFrame();
    Tween::Scale(_titleParent, 0, 14 * f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(6);
    Tween::Scale(_continueBtn->node, 1.1f, 0.1f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(6);
    Tween::Scale(_continueBtn->node, 0, 8 * f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(10);
    if (const Ref<SingleReward> badge = _badgeReward) {
        const Vec3 from = badge->node->Position();
        const Vec3 to = head ? head->node->TransformPoint({0, -60, 0}) : from;
        // Control point of a quadratic curve: midway across, but as far beyond the start as half
        // the climb, so the badge dips before it rises. From (0, 0) to (-400, 600) it is (-200,
        // -300), and at t = 0.5 the badge is at (-200, 0), still level with its start.
        const Vec3 bend{(from.x + to.x) / 2, from.y + (from.y - to.y) / 2, from.z};
        Tween::Fade(_blackBg, 0, 35 * f).SetTarget(node);
        Tween::Scale(badge->node, 0.5f, 35 * f).SetTarget(node);
        Tween::Float(0, 1, 35 * f,
                     {badge->node,
                      [badge, from, to, bend](float t) {
                          badge->node->SetPosition((1 - t) * (1 - t) * from + 2 * t * (1 - t) * bend + t * t * to);
                      }})
            .SetEase(Ease::InSine)
            .SetTarget(node);
        co_await WaitForSecondsU::GetWaitByFrameCount(35);
        badge->node->SetActive(false);
    }
    if (head) ObserverMgr::notifyObserver("MainSceneUI_FlyToBtn", int(ItemId::Item_ProfileItem), head->node);
    // The badge has been worn since the window was set up; the avatar's listeners are told only
    // now, when the flight is over.
    ObserverMgr::notifyObserver("PlayerAvatar_Change");
    co_await WaitForSecondsU::GetWaitByFrameCount(10);
    RewardConfigSet flown = _rewardBoxOpenItem->GetRewardConfigSet();
    // The badge has had its own flight, so it is taken out before the rest fly together. The list
    // is a copy, and the box item's own set stays whole. As in IsBadgeReward, the count of a
    // profile item is its id.
    const auto badge = std::ranges::find_if(flown.rewardConfigList, [](const RewardConfig& reward) {
        return reward.itemId == ItemId::Item_ProfileItem &&
               RewardU::GetProfileItemType(reward.rewardCount) == ProfileItemType::Badge;
    });
    if (badge != flown.rewardConfigList.end()) flown.rewardConfigList.erase(badge);
    ShowPreCoins(flown);
    RewardFlyConfigSet flight;
    flight.Add(flown);
    // Here the window closes as soon as the flight starts, not after it as in ShowItems, so the
    // landing callback holds copies instead of the window.
    const Callback<> closeCallback = _closeCallback;
    const bool packGranted = _nextPackGranted;
    RewardU::FlyReward(flight, Unowned([closeCallback, packGranted] { AfterSetShown(closeCallback, packGranted); }),
                       SingleRewardType::CardReward);
    OnCloseBtn();
}

// Closed at once, the window would leave what follows it waiting: the next round's notice, or the home screen's
// pop-ups after it.
void CardSetCompletedAlert::OnEscape() {
    // Back does what a tap would do at the current stage, and nothing while the button of that
    // stage is off.
    if (_continueBtn->node->ActiveInHierarchy()) {
        if (_continueBtn->Interactable()) OnClickContineuBtn();
    } else if (_bgBtn->Interactable()) {
        OnClickBgBtn();
    }
}

void CardSetCompletedAlert::OnCloseBtn() {
    // A repeated close must not run the close callback a second time.
    if (IsClosed()) return;
    BaseAlert::OnCloseBtn();
    // With another round ahead, the callback waits for that round's start notice; run here as
    // well, it would bring on what follows too early.
    if (!CardMgr::Instance()->HaveNextCollect()) _closeCallback();
}

// --- The home queue's entry for a set reward still owed ---

namespace {

void MakeCardReissue(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::CardReissue, false);
    e->logName = "卡牌集齐大奖补发";
    e->checkAndMark = PopupEntries::OfEntry(
        e, [](AutoPopupEntry& self) { return self.isMarked = CardMgr::Instance()->HaveBigRewardClaim(); });
    // The scene is captured by reference, so the entry must not outlive the scene it is added to.
    e->show = PopupEntries::OfEntry(e, [&scene](AutoPopupEntry&) {
        // Taken by value, because the window arrives through a callback and InitInReissue clears
        // the stored record while it still has these rewards in hand.
        const CardReissueData owed = *PlayerData::GetPlayerCardData().ReissueData;
        return scene.ShowQueuedWindow(
            CardSetCompletedAlert::kKey, 1, 0, Unowned([owed](Ref<BaseAlert> window) {
                // The close callback asks the home screen to look at its queue again, so that the
                // pop-ups behind this one get their turn.
                if (const Ref<CardSetCompletedAlert> set = window.As<CardSetCompletedAlert>())
                    set->InitInReissue(owed.PeriodId, owed.BigRewardConfigSet, owed.BigRewardBadgeId,
                                       Unowned([] { ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert"); }));
            }));
    });
    e->preLoad = [] { return MainScene::PreLoadUIOnly(CardSetCompletedAlert::kKey); };
    scene.AddEntry(e);
}

}

POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::CardReissue), MakeCardReissue);
