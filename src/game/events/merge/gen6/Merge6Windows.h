// The order board's small windows.
#pragma once

#include "engine/render/Sprite.h"
#include "game/config/RewardConfig.h"
#include "game/resources/ResQueue.h"
#include "game/ui/lists/RingCell.h"
#include "game/ui/windows/BaseAlert.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class GridLayout;
class LineLayout;
class ObjectPool;
class OneRewardTip;
class RingList;
struct RewardConfig;
class Image;
class Node;
class TextLabelEx;

// A stage brought a new generator: its picture and the first foods it makes. Closing it, by its button or the back
// key, hands the stage display's presentations on, once.
class Merge6GeneratorUnlockAlert final : public BaseAlert {
public:
    // --- Linked in the template. ---
    Ref<Image> _generatorIconImg;
    std::vector<Ref<Image>> FoodIconImgs; // as many as the template shows, in chain order
    Ref<Node> _closeBtn;

    // Opens it for a generator with a food chain; without one, the presentation ends at once and nothing opens.
    static void Open(int generatorId, Callback<> closeCallback);
    // Pictures the generator and its foods; missing rows, ids of 0 or less and images past the list keep the
    // template's pictures.
    void Init(int generatorId, const std::vector<int>& foodIds, Callback<> closeCallback);
    void OnCloseBtn() override;

private:
    Callback<> _closeCallback;

    COMPONENT(Merge6GeneratorUnlockAlert, BaseAlert);
};

// One step of a food's chain: its picture, the arrow on to the next step, and the frame of the food asked about.
class Merge6MergePathItem final : public Component {
public:
    // --- Linked in the template. ---
    Ref<Image> _foodIconImg;
    Ref<Node> _arrowGo;
    Ref<Node> _focusGo;

    void Init(int foodId, bool arrow, bool focus);

private:
    COMPONENT(Merge6MergePathItem, Component);
};

// Where a food an order asks for comes from: its whole chain, the food framed, and the generator that makes it.
// Closing it lights that generator on the board until the next touch.
class Merge6MergePathAlert final : public BaseAlert {
public:
    // --- Linked in the template. ---
    Ref<TextLabelEx> _chainIndexTitleText;
    Ref<GridLayout> _layoutGroup;
    Ref<Merge6MergePathItem> _pathCellPrefab;
    Ref<Image> _generatorIconImg;

    static void Open(int focusItemId);
    void Init(int focusItemId);
    int GeneratorId() const { return _generatorId; }
    const std::vector<Ref<Merge6MergePathItem>>& Steps() const { return steps; }

protected:
    void OnDisable() override;

private:
    int _generatorId = 0;
    std::vector<Ref<Merge6MergePathItem>> steps;

    COMPONENT(Merge6MergePathAlert, BaseAlert);
};

// A stage's gift box in the stage window: closed by its GiftBoxIdx, open once the stage is complete, glowing for the
// stage being filled (a particle glow on a strong device, a picture fading in on a weak one).
class Merge6StageIcon final : public Component {
public:
    // --- Linked in the template. ---
    Ref<TextLabelEx> _stageText;
    Ref<Image> _giftBoxImg;
    Ref<Node> _stageBackLightBind;
    Ref<Image> _backLightImg;
    std::vector<Sprite> _giftBoxSprites;
    Sprite _stageOpenSprite;
    // Where the box and its number stand, by GiftBoxIdx, and for an open box.
    std::vector<Vec2> _stagePos, _stageTextPos;
    Vec2 _stageOpenPos{0, 0}, _stageTextOpenPos{0, -56};

    void Init(int stage, bool isCompleted);

private:
    COMPONENT(Merge6StageIcon, Component);
};

// One stage's row of the recycling list: its box, its rewards, its check once complete and the connector to the
// stage below. Row i shows stage max - i - 1 while the last stage stands in its own block, else max - i. The box is
// lent by the window's pool for as long as the row is filled, and kept over the row's anchor frame by frame.
class Merge6StageRewardItem final : public RingCell {
public:
    // --- Linked in the template. ---
    Ref<Node> _stageIconPos;
    Ref<Node> _progressBgGo;
    Ref<Node> _progressBarGo;
    Ref<Node> _checkGo;
    std::vector<Ref<Node>> _rewardBgArray; // open, then completed
    Ref<OneRewardTip> _oneRewardTips;
    Ref<Node> _rewardRoot;
    Ref<LineLayout> _layoutGroup;
    Ref<Node> _extraProgressBgGo, _extraProgressBarGo; // the top row's connector up to the last stage's block

    // The box lent to the row while it is filled; missing once it is recycled.
    Ref<Merge6StageIcon> _stageIcon;

    void SetRewardConfigSetCacheDic(std::shared_ptr<std::map<int, RewardConfigSet>> cache) {
        _stageRewardConfigSetCacheDic = std::move(cache);
    }
    void SetStageIconPool(Ref<ObjectPool> pool) { _stageIconPool = std::move(pool); }
    void SetStageIconRootAction(Callback<> action) { _setStageIconRootAction = std::move(action); }
    void UpdateIndex(int index) override;
    void OnRecycle() override;
    void Refresh(int stage, const RewardConfigSet* configSet);
    void RefreshStageIconPos();
    // Hides the row and its box.
    void Hide();
    Ref<Merge6StageIcon> StageIcon() const { return _stageIcon; }
    int Stage() const { return _stage; }

private:
    void OnLateUpdate() override;
    void ReturnStageIcon();

    int _stage = 0;
    std::shared_ptr<std::map<int, RewardConfigSet>> _stageRewardConfigSetCacheDic;
    Ref<ObjectPool> _stageIconPool;
    Callback<> _setStageIconRootAction;

    COMPONENT(Merge6StageRewardItem, RingCell);
};

// The last stage's larger block, heading the list while that stage is still to win.
class Merge6LastStageRewardItem final : public Component {
public:
    // --- Linked in the template. ---
    Ref<Merge6StageIcon> _stageIcon;
    Ref<OneRewardTip> _oneRewardTips;
    Ref<Node> _rewardRoot;

    void Init(int stage, const RewardConfigSet& configSet);
    Ref<Merge6StageIcon> StageIcon() const { return _stageIcon; }

private:
    int _stage = 0;
    RewardConfigSet _rewardConfigSet;

    COMPONENT(Merge6LastStageRewardItem, Component);
};

// The stages and what each grants: the last stage's block on top while it is still to win, then every other
// stage from the highest down in a recycling list, opened at the stage being filled.
class Merge6StageAlert final : public BaseAlert {
public:
    // --- Linked in the template. ---
    Ref<Node> _lastStageBlock;
    Ref<Merge6LastStageRewardItem> _lastStageRewardItem;
    Ref<RingList> _ringList;
    Ref<ObjectPool> _stageIconPool;
    Ref<Node> _stageIconRoot;

    // Loads every stage's reward icons, the album's pack line and the box glow into `queue` (uncounted without
    // one); the window releases them when it goes.
    static void Preload(const ResQueuePtr& queue);
    // The paths the last preload holds.
    static const std::vector<std::string>& PreloadedPaths() { return _unloadResPaths; }
    static void Open();
    void Init();
    // The rows in view, from the top.
    std::vector<Ref<Merge6StageRewardItem>> Rows() const;

private:
    void OnDestroy() override;

    static inline std::vector<std::string> _unloadResPaths;
    // Parsed rewards by stage, shared by every row.
    std::shared_ptr<std::map<int, RewardConfigSet>> _stageRewardConfigSetCacheDic =
        std::make_shared<std::map<int, RewardConfigSet>>();

    COMPONENT(Merge6StageAlert, BaseAlert);
};

// A set's reward lines under `root`, copies of `line` reused: each at least 144 wide and 175 wished for, a card pack
// among three rewards 500 with the row padded 10 on the right; coins show as a heap.
void ShowMerge6StageRewards(const RewardConfigSet& set, const Ref<OneRewardTip>& line, const Ref<Node>& root,
                            const Ref<LineLayout>& layout);
