// Opening, queueing and closing windows, and their masks.
#include "game/ui/windows/UIMgr.h"

#include "engine/core/Lists.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/core/AnswerRoute.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/kinds/ActivityType.h"

// Carries a window from request to placed instance and takes it down again. `ShowAlert` and
// `TryPopAlertQueue` both lead into `ShowAlert_`, which prepares the mask, waits for the resource
// queue if one is given and has the template instantiated; the arrival ends in `Open` or in
// `Abandon`. `keyList` reserves a key from the request on, while `alertList` holds windows that
// have opened. `blackBgStack` orders the masks, and `keptBlackBg` marks one whose window has
// closed without it. Loading calls back later, so the key, the canvas and the scene are checked
// again on the way.
FIELDS(UIMgr, OPTIONAL(uiCamera), REQUIRED(canvas_SceneBottomUI), REQUIRED(canvas_Scene), REQUIRED(canvas_SceneUI),
       REQUIRED(canvas_Alert1), REQUIRED(canvas_Alert2), REQUIRED(canvas_Alert3), REQUIRED(canvas_Launch),
       REQUIRED(blackBgTemplate), FIELD(debugUI));

namespace {

// The darkness of a new mask that is dark at once; one that fades in goes to its window's own
// `openBlackMaskAlphaValue`.
constexpr float kMaskAlpha = 0.8f;
constexpr float kFailedMaskFadeTime = 0.1f;

constexpr std::string_view kLevelScreenKey = "Prefabs/UI/LevelScene/Main/LevelSceneUI";
constexpr std::string_view kRescueScreenKey = "Prefabs/UI/Rescue/Scene/RescueSceneUI";
constexpr std::string_view kRewardFlightKey = "Prefabs/UI/MainScene/Reward/RewardFlyAlert";
constexpr std::string_view kToastKey = "Prefabs/UI/MainScene/Tips/TipView";
constexpr std::string_view kCollectItemShowKey = "Prefabs/UI/MainScene/CollectActivity/CollectItemShowAlert";

// What `CloseAllAlert` spares unless told to close the main view. The comparison is with the
// window's whole key, so a window opened with a `multName` is not spared by its template's entry
// here.
constexpr std::string_view kMainViewKeys[] = {
    "Prefabs/UI/MainScene/Main/MainSceneUI",
    kLevelScreenKey,
    kRescueScreenKey,
    "Prefabs/UI/MainScene/Main/HelpSceneUI",
    "Prefabs/UI/MainScene/LevelPassActivity/LevelPassSceneUI",
    kRewardFlightKey,
    "Prefabs/UI/CommonUI/CoinStoreAlert/CoinStoreMainAlert",
    "Prefabs/UI/CommonUI/Rank/RankAlert",
    "Prefabs/UI/CommonUI/Team/TeamAlert",
    "Prefabs/UI/CommonUI/Card/CardAlert",
};

template <class... Args>
void LogInDevMode(std::string_view format, const Args&... args) {
    if (DebugMgr::IsDevMode()) DebugEx::LogErrorFormat(format, args...);
}

// Read when the request is made, not when the window opens: a queued request keeps the layer that
// was usual at its push.
UIOrder UsualLayer() { return GameMgr::isInLevelScene ? UIOrder::SceneLevelAlert : UIOrder::Alert1; }

// Searches by name while the cached reference is empty, and then keeps what it found. Where the
// scene has no such node the result is empty, and `ShowAlert_` gives the request up.
Ref<Canvas> FindLevelCanvas(Ref<Canvas>& cached, std::string_view name) {
    if (const Ref<Node> found = cached ? nullptr : Scenes::Find(name)) cached = found->GetComponent<Canvas>();
    return cached;
}

// `isReused` says that the request asked for a kept mask, not that there was one; a mask made new
// in its stead is already clear, so the full time applies to it.
void DarkenMask(Ref<Image> mask, const BaseAlert& window, bool isReused) {
    const float alpha = window.openBlackMaskAlphaValue();
    float time = window.openBlackMaskAlphaTime();
    if (time <= 0) {
        // A fade still running on a reused mask would go on changing the alpha set here.
        Tween::KillAll(mask);
        return mask->SetAlpha(alpha);
    }
    if (!isReused) mask->SetAlpha(0);
    // Shortens the fade by the share already dark, so that it keeps its pace: with a target of 0.8
    // over 0.4 s, a mask standing at 0.6 needs 0.4 * (1 - 0.75) = 0.1 s. The test of `alpha` keeps
    // the division from zero.
    if (isReused && alpha > 0) time *= 1 - mask->Alpha() / alpha;
    Tween::Fade(mask, alpha, time);
}

// Tells the observers which activity's window has opened. A window of neither interface passes
// silently; one that has both is judged by `IActivityAlert`; one that reports `None` is logged and
// not announced.
void AnnounceEventWindow(Ref<BaseAlert> window) {
    const Ref<IActivityAlert> own = window.As<IActivityAlert>();
    const Ref<IActivityAutoPopAlert> popUp = window.As<IActivityAutoPopAlert>();
    if (!own && !popUp) return;
    const ActivityType type = own ? own->activityType() : popUp->activityType();
    if (type != ActivityType::None) return ObserverMgr::notifyObserver("MainScene_OpenActivity", type);
    DebugEx::LogErrorFormat(own ? "活动打开未识别活动小分类！activityAlert:{0}"
                                : "活动Pop打开未识别活动小分类！activityAlert:{0}",
                            window->node->Name());
}

}

// A request passes three gates before anything is loaded: an answer on its way out of a level puts
// it off, a loading scene drops it, and a key already held refuses it. Past the last one its key
// is reserved, and `ShowAlert_` owes its caller an outcome.
void UIMgr::ShowAlert(std::string_view uiKey, AlertOpened onOpened, AlertOptions options) {
    // What an answer asks to show on the way out of a level shows at home, on its usual layer there. Its preloads may
    // be gone by then: it loads what it needs as it opens.
    if (AnswerRoute::KeepsWhatShows()) {
        options.queue = nullptr;
        // A layer above the level's own is kept as asked. This test, like those in `OnQueueEnd`
        // and `HoldsBackOverTabs`, depends on the order of the values of `UIOrder`.
        if (options.uiOrder && *options.uiOrder <= UIOrder::SceneLevelAlert) options.uiOrder.reset();
        // The key is copied into a string because `uiKey` is a view, and its text may be gone when
        // the kept request runs.
        return AnswerRoute::KeepForHome(std::string(uiKey), [key = std::string(uiKey), onOpened, options] {
            // A window whose set-up went with the level would open bare: it ends as one that could not open.
            if (onOpened && !onOpened.IsAlive()) {
                if (options.loadFailed) options.loadFailed(key);
                return;
            }
            if (const auto windows = UIMgr::Instance()) windows->ShowAlert(key, onOpened, options);
        });
    }
    // Must come before the layer is filled in, since a missing layer is what marks the request as
    // one to drop. No key is reserved yet and neither callback runs.
    if (!options.uiOrder && GameMgr::isSceneLoading) return;
    options.uiOrder = options.uiOrder.value_or(UsualLayer());
    AlertAllConfig request{std::string(uiKey), std::move(onOpened), std::move(options)};
    // `Key()` includes `multName`, so the same template under another suffix is a different
    // reservation.
    if (!Lists::AddUnique(keyList, request.Key())) {
        // The dimming that the window was to take over has no window left to remove it: it goes now, or it would
        // stand over every window for good.
        if (request.options.showBlackBgType == kAdoptedMask) CloseBlack();
        return DebugEx::LogErrorFormat("界面已打开，可能会因为回调未执行导致一些错误！uiKey：{0}", uiKey);
    }
    ShowAlert_(std::move(request));
}

// Expects the key to be in `keyList` and `uiOrder` to be set. What it takes on the way (a mask, a
// place in `adoptersOnTheWay`, an entry in `loadingAlert1`) is settled later by `Open` or undone
// by `Abandon`.
void UIMgr::ShowAlert_(AlertAllConfig request) {
    LogInDevMode("打开界面 开始加载：{0}", request.uiKey);
    const Ref<Canvas> canvas = GetCanvas(*request.options.uiOrder);
    if (!canvas) {
        DebugEx::LogErrorFormat("展示失败：{0} canvas:{1} == null", request.uiKey, *request.options.uiOrder);
        // Nothing but the key has been taken so far, so `Abandon` would be wrong here: it would
        // lower a count not yet raised, or take another window's mask off the stack. The key goes
        // before the callback runs, which may thus ask for the same window again.
        ReleaseKey(request.Key(), QueueMove::Wait);
        return request.options.loadFailed(request.TemplatePath());
    }
    // Stored before the request is copied into the callbacks below, so that the later stages know
    // which mask is theirs.
    if (request.options.showBlackBgType == kOwnMask) request.mask = PrepareMask(request, canvas);
    if (request.options.showBlackBgType == kAdoptedMask) ++adoptersOnTheWay;
    if (*request.options.uiOrder == UIOrder::Alert1) Lists::AddUnique(loadingAlert1, request.Key());

    // The queue is taken out of the request because the end callback copies the request: a queue
    // whose callback held it would keep itself alive. The callback holds a weak pointer for the
    // same reason.
    const ResQueuePtr queue = std::exchange(request.options.queue, nullptr);
    if (!queue) return InstantiateWindow(request, canvas);
    queue->LoadEndTemplate(request.TemplatePath());
    queue->SetQueueEnd({this, [this, request, canvas, finished = std::weak_ptr(queue)] {
                            if (const ResQueuePtr queue = finished.lock()) ResQueueU::Recycle(queue);
                            OnQueueEnd(request, canvas);
                        }});
}

// A reused mask moves to the new window's canvas and is not pushed again, as it is already the top
// of the stack. If the stack is empty, a new mask is made even though reuse was asked for.
Ref<Node> UIMgr::PrepareMask(const AlertAllConfig& request, Ref<Canvas> canvas) {
    if (const Ref<Node> kept = request.options.usePopSkipBlack ? PeekCurrentBlackBg() : nullptr) {
        kept->SetParent(canvas->node, false);
        LogInDevMode("复用保留黑幕:{0}", request.uiKey);
        return kept;
    }
    LogInDevMode("打开黑幕");
    const Ref<Node> mask = Instantiate(blackBgTemplate, canvas->node);
    // With the pivot in the middle, the doubled size spreads evenly to all sides.
    mask->SetLocalScale(2);
    mask->SetPivot({0.5f, 0.5f});
    mask->StretchOverParent();
    // Clear where `Open` will darken it through `DarkenMask`; otherwise dark from the start,
    // because nothing later sets its alpha for the opening.
    mask->GetComponent<Image>()->SetColor(
        Color::Black().WithAlpha(request.options.alertExConfig.blackMaskAlpha ? 0 : kMaskAlpha));
    mask->SetActive(true);
    return blackBgStack.emplace_back(mask);
}

// Reached just by requests that had a queue. The scene is judged as it is now: an `Alert1` window
// asked for at home, whose queue ends after a level was entered, loses its canvas here and is
// abandoned.
void UIMgr::OnQueueEnd(const AlertAllConfig& request, Ref<Canvas> canvas) {
    const UIOrder layer = *request.options.uiOrder;
    if (GameMgr::isInLevelScene && layer >= UIOrder::Scene) {
        DebugEx::LogErrorFormat("发生加载错误，关卡内实例化 UI:{0} -- Canvas:{1}", request.uiKey, layer);
        canvas = nullptr;
    }
    if (canvas) return InstantiateWindow(request, canvas);
    DebugEx::LogError("加载界面的父级Canvas已经不存在！");
    Abandon(request, kFailedMaskFadeTime);
}

void UIMgr::InstantiateWindow(const AlertAllConfig& request, Ref<Canvas> canvas) {
    // The callback owns a copy of the request, since the reference passed in need not outlive the
    // loading.
    ResU::Instantiate(request.TemplatePath(), canvas->node,
                      {this, [this, request](const std::string& path, Ref<Node> instance) {
                           OnInstanceArrived(request, path, instance);
                       }});
}

void UIMgr::OnInstanceArrived(const AlertAllConfig& request, const std::string& path, Ref<Node> instance) {
    const Ref<BaseAlert> window = instance ? instance->GetComponent<BaseAlert>() : nullptr;
    if (!window) {
        DebugEx::LogErrorFormat("实例化界面为空:{0} alertObj == null ResU.Instantiate Error: Path:{1}", request.uiKey,
                                request.TemplatePath());
        // Something was made but carries no `BaseAlert`: that is a wrong template, not a failed
        // load.
        if (instance) Fault("The template {0} is not a window", request.uiKey);
        Destroy(instance);
        return Abandon(request, kFailedMaskFadeTime);
    }
    // Closed while it loaded, and perhaps opened anew since.
    if (!Lists::Contains(keyList, request.Key()) || window->IsClosed() || GetAlert(request.Key())) {
        // Example: a key is asked for, closed while loading, and asked for again. The first
        // instance finds the key held and opens; the second finds that window through `GetAlert`
        // and is discarded here.
        DebugEx::LogErrorFormat("检查到界面有已关闭:{0} !keyList.Contains(key) Path:{1} currQueueAlertKey:{2}",
                                request.uiKey, request.TemplatePath(), currQueueAlertKey);
        Destroy(instance);
        return Abandon(request, window->closeBlackMaskAlphaTime());
    }
    Open(request, window);
}

// Fills in the window and the lists before calling `onOpened`, because the callback may look the
// window up or close it, and closing needs its key, its mask type and its place in `alertList`.
void UIMgr::Open(const AlertAllConfig& request, Ref<BaseAlert> window) {
    const AlertOptions& options = request.options;
    DebugEx::LogErrorFormat("打开界面 加载完成展示:{0}", request.uiKey);
    const Ref<Node> root = window->node;
    // The node is named after the last part of the path plus the suffix: ".../Tips/TipView" with
    // "2" gives "TipView2". A key without a slash is used whole, as `npos + 1` wraps to 0.
    root->SetName(request.uiKey.substr(request.uiKey.rfind('/') + 1) + options.alertExConfig.multName);
    // These two screens go beneath whatever else is on their canvas; other windows go on top, and
    // so above the mask that was put there before them.
    if (IsAnyOf(request.uiKey, kLevelScreenKey, kRescueScreenKey)) {
        root->SetAsFirstSibling();
    } else {
        root->SetAsLastSibling();
    }
    root->SetLocalScale(1);
    root->SetLocalPosition(Vec3(0));

    window->uiKey = request.Key();
    window->uiOrder = *options.uiOrder;
    window->showBlackBgType = options.showBlackBgType;
    // Stays as it was at opening, while `showBlackBgType` may be changed before the close.
    // `CloseAlertOnly` compares the two to find out that a mask is being left behind.
    window->openedBlackBgType = options.showBlackBgType;
    // A window without a mask of its own that opens over a kept one remembers it, so that
    // `LeavesKeptMaskBehind` can tell when the last such window goes.
    if (options.showBlackBgType == kNoMask && !options.usePopSkipBlack && HasKeptBlackBg())
        window->keptBgBeneath = keptBlackBg;
    if (options.showBlackBgType == kAdoptedMask) adoptersOnTheWay = std::max(0, adoptersOnTheWay - 1);
    // The mask has an owner again, by adoption or by reuse, and is closed with that window from
    // now on.
    if (options.showBlackBgType == kAdoptedMask || (request.mask && request.mask == keptBlackBg)) keptBlackBg = nullptr;
    window->alertPath = request.TemplatePath();
    Lists::Remove(loadingAlert1, request.Key());
    alertList.push_back(window);
    if (debugUI) DebugEx::LogErrorFormat("alert Add:{0} uiKey:{1}", root->Name(), window->uiKey);

    window->openWithBg = request.mask;
    if (request.mask && options.alertExConfig.blackMaskAlpha) {
        DarkenMask(request.mask->GetComponent<Image>(), *window, options.usePopSkipBlack);
    }
    // The callback may close the window, hence the test of `window` before the animation.
    request.onOpened(window);
    if (window && options.openAnimation >= 1) window->ShowAnimation();
    AnnounceEventWindow(window);
}

// Undoes all that a request that will not open has taken, and tells its caller: whoever waits on a window hears
// either that it showed or that it never will, whichever road the request took.
void UIMgr::Abandon(const AlertAllConfig& request, float maskFadeTime) {
    Lists::Remove(loadingAlert1, request.Key());
    if (request.options.showBlackBgType == kAdoptedMask) adoptersOnTheWay = std::max(0, adoptersOnTheWay - 1);
    // Its own mask need not be the newest by now.
    if (request.mask && Lists::Remove(blackBgStack, request.mask)) blackBgStack.push_back(request.mask);
    // Takes the top of the stack, which the step before made this request's own mask: with A below
    // B and A abandoned, the stack becomes B, A, and A is popped while B stays. A request without
    // a mask takes none.
    CloseBlack(request.options.showBlackBgType, maskFadeTime);
    // If another request has opened a window under this key, the key and the loaded template
    // belong to that window and stay.
    if (!GetAlert(request.Key())) {
        ResU::UnloadAsset(request.TemplatePath());
        ReleaseKey(request.Key(), QueueMove::Wait);
    }
    // Comes last, so that the callback finds the key free and may ask again.
    request.options.loadFailed(request.TemplatePath());
}

void UIMgr::ReleaseKey(const std::string& key, QueueMove move) {
    Lists::Remove(keyList, key);
    if (currQueueAlertKey != key) return;
    // Cleared first, because `TryPopAlertQueue` does nothing while a key stands here.
    currQueueAlertKey.clear();
    if (move == QueueMove::Advance) TryPopAlertQueue();
}

// Reserves the key at the push, not at the turn, so a waiting window cannot be asked for twice.
void UIMgr::PushAlertQueue(std::string_view uiKey, AlertOpened onOpened, AlertOptions options) {
    options.uiOrder = options.uiOrder.value_or(UsualLayer());
    options.usePopSkipBlack = false;
    AlertAllConfig request{std::string(uiKey), std::move(onOpened), std::move(options)};
    const std::string key = request.Key();
    if (!Lists::AddUnique(keyList, key)) {
        // Just a window already open is handed over. For one that is loading or waiting, the new
        // request is dropped with a log and neither of its callbacks runs.
        if (const Ref<BaseAlert> window = GetAlert(key)) request.onOpened(window);
        return LogInDevMode("keyList 已包含 key:{0}", key);
    }
    DebugEx::LogErrorFormat("PushAlertQueue：{0} canvas:{1}", uiKey, *request.options.uiOrder);
    // Logged before the push, so that the front of the queue it names is a window that waited
    // already.
    LogQueueState(key);
    alertConfigQueue.push_back(std::move(request));
    // Affects the log alone; the request stays in the queue either way.
    if (uiKey == kCollectItemShowKey && (!currQueueAlertKey.empty() || alertConfigQueue.size() > 1)) {
        LogInDevMode("注意：：：Alert_CollectItemShow Show Failed currQueueAlertKey:{0} alertConfigQueue.Count:{1}",
                     currQueueAlertKey, alertConfigQueue.size());
    }
    // Opens the front of the queue, which need not be the window just pushed: requests left
    // waiting after a failed one go first.
    TryPopAlertQueue();
}

void UIMgr::LogQueueState(const std::string& pushedKey) const {
    if (!currQueueAlertKey.empty()) {
        LogInDevMode("弹出队列尝试弹出时已经有界面了，等界面关闭会再弹出来 currQueueAlertKey:{0} PushAlertQueue:{1}",
                     currQueueAlertKey, pushedKey);
    } else if (!alertConfigQueue.empty()) {
        LogInDevMode(
            "弹出队列尝试弹出时 等待队列已经有界面了，等等待界面关闭会再弹出来 当前等待界面:{0} PushAlertQueue:{1}",
            alertConfigQueue.front().uiKey, pushedKey);
    }
}

void UIMgr::TryPopAlertQueue() {
    if (!currQueueAlertKey.empty()) {
        const std::string next = alertConfigQueue.empty()
                                     ? " alertConfigQueue.count==0"
                                     : " alertConfigQueue.Peek.uiKey:" + alertConfigQueue.front().uiKey;
        return LogInDevMode("TryPopAlertQueue Fail currQueueAlertKey:{0}{1}", currQueueAlertKey, next);
    }
    if (alertConfigQueue.empty()) return;
    // The request leaves the queue and its key becomes the current one before `ShowAlert_` runs,
    // because that may fail at once, and `ReleaseKey` must then find the key to clear it.
    AlertAllConfig request = std::move(alertConfigQueue.front());
    alertConfigQueue.pop_front();
    currQueueAlertKey = request.Key();
    if (request.options.getResQueue) request.options.queue = request.options.getResQueue();
    // Goes past `ShowAlert`, which would refuse the key as already held since the push.
    ShowAlert_(std::move(request));
}

// Empties the queue and frees the dropped keys before the first `loadFailed`, so that a callback
// may push again without its new request being swept away. The queued window on show or loading is
// not touched.
void UIMgr::ClearQueue() {
    const std::deque<AlertAllConfig> dropped = std::exchange(alertConfigQueue, {});
    for (const AlertAllConfig& request : dropped) Lists::Remove(keyList, request.Key());
    for (const AlertAllConfig& request : dropped) request.options.loadFailed(request.TemplatePath());
}

std::string UIMgr::PreLoadUI(std::string_view uiKey, ResQueuePtr queue) {
    DebugEx::LogErrorFormat("预加载UI：{0}", uiKey);
    const std::string path = Format("Assets/Res/{0}", uiKey);
    (queue ? queue : ResQueueU::GetQueue())->Load<Template>(path);
    return path;
}

// Takes the full key, suffix included. Empty references are skipped, as a destroyed window can
// still stand in the list until `ForgetDestroyed` removes it.
Ref<BaseAlert> UIMgr::GetAlert(std::string_view key) const {
    const auto found =
        std::ranges::find_if(alertList, [&](Ref<BaseAlert> window) { return window && window->uiKey == key; });
    return found != alertList.end() ? *found : nullptr;
}

// Being open is enough: a window that `HideAlert` switched off still counts.
bool UIMgr::IsAlertShowing(std::string_view uiKey, const AlertExConfig& alertExConfig) const {
    return bool(alertExConfig.multName.empty() ? GetAlert(uiKey)
                                               : GetAlert(std::string(uiKey) + alertExConfig.multName));
}

// The reward flight counts on whatever layer it stands, and the toast does not count even on
// `Alert1`.
bool UIMgr::HasAlert1(std::string_view ex) const {
    return std::ranges::any_of(alertList, [&](Ref<BaseAlert> window) {
        if (!window || IsAnyOf(window->uiKey, ex, kToastKey)) return false;
        return window->uiOrder == UIOrder::Alert1 || window->uiKey == kRewardFlightKey;
    });
}

bool UIMgr::HoldsBackOverTabs() const {
    if (HasKeptBlackBg() && AWindowIsOnItsWay()) return true;
    return std::ranges::any_of(alertList, [](const Ref<BaseAlert>& window) {
        return window && !window->IsClosed() && window->uiOrder >= UIOrder::Alert1 && window->node->ActiveSelf() &&
               !window->supportEscapeClose && window->uiKey != kToastKey;
    });
}

// A window closed while it loaded has let its key go; it is discarded when it arrives.
bool UIMgr::HasAlert1Loading() const {
    return std::ranges::any_of(loadingAlert1, [this](const std::string& key) { return HoldsKey(key); });
}

// Letting the key go is what cancels a window still loading. A request waiting in the queue is not
// taken out: at its turn it loads, and is discarded on arrival unless the key has been reserved
// anew.
void UIMgr::CloseAlert(std::string_view uikey, const AlertExConfig& alertExConfig) {
    const std::string key = std::string(uikey) + alertExConfig.multName;
    Lists::Remove(keyList, key);
    if (const Ref<BaseAlert> window = GetAlert(key)) window->OnCloseBtn();
}

void UIMgr::CloseAlert_KeepBlack(std::string_view uikey, const AlertExConfig& alertExConfig) {
    if (const auto window = GetAlert(std::string(uikey) + alertExConfig.multName)) {
        // Must be set before the close: `CloseAlertOnly` then leaves the mask alone and, seeing
        // from `openedBlackBgType` that there was one, records it as kept.
        window->showBlackBgType = kNoMask;
        window->closesKeepingBlack = true;
    }
    CloseAlert(uikey, alertExConfig);
}

void UIMgr::CloseAlert(Ref<BaseAlert> baseAlert) {
    // Tested here as well as in `CloseAlertOnly`, so that `PreClose`, `AfterClose` and the queue
    // do not run twice for one window.
    if (!baseAlert || baseAlert->isClosed) return;
    baseAlert->PreClose();
    const bool wasQueued = !currQueueAlertKey.empty() && currQueueAlertKey == baseAlert->uiKey;
    if (wasQueued) currQueueAlertKey.clear();
    CloseAlertOnly(baseAlert);
    // Waits until the closed window has left the lists and its mask is dealt with, so that the
    // next window does not open over them.
    if (wasQueued) TryPopAlertQueue();
    if (baseAlert) baseAlert->AfterClose();
}

// A closed window lives to the end of the frame. Closing it again must not take another window's mask or key.
void UIMgr::CloseAlertOnly(Ref<BaseAlert> baseAlert) {
    if (!baseAlert || std::exchange(baseAlert->isClosed, true)) return;
    LogInDevMode("关闭界面：{0}", baseAlert->uiKey);
    if (debugUI) DebugEx::LogErrorFormat("alert Remove:{0} uiKey:{1}", baseAlert->node->Name(), baseAlert->uiKey);
    // A window no longer in the list has no mask to give back; the mask steps below all depend on
    // this.
    const bool wasOpen = Lists::Remove(alertList, baseAlert);
    Lists::Remove(keyList, baseAlert->uiKey);
    const bool skipsMask = std::exchange(baseAlert->popSkipBlack, false);
    if (wasOpen && !skipsMask) CloseBlack(baseAlert->showBlackBgType, baseAlert->closeBlackMaskAlphaTime());
    const auto hasMask = [](int type) { return IsAnyOf(type, kOwnMask, kAdoptedMask); };
    // The window had a mask and leaves it standing, so the top mask becomes the kept one for a
    // later window to take over.
    if (wasOpen && hasMask(baseAlert->openedBlackBgType) && (skipsMask || !hasMask(baseAlert->showBlackBgType)))
        keptBlackBg = PeekCurrentBlackBg();
    if (wasOpen && !skipsMask && LeavesKeptMaskBehind(*baseAlert)) CloseBlack(baseAlert->closeBlackMaskAlphaTime());
    baseAlert->CloseBaseAlert();
}

// A window that stood on a kept mask and leaves without handing it on, while no other window stands on it and none
// on its way will take it over.
bool UIMgr::LeavesKeptMaskBehind(const BaseAlert& window) const {
    // A mask that closes with `closesKeepingBlack`, or that an adopter on its way is waiting for,
    // has to outlast this window.
    if (!window.keptBgBeneath || window.closesKeepingBlack || adoptersOnTheWay > 0) return false;
    if (!HasKeptBlackBg() || keptBlackBg != window.keptBgBeneath) return false;
    // Several windows may have opened over the same kept mask; the last of them to close takes it
    // away.
    return std::ranges::none_of(alertList, [&](const Ref<BaseAlert>& other) {
        return other && other.Get() != &window && other->keptBgBeneath == window.keptBgBeneath;
    });
}

// A window that went with its scene, or was destroyed directly, must not keep its key for ever.
void UIMgr::ForgetDestroyed(Ref<BaseAlert> window) {
    // A window closed in the usual way has left the list already, so this stops here and cannot
    // free a key that a newer window has reserved since.
    if (!Lists::Remove(alertList, window)) return;
    ReleaseKey(window->uiKey, QueueMove::Advance);
}

void UIMgr::CloseAllAlert(bool closeMainView, std::string_view ex) {
    // A copy, because closing changes `alertList`. Windows that open during the loop, such as the
    // next from the queue, are not in it and stay.
    const std::vector<Ref<BaseAlert>> newestFirst(alertList.rbegin(), alertList.rend());
    for (const Ref<BaseAlert>& window : newestFirst) {
        if (!window) continue;
        // With `closeMainView`, `ex` is not looked at: that window closes too.
        if (closeMainView || (window->uiKey != ex && !Lists::Contains(kMainViewKeys, window->uiKey)))
            CloseAlert(window);
    }
}

// Switches off the node alone; the window keeps its key, its place in the list and its mask.
void UIMgr::HideAlert(std::string_view uikey, const AlertExConfig& alertExConfig) {
    if (const auto window = GetAlert(std::string(uikey) + alertExConfig.multName)) window->node->SetActive(false);
}

void UIMgr::CancleHideAlert(std::string_view uikey, const AlertExConfig& alertExConfig) {
    if (const auto window = GetAlert(std::string(uikey) + alertExConfig.multName)) window->node->SetActive(true);
}

void UIMgr::CloseBlack(int showBlackBgType, float closeBlackMaskAlphaTime) {
    if (IsAnyOf(showBlackBgType, kOwnMask, kAdoptedMask)) CloseBlack(closeBlackMaskAlphaTime);
}

void UIMgr::CloseBlack(float closeBlackMaskAlphaTime) {
    // The mask leaves the stack before it fades, so a window opening meanwhile cannot take over
    // one that is about to be destroyed.
    const Ref<Node> mask = PopCurrentBlackBg();
    if (!mask) return;
    LogInDevMode("关闭黑幕");
    const Ref<Image> image = mask->GetComponent<Image>();
    Tween::KillAll(image);
    // With the default time of -1 the mask goes at once.
    if (!image || closeBlackMaskAlphaTime <= 0) return Destroy(mask);
    Tween::Fade(image, 0, closeBlackMaskAlphaTime);
    Destroy(mask, closeBlackMaskAlphaTime);
}

// Removes the top entry even when its node is gone, and forgets the kept mask if that was the one
// popped.
Ref<Node> UIMgr::PopCurrentBlackBg() {
    const Ref<Node> top = PeekCurrentBlackBg();
    if (!blackBgStack.empty()) blackBgStack.pop_back();
    if (top && top == keptBlackBg) keptBlackBg = nullptr;
    return top;
}

Ref<Node> UIMgr::PeekCurrentBlackBg() const { return blackBgStack.empty() ? nullptr : blackBgStack.back(); }

// A kept mask counts while it is on top: a newer mask above it suspends this, and it holds again
// once that one is popped.
bool UIMgr::HasKeptBlackBg() const { return keptBlackBg && keptBlackBg == PeekCurrentBlackBg(); }

void UIMgr::ShowCurrentBlackBg(bool isShow) {
    if (const Ref<Node> mask = PeekCurrentBlackBg()) mask->SetActive(isShow);
}

// The two level canvases are searched for by name when needed, while the others are fields of this
// component.
Ref<Canvas> UIMgr::GetCanvas(UIOrder uiOrder) {
    switch (uiOrder) {
    case UIOrder::SceneLevelUI: return FindLevelCanvas(canvas_LevelScene, "Canvas_LevelScene");
    case UIOrder::SceneLevelAlert: return FindLevelCanvas(canvas_LevelSceneAlert, "Canvas_LevelSceneAlert");
    case UIOrder::Scene: return canvas_Scene;
    case UIOrder::SceneUI: return canvas_SceneUI;
    case UIOrder::Alert1: return canvas_Alert1;
    case UIOrder::Alert2: return canvas_Alert2;
    case UIOrder::Alert3: return canvas_Alert3;
    case UIOrder::Launch: return canvas_Launch;
    }
    return {};
}

Vec2 UIMgr::CanvasSize() const { return canvas_Scene ? canvas_Scene->node->Size() : Vec2(0); }
