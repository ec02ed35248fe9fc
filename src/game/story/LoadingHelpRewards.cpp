/*
 * Shows the gift scene's loading window, with an animated character where the device and the
 * download allow it and still pictures otherwise. Preload gives the character a short head start,
 * SetEnter or SetExitIdle then picks its animations through PlaceCharacter, and SetExitClose plays
 * the farewell and closes the window. The character arrives asynchronously, so the later steps
 * test whether it is there. A small button component at the end opens the whole sequence.
 */
#include "game/story/LoadingHelpRewards.h"

#include "engine/animation/Skeleton.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/story/HelpRewardsU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(LoadingHelpRewards, REQUIRED(_loadingTxt), REQUIRED(_dotTxt), REQUIRED(_img), REQUIRED(_img_box),
       FIELD(_useSpine));

// Asked anew at each use, so a download that finishes during the run counts from the next window
// on.
bool LoadingHelpRewards::UsesCharacter() { return !DeviceU::IsLowDevice() && HelpRewardsU::isRemoteDownloaded; }

void LoadingHelpRewards::Preload(ResQueuePtr queue) {
    if (!UsesCharacter()) return;
    queue->AddQueueLoad();
    // The timer and the asset load both call release, and whichever comes second must not take the
    // queue's count down again. The flag is shared because each callback holds its own copy of the
    // lambda.
    auto released = std::make_shared<bool>(false);
    const auto release = [queue, released] {
        if (std::exchange(*released, true)) return;
        queue->RemoveQueueLoad();
    };
    Delay(0.2f, Unowned(release));
    ResU::LoadAsset<Template>(kCharacterPath, Unowned([release](const std::string&, Template) { release(); }));
}

void LoadingHelpRewards::OnStart() {
    BaseAlert::OnStart();
    _loadingTxt->SetTextId("2003008");
    _loadingTxt->RefreshStyle();
    _dotTxt->SetTextStr("");
    // Types the three dots over 1.5 seconds and starts again without end; the window's node is the
    // target, which ties the tween to it.
    Tween::Text(Unowned([] { return std::string(); }),
                {this,
                 [this](std::string text) {
                     if (!_dotTxt || !_dotTxt->node->ActiveInHierarchy()) return;
                     _dotTxt->SetTextStr(text);
                 }},
                "...", 1.5f, true)
        .SetLoops(Tween::kEndless)
        .SetTarget(node);
}

void LoadingHelpRewards::OnEnable() {
    BaseAlert::OnEnable();
    // Balanced in OnDisable; an unpaired change would leave the lock count wrong for the other
    // windows.
    ++UIMgr::Instance()->lockAlertCount;
}

void LoadingHelpRewards::OnDisable() {
    BaseAlert::OnDisable();
    if (UIMgr::Instance()) --UIMgr::Instance()->lockAlertCount;
}

void LoadingHelpRewards::PlaceCharacter(std::string_view first, std::string_view loop, std::string_view sound,
                                        bool withBox) {
    // Remembered for SetExitClose, which must follow the choice made here even if the download
    // ends meanwhile.
    _useSpine = UsesCharacter();
    if (!_useSpine) {
        _img->SetEnabled(true);
        _img_box->SetEnabled(withBox);
        return;
    }
    _img->SetEnabled(false);
    _img_box->SetEnabled(false);
    AddNeedUnloadPath(kCharacterPath);
    const std::string once(first), looped(loop), voice(sound);
    ResU::Instantiate(kCharacterPath, _img->node,
                      {this, [this, once, looped, voice](const std::string&, Ref<Node> made) {
                           // The window may have been closed while the character was loading, and
                           // then its members must not be touched.
                           if (IsDestroyed()) return;
                           if (!made) {
                               // Both pictures come back if the character could not be made,
                               // whatever withBox says, so the window is not left bare.
                               _img->SetEnabled(true);
                               _img_box->SetEnabled(true);
                               return;
                           }
                           _spine = made->GetComponentInChildren<Skeleton>(true);
                           if (!_spine) return;
                           // An empty first animation means the loop starts directly, as on
                           // leaving; otherwise the loop is queued behind the single run.
                           if (once.empty()) {
                               _spine->Play(looped, true, 0);
                           } else {
                               _spine->Play(once, false, 0);
                               _spine->Queue(looped, true, 0, 0);
                           }
                           AudioMgr::PlaySound(voice);
                       }});
}

void LoadingHelpRewards::SetEnter() { PlaceCharacter("active1", "idle1", "MainScene/Gift_dog_go_in", true); }

void LoadingHelpRewards::SetExitIdle() { PlaceCharacter("", "idle2", "MainScene/Gift_dog_get_away", false); }

float LoadingHelpRewards::SetExitClose(float wait) {
    // _useSpine says that the character was chosen, _spine that it has arrived. If either is
    // missing, the window simply closes after the given wait.
    if (_useSpine && _spine) {
        _img->SetEnabled(false);
        _img_box->SetEnabled(false);
        const Ref<Node> holder = _spine->node->Parent();
        if (holder) {
            Tween::AnchoredMove(holder, {-1990, -186}, 1.067f).SetEase(Ease::InSine);
            Tween::Scale(holder, 1.3f, 1.067f).SetEase(Ease::InSine);
        }
        DelayedCall(1.067f, {this, [this] { OnCloseBtn(); }});
        // A little more than the 1.067 seconds of the run, so a caller that waits this long finds
        // the window already closing. The given wait plays no part here.
        return 1.1f;
    }
    DelayedCall(wait, {this, [this] { OnCloseBtn(); }});
    return wait;
}

FIELDS(HelpRewardsNode, REQUIRED(_btn));

void HelpRewardsNode::OnStart() { _btn->OnClick({this, &HelpRewardsNode::OnClick}); }
void HelpRewardsNode::OnDestroy() {
    // The handler refers to this component, so it is taken off the button before the component
    // goes.
    if (_btn) _btn->SetOnClick({});
}
void HelpRewardsNode::OnClick() { HelpRewardsU::EnterHelpRewards(); }
