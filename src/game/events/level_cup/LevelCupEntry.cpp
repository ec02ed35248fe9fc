// The cups at home: each one's button in the event column with the player's place and the countdown, open once the
// cup has ended with a place from 1 to 10 (the hamburger cup's also once for each milestone level reached); its tap;
// its announcement in the pop-up queue (the start window until the player joins, or the leaderboard that asks a
// nameless player for a name); and its leaderboard once its final standings are read.
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_cup/LevelCupAlert.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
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
    bool (*placeDrawn)();
    bool isHamburger;
    int ActivityData::* num;
    std::string_view nameCheckKey; // 1 once the reminder to take a name has been shown
    PopupEntryType endEntry;
    std::string_view startLabel, leaderboardLabel;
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
                              .placeDrawn = &FirebaseDbMgr::IsCupPlaceDrawn,
                              .isHamburger = false,
                              .num = &ActivityData::LevelCupNum,
                              .nameCheckKey = "LevelCupNameCheck",
                              .endEntry = PopupEntryType::LevelCupEnd,
                              .startLabel = "Alert_LevelCupStart",
                              .leaderboardLabel = "Alert_LevelCup"};

const CupEntry kHamburgerEntry{.type = ActivityType::LevelCup2,
                               .start = &ActivityData::LevelHamburgerCupStart,
                               .isDeferred = &ActivityMgr::IsLevelHamburgerCupJoinPresentationDeferred,
                               .own = &FirebaseDbMgr::GetMyHamburgerCupRankData,
                               .load = &FirebaseDbMgr::LoadHamburgerCupRankDatabase,
                               .check = &ActivityMgr::CheckLevelHamburgerCupActivity,
                               .startKey = LevelHamburgerCupStartAlert::kKey,
                               .leaderboardKey = LevelHamburgerCupAlert::kKey,
                               .loadTime = &ActivityMgr::LevelHamburgerCupLoadDataTime,
                               .placeDrawn = &FirebaseDbMgr::IsHamburgerCupPlaceDrawn,
                               .isHamburger = true,
                               .num = &ActivityData::LevelHamburgerCupNum,
                               .nameCheckKey = "LevelHamburgerCupNameCheck",
                               .endEntry = PopupEntryType::LevelHamburgerCupEnd,
                               .startLabel = "Alert_LevelHamburgerCupStart",
                               .leaderboardLabel = "Alert_LevelHamburgerCup"};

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
    // A place is known once the group's standings were read, here or on an earlier visit, and hold someone else:
    // before that, or in the game alone a group nobody else joined, the list holds the player's own row alone, first of
    // no one.
    const bool placeKnown = IsJoined(cup) && own && cup.placeDrawn();
    node->SetMsg(placeKnown ? std::to_string(own->rankIndex + 1) : "", false);
    // The place sits on a plate of its own, away from the countdown, shown once a place is known.
    if (const Ref<Node> msg = node->GetMsgTxt(); msg && msg->Parent()) msg->Parent()->SetActive(placeKnown);
    const Milestones milestones = cup.isHamburger ? MilestonesToShow(isRunning) : Milestones{};
    if (cup.isHamburger) node->ShowRedCount(milestones.unseen);
    if (!isRunning) {
        if (!IsJoined(cup)) return button->node->SetActive(false);
        if (placeKnown && own->rankIndex < kOpenPlaces) return node->SetOpen(false, true);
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

const CupBoard& BoardOf(const CupEntry& cup) { return cup.isHamburger ? HamburgerCupBoard() : LevelCupBoard(); }

// The cup is over and its final standings were read.
bool IsOver(const CupEntry& cup) {
    const ActivityInfo info = InfoOf(cup);
    return info.State == ActivityInfo::kFinished && *cup.loadTime >= info.EndTime;
}

bool IsEndDue(const CupEntry& cup) { return GameMgr::IsActivityDownloaded(cup.type) && IsOver(cup); }

// A joined cup that has ended waits for standings read after its end. A won level, a tap on its button or its
// countdown's end at home ask for them; a player back after the end meets none of these, so the home screen asks once
// a visit, and the end's pop-up, which answered no while it waited, is offered again when they arrive.
template <const CupEntry& cup>
void AskFinalStandings(MainSceneUI& ui) {
    const ActivityInfo info = InfoOf(cup);
    if (!IsJoined(cup) || info.State == ActivityInfo::kClosed || TimeU::Now() < info.EndTime ||
        *cup.loadTime >= info.EndTime)
        return;
    static Ref<MainSceneUI> askedBy;
    if (askedBy == &ui) return;
    askedBy = Ref<MainSceneUI>(&ui);
    const Ref<MainSceneUI> screen(&ui);
    Event<>& loaded = cup.isHamburger ? FirebaseDbMgr::OnHamburgerRankLoaded() : FirebaseDbMgr::OnRankLoaded();
    loaded.Add({screen, [screen] {
                    if (!screen) return;
                    cup.check(false);
                    RefreshCupButton(cup, *screen);
                    if (const Ref<MainScene> scene = MainScene::Instance()) scene->OfferAgain(cup.endEntry);
                }});
    cup.load(true);
}

// The button is drawn again whenever the cup's standings arrive and once a join is answered, on every screen from its
// first refresh on: the place it shows comes with them, and never waits for the next refresh.
template <const CupEntry& cup>
void HearStandingsAndJoin(MainSceneUI& ui) {
    static Ref<MainSceneUI> heardBy;
    if (heardBy == &ui) return;
    heardBy = Ref<MainSceneUI>(&ui);
    const Ref<MainSceneUI> screen(&ui);
    Event<>& loaded = cup.isHamburger ? FirebaseDbMgr::OnHamburgerRankLoaded() : FirebaseDbMgr::OnRankLoaded();
    loaded.Add({screen, [screen] {
                    if (!screen) return;
                    RefreshCupButton(cup, *screen);
                    screen->RefreshActivityBtnVisible();
                }});
    Event<>& joined = cup.isHamburger ? FirebaseDbMgr::OnHamburgerCupJoined() : FirebaseDbMgr::OnCupJoined();
    joined.Add({screen, [screen] {
                    if (!screen) return;
                    if (const Ref<ActivityButton> button = screen->ActivityBtn(cup.type);
                        button && button->activityNode)
                        InitCupBtn(cup, *screen, button);
                }});
}

template <const CupEntry& cup>
void Refresh(MainSceneUI& ui, bool) {
    HearStandingsAndJoin<cup>(ui);
    RefreshCupButton(cup, ui);
    AskFinalStandings<cup>(ui);
}

template <const CupEntry& cup>
void OnContentArrived(MainSceneUI& ui, ActivityType) {
    if (InfoOf(cup).State == ActivityInfo::kClosed) return;
    RefreshCupButton(cup, ui);
}

// --- Its announcement: the start window for a player who has not joined, then, once, a reminder to a player
// without a name that the leaderboard shows names. ---

bool IsStartDue(const CupEntry& cup) { return InfoOf(cup).PopupTotalTimes == 0 && !IsJoined(cup); }

bool IsNameReminderDue(const CupEntry& cup) {
    return IsJoined(cup) && PlayerData::GetActivityData().*cup.num > 0 && PlayerData::NameStr().empty();
}

template <const CupEntry& cup>
bool CheckCupAlert(MainScene& scene) {
    if (scene.VisitFlag(cup.type)) return false;
    const bool due = PlayerData::GetActivityData().IsActivityOpening(cup.type) &&
                     GameMgr::IsActivityDownloaded(cup.type) &&
                     (IsStartDue(cup) || (IsNameReminderDue(cup) && PrefsU::GetInt(cup.nameCheckKey) < 1));
    return scene.VisitFlag(cup.type) = due;
}

template <const CupEntry& cup>
bool OpenCupAlert(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    if (IsStartDue(cup))
        return scene.ShowActivityWindow(row, {.label = cup.startLabel, .key = std::string(cup.startKey)},
                                        usePopSkipBlack);
    if (!IsNameReminderDue(cup)) {
        DebugEx::LogErrorFormat("自动弹窗判断错误 {0}", EnumName(cup.type));
        return false;
    }
    scene.ShowActivityWindow(row,
                             {.label = cup.leaderboardLabel,
                              .key = std::string(cup.leaderboardKey),
                              .preLoad = [](ResQueue& queue) { LevelCupAlert::PreLoad(&queue, BoardOf(cup)); },
                              .openAnimation = 0},
                             usePopSkipBlack);
    // Asked for once, whether or not the window comes.
    PrefsU::SetInt(cup.nameCheckKey, 1);
    return true;
}

template <const CupEntry& cup>
bool PreLoadCupAlert(MainScene&, const ActivityListVo&) {
    if (IsStartDue(cup)) {
        UIMgr::Instance()->PreLoadUI(cup.startKey);
        LevelCupAlert::PreLoad(nullptr, BoardOf(cup));
        return true;
    }
    if (!IsNameReminderDue(cup) || PrefsU::GetInt(cup.nameCheckKey) != 0) return false;
    UIMgr::Instance()->PreLoadUI(cup.leaderboardKey);
    LevelCupAlert::PreLoad(nullptr, BoardOf(cup));
    return true;
}

// --- The ended cup's leaderboard, once its final standings were read: an entry of the queue of its own. ---

template <const CupEntry& cup>
void MakeCupEnd(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(cup.endEntry, true);
    e->checkAndMark = PopupEntries::MarkedWhen(e, [] { return IsEndDue(cup); });
    e->show = {&scene, [&scene] {
                   if (!IsOver(cup)) {
                       DebugEx::LogErrorFormat("存在错误…… AutoShowAlertType.{0} ", EnumName(cup.endEntry));
                       return false;
                   }
                   const ResQueuePtr queue = ResQueueU::GetQueue();
                   LevelCupAlert::PreLoad(queue.get(), BoardOf(cup));
                   return scene.ShowQueuedWindow(cup.leaderboardKey, 0, kOwnMask, {}, queue);
               }};
    e->preLoad = [] {
        if (!IsOver(cup)) return false;
        UIMgr::Instance()->PreLoadUI(cup.leaderboardKey);
        LevelCupAlert::PreLoad(nullptr, BoardOf(cup));
        return true;
    };
    scene.AddEntry(e);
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
               {&CheckCupAlert<kLevelCupEntry>, &OpenCupAlert<kLevelCupEntry>, &PreLoadCupAlert<kLevelCupEntry>});
ACTIVITY_POPUP(ActivityType::LevelCup2,
               {&CheckCupAlert<kHamburgerEntry>, &OpenCupAlert<kHamburgerEntry>, &PreLoadCupAlert<kHamburgerEntry>});
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::LevelCupEnd), &MakeCupEnd<kLevelCupEntry>);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::LevelHamburgerCupEnd), &MakeCupEnd<kHamburgerEntry>);
