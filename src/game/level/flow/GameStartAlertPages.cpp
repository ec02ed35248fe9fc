// The bottom of the pre-level window: the live events' panels, the pager that they share, and how the body moves up
// to make room for them and for the advert banner.
#include "game/level/flow/GameStartAlert.h"

#include "engine/render/Groups.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/motion/TweenProperties.h"
#include "game/events/ActivityMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/lists/PageView.h"

namespace {

constexpr float kBannerBodyY = 150;
constexpr float kPlainBodyBannerY = 70;
// Screen heights at which BodyPlaceFor changes its rule. They must stay in descending order, since
// the differences between neighbours are its divisors.
constexpr float kBestHeight = 2400, kShowBannerHeight = 2040, kDesignHeight = 1920;
// The two heights differ by kBannerBodyY (579 - 429 = 150), so the dots rise over a banner exactly
// as far as the panels do.
constexpr float kDotsYWithBanner = 579, kDotsY = 429;
constexpr const char* kOneOnOnePath = "Assets/Res/Prefabs_remote/UI/OneOnOne/OneOnOneInfo";
constexpr const char* kDreamPath = "Assets/Res/Prefabs_remote/UI/DreamAdventure/DreamAdventureInfo";
constexpr const char* kCumulativePath = "Assets/Res/Prefabs_remote/UI/CumulativeWins/CumulativeWinsInfo";
constexpr const char* kBalloonPath = "Assets/Res/Prefabs_remote/UI/BalloonRace/BalloonRaceInfo";
constexpr const char* kRescue24Path = "Assets/Res/Prefabs_remote/UI/Rescue24/GameStartInfoObj";
constexpr const char* kNewFriendPath = "Assets/Res/Prefabs/UI/CommonUI/GameStartAlert/NewFriendTaskObj";

ActivityData& PanelEvents() { return PlayerData::GetActivityData(); }

bool BeforeEnd(ActivityType type) { return TimeU::Now() < PanelEvents().GetActivityInfo(type).EndTime; }

// States 1 and 2 count as the variant, but only once the event's opening has been reached. While
// this holds, TaskPanelPath does not consider the new player's task at all.
bool IsRescue24Variant() {
    const int state = PanelEvents().GetActivityInfo(ActivityType::Rescue24).State;
    return (state == 1 || state == 2) && !IsRunBeforeItsOpening(ActivityType::Rescue24);
}

// A live event's panel shows only once its content is on the device.
bool Downloaded(ActivityType type, const char* path) {
    return GameMgr::IsActivityDownloaded(type) && ResU::Exists(path);
}

struct EventPanels {
    bool oneOnOne = false, dream = false, cumulative = false, balloon = false;

    bool Any() const { return oneOnOne || dream || cumulative || balloon; }
};

// Decides which event panels are due, for PreLoadPanels and ComputePanelFlags alike, so that what
// is preloaded and what is shown follow the same conditions. A retry gets none of them.
EventPanels PanelsFor(bool isRestart) {
    EventPanels shown;
    if (isRestart) return shown;
    using enum ActivityType;
    shown.oneOnOne = Downloaded(OneOnOne, kOneOnOnePath) && PanelEvents().IsActivityOpening(OneOnOne) &&
                     BeforeEnd(OneOnOne) && PanelEvents().OneOnOneState < 2;
    // This panel alone also needs a connection. It shows in states 1 and 2 with a streak count of
    // at most 6, and goes at the end time.
    shown.dream = !DeviceU::IsNoInternet() && Downloaded(DreamAdventure, kDreamPath) &&
                  !PanelEvents().IsActivityClosed(DreamAdventure) &&
                  (PanelEvents().DreamAdventureState == 1 || PanelEvents().DreamAdventureState == 2) &&
                  PanelEvents().DreamAdventureWinStreakCount <= 6 && BeforeEnd(DreamAdventure);
    // An unclaimed reward keeps the panel up after the end time, as long as the event is not
    // closed. The balloon race below follows the same rule.
    shown.cumulative = Downloaded(CumulativeWins, kCumulativePath) && !PanelEvents().IsActivityClosed(CumulativeWins) &&
                       (BeforeEnd(CumulativeWins) || ActivityMgr::HasCWReward());
    // The two races exclude each other, cumulative wins first. SetUpPager relies on this when it
    // counts them as a single page.
    shown.balloon = !shown.cumulative && Downloaded(BalloonRace, kBalloonPath) &&
                    !PanelEvents().IsActivityClosed(BalloonRace) &&
                    (BeforeEnd(BalloonRace) || ActivityMgr::HasBRReward());
    return shown;
}

// The panel of a new player's task, or of the 24-hour rescue in its variant, when nothing else stands there.
const char* TaskPanelPath(bool isRestart, bool hasOtherPanel) {
    // On a retry an open win streak takes the place, even if its own panel has not loaded yet.
    if (hasOtherPanel || (isRestart && PanelEvents().IsActivityOpening(ActivityType::WinningStreak))) return nullptr;
    // In the variant, content that is not on the device yields no panel; it does not fall through
    // to the new player's task.
    if (IsRescue24Variant()) return Downloaded(ActivityType::Rescue24, kRescue24Path) ? kRescue24Path : nullptr;
    if (PanelEvents().IsActivityOpening(ActivityType::NewFriendTask) && ResU::Exists(kNewFriendPath))
        return kNewFriendPath;
    return nullptr;
}

// Lower numbers come earlier in the pager: 0 for a reward to collect, 1 for a race that has not
// been set up or is finished, 2 for one that is under way.
int RacePriority(bool hasReward, bool initialized, bool finished) {
    if (hasReward) return 0;
    return initialized && !finished ? 2 : 1;
}

// Walks up from the source, which itself counts as inside. A null source or a null page gives
// false.
bool Inside(const Ref<Node>& source, const Ref<Node>& page) {
    for (Ref<Node> at = source; at; at = at->Parent())
        if (at == page) return true;
    return false;
}

}

// --- Which panels ---

void GameStartAlert::PreLoadPanels(ResQueue* queue, const std::shared_ptr<LevelConfig>& level, bool isRestart) {
    // Without a level nothing is queued. The task panel is asked for last because it depends on
    // whether one of the event panels is due.
    if (!level) return;
    const EventPanels shown = PanelsFor(isRestart);
    std::vector<const char*> paths;
    if (shown.oneOnOne) paths.push_back(kOneOnOnePath);
    if (shown.dream) paths.push_back(kDreamPath);
    if (shown.cumulative) paths.push_back(kCumulativePath);
    if (shown.balloon) paths.push_back(kBalloonPath);
    if (const char* task = TaskPanelPath(isRestart, shown.Any())) paths.push_back(task);
    for (const char* path : paths) {
        ResQueueU::Preload<Template>(queue, path);
    }
}

// Fixes what the window will show. It has to run before SetUpPager, LoadEventPanels and
// SetUIPosition, which read these flags and not the events themselves.
void GameStartAlert::ComputePanelFlags() {
    // Comes first because the flags for the loss, the retry's streak panel and the task panel are
    // derived from it.
    isShowBuySuperColorBanner = BuySuperColorBannerParent && CanShowBuySuperColorBanner(isRestart) &&
                                ResU::Exists(std::string(kFolder) + "BuySuperColorBanner");
    isSuperColorLossPlaying =
        GameMgr::isInLevelScene && ActivityMgr::superColorAddNum < 1 && PanelEvents().SuperColorState == 2;
    // The streak area plays its own loss only on a retry that also shows the banner, as that is
    // the one retry that has the area.
    isArea1WinningStreakLosing = isSuperColorLossPlaying && isRestart && isShowBuySuperColorBanner;
    isShowWinningStreak = isRestart && !isShowBuySuperColorBanner && IsWinningStreakOpen();
    const EventPanels shown = PanelsFor(isRestart);
    isOneOnOneActive = shown.oneOnOne;
    isDreamAdventureActive = shown.dream;
    isCumulativeWinsActive = shown.cumulative;
    isBalloonRaceActive = shown.balloon;
    const bool blocked = isShowBuySuperColorBanner || shown.Any() || isShowWinningStreak;
    const char* task = blocked ? nullptr : TaskPanelPath(isRestart, false);
    // TaskPanelPath returns one of the path constants themselves, so comparing pointers is enough
    // here. A null result leaves both flags false, and at most one can be true.
    isShowRescue24 = task == kRescue24Path;
    isShowNewFriendTask = task == kNewFriendPath;
    const Ref<ADMgr> ads = ADMgr::Instance();
    isCanShowBanner = ads && ads->isCanShowBanner();
}

int GameStartAlert::GetCumulativeWinsBannerStatePriority() {
    return RacePriority(ActivityMgr::HasCWReward(), ActivityMgr::IsCumulativeWinsRaceInitialized(),
                        ActivityMgr::IsCWRaceFinished());
}

int GameStartAlert::GetBalloonRaceBannerStatePriority() {
    return RacePriority(ActivityMgr::HasBRReward(), ActivityMgr::IsBalloonRaceRaceInitialized(),
                        ActivityMgr::IsBRRaceFinished());
}

int GameStartAlert::GetOneOnOneBannerStatePriority() { return PanelEvents().OneOnOneState < 1 ? 1 : 2; }

int GameStartAlert::GetDreamAdventureBannerStatePriority() { return PanelEvents().DreamAdventureState == 1 ? 1 : 2; }

// --- The pager ---

void GameStartAlert::SetUpPager() {
    if (!pageView) return;
    // Must agree with the number of entries that AddQuickStartBannerPages builds from the same
    // flags. With the one-on-one, the banner and a balloon race due, for example, it is 3.
    const int pages = int(isOneOnOneActive) + int(isShowBuySuperColorBanner) + int(isDreamAdventureActive) +
                      int(isCumulativeWinsActive || isBalloonRaceActive);
    // Ends a running fade before setting the alpha, or the fade would go on overwriting it.
    const auto fullDots = [this] {
        dotTogglesFadeTween.Kill();
        if (dotTogglesCanvasGroup) dotTogglesCanvasGroup->SetAlpha(1);
    };
    if (pages == 0) {
        pageView->node->SetActive(false);
        return fullDots();
    }
    pageView->node->SetActive(true);
    if (pages == 1) {
        fullDots();
        // A single page has nowhere to go, so sideways dragging is turned off.
        if (pageView->_scrollRect) pageView->_scrollRect->SetHorizontal(false);
    } else {
        PlayDotTogglesOpenFadeIn();
    }
    // The page holders wait outside the pager, so that each due page is added once, in its order.
    const Ref<Node> holders[] = {BuySuperColorBannerParent, CumulativeWinsParent, BalloonRaceParent, OneOnOneParent,
                                 DreamAdventureParent};
    for (const Ref<Node>& holder : holders) {
        if (holder) holder->SetParent(pageView->node, false);
    }
    // The page count and the callback are handed over before the first AddPage. The window's own
    // scale goes along.
    pageView->Init(node->LocalScale().x, pages, {this, &GameStartAlert::OnBannerPageChanged});
    AddQuickStartBannerPages();
    // Holders that did not become a page are switched off, or they would stand empty among the
    // pager's children.
    for (const Ref<Node>& holder : holders) {
        if (holder && std::ranges::find(bannerPagesInOrder, holder) == bannerPagesInOrder.end())
            holder->SetActive(false);
    }
}

// Orders the pages by priority, then by group. For instance, a race with a reward (0, 0) precedes
// a one-on-one in state 0 (1, 1), and a dream adventure in state 2 (2, 2) comes last. The banner's
// -1 puts it ahead of them all.
void GameStartAlert::AddQuickStartBannerPages() {
    struct Entry {
        int priority, group;
        Ref<Node> page;
    };
    std::vector<Entry> entries;
    if (isShowBuySuperColorBanner) entries.push_back({-1, 0, BuySuperColorBannerParent});
    if (isCumulativeWinsActive) entries.push_back({GetCumulativeWinsBannerStatePriority(), 0, CumulativeWinsParent});
    if (isBalloonRaceActive) entries.push_back({GetBalloonRaceBannerStatePriority(), 0, BalloonRaceParent});
    if (isOneOnOneActive) entries.push_back({GetOneOnOneBannerStatePriority(), 1, OneOnOneParent});
    if (isDreamAdventureActive) entries.push_back({GetDreamAdventureBannerStatePriority(), 2, DreamAdventureParent});
    std::ranges::stable_sort(entries, [](const Entry& a, const Entry& b) {
        return std::tie(a.priority, a.group) < std::tie(b.priority, b.group);
    });
    bannerPagesInOrder.clear();
    for (const Entry& entry : entries) {
        bannerPagesInOrder.push_back(entry.page);
        pageView->AddPage(entry.page);
    }
    // Selects the first page by hand, so that the auto-paging rule applies before the pager
    // reports its first change.
    OnBannerPageChanged(0);
}

void GameStartAlert::OnBannerPageChanged(int pageIndex) {
    // An index outside the list, as with an empty one, leaves no current page.
    // CanCurrentBannerAutoPage then allows paging.
    currentBannerPage =
        pageIndex >= 0 && pageIndex < int(bannerPagesInOrder.size()) ? bannerPagesInOrder[pageIndex] : Ref<Node>();
    ApplyCurrentBannerAutoPage();
}

void GameStartAlert::ApplyCurrentBannerAutoPage() {
    if (IsDestroyed() || !pageView) return;
    const bool wanted = CanCurrentBannerAutoPage();
    if (pageView->AutoPageEnabled() != wanted) pageView->SetAutoPageEnabled(wanted);
}

// The purchase banner holds the pager still, and so does a page that is still entering. Otherwise
// the panel inside the page decides; while that panel has not arrived, paging is allowed.
bool GameStartAlert::CanCurrentBannerAutoPage() const {
    if (!currentBannerPage) return true;
    if (currentBannerPage == BuySuperColorBannerParent || currentBannerPage == enteringBannerPage) return false;
    for (const Ref<GameStartPanel>& panel :
         {oneOnOneInfo, dreamAdventureInfo, cumulativeWinsInfoNode, balloonRaceInfoNode})
        if (panel && Inside(panel->node, currentBannerPage)) return !panel->IsAutoPagePaused();
    return true;
}

// Lets a node within a panel report that its paused state changed. A report from a page that is
// not current is dropped, because OnBannerPageChanged works the rule out afresh when that page
// comes up.
void GameStartAlert::RefreshBannerAutoPage(Ref<Node> source) {
    if (IsDestroyed() || !source || !currentBannerPage) return;
    if (Inside(source, currentBannerPage)) ApplyCurrentBannerAutoPage();
}

bool GameStartAlert::IsCurrentBannerPage(Ref<Node> source) const {
    if (IsDestroyed() || !source || !currentBannerPage) return false;
    return Inside(source, currentBannerPage);
}

void GameStartAlert::PlayDotTogglesFadeOut() {
    dotTogglesFadeTween.Kill();
    if (dotTogglesCanvasGroup) dotTogglesFadeTween = Tween::Fade(dotTogglesCanvasGroup, 0, 0.2f).SetDelay(0.1f);
}

void GameStartAlert::PlayDotTogglesFadeIn() {
    dotTogglesFadeTween.Kill();
    if (dotTogglesCanvasGroup) dotTogglesFadeTween = Tween::Fade(dotTogglesCanvasGroup, 1, 0.2f).SetDelay(0.2f);
}

// Unlike PlayDotTogglesFadeIn it starts from fully transparent and waits 0.4 s, so the dots are
// complete 0.6 s after the pager is set up.
void GameStartAlert::PlayDotTogglesOpenFadeIn() {
    dotTogglesFadeTween.Kill();
    if (!dotTogglesCanvasGroup) return;
    dotTogglesCanvasGroup->SetAlpha(0);
    dotTogglesFadeTween = Tween::Fade(dotTogglesCanvasGroup, 1, 0.2f).SetDelay(0.4f);
}

// --- The panels ---

void GameStartAlert::LoadEventPanels() {
    const auto load = [this](bool wanted, const char* path, Ref<Node> parent, Ref<GameStartPanel>* slot) {
        if (!wanted || !parent) return;
        // Counted before the request, so that an answer arriving at once still finds its load in
        // the count that OnPanelArrived lowers.
        ++pendingPanelLoads;
        ResU::Instantiate(path, parent, {this, [this, slot](const std::string& at, Ref<Node> made) {
                                             OnPanelArrived(at, made, slot);
                                         }});
    };
    load(isOneOnOneActive, kOneOnOnePath, OneOnOneParent, &oneOnOneInfo);
    load(isDreamAdventureActive, kDreamPath, DreamAdventureParent, &dreamAdventureInfo);
    load(isCumulativeWinsActive, kCumulativePath, CumulativeWinsParent, &cumulativeWinsInfoNode);
    load(isBalloonRaceActive, kBalloonPath, BalloonRaceParent, &balloonRaceInfoNode);
    // The rescue and the new player's task share one parent, which works because ComputePanelFlags
    // sets at most one of their flags.
    load(isShowRescue24, kRescue24Path, NewFriendTaskParent, &rescue24Info);
    load(isShowNewFriendTask, kNewFriendPath, NewFriendTaskParent, &newFriendTaskInfo);
}

// Receives every panel, the purchase banner included. It prepares the panel while hidden and then
// lets UpdateState decide whether it shows.
void GameStartAlert::OnPanelArrived(const std::string& path, Ref<Node> made, Ref<GameStartPanel>* slot) {
    // Lowered ahead of the early returns, so that a failed load or a closed window does not leave
    // the count too high.
    --pendingPanelLoads;
    if (IsDestroyed()) return ResU::UnloadAsset(path);
    const Ref<GameStartPanel> panel = made ? made->GetComponentInChildren<GameStartPanel>() : nullptr;
    if (!panel) {
        ResU::UnloadAsset(path);
        return UpdateState();
    }
    AddNeedUnloadPath(path);
    made->SetLocalPosition(bottomOriPos);
    *slot = panel;
    // The races are initialised once, here, as UpdatePanels only refreshes them. The one-on-one
    // and the dream adventure get their Init there instead.
    if (slot == &cumulativeWinsInfoNode || slot == &balloonRaceInfoNode) panel->Init();
    panel->SetPageView(pageView, {this, &GameStartAlert::PlayDotTogglesFadeOut},
                       {this, &GameStartAlert::PlayDotTogglesFadeIn});
    made->SetActive(false);
    // The width and the end of the slide must be set before UpdateState switches the panel on.
    ApplyRemoteBottomActivityLayout(made, panel);
    UpdateState();
}

void GameStartAlert::ApplyRemoteBottomActivityLayout(Ref<Node> panel, Ref<GameStartPanel> info) {
    const float scale = node->LocalScale().x;
    // Cancels the window's scale so that the panel keeps its width on screen: 1080 at a scale of
    // 0.9 becomes 1200, and 1200 * 0.9 is 1080 again. A scale of zero is left out to avoid the
    // division.
    if (scale > 0) panel->SetSize(Vec2(panel->Size().x / scale, panel->Size().y));
    // Depends on isHideBanner, which SetUIPosition sets, so the body has to be placed before a
    // panel is laid out.
    const bool shown = isCanShowBanner && !isHideBanner;
    if (info) info->SetBottomLineActive(shown);
    // The panel's slide-in ends above the advert banner, not under it.
    if (shown)
        if (const Ref<TweenRectPosition> slide = panel->GetComponent<TweenRectPosition>())
            slide->to = Vec2(0, kBannerBodyY);
}

// Goes by the flags and not by loaded panels, so the body can take its place while the panels are
// still on their way.
bool GameStartAlert::HasBottomPanel() const {
    return isShowBuySuperColorBanner || isShowWinningStreak || isShowNewFriendTask || isShowRescue24 ||
           isOneOnOneActive || isDreamAdventureActive || isCumulativeWinsActive || isBalloonRaceActive;
}

// Works out how far the body rises, and whether the advert banner must give way. The shorter the
// screen, the less room there is for body, panel and banner together.
GameStartAlert::BodyPlace GameStartAlert::BodyPlaceFor(float h, bool canShowBanner, bool hasBottomPanel) {
    if (!hasBottomPanel) return {canShowBanner ? kPlainBodyBannerY : 0, false};
    const float b = canShowBanner ? kBannerBodyY : 0;
    if (h >= kBestHeight) return {b, false};
    // The lift grows from 0 at 2400 to 116 near 2040, on top of the banner's share. At 2220 it is
    // 180 * 116 / 360 = 58, or 208 with a banner.
    if (h > kShowBannerHeight) return {b + (kBestHeight - h) * 116 / (kBestHeight - kShowBannerHeight), false};
    // From here down the banner is hidden, so its 150 is no longer added. The lift goes from 116
    // at 2040 towards 176; at 1980 it is 60 * 60 / 120 + 116 = 146.
    if (h > kDesignHeight)
        return {(kShowBannerHeight - h) * 60 / (kShowBannerHeight - kDesignHeight) + 116, canShowBanner};
    return {180, canShowBanner};
}

void GameStartAlert::SetUIPosition() {
    const bool bottom = HasBottomPanel();
    const BodyPlace place = BodyPlaceFor(float(ScreenU::ds_heightAfterDebug()), isCanShowBanner, bottom);
    // isHideBanner must be settled before bannerShows is worked out below, since a hidden banner
    // lifts neither the dots nor the clip.
    if (place.hideBanner) {
        if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->HideBannerView();
        isHideBanner = true;
    }
    if (Bg) Bg->SetLocalPosition(Vec2(0, place.y));
    if (!bottom) return;
    // The pager's size is added to and not set: every call with a visible banner makes it 300
    // taller.
    const bool bannerShows = isCanShowBanner && !isHideBanner;
    // Above a banner the panels end their slide higher up: the pages' clip grows about its middle to keep them whole.
    if (bannerShows && pageView) pageView->node->SetSize(pageView->node->Size() + Vec2(0, 2 * kBannerBodyY));
    if (dotTogglesRect)
        dotTogglesRect->SetLocalPosition(
            Vec2(dotTogglesRect->LocalPosition().x, bannerShows ? kDotsYWithBanner : kDotsY));
}

// A banner that comes up after the window hid it is hidden again. The argument plays no part.
void GameStartAlert::OnShowBanner(bool) {
    if (isHideBanner && isCanShowBanner)
        if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->HideBannerView();
}

// --- Showing them ---

void GameStartAlert::UpdateState() {
    if (IsDestroyed()) return;
    UpdateWinningStreak();
    UpdatePanels();
}

void GameStartAlert::UpdatePanels() {
    if (buySuperColorBanner && isShowBuySuperColorBanner) buySuperColorBanner->node->SetActive(true);
    if (oneOnOneInfo && isOneOnOneActive) {
        oneOnOneInfo->node->SetActive(true);
        oneOnOneInfo->Init();
    }
    if (dreamAdventureInfo && isDreamAdventureActive) {
        dreamAdventureInfo->node->SetActive(true);
        dreamAdventureInfo->Init();
    }
    // No flag is tested here: LoadEventPanels fills these slots only for a race that is due.
    for (const Ref<GameStartPanel>& race : {cumulativeWinsInfoNode, balloonRaceInfoNode}) {
        if (!race) continue;
        race->node->SetActive(true);
        race->Refresh(false);
    }
    // Repeated here from the flags, so that a task panel stays hidden even while the panel that
    // outranks it is still loading.
    const bool nothingElse = !isShowWinningStreak && !isShowBuySuperColorBanner && !isOneOnOneActive &&
                             !isDreamAdventureActive && !isCumulativeWinsActive && !isBalloonRaceActive;
    for (const Ref<GameStartPanel>& task : {rescue24Info, newFriendTaskInfo}) {
        if (!task) continue;
        const bool visible = levelConfig && nothingElse;
        task->node->SetActive(visible);
        if (!visible) continue;
        // The new player's task is told the difficulty before it is shown in either form.
        if (task == newFriendTaskInfo) task->InitDifficulty(Difficulty());
        isRestart ? task->ShowLevelFail() : task->ShowNormal();
    }
}
