/*
 * Shows the story scenes as a scrolling list, highest scene first, and manages the pictures its
 * rows use. The rows near the visible part decide what stays in memory: RefreshWindowCache runs on
 * each late update, starts missing loads through LoadSpritePath and releases pictures no longer
 * wanted. Each cache entry stands for one load and one lock, which must be given back exactly
 * once, by that release, by UnloadAssets or by a load that arrives after disposal. Once
 * assetsDisposed is set, nothing new is loaded. Opened for a photograph, the alert holds its
 * animation back until the pictures are in.
 */
#include "game/story/StoryScrollMapAlert.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/story/StoryU.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/widgets/ButtonEx.h"

using StoryU::Record;

FIELDS(StoryScrollMapAlert, REQUIRED(scrollRinglist), REQUIRED(closeBtn), FIELD(topBtn), FIELD(bottomBtn),
       REQUIRED(photoAnimator).Clips("Photo"), REQUIRED(blackMask));

namespace {

// The lower bound also turns away the list's entries -1 and 0, which stand for no scene.
bool IsShowable(int id) {
    return id >= 1 && id <= GameMgr::helpGame_MaxCanPlaySceneId() && GameMgr::IsSceneDownloaded(id);
}

// Names the pictures around the current scene, for Preload and OnStart alike. With scene 5
// current, 9 released and a photograph, it covers 4 to 7; were 5 the last released, it would start
// at 3. Scenes that are not downloaded are skipped.
template <class Visit>
void VisitInitialSprites(bool isTakePhoto, Visit visit) {
    const int cur = Record().mCurrentHelpSceneId;
    const int released = GameMgr::helpGame_MaxCanPlaySceneId();
    const bool done = Record().IsCurSceneHadDecoratedFinished(-1);
    const bool played = PlayerData::IsHadPlayedHGScrollMapUnlockAni();
    const int from = cur == 1 ? 1 : cur - (cur == released ? 2 : 1);
    const int to = cur == 1 ? (isTakePhoto ? 4 : 3) : cur + (isTakePhoto ? 2 : 1);
    for (int id = from; id <= to; ++id) {
        if (!IsShowable(id)) continue;
        visit(id, StoryScrollMapAlert::IsCompletedScene(id));
        // A finished scene whose unlock animation has not played yet needs both its pictures, the
        // old one and the new.
        if (id == cur && done && !played) visit(id, false);
    }
}

}

bool StoryScrollMapAlert::IsCompletedScene(int sceneId) {
    const int cur = Record().mCurrentHelpSceneId;
    if (sceneId < cur) return true;
    return sceneId == cur && Record().IsCurSceneHadDecoratedFinished(-1);
}

// File names carry the developer's scene id, which is looked up from the scene's index and need
// not equal it.
std::string StoryScrollMapAlert::GetSpritePath(int sceneId, bool isNew) {
    return std::string(kPictureFolder) + (isNew ? "SceneNew_" : "SceneOld_") +
           std::to_string(HelpGameConfig::GetDeveloperSceneIdByIndexSceneId(sceneId));
}

void StoryScrollMapAlert::Preload(ResQueuePtr queue, bool isTakePhoto) {
    VisitInitialSprites(isTakePhoto, [&](int id, bool isNew) {
        // Counted before the load starts, so that an answer arriving at once finds its entry in
        // the queue.
        queue->AddQueueLoad();
        ResU::LoadAsset<Sprite>(GetSpritePath(id, isNew), Unowned([queue](const std::string& path, Sprite sprite) {
                                    ResU::UnloadAsset(path);
                                    queue->RemoveQueueLoad(path, bool(sprite));
                                }));
    });
}

// Rows run from the highest scene down, after a first entry of -1. With 3 scenes released the list
// is -1, 3, 2, 1. When scene 1 is current and finished, it is -1, 3, 2, 1, 0, and firstLock tells
// the caller to hold the list still.
std::vector<int> StoryScrollMapAlert::SceneIdsOf(int current, bool done, int released, bool& firstLock) {
    firstLock = current == 1 && done;
    std::vector<int> ids{-1};
    for (int i = firstLock ? released + 1 : released; i >= 1; --i) ids.push_back(firstLock ? i - 1 : i);
    return ids;
}

// Finds the row to open at, in the order of SceneIdsOf. With 5 released and scene 3 current, d is
// 5 - 3 = 2. Once the animation has played, an unfinished scene gives 3, its own row, and a
// finished one gives 2, the row of scene 4.
int StoryScrollMapAlert::SelectIndexOf(int current, bool done, int released, bool played) {
    bool firstLock = false;
    const int k0 = current == 1 && done ? released + 1 : released;
    firstLock = current == 1 && done;
    int d = 0;
    for (int i = k0, position = 0; i >= 1; --i, ++position) {
        if (i == current) d = position;
    }
    (void)firstLock;
    // At least 1, so the list never opens at the leading -1 entry.
    const int c = d >= 2 ? d : 1;
    if (played || c >= released - 1) return c + (done ? 0 : 1);
    return c + (current != released ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------------- the list

void StoryScrollMapAlert::OnStart() {
    BaseAlert::OnStart();
    // Requested before the list is built, so rows that ask for the same pictures join these loads.
    VisitInitialSprites(true, [this](int id, bool isNew) { LoadSpritePath(GetSpritePath(id, isNew), {}); });
    const bool banner = ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner();
    if (bottomBtn) bottomBtn->SetLocalPosition(Vec3(0, bottomBtn->LocalPosition().y + (banner ? 130.0f : 0.0f), 0));
    // The list reaches the foot of the screen: it keeps the banner's room, so that scene 1's row comes clear of it.
    if (banner) ScreenU::RaiseOverBanner(*scrollRinglist->node, ADMgr::kBannerRoom);
    blackMask->node->SetActive(false);
    const HelpGameData& record = Record();
    const int cur = record.mCurrentHelpSceneId;
    const bool done = record.IsCurSceneHadDecoratedFinished(-1);
    const int released = GameMgr::helpGame_MaxCanPlaySceneId();
    sceneIds = SceneIdsOf(cur, done, released, isFirstLock);
    // In the locked state the player cannot scroll; MoveToIndex still moves the list from code.
    scrollRinglist->SetScrollRectEnable(!isFirstLock);
    scrollRinglist->Init(int(sceneIds.size()), {this, &StoryScrollMapAlert::SetUpCell}, 1.0f);
    scrollRinglist->SetTipDisableCallback({this, &StoryScrollMapAlert::SetScrollTipDisable});
    scrollRinglist->SkipToIndex(SelectIndexOf(cur, done, released, PlayerData::IsHadPlayedHGScrollMapUnlockAni()));
    RefreshScrollControls();
    RefreshWindowCache();
    closeBtn->OnClick({this, &StoryScrollMapAlert::OnCloseBtnClick});
    // OnDestroy sends the matching HelpScene_Show.
    ObserverMgr::notifyObserver("HelpScene_Hide");
}

Ref<RingCell> StoryScrollMapAlert::SetUpCell(Ref<Node> row) {
    const Ref<StoryScrollMapCell> cell = row->GetComponent<StoryScrollMapCell>();
    if (!cell) return {};
    cell->Bind(Ref<StoryScrollMapAlert>(this), showNewState);
    cell->SetDataList(sceneIds, isFirstLock);
    // Remembered so that RefreshWindowCache can ask each cell for its pictures and UnloadAssets
    // can make it let go of them.
    cells.push_back(cell);
    return cell;
}

void StoryScrollMapAlert::SetData(bool isPhoto) {
    isOnPhoto = isPhoto;
    if (isPhoto) ShowByPhoto(true);
}

void StoryScrollMapAlert::MoveToIndex(int idx) {
    scrollRinglist->MoveToIndex(idx, true);
    // The mask waits a second, leaving the list time to move to the row.
    DelayedCall(1, {this, [this, idx] { ShowGuideMask(idx); }});
}

void StoryScrollMapAlert::ShowGuideMask(int idx) {
    if (!isFirstLock) return;
    blackMask->node->SetActive(true);
    // Starts fully clear, so that the tween darkens it from nothing to 0.8.
    blackMask->SetColor(Color(0, 0, 0, 0));
    Tween::Tint(blackMask, Color(0, 0, 0, 0.8f), 0.3f);
    // Moved under the mask's node, so that the row stands out against the darkened list.
    if (const Ref<RingCell> row = scrollRinglist->GetItemAt(idx)) row->node->SetParent(blackMask->node, true);
}

void StoryScrollMapAlert::ShowNewStoryEnd() {
    showNewState = 1;
    scrollRinglist->SetState(1);
}

// Keeps the ids of the cells that are animating, not a single flag: when two play and one ends,
// the list stays locked until the other ends too. A cell reported twice counts once.
void StoryScrollMapAlert::SetAnimationLock(Ref<StoryScrollMapCell> cell, bool isPlaying) {
    if (assetsDisposed || !cell) return;
    const bool wasEmpty = animationCells.empty();
    isPlaying ? void(animationCells.insert(cell.Id().Key())) : void(animationCells.erase(cell.Id().Key()));
    // Only the first animation stops the list; for later ones it already stands still.
    if (wasEmpty && !animationCells.empty()) scrollRinglist->StopMovement();
    scrollRinglist->SetScrollRectEnable(animationCells.empty() && !isFirstLock);
    for (const Ref<Node>& tip : {topBtn, bottomBtn}) {
        if (const Ref<ButtonEx> button = tip ? tip->GetComponent<ButtonEx>() : Ref<ButtonEx>())
            button->SetInteractable(animationCells.empty());
    }
    RefreshScrollControls();
}

void StoryScrollMapAlert::SetScrollTipDisable(Ref<Node> tipBtn) {
    if (!tipBtn) return;
    const Ref<CanvasGroup> group = tipBtn->GetOrAddComponent<CanvasGroup>();
    // An earlier fade still running would otherwise work against this one on the same group.
    Tween::KillAll(group);
    // A tip on its way out takes no press: the row beneath it has it.
    group->SetBlocksRaycasts(false);
    Tween::Fade(group, 0, 0.3f).OnComplete({this, [tipBtn, group] {
                                                if (tipBtn) tipBtn->SetActive(false);
                                                if (!group) return;
                                                // The tip is switched off by now, so its opacity and
                                                // presses are restored unseen, ready for the next
                                                // time it is shown.
                                                group->SetAlpha(1);
                                                group->SetBlocksRaycasts(true);
                                            }});
}

// Empty references take the tips away from the list during the photograph, while a cell animates
// and after disposal.
void StoryScrollMapAlert::RefreshScrollControls() {
    const bool tips = !isShowByPhoto && animationCells.empty() && !assetsDisposed;
    scrollRinglist->SetMinMaxScrollIcon(tips ? topBtn : Ref<Node>(), tips ? bottomBtn : Ref<Node>());
}

// ---------------------------------------------------------------------------------------------------- photograph

void StoryScrollMapAlert::ShowByPhoto(bool isShowMask) {
    if (!isShowMask) return;
    isShowByPhoto = true;
    photoAnimator->node->SetActive(true);
    // Held still until WaitForPhoto finds the pictures ready and plays the clip.
    photoAnimator->SetEnabled(false);
    RefreshScrollControls();
    StartRoutine(WaitForPhoto());
}

// Looks again each frame and ends in one of two ways: all pictures of the window are there and the
// clip plays, with the mask hidden after 2 seconds, or one of them failed and the mask goes at
// once.
Routine StoryScrollMapAlert::WaitForPhoto() {
    co_await NextFrame();
    while (true) {
        if (!sceneIds.empty() && AreWindowSpritesReady()) {
            photoAnimator->SetEnabled(true);
            photoAnimator->Play("Photo");
            DelayedCall(2, {this, &StoryScrollMapAlert::HidePhotoMask});
            co_return;
        }
        if (HasWindowSpriteFailure()) co_return HidePhotoMask();
        co_await NextFrame();
    }
}

void StoryScrollMapAlert::HidePhotoMask() {
    isShowByPhoto = false;
    photoAnimator->SetEnabled(false);
    photoAnimator->node->SetActive(false);
    RefreshScrollControls();
}

// ---------------------------------------------------------------------------------------------------- pictures

std::function<void()> StoryScrollMapAlert::LoadSpritePath(const std::string& path,
                                                          Callback<const std::string&, Sprite> callback) {
    // The returned function withdraws this caller's callback; the load itself goes on. After
    // disposal it is empty, and calling an empty std::function throws, so callers must test it.
    if (assetsDisposed) return {};
    // Several callers may wait for the same path; the number lets cancel remove just its own
    // callback.
    const int request = nextRequest++;
    const Ref<StoryScrollMapAlert> self(this);
    const auto cancel = [self, path, request] {
        if (!self) return;
        // Looked up afresh, because the entry may have been released since the request was made.
        const auto found = self->spriteCache.find(path);
        if (found != self->spriteCache.end())
            std::erase_if(found->second.callbacks, [request](const auto& each) { return each.first == request; });
    };
    auto found = spriteCache.find(path);
    if (found != spriteCache.end()) {
        // A finished load answers at once, and a failed one answers with an empty sprite. It is
        // not tried again while its entry stays in the cache.
        if (found->second.completed) {
            if (callback) callback(path, found->second.sprite);
        } else if (callback) {
            found->second.callbacks.emplace_back(request, callback);
        }
        return cancel;
    }
    // The entry exists before the load begins, so that further requests for the path join it and
    // do not load or lock a second time.
    CachedSprite& entry = spriteCache[path];
    if (callback) entry.callbacks.emplace_back(request, callback);
    windowDirty = true;
    ResU::LockAsset(path, true);
    ResU::LoadAsset<Sprite>(path, Unowned([self](const std::string& loaded, Sprite sprite) {
                                // The alert has let go of its cache by now, so the lock and the
                                // load are given back here.
                                if (!self || self->assetsDisposed) {
                                    ResU::LockAsset(loaded, false);
                                    ResU::UnloadAsset(loaded);
                                    return;
                                }
                                self->OnSpriteArrived(loaded, sprite);
                            }));
    return cancel;
}

void StoryScrollMapAlert::OnSpriteArrived(const std::string& path, Sprite sprite) {
    CachedSprite& entry = spriteCache[path];
    entry.sprite = sprite;
    entry.completed = true;
    windowDirty = true;
    // Moved out first: a callback may request or cancel pictures, which would otherwise change the
    // list during the loop.
    const auto callbacks = std::exchange(entry.callbacks, {});
    if (!sprite) DebugEx::LogErrorFormat("加载装修场景插图出错 “{0}”", path);
    for (const auto& [request, callback] : callbacks) {
        // One callback that throws must not keep the others from their picture.
        try {
            callback(path, sprite);
        } catch (const std::exception& error) {
            DebugEx::LogErrorFormat("加载故事地图插图回调失败 {0}: {1}", path, error.what());
        }
    }
}

void StoryScrollMapAlert::OnLateUpdate() { RefreshWindowCache(); }

void StoryScrollMapAlert::RefreshWindowCache() {
    if (assetsDisposed || sceneIds.empty()) return;
    // One row more than is visible on each side, within the list: rows 2 to 5 visible out of 8
    // give 1 to 6.
    const int first = std::max(scrollRinglist->StartIndex() - 1, 0);
    const int last = std::min(int(sceneIds.size()) - 1, scrollRinglist->EndIndex() + 1);
    const int cur = Record().mCurrentHelpSceneId;
    const bool done = Record().IsCurSceneHadDecoratedFinished(-1);
    // Runs each frame, so it leaves early unless the rows, the scene, its completion or the cache
    // have changed.
    if (!windowDirty && first == cachedFirstIndex && last == cachedLastIndex && cur == cachedCurrentSceneId &&
        done == cachedSceneCompleted)
        return;
    cachedFirstIndex = first;
    cachedLastIndex = last;
    cachedCurrentSceneId = cur;
    cachedSceneCompleted = done;
    windowDirty = false;
    windowPaths.clear();
    for (int i = first; i <= last; ++i) {
        const int id = sceneIds.at(i);
        if (IsShowable(id)) windowPaths.insert(GetSpritePath(id, IsCompletedScene(id)));
    }
    // Cells add the paths they report themselves, so those pictures are not released below even if
    // their rows have left the window.
    for (const Ref<StoryScrollMapCell>& cell : cells) {
        if (cell) cell->CollectSpritePaths(windowPaths);
    }
    for (const std::string& path : windowPaths) LoadSpritePath(path, {});
    // Cleared again because starting a load sets it. An arrival sets it once more, and that pass
    // can release a picture which was still loading in this one.
    windowDirty = false;
    for (auto it = spriteCache.begin(); it != spriteCache.end();) {
        // Unfinished loads stay even when unwanted, since their lock is only given back after they
        // arrive.
        if (windowPaths.contains(it->first) || !it->second.completed) {
            ++it;
            continue;
        }
        ResU::LockAsset(it->first, false);
        ResU::UnloadAsset(it->first);
        it = spriteCache.erase(it);
    }
}

// Brings the window up to date first, so that the answer fits the rows now in view. A load that
// ended without a picture counts as not ready.
bool StoryScrollMapAlert::AreWindowSpritesReady() const {
    const_cast<StoryScrollMapAlert*>(this)->RefreshWindowCache();
    for (const std::string& path : windowPaths) {
        const auto found = spriteCache.find(path);
        if (found == spriteCache.end() || !found->second.completed || !found->second.sprite) return false;
    }
    return true;
}

bool StoryScrollMapAlert::HasWindowSpriteFailure() const {
    const_cast<StoryScrollMapAlert*>(this)->RefreshWindowCache();
    for (const std::string& path : windowPaths) {
        const auto found = spriteCache.find(path);
        if (found != spriteCache.end() && found->second.completed && !found->second.sprite) return true;
    }
    return false;
}

void StoryScrollMapAlert::UnloadAssets() {
    // Both closing and destruction come through here, and the locks may be given back only once.
    if (assetsDisposed) return;
    assetsDisposed = true;
    StopAllRoutines();
    CancelAllTween();
    for (const Ref<StoryScrollMapCell>& cell : cells) {
        // Cells drop their sprites before the assets behind them are unloaded.
        if (cell) cell->ClearSpriteReferences(false);
    }
    for (auto& [path, entry] : spriteCache) {
        // A load still on its way is released by its own callback, which finds assetsDisposed set.
        if (!entry.completed) continue;
        ResU::LockAsset(path, false);
        ResU::UnloadAsset(path);
    }
    spriteCache.clear();
    windowPaths.clear();
    cells.clear();
    animationCells.clear();
}

// ---------------------------------------------------------------------------------------------------- closing

void StoryScrollMapAlert::OnCloseBtnClick() {
    // While scene 1 is current, neither the close button nor escape closes the alert.
    if (Record().mCurrentHelpSceneId <= 1) return;
    ObserverMgr::notifyObserver(Record().mHelpModule ? "HelpGame_ShowMaxUnlockSceneDecorateBtns"
                                                     : "StoryScrollMap_ClickCloseBtn");
    OnCloseBtn();
}

void StoryScrollMapAlert::OnEscape() {
    if (node->ActiveInHierarchy()) OnCloseBtnClick();
}

void StoryScrollMapAlert::CloseBaseAlert() {
    UnloadAssets();
    BaseAlert::CloseBaseAlert();
    // Moved out and cleared before the call, so that a callback which closes the alert again does
    // not run them a second time.
    Event<> callbacks = std::move(onCloseCall);
    onCloseCall.Clear();
    callbacks();
    GuideMgr::IsStoryMapGuide = false;
}

void StoryScrollMapAlert::OnDestroy() {
    // Covers an alert destroyed without being closed; after a close it does nothing.
    UnloadAssets();
    isShowByPhoto = false;
    ObserverMgr::notifyObserver("HelpScene_Show");
    BaseAlert::OnDestroy();
}
