// The talk panel over the room: a character, a name, and one line at a time that types itself out. It plays a room's
// opening talk the first time the player enters it, and its closing talk after the chest, before the photograph.
#include "game/story/HelpGameSceneUI.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "game/config/StoryTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/PrefsU.h"
#include "game/player/PlayerData.h"
#include "game/story/HGSceneTalk.h"
#include "game/story/HelpGameData.h"
#include "game/ui/services/ServiceSheets.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

namespace {

// Seconds before the panel's entrance starts; EndTalk cancels this wait if the talk is skipped
// sooner.
constexpr float kPanelShowDelay = 0.7f;
constexpr float kTypingSeconds = 1.4f;
constexpr float kZoomSeconds = 0.6f;
constexpr float kTalkZoom = 1.2f;
// Kept in _talkType, which decides how the talk ends: the opening talk leads to the decorations,
// the closing one to the photograph.
constexpr int kOpeningTalk = 1;
constexpr int kClosingTalk = 2;

// A dialog is a row of text keys split by '|', so "a|b" gives two lines. Empty text gives an empty
// list, which callers take as no talk.
std::vector<std::string> Lines(const std::string& dialog) {
    if (dialog.empty()) return {};
    return Strings::Split(dialog, '|');
}

}

void HelpGameSceneUI::InitTalk() {
    talkObj->SetActive(false);
    sceneRoot->SetLocalScale(1);
}

// Drops whatever the talk was doing: the typing, the zoom and the panel's pending entrance. The
// index goes to -1, which ShowTalkContent treats as nothing to show.
void HelpGameSceneUI::ResetTalks() {
    _textTween.Kill();
    _textTween = {};
    talkObj->SetActive(false);
    Tween::KillAll(sceneRoot);
    sceneRoot->SetLocalScale(Vec3(1, 1, 0));
    talkShowDelay.Cancel();
    _curTalks.clear();
    _curTalkIdx = -1;
    _talkAnimState = 0;
    talkContent->SetTextStr("");
}

// Clears the old picture before loading, so the last speaker is not seen while the new one is on
// its way. An empty name leaves the frame blank. With show off, the asset is loaded but not
// displayed.
void HelpGameSceneUI::LoadRole(const std::string& image, bool show) {
    roleImg->SetAlpha(0);
    roleImg->SetSprite({});
    if (image.empty()) return;
    ResU::LoadAssetByLocation<Sprite>(std::string(kRolePath) + image,
                                      {this, [this, show](const std::string& path, Sprite sprite) {
                                           if (!sprite) return;
                                           AddNeedUnloadPath(path);
                                           if (IsDestroyed() || !show) return;
                                           // The frame keeps its size; the picture keeps its shape.
                                           roleImg->SetSprite(sprite);
                                           Tween::Fade(roleImg, 1, 0.1f);
                                       }});
}

// Opens the panel on the first line. _curTalks must already be filled, as at(0) throws on an empty
// list; ShowTalk and ShowEndTalk both check this first.
void HelpGameSceneUI::StartTalkPanel(const DecorationChapterVo&, const std::string& image, const std::string& name,
                                     int talkType) {
    _talkType = talkType;
    _isFinished = false;
    _curTalkIdx = 0;
    talkObj->SetActive(true);
    LoadRole(image, true);
    roleNameTxt->SetTextLocalizeStr(LanguageMgr::GetText(name));
    roleNameTxt->RefreshStyle();
    skipTalkBtn->node->SetLocalScale(1);
    skipTxt->node->SetActive(true);
    skipTxt->SetTextId("1001010");
    skipTxt->RefreshStyle();
    talkContent->node->SetActive(true);
    talkContentTemp->node->SetActive(true);
    if (_rewardsRoot) _rewardsRoot->SetActive(false);
    // Off until ShowTalkContent starts typing, so an early press cannot skip a line that has not
    // appeared.
    nextTalkBtn->SetInteractable(false);
    talkContentTemp->SetTextLocalizeStr(LanguageMgr::GetText(_curTalks.at(0)));
    talkContentTemp->RefreshStyle();
    talkContent->RefreshStyle();
    if (const Ref<Node> top = nextTalkBtn->node->Find("topBg")) top->SetActive(true);
    // _talkAnimState is 0 at rest, 1 once the entrance is set going and 2 on the way out. With the
    // entrance, typing starts 1.5 seconds in at the earliest: 0.7 here, 0.3 passed on and 0.5
    // inside the routine.
    if (talkAnim && _talkAnimState != 1) {
        _talkAnimState = 1;
        talkShowDelay = DelayedCall(kPanelShowDelay, {this, [this] {
                                                          talkAnim->SetTrigger("show");
                                                          _showTalkRoutine = StartRoutine(ShowTalkContent(0.3f));
                                                          Tween::KillAll(sceneRoot);
                                                          Tween::Scale(sceneRoot, kTalkZoom, kZoomSeconds);
                                                      }});
    } else {
        _showTalkRoutine = StartRoutine(ShowTalkContent(0));
    }
}

// Returns true only if the talk really opened; a scene without a chapter or without lines gives
// false. _curTalkId keeps the same talk from being started again while it is open.
bool HelpGameSceneUI::ShowTalk(int sceneId) {
    if (sceneId == _curTalkId) return false;
    const DecorationChapterVo* chapter = DecorationChapterCFG::getVo(sceneId);
    if (!chapter) return false;
    _curTalks = Lines(chapter->Dialog);
    if (_curTalks.empty()) return false;
    _curTalkId = sceneId;
    StartTalkPanel(*chapter, chapter->CharacterImage, chapter->CharacterName, kOpeningTalk);
    // Written as the talk opens, so a talk left halfway is recorded as well.
    PrefsU::SetInt("HadShowHelpSceneTalk", sceneId);
    return true;
}

void HelpGameSceneUI::ShowEndTalk() {
    const int sceneId = PlayerData::HelpSceneId();
    const DecorationChapterVo* chapter = DecorationChapterCFG::getVo(sceneId);
    if (!chapter) return DebugEx::LogErrorFormat("装修配置错误：DecorationChapterCFG.getVo({0}) == null", sceneId);
    _curTalks = Lines(chapter->EndDialog);
    // Without closing lines the photograph follows straight away, just as it would after the talk.
    if (_curTalks.empty()) return ShowPhotograph();
    StartTalkPanel(*chapter, chapter->EndCharacterImage, chapter->EndCharacterName, kClosingTalk);
}

// Loads the closing speaker's picture while the last decoration is still playing, so that it is
// ready when ShowEndTalk asks for it. It also overwrites _curTalks, which ShowEndTalk fills again
// for itself.
void HelpGameSceneUI::PreloadEndRoleTexture() {
    const int sceneId = PlayerData::HelpSceneId();
    const DecorationChapterVo* chapter = DecorationChapterCFG::getVo(sceneId);
    if (!chapter) return DebugEx::LogErrorFormat("装修配置错误：DecorationChapterCFG.getVo({0}) == null", sceneId);
    if (chapter->EndDialog.empty()) return;
    _curTalks = Lines(chapter->EndDialog);
    if (_curTalks.empty() || chapter->EndCharacterImage.empty()) return;
    ResU::LoadAssetByLocation<Sprite>(std::string(kRolePath) + chapter->EndCharacterImage,
                                      {this, [this](const std::string& path, Sprite sprite) {
                                           if (sprite) AddNeedUnloadPath(path);
                                       }});
}

// Shows the line at _curTalkIdx. The whole line goes into the hidden-away twin label first, and
// the visible one then types it in a size that fits the full text, so the letters do not change
// size midway.
Routine HelpGameSceneUI::ShowTalkContent(float delay) {
    if (_curTalkIdx < 0 || _curTalkIdx >= int(_curTalks.size())) co_return;
    const std::string line = LanguageMgr::GetText(_curTalks.at(_curTalkIdx));
    talkContentTemp->SetTextLocalizeStr(line);
    talkContent->SetTextStr("");
    if (delay > 0) {
        co_await Seconds(delay);
    } else {
        // Even without a delay one frame passes before the font size of the twin label is read.
        co_await NextFrame();
    }
    nextTalkBtn->SetInteractable(false);
    nextTalkObj->SetActive(false);
    // The fitted size can make the text smaller but not larger than the original: with an original
    // of 28, a fitted 22 gives 22 and a fitted 34 gives 28.
    talkContent->SetFontSize(std::min(talkContentTemp->FontSize(), _originFontSize));
    // A line typed under a question of the phone's would be over before the player could read it.
    co_await Until([] { return !ServiceSheet::AnyShown(); });
    co_await Seconds(0.5f);
    // The talk may have been ended during the waits above; typing must not start then.
    if (!_isFinished) {
        // Enabled together with the typing, so a press during it can complete the line.
        nextTalkBtn->SetInteractable(true);
        _textTween.Kill();
        const Ref<TextLabelEx> label = talkContent;
        _textTween = Tween::Text(Unowned([label] { return label ? label->TextStr() : std::string(); }),
                                 {this,
                                  [this](std::string text) {
                                      // Typing stops by itself if the panel is hidden while a line
                                      // is running.
                                      if (!talkContent || !talkContent->node->ActiveInHierarchy())
                                          return _textTween.Kill();
                                      talkContent->SetTextLocalizeStr(text);
                                  }},
                                 line, kTypingSeconds, true)
                         .OnComplete({this, &HelpGameSceneUI::OnTalkTyped});
    }
    // Marks the routine as over, so that EndTalk has nothing left to stop.
    _showTalkRoutine = {};
}

// The marker for more text appears on every line but the last: with three lines, at index 0 and 1.
// Clearing the tween is what makes the next press move on.
void HelpGameSceneUI::OnTalkTyped() {
    nextTalkObj->SetActive(_curTalkIdx < int(_curTalks.size()) - 1);
    _textTween = {};
}

// A press while a line is typing completes that line; a press after it moves to the next. Past the
// last line the talk ends in the way its type asks for.
void HelpGameSceneUI::OnNextTalkBtnClick() {
    if (_textTween) {
        _textTween.Kill();
        _textTween = {};
        if (_curTalkIdx >= 0 && _curTalkIdx < int(_curTalks.size())) {
            talkContent->SetTextLocalizeStr(LanguageMgr::GetText(_curTalks.at(_curTalkIdx)));
            nextTalkBtn->SetInteractable(true);
            nextTalkObj->SetActive(_curTalkIdx < int(_curTalks.size()) - 1);
        }
        return;
    }
    // Off until ShowTalkContent turns it on again, so a quick double press cannot jump over a
    // line.
    nextTalkBtn->SetInteractable(false);
    _curTalkIdx += 1;
    if (_curTalkIdx < int(_curTalks.size())) {
        _showTalkRoutine = StartRoutine(ShowTalkContent(0));
        return;
    }
    if (_talkType == kClosingTalk) return FinishEndTalk();
    if (_talkType == kOpeningTalk) FinishStartTalk();
}

void HelpGameSceneUI::OnSkipTalkBtnClick() {
    if (_talkType == kClosingTalk) return FinishEndTalk();
    if (_talkType == kOpeningTalk) FinishStartTalk();
}

// Both finishes: a talk that is skipped before its panel came in also drops the pending show, so the room is not
// zoomed after the talk has ended.
void HelpGameSceneUI::EndTalk(bool isOpening) {
    // Set first: both finishing methods test it, so a skip followed by another press ends the talk
    // once.
    _isFinished = true;
    talkShowDelay.Cancel();
    _textTween.Kill();
    _textTween = {};
    if (_showTalkRoutine) _showTalkRoutine.Stop();
    _showTalkRoutine = {};
    talkContent->SetTextStr("");
    if (talkAnim && _talkAnimState != 2) {
        if (isOpening) {
            // The screen's own controls come in at 0.6 seconds, as the zoom out ends, unless they
            // are already shown.
            DelayedCall(0.6f, {this, [this] {
                                   if (animator && _animState != 1) {
                                       SetAnimState(1);
                                       animator->SetTrigger("show");
                                   }
                               }});
        }
        _talkAnimState = 2;
        talkAnim->SetTrigger("back");
        Tween::KillAll(sceneRoot);
        Tween::Scale(sceneRoot, 1, kZoomSeconds);
    }
    // The panel is hidden after its exit has had time to play, and the decorations follow an
    // opening talk only then. After a closing talk the photograph comes slightly earlier, at 0.6
    // seconds.
    DelayedCall(0.75f, {this, [this, isOpening] {
                            _textTween.Kill();
                            talkObj->SetActive(false);
                            talkContentTemp->SetTextStr("");
                            _talkAnimState = 0;
                            if (isOpening) ShowDecorations(true);
                        }});
    if (!isOpening) DelayedCall(0.6f, {this, &HelpGameSceneUI::ShowPhotograph});
    _curTalks.clear();
    _curTalkIdx = -1;
}

void HelpGameSceneUI::FinishStartTalk() {
    if (_isFinished) return;
    EndTalk(true);
    // Releases the id, so ShowTalk would accept the same scene again.
    _curTalkId = -1;
}

void HelpGameSceneUI::FinishEndTalk() {
    if (_isFinished) return;
    EndTalk(false);
}

// ---------------------------------------------------------------------------------------------------- bubbles

namespace {

// Looks at the names of all the ancestors but not at the talk's own: a parent called
// "HadDecorated_2" is enough at any height.
bool IsHadDecoratedTalk(const Ref<HGSceneTalk>& talk) {
    for (Ref<Node> each = talk->node->Parent(); each; each = each->Parent()) {
        if (each->Name().starts_with("HadDecorated")) return true;
    }
    return false;
}

}

// Picks who speaks after a task. Visible speakers under a HadDecorated node come first, then any
// visible speaker in the listed order, and last the first talk of the room. With TalkId "3|7",
// both visible and just 7 under such a node, 7 speaks. A task without dialog stays silent.
void HelpGameSceneUI::ShowBubbleTalk(int decorationid) {
    if (!IHGDecorateManagerEx::Exist(decorateManager)) return;
    const DecorationTaskVo* task = DecorationTaskCFG::getVo(std::to_string(decorationid));
    if (!task || task->Dialog.empty()) return;
    std::vector<int> speakers;
    for (const std::string& id : Strings::Split(task->TalkId, '|'))
        speakers.push_back(Strings::ParseInt(id).value_or(0));
    for (const int id : speakers) {
        const Ref<HGSceneTalk> talk = decorateManager->TalkOf(id);
        if (talk && talk->node->ActiveInHierarchy() && IsHadDecoratedTalk(talk))
            return talk->ShowSpecialContent(task->Dialog, 2);
    }
    for (const int id : speakers) {
        const Ref<HGSceneTalk> talk = decorateManager->TalkOf(id);
        if (talk && talk->node->ActiveInHierarchy()) return talk->ShowSpecialContent(task->Dialog, 2);
        if (!DebugMgr::IsDevMode()) continue;
        if (talk) {
            DebugEx::LogErrorFormat("decorationid:{0} 找到的对话对象处于隐藏状态 TalkId:{1}", decorationid, id);
        } else {
            DebugEx::LogErrorFormat("decorationid:{0} 存在展示气泡聊天错误配置： TalkId:{1}", decorationid, id);
        }
    }
    if (DebugMgr::IsDevMode())
        DebugEx::LogErrorFormat("decorationid:{0}找不到对话 TalkId:{1}", decorationid, task->TalkId);
    const std::vector<Ref<HGSceneTalk>> talks = decorateManager->TalkList();
    if (!talks.empty() && talks.front()) talks.front()->ShowSpecialContent(task->Dialog, 2);
}

// Lets one of the visible characters speak by running its own click action, as if it had been
// tapped. A character without a button or an action says nothing, and no other is tried.
void HelpGameSceneUI::RandomClickTalk() {
    if (!IHGDecorateManagerEx::Exist(decorateManager)) return;
    std::vector<Ref<HGSceneTalk>> visible;
    for (const Ref<HGSceneTalk>& talk : decorateManager->TalkList()) {
        if (talk && talk->node->ActiveInHierarchy()) visible.push_back(talk);
    }
    if (visible.empty()) return DebugEx::LogError("对话都处于隐藏状态！");
    const Ref<HGSceneTalk> chosen = visible.at(VisualRandom::Range(0, int(visible.size())));
    if (chosen->clickBtn && chosen->clickBtn->clickAction) chosen->clickBtn->clickAction();
}
