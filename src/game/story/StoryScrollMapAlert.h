// The story map: every released room in one scrolling column, the coming-soon row on top and the first room at the
// bottom. Finished rooms show their lovely picture and can be looked at again; the current one has its progress and a
// way back; the next one opens once the current is done, with a stamp on the finished row and a golden lock.
#pragma once

#include "game/resources/ResQueue.h"
#include "game/ui/lists/RingCell.h"
#include "game/ui/windows/BaseAlert.h"

#include <map>
#include <set>

class Animator;
class ButtonEx;
class HGProgressUI;
class Image;
class RingList;
class TextLabelEx;
class StoryScrollMapCell;

// Answers with the path and the picture, which is empty when it failed. Calling the result withdraws the request.
using StoryMapLoadSprite =
    std::function<std::function<void()>(int sceneId, bool isNew, Callback<const std::string&, Sprite>)>;

class StoryScrollMapAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/HelpScene/UI/StoryScrollMapAlert";
    static constexpr std::string_view kPictureFolder = "Assets/Res/Textures/NotAtlas/StoryScrollMap/";

    // Run once the window has closed.
    Event<> onCloseCall;

    // What the window needs before it opens; a photograph opens it at the room just finished.
    static void Preload(ResQueuePtr queue, bool isTakePhoto);
    static bool IsCompletedScene(int sceneId);
    static std::string GetSpritePath(int sceneId, bool isNew);
    // The rows of the list: -1 for coming soon, then the rooms from the last released one down to 1, and in the guide
    // after the first room an empty row 0.
    static std::vector<int> SceneIdsOf(int current, bool done, int released, bool& isFirstLock);
    // The row that the map opens at.
    static int SelectIndexOf(int current, bool done, int released, bool played);

    void SetData(bool isPhoto);
    void ShowByPhoto(bool isShowMask);
    void HidePhotoMask();
    void MoveToIndex(int idx);
    void ShowNewStoryEnd();
    void SetAnimationLock(Ref<StoryScrollMapCell> cell, bool isPlaying);
    bool AreWindowSpritesReady() const;
    bool HasWindowSpriteFailure() const;
    void MarkWindowDirty() { windowDirty = true; }
    // The shared loader of the scene pictures.
    std::function<void()> LoadSpritePathFor(int sceneId, bool isNew, Callback<const std::string&, Sprite> callback) {
        return LoadSpritePath(GetSpritePath(sceneId, isNew), std::move(callback));
    }
    void OnCloseBtnClick();
    void OnEscape() override;
    void CloseBaseAlert() override;
    const std::vector<int>& SceneIds() const { return sceneIds; }
    Ref<RingList> List() const { return scrollRinglist; }

private:
    struct CachedSprite {
        Sprite sprite;
        bool completed = false;
        std::vector<std::pair<int, Callback<const std::string&, Sprite>>> callbacks;
    };

    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    std::function<void()> LoadSpritePath(const std::string& path, Callback<const std::string&, Sprite> callback);
    void OnSpriteArrived(const std::string& path, Sprite sprite);
    void RefreshWindowCache();
    void RefreshScrollControls();
    // The list's way of hiding a scroll tip: it fades out, and is whole again for its next showing.
    void SetScrollTipDisable(Ref<Node> tipBtn);
    void UnloadAssets();
    Ref<RingCell> SetUpCell(Ref<Node> row);
    Routine WaitForPhoto();
    void ShowGuideMask(int idx);

    Ref<RingList> scrollRinglist;
    Ref<ButtonEx> closeBtn;
    Ref<Node> topBtn;
    Ref<Node> bottomBtn;
    Ref<Animator> photoAnimator;
    Ref<Image> blackMask;

    bool isShowByPhoto = false;
    bool isFirstLock = false;
    bool isOnPhoto = false;
    bool assetsDisposed = false;
    bool windowDirty = true;
    int showNewState = 0;
    int cachedFirstIndex = -1;
    int cachedLastIndex = -1;
    int cachedCurrentSceneId = -1;
    bool cachedSceneCompleted = false;
    int nextRequest = 1;
    std::map<std::string, CachedSprite> spriteCache;
    std::set<std::string> windowPaths;
    std::vector<Ref<StoryScrollMapCell>> cells;
    std::set<uint64_t> animationCells;
    std::vector<int> sceneIds;

    COMPONENT(StoryScrollMapAlert, BaseAlert);
};

class StoryScrollMapCell final : public RingCell {
public:
    void SetDataList(const std::vector<int>& dataList, bool isLock);
    void Bind(Ref<StoryScrollMapAlert> window, int state);
    void Refresh() override;
    void SetState(int state) override { showNewState = state; }
    void OnRecycle() override;
    void CollectSpritePaths(std::set<std::string>& paths) const;
    void ClearSpriteReferences(bool keepDisplayedSprites);
    int GetSceneId() const { return sceneId; }

private:
    void OnStart() override;
    void OnDestroy() override;
    void InitView();
    void HideAllContents();
    void ShowLockUI();
    void WaitingOpenNextSceneUI(bool isDownloaded);
    void ShowUnLockedUI();
    void ShowHadDoneUI();
    void ShowNotDoneUI();
    void ShowLoading(bool isLoading);
    void RequestSprite(int id, bool isNew, Ref<Image> image);
    void SetDisplayedSprite(Ref<Image> image, const std::string& path, Sprite sprite);
    void ClearOldImageReferences();
    void HelpBtnCallback();
    void EnterNextScene(int next, bool fromDownload);
    void OnViewBtnCallback();
    void OnLevelPassBtnClick();
    void UnlockNextSceneCell();
    void PlayDecorateDoneAnimation();
    void PlayUnlockAnimation();
    Routine DecorateDone();
    Routine Unlock();
    bool WindowFailed() const;
    bool WindowReady() const;
    void ReportAnimation(bool isPlaying);

    Sprite graySprite;
    Ref<Node> content;
    Ref<Node> bgParticle;
    Ref<Node> topParticle;
    Ref<Image> oldSceneImg_Grey;
    Ref<Image> oldSceneImg_Normal;
    Ref<Image> newSceneImg;
    Ref<Image> lockMaskImg;
    Ref<Node> doneImg;
    Ref<Node> lockImg;
    Ref<TextLabelEx> destText_Grey;
    Ref<TextLabelEx> chapterText;
    Ref<TextLabelEx> comingSoonText;
    Ref<ButtonEx> helpBtn;
    Ref<ButtonEx> viewBtn;
    Ref<Node> newSceneMaskImg;
    Ref<Node> greyBox;
    Ref<Node> greyHelpBtn;
    Ref<Node> arrowImg;
    Ref<Node> goldLockBox;
    Ref<Animator> goldAnimator;
    Ref<Node> comingSoon;
    Ref<HGProgressUI> progress;
    Ref<Node> loadingObj;
    Ref<ButtonEx> levelPassBtn;
    Ref<Node> _sweepmaskObj;

    Ref<StoryScrollMapAlert> window;
    std::vector<int> dataList;
    bool isLock = false;
    int sceneId = 0;
    int showNewState = 0;
    int spriteRequestVersion = 0;
    bool spriteLoadFailed = false;
    bool decorateAnimationRunning = false;
    bool unlockAnimationRunning = false;
    std::function<void()> cancelNewSpriteRequest;
    std::function<void()> cancelOldSpriteRequest;
    std::string newImgPath;
    Sprite newImg;
    std::string oldImgPath;
    Sprite oldImg;
    std::string displayedNewImgPath;
    std::string displayedOldImgPath;
    std::string displayedOldGreyImgPath;
    static inline float _unlockTime = -10;

    COMPONENT(StoryScrollMapCell, RingCell);
};
