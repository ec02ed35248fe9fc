// What the two mission windows share: a stage tab, a mission's cell as far as both draw it alike, and the window
// around them: its list, mask, countdown, help, tabs held back while something flies, and its close.
#pragma once

#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

#include <string>
#include <string_view>
#include <vector>

class BindParticle;
class ButtonEx;
class Image;
class ProgressEx;
class ScrollView;
class TextLabelEx;
class Text_Time;
class TxtContentTip;

// A stage tab of either mission window.
class MissionStageItem final : public Component {
public:
    Ref<TextLabelEx> _selectStageText, _normalStageText;
    Ref<Node> _selectGo, _normalGo;
    Ref<ButtonEx> _button;
    // The second event's tabs widen when selected; they also move a twin in a second row.
    Ref<Node> _rect, _bottom1Rect;
    int Stage = 0;

    void SetState(bool isSelect, int stage);
    void SetStageText(int stage);
    void SetButtonEnable(bool enabled);
    COMPONENT(MissionStageItem, Component);
};

// One mission of the selected stage: its icon, text and bar, then what it pays, then a tick.
class MissionItem : public Component {
public:
    Ref<Image> _bgImg, _iconImg;
    Ref<TextLabelEx> _descText;
    Ref<ProgressEx> _progress;
    Ref<Node> _stageGo, _stageIconImg, _claimGo, _checkGo;
    Ref<ButtonEx> _button;
    Ref<TxtContentTip> _contentTips;
    Ref<BindParticle> _claimParticleBind;
    std::vector<std::string> _bgSprites; // in progress, complete, collected
    std::vector<Ref<Node>> _descPosArray;

    // How wide the mission's first stage's text stands in this cell's label; 0 without its row.
    float GetTextPreferredWidth(int missionId);
    int State() const { return _state; }
    int MissionId() const { return _missionId; }
    virtual void OnClickButton() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void HideTips();
    // The mission's target at a stage, in the cell's own event.
    virtual int TargetOf(int stage, int missionId) const = 0;

    int _missionId = 0, _stage = 0, _state = 0;
    COMPONENT(MissionItem, Component);
};

class MissionMainAlert : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    Ref<ButtonEx> _closeBtn, _helpBtn;
    Ref<ScrollView> _scrollRect;
    Ref<Node> _viewportRect, _contentRect, _finishTextGo, _layout, _maskGo;
    Ref<Text_Time> _textTime;
    Ref<Node> _timeGo; // the countdown's pill

    ActivityType activityType() const override = 0;
    bool useGM() const override { return true; }
    bool useAutoOpenGuide() const override { return false; }
    void SetAutoPopFlag() { _isAutoPop = true; }
    virtual void Init(int stage) = 0;
    void RefreshViewOnCloseHelpAlert();
    // Tabs stay off while any flight runs: each flight turns them off at its start and back on at its end.
    void SetStageBtnsEnable(bool enabled);
    void ShowMask();
    void HideMask();
    bool IsMaskShown() const;
    bool IsAutoClaim() const { return _isAutoClaim; }
    void OnCloseBtn() override;
    void OnCloseBtn_KeepBlackBg() override;
    void PreClose() override;

protected:
    void OnStart() override;
    void OnEnable() override;

    virtual const std::vector<Ref<MissionStageItem>>& StageTabs() const = 0;
    virtual int CurStage() const = 0;
    // The list sorted by its texts' widths on the first look after a draw.
    virtual void SortOnFirstLook() = 0;
    virtual void ClearRedPoint() = 0;
    virtual void CheckLastChanceEnter() = 0;
    virtual int Guide() const = 0;
    virtual Routine PlayGuide() = 0;
    virtual void SetUIPosition() = 0;
    virtual std::string_view HelpKey() const = 0;
    virtual void OnStageTab(int stage) = 0;
    // The window's own leftovers once it has closed: its assets, and the run when its last look was used.
    virtual void ReleaseOnClose() = 0;

    // The list's scroll between two normalized heights (1 its top) over 0.3 s.
    Tween ScrollList(float from, float to);
    // Moves the list up until the cell shows, and answers how long that takes (0 when it shows already).
    float ScrollIntoView(const Ref<Node>& cell);

    std::vector<int> _cardPacks;
    int _setCount = 0;
    bool _isAutoPop = false, _isAutoClaim = false, _isPopRewardBox = false;

private:
    void OnHelpBtn();
    void Close(bool keepBlackBg);
    bool _closing = false;
    COMPONENT(MissionMainAlert, BaseAlert);
};
