// A cake of two by two cells with eight candles, two of each of green, blue, red and yellow. Every hit lights one and
// counts for the goal: a match beside it lights one of its colour, any other hit the next in that order. With the
// eighth lit, the cake flies over the middle of the board and goes off, hitting everything. Cakes go off one at a time.
#pragma once

#include "engine/core/Time.h"
#include "game/level/elements/large/LargeSprite.h"

class Skeleton;
class TntCandle;

class TNT final : public LargeSprite {
public:
    // What one cake's going off takes, and so how far apart two cakes go off.
    static constexpr float DestroyedNeedTime = 4.2333333f;
    static constexpr int kCandles = 8;
    // The end of the last going off booked so far, in game time.
    static inline Time::Moment nextDestroyedTime = 0;
    static bool calm();

    int redAttack = 0, greenAttack = 0, blueAttack = 0, yellowAttack = 0;

    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void SideAttacked(int atkedElementIndex, int matchColorType) override;
    void SideAttacked2(int atkedElementIndex, int matchColorType, int matchColorType2) override;
    void Destroyed() override;
    void Collected() override;
    void OnClick() override;
    void SetHp(int showHp) override;
    // A saved cake: how many candles of each colour were lit.
    void SetLight(int r, int g, int b, int y);
    void SaveCacheState(CacheData::ElementRecord& record) const override;
    void RestoreCacheState(const CacheData::ElementRecord& record) override;

    bool CheckLightable(int matchColorType) const;
    bool LightCandle(int matchColorType);
    void LightAnyCandle();
    void ChangeSlotAttachment(std::string_view slotName, std::string_view state);
    void ShakeByAttack();

    int CandleState(int index) const;
    int LitOf(int matchColorType) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    void OnSideRealAtk(int atkedElementIndex, int matchColorType);
    int* CountOf(int matchColorType);
    void AllCandles(int state);
    void FlyUp();
    void GoOff();
    void FlyIcon(int goalIndex);

    Ref<Skeleton> spineAnimation;
    Ref<Node> backEffect, frontEffect;
    std::vector<Ref<TntCandle>> candles; // green 1, green 2, blue 1, blue 2, red 1, red 2, yellow 1, yellow 2
    int maxHp = kCandles;
    bool sideLit = false; // the side hit being handled has lit its candle

    COMPONENT(TNT, LargeSprite);
};

// ---- In the level editor ----
namespace TntU {
// A new one with its top-left cell there, unless one starts there already or it would leave the board.
void Add(int elementIndex);
// The one whose footprint holds the cell.
void Remove(int elementIndex);
void UpdateSprite_Edit();
} // namespace TntU
