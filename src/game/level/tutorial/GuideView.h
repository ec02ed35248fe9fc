// The overlay of one tutorial step: it darkens the screen, leaves the target cells or control bright and touchable,
// points at them with a hand or an arrow, says what to do, and reports the step's end to GuideMgr.
#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Routine.h"
#include "game/config/StoryTables.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/TutorialTip.h"

#include <optional>
#include <vector>

class ButtonEx;
class Canvas;
class CanvasGroup;
class Image;
class Skeleton;
class TextLabelEx;
enum class PopupEntryType;

// What a step points at, the rows' TargetType.
enum class GuideTargetType {
    None = 0,
    CommonShow = 1,
    Button = 2,
    Tile = 3,
    Tile_Area = 4,
    OnlyShow = 5,
    NewUserBTestBtn = 6
};

// The holes that board steps cut: which cells each area covers, which of its corners are rounded, and the small
// pieces that round the inner corners where two areas meet.
namespace GuideCutouts {

// The corners of a square, as the cut-out material names them.
inline constexpr int kTopLeft = 2, kTopRight = 4, kBottomRight = 8, kBottomLeft = 16;
// Areas are measured in 58ths of a cell, and their offsets in 58ths of half a cell.
inline constexpr int kUnit = 58;

struct Area {
    int row = 0, col = 0;
    int widthCells = 1, heightCells = 1; // in cells, rounded toward zero
    int offsetX = 0, offsetY = 0;        // in half cells
    std::vector<std::pair<int, int>> cells;
    int corners = 0;
};
struct Join {
    std::pair<int, int> cell;
    int corners = 0;
};
struct Plan {
    std::vector<Area> areas;
    std::vector<Join> joins; // in the order the cells were first met
};

// From a step's Target: "r_c,r_c" for single cells, or "r_c_w_h_ox_oy,..." for areas.
Plan Make(std::string_view target, bool areas);

}

class GuideView final : public BaseAlert, public ShowsTutorialTip {
public:
    static inline Ref<GuideView> usingGuide;
    static constexpr std::string_view ShellPath = "Assets/Res/Prefabs/UI/CommonUI/Guide/GuideView";
    // A target that has not appeared by then will not: the tutorial ends, so that the screen is not held for good.
    static constexpr float kTargetTimeout = 10;

    static bool IsGuidePopupEntry(PopupEntryType entryType);

    void SetData(std::optional<GuideVo> guideVo);
    void GuideStepComplete(const GuideVo& guideVo);
    void PassGuide();
    void SkipGuide();
    void OnBtnClick();
    void OnTileGuideOver();
    void OnCloseBtn() override;

    bool showReady = false;
    const std::optional<GuideVo>& CurrentStep() const { return currStepGuideVo; }
    Ref<Node> Target() const { return target; }
    // What the step teaches, in the world: the cells that it names on the board, or its target control. Nothing
    // while it teaches nothing in particular.
    std::optional<Rect> TaughtRect() const;
    // The cells a board step teaches, in the world; nothing for a step that is not on the board.
    std::vector<Rect> TaughtCells(const GuideVo& row) const;
    // The step that many steps after (1) or before (-1) the one on show in its tutorial, if there is one.
    const GuideVo* StepBeside(int by) const;
    // Whether the tip bubble shows over what the step teaches (in a lesson on one special, over any special), or runs
    // past the top or the foot of the screen.
    bool TipCoversTarget() const;
    bool TipOffScreen() const;
    // Whether the pointing hand lies over a word or a count of the control it points at, which must stay readable.
    bool HandCoversTargetWords() const;
    // In a lesson on one special, where the board's other specials stand.
    std::vector<Rect> OtherSpecialRects() const;
    // In a lesson played on the board, every cell that holds a piece, grown by the board's rim, in the world.
    std::vector<Rect> BoardCellRects() const;
    std::optional<TutorialTip> TipOnShow() const override;

    // Set in the template.
    Ref<Image> guideBlackBg;
    Ref<Node> tipBg;
    Ref<TextLabelEx> tipContent;
    Ref<TextLabelEx> skipTxt;
    Ref<ButtonEx> skipBtn;
    Ref<Node> hand;
    Ref<Skeleton> handleSkeletonGraphic;
    Ref<ButtonEx> bgButton;
    std::vector<Ref<Node>> arrow;
    std::vector<Ref<Image>> grid;
    std::vector<Ref<Image>> corner;
    Material maskMaterial;
    Ref<Node> gridRoot, cornerRoot;

protected:
    float openBlackMaskAlphaValue() const override { return 0; }
    bool useAutoOpenGuide() const override { return false; }
    void OnUnloadAlertRes() override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Routine ShowGuide();
    Routine WaitForTarget(std::string path);
    Routine EndAfterDelay();
    Routine ShowNone();
    Routine ShowButton(bool byPath);
    Routine ShowTiles();
    Routine ShowCommon(bool clickable);
    Ref<Node> FindTarget() const;
    static Ref<Node> FindTargetOf(const GuideVo& row);
    Ref<Node> FindHomeButton() const;
    void ShowBlackBg();
    void ShowSkipBtn();
    void ShowTip(bool hideArrow);
    void KeepSkipClear();
    void KeepTipClear();
    void PopTip(float scale);
    void KeepHandClear(bool mayTurn);
    std::vector<Rect> TargetWordRects() const;
    std::optional<Rect> HandRect() const;
    std::optional<float> BoardBottom() const;
    void ShowAvatar();
    void LiftTarget(bool withClicks);
    void TidyTarget();
    void DropAvatar();
    void ListenToBackground(bool ends);
    void PlaceTargetCutout(bool fit);
    void PlaceBoardCutouts();
    void FadeCutouts(bool board);
    void AddGuideTiles();
    Ref<Image> CutoutImage(std::vector<Ref<Image>>& images, Ref<Node> root, size_t index);
    Material NewMaterial(float width, float height, int corners);
    Vec2 CellInWindow(int row, int col) const;
    float TileInWindow() const;
    bool TimedOut(float& waited) const;
    bool IsLevelStep() const;

    std::optional<GuideVo> currStepGuideVo;
    Ref<Node> target;
    bool blackShow = false;
    Ref<ButtonEx> clickBtn;
    Ref<Node> clickBtnParent;
    Ref<Canvas> canvas;
    Vec2 skipHome;
    bool addCanvas = false;
    // The group that keeps a target lifted without clicks from taking touches, and what it let through before.
    Ref<CanvasGroup> passGroup;
    bool addGroup = false;
    bool groupBlocked = true;
    Ref<Node> avatarHead;
    std::vector<Material> materials;
    std::vector<Ref<Image>> usedCutouts;
    bool targetMissing = false;
    bool unlocked = false;

    COMPONENT(GuideView, BaseAlert);
};
