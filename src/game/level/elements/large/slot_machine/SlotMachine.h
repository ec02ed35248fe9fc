// A slot machine of two rows by three columns, with a cover and three bonus lamps. The first direct hit breaks the
// cover and draws a special; each further hit lights a lamp with its picture. A move without a hit puts the lamps
// out and moves the special on along a fixed loop. The third lamp ends it: the machine throws three specials of its
// kind onto the board, each taking the place of what stood there.
#pragma once

#include "engine/scene/Routine.h"
#include "game/level/board/LevelPendingActions.h"
#include "game/level/elements/large/LargeSprite.h"

#include <array>

class Skeleton;
struct SlotMachineConfig;

class SlotMachine final : public LargeSprite, public IStepChangeElement {
public:
    static constexpr int BONUS_ITEM_COUNT = 3;
    // Where a lit machine goes next each time its lamps go out.
    static constexpr std::array<SpecialElementType, 4> loopSpecialTypes = {
        SpecialElementType::SpecialPlane, SpecialElementType::SpecialBomb, SpecialElementType::SpecialRow,
        SpecialElementType::SpecialColor};

    // The three searches for target cells, in the order they are made.
    enum class AimType { Empty = 0, FirstResplace = 1, Other = 2 };

    int atkStep = 0;
    bool isCoverOpen = false;
    SpecialElementType specialType = SpecialElementType::SpecialPlane;
    bool isPlayingBonusShowAnim = false;
    bool isPlayingBonusBackAnim = false;
    std::vector<int> targetIndexList;
    const SlotMachineConfig* slotConfig = nullptr;
    int loopSpecialTypeIndex = 0;

    void Init(const LargeConfig& config) override;
    using LargeSprite::Init;
    void SetHp(int value) override;
    void SetSpecial(SpecialElementType special);
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void SideAttacked(int atkedElementIndex, int matchColorType) override;
    void Destroyed() override;
    void OnClick() override;
    void RefreshWhenStep(bool) override {}
    void RefreshAfterStep(bool isLeftEndStep, bool isUnderDropableSky) override;
    void SaveCacheState(CacheData::ElementRecord& record) const override;
    void RestoreCacheState(const CacheData::ElementRecord& record) override;

    // The special of the first hit, by the weights of the record.
    SpecialElementType GetRandomType() const;
    // Up to three cells for the specials: the replace kinds first, then empty cells, then other gems.
    void FindReplaceTileIndex();
    bool IsLampShown(int index) const;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnPreLoad(int count) override;

private:
    Routine PlayHit();
    Routine PlayBonusBack(int shownHpBefore);
    Routine PlayBonus();
    void PlayCreat();
    void CreatSpecial(int i, int target, Vec3 start);
    void SetSkin(int index);
    void ShowLamp(int index, bool shown);
    // Shows the first `count` lamps playing `clip`, and gives how long it lasts.
    float PlayLamps(int count, std::string_view clip);
    void SetLoopIndexAfter(SpecialElementType drawn);
    bool IsReplaceKind(FlexElementType kind) const;
    void Search(AimType aim, std::vector<int>& cells) const;

    Ref<Skeleton> slotSkeleton;
    std::array<Ref<Skeleton>, BONUS_ITEM_COUNT> bonusSkeletons;
    RoutineHandle _bonusRoutine;
    LevelPendingActions::Registration _bonusWait;

    COMPONENT(SlotMachine, LargeSprite);
};

namespace SlotMachineU {
void SetTargetTileLock(int cell);
void RemoveTargetTileLock(int cell);
bool IsTargetTileLock(int cell);
}

// ---- In the level editor ----
namespace SlotMachineU {
// A new one with its top-left cell there, giving each special at even odds.
void Add(int elementIndex);
// The one whose footprint holds the cell.
void Remove(int elementIndex);
void UpdateSprite_Edit();
// Opens the settings of the one whose footprint holds the cell.
void Config(int elementIndex);
} // namespace SlotMachineU
