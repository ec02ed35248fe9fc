// A toy train on a track of straight legs. Every hit moves the whole train one cell on towards the end port: first the
// locomotive goes in, then one car per hit, each counting for the goal. Cars that wait in the start port come out one
// by one; once it is empty, every step frees the cell behind the tail, and the board fills it at once.
#pragma once

#include "engine/tween/Tween.h"
#include "game/core/DirectionType.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/large/tesla/TeslaTargetShakeU.h"

class Label;
class ObjectPool;
class SpriteMask;
class SpriteRenderer;
struct TrainConfig;

namespace TrainU {
// The pieces of a track cell, by the direction in and out of it; empty where the table has none.
std::string GetLineBoneName(DirectionType fromDir, DirectionType toDir);
std::string GetDirBoneName(DirectionType from, DirectionType to);
std::string GetBodyBoneName(DirectionType fromDir, DirectionType toDir);
std::string GetDir4BoneName(DirectionType dir);
std::string GetOpDir4BoneName(DirectionType dir);
// +1 for a turn to the left, -1 to the right, 0 for none.
int GetRotateDir(DirectionType dir1, DirectionType dir2);
// Which way a car on that cell leans when it bounces, in world axes.
Vec3 GetBodyNormalDir(DirectionType fromDir, DirectionType toDir);
// The clip of a tap on the head, by the direction it faces, and on a car, by the piece it shows.
std::string GetHeadClickAnimName(DirectionType dir);
std::string GetBodyClickAnimName(std::string_view boneName);
} // namespace TrainU

class Train final : public LargeSprite, public IFreeGridElement, public ITeslaHitShake {
public:
    static constexpr float startMoveWait = 0.12f;
    static constexpr float moveGridT = 0.13333334f;

    void Init(const LargeConfig& config) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Breaked(int atkedElementIndex) override;
    void OnClick() override;
    void PlayClick(int gridIndex);
    void Collected() override;
    void SetHp(int showHp) override;
    // A resumed train stands only on the cells it had not yet left; the others keep their saved pieces.
    bool RegistersOwnCellsOnResume() const override { return true; }
    void SetAreaElementSprite() override;
    bool IsGridWillFree(int elementIndex) override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void Destroyed() override {}
    void AddOrder(int order) override;
    void SetLockCount(int value) override;
    bool IsFrameReady() const override;
    float RemoveDeleyDropTime() const override { return 0; }
    int DifficultyScore() const override;
    // A Tesla's spark shakes the part of the train on the cell it reached: the head, a car or the start port.
    Ref<Node> GetTeslaHitShakeTransform(int gridIndex) override;
    void StopTeslaHitShake(int gridIndex) override;
    void ClearTeslaSpreadShakes();

    bool IsStepsMoving() const { return isStepsMoving; }
    int WaitMoveSteps() const { return waitMoveSteps; }
    int HiddenCars() const { return curHideCount; }
    int CarCount() const { return int(bodyList.size()); }
    bool HeadGone() const { return firstBreak; }
    Ref<Node> Head() const { return train_head; }
    Ref<Node> Car(int index) const { return bodyList.at(index); }
    Ref<Node> StartPort() const { return port_start; }
    // The track position of a cell, -1 off the track.
    int PositionOf(int cell) const;

protected:
    void OnUpdate() override;
    void OnPreLoad(int count) override;
    void OnDestroy() override;
    void GetRender(Ref<Node> part) override;

private:
    void ShowHpChanged(int value);
    Vec3 GetPos(int cell) const;
    Vec3 TilePos(int cell) const;
    Vec3 TilePosBeforeStart() const;
    Vec3 TilePosBeyond(int cell, DirectionType dir) const;
    std::pair<DirectionType, DirectionType> PairAt(int p) const;
    DirectionType ExitAfter(int q) const;
    int TailPosition() const;
    // Each car on the track from the front, with its index in bodyList and its track position.
    void ForEachCarOnTrack(const std::function<void(int, int)>& visit) const;
    void RefreshHideCountShow();
    void NextStep();
    void OneStepEnd();
    void CheckUnLock();
    void EndResetBody();
    void AllStepEnd();
    void Motion(float t);
    Ref<Node> TakeCar();
    void SpareCar(Ref<Node> car);
    void ShowPiece(Ref<Node> car, const std::string& piece);
    void SetBodyMaskShow(Ref<Node> car, DirectionType from, DirectionType to, DirectionType nextTo, float f);
    void PlayEndBounds();
    void BreakStartPort();
    void BreakEndPort();
    void PlayClickEffect(int key, std::string_view poolName, Ref<Node> owner, const std::string& child,
                         const std::string& anim, int order, bool isCar);
    // Ends a click effect at once, as its own end would.
    void EndClick(int key);
    void AddRender(Ref<Drawable> render);
    void RemoveRender(Ref<Drawable> render);
    void AddRender(Ref<Node> bodyI);
    Ref<Node> ResolveSpreadShakeTransform(int gridIndex) const;
    Ref<Node> GetActiveHeadDirTransform() const;
    bool IsHeadDirShakeTransform(Ref<Node> shakeTransform) const;
    void ClearHeadDirShakes();

    int layer = 0;
    bool firstBreak = false;
    int curHideCount = 0;
    int waitMoveSteps = 0;
    bool isStepsMoving = false;
    int moveHolding = 0;
    float movingT = 0;
    float willmoveT = 0;
    bool stepHeadWasGone = false; // firstBreak at the start of the running step

    Ref<Node> port_start, port_end, rail_line, rail_dir, train, train_head, train_body;
    std::vector<Ref<SpriteRenderer>> port_start_forwards;

    std::vector<DirectionType> fromDir, toDir;
    std::vector<Ref<Node>> lineList, dirList;
    std::vector<Ref<Node>> bodyList; // the tail first
    Ref<Node> catchBody;
    Ref<Node> collectP;
    int headLayerOrder = 0;
    struct ClickEffect {
        Ref<Node> effect;
        Ref<ObjectPool> pool;
        Ref<Node> owner; // the head or the car
        std::string child;
        bool isCar = false; // its piece is shrunk rather than switched off
        std::vector<Ref<Drawable>> renders;
    };
    std::map<int, ClickEffect> indexClickingDic; // by the head's track position, or the car's index

    Tween portClickSequence;
    std::vector<Ref<SpriteMask>> moreMask;
    std::vector<Ref<Drawable>> moreRender;

    COMPONENT(Train, LargeSprite);
};

// ---- In the level editor ----
namespace TrainU {
// Every train of the edited level drawn again on its start cell.
void UpdateSprite_Edit();
// A drag along a row or a column: a new track from its first cell, or the next leg of the track that ends there.
void Add_Edit(int startIndex, int endIndex);
// The whole track that runs through this cell.
void Remove_Edit(int elementIndex);
} // namespace TrainU
