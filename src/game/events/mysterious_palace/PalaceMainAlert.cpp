// The palace's main window: the row of stage rewards along the top with its bar and the marker of the current stage,
// the countdown, the wall of the stage and the dig board under it. Every rule is the manager's; the window asks it
// and shows what came of it.
#include "engine/core/Math.h"
#include "engine/particles/Particles.h"
#include "engine/render/Image.h"
#include "engine/scene/Template.h"
#include "game/ads/ADMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/events/mysterious_palace/PalaceStage.h"
#include "game/events/mysterious_palace/PalaceWindows.h"
#include "game/home/MainScene.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/AspectScaleFitter.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

// Builds and redraws the window from MPStage and the answers of ActivityMgr; the Refresh methods
// can be called again at any time, as they keep no progress of their own. A tap on a block goes
// through OnBlockClick, which changes the state first and then has DoBlockUnlockAnimation show the
// difference. Taps on the row either claim a reward or open a tip. The input mask, the tracked
// tweens and the two board and wall pairs are shared with the dig's routine, and CloseBaseAlert
// settles what is still running.
FIELDS(MysteriousPalaceMainAlert, REQUIRED(m_contentTrans), REQUIRED(m_animationContainer), REQUIRED(m_mask),
       REQUIRED(m_closeBtn), REQUIRED(m_helpBtn), REQUIRED(m_countdownText), REQUIRED(m_finishText),
       OPTIONAL(m_rewardTips), OPTIONAL(m_lastChanceTips), REQUIRED(m_revealAllNode), REQUIRED(m_revealAllBtn),
       REQUIRED(m_rewardTemplate1), REQUIRED(m_rewardContainer1), REQUIRED(m_rewardTemplate2),
       REQUIRED(m_rewardContainer2), REQUIRED(m_currentRewardNode), REQUIRED(m_progressBarContainer),
       REQUIRED(m_progressBar), REQUIRED(m_rewardActiveEffectContainer), REQUIRED(m_curBoardNode),
       REQUIRED(m_nextBoardNode), REQUIRED(m_boardBgTrans), REQUIRED(m_aspectFitter), OPTIONAL(m_boardMask),
       OPTIONAL(m_txtCompleteUpTrans), OPTIONAL(m_txtCompleteDownTrans), OPTIONAL(m_fireworkEffect),
       REQUIRED(m_wallFrontContainer), REQUIRED(m_wallBackContainer), OPTIONAL(m_wallBackMask),
       FIELD(m_rewardDropScaleCurve), FIELD(m_rewardDropMoveCurve));

namespace {

constexpr ActivityType kWindowPalace = ActivityType::MysteriousPalace;
constexpr std::string_view kHelpKey = MysteriousPalaceHelpAlert::kKey;
constexpr std::string_view kQuitKey = MysteriousPalaceQuitAlert::kKey;
constexpr std::string_view kBoxHitPath = "Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit";

ActivityData& WindowEvents() { return PlayerData::GetActivityData(); }
int64_t EndTime() { return WindowEvents().GetActivityInfo(kWindowPalace).EndTime; }
int WindowStageCount() { return ActivityMgr::GetMPMaxStageCount(); }

// The ad manager may not exist, so this is asked before the other uses of ADMgr::Instance() in
// this window.
bool WindowBannerMayShow() { return ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner(); }

}

// ---- Looks that do not need a screen ----

int PalaceLook::TipDirection(int index, int n) {
    // Tips left of the middle use LeftDown, those right of it RightDown, and the middle Down. An
    // odd row has one middle, an even row two: with n = 5, indices 0 and 1 are left, 2 is the
    // middle, 3 and 4 are right; with n = 6, indices 0 and 1 are left, 2 and 3 the middle, 4 and 5
    // right.
    const int h = n / 2;
    const bool odd = n % 2 == 1;
    const int lastLeft = odd ? h - 1 : h - 2, firstRight = h + 1;
    if (index <= lastLeft) return int(DirectionType::LeftDown);
    if (index >= firstRight) return int(DirectionType::RightDown);
    return int(DirectionType::Down);
}

// The ratio is width over height. It is held between the ratios of BestSize and DesignSize and
// mapped onto 0 to 92: the first gives 0, the second 92, halfway 46. Ratios outside that range get
// the nearer end.
float PalaceLook::ContentLift(float screenRatio) {
    const float lo = ScreenU::BestSize.x / ScreenU::BestSize.y, hi = ScreenU::DesignSize.x / ScreenU::DesignSize.y;
    const float t = (std::min(std::max(screenRatio, lo), hi) - lo) / (hi - lo);
    return 92 * t;
}

// The nodes split the bar into n - 1 gaps, so with n = 5 stage 2 gives 2 / 4 = 0.5. After the last
// stage the index is 5, is clamped to 4 and gives a full bar. A row of fewer than two nodes has no
// gap, and the early return avoids dividing by zero.
float PalaceLook::BarShare(int stage, int n) {
    if (n < 2) return 0;
    return float(std::clamp(stage, 0, n - 1)) / float(n - 1);
}

// ---- Opening ----

void MysteriousPalaceMainAlert::Preload(ResQueue* queue) {
    const std::string path = GetWallResPath(WindowEvents().MPStage);
    ResQueueU::Preload<Template>(queue, path);
}

std::string MysteriousPalaceMainAlert::GetWallResPath(int stageIndex) {
    // Stage indices start at 0 and the prefabs at 1, so stage 0 uses the path that ends in _1.
    return "Assets/Res/Prefabs_remote/UI/MysteriousPalace/MysteriousPalaceWall_" + std::to_string(stageIndex + 1);
}

void MysteriousPalaceMainAlert::OnStart() {
    BaseAlert::OnStart();
    // Registers the path that Preload loaded for the same stage, so that it is released with the
    // window.
    AddNeedUnloadPath(GetWallResPath(WindowEvents().MPStage));
    HideBannerOnShortScreen();
    m_closeBtn->SetOnClick({this, &MysteriousPalaceMainAlert::OnCloseBtnClick});
    m_helpBtn->SetOnClick({this, &MysteriousPalaceMainAlert::OnHelpBtnClick});
    m_revealAllBtn->SetOnClick({this, &MysteriousPalaceMainAlert::OnRevealAllBtnClick});
    // The row has to exist before RefreshUI, which fills and places the nodes of both lists.
    BuildRewardRow();
    for (const Ref<MysteriousPalaceBoardNode>& board : {m_curBoardNode, m_nextBoardNode})
        board->Init({this, &MysteriousPalaceMainAlert::OnBlockClick});
    // The second board stays hidden until a stage is finished, when the dig's routine fills it and
    // slides it in.
    m_nextBoardNode->node->SetActive(false);
    ApplyLayout();
    // The board's width is worked out from the fitter's scale, so a new scale calls for a new size
    // and place.
    if (m_aspectFitter)
        m_aspectFitter->OnAspectUpdate.Add({this, [this] { RefreshBoard(m_curBoardNode, true, true); }});
    ObserverMgr::addObserver("MysteriousPalace_PickCountUpdate", {this, &MysteriousPalaceMainAlert::OnPickCountUpdate});
    ObserverMgr::addObserver("MysteriousPalace_HelpUIClose", {this, &MysteriousPalaceMainAlert::OnHelpViewClosed});
    RefreshUI();
    if (WindowBannerMayShow()) {
        // The callback is kept in a field because CloseBaseAlert has to pass the same one to
        // remove it. It hides a banner that turns up while the window is open on a short screen.
        m_bannerCallback = {this, [this](bool) { HideBannerOnShortScreen(); }};
        ADMgr::Instance()->AddBannerShowCallback(m_bannerCallback);
    }
    if (ActivityMgr::ShouldMPLastConfirm(true)) StartRoutine(ShowLastChanceTips());
    // The finger shows up after 10 seconds, on the first stage alone and only if no block has been
    // dug yet. The first tap on a block or on the reveal-all button cancels it.
    if (WindowEvents().MPStage < 1 && ActivityMgr::IsMPStageBlockFull())
        m_guideFingerTimer = Delay(node, 10, {this, [this] { m_curBoardNode->ShowGuideFinger(); }});
}

// The banner keeps out of a short screen while the palace is open.
void MysteriousPalaceMainAlert::HideBannerOnShortScreen() {
    // The opposite of the test in IsShowBanner: a screen higher than the design size keeps its
    // banner, and the board makes room for it; on other screens the banner is hidden.
    if (float(ScreenU::ds_heightAfterDebug()) > ScreenU::DesignSize.y || !WindowBannerMayShow()) return;
    if (ADMgr::Instance()->isBannerShowed()) ADMgr::Instance()->HideBannerView();
}

bool MysteriousPalaceMainAlert::IsShowBanner() const {
    return float(ScreenU::ds_heightAfterDebug()) > ScreenU::DesignSize.y && WindowBannerMayShow();
}

void MysteriousPalaceMainAlert::ApplyLayout() {
    const float height = float(ScreenU::ds_heightAfterDebug());
    // A height of 0 would divide by zero; the ratio 0 used instead is clamped to the low end and
    // gives no lift. The lift is set as a negative top offset, which lowers the upper edge of the
    // content.
    const float lift = PalaceLook::ContentLift(height > 0 ? float(ScreenU::ds_weight()) / height : 0);
    m_contentTrans->SetOffsetMax({m_contentTrans->OffsetMax().x, -lift});
}

Routine MysteriousPalaceMainAlert::ShowLastChanceTips() {
    co_await Seconds(12.f / 60);
    // The tip is an optional field, so a prefab without one ends the routine here.
    if (!m_lastChanceTips) co_return;
    m_lastChanceTips->Init(DirectionType::Down);
    m_lastChanceTips->Show();
}

void MysteriousPalaceMainAlert::RefreshUI() {
    RefreshRewardNodeDisplay();
    RefreshRewardNodePosition();
    RefreshCountdown();
    RefreshProgressBar();
    RefreshBoard(m_curBoardNode, true, true);
    RefreshPickCount();
    RefreshAddBtnDisplay();
    RefreshWall();
    RefreshCompleteText();
    RefreshRevealAllNode();
}

// ---- The reward row ----

void MysteriousPalaceMainAlert::BuildRewardRow() {
    // Makes two nodes for each stage, an outer one and a masked twin, and puts them into the lists
    // at the same index. Other methods go through one list and read the other by the same index,
    // so the two must stay equally long. The templates are switched off, and so the copies have to
    // be switched on.
    m_outsideRewardNodeList.clear();
    m_maskedRewardNodeList.clear();
    m_rewardTemplate1->node->SetActive(false);
    m_rewardTemplate2->node->SetActive(false);
    for (int i = 0; i < WindowStageCount(); ++i) {
        const Ref<MysteriousPalaceRewardNode> outer = Instantiate(m_rewardTemplate1, m_rewardContainer1);
        const Ref<MysteriousPalaceRewardNode> masked = Instantiate(m_rewardTemplate2, m_rewardContainer2);
        for (const auto& [rewardNode, isMasked] : {std::pair{outer, false}, std::pair{masked, true}}) {
            rewardNode->node->SetActive(true);
            rewardNode->Init(isMasked, {this, &MysteriousPalaceMainAlert::OnRewardItemClick});
        }
        m_outsideRewardNodeList.push_back(outer);
        m_maskedRewardNodeList.push_back(masked);
    }
}

void MysteriousPalaceMainAlert::RefreshRewardNodeDisplay() {
    for (int i = 0; i < int(m_outsideRewardNodeList.size()); ++i) {
        RefreshSingleRewardNode(false, i);
        RefreshSingleRewardNode(true, i);
    }
}

void MysteriousPalaceMainAlert::RefreshSingleRewardNode(bool isMasked, int index) {
    const auto& list = isMasked ? m_maskedRewardNodeList : m_outsideRewardNodeList;
    // An index outside the row is ignored, such as the one past the last stage.
    if (index < 0 || index >= int(list.size())) return;
    // With MPStage at 2, stages 0 and 1 count as reached and stage 2 does not yet, since it is
    // still being dug.
    list[size_t(index)]->Fill(index, ActivityMgr::GetMPStageConfig(index), index < WindowEvents().MPStage,
                              ActivityMgr::IsMPRewardClaimed(index));
}

// Spreads the nodes evenly over the bar and returns a world x. With five nodes and a width of 800,
// index 2 lies at 400 in the bar's own space. The spacing is the one of BarShare, so the end of
// the bar meets the marker. A single node stands at 0.
float MysteriousPalaceMainAlert::RewardNodeX(int index) const {
    const int n = int(m_outsideRewardNodeList.size());
    const float w = m_progressBarContainer->Size().x;
    const float local = n < 2 ? 0 : w * float(index) / float(n - 1);
    return m_progressBarContainer->TransformPoint({local, 0, 0}).x;
}

// Changes x alone and keeps the y and z set in the prefab. The marker is clamped to the last node
// once the stages are done. The masked twins come last because they copy the places just given to
// the outer nodes.
void MysteriousPalaceMainAlert::RefreshRewardNodePosition() {
    const int n = int(m_outsideRewardNodeList.size());
    for (int i = 0; i < n; ++i) {
        const Ref<Node> outer = m_outsideRewardNodeList[size_t(i)]->node;
        const Vec3 at = outer->Position();
        outer->SetPosition(Vec3(RewardNodeX(i), at.y, at.z));
    }
    if (n > 0) {
        const Vec3 marker = m_currentRewardNode->Position();
        m_currentRewardNode->SetPosition(
            Vec3(RewardNodeX(std::clamp(WindowEvents().MPStage, 0, n - 1)), marker.y, marker.z));
    }
    for (int i = 0; i < n; ++i)
        m_maskedRewardNodeList[size_t(i)]->node->SetPosition(m_outsideRewardNodeList[size_t(i)]->node->Position());
}

void MysteriousPalaceMainAlert::OnRewardNodeWidthFilterUpdate() {
    RefreshRewardNodePosition();
    RefreshProgressBar();
}

void MysteriousPalaceMainAlert::RefreshProgressBar() {
    m_progressBar->SetWidth(m_progressBarContainer->Size().x *
                            PalaceLook::BarShare(WindowEvents().MPStage, WindowStageCount()));
}

void MysteriousPalaceMainAlert::OnRewardItemClick(Ref<MysteriousPalaceRewardNode> rewardNode) {
    if (!rewardNode) return;
    const int index = rewardNode->Index();
    // A stage not yet reached shows what it holds, a reached one pays its reward, and one already
    // paid shows a short notice. With MPStage at 2, a tap on node 2 opens the tip and a tap on
    // node 1 claims.
    if (index >= WindowEvents().MPStage) return ToggleRewardTips(index);
    if (!ActivityMgr::IsMPRewardClaimed(index)) return ClaimReward(index);
    UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2012019"), 0, 250, 0);
}

void MysteriousPalaceMainAlert::ToggleRewardTips(int index) {
    const int n = int(m_outsideRewardNodeList.size());
    if (!m_rewardTips || index < 0 || index >= n) return;
    // At the current stage the tip hangs on the masked twin, elsewhere on the outer node. The
    // button compared below and the one given to Init both come from this anchor; if they
    // differed, a second tap would not close the tip.
    const bool current = index == std::clamp(WindowEvents().MPStage, 0, n - 1);
    const Ref<MysteriousPalaceRewardNode> anchor =
        current ? m_maskedRewardNodeList[size_t(index)] : m_outsideRewardNodeList[size_t(index)];
    if (m_rewardTips->isOnShow && m_rewardTips->clickBtnObj == anchor->GetSelfButton())
        return m_rewardTips->Hide(false);
    const MysteriousPalaceStageConfig* stage = ActivityMgr::GetMPStageConfig(index);
    if (!stage) return;
    m_rewardTips->node->SetPosition(anchor->GetRewardTipsPosition());
    m_rewardTips->Init(stage->Reward(), true, DirectionType(PalaceLook::TipDirection(index, n)),
                       anchor->GetSelfButton());
}

void MysteriousPalaceMainAlert::ClaimReward(int index) {
    RewardConfigSet rewards;
    // When the manager refuses the claim, the row is redrawn, so that a node showing an outdated
    // state is put right.
    if (!ActivityMgr::ClaimMPReward(index, rewards)) return RefreshRewardNodeDisplay();
    PlayRewardBoxActiveEffect(index);
    ShowRewardPopUp(index, rewards, true);
}

void MysteriousPalaceMainAlert::PlayRewardBoxActiveEffect(int index) {
    const Vec3 at = index >= 0 && index < int(m_outsideRewardNodeList.size())
                        ? m_outsideRewardNodeList[size_t(index)]->GetRewardBoxPosition()
                        : Vec3(0);
    // The effect may arrive later, so the position is worked out now and captured by value. An
    // index outside the row puts it at the origin.
    const std::string path =
        ResU::Instantiate(kBoxHitPath, m_rewardActiveEffectContainer, {this, [at](const std::string&, Ref<Node> hit) {
                                                                           if (hit) hit->SetPosition(at);
                                                                       }});
    AddNeedUnloadPath(path);
}

float MysteriousPalaceMainAlert::ShowRewardPopUp(int index, RewardConfigSet rewardConfigSet, bool isOpenCardPack) {
    // The claim is already made at this point, so the redraw shows the node as claimed while the
    // rewards pop up.
    RefreshSingleRewardNode(false, index);
    RefreshSingleRewardNode(true, index);
    // A caller may pass an empty set; the stage's configured reward is then shown in its place. If
    // that is empty too, nothing pops up and the length is 0.
    if (rewardConfigSet.rewardConfigList.empty())
        if (const MysteriousPalaceStageConfig* stage = ActivityMgr::GetMPStageConfig(index))
            rewardConfigSet = stage->Reward();
    if (rewardConfigSet.rewardConfigList.empty() || index < 0 || index >= int(m_outsideRewardNodeList.size())) return 0;
    // The flag decides who owns the mask. A tap on a single reward raises it here and lowers it in
    // release below. The loop after the last stage passes false, as its guard already holds the
    // mask.
    if (isOpenCardPack) SetMaskActive(true);
    const Ref<MysteriousPalaceMainAlert> self(this);
    const std::string path = RewardU::PopUpBoxRewards2(
        rewardConfigSet, node, m_outsideRewardNodeList[size_t(index)]->GetRewardPopUpPosition(), 80, 120, 50, true,
        0.68f, isOpenCardPack, Unowned([self, isOpenCardPack] {
            // Lowering the mask is passed on to the deck check, so the input stays blocked while a
            // completed deck is announced. Without a CardMgr it is lowered at once.
            const Callback<> release = Unowned([self, isOpenCardPack] {
                if (isOpenCardPack && self) self->SetMaskActive(false);
            });
            if (const Ref<CardMgr> cards = CardMgr::Instance())
                cards->CheckCompleteDeckNotify(release);
            else
                release();
        }));
    AddNeedUnloadPath(path);
    // A third of a second per reward, so three take about one second. The dig's routine waits this
    // long before the next stage's rewards; ClaimReward has no use for it.
    return float(rewardConfigSet.rewardConfigList.size()) * 0.3333f;
}

// ---- The board, the wall and the rest ----

void MysteriousPalaceMainAlert::RefreshCountdown() {
    const int64_t end = EndTime();
    const bool running = TimeU::Now() < end;
    // The countdown's parent and the finished text swap places, so exactly one of them is visible.
    m_countdownText->node->Parent()->SetActive(running);
    m_finishText->SetActive(!running);
    if (running)
        m_countdownText->SetEndTime(end, {this, [this] {
                                              RefreshCountdown();
                                              RefreshAddBtnDisplay();
                                          }});
}

void MysteriousPalaceMainAlert::RefreshBoard(bool updateBound, bool updatePosition) {
    RefreshBoard(m_curBoardNode, updateBound, updatePosition);
}

void MysteriousPalaceMainAlert::RefreshBoard(const Ref<MysteriousPalaceBoardNode>& boardNode, bool updateBound,
                                             bool updatePosition) {
    if (!boardNode) return;
    // After the last stage there is no board to draw, so it is hidden and nothing below runs.
    if (WindowEvents().MPStage >= WindowStageCount()) return boardNode->node->SetActive(false);
    boardNode->node->SetActive(true);
    if (updateBound) {
        // The board lies under a scaled parent, so the window's width is divided by that scale:
        // 1080 at a scale of 0.9 gives 1200, less a margin of 30. A scale of 0 or less counts as
        // 1. From the height go 100, and 150 more for a banner: 1000 becomes 900 or 750.
        const float fitScale = m_aspectFitter ? m_aspectFitter->node->LocalScale().x : 1;
        const float fitWidth = node->Size().x / (fitScale > 0 ? fitScale : 1);
        const float height = m_boardBgTrans->Size().y - 100 - (IsShowBanner() ? 150 : 0);
        boardNode->RefreshBound(fitWidth - 30, height);
    }
    if (updatePosition) boardNode->node->SetAnchoredPosition(GetBoardShouldPlacePosition(boardNode));
    boardNode->UpdateBlock();
    boardNode->UpdateGem();
}

Vec2 MysteriousPalaceMainAlert::GetBoardShouldPlacePosition(const Ref<MysteriousPalaceBoardNode>& board) const {
    // 75 is half of the 150 that RefreshBoard takes off the height for the banner, so the lower
    // board is still centred in the space above it. Change the two numbers together.
    return board->GetCenterOffset() + Vec2(0, IsShowBanner() ? 75 : 0);
}

void MysteriousPalaceMainAlert::RefreshPickCount() { m_curBoardNode->RefreshPickCount(); }
void MysteriousPalaceMainAlert::RefreshAddBtnDisplay() { m_curBoardNode->RefreshAddBtnDisplay(); }

void MysteriousPalaceMainAlert::RefreshWall() {
    // The first call loads the wall, and later ones refresh it in place. The wall arrives by
    // callback, so m_curWallNode can still be empty after this, and its users test for that.
    if (!m_curWallNode) return LoadWallNode(true, WindowEvents().MPStage, m_wallFrontContainer);
    m_curWallNode->Refresh();
}

void MysteriousPalaceMainAlert::LoadWallNode(bool isCurrent, int stageIndex, Ref<Node> parent) {
    const std::string path = GetWallResPath(stageIndex);
    // A stage without a prefab of its number loads nothing, and the field for the wall stays as it
    // was.
    if (!ResU::Exists(path)) return;
    const Ref<MysteriousPalaceMainAlert> self(this);
    const std::string loaded =
        ResU::Instantiate(path, parent, {self, [self, isCurrent, stageIndex](const std::string&, Ref<Node> made) {
                                             if (!made) return;
                                             const Ref<MysteriousPalaceWallNode> wall =
                                                 made->GetComponent<MysteriousPalaceWallNode>();
                                             // RefreshWall can run again before the first load has
                                             // arrived and so ask for a second current wall; the
                                             // one that comes late is destroyed. A prefab without
                                             // the wall component is destroyed as well.
                                             if (!wall || (isCurrent && self->m_curWallNode)) return Destroy(made);
                                             wall->Init(stageIndex);
                                             wall->Refresh();
                                             (isCurrent ? self->m_curWallNode : self->m_nextWallNode) = wall;
                                         }});
    AddNeedUnloadPath(loaded);
}

void MysteriousPalaceMainAlert::RefreshCompleteText() {
    const bool done = WindowEvents().MPStage >= WindowStageCount();
    for (const Ref<Node>& text : {m_txtCompleteUpTrans, m_txtCompleteDownTrans})
        if (text) text->SetActive(done);
    // The same 0.3 to which the dig's routine fades the board mask when a stage is finished, so a
    // reopened window looks like the one left after the last stage.
    SetImageAlpha(m_boardMask, done ? 0.3f : 0);
}

void MysteriousPalaceMainAlert::RefreshRevealAllNode() {
    // The button needs both a stage left to dig and enough picks to be sure of the whole of it.
    m_revealAllNode->SetActive(WindowEvents().MPStage < WindowStageCount() && ActivityMgr::IsMPPickAbsolutelyEnough());
}

void MysteriousPalaceMainAlert::OnPickCountUpdate() {
    RefreshPickCount();
    RefreshAddBtnDisplay();
    RefreshRevealAllNode();
}

void MysteriousPalaceMainAlert::SetMaskActive(bool active) {
    if (m_mask) m_mask->SetActive(active);
}

bool MysteriousPalaceMainAlert::IsMaskActive() const { return m_mask && m_mask->ActiveSelf(); }

void MysteriousPalaceMainAlert::SetImageAlpha(const Ref<Image>& image, float alpha) {
    if (image) image->SetAlpha(alpha);
}

int64_t MysteriousPalaceMainAlert::GetItemUnlockFlag() { return ActivityMgr::GetItemUnlockFlag(); }

// ---- Taps ----

void MysteriousPalaceMainAlert::CancelGuideFinger() {
    m_guideFingerTimer.Cancel();
    m_curBoardNode->HideGuideFinger();
}

void MysteriousPalaceMainAlert::OnBlockClick(int x, int y) {
    CancelGuideFinger();
    // Without picks the dig is refused in one of two ways: after the end a notice appears, and
    // before it the window that offers picks opens.
    if (WindowEvents().MPPickCount == 0) {
        if (TimeU::Now() >= EndTime()) return UIMgr::Instance()->ShowTip(LanguageMgr::GetText("1002032"), 0, 200, 0);
        return UIMgr::Instance()->ShowAlert(kPickAlertKey, {.openAnimation = 1, .showBlackBgType = kOwnMask});
    }
    // With enough picks for the whole stage, a tap on one block acts as a tap on the reveal-all
    // button, so the stage is cleared in one go.
    if (ActivityMgr::IsMPPickAbsolutelyEnough()) return OnRevealAllBtnClick();
    // The flags are read before the unlock changes them, because the animation finds the freed
    // gems by comparing old and new. When the manager refuses the block, nothing is played.
    const int64_t origin = GetItemUnlockFlag();
    if (!ActivityMgr::UnlockMPBlock(x, y)) return;
    DoBlockUnlockAnimation(x, y, origin);
}

void MysteriousPalaceMainAlert::OnRevealAllBtnClick() {
    CancelGuideFinger();
    const int64_t origin = GetItemUnlockFlag();
    if (!ActivityMgr::UnlockMPAllBlock()) return;
    m_revealAllNode->SetActive(false);
    // The coordinates -1, -1 tell the routine that no single block was hit: it skips the pick's
    // swing and breaks the blocks together.
    DoBlockUnlockAnimation(-1, -1, origin);
}

void MysteriousPalaceMainAlert::OnHelpBtnClick() {
    UIMgr::Instance()->ShowAlert(kHelpKey,
                                 {this,
                                  [this](Ref<BaseAlert>) {
                                      if (const Ref<MainScene> home = MainScene::Instance())
                                          home->ShowMainUI(true, false);
                                      // The parts hidden here are the same four that
                                      // OnHelpViewClosed shows again; keep the two lists equal, or
                                      // a part stays hidden after the help closes.
                                      for (const Ref<Node>& part : {GetStartAnimationRoot(), m_closeBtn->node,
                                                                    m_helpBtn->node, m_animationContainer})
                                          part->SetActive(false);
                                  }},
                                 {.openAnimation = 0, .showBlackBgType = kOwnMask});
}

void MysteriousPalaceMainAlert::OnHelpViewClosed() {
    for (const Ref<Node>& part : {GetStartAnimationRoot(), m_closeBtn->node, m_helpBtn->node, m_animationContainer})
        part->SetActive(true);
    // Puts out a firework left over from the end of the last stage.
    // PlayAbsolutelyCompleteAnimation switches its node on again when it is needed.
    if (m_fireworkEffect) m_fireworkEffect->node->SetActive(false);
}

void MysteriousPalaceMainAlert::OnCloseBtnClick() {
    // When a last question is due, the quit window takes over and this one stays open behind it.
    if (ActivityMgr::ShouldMPLastConfirm(false)) {
        UIMgr::Instance()->ShowAlert(kQuitKey, {.openAnimation = 1, .showBlackBgType = kOwnMask});
        return;
    }
    UIMgr::Instance()->CloseAlert(this);
    RewardConfigSet rewards;
    // The claim is tried only if the quit is confirmed, and the reward window opens only if
    // something was paid out. In the other cases the home screen is told to go on with its own
    // pop-ups; with rewards on show that message is not sent from here.
    if (ActivityMgr::ConfirmMPQuit() && ActivityMgr::ClaimMPAllReward(rewards) != 0) {
        MergeU::ShowFlyRewardMerge(rewards, 0, 1, "2004400", "2012026", {}, false, false);
        return;
    }
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}

void MysteriousPalaceMainAlert::OnEscape() {
    // While the mask is up, the back key does nothing, so a stage's change or a reward pop-up
    // cannot be cut short by it.
    if (!IsMaskActive()) OnCloseBtnClick();
}

void MysteriousPalaceMainAlert::CloseBaseAlert() {
    // Walks over a copy, because killing a tween runs its callbacks, and a callback that tracked a
    // new tween would change the list under the loop. The kill lets gems in flight land in their
    // slots and removes their copies.
    for (const Tween& tween : std::vector(m_tweenList)) tween.Kill(true);
    m_tweenList.clear();
    if (WindowBannerMayShow()) {
        ADMgr::Instance()->ShowBannerView();
        // The observers, the banner callback and the timer refer to this window, so they are taken
        // off before the base class closes it.
        if (m_bannerCallback) ADMgr::Instance()->RemoveBannerShowCallback(m_bannerCallback);
    }
    ObserverMgr::RemoveObserver("MysteriousPalace_PickCountUpdate",
                                {this, &MysteriousPalaceMainAlert::OnPickCountUpdate});
    ObserverMgr::RemoveObserver("MysteriousPalace_HelpUIClose", {this, &MysteriousPalaceMainAlert::OnHelpViewClosed});
    m_guideFingerTimer.Cancel();
    BaseAlert::CloseBaseAlert();
}

Tween MysteriousPalaceMainAlert::Track(Tween tween) {
    // Remembers the tween so that CloseBaseAlert can finish it. Finished tweens stay on the list
    // until then. The tween is returned so that the caller can go on setting it up.
    m_tweenList.push_back(tween);
    return tween;
}
