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
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/merge/MergeLevelStrip.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen3/Merge3GuideAlert.h"
#include "game/events/merge/gen3/Merge3UnlockMaxAlert.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/launch/GameMgr.h"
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
constexpr std::string_view kBigRewardBox = "Assets/Res/Effects/Spine/UI/MainScene/RewardBox11";
constexpr float kBigRewardBoxScale = 0.264f;
constexpr std::string_view kHeadBorderShownKey = "Merge3HeadBorderShown";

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

void Merge3View::RefreshBigReward() {
    const bool granted = Data().Merge3GetBigReward;
    bigRewardContentTips->node->SetActive(!granted);
    avatarTrans->SetActive(!granted);
    if (!bigRewardRoot) return;
    bigRewardRoot->SetActive(!granted);
    // The strip's viewport takes the room that the gift box leaves once it is won.
    const float width = granted ? sliderWidthAfterReward : sliderWidthBeforeReward;
    if (width > 0) contentRect->node->SetSize(Vec2(width, contentRect->node->Size().y));
}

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

void Merge3View::OnClickBigRewardBox() {
    AudioMgr::PlaySound("Common/SFX_ButtonClick");
    if (bigRewardContentTips->isOnShow)
        bigRewardContentTips->Hide(false);
    else
        bigRewardContentTips->Show(bigRewardBoxBtn);
}

void Merge3View::ShowBigRewardTips() {
    if (!Data().Merge3GetBigReward && farm->bigReward) bigRewardContentTips->Show();
}

std::optional<RewardConfig> Merge3View::GetBorderReward() const {
    return farm && farm->bigReward ? MergeFarm::BorderReward(*farm->bigReward) : std::nullopt;
}

int Merge3View::GetBorderId() const {
    const std::optional<RewardConfig> border = GetBorderReward();
    return border ? RewardU::GetProfileItemResId(border->rewardCount) : 0;
}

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

void Merge3View::ClaimBigReward() {
    isClaimingBigReward = true;
    const std::string path(kBigRewardBox);
    ResU::Instantiate(path, bigRewardBoxBtn,
                      {this, [this, path](const std::string&, Ref<Node> box) { OnBigRewardBoxArrived(box, path); }});
}

void Merge3View::OnBigRewardBoxArrived(Ref<Node> box, std::string path) {
    if (!box) {
        // No box to open: the board stays, and its close runs all its steps.
        ResU::UnloadAsset(path);
        isClaimingBigReward = false;
        return;
    }
    box->SetPosition(bigRewardTrans->Position());
    box->SetLocalScale(kBigRewardBoxScale);
    OpenBigRewardBox(box, path);
}

void Merge3View::OpenBigRewardBox(Ref<Node> box, std::string path) {
    const RewardConfigSet rewards = *farm->bigReward;
    UIMgr::Instance()->ShowAlert<FlyRewardGiftBoxAndOpen>(
        FlyRewardGiftBoxAndOpen::kKey,
        {this,
         [this, box, rewards, path](Ref<FlyRewardGiftBoxAndOpen> layer) {
             canClose = true;
             OnCloseBtn();
             // Already granted: the box only shows what the top wheat won, then the farm opens again.
             layer->ShowRewardLayer(box, rewards, ActivityType::Merge3, false, Unowned([] { ReopenAfterBigReward(); }),
                                    false);
             layer->AddNeedUnloadPath(path);
         }},
        {.openAnimation = 0, .showBlackBgType = kNoMask, .loadFailed = {this, [this](const std::string&) {
                                                                            isClaimingBigReward = false;
                                                                        }}});
}

void Merge3View::ReopenAfterBigReward() {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge3View(), Unowned([](Ref<BaseAlert>) {
                                     const Ref<MainScene> home = MainScene::Instance();
                                     if (home && home->mainSceneUI) home->mainSceneUI->SetForbidClick(false, 0);
                                 }),
                                 {.openAnimation = 0, .showBlackBgType = 1, .queue = queue});
}

// --- The head border: the avatar beside the gift box wears the border it holds, and the first opening of a run
// presents it in its own window. ---

bool Merge3View::NeedShowHeadBorder() {
    if (PrefsU::GetInt(kHeadBorderShownKey) > 0) return false;
    const ActivityData& data = PlayerData::GetActivityData();
    if (data.Merge3GetBigReward) return false;
    const ActivityInfo info = data.GetActivityInfo(ActivityType::Merge3);
    if (info.State == ActivityInfo::kClosed || TimeU::Now() >= info.EndTime) return false;
    const std::optional<RewardConfigSet> config = MergeFarm::BigRewardConfig();
    return config && MergeFarm::BorderReward(*config);
}

void Merge3View::PreLoadHeadBorder(ResQueue* queue) {
    const std::optional<RewardConfigSet> config = MergeFarm::BigRewardConfig();
    if (!config) return;
    for (const RewardConfig& reward : config->rewardConfigList) {
        if (!RewardU::IsProfileBorder(reward)) continue;
        const ProfileItemsVo* row = ProfileItemsCFG::getVo(reward.rewardCount);
        if (!row) continue;
        const std::vector<std::string> window = Strings::Split(row->ValidTime, ',');
        if (window.size() < 2 || !MergeU::IsShowMergeBorder(ActivityType::Merge3, window[0], window[1])) continue;
        const std::string path = ResU::GetHeadBorderPath(RewardU::GetProfileItemResId(reward.rewardCount));
        if (queue)
            queue->Load<Template>(path);
        else
            ResU::LoadAsset<Template>(path, {});
        return;
    }
}

bool Merge3View::PrepareHeadBorder() {
    if (showingHeadBorder) return true;
    if (headBorderRequested || !NeedShowHeadBorder() || !GetBorderReward()) return false;
    showingHeadBorder = true;
    SetAvatarTransActive(false);
    return true;
}

void Merge3View::TryShowHeadBorder() {
    if (!showingHeadBorder || headBorderRequested) return;
    const std::optional<RewardConfig> border = GetBorderReward();
    if (!border) return OnHeadBorderClosed();
    headBorderRequested = true;
    const float scale = userAvatar ? userAvatar->node->LocalScale().x : 0;
    OpenHeadBorderAlert(*border, scale > 0 ? scale : 0.85f);
}

void Merge3View::OpenHeadBorderAlert(RewardConfig borderReward, float endScale) {
    const Ref<Merge3View> self(this);
    UIMgr::Instance()->ShowAlert(
        ShowHeadBorderAlert::kKey, Unowned([self, borderReward, endScale](Ref<BaseAlert> window) {
            // Once a run, whether or not the farm is still there to watch it.
            PrefsU::SetInt(kHeadBorderShownKey, 1);
            if (!self) {
                if (window) window->OnCloseBtn();
                return;
            }
            const Ref<ShowHeadBorderAlert> show = window.As<ShowHeadBorderAlert>();
            if (!show) return self->OnHeadBorderClosed();
            show->ShowBorder(borderReward, self->avatarTrans, endScale, "2018384", "2018385",
                             {self, [self] { self->OnHeadBorderClosed(); }});
        }),
        {.openAnimation = 1, .showBlackBgType = 1, .loadFailed = Unowned([self](const std::string&) {
                                                       if (self) self->OnHeadBorderClosed();
                                                   })});
}

void Merge3View::SetAvatarTransActive(bool active) {
    if (avatarTrans) avatarTrans->SetActive(active);
}

void Merge3View::OnHeadBorderClosed() {
    if (IsDestroyed()) return;
    showingHeadBorder = false;
    SetAvatarTransActive(true);
    if (GameMgr::isMerge3Guide) {
        mask->SetActive(true);
        ShowGuide();
    } else {
        mask->SetActive(false);
    }
}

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
