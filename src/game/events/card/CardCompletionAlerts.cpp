#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/ItemU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/WaitForSecondsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardDeckCompletedNotifyAlert.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/DeckAlert.h"
#include "game/events/card/PlayerCardData.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(CardDeckCompletedNotifyAlert, REQUIRED(_bgBtn), REQUIRED(_titleText), REQUIRED(_descText),
       REQUIRED(_deckThemeImg), REQUIRED(_deckThemeNameText), REQUIRED(_deckItemTrans), REQUIRED(_bottomRewardTrans),
       REQUIRED(_bottomRewardIcon), REQUIRED(_bottomRewardText), REQUIRED(_progressTrans), REQUIRED(_progress),
       REQUIRED(_checkTrans), REQUIRED(_lightFx), REQUIRED(_tapHint));
FIELDS(CardSetCompletedAlert, REQUIRED(_bgBtn), REQUIRED(_titleText), REQUIRED(_titleParent), REQUIRED(_boxClosed),
       REQUIRED(_boxOpen), REQUIRED(_rewardRow), REQUIRED(_badgeGo), REQUIRED(_badgeImg), REQUIRED(_tapHint));

namespace {

constexpr float kNoticeFrame = 1.0f / 60;

void LockHome(bool locked) {
    if (const Ref<MainScene> scene = MainScene::Instance(); scene && scene->mainSceneUI)
        scene->mainSceneUI->SetForbidClick(locked, 0);
}

void SendShowChanges() {
    ObserverMgr::notifyObserver("Life_ShowChange");
    ObserverMgr::notifyObserver("Coin_ShowChange");
    ObserverMgr::notifyObserver("Item_Change");
}

// The set's next round starts with the start notice, which runs the close callback after its pack.
void AfterSet(Callback<> closeCallback) {
    if (CardMgr::Instance()->HaveNextCollect())
        CardMgr::Instance()->OpenCardStartNotifyAlert({}, closeCallback, {}, false, false);
    SendShowChanges();
}

}

// --- A deck complete ---

void CardDeckCompletedNotifyAlert::Init(std::vector<int> popDeckIds, Callback<> endCallback) {
    AudioMgr::PlaySound("MainScene/Cards_Card_complete");
    _endCallback = std::move(endCallback);
    _popDeckIds = std::move(popDeckIds);
    if (_popDeckIds.empty()) {
        OnCloseBtn();
        return _endCallback();
    }
    _deckId = _popDeckIds.front();
    _popDeckIds.erase(_popDeckIds.begin());
    Refresh();
    for (const Ref<Node>& part : {_deckItemTrans, _progressTrans, _checkTrans, _descText->node, _bottomRewardTrans})
        part->SetLocalScale(0);
    _lightFx->SetActive(false);
    StartRoutine(Show());
}

void CardDeckCompletedNotifyAlert::Refresh() {
    CardMgr& cards = *CardMgr::Instance();
    AddNeedUnloadPath(ResU::LoadSpriteFromPath(_deckThemeImg, cards.GetDeckThemePath(_deckId)));
    _deckThemeNameText->SetTextLocalizeStr(cards.GetDeckName(_deckId));
    if (const std::optional<RewardConfig> reward = cards.GetDeckRewards(_deckId)) {
        if (std::string sprite; CardDeckReward::TryGetItemWithBannerSpriteName(reward->itemId, sprite))
            AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(_bottomRewardIcon, CardDeckReward::ATLAS_NAME, sprite));
        _bottomRewardText->SetTextStr(reward->itemId == ItemId::GoldCoin ? std::to_string(reward->rewardCount)
                                                                         : "x" + std::to_string(reward->rewardCount));
    }
}

void CardDeckCompletedNotifyAlert::OnEnable() {
    BaseAlert::OnEnable();
    _bgBtn->OnClick({this, &CardDeckCompletedNotifyAlert::OnClickBgBtn});
}

void CardDeckCompletedNotifyAlert::OnDisable() {
    _bgBtn->onClick.Remove({this, &CardDeckCompletedNotifyAlert::OnClickBgBtn});
    BaseAlert::OnDisable();
}

Routine CardDeckCompletedNotifyAlert::Show() {
    const float f = kNoticeFrame;
    LockHome(true);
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
    _progress->SetData(count, count);
    co_await WaitForSecondsU::GetWaitByFrameCount(14);
    _lightFx->SetActive(true);
    Tween::Scale(_progressTrans, 1.1f, 8 * f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(8);
    Tween::Scale(_progressTrans, 0, 14 * f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(14);
    _checkTrans->SetLocalScale(0.9f);
    Tween::Scale(_checkTrans, 1.15f, 2 * f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(2);
    Tween::Scale(_checkTrans, 1, 10 * f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(2);
    _lightFx->SetParent(_checkTrans, false);
    _lightFx->SetLocalPosition(Vec3(0));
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
    _tapHint->SetActive(true);
    _bgBtn->SetInteractable(true);
}

void CardDeckCompletedNotifyAlert::OnClickBgBtn() {
    if (std::exchange(_isLeaving, true)) return;
    StartRoutine(Leave());
}

// The deck's reward was granted with its last card: this only flies it. What follows hangs on values, not on this
// window, which closes while the reward flies.
Routine CardDeckCompletedNotifyAlert::Leave() {
    for (const Ref<Node>& part : {_titleText->node, _deckItemTrans, _checkTrans, _descText->node, _tapHint})
        Tween::Scale(part, 0, 0.2f).SetTarget(node);
    Tween::Scale(_bottomRewardTrans, 0, 0.2f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(12);
    CardMgr& cards = *CardMgr::Instance();
    EventMgr::RuvEvent2("Card", "K2", Format("finish_{0}_{1}", cards.GetCollectTimes(), _deckId));
    RewardConfigSet flown;
    if (const std::optional<RewardConfig> reward = cards.GetDeckRewards(_deckId))
        flown.rewardConfigList.push_back(*reward);
    const std::vector<int> rest = _popDeckIds;
    const Callback<> end = _endCallback;
    const Callback<> next = Unowned([rest, end] {
        SendShowChanges();
        CardMgr& album = *CardMgr::Instance();
        if (!rest.empty()) {
            UIMgr::Instance()->ShowAlert<CardDeckCompletedNotifyAlert>(
                album.GetDeckCompleteNotifyAlertPath(),
                Unowned([rest, end](Ref<CardDeckCompletedNotifyAlert> notice) { notice->Init(rest, end); }),
                {.showBlackBgType = 1});
        } else if (album.IsCollectAllCardsThisTime() && album.HaveBigRewardClaim()) {
            UIMgr::Instance()->ShowAlert<CardSetCompletedAlert>(
                CardSetCompletedAlert::kKey, Unowned([end](Ref<CardSetCompletedAlert> set) { set->Init(end); }),
                {.openAnimation = 1, .showBlackBgType = 0});
        } else {
            LockHome(false);
            end();
        }
    });
    OnCloseBtn();
    if (flown.rewardConfigList.empty()) {
        next();
        co_return;
    }
    RewardFlyConfigSet flight;
    flight.Add(flown);
    RewardU::FlyReward(flight, next, SingleRewardType::CardReward);
}

// --- The set complete ---

void CardSetCompletedAlert::ShowTitle() {
    AudioMgr::PlaySound("MainScene/Cards_Card_complete_all");
    _bgBtn->SetInteractable(true);
    _titleText->SetTextLocalizeStr(
        Format(LanguageMgr::GetText("2004858"), CardMgr::Instance()->GetCurCardSetThemeName()));
    _titleParent->SetLocalScale(0);
    Tween::Scale(_titleParent, 1, 35 * kNoticeFrame).SetEase(Ease::OutBack).SetTarget(node);
    _boxClosed->SetActive(true);
    _boxOpen->SetActive(false);
    _rewardRow->SetActive(false);
    _badgeGo->SetActive(false);
    _tapHint->SetActive(true);
}

void CardSetCompletedAlert::Init(Callback<> closeCallback) {
    _closeCallback = std::move(closeCallback);
    ShowTitle();
    CardMgr& cards = *CardMgr::Instance();
    _badgeId = cards.GetBadgeIdThisCollect();
    if (const std::optional<RewardConfigSet> rewards = cards.GetSetRewards()) _rewards = *rewards;
    // The reward, the badge and the end of the round are saved together, before any tap.
    RewardU::PickReward(_rewards);
    cards.CollectCurBadge();
    cards.SettleOneCollect();
    EventMgr::RuvEvent2("Card", "K2", Format("bigreward_{0}", cards.GetCollectTimes()));
    ShowRewards(_rewards);
}

void CardSetCompletedAlert::InitInReissue(int periodId, const RewardConfigSet& rewards, int badgeId,
                                          Callback<> closeCallback) {
    _closeCallback = std::move(closeCallback);
    ShowTitle();
    CardMgr& cards = *CardMgr::Instance();
    _badgeId = badgeId;
    _rewards = rewards;
    RewardU::PickReward(_rewards);
    cards.CollectBadge(badgeId);
    PlayerCardData& record = PlayerData::GetPlayerCardData();
    if (periodId > 0 && periodId == record.PeriodId) {
        cards.SettleOneCollect();
        EventMgr::RuvEvent2("Card", "K2", Format("bigreward_{0}", cards.GetCollectTimes()));
    }
    record.ReissueData.reset();
    record.SaveData();
    ShowRewards(_rewards);
}

void CardSetCompletedAlert::ShowRewards(const RewardConfigSet& rewards) {
    const std::vector<Ref<Node>> cells = [this] {
        std::vector<Ref<Node>> found;
        for (int i = 0; i < _rewardRow->ChildCount(); ++i) found.push_back(_rewardRow->Child(i));
        return found;
    }();
    for (size_t i = 0; i < cells.size(); ++i) {
        const bool used = i < rewards.rewardConfigList.size();
        cells[i]->SetActive(used);
        if (!used) continue;
        const RewardConfig& reward = rewards.rewardConfigList[i];
        if (const Ref<Image> icon =
                cells[i]->Find("Icon") ? cells[i]->Find("Icon")->GetComponent<Image>() : Ref<Image>())
            if (std::string sprite; CardDeckReward::TryGetItemWithBannerSpriteName(reward.itemId, sprite))
                AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(icon, CardDeckReward::ATLAS_NAME, sprite));
        if (const Ref<Node> label = cells[i]->Find("Text"))
            if (const Ref<TextLabelEx> text = label->GetComponent<TextLabelEx>())
                text->SetTextStr(reward.rewardTime >= 1              ? RewardU::GetRewardsShowTime(reward.rewardTime)
                                 : reward.itemId == ItemId::GoldCoin ? std::to_string(reward.rewardCount)
                                                                     : "x" + std::to_string(reward.rewardCount));
    }
    if (_badgeId > 0) AddNeedUnloadPath(ResU::LoadSpriteFromPath(_badgeImg, ItemU::GetBadgeIconPath(_badgeId)));
}

void CardSetCompletedAlert::OnEnable() {
    BaseAlert::OnEnable();
    _bgBtn->OnClick({this, &CardSetCompletedAlert::OnClickBgBtn});
}

void CardSetCompletedAlert::OnDisable() {
    _bgBtn->onClick.Remove({this, &CardSetCompletedAlert::OnClickBgBtn});
    BaseAlert::OnDisable();
}

// The first tap opens the box, the second shows the badge (when the set has one), the last closes.
void CardSetCompletedAlert::OnClickBgBtn() {
    ++_taps;
    if (_taps == 1) {
        AudioMgr::PlaySound("MainScene/Cards_Card_open");
        _boxClosed->SetActive(false);
        _boxOpen->SetActive(true);
        _rewardRow->SetActive(true);
        _rewardRow->SetLocalScale(0);
        Tween::Scale(_rewardRow, 1, 0.3f).SetEase(Ease::OutBack).SetTarget(node);
        return;
    }
    if (_taps == 2 && _badgeId > 0) {
        _rewardRow->SetActive(false);
        _badgeGo->SetActive(true);
        _badgeGo->SetLocalScale(0);
        Tween::Scale(_badgeGo, 1.66f, 38 * kNoticeFrame).SetEase(Ease::InOutBack).SetTarget(node);
        // The set's badge is the one the player now wears.
        PlayerData::SetBadgeId(_badgeId);
        ObserverMgr::notifyObserver("PlayerAvatar_Change");
        return;
    }
    OnCloseBtn();
}

void CardSetCompletedAlert::OnCloseBtn() {
    if (IsClosed()) return;
    BaseAlert::OnCloseBtn();
    RewardConfigSet flown = _rewards;
    std::erase_if(flown.rewardConfigList,
                  [](const RewardConfig& reward) { return reward.itemId == ItemId::Item_ProfileItem; });
    const Callback<> closeCallback = _closeCallback;
    const bool next = CardMgr::Instance()->HaveNextCollect();
    const auto after = Unowned([closeCallback, next] {
        AfterSet(closeCallback);
        if (!next) closeCallback();
    });
    RewardFlyConfigSet flight;
    flight.Add(flown);
    RewardU::FlyReward(flight, after, SingleRewardType::CardReward);
}

// --- The home queue's entry for a set reward still owed ---

namespace {

void MakeCardReissue(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::CardReissue, true);
    e->checkAndMark = PopupEntries::OfEntry(
        e, [](AutoPopupEntry& self) { return self.isMarked = CardMgr::Instance()->HaveBigRewardClaim(); });
    e->show = PopupEntries::OfEntry(e, [&scene](AutoPopupEntry&) {
        const CardReissueData owed = *PlayerData::GetPlayerCardData().ReissueData;
        return scene.ShowQueuedWindow(
            CardSetCompletedAlert::kKey, 1, 0, Unowned([owed](Ref<BaseAlert> window) {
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
