// The new sign-in's window: seven day cards, the boxes whose rewards can be previewed, and a button that sends the
// day's rewards home and closes. Its Init signs a new day and grants it before anything moves, so a window closed
// early loses nothing; a day already signed grants nothing and the button answers at once.
#pragma once

#include "engine/scene/Routine.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/daily_sign/DailySignRules.h"
#include "game/events/daily_sign/IDailySignAlert.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class DailySignBoxItem;
class DailySignItem;
class ResQueue;
class TextLabelEx;
class TipsRewardsPage;

class NewDailySignAlert final : public BaseAlert, public IDailySignAlert, public IActivityAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/NewDailySign/NewDailySignAlert";

    Ref<Node> content;
    std::vector<Ref<DailySignBoxItem>> dailyBoxArr;
    std::vector<Ref<DailySignItem>> dailyItemArr;
    Ref<ButtonEx> GetBtn;
    Ref<Node> Dog;
    Ref<TextLabelEx> TotalDaysText, TotalDaysWord;
    Ref<Node> NumParticleTrans;
    Ref<TipsRewardsPage> tipsPage;

    std::vector<int> monthKeyArr;
    std::map<int, RewardConfigSet> cfgDic;
    bool onClose = false;

    static void Preload(ResQueue* queue);
    static RewardConfigSet GetRewardStr(const DailyBonusVo& rewardVo) { return DailySignU::GetRewardStr(rewardVo); }
    void RecordTime(int64_t now);
    static void CompleteNewDailySignActivity() { NewDailySignU::Complete(); }
    // The pop-up queue goes on sooner while the run is not over.
    static float GetCheckAutoShowAlertDelay();
    void Init() override;
    ActivityType activityType() const override { return ActivityType::NewDailySign; }
    void OnClickBox(int index);
    void OnPlayGetWeek();
    void OnEscape() override { OnPlayGetWeek(); }
    void OnCloseBtn_RemoveBlackBg() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnStart() override;

private:
    int SignedDays() const;
    void RefreshDailyShow();
    Routine AutoGetDaily();
    Routine PlayGetWeekAnim();
    Routine PlayDaysAnim();
    void PlayFirework();

    COMPONENT(NewDailySignAlert, BaseAlert);
};
