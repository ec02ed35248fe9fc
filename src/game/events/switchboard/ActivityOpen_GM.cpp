/*
 * Builds the debug panel that forces events open or closed and resets their records for testing.
 * Families() describes each group of events as data, and MakeTable turns each entry into an
 * optional drop-down and an On and an Off toggle, bound by the entry's place in the list. A
 * handler finds the chosen event through the panel's index field, then branches on the family's
 * Shape to reset, switch and notify. The switches live in ActivitySwitchboard, where a negative
 * value means forced open and a positive one forced closed; the panel itself keeps only the
 * drop-down choices.
 */
#include "game/events/switchboard/ActivityOpen_GM.h"

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/ui/Dropdown.h"
#include "game/config/HomeTables.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/debug/DebugActionsU.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/shop/WeekGiftData.h"
#include "game/social/PlayerTeamData.h"

#include <string>
#include <vector>

FIELDS(ActivityOpen_GM);
GM_PANEL(ActivityOpen_GM, "ActivityOpen_GM");

namespace {

using enum ActivityType;
namespace Board = ActivitySwitchboard;

// One option of a drop-down. A theme of -1 means that the event is chosen without one:
// OverrideTheme then does nothing and CheckDownloaded asks about the event alone.
struct Choice {
    const char* label;
    ActivityType type;
    int theme = -1;
};

// The families that do not take the common shape of a tick.
enum class Shape { Common, BattlePass, RunOnly, LevelPass, Gift, WeekGift, Team, Merge };

// One row of the panel. `choices` are the events that can be picked, while `members` are those
// closed together when one of them is turned on, which can be more: the merge row also lists the
// boards' offers. A drop-down needs both `option` and `index`, because InitSelect reads the index
// without a check.
struct Family {
    const char* option;  // its drop-down, or null for one fixed event
    const char* toggles; // On_ and Off_ followed by this
    // A pointer to the panel's own field, so that this shared, constant list can read and write
    // the choice of whichever panel is passed in. Null means there is no choice to make, and
    // Chosen takes the first entry.
    int ActivityOpen_GM::* index;
    std::vector<Choice> choices;
    std::vector<ActivityType> members;
    Shape shape = Shape::Common;
    // The family's own reset of its events' records, run before the switches are set.
    void (*reset)() = nullptr;
    // Entries told once the switches are set. The team family leaves both lists empty, since its
    // branches call NotifyTeamActivityBtns and return before the common notification.
    std::vector<ActivityType> onNotifies, offNotifies;
    const char* missingText = nullptr; // the notice when the chosen event's content is not here
    // The 50-player cups keep their standings on the server: Off only closes them.
    bool keptOnServer = false;
};

// CheckDownloaded fills {0} with the event's kind; the theme text below has no such place and
// reads the same for every event.
constexpr const char* kNamedMissing = "{0} 资源下载暂时未完成！！";
constexpr const char* kThemeMissing = "Merge theme 资源下载暂时未完成！！";

DebugInterface& Do() { return DebugInterface::Instance(); }
ActivityData& Data() { return PlayerData::GetActivityData(); }

// Two rival events behind one drop-down, in the common shape: either can be opened, and doing so
// closes the other. `reset` may be null, as for the 50-player cups.
Family Pair(const char* option, int ActivityOpen_GM::* index, Choice first, Choice second, void (*reset)()) {
    return {.option = option,
            .toggles = option,
            .index = index,
            .choices = {first, second},
            .members = {first.type, second.type},
            .reset = reset,
            .onNotifies = {first.type, second.type},
            .offNotifies = {first.type, second.type},
            .missingText = kNamedMissing};
}

// A single event with toggles but no drop-down. It carries no reset of its own, so its shape must
// be one whose branches do their own clearing: RunOnly, LevelPass or WeekGift.
Family Fixed(const char* name, ActivityType type, Shape shape) {
    return {.toggles = name,
            .choices = {{name, type}},
            .members = {type},
            .shape = shape,
            .onNotifies = {type},
            .offNotifies = {type}};
}

const std::vector<Family>& Families() {
    using P = ActivityOpen_GM;
    using T = ActivityTheme;
    // Built on the first call and constant from then on. The handlers keep positions in this list
    // and Chosen hands out pointers into it, so it must neither move nor change while the game
    // runs. Within a family the order of `choices` is the drop-down's index.
    static const std::vector<Family> families = {
        // The six merge boards, each with its offers; the last option is generation 3's although it stands last.
        {.option = "MergeActivity",
         .toggles = "MergeActivity",
         .index = &P::_mergeIndex,
         .choices = {{"Merge1-小狗", Merge, int(T::None)},
                     {"Merge1-圣诞节", Merge, int(T::Christmas)},
                     {"Merge1-复活节", Merge, int(T::Easter)},
                     {"Merge1-万圣节", Merge, int(T::Halloween)},
                     {"Merge1-情人节", Merge, int(T::ValentineDay)},
                     {"Merge2-小猫", Merge2, int(T::None)},
                     {"Merge2-周年庆", Merge2, int(T::Anniversary)},
                     {"Merge2-圣诞节", Merge2, int(T::Christmas)},
                     {"Merge2-夏令营", Merge2, int(T::SummerCamp)},
                     {"Merge3-牧场", Merge3, int(T::None)},
                     {"Merge3-万圣节", Merge3, int(T::Halloween)},
                     {"Merge4-开门", Merge4, int(T::None)},
                     {"Merge4-周年庆", Merge4, int(T::Anniversary)},
                     {"Merge4-感恩节", Merge4, int(T::ThanksgivingDay)},
                     {"Merge5-挖矿", Merge5, int(T::None)},
                     {"Merge5-夏令营", Merge5, int(T::SummerCamp)},
                     {"Merge6-订单", Merge6, int(T::None)},
                     {"Merge6-甜品", Merge6, int(T::Dessert)},
                     {"Merge3-圣诞节", Merge3, int(T::Christmas)}},
         .members = {Merge, EndlessGift, MergeGift, Merge2, EndlessGift2, MergeGift2, Merge3, EndlessGift3, Merge4,
                     EndlessGift4, Merge5, EndlessGift5, Merge6, EndlessGift6},
         .shape = Shape::Merge,
         .reset = [] { Do().Merge_Reset(); },
         .onNotifies = {Merge, EndlessGift, MergeGift, Merge2, EndlessGift2, MergeGift2, Merge3, EndlessGift3, Merge4,
                        EndlessGift4, Merge5, EndlessGift5, Merge6, EndlessGift6},
         .offNotifies = {Merge, EndlessGift, MergeGift, Merge2, EndlessGift2, MergeGift2, Merge3, EndlessGift3, Merge4,
                         EndlessGift4, Merge5, EndlessGift5, Merge6, EndlessGift6},
         .missingText = kThemeMissing},
        {.option = "BattlePassActivity",
         .toggles = "BattlePassActivity",
         .index = &P::_battlePassIndex,
         .choices = {{"BattlePass", BattlePass, int(T::None)},
                     {"BattlePass-圣诞节", BattlePass, int(T::Christmas)},
                     {"BattlePass-周年庆", BattlePass, int(T::Anniversary)},
                     {"BattlePass-复活节", BattlePass, int(T::Easter)},
                     {"BattlePass-万圣节", BattlePass, int(T::Halloween)},
                     {"BattlePass-夏令营", BattlePass, int(T::SummerCamp)},
                     {"BattlePass-感恩节", BattlePass, int(T::ThanksgivingDay)},
                     {"BattlePass-情人节", BattlePass, int(T::ValentineDay)}},
         .members = {BattlePass},
         .shape = Shape::BattlePass,
         .reset = [] { Do().BattlePass_ResetStage(); },
         .onNotifies = {BattlePass},
         .offNotifies = {BattlePass},
         .missingText = kThemeMissing},
        [] {
            Family collect = Pair("CollectActivity", &P::_collectActivityIndex, {"阶段奖励-红手套", CollectRed},
                                  {"阶段奖励-小飞机", CollectPlane}, [] { Do().Collect_ResetStage(); });
            // Without a text CheckDownloaded stays silent for this family.
            collect.missingText = nullptr;
            return collect;
        }(),
        [] {
            Family cups =
                Pair("50CupActivity", &P::_50CupIndex, {"50人-奖杯赛", LevelCup}, {"50人-汉堡赛", LevelCup2}, nullptr);
            cups.keptOnServer = true;
            return cups;
        }(),
        Pair("BalloonDogActivity", &P::_balloonDogIndex, {"气球狗", BalloonDog}, {"神秘宫殿", MysteriousPalace},
             [] {
                 // Both events are cleared whichever was chosen, because turning on either one
                 // closes the other.
                 ActivityMgr::ResetBalloonDogData();
                 ActivityMgr::ResetMysteriousPalaceData();
             }),
        Pair("5RaceActivity", &P::_5RaceIndex, {"5人-小狗赛跑", CumulativeWins}, {"5人-热气球竞赛", BalloonRace},
             [] {
                 ActivityMgr::ResetCumulativeWinsData();
                 ActivityMgr::ResetBalloonRaceData();
             }),
        Pair("TaskActivity", &P::_taskIndex, {"任务系统-1", Mission1}, {"任务系统-2", Mission2},
             [] {
                 ActivityMgr::ResetMission1Data();
                 ActivityMgr::ResetMission2Data();
             }),
        // The first two labels name each other's events, as they always have.
        {.option = "CoinActivity",
         .toggles = "CoinActivity",
         .index = &P::_coinActivityIndex,
         .choices = {{"金币-小猪存钱罐", CoinChallenge},
                     {"金币-金币挑战", PiggyBank},
                     {"新手礼包-1", NewbieGift1},
                     {"新手礼包-2", NewbieGift2}},
         .members = {CoinChallenge, PiggyBank, NewbieGift1, NewbieGift2},
         .reset =
             [] {
                 Do().CoinChallenge_Reset();
                 Do().PiggyBank_Reset();
             },
         .onNotifies = {CoinChallenge, PiggyBank},
         .offNotifies = {CoinChallenge, PiggyBank, NewbieGift1, NewbieGift2},
         .missingText = kNamedMissing},
        {.option = "GiftActivity",
         .toggles = "Gift",
         .index = &P::_giftIndex,
         .choices = {{"周礼包-春", WeekendGift, int(T::Carnival)},
                     {"周礼包-夏", WeekendGift, int(T::Spring)},
                     {"周礼包-秋", WeekendGift, int(T::Anniversary)},
                     {"周礼包-冬", WeekendGift, int(T::Autumn)},
                     {"月礼包-万圣节", MonthlyGift, int(T::Halloween)},
                     {"月礼包-圣诞节", MonthlyGift, int(T::Christmas)},
                     {"月礼包-情人节", MonthlyGift, int(T::ValentineDay)},
                     {"月礼包-复活节", MonthlyGift, int(T::Easter)},
                     {"月礼包-鲜花", MonthlyGift, int(T::Anniversary)},
                     {"月礼包-夏令营", MonthlyGift, int(T::SummerCamp)},
                     {"月礼包-冰雪", MonthlyGift, int(T::Snow)},
                     {"月礼包-四叶草", MonthlyGift, int(T::Spring)},
                     {"月礼包-音乐节", MonthlyGift, int(T::Autumn)},
                     {"月礼包-美食", MonthlyGift, int(T::Delicacy)},
                     {"月礼包-冰淇淋", MonthlyGift, int(T::IceCream)},
                     {"月礼包-糖果", MonthlyGift, int(T::Candy)},
                     {"季度礼包-春", NewYearGift, int(T::Spring)},
                     {"季度礼包-周年庆", NewYearGift, int(T::Anniversary)},
                     {"季度礼包-夏", NewYearGift, int(T::SummerCamp)},
                     {"季度礼包-黑五", NewYearGift, int(T::BlackFriday)},
                     {"年礼包", NewYearGift, int(T::None)}},
         .members = {WeekendGift, MonthlyGift, NewYearGift},
         .shape = Shape::Gift,
         .reset =
             [] {
                 // All three kinds of gift are cleared together, as only the chosen one is opened
                 // afterwards.
                 Do().WeekendGift_Reset();
                 Do().MonthlyGift_Reset();
                 Do().SeasonGift_Reset();
             },
         .onNotifies = {WeekendGift, MonthlyGift, NewYearGift},
         .offNotifies = {WeekendGift, MonthlyGift, NewYearGift}},
        {.option = "TeamActivity",
         .toggles = "TeamActivity",
         .index = &P::_teamActivityIndex,
         .choices = {{"团队宝藏", TeamTreasure}, {"团队竞赛1", TeamBattle}, {"团队竞赛2", TeamTournament}},
         .members = {TeamTreasure, TeamBattle, TeamTournament},
         .shape = Shape::Team,
         .missingText = kNamedMissing},
        Fixed("DreamAdventure", DreamAdventure, Shape::RunOnly),
        Fixed("OneOnOne", OneOnOne, Shape::RunOnly),
        Fixed("SuperColor", SuperColor, Shape::RunOnly),
        Fixed("LevelPass", LevelPass2, Shape::LevelPass),
        Fixed("WeekGift", WeekGift, Shape::WeekGift),
    };
    return families;
}

// A merge board and the offers that open and close with it.
std::vector<ActivityType> MergeGroup(ActivityType main) {
    // The first two boards have a merge gift besides the endless gift, the other four only the
    // endless gift. A type that is no board gives an empty list, so the callers' loops do nothing.
    switch (main) {
    case Merge: return {Merge, EndlessGift, MergeGift};
    case Merge2: return {Merge2, EndlessGift2, MergeGift2};
    case Merge3: return {Merge3, EndlessGift3};
    case Merge4: return {Merge4, EndlessGift4};
    case Merge5: return {Merge5, EndlessGift5};
    case Merge6: return {Merge6, EndlessGift6};
    default: return {};
    }
}

void Notice(const std::string& text) { DebugActionsU::Notice(text); }

void NotifyAll(const std::vector<ActivityType>& types) {
    for (const ActivityType type : types) Board::NotifyEntry(type);
}

const Choice* Chosen(const ActivityOpen_GM& panel, const Family& family) {
    // An index outside the choices gives null, for example 4 in a family of four. The toggles then
    // show as off and their handlers return without touching a switch.
    const int index = family.index ? panel.*family.index : 0;
    return index >= 0 && size_t(index) < family.choices.size() ? &family.choices[size_t(index)] : nullptr;
}

// A kind that is not built yet keeps its switch closed whatever the panel asks; the notice says so.
void ForceOpen(ActivityType type, int theme = -1) {
    if (!Board::Force(type, Board::kForcedOpen, theme)) Notice(Format("{0} 尚未完成，保持关闭", type));
}

void ForceClosed(const std::vector<ActivityType>& types) {
    // The result is ignored, unlike in ForceOpen: an event that cannot be forced is not open
    // anyway, so there is nothing to report.
    for (const ActivityType type : types) Board::Force(type, Board::kForcedClosed);
}

void CheckDownloaded(const Family& family, const Choice& chosen) {
    // This only warns. The event stays forced open even when its content is missing, and a themed
    // choice is checked for that theme's own content.
    const bool missing = chosen.theme >= 0 ? !GameMgr::IsActivityDownloaded(chosen.type, ActivityTheme{chosen.theme})
                                           : !GameMgr::IsActivityDownloaded(chosen.type);
    if (family.missingText && missing) Notice(Format(family.missingText, chosen.type));
}

void OverrideTheme(const Choice& chosen) {
    if (chosen.theme < 0) return;
    const ActivityThemeTime* current = GameMgr::activityThemeTimeDic.Find(chosen.type);
    // The theme is rewritten only when the event has no entry or a different theme, so choosing
    // the current one again leaves its entry alone.
    if (!current || int(current->Theme) != chosen.theme) Board::ChangeActivityTheme(chosen.type, chosen.theme);
}

// The run closed and its end cleared; the rest of the record stays, so that forcing it again counts one more opening
// and forgets no failure.
void CloseRun(ActivityType type) {
    // When this setting says no, the record is left untouched and only the caller's switch takes
    // effect.
    if (!DebugSetting::DisableActivityDic()) return;
    Data().SetActivityState(type, ActivityInfo::kClosed);
    Data().SetActivityEndTime(type, -1);
    Data().SaveData();
}

void ResetLevelPass(bool opening) {
    LevelPassData& pass = PlayerData::GetLevelPassData();
    pass.SetLastLevelId(-1, false);
    pass.SetLevelPassKeyCount_GM(0, false);
    pass.SetLevelPassLastKeyCount(0, false);
    pass.SaveData();
    ActivityMgr::SetLevelPassState(0);
    // Turning the event off passes false here, so the pass is cleared without being checked for a
    // new opening.
    if (opening) ActivityMgr::CheckLevelPassActivity2(false);
    // The home screen may not be there while the panel is open; its buttons are refreshed only if
    // it is.
    if (const Ref<MainScene> home = MainScene::Instance(); home && home->mainSceneUI)
        home->mainSceneUI->RefreshMainBtns();
}

// Goes further than CloseRun: the count of openings returns to zero as well, and no setting holds
// it back.
void ResetWeekGift() {
    ActivityData& data = Data();
    data.SetActivityState(WeekGift, ActivityInfo::kClosed);
    data.SetActivityEndTime(WeekGift, -1);
    data.SetActivityOpenTimes(WeekGift, 0);
    data.SaveData();
}

// The week gift opens at once for its configured hours, fetching its content first where the player has reached it.
void OpenWeekGift() {
    ResetWeekGift();
    PlayerData::SetWeekGiftData(WeekGiftData{});
    PlayerData::GetWeekGiftData().SaveData();
    // If the event cannot be forced open, the notice ends the work here: nothing is downloaded and
    // no run is opened, though the old record is already cleared.
    if (!Board::Force(WeekGift, Board::kForcedOpen)) return Notice(Format("{0} 尚未完成，保持关闭", WeekGift));
    const ActivityListVo* vo = ActivityListCFG::getVo(int(WeekGift));
    // The download needs a configured row, content that is still missing and a player who has
    // reached the event's first level.
    if (vo && !GameMgr::IsActivityDownloaded(WeekGift, ActivityTheme::None) &&
        PlayerData::MaxUnlockLevelId() >= vo->StartLevel)
        if (const Ref<ResMgr> downloads = ResMgr::Instance()) downloads->DownloadActivityRemoteRes(WeekGift, {}, 0);
    int64_t endTime = -1;
    // Hours to milliseconds: 48 hours add 172,800,000. The cast comes before the multiplication
    // because an int would overflow from 597 hours on. Without a configured duration the end stays
    // -1.
    if (vo && vo->Duration > 0) endTime = TimeU::Now() + int64_t(vo->Duration) * 3600 * 1000;
    // The run is opened directly, with the end computed above, rather than left to the event's own
    // check.
    Data().OpenActivity(WeekGift, endTime, false);
}

void DownloadGift(const Choice& chosen) {
    const ActivityTheme theme{chosen.theme};
    // Content already here needs neither a notice nor a download.
    if (GameMgr::IsActivityDownloaded(chosen.type, theme)) return;
    Notice(Format("{0}「{1}」 开始下载远程资源！！", chosen.type, theme));
    const Ref<ResMgr> downloads = ResMgr::Instance();
    if (!downloads) return;
    const ActivityType type = chosen.type;
    // The callback captures copies of the kind and the theme, since it may run long after this
    // call has returned. It logs success and failure alike.
    downloads->DownloadActivityRemoteRes(type, Unowned([type, theme](bool ok) {
                                             DebugEx::LogError(
                                                 Format("{0}「{1}」 下载{2}！！", type, theme, ok ? "True" : "False"));
                                         }),
                                         chosen.theme);
}

// Each family's drop-down and toggles, bound to its place in the list: a family added to the list has its controls.
GMHandlers MakeTable() {
    GMHandlers table;
    table.title = "活动开关";
    using P = ActivityOpen_GM;
    // The handlers capture the position `at` and look the family up again when they run. Inserting
    // a family shifts the later positions, which does no harm because the table is built from the
    // same list.
    for (size_t at = 0; at < Families().size(); ++at) {
        const Family& family = Families()[at];
        if (family.option) {
            std::vector<std::string> labels;
            for (const Choice& choice : family.choices) labels.emplace_back(choice.label);
            // Keys are made from the family's names: the gifts get "InitSelect_GiftActivity" for
            // the drop-down but "On_Gift" and "Off_Gift" for the toggles, since `option` and
            // `toggles` differ there. The cast to ActivityOpen_GM is unchecked, so this table must
            // serve that panel alone.
            table.selectInits[std::string("InitSelect_") + family.option] = [at](Base_GM& panel, Dropdown& list) {
                return static_cast<P&>(panel).InitSelect(at, list);
            };
            table.selects[std::string("OnSelect_") + family.option] = [at](Base_GM& panel, int index) {
                static_cast<P&>(panel).OnSelect(at, index);
            };
            table.options.push_back({family.option, {}, labels});
        }
        // Each family gets both toggles, even one without a drop-down. The gifts' pair reads "Gift
        // On" and "Gift Off", and `on` is captured by value to send each to its own handler.
        for (const bool on : {true, false}) {
            const std::string name = std::string(on ? "On_" : "Off_") + family.toggles;
            table.toggleInits["InitToogle_" + name] = [at, on](Base_GM& panel) {
                return on ? static_cast<P&>(panel).InitToogleOn(at) : static_cast<P&>(panel).InitToogleOff(at);
            };
            table.toggleValues["OnToggleValue_" + name] = [at, on](Base_GM& panel, bool value) {
                on ? static_cast<P&>(panel).OnToggleOn(at, value) : static_cast<P&>(panel).OnToggleOff(at, value);
            };
            table.toggles.push_back({name, std::string(family.toggles) + (on ? " On" : " Off")});
        }
    }
    return table;
}

// Searches by shape rather than by position, so the team entry can move within the list. It
// returns the first match and thus relies on there being one team family.
const Family* TeamFamily() {
    for (const Family& family : Families())
        if (family.shape == Shape::Team) return &family;
    return nullptr;
}

}

// Copies the private list into plain strings and kinds for callers that cannot see Family.
// `labels` and `chosen` grow together, so chosen[i] is the event that labels[i] opens; a family
// without a drop-down has an empty `option`.
std::vector<ActivityOpen_GM::FamilyControls> ActivityOpen_GM::FamilyList() {
    std::vector<FamilyControls> list;
    for (const Family& family : Families()) {
        FamilyControls& controls = list.emplace_back();
        controls.option = family.option ? family.option : "";
        controls.toggles = family.toggles;
        for (const Choice& choice : family.choices) {
            controls.labels.emplace_back(choice.label);
            controls.chosen.push_back(choice.type);
        }
        controls.members = family.members;
    }
    return list;
}

const GMHandlers& ActivityOpen_GM::Table() {
    // Built once and shared by every instance of the panel; the handlers receive the instance as
    // an argument and store none.
    static const GMHandlers table = MakeTable();
    return table;
}

int ActivityOpen_GM::InitSelect(size_t at, Dropdown& list) {
    const Family& family = Families()[at];
    std::vector<std::string> labels;
    for (const Choice& choice : family.choices) labels.emplace_back(choice.label);
    list.SetOptions(labels);
    // Hands back the stored index, so the list shows the choice the panel already holds.
    return this->*family.index;
}

void ActivityOpen_GM::OnSelect(size_t at, int index) {
    // Choosing an option changes no switch. It only changes which event the two toggles speak for,
    // so they are read again.
    if (const Family& family = Families()[at]; family.index) this->*family.index = index;
    RefreshToggle();
}

bool ActivityOpen_GM::InitToogleOn(size_t at) {
    const Choice* chosen = Chosen(*this, Families()[at]);
    // Below zero is forced open and above zero forced closed. At zero neither toggle is lit and
    // the event follows its own rules.
    return chosen && Board::SwitchOf(chosen->type) < 0;
}

bool ActivityOpen_GM::InitToogleOff(size_t at) {
    const Choice* chosen = Chosen(*this, Families()[at]);
    return chosen && Board::SwitchOf(chosen->type) > 0;
}

// Switching the toggle on forces the chosen event open with a fresh record; switching it off gives
// the event back to its own rules. Outside the merge family a release happens only if the event is
// forced open at that moment, so clearing this toggle does not undo a forced close.
void ActivityOpen_GM::OnToggleOn(size_t at, bool on) {
    const Family& family = Families()[at];
    const Choice* chosen = Chosen(*this, family);
    if (!chosen) return;
    const ActivityType type = chosen->type;
    if (!on) {
        // A merge board's whole group goes back to its own rules, even when it was forced closed.
        if (family.shape == Shape::Merge)
            for (const ActivityType member : MergeGroup(type)) Board::SetSwitch(member, Board::kNormal);
        else if (Board::SwitchOf(type) < 0)
            Board::Release(type);
        if (family.shape == Shape::Gift) NotifyAll(family.onNotifies);
        // Both team toggles are read again, so that they show the switch as it now stands.
        if (family.shape == Shape::Team) RefreshToggle();
        return;
    }
    switch (family.shape) {
    case Shape::Common:
        if (family.reset) family.reset();
        // The chosen event is itself a member, so closing the whole family must come before
        // opening it; the other way round it would be closed again at once. The gift, merge and
        // team branches depend on the same order.
        ForceClosed(family.members);
        ForceOpen(type);
        CheckDownloaded(family, *chosen);
        break;
    case Shape::BattlePass:
        // Called without a null check: a family of the BattlePass, Gift or Merge shape must bring
        // its own reset.
        family.reset();
        // The theme is settled before the event is forced open, and is handed to the switch as
        // well.
        OverrideTheme(*chosen);
        ForceOpen(type, chosen->theme);
        CheckDownloaded(family, *chosen);
        break;
    case Shape::RunOnly:
        // Ending the old run first lets the forced opening start a new one instead of carrying on
        // with it.
        CloseRun(type);
        ForceOpen(type);
        break;
    case Shape::LevelPass:
        ResetLevelPass(true);
        ForceOpen(type);
        break;
    case Shape::Gift:
        family.reset();
        OverrideTheme(*chosen);
        ForceClosed(family.members);
        ForceOpen(type, chosen->theme);
        // Where other families only warn about missing content, the gifts start fetching it.
        DownloadGift(*chosen);
        break;
    case Shape::WeekGift: OpenWeekGift(); break;
    case Shape::Merge:
        family.reset();
        OverrideTheme(*chosen);
        ForceClosed(family.members);
        // Opens the board with its offers. Choosing Merge3 opens Merge3 and EndlessGift3, and the
        // other twelve members stay closed.
        for (const ActivityType member : MergeGroup(type)) ForceOpen(member);
        ResetMergeOnForceOpen(type);
        CheckDownloaded(family, *chosen);
        break;
    case Shape::Team:
        // All three team events are cleared, not only the chosen one, since the two others are
        // about to be closed.
        for (const ActivityType member : family.members) ResetTeamActivityData(member);
        ForceClosed(family.members);
        ForceOpen(type);
        // The check and the rewards come after the switch is set, so both work on an event that is
        // already forced open.
        CheckTeamActivity(type);
        InitTeamActivityRewards(type);
        CheckDownloaded(family, *chosen);
        NotifyTeamActivityBtns();
        RefreshToggle();
        // Returns instead of breaking, because the team's buttons have been notified above.
        return;
    }
    NotifyAll(family.onNotifies);
}

// Mirrors OnToggleOn: switched on, it clears the records and forces events closed; switched off,
// it lifts that close. Families of the Common, Merge, BattlePass and Gift shapes close all their
// members here, the others only the chosen event.
void ActivityOpen_GM::OnToggleOff(size_t at, bool on) {
    const Family& family = Families()[at];
    const Choice* chosen = Chosen(*this, family);
    if (!chosen) return;
    const ActivityType type = chosen->type;
    if (!on) {
        if (family.shape == Shape::Team) {
            // Looks at the chosen event alone, because the team's Off closes only that one; the
            // other families go through all their members below.
            if (Board::SwitchOf(type) > 0) Board::Release(type);
            return RefreshToggle();
        }
        // The gifts' Off hands all three back, even one that was forced open.
        for (const ActivityType member : family.members)
            if (family.shape == Shape::Gift || Board::SwitchOf(member) > 0) Board::Release(member);
        if (family.shape == Shape::Gift) NotifyAll(family.offNotifies);
        return;
    }
    switch (family.shape) {
    case Shape::Merge:
    case Shape::Common:
        // The notice says that the cups' standings cannot be cleared from here. Their family has
        // no reset, so all that follows is the forced close.
        if (family.keptOnServer) Notice("50真人竞赛数据在远程 无法重置 这里只禁用！！");
        if (family.reset) family.reset();
        ForceClosed(family.members);
        break;
    case Shape::BattlePass:
        ForceClosed(family.members);
        family.reset();
        break;
    case Shape::RunOnly:
        CloseRun(type);
        ForceClosed({type});
        break;
    case Shape::LevelPass:
        // False keeps the cleared pass from being checked for an opening just before it is closed.
        ResetLevelPass(false);
        ForceClosed({type});
        break;
    case Shape::Gift:
        family.reset();
        ForceClosed(family.members);
        break;
    case Shape::WeekGift:
        ResetWeekGift();
        ForceClosed({type});
        break;
    case Shape::Team:
        // Only the chosen event is cleared and closed. The other two keep their records and
        // switches, unlike in On, which clears all three.
        ResetTeamActivityData(type);
        ForceClosed({type});
        NotifyTeamActivityBtns();
        return RefreshToggle();
    }
    NotifyAll(family.offNotifies);
}

int64_t ActivityOpen_GM::GetForceOpenEndTime() { return Board::GetForceOpenEndTime(); }

void ActivityOpen_GM::ChangeActivityTheme(ActivityType type, int theme) { Board::ChangeActivityTheme(type, theme); }

// Gives None when the drop-down's index matches no choice, so callers need not know the list.
ActivityType ActivityOpen_GM::GetSelectedTeamActivityType() const {
    const Family* team = TeamFamily();
    const Choice* chosen = team ? Chosen(*this, *team) : nullptr;
    return chosen ? chosen->type : None;
}

// Closes the run and removes its end, then clears the team data of that one event. A kind that is
// none of the three still has its run closed, but no team data is touched.
void ActivityOpen_GM::ResetTeamActivityData(ActivityType type) {
    ActivityData& data = Data();
    data.SetActivityState(type, ActivityInfo::kClosed);
    data.SetActivityEndTime(type, -1);
    PlayerTeamData& team = PlayerData::GetTeamData();
    if (type == TeamTournament) team.ResetTeamTournament(false);
    if (type == TeamBattle) team.ResetTeamBattle(false);
    if (type == TeamTreasure) team.ResetTeamTreasure(false);
    data.SaveData();
}

// Runs the check that belongs to the given event and does nothing for any other kind, as does
// InitTeamActivityRewards. A new team event needs a line in both and in ResetTeamActivityData.
void ActivityOpen_GM::CheckTeamActivity(ActivityType type) {
    if (type == TeamTreasure) ActivityMgr::CheckTeamTreasureActivity(false);
    if (type == TeamBattle) ActivityMgr::CheckTeamBattleActivity(false);
    if (type == TeamTournament) ActivityMgr::CheckTeamTournamentActivity(false);
}

void ActivityOpen_GM::InitTeamActivityRewards(ActivityType type) {
    if (type == TeamTreasure) ActivityMgr::InitTeamTreasureRewards();
    if (type == TeamBattle) ActivityMgr::InitTeamBattleRewards();
    if (type == TeamTournament) ActivityMgr::InitTeamTournamentRewards();
}

// All three buttons are told whichever event was switched, because opening one closes the other
// two.
void ActivityOpen_GM::NotifyTeamActivityBtns() { NotifyAll({TeamTreasure, TeamBattle, TeamTournament}); }
