/*
 * Fills the exchange window from the current reward boxes and turns a tap into a purchase. Preload
 * fetches pictures and prefabs before the window opens and notes their paths in a static list,
 * which OnDestroy uses to release them. Refresh hands one box id to each item, and the item looks
 * its box up again whenever it draws or sells. A purchase checks the price, claims the window's
 * single exchange, pays, grants, and only then swaps this window for the one that opens the box.
 */
#include "game/events/card/CardExchangeRewardBoxAlert.h"

#include "engine/render/Image.h"
#include "game/config/CardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/OpenRewardBoxWithCardPackAlert.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/card/RewardBoxOpenItem.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(CardExchangeItem, REQUIRED(_boxImg), REQUIRED(_needStarNumGreenText), REQUIRED(_needStarNumGrayText),
       REQUIRED(_greenBg), REQUIRED(_grayBg), REQUIRED(_exchangeBtn), REQUIRED(_rewardBoxBtn),
       REQUIRED(_rewardBoxContentTips));
FIELDS(CardExchangeRewardBoxAlert, REQUIRED(_closeBtn), REQUIRED(_ownStarNumText), FIELD(_exchangeItems),
       OPTIONAL(_backLightGo));

namespace {

constexpr std::string_view kBoxIconFolder = "RewardBox_Icon";
constexpr std::string_view kArrivalHit = "Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit";

}

// --- The window ---

void CardExchangeRewardBoxAlert::Preload(ResQueuePtr queue) {
    // The list is static because Preload runs without a window; the window destroyed later reads
    // the same list.
    _unloadResPaths.clear();
    CardMgr& cards = *CardMgr::Instance();
    const int stars = cards.GetStarCount();
    // Loads through the queue when there is one and directly otherwise, and in both cases records
    // the path for OnDestroy. The type_identity argument only carries the asset type, so the
    // lambda can deduce T from an ordinary call.
    const auto load = [&queue]<class T>(std::string path, std::type_identity<T>) {
        _unloadResPaths.push_back(queue ? queue->Load<T>(path) : ResU::GetLoadAssetPath<T>(path));
        if (!queue) ResU::LoadAsset<T>(path, {});
    };
    for (const std::string& id : cards.GetCardRewardBoxIds()) {
        const CardRewardBoxVo* box = cards.GetCardRewardBoxVo(id);
        if (!box) continue;
        load(ResU::GetLoadSpriteFromNotAtlasPath(kBoxIconFolder, box->IconName), std::type_identity<Sprite>());
        // Only a box the player can buy now may open from here.
        if (stars >= box->NeedStarCount)
            load(std::string(RewardBoxOpenItem::kBoxFolder) + box->RewardBoxPrefabPath, std::type_identity<Template>());
    }
    load("Assets/Res/" + std::string(OpenRewardBoxWithCardPackAlert::kKey), std::type_identity<Template>());
    if (DeviceU::IsHighDevice()) load(std::string(kArrivalHit), std::type_identity<Template>());
}

void CardExchangeRewardBoxAlert::OnEnable() {
    BaseAlert::OnEnable();
    _closeBtn->OnClick({this, &CardExchangeRewardBoxAlert::OnCloseBtn});
}

void CardExchangeRewardBoxAlert::OnDisable() {
    _closeBtn->onClick.Remove({this, &CardExchangeRewardBoxAlert::OnCloseBtn});
    BaseAlert::OnDisable();
}

void CardExchangeRewardBoxAlert::OnDestroy() {
    // The card main view is told to refresh, as stars may have been spent here.
    ObserverMgr::notifyObserver("RefreshCardMain");
    BaseAlert::OnDestroy();
    // The assets are released after the base class has done its own teardown, and the list is
    // emptied so no path is released twice.
    for (const std::string& path : _unloadResPaths) ResU::UnloadAsset(path);
    _unloadResPaths.clear();
}

void CardExchangeRewardBoxAlert::Refresh() {
    CardMgr& cards = *CardMgr::Instance();
    // The plain back light is shown only on devices that are not high-end; the field is optional,
    // hence the check.
    if (_backLightGo) _backLightGo->SetActive(!DeviceU::IsHighDevice());
    _ownStarNumText->SetTextStr(NumberU::GetHumenReadStr(cards.GetStarCount()));
    const std::vector<std::string> ids = cards.GetCardRewardBoxIds();
    // Stops at the shorter of the two lists. With three ids and two items the third box is not
    // shown; with two ids and three items the last item is left as it was.
    for (size_t i = 0; i < ids.size() && i < _exchangeItems.size(); ++i) _exchangeItems[i]->Init(ids[i]);
}

// --- One box ---

void CardExchangeItem::OnEnable() {
    ResAutoUnloadComponent::OnEnable();
    _exchangeBtn->OnClick({this, &CardExchangeItem::ExchangeRewardBox});
    _rewardBoxBtn->OnClick({this, &CardExchangeItem::OnClickRewardBoxBtn});
}

void CardExchangeItem::OnDisable() {
    _exchangeBtn->onClick.Remove({this, &CardExchangeItem::ExchangeRewardBox});
    _rewardBoxBtn->onClick.Remove({this, &CardExchangeItem::OnClickRewardBoxBtn});
    ResAutoUnloadComponent::OnDisable();
}

void CardExchangeItem::Init(const std::string& id) {
    _id = id;
    Refresh();
}

void CardExchangeItem::Refresh() {
    CardMgr& cards = *CardMgr::Instance();
    const CardRewardBoxVo* box = cards.GetCardRewardBoxVo(_id);
    // An unknown id leaves the item's look unchanged.
    if (!box) return;
    const int stars = cards.GetStarCount();
    _rewardBoxContentTips->Init(RewardConfigSet::ParseStr(box->Rewards), false, DirectionType::None, nullptr);
    const bool affordable = stars >= box->NeedStarCount;
    _greenBg->SetActive(affordable);
    _grayBg->SetActive(!affordable);
    // The sprite's path is handed to the base class, which unloads it with the item.
    AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(_boxImg, kBoxIconFolder, box->IconName));
    // Both labels get the price, since the green or gray background decides which one is seen.
    _needStarNumGreenText->SetTextStr(NumberU::GetHumenReadStr(box->NeedStarCount));
    _needStarNumGrayText->SetTextStr(NumberU::GetHumenReadStr(box->NeedStarCount));
}

void CardExchangeItem::OnClickRewardBoxBtn() {
    if (_rewardBoxContentTips->isOnShow)
        _rewardBoxContentTips->Hide();
    else
        _rewardBoxContentTips->Show(_rewardBoxBtn->node);
}

// The stars, the box's rewards and its packs are saved in this frame, before anything moves: a kill during the box's
// show loses nothing and refunds nothing, and the packs left unopened are opened at the next start.
void CardExchangeItem::ExchangeRewardBox() {
    CardMgr& cards = *CardMgr::Instance();
    const CardRewardBoxVo* box = cards.GetCardRewardBoxVo(_id);
    if (!box) return;
    // The window may be null if the item is placed elsewhere. The sale then goes ahead without the
    // one-exchange limit and with nothing to close.
    const Ref<CardExchangeRewardBoxAlert> window = node->GetComponentInParent<CardExchangeRewardBoxAlert>();
    if (cards.GetStarCount() < box->NeedStarCount)
        return UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2004814"), 0, 250, 0);
    // Claimed only after the price check, so a refused tap does not use up the window's one
    // exchange. A second quick tap on any box stops here, before stars are taken.
    if (window && !window->TakeExchange()) return;
    PlayerCardData& record = PlayerData::GetPlayerCardData();
    // The check above keeps this from going below zero: 120 stars and a price of 100 leave 20.
    record.StarCount -= box->NeedStarCount;
    record.SaveData();
    const RewardConfigSet rewards = RewardConfigSet::ParseStr(box->Rewards);
    RewardU::PickReward(rewards);
    // The backdrop stays up and the next window asks for no mask of its own, so the screen does
    // not flash between them.
    if (window) UIMgr::Instance()->CloseAlert_KeepBlack(window->uiKey);
    // The position and prefab name are taken by value now, because the callback may run when this
    // window and its picture are gone.
    const Vec3 from = _boxImg->node->Position();
    const std::string boxName = box->RewardBoxPrefabPath;
    UIMgr::Instance()->ShowAlert<OpenRewardBoxWithCardPackAlert>(
        OpenRewardBoxWithCardPackAlert::kKey,
        Unowned([rewards, boxName, from](Ref<OpenRewardBoxWithCardPackAlert> opened) {
            opened->Init(rewards, boxName, from, false);
        }),
        {.openAnimation = 0, .showBlackBgType = kNoMask});
}
