// Which merge generation runs, what its event and its collected item are called in its theme, its icons, its gift
// pack's record and the reward of a gift box item.
#include "game/events/merge/MergeU.h"

#include "engine/core/Strings.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeData.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace {

using enum ActivityType;
using Th = ActivityTheme;

// Answers questions about the six merge boards from the player's saved records and writes back
// what is bought or paid on them. Lookups by type and theme yield text ids, icons and timings,
// while the searches for a current board walk one of two fixed orders, so the order decides which
// of several boards wins. Generations 2 to 4 keep their gift purchases in the shared ActivityData,
// but 1, 5 and 6 have records of their own that must be saved separately. Rewards paid once are
// noted as numbered rows of a board's run, found again by the board and the run's end time.
constexpr ActivityType kByGeneration[] = {Merge, Merge2, Merge3, Merge4, Merge5, Merge6};
// The order for the names of the current event and item, with generation 1 behind 2, 3 and 4. If
// Merge and Merge2 are both not closed and have their art, the names are those of Merge2, while
// GetCurOpenMerge answers Merge.
constexpr ActivityType kNamesOrder[] = {Merge2, Merge3, Merge4, Merge, Merge5, Merge6};

// Returns the record itself and not a copy, so a change made through it stays unsaved until
// SaveData is called.
ActivityData& Events() { return PlayerData::GetActivityData(); }
ActivityTheme ThemeOf(ActivityType type) { return Events().GetActivityTheme(type); }

std::string GetText(const std::string& id, bool withLocation) {
    return withLocation ? LanguageMgr::GetText(id) : LanguageMgr::GetTextWithoutLocation(id);
}

struct Themed {
    Th theme;
    std::string_view value;
};
// The first entry with the theme wins. The result is a view of the text passed in, so callers hand
// it string literals, which outlive the call.
std::string_view Pick(std::initializer_list<Themed> themed, Th theme, std::string_view otherwise) {
    for (const Themed& t : themed)
        if (t.theme == theme) return t.value;
    return otherwise;
}

// A theme without an entry gets the generation's plain name: Merge3 gives 2018349 for Halloween
// but 2018177 for Easter. A type that is no merge event, None included, gets the plain name of
// generation 1.
std::string_view ThemeNameId(ActivityType type, Th theme) {
    switch (type) {
    case Merge:
        return Pick({{Th::Halloween, "2018026"},
                     {Th::ThanksgivingDay, "2018036"},
                     {Th::Christmas, "2018086"},
                     {Th::ValentineDay, "2018094"},
                     {Th::Easter, "2018128"}},
                    theme, "2018001");
    case Merge2: return Pick({{Th::SummerCamp, "2018161"}, {Th::Anniversary, "2018144"}}, theme, "2018110");
    case Merge3: return Pick({{Th::Halloween, "2018349"}, {Th::Christmas, "2018390"}}, theme, "2018177");
    case Merge4: return Pick({{Th::Anniversary, "2018144"}, {Th::ThanksgivingDay, "2018374"}}, theme, "2018209");
    case Merge5: return Pick({{Th::SummerCamp, "2018300"}}, theme, "2018232");
    case Merge6: return Pick({{Th::Dessert, "2018329"}}, theme, "2018267");
    default: return "2018001";
    }
}

// Only generation 1 looks at the theme here, and only at whether there is one: Halloween and
// Easter both give 2018034.
std::string_view ItemNameId(ActivityType type, Th theme) {
    switch (type) {
    case Merge: return theme == Th::None ? "2018033" : "2018034";
    case Merge3: return "2025054";
    case Merge5: return "2018259";
    case Merge6: return "2018276";
    default: return "2018034";
    }
}

// As with the names, a theme that is not listed falls back to the generation's plain icon, so a
// new theme shows that icon until it gets an entry.
std::string_view ItemIcon(ActivityType type, Th theme) {
    switch (type) {
    case Merge:
        return Pick({{Th::Halloween, "Icon_Box"},
                     {Th::ThanksgivingDay, "Icon_ThanksgivingBox"},
                     {Th::Christmas, "Icon_ChristmasBox"},
                     {Th::ValentineDay, "Icon_ValentineDayBox"},
                     {Th::Easter, "Icon_EasterBox"}},
                    theme, "Icon_MedicalKit");
    case Merge2:
        return Pick({{Th::SummerCamp, "Icon_CampBox"},
                     {Th::Anniversary, "Icon_AnniversaryBox"},
                     {Th::Christmas, "Icon_ChristmasBox"}},
                    theme, "Icon_CatBox");
    case Merge3: return "Icon_Sickle";
    case Merge4:
        return Pick({{Th::Anniversary, "Icon_AnniversaryBox"}, {Th::ThanksgivingDay, "Icon_ThanksgivingBox"}}, theme,
                    "Icon_DogBox");
    case Merge5: return theme == Th::SummerCamp ? "Icon_Shovel_SummerCamp" : "Icon_Shovel";
    case Merge6: return "Icon_Merge6Energy";
    default: return "Icon_MedicalKit";
    }
}

// The first generation, in the given order, whose art is here and that is not closed.
ActivityType FirstDownloaded(bool withArt) {
    // The art is asked about only for a board that is not closed, and a board without it is passed
    // over in favour of the next in the order.
    for (const ActivityType type : kNamesOrder)
        if (!Events().IsActivityClosed(type) && (!withArt || GameMgr::IsActivityDownloaded(type))) return type;
    return None;
}

}

// Both comparisons are strict, so a cell at exactly -180 or 180 still gets Up.
DirectionType MergeU::BubbleTipDirection(float xInBoard) {
    if (xInBoard < -kBubbleTipLean) return DirectionType::LeftUp;
    if (xInBoard > kBubbleTipLean) return DirectionType::RightUp;
    return DirectionType::Up;
}

ActivityType MergeU::GetCurOpeningMerge() {
    for (const ActivityType type : kByGeneration)
        if (Events().IsActivityOpening(type)) return type;
    return None;
}

// Also finds a board that has ended but is not yet closed, which GetCurOpeningMerge may pass over.
// Code that lets the player spend leftovers needs this one, through IsOnMerge.
ActivityType MergeU::GetCurOpenMerge() {
    for (const ActivityType type : kByGeneration)
        if (!Events().IsActivityClosed(type)) return type;
    return None;
}

bool MergeU::HaveOpeningMerge() { return GetCurOpeningMerge() != None; }
bool MergeU::IsOnMerge() { return GetCurOpenMerge() != None; }

// Edits the caller's set in place. A set that held nothing but medical kits comes back empty, so
// callers must cope with an empty list.
void MergeU::CheckReplaceMergeItem(RewardConfigSet& rewards) {
    if (IsOnMerge()) return;
    std::erase_if(rewards.rewardConfigList,
                  [](const RewardConfig& reward) { return reward.itemId == ItemId::Item_MedicalKit; });
}

// The theme comes from the caller and is not read from the record, so a board can be named in a
// theme other than its current one. The overload with only a type uses the current theme.
std::string MergeU::GetMergeThemeName(ActivityType type, ActivityTheme theme, bool withLocation) {
    return GetText(std::string(ThemeNameId(type, theme)), withLocation);
}
std::string MergeU::GetMergeThemeName(ActivityType type) { return GetMergeThemeName(type, ThemeOf(type), true); }

std::string MergeU::GetMergeItemName(ActivityType type, ActivityTheme theme, bool withLocation) {
    return GetText(std::string(ItemNameId(type, theme)), withLocation);
}

std::string MergeU::GetMergeItemIcon(ActivityType type) { return GetMergeItemIconByTheme(type, ThemeOf(type)); }
std::string MergeU::GetMergeItemIconByTheme(ActivityType type, ActivityTheme theme) {
    return std::string(ItemIcon(type, theme));
}

std::string MergeU::GetCurrentMergeItemName(bool withLocation) {
    const ActivityType type = FirstDownloaded(true);
    // With no board found the theme is given as None, so no theme is asked for a type that has no
    // event.
    return GetMergeItemName(type, type == None ? Th::None : ThemeOf(type), withLocation);
}
std::string MergeU::GetCurrentMergeThemeName(bool withLocation) {
    const ActivityType type = FirstDownloaded(true);
    return GetMergeThemeName(type, type == None ? Th::None : ThemeOf(type), withLocation);
}

std::string MergeU::EndTipText(ActivityType type) {
    return LanguageMgr::GetFormatText("2018299", {GetMergeThemeName(type, ThemeOf(type), false)});
}

std::string MergeU::GetUnclaimRewardTitleStr(ActivityType type) { return GetMergeThemeName(type); }

// A single counter above 0 makes this false. The first four counters are in ActivityData, those of
// generations 5 and 6 in their own records, so a further generation would have to be added here by
// hand.
bool MergeU::IsFirstOpenMerge() {
    const ActivityData& d = Events();
    return d.MergeTotalOpenTimes <= 0 && d.Merge2TotalOpenTimes <= 0 && d.Merge3TotalOpenTimes <= 0 &&
           d.Merge4TotalOpenTimes <= 0 && PlayerData::GetMerge5Data().Merge5TotalOpenTimes <= 0 &&
           PlayerData::GetMerge6Data().Merge6TotalOpenTimes <= 0;
}

void MergeU::ForceOpenMerge2(int64_t endTime) {
    ActivityData& data = Events();
    data.OpenActivity(Merge2, endTime, false);
    // These three values go to PrefsU and not to the activity record, so the SaveData at the end
    // is not what stores them.
    PrefsU::SetInt("kNewMergeCheckState2", 1);
    PrefsU::SetInt("KOpenEndless2Times", 0);
    PrefsU::SetInt("KOpenVerticalEndless2Times", 0);
    ActivityMgr::SetMerge2RedPoint(true);
    MergeGen::ResetBoard(data, MergeGen::kGen2, 5);
    // Only a multiple above 1 is brought down; 1 or less is left as it is.
    if (data.Merge2Multiple > 1) data.Merge2Multiple = 1;
    // The gift event that goes with the board is closed and its end time set to -1, and the counts
    // below go to 0, so that the new run does not take over gift progress from an earlier one.
    data.SetActivityState(MergeGift2, ActivityInfo::kClosed);
    data.SetActivityEndTime(MergeGift2, -1);
    data.Merge2EndlessGiftCount = 0;
    data.Merge2GiftClaimCount = 0;
    data.Merge2GiftCount = 0;
    // IsFirstOpenMerge reads this counter, so once it is above 0 the player no longer counts as
    // new to merge events.
    data.Merge2TotalOpenTimes += MergeGen::RunsAdded(Merge2);
    data.SaveData();
}

// Entries of weight 0 are kept as they are, and at most one weighted entry joins them. With
// weights 0, 30 and 70 and a draw that lands on the 70, the result holds the first and the third,
// in their original order. If nothing is drawn, only the entries of weight 0 remain.
RewardConfigSet MergeU::GetMergeBoxRewardConfigSet(std::string_view rewardStr) {
    RewardConfigSet set = RewardConfigSet::ParseStr(rewardStr);
    const RewardConfig* drawn = set.RandomRewardConfig();
    const std::optional<RewardConfig> kept = drawn ? std::optional(*drawn) : std::nullopt;
    std::vector<RewardConfig> out;
    bool keptDrawn = false;
    for (const RewardConfig& entry : set.rewardConfigList) {
        if (entry.weight == 0) {
            // The drawn entry is recognised by value, so two identical weighted entries both match
            // it. The flag lets only the first of them through and keeps the box to one pick.
            out.push_back(entry);
        } else if (!keptDrawn && kept && entry == *kept) {
            out.push_back(entry);
            keptDrawn = true;
        }
    }
    // Only the list is replaced; whatever else the parsed set holds goes back to the caller
    // unchanged.
    set.rewardConfigList = std::move(out);
    return set;
}

bool MergeU::HasBoughtMergeGift(ActivityType type) {
    switch (type) {
    case Merge: return PlayerData::GetMergeData().MergeGiftBuyTimes > 0;
    case Merge2: return Events().Merge2GiftBuyTimes > 0;
    case Merge3: return Events().Merge3GiftBuyTimes > 0;
    case Merge4: return Events().Merge4GiftBuyTimes > 0;
    case Merge5: return PlayerData::GetMerge5Data().MergeGiftBuyTimes > 0;
    case Merge6: return PlayerData::GetMerge6Data().MergeGiftBuyTimes > 0;
    default: return false;
    }
}

ActivityType MergeU::FirstBoardSellingGift(bool withArt) {
    for (const ActivityType board : kByGeneration) {
        const ActivityInfo info = Events().GetActivityInfo(board);
        // A board whose end time equals the present moment already counts as ended. The purchase
        // check makes the search move on: once Merge2's gift is recorded, the next call looks past
        // it to a later board.
        if (info.State != ActivityInfo::kOpen || info.EndTime <= TimeU::Now() || HasBoughtMergeGift(board)) continue;
        // The art is checked for the theme in the record just read. A board without its content
        // does not end the search.
        if (!withArt || GameMgr::IsActivityDownloaded(board, ActivityTheme{info.Theme})) return board;
    }
    return None;
}

void MergeU::RecordMergeGiftPurchase(ActivityType board) {
    // The search does not ask for art, since a paid gift has to be recorded whether or not the
    // board's content is on the device. If no board is selling, the default case leaves every
    // record as it is.
    switch (board == None ? FirstBoardSellingGift(false) : board) {
    case Merge: {
        MergeData& first = PlayerData::GetMergeData();
        // Set to 1 and not counted up, so recording the same purchase twice changes nothing.
        first.MergeGiftBuyTimes = 1;
        first.SaveData();
        return;
    }
    case Merge2: Events().Merge2GiftBuyTimes = 1; break;
    case Merge3: Events().Merge3GiftBuyTimes = 1; break;
    case Merge4: Events().Merge4GiftBuyTimes = 1; break;
    case Merge5: {
        Merge5Data& dig = PlayerData::GetMerge5Data();
        dig.MergeGiftBuyTimes = 1;
        dig.SaveData();
        return;
    }
    case Merge6: {
        Merge6Data& orders = PlayerData::GetMerge6Data();
        orders.MergeGiftBuyTimes = 1;
        orders.SaveData();
        return;
    }
    default: return;
    }
    // Reached only by generations 2, 3 and 4, whose counts are all in the shared record. The other
    // cases have saved their own record and returned.
    Events().SaveData();
}

// The shop's merge pass: the paid track of the board whose pass window sold it, saved as it is bought. Only the
// digging and order boards carry a pass, so an earlier board open beside them never takes the sale; both may run at
// once, and each pass is its own.
ActivityType MergeU::PassBoardOfSale(ActivityType board) {
    // A sale for Merge3 gives None, even while Merge5 is open. A sale that names no board takes
    // Merge5 before Merge6 when both are open.
    return board == Merge5 || board == Merge6   ? board
           : board != None                      ? None
           : Events().IsActivityOpening(Merge5) ? Merge5
           : Events().IsActivityOpening(Merge6) ? Merge6
                                                : None;
}

void MergeU::UnlockMergePass(ActivityType board) {
    switch (PassBoardOfSale(board)) {
    case Merge5: {
        Merge5Data& dig = PlayerData::GetMerge5Data();
        dig.IsUnlockPass = true;
        dig.SaveData();
        break;
    }
    case Merge6: {
        Merge6Data& orders = PlayerData::GetMerge6Data();
        orders.IsUnlockPass = true;
        orders.SaveData();
        break;
    }
    default: break;
    }
}

namespace {
// Where the last buy click was made, kept until a purchase is reported. Empty means that no click
// is waiting. It lives in memory only, so a restart between the click and the purchase loses it.
std::string& GiftBuyPlace() {
    static std::string place;
    return place;
}
}

void MergeU::ReportMergeGiftShow(std::string_view place) { EventMgr::RuvEvent2("MergeGift", "Show", place); }
void MergeU::ReportMergeGiftClick(std::string_view place) {
    GiftBuyPlace() = std::string(place);
    EventMgr::RuvEvent2("MergeGift", "ClickBuy", place);
}
void MergeU::ReportMergeGiftBuySuccess(ActivityType board) {
    // Without a click before it, a purchase reports nothing at all, the level event included.
    if (GiftBuyPlace().empty()) return;
    // Taking the place out and leaving it empty means one click yields at most one success report,
    // even if the purchase is announced twice.
    const std::string place = std::exchange(GiftBuyPlace(), {});
    EventMgr::RuvEvent2("MergeGift", "BuySuccess", place);
    int level = 0;
    // For a sale without a board this must run before RecordMergeGiftPurchase. Once the gift is
    // recorded, the search would skip the board that sold it and report the level of another, or
    // 0.
    switch (board == None ? FirstBoardSellingGift(false) : board) {
    case Merge2: level = Events().Merge2ShowLevel; break;
    case Merge3: level = Events().Merge3ShowLevel; break;
    case Merge4: level = Events().Merge4ShowLevel; break;
    // The depth is sent in hundreds, so depth 3 is reported as 300. Generation 1 has no case and
    // reports 0.
    case Merge5: level = ActivityMgr::GetMerge5Depth() * 100; break;
    case Merge6: level = ActivityMgr::GetMerge6CurStage(); break;
    default: break;
    }
    EventMgr::RuvEvent2("MergeGift", "MergeLevel", std::to_string(level));
}

std::string MergeU::GetMerge6AtlasName() {
    return ThemeOf(Merge6) == Th::Dessert ? "Merge6_Dessert_remote" : "Merge6_remote";
}

std::string MergeU::GetMerge6GeneratorName(int itemId) {
    // The last three digits pick the generator, held between 1 and 4: 2003 gives Generator3, 2000
    // gives Generator1 and 2007 gives Generator4.
    return "Generator" + std::to_string(std::clamp(itemId % 1000, 1, 4));
}

bool MergeU::LessonsMayRun(ActivityType board) {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(board);
    // Both conditions are needed, because a board can be past its end while its state is not yet
    // closed. The end itself is already too late.
    return info.State != ActivityInfo::kClosed && TimeU::Now() < info.EndTime;
}

bool MergeU::SalesOpen(ActivityType board) { return LessonsMayRun(board); }

// Both dates must parse, or the border is refused. Even inside the dates, a closed event refuses
// it.
bool MergeU::IsShowMergeBorder(ActivityType type, std::string_view startTime, std::string_view endTime) {
    if (Events().IsActivityClosed(type)) return false;
    const std::optional<int64_t> start = TimeU::ParseUtcStamp(startTime);
    const std::optional<int64_t> end = TimeU::ParseUtcStamp(endTime);
    if (!start || !end) return false;
    // 42 days in milliseconds, 3,628,800,000, which does not fit in 32 bits; the first factor is
    // 64-bit so that the product is computed without overflow. The border can be had up to and
    // including that long after the end date.
    constexpr int64_t kGrace = int64_t{42} * 24 * 3600 * 1000;
    const int64_t now = TimeU::Now();
    return *start <= now && now <= *end + kGrace;
}

std::string MergeU::GetMerge3GuideText(std::string_view textId) {
    struct Themed {
        std::string_view plain, halloween, christmas;
    };
    // One row for each text that has a version of its own. Where a themed column repeats the plain
    // id, as 2018193 does for Christmas, that farm keeps the plain wording.
    static constexpr Themed kTexts[] = {
        {"2018190", "2018357", "2018397"}, {"2018191", "2018358", "2018398"}, {"2018193", "2018359", "2018193"},
        {"2018204", "2018366", "2018404"}, {"2018205", "2018367", "2018205"}, {"2018206", "2018368", "2018405"},
        {"2018207", "2018369", "2018406"}, {"2018208", "2018370", "2018407"},
    };
    const ActivityTheme theme = Events().GetActivityTheme(ActivityType::Merge3);
    for (const Themed& text : kTexts) {
        if (text.plain != textId) continue;
        if (theme == ActivityTheme::Halloween) return std::string(text.halloween);
        if (theme == ActivityTheme::Christmas) return std::string(text.christmas);
    }
    // Reached by an id that is not in the table and by a farm in neither theme; both keep the id
    // they came with. On the Christmas farm 2018190 becomes 2018397.
    return std::string(textId);
}

float MergeU::GetMerge3SpineGuideDelayTime() {
    return Events().GetActivityTheme(ActivityType::Merge3) == ActivityTheme::Christmas ? 3.2333333f : 0.8f;
}

float MergeU::GetMerge3ClickWoolDelayTime() {
    switch (ThemeOf(ActivityType::Merge3)) {
    case ActivityTheme::Halloween: return 0.16666667f;
    case ActivityTheme::Christmas: return 0.11666667f;
    default: return 1.2f;
    }
}

float MergeU::GetMerge3ClickWoolLightDelayTime() {
    // The Christmas value equals the one in GetMerge3ClickWoolDelayTime, so the glow restarts as
    // the wool falls. Change the two together to keep them in step.
    return ThemeOf(ActivityType::Merge3) == ActivityTheme::Christmas ? 0.11666667f : 0;
}

float MergeU::GetMerge3FrontBackLightShowDelayTime() {
    return ThemeOf(ActivityType::Merge3) == ActivityTheme::Christmas ? 2.5f : 0;
}

float MergeU::GetMerge3WoolItemGenScale() {
    return ThemeOf(ActivityType::Merge3) == ActivityTheme::Halloween ? 1.3f : 0;
}

std::string_view MergeU::GetMerge3ClickFoodTipId() {
    switch (ThemeOf(ActivityType::Merge3)) {
    case ActivityTheme::Halloween: return "2018371";
    case ActivityTheme::Christmas: return "2018408";
    default: return "2018322";
    }
}

void MergeU::PlayMerge3Audio(std::string_view path, BaseAlert* host) {
    const ActivityTheme theme = ThemeOf(ActivityType::Merge3);
    if (theme == ActivityTheme::Halloween) {
        static constexpr std::string_view kHalloween[] = {"MainScene/Farm_Crops_grow", "MainScene/Farm_sowing",
                                                          "MainScene/Farm_wool_more"};
        if (std::ranges::find(kHalloween, path) != std::end(kHalloween)) {
            // The part after the slash gets the theme's prefix: MainScene/Farm_sowing plays
            // MainScene/Halloween_Farm_sowing. Any other sound on the Halloween farm goes on to
            // the plain call at the end.
            AudioMgr::PlaySound("MainScene/Halloween_" + std::string(path.substr(path.find('/') + 1)));
            return;
        }
    }
    if (theme == ActivityTheme::Christmas && path == "MainScene/Farm_wool_more") {
        // Without a live window there is nothing to carry the delay, and the return below then
        // leaves the wool silent instead of playing the plain sound.
        if (host && !host->IsDestroyed())
            host->DelayedCall(0.083333336f, {host, [] { AudioMgr::PlaySound("MainScene/Christmas_Farm_wool_more"); }});
        return;
    }
    AudioMgr::PlaySound(path);
}

void MergeU::LogItemsWithoutRow(std::string_view cells, std::string_view table, bool (*hasRow)(int id)) {
    // The id is what stands before the first underscore, or the whole cell if it has none: 12_3
    // gives 12. A cell that does not parse becomes 0 and is skipped without a log line, as are ids
    // of 0 or below.
    for (const std::string_view token : Strings::Split(cells, '|'))
        if (const int id = Strings::ParseInt(token.substr(0, token.find('_'))).value_or(0); id > 0 && !hasRow(id))
            DebugEx::LogError(std::string(table) + ".getVo(" + std::to_string(id) + ") == null");
}

void MergeU::ShowBoardTip(std::string_view textId) {
    if (const Ref<UIMgr> ui = UIMgr::Instance()) ui->ShowTip(LanguageMgr::GetText(std::string(textId)), 0, 250);
}

void MergeU::ShowBoardTip(std::string_view textId, int amount) {
    if (const Ref<UIMgr> ui = UIMgr::Instance())
        ui->ShowTip(LanguageMgr::GetFormatText(std::string(textId), amount), 0, 250);
}

bool MergeU::PrizeUsable(std::string_view reward) {
    const std::optional<RewardConfig> first = RewardConfig::ParseStr(reward, false);
    if (!first) return false;
    // A prize that is no card pack is usable as soon as it parses, whatever the state of the
    // album.
    if (!CardMgr::IsCardPack(first->itemId)) return true;
    CardMgr& cards = *CardMgr::Instance();
    return cards.CanShowCardMain() && !cards.IsSeasonEnd();
}

void MergeU::NotePaidOnce(ActivityType board, const RewardConfigSet& paid, int part) {
    PlayerData::NoteRunPaid(board, paid.ToStr(), part);
}

bool MergeU::RowPaid(ActivityType board, int part, int64_t end) {
    // An end below 1 stands for the run now in the board's record. Rows are looked up by board and
    // end, so code that settles an earlier run has to pass that run's end.
    if (end < 1) end = PlayerData::GetActivityData().GetActivityInfo(board).EndTime;
    const std::vector<int> paid = PlayerData::GetSettledRuns().RowsPaid(int(board), end);
    return std::ranges::find(paid, part) != paid.end();
}

// Each level takes two neighbouring numbers, the free one even and the paid one odd: level 1 gives
// 200002 and 200003, level 2 gives 200004 and 200005. Saved notes hold these numbers, so changing
// the formula would detach them from their rewards.
int MergeU::PassPart(int level, bool isFree) { return kPassParts + level * 2 + (isFree ? 0 : 1); }

bool MergeU::PassRewardPaid(ActivityType board, int level, bool isFree) {
    return RowPaid(board, PassPart(level, isFree));
}

void MergeU::NotePassRewardPaid(ActivityType board, int part, int items, int64_t end) {
    // The same fallback as in RowPaid, so that a note made without an end is found by a check made
    // without one.
    if (end < 1) end = PlayerData::GetActivityData().GetActivityInfo(board).EndTime;
    // The reward is noted as text, the medical kit's id and the count joined by an underscore,
    // whichever board it is.
    PlayerData::NoteRowPaid(board, std::to_string(int(ItemId::Item_MedicalKit)) + "_" + std::to_string(items), part,
                            end);
}

void MergeU::ForgetPassRewardsPaid(ActivityType board) {
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(board).EndTime;
    // The range covers 200002 to 200063, which is levels 1 to 31; a longer pass needs a higher
    // bound. Stage rows and the parts from 1000 and 2000 lie below it and stay noted as paid.
    for (const int part : PlayerData::GetSettledRuns().RowsPaid(int(board), end))
        if (part > kPassParts && part < kPassParts + 2 * 32) PlayerData::ForgetRunsPaid(board, part);
}

void MergeU::PayEndless(ActivityType board, const RewardConfigSet& reward) {
    // The end is read once, so that the numbering, the check and the note all refer to the same
    // run.
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(board).EndTime;
    const int part = PlayerData::GetSettledRuns().NextInTurn(int(board), end, kEndlessParts);
    // Nothing is granted for a number already noted, but the settled runs are still stored on the
    // way out.
    if (PlayerData::IsRunPaid(board, part, end)) return PlayerData::SetSettledRuns(PlayerData::GetSettledRuns());
    // Paying and noting follow each other directly, with the same number that was checked above,
    // so the next check of this number finds it paid.
    RewardU::PickReward(reward);
    PlayerData::NoteRunPaid(board, reward.ToStr(), part, end);
}
