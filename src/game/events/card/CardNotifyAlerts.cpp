/*
 * Shows the two notices around a card season and enters them in the home screen's popup queue. An
 * entry marks itself when its notice may open and asks again when its turn comes, as the card tab
 * may have shown the notice meanwhile. The start notice grants a pack while opening; closing it
 * opens the pack window, which finally runs the callback owed to the notice's opener. The end
 * notice settles the season once its texts are set, and closing it refreshes the activities and
 * the card tab. For queued notices, the player's record is marked from the opened callback, not
 * when loading starts.
 */
#include "game/events/card/CardNotifyAlerts.h"

#include "engine/core/Format.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/WaitForSecondsU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/card/CardAlert.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/OpenCardPackAlert.h"
#include "game/events/card/PlayerCardData.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

// Refresh, ShowSpine and the click handlers use these without a null check, so the prefab has to
// bind each of them.
FIELDS(CardStartNotifyAlert, REQUIRED(_closeBtn), REQUIRED(_continueBtn), REQUIRED(_titleText), REQUIRED(_descText),
       REQUIRED(_startGo), REQUIRED(_spineGo), REQUIRED(_startSpineGo));
FIELDS(CardEndNotifyAlert, REQUIRED(_closeBtn), REQUIRED(_continueBtn), REQUIRED(_titleText), REQUIRED(_descText));

namespace {

// The grant and the pack window both take their level from here. They must agree, or the window
// would open a pack other than the one just given.
constexpr int kStartPackLevel = 3;

// Gives PreLoad and InstantiateSpine the same key, so the art made later is the one loaded ahead.
// Season id 2 gives a path ending in "Card2StartNotifySpine".
std::string SpinePath() {
    return Format("Assets/Res/Prefabs_remote/UI/Card/Effect/CardStartNotifySpine/Card{0}StartNotifySpine",
                  CardMgr::Instance()->GetSeasonId());
}

std::string ThemeText(const char* textId) {
    return LanguageMgr::GetFormatText(textId, {CardMgr::Instance()->GetCurCardSetThemeName_WithoutLocation()});
}

}

// --- The start notice ---

// What a notice loads is listed for every notice alike and released when one goes; a window that still uses an
// asset keeps it, and a path loaded again before the release is due stays.
void CardStartNotifyAlert::PreLoad(ResQueuePtr queue) {
    // The list is static because loading starts before a notice object exists, and optional so
    // that OnDestroy can tell whether there is a list to release.
    _unloadResPaths.emplace();
    // The window path is kept without its "Assets/Res/" prefix, as ShowAlert takes it; the loader
    // needs the full key.
    std::vector<std::string> keys = {"Assets/Res/" + CardMgr::Instance()->GetCardStartNotifyAlertPath()};
    if (DeviceU::IsHighDevice()) keys.push_back(SpinePath());
    for (const std::string& key : keys) {
        // The list holds the paths the loader answers with, since those are what UnloadAsset gets
        // later. A queue returns the path from Load itself; without one it is asked for
        // separately.
        if (queue) {
            _unloadResPaths->push_back(queue->Load<Template>(key));
        } else {
            ResU::LoadAsset<Template>(key, {});
            _unloadResPaths->push_back(ResU::GetLoadAssetPath<Template>(key));
        }
    }
}

void CardStartNotifyAlert::OnDestroy() {
    BaseAlert::OnDestroy();
    if (!_unloadResPaths) return;
    for (const std::string& path : *_unloadResPaths) ResU::UnloadAsset(path);
    // Emptying the optional keeps a later destroy from unloading the same paths a second time.
    _unloadResPaths.reset();
}

// Makes the art under the UI root, because the notice it belongs to may not exist yet; ShowSpine
// moves it over. On a device that is not high-tier, or without a UI manager, it returns at once
// and the callback does not run.
void CardStartNotifyAlert::InstantiateSpine(ResQueuePtr queue, Callback<const std::string&, Ref<Node>> callback) {
    if (!DeviceU::IsHighDevice() || !UIMgr::Instance()) return;
    if (queue) queue->AddQueueLoad();
    ResU::Instantiate(SpinePath(), UIMgr::Instance()->node,
                      Unowned([queue, callback](const std::string& path, Ref<Node> made) {
                          // The callback stores the node before the queue counts this load as
                          // done, so whoever waits for the queue finds the art in place. A failed
                          // load is counted off too, with false.
                          callback(path, made);
                          if (queue) queue->RemoveQueueLoad(path, bool(made));
                      }));
}

// An empty node is normal here: no art is made on a device that is not high-tier, and the plain
// picture stands in for it.
void CardStartNotifyAlert::SetSpine(Ref<Node> spine) {
    if (spine) StartRoutine(ShowSpine(spine));
}

// The art comes in at nothing and takes its size a frame later, once it sits in its place.
Routine CardStartNotifyAlert::ShowSpine(Ref<Node> spine) {
    spine->SetActive(true);
    spine->SetParent(_spineGo, false);
    spine->SetLocalPosition(Vec3(0));
    spine->SetLocalScale(0);
    co_await WaitForSecondsU::GetWaitByFrameCount(1);
    // The node may have been destroyed during the frame waited, so it is checked again.
    if (spine) spine->SetLocalScale(1);
}

void CardStartNotifyAlert::OnStart() {
    BaseAlert::OnStart();
    Refresh();
}

void CardStartNotifyAlert::Refresh() {
    _titleText->SetTextLocalizeStr(CardMgr::Instance()->GetCurCardSetThemeName());
    _descText->SetTextLocalizeStr(ThemeText("2004805"));
    const bool high = DeviceU::IsHighDevice();
    _startGo->SetActive(!high);
    _startSpineGo->SetActive(high);
}

void CardStartNotifyAlert::OnEnable() {
    BaseAlert::OnEnable();
    _closeBtn->OnClick({this, &CardStartNotifyAlert::OnCloseAlert});
    _continueBtn->OnClick({this, &CardStartNotifyAlert::OnCloseAlert});
}

void CardStartNotifyAlert::OnDisable() {
    _closeBtn->onClick.Remove({this, &CardStartNotifyAlert::OnCloseAlert});
    _continueBtn->onClick.Remove({this, &CardStartNotifyAlert::OnCloseAlert});
    BaseAlert::OnDisable();
}

void CardStartNotifyAlert::OnCloseAlert() {
    // Two buttons and the back key lead here. exchange sets the flag and returns its old value, so
    // the first call passes and later ones stop, which keeps the pack window from opening twice.
    if (std::exchange(_isClosing, true)) return;
    OnCloseBtn_KeepBlackBg();
    OpenCardPack();
}

// The free pack was granted as the notice opened; the pack window spends it as it draws.
void CardStartNotifyAlert::OpenCardPack() {
    // Read before the pack window opens, since the answer may differ once the pack is done; the
    // callback below asks anew for that reason.
    const bool isFirst = CardMgr::Instance()->CanShowGuide1();
    // This notice is gone by the time the pack is done, so what follows must not hang on it.
    const Callback<> owed = _endCallback;
    const Callback<> done = Unowned([owed] {
        // An opener that left an end callback takes over from here. Without one, as when the home
        // queue opened the notice, the main scene is told to look for its next popup, unless the
        // guide is due.
        if (owed) return owed();
        if (!CardMgr::Instance()->CanShowGuide1()) ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    });
    UIMgr::Instance()->ShowAlert<OpenCardPackAlert>(
        CardMgr::GetOpenCardAlertPath(), Unowned([isFirst, done](Ref<OpenCardPackAlert> window) {
            window->OpenOneCardPack(kStartPackLevel, LanguageMgr::GetText("2004806"), LanguageMgr::GetText("2004807"),
                                    isFirst, done, true);
        }),
        {.openAnimation = 1, .showBlackBgType = 2});
}

// --- Opening it ---

void CardMgr::OpenCardStartNotifyAlert(Callback<> callback, Callback<> endCallback,
                                       Callback<const std::string&> loadFailed, bool usePopSkipBlack,
                                       bool fromAutoPopupQueue, bool packGranted) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    CardStartNotifyAlert::PreLoad(queue);
    // Two callbacks share this holder: the art's loader fills it and the opened window reads it.
    // It stays empty where no art is made.
    const auto spine = std::make_shared<Ref<Node>>();
    CardStartNotifyAlert::InstantiateSpine(queue, Unowned([spine](const std::string&, Ref<Node> made) {
                                               // Hidden until ShowSpine places it, or it would show
                                               // under the UI root while the window is still
                                               // loading.
                                               if (made) made->SetActive(false);
                                               *spine = made;
                                           }));
    const std::string key = GetCardStartNotifyAlertPath();
    // The guard takes over loadFailed, which is moved from and must not be used below. Its two
    // ends are wired into ShowAlert: onOpened reports success, guardedFail the failure.
    const MainScene::AlertGuard guard = MainScene::CreateAlertTimeoutGuard(key, std::move(loadFailed), 10);
    UIMgr::Instance()->ShowAlert<CardStartNotifyAlert>(
        key,
        Unowned(
            [guard, spine, callback, endCallback, fromAutoPopupQueue, packGranted](Ref<CardStartNotifyAlert> notice) {
                if (fromAutoPopupQueue) notice->isFromAutoPopupQueue = true;
                guard.onOpened();
                notice->SetSpine(*spine);
                notice->SetEndCallback(endCallback);
                // The pack is the player's from the moment the notice shows: a game stopped before the tap opens it
                // at the next start.
                if (!packGranted) RewardU::PickReward(GetItemIdByCardPackLevel(kStartPackLevel), 1);
                // Runs after the grant, so the queue's callback, which saves the notice as shown,
                // cannot record it before the pack has been given.
                callback();
            }),
        {.showBlackBgType = 1, .queue = queue, .loadFailed = guard.guardedFail, .usePopSkipBlack = usePopSkipBlack});
}

// Gives the pack ahead of a notice and returns whether it did. A notice opened after a true result
// needs packGranted set, or its opening would pick a second pack.
bool CardMgr::GrantNextRoundPack() {
    if (!HaveNextCollect()) return false;
    RewardU::PickReward(GetItemIdByCardPackLevel(kStartPackLevel), 1);
    return true;
}

// The player data is set up first and the flag written afterwards, so that it lands in the data
// now in use.
void CardMgr::OnStartNotifyOpened() {
    InitPlayerData();
    PlayerCardData& record = Record();
    record.IsNotifyStart = true;
    record.SaveData();
}

// --- The end notice ---

void CardEndNotifyAlert::PreLoad(ResQueuePtr queue) {
    const std::string key = "Assets/Res/" + CardMgr::Instance()->GetCardEndNotifyAlertPath();
    ResQueueU::Preload<Template>(queue, key);
}

void CardEndNotifyAlert::OnEnable() {
    BaseAlert::OnEnable();
    _closeBtn->OnClick({this, &CardEndNotifyAlert::OnCloseBtn});
    _continueBtn->OnClick({this, &CardEndNotifyAlert::OnCloseBtn});
    // Set here and not after Settle, which OnStart calls: from then on the current theme may be
    // that of another season.
    _titleText->SetTextLocalizeStr(CardMgr::Instance()->GetCurCardSetThemeName());
    _descText->SetTextLocalizeStr(ThemeText("2004809"));
}

void CardEndNotifyAlert::OnDisable() {
    _closeBtn->onClick.Remove({this, &CardEndNotifyAlert::OnCloseBtn});
    _continueBtn->onClick.Remove({this, &CardEndNotifyAlert::OnCloseBtn});
    BaseAlert::OnDisable();
}

// The texts still name the set of the season that ended.
void CardEndNotifyAlert::OnStart() {
    BaseAlert::OnStart();
    CardMgr::Instance()->Settle();
}

void CardEndNotifyAlert::OnCloseBtn() {
    if (IsClosed()) return;
    // Set before the base class closes the window, so that it is already in place while the
    // closing runs.
    isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
    if (ActivityHookTable::IsBuilt(ActivityType::CardGift)) CardMgr::Instance()->CheckCardGiftActivity(false);
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck");
    // The running season's content comes, and the tab behind the notice goes on to its album.
    CardMgr::Instance()->CheckCardRes();
    // The notice can also be opened from the home queue with no card tab behind it; then there is
    // nothing to refresh.
    if (const Ref<CardAlert> tab = UIMgr::Instance()->GetAlert<CardAlert>(CardAlert::kKey)) tab->Refresh();
}

// --- The home queue's entries ---

namespace {

// The entry's lambda keeps a reference to the scene, so the entry must not be shown once the scene
// is gone.
void MakeCardEnd(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::CardEnd, true);
    // The assignment is also the return value: the entry remembers the answer it gives.
    e->checkAndMark = PopupEntries::OfEntry(
        e, [](AutoPopupEntry& self) { return self.isMarked = CardMgr::Instance()->CanOpenEndNotifyAlert(); });
    e->show = PopupEntries::OfEntry(e, [&scene](AutoPopupEntry&) {
        // The card tab shows the notice too: an ended season is over once.
        if (!CardMgr::Instance()->CanOpenEndNotifyAlert()) return false;
        const ResQueuePtr queue = ResQueueU::GetQueue();
        CardEndNotifyAlert::PreLoad(queue);
        return scene.ShowQueuedWindow(CardMgr::Instance()->GetCardEndNotifyAlertPath(), 1, kOwnMask,
                                      Unowned([](Ref<BaseAlert>) {
                                          PlayerCardData& record = PlayerData::GetPlayerCardData();
                                          // Saved when the window has opened. If loading fails,
                                          // the flag stays unset and the notice can still come
                                          // later.
                                          record.IsNotifyEnd = true;
                                          record.SaveData();
                                      }),
                                      queue);
    });
    e->preLoad = [] {
        CardEndNotifyAlert::PreLoad({});
        return MainScene::PreLoadUIOnly(CardMgr::Instance()->GetCardEndNotifyAlertPath());
    };
    scene.AddEntry(e);
}

// Differs from the end entry in that CardMgr opens the window itself. The scene therefore hands in
// its own load-failed handler and skip-black setting, and the notice is flagged as coming from the
// queue.
void MakeCardStart(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::CardStart, true);
    e->checkAndMark = PopupEntries::OfEntry(
        e, [](AutoPopupEntry& self) { return self.isMarked = CardMgr::Instance()->CanOpenStartNotifyAlert(); });
    e->show = PopupEntries::OfEntry(e, [&scene](AutoPopupEntry&) {
        // The card tab opens the notice too, when the player looks for the album before the queue came to it: the
        // notice and its free pack come once.
        if (!CardMgr::Instance()->CanOpenStartNotifyAlert()) return false;
        CardMgr::Instance()->OpenCardStartNotifyAlert(Unowned([] { CardMgr::Instance()->OnStartNotifyOpened(); }), {},
                                                      {&scene, &MainScene::OnAutoPopAlertLoadFailed},
                                                      scene.UseSkipBlack(), true);
        return true;
    });
    e->preLoad = [] {
        CardStartNotifyAlert::PreLoad({});
        return MainScene::PreLoadUIOnly(CardMgr::Instance()->GetCardStartNotifyAlertPath());
    };
    scene.AddEntry(e);
}

}

// The place in the queue follows from the entry type, not from the order of these two lines.
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::CardEnd), MakeCardEnd);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::CardStart), MakeCardStart);
