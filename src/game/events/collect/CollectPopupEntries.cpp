// The collect events in the home pop-up queue: the count of a won level popping up and flying into the bar (which
// grants the stages it finished), the chest of stages that were finished with nothing left to count, and the event's
// own announcement while the player has not begun it.
#include "game/config/EventTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/PrefsU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/collect/CollectU.h"
#include "game/events/collect/CollectWindows.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/ui/windows/UIMgr.h"

namespace {

using PopupEntries::OfEntry;

// Holds the event announced last: 1 for red, 2 for plane, 0 for none.
constexpr std::string_view kAnnouncedKey = "CollectActivityState";

// An event without a record and one with an empty record both give an empty string.
std::string KeptRewards(ActivityType type) {
    const ActivityRewards* kept = CollectU::Data().activityRewards.Find(int(type));
    return kept ? kept->rewardStr : std::string();
}

}

// AddCollectActivityItems sets this count and ResetCollectActivity returns it to zero, so it stays
// positive until the won level's count has been dealt with.
bool CollectActivityU::CheckCollectActivityItems() { return ActivityMgr::levelCollectNum > 0; }

// Finds the first event with a pending record, red before plane. The type is filled in even when
// its string is empty and the result is false, so callers that need the type must read it apart
// from the result.
bool CollectActivityU::CheckCollectActivityItems2(ActivityType& activityType, std::string& rewardStr) {
    activityType = ActivityType::None;
    rewardStr.clear();
    for (const ActivityType type : {CollectU::kRed, CollectU::kPlane}) {
        if (!CollectU::Data().activityRewards.Find(int(type))) continue;
        activityType = type;
        rewardStr = KeptRewards(type);
        return !rewardStr.empty();
    }
    return false;
}

bool CollectActivityU::CheckCollectActivityLvUp() {
    // Adding items notes the old stage in lastCollectLevel before the current one moves on, and a
    // reset makes the two equal again.
    return ActivityMgr::lastCollectLevel < ActivityMgr::curCollectLevel;
}

namespace {

// --- The chest of stages finished without a count to fly ---

bool ShowFlyReward(MainScene& scene) {
    ActivityType type = ActivityType::None;
    std::string rewardStr;
    CollectActivityU::CheckCollectActivityItems2(type, rewardStr);
    if (type != ActivityType::None) {
        // The chest is settled and saved before its window is asked for, so the saved state does
        // not depend on the window opening. rewardStr was read beforehand and still holds what to
        // show.
        CollectU::Data().AddSaveRewards(type);
        CollectU::Data().SaveData();
    }
    RewardConfigSet rewards = RewardConfigSet::ParseStr(rewardStr);
    // Chests of several stages are joined in one string, so the same item can occur more than
    // once; merging shows it as one entry.
    rewards.MergeDuplicate(true);
    return scene.ShowQueuedWindow(FlyRewardCollectActivity::kKey, 0, kOwnMask,
                                  Unowned([rewards, type](Ref<BaseAlert> alert) {
                                      if (const auto layer = alert.As<FlyRewardCollectActivity>())
                                          layer->ShowRewardLayer(rewards, type, true, {}, false);
                                  }));
}

void MakeFlyReward(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::CollectActivityFlyReward, true);
    e->checkAndMark = OfEntry(e, [](AutoPopupEntry& self) {
        ActivityType type = ActivityType::None;
        std::string rewardStr;
        // Waits while a level's count is still to be shown: that entry settles the pending chests
        // itself. The two entries therefore never mark themselves from the same state.
        return self.isMarked = !CollectActivityU::CheckCollectActivityItems() &&
                               CollectActivityU::CheckCollectActivityItems2(type, rewardStr);
    });
    e->show = OfEntry(e, [&scene](AutoPopupEntry&) { return ShowFlyReward(scene); });
    e->preLoad = [] { return MainScene::PreLoadUIOnly(FlyRewardCollectActivity::kKey); };
    scene.AddEntry(e);
}

// --- The count of a won level ---

bool ShowLvUp(MainScene& scene) {
    // Both events are settled without asking which one counted, and saved before the window is
    // queued.
    CollectU::Data().AddSaveRewards(CollectU::kRed);
    CollectU::Data().AddSaveRewards(CollectU::kPlane);
    CollectU::Data().SaveData();
    if (const Ref<MainSceneUI> screen = UIMgr::Instance()->GetAlert<MainSceneUI>(MainSceneUI::kKey))
        screen->MarkCollectActivityPresentationStarted();
    // The same queue goes to the preload and to the window, which ties the window to the assets
    // requested here.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    CollectItemShowAlert::Preload(queue);
    if (DebugMgr::IsDevMode()) DebugEx::LogError("飞阶段奖励涨进度 Alert_CollectItemShow");
    return scene.ShowQueuedWindow(CollectItemShowAlert::kKey, 1, kNoMask, {}, queue);
}

void MakeLvUp(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::CollectActivityLvUp, false);
    e->incrementsPopNum = false;
    e->checkAndMark = OfEntry(e, [](AutoPopupEntry& self) {
        self.isMarked = CollectActivityU::CheckCollectActivityItems();
        if (!self.isMarked) return false;
        // True when this level moved the player onto the last stage or past it. With 10 stages,
        // going from 8 to 9 passes (9 > 8 and 9 >= 9), as does finishing the last one, which sets
        // the level to 10; going from 7 to 8 does not.
        const bool lastStageReached = ActivityMgr::curCollectLevel > ActivityMgr::lastCollectLevel &&
                                      ActivityMgr::curCollectLevel >= int(ActivityMgr::curCollectRewards.size()) - 1;
        if (lastStageReached) {
            self.needForbidClick = true;
            self.incrementsPopNum = true;
        } else {
            // Short of the last stage, clicks are blocked only if the pending chest holds a card
            // pack. As in CheckCollectActivityItems2, the first event with a record decides.
            ActivityType type = ActivityType::None;
            std::string rewardStr;
            for (const ActivityType kind : {CollectU::kRed, CollectU::kPlane}) {
                if (!CollectU::Data().activityRewards.Find(int(kind))) continue;
                type = kind;
                rewardStr = KeptRewards(kind);
                break;
            }
            self.needForbidClick =
                type != ActivityType::None && CardMgr::HaveCardPackReward(RewardConfigSet::ParseStr(rewardStr));
        }
        return true;
    });
    e->show = OfEntry(e, [&scene](AutoPopupEntry&) { return ShowLvUp(scene); });
    e->preLoad = [] {
        MainScene::PreLoadUIOnly(CollectItemShowAlert::kKey);
        CollectItemShowAlert::Preload({});
        return true;
    };
    scene.AddEntry(e);
}

// --- The event's announcement, while nothing is collected yet ---

bool CheckAnnouncement(MainScene& scene) {
    // Both events share the flag kept under the red one, so a visit to the home scene announces at
    // most one of them.
    bool& checked = scene.VisitFlag(CollectU::kRed);
    if (checked) return false;
    const int announced = PrefsU::GetInt(std::string(kAnnouncedKey), 0);
    // One stored number serves both events: after red it is 1, so plane is still due; after plane
    // it is 2, and a later red run is due again. Any progress, a stage or a single item, stops the
    // announcement, as does an unlocked level of 500 or more.
    const bool due = ((announced != 1 && CollectU::Data().IsActivityOpening(CollectU::kRed)) ||
                      (announced != 2 && CollectU::Data().IsActivityOpening(CollectU::kPlane))) &&
                     ActivityMgr::curCollectLevel < 1 && ActivityMgr::curCollectNum < 1 &&
                     PlayerData::MaxUnlockLevelId() < 500;
    // The flag is set only when the announcement is due, so a check that finds nothing can be
    // repeated in the same visit.
    return checked = due;
}

bool OpenAnnouncement(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    const ActivityType running = CollectActivityU::Running();
    // Announced once its window has opened: one that could not be made announces the event on a later visit.
    return scene.ShowActivityWindow(
        row,
        {.label = "Alert_CollectActivity",
         .key = std::string(CollectActivityAlert::kKey),
         .preLoad = &CollectActivityAlert::PreLoad,
         .setUp =
             [](Ref<BaseAlert> window) {
                 // Asked again when the window is set up, because the running event may have
                 // changed since the request; the note must name the event actually shown.
                 const ActivityType shown = CollectActivityU::Running();
                 const int announced = shown == CollectU::kRed ? 1 : shown == CollectU::kPlane ? 2 : 0;
                 PrefsU::SetInt(std::string(kAnnouncedKey), announced);
                 EventMgr::RuvEvent2("StageReward", "K1", "Popup");
                 if (const auto alert = window.As<CollectActivityAlert>()) alert->SetData(false);
             },
         .countAs = running},
        usePopSkipBlack);
}

bool PreLoadAnnouncement(MainScene&, const ActivityListVo&) {
    UIMgr::Instance()->PreLoadUI(CollectActivityAlert::kKey);
    return true;
}

}

// PlaceOf gives each entry its place in the queue by its type, so the order of these registrations
// does not decide it.
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::CollectActivityFlyReward), MakeFlyReward);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::CollectActivityLvUp), MakeLvUp);
// Both events register the same three functions, which work out for themselves which one is
// running.
ACTIVITY_POPUP(ActivityType::CollectRed, {&CheckAnnouncement, &OpenAnnouncement, &PreLoadAnnouncement});
ACTIVITY_POPUP(ActivityType::CollectPlane, {&CheckAnnouncement, &OpenAnnouncement, &PreLoadAnnouncement});
