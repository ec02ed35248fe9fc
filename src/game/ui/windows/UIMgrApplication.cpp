// The back key, what happens when the application pauses, resumes and quits, and a save that cannot be written.
#include "game/ui/windows/UIMgr.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/FeatureHooks.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/ui/messages/CommonAlert.h"

namespace {

constexpr float kResumeDelay = 0.1f;
// Signing in leaves the game for a moment; that is no pause.
constexpr float kSignInGraceTime = 2;
// A save that keeps failing is told of once; one that failed again after saves went through is told of again, but not
// more often than this.
constexpr double kRetellSaveFailsAfter = 60;

void StampQuitTime() {
    // A welcome back still to show keeps the absence that earns it.
    if (GameMgr::isLoadUserData && GameMgr::ReturnPhase <= 0) PlayerData::SetLastQuitTime(TimeU::Now());
}

}

void UIMgr::OnStart() {
    if (!PrefsU::HasKey("AdsCountdown")) PrefsU::SetLong("AdsCountdown", WallClock::NowMs() / TimeU::kMsPerSecond);
}

void UIMgr::OnUpdate() {
    WatchTheSave();
    if (!Input::BackPressed() || lockAlertCount != 0) return;
    if (!TutorialHooks::holdsBackKey() && !GameMgr::isBpGuide) OnBackKey();
}

Ref<BaseAlert> UIMgr::BackKeyTaker() const {
    const auto taker = std::find_if(alertList.rbegin(), alertList.rend(), [](Ref<BaseAlert> window) {
        return window && window->node->ActiveSelf() && (window->supportEscapeClose || window->AwaitsAnswer());
    });
    return taker != alertList.rend() ? *taker : Ref<BaseAlert>();
}

void UIMgr::OnBackKey() {
    if (const Ref<BaseAlert> taker = BackKeyTaker()) {
        if (!taker->AwaitsAnswer()) taker->OnEscape();
        return;
    }
    if (PlayerData::IsPlayerDataReady()) OnBackKeyWithoutWindow();
}

bool UIMgr::AWindowIsOnItsWay() const {
    return std::ranges::any_of(keyList, [this](const std::string& key) {
        return !GetAlert(key) && std::ranges::none_of(alertConfigQueue, [&](const AlertAllConfig& queued) {
            return queued.Key() == key;
        });
    });
}

void UIMgr::OnBackKeyWithoutWindow() {
    if (GameMgr::isInLevelScene) {
        LevelHooks::backKey();
    } else if (StoryHooks::inStoryMode()) {
        ObserverMgr::notifyObserver("System_Escape");
    } else {
        ShowAlert("Prefabs/UI/MainScene/Tips/LeaveGameAlert");
    }
}

void UIMgr::OnAppPause(bool pause) {
    if (pause) _recordTimeScale = Time::Scale();
    if (!pause && _recordTimeScale >= 0) Time::SetScale(_recordTimeScale);
    EventMgr::RuvEvent3(pause ? "ApplicationBackGround" : "ApplicationForward");

    if (!GameMgr::isLaunchProgressFinish || GameMgr::isRequringLogin) return;
    if (Time::Now() < GameMgr::requringLoginResultTime + kSignInGraceTime) return;
    pause ? OnPaused() : OnResumed();
}

void UIMgr::OnPaused() {
    if (!isWebviewOut && GameMgr::IsShowGamePause) {
        ShowAlert("Prefabs/UI/CommonUI/GamePause/GamePauseAlert",
                  {.uiOrder = UIOrder::Alert3, .openAnimation = 0, .showBlackBgType = kNoMask});
    }
    StampQuitTime();
}

void UIMgr::OnResumed() {
    Delay(node, kResumeDelay, [] { ObserverMgr::notifyObserver("Pause_BackAfterOpenWebview"); });
    if (std::exchange(isWebviewOut, false)) return;
    Delay(node, kResumeDelay, [] {
        if (!GameMgr::isLoadUserData) return;
        PlayerData::SettleWhatTheClockHasNotReached();
        PlayerData::CheckNewDay();
    });
}

void UIMgr::OnAppQuit() { StampQuitTime(); }

// The game plays on without saving, and sells nothing meanwhile (IapMgr). The disk keeps the last frame that was
// written whole, and the first commit that goes through writes all that came since.
void UIMgr::WatchTheSave() {
    if (!GameMgr::LaunchScene_Closed) return;
    PlayerServer::KeepCloudCopyCurrent();
    TellWhatBecameOfTheSave();
    TellOwedMessage();
    if (FirebaseMgr::IsCloudSaveRefused() && !toldCloudSaveRefused && !GameMgr::isInLevelScene &&
        !GameMgr::isSceneLoading && !HoldsKey(CommonAlert::kKey)) {
        toldCloudSaveRefused = true;
        ShowCloudSaveRefused();
    }
    // A window that a scene change closed before the player answered it has told nothing.
    saveFails.ForgetUnanswered();
    const double now = Time::PreciseUnscaledNow();
    // Every store that holds progress: the save, and the unfinished level's file.
    if (Prefs::CommitFailure().empty() && LevelHooks::fileWriteFailure().empty()) {
        if (toldSaveFails && now - *toldSaveFails >= kRetellSaveFailsAfter) toldSaveFails.reset();
        return;
    }
    // Not while a scene loads: its change would close the window before the player reads it.
    if (toldSaveFails || GameMgr::isSceneLoading) return;
    ShowSaveFails();
}

// The save's own failure comes first: it stops the shop. The level's file alone puts only that level's moves at risk.
void UIMgr::ShowSaveFails() {
    if (Prefs::DiskIsFull()) return ShowDiskIsFull();
    const bool levelFileAlone = Prefs::CommitFailure().empty() && !LevelHooks::fileWriteFailure().empty();
    const char* content = Prefs::TakenOver() ? "7060041" : levelFileAlone ? "7060042" : "7060017";
    TellSaveFails({.content = LanguageMgr::GetText(content), .title = LanguageMgr::GetText("7060016")});
}

// One window at a time. The player's answer tells; a window that never opens, or goes unanswered, is asked for again
// by the watch. Another message box holds the key, and this one waits for it to close rather than be refused unseen.
void UIMgr::TellSaveFails(CommonAlertData message) {
    if (saveFails.asked || HoldsKey(CommonAlert::kKey)) return;
    AskOwnMessage(saveFails, std::move(message), [this] { toldSaveFails = Time::PreciseUnscaledNow(); });
}

void UIMgr::AskOwnMessage(OwnMessage& message, CommonAlertData data, std::function<void()> answered) {
    message = {.asked = true};
    const Callback<> answer = {this, [&message, answered = std::move(answered)] {
                                   message.asked = false;
                                   answered();
                               }};
    data.onOpened = {this, [&message](Ref<BaseAlert> window) {
                         message.opened = true;
                         message.window = window;
                     }};
    data.onSure = answer;
    data.onClose = answer;
    ShowCommonAlert(std::move(data), {.uiOrder = UIOrder::Alert3,
                                      .loadFailed = {this, [&message](const std::string&) { message.asked = false; }}});
}

namespace {

// The messages owed, oldest first: each the ids of its title and its words. They are of this device, as what they tell
// of is (a store's sale), so they stay out of the cloud's copy.
constexpr std::string_view kOwedMessagesKey = "OwedMessages";

std::vector<std::string> OwedMessages() { return PrefsU::GetList(kOwedMessagesKey); }
void SetOwedMessages(const std::vector<std::string>& owed) { PrefsU::SetList(kOwedMessagesKey, owed); }

}

void UIMgr::OweMessage(std::string_view titleId, std::string_view contentId) {
    std::vector<std::string> owed = OwedMessages();
    owed.push_back(Format("{0},{1}", titleId, contentId));
    SetOwedMessages(owed);
}

void UIMgr::TellOwedMessage() {
    owed.ForgetUnanswered();
    if (owed.asked || GameMgr::isInLevelScene || GameMgr::isSceneLoading || HoldsKey(CommonAlert::kKey)) return;
    const std::vector<std::string> messages = OwedMessages();
    if (messages.empty()) return;
    const std::vector<std::string> ids = Strings::Split(messages.front(), ',');
    if (ids.size() != 2) return SetOwedMessages({messages.begin() + 1, messages.end()});
    AskOwnMessage(owed, {.content = LanguageMgr::GetText(ids[1]), .title = LanguageMgr::GetText(ids[0])},
                  [told = messages.front()] {
                      std::vector<std::string> left = OwedMessages();
                      if (const auto it = std::ranges::find(left, told); it != left.end()) left.erase(it);
                      SetOwedMessages(left);
                  });
}

// Signing in entitles this install to the account again, or binds the save to a new one, and the copy goes on.
void UIMgr::ShowCloudSaveRefused() {
    ShowCommonAlert({.content = LanguageMgr::GetText("7060021"),
                     .btnCount = 2,
                     .title = LanguageMgr::GetText("7060020"),
                     .button = LanguageMgr::GetText("7060022"),
                     .onSure = Unowned([] { AccountHooks::openSignIn(); })},
                    {.uiOrder = UIOrder::Alert3});
}

// Once the start-up has brought the save back from the cloud, or found no copy to go on from and the player has begun
// anew. Told once a run; the marks go in the frame of the window, so a kill before it tells again at the next start.
void UIMgr::TellWhatBecameOfTheSave() {
    // Written again from memory, nothing lost: the player hears why the save is new at home, once another message has
    // gone. A save deleted in a level is written again at the level's end, whose scene change would close the window
    // unread: it is owed until the player answers it.
    if (Prefs::TakeRewriteNotice()) rewriteOwed = true;
    rewrite.ForgetUnanswered();
    if (rewriteOwed && !rewrite.asked && !GameMgr::isInLevelScene && !HoldsKey(CommonAlert::kKey) &&
        !GameMgr::isSceneLoading)
        AskOwnMessage(rewrite, {.content = LanguageMgr::GetText("7060040"), .title = LanguageMgr::GetText("7060024")},
                      [this] { rewriteOwed = false; });
    if (!PrefsU::HasKey(PlayerData::kHasSaveKey) || toldSaveWasDamaged) return;
    // One message box at a time: another that stands holds the key, and would have this one refused unseen. Its marks
    // stay until it shows.
    if (HoldsKey(CommonAlert::kKey) || GameMgr::isSceneLoading) return;
    const bool searchIsOwed = PrefsU::HasKey(PlayerData::kDamagedSaveSearchOwedKey);
    if (PrefsU::HasKey(PlayerData::kSaveRestoredKey)) {
        toldSaveWasDamaged = true;
        ShowSaveWasRestored(PrefsU::GetInt(PlayerData::kSaveRestoredKey), !Prefs::DamagedCopy().empty());
        PrefsU::DeleteKey(PlayerData::kSaveRestoredKey);
        Prefs::ForgetDamagedCopy();
    } else if (!Prefs::DamagedCopy().empty()) {
        toldSaveWasDamaged = true;
        if (!searchIsOwed) Prefs::ForgetDamagedCopy();
        ShowSaveWasDamaged(searchIsOwed);
    } else if (PrefsU::HasKey(PlayerData::kSaveLostKey)) {
        toldSaveWasDamaged = true;
        if (!searchIsOwed) PrefsU::DeleteKey(PlayerData::kSaveLostKey);
        ShowSaveWasLost(searchIsOwed);
    } else if (PrefsU::HasKey(LevelHooks::damagedCopyKey()) && !GameMgr::isInLevelScene) {
        toldSaveWasDamaged = true;
        PrefsU::DeleteKey(LevelHooks::damagedCopyKey());
        ShowCommonAlert({.content = LanguageMgr::GetText("7060031"), .title = LanguageMgr::GetText("7060030")},
                        {.uiOrder = UIOrder::Alert3});
    }
}

// Where the cloud did not answer, the copy may still be there: the player is told that the next start looks again.
void UIMgr::ShowSaveWasDamaged(bool searchIsOwed) {
    ShowCommonAlert({.content = LanguageMgr::GetText(searchIsOwed ? "7060023" : "7060019"),
                     .title = LanguageMgr::GetText("7060018")},
                    {.uiOrder = UIOrder::Alert3});
}

void UIMgr::ShowSaveWasLost(bool searchIsOwed) {
    ShowCommonAlert({.content = LanguageMgr::GetText(searchIsOwed ? "7060028" : "7060027"),
                     .title = LanguageMgr::GetText("7060026")},
                    {.uiOrder = UIOrder::Alert3});
}

void UIMgr::ShowSaveWasRestored(int level, bool damagedIsKept) {
    ShowCommonAlert({.content = LanguageMgr::GetFormatText(damagedIsKept ? "7060025" : "7060029", level),
                     .title = LanguageMgr::GetText("7060024")},
                    {.uiOrder = UIOrder::Alert3});
}

void UIMgr::ShowDiskIsFull() {
    TellSaveFails({.content = LanguageMgr::GetText("7060015"), .title = LanguageMgr::GetText("7060014")});
}
