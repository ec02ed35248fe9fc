#include "game/events/merge/MergeGetBoxTips.h"

#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_race/RaceEntry.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeOffers.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardConfig.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(Merge2GetBoxTips, OPTIONAL(txtPaoViewTitle), REQUIRED(giftBtn), REQUIRED(adBtn), REQUIRED(adBtnGray),
       REQUIRED(playBtn), REQUIRED(closeBtn), OPTIONAL(giftText), HANDLER(OnAdBtnClick), HANDLER(OnPlayBtnClick),
       HANDLER(OnGiftBtnClick), HANDLER(OnCloseBtn));
FIELDS(Merge3GetBoxTips);
FIELDS(Merge5GetBoxTips);
FIELDS(Merge4GetBoxTips);

namespace {

constexpr int kAdvertBoxes = 2;
constexpr std::string_view kAdvertReward = "41_2"; // two merge boxes, as the reward window shows them

const Merge2GetBoxTips::Traits kSecondBoard{.type = ActivityType::Merge2,
                                            .endlessGift = ActivityType::EndlessGift2,
                                            .verticalGift = ActivityType::VerticalEndlessGift2,
                                            .analytics = "Merge2",
                                            .adClick = "Ads_Click",
                                            .adReward = "Ads_Finish",
                                            .advertsToday = &PlayerData::Merge2AdDailyTimes,
                                            .setAdvertsToday = &PlayerData::SetMerge2AdDailyTimes,
                                            .addBoxes = &ActivityMgr::AddMerge2Items,
                                            .savesAfterAdvert = false,
                                            .refreshKey = "Merge2_RefreshBoxNum"};
const Merge2GetBoxTips::Traits kFarm{.type = ActivityType::Merge3,
                                     .endlessGift = ActivityType::EndlessGift3,
                                     .verticalGift = ActivityType::VerticalEndlessGift3,
                                     .analytics = "DadarEvod",
                                     .adClick = "AdsClick",
                                     .adReward = "AdsReward",
                                     .advertsToday = &PlayerData::Merge3AdDailyTimes,
                                     .setAdvertsToday = &PlayerData::SetMerge3AdDailyTimes,
                                     .addBoxes = &ActivityMgr::AddMerge3Items,
                                     .savesAfterAdvert = true,
                                     .refreshKey = ""};
const Merge2GetBoxTips::Traits kDoors{.type = ActivityType::Merge4,
                                      .endlessGift = ActivityType::EndlessGift4,
                                      .verticalGift = ActivityType::VerticalEndlessGift4,
                                      .analytics = "MergeDoor",
                                      .adClick = "AdsClick",
                                      .adReward = "AdsReward",
                                      .advertsToday = &PlayerData::Merge4AdDailyTimes,
                                      .setAdvertsToday = &PlayerData::SetMerge4AdDailyTimes,
                                      .addBoxes = &ActivityMgr::AddMerge4Items,
                                      .savesAfterAdvert = true,
                                      .refreshKey = "Merge4_RefreshBoxNum"};

const Merge2GetBoxTips::Traits kDig{.type = ActivityType::Merge5,
                                    .endlessGift = ActivityType::EndlessGift5,
                                    .verticalGift = ActivityType::VerticalEndlessGift5,
                                    .analytics = "MergeDig",
                                    .adClick = "Ads_Click",
                                    .adReward = "Ads_Finish",
                                    .advertsToday = &PlayerData::Merge5AdDailyTimes,
                                    .setAdvertsToday = &PlayerData::SetMerge5AdDailyTimes,
                                    .addBoxes = &ActivityMgr::AddMerge5Items,
                                    .savesAfterAdvert = false,
                                    .refreshKey = "Merge5_RefreshShovelNum"};

// The board whose window a level's start closes the others for.
std::string BoardKey(ActivityType type) {
    if (type == ActivityType::Merge5) return AlertName::Alert_Merge5View();
    if (type == ActivityType::Merge4) return AlertName::Alert_Merge4View();
    return type == ActivityType::Merge3 ? AlertName::Alert_Merge3View() : AlertName::Alert_Merge2View();
}

bool ChainOpen(ActivityType type) { return !PlayerData::GetActivityData().IsActivityClosed(type); }

}

const Merge2GetBoxTips::Traits& Merge2GetBoxTips::Of() const { return kSecondBoard; }
const Merge2GetBoxTips::Traits& Merge3GetBoxTips::Of() const { return kFarm; }
const Merge2GetBoxTips::Traits& Merge5GetBoxTips::Of() const { return kDig; }
const Merge2GetBoxTips::Traits& Merge4GetBoxTips::Of() const { return kDoors; }

void MergeOffers::OpenGetBoxTips(ActivityType type) {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(type);
    if (info.State == ActivityInfo::kClosed || TimeU::Now() >= info.EndTime) return;
    const std::string key = type == ActivityType::Merge5   ? AlertName::Alert_Merge5GetBoxTips()
                            : type == ActivityType::Merge4 ? AlertName::Alert_Merge4GetBoxTips()
                            : type == ActivityType::Merge3 ? AlertName::Alert_Merge3GetBoxTips()
                                                           : std::string("Prefabs_remote/UI/Merge2/Merge2GetBoxTips");
    UIMgr::Instance()->ShowAlert<Merge2GetBoxTips>(key, Unowned([](Ref<Merge2GetBoxTips> window) {
                                                       if (window) window->OpenGetBoxView();
                                                   }),
                                                   {.openAnimation = 1, .showBlackBgType = 1});
}

void Merge2GetBoxTips::OnEnable() { BaseAlert::OnEnable(); }

void Merge2GetBoxTips::OnDisable() {
    if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->RemoveVidioAdLoadDele({this, &Merge2GetBoxTips::RefreshAdBtn});
    BaseAlert::OnDisable();
}

void Merge2GetBoxTips::OpenGetBoxView() {
    if (txtPaoViewTitle) txtPaoViewTitle->SetTextId("2018187");
    // The gift chains come with the board's offers: the button shows only while one of them runs.
    const Traits& traits = Of();
    giftBtn->SetActive(ChainOpen(traits.endlessGift) || ChainOpen(traits.verticalGift));
    if (giftText)
        giftText->SetTextStr(ChainOpen(traits.endlessGift) ? MergeU::GetEndlessGiftsName(traits.type)
                                                           : MergeU::GetVerticalEndlessGiftsName(traits.type));
    RefreshAdBtn();
    if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->AddVidioAdLoadDele({this, &Merge2GetBoxTips::RefreshAdBtn});
}

void Merge2GetBoxTips::RefreshAdBtn() {
    const AdsVo* row = ADMgr::mergeAdVo();
    if (!row) return;
    const Ref<ADMgr> ads = ADMgr::Instance();
    const bool ready = ads && ads->IsRewardAdLoaded();
    const bool left = Of().advertsToday() < row->Caps;
    adBtn->SetActive(left && ready);
    adBtnGray->SetActive(left && !ready);
}

void Merge2GetBoxTips::OnAdBtnClick() {
    const AdsVo* row = ADMgr::mergeAdVo();
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (!row || !ads || !ads->IsRewardAdLoaded() || Of().advertsToday() >= row->Caps) return;
    // One advert a window: a second tap before it shows asks for nothing more.
    if (std::exchange(advertAsked, true)) return;
    AudioMgr::FadeOutMusic(0);
    DelayedCall(0.2f, {this, [this] {
                           const Traits& traits = Of();
                           if (traits.type == ActivityType::Merge2)
                               EventMgr::RuvEvent2(std::string(traits.analytics), "K6", std::string(traits.adClick));
                           else
                               EventMgr::RuvEvent2(std::string(traits.analytics), std::string(traits.adClick));
                           AudioMgr::StopAllSound();
                           if (const Ref<ADMgr> adverts = ADMgr::Instance())
                               adverts->ShowVideoAd({this, &Merge2GetBoxTips::OnLookAdEnd}, -1);
                       }});
}

// The boxes are the player's once the advert has paid, whether or not the window is still there to show them.
void Merge2GetBoxTips::OnLookAdEnd(bool isSuccess) {
    const Traits& traits = Of();
    if (!IsClosed()) OnCloseBtn();
    if (isSuccess) {
        AudioMgr::StopAllSound();
        traits.setAdvertsToday(traits.advertsToday() + 1);
        traits.addBoxes(kAdvertBoxes);
        if (traits.savesAfterAdvert) PlayerData::GetActivityData().SaveData();
        ObserverMgr::notifyObserver("Item_Change");
        if (const std::optional<RewardConfigSet> boxes = RewardConfigSet::ParseStr(kAdvertReward)) {
            const RewardConfigSet shown = *boxes;
            const ActivityType type = traits.type;
            UIMgr::Instance()->ShowAlert<FlyRewardMergeActivity>(
                FlyRewardMergeActivity::kKey, Unowned([shown, type](Ref<FlyRewardMergeActivity> layer) {
                    if (!layer) return;
                    if (type == ActivityType::Merge5)
                        layer->ShowMerge5RewardLayer(shown, "", "", false);
                    else if (type == ActivityType::Merge3)
                        layer->ShowMerge3RewardLayer(shown, "", "", false);
                    else
                        layer->ShowMerge2RewardLayer(shown, "", "", false);
                }),
                {.openAnimation = 0, .showBlackBgType = 1});
        }
        if (traits.type == ActivityType::Merge2)
            EventMgr::RuvEvent2(std::string(traits.analytics), "K6", std::string(traits.adReward));
        else
            EventMgr::RuvEvent2(std::string(traits.analytics), std::string(traits.adReward));
        if (!traits.refreshKey.empty()) ObserverMgr::notifyObserver(traits.refreshKey);
    }
    AudioMgr::FadeInMusic(0);
}

// A level brings boxes: the next one's start window over the board, or the level pass once every level is won.
void Merge2GetBoxTips::OnPlayBtnClick() {
    const Traits& traits = Of();
    if (traits.type == ActivityType::Merge3 && PlayerData::GetActivityData().Merge3ItemNum >= 1) return;
    if (traits.type == ActivityType::Merge5 && PlayerData::GetMerge5Data().Merge5ItemNum >= 1) return;
    const std::string board = BoardKey(traits.type);
    OnCloseBtn();
    UIMgr::Instance()->CloseAllAlert(false, board);
    RaceEntries::OpenNextLevelStart(1);
}

void Merge2GetBoxTips::OnGiftBtnClick() {
    const Traits& traits = Of();
    OnCloseBtn();
    if (ChainOpen(traits.verticalGift)) {
        EventMgr::RuvEvent2("EndlessThree", "K1", "Merge");
        MergeOffers::OpenVerticalEndlessGift(traits.type);
    } else {
        EventMgr::RuvEvent2("EndlessMerge", "K1", "Merge");
        MergeOffers::OpenEndlessGift(traits.type);
    }
}

void Merge2GetBoxTips::OnCloseBtn() {
    if (IsClosed()) return;
    if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->RemoveVidioAdLoadDele({this, &Merge2GetBoxTips::RefreshAdBtn});
    BaseAlert::OnCloseBtn();
}
