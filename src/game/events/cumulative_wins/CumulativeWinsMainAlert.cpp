/*
 * Replays a five-dog race from the positions last shown up to the current ones, and hands over the
 * box for a place won. OnStart gives the roads their callbacks, fills them through RefreshUI and,
 * if a seat has moved on since, starts Replay, which runs the roads together under the mask.
 * RoadOfSeat ties the seats used by the saved lists to the road objects. Race state is read from
 * the activity data and ActivityMgr; a road stores what its own run needs. A road must go through
 * Init, then Fill, then PlayProgressAnimation, as each step relies on values the earlier ones
 * stored.
 */
#include "game/events/cumulative_wins/CumulativeWinsMainAlert.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Random.h"
#include "engine/particles/Particles.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "game/ads/ADMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/config/EventTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_race/RaceEntry.h"
#include "game/events/balloon_race/RaceRacer.h"
#include "game/events/mission/MissionData.h"
#include "game/home/MainScene.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <cmath>

// The clip names are exactly the ones Play can build: "blue" or "red" from m_isPlayer, then
// "idle", "active" or "buffer". The optional parts are tested for null where the road uses them;
// the required ones are used untested.
FIELDS(CumulativeWinsRoadNode, OPTIONAL(m_claimBtn), REQUIRED(m_completeNode), OPTIONAL(m_rankIconInButton),
       REQUIRED(m_rankIconInEnding), OPTIONAL(m_rewardBoxIcon), REQUIRED(m_userName),
       REQUIRED(m_dogSpine).Clips("blue_idle", "blue_active", "blue_buffer", "red_idle", "red_active", "red_buffer"),
       REQUIRED(m_indexText), REQUIRED(m_userAvatar), OPTIONAL(m_endingBtn), OPTIONAL(m_completeEffect),
       OPTIONAL(m_smokeEffect), OPTIONAL(m_rankLightContainer), FIELD(m_completeNodeStartX), FIELD(m_completeNodeEndX),
       FIELD(m_completeNodeMoveDuration));
FIELDS(CumulativeWinsMainAlert, OPTIONAL(m_rootCanvasGroup), REQUIRED(m_contentTran), REQUIRED(m_mask),
       REQUIRED(m_closeBtn), REQUIRED(m_playBtn), REQUIRED(m_countdownText), REQUIRED(m_tipsText),
       REQUIRED(m_titleText), REQUIRED(m_finishText), REQUIRED(m_rewardBoxContainer), OPTIONAL(m_rewardTips),
       OPTIONAL(m_closeTipsBtn), REQUIRED(m_playerRoad), REQUIRED(m_robotRoadList), REQUIRED(m_rewardBoxBtnList),
       HANDLER(OnCloseTipsBtnClick), HANDLER(ShowGameStartAlert));

namespace {

// 16 frames at 60 a second, about 0.27 seconds, between a dog reaching the finish and its
// m_completeNode sliding in.
constexpr float kFinishNodeDelay = 16.0f / 60;
constexpr float kFadeOut = 0.5f;

ActivityData& Wins() { return PlayerData::GetActivityData(); }

// Places count from zero while the box numbers fall: place 0 gives Icon_RewardBox10, place 2 gives
// Icon_RewardBox8. A place outside 0 to 2 gives an empty name.
std::string PlaceBox(int place) {
    static constexpr std::array<std::string_view, 3> boxes{"Icon_RewardBox10", "Icon_RewardBox9", "Icon_RewardBox8"};
    return place >= 0 && place < 3 ? std::string(boxes[size_t(place)]) : std::string();
}

// Must keep the same order as PlaceBox, or the box that flies out would differ from the icon on
// the road. Place 1 gives the path ending in MainScene/RewardBox9.
std::string PlaceBoxTemplate(int place) {
    static constexpr std::array<std::string_view, 3> boxes{"RewardBox10", "RewardBox9", "RewardBox8"};
    return place >= 0 && place < 3 ? Format("Assets/Res/Effects/Spine/UI/MainScene/{0}", boxes[size_t(place)]) : "";
}

}

// ---- One dog's road ----

void CumulativeWinsRoadNode::Init(bool isPlayer, Callback<> claimCallback, TipsCallback showTipsCallback) {
    // The side picks the colour of the dog's clips, so Init has to run before Fill or Play.
    m_isPlayer = isPlayer;
    m_claimCallback = std::move(claimCallback);
    m_showRewardTipsCallback = std::move(showTipsCallback);
    // Robot roads are given an empty claim callback, hence the test inside the handler.
    if (m_claimBtn)
        m_claimBtn->OnClick({this, [this] {
                                 if (m_claimCallback) m_claimCallback();
                             }});
    // The tip opens only while the place icon at the road's end is visible, which Fill arranges
    // for the first three places until their dog is home. m_rank is read at the tap, so the
    // handler stays right after a later Fill.
    if (m_endingBtn)
        m_endingBtn->OnClick({this, [this] {
                                  if (m_showRewardTipsCallback && m_rankIconInEnding->node->ActiveInHierarchy())
                                      m_showRewardTipsCallback(m_rank, GetTipPosition(), DirectionType::Right,
                                                               m_endingBtn->node);
                              }});
}

void CumulativeWinsRoadNode::Play(std::string_view what, bool loop) {
    m_dogSpine->Play(Format("{0}_{1}", m_isPlayer ? "blue" : "red", what), loop);
}

// Steps 0 to maxProgress - 1 are spread evenly over the road, and the finish lies beyond its right
// edge. With a width of 1000 and 5 steps, step 0 is at 278, step 2 at 533, step 4 at 788, and step
// 5 jumps to 1200.
float CumulativeWinsRoadNode::GetDogPositionX(int progress, int maxProgress) const {
    const float w = node->Size().x;
    if (progress >= maxProgress) return w + DogOutOffsetX;
    // A one-step race would divide by zero below; its dog waits at the start until it is home.
    if (maxProgress < 2) return DogStartX;
    return DogStartX + (w + DogEndOffsetX - DogStartX) * float(progress) / float(maxProgress - 1);
}

// The number is remembered so that OnUpdateMove can rewrite the label on a change instead of on
// each tween update.
void CumulativeWinsRoadNode::ShowIndex(int progress) {
    m_shownProgress = progress;
    m_indexText->SetTextStr(NumberU::GetHumenReadStr(progress));
}

// Puts the road into a resting state without animation. m_curProgress keeps the unclamped
// displayProgress, and PlayProgressAnimation later measures its run from that value.
void CumulativeWinsRoadNode::Fill(int robotId, int displayProgress, int maxProgress, int rank) {
    m_rank = rank;
    m_curProgress = displayProgress;
    m_maxProgress = maxProgress;
    // A run still in progress would go on moving the dog away from the position set below.
    KillAllTween();
    RaceRacer::ShowFace(*m_userAvatar, *m_userName, robotId);
    // Ranks count from zero, so 0 to 2 are the places with a box; a negative rank means no icon,
    // light or finish panel is shown.
    const bool rewarded = rank >= 0 && rank <= 2;
    m_rankIconInEnding->node->SetActive(rewarded && displayProgress < maxProgress);
    if (m_rankLightContainer) m_rankLightContainer->SetActive(rewarded && displayProgress < maxProgress);
    if (rewarded) {
        // Each load adds its path to loadedPaths, repeats included, so that OnDestroy unloads once
        // for each load made here.
        loadedPaths.push_back(
            ResU::LoadSpriteFromAtlas(m_rankIconInEnding, "CumulativeWins_remote", Format("rank{0}", rank + 1)));
        if (m_rankIconInButton)
            loadedPaths.push_back(
                ResU::LoadSpriteFromAtlas(m_rankIconInButton, "CumulativeWins_remote", Format("rank{0}", rank + 1)));
        if (m_rewardBoxIcon)
            loadedPaths.push_back(ResU::LoadSpriteFromNotAtlas(m_rewardBoxIcon, "RewardBox_Icon", PlaceBox(rank)));
    }
    // A dog already home shows its finish panel at rest, without the slide that
    // PlayCompleteNodeAnimation gives. The x position is reset even while the panel is hidden,
    // which undoes a slide cut short by KillAllTween.
    m_completeNode->SetActive(rewarded && displayProgress >= maxProgress);
    m_completeNode->SetAnchoredPosition(Vec2(m_completeNodeEndX, m_completeNode->AnchoredPosition().y));
    int shown = displayProgress;
    // A dog that gets home after the three boxes are taken is held one step short: with rank 3 and
    // progress 5 of 5 it stands on step 4 and its label says 4.
    if (rank > 2 && shown >= maxProgress) shown = std::max(0, maxProgress - 1);
    m_dogSpine->node->SetAnchoredPosition(
        Vec2(GetDogPositionX(shown, maxProgress), m_dogSpine->node->AnchoredPosition().y));
    ShowIndex(shown);
    // A random point in the clip keeps the dogs, which are filled in the same pass, from idling in
    // step.
    if (const auto entry = m_dogSpine->Play(m_isPlayer ? "blue_idle" : "red_idle", true))
        entry->SetTrackTime(VisualRandom::Range(0.0f, 5.0f), true);
    if (m_smokeEffect) m_smokeEffect->SetActive(false);
}

// Returns the length of the run in seconds, or 0 if the dog need not move, so that Replay can wait
// for the slowest road. Fill must have set the starting progress, the target and the rank.
float CumulativeWinsRoadNode::PlayProgressAnimation(int progressTo) {
    if (progressTo == m_curProgress) return 0;
    const int from = m_curProgress;
    m_curProgress = progressTo;
    // Rearms OnReachEndpoint, which fires once in a run.
    m_isDogCompleteAnimation = false;
    // This also cancels the smoke switch-off still pending from an earlier run, which would
    // otherwise put out the smoke started below.
    KillAllTween();
    Play("active", true);
    if (m_smokeEffect) m_smokeEffect->SetActive(true);
    // The same hold as in Fill. It comes before the duration and the tween, so both use the held
    // step: from 2 to 5 of 5 at rank 3, the dog runs two steps to 4, and m_curProgress below the
    // target keeps the finish from being played.
    if (m_rank > 2 && m_curProgress >= m_maxProgress) m_curProgress = std::max(0, m_maxProgress - 1);
    // The time grows with the share of the road covered, from 0.3 up to 2 seconds. Two steps of
    // five take 0.3 + 1.7 * 0.4 = 0.98 seconds. A target below 1 takes the short time and avoids
    // the division.
    const float duration =
        m_maxProgress < 1 ? 0.3f
                          : 0.3f + 1.7f * std::min(float(std::abs(m_curProgress - from)) / float(m_maxProgress), 1.0f);
    m_tweeners.push_back(Tween::AnchoredMoveX(m_dogSpine->node, GetDogPositionX(m_curProgress, m_maxProgress), duration)
                             .SetEase(Ease::Linear)
                             .OnUpdate({this, &CumulativeWinsRoadNode::OnUpdateMove})
                             .OnComplete({this, [this] {
                                              // The buffer clip plays once and idle is queued
                                              // behind it, so the dog slows down before it stands.
                                              Play("buffer", false);
                                              m_dogSpine->Queue(m_isPlayer ? "blue_idle" : "red_idle", true);
                                              // OnUpdateMove works with a one-unit tolerance on
                                              // the moving position; this sets the label to the
                                              // exact final step.
                                              ShowIndex(std::min(m_curProgress, m_maxProgress));
                                              // The smoke lingers for two seconds after the dog
                                              // stops. The delay belongs to the node, so
                                              // KillAllTween can cancel it.
                                              Delay(node, 2, {this, [this] {
                                                                  if (m_smokeEffect) m_smokeEffect->SetActive(false);
                                                              }});
                                          }}));
    return duration;
}

// The number over the dog is the last step it has passed.
void CumulativeWinsRoadNode::OnUpdateMove() {
    // A binary search over the steps, which works because positions rise with the step as long as
    // the road is wider than 490. With a width of 1000, 5 steps and x at 540, it tries step 2
    // (533, passed), then step 3 (660.5, not passed), and shows 2. The extra unit absorbs rounding
    // at a step's exact position.
    const float x = m_dogSpine->node->AnchoredPosition().x;
    int lo = 0, hi = m_maxProgress;
    while (lo < hi - 1) {
        const int mid = (lo + hi) / 2;
        if (GetDogPositionX(mid, m_maxProgress) <= x + 1)
            lo = mid;
        else
            hi = mid;
    }
    // The loop stops with lo and hi side by side and may never have tested hi, so the last step
    // needs its own check.
    const int shown = GetDogPositionX(hi, m_maxProgress) <= x + 1 ? hi : lo;
    if (shown != m_shownProgress) ShowIndex(shown);
    // The trigger line lies 150 before the right edge, past the last waiting step at 212 before it
    // and short of the final stop 200 beyond it. The finish therefore plays while the dog is still
    // running.
    if (x >= node->Size().x + DogCompleteOffsetX) OnReachEndpoint();
}

void CumulativeWinsRoadNode::OnReachEndpoint() {
    // Called on each update past the trigger line, so the flag lets the effect, the sound and the
    // mission check through once.
    if (m_isDogCompleteAnimation || m_curProgress < m_maxProgress) return;
    m_isDogCompleteAnimation = true;
    if (m_completeEffect) {
        m_completeEffect->node->SetActive(true);
        m_completeEffect->Play();
    }
    AudioMgr::PlaySound("MainScene/Five_Pass_Level_Finish_Line");
    Delay(node, kFinishNodeDelay, {this, &CumulativeWinsRoadNode::PlayCompleteNodeAnimation});
    ActivityMgr::CheckMissionTips(int(Mission1Type::CumulativeWins));
}

// Swaps the place icon for the finish panel, which enters from m_completeNodeStartX and overshoots
// slightly before settling, as OutBack does. The tween is stored so that KillAllTween can stop it.
void CumulativeWinsRoadNode::PlayCompleteNodeAnimation() {
    m_rankIconInEnding->node->SetActive(false);
    if (m_rankLightContainer) m_rankLightContainer->SetActive(false);
    m_completeNode->SetActive(true);
    m_completeNode->SetAnchoredPosition(Vec2(m_completeNodeStartX, m_completeNode->AnchoredPosition().y));
    m_tweeners.push_back(
        Tween::AnchoredMoveX(m_completeNode, m_completeNodeEndX, m_completeNodeMoveDuration).SetEase(Ease::OutBack));
}

// Where the claimed box appears; a road without a box icon uses its finish panel instead.
Vec3 CumulativeWinsRoadNode::GetRewardBoxPosition() const {
    return m_rewardBoxIcon ? m_rewardBoxIcon->node->Position() : m_completeNode->Position();
}

// A point 50 units left of the place icon's origin, in the icon's own space, so it follows the
// icon's scale and position.
Vec3 CumulativeWinsRoadNode::GetTipPosition() const {
    return m_rankIconInEnding->node->TransformPoint(Vec3(-50, 0, 0));
}

// Delays are held by the node and not in m_tweeners, so they need their own cancel. That covers
// the pending smoke switch-off and the wait before the finish panel slides in.
void CumulativeWinsRoadNode::KillAllTween() {
    for (Tween& tween : m_tweeners) tween.Kill();
    m_tweeners.clear();
    CancelDelays(node);
}

void CumulativeWinsRoadNode::OnDestroy() {
    KillAllTween();
    for (const std::string& path : loadedPaths) ResU::UnloadAsset(path);
}

// ---- The window ----

void CumulativeWinsMainAlert::PreLoad(ResQueue* queue) {
    // Queues the same list that OnStart hands to AddNeedUnloadPath; the two must go on sharing it
    // so that loads and unloads match.
    for (const std::string_view path : ReferredSpritesList) {
        ResQueueU::Preload<Sprite>(queue, std::string(path));
    }
}

void CumulativeWinsMainAlert::OnStart() {
    BaseAlert::OnStart();
    for (const std::string_view path : ReferredSpritesList) AddNeedUnloadPath(path);
    // The roads need their callbacks and side before RefreshUI fills them. The player's road alone
    // gets a claim callback.
    m_playerRoad->Init(true, {this, &CumulativeWinsMainAlert::OnClaimBtnClick},
                       {this, &CumulativeWinsMainAlert::ShowRewardTips});
    for (const Ref<CumulativeWinsRoadNode>& road : m_robotRoadList)
        road->Init(false, {}, {this, &CumulativeWinsMainAlert::ShowRewardTips});
    // The three boxes open the tip below themselves, at the middle of their lower edge. The index
    // doubles as the place, so the button list has to be in place order.
    for (int i = 0; i < int(m_rewardBoxBtnList.size()); ++i)
        m_rewardBoxBtnList[size_t(i)]->OnClick({this, [this, i] {
                                                    const Ref<Node> box = m_rewardBoxBtnList[size_t(i)]->node;
                                                    ShowRewardTips(i,
                                                                   box->TransformPoint(Vec3(0, -box->Size().y / 2, 0)),
                                                                   i == 0   ? DirectionType::Down
                                                                   : i == 1 ? DirectionType::LeftDown
                                                                            : DirectionType::RightDown,
                                                                   box);
                                                }});
    // Short screens keep the play button away; there is room for it from the reference height on.
    m_playBtnAvailable =
        float(ScreenU::ds_height()) - (ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner() ? 100 : 0) >=
        ShowPlayButtonHeight;
    // The play button stands at the foot of the park, where the banner keeps its room.
    ScreenU::LiftClearOfBanner(*m_playBtn->node);
    // True fills the roads from the last shown positions. Filling from the current ones would
    // leave Replay nothing to run.
    RefreshUI(true);
    ActivityMgr::CheckAddCumulativeMissionProgress();
    const std::vector<int> shown = ActivityMgr::GetLastShownCWPositions();
    const std::vector<int>& now = Wins().CWProgress;
    bool due = false;
    // A seat that has advanced is enough to start the replay; seats missing from either list are
    // ignored.
    for (size_t seat = 0; seat < shown.size() && seat < now.size(); ++seat) due = due || now[seat] > shown[seat];
    if (due) StartRoutine(Replay());
    ActivityMgr::ShouldCumulativeWinsShowPic = false;
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", ActivityType::CumulativeWins);
    HideBannerOnShortScreen();
    if (const Ref<ADMgr> ads = ADMgr::Instance(); ads && ads->isCanShowBanner()) {
        // The flag, not the registration, decides whether a banner event is acted on. OnDestroy
        // and OnCloseBtn clear it, so a late event finds the handler idle.
        listensForBanner = true;
        ads->AddBannerShowCallback({this, [this](bool) {
                                        if (listensForBanner) HideBannerOnShortScreen();
                                    }});
    }
    DelayedCall(0.2f, {this, &CumulativeWinsMainAlert::ShowFirstEnterTips});
}

void CumulativeWinsMainAlert::HideBannerOnShortScreen() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (ScreenU::ds_height() <= 1920 && ads && ads->isCanShowBanner()) ads->HideBannerView();
}

void CumulativeWinsMainAlert::OnDestroy() {
    // Covers a window destroyed without passing through OnCloseBtn.
    listensForBanner = false;
    BaseAlert::OnDestroy();
}

void CumulativeWinsMainAlert::OnEnable() {
    BaseAlert::OnEnable();
    // Paired with the removal in OnDisable, which has to name the same object and method.
    ObserverMgr::addObserver("CumulativeWins_RewardFinish", {this, &CumulativeWinsMainAlert::OnRewardFinish});
}

void CumulativeWinsMainAlert::OnDisable() {
    ObserverMgr::RemoveObserver("CumulativeWins_RewardFinish", {this, &CumulativeWinsMainAlert::OnRewardFinish});
    BaseAlert::OnDisable();
}

// The player's seat is marked -1 in CWRobotIds, and the robot roads are handed out in seat order
// around it. With {7, -1, 12, 3, 9}, seat 0 gets robot road 0, seat 1 the player's road and seat 2
// robot road 1. A seat out of range, or a robot beyond the roads at hand, gives an empty reference
// that callers must test.
Ref<CumulativeWinsRoadNode> CumulativeWinsMainAlert::RoadOfSeat(int seat) const {
    const std::vector<int>& robots = Wins().CWRobotIds;
    if (seat < 0 || size_t(seat) >= robots.size()) return {};
    if (robots[size_t(seat)] == -1) return m_playerRoad;
    size_t robot = 0;
    for (int before = 0; before < seat; ++before) robot += robots[size_t(before)] != -1 ? 1 : 0;
    return robot < m_robotRoadList.size() ? m_robotRoadList[robot] : Ref<CumulativeWinsRoadNode>();
}

// With showAction the roads are filled from the last shown positions, otherwise from the current
// ones. Texts, buttons and countdown use the current state in both cases.
void CumulativeWinsMainAlert::RefreshUI(bool showAction) {
    const ActivityData& data = Wins();
    const int round = data.CWRound;
    // Rounds 1 to 3 use the text ids 2004206 to 2004208.
    m_titleText->SetTextId(round >= 1 && round <= 3 ? std::to_string(2004205 + round) : std::string());
    if (ActivityMgr::HasCWReward()) {
        const int place = ActivityMgr::GetCWRank(ActivityMgr::GetCWPlayerIndex(), false);
        // The hint depends on the state: a waiting reward uses 2004202 to 2004204 by place, a race
        // under way uses 2004209 with the number of steps to the finish, and the rest fall back to
        // 2004205.
        m_tipsText->SetTextOverId(place >= 0 && place <= 2 ? LanguageMgr::GetText(std::to_string(2004202 + place))
                                                           : "");
    } else if (ActivityMgr::IsCumulativeWinsRaceInitialized() && !ActivityMgr::IsCWRaceFinished()) {
        m_tipsText->SetTextOverId(
            LanguageMgr::GetCountText("2004209", ActivityMgr::GetCumulativeWinsMaxProgress(round)));
    } else {
        m_tipsText->SetTextId("2004205");
    }
    RefreshPlayBtn();
    RefreshCountdown();
    const std::vector<int> progress = showAction ? ActivityMgr::GetLastShownCWPositions() : data.CWProgress;
    // The roads are filled only when both per-seat lists cover the five seats, which makes the
    // indexing below valid. A progress list that is too short counts as 0 for the seats it lacks.
    if (!progress.empty() && data.CWRobotIds.size() >= 5 && data.CWPLayerData.size() >= 5) {
        const int target = ActivityMgr::GetCumulativeWinsMaxProgress(round);
        for (int seat = 0; seat < 5; ++seat) {
            const Ref<CumulativeWinsRoadNode> road = RoadOfSeat(seat);
            if (!road) continue;
            // Moving the player's road to its seat number among its siblings puts the roads on
            // screen in seat order, since the robot roads keep their order around it.
            if (road == m_playerRoad) road->node->SetSiblingIndex(seat);
            road->Fill(data.CWPLayerData[size_t(seat)], size_t(seat) < progress.size() ? progress[size_t(seat)] : 0,
                       target, ActivityMgr::GetCWRank(seat, false));
        }
    }
    // With a box waiting after the event's end, the close button goes away. OnEscape tests this
    // same button, so the back key is held off too and claiming is the way on.
    m_closeBtn->node->SetActive(
        !(ActivityMgr::HasCWReward() && TimeU::Now() >= data.GetActivityInfo(ActivityType::CumulativeWins).EndTime));
}

void CumulativeWinsMainAlert::RefreshPlayBtn() {
    const bool over = ActivityMgr::HasCWReward() || ActivityMgr::IsCWRaceFinished();
    m_playBtn->node->SetActive(!over && m_playBtnAvailable);
}

void CumulativeWinsMainAlert::RefreshCountdown() {
    const int64_t end = Wins().GetActivityInfo(ActivityType::CumulativeWins).EndTime;
    const bool running = TimeU::Now() < end;
    m_countdownText->node->Parent()->SetActive(running);
    m_finishText->node->SetActive(!running);
    // The callback refreshes the whole window from the current positions; once the end has passed,
    // that shows the finish text here and reconsiders the close button.
    if (running) m_countdownText->SetEndTime(end, {this, [this] { RefreshUI(false); }});
}

Routine CumulativeWinsMainAlert::Replay() {
    // The mask stays up for the whole run, which also makes OnEscape do nothing until the dogs
    // have stopped.
    SetMaskActive(true);
    co_await Seconds(0.7f);
    float longest = 0;
    const std::vector<int> progress = Wins().CWProgress;
    // The roads start together, so the wait is for the longest run and not for the sum. Roads
    // whose dog has not moved return 0.
    for (int seat = 0; seat < 5 && size_t(seat) < progress.size(); ++seat)
        if (const Ref<CumulativeWinsRoadNode> road = RoadOfSeat(seat))
            longest = std::max(longest, road->PlayProgressAnimation(progress[size_t(seat)]));
    AudioMgr::PlaySound("MainScene/Five_Pass_Level_Dog_Bark");
    co_await Seconds(longest);
    SetMaskActive(false);
    // Called last, after the new positions have been seen; a routine ended before this point has
    // not made the call.
    ActivityMgr::NotifySyncLastShownCWPosition();
}

void CumulativeWinsMainAlert::ShowRewardTips(int rank, Vec3 position, DirectionType direction, Ref<Node> go) {
    ShowTipsOf(rank, position, direction, go, false);
}

void CumulativeWinsMainAlert::ShowTipsOf(int rank, Vec3 position, DirectionType direction, Ref<Node> go,
                                         bool automatic) {
    if (rank < 0 || rank > 2 || !m_rewardTips) return;
    // A tap while the tip is up closes it, whichever box was tapped.
    if (m_rewardTips->isOnShow) return m_rewardTips->Hide();
    const CumulativeWinsVo* row = ActivityMgr::GetCumulativeWinsVo(Wins().CWRound, rank);
    if (!row) return;
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
    RewardConfigSet rewards = RewardConfigSet::ParseStr(row->Rewards);
    ActivityMgr::CheckCWCardRewardAvailable(rewards, rank + 1);
    // The one tip is shared by the boxes and the roads. Setting the position afresh each time
    // keeps the lowering below from adding up over several openings.
    m_rewardTips->node->SetPosition(position);
    // A road's tip points at its end from the side, and the line naming the box stands on top of the rewards: the
    // bubble hangs by that line lower than its arrow, so that the top road's keeps clear of the hint above the roads.
    if (const Ref<Node> arrow = m_rewardTips->rightArrow; arrow && m_rewardTips->descTxtPos) {
        const float lower = direction == DirectionType::Right ? m_rewardTips->descTxtPos->SizeDelta().y / 2 : 0;
        m_rewardTips->node->SetAnchoredPosition(m_rewardTips->node->AnchoredPosition() - Vec2(0, lower));
        arrow->SetAnchoredPosition({arrow->AnchoredPosition().x, lower});
    }
    // The tip's cells load before it can show: it shows as soon as they are placed, at once when they stand already.
    const Ref<RewardBoxContentTip> tip = m_rewardTips;
    // The callback holds a reference to the tip itself, so the tip outlives the loading of its
    // cells.
    tip->Init(rewards, false, direction, go,
              {tip, [tip, go, automatic] { automatic ? tip->AutoShow(go) : tip->Show(go); }});
    m_rewardTips->SetDescTxt(LanguageMgr::GetText(std::to_string(2004214 + rank)));
    // A tip opened by a tap gets the closing button; the automatic one leaves it off. The hide
    // callback turns it off again, however the tip was hidden.
    if (m_closeTipsBtn) m_closeTipsBtn->node->SetActive(!automatic);
    m_rewardTips->SetHideCallback({this, [this] {
                                       if (m_closeTipsBtn) m_closeTipsBtn->node->SetActive(false);
                                   }});
    if (tip->IsLoaded()) automatic ? tip->AutoShow(go) : tip->Show(go);
}

void CumulativeWinsMainAlert::OnCloseTipsBtnClick() {
    if (m_rewardTips && m_rewardTips->isOnShow) m_rewardTips->Hide();
    // Done even when the tip is not up, since the button is turned on before the tip's cells have
    // loaded.
    if (m_closeTipsBtn) m_closeTipsBtn->node->SetActive(false);
}

// The first place's reward, at the road of whoever leads: the player's, or the first robot's road in first place.
void CumulativeWinsMainAlert::ShowFirstEnterTips() {
    if (ActivityMgr::HasCWReward() || !ActivityMgr::ShouldShowCWFirstEnterTips()) return;
    Ref<CumulativeWinsRoadNode> first = m_playerRoad->Rank() == 0 ? m_playerRoad : Ref<CumulativeWinsRoadNode>();
    for (const Ref<CumulativeWinsRoadNode>& road : m_robotRoadList)
        if (!first && road->Rank() == 0) first = road;
    if (!first) return;
    const Ref<Node> anchor = first->m_endingBtn ? first->m_endingBtn->node : first->node;
    ShowTipsOf(0, first->GetTipPosition(), DirectionType::Right, anchor, true);
}

// The place's box is granted and saved by the manager at the tap; the reward layer only shows it.
void CumulativeWinsMainAlert::OnClaimBtnClick() {
    const int place = ActivityMgr::ClaimCWReward(m_rewardConfigSet);
    // A negative place means nothing was claimed, so the window stays as it is.
    if (place < 0) return;
    // A place claimed with nothing to open (its box taken on the account's other device) has moved the race on: the
    // window goes, and home brings the next round's start.
    if (m_rewardConfigSet.Count() == 0) return OnCloseBtn();
    m_rewardRank = place;
    const std::string path = PlaceBoxTemplate(place);
    AddNeedUnloadPath(path);
    // The mask bridges the time until the reward layer is there, so both the failed load and the
    // layer's callback have to take it down.
    SetMaskActive(true);
    ResU::Instantiate(path, m_rewardBoxContainer,
                      {this, [this, place](const std::string& at, Ref<Node> box) {
                           if (!box) {
                               // The claim has already been made by now; without a box to show,
                               // the window just redraws for the new state.
                               SetMaskActive(false);
                               return RefreshUI(false);
                           }
                           // The box starts small on the road's own box icon, from where the
                           // reward layer takes it over.
                           box->SetPosition(m_playerRoad->GetRewardBoxPosition());
                           box->SetLocalScale(0.1f);
                           const RewardConfigSet rewards = m_rewardConfigSet;
                           UIMgr::Instance()->ShowAlert<FlyRewardGiftBoxAndOpen>(
                               FlyRewardGiftBoxAndOpen::kKey,
                               {this,
                                [this, box, rewards, place, at](Ref<FlyRewardGiftBoxAndOpen> layer) {
                                    SetMaskActive(false);
                                    layer->SetTitle(LanguageMgr::GetText(std::to_string(2004221 + place)));
                                    layer->ShowRewardLayer(box, rewards, ActivityType::CumulativeWins, false);
                                }},
                               {.openAnimation = 0, .showBlackBgType = 0});
                       }});
}

void CumulativeWinsMainAlert::OnRewardFinish() {
    SetMaskActive(true);
    // Keeps OnCloseBtn from setting isNextAutoPop after a claim.
    m_shouldShowAutoPicAfterClose = false;
    // Without the canvas group there is nothing to fade and the window closes at once. Otherwise
    // it closes when the half-second fade ends.
    if (!m_rootCanvasGroup) return OnCloseBtn();
    Tween::Fade(m_rootCanvasGroup, 0, kFadeOut).OnComplete({this, [this] { OnCloseBtn(); }});
}

void CumulativeWinsMainAlert::ShowGameStartAlert() {
    // Cleared before closing, because OnCloseBtn reads it and the next level's start is opened
    // right after.
    m_shouldShowAutoPicAfterClose = false;
    OnCloseBtn();
    RaceEntries::OpenNextLevelStart(1);
}

void CumulativeWinsMainAlert::OnEscape() {
    // Follows the close button: no way out under the mask, nor while RefreshUI has hidden the
    // button.
    if (!m_mask->ActiveSelf() && m_closeBtn->node->ActiveInHierarchy()) OnCloseBtn();
}

void CumulativeWinsMainAlert::OnCloseBtn() {
    // Several paths end here, among them the fade in OnRewardFinish, so a second call must not
    // restart the round or notify twice.
    if (IsClosed()) return;
    // Cleared before the banner returns; otherwise the banner callback could hide it again on a
    // short screen.
    listensForBanner = false;
    if (const Ref<ADMgr> ads = ADMgr::Instance(); ads && ads->isCanShowBanner()) ads->ShowBannerView();
    // The restart is checked before the base class closes the window, and isNextAutoPop is set
    // before it too. The notice to start the next round goes out last, once this window has been
    // closed.
    const bool restart = ActivityMgr::CheckCWRestartRound();
    if (!restart && m_shouldShowAutoPicAfterClose) isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
    if (restart) ObserverMgr::notifyObserver("MainSceneUI_CheckCWStart");
}
