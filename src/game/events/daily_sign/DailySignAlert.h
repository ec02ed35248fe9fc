// The daily sign-in window that the home pop-up queue opens once a day: seven day cells, the thirty-day bar with its
// boxes, the dog, and the get button that flies the day's rewards home. Its Init signs the day and grants everything
// before any animation starts, so a window closed early loses nothing.
#pragma once

#include "engine/scene/Routine.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/daily_sign/DailySignRules.h"
#include "game/events/daily_sign/IDailySignAlert.h"
#include "game/ui/windows/BaseAlert.h"

#include <array>

class ButtonEx;
class CanvasGroup;
class DailySignBoxItem;
class DailySignItem;
class Image;
class ResQueue;
class TextLabelEx;
class TipsRewardsPage;

class DailySignAlert final : public BaseAlert,
                             public IDailySignAlert,
                             public IActivityAlert,
                             public IActivityAutoPopAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/DailySign/DailySignAlert";
    // The bar's width for each thirty-day count; the four boxes stand at 175, 350, 525 and 700.
    static constexpr std::array<float, 31> ProcessArr{30,     41.875,  53.75, 65.625,  77.5,   89.375,  101.25, 113.125,
                                                      175,    218.5,   232,   245.5,   259,    272.5,   286,    350,
                                                      393.5,  407,     420.5, 434,     447.5,  461,     525,    566.875,
                                                      578.75, 590.625, 602.5, 614.375, 626.25, 638.125, 700};

    Ref<Node> content;
    Ref<Image> processImg;
    std::vector<Ref<DailySignBoxItem>> dailyBoxArr;
    std::vector<Ref<DailySignItem>> dailyItemArr;
    Ref<ButtonEx> GetBtn;
    Ref<Node> Dog;
    Ref<TextLabelEx> TotalDaysText, TotalDaysWord;
    // Names the days of the boxes, from their rows.
    Ref<TextLabelEx> BoxDaysText;
    Ref<Node> NumParticleTrans;
    Ref<Node> trail;
    Ref<Node> boxParticle;
    Ref<TipsRewardsPage> tipsPage;
    Ref<CanvasGroup> canvasGroup;

    std::vector<int> monthKeyArr;
    std::map<int, RewardConfigSet> cfgDic;
    float processY = 0;
    bool onClose = false;

    static void Preload(ResQueue* queue);
    static RewardConfigSet GetRewardStr(const DailyBonusVo& rewardVo) { return DailySignU::GetRewardStr(rewardVo); }
    void RecordTime(int64_t now);
    void Init() override;
    ActivityType activityType() const override { return ActivityType::DailySign; }
    void OnClickBox(int index);
    void OnPlayGetWeek();
    void BoxRewardsBack();
    // Hands a box to the home screen's gift-box flight, which opens this window again afterwards.
    void PlayGetBox(Ref<DailySignBoxItem> boxItem, Ref<Node> go, const RewardConfigSet& cfg);
    void OnEscape() override { OnPlayGetWeek(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BuildTables();
    void RefreshBoxes();
    void RefreshDays();
    void SetBarWidth(float width);
    int WeekCount() const;
    int MonthCount() const;
    Routine OpeningSequence(bool needGetMonth);
    Routine CountAnimation();
    void ClaimBox();
    Routine Collecting();
    void CloseRemovingBlackBg();
    void CloseKeepingBlackBg();
    void FadeContent();
    void StartFireworks();

    COMPONENT(DailySignAlert, BaseAlert);
};

// The seventh day's fireworks, on a node of their own beside the window so that they outlive it. Each sign-in window
// has its own in its template folder.
class DailySignFireworks final : public Component {
public:
    void Play(Vec2 at, Ref<Node> window, std::string_view signFolder);

private:
    Routine Volleys(Vec2 at);
    void Fire(Vec2 at);

    Ref<Node> window;
    std::string folder;
    std::vector<std::string> paths;
    COMPONENT(DailySignFireworks, Component);
};
