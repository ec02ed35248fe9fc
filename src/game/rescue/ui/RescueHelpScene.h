// A rescue row told as a small story: an animal in trouble, drawn over its place, and a bar of choices. Choice k plays
// level k of the row; each win moves the story on, and the third brings the rescue reward and the success window.
// One component serves the four stories; each has its own template, which sets the views that its story uses.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class ButtonEx;
class Graphic;
class Image;
class Skeleton;
class TrackEntry;

class RescueHelpScene final : public Component {
public:
    static constexpr std::string_view kSuccessKey = "Prefabs/UI/Rescue/Scene/RescueSuccessAlert";
    static constexpr int kSceneCount = 4;

    // For the rescue story that the scene plays.
    void Init();
    void Init(int sceneId);
    void OnLoadingClose();
    void OnBtn1Click() { Choose(1); }
    void OnBtn2Click() { Choose(2); }
    void OnBtn3Click() { Choose(3); }
    // The level of the last choice has ended.
    void OnFinishedLevel(bool isSuccess);
    void SetFinishLevelState(int levelId);
    // The rescue's coins, paid in one frame with the notes that the rescue was played and what it paid: a game killed
    // before the celebration must not offer it again, and the same rescue paid on two devices apart is paid once when
    // their copies meet. What it paid, in coins.
    static int PayTheRescue(int sceneId);
    // The payments of the rescue stories, a kind of their own beside the events' among the settled runs: one run, a
    // part for each level at which a rescue is offered.
    static constexpr int kPaymentsKind = 1000;
    bool IsFinishLevel(int levelId) const { return (_finishLvState >> levelId & 1) != 0; }
    Ref<Node> GetTargetPos(int idx) const;
    void HideBtns();

    int CurSceneId() const { return _curSceneId; }
    bool IsAllFinished() const { return _isAllFinished; }
    float FinishedTime() const { return _finishedTime; }
    // The choices on offer, by level.
    bool Offers(int levelId) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Choose(int levelId);
    void ShowNextChoices();
    void PlayEventSound(std::string_view sound);
    void ListenToClips(bool listening);
    void OnOldEvent(TrackEntry& entry, const std::string& name);
    void OnNewEvent(TrackEntry& entry, const std::string& name);
    void OnHelperEvent(TrackEntry& entry, const std::string& name);

    // The steps of each story.
    void SetUpScene(int sceneId);
    void LoadingClosed(int sceneId);
    void PlayWeather(int sceneId);
    void StartStory(int sceneId, int levelId);
    Routine FoxStory(int levelId);
    Routine RabbitStory(int levelId);
    Routine BirdStory(int levelId);
    Routine WolfStory(int levelId);
    Routine FoxFinale();
    Routine RabbitFinale();
    Routine BirdFinale();
    void StopWeather(std::string_view sound);
    void RenewBackground(bool withSound);
    void ResetAndShow(Ref<Skeleton> view, std::string_view once, std::string_view looped = {});
    static void Show(Ref<Node> target, bool shown);
    void ShowView(Ref<Skeleton> view, bool shown);
    void ShowView(Ref<Graphic> view, bool shown);

    Ref<Graphic> _bgOld, _bgNew;
    Ref<Skeleton> _spineOld, _spineNew, _spine1, _spine2, _spine3;
    Ref<Image> _img1;
    Ref<Node> _roleChangeEff, _itemShowEff;
    Ref<Node> _eff1, _eff2, _eff3, _eff4, _eff5, _eff6;
    Ref<Node> _btnObj;
    Ref<ButtonEx> _btn1, _btn2, _btn3;
    Ref<Node> _pos1, _pos2, _pos3;

    int _curSceneId = 2;
    int _finishLvState = 0; // bit k: level k is won
    int _curLevelId = 1;
    float _finishedTime = 4;
    bool _isAllFinished = false;
    int _weatherSound = 0;

    COMPONENT(RescueHelpScene, Component);
};
