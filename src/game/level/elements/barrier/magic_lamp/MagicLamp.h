// Magic lamps stand in groups, as key cabinets do, and share their frame. Each shows a colour, and only a match of that
// colour beside it hits it (a special or a booster hits it whatever its colour). By its group's type the colour stays,
// or steps on after every move with a cross-fade. A spent lamp shows a broken picture and waits for its group.
#pragma once

#include "game/level/elements/barrier/key_cabinet/GroupMember.h"

class MagicLamp final : public GroupMember, public IStepChangeElement {
public:
    static constexpr float ColorChangeDuration = 0.4f;
    static int ToMatchColorType(MagicLampColor color);

    Ref<SpriteRenderer> sprite1; // the colour it shows
    Ref<SpriteRenderer> sprite2; // the next one, faded in over it during a change
    MagicLampType type{};
    MagicLampColor color{};
    bool isColorChanging = false;
    std::vector<MagicLampColor> colorList;
    int curColorIndex = -1;

    int MagicColorType() const { return ToMatchColorType(color); }

    void ApplyConfig(int tileIndex);
    // In the level editor: the type and colour of the edited level's group of that index.
    void ApplyConfig_Edit(int group);
    void Init_Edit(int tileIndex, Ref<Node> elementObj) override;
    // Its colours and its broken picture, which a level loads before it starts.
    static std::vector<std::string> PicturePaths();
    void Refresh_Edit(int tileIndex, int group);
    void RebuildColorList();
    MagicLampColor GetNextColor() const;
    void AdvanceToNextColor();
    void StopColorChange();
    void StopShake();
    void PlayShake(float delay);
    void DestoryByGroup() override;

    void Init(int tileIndex) override;
    void UpdateElementSprite() override;
    void PlayBeAttackedSound() override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void SideAttacked(int atkedElementIndex, int matchColorType) override;
    void SideAttacked2(int atkedElementIndex, int matchColorType, int matchColorType2) override;
    void Destroyed() override;
    void OnClick() override;
    void RefreshWhenStep(bool) override {}
    void RefreshAfterStep(bool isLeftEndStep, bool isUnderDropableSky) override;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;
    const std::vector<int>* GroupCells(int index) const override;
    SpliceNeighbors Around() const override;

private:
    Ref<Node> GetShakeTarget() const;
    void ShowColor(Ref<SpriteRenderer> renderer, std::string_view picture);
    static void SetSpriteAlpha(Ref<SpriteRenderer> renderer, float alpha);

    COMPONENT(MagicLamp, GroupMember);
};

namespace MagicLampU {
void CheckAllMagicLampDestroyByGroup(int groupIdx, float delay);
inline void ShakeAllMagicLampByGroup(int) {}
// Every lamp of the editor's board takes its group's colour and draws its frame again.
void UpdateSprite_Edit();
}
