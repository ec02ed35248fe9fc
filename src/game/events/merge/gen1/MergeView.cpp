// The window of the first two merge boards: its two faces, opening, frame, weather, layout, closing and tutorial.
// It stays whole: each of these works on the one face that the board's theme picks; its cells, boxes, bubbles, hints
// and the scene above it have sources of their own.
#include "game/events/merge/gen1/MergeView.h"
#include "game/core/NumberU.h"

#include "engine/animation/Animator.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/os/Display.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/MergeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/AnimationClipName.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeLevelStrip.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/core/MergeTraits.h"
#include "game/events/merge/gen1/MergeGuideAlert.h"
#include "game/events/merge/gen1/MergeHelpAlert.h"
#include "game/events/merge/gen1/MergeStartAlert.h"
#include "game/events/merge/offers/EndlessGiftAlert.h"
#include "game/events/merge/offers/VerticalChain.h"
#include "game/events/merge/offers/VerticalGiftAlert.h"
#include "game/home/MainScene.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/windows/UIMgr.h"

// The code below tests the optional parts it uses for null before touching them and uses the
// required ones without a test. A part moved from REQUIRED to OPTIONAL therefore needs a test at
// each place that uses it. Both faces share these bindings, and neither adds fields of its own.
FIELDS(MergeBoxBoard, OPTIONAL(bgObj), REQUIRED(viewContentRect), REQUIRED(viewContentRect2), REQUIRED(itemContent),
       OPTIONAL(topCurtain), REQUIRED(giftBtn), REQUIRED(endlessBtn), REQUIRED(vEndlessBtn), REQUIRED(itemPos),
       REQUIRED(dragRoot), REQUIRED(flyRoot), REQUIRED(Mask), REQUIRED(side), REQUIRED(boxBtn), OPTIONAL(playBtn),
       REQUIRED(itemBtn), REQUIRED(txtBoxNum), REQUIRED(txtItemNum), OPTIONAL(boxNumBg), REQUIRED(multipleBtn),
       REQUIRED(multipleNumTxt), REQUIRED(multipleObj1), REQUIRED(multipleObj2), REQUIRED(multipleObj3),
       REQUIRED(multipleObjGray), REQUIRED(closeBtn), OPTIONAL(helpBtn), OPTIONAL(txtTitle), REQUIRED(txtTime),
       REQUIRED(txtFinished), OPTIONAL(finishTips), REQUIRED(levelIcons), REQUIRED(levelLit), REQUIRED(contentRect),
       REQUIRED(sliderContent), REQUIRED(sliderFill), REQUIRED(sliderEff), REQUIRED(rewardBoxRoot),
       REQUIRED(rewardBoxOpenObj), REQUIRED(bigRewardTip), REQUIRED(saveBtn), REQUIRED(saveBtnGray), REQUIRED(adTip),
       REQUIRED(getTip), REQUIRED(rewardBoxTip), REQUIRED(txtDiamondNum), REQUIRED(getTip_adBtn),
       REQUIRED(getTip_adBtnGray), REQUIRED(tranFlyReward), REQUIRED(txtFlyReward), REQUIRED(guideGrid), REQUIRED(hand),
       OPTIONAL(talkAnimator).Clips("show", "hide"), OPTIONAL(talkBtn), OPTIONAL(talkContent), REQUIRED(topSceneRoot),
       REQUIRED(flyProp), OPTIONAL(propEff1), OPTIONAL(propEff2), OPTIONAL(snowBreakPool), OPTIONAL(snowClickPool),
       REQUIRED(createLightPool), REQUIRED(inLightPool), REQUIRED(lightPool), HANDLER(OnTalkClick), HANDLER(OnClickBox),
       HANDLER(OnClickGiftItem), HANDLER(OnMultipleBtnClick), HANDLER(OnClickPlay), HANDLER(OnClickClose),
       HANDLER(OnClickUpBox), HANDLER(OnClickCloseGetTip), HANDLER(OnClickGetTip_Zhen), HANDLER(OnClickGetTip_Buy),
       HANDLER(OnClickGetTip_AD), HANDLER(OnClickSave), HANDLER(OnClickSaveGray), HANDLER(OnClickHelp),
       HANDLER(OnClickGift), HANDLER(OnClickGift2));
FIELDS(MergeView);
FIELDS(Merge2View);

namespace {

// The window's template already holds one cell. BuildCells keeps it as cell 0 and copies it for
// the others, so its loop starts from this number.
constexpr int kTemplateCells = 1;
// A float because OnUpdate multiplies the frame's length by it; the frame count is tested against
// it cast to int.
constexpr float kFrameStep = 5; // the loop's work runs every fifth frame
constexpr float kIdleHint = 5;  // seconds without a touch before the board hints a move
constexpr float kGiftBtnEvery = 10;
constexpr float kFirstAdTip = 0.8f; // the advert reminder: first soon after opening, then now and then
constexpr float kAdTipEvery = 24;
constexpr float kAdTipShown = 3;
constexpr int64_t kTenDays = int64_t{10} * 24 * 3600 * 1000;

// The two kinds below keep pointers to these tables, so they have to live as long as the kinds do,
// which is until the program ends.
const MergeCore::MergeItemRows kRows1;
const MergeCore::Merge2ItemRows kRows2;

// Two plain functions of one signature over two different tables: BoxBoardKind::row can point at
// either, and the shared code asks kind->row(id) without knowing which board it serves. Callers
// test the result for null.
const MergeItemVo* Row1(int id) { return MergeItemCFG::getVo(id); }
const MergeItemVo* Row2(int id) { return NewMergeItemCFG::getVo(id); }

// The theme's folder of item pictures.
std::string Atlas1(ActivityTheme theme) {
    // A theme with no case of its own falls to the plain folder. Every name here needs an
    // underscore, because UiFolder cuts the name at the first one to build the folder of the
    // board's own pictures.
    switch (theme) {
    case ActivityTheme::Halloween: return "Merge_Halloween_remote";
    case ActivityTheme::ThanksgivingDay: return "Merge_Thanksgiving_remote";
    case ActivityTheme::Christmas: return "Merge_Christmas_remote";
    case ActivityTheme::ValentineDay: return "Merge_ValentineDay_remote";
    case ActivityTheme::Easter: return "Merge_Easter_remote";
    default: return "Merge_remote";
    }
}
std::string Atlas2(ActivityTheme theme) {
    switch (theme) {
    case ActivityTheme::Christmas: return "Merge2_Christmas_remote";
    case ActivityTheme::Anniversary: return "Merge2_Anniversary_remote";
    case ActivityTheme::SummerCamp: return "Merge2_SummerCamp_remote";
    default: return "Merge2_remote";
    }
}

// What LoadEffects takes, for the opening to load first.
std::vector<std::string> OpeningEffects(const BoxBoardKind& kind);

// Item pictures are named by bare numbers counted from 1, so levels = 22 queues "1" up to "22"
// from the one atlas.
void QueueItemPictures(ResQueue* queue, const std::string& atlas, int levels) {
    for (int level = 1; level <= levels; ++level) {
        const std::string name = std::to_string(level);
        ResQueueU::PreloadSprite(queue, atlas, name);
    }
}

}

// --- The two faces. ---

const BoxBoardKind& MergeView::Kind() {
    // Built on the first call and kept until the program ends, so pointers to it stay valid. The
    // shared methods read whatever differs between the two boards from here: the player data
    // fields, the table rows, the window keys and the missions.
    static const BoxBoardKind kind{.generation = 1,
                                   .type = ActivityType::Merge,
                                   .fields = &MergeGen::kGen1,
                                   .maxLevel = 11,
                                   .topRewardsRow = 12,
                                   .bigRewardRow = 22,
                                   .giftItem = 8,
                                   .coinBase = 12,
                                   .giftBase = 16,
                                   .bubbleLeftover = 13,
                                   .key = &AlertName::Alert_MergeView,
                                   .newItemKey = &AlertName::Alert_MergeNewItem,
                                   .windowKey = &AlertName::Alert_MergeWindowView,
                                   .analytics = "Merge",
                                   .rewardsKey = "MainSceneUI_MergeActivityRewards",
                                   .mission1 = Mission1Type::Merge1,
                                   .mission2 = Mission2Type::Merge1,
                                   .missionTip1 = 111,
                                   .missionTip2 = 211,
                                   .row = &Row1,
                                   .rows = &kRows1};
    return kind;
}

const BoxBoardKind& Merge2View::Kind() {
    // The second board has one more level than the first, 12 against 11, and its other row numbers
    // stand one higher too: top rewards 13 against 12, big reward 23 against 22, gift item 9
    // against 8. A change to the number of levels has to be carried through all of them and the
    // table together.
    static const BoxBoardKind kind{.generation = 2,
                                   .type = ActivityType::Merge2,
                                   .fields = &MergeGen::kGen2,
                                   .maxLevel = 12,
                                   .topRewardsRow = 13,
                                   .bigRewardRow = 23,
                                   .giftItem = 9,
                                   .coinBase = 13,
                                   .giftBase = 17,
                                   .bubbleLeftover = 14,
                                   .key = &AlertName::Alert_Merge2View,
                                   .newItemKey = &AlertName::Alert_Merge2NewItem,
                                   .windowKey = &AlertName::Alert_Merge2WindowView,
                                   .analytics = "Merge2",
                                   .rewardsKey = "MainSceneUI_Merge2ActivityRewards",
                                   .mission1 = Mission1Type::Merge2,
                                   .mission2 = Mission2Type::Merge2,
                                   .missionTip1 = 112,
                                   .missionTip2 = 212,
                                   .row = &Row2,
                                   .rows = &kRows2};
    return kind;
}

void MergeView::PreLoad(ResQueue* queue) {
    // The count equals the kind's bigRewardRow, 22 here and 23 on the second board. A picture
    // numbered above it is not queued here.
    QueueItemPictures(queue, Atlas1(PlayerData::GetActivityData().GetActivityTheme(ActivityType::Merge)), 22);
    ResQueueU::Preload<Template>(queue, MergeBoxBoard::TopScenePath(ActivityType::Merge));
    // The list comes from the same EffectsOf and ShowsWeather that LoadEffects asks later, so what
    // is queued here is what the window then loads. A choice made in only one of the two places
    // would break that match.
    for (const std::string& effect : OpeningEffects(Kind())) ResQueueU::Preload<Template>(queue, effect);
}
void Merge2View::PreLoad(ResQueue* queue) {
    QueueItemPictures(queue, Atlas2(PlayerData::GetActivityData().GetActivityTheme(ActivityType::Merge2)), 23);
    ResQueueU::Preload<Template>(queue, MergeBoxBoard::TopScenePath(ActivityType::Merge2));
    for (const std::string& effect : OpeningEffects(Kind())) ResQueueU::Preload<Template>(queue, effect);
}

// --- Shared. ---

void MergeBoxBoard::ShowScaled(const Ref<Node>& node, bool shown) {
    // Hides by scale and leaves the node active. The box and play buttons are tweened between
    // these same two scales, and OnLookAdEnd reads the scale back to learn what was showing.
    if (node) node->SetLocalScale(Vec3(shown ? 1.f : 0.f));
}

ActivityData& MergeBoxBoard::Data() const { return PlayerData::GetActivityData(); }

// Null for an empty cell, whose id is not above 0; otherwise whatever the board's own table gives
// for the id.
const MergeItemVo* MergeBoxBoard::RowOf(int grid) const {
    const int id = board->At(grid).token.id;
    return id > 0 ? kind->row(id) : nullptr;
}

// The theme's folder of the board's own pictures, beside its item pictures: "Merge_Easter_remote" has
// "MergeUI_Easter_remote".
std::string MergeBoxBoard::UiFolder() const {
    const std::string atlas = AtlasName();
    // For "Merge2_Christmas_remote" the cut is at 6, which gives "Merge2" + "UI" +
    // "_Christmas_remote". Only the first underscore matters; the later one stays in the tail.
    const size_t cut = atlas.find('_');
    return atlas.substr(0, cut) + "UI" + atlas.substr(cut);
}

std::string MergeBoxBoard::AtlasName() const {
    const ActivityTheme theme = Data().GetActivityTheme(kind->type);
    return kind->generation == 2 ? Atlas2(theme) : Atlas1(theme);
}

// The flags are global and each board has its own. OnEnable sets the one read here, so the answer
// means something only after the opening has reached that point.
bool MergeBoxBoard::GuideRunning() const {
    return kind->generation == 2 ? GameMgr::isMerge2Guide : GameMgr::isMergeGuide;
}

void MergeBoxBoard::SaveItem() {
    // The field named showScore holds the saved cells. Which field is written depends on the
    // kind's member pointer, so the two boards never overwrite each other's cells.
    Data().*kind->fields->showScore = board->SaveCells();
    Data().SaveData();
}

void MergeBoxBoard::SaveSaveID() {
    // Items stored off the board are saved in a field of their own, apart from the cells.
    // UpdateMap hands both strings to Board::Load together, so a change that moves an item between
    // the board and the store needs both saves.
    Data().*kind->fields->saveId = board->SaveStoredItems();
    Data().SaveData();
}

// --- Opening. ---

void MergeBoxBoard::OnStart() {
    BaseAlert::OnStart();
    // The tutorial lifts these two into its own window: they are bound here, not by name from where they stand.
    if (const Ref<Button> button = boxBtn->GetComponent<Button>())
        button->SetOnClick({this, &MergeBoxBoard::OnClickBox});
    if (const Ref<Button> button = multipleBtn->GetComponent<Button>())
        button->SetOnClick({this, &MergeBoxBoard::OnMultipleBtnClick});
    LoadEffects();
    SetUIPosition();
    talkList = kind->generation == 2 ? std::vector<std::string>{"2018022", "2018023", "2018127"}
                                     : std::vector<std::string>{"2018022", "2018023", "2018024"};
    // Each observer added here has its removal in OnDestroy, with the same event name and the same
    // method. A new one needs its counterpart there.
    ObserverMgr::addObserver("MainSceneUI_MergeActivityRewardsFinished", {this, &MergeBoxBoard::OnMaxOpen});
    ObserverMgr::addObserver("Item_Change", {this, &MergeBoxBoard::OnItemChange});
    if (kind->generation == 2) ObserverMgr::addObserver("Merge2_RefreshBoxNum", {this, &MergeBoxBoard::OnItemChange});
    if (const Ref<ADMgr> ads = ADMgr::Instance()) {
        // An advert that finishes loading while the board stands calls RefreshAdBtn, which turns
        // the grey button into the live one without a touch from the player.
        ads->AddVidioAdLoadDele({this, &MergeBoxBoard::RefreshAdBtn});
        // Covers a banner that appears after the opening: HideBanner in OnEnable can only remove
        // one that is already up.
        if (ads->isCanShowBanner()) ads->AddBannerShowCallback({this, [this](bool) { HideBanner(); }});
    }
}

void MergeBoxBoard::OnEnable() {
    BaseAlert::OnEnable();
    // The exchange returns the earlier value, so the first enabling goes on and a later one leaves
    // here. Without it the board would be built again from its save and today's opening counted
    // twice.
    if (std::exchange(opened, true)) return;
    const MergeGen::Fields& f = *kind->fields;
    ActivityData& data = Data();
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(false, false);
    HideBanner();
    ShowGiftButtons();
    // A Parameter that is no number gives 0 bubbles; without a table row bubbleMax keeps the value
    // it had.
    if (const ActivityListVo* row = ActivityListCFG::getVo(int(kind->type)))
        bubbleMax = Strings::ParseInt(row->Parameter).value_or(0);
    activityInfo = data.GetActivityInfo(kind->type);
    const int64_t now = TimeU::Now();
    // Past its end but not yet closed. This one flag decides whether OnCloseBtn settles the event,
    // whether the second board warns about boxes in hand, and whether ApplyButtons may change the
    // play button.
    isFinished = activityInfo.State != ActivityInfo::kClosed && activityInfo.EndTime < now;
    if (activityInfo.HasShowUI < 1) EventMgr::RuvEvent2(kind->analytics, "K1", "Item_1");
    bool& guideFlag = kind->generation == 2 ? GameMgr::isMerge2Guide : GameMgr::isMergeGuide;
    // The flag is global and may still carry the value of an earlier opening, so it is cleared
    // before the test below can raise it.
    guideFlag = false;
    // An ended board is only emptied: its lessons wait for a run of its own.
    if (activityInfo.GuideState < 1 && MergeU::LessonsMayRun(kind->type)) {
        // The first board counts its very first opening a second time, as the start of its tutorial.
        if (kind->generation == 1) EventMgr::RuvEvent2(kind->analytics, "K1", "Item_1");
        guideFlag = true;
        // The state is saved as 1 before the guide window is asked for. A tutorial broken off
        // halfway therefore does not start again at the next opening, since the test above wants a
        // state below 1.
        data.SetActivityGuideState(kind->type, 1);
        data.SaveData();
        activityInfo = data.GetActivityInfo(kind->type);
    }
    // The mask is up for the whole tutorial. OnEscape and OnClickHelp also read it as the sign
    // that the player may not leave the board now.
    Mask->SetActive(GuideRunning());
    if (topCurtain) topCurtain->SetActive(ScreenU::IsPadDevice());
    // The themes wear the plain board: its title names the themed event, and the background is the theme's.
    if (txtTitle) {
        txtTitle->SetTextId({}); // the plain board's name gives way
        txtTitle->SetTextStr(MergeU::GetMergeThemeName(kind->type));
    }
    // So is a tablet's curtain over the top, which the plain board's colours would set apart from the theme's.
    for (const auto& [part, picture] : {std::pair{bgObj, "AlertBg2"}, std::pair{topCurtain, "curtain"}})
        if (const Ref<Image> image = part ? part->GetComponent<Image>() : nullptr; image && activityInfo.Theme != 0)
            AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(image, UiFolder(), picture));
    // Has to come before UpdateMap, which copies maxClickRewards into the new board. Filled later,
    // the list would reach the window but not the board.
    if (const MergeItemVo* top = kind->row(kind->topRewardsRow))
        maxClickRewards = MergeCore::ExpandRewardIds(top->Reward);
    if (const MergeItemVo* big = kind->row(kind->bigRewardRow))
        bigRewardCfgSet = RewardConfigSet::ParseStr(big->Reward);
    // Creates the board that the lines below depend on: the count of empty cells for the gift
    // button, the tutorial's cells and the placing of gift items all read it.
    UpdateMap();
    DrawLevels();
    InitTopAni();
    DrawChest();
    // A running event shows its countdown, and OnTimeEnd swaps the two texts when it runs out. An
    // ended or closed one starts with the finished text.
    if (activityInfo.State != ActivityInfo::kClosed && now < activityInfo.EndTime) {
        txtTime->node->SetActive(true);
        txtTime->SetEndTime(activityInfo.EndTime, {this, &MergeBoxBoard::OnTimeEnd});
        txtFinished->SetActive(false);
    } else {
        txtTime->node->SetActive(false);
        txtFinished->SetActive(true);
    }
    isShowFinishTips = false;
    if (finishTips) {
        finishTips->InitWithText(MergeU::EndTipText(kind->type), DirectionType::None, nullptr);
        if (activityInfo.State == ActivityInfo::kClosed || now >= activityInfo.EndTime) {
            // Setting the flag here keeps CheckFinishTips from showing the same tip again a few
            // frames later. For an event still running it stays false, and CheckFinishTips waits
            // for the end.
            isShowFinishTips = true;
            DelayedCall(0.3f, {this, [this] { finishTips->Show(); }});
        }
    }
    data.*f.todayOpen += 1;
    if (getTip->isOnShow) getTip->Hide(false);
    tranFlyReward->SetActive(false);
    side->SetActive(false);
    bigRewardTip->Hide(false);
    UpdateMultipleBtn();
    // The gift items about to be placed leave the gift button only what finds no room.
    const int waiting = data.*f.giftCount;
    const int room = int(board->EmptyCells(kind->generation == 2).size());
    // With 5 items waiting and 3 empty cells the button shows 2. With 5 or more empty cells 0 is
    // passed, and the box and play buttons are chosen as if no gifts were waiting.
    ApplyButtons(waiting > room ? waiting - room : 0);
    RefreshAdBtn();
    if (GuideRunning()) {
        ShowGuide();
    } else {
        hand->SetActive(false);
        if (data.*f.giftCount > 0) {
            ClaimGiftItems();
            // A claimed gift item can stand above the level the player has reached. The shown
            // level is then lifted to it, to 8 on the first board and 9 on the second, and the
            // page for it opens under the mask. A level already that high is left alone.
            if (data.*f.showLevel < kind->giftItem) {
                data.*f.showLevel = kind->giftItem;
                Mask->SetActive(true);
                OpenNewPage(0.2f);
            }
        }
    }
    // One save at the end takes in the day's opening count and a shown level raised above.
    data.SaveData();
}

void MergeBoxBoard::BuildCells() {
    const int cells = board->Size();
    const Ref<MergeItem> first = itemPos->GetComponentInChildren<MergeItem>(true);
    // A cell's place in this list is its grid number, the same number that the board, CellAt and
    // the saved cells use. The copies are added in order and bound only once the list is complete.
    mergeItems.assign(1, first);
    for (int i = kTemplateCells; i < cells; ++i) mergeItems.push_back(Instantiate(first, itemPos));
    for (int i = 0; i < cells; ++i) mergeItems[size_t(i)]->Bind(*this, i);
}

void MergeBoxBoard::LayOutNewBoard() {
    std::vector<MergeCore::Board::StartCell> start(size_t(board->Size()));
    if (kind->generation == 2) {
        // The table's rows count from 1 and the cells from 0, so cell 0 takes row 1. A cell
        // without a row keeps the default start cell.
        for (int i = 0; i < board->Size(); ++i)
            if (const NewMergeCloudVo* row = NewMergeCloudCFG::getVo(i + 1))
                start[size_t(i)] = {.item = row->ItemId, .cover = row->CloudId};
    } else if (GuideRunning()) {
        // The first board starts empty but for this cell, and only in the tutorial. ShowGuide
        // looks at the guide's two cells to find the item, so this number and the traits'
        // guideDrop belong together. The checked access throws on a board of fewer than 17 cells.
        start.at(16).item = 1; // the first item of the first opening's merge
    }
    board->LayOut(start);
}

void MergeBoxBoard::UpdateMap() {
    const MergeCore::MergeTraits& traits = MergeCore::TraitsOf(kind->generation);
    // Size and rules come from the generation's traits, so the number of cells is set nowhere else
    // in the window. Any earlier board is dropped here.
    board = std::make_unique<MergeCore::Board>(traits, *kind->rows, traits.width * traits.height);
    board->bubbleLeftover = kind->bubbleLeftover;
    board->maxClickRewards = maxClickRewards;
    const MergeGen::Fields& f = *kind->fields;
    // An empty string means that no board was ever saved, which is what tells a first opening from
    // a later one. A board with all its cells empty must therefore not be saved as an empty
    // string.
    if ((Data().*f.showScore).empty())
        LayOutNewBoard();
    else
        board->Load(Data().*f.showScore, Data().*f.saveId, TimeU::DateTimeUtcNow());
    // The cells are made after the board, whose size they follow, and before Redraw, which looks
    // each of them up.
    BuildCells();
    for (int i = 0; i < board->Size(); ++i) Redraw(i);
    // Saved at once, so a newly laid board is already the stored one should the game stop before
    // the first move.
    SaveBoard();
}

// Brings one cell's picture into line with the board. The board holds the truth and the cell only
// shows it, so code that changes a cell in the board has to redraw that grid number.
void MergeBoxBoard::Redraw(int grid) {
    const Ref<MergeItem> cell = CellAt(grid);
    cell->DrawCover(board->At(grid).cover, random);
    if (cell->mergeIcon) cell->mergeIcon->Show(*this, grid);
}

void MergeBoxBoard::DrawLevels() {
    sliderValue = float(ShownLevel());
    MergeLevelStrip::SetFill(sliderFill, sliderContent, levelIcons.size(), sliderValue);
    UpdateSliderIcon(false);
}

void MergeBoxBoard::UpdateSliderIcon(bool isNew) {
    MergeLevelStrip::DrawIcons(*this, isNew);
    const int level = ShownLevel();
    // Level 1 lights the first icon, at index 0. A level outside the strip leaves the light where
    // it stands.
    if (level < 1 || level > int(levelIcons.size())) return;
    levelLit->SetPosition(levelIcons[size_t(level - 1)]->node->Position());
}

void MergeBoxBoard::DrawChest() {
    // One flag drives both pictures of the chest, so exactly one of them is active.
    const bool taken = Data().*kind->fields->bigReward;
    rewardBoxRoot->SetActive(!taken);
    rewardBoxOpenObj->SetActive(taken);
}

// The box, gift and play buttons: gift items waiting first; else boxes; else the way to a level.
void MergeBoxBoard::ApplyButtons() { ApplyButtons(Data().*kind->fields->giftCount); }

// The first board counts its boxes; the second's badge shows only while it has some.
void MergeBoxBoard::RefreshBoxNum() {
    const int boxes = Data().*kind->fields->itemNum;
    // A count below zero is shown as 0; the stored value is not changed.
    txtBoxNum->SetTextStr(NumberU::GetHumenReadStr(std::max(boxes, 0)));
    if (boxNumBg) boxNumBg->SetActive(kind->generation == 1 || boxes > 0);
}

// Takes the number of gifts as an argument because the opening has to show fewer than are stored.
// The other caller passes the stored count.
void MergeBoxBoard::ApplyButtons(int gifts) {
    const MergeGen::Fields& f = *kind->fields;
    const int boxes = Data().*f.itemNum;
    RefreshBoxNum();
    if (gifts > 0) {
        ShowScaled(itemBtn, true);
        txtItemNum->SetTextStr(NumberU::GetHumenReadStr(gifts));
        ShowScaled(boxBtn, false);
        // Once the event has ended the play button is left as it stands, here and below, since
        // there is no reason to offer a level for more boxes.
        if (playBtn && !isFinished) ShowScaled(playBtn, false);
        return;
    }
    ShowScaled(itemBtn, false);
    const bool noBoxes = boxes < 1;
    if (kind->generation == 2) {
        // The second board keeps its box button even at 0 boxes while the event runs, and hides it
        // only when the event has ended and no box is left. Its play button stays hidden
        // throughout.
        ShowScaled(boxBtn, !(noBoxes && isFinished));
        if (playBtn) ShowScaled(playBtn, false);
        return;
    }
    // On the first board the two buttons exclude each other while the event runs: 3 boxes show the
    // box button alone, 0 boxes the play button alone.
    ShowScaled(boxBtn, !noBoxes);
    if (playBtn && !isFinished) ShowScaled(playBtn, noBoxes);
}

void MergeBoxBoard::OnItemChange(const Payload&) {
    // A notice may still arrive for a window that is already destroyed, and its nodes must not be
    // touched then.
    if (IsDestroyed()) return;
    ApplyButtons();
    UpdateMultipleBtn();
    RefreshAdBtn();
}

void MergeBoxBoard::OnTimeEnd() {
    txtTime->node->SetActive(false);
    txtFinished->SetActive(true);
}

// The end noticed once while the board stands: its finish tip, where the board has one, and its advert button gone,
// since an ended run sells no more boxes.
void MergeBoxBoard::CheckFinishTips() {
    if (isShowFinishTips) return;
    // Read afresh from the player's data, since activityInfo is a copy taken earlier and would
    // miss a state changed meanwhile.
    const ActivityInfo info = Data().GetActivityInfo(kind->type);
    if (info.State != ActivityInfo::kClosed && TimeU::Now() < info.EndTime) return;
    isShowFinishTips = true;
    if (finishTips) finishTips->Show();
    RefreshAdBtn();
}

// --- The frame loop. ---

namespace {

// Each board has its own daily count, while the cap in AdvertsLeft comes from one placement that
// both share.
int AdvertsToday(ActivityType type) {
    return type == ActivityType::Merge2 ? PlayerData::Merge2AdDailyTimes() : PlayerData::MergeAdDailyTimes();
}

// Says whether an advert may still be offered, not whether one is loaded. With a cap of 5, the
// fifth advert is allowed at a count of 4 and refused at 5. No placement row, or sales closed for
// the event, refuses it too.
bool AdvertsLeft(ActivityType type) {
    const AdsVo* placement = ADMgr::mergeAdVo();
    return placement && AdvertsToday(type) < placement->Caps && MergeU::SalesOpen(type);
}

}

void MergeBoxBoard::OnUpdate() {
    // Another shape of the game's window lays the board out again, as a board opened there stands.
    if (laidOutFor != Display::Size()) SetUIPosition();
    if (Input::PointerPressed()) {
        // Each press starts the wait for the idle hint over again.
        timeDown = 0;
        if (finishTips && finishTips->node->ActiveSelf()) finishTips->Hide();
        // The press that opened the reward tip must not close it at once. A tip shown in frame 100
        // ignores presses in frames 100 and 101, and one from frame 102 on closes it.
        if (Time::FrameCount() > rewardTipShownAt + 1) OnClickCloseBoxRewardTip();
    }
    // The touch handling above runs every frame, since a press could fall between two fifth
    // frames. What follows can wait, and it needs the board, which does not exist before
    // UpdateMap.
    if (Time::FrameCount() % int(kFrameStep) != 0 || !board) return;
    // Stands in for the time of the five frames since the last pass by taking the current frame's
    // length five times: at 60 frames a second about 0.083 seconds. The timers are therefore
    // approximate when the frame rate jumps.
    const float dt = Time::Delta() * kFrameStep;
    CheckFinishTips();
    giftBtnDur += dt;
    if (giftBtnDur >= kGiftBtnEvery) ShowGiftBtnAni();
    if (ADMgr::mergeAdVo() && !GuideRunning() && AdvertsLeft(kind->type)) {
        openAdDur += dt;
        // ShowAdTip resets openAdDur only when it really shows the tip. While no advert is loaded
        // the time stays over the limit, and the reminder is tried again on each pass until it can
        // appear.
        if (openAdDur >= (adTipShowCount == 0 ? kFirstAdTip : kAdTipEvery)) ShowAdTip();
    }
    // The idle time stands still while an item is being moved, while a hint is already on the
    // board and during the tutorial, so a hint never cuts into any of them.
    if (!itemIsMoving && !isGuide && !GuideRunning()) {
        timeDown += dt;
        if (timeDown > kIdleHint) {
            timeDown = 0;
            CreateGuide();
        }
    }
    // Stored items wait until a cell is free, however it came free. The check belongs in the loop
    // so that no move has to remember to call it.
    if (!board->mergeSaveItems.empty() && !board->EmptyCells(kind->generation == 2).empty()) FlySaveItems();
}

// --- Two boxes for an advert. ---

void MergeBoxBoard::RefreshAdBtn() {
    if (IsDestroyed()) return;
    const Ref<ADMgr> ads = ADMgr::Instance();
    const bool loaded = ads && ads->IsRewardAdLoaded();
    // Without adverts left, or during the tutorial, both buttons vanish. Otherwise exactly one of
    // them shows, the live one or the grey one, by whether an advert is loaded.
    const bool left = AdvertsLeft(kind->type) && !GuideRunning();
    saveBtn->SetActive(left && loaded);
    saveBtnGray->SetActive(left && !loaded);
    // An advert that loads while a bubble's tip waits on it lights the tip's choice.
    if (loaded && mergeItem_qiPao >= 0 && getTip_adBtnGray->ActiveSelf()) {
        getTip_adBtnGray->SetActive(false);
        getTip_adBtn->SetActive(true);
    }
}

// A reminder pops over the advert button for a few seconds.
void MergeBoxBoard::ShowAdTip() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    // Returns without touching openAdDur, which is what makes OnUpdate try again soon.
    if (isShowAdTip || !AdvertsLeft(kind->type) || !ads || !ads->IsRewardAdLoaded()) return;
    isShowAdTip = true;
    ++adTipShowCount;
    openAdDur = 0;
    adTip->SetActive(true);
    // Ends the shrinking of an earlier reminder first; two tweens on one scale would pull against
    // each other.
    Tween::KillAll(adTip);
    adTip->SetLocalScale(Vec3(0));
    Tween::Scale(adTip, 1, 0.2f).SetEase(Ease::OutBack);
    // The delay hangs on the tip's node. The flag drops before the shrinking starts, and since
    // openAdDur was reset at the showing, the next reminder is timed from then and not from the
    // hiding.
    Delay(adTip, kAdTipShown, {this, [this] {
                                   isShowAdTip = false;
                                   Tween::KillAll(adTip);
                                   Tween::Scale(adTip, 0, 0.15f);
                               }});
}

void MergeBoxBoard::OnClickSave() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (!ads || !ads->IsRewardAdLoaded() || !AdvertsLeft(kind->type)) return;
    // Type and analytics name are copied out of the kind, so the callbacks below can report and
    // pay without going through the board.
    const ActivityType type = kind->type;
    const std::string_view analytics = kind->analytics;
    ADMgr::FadeMusicThenShow(*this, 0.2f,
                             {this, [type, analytics] {
                                  EventMgr::RuvEvent2(analytics, "K6", "Ads_Click");
                                  // An advert that cannot show now (another is in front) ends at once unwatched: the
                                  // board keeps its sounds, and its music comes back.
                                  const Ref<ADMgr> ads = ADMgr::Instance();
                                  if (!ads || ads->IsAnotherAdvertInFront()) return OnLookAdEnd(type, false);
                                  AudioMgr::StopAllSound();
                                  // The callback holds only the type and no board, so the reward
                                  // is paid even if the window has gone when the advert ends. A
                                  // refusal to show counts as an unwatched advert; without that
                                  // the faded music would stay silent.
                                  if (!ads->ShowVideoAd(Unowned([type](bool earned) { OnLookAdEnd(type, earned); })))
                                      OnLookAdEnd(type, false);
                              }});
}

void MergeBoxBoard::OnClickSaveGray() {
    // An advert may have loaded just before the tap, and then the message that there is none would
    // be false.
    if (const Ref<ADMgr> ads = ADMgr::Instance(); ads && ads->IsRewardAdLoaded()) return;
    UIMgr::Instance()->ShowTip(LanguageMgr::GetText(DeviceU::IsNoInternet() ? "2015003" : "2015002"), 0, 250);
}

// The boxes and the day's count are granted together, whether or not the board is still open.
void MergeBoxBoard::OnLookAdEnd(ActivityType type, bool success) {
    // Comes before the test for success, because the music was faded out for an advert that failed
    // as well.
    AudioMgr::FadeInMusic(0);
    if (!success) return;
    AudioMgr::StopAllSound();
    const bool second = type == ActivityType::Merge2;
    EventMgr::RuvEvent2(second ? "Merge2" : "Merge", "K6", "Ads_Finish");
    const ActivityData& data = PlayerData::GetActivityData();
    // Has to be read before the two boxes are added, since afterwards the count is never below 1.
    const bool hadNone = (second ? data.Merge2ItemNum : data.MergeItemNum) < 1;
    const Ref<MergeBoxBoard> open = UIMgr::Instance()->GetAlert<MergeBoxBoard>(second ? AlertName::Alert_Merge2View()
                                                                                      : AlertName::Alert_MergeView());
    const bool shown = open && !open->IsDestroyed();
    // The scales are taken before the notice below, because the board answers it by setting both
    // buttons to their final sizes. BringBoxBack needs the earlier sizes to have something to
    // animate.
    const Vec2 before =
        shown ? Vec2(open->boxBtn->LocalScale().x, open->playBtn ? open->playBtn->LocalScale().x : 0) : Vec2(0);
    if (second) {
        // The count and the boxes move together, in one step with nothing in between that could
        // return, so neither an unpaid advert nor an uncounted one can arise.
        PlayerData::SetMerge2AdDailyTimes(PlayerData::Merge2AdDailyTimes() + 1);
        ActivityMgr::AddMerge2Items(2);
    } else {
        PlayerData::SetMergeAdDailyTimes(PlayerData::MergeAdDailyTimes() + 1);
        ActivityMgr::AddMergeItems(2);
    }
    // The open board redraws its buttons on this and shows the two boxes; they are already granted.
    ObserverMgr::notifyObserver(second ? "Merge2_RefreshBoxNum" : "Item_Change");
    // Tested a second time because the notice has just run other code, which may have closed the
    // board.
    if (!shown || open->IsDestroyed()) return;
    if (hadNone) open->BringBoxBack(before.x, before.y);
    // The string is item id, underscore, amount. It only feeds the flying picture, so its 2 has to
    // be kept equal to the 2 granted above.
    const RewardConfigSet boxes = RewardConfigSet::ParseStr(Format("{0}_2", int(ItemIds::Item_MedicalKit)));
    UIMgr::Instance()->ShowAlert<FlyRewardMergeActivity>(
        std::string(FlyRewardMergeActivity::kKey), Unowned([second, boxes](Ref<FlyRewardMergeActivity> layer) {
            if (!layer) return;
            if (second) return layer->ShowMerge2RewardLayer(boxes, "", "", false);
            layer->ShowRewardLayer(boxes, "", "", false);
        }),
        {.openAnimation = 0});
}

// Boxes where there were none: the play button shrinks away as the box button grows back.
// The buttons go from the sizes they had before the boxes came.
void MergeBoxBoard::BringBoxBack(float boxFrom, float playFrom) {
    // The buttons already stand at their final sizes and are set back here before they move. On
    // the first board that is play 1 to 0 and box 0 to 1. On the second, whose box button was
    // showing with 0 boxes, it goes from 1 to 1 and nothing is seen.
    constexpr float kSwap = 0.5f;
    if (playBtn && !isFinished) {
        Tween::KillAll(playBtn);
        playBtn->SetLocalScale(Vec3(playFrom));
        Tween::Scale(playBtn, 0, kSwap);
    }
    Tween::KillAll(boxBtn);
    boxBtn->SetLocalScale(Vec3(boxFrom));
    Tween::Scale(boxBtn, 1, kSwap);
}

// --- Weather and snow effects, by the event's theme. ---

namespace {

constexpr std::string_view kMergeUi = "Assets/Res/Prefabs_remote/UI/";

// The weather of a board still on its first level, and its two snow effects; empty for none.
struct ThemeEffects {
    // The results below are built by position in this order: weather, snow break, snow click,
    // loop. A new member belongs at the end, or every list there has to change with it; members
    // left out are empty strings.
    std::string weather, snowBreak, snowClick;
    std::string loop; // the sound the first level's weather plays over and over
};

ThemeEffects EffectsOf(int generation, ActivityTheme theme) {
    const std::string ui(kMergeUi);
    constexpr const char* kStorm = "MainScene/SFX_Thunderstorm";
    // On the first board only the Easter theme has effects, and those are rain and its sound.
    // Every other theme gets an entirely empty set.
    if (generation == 1)
        return theme == ActivityTheme::Easter ? ThemeEffects{ui + "Merge_Easter/EasterRain", "", "", kStorm}
                                              : ThemeEffects{};
    switch (theme) {
    case ActivityTheme::Christmas: return {"", ui + "Merge2_Christmas/SnowBreak", ui + "Merge2_Christmas/SnowClick"};
    case ActivityTheme::Anniversary: return {"", ui + "Merge2_Anniversary/SnowBreak", ""};
    case ActivityTheme::SummerCamp:
        return {ui + "Merge2_SummerCamp/SummerRain", ui + "Merge2_SummerCamp/SnowBreak", "", kStorm};
    // Serves the plain second board and any theme without a case above.
    default: return {ui + "Merge2/HeavySnow", ui + "Merge2/SnowBreak", ui + "Merge2/SnowClick", "MainScene/SFX_Wind"};
    }
}

// The lights that the board's pools play, in the order of its pools (LoadEffects).
constexpr const char* kLightEffects[] = {"CreateLight", "MergeLight", "MergeInLight"};

std::string LightEffectPath(ActivityType type, const char* name) {
    return "Assets/Res/" + AlertName::Themed(type, name);
}

bool ShowsWeather(const BoxBoardKind& kind) { return PlayerData::GetActivityData().*kind.fields->showLevel <= 1; }

std::vector<std::string> OpeningEffects(const BoxBoardKind& kind) {
    const ThemeEffects effects = EffectsOf(kind.generation, PlayerData::GetActivityData().GetActivityTheme(kind.type));
    std::vector<std::string> paths;
    // Weather is listed only for a board still on its first level, so later openings do not load
    // something they would not show. Empty paths are dropped because the queue is meant to get
    // real ones.
    for (const std::string& path : {ShowsWeather(kind) ? effects.weather : "", effects.snowBreak, effects.snowClick})
        if (!path.empty()) paths.push_back(path);
    for (const char* light : kLightEffects) paths.push_back(LightEffectPath(kind.type, light));
    return paths;
}

Template LoadEffect(BaseAlert& window, const std::string& path) {
    // A theme without this effect gives an empty path and gets an empty template back, which the
    // callers take as nothing to do. A path is noted for unloading only once its effect has really
    // loaded.
    if (path.empty()) return {};
    const Template effect = ResU::LoadAsset<Template>(path);
    if (effect) window.AddNeedUnloadPath(path);
    return effect;
}

}

// The opening has loaded them (PreLoad).
void MergeBoxBoard::LoadEffects() {
    const ThemeEffects effects = EffectsOf(kind->generation, Data().GetActivityTheme(kind->type));
    // The two boards hang their weather on different nodes, and both nodes are optional: without
    // one there is no weather and no sound either.
    const Ref<Node> weatherRoot = kind->generation == 1 ? propEff2 : propEff1;
    if (ShowsWeather(*kind))
        if (const Template weather = LoadEffect(*this, effects.weather); weather && weatherRoot) {
            Instantiate(weather, weatherRoot);
            // The name is remembered because the loop plays until it is stopped by name, in
            // EndWeather or, if the board closes first, in OnDestroy.
            weatherLoop = effects.loop;
            if (!weatherLoop.empty()) AudioMgr::PlaySound(weatherLoop, true);
        }
    AddSnowBreakEff(LoadEffect(*this, effects.snowBreak));
    AddSnowClickEff(LoadEffect(*this, effects.snowClick));
    const Ref<ObjectPool> pools[] = {createLightPool, lightPool, inLightPool};
    static_assert(std::size(pools) == std::size(kLightEffects));
    // The pools need their templates before the first light is played: PlayPooled does nothing for
    // a pool without one.
    for (size_t i = 0; i < std::size(pools); ++i)
        pools[i]->objectTemplate = LoadEffect(*this, LightEffectPath(kind->type, kLightEffects[i]));
    inLight.SetPool(inLightPool);
}

// The weather clears once the board has left its first level.
void MergeBoxBoard::EndWeather() {
    // The exchange empties the name as the sound stops, so a second call, or OnDestroy later,
    // finds nothing left to stop.
    if (!weatherLoop.empty()) AudioMgr::StopSound(std::exchange(weatherLoop, {}));
    for (const Ref<Node>& root : {propEff1, propEff2})
        if (root)
            for (int i = root->ChildCount() - 1; i >= 0; --i) Destroy(root->Child(i));
}

void MergeBoxBoard::AddSnowBreakEff(const Template& effect) {
    // An empty effect leaves the pool as the window's template made it.
    if (snowBreakPool && effect) snowBreakPool->objectTemplate = effect;
}

void MergeBoxBoard::AddSnowClickEff(const Template& effect) {
    if (snowClickPool && effect) snowClickPool->objectTemplate = effect;
}

// An effect from a pool at a cell, back in the pool once it has played.
void MergeBoxBoard::PlayPooled(const Ref<ObjectPool>& pool, int grid) {
    if (!pool || !pool->objectTemplate) return;
    const Ref<Node> effect = pool->ApplyObject(true);
    if (!effect) return;
    effect->SetPosition(CellAt(grid)->node->Position());
    // The return is tied to the pool and not to the board, and it comes after a fixed 1.5 seconds.
    // An effect that plays longer would be cut off.
    DelayedCall(1.5f, {pool, [pool, effect] { pool->ReturnObject(effect); }});
}

// A tap on a covered cell: a one-layer cell nods, and on the plain board a puff of snow flies up.
void MergeBoxBoard::ClickItem(int grid) {
    // The snow gets the tap before the cover is looked at; the rest is for covered cells only. A
    // cover of 2 or more gives the puff of snow but no nod.
    if (const Ref<Merge2Snow> snow = CellAt(grid)->snow) snow->OnClick();
    const int cover = board->At(grid).cover;
    if (cover < 1) return;
    if (cover == 1) CellAt(grid)->PlayAni(board->InBubble(grid) ? "rewardClick" : "click");
    if (activityInfo.Theme == 0) PlayPooled(snowClickPool, grid);
}

int MergeBoxBoard::GetUnlockedGridCount() const {
    int free = 0;
    for (int grid = 0; grid < board->Size(); ++grid) free += board->At(grid).cover < 1 ? 1 : 0;
    return free;
}

// --- How to play. ---

void MergeBoxBoard::OnClickHelp() {
    // The mask means that a lesson is running, and the help window must not cover it.
    if (!IsPlayable() || Mask->ActiveSelf()) return;
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(true, false);
    if (bgObj) bgObj->SetActive(false);
    // The board is hidden and not closed. RefreshView takes the inactive root as the sign that the
    // help window stands over it.
    if (rootObj) rootObj->SetActive(false);
    MergeHelpAlert::PreLoad();
    const std::string key =
        kind->generation == 2 ? AlertName::Alert_Merge2HelpView() : AlertName::Alert_MergeHelpView();
    UIMgr::Instance()->ShowAlert<MergeHelpAlert>(key,
                                                 {this,
                                                  [this](Ref<MergeHelpAlert> help) {
                                                      if (help) help->ShowNormal(Ref<MergeBoxBoard>(this));
                                                  }},
                                                 {.openAnimation = 1,
                                                  .showBlackBgType = kNoMask,
                                                  .loadFailed = {this, [this](const std::string&) { RefreshView(); }}});
}

// The board comes back from under the help window.
void MergeBoxBoard::RefreshView() {
    // A call while the board is already showing ends here, so RefreshView may be called from more
    // than one place.
    if (IsDestroyed() || !rootObj || rootObj->ActiveSelf()) return;
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(false, false);
    if (bgObj) bgObj->SetActive(true);
    rootObj->SetActive(true);
}

// --- The layout by the screen's height. ---

// A tall screen keeps the template's blocks, leaving room for a banner; shorter ones stretch the blocks past the
// screen's edges so that the board keeps its size, and below the banner's height the banner goes.
MergeBoxBoard::ScreenLayout MergeBoxBoard::LayoutFor(int generation, int h, bool banner) {
    // The factor applies to the second board's cells alone, and only where a banner can show. The
    // last line of the method sets the first board's scale to 1 whatever was worked out before.
    const float bannerScale = banner ? 0.96f : 1.0f;
    ScreenLayout layout;
    if (h >= 2400) {
        layout.bottom = {Edge::PlusDesignBottom, banner ? 64.0f : 0.0f};
        layout.cellScale = bannerScale;
    } else if (h > 2040) {
        // g runs from 0 at a height of 2400 to 1 at 2040, so the layout joins the tall one without
        // a jump. At 2220 g is 0.5: the top moves by 70 without a banner and 110 with one, the
        // bottom by -45 or 47, and the cells come to 0.95 before the banner's factor.
        const float g = float(2400 - h) / 360;
        layout.top = {Edge::PlusDesignBottom, (banner ? 220 : 140) * g};
        layout.bottom = {Edge::PlusDesignBottom, banner ? 30 + 34 * (1 - g) : -90 + 90 * (1 - g)};
        layout.cellScale = (1 - 0.1f * g) * bannerScale;
    } else if (h > 1920) {
        // e runs from 1 at 2040 down to 0 at 1920. At 1980 it is 0.5, which gives a top of 170
        // over the designed bottom, the bottom fixed at -100 and a cell scale of 0.91 before the
        // banner's factor.
        const float e = float(h - 1920) / 120;
        layout.top = {Edge::PlusDesignBottom, 120 + 100 * (1 - e)};
        layout.bottom = {Edge::Absolute, -100};
        layout.cellScale = (0.9f + 0.02f * e) * bannerScale;
        layout.hideBanner = true;
    } else {
        // From 1920 down nothing depends on the height any more: both edges are fixed values,
        // whatever the template says.
        layout.top = {Edge::Absolute, 220};
        layout.bottom = {Edge::Absolute, -100};
        layout.cellScale = 0.9f;
        layout.hideBanner = true;
    }
    if (generation != 2) layout.cellScale = 1;
    return layout;
}

Vec2 MergeBoxBoard::TalkBubbleAt(int generation, int h, int notch) {
    const bool second = generation == 2;
    const float tall = second ? -60 : -50, low = second ? -180 : -140, rise = second ? 120 : 90;
    // Between 1920 and 2400 the bubble rises in a straight line from low to tall. On the second
    // board at 2160 that is half of 120 above -180, so -120. At 2400 the line gives -60, the value
    // of tall, so there is no jump. A notch of 40 then lowers it to -160.
    const float y = h >= 2400 ? tall : h >= 1920 ? float(h - 1920) / 480 * rise + low : low;
    return Vec2(second ? 160 : 150, y - float(std::max(notch, 0)));
}

void MergeBoxBoard::SetUIPosition() {
    // Noted first, as OnUpdate compares it with the display each frame and would otherwise lay the
    // window out again every time.
    laidOutFor = Display::Size();
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (talkAnimator)
        talkAnimator->node->SetAnchoredPosition(
            TalkBubbleAt(kind->generation, ScreenU::ds_height(), ScreenU::GetNotchHeight()));
    const ScreenLayout layout = LayoutFor(kind->generation, ScreenU::ds_height(), ads && ads->isCanShowBanner());
    if (layout.hideBanner) HideBanner();
    const bool first = !std::exchange(edgesRead, true);
    const auto place = [&layout, first](Node& block, Vec2& design) {
        // The template's edges are read at the first call only, bottom into x and top into y. This
        // method changes those very offsets, so reading them again would add the shift to an
        // already shifted block: +64 would become +128 at the second layout.
        if (first) design = Vec2(block.OffsetMin().y, block.OffsetMax().y);
        const float bottom = layout.bottom.Apply(design.x, design.x);
        // The top edge is given the designed bottom as well, because its shift can be counted from
        // the block's bottom and not from its own place. Left and right offsets are passed on
        // unchanged.
        const float top = layout.top.Apply(design.y, design.x);
        block.SetOffsets(Vec2(block.OffsetMin().x, bottom), Vec2(block.OffsetMax().x, top));
    };
    place(*viewContentRect, designEdges1);
    place(*viewContentRect2, designEdges2);
    itemContent->SetLocalScale(Vec3(layout.cellScale));
}

// --- The gift chains' button. ---

// The tower of a chain's last days takes the endless chain's place while it runs.
void MergeBoxBoard::ShowGiftButtons() {
    giftBtn->node->SetActive(true);
    // Null where the event type has no tower; the endless chain's button then shows. Exactly one
    // of the two buttons is active.
    const VerticalChain::Generation* chain = VerticalChain::GenerationOf(kind->type);
    const bool tower = chain && Data().IsActivityOpening(chain->chain);
    vEndlessBtn->SetActive(tower);
    endlessBtn->SetActive(!tower);
}

void MergeBoxBoard::ShowGiftBtnAni() {
    giftBtnDur = 0;
    giftBtn->SetTrigger(AnimationClipName::active);
}

// Both boards tell the chains' analytics that the merge board opened them.
void MergeBoxBoard::OnClickGift() { MergeEndlessGiftAlert::Open(kind->type, "Merge"); }

void MergeBoxBoard::OnClickGift2() { VerticalEndlessGiftAlert::Open(kind->type, "Merge"); }

// --- Closing. ---

// The second board warns before an ended event is left with boxes in hand.
void MergeBoxBoard::OnClickClose() {
    if (!canClose) return;
    // The first board, a running event or an empty hand closes directly. Otherwise the warning
    // opens, and its quit callback leads to the same OnCloseBtn, so the settlement there is never
    // skipped.
    if (kind->generation == 1 || !isFinished || Data().*kind->fields->itemNum < 1) return OnCloseBtn();
    UIMgr::Instance()->ShowAlert<MergeQuitTipsAlert>(
        AlertName::Alert_Merge2QuitTips(),
        {this, [this](Ref<MergeQuitTipsAlert> tips) { tips->SetQuitCallback({this, &MergeBoxBoard::OnCloseBtn}); }});
}

void MergeBoxBoard::OnEscape() {
    // The escape key does nothing during the tutorial or while a hint is showing. Otherwise it
    // takes the close button's way, so the warning about boxes applies to it too.
    if (Mask->ActiveSelf() || isGuide || !canClose) return;
    OnClickClose();
}

void MergeBoxBoard::OnCloseBtn() {
    // The button, the warning's callback and the guard here meet in one place: a second call for a
    // board already closing must not settle the event twice.
    if (IsDestroyed() || IsClosed() || !canClose) return;
    if (!isFinished) isNextAutoPop = true;
    if (kind->generation == 2)
        ActivityMgr::SetMerge2RedPoint(false);
    else
        ActivityMgr::SetMergeRedPoint(false);
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(true, false);
    OnCloseBtn_RemoveBlackBg();
    ObserverMgr::notifyObserver("Coin_ShowChange");
    PlayerData::SaveCoinAndItem();
    if (isFinished) {
        // The event's end and its leftovers, in this frame: what is paid is saved with the emptied board.
        const bool second = kind->generation == 2;
        // The settlement comes before the reward windows, which show what it has worked out.
        if (second)
            ActivityMgr::CheckMerge2Activity(true);
        else
            ActivityMgr::CheckMergeActivity(true);
        // Runs after the first reward window and asks for the one about leftover boxes. If that
        // has nothing to show, the main scene is told to go on with its own alerts; otherwise that
        // chain would stop here. It holds only the board's number, since the window is on its way
        // out.
        const Callback<> next = Unowned([second] {
            const bool shown = second ? ActivityMgr::ShowPreMerge2BoxRewards() : ActivityMgr::ShowPreMergeBoxRewards();
            if (!shown) ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
        });
        if (second)
            ActivityMgr::ShowPreMerge2Rewards(next);
        else
            ActivityMgr::ShowPreMergeRewards(next);
    }
    // Saved before the main screen's button is told to update, so that the button reads settled
    // data.
    Data().SaveData();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kind->type));
}

// The board reaches the bottom edge: no banner while it is open.
void MergeBoxBoard::HideBanner() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (ads && ads->isCanShowBanner() && ads->isBannerShowed()) ads->HideBannerView();
}

void MergeBoxBoard::OnDestroy() {
    if (const Ref<ADMgr> ads = ADMgr::Instance()) {
        ads->RemoveVidioAdLoadDele({this, &MergeBoxBoard::RefreshAdBtn});
        // The counterpart of HideBanner: the banner comes back once the board is gone.
        if (ads->isCanShowBanner()) ads->ShowBannerView();
    }
    if (!weatherLoop.empty()) AudioMgr::StopSound(weatherLoop);
    // Takes back what OnStart added. An entry left behind would keep calling a method of a
    // destroyed window.
    ObserverMgr::RemoveObserver("MainSceneUI_MergeActivityRewardsFinished", {this, &MergeBoxBoard::OnMaxOpen});
    ObserverMgr::RemoveObserver("Item_Change", {this, &MergeBoxBoard::OnItemChange});
    ObserverMgr::RemoveObserver("Merge2_RefreshBoxNum", {this, &MergeBoxBoard::OnItemChange});
    BaseAlert::OnDestroy();
}

// --- The tutorial: the first opening's three steps in the guide window, and the single guides after. ---

void MergeBoxBoard::OpenGuideWindow(float openDelay, Callback<Ref<MergeGuideAlert>> then) {
    const std::string key = kind->generation == 2 ? AlertName::Alert_Merge2Guide() : AlertName::Alert_MergeGuide();
    // Both the delay and the window's callback are tied to the board, and `then` runs only with a
    // real guide window, so the callers need no test of their own for it.
    DelayedCall(openDelay, {this, [this, key, then = std::move(then)] {
                                UIMgr::Instance()->ShowAlert(key,
                                                             {this,
                                                              [this, then](Ref<BaseAlert> opened) {
                                                                  // Anything but a guide window, or a board gone
                                                                  // meanwhile, skips the guide.
                                                                  const Ref<MergeGuideAlert> window =
                                                                      opened.As<MergeGuideAlert>();
                                                                  if (!window || IsDestroyed()) return;
                                                                  then(window);
                                                              }},
                                                             {.openAnimation = 0, .showBlackBgType = kNoMask});
                            }});
}

void MergeBoxBoard::ShowGuide() {
    const auto [first, second] = MergeCore::TraitsOf(kind->generation).guideDrop;
    // The box's item lands on the marked cell that stands empty and is dragged onto its twin waiting on the other.
    const bool firstWaits = !board->At(first).token.IsEmpty();
    // If the first marked cell already holds the item, the new one is dragged from the second onto
    // it; if it is empty, the other way round. This is settled now, from the board as it was laid
    // out, and not when the window opens.
    const int from = firstWaits ? second : first, to = firstWaits ? first : second;
    OpenGuideWindow(kind->generation == 1 ? 0.5f : 0, {this, [this, first, from, to](Ref<MergeGuideAlert> window) {
                                                           guideView = window;
                                                           guideGrid->SetPosition(CellAt(first)->node->Position());
                                                           // Both ends of the drag are set before
                                                           // ShowFirstGuide starts the lesson that uses them.
                                                           window->mergeFrom = CellAt(from)->node;
                                                           window->mergeTo = CellAt(to)->node;
                                                           window->ShowFirstGuide(Ref<MergeBoxBoard>(this), boxBtn,
                                                                                  itemPos->Parent(),
                                                                                  levelIcons.back()->node, guideGrid);
                                                       }});
}

void MergeBoxBoard::FinishGuide() {
    // The hand's tweens end before it is hidden, so none of them goes on moving it out of sight.
    Tween::KillAll(hand);
    hand->SetActive(false);
    Mask->SetActive(false);
    OnClickUpBox();
}

// A merge's first reward, once it has landed and no new level's page is in the way.
void MergeBoxBoard::ShowRewardGuide() {
    // The second board needs both signs, the landed reward and the clear view. Until then
    // rewardGuideItem is kept, so a later call can still show the guide.
    if (kind->generation == 2 && rewardGuideItem >= 0 && !(_rewardGuideReady && _rewardGuideCanShow)) return;
    // No reward to point at: the mask is lifted all the same, or the board would stay blocked.
    if (rewardGuideItem < 0) {
        Mask->SetActive(false);
        return;
    }
    // State 2 is saved before the window opens, so a guide broken off here has still been counted
    // as given.
    Data().SetActivityGuideState(kind->type, 2);
    Data().SaveData();
    activityInfo = Data().GetActivityInfo(kind->type);
    Mask->SetActive(true);
    const bool first = kind->generation == 1;
    OpenGuideWindow(first ? 0.2f : 0, {this, [this, first](Ref<MergeGuideAlert> window) {
                                           const auto point = [this, window] {
                                               if (IsDestroyed() || !window) return;
                                               Mask->SetActive(false);
                                               // Taking the number out and leaving -1 keeps the
                                               // guide from pointing at the same item twice. The
                                               // item may also have left its cell while the window
                                               // opened, in which case the window closes again with
                                               // nothing to show.
                                               const int cell = std::exchange(rewardGuideItem, -1);
                                               if (cell < 0 || !CellAt(cell)->mergeIcon) return window->OnCloseBtn();
                                               window->ShowRewardGuide(Ref<MergeBoxBoard>(this),
                                                                       CellAt(cell)->mergeIcon->node);
                                           };
                                           if (first)
                                               DelayedCall(0.1f, {this, point});
                                           else
                                               point();
                                       }});
}

// --- The talk bubble. ---

int MergeBoxBoard::NextTalkIndex(int drawn, int last, int lines) {
    // Avoids saying the same line twice in a row. With 3 lines, 1 drawn after 1 gives 2, and 2
    // after 2 wraps round to 0. A single line can only repeat, and no lines give -1.
    if (lines < 1) return -1;
    return drawn == last ? (drawn + 1) % lines : drawn;
}

void MergeBoxBoard::OnTalkClick() {
    if (talkList.empty() || !talkContent || !talkAnimator) return;
    lastIdx = NextTalkIndex(random.Range(0, int(talkList.size())), lastIdx, int(talkList.size()));
    // A new tap drops the timer of the bubble before it; otherwise that timer would hide the new
    // line before its three seconds were over.
    CancelTween(showTween);
    isShowing = true;
    talkContent->SetTextId(talkList[size_t(lastIdx)]);
    talkAnimator->SetTrigger("show");
    showTween = DelayedCall(3, {this, &MergeBoxBoard::HideDialog});
}

void MergeBoxBoard::HideDialog() {
    // Leaves a bubble that is already hidden alone, so the hide animation is not triggered a
    // second time.
    if (!isShowing) return;
    isShowing = false;
    CancelTween(showTween);
    if (talkAnimator) talkAnimator->SetTrigger("hide");
}

void MergeBoxBoard::OnClickUpBox() {
    // What the chest holds, as every reward tip shows it, standing below the chest with its arrow on the chest's
    // foot wherever the screen's height has put it; the tip lets itself go at the next touch.
    const Rect chest = rewardBoxRoot->Parent()->WorldRect();
    bigRewardTip->node->SetPosition(Vec3(chest.Center().x, chest.y, 0));
    bigRewardTip->Init(bigRewardCfgSet, true, DirectionType::None, {});
}
