// The 24-hour rescue's panel in the level windows: the scene as far as the story has come, and the next reward row
// with the items still missing for it, or a claim button for a row reached. The win window animates what the level
// brought.
#pragma once

#include "game/level/flow/GameStartAlert.h"

#include <string>
#include <vector>

class ButtonEx;
class Image;
class ProgressEx;
class TextLabelEx;
class TweenRectPosition;
struct Rescue24Vo;

class Rescue24Info final : public GameStartPanel {
public:
    static constexpr std::string_view kStartPath = "Assets/Res/Prefabs_remote/UI/Rescue24/GameStartInfoObj";
    static constexpr std::string_view kDonePath = "Assets/Res/Prefabs_remote/UI/Rescue24/LevelDoneInfoObj";

    Ref<Node> _newBg, _oldBg, _obj1, _obj2, _obj3;
    Ref<Image> _itemIcon, _rescueItemIcon;
    Ref<TextLabelEx> _itemNumTxt;
    Ref<Image> _btnItemIcon, _btnRescueItemIcon;
    Ref<TextLabelEx> _btnItemNumTxt;
    Ref<TextLabelEx> _descTxt;
    Ref<Node> _btnObj, _progressObj;
    Ref<ButtonEx> _claimBtn;
    Ref<ProgressEx> _progress;
    Ref<Node> _bottomLine, _talkObj;
    Ref<TweenRectPosition> _posTween;

    void ShowNormal() override;
    void ShowLevelFail() override;
    void ShowLevelSuccess();
    void SetBottomLineActive(bool active) override;
    Ref<Node> BottomLine() const { return _bottomLine; }
    // Hands the player back to the pre-level window of the next level.
    static void OpenGameStart(int showBlackBgType);
    void OnClaimBtnClick();
    int CurIdx() const { return _curIdx; }
    bool IsShowOpen() const { return _isShowOpen; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void UpdateView();
    void ShowSegment(int idx, int shown);
    void ShowIcons(const Rescue24Vo& row, bool forClaim);
    void ShowRowIcons(const Rescue24Vo& row, const Ref<Image>& item, const Ref<Image>& story,
                      const Ref<TextLabelEx>& count);
    void ShowIcons_Open(int id);
    void ShowProgressLayout(int k, int n);
    void ShowClaimLayout();
    void ShowLevelSuccessProgress(int idx, int shown, bool animate);
    int SegmentLength(int idx) const;
    int SegmentStart(int idx) const;
    Routine OneStep(int added, int cur);
    Routine ManySteps(int added, int steps);
    float FillToMax();
    void AddNeedUnloadPath(const std::string& path);

    std::vector<std::string> _unloadPathList;
    const Rescue24Vo* _curVo = nullptr;
    int _curIdx = 0;
    bool _isShowOpen = false;
    bool _isClaimingReward = false;
    COMPONENT(Rescue24Info, GameStartPanel);
};
