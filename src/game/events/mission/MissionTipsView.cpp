/*
 * Plays one mission tip as a banner, from loading its pictures to closing itself.
 * UIMgr::ShowMissionTips first calls PreLoad with the window's queue, then ShowTips once the view
 * is open. ShowTips fills the view through RefreshUI and starts PlayShowAnim, whose last step
 * closes the window. OnDestroy then clears ActivityMgr::IsShowingMissionTips, the flag the tips'
 * queue waits on before it shows the next one. The path list is shared by all views, so it serves
 * one banner at a time.
 */
#include "game/events/mission/MissionTipsView.h"

#include "engine/core/Format.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/config/MissionTables.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mission/MissionU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/ui/binders/Binders.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ProgressEx.h"

#include <algorithm>

// The REQUIRED fields are dereferenced below without a null test, so the template must bind them.
FIELDS(MissionTipsView, REQUIRED(_topRect), FIELD(_checkGo), FIELD(_progressNode), REQUIRED(_shadowBg), FIELD(_bg),
       FIELD(_tagBg), FIELD(_progressBg), FIELD(_stageIconImg), FIELD(_stageIconImg2), FIELD(_targetIconImg),
       REQUIRED(_descText), REQUIRED(_progress), REQUIRED(_completeParticleBind), FIELD(_bgSprites), FIELD(_tagSprites),
       FIELD(_progressBgSprites));

namespace {

constexpr float kTipFrame = 1.0f / 60;

// Static because PreLoad fills it before a view exists, and OnDestroy reads it to release the same
// paths.
std::vector<std::string>& TipPaths() {
    static std::vector<std::string> paths;
    return paths;
}

// An id outside both ranges gives 0, which IsOpen treats as a closed event.
int EventOf(int missionId) {
    if (missionId >= 100 && missionId <= 199) return 1;
    if (missionId >= 200 && missionId <= 299) return 2;
    return 0;
}

bool IsOpen(int event) {
    const ActivityData& events = PlayerData::GetActivityData();
    return event == 1   ? events.IsActivityOpening(ActivityType::Mission1)
           : event == 2 ? events.IsActivityOpening(ActivityType::Mission2)
                        : false;
}

// Stages count from 0 and the pictures from 1: stage 0 gives "Mission1/Mission1Stage1Icon".
std::string StageIconName(int stage) { return Format("Mission1/{0}Stage{1}Icon", "Mission1", stage + 1); }

// With no image, a short list or an empty name, the template's own sprite stays.
void SetLook(const Ref<Image>& image, const std::vector<std::string>& sprites, int look) {
    if (image && size_t(look) < sprites.size() && !sprites[size_t(look)].empty())
        image->SetSprite(Sprite::Load(sprites[size_t(look)]));
}

}

void MissionTipsView::PreLoad(const MissionTipsData& data, ResQueue& queue) {
    std::vector<std::string>& paths = TipPaths();
    paths.clear();
    if (EventOf(data.MissionId) == 1 && IsOpen(1))
        paths.push_back(
            Format("Assets/Res/Textures/NotAtlas/Mission_remote/Mission1/{0}Stage{1}Icon", "Mission1", data.Stage + 1));
    if (const MissionVo* row = MissionCFG::getVo(data.MissionId)) paths.push_back(MissionU::IconPath(*row));
    // The second event's look: the template's second background, tag and bar (its _bgSprites, _tagSprites and
    // _progressBgSprites), which its first frames put in place of the first.
    if (EventOf(data.MissionId) == 2)
        for (const char* art : {"Mission_TipBg2", "Mission_TipTag2", "Mission_TipBar2"})
            paths.push_back(std::string("Art/") + art);
    // A path without an asset never goes on the queue the window opens with.
    for (const std::string& path : paths)
        if (ResU::Exists(path)) queue.Load<Sprite>(path);
}

// Its complete effect is on its way before the banner needs it.
void MissionTipsView::OnCreate() {
    BaseAlert::OnCreate();
    _completeParticleBind->Preload();
}

// Clearing the flag here covers every way the window can go, not just the end of the animation;
// while it stayed set, PlayMissionTipsPop would wait and no further tip would show.
void MissionTipsView::OnDestroy() {
    ActivityMgr::IsShowingMissionTips = false;
    for (const std::string& path : TipPaths()) ResU::UnloadAsset(path);
    TipPaths().clear();
    BaseAlert::OnDestroy();
}

void MissionTipsView::ShowTips(const MissionTipsData& data) {
    const int event = EventOf(data.MissionId);
    // The event may have closed while the window loaded, so it is checked again here.
    if (!IsOpen(event)) return OnCloseBtn();
    RefreshUI(event, data);
    StartRoutine(PlayShowAnim(data.MaxProgress));
}

void MissionTipsView::RefreshUI(int event, const MissionTipsData& data) {
    const MissionVo* row = MissionCFG::getVo(data.MissionId);
    if (!row) return;
    ResU::LoadSpriteFromAtlas(_targetIconImg, MissionU::kIconAtlas, MissionU::IconOf(*row));
    // The text is given the target, not the current count.
    _descText->SetTextStr(
        MissionU::MissionText(*row, MissionU::TextKind::Desc, data.MaxProgress, MissionU::TipsHaveSingular()));
    // The bar starts at the old progress; PlayShowAnim reads that value back to time the fill.
    _progress->SetData(data.StartProgress, data.MaxProgress);
    const int look = event == 2 ? 1 : 0;
    // Only the first event loads a picture by stage; the second just switches on the icon its
    // template already holds.
    if (_stageIconImg) {
        _stageIconImg->node->SetActive(event == 1);
        if (event == 1) ResU::LoadSpriteFromNotAtlas(_stageIconImg, "Mission_remote", StageIconName(data.Stage));
    }
    if (_stageIconImg2) _stageIconImg2->node->SetActive(event == 2);
    SetLook(_bg, _bgSprites, look);
    SetLook(_tagBg, _tagSprites, look);
    SetLook(_progressBg, _progressBgSprites, look);
}

// The waits run in step with the tweens, in sixtieths of a second: drop past the resting place,
// bounce back, fill, swap the bar for the check mark, leave. A changed tween length needs its wait
// changed too.
Routine MissionTipsView::PlayShowAnim(int toProgress) {
    if (_checkGo) _checkGo->SetActive(false);
    _topRect->SetAnchoredPosition({0, 200});
    // The template's alpha is the fade's goal, so it must be read before it is set to 0.
    const float shade = _shadowBg->Alpha();
    _shadowBg->SetAlpha(0);
    Tween::Fade(_shadowBg, shade, 0.18333334f);
    co_await NextFrame();
    Tween::AnchoredMoveY(_topRect, -260, 0.16666667f);
    co_await Seconds(10 * kTipFrame);
    Tween::AnchoredMoveY(_topRect, -190, 0.13333334f);
    co_await Seconds(9 * kTipFrame);
    Tween::AnchoredMoveY(_topRect, -210, 0.083333336f);
    co_await Seconds(6 * kTipFrame);
    const int current = _progress->CurValue();
    // The fill lasts 34 frames times the share still missing, and at least 8: from 5 to 10 it
    // takes 17 frames. A target of 0 or less takes 8 and avoids the division.
    const int frames = toProgress > 0 ? std::max(8, int(float(toProgress - current) / float(toProgress) * 34)) : 8;
    _progress->SetProgress(toProgress, true, float(frames) * kTipFrame, ProgressEx::kLeastSeconds);
    co_await Seconds(47 * kTipFrame);
    const Ref<Node> bar = _progressNode ? _progressNode : _progress->node;
    Tween::Scale(bar, 0, 0.13333334f);
    co_await NextFrame();
    _completeParticleBind->PlayFx();
    AudioMgr::PlaySound("MainScene/Task_System_Complete");
    co_await Seconds(8 * kTipFrame);
    // The bar's 8-frame shrink is over by now, so the two don't overlap.
    if (_checkGo) _checkGo->SetActive(true);
    co_await Seconds(48 * kTipFrame);
    Tween::AnchoredMoveY(_topRect, -260, 0.11666667f);
    Tween::Fade(_shadowBg, 0, 0.2f);
    // This wait and the next make 18 frames, longer than the shade's 12-frame fade, so the fade
    // ends before the window closes.
    co_await Seconds(8 * kTipFrame);
    Tween::AnchoredMoveY(_topRect, 200, 0.16666667f);
    co_await Seconds(10 * kTipFrame);
    OnCloseBtn();
}
