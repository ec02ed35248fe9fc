/*
 * Carries a window from its opening to its destruction: opening animation, room for notch and
 * banner, delayed calls, title and background, and the assets to give back. Closing is asked of
 * UIMgr, while PreClose, CloseBaseAlert and AfterClose are the steps of the close itself. Paths of
 * loaded assets gather in one list that OnDestroy empties, and isDestroyed makes whatever arrives
 * later clean up after itself.
 */
#include "game/ui/windows/BaseAlert.h"

#include <limits>

#include "engine/core/Lists.h"
#include "engine/os/Display.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "game/core/DebugEx.h"
#include "game/core/FeatureHooks.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/resources/ResU.h"
#include "game/ui/windows/AlertTitle.h"
#include "game/ui/windows/UIMgr.h"
#include "services/adverts/AdNetwork.h"

FIELDS(BaseAlert, OPTIONAL(rootObj), FIELD(supportEscapeClose), FIELD(topAjust), FIELD(releasesTemplateAtOnce),
       FIELD(showBlackBgType), HANDLER(OnCloseBtn), HANDLER(OnCloseBtn_RemoveBlackBg), HANDLER(OnCloseBtn_KeepBlackBg));

void BaseAlert::OnStart() {
    if (useAutoOpenGuide()) TutorialHooks::windowOpens(node->Name());
    if (useGM()) OpenGM();
    if (ignoreTimeScaleInLevel() && GameMgr::isInLevelScene) RunAtNormalSpeed();
}

void BaseAlert::RunAtNormalSpeed() {
    const float scale = Time::Scale();
    if (scale == 0) DebugEx::LogErrorFormat("TimeScale:0 UI:{0} 奇怪的错误！", node->Name());
    // Zero means that there is nothing to restore. At speed 2 the window records 2 and runs at 1,
    // and OnDestroy puts 2 back; a stopped game stays stopped.
    _recordTimeScale = scale != 1 ? scale : 0;
    if (_recordTimeScale > 0) Time::SetScale(1);
}

void BaseAlert::OnDestroy() {
    // Set before the teardown, so that a path added from here on is unloaded at once and no new
    // delayed call is taken.
    isDestroyed = true;
    CancelAllTween();
    StopAllRoutines();
    OnUnloadAlertRes();
    OnUnloadLoadRes();
    if (ignoreTimeScaleInLevel() && _recordTimeScale > 0) Time::SetScale(std::exchange(_recordTimeScale, 0));
    if (const Ref<UIMgr> manager = UIMgr::Instance()) manager->ForgetDestroyed(this);
    TutorialHooks::windowCloses(node->Name());
}

void BaseAlert::OpenGM() { DebugHooks::openWindowButton(node->Name(), rootObj); }

void BaseAlert::ShowAnimation() {
    const Ref<Node> root = GetStartAnimationRoot();
    if (!root) return;
    if (openFadeTime() > 0) {
        const Ref<CanvasGroup> group = root->GetOrAddComponent<CanvasGroup>();
        group->SetAlpha(openFadeFrom());
        Tween::Fade(group, 1, openFadeTime());
    }
    // The start is set directly, since the first tween of the sequence runs from whatever scale
    // the root has. The middle step back is left out when its time is zero.
    root->SetLocalScale(openFromScale());
    const Tween pop = Tween::Sequence().SetTarget(root).Append(Tween::Scale(root, openMaxScale(), openMaxScaleTime()));
    if (openBoundsMinScaleTime() > 0) pop.Append(Tween::Scale(root, openBoundsMinScale(), openBoundsMinScaleTime()));
    pop.Append(Tween::Scale(root, openEndScale(), openRecoverScaleTime()));
}

void BaseAlert::TopAjust() {
    if (!topAjust || Display::SafeArea().height >= Display::Height()) return;
    topOffsetY = ScreenU::GetNotchHeight();
    // Half the notch is taken off the top edge: a notch of 80 lowers it by 40.
    node->SetOffsetMax({0, -0.5f * topOffsetY});
}

// Raises the root until the frame's foot stands above the banner, as far as the room under the
// notch allows. It never moves the root down.
void BaseAlert::KeepClearOfBanner(const Node& frame) {
    if (!AdHooks::bannerMayShow() || !rootObj || !rootObj->Parent()) return;
    // The rectangles are read right after this, so the layout has to be up to date.
    Layout::Rebuild(*node);
    // Measured in the window's own units, which an opening animation's scale leaves as they are.
    const float unit = node->WorldScale().y;
    const float parentUnit = rootObj->Parent()->WorldScale().y;
    if (unit <= 0 || parentUnit <= 0) return;
    const Rect screen = node->WorldRect(), place = frame.WorldRect();
    const float foot = (place.y - screen.y) / unit;
    const float head = (screen.Max().y - place.Max().y) / unit - float(ScreenU::GetNotchHeight());
    // With a banner of 100, a foot at 40 and 30 free above, the lift is 30 and not the 60 wanted.
    // No room above, or a foot already clear, gives zero or less and ends it.
    const float lift = std::min(float(Advert::kBannerHeight) - foot, head);
    if (lift <= 0) return;
    // The lift is in the window's units, but the anchored position counts in those of the root's
    // parent.
    rootObj->SetAnchoredPosition(rootObj->AnchoredPosition() + Vec2(0, lift * unit / parentUnit));
}

void BaseAlert::ShrinkClearOfBanner(Node& content, const std::vector<Ref<Node>>& parts) {
    if (!AdHooks::bannerMayShow() || parts.empty()) return;
    Layout::Rebuild(*node);
    const float unit = node->WorldScale().y;
    if (unit <= 0) return;
    // Stays at this maximum when no part is active, which the test below takes as already clear.
    float foot = std::numeric_limits<float>::max();
    for (const Ref<Node>& part : parts)
        if (part && part->ActiveInHierarchy()) foot = std::min(foot, part->WorldRect().y);
    const float bannerTop = node->WorldRect().y + float(Advert::kBannerHeight) * unit;
    const float pivot = content.Position().y;
    // Scaling works about the pivot, so it can raise the foot only if the pivot lies above both
    // the foot and the banner's top.
    if (foot >= bannerTop || pivot <= bannerTop || pivot <= foot) return;
    // With the pivot at 500, the foot at 50 and the banner's top at 100 the factor is 400 / 450,
    // which brings the foot to 500 - 400 = 100.
    content.SetLocalScale(content.LocalScale() * ((pivot - bannerTop) / (pivot - foot)));
}

void BaseAlert::OnCloseBtn() { UIMgr::Instance()->CloseAlert(this); }

void BaseAlert::OnCloseBtn_RemoveBlackBg() {
    showBlackBgType = kOwnMask;
    UIMgr::Instance()->CloseAlert(this);
}

void BaseAlert::OnCloseBtn_KeepBlackBg() {
    showBlackBgType = kNoMask;
    closesKeepingBlack = true;
    UIMgr::Instance()->CloseAlert(this);
}

void BaseAlert::AwaitAnswer() {
    // Waits can overlap: only the first one blocks the window, later ones just count.
    if (answersAwaited++ > 0 || isDestroyed) return;
    const Ref<CanvasGroup> group = node->GetOrAddComponent<CanvasGroup>();
    tookTapsBeforeAnswer = group->Interactable();
    group->SetInteractable(false);
}

void BaseAlert::AnswerCame() {
    // An answer nobody waits for is ignored. After two waits the first answer leaves one open and
    // the second gives the taps back.
    if (answersAwaited == 0 || --answersAwaited > 0 || isDestroyed) return;
    // Restores the recorded state and not simply true, so a window that took no taps before still
    // takes none.
    if (const Ref<CanvasGroup> group = node->GetComponent<CanvasGroup>()) group->SetInteractable(tookTapsBeforeAnswer);
}

void BaseAlert::PreClose() {
    // The flag is only read here; AfterClose needs it again and clears it.
    if (isNextAutoPop) ObserverMgr::notifyObserver("MainScene_PopKeepBlackOnce", Ref(this));
}

void BaseAlert::CloseBaseAlert() {
    if (isDestroyed) return DebugEx::LogError("界面已销毁仍尝试调用销毁！");
    Destroy(node);
}

void BaseAlert::AfterClose() {
    isFromAutoPopupQueue = false;
    // Cleared before observers hear of it, so they find the window no longer marked.
    if (std::exchange(isNextAutoPop, false)) ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}

DelayHandle BaseAlert::DelayedCall(float delay, Callback<> callback) {
    if (!callback || !node || isDestroyed) return {};
    // Drops the handles that have lapsed, or the list would grow with each call while the window
    // is open.
    std::erase_if(tweenList, [](DelayHandle call) { return !call; });
    return tweenList.emplace_back(Delay(node, delay, std::move(callback)));
}

void BaseAlert::CancelTween(DelayHandle tween) {
    tween.Cancel();
    Lists::Remove(tweenList, tween);
}

void BaseAlert::CancelAllTween() {
    // The list is emptied before the first cancel, so nothing a cancel sets off can change it
    // during the loop.
    for (const DelayHandle call : std::exchange(tweenList, {})) call.Cancel();
}

void BaseAlert::AddNeedUnloadPath(std::string_view path) {
    if (path.empty()) return;
    // The list has already been worked through by then, so a late path would never be unloaded.
    if (isDestroyed) return ResU::UnloadAsset(path);
    // A path counts once however often it is added, and is unloaded once.
    Lists::AddUnique(_unloadPathList, std::string(path));
}

void BaseAlert::RemoveNeedUnloadPath(std::string_view path) {
    if (!isDestroyed) Lists::Remove(_unloadPathList, path);
}

void BaseAlert::OnUnloadAlertRes() {
    if (alertPath.empty()) return;
    // Taking the path out as it is used makes a second call do nothing.
    if (releasesTemplateAtOnce)
        ResU::UnloadAssetWithoutDelay(std::exchange(alertPath, {}));
    else
        ResU::UnloadAsset(std::exchange(alertPath, {}));
}

void BaseAlert::OnUnloadLoadRes() {
    for (const std::string& path : std::exchange(_unloadPathList, {})) ResU::UnloadAsset(path);
}

Ref<Node> BaseAlert::FindInRoot(std::string_view path) const { return rootObj ? rootObj->Find(path) : nullptr; }

void BaseAlert::LoadBackground(std::string_view child, std::string_view textureName) {
    if (const Ref<Node> background = FindInRoot(child)) {
        // The path is kept until the window is destroyed, even if another background replaces this
        // one before then.
        AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(background->GetComponent<Image>(), "AlertBg", textureName));
    }
}

void BaseAlert::UpdateAlertBg(std::string_view textureName) { LoadBackground("BG", textureName); }

void BaseAlert::UpdateAlertBg2(std::string_view textureName) { LoadBackground("BG2", textureName); }

void BaseAlert::UpdateAlertBg(std::string_view atlas, std::string_view textureName) {
    if (const Ref<Node> background = FindInRoot("BG")) {
        AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(background->GetComponent<Image>(), atlas, textureName));
    }
}

void BaseAlert::UpdateAlertTitle_Text(std::string_view titleText) {
    if (const Ref<Node> title = FindInRoot("BG/Title"))
        title->GetComponent<AlertTitle>()->UpdateTitle_TextStr(titleText);
}

void BaseAlert::PlaceTitleAs(Ref<Node> made, Ref<Node> old) {
    const Ref<LayoutElement> oldPlace = old->GetComponent<LayoutElement>();
    // An element that is switched off does not count as ignored.
    if (oldPlace && oldPlace->Enabled() && oldPlace->IsIgnored()) {
        Ref<LayoutElement> place = made->GetComponent<LayoutElement>();
        if (!place) place = made->AddComponent<LayoutElement>();
        place->SetIgnored(true);
    }
    made->SetAnchors(old->AnchorMin(), old->AnchorMax());
    made->SetPivot(old->Pivot());
    // Local positions can be copied because both titles hang under the same parent.
    made->SetLocalPosition(old->LocalPosition());
}

void BaseAlert::UpdateAlertTitle(std::string_view templateName, std::string_view titleText) {
    const Ref<Node> oldTitle = FindInRoot("BG/Title");
    if (!oldTitle) return;
    // Hidden and not destroyed, because its placement is still read when the new title arrives.
    oldTitle->SetActive(false);
    // The text is copied, as the caller's view may be gone by the time the title arrives.
    const auto onArrival = [self = Ref(this), oldTitle, text = std::string(titleText)](const std::string& path,
                                                                                       Ref<Node> title) {
        // The window or its old title may have gone in the meantime; then nobody is left to hold
        // the path, and it is given back here.
        if (!self || !title || !oldTitle) return ResU::UnloadAsset(path);
        self->AddNeedUnloadPath(path);
        PlaceTitleAs(title, oldTitle);
        // An empty text leaves the words of the title's own template.
        if (!text.empty()) title->GetComponent<AlertTitle>()->UpdateTitle_TextStr(text);
    };
    ResU::Instantiate(Format("Assets/Res/Prefabs/UI/Common/{0}", templateName), oldTitle->Parent(), Unowned(onArrival));
}
