// The warning inside the windows that give a level up: what the running events would lose. The first exit press
// that shows it is taken by it, and the next one quits.
#pragma once

#include "engine/scene/Component.h"

class Image;
class TextLabelEx;
enum class ActivityType : int;
struct ActivityListVo;

class LevelQuitTip final : public Component {
public:
    Ref<Node> root;
    Ref<TextLabelEx> descTxt;
    std::vector<Ref<Node>> rewardObjs;
    std::vector<Ref<Image>> rewardImgs;
    std::vector<Ref<TextLabelEx>> rewardTxts;
    std::vector<Ref<Image>> rewardXs;
    Ref<Node> streakObj;
    Ref<Image> streakBoxImg;
    Ref<Node> dreamObj;
    Ref<Image> dreamImg;
    Ref<TextLabelEx> dreamTex;
    Ref<Node> balloonDogObj;
    Ref<Image> balloonDogImg;

    // When the window sets itself up, and again for each of its layouts.
    void SetData();
    // True while the warning shows, and the window must not quit now.
    bool ShowTip();
    // Whether quitting now would cost the event something.
    static bool CheckNeedShowTip(ActivityType activityType);
    void PreLoad();
    void AddNeedUnloadPath(const std::string& path);

    bool IsShown() const { return activityIdx > 0; }

private:
    void OnEnable() override;
    void OnDestroy() override;

    void ShowEvent(const ActivityListVo& event, size_t slot, std::vector<std::string>& names);
    void ShowBlock(Ref<Node> block, size_t slot);
    void ShowCount(size_t slot, int count, std::string_view icon);

    std::vector<const ActivityListVo*> activities;
    size_t activityIdx = 0;
    int showCount = 0;
    std::vector<std::string> unloadPathList;

    COMPONENT(LevelQuitTip, Component);
};
