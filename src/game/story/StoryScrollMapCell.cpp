// One row of the story map: the look of its room and its buttons, and the stamp and the unlock that follow a room
// just finished.
#include "engine/animation/Animator.h"
#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/config/StoryTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/home/MainScene.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/resources/ResMgr.h"
#include "game/story/HGDecorateManager.h"
#include "game/story/HGProgressUI.h"
#include "game/story/HelpGameSceneUI.h"
#include "game/story/StoryScrollMapAlert.h"
#include "game/story/StoryU.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/messages/CommonAlert.h"
#include "game/ui/messages/WaitingAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

// Draws one row of the map from the room id at its scroll index and the story record, and runs the
// two animations that follow a finished room. Refresh leads to InitView, which drops what the row
// was doing, picks a look and asks the window for pictures. For a current room that is done but
// not yet celebrated it starts the DecorateDone routine. Near its end that routine sends a notice
// heard by the rows, and the row of the next room answers with Unlock, which sets the played flag
// and redraws itself. A request counter, raised at each clearing, keeps late answers from touching
// a row that has moved on, and the window is told while an animation runs.
FIELDS(StoryScrollMapCell, FIELD(graySprite), REQUIRED(content), FIELD(bgParticle), FIELD(topParticle),
       REQUIRED(oldSceneImg_Grey), REQUIRED(oldSceneImg_Normal), REQUIRED(newSceneImg), REQUIRED(lockMaskImg),
       REQUIRED(doneImg), REQUIRED(lockImg), REQUIRED(destText_Grey), REQUIRED(chapterText), REQUIRED(comingSoonText),
       REQUIRED(helpBtn), REQUIRED(viewBtn), REQUIRED(newSceneMaskImg), REQUIRED(greyBox), REQUIRED(greyHelpBtn),
       REQUIRED(arrowImg), REQUIRED(goldLockBox), REQUIRED(goldAnimator).Clips("PlayGlodLockOpen"),
       REQUIRED(comingSoon), REQUIRED(progress), FIELD(loadingObj), REQUIRED(levelPassBtn), FIELD(_sweepmaskObj));

namespace {

int Current() { return StoryU::Record().mCurrentHelpSceneId; }
bool CurrentDone() { return StoryU::Record().IsCurSceneHadDecoratedFinished(-1); }
// Tells apart two states of a finished current room: false while its stamp and the next room's
// unlock are still due, true once they have been shown.
bool Played() { return PlayerData::IsHadPlayedHGScrollMapUnlockAni(); }

void Show(const Ref<Node>& node, bool show) {
    if (node) node->SetActive(show);
}

// A negative alpha leaves the image's alpha as it was, so a caller can switch an image on or off
// without disturbing a fade value set elsewhere.
void ShowImage(const Ref<Image>& image, bool show, float alpha = -1) {
    if (!image) return;
    image->node->SetActive(show);
    if (alpha >= 0) image->SetAlpha(alpha);
}

void ShowDownloadFailure(int id) {
    UIMgr::Instance()->ShowAlert<DisconnectAlert>(DisconnectAlert::kKey, Unowned([id](Ref<DisconnectAlert> window) {
                                                      window->SetData(LanguageMgr::GetFormatText("2015006", id));
                                                  }));
}

}

void StoryScrollMapCell::Bind(Ref<StoryScrollMapAlert> map, int state) {
    window = map;
    showNewState = state;
}

// Stores the list without drawing. The row takes its room from the list at the next Refresh, so
// this has to come before it.
void StoryScrollMapCell::SetDataList(const std::vector<int>& list, bool lock) {
    dataList = list;
    isLock = lock;
    viewBtn->SetInteractable(!lock);
}

void StoryScrollMapCell::OnStart() {
    helpBtn->OnClick({this, &StoryScrollMapCell::HelpBtnCallback});
    viewBtn->OnClick({this, &StoryScrollMapCell::OnViewBtnCallback});
    levelPassBtn->OnClick({this, &StoryScrollMapCell::OnLevelPassBtnClick});
    // Rows listen whatever room they show, because a row changes rooms as the list scrolls.
    // UnlockNextSceneCell decides by the room shown at that moment whether the notice concerns it.
    ObserverMgr::addObserver("HelpGame_UnlockNextSceneCell", {this, &StoryScrollMapCell::UnlockNextSceneCell});
}

void StoryScrollMapCell::OnDestroy() {
    ObserverMgr::RemoveObserver("HelpGame_UnlockNextSceneCell", {this, &StoryScrollMapCell::UnlockNextSceneCell});
    ClearSpriteReferences(false);
}

void StoryScrollMapCell::Refresh() { InitView(); }

// The pictures stay on their hidden images, so their paths are still reported by
// CollectSpritePaths until the next drawing replaces them. Room 0 keeps a row out of use from
// being taken for the coming-soon row when the unlock notice arrives.
void StoryScrollMapCell::OnRecycle() {
    ClearSpriteReferences(true);
    HideAllContents();
    sceneId = 0;
}

// ---------------------------------------------------------------------------------------------------- looks

void StoryScrollMapCell::HideAllContents() {
    for (const Ref<Node>& part :
         {bgParticle, topParticle, doneImg, lockImg, newSceneMaskImg, arrowImg, greyBox, goldLockBox, comingSoon,
          progress->node, levelPassBtn->node, helpBtn->node, viewBtn->node, destText_Grey->node}) {
        Show(part, false);
    }
    for (const Ref<Image>& image : {oldSceneImg_Grey, oldSceneImg_Normal, newSceneImg, lockMaskImg})
        ShowImage(image, false);
}

// The mask and the grey box go back to full alpha because Unlock fades both to 0.
void StoryScrollMapCell::ShowLockUI() {
    ShowImage(oldSceneImg_Grey, true);
    ShowImage(lockMaskImg, true, 1);
    Show(lockImg, true);
    Show(greyBox, true);
    // The group may be absent: Unlock adds it when a row first needs the fade.
    if (const Ref<CanvasGroup> group = greyBox->GetComponent<CanvasGroup>()) group->SetAlpha(1);
    Show(destText_Grey->node, true);
}

// Hides everything first, so it can follow ShowLockUI and replace it. A downloaded room shows its
// normal old picture, any other the grey image.
void StoryScrollMapCell::WaitingOpenNextSceneUI(bool isDownloaded) {
    HideAllContents();
    Show(helpBtn->node, true);
    Show(progress->node, true);
    progress->ShowSceneProgress(sceneId);
    ShowImage(isDownloaded ? oldSceneImg_Normal : oldSceneImg_Grey, true, 1);
    Show(arrowImg, true);
}

// The look while the stamp waits for its pictures. The old picture is active but fully
// transparent, and stays so until ClearOldImageReferences hides it.
void StoryScrollMapCell::ShowUnLockedUI() {
    Show(newSceneMaskImg, true);
    ShowImage(newSceneImg, true);
    ShowImage(oldSceneImg_Normal, true, 0);
}

// Hides nothing itself: InitView has cleared the row before it, while DecorateDone lays it over
// ShowUnLockedUI, whose parts it shares.
void StoryScrollMapCell::ShowHadDoneUI() {
    Show(newSceneMaskImg, true);
    ShowImage(newSceneImg, true, 1);
    Show(doneImg, true);
    Show(viewBtn->node, true);
}

void StoryScrollMapCell::ShowNotDoneUI() {
    HideAllContents();
    Show(helpBtn->node, true);
    Show(progress->node, true);
    progress->ShowSceneProgress(sceneId);
    ShowImage(oldSceneImg_Normal, true, 1);
}

void StoryScrollMapCell::ShowLoading(bool isLoading) { Show(loadingObj, isLoading); }

// Chooses the look by comparing the row's room with the current one. With room 5 current, done and
// played, row 7 is locked, row 6 waits to be opened, and rows 5 and 4 are finished. With the same
// room not yet played, row 6 is locked too, and row 5 starts its stamp if showNewState is below 1.
void StoryScrollMapCell::InitView() {
    // Comes before the new room id is read, so that requests, routines and tweens of the room
    // shown before end first. The old pictures may stay up until new ones arrive.
    ClearSpriteReferences(true);
    // An index outside the list gives 0, the same as the empty guide row, and the row is left
    // without content.
    sceneId = mScrollIndex >= 0 && mScrollIndex < int(dataList.size()) ? dataList.at(mScrollIndex) : 0;
    HideAllContents();
    // A row is drawn again for another chapter as the list scrolls: it keeps no words of the chapter it showed last.
    // The row of the rooms still to come has no chapter, so it shows no chapter's ribbon.
    Show(chapterText->node->Parent(), sceneId > 0);
    if (sceneId < 0) {
        Show(content, true);
        Show(comingSoon, true);
        // The way to the level pass comes with the last room's stamp, and stays once that has been seen.
        Show(levelPassBtn->node, StoryU::Record().IsAllScencesHadDecoratedFinished() && Played());
        return;
    }
    Show(content, sceneId != 0);
    if (sceneId == 0) return;
    // A chapter released before the tables describe it still reads as itself, without the words of another.
    const DecorationChapterVo* chapter = DecorationChapterCFG::getVo(sceneId);
    destText_Grey->SetTextLocalizeStr(chapter ? LanguageMgr::GetText(std::to_string(chapter->TextBefore)) : "");
    chapterText->SetTextLocalizeStr(LanguageMgr::GetFormatText("1002035", sceneId));
    chapterText->RefreshStyle(true);
    comingSoonText->SetTextId("1002019");
    newImg = {};
    oldImg = {};
    const int cur = Current();
    const bool done = CurrentDone();
    const bool played = Played();
    const bool downloaded = GameMgr::IsSceneDownloaded(sceneId);
    // Must be tested before the wider "greater than current" case, which would also catch the next
    // room and keep it locked.
    if (sceneId == cur + 1 && played) {
        // The next call hides these parts again. What remains is the mask and the grey box back at
        // full alpha.
        ShowLockUI();
        WaitingOpenNextSceneUI(downloaded);
        SetDisplayedSprite(newSceneImg, {}, {});
        if (downloaded) RequestSprite(sceneId, false, oldSceneImg_Normal);
        if (!downloaded) SetDisplayedSprite(oldSceneImg_Grey, {}, {});
    } else if (sceneId > cur) {
        SetDisplayedSprite(newSceneImg, {}, {});
        ShowLockUI();
        downloaded ? RequestSprite(sceneId, false, oldSceneImg_Grey) : SetDisplayedSprite(oldSceneImg_Grey, {}, {});
    } else if (sceneId < cur || played) {
        ShowHadDoneUI();
        SetDisplayedSprite(oldSceneImg_Normal, {}, {});
        RequestSprite(sceneId, true, newSceneImg);
    } else if (!done) {
        ShowNotDoneUI();
        SetDisplayedSprite(newSceneImg, {}, {});
        RequestSprite(sceneId, false, oldSceneImg_Normal);
    } else if (showNewState < 1) {
        ShowUnLockedUI();
        RequestSprite(sceneId, true, newSceneImg);
        RequestSprite(sceneId, false, oldSceneImg_Normal);
        // Started after both requests, because the routine reads oldImgPath to know whether it has
        // an old picture to wait for.
        PlayDecorateDoneAnimation();
    } else {
        // The stamp has been shown but the unlock has not set the played flag yet, so a redraw in
        // between gives the finished look without a second stamp.
        RequestSprite(sceneId, true, newSceneImg);
        ClearOldImageReferences();
        ShowHadDoneUI();
    }
}

// ---------------------------------------------------------------------------------------------------- pictures

void StoryScrollMapCell::RequestSprite(int id, bool isNew, Ref<Image> image) {
    const std::string path = StoryScrollMapAlert::GetSpritePath(id, isNew);
    // A picture already on the image stays until the answer comes, which avoids a grey flash on
    // redraw. The grey fallback is set at once when the file does not exist or the image has
    // nothing to show.
    if (!ResU::Exists(path) || !image->GetSprite()) SetDisplayedSprite(image, {}, {});
    std::function<void()>& cancel = isNew ? cancelNewSpriteRequest : cancelOldSpriteRequest;
    if (cancel) std::exchange(cancel, {})();
    (isNew ? newImgPath : oldImgPath) = path;
    if (window) window->MarkWindowDirty();
    // The path and this number are fixed before the load begins, so an answer that came during the
    // call itself would still pass the checks below.
    const int version = spriteRequestVersion;
    if (!window) return;
    const Ref<StoryScrollMapCell> self(this);
    cancel = window->LoadSpritePathFor(
        id, isNew, Unowned([self, version, id, isNew, image](const std::string& loaded, Sprite sprite) {
            // Example: a request made at version 3 is answered after a redraw raised the version
            // to 4. The numbers differ and the answer is dropped, even if the row shows the same
            // room again.
            if (!self || self->spriteRequestVersion != version || self->sceneId != id) return;
            // Catches what the version does not: ClearOldImageReferences empties the path without
            // raising the number.
            if ((isNew ? self->newImgPath : self->oldImgPath) != loaded) return;
            // An empty answer is kept as a failure, which releases an animation that would
            // otherwise wait for this picture forever.
            if (!sprite) self->spriteLoadFailed = true;
            (isNew ? self->newImg : self->oldImg) = sprite;
            self->SetDisplayedSprite(image, loaded, sprite);
        }));
}

void StoryScrollMapCell::SetDisplayedSprite(Ref<Image> image, const std::string& path, Sprite sprite) {
    image->SetSprite(sprite ? sprite : graySprite);
    // The grey fallback is recorded as an empty path, so the paths kept here name just the room
    // pictures really on the images.
    const std::string shown = sprite ? path : std::string();
    if (image == newSceneImg) displayedNewImgPath = shown;
    if (image == oldSceneImg_Normal) displayedOldImgPath = shown;
    if (image == oldSceneImg_Grey) displayedOldGreyImgPath = shown;
    if (window) window->MarkWindowDirty();
}

// Reports requested and displayed paths alike. They differ while a new picture loads over an old
// one, and after a recycle, when nothing is requested but the old picture is still on its image.
void StoryScrollMapCell::CollectSpritePaths(std::set<std::string>& paths) const {
    for (const std::string* path :
         {&newImgPath, &oldImgPath, &displayedNewImgPath, &displayedOldImgPath, &displayedOldGreyImgPath}) {
        if (!path->empty()) paths.insert(*path);
    }
}

// Drops the old picture alone and leaves spriteRequestVersion as it is. InitView calls this right
// after requesting the new picture, and a raised version would make that answer be thrown away.
void StoryScrollMapCell::ClearOldImageReferences() {
    if (cancelOldSpriteRequest) std::exchange(cancelOldSpriteRequest, {})();
    oldImgPath.clear();
    if (window) window->MarkWindowDirty();
    oldImg = {};
    ShowImage(oldSceneImg_Normal, false);
    ShowImage(oldSceneImg_Grey, false);
    oldSceneImg_Normal->SetSprite(graySprite);
    oldSceneImg_Grey->SetSprite(graySprite);
    displayedOldImgPath.clear();
    displayedOldGreyImgPath.clear();
}

// Brings the row back to rest from any point of its animations. Called before each drawing, on
// recycling and on destruction; just the last of these also takes the pictures off the images.
void StoryScrollMapCell::ClearSpriteReferences(bool keepDisplayedSprites) {
    spriteRequestVersion += 1;
    StopAllRoutines();
    if (cancelNewSpriteRequest) std::exchange(cancelNewSpriteRequest, {})();
    if (cancelOldSpriteRequest) std::exchange(cancelOldSpriteRequest, {})();
    CancelDelays(node);
    // A routine stopped halfway never reaches its own report, so the window's lock is released
    // here. The flags have to be read before the next line resets them.
    if (decorateAnimationRunning || unlockAnimationRunning) ReportAnimation(false);
    unlockAnimationRunning = spriteLoadFailed = decorateAnimationRunning = false;
    newImgPath.clear();
    oldImgPath.clear();
    if (window) window->MarkWindowDirty();
    newImg = oldImg = {};
    if (!keepDisplayedSprites) {
        for (const Ref<Image>& image : {newSceneImg, oldSceneImg_Normal, oldSceneImg_Grey})
            SetDisplayedSprite(image, {}, {});
    }
    Tween::KillAll(content);
    // DecorateDone may have been stopped while the row was enlarged.
    content->SetLocalScale(1);
    Tween::KillAll(oldSceneImg_Normal);
    Tween::KillAll(lockMaskImg);
    lockMaskImg->SetAlpha(1);
    Tween::KillAll(greyBox);
    Tween::KillAll(arrowImg);
    // The canvas added for the stamp overrides sorting. Left in place, it would keep drawing this
    // row above its neighbours.
    if (const Ref<Canvas> canvas = content->GetComponent<Canvas>()) Destroy(canvas);
    if (_sweepmaskObj) {
        // This delay hangs on the sweep node and not on the row's node, so the call above does not
        // cancel it.
        CancelDelays(_sweepmaskObj);
        _sweepmaskObj->SetActive(false);
    }
    ShowLoading(false);
}

// ---------------------------------------------------------------------------------------------------- buttons

void StoryScrollMapCell::HelpBtnCallback() {
    if (!CurrentDone()) {
        ObserverMgr::notifyObserver("HelpGame_ShowMaxUnlockSceneDecorateBtns");
        UIMgr::Instance()->CloseAlert(StoryScrollMapAlert::kKey);
        return;
    }
    const int next = Current() + 1;
    if (GameMgr::IsSceneDownloaded(next)) return EnterNextScene(next, false);
    if (!ResMgr::Instance()) return ShowDownloadFailure(next);
    WaitingAlert::ShowLoading(true, 1.0f);
    ShowLoading(true);
    ResMgr::Instance()->DownloadHelpScene(next, {this, [this, next](bool ok) {
                                                     if (ok) {
                                                         DebugEx::LogErrorFormat("下载场景成功{0} {1}", next,
                                                                                 GameMgr::IsSceneDownloaded(next));
                                                         // The waiting cover stays up here and comes off at
                                                         // the end of the queue in EnterNextScene, hence the
                                                         // true.
                                                         return EnterNextScene(next, true);
                                                     }
                                                     DebugEx::LogErrorFormat("下载场景失败{0} {1}", next, false);
                                                     Delay(node, 0.05f, {this, [this, next] {
                                                                             WaitingAlert::HideLoading();
                                                                             ShowLoading(false);
                                                                             ShowDownloadFailure(next);
                                                                         }});
                                                 }});
}

void StoryScrollMapCell::EnterNextScene(int next, bool fromDownload) {
    const std::string path = std::string(HelpGameSceneUI::kScenePath) +
                             std::to_string(HelpGameConfig::GetDeveloperSceneIdByIndexSceneId(next));
    // Copied because the row can be redrawn for another room before the asset arrives.
    const int rowScene = sceneId;
    ObserverMgr::notifyObserver("MainSceneUI_EnterNextDecorateScene");
    EventMgr::RuvEvent("UI_funnel", "Decoration", "NewStory_HelpButton_Click");
    ResU::LoadAsset<Template>(
        path, {this, [rowScene, fromDownload](const std::string&, Template room) {
                   ResQueuePtr queue = ResQueueU::GetQueue();
                   if (room) {
                       if (const Ref<HGDecorateManager> manager = room.Root()->GetComponent<HGDecorateManager>()) {
                           manager->SetSceneId(rowScene);
                           manager->PreloadNext(queue);
                       }
                   }
                   const Ref<MainScene> home = MainScene::Instance();
                   // Adds one more load to the queue, taken off when the home screen's background
                   // loading reports. Each add needs its matching remove, or the end of the queue,
                   // which closes the map, would not come.
                   if (home && home->helpSceneUI) {
                       queue->AddQueueLoad();
                       home->helpSceneUI->waitBagroudLoadingAct.Add(Unowned([queue] { queue->RemoveQueueLoad(); }));
                   }
                   queue->SetQueueEnd(Unowned([fromDownload] {
                       if (fromDownload) WaitingAlert::HideLoading();
                       UIMgr::Instance()->CloseAlert(StoryScrollMapAlert::kKey);
                   }));
               }});
}

void StoryScrollMapCell::OnViewBtnCallback() {
    // Ignores presses during the stamp, which takes about 1.2 seconds. The time is shared by all
    // rows: after a stamp at 30.0, a press at 31.0 does nothing and one at 31.5 works. The
    // starting value of -10 lets a press at time 0 through.
    if (Time::Now() - _unlockTime < 1.2f) return;
    // The row may show another room by the time the download ends, so the callbacks keep the id
    // that was pressed.
    const int id = sceneId;
    if (GameMgr::IsSceneDownloaded(id)) return ObserverMgr::notifyObserver("HelpGame_ShowOldScene", id);
    if (!ResMgr::Instance()) return ShowDownloadFailure(id);
    WaitingAlert::ShowLoading(true, 1.0f);
    ShowLoading(true);
    // Not bound to the row, so the waiting cover is taken down even when the row is gone. A
    // finished download then still opens the room, while the failure message is skipped.
    ResMgr::Instance()->DownloadHelpScene(id, Unowned([self = Ref<StoryScrollMapCell>(this), id](bool ok) {
                                              if (ok) {
                                                  WaitingAlert::HideLoading();
                                                  if (self) self->ShowLoading(false);
                                                  DebugEx::LogErrorFormat("下载场景成功{0} {1}", id, ok);
                                                  return ObserverMgr::notifyObserver("HelpGame_ShowOldScene", id);
                                              }
                                              DebugEx::LogErrorFormat("下载场景失败{0} {1}", id, ok);
                                              Delay(0.05f, Unowned([self, id] {
                                                        WaitingAlert::HideLoading();
                                                        if (!self) return;
                                                        self->ShowLoading(false);
                                                        ShowDownloadFailure(id);
                                                    }));
                                          }));
}

void StoryScrollMapCell::OnLevelPassBtnClick() {
    ObserverMgr::notifyObserver("StoryScrollMap_LevelPassBtn");
    // With mHelpModule set this sends the same notice as the help button on an unfinished room;
    // otherwise the one for the map's close button.
    ObserverMgr::notifyObserver(StoryU::Record().mHelpModule ? "HelpGame_ShowMaxUnlockSceneDecorateBtns"
                                                             : "StoryScrollMap_ClickCloseBtn");
}

// ---------------------------------------------------------------------------------------------------- animations

bool StoryScrollMapCell::WindowFailed() const {
    return spriteLoadFailed || (window && window->HasWindowSpriteFailure());
}
// A row without a window has no other pictures to wait for and counts as ready.
bool StoryScrollMapCell::WindowReady() const { return !window || window->AreWindowSpritesReady(); }

// Each report of true needs one of false. The routines send it on both of their exits, and
// ClearSpriteReferences sends it for a routine stopped on the way.
void StoryScrollMapCell::ReportAnimation(bool isPlaying) {
    if (window) window->SetAnimationLock(Ref<StoryScrollMapCell>(this), isPlaying);
}

void StoryScrollMapCell::PlayDecorateDoneAnimation() {
    // Keeps a second call from starting a parallel routine. A redraw clears the flag along with
    // the old routine, so it can start the stamp afresh.
    if (decorateAnimationRunning) return;
    decorateAnimationRunning = true;
    ReportAnimation(true);
    StartRoutine(DecorateDone());
}

Routine StoryScrollMapCell::DecorateDone() {
    // Loading shows until the new picture, the old one if requested, and the window's pictures are
    // in. A failure ends the wait as well.
    ShowLoading(true);
    co_await NextFrame();
    while (!WindowFailed() && (!newImg || (!oldImgPath.empty() && !oldImg) || !WindowReady())) co_await NextFrame();
    ShowLoading(false);
    // Leaves without a stamp. showNewState is unchanged, so a later redraw can try again.
    if (WindowFailed()) {
        decorateAnimationRunning = false;
        ReportAnimation(false);
        co_return;
    }
    // From here on a redraw takes the already stamped branch of InitView.
    showNewState = 1;
    if (window) window->ShowNewStoryEnd();
    _unlockTime = Time::Now();
    AudioMgr::PlaySound("MainScene/Story_Particle");
    ShowHadDoneUI();
    Tween::KillAll(content);
    content->SetLocalScale(1.5f);
    // Gives the enlarged row its own sorting, so it is drawn over the rows around it.
    const Ref<Canvas> canvas = content->GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(14002);
    const Ref<Node> holder = content;
    // Takes the canvas off after the routine, whose waits add up to 0.05 + 69/60 = 1.2 seconds.
    // The delay is not tied to the row's node, so clearing the row does not cancel it; if the
    // canvas is already gone, it does nothing.
    Delay(1.5f, Unowned([holder] {
              if (!holder) return;
              if (const Ref<Canvas> added = holder->GetComponent<Canvas>()) {
                  Tween::KillAll(holder);
                  holder->SetLocalScale(1);
                  Destroy(added);
              }
          }));
    co_await Seconds(0.05f);
    // The row lands from 1.5 to 0.98, swings to 1.02 and settles at 1, in a third of a second.
    Tween::Sequence()
        .Append(Tween::Scale(content, 0.98f, 0.13333334f).SetEase(Ease::OutSine))
        .Append(Tween::Scale(content, 1.02f, 0.1f).SetEase(Ease::InOutSine))
        .Append(Tween::Scale(content, 1.0f, 0.1f).SetEase(Ease::OutSine))
        .SetTarget(content);
    co_await Seconds(8.0f / 60);
    Show(bgParticle, true);
    Show(topParticle, true);
    co_await Seconds(12.0f / 60);
    if (_sweepmaskObj) {
        _sweepmaskObj->SetActive(true);
        // The sweep starts about 0.38 seconds in and is gone at about 1.13, just before the unlock
        // notice at 1.15.
        Delay(_sweepmaskObj, 0.75f, Unowned([sweep = _sweepmaskObj] {
                  if (sweep) sweep->SetActive(false);
              }));
    }
    co_await Seconds(46.0f / 60);
    ObserverMgr::notifyObserver("HelpGame_UnlockNextSceneCell");
    co_await Seconds(3.0f / 60);
    Show(bgParticle, false);
    Show(topParticle, false);
    ClearOldImageReferences();
    decorateAnimationRunning = false;
    ReportAnimation(false);
}

// Reaches the listening rows, but at most the fitting one acts. With room 5 current and 8 the last
// playable, row 6 unlocks; with room 8 current there is nothing to unlock and the coming-soon row
// answers instead.
void StoryScrollMapCell::UnlockNextSceneCell() {
    const int cur = Current();
    if (StoryU::Record().IsAllScencesHadDecoratedFinished() || cur >= GameMgr::helpGame_MaxCanPlaySceneId()) {
        if (sceneId < 0 && window) {
            window->MoveToIndex(mScrollIndex);
            // No unlock routine runs in this case, so the flag that ends the celebration is set
            // here.
            PlayerData::SetIsHadPlayedHGScrollMapUnlockAni(true);
            const int version = spriteRequestVersion;
            Delay(node, 1.2f, {this, [this, version] {
                                   // If the row was redrawn within the 1.2 seconds, InitView has
                                   // already decided about the button and this late change is
                                   // dropped.
                                   if (spriteRequestVersion == version && sceneId < 0) Show(levelPassBtn->node, true);
                               }});
        }
        return;
    }
    if (sceneId == cur + 1) PlayUnlockAnimation();
}

void StoryScrollMapCell::PlayUnlockAnimation() {
    if (unlockAnimationRunning) return;
    unlockAnimationRunning = true;
    ReportAnimation(true);
    StartRoutine(Unlock());
}

// Opens the lock on the next room's row in about 1.75 seconds once the pictures are in. A room not
// yet downloaded goes through the same steps without its old picture.
Routine StoryScrollMapCell::Unlock() {
    // Read once, so that a download ending midway cannot change the path of the animation between
    // steps.
    const bool downloaded = GameMgr::IsSceneDownloaded(sceneId);
    ShowLoading(true);
    // The locked look has usually asked for this picture already. Without any request the wait
    // below would not end.
    if (downloaded && oldImgPath.empty()) RequestSprite(sceneId, false, oldSceneImg_Normal);
    while (!WindowFailed() && ((downloaded && !oldImg) || !WindowReady())) co_await NextFrame();
    ShowLoading(false);
    // Ends before the played flag is set, so the row keeps its locked look.
    if (WindowFailed()) {
        unlockAnimationRunning = false;
        ReportAnimation(false);
        co_return;
    }
    if (window) window->MoveToIndex(mScrollIndex);
    GuideMgr::IsStoryMapGuide = true;
    co_await Seconds(0.3f);
    AudioMgr::PlaySound("MainScene/Story_Unlock");
    if (downloaded) {
        ShowImage(oldSceneImg_Grey, true);
        // Starts transparent above so that the fade further down brings the picture in while the
        // mask goes out.
        ShowImage(oldSceneImg_Normal, true, 0);
    }
    Show(lockImg, false);
    Show(goldLockBox, true);
    goldAnimator->SetTrigger("PlayGlodLockOpen");
    co_await Seconds(0.7f);
    Tween::Fade(lockMaskImg, 0, 0.75f);
    if (downloaded) Tween::Fade(oldSceneImg_Normal, 1, 0.75f);
    co_await Seconds(0.25f);
    Show(helpBtn->node, true);
    Show(greyHelpBtn, false);
    Show(progress->node, false);
    Show(arrowImg, true);
    if (const Ref<Image> arrow = arrowImg->GetComponent<Image>()) {
        arrow->SetAlpha(0);
        Tween::Fade(arrow, 1, 0.3f);
    }
    const Ref<CanvasGroup> group = greyBox->GetOrAddComponent<CanvasGroup>();
    // The lock box goes once its fade has ended. greyHelpBtn is switched back on then, since no
    // look does it, and a later locked row needs it.
    Tween::Fade(group, 0, 0.1f).OnComplete({this, [this] {
                                                Show(greyBox, false);
                                                Show(greyHelpBtn, true);
                                                Show(goldLockBox, false);
                                            }});
    // Together with the 0.25 seconds above this covers the 0.75 second fades, so the redraw does
    // not cut them short.
    co_await Seconds(0.5f);
    // Must be set before InitView, which would otherwise draw the row locked again.
    PlayerData::SetIsHadPlayedHGScrollMapUnlockAni(true);
    unlockAnimationRunning = false;
    ReportAnimation(false);
    // Comes last because it stops the cell's routines, this one included. The running flag is
    // already down, so the window does not get a second report.
    InitView();
}
