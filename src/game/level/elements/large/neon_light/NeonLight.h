// A neon sign of three by three cells whose six tubes shine in one colour at a time. Each hit switches off a tube and
// counts it for the goal; a match beside it hurts it only in the sign's colour. After every move the sign fades on to
// the next colour of its cycle.
#pragma once

#include "game/level/elements/large/LargeSprite.h"

class Animator;
class LevelConfig;
class SpriteRenderer;

class NeonLight final : public LargeSprite {
public:
    ColorType curColorType = ColorType::Pink;
    int curLightIndex = 0;
    int curColorIndex = -1;
    std::vector<ColorType> lightColorTypeList;

    // The colours that the level's gems use, in the order red, yellow, green, blue, pink; all of them when none.
    static void FillLightColorListFromColorWeightDic(const LevelConfig* levelConfig, std::vector<ColorType>& list);
    static std::string SpriteName(ColorType color, int tube);

    void Init(const LargeConfig& config) override;
    int atkedAddOrder() const override { return 0; }
    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void SideAttacked2(int atkedElementIndex, int matchColorType, int matchColorType2) override;
    void SideAttacked(int atkedElementIndex, int matchColorType) override;
    void Destroyed() override;
    void OnClick() override;
    void SetHp(int showHp) override;
    void SetColor(int color);
    void ChangedToNextColor();
    void SaveCacheState(CacheData::ElementRecord& record) const override;
    void RestoreCacheState(const CacheData::ElementRecord& record) override;

    bool IsTubeLit(int tube) const;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    void InitData(const struct NeonLightConfig& config);
    void InitView();
    void ChangeSpritesByColorType(ColorType color, bool isNeedAni);
    void Load(const Ref<SpriteRenderer>& renderer, const std::string& sprite);

    std::vector<Ref<SpriteRenderer>> lightList; // in the order in which hits switch them off
    Ref<Animator> shadowAnimator;
    Ref<Animator> animator;
    std::vector<Ref<SpriteRenderer>> lightList_Copy;
    NeonLightCircleColorType circleColorType = NeonLightCircleColorType::SingleColor;

    COMPONENT(NeonLight, LargeSprite);
};

// ---- In the level editor ----
namespace NeonLightU {
// A new one with its top-left cell there, unless it would overlap another sign.
void Add(int elementIndex, NeonLightCircleColorType colorType, ColorType startColorType);
bool CheckIsCanAdd(const NeonLightConfig& configBeCheck);
// The one whose footprint holds the cell.
void Remove(int elementIndex);
void UpdateSprite_Edit();
} // namespace NeonLightU
