// A lamp maker that lies along a row or a column: the machine on the end cell, and a row of lamps from the start cell
// into it. Each hit pulls the row one cell in, gives the far cell back to the board and throws a real lamp onto the
// board, to the cells that the level marks for lamps or else to a plain gem. After its last hit it bursts.
#pragma once

#include "engine/render/Sprite.h"
#include "game/core/ElementU.h"
#include "game/level/board/LevelPendingActions.h"
#include "game/level/elements/large/line/RetractingLine.h"

class Animator;
class Lamp;
class Skeleton;
class SpriteRenderer;

class LampGenerator final : public RetractingLine, public IEarnElement {
public:
    struct MovingLamp {
        Ref<Lamp> sprite;
        int targetTileIndex = -1;
        int moveOrderDelta = 0; // the sorting order it carries while it rides in the row
    };

    static constexpr float kSpeed = 2, kRelease = 0.5f;
    static constexpr float kLampScale = 0.83f; // of a lamp riding in the row
    static constexpr int kFlightOrder = 21000;
    static constexpr float kLockProtect = 5;
    static inline const Vec3 LampFlyShadowMaxOffset{0.1f, -0.5f, 0};

    Ref<Node> _root;
    Ref<Skeleton> _headSpine;
    Ref<Node> _lampMid;
    Ref<Node> _lampTop;
    Ref<Node> _lampMidParent;
    Ref<Node> _lampsPos;
    Ref<Animator> _bodyAnimator;
    Ref<Node> _lampNodeFxPos;
    Ref<SpriteRenderer> _lampTopRenderer, _lampMidRenderer;
    std::vector<Sprite> _lampTopSprites, _lampMidSprites; // for rows, then for columns
    std::vector<Ref<Node>> _backGoArray;                  // under a row, a line going up, a line going down

    LevelCollectType earnElementCollectType() const override { return LevelCollectType::Lamp; }
    void Init(const LargeConfig& config) override;
    using LargeSprite::Init;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void PlayBeAttackedSound() override;
    void OnClick() override;
    void AddOrder(int order) override;
    void RemapFrame(GridIndexMap& shift) override;
    // A saved maker: the row where those hits left it, its lamp pieces gone, nothing moving and no cell given back.
    void SetHp(int value) override;

    int StartElementIndex() const { return startKey; }
    int HiddenLampCount() const { return _hiddenLampCount; }
    const std::vector<MovingLamp>& MovingLamps() const { return _movingLamps; }
    const std::vector<Ref<Node>>& LampPieces() const { return _lamps; }
    // Where a lamp of this hit would go now; -1 when nowhere.
    int PickLampTargetIndex(bool isLastHit) const;

protected:
    void OnDisable() override;
    void OnUpdate() override;
    void OnPreLoad(int count) override;
    void InitView() override;

    float Speed() const override { return kSpeed; }
    float ReleaseFraction() const override { return kRelease; }
    const char* EarlyEndMessage() const override {
        return "台灯生成器存在受击次数还不够的情况下就回收的情况！showHp:{0} index:{1}";
    }
    OrderedMap<int, Ref<LargeSprite>>& Listed() const override;
    void PlayAttack() override;
    void PlayStop() override;
    void StartEndSequence() override { Destroyed_1(); }
    void PlayDestroySound() override {}
    void Destroyed_1() override;
    void MoveBody(float y) override;

private:
    void InitData(const LargeConfig& config);
    void InitHeadSpine();
    void InitLamps();
    void PlayShake();
    void SpawnMovingLamp(bool isLastHit);
    void FlyLampToBoard(MovingLamp moving);
    void HideNextLampPiece();
    void FlyOldestLamp();
    void PlayMotionParticle();
    void HoldCalmForTheMove();
    void DropPendingHits();
    void StopHitLoopSound();
    bool IsStillOnCell(int cell) const;

    std::vector<Ref<Node>> _lamps; // the middle pieces, the first next to the head
    std::string _headClickAnim, _headShakeAnim;
    int _pendingLampHits = 0;
    LevelPendingActions::Registration _lampWait;
    bool _playedLampNodeFx = false;
    int _hiddenLampCount = 0;
    std::vector<MovingLamp> _movingLamps; // oldest first
    int _hitLoopSoundId = 0;

    COMPONENT(LampGenerator, RetractingLine);
};

// The cells that lamps are on their way to, which nothing else may take meanwhile.
namespace LampGeneratorU {
void LockTargetTile(int cell);
void UnLockTargetTile(int cell);
bool IsTargetTileLock(int cell);

// ---- In the level editor ----
// Dragged from the start cell to the end cell along a row or a column; refused with a notice otherwise.
void Add_Edit(int startIndex, int endIndex);
// The generator over the cell, and the cell's mark.
void Remove_Edit(int elementIndex);
// Every generator over the rectangle, and every mark in it.
void Remove_Edit(int startIndex, int endIndex);
// Marks a cell where lamps land, or not; never a generator's cell or a hole.
void PaintTargetArea_Edit(int tileIndex, TargetAreaType areaType);
void PaintTargetArea_Edit(int startIndex, int endIndex, TargetAreaType areaType);
bool IsGeneratorTile(int tileIndex);
void UpdateSprite_Edit();
// Draws the marks of the level's target cells again, as they were shown or hidden.
void UpdateTargetArea_Edit();
// Shows the marks while the lamp generator's row is shown.
void SetTargetAreaEnable_Edit(bool enable);
}
