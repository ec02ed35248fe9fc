// A star box bought in the exchange: it flies in from where it was shown, a tap opens it and pops its rewards, the
// next tap hands its card packs to the pack window and lets the rest fly to the bars. The rewards were granted with
// the purchase; this window only shows them.
#pragma once

#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class Image;
class RewardBoxOpenItem;
class TextLabelEx;

class OpenRewardBoxWithCardPackAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/Card/Common/OpenRewardBoxWithCardPackAlert";

    void Init(const RewardConfigSet& rewardConfigSet, const std::string& rewardBoxName, Vec3 boxStartPos,
              bool needRewardBanner);
    // Starts loading the pack window, which the box hands over to.
    static void Preload();
    void OnClickBgBtn();

    // For tests and the lab.
    bool IsBoxOpen() const { return _isBoxOpen; }
    bool IsHandingOver() const { return _isPlayingPackAnim; }

    Ref<ButtonEx> _bgBtn;
    Ref<Image> _blackBg;
    Ref<TextLabelEx> _titleText;
    Ref<RewardBoxOpenItem> _rewardBoxOpenItem;
    Ref<Animator> _tapAnimator;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnBoxMissing();
    Routine PlayOpenCardPackAnim();

    bool _isBoxOpen = false;
    bool _isPlayingPackAnim = false;

    COMPONENT(OpenRewardBoxWithCardPackAlert, BaseAlert);
};
