/*
 * Collects what features register about automatic pop-ups and turns it into entries for the home
 * scene. Registration fills three process-wide containers: makers with a place, the windows of
 * live events, and the events marked silent. MakeAll later runs the makers in order of place, and
 * a maker can build its entries with New and give them a condition through MarkedBy or MarkedWhen.
 * Registration has to come before MakeAll, which sees only the makers added so far.
 */
#include "game/home/PopupEntry.h"

#include "engine/core/Format.h"
#include "engine/core/OrderedMap.h"
#include "game/core/DebugEx.h"
#include "game/home/MainScene.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace {

struct PopupMakerAt {
    int place;
    PopupEntries::Maker maker;
};

// Built at the first call, because the registering macros run it from static initialisers of other
// files, whose order is not fixed. The vector is allocated and not deleted, so it is also still
// there while other statics are destroyed.
std::vector<PopupMakerAt>& PopupMakers() {
    static auto& makers = *new std::vector<PopupMakerAt>;
    return makers;
}

// The creation order of the home screen's pop-ups: rewards and results first, then event ends, offers, cards, guides,
// the live events' own pop-ups, and the tail.
constexpr std::array kPopupCreationOrder = {
    PopupEntryType::HelpGameGuide,
    PopupEntryType::ReturnReward,
    PopupEntryType::MailRewards,
    PopupEntryType::LevelPassFinish,
    PopupEntryType::BoosterPick,
    PopupEntryType::Rescue24,
    PopupEntryType::CardReissue,
    PopupEntryType::Mission1Main,
    PopupEntryType::Mission2Main,
    PopupEntryType::OneOneOneRewards,
    PopupEntryType::CollectActivityFlyReward,
    PopupEntryType::CollectActivityLvUp,
    PopupEntryType::BattlePassPaidRewards,
    PopupEntryType::MysteriousPalaceRewards,
    PopupEntryType::BalloonDogRewards,
    PopupEntryType::BattlePassActivityItems,
    PopupEntryType::BattlePassBuy,
    PopupEntryType::MergeEndlessRewards,
    PopupEntryType::MergeActivity,
    PopupEntryType::CoinChallengeRewards,
    PopupEntryType::BattlePassLevelMax,
    PopupEntryType::LevelCupEnd,
    PopupEntryType::LevelHamburgerCupEnd,
    PopupEntryType::TeamTreasureEnd,
    PopupEntryType::TeamBattleEnd,
    PopupEntryType::TeamTournamentEnd,
    PopupEntryType::TeamTournamentUpgrade,
    PopupEntryType::CardGift,
    PopupEntryType::WeekGiftEnd,
    PopupEntryType::WeekGiftStart,
    PopupEntryType::NewDailySignStart,
    PopupEntryType::CardEnd,
    PopupEntryType::CardStart,
    PopupEntryType::SuperColorActived,
    PopupEntryType::SuperColorLossOffer,
    PopupEntryType::EditNameGuide,
    PopupEntryType::TeamGuide,
    PopupEntryType::ShopSpinGuide,
    PopupEntryType::BattlePassGuide,
    PopupEntryType::Rescue24Guide,
    PopupEntryType::LadderGuide,
    PopupEntryType::ActivityPopup,
    PopupEntryType::ActivityJumpItem,
    PopupEntryType::AutoEnterHelpMode,
    PopupEntryType::DecrateAllGuide,
    PopupEntryType::LadderUpgrade,
    PopupEntryType::GameStartAfterWin,
    PopupEntryType::Milestone,
};

OrderedMap<int, ActivityPopupKind>& ActivityPopupKinds() {
    static auto& kinds = *new OrderedMap<int, ActivityPopupKind>;
    return kinds;
}

std::set<int>& SilentKinds() {
    static auto& kinds = *new std::set<int>;
    return kinds;
}

}

namespace ActivityPopups {

// A second registration for the same event replaces the first. The result is true only so that a
// macro can make the call as the initialiser of a static.
bool Add(ActivityType type, ActivityPopupKind kind) {
    ActivityPopupKinds()[int(type)] = kind;
    return true;
}

const ActivityPopupKind* Of(ActivityType type) { return ActivityPopupKinds().Find(int(type)); }

bool MarkSilent(ActivityType type) {
    SilentKinds().insert(int(type));
    return true;
}

bool IsSilent(ActivityType type) { return SilentKinds().contains(int(type)); }

}

std::string AutoPopupEntry::Name() const {
    // Entries for different live events share the one kind, so the event's number is added to tell
    // them apart in the log.
    if (entryType == PopupEntryType::ActivityPopup) return Format("ActivityPopup {0}", int(entryId));
    return std::string(EnumName(entryType));
}

namespace PopupEntries {

bool Add(int place, Maker maker) {
    PopupMakers().push_back({place, maker});
    return true;
}

void MakeAll(MainScene& scene) {
    // Sorts a copy, so the registered list keeps its order. The sort is stable: makers that share
    // a place run in the order they registered.
    std::vector<PopupMakerAt> makers = PopupMakers();
    std::ranges::stable_sort(makers, {}, &PopupMakerAt::place);
    for (const PopupMakerAt& at : makers) at.maker(scene);
}

PopupEntryPtr New(PopupEntryType type, bool needBlack) {
    auto e = std::make_shared<AutoPopupEntry>();
    e->entryType = type;
    e->needBlack = needBlack;
    return e;
}

// The mark is written at each check, so a later check can also take it away. The scene is held by
// reference and must outlive the query.
Query<bool> MarkedBy(const PopupEntryPtr& e, MainScene& scene, bool (MainScene::*check)() const) {
    return OfEntry(e, [&scene, check](AutoPopupEntry& self) {
        self.isMarked = (scene.*check)();
        if (self.isMarked) DebugEx::LogErrorFormat("有弹窗 {0}", self.Name());
        return self.isMarked;
    });
}

Query<bool> MarkedWhen(const PopupEntryPtr& e, bool (*due)()) {
    return OfEntry(e, [due](AutoPopupEntry& self) {
        self.isMarked = due();
        if (self.isMarked) DebugEx::LogErrorFormat("有弹窗 {0}", self.Name());
        return self.isMarked;
    });
}

// Counts from the creation order, not from the enum's value: MergeEndlessRewards has the value 17
// but the place 18. A kind absent from the order gets 0 and so sorts ahead of place 1.
int PlaceOf(PopupEntryType type) {
    const auto found = std::ranges::find(kPopupCreationOrder, type);
    return found == kPopupCreationOrder.end() ? 0 : int(found - kPopupCreationOrder.begin()) + 1;
}

}
