// A snowman of two by two cells and up to five hits. It stands for the glass goal: when it breaks, the square of four
// by four cells round it turns to glass, which is to be cleared in turn.
#pragma once

#include "game/level/board/ElementInterfaces.h"
#include "game/level/elements/large/LargeSprite.h"

class Snowman final : public LargeSprite, public IEarnElement {
public:
    static constexpr int kMostHp = 5;
    static constexpr int kGlassSide = 4;

    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    void OnClick() override;
    // A saved snowman: the end pose of that damage, without motion or sound.
    void SetHp(int showHp) override;
    void Init(const LargeConfig& config) override;
    using LargeSprite::Init;
    LevelCollectType earnElementCollectType() const override { return LevelCollectType::Glass; }

protected:
    void OnStart() override;
    void OnPreLoad(int count) override;

private:
    static void ShowGenBgGlassObj(const std::string& path, Ref<Node> glassPatch, int anchor, Ref<Node> parent);

    Ref<Node> spine;
    Ref<Animator> shakeAnim;

    COMPONENT(Snowman, LargeSprite);
};

// ---- In the level editor ----
namespace SnowmanU {
// A new one with its top-left cell there, unless one starts there already or it would leave the board.
void Add(int elementIndex);
// The one whose footprint holds the cell.
void Remove(int elementIndex);
void UpdateSprite_Edit();
} // namespace SnowmanU
