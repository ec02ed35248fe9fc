/*
 * Pops in a title, a reward cell and a line of text one after another, then waits for a tap.
 * ShowBorder stores the request and builds the cell asynchronously; with or without a cell, the
 * path leads through StartShow into ShowRoutine. The tap stops that routine and starts TapRoutine,
 * which clears the texts, flies the cell, closes the window and then calls the end callback.
 * _isClicked links the two halves: it lets one tap through and keeps late steps of the entrance
 * from playing over the exit.
 */
#include "game/rewards/layers/ShowHeadBorderAlert.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/BezierU.h"
#include "game/core/DeviceU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardScreen.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyRewardAnimU.h"
#include "game/rewards/layers/RewardLayerU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/TapLine.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(ShowHeadBorderAlert, REQUIRED(_rewardRoot), REQUIRED(_getRewardBtn), REQUIRED(_title), REQUIRED(_descTxt),
       REQUIRED(_tapToContinueTxt), REQUIRED(_tapToContinueAnimator), OPTIONAL(_bgEffect), OPTIONAL(_bgCanvasGroup));

namespace {

using RewardLayerU::Frames;

constexpr std::string_view kFrameShown = "MainScene/Avatar_frame_distribution";
constexpr std::string_view kProfileHitEffect = "Assets/Res/Effects/Particle/UI/MainScene/ProfileCollectParticle_Hit";
// Equals the two scale steps in FlyBorder, 0.4666667 + 0.3166667, and is also the time TapRoutine
// waits before it hides the border. Change them together, or the border disappears before it lands
// or lingers after.
constexpr float kBorderFlight = 0.7833333f;

// The lift is added to the current position, so a second call would raise the node by another 130.
void RaiseForBanner(Ref<Node> tap) {
    if (!RewardScreen::CanShowBanner()) return;
    tap->SetLocalPosition({tap->LocalPosition().x, tap->LocalPosition().y + 130, 0});
}

}

void ShowHeadBorderAlert::OnStart() {
    BaseAlert::OnStart();
    _isClicked = false;
    _getRewardBtn->OnClick({this, &ShowHeadBorderAlert::OnTapBtnClick});
    // Taps stay blocked until ShowRoutine has the title under way.
    _getRewardBtn->SetInteractable(false);
    _tapToContinueTxt->SetTextId("1002013");
    _title->node->SetLocalScale(0);
    _descTxt->node->SetLocalScale(0);
    RaiseForBanner(_tapToContinueAnimator->node);
}

void ShowHeadBorderAlert::ShowBorder(std::optional<RewardConfig> reward, Ref<Node> flyTarget, float endScale,
                                     std::string_view titleKey, std::string_view descKey, Callback<> endCallback) {
    _flyTarget = flyTarget;
    _endScale = endScale;
    _endCallback = std::move(endCallback);
    _isClicked = false;
    _title->SetTextLocalizeStr(LanguageMgr::GetText(titleKey.empty() ? "2018384" : std::string(titleKey)));
    _descTxt->node->SetActive(true);
    _descTxt->SetTextLocalizeStr(LanguageMgr::GetText(descKey.empty() ? "2018385" : std::string(descKey)));
    // Without a reward the alert still runs, with its texts and glow but no flight.
    if (!reward) return StartShow();
    const auto arrived = [this, reward](const std::string& path, Ref<Node> made) {
        // A failed load must not leave the player without a way on: the show starts without a
        // cell, and the later steps check _rewardObj for that.
        if (!made) {
            if (!path.empty()) ResU::UnloadAsset(path);
            return StartShow();
        }
        AddNeedUnloadPath(path);
        made->SetLocalPosition(Vec3(0));
        // The cell stays invisible until PopBorder scales it up.
        made->SetLocalScale(0);
        _rewardObj = made->GetComponent<SingleReward>();
        _rewardObj->SetData(*reward, SingleRewardType::None, {}, 0, false);
        _rewardObj->root->SetActive(true);
        StartShow();
    };
    ResU::Instantiate(RewardU::kSingleRewardPath, _rewardRoot, {this, arrived});
}

void ShowHeadBorderAlert::StartShow() {
    // Stopping the earlier run keeps two entrances from animating the same nodes.
    _showRoutine.Stop();
    _showRoutine = StartRoutine(ShowRoutine());
}

// Counted from the start, the title pops at 0.1 s, the border at 0.2, the description at 0.3 and
// the tap line at 0.5. The button already works from 0.2 s, so a tap can cut the sequence short
// anywhere after that.
Routine ShowHeadBorderAlert::ShowRoutine() {
    AudioMgr::PreLoadSound(kFrameShown);
    co_await Seconds(0.1f);
    Tween::Scale(_title->node, _title->CheckLimitScale(80), 0.5f).SetEase(Ease::OutBack);
    co_await Seconds(0.1f);
    _getRewardBtn->SetInteractable(true);
    PopBorder(0.5f);
    co_await Seconds(0.1f);
    if (_descTxt->node->ActiveSelf()) Tween::Scale(_descTxt->node, 1, 0.5f).SetEase(Ease::OutBack);
    co_await Seconds(0.2f);
    _tapToContinueAnimator->node->SetActive(true);
    _tapToContinueAnimator->SetEnabled(true);
    TapLine::Show(*_tapToContinueAnimator);
    co_await Seconds(1.f / 15);
    if (!_isClicked) AudioMgr::PlaySound(kFrameShown);
}

// With a cell, the glow waits until the pop is complete; without one it starts at once. The
// _isClicked test keeps a pop that ends after the tap from lighting the backdrop while TapRoutine
// fades it out.
void ShowHeadBorderAlert::PopBorder(float seconds) {
    if (!_rewardObj) return ShowGlow();
    Tween::KillAll(_rewardObj->node);
    _rewardObj->node->SetLocalScale(0);
    Tween::Scale(_rewardObj->node, 1.3f, seconds).SetEase(Ease::OutBack).OnComplete({this, [this] {
                                                                                         if (!_isClicked) ShowGlow();
                                                                                     }});
}

void ShowHeadBorderAlert::ShowGlow() {
    if (_bgEffect) _bgEffect->SetActive(true);
    if (!_bgCanvasGroup) return;
    _bgCanvasGroup->SetAlpha(0);
    Tween::Fade(_bgCanvasGroup, 1, 0.5f);
}

void ShowHeadBorderAlert::OnTapBtnClick() {
    if (std::exchange(_isClicked, true)) return;
    _getRewardBtn->SetInteractable(false);
    // Otherwise the remaining entrance steps would scale the description and tap line up again
    // while TapRoutine shrinks them.
    _showRoutine.Stop();
    StartRoutine(TapRoutine());
}

Routine ShowHeadBorderAlert::TapRoutine() {
    _tapToContinueAnimator->SetEnabled(false);
    std::vector<Ref<Node>> texts{_tapToContinueAnimator->node, _title->node};
    if (_descTxt->node->ActiveSelf()) texts.push_back(_descTxt->node);
    for (const Ref<Node>& text : texts) {
        // An early tap can find a pop still running; it has to end before the swell to 1.1 drives
        // the same scale.
        Tween::KillAll(text);
        Tween::Scale(text, 1.1f, 0.1f);
    }
    co_await Seconds(Frames(6));
    for (const Ref<Node>& text : texts) Tween::Scale(text, 0, 0.15f);
    FlyRewardAnimU::FadeOutBackdrop(_bgCanvasGroup, _bgEffect, 0.15f);
    co_await Seconds(0.15f);
    // The entrance pop may still be scaling the border and would compete with the scale sequence
    // in FlyBorder.
    if (_rewardObj) Tween::KillAll(_rewardObj->node);
    if (_rewardObj && _flyTarget) {
        FlyBorder();
        co_await Seconds(kBorderFlight);
        _rewardObj->node->SetActive(false);
        PlayFlyHit();
    }
    // The callback is moved out of the member before the window closes, so the call after
    // OnCloseBtn works on a local.
    const Callback<> then = std::exchange(_endCallback, {});
    OnCloseBtn();
    then();
}

void ShowHeadBorderAlert::FlyBorder() {
    // Requested at take-off, so that the effect has the length of the flight to load before
    // PlayFlyHit needs it.
    if (!DeviceU::IsLowDevice()) ResU::LoadAssetByLocation<Template>(kProfileHitEffect, {});
    const Ref<Node> border = _rewardObj->node;
    const Vec3 s = border->Position();
    const Vec3 e{_flyTarget->Position().x, _flyTarget->Position().y, s.z};
    // The control point lies behind the start, 40% of the distance away from the target, so the
    // border draws back before it flies. With s.x = 100 and e.x = 600, c.x is 100 + 0.4 * (100 -
    // 600) = -100.
    const Vec3 c{s.x + 0.4f * (s.x - e.x), s.y + 0.4f * (s.y - e.y), s.z};
    const auto place = [border, s, c, end = e, target = _flyTarget](float t) mutable {
        // The target is read again at each step, so the path follows one that moves; if the
        // reference becomes empty, the last known point remains the end.
        if (target) end = {target->Position().x, target->Position().y, s.z};
        border->SetPosition(BezierU::CalculateCubicBezierPoint(t, s, c, end));
    };
    // InQuint holds the border near its start for long: halfway through the time, t is 0.5^5,
    // about 0.03. Naming the border as target lets Tween::KillAll on that node stop the flight.
    Tween::Float(0, 1, kBorderFlight, {border, place}).SetEase(Ease::InQuint).SetTarget(border);
    Tween::Sequence()
        .Append(Tween::Scale(border, 1.4f, 0.4666667f))
        .Append(Tween::Scale(border, _endScale, 0.3166667f))
        .InsertCallback(0.7f, Unowned([] { AudioMgr::PlaySound("MainScene/Mining_Merge_fly_Illustrated_Guide"); }))
        .SetTarget(border);
}

void ShowHeadBorderAlert::PlayFlyHit() {
    if (DeviceU::IsLowDevice() || !_flyTarget) return;
    const Ref<Node> parent = _flyTarget->Parent() ? _flyTarget->Parent() : _flyTarget;
    // The landing point is copied because the effect may arrive after this window has closed; for
    // the same reason the callback holds no pointer to the window.
    const Vec3 at = _flyTarget->Position();
    const auto arrived = [at](const std::string& path, Ref<Node> hit) {
        if (!hit) return ResU::UnloadAsset(path);
        hit->SetPosition(at);
        hit->SetLocalScale(0.5f);
        Destroy(hit, 0.85f);
        // The asset is released after the same 0.85 s as the effect node, so it stays loaded while
        // the effect plays.
        Delay(0.85f, Unowned([path] { ResU::UnloadAsset(path); }));
    };
    ResU::Instantiate(kProfileHitEffect, parent, Unowned(arrived));
}

void ShowHeadBorderAlert::OnDestroy() {
    BaseAlert::OnDestroy();
    if (_rewardObj) Destroy(_rewardObj->node);
    _isClicked = false;
}
