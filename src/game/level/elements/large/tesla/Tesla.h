// A Tesla coil of three rows by two columns. It stands shut until enough batteries have flown into its charge bar, and
// takes no hit meanwhile. Open, each hit lowers its charge rings; the last one discharges it: bolts run over the
// board from target to target, wave by wave, every target is hit at once after the last wave, and the coil breaks.
// The board stays busy from that hit until the coil has broken.
#pragma once

#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/level/board/LevelPendingActions.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/large/tesla/TeslaSpreadU.h"

class Label;
class Skeleton;
class SpriteRenderer;
class TrackEntry;
struct TeslaConfig;

class Tesla final : public LargeSprite {
public:
    static constexpr float kProgressAnimSeconds = 0.15f;
    static constexpr float kReleaseDelay = 1 / 15.0f;
    static constexpr int kBurstFrames = 14, kSettleFrames = 40;
    static constexpr std::string_view kProgressAnimId = "ProgressAnim";

    void Init(const LargeConfig& config) override;
    using LargeSprite::Init;
    void SetHp(int showHp) override;
    // A resumed coil: how many batteries it still lacks. One saved mid-discharge goes off again once the board is
    // ready.
    void SetNeedCollectCount(int count);
    void RestoreCacheState(const CacheData::ElementRecord& record) override;
    void SaveCacheState(CacheData::ElementRecord& record) const override;

    // ---- Batteries ----
    void AddCollectFlying() { ++_collectingCount; }
    void RemoveCollectFlying() { _collectingCount = std::max(0, _collectingCount - 1); }
    void OnBatteryCollected();
    // Where the bar's tip stands now, in the world: a battery's spark flies there.
    Vec3 GetCurProgressPos() const;
    float GetCurProgress() const;
    int NeedCollectCount() const { return needCollectCount; }
    int CollectingCount() const { return _collectingCount; }
    bool IsActivated() const { return needCollectCount < 1; }
    bool IsWillCollectOver() const { return needCollectCount >= 1 && _collectingCount >= needCollectCount; }
    const TeslaConfig* Config() const { return config; }

    // ---- Hits ----
    bool IsCanBeAttack() const override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }

    bool IsSpreadStarted() const { return _spreadStarted; }
    bool HasSpreadRegistration() const { return bool(_spreadRegistration); }

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnPreLoad(int count) override;

private:
    void InitProgress();
    void RefreshCollectState();
    void SetProgress(int count);
    void ApplyProgressVisual(float ratio);
    void PlayProgressAnim(Callback<> endAction);
    void OpenAfterCharge(int poolUses);
    void PlayIdleAnim();
    void PlayLoopElectricFx();
    void PlayAttackedAnim();
    void PlayElectricHitFx();
    void OnAttackedAnimSpineEvent(const std::string& eventName);
    void OnSpreadElectricDelayComplete();
    void DropAttackedListener();

    bool TryRegisterSpread();
    bool IsSpreadPending() const;
    void ReleaseSpreadRegistration();
    void SpreadElectric();
    void StopFrameWait();
    Routine WaitFrameSpread();
    Routine RunSpread(std::shared_ptr<TeslaSpreadU::SpreadPlan> plan);
    Routine RunGroup(std::shared_ptr<TeslaSpreadU::SpreadPlan> plan, size_t group, std::shared_ptr<int> finished,
                     std::shared_ptr<std::vector<Ref<Node>>> bolts, std::shared_ptr<TeslaSpreadU::HitFxMap> hitFx);
    Routine RunEmptyBreak();
    void CompleteTeslaBreak();

    // The template's parts.
    Ref<Skeleton> _skeletonAnimation;
    Ref<SpriteRenderer> _progressRenderer;
    Ref<Animator> _teslaAnimator;
    Ref<Label> _countText;
    Ref<Node> _progressStartTrans, _progressEndTrans;
    Ref<Node> _closeGo;
    std::vector<Ref<Node>> _electricPosArray; // emit points, by shown hit points
    std::vector<Ref<Node>> _electricHitArray; // the crackle that grows with the damage

    Ref<Node> _progressTransform;
    Vec3 _progressFullLocalScale{0.75f, 1, 1};
    int _collectingCount = 0;
    LevelPendingActions::Registration _spreadRegistration;
    bool _spreadStarted = false;
    std::shared_ptr<TeslaSpreadU::SpreadPlan> _activeSpreadPlan;
    std::shared_ptr<TrackEntry> _attackedAnimTrackEntry;
    int attackedListenerUses = 0;
    RoutineHandle _frameSpreadWait;
    const TeslaConfig* config = nullptr;
    int needCollectCount = 0;

    COMPONENT(Tesla, LargeSprite);
};

namespace TeslaU {
// The coil that the next battery should charge: of those still short and not yet served by the sparks on their way,
// the lowest priority, the earlier one on a tie; none when all are served.
Ref<Tesla> GetCollectTargetTesla();
} // namespace TeslaU

// ---- In the level editor ----
namespace TeslaU {
// A new one with its top-left cell there; on one already there, its count and priority change.
void Add(int elementIndex, int collectCount, int collectPriority);
// The one whose footprint holds the cell.
void Remove(int elementIndex);
void UpdateSprite_Edit();
} // namespace TeslaU
