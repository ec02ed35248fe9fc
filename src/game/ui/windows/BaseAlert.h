// The base of every window and scene screen. UIMgr opens it in this order: creation and enable hooks, the opener's
// callback (which fills it), the open animation, and then, in the next start phase, OnStart.
// An override of OnStart, OnDestroy or a close operation calls the base's.
#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"

enum class ActivityType : int;

// The canvas that a window is opened on. Launch lies above the launch picture: the windows that the launch itself asks
// for while its picture covers the game.
ENUM(UIOrder, SceneLevelUI = 1, SceneLevelAlert = 2, Scene = 9, SceneUI = 10, Alert1 = 11, Alert2 = 12, Alert3 = 13,
     Launch = 14);

// The values of showBlackBgType.
inline constexpr int kNoMask = 0;
inline constexpr int kOwnMask = 1;     // gets a black mask, and removes the top one when it closes
inline constexpr int kAdoptedMask = 2; // gets none, but removes the one that an earlier window left

// The window of a live event.
class IActivityAlert {
public:
    virtual ~IActivityAlert() = default;
    virtual ActivityType activityType() const = 0;
};

// A window that the home screen's pop-up queue shows for a live event.
class IActivityAutoPopAlert {
public:
    virtual ~IActivityAutoPopAlert() = default;
    virtual ActivityType activityType() const = 0;
};

class BaseAlert : public Component {
public:
    // Holds "BG", "BG2" and "BG/Title" where the helpers below are used.
    Ref<Node> rootObj;
    bool supportEscapeClose = true;
    bool topAjust = true;
    // Its template is released as it closes, not a few seconds later.
    bool releasesTemplateAtOnce = false;
    float topOffsetY = 0;

    // Set by UIMgr.
    std::string uiKey;
    UIOrder uiOrder = UIOrder::Alert1;
    int showBlackBgType = kOwnMask;
    // The mask the window was opened with: closing with less leaves that mask for the next window.
    int openedBlackBgType = kNoMask;
    // The mask an earlier window kept that this one opened over, with none of its own. Unless it closes keeping it for
    // the next window, it takes the mask along: nothing else would, and it would stand over every window for good.
    Ref<Node> keptBgBeneath;
    bool closesKeepingBlack = false;
    std::string alertPath;
    Ref<Node> openWithBg;

    // Set by the home screen's pop-up chain.
    bool popSkipBlack = false;
    bool isNextAutoPop = false;
    bool isFromAutoPopupQueue = false;

    // From the close on; the window itself lasts until the end of that frame.
    bool IsClosed() const { return isClosed; }
    bool IsDestroyed() const { return isDestroyed; }

    // --- How it opens and closes. ---

    virtual float openFadeFrom() const { return 1; }
    virtual float openFadeTime() const { return 0; }
    virtual float openFromScale() const { return 1.01f; }
    virtual float openMaxScale() const { return 0.99f; }
    virtual float openMaxScaleTime() const { return 0.067f; }
    virtual float openEndScale() const { return 1; }
    virtual float openBoundsMinScale() const { return 1.05f; }
    virtual float openBoundsMinScaleTime() const { return 0; }
    virtual float openRecoverScaleTime() const { return 0.067f; }
    virtual float openBlackMaskAlphaValue() const { return 0.8f; }
    virtual float openBlackMaskAlphaTime() const { return 0; }
    virtual float closeBlackMaskAlphaTime() const { return 0; }
    virtual bool useAutoOpenGuide() const { return true; }
    virtual bool useGM() const { return false; }
    // Whether a level that is sped up runs at normal speed while this is open.
    virtual bool ignoreTimeScaleInLevel() const { return false; }

    void ShowAnimation();
    virtual Ref<Node> GetStartAnimationRoot() { return node; }
    virtual void OpenGM();
    // Moves the top edge below a notch.
    virtual void TopAjust();
    // While the advert banner may show, lifts rootObj until `frame`'s foot stands above the banner, as far as the room
    // below the notch allows. A fitter that shrinks the frame on a short screen leaves the banner its height, so the
    // lift is measured where the frame stands, not taken from the design screen.
    void KeepClearOfBanner(const Node& frame);
    // While the banner may show, shrinks `content` about its pivot just enough that the lowest of `parts` stands
    // above the banner; a window whose content fills the screen cannot be lifted instead.
    void ShrinkClearOfBanner(Node& content, const std::vector<Ref<Node>>& parts);

    virtual void OnCloseBtn();
    virtual void OnCloseBtn_RemoveBlackBg();
    virtual void OnCloseBtn_KeepBlackBg();
    virtual void OnEscape() { OnCloseBtn(); }
    // While an answer from outside that the window itself must show is on its way (a rewarded advert's, which comes a
    // moment after the advert's screen has gone), it takes no taps and Back stops at it: neither the close button nor
    // Back can close it before the answer has been shown. Each wait ends once.
    void AwaitAnswer();
    void AnswerCame();
    bool AwaitsAnswer() const { return answersAwaited > 0; }
    // The steps of UIMgr::CloseAlert, in order.
    virtual void PreClose();
    virtual void CloseBaseAlert();
    virtual void AfterClose();

    // --- What ends with it. ---

    DelayHandle DelayedCall(float delay, Callback<> callback);
    void CancelTween(DelayHandle tween);
    void CancelAllTween();

    void AddNeedUnloadPath(std::string_view path);
    // The caller takes over the release.
    void RemoveNeedUnloadPath(std::string_view path);

    // --- Its background and title. ---

    void UpdateAlertBg(std::string_view textureName);
    void UpdateAlertBg2(std::string_view textureName);
    void UpdateAlertBg(std::string_view atlas, std::string_view textureName);
    void UpdateAlertTitle_Text(std::string_view titleText);
    // Replaces the title strip by another template.
    virtual void UpdateAlertTitle(std::string_view templateName, std::string_view titleText = {});
    // Puts a title made from another template where the old one stands: its anchors, pivot and place, and out of the
    // frame's stacking as the old one is.
    static void PlaceTitleAs(Ref<Node> made, Ref<Node> old);

protected:
    void OnStart() override;
    void OnDestroy() override;
    virtual void OnUnloadAlertRes();
    virtual void OnUnloadLoadRes();

private:
    friend class UIMgr;

    Ref<Node> FindInRoot(std::string_view path) const;
    void LoadBackground(std::string_view child, std::string_view textureName);
    void RunAtNormalSpeed();

    bool isClosed = false;
    bool isDestroyed = false;
    std::vector<DelayHandle> tweenList;
    std::vector<std::string> _unloadPathList;
    float _recordTimeScale = 0;
    int answersAwaited = 0;
    bool tookTapsBeforeAnswer = true;

    COMPONENT(BaseAlert, Component);
};
