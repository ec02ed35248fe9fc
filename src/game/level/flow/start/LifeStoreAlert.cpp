/*
 * Runs the lives shop window and the gift banner that can sit inside it. PreLoad plans the offer
 * pages and queues their templates before the window opens; OnStart plans them again and fills the
 * page view, trimming pages that got no content. While the window is up, OnUpdate drives two
 * clocks, life recovery and advert cooldown, and both redraw the window through UpdateState, which
 * compares the lives in PlayerData with the last drawn curState. The buttons change PlayerData,
 * notify observers and close the window, so work that finishes later must not rely on it. The gift
 * banner listens for two purchase messages, the first of which leaves a life count for the second.
 */
#include "game/level/flow/start/LifeStoreAlert.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DifficultyUIU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/UnitTexts.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/end/StepReward.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/player/ActivityData.h"
#include "game/player/DataMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/shop/IapMgr.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamHelper.h"
#include "game/ui/lists/PageView.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

// Parts marked OPTIONAL may be absent, which is why the code tests adBtn_B, the advert icons and
// pageView before using them. The REQUIRED ones are dereferenced without a test, so moving one to
// OPTIONAL means adding null checks wherever it is used.
FIELDS(LifeStoreAlert, OPTIONAL(coinBar), OPTIONAL(coinText), REQUIRED(lifeIcon), REQUIRED(lifeCountText),
       REQUIRED(lifeFullText), REQUIRED(nextFillDescText), REQUIRED(nextFillTimeTxt),
       LEFT_OUT(closeBtn, "the window frame's own close button calls the close handler"), REQUIRED(freeBtn),
       REQUIRED(freeBtn_Grey), REQUIRED(coinBtn), REQUIRED(coinBtn_Grey), REQUIRED(adBtn), REQUIRED(adBtn_Grey),
       OPTIONAL(adBtn_B), OPTIONAL(adIcon_Loading), OPTIONAL(adIcon_Ready), REQUIRED(mainRect), REQUIRED(bannerRect),
       OPTIONAL(pageView), HANDLER(OnCloseClick), HANDLER(GetFreeLives), HANDLER(GetNoFreeLives), HANDLER(BuyFull),
       HANDLER(AdsAddLife), HANDLER(AdsAddLife_B));
FIELDS(LifeGiftBanner, OPTIONAL(_buyBtn), OPTIONAL(_priceTxt), OPTIONAL(_discountText), OPTIONAL(_coinTxt),
       OPTIONAL(_numTxt), OPTIONAL(_boosterIcon), HANDLER(OnClickBuyBtn));

namespace {

// The values of curState. UpdateState compares against them to redraw the window on a change of
// state instead of at every frame.
constexpr int kStateEndless = 1, kStateFull = 2, kStateShort = 3;
// How far the main panel moves up to make room for the offer pages; without offers it sits at
// zero.
constexpr float kBannersY = 234;
// The tallest screen on which the advert banner is hidden while offers are shown: at 2040 it goes,
// at 2041 it stays.
constexpr float kShowBannerHeight = 2040;
constexpr const char* kLifeGiftPath = "Assets/Res/Prefabs/UI/CommonUI/LifeStore/LifeGiftBanner";
constexpr const char* kRemote = "Assets/Res/Prefabs_remote/UI/";

ActivityData& ShopEvents() { return PlayerData::GetActivityData(); }

// The comparison is strict, so at the very moment of the end time the lives are limited again.
bool HasUnlimitedLives() { return TimeU::Now() < PlayerData::LifeEndlessEndTime(); }

using Themes = std::initializer_list<std::pair<ActivityTheme, const char*>>;

// The template of a gift's offer in the look of its theme; a theme without one uses the plain one, if any.
std::string Themed(ActivityTheme theme, const char* plain, Themes themes, const char* file) {
    // The list is short and searched in order; the first entry with the theme wins.
    for (const auto& [key, folder] : themes)
        if (key == theme) return Format("{0}{1}/{2}", kRemote, folder, file);
    // Without a plain folder the result is an empty string, which AddIfPresent drops, so the offer
    // gets no page.
    return plain ? Format("{0}{1}/{2}", kRemote, plain, file) : std::string();
}

std::string BattlePassBanner() {
    using enum ActivityTheme;
    // Halloween gives Assets/Res/Prefabs_remote/UI/BattlePass_Halloween/BattlePassBanner. Snow is
    // not in the list and falls back to Assets/Res/Prefabs_remote/UI/BattlePass/BattlePassBanner.
    return Themed(ShopEvents().GetActivityTheme(ActivityType::BattlePass), "BattlePass",
                  {{Halloween, "BattlePass_Halloween"},
                   {ThanksgivingDay, "BattlePass_Thanksgiving"},
                   {Christmas, "BattlePass_Christmas"},
                   {ValentineDay, "BattlePass_ValentineDay"},
                   {Easter, "BattlePass_Easter"},
                   {Anniversary, "BattlePass_Anniversary"},
                   {SummerCamp, "BattlePass_SummerCamp"}},
                  "BattlePassBanner");
}

bool BattlePassOffered() {
    // No download check is made here. Both callers pass the banner's path through AddIfPresent,
    // which leaves the offer out if its template is not on the device.
    return ShopEvents().GetActivityInfo(ActivityType::BattlePass).State != 0 && !ActivityMgr::isBpTicketActivated;
}

// A gift event of the given running type, with its table row and its content on the device.
bool GiftOffered(ActivityType running, ActivityType kind) {
    // The two types serve different tests: kind names the content to look for on the device,
    // running names the event that must be open and have a table row. None is ruled out first, so
    // it never reaches the table.
    return running != ActivityType::None && GameMgr::IsActivityDownloaded(kind) &&
           ShopEvents().IsActivityOpening(running) && ActivityListCFG::getVo(int(running));
}

// What may be bought where the content is on the device.
void AddIfPresent(std::vector<std::string>& plan, const std::string& path) {
    if (!path.empty() && ResU::Exists(path)) plan.push_back(path);
}

}

// --- The offers at the bottom ---

std::vector<std::string> LifeStoreAlert::PlanBanners() {
    // The order of the paths is the order of the pages. With a maximum of 5 lives, 5 lives give no
    // offers, 2 give the battle pass at most, and 0 gives the full list below. PreLoad and OnStart
    // both call this, so it must stay free of side effects.
    std::vector<std::string> plan;
    const int lives = PlayerData::LifeCount();
    if (lives >= GameMgr::LifeMaxCount()) return plan;
    if (lives > 0) {
        if (BattlePassOffered()) AddIfPresent(plan, BattlePassBanner());
        return plan;
    }
    using enum ActivityTheme;
    // The life gift leads and is added without a check for its presence, so a plan made at zero
    // lives is never empty.
    plan.push_back(kLifeGiftPath);
    // This gift and the monthly one are not measured against kMaxBanners; with the life gift they
    // make three pages at most.
    if (GiftOffered(ActivityMgr::newYearType, ActivityType::NewYearGift))
        AddIfPresent(plan, Themed(ShopEvents().GetActivityTheme(ActivityType::NewYearGift), "NewYearGift",
                                  {{BlackFriday, "NewYearGift_BlackFriday"},
                                   {Anniversary, "NewYearGift_Anniversary"},
                                   {SummerCamp, "NewYearGift_SummerCamp"},
                                   {Spring, "NewYearGift_Spring"}},
                                  "NewYearBanner"));
    // There is no plain monthly folder, hence the null: a theme missing from this table yields no
    // page even while the event runs.
    if (GiftOffered(ActivityMgr::monthlyGiftType, ActivityType::MonthlyGift))
        AddIfPresent(plan, Themed(ShopEvents().GetActivityTheme(ActivityType::MonthlyGift), nullptr,
                                  {{Halloween, "MonthlyGift_Halloween"},
                                   {Christmas, "MonthlyGift_Christmas"},
                                   {ValentineDay, "MonthlyGift_ValentineDay"},
                                   {Easter, "MonthlyGift_Easter"},
                                   {Anniversary, "MonthlyGift_Anniversary"},
                                   {SummerCamp, "MonthlyGift_SummerCamp"},
                                   {Snow, "MonthlyGift_Snow"},
                                   {Spring, "MonthlyGift_Spring"},
                                   {Autumn, "MonthlyGift_Autumn"},
                                   {Delicacy, "MonthlyGift_Delicacy"},
                                   {IceCream, "MonthlyGift_IceCream"},
                                   {Candy, "MonthlyGift_Candy"}},
                                  "MonthlyBanner"));
    // From here on an offer is considered only while the plan is below the limit, so the order of
    // the tests is the order of priority. The lambda holds the plan by reference and sees each
    // page as it is added.
    const auto room = [&plan] { return int(plan.size()) < kMaxBanners; };
    if (room() && ShopEvents().GetActivityInfo(ActivityType::CoinChallenge).State != 0 &&
        GameMgr::IsActivityDownloaded(ActivityType::CoinChallenge) && ShopEvents().coinChallengeState < 2)
        AddIfPresent(plan, Format("{0}CoinChallenge/CoinChallengeBanner", kRemote));
    // The state is read once because two of its values, 0 and 2, rule the offer out.
    const int piggy = ShopEvents().GetActivityInfo(ActivityType::PiggyBank).State;
    if (room() && piggy != 0 && piggy != 2 && GameMgr::IsActivityDownloaded(ActivityType::PiggyBank) &&
        ActivityMgr::IsPBFull())
        AddIfPresent(plan, Format("{0}PiggyBank/PiggyBankBanner", kRemote));
    if (room() && GiftOffered(ActivityMgr::weekendType, ActivityType::WeekendGift))
        AddIfPresent(plan, Themed(ShopEvents().GetActivityTheme(ActivityType::WeekendGift), "WeekendGift",
                                  {{Carnival, "WeekendGift_Carnival"},
                                   {Anniversary, "WeekendGift_Anniversary"},
                                   {Spring, "WeekendGift_Spring"},
                                   {Autumn, "WeekendGift_Autumn"}},
                                  "WeekendBanner"));
    // The battle pass comes last here and is the first to give way when the pages are full,
    // although it is the one offer made when some lives are left.
    if (room() && BattlePassOffered()) AddIfPresent(plan, BattlePassBanner());
    return plan;
}

void LifeStoreAlert::PreLoad(ResQueue& queue) {
    const std::vector<std::string> plan = PlanBanners();
    // The count is stored before the window exists and read by its OnStart, which sizes the page
    // view with it. Opening the window without PreLoad would leave that count at whatever it last
    // was.
    BannerCount = int(plan.size());
    for (const std::string& path : plan) queue.Load<Template>(path);
}

void LifeStoreAlert::Show(bool isFormGameStart) {
    // One queue carries the templates and is handed to the window manager with the request. The
    // flag travels in the callback because the window does not exist yet; Where later uses it to
    // name the place in the statistics.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    PreLoad(*queue);
    UIMgr::Instance()->ShowAlert<LifeStoreAlert>(
        kKey, Unowned([isFormGameStart](Ref<LifeStoreAlert> shop) { shop->isFormGameStart = isFormGameStart; }),
        {.queue = queue});
}

void LifeStoreAlert::OnStart() {
    BaseAlert::OnStart();
    // BannerCount is the number of pages prepared, bannerCount the number given content. They can
    // differ because the lives and the events are read afresh here, after PreLoad counted them.
    bannerCount = 0;
    const bool short_ = PlayerData::LifeCount() < GameMgr::LifeMaxCount();
    BannerCount = std::clamp(BannerCount, 0, kMaxBanners);
    if (short_ && BannerCount >= 1 && pageView) {
        bannerRect->SetActive(true);
        pageView->Init(node->LocalScale().x, BannerCount);
        for (const std::string& path : PlanBanners()) {
            // The new plan may be longer than the one PreLoad counted, but the page view has only
            // BannerCount pages, so the rest is dropped.
            if (bannerCount >= BannerCount) break;
            AddBottomPage(bannerCount++, path);
        }
    }
    // Past this point at least one page was filled, so pageView is known to exist for the loop
    // below. The advert callback is not registered without offers, and OnDestroy tests the same
    // count before removing it.
    if (bannerCount == 0) return SetUIPosition();
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (ads && ads->isCanShowBanner()) ads->AddBannerShowCallback({this, &LifeStoreAlert::OnShowBanner});
    // Drops the pages left without content, from the last one down so that the remaining indexes
    // stay valid. With 3 prepared and 2 filled, pages 0 and 1 stay and page 2 goes.
    for (int page = BannerCount - 1; page >= bannerCount; --page) pageView->RemovePage(page);
    SetUIPosition();
}

void LifeStoreAlert::AddBottomPage(int page, const std::string& resPath) {
    // The page number is captured by value, so content lands on its own page whenever the callback
    // runs and in whatever order the templates arrive.
    ResU::Instantiate(resPath, bannerRect, {this, [this, page](const std::string& path, Ref<Node> made) {
                                                // Nothing was made, so no page will hold the asset
                                                // and its path is released at once. On success the
                                                // path is registered with AddNeedUnloadPath instead.
                                                if (!made) return ResU::UnloadAsset(path);
                                                // The banner script may be any component on the
                                                // node, so all of them are tried. It is told that it
                                                // sits in the lives shop before the page view
                                                // receives it.
                                                for (const Ref<Component>& part : made->ComponentSpan())
                                                    if (auto* banner = dynamic_cast<IPurchaseBanner*>(part.Get()))
                                                        banner->SetInLifeStore(true);
                                                AddNeedUnloadPath(path);
                                                pageView->SetPageContent(page, made);
                                            }});
}

void LifeStoreAlert::SetUIPosition() {
    // Without offers the strip is switched off and the main panel returns to the middle.
    if (bannerCount == 0) {
        bannerRect->SetActive(false);
        mainRect->SetLocalPosition(Vec2(0));
        return;
    }
    bannerRect->SetActive(true);
    mainRect->SetLocalPosition(Vec2(0, kBannersY));
    // An advert banner may already be showing when the window opens. One that appears later is
    // caught by OnShowBanner.
    HideBanner();
}

void LifeStoreAlert::HideBanner() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    // The screen height is tested along with the banner's actual state, so nothing is hidden on
    // taller screens or when no banner is up.
    if (ScreenU::ds_height() <= kShowBannerHeight && ads && ads->isCanShowBanner() && ads->isBannerShowed())
        ads->HideBannerView();
}

void LifeStoreAlert::OnShowBanner(bool) { HideBanner(); }

// --- Opening ---

void LifeStoreAlert::OnCreate() { EventMgr::RuvEvent("UI_funnel", "LifeStore", "LifeStore_UI_Open"); }

void LifeStoreAlert::OnEnable() {
    // This must come before the count below, which reads the list of free lives it may change.
    TeamHelper::AddFreeLives();
    UpdateBgAndTitle();
    // The count is kept for GetFreeLives, so a press takes no more than was held when the window
    // opened, even if the list grows meanwhile.
    heldFreeLives = int(PlayerData::GetTeamData().FreeLives.size());
    const bool inLevel = GameMgr::isInLevelScene;
    // In a level the button hands the lives over directly, so the number is capped at a full set:
    // with 8 held and a maximum of 5 it shows 5. At home it leads to another window and shows all
    // 8.
    const int shown = inLevel ? std::min(heldFreeLives, GameMgr::LifeMaxCount()) : heldFreeLives;
    const std::string caption = LanguageMgr::GetText(inLevel ? "2004585" : "2004569");
    freeBtn->node->SetActive(shown >= 1);
    freeBtn_Grey->node->SetActive(shown < 1);
    if (shown < 1) {
        if (freeBtn_Grey->labelText1) freeBtn_Grey->labelText1->SetTextLocalizeStr(caption);
    } else {
        if (freeBtn->labelText1) freeBtn->labelText1->SetTextLocalizeStr(caption);
        if (freeBtn->labelText2) freeBtn->labelText2->SetTextStr(NumberU::GetHumenReadStr(shown));
    }
    // The price that a refill charges.
    if (coinBtn->labelText2) coinBtn->labelText2->SetTextStr(NumberU::GetHumenReadStr(RefillPrice()));
    if (coinBtn_Grey->labelText2) coinBtn_Grey->labelText2->SetTextStr(NumberU::GetHumenReadStr(RefillPrice()));
    const AdsVo* advert = ADMgr::oneLifeAdVo();
    // The fallback is used when the advert has no table row or there is no advert manager. It must
    // be set before checkAdsCountdownUpdated, which measures the stored end time against it.
    adRecoverCd = advert && ADMgr::Instance() ? advert->CoolDown : QVConst::kLifeAdRecoverCountDownTime;
    checkAdsCountdownUpdated();
    UpdateState();
    countDownTimeLife();
    // The clock is started after the check above, which may have cleared the end time or rewritten
    // it.
    if (PlayerData::LifeAdRecoverCD() > TimeU::Now()) adBtn_Grey->SetTimeCountdown(PlayerData::LifeAdRecoverCD());
    // OnDisable removes this same pair of object and method, so that a hidden window is no longer
    // called when an advert loads.
    if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->AddVidioAdLoadDele({this, &LifeStoreAlert::UpdateADBtn});
}

void LifeStoreAlert::OnDisable() {
    if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->RemoveVidioAdLoadDele({this, &LifeStoreAlert::UpdateADBtn});
}

void LifeStoreAlert::OnDestroy() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    // Undoes what OnStart and HideBanner did, under the same condition on the filled pages: the
    // callback goes first, since showing the banner again could otherwise call back into this
    // window and hide it.
    if (bannerCount > 0 && ads && ads->isCanShowBanner()) {
        ads->RemoveBannerShowCallback({this, &LifeStoreAlert::OnShowBanner});
        ads->ShowBannerView();
    }
    BaseAlert::OnDestroy();
}

// One price covers any number of missing lives. The button's label and BuyFull both read it here,
// so the price shown and the price charged come from the same source.
int LifeStoreAlert::RefillPrice() { return ParameterCFG::Int("LifePurchaseCost"); }

void LifeStoreAlert::UpdateBgAndTitle() {
    if (!GameMgr::isInLevelScene || !ILevelLogic::Instance()) return;
    const std::shared_ptr<LevelConfig> level = ILevelLogic::Instance()->levelConfig;
    if (!level) return;
    const LevelDifficultyType d = level->levelDifficultyType;
    // Coin levels keep the window's default look, and so do normal ones unless IsInLevelPass is
    // set; the other difficulties get their own background and title.
    if (d == LevelDifficultyType::Coin || (d == LevelDifficultyType::Normal && !GameMgr::IsInLevelPass)) return;
    UpdateAlertBg(DifficultyUIU::GetBGName(d));
    UpdateAlertTitle(DifficultyUIU::GetTitleName_1Line(d), LanguageMgr::GetText("2004584"));
}

// --- The count and the countdown ---

void LifeStoreAlert::ShowLifeIcon(std::string_view name) {
    // The old path is released before it is overwritten, as nothing else here remembers it.
    if (!lifeIconPath.empty()) ResU::UnloadAsset(lifeIconPath);
    lifeIconPath = ResU::LoadSpriteFromAtlas(lifeIcon, "Common_Icon", name);
}

void LifeStoreAlert::SetGrey(Ref<ButtonEx> shown, Ref<ButtonEx> grey, bool isGrey) {
    shown->node->SetActive(!isGrey);
    shown->SetInteractable(!isGrey);
    grey->node->SetActive(isGrey);
    // The grey twin never takes presses, whichever of the two is visible.
    grey->SetInteractable(false);
}

void LifeStoreAlert::UpdateState() {
    // Unlimited lives take precedence over the count, so a player with few lives still sees the
    // endless icon and cannot buy a refill.
    if (HasUnlimitedLives()) {
        if (curState == kStateEndless) return;
        curState = kStateEndless;
        ShowLifeIcon("Icon_LifeEndless");
        lifeCountText->node->SetActive(false);
        lifeFullText->node->SetActive(false);
        nextFillTimeTxt->node->Parent()->SetActive(true);
        nextFillDescText->node->SetActive(true);
        nextFillDescText->SetTextId("2003010");
        SetGrey(coinBtn, coinBtn_Grey, true);
        ShowBtn(0);
        return;
    }
    // The count follows the lives at every call; the rest is drawn only when the state changes.
    const int lives = PlayerData::LifeCount();
    lifeCountText->SetTextStr(NumberU::GetHumenReadStr(lives));
    const int state = lives < GameMgr::LifeMaxCount() ? kStateShort : kStateFull;
    if (curState == state) return;
    // The new state is recorded before the drawing, so a call that comes back here while it runs
    // finds nothing left to do.
    curState = state;
    if (state == kStateShort) {
        lifeFullText->node->SetActive(false);
        nextFillTimeTxt->node->Parent()->SetActive(true);
        nextFillDescText->node->SetActive(true);
        SetGrey(coinBtn, coinBtn_Grey, false);
        // With lives missing the advert button depends on several conditions, so the choice is
        // left to UpdateADBtn; the other two states simply force the grey one.
        UpdateADBtn();
    } else {
        lifeFullText->node->SetActive(true);
        nextFillTimeTxt->node->Parent()->SetActive(false);
        nextFillDescText->node->SetActive(false);
        SetGrey(coinBtn, coinBtn_Grey, true);
        ShowBtn(0);
        // Full lives have nothing to recover, so the start of the recovery is cleared.
        PlayerData::SetLifeRecoverStartTime(0);
    }
    // Both limited states end here, because leaving the endless state has to bring back the normal
    // icon and the count that it hid.
    ShowLifeIcon("Icon_Life");
    lifeCountText->node->SetActive(true);
}

void LifeStoreAlert::OnUpdate() {
    countDownTimeLife();
    checkAdsCountdownUpdated();
}

void LifeStoreAlert::countDownTimeLife() {
    if (HasUnlimitedLives()) {
        nextFillTimeTxt->showTimeType = ShowTimeStyle::Style3;
        // The end time is only pushed forward, so calling this at every frame does not reset a
        // clock that is already right, while an extension is picked up.
        if (nextFillTimeTxt->EndTime() < PlayerData::LifeEndlessEndTime())
            nextFillTimeTxt->SetEndTime(PlayerData::LifeEndlessEndTime());
        // Already drawn, so the frame ends here. On the first frame of unlimited lives the code
        // falls through to UpdateState.
        if (curState == kStateEndless) return;
    } else if (PlayerData::LifeCount() < GameMgr::LifeMaxCount() &&
               TimeU::Now() < PlayerData::GetNexLifeRecoverTime()) {
        nextFillTimeTxt->showTimeType = ShowTimeStyle::Style1;
        if (nextFillTimeTxt->EndTime() < PlayerData::GetNexLifeRecoverTime())
            nextFillTimeTxt->SetEndTime(PlayerData::GetNexLifeRecoverTime());
        // While lives are short and the next one is still due, refreshing the number is enough.
        // When the due time passes or the lives fill up, neither branch returns and UpdateState
        // works out the state anew.
        if (curState == kStateShort) {
            lifeCountText->SetTextStr(NumberU::GetHumenReadStr(PlayerData::LifeCount()));
            return;
        }
    }
    UpdateState();
}

void LifeStoreAlert::checkAdsCountdownUpdated() {
    int64_t until = PlayerData::LifeAdRecoverCD();
    // Zero means that no cooldown is running, which makes the check cheap in most frames.
    if (until < 1) return;
    // The end time may be corrected against the cooldown's length. It is written back when it has
    // changed, and the local copy follows so that the test below uses the new value.
    if (const int64_t end = ADMgr::RestEnd(until, adRecoverCd); end != until)
        PlayerData::SetLifeAdRecoverCD(until = end);
    if (until - TimeU::Now() >= 1) return;
    // Cleared before UpdateADBtn, which offers the advert only when this is below 1. It also makes
    // the next frame return at the top, so the steps here run once per cooldown.
    PlayerData::SetLifeAdRecoverCD(0);
    // The caption takes its place back from the clock, for a grey button that stays while no advert is at hand.
    adBtn_Grey->SetActive_TextTime(false);
    adBtn_Grey->SetActive_Text1(true);
    UpdateADBtn();
    UpdateState();
}

void LifeStoreAlert::UpdateADBtn() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    const AdsVo* advert = ADMgr::oneLifeAdVo();
    // The advert is offered when the cooldown is over, a video is loaded, the table has a row, the
    // day's count is below its cap and the player has reached its level. With a cap of 3, the
    // offer ends after the third advert.
    if (PlayerData::LifeAdRecoverCD() < 1 && ads && ads->IsRewardAdLoaded() && advert &&
        PlayerData::LifeAdDailyTimes() < advert->Caps && PlayerData::MaxUnlockLevelId() >= advert->ShowLevel) {
        ShowBtn(1);
        EventMgr::RuvEvent("Ads", "K1", "Ads_Life");
        EventMgr::RuvEvent("Ads_RV_Show");
        constexpr int kFirstShowBit = 0x80;
        // The bit in the saved mask makes the first showing count once per player. It is set even
        // when the version test fails: a mask of 0x100 becomes 0x180 either way.
        if (!(PlayerData::FuncMask() & kFirstShowBit)) {
            PlayerData::SetFuncMask(PlayerData::FuncMask() | kFirstShowBit);
            if (GameMgr::CheckVersions(PlayerData::FirstLoginVersion(), "2.18.0"))
                EventMgr::RuvEvent("Ads_RV_New", "Ads_Life", Format("Show_{0}", PlayerData::MaxUnlockLevelId()));
        }
        return;
    }
    ShowBtn(0);
}

void LifeStoreAlert::ShowBtn(int state) {
    // The second variant of the button is hidden in both states, and it is not part of every
    // window.
    if (adBtn_B) adBtn_B->node->SetActive(false);
    if (state == 1) {
        adBtn_Grey->node->SetActive(false);
        adBtn->node->SetActive(true);
        adBtn->SetInteractable(true);
    } else if (state == 0) {
        adBtn->node->SetActive(false);
        adBtn->SetInteractable(false);
        adBtn_Grey->node->SetActive(true);
        adBtn_Grey->SetInteractable(false);
        const Ref<ADMgr> ads = ADMgr::Instance();
        // The caption changes only if no video is loaded. When the cooldown or the daily cap is
        // the reason for the grey button, its text is left alone.
        if ((!ads || !ads->IsRewardAdLoaded()) && adBtn_Grey->labelText1) adBtn_Grey->labelText1->SetTextId("2003008");
    }
}

void LifeStoreAlert::SetAdBLoading(bool isAdLoaded) {
    if (adIcon_Ready) adIcon_Ready->SetActive(isAdLoaded);
    if (adIcon_Loading) adIcon_Loading->SetActive(!isAdLoaded);
}

// --- The buttons ---

std::string LifeStoreAlert::Where(std::string_view inLevel, std::string_view preLevel, std::string_view home) const {
    // Without the flag the place is reported as home, even when the level scene is running.
    if (!isFormGameStart) return std::string(home);
    return std::string(GameMgr::isInLevelScene ? inLevel : preLevel);
}

void LifeStoreAlert::GetFreeLives() {
    // A second press while the window is closing must not take the lives twice.
    if (IsClosed()) return;
    if (!GameMgr::isInLevelScene) {
        // This window closes first and leaves its dark background standing, which the next window
        // adopts, so the screen does not flicker between them.
        OnCloseBtn_KeepBlackBg();
        UIMgr::Instance()->ShowAlert("Prefabs/UI/CommonUI/Team/FreeLifeAlert",
                                     {.openAnimation = 1, .showBlackBgType = kAdoptedMask});
        return;
    }
    if (PlayerData::LifeCount() < GameMgr::LifeMaxCount() && !HasUnlimitedLives()) {
        PlayerTeamData& team = PlayerData::GetTeamData();
        // The smallest of three limits: what was held at opening, a full set, and what the list
        // still holds. With 7, 5 and 6 it takes 5. The last limit keeps the erase below within the
        // list.
        const int take = std::min({heldFreeLives, GameMgr::LifeMaxCount(), int(team.FreeLives.size())});
        PlayerData::SetLifeCount(PlayerData::LifeCount() + take);
        team.FreeLives.erase(team.FreeLives.begin(), team.FreeLives.begin() + take);
        team.SaveData();
        // Sent after the list is shortened and saved, so listeners read the new count.
        ObserverMgr::notifyObserver("Team_FreeLives_Change");
    } else {
        UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2003009"), 0, 250, 0);
    }
    OnCloseBtn();
}

void LifeStoreAlert::GetNoFreeLives() { UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2004586"), 0, 250, 0); }

void LifeStoreAlert::BuyFull() {
    if (IsClosed()) return;
    const int lives = PlayerData::LifeCount();
    // The lives may have recovered while the window was open; then nothing is charged.
    if (lives >= GameMgr::LifeMaxCount() || HasUnlimitedLives()) return;
    const int price = RefillPrice();
    if (PlayerData::GoldCoin() < price) {
        // Until the coin shop is in the game, the player hears that it is coming.
        if (!ResU::Exists(Format("Assets/Res/{0}", CoinStoreAlert::kKey)))
            return UIMgr::Instance()->ShowTip(LanguageMgr::GetText("1002901"));
        // The coin shop needs its own preloading, like this window. It opens before this one
        // closes, and the purchase is not resumed afterwards.
        const ResQueuePtr queue = ResQueueU::GetQueue();
        CoinStoreAlert::PreLoad(*queue);
        UIMgr::Instance()->ShowAlert<CoinStoreAlert>(CoinStoreAlert::kKey,
                                                     Unowned([](Ref<CoinStoreAlert> shop) { shop->SetCoinLink(true); }),
                                                     {.openAnimation = 0, .showBlackBgType = kOwnMask, .queue = queue});
        OnCloseBtn();
        return;
    }
    // The coins and the lives change in one frame, and so are saved together.
    PlayerData::SetGoldCoin(PlayerData::GoldCoin() - price);
    // Taken from the count read at the start, before AddLife changes it: with 2 lives of 5, 3 are
    // added.
    const int missing = GameMgr::LifeMaxCount() - lives;
    PlayerData::AddLife(missing);
    if (GameMgr::isInLevelScene) {
        ObserverMgr::notifyObserver("MainSceneUI_FlyToLifeBar");
    } else {
        // At home the check for windows that open by themselves waits until the reward has landed,
        // so that none covers the flight.
        RewardU::FlyReward({.itemId = ItemId::Life, .rewardCount = missing},
                           Unowned([] { ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert"); }));
    }
    PlayerData::SetLifeRecoverStartTime(TimeU::Now());
    ObserverMgr::notifyObserver("Item_Change");
    UpdateState();
    EventMgr::RuvEvent("Coin_Spend1", "K1", "Life");
    EventMgr::RuvEvent("Life_Lack", "K3", Where("Buy_Inlevel", "Buy_Prelevel", "Buy_UI"));
    OnCloseBtn();
}

void LifeStoreAlert::AdsAddLife() {
    if (IsClosed()) return;
    // Reported before the advert is checked, so presses that find no video are counted too.
    EventMgr::RuvEvent("Life_Lack", "K4", Where("Ads_Inlevel", "Ads_Prelevel", "Ads_UI"));
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (!ads || !ads->IsRewardAdLoaded()) return;
    EventMgr::RuvEvent("Ads", "K2", "Ads_Life");
    constexpr int kFirstClickBit = 0x100;
    if (!(PlayerData::FuncMask() & kFirstClickBit)) {
        PlayerData::SetFuncMask(PlayerData::FuncMask() | kFirstClickBit);
        if (GameMgr::CheckVersions(PlayerData::FirstLoginVersion(), "2.18.0"))
            EventMgr::RuvEvent("Ads_RV_New", "Ads_Life", Format("Click_{0}", PlayerData::MaxUnlockLevelId()));
    }
    AudioMgr::FadeOutMusic(0);
    if (ads->CanShowVideoAd()) AudioMgr::StopAllSound();
    // The window is gone by the time the advert ends.
    const int cooldown = adRecoverCd;
    // The cooldown is copied and this is not captured, so the callback can run after the window is
    // destroyed. An advert that did not succeed brings the music back and changes nothing else.
    const auto ended = [cooldown](bool isSuccess) {
        AudioMgr::FadeInMusic(0);
        if (!isSuccess) return;
        EventMgr::RuvEvent("Ads", "K3", "Ads_Life");
        // The daily count and the cooldown are charged for a finished advert before the lives are
        // checked, so they apply even if the lives filled up during the video and no reward
        // follows.
        PlayerData::SetLifeAdDailyTimes(PlayerData::LifeAdDailyTimes() + 1);
        PlayerData::SetLifeAdRecoverCD(TimeU::Now() + cooldown);
        const AdsVo* advert = ADMgr::oneLifeAdVo();
        if (PlayerData::LifeCount() >= GameMgr::LifeMaxCount() || !advert || !ADMgr::Instance()) return;
        RewardConfigSet rewards = RewardConfigSet::ParseStr(advert->Rewards);
        // A single reward is granted as it stands. With two or more in the table row, one is drawn
        // at random and only that one is granted.
        if (rewards.Count() < 2) {
            RewardU::PickReward(rewards);
            for (const RewardConfig& reward : rewards.rewardConfigList)
                RewardU::FlyReward(reward, Unowned([] {
                                       PlayerData::SaveCoinAndItem();
                                       ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
                                   }));
            return;
        }
        if (const RewardConfig* picked = rewards.RandomRewardConfig()) {
            // The reward is granted before its flight starts; the save waits for the flight to
            // end.
            RewardU::PickReward(picked->itemId, picked->rewardCount, picked->rewardTime);
            RewardU::FlyReward(*picked, Unowned([] { PlayerData::SaveCoinAndItem(); }));
        }
    };
    // If the advert does not start, the music faded out above is brought back here.
    if (!ads->ShowVideoAd(Unowned(ended), -1)) AudioMgr::FadeInMusic(0);
    PrefsU::SetLong("AdsCountdown", WallClock::NowMs() / TimeU::kMsPerSecond);
    OnCloseBtn();
}

void LifeStoreAlert::AdsAddLife_B() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    // With a video at hand this acts like the plain button. Otherwise it waits for one to load,
    // and WaitLoadRV carries on if that succeeds.
    if (ads && ads->IsRewardAdLoaded()) return AdsAddLife();
    if (ads) ads->WaitLoadVideoAdWithLoading({this, &LifeStoreAlert::WaitLoadRV});
}

void LifeStoreAlert::WaitLoadRV(bool success, int) {
    if (success) AdsAddLife();
}

void LifeStoreAlert::OnCloseClick() {
    if (IsClosed()) return;
    OnCloseBtn();
    // The player's own close lets the home scene go on to its next window. The purchase paths send
    // this message themselves, once their rewards have landed.
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}

// --- The life gift ---

void LifeGiftBanner::Init() {
    _iapProduct = IapMgr::GetProductByName(kProductName);
    // Without the product there is nothing to sell: the button is hidden and the labels are left
    // as they are.
    if (_buyBtn) _buyBtn->node->SetActive(bool(_iapProduct));
    if (!_iapProduct) return;
    const IapProductConfig& config = _iapProduct->productConfig;
    if (_discountText) _discountText->SetTextLocalizeStr(UnitTexts::Say(UnitTexts::kPercentOff, {config.bannerNum}));
    if (_priceTxt) _priceTxt->SetTextStr(_iapProduct->GetLocalPriceStr());
    if (const RewardConfig* coins = config.GetCoinRewardConfig(); coins && _coinTxt)
        _coinTxt->SetTextStr(NumberU::GetHumenReadStr(coins->rewardCount));
    if (!config.rewardConfigSet2.rewardConfigList.empty()) {
        // The banner has room for one booster, so only the first of the second set is pictured.
        const RewardConfig& booster = config.rewardConfigSet2.rewardConfigList.front();
        if (_numTxt) _numTxt->SetTextStr(NumberU::FormatCounts("x{0}", booster.rewardCount));
        if (const Ref<Image> icon = _boosterIcon) {
            ResU::LoadItemIdSprite(booster.itemId, booster.rewardCount, int(booster.rewardTime),
                                   {icon.Get(), [icon](const std::string&, Sprite sprite) {
                                        // The sprite may arrive late, so both the icon and the
                                        // sprite are tested before use.
                                        if (icon && sprite) icon->SetSprite(sprite);
                                    }});
        }
    }
    EventMgr::RuvEvent("Banner_Life", "Banner_Show", _iapProduct->productName);
}

void LifeGiftBanner::OnEnable() {
    // Both messages must be heard: the first carries the filled lives, the second starts the
    // display. OnDisable removes the same two pairs.
    ObserverMgr::addObserver("CoinStore_PaySuccess_Rewards", {this, &LifeGiftBanner::OnPaySuccessRewards});
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &LifeGiftBanner::OnBuySuccess});
}

void LifeGiftBanner::OnDisable() {
    ObserverMgr::RemoveObserver("CoinStore_PaySuccess_Rewards", {this, &LifeGiftBanner::OnPaySuccessRewards});
    ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &LifeGiftBanner::OnBuySuccess});
}

void LifeGiftBanner::OnClickBuyBtn() {
    if (!_iapProduct) return;
    IapMgr::PurchaseProduct(_iapProduct);
    EventMgr::RuvEvent("Banner_Life", "Banner_Click", _iapProduct->productName);
}

void LifeGiftBanner::OnPaySuccessRewards(IapProduct* product, std::optional<int> filledLives) {
    // Other products are ignored. A message without a count stores 0, which adds no lives to the
    // flight.
    if (product && product->productName == kProductName) _filledLives = filledLives.value_or(0);
}

// The shop has granted the pack; the banner shows it landing: in a level the lives shop makes way, at home every
// reward flies to its counter.
void LifeGiftBanner::OnBuySuccess(IapProduct* product) {
    if (!product || product->productName != kProductName) return;
    // Read and reset in one step, before the return for levels, so that a count from one purchase
    // cannot be added to a later one.
    const int filled = std::exchange(_filledLives, 0);
    EventMgr::RuvEvent("Banner_Life", "Banner_Purchase", product->productName);
    if (GameMgr::isInLevelScene) return UIMgr::Instance()->CloseAlert(LifeStoreAlert::kKey);
    const IapProductConfig& config = product->productConfig;
    RewardFlyConfigSet flights;
    flights.Add(config.rewardConfigSet1);
    flights.Add(config.rewardConfigSet2);
    flights.Merge(config.rewardConfigSet3);
    flights.Add(config.rewardConfigSet4);
    // Lives filled by the purchase are not in the configured sets, so they are added in the same
    // text form: 3 lives give 1_3.
    if (filled > 0) flights.Add(RewardConfigSet::ParseStr(Format("1_{0}", filled)));
    // The flights are gathered before this, since closing everything takes the lives shop and this
    // banner with it. For the same reason the callback below captures nothing.
    UIMgr::Instance()->CloseAllAlert();
    RewardU::FlyReward(flights, Unowned([] {
                           // The local save comes before the upload, and the listeners are told
                           // last, when both have been started.
                           PlayerData::SaveCoinAndItem();
                           DataMgr::SaveData_ToServer();
                           ObserverMgr::notifyObserver("Iap_PurchaseRewardFlyEnd");
                           ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
                       }),
                       SingleRewardType::Normal);
}
