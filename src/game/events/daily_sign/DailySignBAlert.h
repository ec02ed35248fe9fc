// The second layout of the daily sign-in window. It counts days in a row: a missed day starts the week again. The day
// is signed and granted as it opens; the player then taps the day's cell or the get button, and the window stamps the
// day, pops its rewards, counts the day on the thirty-day bar and, when a box is reached, hands the box to the home
// screen's box flight. The flight's end comes back here to show a head border the day gave, or else to lift the kept
// black background and let the pop-up queue go on.
#pragma once

#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/daily_sign/DailySignRules.h"
#include "game/events/daily_sign/IDailySignAlert.h"
#include "game/ui/windows/BaseAlert.h"

#include <array>
#include <optional>

class ButtonEx;
class DailySignBBoxItem;
class DailySignBItem;
class Image;
class ResQueue;
class TextLabelEx;
class TipsRewardsPage;

class DailySignBAlert final : public BaseAlert,
                              public IDailySignAlert,
                              public IActivityAlert,
                              public IActivityAutoPopAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/DailySign/DailySignBAlert";
    // The bar's width for each thirty-day count.
    static constexpr std::array<float, 31> ProcessArr{0,   19,  35,  51,  67,  83,  99,  115, 160, 206, 227,
                                                      248, 269, 290, 311, 360, 406, 427, 448, 469, 490, 511,
                                                      560, 605, 622, 639, 656, 673, 690, 707, 742};

    // The head border of the day, shown once the window and its box have gone.
    static inline std::optional<RewardConfig> _popedProfile;

    Ref<Node> _numParticleRoot, _boxParticleRoot;
    Ref<Image> _processImg;
    Ref<TextLabelEx> _numTex, _numWord;
    // Names the days of the boxes, from their rows.
    Ref<TextLabelEx> _boxDaysTex;
    std::vector<Ref<DailySignBBoxItem>> _dailyBoxArr;
    std::vector<Ref<DailySignBItem>> _dailyItemArr;
    Ref<ButtonEx> _getBtn;
    Ref<TipsRewardsPage> _tipsPage;
    Ref<Node> _dogSpine;
    int boxIndex = 0; // not used

    float _processY = 0;
    bool _needGetWeek = false, _needGetMonth = false, _onClose = false;
    int _lastBoxIndex = -1;
    std::vector<int> _monthKeyArr;
    std::map<int, RewardConfigSet> _cfgDic;

    // Applies the week's restart after a missed day to the record in memory, and loads the icons of the day set.
    static void PreLoad(ResQueue* queue);
    void Init() override;
    ActivityType activityType() const override { return ActivityType::DailySign; }
    void OnPlayGetWeek();
    void OnClickBox(int index);
    void OnEscape() override;
    // The end of a box's flight.
    static void BoxRewrdsBack();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int WeekCount() const;
    int MonthCount() const;
    void Refresh();
    void SetBar(int month);
    Routine Collecting();
    Routine ClaimBox();
    void EndShowPopProfile();
    void CloseScaled(bool keepBlackBg);

    COMPONENT(DailySignBAlert, BaseAlert);
};
