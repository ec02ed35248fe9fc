/*
 * Drives one window for five boards: each subclass only returns its row of Traits, and the shared
 * methods read from that row which counters, reports, notices and template to use.
 * MergeOffers::OpenGetBoxTips finds the row by board type, shows the window under the row's key
 * and then calls OpenGetBoxView, which sets the labels, the advert buttons and the pack. The
 * player leaves through an advert, a level, a gift chain or the pack. Adverts and reward layers
 * end in callbacks that can come after the window has closed, so these carry a pointer to the
 * static row. A pack sale comes back through an observer held while the window is enabled.
 */
#include "game/events/merge/MergeGetBoxTips.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/Payload.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_race/RaceEntry.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeOffers.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen4/Merge4Doors.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/events/merge/offers/EndlessGiftAlert.h"
#include "game/events/merge/offers/VerticalGiftAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/shop/IapMgr.h"
#include "game/shop/SaleDrop.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

// The REQUIRED nodes are used below without a null test. An OPTIONAL one is tested first or handed
// to PlaySaleDrop as it is, so a field moved from REQUIRED to OPTIONAL needs a test at each use.
FIELDS(Merge2GetBoxTips, OPTIONAL(txtPaoViewTitle), REQUIRED(giftBtn), REQUIRED(adBtn), REQUIRED(adBtnGray),
       REQUIRED(playBtn), REQUIRED(closeBtn), REQUIRED(descText), OPTIONAL(giftText), OPTIONAL(topRect),
       OPTIONAL(giftGo), OPTIONAL(leftProductText), OPTIONAL(rightProductText), OPTIONAL(buyGiftBtn),
       OPTIONAL(animText), OPTIONAL(originPriceTxt), OPTIONAL(discountPriceTxt), OPTIONAL(originFadeTxt),
       OPTIONAL(animTextNode), OPTIONAL(grayPriceNode), OPTIONAL(originTmp), OPTIONAL(discountTmp),
       OPTIONAL(animLineImg), OPTIONAL(lineFxRoot), OPTIONAL(buyBtnGlowRoot), OPTIONAL(saleTagRoot),
       OPTIONAL(discountTagBackFx), OPTIONAL(discountTagFrontFx), HANDLER(OnAdBtnClick), HANDLER(OnPlayBtnClick),
       HANDLER(OnGiftBtnClick), HANDLER(OnBuyGiftClick), HANDLER(OnCloseBtn));
FIELDS(Merge3GetBoxTips);
FIELDS(Merge4GetBoxTips);
FIELDS(Merge5GetBoxTips);
FIELDS(Merge6GetBoxTips);

namespace {

// Both the amount granted through the row's addBoxes and the number written into descText.
constexpr int kAdvertBoxes = 2;
// For display only: the grant is kAdvertBoxes, so the count after the underscore has to change
// together with it.
constexpr std::string_view kAdvertReward = "41_2"; // two merge boxes, as the reward window shows them
// Sent with both the pack's showing and its click, so that the two reports can be matched by
// place.
constexpr std::string_view kPackPlace = "MergePop";

bool ChainOpen(ActivityType type) { return !PlayerData::GetActivityData().IsActivityClosed(type); }

ActivityTheme ThemeOf(ActivityType board) { return PlayerData::GetActivityData().GetActivityTheme(board); }

// Falls back to the vertical chain's name when neither chain runs; the button that carries the
// label is hidden then.
std::string ChainName(ActivityType board, ActivityType endless) {
    return ChainOpen(endless) ? MergeU::GetEndlessGiftsName(board) : MergeU::GetVerticalEndlessGiftsName(board);
}

// The play button waits while the farm has a box, or the door board as many as its multiplier opens with.
bool FarmHasBoxes() { return PlayerData::GetActivityData().Merge3ItemNum >= 1; }
// Where the multiplier costs 5, four boxes still count as none and the play button leads to a
// level; with the fifth it does nothing.
bool DoorBoardHasBoxes() {
    return PlayerData::GetActivityData().Merge4ItemNum >= MergeDoors::MultipleCost(MergeDoors::GetMultiple());
}

// The lambdas in these rows capture nothing, because Traits holds plain function pointers; a row
// depends on no window and can be used after one has gone. A row that names one pack key leaves
// the second empty, and the loops that send them skip it.
const Merge2GetBoxTips::Traits kSecondBoard{
    .type = ActivityType::Merge2,
    .endlessGift = ActivityType::EndlessGift2,
    .verticalGift = ActivityType::VerticalEndlessGift2,
    .key = [] { return std::string("Prefabs_remote/UI/Merge2/Merge2GetBoxTips"); },
    .analytics = "Merge2",
    .adClick = "Ads_Click",
    .adReward = "Ads_Finish",
    .adReportUnderK6 = true,
    .advertsToday = &PlayerData::Merge2AdDailyTimes,
    .setAdvertsToday = &PlayerData::SetMerge2AdDailyTimes,
    .addBoxes = &ActivityMgr::AddMerge2Items,
    .savesAfterAdvert = false,
    .refreshKey = "Merge2_RefreshBoxNum",
    .packKeys = {"Merge2_RefreshBoxNum"},
    .showAdvertBoxes = [](FlyRewardMergeActivity& layer,
                          const RewardConfigSet& boxes) { layer.ShowMerge2RewardLayer(boxes, "", "", false); },
    .giftLabel = [] { return ChainName(ActivityType::Merge2, ActivityType::EndlessGift2); },
    .playWaits = nullptr,
    .packGoneMovesTopToZeroY = false,
    .closesAfterChainLoads = false};
// With refreshKey empty, an advert here sends only the general Item_Change; the pack still sends
// the farm's own key.
const Merge2GetBoxTips::Traits kFarm{
    .type = ActivityType::Merge3,
    .endlessGift = ActivityType::EndlessGift3,
    .verticalGift = ActivityType::VerticalEndlessGift3,
    .key = &AlertName::Alert_Merge3GetBoxTips,
    .analytics = "DadarEvod",
    .adClick = "AdsClick",
    .adReward = "AdsReward",
    .adReportUnderK6 = false,
    .advertsToday = &PlayerData::Merge3AdDailyTimes,
    .setAdvertsToday = &PlayerData::SetMerge3AdDailyTimes,
    .addBoxes = &ActivityMgr::AddMerge3Items,
    .savesAfterAdvert = true,
    .refreshKey = "",
    .packKeys = {"Merge3_RefreshBoxNum"},
    .showAdvertBoxes = [](FlyRewardMergeActivity& layer,
                          const RewardConfigSet& boxes) { layer.ShowMerge3RewardLayer(boxes, "", "", false); },
    .giftLabel = [] { return ChainName(ActivityType::Merge3, ActivityType::EndlessGift3); },
    .playWaits = &FarmHasBoxes,
    .packGoneMovesTopToZeroY = true,
    .closesAfterChainLoads = false};
// Its playWaits compares the boxes with the cost of the current multiplier, not with one box as
// the farm does.
const Merge2GetBoxTips::Traits kDoors{
    .type = ActivityType::Merge4,
    .endlessGift = ActivityType::EndlessGift4,
    .verticalGift = ActivityType::VerticalEndlessGift4,
    .key = &AlertName::Alert_Merge4GetBoxTips,
    .analytics = "MergeDoor",
    .adClick = "AdsClick",
    .adReward = "AdsReward",
    .adReportUnderK6 = false,
    .advertsToday = &PlayerData::Merge4AdDailyTimes,
    .setAdvertsToday = &PlayerData::SetMerge4AdDailyTimes,
    .addBoxes = &ActivityMgr::AddMerge4Items,
    .savesAfterAdvert = true,
    .refreshKey = "Merge4_RefreshBoxNum",
    .packKeys = {"Merge4_RefreshBoxNum"},
    .showAdvertBoxes = [](FlyRewardMergeActivity& layer,
                          const RewardConfigSet& boxes) { layer.ShowMerge4RewardLayer(boxes, "", "", false); },
    .giftLabel = [] { return ChainName(ActivityType::Merge4, ActivityType::EndlessGift4); },
    .playWaits = &DoorBoardHasBoxes,
    .packGoneMovesTopToZeroY = false,
    .closesAfterChainLoads = false};
// The one row whose texts depend on the board's theme, and which keeps this window up until the
// chain's has loaded.
const Merge2GetBoxTips::Traits kDig{
    .type = ActivityType::Merge5,
    .endlessGift = ActivityType::EndlessGift5,
    .verticalGift = ActivityType::VerticalEndlessGift5,
    .key = &AlertName::Alert_Merge5GetBoxTips,
    .analytics = "MergeDig",
    .adClick = "AdsClick",
    .adReward = "AdsReward",
    .adReportUnderK6 = false,
    .advertsToday = &PlayerData::Merge5AdDailyTimes,
    .setAdvertsToday = &PlayerData::SetMerge5AdDailyTimes,
    .addBoxes = &ActivityMgr::AddMerge5Items,
    .savesAfterAdvert = false,
    .refreshKey = "Merge5_RefreshShovelNum",
    .packKeys = {"Merge5_RefreshShovelNum"},
    .showAdvertBoxes =
        [](FlyRewardMergeActivity& layer, const RewardConfigSet& boxes) {
            // The theme is asked for at each call and not when the row is built, so the text
            // follows the look the board has at that moment.
            const bool camp = ThemeOf(ActivityType::Merge5) == ActivityTheme::SummerCamp;
            // The other rows pass an empty string here; this board passes a text of its own,
            // chosen by theme.
            layer.ShowMerge5RewardLayer(boxes, LanguageMgr::GetText(camp ? "2018314" : "2018262"), "", false);
        },
    .giftLabel =
        [] {
            const bool camp = ThemeOf(ActivityType::Merge5) == ActivityTheme::SummerCamp;
            const bool endless = ChainOpen(ActivityType::EndlessGift5);
            // Theme and chain together pick one of four texts: SummerCamp with the endless chain
            // closed gives 2018315, any other theme with it open gives 2018260.
            return LanguageMgr::GetText(camp ? (endless ? "2018317" : "2018315") : (endless ? "2018260" : "2018261"));
        },
    .playWaits = nullptr,
    .packGoneMovesTopToZeroY = false,
    .closesAfterChainLoads = true};
// The only row with two pack keys: a pack sale sends both, while an advert sends just the energy
// one through refreshKey.
const Merge2GetBoxTips::Traits kOrders{
    .type = ActivityType::Merge6,
    .endlessGift = ActivityType::EndlessGift6,
    .verticalGift = ActivityType::VerticalEndlessGift6,
    .key = &AlertName::Alert_Merge6GetBoxTips,
    .analytics = "MergeOrder",
    .adClick = "AdsClick",
    .adReward = "AdsReward",
    .adReportUnderK6 = false,
    .advertsToday = &PlayerData::Merge6AdDailyTimes,
    .setAdvertsToday = &PlayerData::SetMerge6AdDailyTimes,
    .addBoxes = &ActivityMgr::AddMerge6Items,
    .savesAfterAdvert = false,
    .refreshKey = "Merge6_RefreshEnergy",
    .packKeys = {"Merge6_RefreshEnergy", "Merge6_RefreshCoin"},
    .showAdvertBoxes = [](FlyRewardMergeActivity& layer,
                          const RewardConfigSet& boxes) { layer.ShowMerge6RewardLayer(boxes, "", "", false); },
    .giftLabel = [] { return ChainName(ActivityType::Merge6, ActivityType::EndlessGift6); },
    .playWaits = nullptr,
    .packGoneMovesTopToZeroY = false,
    .closesAfterChainLoads = false};

// Both lookups, by board and by gift chain, walk this list. A new board needs its row here as well
// as a subclass whose Of() returns it; without the entry OpenGetBoxTips does nothing for it.
const Merge2GetBoxTips::Traits* const kBoards[] = {&kSecondBoard, &kFarm, &kDoors, &kDig, &kOrders};

// Null for a type that has no row, such as None; the caller must test for it.
const Merge2GetBoxTips::Traits* TraitsOf(ActivityType type) {
    for (const Merge2GetBoxTips::Traits* traits : kBoards)
        if (traits->type == type) return traits;
    return nullptr;
}

// The board whose window a level's start keeps open.
std::string BoardKey(ActivityType type) {
    // The type comes from a row, so the default case stands for Merge2 alone.
    switch (type) {
    case ActivityType::Merge6: return AlertName::Alert_Merge6View();
    case ActivityType::Merge5: return AlertName::Alert_Merge5View();
    case ActivityType::Merge4: return AlertName::Alert_Merge4View();
    case ActivityType::Merge3: return AlertName::Alert_Merge3View();
    default: return AlertName::Alert_Merge2View();
    }
}

// A click on the second board is sent as event "Merge2", key "K6", value "Ads_Click"; on the
// digging board as event "MergeDig", key "AdsClick", with no value.
void ReportAdvert(const Merge2GetBoxTips::Traits& traits, std::string_view what) {
    if (traits.adReportUnderK6)
        EventMgr::RuvEvent2(std::string(traits.analytics), "K6", std::string(what));
    else
        EventMgr::RuvEvent2(std::string(traits.analytics), std::string(what));
}

}

// The rows are static, so the reference returned here stays valid after the window has closed; the
// callbacks below rely on that.
const Merge2GetBoxTips::Traits& Merge2GetBoxTips::Of() const { return kSecondBoard; }
const Merge2GetBoxTips::Traits& Merge3GetBoxTips::Of() const { return kFarm; }
const Merge2GetBoxTips::Traits& Merge4GetBoxTips::Of() const { return kDoors; }
const Merge2GetBoxTips::Traits& Merge5GetBoxTips::Of() const { return kDig; }
const Merge2GetBoxTips::Traits& Merge6GetBoxTips::Of() const { return kOrders; }

void MergeOffers::OpenGetBoxTips(ActivityType type) {
    const Merge2GetBoxTips::Traits* traits = TraitsOf(type);
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(type);
    // The moment EndTime itself already counts as ended. A board without a row, a closed run and a
    // run past its end all return without a word to the player.
    if (!traits || info.State == ActivityInfo::kClosed || TimeU::Now() >= info.EndTime) return;
    // Every board's window is asked for as the base class: the key picks the template, and the
    // virtual Of() then supplies the row.
    UIMgr::Instance()->ShowAlert<Merge2GetBoxTips>(traits->key(), Unowned([](Ref<Merge2GetBoxTips> window) {
                                                       if (window) window->OpenGetBoxView();
                                                   }),
                                                   {.openAnimation = 1, .showBlackBgType = 1});
}

// The way back from a chain to its board: EndlessGift4 and VerticalEndlessGift4 both give Merge4.
// A type that is neither chain of a listed board gives None.
ActivityType MergeOffers::GetBoxTipsBoardOf(ActivityType chain) {
    for (const Merge2GetBoxTips::Traits* traits : kBoards)
        if (traits->endlessGift == chain || traits->verticalGift == chain) return traits->type;
    return ActivityType::None;
}

// The order board without energy: the offer while its run lasts, else the word that it has ended.
void Merge6View::OpenGetBoxTips() {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge6);
    // Tested here first because MergeOffers::OpenGetBoxTips would return silently for an ended
    // run.
    if (TimeU::Now() >= info.EndTime) return UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2018266"));
    MergeOffers::OpenGetBoxTips(ActivityType::Merge6);
}

void Merge2GetBoxTips::OnEnable() {
    BaseAlert::OnEnable();
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &Merge2GetBoxTips::OnMergeGiftPaySuccess});
    // Pairs with the exchange in OnDisable, so the observer is removed only if it was added, and
    // once.
    listening = true;
}

void Merge2GetBoxTips::OnDisable() {
    StopAllRoutines();
    // The routine clears this handle on its own last line, which it does not reach when it is
    // stopped from here.
    _discountAnimRoutine = {};
    if (std::exchange(listening, false))
        ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &Merge2GetBoxTips::OnMergeGiftPaySuccess});
    // Repeated from OnCloseBtn for a window that is disabled without passing through it; the
    // delegate must not stay behind pointing at this window.
    if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->RemoveVidioAdLoadDele({this, &Merge2GetBoxTips::RefreshAdBtn});
    BaseAlert::OnDisable();
}

void Merge2GetBoxTips::OpenGetBoxView() {
    // Keeps the template's own text id and only fills in the amount, so the wording can differ
    // from board to board.
    descText->SetTextId(descText->TextId(), {kAdvertBoxes});
    // The farm writes its title; the other boards keep their template's.
    if (txtPaoViewTitle && Of().type == ActivityType::Merge3) txtPaoViewTitle->SetTextId("2018187");
    // The gift chains come with the board's offers: the button shows only while one of them runs.
    const Traits& traits = Of();
    giftBtn->SetActive(ChainOpen(traits.endlessGift) || ChainOpen(traits.verticalGift));
    if (giftText) {
        const std::string label = traits.giftLabel();
        // An empty label leaves the text the template came with.
        if (!label.empty()) giftText->SetTextStr(label);
    }
    RefreshAdBtn();
    // The buttons have just been set for the present state; the delegate sets them again when an
    // advert loads while the window is open.
    if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->AddVidioAdLoadDele({this, &Merge2GetBoxTips::RefreshAdBtn});
    InitMergeGift();
}

// --- The advert ---

void Merge2GetBoxTips::RefreshAdBtn() {
    const AdsVo* row = ADMgr::mergeAdVo();
    // Without an advert row both buttons stay as they are.
    if (!row) return;
    const Ref<ADMgr> ads = ADMgr::Instance();
    const bool ready = ads && ads->IsRewardAdLoaded();
    const bool left = Of().advertsToday() < row->Caps;
    // At most one of the two shows. With Caps at 3 and two watched, a loaded advert shows adBtn
    // and a missing one the gray button; after the third, both are hidden.
    adBtn->SetActive(left && ready);
    adBtnGray->SetActive(left && !ready);
}

void Merge2GetBoxTips::OnAdBtnClick() {
    const AdsVo* row = ADMgr::mergeAdVo();
    const Ref<ADMgr> ads = ADMgr::Instance();
    // Asks everything again, since the advert or the day's count may have changed after the
    // buttons were last set.
    if (!row || !ads || !ads->IsRewardAdLoaded() || Of().advertsToday() >= row->Caps) return;
    // One advert a window: a second tap before it shows asks for nothing more.
    if (std::exchange(advertAsked, true)) return;
    ADMgr::FadeMusicThenShow(
        *this, 0.2f,
        {this, [this] {
             // Reported before it is known whether the advert will show, so a refused one counts
             // as a click too.
             ReportAdvert(Of(), Of().adClick);
             const Ref<ADMgr> adverts = ADMgr::Instance();
             // The advert may end after this window has gone, so its callback takes the static row
             // and a Ref, and not `this`.
             const Traits* traits = &Of();
             const Ref<Merge2GetBoxTips> self(this);
             const bool shows = adverts && adverts->CanShowVideoAd();
             if (shows) AudioMgr::StopAllSound();
             // Once this returns true, OnAdvertEnded is responsible for the music and for closing
             // the window. advertAsked stays set, as this window has no second advert to ask for.
             if (shows && adverts->ShowVideoAd(
                              Unowned([traits, self](bool isSuccess) { OnAdvertEnded(*traits, self, isSuccess); }), -1))
                 return;
             // Refused: the music comes back and the button may be tried again.
             advertAsked = false;
             AudioMgr::FadeInMusic(0);
             RefreshAdBtn();
         }});
}

// The boxes are the player's once the advert has paid, whether or not the window is still there to show them.
void Merge2GetBoxTips::OnLookAdEnd(bool isSuccess) { OnAdvertEnded(Of(), Ref<Merge2GetBoxTips>(this), isSuccess); }

void Merge2GetBoxTips::OnAdvertEnded(const Traits& traits, Ref<Merge2GetBoxTips> window, bool isSuccess) {
    // Closes after a failed advert as well. The window may be gone or closed by now, hence both
    // tests.
    if (window && !window->IsClosed()) window->OnCloseBtn();
    if (isSuccess) {
        AudioMgr::StopAllSound();
        // The count and the boxes are written before the save and the notices, so the save
        // includes them and listeners read the new numbers.
        traits.setAdvertsToday(traits.advertsToday() + 1);
        traits.addBoxes(kAdvertBoxes);
        // Only the farm's and the door board's rows ask for a save at this point.
        if (traits.savesAfterAdvert) PlayerData::GetActivityData().SaveData();
        ObserverMgr::notifyObserver("Item_Change");
        const RewardConfigSet shown = RewardConfigSet::ParseStr(kAdvertReward);
        // The layer opens later, so the callback takes the row by pointer; the row is static and
        // outlives this call.
        const Traits* owner = &traits;
        UIMgr::Instance()->ShowAlert<FlyRewardMergeActivity>(FlyRewardMergeActivity::kKey,
                                                             Unowned([shown, owner](Ref<FlyRewardMergeActivity> layer) {
                                                                 if (layer) owner->showAdvertBoxes(*layer, shown);
                                                             }),
                                                             {.openAnimation = 0, .showBlackBgType = 1});
        ReportAdvert(traits, traits.adReward);
        // Comes on top of Item_Change; the farm's key is empty, so nothing more is sent there.
        if (!traits.refreshKey.empty()) ObserverMgr::notifyObserver(traits.refreshKey);
    }
    // Outside the success branch, because the music was faded out before the advert whatever its
    // result.
    AudioMgr::FadeInMusic(0);
}

// --- The level and the gift chain ---

// A level brings boxes: the next one's start window over the board, or the level pass once every level is won.
void Merge2GetBoxTips::OnPlayBtnClick() {
    const Traits& traits = Of();
    // A null playWaits means the board never holds the player back: the second, digging and order
    // boards go on to the level even with boxes left.
    if (traits.playWaits && traits.playWaits()) return;
    // Worked out before the window closes; nothing after OnCloseBtn reads a member of it.
    const std::string board = BoardKey(traits.type);
    OnCloseBtn();
    UIMgr::Instance()->CloseAllAlert(false, board);
    RaceEntries::OpenNextLevelStart(1);
}

void Merge2GetBoxTips::OnGiftBtnClick() {
    const Traits& traits = Of();
    const bool vertical = ChainOpen(traits.verticalGift);
    // The value is "Merge" for each board, so this report tells the two kinds of chain apart but
    // not the boards.
    EventMgr::RuvEvent2(vertical ? "EndlessThree" : "EndlessMerge", "K1", "Merge");
    // All rows but the digging board's take this way: this window closes first, and the chain is
    // opened by board type.
    if (!traits.closesAfterChainLoads) {
        OnCloseBtn();
        return vertical ? MergeOffers::OpenVerticalEndlessGift(traits.type) : MergeOffers::OpenEndlessGift(traits.type);
    }
    // The chain's window comes up over this one, which goes once the chain's pictures are in.
    const ActivityType board = traits.type;
    // The same queue takes the chain's preloads and goes to ShowAlert, which ties the opening of
    // the window to its pictures.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    vertical ? VerticalEndlessGiftAlert::PreLoad(board, queue.get())
             : MergeEndlessGiftAlert::PreLoad(board, queue.get());
    const std::string key = vertical ? VerticalEndlessGiftAlert::KeyOf(board) : MergeEndlessGiftAlert::KeyOf(board);
    // The player can close this window while the pictures load, so the callback holds a Ref and
    // tests it.
    const Ref<Merge2GetBoxTips> self(this);
    UIMgr::Instance()->ShowAlert(key, Unowned([self, board, vertical](Ref<BaseAlert> chain) {
                                     if (chain) {
                                         if (vertical)
                                             VerticalEndlessGiftAlert::SetBoard(chain, board);
                                         else
                                             MergeEndlessGiftAlert::SetBoard(chain, board);
                                     }
                                     // Also reached when the chain's window did not come and
                                     // `chain` is null; this one then closes all the same.
                                     if (self && !self->IsClosed()) self->OnCloseBtn();
                                 }),
                                 {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

void Merge2GetBoxTips::OnCloseBtn() {
    // Several callbacks may ask for the close, such as the end of an advert after the player has
    // tapped the button, so a second call does nothing.
    if (IsClosed()) return;
    if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->RemoveVidioAdLoadDele({this, &Merge2GetBoxTips::RefreshAdBtn});
    BaseAlert::OnCloseBtn();
}

// --- The discounted pack ---

void Merge2GetBoxTips::InitMergeGift() {
    if (!giftGo) return;
    // Cleared at each opening, so that a window object opened again can take a new sale.
    _giftPurchased = false;
    const Traits& traits = Of();
    if (MergeU::HasBoughtMergeGift(traits.type)) {
        giftGo->SetActive(false);
        if (topRect) {
            // With the pack gone the top section moves into its place. The farm keeps its x and
            // sets y to 0; the others go to x 0, y 100.
            if (traits.packGoneMovesTopToZeroY)
                topRect->SetAnchoredPosition({topRect->AnchoredPosition().x, 0});
            else
                topRect->SetAnchoredPosition({0, 100});
        }
        return;
    }
    giftGo->SetActive(true);
    _mergeGiftProduct = IapMgr::GetProductByName(MergeGiftProductName);
    // A product missing from the shop leaves the section visible but its button dead. The report,
    // the prices and the animation below are skipped, as they all need the product.
    if (!_mergeGiftProduct) {
        if (buyGiftBtn) buyGiftBtn->SetInteractable(false);
        DebugEx::LogError(std::string(EnumName(Of().type)) + "GetBoxTips 未找到商品 MergeGift");
        return;
    }
    if (buyGiftBtn) buyGiftBtn->SetInteractable(true);
    RefreshGiftProductCount();
    MergeU::ReportMergeGiftShow(kPackPlace);
    CacheDiscountAnimRefs();
    const std::string sale = _mergeGiftProduct->GetLocalPriceStr();
    // The higher price does not come from the store: it is built from the store's local sale price
    // and the product's bannerNum.
    const std::string full = IapProduct::BuildOriginPriceStr(sale, _mergeGiftProduct->productConfig.bannerNum, true);
    for (const Ref<TextLabelEx>& label : {animText, originPriceTxt, originFadeTxt})
        if (label) label->SetTextStr(full);
    if (discountPriceTxt) discountPriceTxt->SetTextStr(sale);
    // The labels are already filled, so a template without the sale tag's animator simply shows
    // its prices standing still.
    if (!CanPlayDiscountAnim()) return;
    // Needs the pose saved by CacheDiscountAnimRefs, which therefore runs earlier in this method.
    ResetDiscountAnimPose();
    _discountAnimRoutine.Stop();
    _discountAnimRoutine = StartRoutine(PlayDiscountAnim());
}

// Needs _mergeGiftProduct set. A label whose reward is missing from the product keeps its template
// text. The boxes are the first entry of rewardConfigSet5.
void Merge2GetBoxTips::RefreshGiftProductCount() {
    const IapProductConfig& config = _mergeGiftProduct->productConfig;
    const auto& boxes = config.rewardConfigSet5.rewardConfigList;
    if (leftProductText && !boxes.empty())
        leftProductText->SetTextStr("x" + NumberU::GetHumenReadStr(boxes.front().rewardCount));
    if (const RewardConfig* coins = config.GetCoinRewardConfig(); coins && rightProductText)
        rightProductText->SetTextStr(NumberU::GetHumenReadStr(coins->rewardCount));
}

void Merge2GetBoxTips::CacheDiscountAnimRefs() {
    _tagAnimator = saleTagRoot ? saleTagRoot->GetComponentInChildren<Animator>(true) : nullptr;
    // The pose is saved once, the first time the node is there. A later opening could find the
    // price where an interrupted animation left it, and would save that as its resting place.
    if (!animTextNode || std::exchange(_animOriginCached, true)) return;
    _animTextLocalPos = animTextNode->node->LocalPosition();
    _animTextLocalScale = animTextNode->node->LocalScale();
}

// True only after CacheDiscountAnimRefs has found the animator, which it looks up afresh on each
// call.
bool Merge2GetBoxTips::CanPlayDiscountAnim() const { return bool(_tagAnimator); }

void Merge2GetBoxTips::ResetDiscountAnimPose() {
    for (const Ref<CanvasGroup>& group : {animTextNode, grayPriceNode, originTmp, discountTmp}) {
        if (!group) continue;
        // Tweens may be bound to the group or to its node, so both are cleared. This comes before
        // the pose is put back, or a tween still running would move it again.
        Tween::KillAll(group);
        Tween::KillAll(group->node);
    }
    if (animLineImg) Tween::KillAll(animLineImg);
    if (animTextNode) {
        animTextNode->node->SetLocalPosition(_animTextLocalPos);
        animTextNode->node->SetLocalScale(_animTextLocalScale);
    }
    if (originTmp) originTmp->SetAlpha(1);
}

Routine Merge2GetBoxTips::PlayDiscountAnim() {
    co_await PlaySaleDrop({.movingPrice = animTextNode,
                           .fullPrice = originTmp,
                           .salePrice = grayPriceNode,
                           .discount = discountTmp,
                           .strikeLine = animLineImg,
                           .lineFx = lineFxRoot,
                           .buyGlowFx = buyBtnGlowRoot,
                           .sound = "MainScene/Discount_Label",
                           .tag = _tagAnimator,
                           .tagBackFx = discountTagBackFx,
                           .tagFrontFx = discountTagFrontFx});
    // Reached when the animation runs to its end; IsDiscountAnimPlaying then answers false.
    _discountAnimRoutine = {};
}

void Merge2GetBoxTips::OnBuyGiftClick() {
    // Stops a tap when the product was not found, and a second purchase once the board's record
    // shows the pack as bought.
    if (!_mergeGiftProduct || MergeU::HasBoughtMergeGift(Of().type)) return;
    MergeU::ReportMergeGiftClick(kPackPlace);
    // The pack is granted, and recorded as bought on this window's board, in the frame the store's sale completes.
    IapMgr::PurchaseProduct(_mergeGiftProduct, {.event = Of().type});
}

// Used when there is nothing to show. Otherwise OnMergeGiftPaySuccess sends the same keys from a
// callback that does not need this window.
void Merge2GetBoxTips::NotifyBoxRefresh() const {
    for (const std::string_view key : Of().packKeys)
        if (!key.empty()) ObserverMgr::notifyObserver(key);
}

// The sale has been granted by the store; the window shows what it brought.
void Merge2GetBoxTips::OnMergeGiftPaySuccess(const Payload& payload) {
    if (_giftPurchased) return;
    const std::optional<IapProduct*> bought = payload.Get<std::optional<IapProduct*>>(0);
    // Passes over a payload without a product as well as the sale of any other product.
    if (!bought || !*bought || (*bought)->productName != MergeGiftProductName) return;
    // Set only after those tests, so another product's sale does not use it up; from here on a
    // repeated notice shows nothing twice.
    _giftPurchased = true;
    const IapProductConfig& config = (*bought)->productConfig;
    RewardConfigSet shown;
    // Gathers the product's five sets into one for the reward layer; this only builds what is
    // displayed.
    for (const RewardConfigSet* set : {&config.rewardConfigSet1, &config.rewardConfigSet2, &config.rewardConfigSet3,
                                       &config.rewardConfigSet4, &config.rewardConfigSet5})
        shown.MeregeRewardConfigSet(*set);
    if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->RemoveVidioAdLoadDele({this, &Merge2GetBoxTips::RefreshAdBtn});
    // An empty set opens no layer whose closing could send the notices, so they go out at once.
    if (shown.Count() == 0) {
        OnCloseBtn();
        return NotifyBoxRefresh();
    }
    // Leaves the dark background in place for the reward layer, which takes it over through
    // kAdoptedMask below.
    OnCloseBtn_KeepBlackBg();
    // The row is taken by pointer because the notices go out after this window has closed.
    const Traits* traits = &Of();
    // The boards hear of their new boxes once the window closes, or at once when it never comes.
    const auto notify = [traits] {
        for (const std::string_view key : traits->packKeys)
            if (!key.empty()) ObserverMgr::notifyObserver(key);
    };
    UIMgr::Instance()->ShowAlert(std::string(FlyRewardCollectActivity::kKey),
                                 Unowned([shown, traits, notify](Ref<BaseAlert> opened) {
                                     const Ref<FlyRewardCollectActivity> layer = opened.As<FlyRewardCollectActivity>();
                                     // Covers a window that is missing or of another type; a
                                     // failed load is caught by loadFailed below. Without these
                                     // two the boards would keep showing their old counts.
                                     if (!layer) return notify();
                                     layer->ShowRewardLayer(shown, traits->type, false, Unowned(notify), true);
                                 }),
                                 {.openAnimation = 0,
                                  .showBlackBgType = kAdoptedMask,
                                  .loadFailed = Unowned([notify](const std::string&) { notify(); })});
}
