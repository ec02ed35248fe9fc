// A capsule machine of balls: small (two rows by one column, 4 balls) or large (three rows by two, 8 balls). Its door
// opens and shuts once a move, and only while it stands open does a hit take a ball out, which flies to the goal. The
// last ball breaks the machine. Every machine's door waits for the others' hits to have played out.
#pragma once

#include "engine/core/Time.h"
#include "engine/scene/Routine.h"
#include "game/level/board/ElementInterfaces.h"
#include "game/level/elements/large/LargeSprite.h"

class Skeleton;
struct GachaConfig;
class TrackEntry;

class Gacha final : public LargeSprite, public IStepChangeElement {
public:
    static constexpr std::string_view VoIdLarge = "Gacha8", VoIdSmall = "GachaSmall4";
    static constexpr int HpLarge = 8, HpSmall = 4;
    static constexpr float DoorCloseDelayAfterHit = 70 / 60.0f;
    static constexpr int WaitTeslaToggleTimeoutFrames = 600;
    static constexpr float CollectFlyBaseDelay = 11 / 60.0f, CollectFlyInterval = 2 / 60.0f;
    static constexpr int FlySortingOffsetMax = 20;

    static int GetBallHpBySize(bool isLarge);
    static float GetNextFlyDelay();
    static int GetNextFlySortingOffset();
    // Between levels.
    static void ResetShared();

    void Init(const LargeConfig& config) override { Init(config, true); }
    void Init(const LargeConfig& config, bool applyHpFromExcel);
    void SetHp(int showHp) override;
    void SetOpening(bool opening);
    void RefreshSizeDisplay(bool isLarge);
    void RestoreCacheState(const CacheData::ElementRecord& record) override;
    void SaveCacheState(CacheData::ElementRecord& record) const override;

    bool IsCanBeAttack() const override;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    bool IsCanbePreAttackState(bool isSide) const override;
    bool IsCanbeAttackState() const override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void SideAttacked(int atkedElementIndex, int matchColorType) override;
    void Destroyed() override;
    void Collected() override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;
    bool IgnoreAddWidget(PropellerAim aim) const override;
    void Breaked(int atkedElementIndex) override;

    void RefreshWhenStep(bool) override {}
    void RefreshAfterStep(bool isLeftEndStep, bool isUnderDropableSky) override;

    bool IsOpening() const { return isOpening; }
    bool IsPlayingDoorAnim() const { return _isPlayingDoorAnim; }
    const GachaConfig* Config() const { return config; }

protected:
    void OnDisable() override;
    void OnPreLoad(int count) override;
    void PreLoadCollect(int count) override;

private:
    bool GateOpen() const;
    int BallCount() const;
    Ref<Skeleton> Balls() const;
    Ref<Skeleton> Door() const;
    Ref<Skeleton> Frame() const;
    void PlayOn(Ref<Skeleton> skeleton, const std::string& clip);
    void PlayTapAnims();
    void ApplyAfterStepToggle(bool attacked, bool isLeftEndStep, bool isUnderDropableSky);
    void ScheduleDoorAnim();
    void PlayDoorAnim();
    void DropDoorListener();
    void StopTeslaWait();
    Routine WaitTeslaToggle(bool isLeftEndStep, bool isUnderDropableSky);

    const GachaConfig* config = nullptr;
    bool isOpening = false;
    int _lastToggleStep = -1;
    bool _isPlayingDoorAnim = false;
    bool _isBreaking = false;
    bool _isAttackedThisFrame = false;
    bool _deferredAttackedThisStep = false;
    RoutineHandle _waitTeslaToggleRoutine;
    std::shared_ptr<TrackEntry> _doorAnimTrackEntry;
    int doorAnimUses = 0;

    Ref<Node> _largeGo, _smallGo, _largeCollectPos, _smallCollectPos, _doorDelayHolder;
    Ref<Skeleton> _largeBallSkeleton, _largeDoorSkeleton, _largeFrameSkeleton;
    Ref<Skeleton> _smallBallSkeleton, _smallDoorSkeleton, _smallFrameSkeleton;
    Ref<Node> _largeBallGenFx, _smallBallGenFx;

    static inline Time::Moment _sharedDoorAnimReadyTime = 0;
    static inline Time::Moment _nextFlyStartTime = 0;
    static inline int _flySortingOffset = FlySortingOffsetMax;

    COMPONENT(Gacha, LargeSprite);
};

// ---- In the level editor ----
namespace GachaU {
// A new one with its top-left cell there; on one already there, only whether its door starts open changes.
void Add(int elementIndex, bool isLarge, bool isOpening);
// The one whose footprint holds the cell.
void Remove(int elementIndex);
void UpdateSprite_Edit();
} // namespace GachaU
