// The farm's strip of levels and the big reward at its end: the scroll to the current level, its fill and the new
// level's icon lighting up; the gift box, what it holds, the border it brings and its opening once the top wheat has
// won it.
#include "game/events/merge/gen3/Merge3View.h"

#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/config/MergeTables.h"
#include "game/config/PlayerTables.h"
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/merge/MergeBigReward.h"
#include "game/events/merge/MergeLevelStrip.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen3/Merge3GuideAlert.h"
#include "game/events/merge/gen3/Merge3UnlockMaxAlert.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/layers/ShowHeadBorderAlert.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr float kTopLevelWait = 0.95f; // the top level's presentation without a reward to open

}

// --- The strip. ---

void Merge3View::DrawLevels() {
    UpdateSliderIcon(false);
    sliderValue = float(Data().Merge3ShowLevel);
    SetSliderFill(sliderValue);
    // The marks follow the icons' places in the world from the next frame, once the strip is laid out.
    DelayedCall(0, {this, [this] { PlaceLevelMarks(); }});
}

void Merge3View::SetSliderFill(float value) {
    MergeLevelStrip::SetFill(sliderFill, sliderContent, levelIcons.size(), value);
}

void Merge3View::UpdateSliderIcon(bool isNew) { MergeLevelStrip::DrawIcons(*this, isNew); }

float Merge3View::GetSliderPosX() {
    const int level = std::clamp(Data().Merge3ShowLevel, 1, int(levelIcons.size()));
    const float view = contentRect->Viewport()->Size().x;
    const float width = sliderContent->Size().x;
    const float centre = levelIcons[size_t(level - 1)]->node->AnchoredPosition().x;
    return std::clamp(view * 0.5f - centre, -std::max(width - view, 0.0f), 0.0f);
}

void Merge3View::SetSliderPosX(bool isCreateNew) {
    const float x = GetSliderPosX();
    Tween::KillAll(sliderContent);
    sliderContent->SetAnchoredPosition(Vec2(x, 0));
    if (!isCreateNew) return;
    MergeLevelStrip::FillToShownLevel(*this);
}

// The Halloween strip moves a fixed step a level.
int Merge3View_Halloween::SliderPosXAt(int showLevel) {
    return std::clamp(PROGRESS_MID - PROGRESS_CELL_X * (showLevel - 1), PROGRESS_LEN, 0);
}

float Merge3View_Halloween::GetSliderPosX() { return float(SliderPosXAt(Data().Merge3ShowLevel)); }

void Merge3View::PlaceLevelMarks() {
    const int level = Data().Merge3ShowLevel;
    if (level >= 1 && level <= int(levelIcons.size()))
        levelLit->SetPosition(levelIcons[size_t(level - 1)]->node->Position());
    // The key stands at the level that lifts the next cloud.
    const std::optional<MergeCore::CloudRow> key = farm->NextKeyCloud();
    keyBg->SetActive(key && key->level >= 1 && key->level <= int(levelIcons.size()) && level <= 11);
    if (keyBg->ActiveSelf()) {
        keyBg->SetLocalX(levelIcons[size_t(key->level - 1)]->node->LocalPosition().x);
        keyObj->SetParent(keyBg, false);
        keyObj->SetLocalPosition(Vec3(0, 40, 0));
        keyObj->SetLocalScale(Vec3(1));
        keyObj->SetActive(true);
    }
}

// --- The big reward. ---

void Merge3View::RefreshBigReward() { MergeBigReward::Refresh(*this); }

void Merge3View::InitBigReward() {
    if (Data().Merge3GetBigReward) return;
    farm->bigReward = MergeFarm::BigRewardConfig();
    if (!farm->bigReward) return;
    bigRewardContentTips->Init(*farm->bigReward, false, DirectionType::None, nullptr);
    if (const int borderId = GetBorderId(); borderId > 0 && userAvatar)
        userAvatar->Init(PlayerData::HeadIconId(), borderId, 0, -99);
}

void Merge3View::AddBigRewardListener() {
    if (const Ref<Button> button = bigRewardBoxBtn->GetComponent<Button>())
        button->SetOnClick({this, &Merge3View::OnClickBigRewardBox});
}

void Merge3View::RemoveBigRewardListener() {
    if (const Ref<Button> button = bigRewardBoxBtn->GetComponent<Button>()) button->SetOnClick({});
}

void Merge3View::OnClickBigRewardBox() { MergeBigReward::OnClickBox(*this); }

void Merge3View::ShowBigRewardTips() {
    if (!Data().Merge3GetBigReward && farm->bigReward) bigRewardContentTips->Show();
}

const RewardConfigSet* Merge3View::BigReward() const { return farm && farm->bigReward ? &*farm->bigReward : nullptr; }

int Merge3View::GetBorderId() const {
    const std::optional<RewardConfig> border = MergeBigReward::Border(*this);
    return border ? RewardU::GetProfileItemResId(border->rewardCount) : 0;
}

const MergeBigRewardRow Merge3View::kBigReward{
    .type = ActivityType::Merge3,
    .headBorderShownPref = "Merge3HeadBorderShown",
    .boxScale = 0.264f,
    .config = &MergeFarm::BigRewardConfig,
    .granted = [] { return PlayerData::GetActivityData().Merge3GetBigReward; },
    .guide = &GameMgr::isMerge3Guide};

// The top wheat granted it at its merge, in that save; here the board closes, the box opens over home with what
// it held and the board opens again.
Routine Merge3View::OnMaxLevelUnlocked(int target, bool granted) {
    (void)target;
    if (granted && farm->bigReward) {
        co_await Seconds(1);
        ClaimBigReward();
    } else {
        co_await Seconds(kTopLevelWait);
    }
}

void Merge3View::ClaimBigReward() { MergeBigReward::Claim(*this); }

std::string_view Merge3View::BigRewardBoxPath() const { return "Assets/Res/Effects/Spine/UI/MainScene/RewardBox11"; }

// --- The head border: the avatar beside the gift box wears the border it holds, and the first opening of a run
// presents it in its own window. ---

bool Merge3View::NeedShowHeadBorder() { return MergeBigReward::NeedShowHeadBorder(kBigReward, TimeU::Now()); }

bool Merge3View::PrepareHeadBorder() { return MergeBigReward::PrepareHeadBorder(*this); }

void Merge3View::TryShowHeadBorder() { MergeBigReward::TryShowHeadBorder(*this); }

// The Halloween farm has no big reward: its top level opens a window of its own, once a run, and then its guide.
Routine Merge3View_Halloween::OnMaxLevelUnlocked(int target, bool granted) {
    if (Data().Merge3GetBigReward) {
        co_await Merge3View::OnMaxLevelUnlocked(target, granted);
        co_return;
    }
    UIMgr::Instance()->PreLoadUI(Merge3UnlockMaxAlert::kKey);
    UIMgr::Instance()->PreLoadUI(AlertName::Alert_Merge3Guide());
    co_await Seconds(1);
    Data().Merge3GetBigReward = true;
    Data().SaveData();
    UIMgr::Instance()->ShowAlert<Merge3UnlockMaxAlert>(
        Merge3UnlockMaxAlert::kKey,
        {this,
         [this, target](Ref<Merge3UnlockMaxAlert> window) {
             window->Init({this, [this, target] {
                               if (!TryBeginGuide(8)) return;
                               OpenGuideWindow(0, true, {this, [this, target](Ref<Merge3GuideAlert> guide) {
                                                             GuideAtItem(guide, target,
                                                                         &Merge3GuideAlert::ShowMainItemMaxLevelGuide);
                                                         }});
                           }});
         }},
        {.openAnimation = 1, .showBlackBgType = 1});
}
