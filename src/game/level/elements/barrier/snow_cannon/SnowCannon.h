// A snow cannon that never breaks. When its hits run out it fires up to three snowballs at cells of the board, and
// glass grows where each lands. Once the glass that the goal needs is on the board, collected or on its way, every
// cannon closes for good.
#pragma once

#include "game/level/board/LevelPendingActions.h"
#include "game/level/elements/barrier/BarrierSprite.h"

#include <vector>

class Skeleton;

class SnowCannon final : public BarrierSprite, public ICantBrokenCreatElement {
public:
    Ref<Node> _root; // the body, mirrored when it faces right
    Ref<Skeleton> _skeletonAnim;
    std::vector<Ref<Node>> _particles; // the snow that shows how hard it has been hit: at 0 or 1, and at 2
    Ref<Node> _snowballStartPos;       // the muzzle

    static constexpr int FullHp = 3;

    // 0 faces left, as drawn; 1 faces right.
    int Direction() const { return direction; }
    void SetDirection(int value);
    // The direction that the level gives a cannon's cell.
    static int DirectionOf(DirectionType stored);

    void ReduceHp() override;
    void PlayBeAttackedSound() override;
    void Init(int tileIndex) override;
    // Faces the way the edited level says.
    void Init_Edit(int tileIndex, Ref<Node> elementObj) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;
    void SetHp(int savedShowHp) override;
    void SetIsEnough(bool playAnim) override;
    void SaveCacheState(CacheData::ElementRecord& record) const override;
    void RestoreCacheState(const CacheData::ElementRecord& record) override;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    void ApplyDirectionVisual();
    void SetState();
    void SetParticles();
    void HideParticles();
    void PlayBeAttackedAnim();
    void LaunchSnowballs(const std::vector<int>& targetList);
    void ResetHpAfterLaunch();
    void Land(int cell);

    int direction = 0;
    int _ballsInFlight = 0;
    bool _isBombarding = false;                  // until "Bombard" ends, which gives the cannon its hits back
    LevelPendingActions::Registration _inFlight; // the board is not calm while its balls fly

    COMPONENT(SnowCannon, BarrierSprite);
};

namespace SnowCannonU {
// ---- In the level editor; a direction is 0 for left and 1 for right ----
void AddOrSetDirection_Edit(int tileIndex, int direction);
void Remove_Edit(int tileIndex);
void SyncRemoveConfigWhenReplaced_Edit(int tileIndex, BarrierElementType previousBarrierType,
                                       BarrierElementType newBarrierType);
// Draws the marks of the level's target cells again, as they were shown or hidden.
void UpdateTargetArea_Edit();
// Shows the marks while the snow cannon's row is shown.
void SetTargetAreaEnable_Edit(bool enable);

// Chooses, reserves and counts the cells of one volley: none when there is no glass left to lay or no cell to take it.
std::vector<int> GetTargetList();
bool IsValidSnowballTargetTile(int tileIndex);
// The cells of `source` that `filter` holds, in the order of `source`.
void FillIntersect(const std::vector<int>& source, const std::vector<int>& filter, std::vector<int>& result);
void RemoveItemsInList(std::vector<int>& list, const std::vector<int>& removeList);
// The candidates in the order that a volley takes them.
void AppendTargetIndexList(std::vector<int>& targetIndexList, const std::vector<int>& firstAreaIntersectList,
                           const std::vector<int>& secondAreaIntersectList, const std::vector<int>& normalIndexList,
                           const std::vector<int>& lowPriorityIndexList, const std::vector<int>& endAreaList);

void LockTargetAreaTile(const std::vector<int>& cells);
void UnLockTargetTile(int tileIndex);
bool IsTargetTileLock(int tileIndex);

// Glass still to lay for the goal: -1 without a running level or a glass goal.
int NeedCollectCount();
bool IsEnoughToCollect(int withCount);
// Glass on the board, collected, and promised by volleys in flight.
int GetAccountedGlassCount();
int GetGlassOnBoardCount();
int PendingGlassCount();
void SetAllSnowCannonEnough(bool playAnim);

void CreateGlassOnLanding(int tileIndex, Ref<Node> parent);
void OnSnowCannonGlassPlacedOnGrid(const std::vector<int>& tileIndexList, int placedCount);
// A target that will lay no glass: its promise and its reservation go.
void CancelTarget(int tileIndex);
void CancelPendingGlass(int cancelCount);
void PreloadGlassGenRes(int snowCannonCount);
void ResetState();

} // namespace SnowCannonU
