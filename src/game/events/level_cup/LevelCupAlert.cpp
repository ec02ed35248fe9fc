#include "game/events/level_cup/LevelCupAlert.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/config/ConfigMgr.h"
#include "game/config/EventTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/launch/GameMgr.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/online/CupRankData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(LevelCupRankCell, REQUIRED(goRoot), REQUIRED(goBg1), REQUIRED(goBg2), REQUIRED(csIcon), OPTIONAL(imgReward),
       REQUIRED(txtID), REQUIRED(userName), REQUIRED(txtCupNum), OPTIONAL(txtReward), REQUIRED(userAvatar),
       OPTIONAL(btnReward), OPTIONAL(playEnterAnim));
FIELDS(LevelCupAlert, REQUIRED(content), REQUIRED(goOpen), REQUIRED(goFinish), REQUIRED(goBottom), REQUIRED(goLoading),
       REQUIRED(noReward), OPTIONAL(rewardBoxRoot), REQUIRED(scrollList), REQUIRED(myRankItem), REQUIRED(txtRank),
       REQUIRED(txtClaim), REQUIRED(txtFinished), REQUIRED(cdTime), REQUIRED(closeBtn), REQUIRED(helpBtn),
       REQUIRED(clainmBtn), OPTIONAL(rewardBtn), OPTIONAL(rewardImg), OPTIONAL(oneRewardTxt), HANDLER(OnCloseBtn),
       HANDLER(OnHelpBtn));
FIELDS(LevelCupStartAlert, REQUIRED(closeBtn), REQUIRED(sureBtn), REQUIRED(descTxt), HANDLER(OnCloseBtn),
       HANDLER(OnSureBtn));

namespace {

constexpr ActivityType kCup = ActivityType::LevelCup;
// How long the finished view waits for the final standings before it takes the cached ones as final.
constexpr float kFinalLoadPatience = 5;
constexpr float kFinalJoinPatience = 6;
// The cup tiers that the claim reports.
constexpr int kTier2Cups = 201, kTier3Cups = 251;

ActivityData& CupEvents() { return PlayerData::GetActivityData(); }
int64_t EndTime() { return CupEvents().GetActivityInfo(kCup).EndTime; }

// The medal of the first three; the chest or the first item of the place's reward.
void ShowReward(const Ref<Node>& chest, const Ref<TextLabelEx>& item, const FiftyRewardVo* row) {
    if (chest) chest->SetActive(row && !row->ChestIcon.empty());
    if (item) item->node->SetActive(row && row->ChestIcon.empty() && !row->Reward.empty());
    if (!row) return;
    if (chest && !row->ChestIcon.empty())
        if (const Ref<Image> image = chest->GetComponent<Image>())
            ResU::LoadSpriteFromAtlas(image, "LevelCup_remote", "lcr_reward" + row->ChestIcon, {}, true);
    if (item && row->ChestIcon.empty())
        if (const std::optional<RewardConfig> first = RewardConfig::ParseStr(row->Reward))
            item->SetTextStr(Format("x{0}", first->rewardCount));
}

}

// ---- a row ----

void LevelCupRankCell::Refresh() {
    const int index = ScrollDataIndex();
    const std::vector<CupRankData>& rows = FirebaseDbMgr::myCupRankList();
    if (index < 0 || index >= int(rows.size())) return;
    SetData(rows.at(size_t(index)), index);
    if (playEnterAnim == 1) {
        playEnterAnim = 2;
        ShowEntryAni(index);
    }
}

void LevelCupRankCell::SetData(const CupRankData& vo, int index) {
    goRoot->SetActive(true);
    csIcon->SetActive(index < 3);
    for (int i = 0; i < 3; ++i)
        if (const Ref<Node> medal = csIcon->Find("Medal" + std::to_string(i + 1))) medal->SetActive(i == index);
    ShowReward(imgReward, txtReward, LevelCupAlert::RewardOfPlace(index));
    isMe = vo.uid == CupEvents().CupRankId;
    userAvatar->Init(isMe ? PlayerData::HeadIconId() : vo.headIcon, isMe ? PlayerData::HeadBorderId() : vo.borderIcon,
                     0, -99);
    userName->SetTextStr(isMe ? PlayerData::NameStr() : vo.name);
    txtID->SetTextStr(std::to_string(index + 1));
    txtID->node->SetActive(index >= 3);
    txtCupNum->SetTextStr(std::to_string(vo.cup));
    goBg1->SetActive(!isMe);
    goBg2->SetActive(isMe);
    txtCupNum->TextComponent()->SetColor(isMe ? fontColor2 : fontColor1);
}

void LevelCupRankCell::ShowEntryAni(int index) {
    const float w = std::max(100.0f, goRoot->Size().x);
    Tween::KillAll(goRoot);
    goRoot->SetAnchoredPosition({w + w * float(index + 1) * 0.3f, 0});
    const Ref<Node> body = goRoot;
    Tween::AnchoredMove(body, leftPos, float(2 * index + 20) / 60).OnComplete({body, [body] {
                                                                                   Tween::AnchoredMove(body, {0, 0},
                                                                                                       7.0f / 60);
                                                                               }});
}

// ---- the leaderboard ----

void LevelCupAlert::PreLoad(ResQueue*) {}

const FiftyRewardVo* LevelCupAlert::RewardOfPlace(int index) {
    ActivityMgr::InitCupRewards();
    const std::vector<const FiftyRewardVo*>& rows = ActivityMgr::LevelCupRewards;
    return index >= 0 && index < int(rows.size()) ? rows.at(size_t(index)) : nullptr;
}

void LevelCupAlert::OnStart() {
    BaseAlert::OnStart();
    isFinished = TimeU::Now() >= EndTime();
    cdTime->node->SetActive(!isFinished);
    txtFinished->node->SetActive(isFinished);
    if (!isFinished) cdTime->SetEndTime(EndTime(), {this, &LevelCupAlert::OnCountdownFinishCD});
    goOpen->SetActive(true);
    goFinish->SetActive(false);
    isFillData = false;
    if (DeviceU::IsNoInternet()) {
        isUpdated = false;
        UpdateUI();
        if (isFinished || ActivityMgr::LevelCupEntryAlert(int(kCup)))
            UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2015004"), 0, 250, 0);
        return;
    }
    if (isFinished && ActivityMgr::LevelCupLoadDataTime < EndTime()) {
        goLoading->SetActive(true);
        const bool mustJoin = CupEvents().LevelCupStart == 1 && CupEvents().CupRankId.empty();
        if (mustJoin) {
            FirebaseDbMgr::FirstAddPlayerCupToServer(PlayerData::NameStr(), CupEvents().LevelCupNum,
                                                     TimeU::Stamp2DataUtcTime(EndTime()),
                                                     Unowned([] { FirebaseDbMgr::LoadCupRankDatabase(true); }));
        } else {
            FirebaseDbMgr::LoadCupRankDatabase(true);
        }
        DelayedCall(mustJoin ? kFinalJoinPatience : kFinalLoadPatience, {this, &LevelCupAlert::UpdateUI_Timeout});
        return;
    }
    isUpdated = false;
    UpdateUI();
    FirebaseDbMgr::LoadCupRankDatabase(false);
}

void LevelCupAlert::OnEnable() {
    BaseAlert::OnEnable();
    ActivityMgr::CheckLevelCupActivity(false);
    FirebaseDbMgr::OnRankLoaded().Add({this, &LevelCupAlert::UpdateUI});
}

void LevelCupAlert::OnDisable() {
    FirebaseDbMgr::OnRankLoaded().Remove({this, &LevelCupAlert::UpdateUI});
    BaseAlert::OnDisable();
}

void LevelCupAlert::UpdateUI_Timeout() {
    if (isUpdated) return;
    ActivityMgr::LevelCupLoadDataTime = TimeU::Now();
    UpdateUI();
}

void LevelCupAlert::OnCountdownFinishCD() {
    isFinished = true;
    cdTime->node->SetActive(false);
    txtFinished->node->SetActive(true);
    isUpdated = false;
    UpdateUI();
}

void LevelCupAlert::UpdateUI() {
    goLoading->SetActive(false);
    if (isUpdated) return;
    isUpdated = true;
    myRankItem->node->SetActive(false);
    const std::vector<CupRankData>& rows = FirebaseDbMgr::myCupRankList();
    const CupRankData* own = FirebaseDbMgr::GetMyCupRankData();
    if (rows.empty() || !own) return;
    scrollList->Init(int(rows.size()),
                     {this,
                      [](Ref<Node> row) -> Ref<RingCell> {
                          const Ref<LevelCupRankCell> cell = row->GetComponent<LevelCupRankCell>();
                          if (cell) cell->playEnterAnim = 1;
                          return cell;
                      }},
                     1);
    myRankItem->SetData(*own, own->rankIndex);
    isFillData = true;
    UpdateFinish();
    SetMyItemPos();
}

void LevelCupAlert::SetMyItemPos() {
    const CupRankData* own = FirebaseDbMgr::GetMyCupRankData();
    if (!own || FirebaseDbMgr::myCupRankList().empty()) return myRankItem->node->SetActive(false);
    const Ref<Node> list = scrollList->GetScrollRect() ? scrollList->GetScrollRect()->Content() : Ref<Node>();
    const float y = list ? list->LocalPosition().y : 0;
    const float viewport = scrollList->node->Size().y;
    const float limit = float(own->rankIndex) * ITEM_HEIGHT - viewport + 198;
    const bool isShown = isFillData && y < limit;
    myRankItem->node->SetActive(isShown);
    if (isShown && std::exchange(isFirstShowMyItem, false)) myRankItem->ShowEntryAni(7);
}

void LevelCupAlert::UpdateFinish() {
    myReward.reset();
    myVo = nullptr;
    const bool isFinalLoaded = CupEvents().CupRankId.empty() || ActivityMgr::LevelCupLoadDataTime >= EndTime();
    if (!isFinished || !isFinalLoaded) {
        // The finished view waits for the final standings; the next load brings it.
        if (isFinished) isUpdated = false;
        return UpdateFinishShow(false);
    }
    const CupRankData* own = FirebaseDbMgr::GetMyCupRankData();
    if (!own) return;
    txtRank->SetTextStr(std::to_string(own->rankIndex + 1));
    if (const FiftyRewardVo* row = RewardOfPlace(own->rankIndex); row && !row->Reward.empty()) {
        myReward = RewardConfigSet::ParseStr(row->Reward);
        myVo = row;
    }
    noReward->SetActive(!myReward);
    if (rewardBtn) rewardBtn->node->SetActive(myVo && !myVo->ChestIcon.empty());
    ShowReward(rewardImg ? rewardImg->node : Ref<Node>(), oneRewardTxt, myVo);
    UpdateFinishShow(true);
}

void LevelCupAlert::UpdateFinishShow(bool isFinish) {
    goOpen->SetActive(!isFinish);
    helpBtn->node->SetActive(!isFinish);
    closeBtn->node->SetActive(!isFinish);
    goFinish->SetActive(isFinish);
    goBottom->SetActive(isFinish);
    txtClaim->SetTextId(myReward ? "1001021" : "1001003");
}

void LevelCupAlert::CloseAndTell() {
    isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", kCup);
}

void LevelCupAlert::OnCloseBtn() {
    if (!goFinish->ActiveSelf()) return CloseAndTell();
    Claim();
}

// The place's reward is granted in the frame that closes the cup, so that a second press, or a kill before the
// presentation has loaded, can neither grant it again nor lose it.
void LevelCupAlert::Claim() {
    if (std::exchange(isClaimed, true)) return;
    const CupRankData* own = FirebaseDbMgr::GetMyCupRankData();
    const int place = own ? own->rankIndex + 1 : 0;
    const int cups = CupEvents().LevelCupNum;
    const std::vector<std::string> parts = Strings::Split(CupEvents().CupRankId, '/');
    const std::string group = parts.size() >= 3 ? parts[1] + "_" + parts[2] : "0";
    const int tier = cups >= kTier3Cups ? 3 : cups >= kTier2Cups ? 2 : 1;
    const std::optional<RewardConfigSet> reward = std::exchange(myReward, std::nullopt);
    myVo = nullptr;
    ActivityMgr::CheckLevelCupActivity(true);
    if (!reward) return CloseAndTell();
    RewardU::PickReward(*reward);
    EventMgr::RuvEvent2("Fifty_Cup", "K2", Format("{0}_{1}", group, place));
    EventMgr::RuvEvent2("Fifty_Cup", "K3", Format("{0}_{1}_{2}", group, place, tier));
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", kCup);
    const RewardConfigSet shown = *reward;
    UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
        FlyRewardCollectActivity::kKey,
        {this,
         [this, shown](Ref<FlyRewardCollectActivity> flight) {
             if (!flight) return CloseAndTell();
             flight->ShowRewardLayer(shown, kCup, true, {}, false);
             DelayedCall(0.2f, {this, [this] { OnCloseBtn_KeepBlackBg(); }});
         }},
        {.openAnimation = 0, .showBlackBgType = 0, .loadFailed = {this, [this](const std::string&) {
                                                                      CloseAndTell();
                                                                  }}});
}

void LevelCupAlert::OnEscape() {
    if (closeBtn->node->ActiveSelf()) OnCloseBtn();
}

void LevelCupAlert::OnHelpBtn() {
    OnCloseBtn_KeepBlackBg();
    UIMgr::Instance()->ShowAlert<LevelCupStartAlert>(LevelCupStartAlert::kKey,
                                                     Unowned([](Ref<LevelCupStartAlert> start) {
                                                         if (start) start->ShowInGuide();
                                                     }),
                                                     {.openAnimation = 1, .showBlackBgType = 0});
}

// ---- the introduction ----

void LevelCupStartAlert::OnStart() {
    BaseAlert::OnStart();
    descTxt->SetTextId(isGuide ? "2020011" : "2020002");
}

void LevelCupStartAlert::ShowInGuide() {
    isGuide = true;
    descTxt->SetTextId("2020011");
}

void LevelCupStartAlert::OnCloseBtn() {
    if (!isGuide) {
        isNextAutoPop = true;
        return BaseAlert::OnCloseBtn();
    }
    OnCloseBtn_KeepBlackBg();
    const ResQueuePtr queue = ResQueueU::GetQueue();
    LevelCupAlert::PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert(LevelCupAlert::kKey, {.openAnimation = 0, .showBlackBgType = 2, .queue = queue});
}

void LevelCupStartAlert::OnSureBtn() {
    if (GameMgr::maxLevelId() < PlayerData::MaxUnlockLevelId()) {
        OnCloseBtn_KeepBlackBg();
        MainScene::OpenLevelPass(2, {}, false, {}, false);
        return;
    }
    ConfigMgr::Instance()->GetMaxUnlockLevelConfig(
        {this, [this](std::shared_ptr<LevelConfig> level) {
             if (!level) return;
             OnCloseBtn_KeepBlackBg();
             const ResQueuePtr queue = ResQueueU::GetQueue();
             GameStartAlert::PreLoad(*queue, level, false, false);
             UIMgr::Instance()->ShowAlert<GameStartAlert>(GameStartAlert::kKey,
                                                          Unowned([level](Ref<GameStartAlert> window) {
                                                              if (window)
                                                                  window->Init(level, false, true, false, false, false);
                                                          }),
                                                          {.openAnimation = 1, .showBlackBgType = 2, .queue = queue});
         }});
}
