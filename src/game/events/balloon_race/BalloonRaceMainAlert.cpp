/*
 * Runs the balloon race window from opening to closing. It first draws the five seats as they were
 * last shown, then replays the change up to the live progress behind an input mask, and only a
 * completed replay marks that progress as seen. Race state lives in ActivityData and ActivityMgr,
 * so the drawing methods can be called again at any time to catch up with it. A claim is settled
 * by the manager first; the box, the reward layer and the fade that follow are display, and they
 * end in the same close path as the button. The mask also holds back the escape key, so each path
 * that raises it must lower it or close the window.
 */
#include "game/events/balloon_race/BalloonRaceMainAlert.h"

#include "engine/os/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/config/EventTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_race/BalloonRaceRoadNode.h"
#include "game/home/MainScene.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(BalloonRaceMainAlert, OPTIONAL(m_rootCanvasGroup), REQUIRED(m_contentTrans), REQUIRED(m_mask),
       REQUIRED(m_closeBtn), REQUIRED(m_helpBtn), REQUIRED(m_countdownText), REQUIRED(m_tipsText),
       REQUIRED(m_titleText), REQUIRED(m_finishText), REQUIRED(m_roadContainer), REQUIRED(m_rewardBoxContainer),
       OPTIONAL(m_rewardTips), OPTIONAL(m_closeTipsBtn), REQUIRED(m_playerRoad), REQUIRED(m_robotRoadList),
       REQUIRED(m_rewardBoxBtn), REQUIRED(m_rewardBoxImage), HANDLER(OnHelpBtnClick), HANDLER(OnCloseBtnClick),
       HANDLER(OnCloseTipsBtnClick), HANDLER(OnRewardBoxBtnClick));

namespace {

constexpr float kReplayWait = 0.7f;
constexpr float kFirstTipsDelay = 0.2f;
constexpr float kFadeOut = 0.5f;
constexpr float kBoxScale = 0.1f;
// Half the width of a middle band in screen pixels; an anchor inside it gets a tip that points
// straight down.
constexpr float kSideOfScreen = 50;

ActivityData& RaceData() { return PlayerData::GetActivityData(); }

// A round outside 1 to 3 yields an empty name, which RefreshUI takes as a sign to leave the image
// alone. Round 3 uses the icon numbered 11, so the name cannot be built from the round.
std::string BoxIconOfRound(int round) {
    switch (round) {
    case 1: return "Icon_RewardBox1";
    case 2: return "Icon_RewardBox2";
    case 3: return "Icon_RewardBox11";
    default: return {};
    }
}

std::string BoxTemplateOfRound(int round) {
    switch (round) {
    case 1: return "Assets/Res/Effects/Spine/UI/MainScene/RewardBox1";
    case 2: return "Assets/Res/Effects/Spine/UI/MainScene/RewardBox2";
    case 3: return "Assets/Res/Effects/Spine/UI/MainScene/RewardBox11";
    default: return {};
    }
}

// Can be null, so each caller tests the result before using it.
Ref<ADMgr> Ads() { return ADMgr::Instance(); }

}

// Walks the same list that OnStart registers for unloading, so a sprite added there is both
// preloaded and released.
void BalloonRaceMainAlert::PreLoad(ResQueue* queue) {
    for (const std::string_view path : ReferredSpritesList) {
        ResQueueU::Preload<Sprite>(queue, std::string(path));
    }
}

// ---- Opening ----

bool BalloonRaceMainAlert::IsShowBanner() {
    const Ref<ADMgr> ads = Ads();
    // A height of exactly 1920 counts as short: no room is kept for a banner here, and
    // HideBannerOnShortScreen hides it under the opposite test.
    return ScreenU::ds_height() > 1920 && ads && ads->isCanShowBanner();
}

void BalloonRaceMainAlert::HideBannerOnShortScreen() {
    const Ref<ADMgr> ads = Ads();
    if (ScreenU::ds_height() <= 1920 && ads && ads->isCanShowBanner()) ads->HideBannerView();
}

void BalloonRaceMainAlert::OnStart() {
    BaseAlert::OnStart();
    for (const std::string_view path : ReferredSpritesList) AddNeedUnloadPath(path);
    HideBannerOnShortScreen();
    const bool banner = IsShowBanner();
    // Roads are initialised before RefreshUI fills them. Only the player's road gets a claim
    // handler; the robots' roads get an empty one.
    m_playerRoad->Init(true, banner, {this, &BalloonRaceMainAlert::OnClaimBtnClick},
                       {this, &BalloonRaceMainAlert::ShowRewardTips});
    for (const Ref<BalloonRaceRoadNode>& road : m_robotRoadList)
        road->Init(false, banner, {}, {this, &BalloonRaceMainAlert::ShowRewardTips});
    UpdateLayout();
    // True draws the last shown positions instead of the live ones, which gives the replay below a
    // distance to cover.
    RefreshUI(true);
    ActivityMgr::CheckAddBalloonRaceMissionProgress();
    if (IsReplayDue()) StartRoutine(DoPlayProgressAnimation());
    // The home entry points at this same flag through its showPic field, so it is cleared before
    // the observers are told to update the button.
    ActivityMgr::ShouldBalloonRaceShowPic = false;
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", ActivityType::BalloonRace);
    if (const Ref<ADMgr> ads = Ads(); ads && ads->isCanShowBanner()) {
        listensForBanner = true;
        // The callback is not taken back when the window closes. The flag, cleared in OnCloseBtn
        // and OnDestroy, is what stops a late banner from being handled here.
        ads->AddBannerShowCallback({this, [this](bool) {
                                        if (listensForBanner) HideBannerOnShortScreen();
                                    }});
    }
    DelayedCall(kFirstTipsDelay, {this, &BalloonRaceMainAlert::ShowFirstEnterTips});
}

void BalloonRaceMainAlert::OnEnable() {
    BaseAlert::OnEnable();
    ObserverMgr::addObserver("BalloonRace_RewardFinish", {this, &BalloonRaceMainAlert::OnRewardFinish});
    ObserverMgr::addObserver("BalloonRace_HelpUIClose", {this, &BalloonRaceMainAlert::OnHelpViewClosed});
}

void BalloonRaceMainAlert::OnDisable() {
    // Removal has to name the same object and method as OnEnable did.
    ObserverMgr::RemoveObserver("BalloonRace_RewardFinish", {this, &BalloonRaceMainAlert::OnRewardFinish});
    ObserverMgr::RemoveObserver("BalloonRace_HelpUIClose", {this, &BalloonRaceMainAlert::OnHelpViewClosed});
    BaseAlert::OnDisable();
}

void BalloonRaceMainAlert::OnDestroy() {
    listensForBanner = false;
    BaseAlert::OnDestroy();
}

// Tall screens put the content at the top; screens of 16:9 and wider push it down a little.
void BalloonRaceMainAlert::UpdateLayout() {
    // The height is raised to at least 1 to avoid a division by zero, and the clamp keeps the
    // aspect between 0.45 and 0.5625, so the offset below stays between 0 and 92.
    const float aspect =
        std::clamp(float(Display::Width()) / float(std::max(1, Display::Height())), 1080.0f / 2400, 1080.0f / 1920);
    // Worked through: 1080 x 1920 gives 0.5625 and an offset of 92, 1080 x 2160 gives 0.5 and
    // about 41, and 1080 x 2400 gives 0.45 and 0.
    const float top = 92 * (aspect - 0.45f) / (0.5625f - 0.45f);
    m_contentTrans->SetOffsetMax(Vec2(m_contentTrans->OffsetMax().x, -top));
}

// ---- Drawing ----

void BalloonRaceMainAlert::RefreshUI(bool showAction) {
    const int round = RaceData().BRRound;
    // Rounds 1 to 3 map to text ids 2004301 to 2004303; any other round gets an empty id.
    m_titleText->SetTextId(round >= 1 && round <= 3 ? std::to_string(2004300 + round) : std::string());
    // A waiting reward is tested before the finished race, so the claim text wins when both hold.
    if (ActivityMgr::HasBRReward()) {
        m_tipsText->SetTextId("2004308");
    } else if (ActivityMgr::IsBRRaceFinished()) {
        m_tipsText->SetTextId("2004309");
    } else {
        // Russian has its own text from round 2 on, because the noun's form there depends on the
        // number.
        const bool russianPlural = LanguageMgr::GetLanguage() == Language::RU && round >= 2;
        m_tipsText->SetTextOverId(
            LanguageMgr::GetFormatText(russianPlural ? "20043071" : "2004307",
                                       {NumberU::GetHumenReadStr(ActivityMgr::GetBalloonRaceMaxProgress(round))}));
    }
    RefreshCountdown();
    if (const std::string box = BoxIconOfRound(round); !box.empty())
        ResU::LoadSpriteFromNotAtlas(m_rewardBoxImage, "RewardBox_Icon", box);
    RefreshRoads(showAction);
}

void BalloonRaceMainAlert::RefreshCountdown() {
    const int64_t end = RaceData().GetActivityInfo(ActivityType::BalloonRace).EndTime;
    // The end time itself already counts as over.
    const bool running = TimeU::Now() < end;
    m_countdownText->node->Parent()->SetActive(running);
    m_finishText->node->SetActive(!running);
    if (running) m_countdownText->SetEndTime(end, {this, &BalloonRaceMainAlert::OnTimeOut});
    // The close button goes only when time is up and a reward still waits, which leaves claiming
    // as the way out. OnEscape looks at this button, so the same rule covers the escape key.
    m_closeBtn->node->SetActive(!(ActivityMgr::HasBRReward() && !running));
}

void BalloonRaceMainAlert::OnTimeOut() { RefreshCountdown(); }

// An id of -1 marks the player's seat. Any other seat takes the robot road whose index is the
// number of robots seated before it: with ids 7, -1, 9, seat 2 has one robot before it and gets
// robot road 1. A seat out of range, or without a road, gives an empty Ref.
Ref<BalloonRaceRoadNode> BalloonRaceMainAlert::RoadOfSeat(int seat) const {
    const std::vector<int>& robots = RaceData().BRRobotIds;
    if (seat < 0 || size_t(seat) >= robots.size()) return {};
    if (robots[size_t(seat)] == -1) return m_playerRoad;
    size_t robot = 0;
    for (int before = 0; before < seat; ++before) robot += robots[size_t(before)] != -1 ? 1 : 0;
    return robot < m_robotRoadList.size() ? m_robotRoadList[robot] : Ref<BalloonRaceRoadNode>();
}

void BalloonRaceMainAlert::RefreshRoads(bool showAction) {
    const ActivityData& data = RaceData();
    const std::vector<int> progress = showAction ? ActivityMgr::GetLastShownBRPositions() : data.BRProgress;
    // Without data for five seats nothing is drawn and the roads keep what they show.
    if (progress.empty() || data.BRRobotIds.size() < 5 || data.BRPLayerData.size() < 5) return;
    const int target = ActivityMgr::GetBalloonRaceMaxProgress(data.BRRound);
    int step = 0;
    try {
        for (int seat = 0; seat < 5; ++seat) {
            // Counts seats from 1 and serves the log below, which can then name the seat that
            // failed.
            step = seat + 1;
            const Ref<BalloonRaceRoadNode> road = RoadOfSeat(seat);
            if (!road) continue;
            // The robots' roads already follow seat order among themselves, so moving the player's
            // road alone puts all of them in order.
            if (road == m_playerRoad) road->node->SetSiblingIndex(seat);
            const int shown = size_t(seat) < progress.size() ? progress[size_t(seat)] : 0;
            road->Fill(data.BRPLayerData[size_t(seat)], shown, target, ActivityMgr::GetBRRank(seat, false));
        }
    } catch (const std::exception& error) {
        // A road that cannot be filled leaves the rest as they stand; the window stays usable.
        FirebaseMgr::LogException(Format("BalloonRaceMainAlert.RefreshRoad 崩溃行数:{0} {1}", step, error.what()));
        DebugEx::LogError(error);
    }
}

// ---- The replay of what happened since the window last showed ----

bool BalloonRaceMainAlert::IsReplayDue() {
    // Compares only the seats that both lists have. A failure not yet shown also calls for a
    // replay, even where no position changed.
    const std::vector<int> shown = ActivityMgr::GetLastShownBRPositions();
    const std::vector<int>& now = RaceData().BRProgress;
    for (size_t seat = 0; seat < shown.size() && seat < now.size(); ++seat)
        if (now[seat] != shown[seat] || ActivityMgr::GetBRShouldShowFail(int(seat))) return true;
    return false;
}

Routine BalloonRaceMainAlert::DoPlayProgressAnimation() {
    replaying = true;
    // Raised before the first wait, so no tap gets through while the roads still show old
    // positions.
    SetMaskActive(true);
    co_await Seconds(kReplayWait);
    float longest = 0;
    int step = 0;
    try {
        // Read after the wait, so the replay ends at the progress as it stands now, and copied so
        // that the loop works on one fixed list.
        const std::vector<int> progress = RaceData().BRProgress;
        for (int seat = 0; seat < 5 && size_t(seat) < progress.size(); ++seat) {
            step = seat + 1;
            // The roads move at the same time, so the wait is the longest of them and not the sum:
            // 1.2, 0.8 and 2 seconds make 2.
            if (const Ref<BalloonRaceRoadNode> road = RoadOfSeat(seat))
                longest = std::max(longest, road->PlayProgressAnimation(progress[size_t(seat)],
                                                                        ActivityMgr::GetBRShouldShowFail(seat)));
        }
    } catch (const std::exception& error) {
        // A replay that breaks still hands the window back to the player; the next opening replays it again.
        FirebaseMgr::LogException(
            Format("BalloonRaceMainAlert.DoPlayProgressAnimation 崩溃行数:{0} {1}", step, error.what()));
        DebugEx::LogError(error);
        replaying = false;
        SetMaskActive(false);
        co_return;
    }
    co_await Seconds(longest);
    replaying = false;
    SetMaskActive(false);
    // Reached only when the replay ran to its end. The two calls answer the two causes that
    // IsReplayDue looks for, changed positions and unshown failures.
    ActivityMgr::NotifySyncLastShownBRPosition();
    ActivityMgr::ClearBRShownFailed();
}

// A plain switch, not a counter: the last call wins, however many came before it.
void BalloonRaceMainAlert::SetMaskActive(bool active) { m_mask->SetActive(active); }

// ---- Reward tips ----

DirectionType BalloonRaceMainAlert::TipDirection(Vec3 world) const {
    const Ref<Camera> camera = UIMgr::Instance()->uiCamera;
    if (!camera) return DirectionType::Down;
    // Distance from the middle of the screen. At a width of 1080 the middle is 540, so x = 400
    // gives -140 and LeftDown, while x = 570 gives 30 and Down.
    const float dx = camera->WorldToScreenPoint(world).x - float(Display::Width()) / 2;
    if (std::abs(dx) > kSideOfScreen) return dx < 0 ? DirectionType::LeftDown : DirectionType::RightDown;
    return DirectionType::Down;
}

void BalloonRaceMainAlert::ShowRewardTips(int rank, Vec3 position, DirectionType direction, Ref<Node> go) {
    ShowTipsOf(rank, position, direction == DirectionType::None ? TipDirection(position) : direction, go, false);
}

void BalloonRaceMainAlert::AutoShowRewardTips(int rank, Vec3 position, DirectionType direction, Ref<Node> go) {
    ShowTipsOf(rank, position, direction == DirectionType::None ? TipDirection(position) : direction, go, true);
}

void BalloonRaceMainAlert::ShowTipsOf(int rank, Vec3 position, DirectionType direction, Ref<Node> go, bool automatic) {
    // Only rank 0, the first place, has a tip to show; a tap on any other rank ends here.
    if (rank != 0 || !m_rewardTips) return;
    // A tap while the tip is up closes it and opens nothing, even when it came from another icon.
    if (m_rewardTips->isOnShow) return m_rewardTips->Hide();
    const int round = RaceData().BRRound;
    const ConsecutiveWinsVo* row = ActivityMgr::GetBalloonRaceVo(round, 0);
    if (!row) return;
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
    RewardConfigSet rewards = RewardConfigSet::ParseStr(row->Rewards);
    ActivityMgr::CheckBRCardRewardAvailable(rewards, round);
    m_rewardTips->node->SetPosition(position);
    // A tip that opens by itself leaves the close button off, so it does not stand in the way of
    // other taps.
    if (m_closeTipsBtn) m_closeTipsBtn->node->SetActive(!automatic);
    // Set as the hide callback so that the button goes with the tip, whichever way the tip came to
    // hide.
    m_rewardTips->SetHideCallback({this, [this] {
                                       if (m_closeTipsBtn) m_closeTipsBtn->node->SetActive(false);
                                   }});
    // The tip's cells load before it can show: it shows as soon as they are placed, at once when they stand already.
    const Ref<RewardBoxContentTip> tip = m_rewardTips;
    tip->Init(rewards, false, direction, go,
              {tip, [tip, go, automatic] { automatic ? tip->AutoShow(go) : tip->Show(go); }});
    // Comes before the direct show below, so a tip whose cells stand already appears with its
    // text.
    m_rewardTips->SetDescTxt(LanguageMgr::GetText("2004310"));
    if (tip->IsLoaded()) automatic ? tip->AutoShow(go) : tip->Show(go);
}

void BalloonRaceMainAlert::ShowFirstEnterTips() {
    if (ActivityMgr::HasBRReward() || !ActivityMgr::ShouldShowBRFirstEnterTips()) return;
    // The player's road is preferred; otherwise the first robot road with rank 0 serves as the
    // anchor. If nobody holds that rank yet, no tip appears.
    Ref<BalloonRaceRoadNode> first = m_playerRoad->Rank() == 0 ? m_playerRoad : Ref<BalloonRaceRoadNode>();
    for (const Ref<BalloonRaceRoadNode>& road : m_robotRoadList)
        if (!first && road->Rank() == 0) first = road;
    if (!first) return;
    AutoShowRewardTips(0, first->GetRewardTipPosition(), DirectionType::None, first->m_rankIconInEnding);
}

void BalloonRaceMainAlert::OnCloseTipsBtnClick() {
    if (m_rewardTips && m_rewardTips->isOnShow) m_rewardTips->Hide();
    // Also covers a tip that is not on show, where no hide callback would switch the button off.
    if (m_closeTipsBtn) m_closeTipsBtn->node->SetActive(false);
}

void BalloonRaceMainAlert::OnRewardBoxBtnClick() {
    const Ref<Node> box = m_rewardBoxBtn->node;
    // The point is taken in the box's own space and turned into world space: a box 200 high gives
    // y = -100 + 50 = -50.
    ShowRewardTips(0, box->TransformPoint(Vec3(0, -box->Size().y / 2 + 50, 0)), DirectionType::Down, box);
}

// ---- Claiming: granted and saved by the manager at the tap; the box only shows it ----

void BalloonRaceMainAlert::OnClaimBtnClick() {
    // Fills m_rewardConfigSet and returns the round claimed; a negative round means that nothing
    // was claimed.
    const int round = ActivityMgr::ClaimBRReward(m_rewardConfigSet);
    if (round < 0) return;
    // A round claimed with nothing to open (its box taken on the account's other device) has moved the race on: the
    // window goes, and home brings the next round's start.
    if (m_rewardConfigSet.Count() == 0) return OnCloseBtn();
    const std::string path = BoxTemplateOfRound(round);
    AddNeedUnloadPath(path);
    // Blocks a second claim while the box loads; OnBoxLoaded or the reward layer's callback lowers
    // it again.
    SetMaskActive(true);
    ResU::Instantiate(path, m_rewardBoxContainer,
                      {this, [this, round](const std::string& at, Ref<Node> box) { OnBoxLoaded(round, at, box); }});
}

void BalloonRaceMainAlert::OnBoxLoaded(int, const std::string& path, Ref<Node> box) {
    // A box that fails to load costs the player only the show, since the claim is already settled.
    // The window drops the asset and redraws from live progress.
    if (!box || m_rewardConfigSet.Count() == 0) {
        SetMaskActive(false);
        ResU::UnloadAsset(path);
        RefreshUI(false);
        return;
    }
    box->SetPosition(m_playerRoad->GetRewardBoxPosition());
    box->SetLocalScale(kBoxScale);
    // The layer opens later, so its callback carries its own copy of the rewards instead of
    // reading the member then.
    const RewardConfigSet rewards = m_rewardConfigSet;
    UIMgr::Instance()->ShowAlert<FlyRewardGiftBoxAndOpen>(
        FlyRewardGiftBoxAndOpen::kKey,
        {this,
         [this, box, rewards, path](Ref<FlyRewardGiftBoxAndOpen> layer) {
             // The mask stays up until the layer has arrived, which closes the gap between the box
             // appearing and the layer taking over.
             SetMaskActive(false);
             layer->SetTitle(LanguageMgr::GetText("2004221"));
             layer->AddNeedUnloadPath(path);
             layer->ShowRewardLayer(box, rewards, ActivityType::BalloonRace, false, {}, false);
         }},
        {.openAnimation = 0, .showBlackBgType = 0});
}

void BalloonRaceMainAlert::OnRewardFinish() {
    // Keeps taps out during the half-second fade. It is not lowered again, because both branches
    // below end in closing.
    SetMaskActive(true);
    m_shouldShowAutoPicAfterClose = false;
    if (!m_rootCanvasGroup) return OnCloseBtn();
    Tween::Fade(m_rootCanvasGroup, 0, kFadeOut).OnComplete({this, [this] { OnCloseBtn(); }});
}

// ---- Help and closing ----

void BalloonRaceMainAlert::OnHelpBtnClick() {
    UIMgr::Instance()->ShowAlert(kHelpKey,
                                 {this,
                                  [this](Ref<BaseAlert>) {
                                      // Everything is hidden only once the help window is there,
                                      // so a slow load leaves the race in view. Hiding the close
                                      // button also makes OnEscape do nothing underneath the help.
                                      if (const Ref<MainScene> home = MainScene::Instance())
                                          home->ShowMainUI(true, false);
                                      if (rootObj) rootObj->SetActive(false);
                                      m_closeBtn->node->SetActive(false);
                                      m_helpBtn->node->SetActive(false);
                                  }},
                                 {.openAnimation = 1, .showBlackBgType = 1});
}

void BalloonRaceMainAlert::OnHelpViewClosed() {
    if (rootObj) rootObj->SetActive(true);
    m_helpBtn->node->SetActive(true);
    // Decides about the close button, which must stay hidden if time ran out with a reward waiting
    // while the help was open.
    RefreshCountdown();
}

void BalloonRaceMainAlert::OnEscape() {
    if (!m_mask->ActiveSelf() && m_closeBtn->node->ActiveInHierarchy()) OnCloseBtn();
}

void BalloonRaceMainAlert::OnCloseBtn() {
    // Several paths lead here, among them the button, the escape key and the end of the fade, so a
    // second call must do nothing.
    if (IsClosed()) return;
    listensForBanner = false;
    if (const Ref<ADMgr> ads = Ads(); ads && ads->isCanShowBanner()) ads->ShowBannerView();
    // When the race moves to a new round, the window closes first and then asks home to check for
    // the start window, under the key that kBalloonEntry holds as restartKey. The early return
    // skips the automatic popup below.
    if (ActivityMgr::CheckBRRestartRound()) {
        BaseAlert::OnCloseBtn();
        ObserverMgr::notifyObserver("MainSceneUI_CheckBRStart");
        return;
    }
    // Set before the base class closes the window, which is the last step here. OnRewardFinish
    // clears the condition, so closing after a reward does not ask for the popup.
    if (m_shouldShowAutoPicAfterClose) isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
}
