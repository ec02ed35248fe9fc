// The tournament window at a stage's end: the title window opens; when the player closes it, its badge flies into
// the title of the own row while the held-back rank roll plays, and the window moves on to the next scene.
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Pointer.h"
#include "game/core/DeviceU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/team/tournament/TeamTournamentAlert.h"
#include "game/events/team/tournament/TeamTournamentProgress.h"
#include "game/events/team/tournament/TeamTournamentScenes.h"
#include "game/events/team/tournament/TeamTournamentWindows.h"
#include "game/resources/ResU.h"
#include "game/ui/binders/Binders.h"
#include "game/ui/lists/VariableRingList.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr float kRiseDistance = 100;
// The badge shrinks to this share of its starting scale: from 1.2 it lands at 0.6.
constexpr float kEndScaleFactor = 0.5f;

// Starts the move and keeps no handle. The routines below stay in step by waiting for the same
// number of seconds.
void MoveY(const Ref<Node>& target, float y, float seconds) {
    if (target) Tween::LocalMoveY(target, y, seconds);
}

// Keeps x but sets local z to 0.
void SetY(const Ref<Node>& target, float y) {
    if (target) target->SetLocalPosition({target->LocalPosition().x, y, 0});
}

// A missing node reads as 0, and SetY and MoveY skip it, so the scene switches run the same steps
// with or without a title background.
float YOf(const Ref<Node>& target) { return target ? target->LocalPosition().y : 0; }

}

void TeamTournamentAlert::StartStageUpgrade(int tier) {
    if (tier == 1) {
        // Both flags are reset before loading starts, because the load and the player's close can
        // finish in either order and the switch needs both.
        _secondSceneLoadFinished = _upgradeClosed = false;
        AddNeedUnloadPath(kSecondScene);
        ResU::Instantiate(std::string(kSecondScene), _roleRoot,
                          {this, [this](const std::string&, Ref<Node> made) {
                               if (made && !IsDestroyed()) {
                                   made->SetAsFirstSibling();
                                   _secondScene = made->GetComponent<TeamTournamentSecondScene>();
                                   if (_secondScene) _secondScene->Init(true);
                               }
                               // Set even when the load produced nothing. Otherwise a failed load
                               // would keep the switch waiting; TrySwitchAfterFirstUpgrade deals
                               // with the missing scene.
                               _secondSceneLoadFinished = true;
                               TrySwitchAfterFirstUpgrade();
                           }});
    }
    StartRoutine(PrepareTitleFlyTarget());
    const Ref<TeamTournamentAlert> window(this);
    const auto onClose = [window, tier](Ref<Node> icon) {
        // The close may come after this window was destroyed, hidden or disabled, and then nothing
        // more is started.
        if (!window || window->IsDestroyed() || !window->node->ActiveInHierarchy() || !window->Enabled()) return;
        // Must happen before either switch starts, since FlushDeferredRank flies the badge that is
        // stored here.
        window->CaptureUpgradeBadgeFly(icon);
        if (tier == 1) {
            window->_upgradeClosed = true;
            return window->TrySwitchAfterFirstUpgrade();
        }
        // Any tier other than 1 loads no scene here, so its switch starts at once, with the stage
        // 2 count as the score the third progress bar begins from.
        window->_preScore = ActivityMgr::TeamTournamentCollectStage2Count;
        window->_preSceneIdx = 2;
        window->_preStepIdx = 0;
        window->StartRoutine(window->PlayAfterSecondSceneSwitchAnimation());
    };
    // The close handler is what carries the sequence on. If the title window fails to load, it
    // will not be called, so the failure path lifts the click block itself.
    UIMgr::Instance()->ShowAlert<TeamTournamentUpgradeAlert>(
        TeamTournamentUpgradeAlert::kKey, Unowned([tier, onClose](Ref<TeamTournamentUpgradeAlert> alert) {
            if (alert) alert->Init(tier, Unowned(onClose));
        }),
        {.openAnimation = 1, .showBlackBgType = 1, .loadFailed = Unowned([window](const std::string&) {
                                                       if (window) window->SetProgressAnimClickBlock(false);
                                                   })});
}

// The own row's title collapses, ready for the badge; a row out of view is brought to the middle first.
Routine TeamTournamentAlert::PrepareTitleFlyTarget() {
    Ref<TeamTournamentPlayerCell> row = GetVisibleMyPlayerCell();
    if (!row) {
        ScrollMyPlayerToCenter();
        // The scroll needs a frame to bring the row into view, so the look-up is repeated after it
        // and may still find nothing.
        co_await NextFrame();
        row = GetVisibleMyPlayerCell();
    }
    if (row && Mine()) row->PrepareTitleChefFlyTarget(Mine()->_tournamentScore);
}

// Called both when the scene load ends and when the title window closes. The first call returns at
// the flags and the second one starts the switch.
void TeamTournamentAlert::TrySwitchAfterFirstUpgrade() {
    if (!_secondSceneLoadFinished || !_upgradeClosed) return;
    if (IsDestroyed() || !node->ActiveInHierarchy() || !Enabled()) return;
    // With either scene missing there is nothing to switch between, so the badge is removed and
    // the click block lifted.
    if (!_secondScene || !_firstScene) {
        FinishUpgradeBadgeFly();
        SetProgressAnimClickBlock(false);
        return;
    }
    // Set before the routine starts, because the second progress bar is initialised from this
    // score later on.
    _preScore = ActivityMgr::TeamTournamentCollectStage1Count;
    _preSceneIdx = 1;
    _preStepIdx = 0;
    StartRoutine(PlayAfterFirstSceneSwitchAnimation());
}

Routine TeamTournamentAlert::PlayAfterFirstSceneSwitchAnimation() {
    // The badge flight and the whole rank roll finish before any scenery moves.
    co_await FlushDeferredRank();
    _firstScene->PlayEnterAnimation();
    _secondScene->PlayEnterAnimation({});
    co_await Seconds(0.8333333f);
    const Ref<Node> bar1 = _progress1->node, bar2 = _progress2->node;
    const float y1 = YOf(bar1);
    // The bar hops up by 40 and then drops to 530 below its rest place. The two waits that follow,
    // 0.1 and 0.13333334 s, add up to the hop's length, with the sound in between.
    MoveY(bar1, y1 + 40, 0.23333333f);
    co_await Seconds(0.1f);
    AudioMgr::PlaySound("MainScene/Team_Competition_Update_Switch");
    co_await Seconds(0.13333334f);
    MoveY(bar1, y1 - 530, 0.5f);
    co_await Seconds(0.16666667f);
    for (const Ref<Graphic>& g : _graphics2) {
        if (!g) continue;
        // Made transparent before being activated, so the new pictures don't flash up at full
        // strength before their fade.
        g->SetColor(Color(1, 1, 1, 0));
        g->node->SetActive(true);
        Tween::Fade(g, 1, 0.33333334f);
    }
    // Together with the 0.16666667 s above, this fills the 0.5 s of the drop. The new pictures
    // have also faded in by then, so the old ones can go without a gap.
    co_await Seconds(0.33333334f);
    for (const Ref<Graphic>& g : _graphics1)
        if (g) g->node->SetActive(false);
    bar1->SetActive(false);
    // Put back to its rest height while hidden, so the next time it is shown it starts from the
    // right place.
    SetY(bar1, y1);
    const float y2 = YOf(bar2);
    // The next bar is moved below its rest height before it is activated, then rises 40 past it
    // and sinks back.
    SetY(bar2, y2 - 530);
    bar2->SetActive(true);
    _progress2->Init(2, {this, &TeamTournamentAlert::ShowTxtTip}, {this, &TeamTournamentAlert::ShowRewardTxtTip},
                     _preScore);
    MoveY(bar2, y2 + 40, 0.5f);
    RefreshBottomBg();
    co_await Seconds(0.2f);
    const float c1 = YOf(_chefTitleBg1);
    // The title starts 125 above its place, 0.2 s after the bar. Its 0.3 s move ends with the
    // bar's 0.5 s one, so both settle together afterwards.
    SetY(_chefTitleBg1, c1 + 125);
    if (_chefTitleBg1) _chefTitleBg1->SetActive(!_isTimeEnd);
    MoveY(_chefTitleBg1, c1 - 20, 0.3f);
    co_await Seconds(0.3f);
    MoveY(bar2, y2, 0.23333333f);
    MoveY(_chefTitleBg1, c1, 0.23333333f);
    co_await Seconds(0.23333333f);
    // Runs after the last moves have had their full time, so the nodes are back at their rest
    // heights.
    InitView();
}

// Follows the first switch with one difference: the old title background leaves along with the old
// bar, and another one enters with the third bar.
Routine TeamTournamentAlert::PlayAfterSecondSceneSwitchAnimation() {
    co_await FlushDeferredRank();
    const Ref<Node> bar2 = _progress2->node, bar3 = _progress3->node;
    // Rest heights are read before any move starts, as they are needed later to put the nodes
    // back.
    const float c1 = YOf(_chefTitleBg1), y2 = YOf(bar2);
    MoveY(_chefTitleBg1, c1 - 20, 0.23333333f);
    MoveY(bar2, y2 + 40, 0.23333333f);
    co_await Seconds(0.1f);
    AudioMgr::PlaySound("MainScene/Team_Competition_Update_Switch");
    co_await Seconds(0.13333334f);
    MoveY(bar2, y2 - 530, 0.5f);
    MoveY(_chefTitleBg1, c1 + 125, 0.3f);
    co_await Seconds(0.16666667f);
    for (const Ref<Graphic>& g : _graphics3) {
        if (!g) continue;
        g->SetColor(Color(1, 1, 1, 0));
        g->node->SetActive(true);
        Tween::Fade(g, 1, 0.33333334f);
    }
    // With the 0.16666667 s above, this makes up the title's 0.3 s exit, so it is hidden once it
    // is out. The 0.2 s below completes the bar's 0.5 s drop.
    co_await Seconds(0.13333334f);
    if (_chefTitleBg1) {
        _chefTitleBg1->SetActive(false);
        SetY(_chefTitleBg1, c1);
    }
    co_await Seconds(0.2f);
    for (const Ref<Graphic>& g : _graphics2)
        if (g) g->node->SetActive(false);
    bar2->SetActive(false);
    SetY(bar2, y2);
    const float y3 = YOf(bar3);
    SetY(bar3, y3 - 530);
    bar3->SetActive(true);
    _progress3->Init(3, {this, &TeamTournamentAlert::ShowTxtTip}, {this, &TeamTournamentAlert::ShowRewardTxtTip},
                     _preScore);
    MoveY(bar3, y3 + 40, 0.5f);
    RefreshBottomBg();
    co_await Seconds(0.2f);
    const float c2 = YOf(_chefTitleBg2);
    SetY(_chefTitleBg2, c2 + 125);
    if (_chefTitleBg2) _chefTitleBg2->SetActive(!_isTimeEnd);
    MoveY(_chefTitleBg2, c2 - 20, 0.3f);
    co_await Seconds(0.3f);
    MoveY(bar3, y3, 0.23333333f);
    MoveY(_chefTitleBg2, c2, 0.23333333f);
    co_await Seconds(0.23333333f);
    InitView();
}

Routine TeamTournamentAlert::FlushDeferredRank() {
    // A negative score means that no rank roll was held back, and the scene switch goes straight
    // on.
    if (_deferredRankScore < 0) co_return;
    // Cleared before the first wait, so a second call in the meantime finds nothing to play.
    const int rankScore = std::exchange(_deferredRankScore, -1);
    co_await WaitMemberListReady();
    if (IsDestroyed() || !Mine()) co_return;
    ApplyMyShownScore(rankScore);
    if (!_playerList->node->Parent()->ActiveSelf()) ShowMemberRank(false);
    // The badge needs the own row as its target, so the row is brought to the middle and given a
    // frame to appear.
    ScrollMyPlayerToCenter();
    SetMyItemPos();
    co_await NextFrame();
    if (IsDestroyed()) co_return;
    co_await PlayUpgradeBadgeFlyToMyTitle();
    if (IsDestroyed()) co_return;
    // The own title changes only now, after the badge's flight has ended, so the new title appears
    // as the result of the hit.
    RefreshMyTitleOnly();
    if (const Ref<TeamTournamentPlayerCell> row = GetVisibleMyPlayerCell()) {
        if (DeviceU::IsHighDevice() && row->edgeEffect) row->edgeEffect->Preload();
        // The row dips to 0.96, overshoots to 1.01 and settles at 1, about 0.45 s with the closing
        // pause. As PlayPlayerSlideScale counts its half second from the hit, only about 0.05 s of
        // waiting is left after this.
        const Tween punch = Tween::Sequence()
                                .Append(Tween::Scale(row->goRoot, 0.96f, 0.11666667f))
                                .Append(Tween::Scale(row->goRoot, 1.01f, 0.16666667f))
                                .Append(Tween::Scale(row->goRoot, 1, 0.06666667f))
                                .AppendInterval(0.1f)
                                .SetLink(row->goRoot);
        co_await punch;
    }
    // The score was applied above, so the roll would otherwise depend on a fresh rise. The flag
    // makes UpdateMyRankByScore play it regardless.
    _pendingRankAfterShovels = true;
    LogRankAnimMs("升阶命中反馈结束，进入滚榜流程");
    co_await UpdateMyRankByScore(rankScore);
    if (IsDestroyed()) co_return;
    // Looked up again because the roll rebinds the list's cells, so the earlier one may now show
    // another member.
    const Ref<TeamTournamentPlayerCell> row = GetVisibleMyPlayerCell();
    if (row) row->PlayEdgeEffect();
    // The separate own-rank item gets the effect too when it is shown, unless it is the same cell,
    // which would play it twice.
    if (_myRankItem->node->ActiveInHierarchy() && _myRankItem != row) _myRankItem->PlayEdgeEffect();
}

void TeamTournamentAlert::CaptureUpgradeBadgeFly(Ref<Node> from) {
    _upgradeBadgeFlyGo = nullptr;
    if (!from) return;
    Ref<Canvas> canvas = from->GetComponent<Canvas>();
    if (!canvas) canvas = from->AddComponent<Canvas>();
    // The badge gets its own sorting, so it is drawn by that order and not by its place among the
    // nodes.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(14010);
    // Taken out of the title window and hung under this one, so that it does not go away with the
    // window that is closing.
    from->SetParent(rootObj ? rootObj : node, true);
    from->SetAsLastSibling();
    _upgradeBadgeFlyGo = from;
}

Routine TeamTournamentAlert::PlayUpgradeBadgeFlyToMyTitle() {
    if (!_upgradeBadgeFlyGo) co_return;
    Ref<TeamTournamentPlayerCell> row = GetVisibleMyPlayerCell();
    if (!row) {
        ScrollMyPlayerToCenter();
        co_await NextFrame();
        row = GetVisibleMyPlayerCell();
    }
    const Ref<Node> title = row ? row->GetTitleChefRect() : nullptr;
    if (!row || !Mine() || IsDestroyed() || !title) co_return;
    const auto arrived = std::make_shared<bool>(false);
    PlayUpgradeBadgeFly(title, {arrived, [arrived] { *arrived = true; }});
    // The flight takes about 0.73 s of tween time. The limit of 3 unscaled seconds keeps the rank
    // roll from hanging if its end is never reported.
    const float until = Time::UnscaledNow() + 3;
    co_await Until([this, arrived, until] { return *arrived || Time::UnscaledNow() >= until || IsDestroyed(); });
}

void TeamTournamentAlert::PlayUpgradeBadgeFly(Ref<Node> to, Callback<> onComplete) {
    // Comes before the new callback is stored. Killing a flight that is still running goes through
    // FinishUpgradeBadgeFly, which runs the old callback and destroys the badge, so the new
    // request then completes at once.
    ClearUpgradeBadgeFly();
    _upgradeBadgeFlyOnComplete = std::move(onComplete);
    const Ref<Node> badge = _upgradeBadgeFlyGo;
    if (!to || !badge) return FinishUpgradeBadgeFly();
    if (const Ref<Image> image = badge->GetComponent<Image>()) image->SetRaycastTarget(false);
    badge->SetAsLastSibling();
    // The lower bound keeps the scale from being zero or negative, so the badge stays visible in
    // flight.
    const float oriScale = std::max(0.01f, badge->LocalScale().x);
    const Vec3 startLocal = badge->LocalPosition();
    // Start and end of the second leg are not known yet, so both lambdas share this pair: OnStart
    // fills it and the steps read it.
    const auto fly = std::make_shared<std::pair<Vec3, Vec3>>(Vec3(0), Vec3(0));
    const Tween rise =
        Tween::Float(0, 1, 0.33333334f,
                     {badge, [badge, startLocal](
                                 float t) { badge->SetLocalPosition(startLocal + Vec3(0, kRiseDistance * t, 0)); }})
            .SetEase(Ease::InQuad);
    const Tween move =
        Tween::Float(0, 1, 0.4f,
                     {badge,
                      [badge, fly, oriScale](float t) {
                          badge->SetPosition(fly->first + (fly->second - fly->first) * t);
                          const float k = std::clamp(t, 0.f, 1.f);
                          badge->SetLocalScale(Vec3(oriScale + k * (oriScale * kEndScaleFactor - oriScale)));
                      }})
            .SetEase(Ease::InQuad)
            .OnStart({badge, [badge, fly, to] {
                          // Read when the rise is over, so the leg starts where the badge really
                          // is and heads for the title's position at that moment. The badge keeps
                          // its own z; if the title has gone, it stays in place.
                          fly->first = badge->Position();
                          fly->second = to ? Vec3(to->Position().x, to->Position().y, fly->first.z) : fly->first;
                      }});
    // The hit times are recorded before FinishUpgradeBadgeFly, whose callback wakes the routine
    // that leads to the rank roll and reads them there.
    _upgradeBadgeFlyTween = Tween::Sequence()
                                .Append(rise)
                                .Append(move)
                                .SetLink(badge)
                                .OnComplete({this,
                                             [this, to, badge] {
                                                 _rankHitTime = Time::Now();
                                                 _rankHitRealtime = Time::UnscaledNow();
                                                 LogRankAnimMs("升阶徽章飞到，播放命中动效");
                                                 AudioMgr::PlaySound("MainScene/BP_Prop_Hit");
                                                 if (DeviceU::IsHighDevice())
                                                     PlayShovelHitEffect(to ? to->Position() : badge->Position(), 2);
                                                 FinishUpgradeBadgeFly();
                                             }})
                                .OnKill({this, &TeamTournamentAlert::FinishUpgradeBadgeFly});
    // Loaded at take-off, so the hit effect has the length of the flight to get ready.
    if (DeviceU::IsHighDevice() && _shovelHitEffect) _shovelHitEffect->Preload();
}

// Reached from the flight's completion, from its kill and from the early exits. Each member is
// emptied as it is taken, so a second run does nothing, and the callback comes last, when the
// badge is already gone.
void TeamTournamentAlert::FinishUpgradeBadgeFly() {
    const Callback<> done = std::exchange(_upgradeBadgeFlyOnComplete, {});
    _upgradeBadgeFlyTween = nullptr;
    if (const Ref<Node> badge = std::exchange(_upgradeBadgeFlyGo, nullptr)) Destroy(badge);
    if (done) done();
}

void TeamTournamentAlert::ClearUpgradeBadgeFly() {
    if (!_upgradeBadgeFlyTween) return;
    // The member is emptied before the kill, because the kill leads back into
    // FinishUpgradeBadgeFly and must not find the old tween there.
    const Tween flight = std::exchange(_upgradeBadgeFlyTween, nullptr);
    flight.Kill();
}
