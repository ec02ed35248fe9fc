/*
 * Shows a two-step guide that lifts a real button into the guide's own layer, places a text box
 * and a pointer around it, and later puts it back. SetGuideLayerData notes the button's parent and
 * sibling index before either step moves it. The guide ends through the hide event or any other
 * close, and both routes go through PutBack.
 */
#include "game/story/HGGuideLayerAlert.h"

#include "engine/tween/Tween.h"
#include "game/config/ConfigMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/nodes/NodeEx.h"
#include "game/home/MainScene.h"
#include "game/home/tips/GetStarAlert.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResQueue.h"
#include "game/story/StoryU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(HGGuideLayerAlert, REQUIRED(guideRoot), REQUIRED(contentBox), REQUIRED(contentText), OPTIONAL(arrowAnimator),
       LEFT_OUT(closeBtn, "the guide never drives a close button: a tap on the guided button moves it on"),
       REQUIRED(arrow), REQUIRED(guideFingerSke));

namespace {

constexpr const char* kHomeButtonText = "3000002";
constexpr const char* kRoomButtonText = "3005283";
// Above the decoration button: the button's own height, then the box and the arrow over it.
constexpr float kButtonHeight = 280, kBoxOverButton = 550, kArrowOverButton = 80;
constexpr float kBoxUnderButton = -500;
constexpr float kPulseFrom = 1.01f, kPulseMid = 0.99f, kPulseTime = 0.067f;

}

// It listens while it shows, so that a guide hidden for a while and shown again can still end.
void HGGuideLayerAlert::OnEnable() {
    BaseAlert::OnEnable();
    ObserverMgr::addObserver("HelpGame_HideGuideAlert", {this, &HGGuideLayerAlert::CloseBtnCallback1});
}

void HGGuideLayerAlert::OnDisable() {
    ObserverMgr::RemoveObserver("HelpGame_HideGuideAlert", {this, &HGGuideLayerAlert::CloseBtnCallback1});
    BaseAlert::OnDisable();
}

void HGGuideLayerAlert::SetGuideLayerData(Ref<Node> button, HelpGameGuideStep step) {
    // Parent and index must be read now, because Lift moves the button under guideRoot. A step
    // other than 1 or 2 notes the button but shows nothing.
    guideBtn = button;
    guideBtnOriginalParent = button ? button->Parent() : Ref<Node>();
    guideBtnOriginalSiblingIndex = button ? button->SiblingIndex() : 0;
    if (step == HelpGameGuideStep::HelpGameGuideStep_2) return ShowStepTwo();
    if (step != HelpGameGuideStep::HelpGameGuideStep_1) return;
    // Step 1 is written to the record and saved before it is shown; step 2 has already returned
    // and saves nothing here.
    StoryU::Record().mGuideStep = HelpGameGuideStep::HelpGameGuideStep_1;
    StoryU::Record().SaveData();
    ShowStepOne();
}

void HGGuideLayerAlert::Lift() {
    if (guideBtn) NodeU::MoveToNewParentAndCorrectPos(guideBtn, guideRoot);
}

void HGGuideLayerAlert::ShowStepOne() {
    guideFingerSke->SetActive(false);
    arrow->SetActive(true);
    Lift();
    // Read after Lift, so the position is relative to guideRoot, which now holds the button.
    // Without a button the layout falls back to the origin and scale 1.
    const Vec3 at = guideBtn ? guideBtn->LocalPosition() : Vec3();
    const float scale = guideBtn ? guideBtn->LocalScale().x : 1;
    contentText->SetTextId(kHomeButtonText);
    // The scale applies to the button's height alone, not to the gaps. For a button at y 100 with
    // scale 1, top is 380, the box sits at 930 and the arrow at 460.
    const float top = at.y + scale * kButtonHeight;
    contentBox->SetLocalPosition({0, top + kBoxOverButton, 0});
    arrow->SetLocalPosition({at.x, top + kArrowOverButton, 0});
    // Must follow the placing of box and arrow, since the tip describes them as they now stand.
    if (const std::optional<TutorialTip> tip = TipOnShow()) TipLayout::KeepClear(*tip, true);
    PulseContent();
}

void HGGuideLayerAlert::ShowStepTwo() {
    guideFingerSke->SetActive(true);
    arrow->SetActive(false);
    Lift();
    const Vec3 at = guideBtn ? guideBtn->LocalPosition() : Vec3();
    contentText->SetTextId(kRoomButtonText);
    // The box goes below the button in this step: a button at y 100 puts it at -400. It stays
    // centred, while the finger follows the button's x.
    contentBox->SetLocalPosition({0, at.y + kBoxUnderButton, 0});
    guideFingerSke->SetLocalPosition({at.x, at.y, 0});
    // Lift has just put the button under guideRoot, so the finger is moved to the end of its
    // siblings to be drawn over them.
    guideFingerSke->SetAsLastSibling();
    if (const std::optional<TutorialTip> tip = TipOnShow()) TipLayout::KeepClear(*tip, false);
    PulseContent();

    // The star window and the pre-level window follow the room's first decoration: have them ready.
    UIMgr& ui = *UIMgr::Instance();
    const std::string starPath = ui.PreLoadUI(GetStarAlert::kKey);
    // The preloaded window's path is tied to the home scene for unloading, which needs both the
    // scene and a path.
    if (const Ref<MainScene> home = MainScene::Instance(); home && !starPath.empty())
        AutoUnloadRes::AddNeedUnloadPath_Auto(home, starPath);
    // The callback captures nothing of this alert, so it can run after the guide has closed.
    ConfigMgr::Instance()->GetMaxUnlockLevelConfig([](std::shared_ptr<LevelConfig> config) {
        if (!config) return;
        const ResQueuePtr queue = ResQueueU::GetQueue();
        GameStartAlert::PreLoad(*queue, config, false, false);
        UIMgr::Instance()->PreLoadUI(GameStartAlert::kKey, queue);
    });
}

// Describes the guide as it is on screen, or gives nothing when there is no button or the box is
// hidden. Step 1 yields the arrow as the pointer; step 2 yields the finger, both as pointer and as
// hand.
std::optional<TutorialTip> HGGuideLayerAlert::TipOnShow() const {
    if (!guideBtn || !contentBox->ActiveInHierarchy()) return std::nullopt;
    TutorialTip tip{.bubble = contentBox, .taught = {TipLayout::OnScreen(*guideBtn)}, .readable = {guideBtn}};
    for (const Ref<Node>& pointer : {arrow, guideFingerSke})
        if (pointer->ActiveInHierarchy()) tip.pointers.push_back(pointer);
    if (guideFingerSke->ActiveInHierarchy()) tip.hand = guideFingerSke;
    return tip;
}

void HGGuideLayerAlert::PulseContent() {
    // The box starts at 1.01, shrinks to 0.99 and settles at 1, over 0.134 in all.
    contentBox->SetLocalScale(kPulseFrom);
    Tween::Sequence()
        .Append(Tween::Scale(contentBox, kPulseMid, kPulseTime))
        .Append(Tween::Scale(contentBox, 1, kPulseTime))
        .SetTarget(contentBox);
}

void HGGuideLayerAlert::PutBack() {
    // Clearing guideBtn in the same step makes a second call harmless, which matters as a close
    // can come through here twice. If the original parent is gone, the button is let go without a
    // move.
    const Ref<Node> button = std::exchange(guideBtn, {});
    if (!button || !guideBtnOriginalParent) return;
    NodeU::MoveToNewParentAndCorrectPos(button, guideBtnOriginalParent);
    // The index counts among the original parent's children, so it can be set just after the move
    // back.
    button->SetSiblingIndex(guideBtnOriginalSiblingIndex);
}

void HGGuideLayerAlert::CloseBtnCallback1() {
    PutBack();
    OnCloseBtn();
}

// Any close, the back key or a close of every window among them, hands the borrowed button back first.
void HGGuideLayerAlert::CloseBaseAlert() {
    PutBack();
    BaseAlert::CloseBaseAlert();
}
