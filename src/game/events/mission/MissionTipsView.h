// The banner that drops in when a mission passes a stage: its icon, its text and a bar that fills to the target.
#pragma once

#include "engine/scene/Routine.h"
#include "game/events/mission/MissionData.h"
#include "game/ui/windows/BaseAlert.h"

#include <vector>

class BindParticle;
class CanvasGroup;
class Image;
class ProgressEx;
class ResQueue;
class TextLabelEx;

class MissionTipsView final : public BaseAlert {
public:
    Ref<Node> _topRect, _checkGo, _progressNode;
    Ref<CanvasGroup> _shadowBg;
    Ref<Image> _bg, _tagBg, _progressBg, _stageIconImg, _stageIconImg2, _targetIconImg;
    Ref<TextLabelEx> _descText;
    Ref<ProgressEx> _progress;
    Ref<BindParticle> _completeParticleBind;
    std::vector<std::string> _bgSprites, _tagSprites, _progressBgSprites; // the first event's, then the second's

    static void PreLoad(const MissionTipsData& data, ResQueue& queue);
    void ShowTips(const MissionTipsData& data);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void RefreshUI(int event, const MissionTipsData& data);
    Routine PlayShowAnim(int toProgress);
    COMPONENT(MissionTipsView, BaseAlert);
};
