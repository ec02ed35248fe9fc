// The one goal of a rescue board: a big picture of what to collect, collected over required, a hit as it grows, and a
// tick that pops in when it is met. At the end of a won level it counts the coins of the moves left.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/level/data/LevelTarget.h"

class Canvas;
class Image;
class TextLabelEx;

namespace CacheData {

// A goal of a saved board.
struct LevelGoal {
    uint16_t addCollectCount = 0;     // what play added to the required count
    uint16_t alreadyCollectCount = 0; // what was collected
};

}

class RescueGoalItem : public Component {
public:
    Ref<TextLabelEx> goalNum;
    Ref<Image> goalIcon;
    Ref<Canvas> completed; // its own canvas, so that it draws above the screen while it pops in
    Vec3 originScale{1};

    const LevelTarget& currentTarget() const { return target; }
    int currentCount() const { return count; }
    bool IsCompleted() const { return isCompleted; }

    virtual void Fill(const LevelTarget& levelTarget);
    void SetCount(int shownCount, bool showHitAnimation);
    // Reads what has been collected, and completes the goal once nothing of it is still needed or flying.
    void UpdateGoal(bool isShowHitAnim, bool showParticle);
    void Reset();
    // Runs at once unless the tick is still popping in.
    void WhenCompletedAppearFinished(Callback<> onFinished);
    void ReadCache(const CacheData::LevelGoal& cache);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Complete(bool showParticle);
    void PopInMark();
    void ShowMarkEffect();
    void OnMarkIn();
    void ReleaseWaiting();
    void ShowHitAnimation();
    void ShowEffect(std::string_view path);
    void OnEffectMade(const std::string& path, Ref<Node> made);
    void SetEffectPath(std::string path);

    LevelTarget target;
    int count = 0;
    bool isFirstCollectCoin = true;
    bool isCompleted = false;
    bool _completedAppearFinished = true;
    std::vector<Callback<>> _onCompletedAppearFinished;
    std::string sprPath;
    std::string effectPath;

    COMPONENT(RescueGoalItem, Component);
};
