// The room's opening talk: a character and a few lines typed out one after the other, on the first entrance only.
#include "game/rescue/ui/RescueSceneUI.h"

#include "engine/animation/Animator.h"
#include "engine/render/Image.h"
#include "engine/text/Label.h"
#include "game/config/StoryTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/StringEx.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/story/HGDecorateNewManager.h"
#include "game/story/HGSingleDecorationNew.h"
#include "game/story/HelpGameData.h"
#include "game/ui/services/ServiceSheets.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

namespace {

constexpr std::string_view kRolesFolder = "Assets/Res/Textures/NotAtlas/HelpGameRoles/";
// Each line takes this long whatever its length, so 14 characters come at 10 a second and 70 at 50
// a second.
constexpr float kTypingSeconds = 1.4f;

}

void RescueSceneUI::InitTalk() {
    talkObj->SetActive(false);
    // Removing before adding lets the set-up run again without a tap being handled twice.
    skipTalkBtn->onClick.Remove({this, &RescueSceneUI::OnSkipTalkBtnClick});
    skipTalkBtn->OnClick({this, &RescueSceneUI::OnSkipTalkBtnClick});
    nextTalkBtn->onClick.Remove({this, &RescueSceneUI::OnNextTalkBtnClick});
    nextTalkBtn->OnClick({this, &RescueSceneUI::OnNextTalkBtnClick});
}

// True means that the first task's button is now held and that the entrance's end will carry on
// from there. False means that nothing was held, and the caller must go on without a talk.
bool RescueSceneUI::TryBeginOpeningTalkAfterFirstEntrance() {
    if (!IHGDecorateManagerEx::Exist(decorateManager)) return false;
    const Ref<HGSingleDecorationNew> first = decorateManager->GetNewDecoration(1001);
    if (!first) return false;
    first->HoldButtonAfterPreAnim({this, &RescueSceneUI::OnFirstDecorateEntranceEnd});
    return true;
}

void RescueSceneUI::OnFirstDecorateEntranceEnd() {
    if (IsDestroyed()) return;
    // Without a talk to show, the held button is released straight away; otherwise the end of the
    // talk does it.
    if (!ShowOpeningTalk(PlayerData::GetHelpGameData().mCurrentHelpSceneId)) ContinueDecorateButtonAfterTalk();
}

// Answers false, with nothing shown, when this scene's talk is already running or there are no
// lines for it. Only on true will the talk's end come and continue the flow.
bool RescueSceneUI::ShowOpeningTalk(int sceneId) {
    if (sceneId == _curTalkId) return false;
    const DecorationChapterVo* chapter = DecorationChapterCFG::getVo(sceneId);
    if (!chapter || chapter->Dialog.empty()) return false;
    // The dialogue is a list of text keys with bars between them: "a|b|c" makes three lines, each
    // looked up when its turn comes.
    _curTalks = StringEx::SplitString(chapter->Dialog, '|');
    if (_curTalks.empty()) return false;
    _talkType = 1;
    _talkFinished = false;
    _curTalkIdx = 0;
    talkObj->SetActive(true);

    // Kept transparent until the picture has loaded, so no empty or former portrait shows
    // meanwhile.
    roleImg->SetAlpha(0);
    roleImg->SetSprite({});
    if (!chapter->CharacterImage.empty())
        ResU::LoadAssetByLocation<Sprite>(std::string(kRolesFolder) + chapter->CharacterImage,
                                          {this, &RescueSceneUI::OnRolePictureLoaded});
    roleNameTxt->SetTextLocalizeStr(LanguageMgr::GetText(chapter->CharacterName));
    roleNameTxt->RefreshStyle();
    skipTalkBtn->node->SetLocalScale(1);
    skipTxt->SetTextId("1001010");
    skipTxt->RefreshStyle();

    talkContent->node->SetActive(true);
    talkContentTemp->node->SetActive(true);
    nextTalkBtn->SetInteractable(false);
    _curTalkId = sceneId;
    talkContentTemp->SetTextLocalizeStr(LineText(0));
    talkContentTemp->RefreshStyle();
    talkContent->RefreshStyle();
    if (const Ref<Node> topBg = nextTalkBtn->node->Find("topBg")) topBg->SetActive(true);

    float delay = 0;
    // The state is 0 at rest, 1 once shown and 2 while leaving. It keeps a trigger from being
    // fired twice, and the typing waits for the panel only when the panel really slides in.
    if (talkAnim && _talkAnimState != 1) {
        _talkAnimState = 1;
        talkAnim->SetTrigger("show");
        delay = 0.3f;
    }
    _showTalkRoutine = StartRoutine(ShowTalkContent(delay));
    // Stored as the talk begins, not as it ends. ShouldDeferDecorateHubForIntro compares this
    // number with the scene, so a talk that was cut short no longer holds the hub back next time.
    PrefsU::SetInt(kTalkPrefsKey, sceneId);
    return true;
}

void RescueSceneUI::OnRolePictureLoaded(const std::string& path, Sprite sprite) {
    if (!sprite) return;
    // Recorded before the test for a destroyed screen, since the picture has been loaded in either
    // case.
    AddNeedUnloadPath(path);
    if (IsDestroyed()) return;
    roleImg->SetSprite(sprite);
    roleImg->SetNativeSize();
    Tween::Fade(roleImg, 1, 0.1f);
}

bool RescueSceneUI::HasLine(int index) const { return index >= 0 && index < int(_curTalks.size()); }

std::string RescueSceneUI::LineText(int index) const {
    return HasLine(index) ? LanguageMgr::GetText(_curTalks.at(index)) : std::string();
}

// Shows one line in steps: measure, wait, type. The first line waits 0.3 seconds for the panel and
// 0.5 more before typing, later ones just the 0.5, and an open sheet adds its own time.
Routine RescueSceneUI::ShowTalkContent(float delay) {
    if (!HasLine(_curTalkIdx)) co_return;
    const std::string line = LineText(_curTalkIdx);
    talkContentTemp->SetTextLocalizeStr(line);
    talkContent->SetTextStr("");
    co_await Seconds(std::max(delay, 0.0f));
    nextTalkBtn->SetInteractable(false);
    nextTalkObj->SetActive(false);
    // The twin has fitted the whole line; the typed one keeps that size from its first letter.
    talkContent->SetFontSize(std::min(talkContentTemp->FontSize(), _originFontSize));
    // A line typed under a question of the phone's would be over before the player could read it.
    co_await Until([] { return !ServiceSheet::AnyShown(); });
    co_await Seconds(0.5f);
    // The talk may have been skipped during the waits above, and then nothing may be typed into
    // the closing panel.
    if (!_talkFinished) {
        nextTalkBtn->SetInteractable(true);
        _textTween.Kill();
        _textTween = Tween::Text({this, [this] { return talkContent->TextStr(); }},
                                 {this,
                                  [this](std::string typed) {
                                      // Typing stops by itself once its label is gone or hidden,
                                      // so the tween doesn't go on writing to it.
                                      if (!talkContent || !talkContent->node->ActiveInHierarchy()) {
                                          _textTween.Kill();
                                          return;
                                      }
                                      talkContent->SetTextLocalizeStr(typed);
                                  }},
                                 line, kTypingSeconds, true)
                         .SetEase(Ease::Linear)
                         .SetTarget(talkContent->node)
                         .OnComplete({this, &RescueSceneUI::OnLineTyped});
    }
    _showTalkRoutine = {};
}

void RescueSceneUI::OnLineTyped() {
    // The sign for a next line shows only if there is one: with three lines it appears after
    // indexes 0 and 1, not after 2.
    nextTalkObj->SetActive(_curTalkIdx < int(_curTalks.size()) - 1);
    _textTween.Kill();
    _textTween = {};
}

// A tap has two meanings. While a line is being typed it completes that line at once; after that
// it moves on, and past the last line it ends the talk.
void RescueSceneUI::OnNextTalkBtnClick() {
    if (_textTween) {
        _textTween.Kill();
        _textTween = {};
        if (HasLine(_curTalkIdx)) {
            talkContent->SetTextLocalizeStr(LineText(_curTalkIdx));
            nextTalkBtn->SetInteractable(true);
            nextTalkObj->SetActive(_curTalkIdx < int(_curTalks.size()) - 1);
        }
        return;
    }
    // Locked until the next line begins to type, so quick taps can't run through several lines.
    nextTalkBtn->SetInteractable(false);
    ++_curTalkIdx;
    if (HasLine(_curTalkIdx))
        _showTalkRoutine = StartRoutine(ShowTalkContent(0));
    else if (_talkType == 1)
        FinishOpeningTalk();
}

void RescueSceneUI::OnSkipTalkBtnClick() {
    if (_talkType == 1) FinishOpeningTalk();
}

void RescueSceneUI::FinishOpeningTalk() {
    // Skip and next can both lead here, and the panel stays tappable while it leaves. The flag
    // lets only the first call through until a new talk resets it.
    if (_talkFinished) return;
    _talkFinished = true;
    _textTween.Kill();
    _textTween = {};
    _showTalkRoutine.Stop();
    _showTalkRoutine = {};
    talkContent->SetTextStr("");
    if (talkAnim && _talkAnimState != 2) {
        _talkAnimState = 2;
        talkAnim->SetTrigger("back");
    }
    DelayedCall(0.75f, {this, &RescueSceneUI::AfterTalkPanelLeft});
    _curTalks.clear();
    // With no lines left and the index at -1, a late tap on next raises it to 0, finds no line and
    // comes back to the finish, where the flag stops it.
    _curTalkIdx = -1;
    _curTalkId = -1;
}

void RescueSceneUI::AfterTalkPanelLeft() {
    _textTween.Kill();
    _textTween = {};
    talkObj->SetActive(false);
    talkContentTemp->SetTextStr("");
    // Back at rest, so a later talk fires its entrance again.
    _talkAnimState = 0;
    ContinueDecorateButtonAfterTalk();
}

void RescueSceneUI::ContinueDecorateButtonAfterTalk() {
    // Reached with and without a talk; the flag lets the hub make this entrance once.
    if (!_decorateHubIntroEnterPlayed) {
        _decorateHubIntroEnterPlayed = true;
        ShowDecorateHubRoot(true, true);
    }
    if (IHGDecorateManagerEx::Exist(decorateManager)) {
        if (const Ref<HGSingleDecorationNew> first = decorateManager->GetNewDecoration(1001))
            first->RevealDecorateButtonAfterPreAnim();
    }
    DelayedCall(0.5f, {this, &RescueSceneUI::AfterTalkUnblockFinger});
}

void RescueSceneUI::AfterTalkUnblockFinger() {
    // The block is lifted before the finger is asked for, so that it can't count against the
    // request.
    _blockDecorateBtnFingerUntilStarFlyEnd = false;
    TryShowDecorateBtnFingerByCurrentState();
    if (CheckIsNeedShowGuideFinger()) ShowGuideFinger();
}
