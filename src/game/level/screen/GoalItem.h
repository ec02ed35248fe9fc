// One goal of the level on its counter: the goal's picture and what is still missing. It counts down as pieces land
// on it, bounces with each, and turns into a tick when the goal is met. On coin levels, and on every level once the
// game is over, the first counter counts the level's coins up instead.
#pragma once

#include "engine/scene/Component.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/data/LevelTarget.h"

class Canvas;
class Image;
class TextLabelEx;

class GoalItem : public Component {
public:
    // Shows a goal; LevelCollectType::Coin turns the counter into the coin counter.
    virtual void Fill(LevelTarget levelTarget);
    // Re-reads the level's counts. Nothing changes in coin mode or once the goal is met.
    void UpdateGoal(bool isShowHitAnim, bool showParticle);
    void SetCount(int count, bool showHitAnimation);
    void ReadCache(CacheData::LevelGoal cache);
    void SetOriginScale(float scaleValue);
    void UpdateCompleted(bool showParticle);
    void PlayAnimation();

    LevelTarget currentTarget;
    int currentCount = 0;
    bool IsCompleted() const { return isCompleted; }
    bool IsCoinMode() const { return currentTarget.collectType == LevelCollectType::Coin; }
    Ref<Image> Icon() const { return goalIcon; }

    static constexpr Vec3 kOriginScale{0.76f};

private:
    void OnCreate() override;
    void OnDestroy() override;
    void ShowCoinIcon();
    void AddGoalIconEffect(const std::string& path, Ref<Node> effect);
    void AddCompletedShowEffect(const std::string& path, Ref<Node> effect);
    void ShowCompletedMark();
    void PlayCompletedEffect();
    void RememberPath(std::string& slot, const std::string& path);

    Ref<Node> content;
    Ref<TextLabelEx> goalNum;
    Ref<Image> goalIcon;
    Ref<Node> noComplete;
    Ref<Canvas> completed;

    Vec3 originScale = kOriginScale;
    bool isFirstCollectCoin = true;
    bool isCompleted = false;
    std::string sprPath, effectPath;

    COMPONENT(GoalItem, Component);
};

// The flash of a board cell where a special goes off.
class LevelGridHighLight final : public Component {
private:
    void OnEnable() override;
    void Fade();

    Ref<class SpriteRenderer> spriteRenderer;

    COMPONENT(LevelGridHighLight, Component);
};
