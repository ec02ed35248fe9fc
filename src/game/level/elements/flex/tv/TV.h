// A television that matches by the colour on its screen but is not cleared by a match: every hit costs it one of the
// hits printed on it and, unless its colour is fixed, switches it to the next colour of its programme.
#pragma once

#include "engine/scene/Delay.h"
#include "game/level/board/ElementInterfaces.h"
#include "game/level/elements/flex/FlexSprite.h"

class Label;

class TV final : public FlexSprite, public IMatchElement, public IBirthColorElement {
public:
    static constexpr int kProgramDigits = 10; // the programme holds the colour at the start and after nine hits

    int curColor = 0;
    int colorType = 0; // a fixed colour, or 0
    int configHp = 0;
    int configControl = 0; // the colour programme in base 6, lowest digit first; 0 is none

    int MatchColorType() const override;
    bool isLastHp() const override { return showHp() == 1; }
    bool IsMatchAtked() const override { return true; }
    bool CanMergeCombo() const override { return false; }
    void DestroyGroundAndAppend(int attackedElementIndex, bool isSpecial) override;
    float CollectedScale() const override { return 1; }

    void Init(int elementIndex) override;
    void SetHp(int showHp) override;
    void SetControl(int color, bool hasConfig, int hp, int control);
    void SetBirthColor(int color) { birthColor = color; }
    // A colour that the level drops; without one, the current colour stays, or any of the five at the start.
    int RandomNextColor(bool removeCurColor) const;

    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void AttackSide(ElementList* removeDuplicateList, ElementList* removeSkySpritesDuplicateList, int matchColorType,
                    RemoveDuplicateType removeDuplicateType) override;
    void Collected() override;
    void Destroyed() override;
    void MarkAndReturnToPool() override;
    void OnClick() override;
    void AddOrder(int order) override;
    void SetLight(bool light, bool isColor, float value) override;
    void PreLoadCollect(int count) override {}
    void BombStopAnim() override {}
    void BombRecoverAnim() override {}
    void ColorStopAnim() override {}
    void ColorRecoverAnim() override {}

    void SaveCacheState(CacheData::ElementRecord& record) const override;
    void RestoreCacheState(const CacheData::ElementRecord& record) override;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    // The colour after `hits` hits: from the programme while it lasts, else any other.
    int ColorAfterHits(int hits) const;
    void PlayChangeAnim(int fromColor, int toColor, int hpLeft);
    void ShowScreens(int fromColor, int toColor);
    void ShowHp();
    void FinishChange();

    std::vector<Sprite> colorArr1, colorArr2, colorArr3;
    Ref<SpriteRenderer> fromImg1, fromImg2, toImg1, toImg2, tv_Light, window, playImg;
    Ref<Label> hpTex;
    DelayHandle delayCall1, delayCall2;
    bool lighting = false;

    COMPONENT(TV, FlexSprite);
};

// In the level editor.
namespace TVU {
// Draws every television of the editor's board again, from the level's records.
void UpdateSprite_Edit();
} // namespace TVU
