// The two scenes behind the tournament's boards. The first, of stage 1, is a room behind two doors whose furnishing
// grows in four sets, one for each step reached; on better devices a change of set comes with its own effects. The
// second, of stage 2 and the last stage, is a character with effects, entering as the first scene's doors open.
#pragma once

#include "engine/scene/Routine.h"
#include "game/resources/AutoUnloadRes.h"

#include <string>
#include <vector>

class Image;
class ImageMask;
class Particles;
class Skeleton;
class TrackEntry;

class TeamTournamentDecoration final : public Component {
public:
    Ref<Image> _decorationImg;
    Ref<Node> _mask;
    Ref<Node> _maskRect;
    Ref<Image> _maskImg;
    Vec2 _maskSize{0, 0};
    bool _isSizeInited = false;
    int _decorationIdx = -1;

    void Init(bool isNext, int decorationIdx);
    float PlayAnimationShow(int idx);
    float PlayAnimationHide(int idx);
    // How long the change of the slot at a list index takes.
    float GetChangeDuration(int idx) const;

    COMPONENT(TeamTournamentDecoration, Component);
};

class TeamTournamentDecorationSet final : public Component {
public:
    std::vector<Ref<TeamTournamentDecoration>> _decorationList;
    const std::vector<Ref<TeamTournamentDecoration>>& DecorationList() const { return _decorationList; }

    void Init(bool isNext, int decorationIdx);
    float PlayAnimationShow();
    float PlayAnimationHide();
    // Slot i goes under slot i of the old set, or back under this set.
    void SetAnimationParent(Ref<TeamTournamentDecorationSet> oldDecorationSet);

    COMPONENT(TeamTournamentDecorationSet, Component);
};

class TeamTournamentDecorationEff final : public Component {
public:
    Ref<Skeleton> _spine;
    std::vector<Ref<Particles>> _effList;
    Ref<Node> _completedEff;

    void Init();
    void PlayAnimation();
    void PlayRefreshEffect();

    COMPONENT(TeamTournamentDecorationEff, Component);
};

class TeamTournamentDecorationAni final : public Component {
public:
    std::vector<Ref<TeamTournamentDecorationEff>> _effList;

    void Init();
    void PlayAnimation(Ref<TeamTournamentDecorationSet> oldDecorationSet);
    void SetAnimationParent(Ref<TeamTournamentDecorationSet> oldDecorationSet);
    void PlayRefreshEffect();

    COMPONENT(TeamTournamentDecorationAni, Component);
};

class TeamTournamentFirstScene final : public ResAutoUnloadComponent {
public:
    static constexpr std::string_view kAniPath =
        "Assets/Res/Prefabs_remote/UI/TeamTournament_high/TeamTournamentDecorationAni";

    Ref<Node> _root, _bgRoot, _tableRoot;
    Ref<Skeleton> _doorSpine1, _doorSpine2;
    Ref<Node> _rackObj, _decorationObj, _nextDecorationObj, _nextDecorationAniObj, _lowRefreshEff;
    std::vector<Ref<Node>> _tableList;
    Ref<TeamTournamentDecorationSet> _decorationSet, _nextDecorationSet;
    Ref<TeamTournamentDecorationAni> _nextDecorationAni;
    int _curDecorationIdx = 1;
    std::string _decorationSetName, _nextDecorationSetName, _nextDecorationAniName;

    void Init(int idx, bool isNeedUpgrade, Callback<> onComplete);
    void ShowDecoration(int stepIdx, Callback<> onComplete);
    void PlayUpgradeAnimationsTo(int targetStepIdx, Callback<> onComplete);
    void PlayNextAnimation();
    void PlayAnimation(int targetDecorationIdx);
    void PlayEnterAnimation();

private:
    void PlayUpgradeRecursive(int targetIdx, Callback<> onComplete);
    void InitNextDecoration(int decorationIdx);
    Routine ShowEnterAni();

    COMPONENT(TeamTournamentFirstScene, ResAutoUnloadComponent);
};

class TeamTournamentSecondScene final : public ResAutoUnloadComponent {
public:
    Ref<Node> _root, _bgRoot, _tableRoot;
    Ref<Skeleton> _roleSpine;
    Ref<Node> _saltEff, _saltEff2;
    bool _isSpineEventInited = false;

    void Init(bool isSwitch);
    void PlayEnterAnimation(Callback<> callback);

protected:
    void OnDestroy() override;

private:
    Routine ShowEnterAni(Callback<> callback);
    void SpineEvent(TrackEntry& entry, const std::string& event);

    COMPONENT(TeamTournamentSecondScene, ResAutoUnloadComponent);
};
