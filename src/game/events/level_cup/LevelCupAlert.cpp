#include "game/events/level_cup/LevelCupAlert.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/config/EventTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/DirectionType.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_cup/CupRunsLetGo.h"
#include "game/events/level_cup/LevelHamburgerCollectBar.h"
#include "game/events/team/TeamRowU.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/online/CupRankData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/rewards/layers/FlyRewardGiftBox.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/PanelReveal.h"
#include "game/ui/windows/UIMgr.h"

#include <array>

FIELDS(LevelCupRankCell, REQUIRED(goRoot), REQUIRED(goBg1), REQUIRED(goBg2), REQUIRED(csIcon), OPTIONAL(imgReward),
       REQUIRED(txtID), REQUIRED(userName), REQUIRED(txtCupNum), OPTIONAL(rewardTip), REQUIRED(userAvatar),
       OPTIONAL(btnReward), OPTIONAL(bgClickBtn), OPTIONAL(profileBtn), OPTIONAL(opPanel), OPTIONAL(opArrowUp),
       OPTIONAL(opArrowDown), OPTIONAL(playEnterAnim), OPTIONAL(isHamburger));
FIELDS(LevelCupAlert, REQUIRED(content), REQUIRED(goOpen), REQUIRED(goFinish), REQUIRED(goBottom), REQUIRED(goLoading),
       REQUIRED(noReward), OPTIONAL(noPlaceTxt), OPTIONAL(rewardBoxRoot), REQUIRED(scrollList), REQUIRED(myRankItem),
       REQUIRED(txtRank), REQUIRED(txtClaim), REQUIRED(txtFinished), REQUIRED(cdTime), REQUIRED(closeBtn),
       REQUIRED(helpBtn), REQUIRED(clainmBtn), OPTIONAL(rewardBtn), OPTIONAL(rewardImg), OPTIONAL(oneReward),
       OPTIONAL(rewardTip), OPTIONAL(topContent), OPTIONAL(goTopContent), OPTIONAL(midContent), HANDLER(OnCloseBtn),
       HANDLER(OnHelpBtn));
FIELDS(LevelHamburgerCupStartAlert);
FIELDS(LevelCupStartAlert, REQUIRED(closeBtn), REQUIRED(sureBtn), REQUIRED(descTxt), HANDLER(OnCloseBtn),
       HANDLER(OnSureBtn));
FIELDS(LevelCupGuideAlert, REQUIRED(closeBtn), REQUIRED(descTxt), HANDLER(OnCloseBtn));

struct CupBoard {
    ActivityType type;
    const std::vector<CupRankData>& (*rows)();
    const CupRankData* (*own)();
    std::string ActivityData::* rankId;
    int ActivityData::* start;
    int ActivityData::* num;
    int ActivityData::* version;
    int64_t* loadTime;
    void (*load)(bool isForce);
    Event<>& (*loaded)();
    void (*join)(const std::string&, int, DateTime, Callback<>, Callback<>, Callback<>);
    void (*check)(bool isFinished);
    // Whether the player holds a place: a group id, its standings read, and someone else in it.
    bool (*placeDrawn)();
    const std::vector<const FiftyRewardVo*>* rewards;
    const char* atlas;
    const char* analytics;
    std::string_view leaderboardKey;
    std::string_view startKey;
    // The introduction's text, as the help button shows it, and the window of that button.
    const char* startText;
    const char* guideText;
    std::string_view helpKey;
    // The place as the finished view and the claim's analytics give it, and the tier of the claim's cups.
    const char* placePrefix;
    int (*tier)(int cups);
    // What the window's opening needs: its sprites, and its character when it has one.
    std::array<const char*, 7> sprites;
    std::string_view rolePath;
    // The chest a claimed place's rewards come out of: its animation, followed by the place's ChestIcon.
    const char* chestPrefix;
    float chestScale;
};

namespace {

int LevelCupTier(int cups) { return cups >= 251 ? 3 : cups >= 201 ? 2 : 1; }

int HamburgerCupTier(int cups) {
    constexpr int kTopsOfTiers[] = {250, 750, 2500, 5000, 10000};
    int tier = 1;
    for (const int top : kTopsOfTiers)
        if (cups > top) ++tier;
    return tier;
}

}

const CupBoard& LevelCupBoard() {
    static const CupBoard board{
        .type = ActivityType::LevelCup,
        .rows = &FirebaseDbMgr::myCupRankList,
        .own = &FirebaseDbMgr::GetMyCupRankData,
        .rankId = &ActivityData::CupRankId,
        .start = &ActivityData::LevelCupStart,
        .num = &ActivityData::LevelCupNum,
        .version = &ActivityData::LevelCupVersion,
        .loadTime = &ActivityMgr::LevelCupLoadDataTime,
        .load = &FirebaseDbMgr::LoadCupRankDatabase,
        .loaded = &FirebaseDbMgr::OnRankLoaded,
        .join = &FirebaseDbMgr::FirstAddPlayerCupToServer,
        .check = &ActivityMgr::CheckLevelCupActivity,
        .placeDrawn = &FirebaseDbMgr::IsCupPlaceDrawn,
        .rewards = &ActivityMgr::LevelCupRewards,
        .atlas = "LevelCup_remote",
        .analytics = "Fifty_Cup",
        .leaderboardKey = LevelCupAlert::kKey,
        .startKey = LevelCupStartAlert::kKey,
        .startText = "2020002",
        .guideText = "2020011",
        .helpKey = LevelCupStartAlert::kKey,
        .placePrefix = "",
        .tier = &LevelCupTier,
        .sprites = {"lcr_rank1", "lcr_rank2", "lcr_rank3", "lcr_reward2", "lcr_reward4", "lcr_reward5", "lcr_reward6"},
        .rolePath = {},
        .chestPrefix = "Assets/Res/Effects/Spine/UI/MainScene/GiftBox",
        .chestScale = 0.58f};
    return board;
}

const CupBoard& HamburgerCupBoard() {
    static const CupBoard board{
        .type = ActivityType::LevelCup2,
        .rows = &FirebaseDbMgr::myHamburgerCupRankList,
        .own = &FirebaseDbMgr::GetMyHamburgerCupRankData,
        .rankId = &ActivityData::HamburgerCupRankId,
        .start = &ActivityData::LevelHamburgerCupStart,
        .num = &ActivityData::LevelHamburgerCupNum,
        .version = &ActivityData::LevelHamburgerCupVersion,
        .loadTime = &ActivityMgr::LevelHamburgerCupLoadDataTime,
        .load = &FirebaseDbMgr::LoadHamburgerCupRankDatabase,
        .loaded = &FirebaseDbMgr::OnHamburgerRankLoaded,
        .join = &FirebaseDbMgr::FirstAddPlayerHamburgerCupToServer,
        .check = &ActivityMgr::CheckLevelHamburgerCupActivity,
        .placeDrawn = &FirebaseDbMgr::IsHamburgerCupPlaceDrawn,
        .rewards = &ActivityMgr::HamburgerCupRewards,
        .atlas = "LevelHamburgerCup_remote",
        .analytics = "Fifty_Burger",
        .leaderboardKey = LevelHamburgerCupAlert::kKey,
        .startKey = LevelHamburgerCupStartAlert::kKey,
        .startText = "2020041",
        .guideText = "2020042",
        .helpKey = LevelHamburgerCupGuideAlert::kKey,
        .placePrefix = "#",
        .tier = &HamburgerCupTier,
        .sprites = {"lcr_rank1", "lcr_rank2", "lcr_rank3", "lcr_reward1", "lcr_reward2", "lcr_reward4", "lcr_reward11"},
        .rolePath = LevelHamburgerCupAlert::kRolePath,
        .chestPrefix = "Assets/Res/Effects/Spine/UI/MainScene/RewardBox",
        .chestScale = 0.5f};
    return board;
}

namespace {

// How long the finished view waits for the final standings before it takes the cached ones as final.
constexpr float kFinalLoadPatience = 5;
constexpr float kFinalJoinPatience = 6;

ActivityData& CupEvents() { return PlayerData::GetActivityData(); }
int64_t EndTime(const CupBoard& board) { return CupEvents().GetActivityInfo(board.type).EndTime; }

// The chest or the first item of the place's reward, its icon and its count.
void ShowReward(const CupBoard& board, const Ref<Node>& chest, const Ref<OneRewardTip>& item,
                const FiftyRewardVo* row) {
    if (chest) chest->SetActive(row && !row->ChestIcon.empty());
    const bool isSingle = row && row->ChestIcon.empty() && !row->Reward.empty();
    if (item) item->node->SetActive(isSingle);
    if (!row) return;
    if (chest && !row->ChestIcon.empty())
        if (const Ref<Image> image = chest->GetComponent<Image>())
            ResU::LoadSpriteFromAtlas(image, board.atlas, "lcr_reward" + row->ChestIcon, {}, true);
    if (!item || !isSingle) return;
    const RewardConfigSet rewards = RewardConfigSet::ParseStr(row->Reward);
    if (!rewards.rewardConfigList.empty()) item->Init(rewards.rewardConfigList.front());
}

}

// The version of the cups' storage from which a row's owner can be looked at.
constexpr int kProfileVersion = 5;

const CupBoard& BoardOf(bool isHamburger) { return isHamburger ? HamburgerCupBoard() : LevelCupBoard(); }

// The hamburger cup's chest tips shift their arrow by how many items the chest holds: its rows' further than its
// finished view's. Zero keeps the tip's own offset.
float HamburgerArrowOffset(const RewardConfigSet& set, bool isRow) {
    const int items = set.Count();
    return items >= 7 ? (isRow ? -200.0f : -100.0f) : items >= 5 ? -50.0f : -30.0f;
}

// The tip of a place's chest, at the button raised (or lowered) by `lift`.
void ShowPlaceTip(const Ref<RewardBoxContentTip>& tip, const RewardConfigSet& set, DirectionType direction,
                  const Ref<Node>& at, float lift, float arrowOffset = 0) {
    if (arrowOffset != 0) tip->ARROW_OFFSET_X = arrowOffset;
    tip->node->SetActive(true);
    tip->SetWorldPosition(at->Position() + Vec3(0, lift, 0));
    tip->Init(set, true, direction, at);
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
}

// ---- a row ----

void LevelCupRankCell::OnStart() {
    if (opArrowDown) opArrowDown->SetAnchoredPosition({-0.8f, -140});
    if (btnReward) btnReward->OnClick({this, &LevelCupRankCell::OnRewardBtn});
    if (bgClickBtn) {
        bgClickBtn->SetPressScale(0.98f);
        bgClickBtn->OnClick({this, &LevelCupRankCell::OnPointerClick});
    }
    if (profileBtn) profileBtn->OnClick({this, &LevelCupRankCell::OnProfileBtnClick});
}

void LevelCupRankCell::OnUpdate() { TeamRowU::CloseOnTapElsewhere(opPanel, bgClickBtn, profileBtn); }

void LevelCupRankCell::ResetState() {
    RingCell::ResetState();
    TeamRowU::HidePanel(opPanel);
}

void LevelCupRankCell::OnRewardBtn() {
    if (!placeTip) return;
    if (placeTip->isOnShow) return placeTip->Hide(false);
    const FiftyRewardVo* row = LevelCupAlert::RewardOfPlace(BoardOf(isHamburger), shownPlace);
    if (!row || row->ChestIcon.empty() || row->Reward.empty()) return;
    const RewardConfigSet set = RewardConfigSet::ParseStr(row->Reward);
    ShowPlaceTip(placeTip, set, DirectionType::RightUp, btnReward->node, 0.8f,
                 isHamburger ? HamburgerArrowOffset(set, true) : 0);
}

// A row of the list opens its panel with the button to its owner's profile.
void LevelCupRankCell::OnPointerClick() {
    const CupBoard& board = BoardOf(isHamburger);
    const int index = ScrollDataIndex();
    if (!opPanel || index < 0 || index >= int(board.rows().size()) || !FirebaseDbMgr::isOpenCupViewProfile) return;
    if (Time::FrameCount() <= lastTapFrame + 5) return;
    lastTapFrame = Time::FrameCount();
    curData = board.rows().at(size_t(index));
    if (opPanel->ActiveSelf()) return CloseRowPopup(opPanel);
    OpenRowPopup(opPanel, opArrowUp, opArrowDown, {{0.5f, -0.16f}, {0.5f, 1.2f}, {-346, 65}, {-346, -48}});
    EventMgr::RuvEvent2(board.analytics, "K4", "Show");
}

void LevelCupRankCell::OnProfileBtnClick() {
    const CupBoard& board = BoardOf(isHamburger);
    AudioMgr::PlaySound("MainScene/Click_Card");
    TeamRowU::HidePanel(opPanel);
    if (CupEvents().*board.version < kProfileVersion || !curData) return;
    EventMgr::RuvEvent2(board.analytics, "K4", "Click");
    if (curData->uid == CupEvents().*board.rankId) return PlayerProfileAlert::Show(1, 1);
    PlayerProfileAlert::Show({.playerId = curData->userId,
                              .playerName = curData->name,
                              .headIconId = curData->headIcon,
                              .boardId = curData->borderIcon,
                              .nameStyleId = curData->nameStyleId,
                              .badgeId = curData->badgeId,
                              .isTeamDataChange = true,
                              .hasPlayerData = true});
}

void LevelCupRankCell::Refresh() {
    const int index = ScrollDataIndex();
    const std::vector<CupRankData>& rows = (isHamburger ? HamburgerCupBoard() : LevelCupBoard()).rows();
    if (index < 0 || index >= int(rows.size())) return;
    SetData(rows.at(size_t(index)), index);
    if (playEnterAnim == 1) {
        playEnterAnim = 2;
        ShowEntryAni(index);
    }
}

void LevelCupRankCell::SetData(const CupRankData& vo, int index) {
    const CupBoard& board = isHamburger ? HamburgerCupBoard() : LevelCupBoard();
    // Until a group's standings were read, or in the game alone a group nobody else joined, the list holds the player
    // alone, with no place drawn: their row shows "-", with no medal and no prize.
    const int place = board.placeDrawn() ? index : -1;
    shownPlace = place;
    goRoot->SetActive(true);
    csIcon->SetActive(place >= 0 && place < 3);
    for (int i = 0; i < 3; ++i)
        if (const Ref<Node> medal = csIcon->Find("Medal" + std::to_string(i + 1))) medal->SetActive(i == place);
    ShowReward(board, imgReward, rewardTip, LevelCupAlert::RewardOfPlace(board, place));
    isMe = vo.uid == CupEvents().*board.rankId;
    // The player's own row wears what the player wears now; the others what their row stored.
    const int style = isMe ? PlayerData::NameStyleId() : vo.nameStyleId;
    userAvatar->Init(isMe ? PlayerData::HeadIconId() : vo.headIcon, isMe ? PlayerData::HeadBorderId() : vo.borderIcon,
                     0, -99);
    userName->SetTextFontSize(55, true, 5, 55);
    userName->Init(style, isMe ? PlayerData::NameStr() : vo.name);
    txtID->SetTextStr(place < 0 ? "-" : NumberU::GetHumenReadStr(place + 1));
    txtID->node->SetActive(place < 0 || place >= 3);
    txtCupNum->SetTextStr(NumberU::GetHumenReadStr(vo.cup));
    goBg1->SetActive(!isMe);
    goBg2->SetActive(isMe);
    // A plain name takes the colour of its row's count.
    const Color color = isMe ? fontColor2 : fontColor1;
    TeamRowU::Paint(txtCupNum, color);
    if (style <= 0) TeamRowU::Paint(userName->defaultTxt, color);
}

// The hamburger cup's rows start nearer and arrive sooner.
void LevelCupRankCell::ShowEntryAni(int index) {
    SlideRowIn(goRoot, index, leftPos,
               isHamburger ? RowSlide{.startShare = 0.15f, .startRowOffset = 0, .frames = 15} : RowSlide{});
}

// ---- the leaderboard ----

void LevelCupAlert::PreLoad(ResQueue* queue, const CupBoard& board) {
    if (!board.rolePath.empty()) ResQueueU::Preload<Template>(queue, board.rolePath);
    for (const char* sprite : board.sprites) {
        const std::string path = ResU::GetLoadSpriteFromAtlasPath(board.atlas, sprite);
        ResQueueU::Preload<Sprite>(queue, path);
    }
}

const FiftyRewardVo* LevelCupAlert::RewardOfPlace(const CupBoard& board, int index) {
    ActivityMgr::InitCupRewards();
    const std::vector<const FiftyRewardVo*>& rows = *board.rewards;
    return index >= 0 && index < int(rows.size()) ? rows.at(size_t(index)) : nullptr;
}

void LevelCupAlert::OnStart() {
    BaseAlert::OnStart();
    SetUIPosition();
    // The sprites that the opener loaded go with the window.
    for (const char* sprite : Board().sprites)
        AddNeedUnloadPath(ResU::GetLoadSpriteFromAtlasPath(Board().atlas, sprite));
    scrollList->SetBeginDragCallback({this, &LevelCupAlert::OnListDragBegin});
    scrollList->SetScrollCallback({this, &LevelCupAlert::SetMyItemPos});
    if (rewardBtn) rewardBtn->OnClick({this, &LevelCupAlert::OnRewardBtn});
    isFinished = TimeU::Now() >= EndTime(Board());
    cdTime->node->Parent()->SetActive(!isFinished);
    txtFinished->node->SetActive(isFinished);
    if (!isFinished) cdTime->SetEndTime(EndTime(Board()), {this, &LevelCupAlert::OnCountdownFinishCD});
    goOpen->SetActive(true);
    goFinish->SetActive(false);
    isFillData = false;
    if (DeviceU::IsNoInternet()) {
        isUpdated = false;
        UpdateUI();
        if (isFinished || ActivityMgr::LevelCupEntryAlert(int(Board().type)))
            UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2015004"), 0, 250, 0);
        return;
    }
    if (isFinished && *Board().loadTime < EndTime(Board())) {
        goLoading->SetActive(true);
        const bool mustJoin = CupEvents().*Board().start == 1 && (CupEvents().*Board().rankId).empty();
        if (mustJoin) {
            Board().join(PlayerData::NameStr(), CupEvents().*Board().num, TimeU::Stamp2DataUtcTime(EndTime(Board())),
                         Unowned([load = Board().load] { load(true); }), {}, {});
        } else {
            Board().load(true);
        }
        DelayedCall(mustJoin ? kFinalJoinPatience : kFinalLoadPatience, {this, &LevelCupAlert::UpdateUI_Timeout});
        return;
    }
    isUpdated = false;
    UpdateUI();
    Board().load(false);
}

void LevelCupAlert::OnEnable() {
    BaseAlert::OnEnable();
    Board().check(false);
    Board().loaded().Add({this, &LevelCupAlert::OnStandingsLoaded});
}

void LevelCupAlert::OnDisable() {
    Board().loaded().Remove({this, &LevelCupAlert::OnStandingsLoaded});
    BaseAlert::OnDisable();
}

void LevelCupAlert::UpdateUI_Timeout() {
    if (isUpdated) return;
    *Board().loadTime = TimeU::Now();
    UpdateUI();
    isDrawnWithoutAnswer = isDrawnWithoutAnswer || isUpdated;
}

// The standings read: drawn once a window opens; drawn anew where the window, out of patience, drew what it held or
// had nothing to draw, until the place is claimed.
void LevelCupAlert::OnStandingsLoaded() {
    if (std::exchange(isDrawnWithoutAnswer, false) && !isClaimed) isUpdated = false;
    UpdateUI();
}

void LevelCupAlert::OnCountdownFinishCD() {
    isFinished = true;
    cdTime->node->Parent()->SetActive(false);
    txtFinished->node->SetActive(true);
    isUpdated = false;
    UpdateUI();
}

void LevelCupAlert::UpdateUI() {
    goLoading->SetActive(false);
    if (isUpdated) return;
    isUpdated = true;
    myRankItem->node->SetActive(false);
    const std::vector<CupRankData>& rows = Board().rows();
    const CupRankData* own = Board().own();
    // Nothing read yet: the standings that come are drawn.
    if (rows.empty() || !own) {
        isDrawnWithoutAnswer = true;
        return;
    }
    const bool isHamburger = Board().type == ActivityType::LevelCup2;
    // The rows slide in unscrolled; a row made while the player drags the list comes without its slide.
    scrollList->SetScrollRectEnable(false);
    DelayedCall(0.6f, {this, [this] { scrollList->SetScrollRectEnable(true); }});
    isListDrag = false;
    scrollList->Init(int(rows.size()),
                     {this,
                      [this, isHamburger](Ref<Node> row) -> Ref<RingCell> {
                          const Ref<LevelCupRankCell> cell = row->GetComponent<LevelCupRankCell>();
                          if (!cell) return cell;
                          cell->playEnterAnim = isListDrag ? 0 : 1;
                          cell->isHamburger = isHamburger;
                          cell->placeTip = rewardTip;
                          return cell;
                      }},
                     1);
    myRankItem->isHamburger = isHamburger;
    myRankItem->placeTip = rewardTip;
    myRankItem->SetData(*own, own->rankIndex);
    isFillData = true;
    UpdateFinish();
    SetMyItemPos();
}

void LevelCupAlert::SetMyItemPos() {
    const CupRankData* own = Board().own();
    if (!own || Board().rows().empty()) return myRankItem->node->SetActive(false);
    const Ref<Node> list = scrollList->GetScrollRect() ? scrollList->GetScrollRect()->Content() : Ref<Node>();
    const float y = list ? list->LocalPosition().y : 0;
    const float viewport = scrollList->node->Size().y;
    const float limit = float(own->rankIndex) * ITEM_HEIGHT - viewport + 198;
    const bool isShown = isFillData && y < limit;
    myRankItem->node->SetActive(isShown);
    if (isShown && !isListDrag && std::exchange(isFirstShowMyItem, false))
        myRankItem->ShowEntryAni(Board().type == ActivityType::LevelCup2 ? 8 : 7);
    // The player's own row stands once: the floating copy hides the row of the list.
    if (const Ref<RingCell> mine = scrollList->GetItemAt(own->rankIndex))
        if (const Ref<LevelCupRankCell> row = mine->node->GetComponent<LevelCupRankCell>())
            row->goRoot->SetActive(!isShown);
}

void LevelCupAlert::OnListDragBegin() {
    isListDrag = true;
    scrollList->ResetAll();
}

void LevelCupAlert::OnRewardBtn() {
    if (!rewardTip) return;
    if (rewardTip->isOnShow) return rewardTip->Hide(false);
    if (!myReward || !rewardBtn) return;
    if (Board().type == ActivityType::LevelCup2)
        return ShowPlaceTip(rewardTip, *myReward, DirectionType::RightUp, rewardBtn->node, 0.8f,
                            HamburgerArrowOffset(*myReward, false));
    ShowPlaceTip(rewardTip, *myReward, DirectionType::RightDown, rewardBtn->node, -0.6f);
}

void LevelCupAlert::UpdateFinish() {
    myReward.reset();
    myVo = nullptr;
    const bool isFinalLoaded = (CupEvents().*Board().rankId).empty() || *Board().loadTime >= EndTime(Board());
    if (!isFinished || !isFinalLoaded) {
        // The finished view waits for the final standings; the next load brings it.
        if (isFinished) isUpdated = false;
        return UpdateFinishShow(false);
    }
    const CupRankData* own = Board().own();
    if (!own) return;
    // A player whom no group took (the join as the end showed found no answer), or in the game alone whose group nobody
    // else joined, stands alone on their own row: a place drawn against nobody, which pays nothing; the claim only
    // closes the cup. A place claimed when a clock set ahead met the end shows again, paid.
    const bool drawn = Board().placeDrawn();
    txtRank->SetTextStr(drawn ? Board().placePrefix + NumberU::GetHumenReadStr(own->rankIndex + 1) : "-");
    const bool paid = CupRunsLetGo::PlacePaidBefore(Board().type);
    if (const FiftyRewardVo* row = drawn && !paid ? RewardOfPlace(Board(), own->rankIndex) : nullptr;
        row && !row->Reward.empty()) {
        myReward = RewardConfigSet::ParseStr(row->Reward);
        myVo = row;
    }
    noReward->SetActive(!myReward);
    if (noPlaceTxt) noPlaceTxt->SetActive(!drawn);
    if (rewardBtn) rewardBtn->node->SetActive(myVo && !myVo->ChestIcon.empty());
    ShowReward(Board(), rewardImg ? rewardImg->node : Ref<Node>(), oneReward, myVo);
    UpdateFinishShow(true);
}

void LevelCupAlert::UpdateFinishShow(bool isFinish) {
    goOpen->SetActive(!isFinish);
    helpBtn->node->SetActive(!isFinish);
    closeBtn->node->SetActive(!isFinish);
    goFinish->SetActive(isFinish);
    goBottom->SetActive(isFinish);
    if (noPlaceTxt && !isFinish) noPlaceTxt->SetActive(false);
    txtClaim->SetTextId(myReward ? "1001021" : "1001003");
    if (!isFinish || !midContent || isMidRaised) return;
    // The list gives the claim its room below, once per window.
    isMidRaised = true;
    DelayedCall(0.6f, {this, [this] { midContent->SetOffsetMin(midContent->OffsetMin() + Vec2(0, kFinishRaise)); }});
}

void LevelCupAlert::SetUIPosition() {
    LayoutBottom();
    const int notch = ScreenU::GetNotchHeight();
    if (!goTopContent || !midContent) return;
    if (notch >= 1) {
        goTopContent->SetAnchoredPosition(goTopContent->AnchoredPosition() - Vec2(0, float(notch)));
        midContent->SetOffsetMax({midContent->OffsetMax().x, goTopContent->AnchoredPosition().y - 900});
    } else {
        midContent->SetOffsetMax({midContent->OffsetMax().x, -825});
    }
}

// The claim's bar spans the screen whatever the scale that fits the window to it; a banner takes its strip from the
// bottom, kept whole where the fitter shrinks the window.
void LevelCupAlert::LayoutBottom() {
    const Ref<Node> fit = content->Parent();
    const float scaleX = fit ? fit->LocalScale().x : 1;
    if (scaleX > 0) goBottom->SetSizeDelta({goBottom->SizeDelta().x / scaleX, goBottom->SizeDelta().y});
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (ads && ads->isCanShowBanner()) ScreenU::RaiseOverBanner(*content, 170);
}

void LevelCupAlert::CloseAndTell() {
    isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", Board().type);
}

void LevelCupAlert::CloseView() { CloseAndTell(); }

void LevelCupAlert::OnCloseBtn() {
    if (!goFinish->ActiveSelf()) return CloseView();
    Claim();
}

// The place's reward is granted in the frame that closes the cup, so that a second press, or a kill before the
// presentation has loaded, can neither grant it again nor lose it.
void LevelCupAlert::Claim() {
    if (std::exchange(isClaimed, true)) return;
    // The group is the first part of the player's id in it, the place what the finished view shows.
    const std::string& rankId = CupEvents().*Board().rankId;
    const std::string group = rankId.empty() ? "0" : Strings::Split(rankId, '/').front();
    const std::string place = txtRank->TextStr();
    const int tier = Board().tier(CupEvents().*Board().num);
    const std::optional<RewardConfigSet> reward = std::exchange(myReward, std::nullopt);
    const FiftyRewardVo* vo = std::exchange(myVo, nullptr);
    // The cup's end, read before the check below moves the event on.
    const int64_t end = EndTime(Board());
    Board().check(true);
    // A place the account's other device claimed, taken in with its copy (whose wallet brought it), only closes the
    // cup here.
    if (!reward || PlayerData::IsRunPaid(Board().type, 0, end)) return CloseView();
    RewardU::PickReward(*reward);
    // Noted with the cup it ends, in the same frame, for a copy of the save on another device that claims the same
    // place apart.
    PlayerData::NoteRunPaid(Board().type, reward->ToStr(), 0, end);
    EventMgr::RuvEvent2(Board().analytics, "K2", Format("{0}_{1}", group, place));
    EventMgr::RuvEvent2(Board().analytics, "K3", Format("{0}_{1}_{2}", group, place, tier));
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", Board().type);
    if (vo && !vo->ChestIcon.empty()) return PresentChest(*reward, *vo);
    PresentOneItem(*reward);
}

// What the claim paid flies home: the place's one item from where the finished view shows it.
void LevelCupAlert::PresentOneItem(const RewardConfigSet& reward) {
    const Ref<Node> parent = oneReward ? oneReward->node->Parent() : rewardBoxRoot;
    if (!parent || reward.rewardConfigList.empty()) return CloseAndTell();
    const RewardConfig first = reward.rewardConfigList.front();
    const Vec3 at = oneReward ? oneReward->node->LocalPosition() : Vec3(0);
    ResU::Instantiate(MainSceneUI::kSingleRewardPath, parent,
                      {this, [this, first, at](const std::string& path, Ref<Node> widget) {
                           if (!widget) {
                               ResU::UnloadAsset(path);
                               return CloseAndTell();
                           }
                           AddNeedUnloadPath(path);
                           widget->SetLocalPosition(at);
                           widget->SetLocalScale(0.9f);
                           if (const Ref<SingleReward> cell = widget->GetComponent<SingleReward>())
                               cell->SetData(first, SingleRewardType::NewFriendTask, {}, 0, true);
                           widget->SetActive(true);
                           UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
                               FlyRewardCollectActivity::kKey,
                               {this,
                                [this, widget](Ref<FlyRewardCollectActivity> flight) {
                                    if (!flight) return OnClaimFlightFailed();
                                    flight->ShowRewardLayer(widget, {}, Board().type, false, AfterClaimFlight());
                                    DelayedCall(0.2f, {this, [this] { OnCloseBtn_KeepBlackBg(); }});
                                }},
                               {.openAnimation = 0,
                                .showBlackBgType = 0,
                                .loadFailed = {this, [this](const std::string&) { OnClaimFlightFailed(); }}});
                       }});
}

// A chest of the place's rewards comes out of the finished view and opens in its own window.
void LevelCupAlert::PresentChest(const RewardConfigSet& reward, const FiftyRewardVo& vo) {
    const Ref<Node> root = rewardBoxRoot ? rewardBoxRoot : node;
    const float scale = Board().chestScale;
    ResU::Instantiate(std::string(Board().chestPrefix) + vo.ChestIcon, root,
                      {this, [this, reward, scale](const std::string& path, Ref<Node> chest) {
                           if (!chest) {
                               ResU::UnloadAsset(path);
                               return CloseAndTell();
                           }
                           chest->SetLocalPosition({0, 0, 0});
                           chest->SetLocalScale(scale);
                           if (rewardImg) rewardImg->node->SetActive(false);
                           FlyChest(chest, path, reward);
                       }});
}

void LevelCupAlert::FlyChest(Ref<Node> chest, const std::string& path, const RewardConfigSet& reward) {
    UIMgr::Instance()->ShowAlert<FlyRewardGiftBox>(
        FlyRewardGiftBox::kKey,
        {this,
         [this, chest, path, reward](Ref<FlyRewardGiftBox> flight) {
             if (!flight) return OnClaimFlightFailed();
             flight->ShowRewardLayer(chest, reward, "LevelCup", path, -1, true, false);
             DelayedCall(0.2f, {this, [this] { OnCloseBtn_KeepBlackBg(); }});
         }},
        {.openAnimation = 0, .showBlackBgType = 0, .loadFailed = {this, [this](const std::string&) {
                                                                      OnClaimFlightFailed();
                                                                  }}});
}

void LevelCupAlert::OnEscape() {
    if (closeBtn->node->ActiveSelf()) OnCloseBtn();
}

void LevelCupAlert::OnHelpBtn() {
    OnCloseBtn_KeepBlackBg();
    if (Board().helpKey != Board().startKey)
        return UIMgr::Instance()->ShowAlert(Board().helpKey, {.openAnimation = 1, .showBlackBgType = 0});
    UIMgr::Instance()->ShowAlert<LevelCupStartAlert>(Board().startKey, Unowned([](Ref<LevelCupStartAlert> start) {
                                                         if (start) start->ShowInGuide();
                                                     }),
                                                     {.openAnimation = 1, .showBlackBgType = 0});
}

// ---- the introduction ----

std::vector<int> LevelCupAlert::TextAmounts() {
    return {FirebaseDbMgr::kCupGroupSize - 1, FirebaseDbMgr::kCupGroupSize};
}

void LevelCupStartAlert::OnStart() {
    BaseAlert::OnStart();
    descTxt->SetTextId(isGuide ? Board().guideText : Board().startText, LevelCupAlert::TextAmounts());
}

void LevelCupGuideAlert::OnStart() {
    BaseAlert::OnStart();
    descTxt->SetTextId(LevelCupBoard().guideText, LevelCupAlert::TextAmounts());
}

void LevelCupStartAlert::ShowInGuide() {
    isGuide = true;
    descTxt->SetTextId(Board().guideText, LevelCupAlert::TextAmounts());
}

void LevelCupStartAlert::OnCloseBtn() {
    if (!isGuide) {
        isNextAutoPop = true;
        return BaseAlert::OnCloseBtn();
    }
    OnCloseBtn_KeepBlackBg();
    const ResQueuePtr queue = ResQueueU::GetQueue();
    LevelCupAlert::PreLoad(queue.get(), Board());
    UIMgr::Instance()->ShowAlert(Board().leaderboardKey, {.openAnimation = 0, .showBlackBgType = 2, .queue = queue});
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
