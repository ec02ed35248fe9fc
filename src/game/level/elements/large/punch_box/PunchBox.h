// A box of two cells with a boxing glove that points from its start cell to the next one. It wants gems of one colour,
// which fly into it as they are cleared; when it has had its count, the glove punches to the edge of the board and
// breaks everything on its way, and the box goes.
#pragma once

#include "game/level/board/MapU.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/elements/large/LargeSprite.h"

class Animator;
class Label;
class SpriteRenderer;

class PunchBox final : public LargeSprite, public IColorCollectElement {
public:
    static constexpr int kDropLockCells = 12;
    static constexpr float kPunchRaise = 1.75f;

    void Init(const LargeConfig& config) override;
    using LargeSprite::Init;
    // The count still wanted, as the saved board had it.
    void SetHp(int needCount) override;
    int showHp() const override { return needCollectCount; }
    void Destroyed() override;
    void OnClick() override;
    float RemoveDeleyDropTime() const override { return 0; }

    LevelCollectType CollectColorType() const override;
    int CollectColorPriority() const override;
    bool IsCollectColorOver() const override { return needCollectCount == 0; }
    bool IsWillCollectColorOver() const override { return needCollectCount == collectingCount; }
    Vec3 CollectColorToPos() override;
    void AddCollectFlying() override { ++collectingCount; }
    void RemoveCollectFlying() override { collectingCount = std::max(collectingCount - 1, 0); }
    void PlayHit() override;
    void OnCollectTargetDestroyed() override;

    int NeedCollectCount() const { return needCollectCount; }
    int CollectingCount() const { return collectingCount; }
    // The cells past the end cell up to the board's edge.
    int FlightLength() const;
    static std::string_view ActivateClip(int flightLength);

protected:
    void OnPreLoad(int count) override;

private:
    Routine PlayDestroyAni();
    void PlayCollectAnimation();
    void ShowCount();
    // Holds or lets go the pieces over the glove's line.
    void LockDrop(bool locked);
    DirectionType Direction() const { return config ? config->Direction : DirectionType::None; }

    Ref<Label> countText;
    Ref<Node> rotateRoot;
    Ref<Node> moveRoot;
    Ref<SpriteRenderer> sprite1, sprite2, sprite3;
    std::vector<Sprite> spriteArr1, spriteArr2, spriteArr3;
    Ref<Animator> gloveAnimator;
    std::vector<Ref<Node>> shadowArr;
    std::optional<PunchBoxConfig> config;
    float starty = 0;
    int needCollectCount = 0;
    int collectingCount = 0;

    COMPONENT(PunchBox, LargeSprite);
};

// ---- In the level editor ----
namespace PunchBoxU {
// A box on the start cell punching towards the end, which becomes the start's neighbour; refused with a notice
// where it cannot stand.
void Add_Edit(int start, int end, LevelCollectType color);
void Remove(int elementIndex);
void UpdateSprite_Edit();
} // namespace PunchBoxU
