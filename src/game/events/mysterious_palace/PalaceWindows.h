// The mysterious palace's views: the dig board with its blocks and gems, the wall of a stage with a slot for each
// gem and the plate that rolls aside, the row of stage rewards, the main window that plays a dig and a stage's
// change, the side windows (start, out of picks, picks got, help, last chance) and the node of the home button.
#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Delay.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Tween.h"
#include "game/config/RewardConfig.h"
#include "game/core/TimeBaseRecyclableItemPool.h"
#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

#include <optional>
#include <string>
#include <vector>

// Ref handles and pointers are all this header needs of these types, so declaring them is enough.
// A source file that calls into one of them has to include its own header.
class AspectScaleFitter;
class ButtonEx;
class CanvasGroup;
class Image;
class Particles;
class ResQueue;
class RewardBoxContentTip;
class Skeleton;
class Animator;
class TextLabelEx;
class Text_Time;
class TxtContentTip;

namespace PalaceLook {
// The board's scale for a stage in the space it is given, the pick panel under it included.
float BoardScale(int width, int height, float maxWidth, float maxHeight, float pickPanelHeight);
// The arrow of a stage's reward tip, by the stage's place in a row of n.
int TipDirection(int index, int n);
// How far the window's content drops below the top: nothing on the tallest screens, 92 on the design screen.
float ContentLift(float screenRatio);
// The share of the reward row that its bar fills with `stage` stages done of n: it reaches the last stage's node and
// stops there once every stage is done.
float BarShare(int stage, int n);
// A flying gem's shadow for a picture at x scale `scale`: its offset, scale and alpha.
struct FlyShadow {
    // None of the three has a default value, so a FlyShadow declared without braces holds garbage.
    // In a braced list the values go in this order: offset, scale, alpha.
    float offset, scale, alpha;
};
FlyShadow FlyShadowFor(float scale);
// The point of a gem's curve at t from start through the bend towards end.
Vec3 FlightPoint(Vec3 start, Vec3 end, float t);
}

// One block lying over a cell of the board. Init gives it the tap handler and Fill the cell it
// stands for; the two are apart so that a block taken from the board's pool can be filled for
// another cell and keep its handler.
class MysteriousPalaceBlockNode final : public Component {
public:
    Ref<ButtonEx> m_selfButton;
    Ref<Node> BindShadow;

    void Init(Callback<int, int> callback);
    void Fill(int x, int y, float scale);
    int X() const { return m_x; }
    int Y() const { return m_y; }
    void OnClick();

private:
    // Before Fill both read 0, which cannot be told from a block filled for x 0 and y 0, so X()
    // and Y() mean something only after it.
    int m_x = 0, m_y = 0;
    Callback<int, int> m_callback;
    COMPONENT(MysteriousPalaceBlockNode, Component);
};

// One gem's picture with its two shadows, one for lying in place and one for flying. Fill sets it
// up from a stage's values, CopyFrom from another gem node, which it takes as const and so leaves
// as it was.
class MysteriousPalaceGemNode final : public Component {
public:
    // DefaultSizePerUnit has the same 128 as the board's DefaultBlockSize, but the two are
    // separate constants: changing one does not change the other, and both have to move together
    // if gems are to keep matching cells. The alpha limits keep the flying shadow faint, between 5
    // and 10 percent.
    static constexpr float FlyShadowOffsetRatio = 75, FlyShadowScaleRatio = 1.4f, FlyShadowAlphaMax = 0.1f,
                           FlyShadowAlphaMin = 0.05f, DefaultSizePerUnit = 128;
    Ref<Node> m_rootTrans;
    Ref<Image> m_gemImg, m_placeShadow, m_flyShadow;

    // There is nothing to prepare: unlike a block, a gem takes no tap handler, and what it shows
    // comes from Fill or CopyFrom.
    void Init() {}
    void Fill(int stageIdx, const std::string& spriteName, int itemIndex, int width, int height, float scale,
              bool flipX, bool flipY);
    void CopyFrom(const MysteriousPalaceGemNode& source);
    Ref<Node> GetGemTransform() const;
    void SetPlaceShadowActive(bool active);
    void SetFlyShadowActive(bool active);
    void UpdateFlyShadow();
    // These can be read and written from outside with no setter in between, while the size and the
    // sprite paths below change only through the class's own methods. Writing one here does not
    // redraw the gem by itself.
    int ItemIndex = 0;
    float Scale = 1;
    bool FlipX = false, FlipY = false;

private:
    int m_width = 0, m_height = 0;
    std::string m_spritePath, m_shadowSpritePath;
    COMPONENT(MysteriousPalaceGemNode, Component);
};

// One dig board. The blocks, gems and sizes of its cells all follow one private scale, and blocks
// and gems are reused through pools. The main window holds two of these, the current one and the
// next, so that one can leave while the other comes in.
class MysteriousPalaceBoardNode final : public Component {
public:
    static constexpr float DefaultBlockSize = 128;
    static constexpr int BreakEffectExpiredTime = 3000;

    Ref<Node> m_rootTransform, m_pickNodeTrans;
    Ref<ButtonEx> m_getPickBtn;
    Ref<TextLabelEx> m_pickCountText;
    Ref<Node> m_gemContainer, m_blockShadowContainer, m_blockContainer;
    Ref<MysteriousPalaceBlockNode> m_blockTemplate;
    Ref<Node> m_blockShadowTemplate;
    Ref<MysteriousPalaceGemNode> m_gemTemplate;
    Ref<Node> m_breakEffectContainer;
    Ref<Particles> m_breakEffectTemplate;
    Ref<Skeleton> m_pickSpine;
    Ref<Node> m_addBtnGo;

    // One handler serves the whole board and is kept in m_blockCallback. Its two ints have the
    // same shape as the main window's OnBlockClick(x, y).
    void Init(Callback<int, int> blockCallBack);
    void RefreshBound(float maxWidth, float maxHeight);
    // RefreshBound is given only the room there is, while this one is told the board's width and
    // height too, which suits a board whose stage is not the one on show.
    void UpdateBound(int width, int height, float maxWidth, float maxHeight);
    void UpdateBlock();
    void UpdateGem();
    void RefreshPickCount();
    void RefreshAddBtnDisplay();
    void PlayBlockBreakAnimation(int x, int y, bool playSound);
    void PlayAllBlockBreakAnimation();
    void PlayPickingAnimation(int x, int y);
    float PlayPickNodeInAnimation();
    void PreparePickNodeOutAnimation();
    float PlayPickNodeOutAnimation();
    Ref<MysteriousPalaceGemNode> GetGemNode(int index) const;
    Vec2 GetCenterOffset() const;
    void ShowGuideFinger();
    void HideGuideFinger();
    void OnGetPickBtnClick();
    // Counts only the blocks lying on the board; those waiting in m_blockPool are not part of it.
    int ActiveBlockCount() const { return int(m_activeBlockList.size()); }
    // The side of a cell as it is now: at scale 0.75 it is 128 * 0.75 = 96, and at the initial
    // scale of 1 the full 128. It follows m_scale, so a value kept from before a change of bounds
    // is stale.
    float CellSize() const { return DefaultBlockSize * m_scale; }

protected:
    void OnDisable() override;

private:
    Vec2 CellCentre(int x, int y) const;
    void RecycleBlock(const Ref<MysteriousPalaceBlockNode>& block);
    void RefreshGuideFinger();

    int m_width = 0, m_height = 0;
    float m_scale = 1;
    // For blocks and for gems alike there is a list in use and a list waiting for reuse. A node
    // belongs in one of the two at a time: left in both, it could be handed out again while it
    // still lies on the board.
    std::vector<Ref<MysteriousPalaceBlockNode>> m_activeBlockList, m_blockPool;
    std::vector<Ref<MysteriousPalaceGemNode>> m_activeGemList, m_gemPool;
    // Empty until it is built, since a pool cannot be made before the template and container are
    // bound. Code that may run earlier has to test it first, as reading an empty optional is
    // undefined.
    std::optional<TimeBaseRecyclableItemPool<Particles>> m_breakEffectPool;
    Callback<int, int> m_blockCallback;
    Ref<Node> m_guideFinger;
    // Whether the finger is wanted and whether its node is on the way are kept apart. A null
    // m_guideFinger alone does not say which, and the wish can change while the load is still
    // running.
    bool m_guideFingerEnabled = false, m_fingerLoading = false;
    COMPONENT(MysteriousPalaceBoardNode, Component);
};

// A gem's place on the wall. It tells a flying gem where to land and at what scale, then shows the
// gem in the slot. It has no fields but its parts, so what it shows is simply the result of the
// last calls.
class MysteriousPalaceSlotNode final : public Component {
public:
    Ref<Node> m_gemGo, m_loopLightEffect, m_gemEffect;
    Ref<Particles> m_activeEffect;

    void SetGemActive(bool active);
    Vec3 GetGemPosition() const;
    float GetGemScale() const;
    void PlayActiveEffect();

protected:
    void OnDisable() override;

private:
    COMPONENT(MysteriousPalaceSlotNode, Component);
};

// The wall of one stage. Callers speak to it by gem index and never need the slot nodes
// themselves, and it also runs the plate, the reward box and the wall's own leaving animations.
class MysteriousPalaceWallNode final : public Component {
public:
    Ref<Image> m_rewardBoxImg, m_rewardTableImg, m_rewardBoxShadowImg;
    Ref<Node> m_wallContainer, m_rewardNode, m_plateFrontContainer, m_plateBackContainer;
    Ref<Image> m_plateMask;
    Ref<Node> m_plateNode;
    Ref<Particles> m_smokeParticle;
    // The position in this list is the index that GetGemPosition, GetGemScale, SetGemActive and
    // PlayGemActiveEffect take, so reordering it sends gems to other slots.
    std::vector<Ref<MysteriousPalaceSlotNode>> m_slotNodes;

    // Only stores the stage and draws nothing; Refresh is a separate call that has to come after
    // it. Until then StageIndex() answers -1, which names no stage.
    void Init(int stageIndex) { m_stageIndex = stageIndex; }
    int StageIndex() const { return m_stageIndex; }
    void Refresh();
    void RefreshSlot();
    void RefreshRewardBox();
    Vec3 GetGemPosition(int index) const;
    float GetGemScale(int index) const;
    void SetGemActive(int index, bool active);
    void PlayGemActiveEffect(int index);
    Ref<Node> GetRewardBox() const;
    float PlayPlateShakeAnimation();
    float PlayPlateRotateQuitAnimation();
    float PlayWallScaleOutAnimation();
    void PlayRewardShadowFadeOutAnimation();
    void PlayRewardTableOutAnimation(float duration);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Takes a tween and hands one back, so it can be wrapped around the call that makes the tween
    // and the result can still be used. The list below outlives that call.
    Tween Track(Tween tween);
    std::vector<Tween> m_tweenList;
    int m_stageIndex = -1;
    COMPONENT(MysteriousPalaceWallNode, Component);
};

// One stage's entry in the reward row. The window keeps an outside and a masked copy of it. A tap
// hands over the node itself, so one handler can ask Index() and IsMasked() to learn which stage
// and which copy was hit.
class MysteriousPalaceRewardNode final : public Component {
public:
    Ref<ButtonEx> m_selfButton;
    Ref<Image> m_rewardIcon;
    Ref<TextLabelEx> m_nameText;
    Ref<Node> m_nameNode, m_openNode, m_completeNode, m_activeEffect;
    Ref<CanvasGroup> m_activeEffectCanvasGroup;

    void Init(bool isMasked, Callback<Ref<MysteriousPalaceRewardNode>> clickCallback);
    // The word class in the parameter declares the config type on the spot, so no include or
    // forward declaration is needed for it. Unlocked and opened are two separate answers, since a
    // stage can be unlocked while its reward is still unopened.
    void Fill(int index, const class MysteriousPalaceStageConfig* stageConfig, bool isUnlock, bool isOpened);
    void SetActiveEffect(bool isActive);
    void PlayActiveEffectScaleOut();
    Vec3 GetRewardTipsPosition() const;
    Vec3 GetRewardPopUpPosition() const;
    Vec3 GetRewardBoxPosition() const;
    float GetRewardBoxScale() const;
    Ref<Node> GetSelfButton() const;
    bool IsMasked() const { return m_isMasked; }
    int Index() const { return m_index; }

private:
    void OnClick();
    bool m_isMasked = false;
    int m_index = 0;
    Callback<Ref<MysteriousPalaceRewardNode>> m_clickCallback;
    COMPONENT(MysteriousPalaceRewardNode, Component);
};

// The window that ties the palace together. Boards and walls each come as a current and a next
// one, because during a stage's change both are on screen. The reward row exists twice as well,
// and a change to one stage has to reach both copies.
class MysteriousPalaceMainAlert final : public BaseAlert, public IActivityAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/MysteriousPalace/MysteriousPalaceMainAlert";
    // The path of the out-of-picks window is written here once and MysteriousPalacePickAlert::kKey
    // refers to it, as that class is declared only further down.
    static constexpr std::string_view kPickAlertKey = "Prefabs_remote/UI/MysteriousPalace/MysteriousPalacePickAlert";

    Ref<Node> m_contentTrans, m_animationContainer, m_mask;
    Ref<ButtonEx> m_closeBtn, m_helpBtn;
    Ref<Text_Time> m_countdownText;
    Ref<Node> m_finishText;
    Ref<RewardBoxContentTip> m_rewardTips;
    Ref<TxtContentTip> m_lastChanceTips;
    Ref<Node> m_revealAllNode;
    Ref<ButtonEx> m_revealAllBtn;
    Ref<MysteriousPalaceRewardNode> m_rewardTemplate1, m_rewardTemplate2;
    Ref<Node> m_rewardContainer1, m_rewardContainer2, m_currentRewardNode, m_progressBarContainer, m_progressBar;
    Ref<Node> m_rewardActiveEffectContainer;
    Ref<MysteriousPalaceBoardNode> m_curBoardNode, m_nextBoardNode;
    Ref<Node> m_boardBgTrans;
    Ref<AspectScaleFitter> m_aspectFitter;
    Ref<Image> m_boardMask;
    Ref<Node> m_txtCompleteUpTrans, m_txtCompleteDownTrans;
    Ref<Particles> m_fireworkEffect;
    Ref<Node> m_wallFrontContainer, m_wallBackContainer;
    Ref<Image> m_wallBackMask;
    Curve m_rewardDropScaleCurve, m_rewardDropMoveCurve;

    static void Preload(ResQueue* queue);
    // Static, so that a stage's wall can be named and its resource queued before any window
    // exists.
    static std::string GetWallResPath(int stageIndex);
    ActivityType activityType() const override { return ActivityType::MysteriousPalace; }
    bool useGM() const override { return true; }

    void RefreshUI();
    void RefreshRewardNodeDisplay();
    void RefreshSingleRewardNode(bool isMasked, int index);
    void RefreshRewardNodePosition();
    void RefreshProgressBar();
    void RefreshCountdown();
    void RefreshBoard(bool updateBound, bool updatePosition);
    // Names the board to redraw, so the next board can be prepared as well as the current one. The
    // bounds and the position are chosen separately by the two flags.
    void RefreshBoard(const Ref<MysteriousPalaceBoardNode>& boardNode, bool updateBound, bool updatePosition);
    void RefreshPickCount();
    void RefreshAddBtnDisplay();
    void RefreshWall();
    void RefreshCompleteText();
    void RefreshRevealAllNode();
    void OnRewardNodeWidthFilterUpdate();
    void OnBlockClick(int x, int y);
    void OnRevealAllBtnClick();
    void OnRewardItemClick(Ref<MysteriousPalaceRewardNode> rewardNode);
    void OnHelpBtnClick();
    void OnCloseBtnClick();
    void OnEscape() override;
    void CloseBaseAlert() override;
    void PlayRewardBoxActiveEffect(int index);
    // The rewards are taken by value, so what the pop-up works with does not change when the
    // caller's set does.
    float ShowRewardPopUp(int index, RewardConfigSet rewardConfigSet, bool isOpenCardPack);
    void SetMaskActive(bool active);
    bool IsMaskActive() const;
    static void SetImageAlpha(const Ref<Image>& image, float alpha);
    static int64_t GetItemUnlockFlag();

    // The dig and the stage's change.
    void DoBlockUnlockAnimation(int x, int y, int64_t originFlag);
    // A routine copies its parameters into its own frame, so these plain values stay good across
    // its waits, while anything read from the player's data after a wait may have moved on.
    Routine CheckBlockAnimation(int x, int y, int64_t originFlag, int64_t currentFlag, int originStageIndex,
                                int curStageIndex);
    float PlayItemFlyAnimation(int index);
    float PlayRewardBoxDropAnimation(int stageIndex);
    void PlayAbsolutelyCompleteAnimation(float duration);
    // This and the next three get their duration from the caller, so that the boards, the reward
    // node and the bar can move in step during one change of stage.
    void PlayCurrentBoardOutAnimation(float duration);
    void PlayNextBoardInAnimation(float duration);
    void PlayCurrentRewardNodeMoveAnimation(int targetStageIndex, float duration);
    void PlayProgressBarMoveAnimation(int targetStageIndex, float duration);
    Ref<MysteriousPalaceWallNode> CurrentWall() const { return m_curWallNode; }

protected:
    void OnStart() override;

private:
    void BuildRewardRow();
    // Returns nothing: the wall is reached through m_curWallNode or m_nextWallNode, which are null
    // until one has been put there.
    void LoadWallNode(bool isCurrent, int stageIndex, Ref<Node> parent);
    void ApplyLayout();
    bool IsShowBanner() const;
    void HideBannerOnShortScreen();
    Vec2 GetBoardShouldPlacePosition(const Ref<MysteriousPalaceBoardNode>& board) const;
    float RewardNodeX(int index) const;
    void ToggleRewardTips(int index);
    void ClaimReward(int index);
    void OnPickCountUpdate();
    void OnHelpViewClosed();
    void CancelGuideFinger();
    Routine ShowLastChanceTips();
    Tween Track(Tween tween);

    Ref<MysteriousPalaceWallNode> m_curWallNode, m_nextWallNode;
    // Parallel lists: the same index is the same stage in both. RefreshSingleRewardNode picks one
    // entry by its isMasked and index.
    std::vector<Ref<MysteriousPalaceRewardNode>> m_outsideRewardNodeList, m_maskedRewardNodeList;
    std::vector<Tween> m_tweenList;
    // Kept as a member so that CancelGuideFinger can still reach a delay started by an earlier
    // call.
    DelayHandle m_guideFingerTimer;
    Callback<bool> m_bannerCallback;
    COMPONENT(MysteriousPalaceMainAlert, BaseAlert);
};

class MysteriousPalaceStartAlert final : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/MysteriousPalace/MysteriousPalaceStartAlert";
    Ref<ButtonEx> m_closeBtn, m_sureBtn;
    Ref<TextLabelEx> m_descText;

    // Nothing is queued, and RefreshUI below is empty too, as nothing in this window changes while
    // it is open.
    static void PreLoad(ResQueue*) {}
    ActivityType activityType() const override { return ActivityType::MysteriousPalace; }
    void RefreshUI() {}
    void OnCloseBtn() override;
    // The back key takes the same way as the close button, so whatever closing has to do is not
    // skipped.
    void OnEscape() override { OnCloseBtn(); }

protected:
    void OnStart() override;

private:
    void OnSureBtn();
    COMPONENT(MysteriousPalaceStartAlert, BaseAlert);
};

// The window shown when the picks run out. It is no IActivityAlert, unlike the main and start
// windows, so code that looks windows up through that interface does not find it.
class MysteriousPalacePickAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = MysteriousPalaceMainAlert::kPickAlertKey;
    Ref<ButtonEx> m_closeBtn, m_playBtn, m_watchBtn;
    Ref<Node> m_inactiveWatchBtn, m_watchBtnNormalTextContainer, m_watchBtnCdTextContainer;
    Ref<Text_Time> m_countdownText;

    // A full refresh comes down to the watch button, the one part here that has several looks.
    void RefreshUI() { RefreshWatchBtn(); }
    void RefreshWatchBtn();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnWatchBtn();
    void OnPlayBtn();
    void OnAdvertReady();
    COMPONENT(MysteriousPalacePickAlert, BaseAlert);
};

// The help and the picks got: pages that pop in one after another, then a caption to tap on.
class MysteriousPalacePagesAlert : public BaseAlert {
public:
    Ref<Node> normalRoot, laytouGroup, closeBtn, mask, blackBg;
    Ref<Animator> tapToContinue;
    std::vector<Ref<Node>> aniObjs;
    // A static of the base class: the help window and the picks-got window share this one list,
    // and what one of them adds the other sees.
    static inline std::vector<std::string> ReferredSpritesList;

    static void PreLoad() {}
    void OnCloseBtn() override;
    void OnEscape() override;

protected:
    void OnStart() override;
    // Whether a banner raises the pages on the tallest screens too.
    virtual bool RaisesForBannerWhenTall() const { return true; }

private:
    void Layout();
    COMPONENT(MysteriousPalacePagesAlert, BaseAlert);
};

class MysteriousPalaceHelpAlert final : public MysteriousPalacePagesAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/MysteriousPalace/MysteriousPalaceHelpAlert";

    COMPONENT(MysteriousPalaceHelpAlert, MysteriousPalacePagesAlert);
};

class MysteriousPalaceGetPickAlert final : public MysteriousPalacePagesAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/MysteriousPalace/MysteriousPalaceGetPickAlert";

protected:
    // The base answers true, which the help window keeps; here a banner leaves the pages where
    // they are on the tallest screens.
    bool RaisesForBannerWhenTall() const override { return false; }
    COMPONENT(MysteriousPalaceGetPickAlert, MysteriousPalacePagesAlert);
};

class MysteriousPalaceQuitAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/MysteriousPalace/MysteriousPalaceQuitAlert";
    Ref<ButtonEx> m_closeBtn, m_cancelBtn, m_quitBtn;
    Ref<TextLabelEx> m_pickCountText;

    void RefreshUI();

protected:
    void OnStart() override;

private:
    void OnQuitBtn();
    COMPONENT(MysteriousPalaceQuitAlert, BaseAlert);
};

// The picture of the home button: the current stage's palace.
class MysteriousPalaceEnterNode final : public Component {
public:
    Ref<Image> m_iconImg;
    Ref<Skeleton> m_iconSpine;

    void Refresh();

private:
    COMPONENT(MysteriousPalaceEnterNode, Component);
};
