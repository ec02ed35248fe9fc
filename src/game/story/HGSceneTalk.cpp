/*
 * Runs a speech bubble from tap to hiding. A press goes first to a decorate button under the
 * bubble, and only if none takes it does the bubble pick a line. Before a tapped or special line
 * is spoken, a notification with this bubble's decorationid makes the other bubbles hide. Say then
 * shows the text and starts the timer that ends in HideDialog. The observers live from OnEnable to
 * OnDisable.
 */
#include "game/story/HGSceneTalk.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "game/config/StoryTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/story/HGDecorateBtn.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(HGSceneTalkButton);
FIELDS(HGSceneTalk, FIELD(isLeft), FIELD(decorateType), FIELD(sceneId), FIELD(decorationid), FIELD(clickBtn),
       FIELD(content), OPTIONAL(animator).Clips("show", "hide"), FIELD(root), FIELD(bottom));

namespace {

// For tapped lines; ShowSpecialContent is given its own time by the caller.
constexpr float kBubbleSeconds = 2;

}

bool HGSceneTalkButton::PassEvent(const PointerEvent& event, void (PressHandler::*message)(const PointerEvent&)) const {
    for (const Ref<Node>& hit : Pointer::HitsAt(event.position)) {
        // Skips the bubble itself and its children, which would otherwise be found under the same
        // point.
        if (hit == node || hit->IsChildOf(node) || !hit->ActiveInHierarchy()) continue;
        const Ref<HGDecorateBtn> button = hit->GetComponentInParent<HGDecorateBtn>();
        if (!button) continue;
        return Pointer::Send(button->node, message, event);
    }
    return false;
}

void HGSceneTalkButton::OnPointerDown(const PointerEvent& event) {
    // The bubble speaks on the press down, not on the click, and only when no button took the
    // press. Up and click are just passed on, each with a new search.
    if (PassEvent(event, &PressHandler::OnPointerDown)) return;
    if (clickAction) clickAction();
}

void HGSceneTalkButton::OnPointerUp(const PointerEvent& event) { PassEvent(event, &PressHandler::OnPointerUp); }

void HGSceneTalkButton::OnPointerClick(const PointerEvent& event) { PassEvent(event, &PressHandler::OnPointerClick); }

// A single line has to repeat, and two take turns. From three on, a draw that hits the last line
// is repeated on one side of it: with 4 lines and last = 1, the second draw gives 2 or 3.
int HGSceneTalk::PickLine(int count, int last) {
    if (count <= 1) return 0;
    if (count == 2) return last == 0 ? 1 : 0;
    int index = VisualRandom::Range(0, count);
    if (index == last) index = last < count - 1 ? VisualRandom::Range(last + 1, count) : VisualRandom::Range(0, last);
    return index;
}

void HGSceneTalk::OnEnable() {
    isSpecialShow = false;
    isShowing = false;
    vo = DecorationTaskCFG::getVo(std::to_string(decorationid));
    // Without a task row the list is empty, and taps do nothing.
    dialogs = vo ? Strings::Split(vo->Dialog, '|') : std::vector<std::string>();
    if (root) root->SetActive(false);
    showTween.Cancel();
    if (clickBtn) clickBtn->clickAction = {this, &HGSceneTalk::onBtnClicked};
    ObserverMgr::addObserver("HelpGame_ModuleChange", {this, &HGSceneTalk::HideDialog});
    ObserverMgr::addObserver("HelpGame_ShowTalk", {this, &HGSceneTalk::OnOtherTalk});
}

void HGSceneTalk::OnDisable() {
    if (clickBtn) clickBtn->clickAction = {};
    showTween.Cancel();
    ObserverMgr::RemoveObserver("HelpGame_ModuleChange", {this, &HGSceneTalk::HideDialog});
    ObserverMgr::RemoveObserver("HelpGame_ShowTalk", {this, &HGSceneTalk::OnOtherTalk});
}

void HGSceneTalk::OnOtherTalk(int speaker) {
    // The notification reaches its sender too, so the bubble's own id is ignored.
    if (speaker != decorationid) HideDialog();
}

void HGSceneTalk::onBtnClicked() {
    if (dialogs.empty()) return;
    const int index = PickLine(int(dialogs.size()), lastIdx);
    // Stored even if the line turns out to be empty, so the next tap moves on. As lastIdx starts
    // at 0, the first tap on a bubble with several lines never says the first one.
    lastIdx = index;
    if (dialogs.at(index).empty()) return;
    ObserverMgr::notifyObserver("HelpGame_ShowTalk", decorationid);
    TalkContent(dialogs.at(index));
}

void HGSceneTalk::Say(const std::string& contentId, float autoHideDelay) {
    isShowing = true;
    // Drops the timer of the line before, which would otherwise cut this one short.
    showTween.Cancel();
    if (content) content->SetTextLocalizeStr(LanguageMgr::GetText(contentId));
    if (root) root->SetActive(true);
    if (animator) {
        animator->SetTrigger("show");
        // Hiding is done by the animator's trigger, so without an animator no timer is started and
        // the bubble stays up.
        showTween = Delay(node, autoHideDelay, {this, &HGSceneTalk::HideDialog});
    }
    RefreshTalkBubbleLayout();
}

// Sends no notification itself; onBtnClicked does that before calling it.
void HGSceneTalk::TalkContent(const std::string& contentId) {
    Say(contentId, kBubbleSeconds);
    isSpecialShow = false;
}

void HGSceneTalk::ShowSpecialContent(const std::string& dialogTxt, float autoHideDelay) {
    // Checked before the notification, so an empty text does not hide the other bubbles.
    if (dialogTxt.empty()) return;
    ObserverMgr::notifyObserver("HelpGame_ShowTalk", decorationid);
    Say(dialogTxt, autoHideDelay);
    isSpecialShow = true;
}

void HGSceneTalk::HideDialog() {
    // A bubble that is not showing gets no "hide" trigger when the module changes or another one
    // speaks.
    if (!isShowing) return;
    isShowing = false;
    isSpecialShow = false;
    showTween.Cancel();
    if (animator) animator->SetTrigger("hide");
}

void HGSceneTalk::RefreshTalkBubbleLayout() {
    if (!content) return;
    Ref<Node> text = content->node;
    if (text->Size().x <= 1) return;
    // The parent is laid out again so that it follows the size of the new text.
    if (Ref<Node> parent = text->Parent()) Layout::Rebuild(*parent);
}

void HGSceneTalk::OnChangeLanguage() {
    if (content) content->RefreshStyle(true);
}
