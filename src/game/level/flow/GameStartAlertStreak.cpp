// The win streak and the super colour in the pre-level window.
#include "game/level/flow/GameStartAlert.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/ColorU.h"
#include "game/core/DeviceU.h"
#include "game/core/DifficultyUIU.h"
#include "game/core/GameMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/end/WinningStreakBadgeAlert.h"
#include "game/level/flow/start/WinningStreak.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/shop/BuySuperColorAlert.h"
#include "game/shop/BuySuperColorBanner.h"
#include "game/shop/SuperColorAlert.h"
#include "game/shop/SuperColorBtn.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// The bar moves from 0.8 s to 1.4 s, and the box bounces at 1.32 s, just before the bar comes to
// rest. The gift changes 0.1 s after that.
constexpr float kDropDelay = 0.8f, kDropTime = 0.6f, kBounceAt = 1.32f, kGiftSwapDelay = 0.1f;
// A full ring also marks an activated super colour: a record of 10 or more counts as activated,
// while counts of 9 and below do not.
constexpr int kFullRing = 10;
// The ring shows from level 11 on. The guide asks for more than 101, so 102 is the first level
// that offers it.
constexpr int kFirstRingLevel = 11, kFirstRingGuideLevel = 101;
constexpr float kRingReadyDelay = 0.5f, kRingGuideDelay = 0.1f;
// Once the window has laid out what the retry shows; the share of the disc's height that its caption hangs below it,
// and the least the ring shrinks to over a tall window.
constexpr float kRingPlaceDelay = 0.1f, kRingCaptionShare = 0.35f, kRingLeastScale = 0.6f;
constexpr float kBannerLift = 150, kSlideTime = 0.45f;
// The failed face's heart beside its caption, when the streak area holds the window's middle: its scale, and the room
// between the caption's first letter and the heart's middle.
constexpr float kHeartBesideAreaScale = 0.42f, kHeartBesideCaption = 70;
constexpr const char* kBuySuperColorAlert = "Prefabs/UI/MainScene/SuperColor/BuySuperColorAlert";

ActivityData& StreakEvents() { return PlayerData::GetActivityData(); }

// A missing image is skipped. The loaded path is handed to the window, which keeps it among those
// to unload.
void LoadStreakSprite(BaseAlert& window, const Ref<Image>& image, const std::string& name, bool nativeSize = true) {
    if (image) window.AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(image, "WinningStreak", name, {}, nativeSize));
}

// Puts the super colour back to state 1 with nothing collected, and saves at once. The record of
// -1 fails both the full-ring test and the test for wins to give back, so neither repair runs on
// it later.
void ResetSuperColor(ActivityData& events) {
    events.SuperColorState = 1;
    events.SuperColorWinStreakCount = 0;
    events.SuperColorRecordWinStreakCount = -1;
    events.SaveData();
}

}

// --- The win streak ---

void GameStartAlert::LoadWinningStreak() {
    const bool streakOpen = IsWinningStreakOpen();
    // One handler serves both prefabs and tells them apart by the component it finds. A window
    // that has closed, or a load without a node, only gives the asset back.
    const auto arrived = [this](const std::string& path, Ref<Node> made) {
        if (IsDestroyed() || !made) return ResU::UnloadAsset(path);
        AddNeedUnloadPath(path);
        if (const Ref<Restart_WinningStreak> panel = made->GetComponent<Restart_WinningStreak>()) {
            made->SetActive(false);
            made->SetLocalPosition(bottomOriPos);
            restart_WinningStreak = panel;
        } else if (const Ref<Area_WinningStreak> area = made->GetComponent<Area_WinningStreak>()) {
            area_WinningStreak = area;
            for (const Ref<ButtonEx>& button : {area->winningStreakHelpBtn, area->winningStreakBoxBtn})
                if (button) button->OnClick({this, &GameStartAlert::OnClickWinningStreakHelp});
            // Has to follow the assignment of area_WinningStreak, which it reads, and precede
            // UpdateState, so that a loss starts from a full bar.
            PrepareArea1WinningStreakLose();
        }
        UpdateState();
    };
    if (streakOpen && isRestart && Restart_WinningStreakParent)
        ResU::Instantiate(std::string(kFolder) + "Restart_WinningStreak", Restart_WinningStreakParent, {this, arrived});
    // The area belongs to the normal start with an open streak. A retry gets it only along with
    // the purchase banner, whether or not the streak is open.
    const bool wantsArea = (streakOpen && !isRestart) || (isRestart && isShowBuySuperColorBanner);
    if (wantsArea && AreaWinningStreak)
        ResU::Instantiate(std::string(kFolder) + "Area1_WinningStreak", AreaWinningStreak, {this, arrived});
}

// A retry that shows the streak area gives it the middle, where the big heart would cover its sentence and bar: the
// heart then stands small beside the "Level failed" caption, under the area.
void GameStartAlert::PlaceFailFace(bool besideArea) {
    if (!levelFailGo || !levelFail_Text || !levelFail_LifeBrokenGo) return;
    const Ref<Node> heart = levelFail_LifeBrokenGo->Parent();
    // The original place is kept on the first call and each call starts from it, so repeated
    // updates do not push the heart further along.
    if (!failHeartHome) failHeartHome = heart->LocalPosition();
    Vec3 at = *failHeartHome;
    if (besideArea) {
        const Ref<Node> caption = levelFail_Text->node;
        // Half the caption's width leads from its middle to its first letter. For a caption 400
        // wide the heart stands 200 + 70 = 270 to the left of the caption's position.
        const float half = levelFail_Text->TextComponent()->PreferredWidth() / 2;
        at = caption->LocalPosition() - Vec3(half + kHeartBesideCaption, 0, 0);
    }
    heart->SetLocalScale(besideArea ? kHeartBesideAreaScale : 1);
    heart->SetLocalPosition(at);
}

// Shows the retry's panel, the streak area or the plain area. The retry's panel and the area
// cannot both be on, because on a retry the purchase banner rules out the first and is required
// for the second.
void GameStartAlert::UpdateWinningStreak() {
    const bool streakOpen = IsWinningStreakOpen();
    const bool retryPanel = isRestart && streakOpen && !isShowBuySuperColorBanner;
    const bool area = (isRestart && isShowBuySuperColorBanner) || (streakOpen && !isRestart);
    // A coin level has an area of its own, which yields only to a retry with the purchase banner.
    const bool coinArea = Difficulty() == LevelDifficultyType::Coin && !(isRestart && isShowBuySuperColorBanner);
    const int now = StreakEvents().WinningStreakCount, before = StreakEvents().WinningStreakPreCount;

    if (restart_WinningStreak) {
        restart_WinningStreak->RestartWinningStreak->SetActive(retryPanel);
        if (retryPanel) {
            restart_WinningStreak->node->SetActive(true);
            // UpdateState calls this again for every panel that arrives. Without the flag each
            // arrival would restart the slide and the streak's change.
            if (!restartStreakPlayed) {
                restartStreakPlayed = true;
                SlideIn(restart_WinningStreak->node, restart_WinningStreak->RestartWinningBottomLine);
                PlayRestartStreak(before, now);
            }
        }
    }

    if (coinArea) {
        if (AreaCoinLv) AreaCoinLv->SetActive(true);
        if (AreaNormal) AreaNormal->SetActive(false);
        if (AreaWinningStreak) AreaWinningStreak->SetActive(false);
        return;
    }
    if (AreaCoinLv) AreaCoinLv->SetActive(false);
    PlaceFailFace(isRestart && area);
    // The holder is switched even while its content is loading; the return below then waits for
    // the call that follows the arrival.
    if (AreaWinningStreak) AreaWinningStreak->SetActive(area);
    if (AreaNormal) AreaNormal->SetActive(!area);
    if (!area || !area_WinningStreak) return;

    const Ref<Area_WinningStreak>& view = area_WinningStreak;
    const int wins = PlayerData::WinStreakCount();
    if (view->boxText) view->boxText->SetActive(wins < 1);
    const int stage = WinningStreakBadgeAlert::GetStage(wins);
    view->winningStreakIcon->node->SetActive(stage > 0);
    // Stages count from 1 and the texts from 0. Stage 0 hides all of them.
    for (int k = 1; k <= int(view->winningStreakText.size()); ++k)
        view->winningStreakText[k - 1]->node->SetActive(k == stage);
    if (stage > 0) {
        LoadStreakSprite(*this, view->winningStreakIcon, Format("sw{0}", stage));
        if (stage <= int(view->winningStreakText.size()))
            view->winningStreakText[stage - 1]->SetTextLocalizeStr(LanguageMgr::GetCountText("1001051", wins));
    }
    // During the loss the bar and the gift belong to its animation. Going on would replace the
    // full bar with the current count before it could drain.
    if (isArea1WinningStreakLosing) return;
    // A negative count is shown as 0, since the number also goes into the sprite names.
    const int shown = std::max(now, 0);
    if (view->winningStreakStarEff) view->winningStreakStarEff->SetActive(now > 0);
    view->winningStreakProgress->SetData(shown, Area_WinningStreak::kSteps);
    LoadStreakSprite(*this, view->winningStreakGift, Format("box{0}", shown));
    LoadStreakSprite(*this, view->winningStreakGiftShadow, Format("shadow{0}", shown));
}

// Sends a panel up from its resting place below to the bottom edge, or to 150 above it when the
// advert banner shows. The width is divided by the window's scale to cancel that scale.
void GameStartAlert::SlideIn(Ref<Node> panel, Ref<Image> bottomLine) {
    const bool bannerShows = isCanShowBanner && !isHideBanner;
    if (bottomLine) bottomLine->node->SetActive(bannerShows);
    if (const float scale = node->LocalScale().x; scale > 0) panel->SetWidth(panel->Size().x / scale);
    panel->SetLocalPosition(bottomOriPos);
    Tween::LocalMove(panel, Vec3(0, bannerShows ? kBannerLift : 0, 0), kSlideTime).SetEase(Ease::OutBack);
}

// Shows the streak as it stood before the loss, then moves it to the present one. From 3 to 0, the
// bar starts at 3 with box3 and ends at 0 with box0.
void GameStartAlert::PlayRestartStreak(int from, int to) {
    const Ref<Restart_WinningStreak>& panel = restart_WinningStreak;
    const LevelDifficultyType d = Difficulty();
    if (panel->RestartWinningBottomLine)
        AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(panel->RestartWinningBottomLine, "WinningStreak",
                                                    DifficultyUIU::GetBannerLineBGName(d)));
    if (panel->RestartWinningStreakBg)
        AddNeedUnloadPath(
            ResU::LoadSpriteFromAtlas(panel->RestartWinningStreakBg, "WinningStreak", DifficultyUIU::GetWSBGName(d)));
    // Both ends are clamped before the comparison below, so a change from -1 to 0 counts as none
    // and plays nothing.
    from = std::max(from, 0);
    to = std::max(to, 0);
    LoadStreakSprite(*this, panel->RestartWinningStreakGift, Format("box{0}", from));
    LoadStreakSprite(*this, panel->RestartWinningStreakGiftShadow, Format("shadow_{0}", from));
    if (panel->RestartWinningBottomTxt)
        panel->RestartWinningBottomTxt->TextComponent()->SetColor(ColorU::GetBannerTextColor(d));
    panel->RestartWinningStreakProgress->SetData(from, Area_WinningStreak::kSteps);
    if (from == to) return;
    DelayedCall(kDropDelay, {this, [this, to] {
                                 restart_WinningStreak->RestartWinningStreakProgress->SetProgress(to, kDropTime, false);
                             }});
    DelayedCall(kBounceAt,
                {this, [this, to] {
                     const Ref<Restart_WinningStreak>& panel = restart_WinningStreak;
                     if (panel->RestartWinningStreakEff) panel->RestartWinningStreakEff->SetActive(true);
                     const Ref<Node> box = panel->RestartWinningStreakBox;
                     box->SetLocalScale(Vec3(1));
                     // The box reaches its smallest after 1/30 + 1/15 = 0.1 s. That is also
                     // kGiftSwapDelay, so the new gift appears at the turn of the bounce.
                     Tween::Sequence()
                         .AppendInterval(1.0f / 30)
                         .Append(Tween::Scale(box, 0.9f, 1.0f / 15))
                         .Append(Tween::Scale(box, 1, 1.0f / 60))
                         .SetTarget(box);
                     // A streak that ends at 0 sounds as a demotion, any other change as an
                     // upgrade.
                     AudioMgr::PlaySound(to < 1 ? "LevelScene/Winning_Streak_Demote"
                                                : "LevelScene/Winning_Streak_Upgrade");
                     DelayedCall(kGiftSwapDelay,
                                 {this, [this, to] {
                                      LoadStreakSprite(*this, restart_WinningStreak->RestartWinningStreakGift,
                                                       Format("box{0}", to));
                                      LoadStreakSprite(*this, restart_WinningStreak->RestartWinningStreakGiftShadow,
                                                       Format("shadow_{0}", to));
                                  }});
                 }});
}

// The same queue carries the preloaded assets and opens the window. The callback holds its own
// copies of the level and the pass flag, so it does not need this window once the help arrives.
void GameStartAlert::OnClickWinningStreakHelp() {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    WinningStreakAlert::PreLoad(*queue, levelConfig);
    UIMgr::Instance()->ShowAlert<WinningStreakAlert>(
        WinningStreakAlert::kKey,
        Unowned([level = levelConfig, pass = isLevelPass](Ref<WinningStreakAlert> help) { help->Init(level, pass); }),
        {.queue = queue});
}

// --- The super colour ---

bool GameStartAlert::CanShowBuySuperColorBanner(bool restart) {
    const ActivityData& events = StreakEvents();
    const int state = events.SuperColorState;
    const int c = events.SuperColorWinStreakCount, r = events.SuperColorRecordWinStreakCount;
    const bool open = events.IsActivityOpening(ActivityType::SuperColor);
    if (restart) {
        // An activated colour whose count fell to 0 with a full record behind it has just been
        // lost. This case does not ask whether the event is open.
        if (state == 2 && c == 0 && r >= kFullRing) return true;
        return open && state == 1 && ActivityMgr::lastSuperColorNum == 0 && events.SuperColorHasFailedAfterActivation;
    }
    return open && state == 1 && c == 0 && events.SuperColorHasFailedAfterActivation;
}

void GameStartAlert::LoadBuySuperColorBanner() {
    if (!isShowBuySuperColorBanner) return;
    // OnPanelArrived lowers this count for the banner too, so it must be raised here as it is for
    // the event panels.
    ++pendingPanelLoads;
    ResU::Instantiate(std::string(kFolder) + "BuySuperColorBanner", BuySuperColorBannerParent,
                      {this, [this](const std::string& path, Ref<Node> made) {
                           // Stores the banner only when it arrived in order, so the check below
                           // skips Init after a failed load or once the window has closed. By the
                           // time Init runs, UpdateState has already switched the banner on.
                           OnPanelArrived(path, made, &buySuperColorBanner);
                           if (const Ref<BuySuperColorBanner> banner = buySuperColorBanner.As<BuySuperColorBanner>())
                               banner->Init(isRestart, pageView);
                       }});
}

void GameStartAlert::OnSuperColorBtnClick() {
    // With the event closed the ring's own button handles the click, and this window stays as it
    // is.
    if (StreakEvents().IsActivityClosed(ActivityType::SuperColor)) {
        if (superColorBtn) superColorBtn->OnClickBtn(superColorEntryBtn->node);
        return;
    }
    if (!GameMgr::IsActivityDownloaded(ActivityType::SuperColor)) return;
    // Swallows a second click in the same frame or the next one: after a click in frame 100, frame
    // 101 is ignored and 102 counts.
    if (Time::FrameCount() - recordBtnClickFrame <= 1) return;
    recordBtnClickFrame = Time::FrameCount();
    node->SetActive(false);
    // An explanation that cannot be shown gives the window back at once.
    UIMgr::Instance()->ShowAlert<SuperColorInfoAlert>(
        SuperColorInfoAlert::kKey, {this, [this](Ref<SuperColorInfoAlert> info) { info->Init(this); }},
        {.showBlackBgType = kNoMask, .loadFailed = {this, [this](const std::string&) { node->SetActive(true); }}});
}

// Takes the banner out of the window's page order and returns the page that follows, or null when
// none is left. The pager's own pages are not touched, apart from its auto-paging.
Ref<Node> GameStartAlert::RemoveBuySuperColorBannerPage() {
    std::erase(bannerPagesInOrder, BuySuperColorBannerParent);
    const Ref<Node> next = bannerPagesInOrder.empty() ? Ref<Node>() : bannerPagesInOrder.front();
    // Marks the next page as entering, which holds auto-paging back until CompleteBannerPageEntry
    // is called with that same page.
    enteringBannerPage = next;
    currentBannerPage = next;
    ApplyCurrentBannerAutoPage();
    return next;
}

void GameStartAlert::CompleteBannerPageEntry(Ref<Node> page) {
    // A call for any page but the entering one is ignored, so a late finish cannot release a page
    // that is still on its way in.
    if (!page || page != enteringBannerPage) return;
    enteringBannerPage = nullptr;
    if (page == currentBannerPage) ApplyCurrentBannerAutoPage();
}

// Repairs the super colour's counters before the level restarts, and may put a purchase offer in
// between. Every path leads on to ContinueRestart, either directly or through the offer's
// callbacks.
void GameStartAlert::CheckSuperColorBeforeRestart() {
    ActivityData& events = StreakEvents();
    if (events.IsActivityClosed(ActivityType::SuperColor)) return ContinueRestart();
    const int c = events.SuperColorWinStreakCount, r = events.SuperColorRecordWinStreakCount;
    if (events.SuperColorState == 2) {
        if (c == 0 && r >= kFullRing) {
            ResetSuperColor(events);
            Log::Info("触发再次开启前修复：取消激活");
        } else if (c <= 9 && r <= 9) {
            Log::Info("数据错误 SuperColorWinStreakCount:{0} SuperColorRecordWinStreakCount:{1}  "
                      "触发再次开启前修复：取消激活",
                      c, r);
            ResetSuperColor(events);
        }
        // The offer comes once for as long as this flag stays set. A reset above does not skip it,
        // since the branch was chosen by the state before the reset.
        if (ActivityMgr::superColorLossOfferShown || !ResU::Exists(std::string("Assets/Res/") + kBuySuperColorAlert))
            return ContinueRestart();
        // Set before the window is asked for, so an offer that fails to load counts as shown and
        // is not tried again on the next restart.
        ActivityMgr::superColorLossOfferShown = true;
        UIMgr::Instance()->ShowAlert<BuySuperColorAlert>(
            kBuySuperColorAlert,
            {this,
             [this](Ref<BuySuperColorAlert> offer) { offer->Init(false, {this, &GameStartAlert::ContinueRestart}); }},
            {.loadFailed = {this, [this](const std::string&) { ContinueRestart(); }}});
        return;
    }
    // Wins that are only in the record go back into the count: 0 and 7 become 7 and 0. The cleared
    // record keeps a second pass from doing it again.
    if (events.SuperColorState == 1 && c == 0 && r >= 1) {
        events.SuperColorWinStreakCount = r;
        events.SuperColorRecordWinStreakCount = 0;
        events.SaveData();
        Log::Info("触发再次开启前修复：累计计数修复；防止再次开开局临时计数错误");
    }
    ContinueRestart();
}

// --- The super colour's ring and its loss ---

void GameStartAlert::LoadSuperColorRing() {
    if (PlayerData::MaxUnlockLevelId() < kFirstRingLevel || !superColorEntryBtn) return;
    // Low-end devices use the built-in ring even when the event's content has been downloaded.
    const bool remote = !DeviceU::IsLowDevice() && GameMgr::IsActivityDownloaded(ActivityType::SuperColor);
    const std::string path = remote ? "Assets/Res/Prefabs_remote/UI/SuperColor/ActivityBtn"
                                    : "Assets/Res/Prefabs/UI/MainScene/SuperColor/ActivityBtn";
    // The ring comes with the super colour's own content.
    if (!ResU::Exists(path)) return;
    AddNeedUnloadPath(path);
    ResU::Instantiate(path, superColorEntryBtn->node, {this, [this](const std::string& at, Ref<Node> made) {
                                                           if (IsDestroyed() || !made) return ResU::UnloadAsset(at);
                                                           superColorBtn =
                                                               made->GetComponentInChildren<SuperColorBtn>();
                                                           UpdateSuperColorActivity();
                                                       }});
}

void GameStartAlert::UpdateSuperColorActivity() {
    if (!superColorBtn) return;
    superColorBtn->node->SetActive(false);
    if (PlayerData::MaxUnlockLevelId() < kFirstRingLevel) return;
    superColorBtn->node->SetActive(true);
    // The button must be active before PlaceSuperColorRing, which does nothing for a ring that is
    // inactive in the hierarchy.
    superColorEntryBtn->node->SetActive(true);
    superColorBtn->Init();
    PlaceSuperColorRing();
    // Placed at once so the ring does not start in the wrong spot, and again when the window's
    // layout has settled and its final height is known.
    DelayedCall(kRingPlaceDelay, {this, &GameStartAlert::PlaceSuperColorRing});
    const int state = StreakEvents().SuperColorState;
    // In any other state the ring stands without progress and without a guide.
    if (state != 1 && state != 2) return;
    InitSuperColorBtn();
    if (!GameMgr::isInLevelScene) DelayedCall(kRingGuideDelay, {this, &GameStartAlert::OfferSuperColorGuide});
}

// The ring stands in the screen's top-left corner, beside the window. A window that rises that high (the retry, with
// what the loss shows) would have it over its frame's corner: there the ring stands just above the frame, smaller where
// the room above is short.
void GameStartAlert::PlaceSuperColorRing() {
    const Ref<Node> ring = superColorEntryBtn ? superColorEntryBtn->node : Ref<Node>();
    const Ref<Node> frame = node->FindDescendant("BG");
    if (!ring || !frame || !ring->ActiveInHierarchy()) return;
    // Kept once. Every later call first returns to this place and scale, so that two placements do
    // not add up.
    if (!superColorRingHome) superColorRingHome = std::pair{ring->LocalPosition(), ring->LocalScale()};
    ring->SetLocalPosition(superColorRingHome->first);
    ring->SetLocalScale(superColorRingHome->second);
    // The frame's size may still be pending from what was just shown, and the rectangles read next
    // have to be current.
    Layout::Rebuild(*frame);
    const Rect own = ring->WorldRect(), body = frame->WorldRect(), screen = node->WorldRect();
    // With the caption that hangs under the disc.
    const float below = own.height * kRingCaptionShare;
    if (!Rect{own.x, own.y - below, own.width, own.height + below}.Overlaps(body)) return;
    // For a ring 200 high the caption adds 70 and the margin is 10. With the frame's top at 800
    // and the screen's at 1000, the room is 180, so the scale is 180 / 270, about 0.67.
    const float margin = own.height * 0.05f, room = screen.Max().y - body.Max().y - 2 * margin;
    // The lower bound also covers a room that is zero or negative. The upper one keeps a roomy
    // screen from enlarging the ring.
    const float scale = std::clamp(room / (own.height + below), kRingLeastScale, 1.0f);
    ring->SetLocalScale(superColorRingHome->second * scale);
    const Vec3 at = ring->Position();
    // The offset runs from the bottom of the caption to the middle of the disc, both scaled. In
    // the example the middle lands at about 923 and the disc's top at 990, one margin under the
    // screen's edge.
    ring->SetPosition(Vec3(at.x, body.Max().y + margin + (below + own.height / 2) * scale, at.z));
}

void GameStartAlert::OfferSuperColorGuide() {
    if (PlayerData::MaxUnlockLevelId() > kFirstRingGuideLevel && !GuideMgr::IsInGuide() &&
        !PlayerData::IsConfigGuideCompleted(GuideMgr::superColorMoveGuideId))
        GuideMgr::ShowActiviyGuide(int(ActivityType::SuperColor));
}

// Sets the ring's first picture and schedules its movement. Without new wins it shows the count,
// or a loss inside a level; with new wins it starts from the former value and moves to the present
// one.
void GameStartAlert::InitSuperColorBtn() {
    const ActivityData& events = StreakEvents();
    const int state = events.SuperColorState, c = events.SuperColorWinStreakCount;
    const auto show = [this](int value) { superColorBtn->SetProgress(value, kFullRing, 0, false, {}, true); };
    if (ActivityMgr::superColorAddNum < 1) {
        if (!GameMgr::isInLevelScene) return show(c);
        if (state == 1) {
            // After a loss the ring starts from the wins the level began with, and the wins the loss took drain away
            // as a win's fill in: the retry never reads a streak that is gone.
            show(events.SuperColorRecordWinStreakCount);
            if (c < events.SuperColorRecordWinStreakCount)
                DelayedCall(kRingReadyDelay,
                            {this, [this, c] { superColorBtn->SetProgress(c, kFullRing, -1, false, {}, true); }});
            return;
        }
        // In state 2 inside a level the ring stands full first, and half a second later reports
        // that the loss may play.
        show(kFullRing);
        DelayedCall(kRingReadyDelay, {this, &GameStartAlert::MarkSuperColorLossReady});
        return;
    }
    // The state before the win selects the starting picture. Coming from state 1 with 3 wins and
    // now at 5, the ring shows 3 and moves to 5 after half a second.
    const int before = ActivityMgr::lastSuperColorState;
    if (state == 2 && (before == 0 || before == 2))
        show(kFullRing);
    else if (before == 1)
        show(ActivityMgr::lastSuperColorNum);
    else if (state == 1 && before == 2)
        show(kFullRing);
    else if (state == 1 && before == 0)
        show(c);
    // Uses up the gain, so that setting up the ring again does not replay it.
    ActivityMgr::superColorAddNum = 0;
    if (before != 2)
        DelayedCall(kRingReadyDelay,
                    {this, [this, c] { superColorBtn->SetProgress(c, kFullRing, -1, false, {}, true); }});
}

// One of two triggers for the loss; the other is the arrival of the streak area. Whichever comes
// last finds everything in place and starts it.
void GameStartAlert::MarkSuperColorLossReady() {
    if (isSuperColorLossPlaying) isSuperColorLossReady = true;
    TryPlaySuperColorLoss();
}

// Dresses the area as a full streak, whatever the present count is, so that the loss has something
// to take away.
void GameStartAlert::PrepareArea1WinningStreakLose() {
    if (!isArea1WinningStreakLosing || !area_WinningStreak) return;
    area_WinningStreak->winningStreakProgress->Kill();
    area_WinningStreak->winningStreakProgress->SetData(Area_WinningStreak::kSteps, Area_WinningStreak::kSteps);
    if (area_WinningStreak->winningStreakStarEff) area_WinningStreak->winningStreakStarEff->SetActive(true);
    if (area_WinningStreak->winningStreakLoseEff) area_WinningStreak->winningStreakLoseEff->SetActive(false);
    LoadArea1WinningStreakLossSprites(false);
    // Requests the closed box and its shadow early, without putting them on an image, so that the
    // swap in the middle of the bounce need not wait for a first load.
    for (const char* name : {"box0", "shadow0"})
        AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas("WinningStreak", name, {}));
    TryPlaySuperColorLoss();
}

void GameStartAlert::LoadArea1WinningStreakLossSprites(bool closed) {
    // Each call makes the earlier ones outdated. An open box that finishes loading after the
    // closed one was requested is then dropped and does not replace it.
    const int version = ++winningStreakLossSpriteVersion;
    const std::string box = closed ? "box0" : (GameMgr::IsInABTest(ABTestGroup::PropellerB) ? "box2_3" : "box3");
    const std::string shadow = closed ? "shadow0" : "shadow3";
    const auto apply = [this, version](bool isGift) {
        return Callback<const std::string&, Sprite>(
            {this, [this, version, isGift](const std::string& path, Sprite sprite) {
                 // Registered even when the sprite comes too late to be used, because it has been
                 // loaded and still has to be released.
                 AddNeedUnloadPath(path);
                 if (!sprite || !area_WinningStreak || version != winningStreakLossSpriteVersion) return;
                 const Ref<Image> image =
                     isGift ? area_WinningStreak->winningStreakGift : area_WinningStreak->winningStreakGiftShadow;
                 image->SetSprite(sprite);
                 image->SetNativeSize();
             }});
    };
    ResU::LoadSpriteFromNotAtlas("WinningStreak", box, apply(true));
    ResU::LoadSpriteFromNotAtlas("WinningStreak", shadow, apply(false));
}

// Starts the loss once the ring is loaded and ready and, where the area takes part, the area is
// there too. Until then it returns quietly, and each of the awaited events calls it again.
void GameStartAlert::TryPlaySuperColorLoss() {
    if (!isSuperColorLossPlaying || !isSuperColorLossReady || !superColorBtn) return;
    if (isArea1WinningStreakLosing && !area_WinningStreak) return;
    // Cleared before playing, so that a further call cannot start the same loss twice.
    isSuperColorLossReady = false;
    // A loss plays this over the board that it hid: the retry's own sounds are heard.
    AudioMgr::PlaySound("MainScene/SuperBall_back", false, true);
    superColorBtn->SetProgress(0, kFullRing, -1, false, {}, true);
    PlayArea1WinningStreakLose();
    PlaySuperColorLoseBounce();
}

void GameStartAlert::PlayArea1WinningStreakLose() {
    if (!isArea1WinningStreakLosing || !area_WinningStreak) return;
    const Ref<Area_WinningStreak>& area = area_WinningStreak;
    area->winningStreakProgress->SetProgress(0, 0.6f, false);
    const Ref<Node> box = area->winningStreakGift->node->Parent();
    // Taken before the bounce and given back in finish, since a sequence cut short may leave the
    // box partly shrunk.
    const Vec3 scale = box->LocalScale();
    // Hung on the kill, so that cutting the sequence short also restores the box. Clearing the
    // handle is what tells CompleteSuperColorLoss that the area is no longer running.
    const auto finish = [this, box, scale] {
        if (box) box->SetLocalScale(scale);
        isArea1WinningStreakLosing = false;
        winningStreakLossSequence = {};
    };
    // The shrink starts at 0.55333 s and lasts 1/15 s, so the box is smallest at 0.62 s, exactly
    // when the closed sprites are requested. The bar has drained by then but for its last 0.02 s.
    winningStreakLossSequence =
        Tween::Sequence()
            .InsertCallback(0.52f, {this,
                                    [this] {
                                        if (area_WinningStreak->winningStreakLoseEff)
                                            area_WinningStreak->winningStreakLoseEff->SetActive(true);
                                    }})
            .Insert(0.55333f, Tween::Sequence()
                                  .Append(Tween::Scale(box, scale * 0.9f, 1.0f / 15))
                                  .Append(Tween::Scale(box, scale, 1.0f / 60)))
            .InsertCallback(0.62f, {this,
                                    [this] {
                                        LoadArea1WinningStreakLossSprites(true);
                                        if (area_WinningStreak->winningStreakStarEff)
                                            area_WinningStreak->winningStreakStarEff->SetActive(false);
                                    }})
            .AppendCallback(
                {this, [this] { area_WinningStreak->winningStreakProgress->SetData(0, Area_WinningStreak::kSteps); }})
            .OnKill({this, finish})
            .SetTarget(node);
}

// Ends the loss as a whole: isSuperColorLossPlaying stays set until this sequence is gone, which
// is after the area's shorter one.
void GameStartAlert::PlaySuperColorLoseBounce() {
    const Ref<Node> ball = superColorBtn ? superColorBtn->superColorObj : nullptr;
    const Vec3 scale = ball ? ball->LocalScale() : Vec3(1);
    Tween sequence = Tween::Sequence().AppendInterval(1);
    if (ball) {
        for (const auto& [factor, seconds] : {std::pair{1.1f, 0.2f}, {0.95f, 0.18f}, {1.0f, 0.12f}})
            sequence.Append(Tween::Scale(ball, scale * factor, seconds).SetEase(Ease::InOutSine));
    } else {
        // Matches the three steps of the bounce (0.2 + 0.18 + 0.12 s), so the loss takes 1.5 s
        // with or without a ball.
        sequence.AppendInterval(0.5f);
    }
    superColorLossSequence = sequence
                                 .OnKill({this,
                                          [this, ball, scale] {
                                              if (ball) ball->SetLocalScale(scale);
                                              isSuperColorLossPlaying = false;
                                              superColorLossSequence = {};
                                          }})
                                 .SetTarget(node);
}

// Cuts the loss short and leaves its end state. It can also be called when no loss is playing, and
// then changes little beyond the flags.
void GameStartAlert::CompleteSuperColorLoss() {
    // Read before the kill, because the sequence's own finish clears the handle.
    const bool areaRunning = bool(winningStreakLossSequence);
    isSuperColorLossPlaying = false;
    isSuperColorLossReady = false;
    isArea1WinningStreakLosing = false;
    // Outdates sprite loads still under way, so that none of them changes the gift after the loss
    // has been ended.
    ++winningStreakLossSpriteVersion;
    winningStreakLossSequence.Kill();
    superColorLossSequence.Kill();
    if (!area_WinningStreak) return;
    // Only a drain that had begun is jumped to its end. Otherwise the bar keeps the value it has.
    if (areaRunning) {
        area_WinningStreak->winningStreakProgress->Kill();
        area_WinningStreak->winningStreakProgress->SetData(0, Area_WinningStreak::kSteps);
    }
    if (area_WinningStreak->winningStreakLoseEff) area_WinningStreak->winningStreakLoseEff->SetActive(false);
}
