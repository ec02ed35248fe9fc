#include "game/events/switchboard/ActivityOpen_GM.h"

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/ui/Dropdown.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/launch/GameMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/ui/messages/TipMgr.h"

#include <utility>

FIELDS(ActivityOpen_GM);
GM_PANEL(ActivityOpen_GM, "ActivityOpen_GM");

namespace {

using enum ActivityType;
namespace Board = ActivitySwitchboard;

struct Choice {
    const char* label;
    ActivityType type;
    int theme = -1;
};

// How a family's Off tick resets and switches.
enum class OffShape { Family, ServerKept, SelectedOnly };

struct Family {
    const char* option;  // its drop-down, or null for one fixed event
    const char* toggles; // On_ and Off_ followed by this
    int ActivityOpen_GM::* index;
    std::vector<Choice> choices;
    std::vector<ActivityType> members;
    bool othersClosedOnOpen = true;
    std::vector<ActivityType> onNotifies, offNotifies;
    const char* missingText = nullptr; // the notice when the chosen event's content is not here
    OffShape off = OffShape::Family;
    bool offClearsAll = false;
    // Both toggles close the event's run and keep the rest of its record: its openings and what its own fields hold,
    // so that forcing it again counts one more opening and forgets no failure.
    bool closesRunOnly = false;
};

constexpr const char* kNamedMissing = "{0} 资源下载暂时未完成！！";
constexpr const char* kThemeMissing = "Merge theme 资源下载暂时未完成！！";

Family Pair(const char* option, int ActivityOpen_GM::* index, Choice first, Choice second) {
    return {.option = option,
            .toggles = option,
            .index = index,
            .choices = {first, second},
            .members = {first.type, second.type},
            .onNotifies = {first.type, second.type},
            .offNotifies = {first.type, second.type},
            .missingText = kNamedMissing};
}

Family Fixed(const char* name, ActivityType type) {
    return {.toggles = name,
            .choices = {{name, type}},
            .members = {type},
            .othersClosedOnOpen = false,
            .onNotifies = {type},
            .offNotifies = {type}};
}

Family ClosingRunOnly(Family family) {
    family.closesRunOnly = true;
    return family;
}

// What a toggle clears of a member before it sets the switches.
void ResetMember(const Family& family, ActivityType type) {
    if (!family.closesRunOnly) {
        Board::Wipe(type);
        return;
    }
    if (!DebugSetting::DisableActivityDic()) return;
    ActivityData& data = PlayerData::GetActivityData();
    data.SetActivityState(type, ActivityInfo::kClosed);
    data.SetActivityEndTime(type, -1);
    data.SaveData();
}

const std::vector<Family>& Families() {
    using P = ActivityOpen_GM;
    using T = ActivityTheme;
    static const std::vector<Family> families = {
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
         .othersClosedOnOpen = false,
         .onNotifies = {BattlePass},
         .offNotifies = {BattlePass},
         .missingText = kThemeMissing},
        [] {
            Family collect = Pair("CollectActivity", &P::_collectActivityIndex, {"阶段奖励-红手套", CollectRed},
                                  {"阶段奖励-小飞机", CollectPlane});
            collect.missingText = nullptr;
            return collect;
        }(),
        [] {
            Family cups = Pair("50CupActivity", &P::_50CupIndex, {"50人-奖杯赛", LevelCup}, {"50人-汉堡赛", LevelCup2});
            cups.off = OffShape::ServerKept;
            return cups;
        }(),
        Pair("BalloonDogActivity", &P::_balloonDogIndex, {"气球狗", BalloonDog}, {"神秘宫殿", MysteriousPalace}),
        Pair("5RaceActivity", &P::_5RaceIndex, {"5人-小狗赛跑", CumulativeWins}, {"5人-热气球竞赛", BalloonRace}),
        Pair("TaskActivity", &P::_taskIndex, {"任务系统-1", Mission1}, {"任务系统-2", Mission2}),
        // The first two labels name each other's events, as they always have.
        {.option = "CoinActivity",
         .toggles = "CoinActivity",
         .index = &P::_coinActivityIndex,
         .choices = {{"金币-小猪存钱罐", CoinChallenge},
                     {"金币-金币挑战", PiggyBank},
                     {"新手礼包-1", NewbieGift1},
                     {"新手礼包-2", NewbieGift2}},
         .members = {CoinChallenge, PiggyBank, NewbieGift1, NewbieGift2},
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
         .onNotifies = {WeekendGift, MonthlyGift, NewYearGift},
         .offNotifies = {WeekendGift, MonthlyGift, NewYearGift},
         .missingText = kNamedMissing,
         .offClearsAll = true},
        {.option = "TeamActivity",
         .toggles = "TeamActivity",
         .index = &P::_teamActivityIndex,
         .choices = {{"团队宝藏", TeamTreasure}, {"团队竞赛1", TeamBattle}, {"团队竞赛2", TeamTournament}},
         .members = {TeamTreasure, TeamBattle, TeamTournament},
         .onNotifies = {TeamTreasure, TeamBattle, TeamTournament},
         .offNotifies = {TeamTreasure, TeamBattle, TeamTournament},
         .missingText = kNamedMissing,
         .off = OffShape::SelectedOnly},
        ClosingRunOnly(Fixed("DreamAdventure", DreamAdventure)),
        ClosingRunOnly(Fixed("OneOnOne", OneOnOne)),
        ClosingRunOnly(Fixed("SuperColor", SuperColor)),
        Fixed("LevelPass", LevelPass2),
        Fixed("WeekGift", WeekGift),
    };
    return families;
}

void Notice(const std::string& text) {
    if (const Ref<TipMgr> tips = TipMgr::Instance()) tips->ShowNotice(text);
}

void NotifyAll(const std::vector<ActivityType>& types) {
    for (const ActivityType type : types) Board::NotifyEntry(type);
}

const Choice* Chosen(const ActivityOpen_GM& panel, const Family& family) {
    const int index = family.index ? panel.*family.index : 0;
    return index >= 0 && size_t(index) < family.choices.size() ? &family.choices[size_t(index)] : nullptr;
}

template <size_t... F>
GMHandlers MakeTable(std::index_sequence<F...>) {
    GMTable<ActivityOpen_GM> table("活动开关");
    // The table's builders take it as an rvalue and hand it back; it is one table throughout.
    const auto same = [&table]() -> GMTable<ActivityOpen_GM>&& {
        return static_cast<GMTable<ActivityOpen_GM>&&>(table);
    };
    const auto add = [&same]<size_t I>(std::integral_constant<size_t, I>) {
        const Family& family = Families()[I];
        if (family.option) {
            std::vector<std::string> labels;
            for (const Choice& choice : family.choices) labels.emplace_back(choice.label);
            same().Option(family.option, &ActivityOpen_GM::InitSelect<int(I)>, &ActivityOpen_GM::OnSelect<int(I)>,
                          labels);
        }
        same()
            .Toggle(std::string("On_") + family.toggles, &ActivityOpen_GM::InitToogleOn<int(I)>,
                    &ActivityOpen_GM::OnToggleOn<int(I)>, std::string(family.toggles) + " On")
            .Toggle(std::string("Off_") + family.toggles, &ActivityOpen_GM::InitToogleOff<int(I)>,
                    &ActivityOpen_GM::OnToggleOff<int(I)>, std::string(family.toggles) + " Off");
    };
    (add(std::integral_constant<size_t, F>{}), ...);
    return table;
}

constexpr size_t kFamilyCount = 14;

}

const GMHandlers& ActivityOpen_GM::Table() {
    static const GMHandlers table = MakeTable(std::make_index_sequence<kFamilyCount>{});
    return table;
}

template <int F>
int ActivityOpen_GM::InitSelect(Dropdown& list) {
    const Family& family = Families()[F];
    std::vector<std::string> labels;
    for (const Choice& choice : family.choices) labels.emplace_back(choice.label);
    list.SetOptions(labels);
    return this->*family.index;
}

template <int F>
void ActivityOpen_GM::OnSelect(int index) {
    this->*Families()[F].index = index;
    RefreshToggle();
}

template <int F>
bool ActivityOpen_GM::InitToogleOn() {
    const Choice* chosen = Chosen(*this, Families()[F]);
    return chosen && Board::SwitchOf(chosen->type) < 0;
}

template <int F>
bool ActivityOpen_GM::InitToogleOff() {
    const Choice* chosen = Chosen(*this, Families()[F]);
    return chosen && Board::SwitchOf(chosen->type) > 0;
}

template <int F>
void ActivityOpen_GM::OnToggleOn(bool on) {
    const Family& family = Families()[F];
    const Choice* chosen = Chosen(*this, family);
    if (!chosen) return;
    const ActivityType type = chosen->type;
    if (!on) {
        if (Board::SwitchOf(type) < 0) Board::Release(type);
    } else {
        for (const ActivityType member :
             family.off == OffShape::ServerKept ? std::vector<ActivityType>{} : family.members)
            ResetMember(family, member);
        if (chosen->theme >= 0) {
            const ActivityThemeTime* current = GameMgr::activityThemeTimeDic.Find(type);
            if (!current || int(current->Theme) != chosen->theme) ChangeActivityTheme(type, chosen->theme);
        }
        if (family.othersClosedOnOpen)
            for (const ActivityType member : family.members) Board::Close(member);
        if (!Board::Open(type, chosen->theme)) Notice(Format("{0} 尚未完成，保持关闭", type));
        const bool themed = chosen->theme >= 0;
        const bool missing = themed ? !GameMgr::IsActivityDownloaded(type, ActivityTheme{chosen->theme})
                                    : !GameMgr::IsActivityDownloaded(type);
        if (family.missingText && missing) Notice(Format(family.missingText, type));
    }
    NotifyAll(family.onNotifies);
    if (family.off == OffShape::SelectedOnly) RefreshToggle();
}

template <int F>
void ActivityOpen_GM::OnToggleOff(bool on) {
    const Family& family = Families()[F];
    const Choice* chosen = Chosen(*this, family);
    if (!chosen) return;
    const std::vector<ActivityType> affected =
        family.off == OffShape::SelectedOnly ? std::vector<ActivityType>{chosen->type} : family.members;
    if (on) {
        if (family.off == OffShape::ServerKept) Notice("50真人竞赛数据在远程 无法重置 这里只禁用！！");
        for (const ActivityType member : affected) {
            if (family.off != OffShape::ServerKept) ResetMember(family, member);
            Board::Close(member);
        }
    } else {
        for (const ActivityType member : affected)
            if (family.offClearsAll || Board::SwitchOf(member) > 0) Board::Release(member);
    }
    NotifyAll(family.offNotifies);
    if (family.off == OffShape::SelectedOnly) RefreshToggle();
}

int64_t ActivityOpen_GM::GetForceOpenEndTime() { return Board::GetForceOpenEndTime(); }

void ActivityOpen_GM::ChangeActivityTheme(ActivityType type, int theme) { Board::ChangeActivityTheme(type, theme); }

ActivityType ActivityOpen_GM::GetSelectedTeamActivityType() const {
    const Choice* chosen = Chosen(*this, Families()[8]);
    return chosen ? chosen->type : None;
}
