#include "game/shop/IapMgr.h"

#include "engine/core/Format.h"
#include "engine/core/Jobs.h"
#include "engine/storage/Prefs.h"
#include "game/config/ConfigMgr.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/AnswerRoute.h"
#include "game/core/EventMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/events/coin_challenge/CoinChallengeSale.h"
#include "game/events/gifts/EndedRunSales.h"
#include "game/events/merge/offers/EndlessChain.h"
#include "game/events/merge/offers/EndlessGiftAlert.h"
#include "game/events/merge/offers/GiftPack.h"
#include "game/events/merge/offers/VerticalChain.h"
#include "game/events/merge/offers/VerticalGiftAlert.h"
#include "game/events/piggy_bank/PiggyBankSale.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/shop/MailAlert.h"
#include "game/shop/PayResultAlert.h"
#include "game/ui/windows/UIMgr.h"
#include "services/Services.h"
#include "services/core/ServiceLink.h"
#include "services/store/Store.h"

#include <charconv>
#include <cmath>
#include <map>
#include <memory>

namespace {

std::map<std::string, std::unique_ptr<IapProduct>, std::less<>> iapProductDic;
std::map<std::string, IapProduct*, std::less<>> iapProductIdDic;
bool isPurchasing = false;
std::string purchasingName; // the product on the open sheet
SaleFor saleInGrant;        // what the sale whose grant runs now was made for
bool freePartGiven = false; // a banner gave the free part of the sale whose grant runs now

// ---- The sales granted that the store has not heard of yet

// Their numbers, saved in the frame of the grant: a kill before the store is told leaves them to the next start,
// which finishes them, where the store would give the payment back for a grant the player kept. The store's sales
// are the device's, so the note stays out of the cloud's copy.
constexpr std::string_view kGrantedKey = "StoreSalesGranted";

std::vector<std::string> GrantedSales() { return PrefsU::GetList(kGrantedKey); }
void SetGrantedSales(const std::vector<std::string>& sales) { PrefsU::SetList(kGrantedKey, sales); }

// The sales granted in this launch whose finish waits for the save: the next start's settling leaves them alone.
std::vector<std::string>& GrantedInThisLaunch() {
    static std::vector<std::string> sales;
    return sales;
}

bool Holds(const std::vector<std::string>& sales, const std::string& id) {
    return std::ranges::find(sales, id) != sales.end();
}

void NoteGranted(const StoreSale& sale) {
    std::vector<std::string> granted = GrantedSales();
    granted.push_back(sale.id);
    SetGrantedSales(granted);
    GrantedInThisLaunch().push_back(sale.id);
}

// The store is told once that a granted sale is done, and the note goes.
void FinishGranted(const std::shared_ptr<Store>& store, const StoreSale& sale) {
    std::vector<std::string> granted = GrantedSales();
    std::erase(GrantedInThisLaunch(), sale.id);
    if (std::erase(granted, sale.id) == 0) return;
    store->Finish(sale);
    SetGrantedSales(granted);
}

// What an earlier launch left unsettled: a sale it granted (the save holds the grant and its note) is finished, one
// it never granted (a kill before the grant was saved) is given back, so the player pays for nothing they lack. The
// notes of sales settled since are let go.
void SettleWhatWasLeft(const std::shared_ptr<Store>& store) {
    std::vector<std::string> granted = GrantedSales();
    // Given back once the save holds its message: a restart of the game meanwhile finds them still open.
    static std::vector<std::string> givingBack;
    for (const StoreSale& sale : store->Unsettled()) {
        if (Holds(givingBack, sale.id)) continue;
        if (Holds(granted, sale.id)) {
            DebugEx::LogErrorFormat("IapMgr: {0} was granted before the game stopped, and is finished now", sale.id);
            store->Finish(sale);
        } else {
            DebugEx::LogErrorFormat("IapMgr: {0} was never granted, and is given back", sale.id);
            // The player paid and has nothing: they hear so, once home. The store returns the payment once the save
            // holds that message, so that a kill meanwhile leaves the sale to the next start, which tells it then.
            UIMgr::OweMessage("2003241", "2003246");
            givingBack.push_back(sale.id);
            Prefs::AfterCommit([store, sale] { MainThread::Post(Unowned([store, sale] { store->GiveBack(sale); })); });
        }
    }
    std::erase_if(granted, [](const std::string& id) { return !Holds(GrantedInThisLaunch(), id); });
    SetGrantedSales(granted);
}

// A store that could not be reached is asked again a while later, for the latest list of products only: until it
// answers, the prices show in dollars and what an earlier launch left unsettled waits, its payment held.
constexpr float kStoreRetrySeconds = 30;
int connects = 0;

void ConnectStore(const std::shared_ptr<Store>& store, std::vector<StoreProduct> catalogue, int connect) {
    store->Connect(catalogue, Unowned([store, catalogue, connect](const Status& connected) {
                       if (connected.Ok()) return SettleWhatWasLeft(store);
                       ServiceLink::After(kStoreRetrySeconds, Unowned([store, catalogue, connect] {
                                              if (connect == connects && !store->IsReady())
                                                  ConnectStore(store, catalogue, connect);
                                          }));
                   }));
}

// ---- Reading a price text, one code point at a time

struct CodePoint {
    char32_t value;
    size_t offset; // in bytes
};

std::vector<CodePoint> Decode(std::string_view text) {
    std::vector<CodePoint> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 1;
        char32_t value = length == 1 ? lead : lead & (0x7f >> length);
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            value = value << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        points.push_back({value, i});
        i += length;
    }
    return points;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000;
}

void ReportSale(const IapProduct& product) {
    const bool inLevel = GameMgr::isInLevelScene;
    switch (product.productType) {
    case IapProductType::BattlePass:
        if (!PlayerData::isRecharge()) EventMgr::RuvEvent("BattlePass", "K2", "SuccessFirst");
        break;
    case IapProductType::CardGift: {
        const size_t cut = product.productName.find('_');
        if (cut != std::string::npos) {
            const std::string_view rest = std::string_view(product.productName).substr(cut + 1);
            EventMgr::RuvEvent("CardPackBuySuccess", rest.substr(0, rest.find('_')), "");
        }
        break;
    }
    case IapProductType::Coin: EventMgr::RuvEvent(inLevel ? "ShopFailCoinSuc" : "ShopHomeCoinSuc"); break;
    case IapProductType::SpecialOffer: EventMgr::RuvEvent(inLevel ? "ShopFailBundleSuc" : "ShopHomeBundleSuc"); break;
    case IapProductType::Deal: EventMgr::RuvEvent("DealSuc"); break;
    default: break;
    }
}

}

// ---- Prices

std::string IapProduct::GetPriceUSDStr() const { return Format("$ {0}", GetPriceUSD()); }

std::string IapProduct::GetLocalPriceStr() {
    if (localPriceStr.empty()) localPriceStr = IapMgr::GetProductPrice(productId);
    return localPriceStr.empty() ? GetPriceUSDStr() : localPriceStr;
}

std::string IapProduct::BuildOriginPriceStr(std::string_view salePriceStr, int offPercent, bool optimizeDisplay) {
    const std::string unchanged(salePriceStr);
    if (offPercent < 1 || offPercent > 99 || salePriceStr.empty()) return unchanged;
    const std::vector<CodePoint> points = Decode(salePriceStr);
    const auto first = std::ranges::find_if(points, [](const CodePoint& p) { return IsDigit(p.value); });
    if (first == points.end()) return unchanged;
    const size_t begin = size_t(first - points.begin());
    size_t end = begin;
    while (end < points.size()) {
        const char32_t c = points[end].value;
        const bool nextIsDigit = end + 1 < points.size() && IsDigit(points[end + 1].value);
        if (IsDigit(c) || c == '.' || c == ',' || ((IsWhiteSpace(c) || c == '\'' || c == U'\u2019') && nextIsDigit))
            ++end;
        else
            break;
    }

    std::optional<size_t> separator;
    bool hasComma = false, hasPoint = false;
    for (size_t i = begin; i < end; ++i) {
        if (points[i].value == ',') hasComma = true;
        if (points[i].value == '.') hasPoint = true;
        if (points[i].value == ',' || points[i].value == '.') separator = i;
    }
    if (separator && end - *separator - 1 == 3 && !(hasComma && hasPoint)) separator.reset();

    std::string plain;
    for (size_t i = begin; i < end; ++i) {
        if (separator && i == *separator)
            plain += '.';
        else if (IsDigit(points[i].value))
            plain += char(points[i].value);
    }
    double sale = 0;
    const auto [rest, error] = std::from_chars(plain.data(), plain.data() + plain.size(), sale);
    if (error != std::errc() || rest != plain.data() + plain.size()) return unchanged;

    const int decimals = separator ? int(end - *separator - 1) : 0;
    const double scale = std::pow(10.0, decimals);
    double full = sale * 100 / (100 - offPercent);
    // Halves away from zero, without tripping over the binary form of numbers such as 6.2375.
    full = std::round(full * scale + 1e-7) / scale;
    if (decimals == 2 && optimizeDisplay) full = std::floor(full) + 0.99;
    std::string written = FormatNumber(full, "F" + std::to_string(decimals));
    if (separator && points[*separator].value == ',') std::ranges::replace(written, '.', ',');

    const size_t numberStart = points[begin].offset;
    const size_t numberEnd = end < points.size() ? points[end].offset : salePriceStr.size();
    return std::string(salePriceStr.substr(0, numberStart)) + written + std::string(salePriceStr.substr(numberEnd));
}

// ---- The purchase manager

namespace IapMgr {

void InitCfg() {
    iapProductDic.clear();
    iapProductIdDic.clear();
    std::vector<StoreProduct> catalogue;
    for (const auto& [name, config] : ConfigMgr::Instance()->iapConfig.iapProductConfigDic) {
        auto product = std::make_unique<IapProduct>();
        product->productConfig = config;
        product->productName = config.productName;
        product->productId = config.productId;
        product->productType = config.productType;
        product->priceUSD = config.priceUSD;
        product->isRemoveAds = config.isRemoveAds;
        product->isDiscount = config.isDiscount;
        if (iapProductIdDic.contains(product->productId))
            DebugEx::LogError(Format("IapProductCFG: the store id {0} is used twice", product->productId));
        else
            iapProductIdDic[product->productId] = product.get();
        // The table's price as written, not as a float holds it.
        catalogue.push_back({product->productId, std::stod(FormatNumber(product->priceUSD))});
        iapProductDic[name] = std::move(product);
    }
    if (const std::shared_ptr<Store>& store = Services::Get().store)
        ConnectStore(store, std::move(catalogue), ++connects);
}

IapProduct* GetProductByName(std::string_view productName) {
    const auto found = iapProductDic.find(productName);
    return found != iapProductDic.end() ? found->second.get() : nullptr;
}

IapProduct* GetProductById(std::string_view productId) {
    for (const auto& [name, product] : iapProductDic) {
        if (product->productId == productId) return product.get();
    }
    return nullptr;
}

std::string GetProductPrice(std::string_view productId) {
    const auto& store = Services::Get().store;
    if (!store || !store->IsReady()) return {};
    const std::optional<StoreProduct> known = store->Find(productId);
    if (!known || known->price <= 0.01) return {};
    return known->currency == "USD" ? Format("$ {0}", known->price) : Format("{0} {1}", known->price, known->currency);
}

namespace {

constexpr std::string_view kLifeStoreKey = "Prefabs/UI/CommonUI/LifeStore/LifeStoreAlert";
constexpr std::string_view kOutOfStepKey = "Prefabs/UI/LevelScene/OutOfStep/OutOfStepAlert";

bool IsFamily(const std::string& name, std::string_view family) {
    return name == family || (name.starts_with(family) && name.size() == family.size() + 1);
}

bool AnyOpen(std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys)
        if (UIMgr::Instance()->GetAlert(key)) return true;
    return false;
}

Callback<> MailFollowUp(const std::string& productName, std::string text, RewardConfigSet rewards) {
    return Unowned([productName, text = std::move(text), rewards = std::move(rewards)] {
        UIMgr::Instance()->ShowAlert<MailAlert>(MailAlert::kKey, Unowned([=](Ref<MailAlert> mail) {
                                                    if (mail)
                                                        mail->SetRechargeReissueData(productName, text, rewards, true,
                                                                                     {});
                                                }),
                                                {.openAnimation = 1, .showBlackBgType = kNoMask});
    });
}

// The gift offers whose packs count as bought on the run they were sold in, with the run on offer now: the newbie
// gift, the weekend tier, the new-year and monthly tiers, the three-row gift's bundle and the pass's ticket. No value
// for any other pack.
std::optional<ActivityType> GiftOfferOf(const IapProduct& product) {
    switch (product.productType) {
    case IapProductType::Benefit: return ActivityMgr::newbieType;
    case IapProductType::EventPack: return ActivityMgr::weekendType;
    case IapProductType::NewYearGift: return ActivityMgr::newYearType;
    case IapProductType::BattlePass: return ActivityType::BattlePass;
    default: break;
    }
    if (product.productName.starts_with("Gift_")) return ActivityMgr::monthlyGiftType;
    if (product.productName == "Deal_4") return ActivityType::ThreeRowGift;
    return std::nullopt;
}

// Whether the event that a pack belongs to can still take its sale: the bank still holds what was sold, the chain still
// waits on the cell that was sold, the board it was sold for has not closed. The packs of no event always can.
bool EventTakes(const IapProduct& product, const SaleFor& sale) {
    const std::string& name = product.productName;
    if (IsFamily(name, "Piggy_Bank")) return PiggyBankSale::Takes(sale);
    if (IsFamily(name, "Coin_Challenge")) return CoinChallengeSale::Takes(sale);
    if (name.starts_with("EndLessMerge_")) return EndlessChain::TakesSale(name, sale);
    if (name.starts_with("EndlessThree_")) return VerticalChain::TakesSale(name, sale);
    // The pass's ticket is its season's: once the pass has opened another season, nothing is left that it unlocks.
    if (product.productType == IapProductType::BattlePass)
        return !sale.run || sale.event != ActivityType::BattlePass ||
               PlayerData::GetActivityData().GetActivityInfo(ActivityType::BattlePass).OpenTimes == *sale.run;
    // A gift offer's pack holds the same whatever its run: answered once that run has ended, it is the player's and
    // counts on no run.
    if (GiftOfferOf(product)) return true;
    // Whatever else was sold for an event (a merge board's pack, its boxes, its pass) goes into that event's run: once
    // it has closed, or opened again as another run, there is nothing left to put it in.
    if (sale.event != ActivityType::None) return SaleRunGoesOn(sale);
    return true;
}

// The event packs whose contents their events grant, in the store's order after its own grant. Returns what the
// success window runs when it closes: a mail that lists the grant when no window of the offer is there to show it.
Callback<> GrantEventPack(IapProduct& product, const SaleFor& sale) {
    const std::string& name = product.productName;
    if (IsFamily(name, "Coin_Challenge") && CoinChallengeSale::Late(sale)) {
        // The challenge closed while the sheet was up: the tiers it had reached are paid as they were sold.
        return MailFollowUp(name, LanguageMgr::GetText("2003215"), CoinChallengeSale::GrantLate(sale));
    }
    if (IsFamily(name, "Coin_Challenge")) {
        ActivityMgr::PickCoinChallengeRewards(product);
        if (AnyOpen({"Prefabs_remote/UI/CoinChallenge/CoinChallengeAlert", kLifeStoreKey, kOutOfStepKey})) return {};
        return MailFollowUp(name, LanguageMgr::GetFormatText("2003216", {LanguageMgr::GetText("2023001")}), {});
    }
    if (IsFamily(name, "Piggy_Bank")) {
        RewardConfigSet rewards = PiggyBankSale::Grant(sale);
        if (AnyOpen({"Prefabs_remote/UI/PiggyBank/PiggyBankMainAlert", kLifeStoreKey, kOutOfStepKey})) return {};
        return MailFollowUp(name, LanguageMgr::GetText("2003215"), std::move(rewards));
    }
    if (name == "Deal_4") {
        // The bundle ends the run it was sold in; a run opened since is still on offer.
        if (SaleMarks(sale, ActivityType::ThreeRowGift)) ActivityMgr::PickThreeRowGiftRewards();
        if (AnyOpen({"Prefabs_remote/UI/ThreeRowGift/ThreeRowGiftAlert"})) return {};
        return Unowned(
            [] { ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(ActivityType::ThreeRowGift)); });
    }
    if (GiftPack::IsPackProduct(product)) {
        // The pack was granted with the sale; its free copy is marked waiting in the same frame, on the board whose
        // window sold it. Its window flies it.
        GiftPack::OnSold(product, sale.event);
        return {};
    }
    if (name.starts_with("EndLessMerge_")) {
        // The endless chain that sold the cell grants it and moves on, in the frame of the sale. Its window shows the
        // cell taken; without it (the sheet answered after it closed) the mail tells what the pack brought.
        const std::optional<ChainGrant::Sold> sold = EndlessChain::GrantSale(name, sale);
        if (!sold || AnyOpen({MergeEndlessGiftAlert::KeyOf(sold->board)})) return {};
        return MailFollowUp(name, LanguageMgr::GetText("2003215"), sold->rewards);
    }
    if (name.starts_with("EndlessThree_")) {
        // The same for the vertical chains, in their boards' last seven days.
        const std::optional<ChainGrant::Sold> sold = VerticalChain::GrantSale(name, sale);
        if (!sold || AnyOpen({VerticalEndlessGiftAlert::KeyOf(sold->board)})) return {};
        return MailFollowUp(name, LanguageMgr::GetText("2003215"), sold->rewards);
    }
    if (name.starts_with("Gift_") && freePartGiven) {
        // Its banner gave both parts and the claim in the grant's frame, and flies them itself.
        return {};
    }
    if (name.starts_with("Gift_")) {
        // Sold in a tier's run that has ended since, the pack's free part has no claim left to wait on: it is granted
        // with the pack, as an ended run's unclaimed part is given, and the tier on offer now counts nothing of it.
        const bool itsRun = SaleMarksOffer(sale, ActivityMgr::monthlyGiftType);
        if (itsRun)
            ActivityMgr::BuyCurMonthlyGiftActivitySale(false);
        else if (SaleRunEnded(sale))
            EndedRunSales::SeriesPeriodBought(HolidayGiftPeriodOwner::Monthly);
        if (itsRun && AnyOpen({AlertName::Alert_MonthlyGift(), kLifeStoreKey, kOutOfStepKey})) return {};
        // No window is there to offer the free part: it is granted with the pack, and marked claimed in the same
        // frame, so that a kill before the success window closes neither loses it nor lets it be claimed again.
        const IapProductConfig& config = product.productConfig;
        std::string text;
        for (const auto& [set, str] : {std::pair{&config.rewardConfigSet1, &config.rewardCfgStr1},
                                       {&config.rewardConfigSet2, &config.rewardCfgStr2},
                                       {&config.rewardConfigSet3, &config.rewardCfgStr3}})
            if (set->Count() > 0) text += *str + "|";
        const RewardConfigSet freePart = RewardConfigSet::ParseStr(text);
        RewardU::PickReward(freePart);
        if (itsRun) ActivityMgr::BuyCurMonthlyGiftActivitySale(true);
        PlayerData::SaveCoinAndItem();
        // Answered late over the monthly window or a host of its banner, they fly both parts; the mail is for a
        // sale no window of the offer shows.
        if (AnyOpen({AlertName::Alert_MonthlyGift(), kLifeStoreKey, kOutOfStepKey})) return {};
        RewardConfigSet shown = RewardConfigSet::ParseStr(text);
        shown.MeregeRewardConfigSet(freePart);
        shown.MergeDuplicate();
        return MailFollowUp(name, LanguageMgr::GetText("2003215"), std::move(shown));
    }
    return {};
}

}

namespace {

// The store keeps the payment once the save holds the grant with its note; a kill before that leaves the sale
// unfinished, as nothing of it was kept either, and one after leaves the note for the next start to finish it.
void FinishOnceSaved(const std::shared_ptr<Store>& store, const StoreSale& sale) {
    NoteGranted(sale);
    Prefs::AfterCommit([store, sale] { MainThread::Post(Unowned([store, sale] { FinishGranted(store, sale); })); });
}

// The store's answer to a sale: granted and, once saved, finished; or, when nothing of it can be granted, given back
// and the player told so.
void SettleSale(const std::shared_ptr<Store>& store, const std::string& name, const SaleFor& sale,
                const Result<StoreSale>& answer) {
    isPurchasing = false;
    // Backing out of the sheet is the player's own answer; a sale the store could not take is told.
    if (!answer.Ok()) {
        if (answer.outcome != Outcome::Cancelled) ShowNotBought(answer);
        return;
    }
    IapProduct* sold = GetProductByName(name);
    if (sold && Iap_PurchaseSuccess(*sold, sale)) return FinishOnceSaved(store, answer.value);
    store->GiveBack(answer.value);
    ShowNotDelivered();
}

}

bool IsPurchasing() { return isPurchasing; }

IapProduct* ProductInPurchase() { return isPurchasing ? GetProductByName(purchasingName) : nullptr; }

ActivityType OfferOfSale(const IapProduct& product) { return GiftOfferOf(product).value_or(ActivityType::None); }

bool SaleMarks(const SaleFor& sale, ActivityType onOffer) {
    if (sale.event == ActivityType::None) return true;
    return sale.event == onOffer && SaleRunGoesOn(sale);
}

bool SaleMarksOffer(const SaleFor& sale, ActivityType& onOffer) {
    if (onOffer == ActivityType::None && sale.event != ActivityType::None && SaleRunGoesOn(sale) &&
        PlayerData::GetActivityData().IsActivityOpening(sale.event))
        onOffer = sale.event;
    return SaleMarks(sale, onOffer);
}

bool SaleRunEnded(const SaleFor& sale) {
    const ActivityData& events = PlayerData::GetActivityData();
    if (sale.event == ActivityType::None || !events.IsActivityClosed(sale.event)) return false;
    return !sale.run || events.GetActivityInfo(sale.event).OpenTimes == *sale.run;
}

const SaleFor& SaleInGrant() { return saleInGrant; }

void FreePartGivenInGrant() { freePartGiven = true; }

bool SaleRunGoesOn(const SaleFor& sale) {
    const ActivityData& events = PlayerData::GetActivityData();
    if (events.IsActivityClosed(sale.event)) return false;
    return !sale.run || events.GetActivityInfo(sale.event).OpenTimes == *sale.run;
}

void PurchaseProduct(IapProduct* product, SaleFor sale) {
    const auto& store = Services::Get().store;
    if (isPurchasing) return;
    if (product && sale.event == ActivityType::None) sale.event = OfferOfSale(*product);
    if (sale.event != ActivityType::None && !sale.run)
        sale.run = PlayerData::GetActivityData().GetActivityInfo(sale.event).OpenTimes;
    if (!product || !store) return ShowNotForSale();
    // What is bought must be kept: while the save cannot be written, nothing is sold.
    if (!Prefs::CommitFailure().empty()) return UIMgr::Instance()->ShowSaveFails();
    isPurchasing = true;
    purchasingName = product->productName;
    const std::string title = product->productConfig.textId > 0
                                  ? LanguageMgr::GetText(std::to_string(product->productConfig.textId))
                                  : product->productName;
    // By name: a restart of the game makes the products anew while the sheet may still be up. What it was sold for
    // goes with it. The store keeps the payment only once the grant is saved; what cannot be granted it gives back.
    store->Purchase(
        {product->productId, product->GetPriceUSD()}, title,
        AnswerRoute::Routed(AnswerKind::Sale, Answered<StoreSale>(Unowned([store, name = product->productName,
                                                                           sale](const Result<StoreSale>& answer) {
                                SettleSale(store, name, sale, answer);
                            }))));
}

void ShowNotForSale() { UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2013007"), 0, 250, 0); }

void ShowNotBought(const Status& why) {
    DebugEx::LogErrorFormat("IapMgr: the store took no sale: {0}", why.error);
    UIMgr::Instance()->ShowCommonAlert({.content = LanguageMgr::GetText(why.Unreachable() ? "2003244" : "2003245"),
                                        .title = LanguageMgr::GetText("2003243")},
                                       {.uiOrder = UIOrder::Alert3});
}

void ShowNotDelivered() {
    UIMgr::Instance()->ShowCommonAlert(
        {.content = LanguageMgr::GetText("2003242"), .title = LanguageMgr::GetText("2003241")},
        {.uiOrder = UIOrder::Alert3});
}

bool Iap_PurchaseSuccess(IapProduct& product, const SaleFor& sale) {
    if (!EventTakes(product, sale)) {
        // Nothing of what was sold is there to grant: no success over nothing, and no record of a sale.
        DebugEx::LogError(
            Format("IapMgr: {0} was sold for an offer that has gone, and is not delivered", product.productName));
        return false;
    }
    // The windows that take their part in the grant read what the sale was made for while it runs.
    struct InGrant {
        explicit InGrant(const SaleFor& sale) {
            saleInGrant = sale;
            freePartGiven = false;
        }
        ~InGrant() {
            saleInGrant = {};
            freePartGiven = false;
        }
    } const inGrant(sale);
    FirebaseMgr::Market_IAPrevenue(product.GetPriceUSD());
    ReportSale(product);
    const bool hadAdverts = !PlayerData::HasRemoveAds();
    // All of the grant is written in this frame, with the record of the sale, so that a kill keeps both or neither.
    RewardU::PickIapProduct(product, sale);
    int livesAdded = 0;
    if (product.productType == IapProductType::LifeGift) {
        livesAdded = GameMgr::LifeMaxCount() - PlayerData::LifeCount();
        if (livesAdded > 0) {
            PlayerData::AddLife(livesAdded);
            if (GameMgr::isInLevelScene) GameMgr::lastLifeCount = PlayerData::LifeCount();
        } else {
            livesAdded = 0;
        }
    }
    PlayerData::SaveCoinAndItem();
    // In a level nothing flies to the bars: the counters on the windows that stay behind the thanks (the moves
    // offer's coins, the pre-level window's boosters) show what the sale brought at once.
    if (GameMgr::isInLevelScene) {
        GameMgr::currShowGoldCoinValue = PlayerData::GoldCoin();
        for (const char* key : {"Coin_ShowChange", "Life_ShowChange", "Item_Change"}) ObserverMgr::notifyObserver(key);
    }
    // Heard also over a level's hidden board, as from a shop opened on the retry.
    AudioMgr::PlaySound("Common/Payment_Succsee", false, true);
    if (product.productType == IapProductType::LifeGift)
        ObserverMgr::notifyObserver("CoinStore_PaySuccess_Rewards", &product, livesAdded);
    else
        ObserverMgr::notifyObserver("CoinStore_PaySuccess_Rewards", &product);

    // The pass records its ticket in the same frame as the sale, and shows a bought ticket with its own windows.
    if (BattlePassShop::OnSold(product, hadAdverts)) return true;
    Callback<> followUp = GrantEventPack(product, sale);
    IapProduct* shown = &product;
    UIMgr::Instance()->ShowAlert<PayResultAlert>(
        PayResultAlert::kKey, Unowned([shown, followUp = std::move(followUp)](Ref<PayResultAlert> window) mutable {
            if (window) window->InitUI(shown, true, std::move(followUp));
        }),
        {.openAnimation = 1});
    return true;
}

}
