// The cups at home: each one's button in the event column with the player's place and the countdown, open once the
// cup has ended with a place from 1 to 10 (the hamburger cup's also once for each milestone level reached); its tap;
// and its leaderboard in the pop-up queue once its final standings are read.
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_cup/LevelCupAlert.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/launch/GameMgr.h"
#include "game/online/CupRankData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// The places that leave the ended cup's button open, to claim their reward.
constexpr int kOpenPlaces = 10;

struct CupEntry {
    ActivityType type;
    int ActivityData::* start;
    bool* isDeferred;
    const CupRankData* (*own)();
    void (*load)(bool isForce);
    void (*check)(bool isFinished);
    std::string_view startKey;
    std::string_view leaderboardKey;
    int64_t* loadTime;
    bool isHamburger;
};

const CupEntry kLevelCupEntry{.type = ActivityType::LevelCup,
                              .start = &ActivityData::LevelCupStart,
                              .isDeferred = &ActivityMgr::IsLevelCupJoinPresentationDeferred,
                              .own = &FirebaseDbMgr::GetMyCupRankData,
                              .load = &FirebaseDbMgr::LoadCupRankDatabase,
                              .check = &ActivityMgr::CheckLevelCupActivity,
                              .startKey = LevelCupStartAlert::kKey,
                              .leaderboardKey = LevelCupAlert::kKey,
                              .loadTime = &ActivityMgr::LevelCupLoadDataTime,
                              .isHamburger = false};

const CupEntry kHamburgerEntry{.type = ActivityType::LevelCup2,
                               .start = &ActivityData::LevelHamburgerCupStart,
                               .isDeferred = &ActivityMgr::IsLevelHamburgerCupJoinPresentationDeferred,
                               .own = &FirebaseDbMgr::GetMyHamburgerCupRankData,
                               .load = &FirebaseDbMgr::LoadHamburgerCupRankDatabase,
                               .check = &ActivityMgr::CheckLevelHamburgerCupActivity,
                               .startKey = LevelHamburgerCupStartAlert::kKey,
                               .leaderboardKey = LevelHamburgerCupAlert::kKey,
                               .loadTime = &ActivityMgr::LevelHamburgerCupLoadDataTime,
                               .isHamburger = true};

ActivityInfo InfoOf(const CupEntry& cup) { return PlayerData::GetActivityData().GetActivityInfo(cup.type); }
bool IsJoined(const CupEntry& cup) { return PlayerData::GetActivityData().*cup.start > 0; }

// The tap: the introduction until the player has joined, then the leaderboard.
void OnCupBtnClick(const CupEntry& cup) {
    if (DeviceU::IsNoInternet() && !IsJoined(cup))
        return UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2015004"), 0, 250, 0);
    if (!IsJoined(cup)) {
        UIMgr::Instance()->ShowAlert(cup.startKey, {.openAnimation = 1, .showBlackBgType = 1});
        return;
    }
    const ResQueuePtr queue = ResQueueU::GetQueue();
    LevelCupAlert::PreLoad(queue.get(), cup.isHamburger ? HamburgerCupBoard() : LevelCupBoard());
    UIMgr::Instance()->ShowAlert(cup.leaderboardKey, {.openAnimation = 0, .showBlackBgType = 1, .queue = queue});
}

void RefreshCupButton(const CupEntry& cup, MainSceneUI& ui);

// The hamburger cup's milestones: the red count of those reached since the last showing, and whether a level reached
// since the button last showed one opens it. The level shown moves on whenever the button opens or counts down.
struct Milestones {
    int unseen = 0;
    bool opens = false;
};

Milestones MilestonesToShow(bool isRunning) {
    const int shown = ActivityMgr::LevelHamburgerShowOpenLv;
    const int reached = ActivityMgr::GetLevelHamburgerCollectLv(-1);
    Milestones milestones{.unseen = ActivityMgr::LevelHamburgerUnclaimRewardCount()};
    if (!isRunning) {
        ActivityMgr::LevelHamburgerShowOpenLv = reached;
        return milestones;
    }
    if (milestones.unseen > 0 && shown < reached) {
        if (ActivityMgr::LevelHamburgerCupAddNum < 1) {
            ActivityMgr::LevelHamburgerShowOpenLv = reached;
            milestones.opens = true;
            return milestones;
        }
        // Cups still to be played in: only the levels shown before them count.
        const int before =
            ActivityMgr::GetLevelHamburgerCollectLv(PlayerData::GetActivityData().LevelHamburgerLastCupNum);
        if (shown >= before) milestones.unseen = shown - before;
        return milestones;
    }
    ActivityMgr::LevelHamburgerShowOpenLv = reached;
    return milestones;
}

void InitCupBtn(const CupEntry& cup, MainSceneUI& ui, const Ref<ActivityButton>& button) {
    if (!button || !button->activityNode) return;
    const Ref<ActivityNode> node = button->activityNode;
    const int64_t end = InfoOf(cup).EndTime;
    const Ref<MainSceneUI> screen(&ui);
    const CupEntry* entry = &cup;
    const Callback<> onEnd{button, [screen, entry] {
                               entry->load(true);
                               entry->check(false);
                               if (screen) RefreshCupButton(*entry, *screen);
                           }};
    const bool isRunning = TimeU::Now() < end;
    if (*cup.isDeferred) {
        node->SetMsg("", false);
        if (isRunning) node->SetEndLessTime(end, onEnd);
        return;
    }
    const CupRankData* own = cup.own();
    node->SetMsg(IsJoined(cup) && own ? std::to_string(own->rankIndex + 1) : "", false);
    // The hamburger cup's place sits on a plate of its own, away from the countdown, shown once a place is known.
    if (const Ref<Node> msg = node->GetMsgTxt(); cup.isHamburger && msg && msg->Parent())
        msg->Parent()->SetActive(own != nullptr);
    const Milestones milestones = cup.isHamburger ? MilestonesToShow(isRunning) : Milestones{};
    if (cup.isHamburger) node->ShowRedCount(milestones.unseen);
    if (!isRunning) {
        if (!IsJoined(cup)) return button->node->SetActive(false);
        if (own && own->rankIndex < kOpenPlaces) return node->SetOpen(false, true);
        return node->SetEnd();
    }
    if (milestones.opens) return node->SetOpen(false, true);
    node->SetEndLessTime(end, onEnd);
}

void RefreshCupButton(const CupEntry& cup, MainSceneUI& ui) {
    const Ref<ActivityButton> button = ui.ActivityBtn(cup.type);
    if (!button) return;
    const ActivityInfo info = InfoOf(cup);
    const bool shown =
        GameMgr::IsActivityDownloaded(cup.type) && info.State != 0 && (TimeU::Now() < info.EndTime || IsJoined(cup));
    button->node->SetActive(shown);
    if (!shown) return;
    const CupEntry* entry = &cup;
    if (!button->isInited) button->AddClickListener(Unowned([entry] { OnCupBtnClick(*entry); }));
    const Ref<MainSceneUI> screen(&ui);
    button->Init(cup.type, ActivityTheme::None, {button, [screen, button, entry] {
                                                     if (screen) InitCupBtn(*entry, *screen, button);
                                                 }});
}

// The ended cup's leaderboard, once its final standings were read.
bool IsEndDue(const CupEntry& cup) {
    const ActivityInfo info = InfoOf(cup);
    return GameMgr::IsActivityDownloaded(cup.type) && info.State == ActivityInfo::kFinished &&
           *cup.loadTime >= info.EndTime;
}

template <const CupEntry& cup>
void Refresh(MainSceneUI& ui, bool) {
    RefreshCupButton(cup, ui);
}

template <const CupEntry& cup>
void OnContentArrived(MainSceneUI& ui, ActivityType) {
    cup.check(false);
    RefreshCupButton(cup, ui);
}

template <const CupEntry& cup>
bool CheckEndAlert(MainScene& scene) {
    if (scene.VisitFlag(cup.type)) return false;
    return scene.VisitFlag(cup.type) = IsEndDue(cup);
}

template <const CupEntry& cup>
bool OpenEndAlert(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return scene.ShowActivityWindow(row,
                                    {.label = cup.isHamburger ? "Alert_LevelHamburgerCup" : "Alert_LevelCup",
                                     .key = std::string(cup.leaderboardKey),
                                     .preLoad =
                                         [](ResQueue& queue) {
                                             LevelCupAlert::PreLoad(&queue, cup.isHamburger ? HamburgerCupBoard()
                                                                                            : LevelCupBoard());
                                         }},
                                    usePopSkipBlack);
}

template <const CupEntry& cup>
bool PreLoadEndAlert(MainScene&, const ActivityListVo&) {
    LevelCupAlert::PreLoad(nullptr, cup.isHamburger ? HamburgerCupBoard() : LevelCupBoard());
    return true;
}

}

ACTIVITY_BUTTON("CupBtn", ActivityType::LevelCup);
ACTIVITY_BUTTON("HamburgerCupBtn", ActivityType::LevelCup2);
ACTIVITY_REFRESH({.step = ActivityRefreshStep::LevelCup,
                  .update = &Refresh<kLevelCupEntry>,
                  .answers = {ActivityType::LevelCup},
                  .onDownload = &OnContentArrived<kLevelCupEntry>});
ACTIVITY_REFRESH({.step = ActivityRefreshStep::LevelHamburgerCup,
                  .update = &Refresh<kHamburgerEntry>,
                  .answers = {ActivityType::LevelCup2},
                  .onDownload = &OnContentArrived<kHamburgerEntry>});
ACTIVITY_POPUP(ActivityType::LevelCup,
               {&CheckEndAlert<kLevelCupEntry>, &OpenEndAlert<kLevelCupEntry>, &PreLoadEndAlert<kLevelCupEntry>});
ACTIVITY_POPUP(ActivityType::LevelCup2,
               {&CheckEndAlert<kHamburgerEntry>, &OpenEndAlert<kHamburgerEntry>, &PreLoadEndAlert<kHamburgerEntry>});
