#include "game/level/tutorial/GuideView.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugMgr.h"
#include "game/core/ElementU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/camera/MainCamera.h"
#include "game/core/follow/Followers.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/buttons/MainBtn_Help.h"
#include "game/home/buttons/StartGameBtn.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/screen/LevelBoosterButton.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/story/HelpGameU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

#include <algorithm>

FIELDS(GuideView, REQUIRED(guideBlackBg), REQUIRED(tipBg), REQUIRED(tipContent), REQUIRED(skipTxt), REQUIRED(skipBtn),
       REQUIRED(hand), REQUIRED(handleSkeletonGraphic).Clips("point", "move_down", "move_left"), REQUIRED(bgButton),
       REQUIRED(arrow), REQUIRED(grid), REQUIRED(corner), OPTIONAL(maskMaterial), REQUIRED(gridRoot),
       REQUIRED(cornerRoot));

namespace {

constexpr int kOverlayOrder = 23000, kLiftedOrder = 23100;
constexpr float kDarkAlpha = 0.8f;
constexpr int kEventGuideRow = 3; // a step's Type for an event's guide
constexpr float kCutoutDarkAlpha = 204.0f / 255.0f;
constexpr float kFramesPerSecond = 60;
constexpr float kWindowWait = 0.1f, kClickableAfter = 0.2f, kFadeIn = 0.2f;
constexpr float kFirstBoosterStepWait = 0.5f, kFirstLevelStepWait = 1;
constexpr float kFirstTileStepWait = 1, kLaterTileStepWait = 0.5f, kTilePoll = 0.1f;
constexpr float kHomeButtonPoll = 0.05f, kHomeButtonLog = 5, kHomeButtonSettle = 0.25f;
// The board's frame round a cell, as a share of the cell.
constexpr float kBoardRimShare = 0.1f;
constexpr int kHomeButtonPopupWaits = 200;
constexpr float kTipPopFrom = 1.01f, kTipPopMid = 0.99f, kTipPopTime = 0.067f;
// The least share of its size a level lesson's bubble may be drawn at where its screen has no room for it whole.
constexpr float kTipLeastScale = 0.6f;
// The room left between the skip button and a tip that it steps away from, as a share of the button's height.
constexpr float kSkipGapShare = 0.15f;
constexpr float kHandPulseShare = 0.06f; // of the hand's height, for the tap's pulse
constexpr float kHandWristShare = 0.3f;  // of the hand's height, that may reach past the screen's foot
constexpr int kSpeedGuideReported = 0x10000;
constexpr std::string_view kSkipText = "1001010";
constexpr std::string_view kElementTestTip = "3001053";
constexpr std::string_view kHomeTargets[] = {"MainSceneUI/", "MainSceneBottomUI/"};

// The decorate-all step speaks of the stars in hand, and a player who spent each star as it came holds one: that
// player reads the line of the first star, which points at the same button.
constexpr int kFirstStarGuide = 1037, kDecorateAllGuide = 1038;
std::string TipTextOf(const GuideVo& row) {
    if (row.Id == kDecorateAllGuide && PlayerData::StarCount() == 1)
        for (const GuideVo& first : GuideCFG::Rows())
            if (first.Id == kFirstStarGuide) return first.TipLanguage;
    return row.TipLanguage;
}

bool NamesWindow(const GuideVo& row) { return !row.TriggerUI.empty() && row.TriggerUI != "0"; }
bool IsBoosterGuide(int id) { return id >= 1004 && id <= 1007; }
bool OnHomeScreen(const GuideVo& row) {
    return std::ranges::any_of(kHomeTargets, [&](std::string_view p) { return row.Target.starts_with(p); });
}

std::vector<std::pair<int, int>> CellsOf(std::string_view list) {
    std::vector<std::pair<int, int>> cells;
    for (const std::string& entry : Strings::Split(list, ',')) {
        const std::vector<std::string> parts = Strings::Split(entry, '_');
        if (parts.size() >= 2 && !parts[0].empty() && !parts[1].empty())
            cells.emplace_back(std::stoi(parts[0]), std::stoi(parts[1]));
    }
    return cells;
}

// The speed tutorial reports its first click once, for good.
void ReportSpeedGuide(int id, std::string_view how) {
    if (id != GuideMgr::speedGuideId || (PlayerData::FuncMask() & kSpeedGuideReported) != 0) return;
    EventMgr::RuvEvent2("LvSpeed", how);
    PlayerData::SetFuncMask(PlayerData::FuncMask() | kSpeedGuideReported);
}

} // namespace

bool GuideView::IsGuidePopupEntry(PopupEntryType entryType) {
    const int type = int(entryType);
    return (type >= int(PopupEntryType::EditNameGuide) && type <= int(PopupEntryType::Rescue24Guide)) ||
           entryType == PopupEntryType::DecrateAllGuide;
}

// ---- Window hooks ----

void GuideView::OnCreate() {
    BaseAlert::OnCreate();
    usingGuide = this;
    skipHome = skipBtn->node->AnchoredPosition();
    ResU::LockAsset(ShellPath, true);
    SetData(std::nullopt);
}

void GuideView::OnStart() {
    BaseAlert::OnStart();
    skipBtn->SetOnClick({this, &GuideView::SkipGuide});
}

void GuideView::OnEnable() {
    skipTxt->SetTextId(std::string(kSkipText));
    skipBtn->node->SetActive(false);
    canvas = node->GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kOverlayOrder);
    ObserverMgr::addObserver("TileGuideOver", {this, &GuideView::OnTileGuideOver});
}

void GuideView::OnDisable() {
    if (canvas) Destroy(canvas);
    canvas = nullptr;
    ObserverMgr::RemoveObserver("TileGuideOver", {this, &GuideView::OnTileGuideOver});
}

void GuideView::OnDestroy() {
    const bool isUsing = usingGuide.Get() == this;
    if (isUsing) ResU::LockAsset(ShellPath, false);
    BaseAlert::OnDestroy();
    if (!isUsing) ResU::LockAsset(ShellPath, false);
    if (isUsing) usingGuide = nullptr;
}

void GuideView::OnCloseBtn() {
    for (const Ref<Image>& image : grid)
        if (image) image->SetMaterial(nullptr);
    for (const Ref<Image>& image : corner)
        if (image) image->SetMaterial(nullptr);
    materials.clear();
    usedCutouts.clear();
    BaseAlert::OnCloseBtn();
}

// The overlay's assets stay while the home screen's next pop-up is another tutorial.
void GuideView::OnUnloadAlertRes() {
    const Ref<MainScene> home = MainScene::Instance();
    if (home && IsGuidePopupEntry(home->GetNextMarkedPopupEntryType())) return;
    BaseAlert::OnUnloadAlertRes();
}

// ---- Taking a step ----

void GuideView::SetData(std::optional<GuideVo> step) {
    Log::Debug("GuideView SetData: {0} Step:{1}", step ? std::to_string(step->Id) : "null",
               step ? std::to_string(step->Step) : "null");
    showReady = false;
    currStepGuideVo = std::move(step);
    target = nullptr;
    avatarHead = nullptr;
    blackShow = false;
    targetMissing = false;
    GuideMgr::guideTiles.clear();
    hand->SetActive(false);
    tipBg->SetActive(false);
    guideBlackBg->node->SetActive(false);
    bgButton->node->SetActive(false);
    bgButton->onClick.Clear();
    for (const Ref<Node>& each : arrow) {
        each->SetActive(false);
        // An event guide's arrow followed its own step's target only.
        if (const Ref<LocalFollow> follow = each->GetComponent<LocalFollow>()) follow->followParent = nullptr;
    }
    for (const Ref<Image>& each : grid) each->node->SetActive(false);
    for (const Ref<Image>& each : corner) each->node->SetActive(false);
    StopAllRoutines();
    if (!currStepGuideVo) {
        node->SetActive(false);
        return;
    }
    node->SetActive(true);
    const GuideVo& row = *currStepGuideVo;
    const auto type = GuideTargetType(row.TargetType);
    if (type == GuideTargetType::Button && row.DelayTime == 0 && row.Dark == 1 && !FindTarget()) ShowBlackBg();
    if ((type == GuideTargetType::CommonShow && row.Id == GuideMgr::ladderGuideId2) ||
        (type == GuideTargetType::None && row.Id == 1022)) {
        if (row.Dark == 1) {
            ShowBlackBg();
        } else {
            guideBlackBg->node->SetActive(false);
        }
    }
    StartRoutine(ShowGuide());
}

bool GuideView::IsLevelStep() const {
    return currStepGuideVo && currStepGuideVo->TriggerScene == GuideMgr::kSceneLevel;
}

Ref<Node> GuideView::FindTarget() const { return currStepGuideVo ? FindTargetOf(*currStepGuideVo) : nullptr; }

Ref<Node> GuideView::FindTargetOf(const GuideVo& row) {
    std::string path = row.Target;
    if (row.Id == 1035) path = Format(path, PlayerData::CurrentSceneId());
    if (row.Id == 1036) path = Format(path, 10002);
    return path.empty() ? nullptr : Scenes::Find(path);
}

Ref<Node> GuideView::FindHomeButton() const {
    const Ref<MainScene> home = MainScene::Instance();
    if (!home || !home->mainSceneUI || !currStepGuideVo) return nullptr;
    const int id = currStepGuideVo->Id;
    if (id == 1036 && home->mainSceneUI->startGameBtn) return home->mainSceneUI->startGameBtn->node;
    if ((id == 1037 || id == 1038) && home->mainSceneUI->mainBtn_Help) return home->mainSceneUI->mainBtn_Help->node;
    return nullptr;
}

// A target that never appears would hold the screen and the back key for good.
bool GuideView::TimedOut(float& waited) const {
    waited += Time::Delta();
    return waited >= kTargetTimeout;
}

Routine GuideView::ShowGuide() {
    if (GameMgr::isInLevelScene) {
        bool waited = false;
        while (ILevelLogic::Instance() && ILevelLogic::Instance()->IsRepairingMap()) {
            waited = true;
            co_await NextFrame();
        }
        if (waited && !ILevelLogic::Instance()) {
            OnCloseBtn();
            co_return;
        }
    }
    const GuideVo row = *currStepGuideVo;
    if (NamesWindow(row) && row.Step <= 1 && row.Id != 1022 && row.Id != GuideMgr::ladderGuideId2)
        co_await Seconds(kWindowWait);
    switch (GuideTargetType(row.TargetType)) {
    case GuideTargetType::None: co_await ShowNone(); break;
    case GuideTargetType::CommonShow: co_await ShowCommon(true); break;
    case GuideTargetType::Button: co_await ShowButton(true); break;
    case GuideTargetType::Tile:
    case GuideTargetType::Tile_Area: co_await ShowTiles(); break;
    case GuideTargetType::OnlyShow: co_await ShowCommon(false); break;
    case GuideTargetType::NewUserBTestBtn: co_await ShowButton(false); break;
    default: break;
    }
}

Routine GuideView::ShowNone() {
    showReady = true;
    ShowBlackBg();
    ShowSkipBtn();
    ShowTip(false);
    ShowAvatar();
    if (currStepGuideVo->DelayTime >= 1) {
        co_await Seconds(float(currStepGuideVo->DelayTime));
        GuideStepComplete(*currStepGuideVo);
        co_return;
    }
    co_await Seconds(kClickableAfter);
    ListenToBackground(true);
}

Routine GuideView::WaitForTarget(std::string path) {
    float waited = 0;
    while (!(target = FindTarget())) {
        if (DebugMgr::IsDevMode()) Log::Debug("Cann't find guide target {0}!", path);
        if (TimedOut(waited)) {
            targetMissing = true;
            co_return;
        }
        co_await NextFrame();
    }
}

Routine GuideView::ShowCommon(bool clickable) {
    co_await WaitForTarget(currStepGuideVo->Target);
    if (targetMissing) {
        Log::Error("Guide {0}: its target {1} never appeared", currStepGuideVo->Id, currStepGuideVo->Target);
        PassGuide();
        co_return;
    }
    showReady = true;
    ShowBlackBg();
    ShowSkipBtn();
    if (!clickable) LiftTarget(false);
    ListenToBackground(true);
    if (!currStepGuideVo->ParameterValue.empty()) PlaceTargetCutout(clickable);
    FadeCutouts(false);
    ShowTip(false);
    ShowAvatar();
    co_await EndAfterDelay();
}

Routine GuideView::ShowButton(bool byPath) {
    const GuideVo row = *currStepGuideVo;
    if (byPath) {
        co_await WaitForTarget(row.Target);
    } else {
        float waited = 0, sinceLog = 0;
        while (!(target = FindHomeButton())) {
            co_await Seconds(kHomeButtonPoll);
            sinceLog += kHomeButtonPoll;
            if (sinceLog >= kHomeButtonLog) {
                sinceLog = 0;
                Log::Warning("新手B测引导目标按钮查找超时！又5s");
            }
            if (TimedOut(waited)) {
                targetMissing = true;
                break;
            }
        }
        if (!targetMissing) {
            if (row.Id != 1038) {
                for (int i = 0; i < kHomeButtonPopupWaits && GameMgr::recordLastGameSuccess && !GameMgr::PopAlertOver;
                     ++i)
                    co_await Seconds(kHomeButtonPoll);
            }
            co_await Seconds(kHomeButtonSettle);
        }
    }
    if (targetMissing) {
        Log::Error("Guide {0}: its button {1} never appeared", row.Id, row.Target);
        PassGuide();
        co_return;
    }
    if (!target->ActiveSelf()) {
        showReady = true;
        co_await Seconds(kClickableAfter);
        Log::Debug("引导：target.activeSelf==false");
        if (OnHomeScreen(row)) ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
        GuideStepComplete(row);
        co_return;
    }
    // A level's buttons act only once its board has slid in: a press before would end the step for nothing.
    if (byPath && IsLevelStep()) {
        while (ILevelLogic::Instance() && !ILevelLogic::Instance()->isAllInitReady()) co_await NextFrame();
    }
    if (byPath && row.TriggerScene == GuideMgr::kSceneLevel && row.Step == 1)
        co_await Seconds(IsBoosterGuide(row.Id) ? kFirstBoosterStepWait : kFirstLevelStepWait);
    // A booster that unlocks in this level swaps its lock for its face first: the step must take the face's taps.
    if (const Ref<LevelBoosterButton> booster = target->GetComponent<LevelBoosterButton>()) {
        float waited = 0;
        while (booster && booster->IsShowingUnlock() && !TimedOut(waited)) co_await NextFrame();
    }
    showReady = true;
    ShowBlackBg();
    ShowSkipBtn();
    LiftTarget(true);
    // A home button takes its taps on its face, the one button it holds.
    clickBtn = target->GetComponent<ButtonEx>();
    if (!clickBtn) clickBtn = target->GetComponentInChildren<ButtonEx>();
    if (clickBtn) {
        clickBtnParent = clickBtn->node->Parent();
        clickBtn->OnClick({this, &GuideView::OnBtnClick});
    }
    if (row.Lock == 0) {
        bgButton->node->SetActive(true);
        bgButton->SetOnClick({this, &GuideView::OnBtnClick});
    }
    if (byPath) AddGuideTiles();
    FadeCutouts(false);
    ShowTip(false);
    ShowAvatar();
    if (row.DelayTime >= 1) {
        co_await Seconds(float(row.DelayTime));
        TidyTarget();
        GuideStepComplete(row);
    }
}

Routine GuideView::ShowTiles() {
    const GuideVo row = *currStepGuideVo;
    const auto boardReady = [] {
        const Ref<ILevelLogic> level = ILevelLogic::Instance();
        return level && level->isMapReady && GameMgr::isLaunchProgressFinish;
    };
    while (!boardReady()) co_await Seconds(kTilePoll);
    if (row.Step == 1) {
        co_await Seconds(kFirstTileStepWait);
    } else if (!IsBoosterGuide(row.Id)) {
        co_await Seconds(kLaterTileStepWait);
    }
    showReady = true;
    ShowBlackBg();
    ShowSkipBtn();
    PlaceBoardCutouts();
    FadeCutouts(true);
    AddGuideTiles();
    if (row.Lock == 0) ListenToBackground(true);
    ShowTip(false);
    ShowAvatar();
    co_await EndAfterDelay();
}

Routine GuideView::EndAfterDelay() {
    if (currStepGuideVo->DelayTime < 1) co_return;
    co_await Seconds(float(currStepGuideVo->DelayTime));
    GuideStepComplete(*currStepGuideVo);
}

void GuideView::AddGuideTiles() {
    for (const auto [row, col] : CellsOf(currStepGuideVo->ParameterValue)) {
        const int index = ElementU::GetIndex(row, col);
        GuideMgr::guideTiles.push_back(index);
        if (!target) {
            if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) {
                if (const Ref<ElementSprite> piece = level->GetElementSprite(index)) target = piece->node;
            }
        }
    }
}

void GuideView::ListenToBackground(bool ends) {
    bgButton->node->SetActive(true);
    if (ends) bgButton->SetOnClick({this, [this] { GuideStepComplete(*currStepGuideVo); }});
}

// ---- The dark, the holes and the pointer ----

void GuideView::ShowBlackBg() {
    bgButton->node->SetActive(true);
    if (!currStepGuideVo || currStepGuideVo->Dark != 1) {
        guideBlackBg->node->SetActive(false);
        blackShow = false;
        return;
    }
    guideBlackBg->node->SetActive(true);
    if (blackShow) return;
    const int appear = currStepGuideVo->DarkAppear;
    if (appear < 1) {
        guideBlackBg->SetColor(Color(0, 0, 0, kDarkAlpha));
    } else {
        guideBlackBg->SetColor(Color(0, 0, 0, 0));
        Tween::Fade(guideBlackBg, kDarkAlpha, float(appear) / kFramesPerSecond);
    }
    blackShow = true;
}

void GuideView::ShowSkipBtn() {
    const bool shown = currStepGuideVo && currStepGuideVo->CanSkip == 1;
    skipBtn->node->SetActive(shown);
    if (!shown) return;
    if (const Ref<CanvasGroup> group = skipBtn->node->GetComponent<CanvasGroup>()) {
        group->SetAlpha(0);
        Tween::Fade(group, 1, kFadeIn);
    }
}

// The skip button waits low on the screen, where a tall board's last row and a tip on the lower board would lie
// half behind it. In a level it first steps below the board, whose pieces a step may ask to be tapped anywhere (a
// booster's target, a swap); then, should it still meet the tip, just below the bubble, or just above it when the
// screen (or the banner over its foot) ends first: the tip must read whole.
void GuideView::KeepSkipClear() {
    const Ref<Node> skip = skipBtn->node;
    skip->SetAnchoredPosition(skipHome);
    if (!skip->ActiveSelf()) return;
    const float gap = skip->WorldRect().height * kSkipGapShare;
    // The foot of what a finger reaches: the banner's top, while one may show.
    const float screenBottom = std::max(node->WorldRect().y, ScreenU::BannerTop(*node).value_or(node->WorldRect().y));
    if (const std::optional<float> boardBottom = BoardBottom()) {
        const Rect button = skip->WorldRect();
        const float shift = *boardBottom - gap - button.Max().y;
        if (shift < 0 && button.y + shift >= screenBottom) skip->SetPosition(skip->Position() + Vec3(0, shift, 0));
    }
    if (!tipBg->ActiveSelf()) return;
    const Rect tip = tipBg->WorldRect(), button = skip->WorldRect();
    if (!tip.Overlaps(button)) return;
    float shift = tip.y - gap - button.Max().y;
    if (button.y + shift < screenBottom) shift = tip.Max().y + gap - button.y;
    skip->SetPosition(skip->Position() + Vec3(0, shift, 0));
}

// The cells a board step teaches, each in the world: those it names, or the whole board where it names none.
std::vector<Rect> GuideView::TaughtCells(const GuideVo& row) const {
    std::vector<Rect> cells;
    const auto type = GuideTargetType(row.TargetType);
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if ((type != GuideTargetType::Tile && type != GuideTargetType::Tile_Area) || !level) return cells;
    const float half = TileInWindow() / 2;
    const auto addCell = [&](int cellRow, int col) {
        const Vec2 at = CellInWindow(cellRow, col);
        cells.push_back(Rect::FromCorners(Vec2(gridRoot->TransformPoint(Vec3(at - Vec2(half), 0))),
                                          Vec2(gridRoot->TransformPoint(Vec3(at + Vec2(half), 0)))));
    };
    const GuideCutouts::Plan plan = GuideCutouts::Make(row.Target, type == GuideTargetType::Tile_Area);
    for (const GuideCutouts::Area& area : plan.areas) {
        if (area.cells.empty()) addCell(area.row, area.col);
        for (const auto [cellRow, col] : area.cells) addCell(cellRow, col);
    }
    for (const auto [cellRow, col] : CellsOf(row.ParameterValue)) addCell(cellRow, col);
    // A step that names no cells takes its tap anywhere on the board (a booster's): it teaches the whole board.
    if (cells.empty() && level->isMapReady) {
        for (int cellRow = 0; cellRow < ElementU::MapRow; ++cellRow)
            for (int col = 0; col < ElementU::MapCol; ++col)
                if (level->GetElementSprite(ElementU::GetIndex(cellRow, col))) addCell(cellRow, col);
    }
    return cells;
}

std::optional<Rect> GuideView::TaughtRect() const {
    if (!currStepGuideVo) return std::nullopt;
    const auto type = GuideTargetType(currStepGuideVo->TargetType);
    std::optional<Rect> taught;
    const auto add = [&](Rect more) {
        taught =
            taught ? Rect::FromCorners(glm::min(taught->Min(), more.Min()), glm::max(taught->Max(), more.Max())) : more;
    };
    if (type == GuideTargetType::Tile || type == GuideTargetType::Tile_Area) {
        if (!ILevelLogic::Instance()) return std::nullopt;
        for (const Rect& cell : TaughtCells(*currStepGuideVo)) add(cell);
        return taught;
    }
    if (target && target->ActiveInHierarchy()) add(target->WorldRect());
    return taught;
}

std::vector<Rect> GuideView::OtherSpecialRects() const {
    std::vector<Rect> others;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!currStepGuideVo || GuideTargetType(currStepGuideVo->TargetType) != GuideTargetType::Tile || !level)
        return others;
    const std::vector<std::pair<int, int>> cells = CellsOf(currStepGuideVo->Target);
    const auto isSpecial = [&](int row, int col) {
        const Ref<ElementSprite> piece = level->GetElementSprite(ElementU::GetIndex(row, col));
        return piece && piece->IsSpecial();
    };
    // Only a lesson on one special: the others on the board are what it teaches next.
    if (cells.size() != 1 || !isSpecial(cells.front().first, cells.front().second)) return others;
    const float half = TileInWindow() / 2;
    for (int row = 0; row < ElementU::MapRow; ++row)
        for (int col = 0; col < ElementU::MapCol; ++col) {
            if (std::pair(row, col) == cells.front() || !isSpecial(row, col)) continue;
            const Vec2 at = CellInWindow(row, col);
            others.push_back(Rect::FromCorners(Vec2(gridRoot->TransformPoint(Vec3(at - Vec2(half), 0))),
                                               Vec2(gridRoot->TransformPoint(Vec3(at + Vec2(half), 0)))));
        }
    return others;
}

std::vector<Rect> GuideView::BoardCellRects() const {
    std::vector<Rect> cells;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!currStepGuideVo || !level || !level->isMapReady) return cells;
    const auto type = GuideTargetType(currStepGuideVo->TargetType);
    if (type != GuideTargetType::Tile && type != GuideTargetType::Tile_Area) return cells;
    // The cell with its share of the board's frame round it, so that a bubble does not sit on the board's edge.
    const float half = TileInWindow() * (0.5f + kBoardRimShare);
    for (int row = 0; row < ElementU::MapRow; ++row)
        for (int col = 0; col < ElementU::MapCol; ++col) {
            if (!level->GetElementSprite(ElementU::GetIndex(row, col))) continue;
            const Vec2 at = CellInWindow(row, col);
            cells.push_back(Rect::FromCorners(Vec2(gridRoot->TransformPoint(Vec3(at - Vec2(half), 0))),
                                              Vec2(gridRoot->TransformPoint(Vec3(at + Vec2(half), 0)))));
        }
    return cells;
}

bool GuideView::TipCoversTarget() const {
    if (!tipBg->ActiveInHierarchy()) return false;
    const Rect tip = tipBg->WorldRect();
    const std::optional<Rect> taught = TaughtRect();
    return (taught && tip.Overlaps(*taught)) ||
           std::ranges::any_of(OtherSpecialRects(), [&](const Rect& other) { return tip.Overlaps(other); });
}

bool GuideView::TipOffScreen() const {
    const Rect tip = tipBg->WorldRect(), screen = node->WorldRect();
    return tipBg->ActiveInHierarchy() && (tip.y < screen.y || tip.Max().y > screen.Max().y);
}

// Where the words and counts of the control that the step points at stand, in the world.
std::vector<Rect> GuideView::TargetWordRects() const {
    std::vector<Rect> places;
    if (!target || !target->ActiveInHierarchy()) return places;
    for (const Ref<Label>& words : target->GetComponentsInChildren<Label>())
        if (!words->Text().empty()) places.push_back(words->node->WorldRect());
    return places;
}

// The hand as it is drawn, in the world.
std::optional<Rect> GuideView::HandRect() const {
    std::optional<Rect> drawn;
    for (const Ref<Image>& image : hand->GetComponentsInChildren<Image>()) {
        const Rect more = image->node->WorldRect();
        drawn =
            drawn ? Rect::FromCorners(glm::min(drawn->Min(), more.Min()), glm::max(drawn->Max(), more.Max())) : more;
    }
    return drawn;
}

bool GuideView::HandCoversTargetWords() const {
    const std::optional<Rect> drawn = HandRect();
    if (!hand->ActiveInHierarchy() || !drawn) return false;
    return std::ranges::any_of(TargetWordRects(), [&](const Rect& words) { return drawn->Overlaps(words); });
}

// A hand that points at a control leaves its words and counts readable and stands on the screen, but for its wrist
// below the foot: where it was placed, or with its fingertip stepped down to just under the lowest of them, or else
// just past them to the right or to the left, whichever keeps the finger on the control (or touching its lower edge),
// each also brought in from the screen's edges. Where none does, a tapping hand reaches in from the other side, drawn
// the other way round.
void GuideView::KeepHandClear(bool mayTurn) {
    const Rect screen = node->WorldRect(), reach = target->WorldRect();
    const std::vector<Rect> words = TargetWordRects();
    // The fingertip is where the hand was placed.
    const Vec2 tip(hand->Position());
    for (const float side : {1.0f, -1.0f}) {
        if (side < 0 && !mayTurn) break;
        hand->SetLocalScale(Vec3(side, 1, 1));
        const std::optional<Rect> drawn = HandRect();
        if (!drawn) return;
        const auto clearAt = [&](Vec2 by) {
            const Rect moved{drawn->x + by.x, drawn->y + by.y, drawn->width, drawn->height};
            const Vec2 to = tip + by;
            return moved.x >= screen.x && moved.y >= screen.y - drawn->height * kHandWristShare &&
                   moved.Max().x <= screen.Max().x && moved.Max().y <= screen.Max().y && moved.Overlaps(reach) &&
                   to.x >= reach.x && to.x <= reach.Max().x && to.y <= reach.Max().y &&
                   std::ranges::none_of(words, [&](const Rect& place) { return moved.Overlaps(place); });
        };
        // A little more, for the tap's pulse.
        const float margin = drawn->height * kHandPulseShare;
        float down = 0, right = 0, left = 0;
        for (const Rect& place : words) {
            if (!drawn->Overlaps(place)) continue;
            down = std::max(down, drawn->Max().y - place.y + margin);
            right = std::max(right, place.Max().x - drawn->x + margin);
            left = std::max(left, drawn->Max().x - place.x + margin);
        }
        // Each way, also brought in from the screen's edges as far as they cut it.
        const auto onScreen = [&](Vec2 by) {
            const Rect moved{drawn->x + by.x, drawn->y + by.y, drawn->width, drawn->height};
            const float foot = screen.y - drawn->height * kHandWristShare;
            return by + Vec2(std::max(0.0f, screen.x - moved.x) + std::min(0.0f, screen.Max().x - moved.Max().x),
                             std::max(0.0f, foot - moved.y) + std::min(0.0f, screen.Max().y - moved.Max().y));
        };
        for (const Vec2 way : {Vec2(0), Vec2(0, -down), Vec2(right, 0), Vec2(-left, 0)}) {
            for (const Vec2 by : {way, onScreen(way)}) {
                if (!clearAt(by)) continue;
                hand->SetPosition(hand->Position() + Vec3(by, 0));
                return;
            }
        }
    }
    // Nothing serves: as it was placed.
    hand->SetLocalScale(Vec3(1));
}

// A tip reads beside what it teaches, never over it, and whole on the screen; in a lesson on one special, it leaves
// the board's other specials in sight too. The step's own place (above what it teaches for a rise) stands wherever it
// does all that; elsewhere the bubble steps aside as every tutorial's does.
void GuideView::KeepTipClear() {
    if (!tipBg->ActiveSelf() || !currStepGuideVo) return;
    const std::optional<TutorialTip> tip = TipOnShow();
    PopTip(tip ? TipLayout::KeepClear(*tip, currStepGuideVo->TipY > 0) : 1);
}

// The bubble pops as it comes, to the size it stands at.
void GuideView::PopTip(float scale) {
    Tween::KillAll(tipBg);
    tipBg->SetLocalScale(Vec3(kTipPopFrom * scale));
    Tween::Sequence()
        .Append(Tween::Scale(tipBg, kTipPopMid * scale, kTipPopTime))
        .Append(Tween::Scale(tipBg, scale, kTipPopTime))
        .SetTarget(tipBg);
}

const GuideVo* GuideView::StepBeside(int by) const {
    if (!currStepGuideVo) return nullptr;
    for (const GuideVo& row : GuideCFG::Rows())
        if (row.Id == currStepGuideVo->Id && row.Step == currStepGuideVo->Step + by) return &row;
    return nullptr;
}
std::optional<TutorialTip> GuideView::TipOnShow() const {
    if (!showReady || !currStepGuideVo || !node->ActiveInHierarchy()) return std::nullopt;
    TutorialTip tip;
    if (tipBg->ActiveInHierarchy()) tip.bubble = tipBg;
    if (hand->ActiveInHierarchy()) tip.pointers.push_back(tip.hand = hand);
    for (const Ref<Node>& each : arrow)
        if (each->ActiveInHierarchy()) tip.pointers.push_back(each);
    if (!tip.bubble && tip.pointers.empty()) return std::nullopt;
    const auto type = GuideTargetType(currStepGuideVo->TargetType);
    const bool onBoard = type == GuideTargetType::Tile || type == GuideTargetType::Tile_Area;
    if (const std::optional<Rect> taught = TaughtRect())
        tip.taught.push_back(onBoard ? TipLayout::OnScreen(*gridRoot, *taught) : TipLayout::OnScreen(*target));
    for (const Rect& other : OtherSpecialRects()) tip.taught.push_back(TipLayout::OnScreen(*gridRoot, other));
    for (const Rect& cell : BoardCellRects()) tip.inSight.push_back(TipLayout::OnScreen(*gridRoot, cell));
    if (!onBoard && target && target->ActiveInHierarchy()) tip.readable.push_back(target);
    // Whatever a level's lesson teaches, the player reads what the level asks beside it: its goals and its moves, and
    // which level it is.
    if (const Ref<LevelSceneUI> hud = IsLevelStep() ? LevelSceneUI::Instance() : nullptr)
        for (const Ref<Node>& panel : {hud->GoalPanel(), hud->MovesPanel(), hud->LevelNamePanel()})
            if (panel && panel->ActiveInHierarchy()) tip.readable.push_back(panel);
    // A level's screen is short of room between its panels, its board and its bar, so the bubble may be drawn smaller
    // there.
    if (IsLevelStep()) {
        tip.leastScale = kTipLeastScale;
        // A control's step that leads onto the board (a booster's: tap it, then the piece to use it on) leaves the
        // cells of that next step in sight, for the player chooses among them while reading it.
        if (const GuideVo* next = onBoard ? nullptr : StepBeside(1))
            for (const Rect& cell : TaughtCells(*next)) tip.teachesNext.push_back(TipLayout::OnScreen(*gridRoot, cell));
        // The board step after it finds that control still in use, lifted above the dark by its own overlay.
        const GuideVo* before = onBoard ? StepBeside(-1) : nullptr;
        const Ref<Node> used =
            before && GuideTargetType(before->TargetType) == GuideTargetType::Button ? FindTargetOf(*before) : nullptr;
        if (used && used->ActiveInHierarchy()) tip.inUse.push_back(TipLayout::OnScreen(*used));
    }
    return tip;
}

// The lower edge of the board's lowest row of pieces, in the world, while a level's board is on show.
std::optional<float> GuideView::BoardBottom() const {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!IsLevelStep() || !level || !level->isMapReady) return std::nullopt;
    for (int row = ElementU::MapRow - 1; row >= 0; --row) {
        for (int col = 0; col < ElementU::MapCol; ++col) {
            if (!level->GetElementSprite(ElementU::GetIndex(row, col))) continue;
            const float half = TileInWindow() / 2;
            return gridRoot->TransformPoint(Vec3(CellInWindow(row, col) - Vec2(0, half), 0)).y;
        }
    }
    return std::nullopt;
}

Material GuideView::NewMaterial(float width, float height, int corners) {
    Material material = maskMaterial ? maskMaterial.Copy() : Material::Parse("cutout");
    material->SetFloat("_Width", width);
    material->SetFloat("_Height", height);
    material->SetInt("_Corners", corners);
    if (blackShow) material->SetColor("_AddColor", Color(0, 0, 0, 0));
    materials.push_back(material);
    return material;
}

Ref<Image> GuideView::CutoutImage(std::vector<Ref<Image>>& images, Ref<Node> root, size_t index) {
    while (images.size() <= index) images.push_back(Instantiate(images.front()->node, root)->GetComponent<Image>());
    const Ref<Image> image = images.at(index);
    image->node->SetActive(true);
    usedCutouts.push_back(image);
    return image;
}

Vec2 GuideView::CellInWindow(int row, int col) const {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || !MainCamera::mainCamera) return {};
    return ScreenToLocal(*gridRoot, MainCamera::mainCamera->WorldToScreenPoint(level->getTilePosition(row, col)));
}

float GuideView::TileInWindow() const { return std::abs(CellInWindow(0, 1).x - CellInWindow(0, 0).x); }

void GuideView::PlaceBoardCutouts() {
    const bool areas = GuideTargetType(currStepGuideVo->TargetType) == GuideTargetType::Tile_Area;
    const GuideCutouts::Plan plan = GuideCutouts::Make(currStepGuideVo->Target, areas);
    const float tile = TileInWindow(), half = tile / 2;
    for (size_t i = 0; i < plan.areas.size(); ++i) {
        const GuideCutouts::Area& area = plan.areas[i];
        const Ref<Image> image = CutoutImage(grid, gridRoot, i);
        const Vec2 size = areas ? Vec2(tile * float(area.widthCells), tile * float(area.heightCells)) : Vec2(tile);
        const Vec2 at = CellInWindow(area.row, area.col) + Vec2(half * float(area.offsetX), half * float(area.offsetY));
        image->node->SetLocalPosition(Vec3(at, 0));
        image->node->SetSize(size);
        image->SetMaterial(NewMaterial(size.x, size.y, area.corners));
        if (!target && !areas) {
            if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) {
                if (const Ref<ElementSprite> piece = level->GetElementSprite(area.row, area.col, true))
                    target = piece->node;
            }
        }
    }
    for (size_t i = 0; i < plan.joins.size(); ++i) {
        const GuideCutouts::Join& join = plan.joins[i];
        const Ref<Image> image = CutoutImage(corner, cornerRoot, i);
        image->node->SetLocalPosition(Vec3(CellInWindow(join.cell.first, join.cell.second), 0));
        image->node->SetSize(Vec2(tile));
        Material material = NewMaterial(tile, tile, join.corners);
        material->SetFloat("_Reverse", 0);
        image->SetMaterial(material);
    }
}

void GuideView::PlaceTargetCutout(bool fit) {
    const std::vector<std::string> n = Strings::Split(currStepGuideVo->ParameterValue, '_');
    const auto number = [&](size_t i) { return i < n.size() && !n[i].empty() ? std::stof(n[i]) : 0.0f; };
    const Ref<Image> image = CutoutImage(grid, gridRoot, 0);
    image->node->SetPosition(target->Position());
    Vec2 shift(number(2), number(3));
    Vec2 size(number(0), 2 * number(1));
    if (fit && n.size() >= 2 && n[0] == "1" && n[1] == "1") {
        const Rect& rect = target->GetRect();
        size = Vec2(rect.width, rect.height);
        const Vec2 pivot = target->Pivot();
        shift += Vec2((0.5f - pivot.x) * rect.width, (0.5f - pivot.y) * rect.height);
    }
    image->node->SetLocalPosition(image->node->LocalPosition() + Vec3(shift, 0));
    image->node->SetSize(size);
    image->SetMaterial(NewMaterial(size.x, size.y,
                                   GuideCutouts::kTopLeft | GuideCutouts::kTopRight | GuideCutouts::kBottomRight |
                                       GuideCutouts::kBottomLeft));
}

// The holes' rounded corners darken with the screen.
void GuideView::FadeCutouts(bool board) {
    if (!blackShow || usedCutouts.empty()) return;
    std::vector<Ref<Image>> images = usedCutouts;
    if (!board) images.resize(1);
    const float seconds = float(currStepGuideVo->DarkAppear) / kFramesPerSecond;
    const auto paint = [images](float value) {
        for (const Ref<Image>& image : images)
            if (image && image->GetMaterial())
                image->GetMaterial()->SetColor("_AddColor", Color(0, 0, 0, value * kCutoutDarkAlpha));
    };
    if (seconds <= 0) return paint(1);
    Tween::Float(0, 1, seconds, {this, [paint](float value) { paint(value); }})
        .SetTarget(board ? node : images.front()->node);
}

void GuideView::ShowTip(bool hideArrow) {
    const GuideVo& row = *currStepGuideVo;
    Vec2 targetInWindow;
    bool onTarget = bool(target);
    const auto type = GuideTargetType(row.TargetType);
    const bool onBoard = type == GuideTargetType::Tile || type == GuideTargetType::Tile_Area;
    if (onBoard) {
        const std::vector<std::pair<int, int>> cells = CellsOf(row.Target);
        onTarget = !cells.empty();
        if (onTarget) targetInWindow = CellInWindow(cells.front().first, cells.front().second);
    }
    const auto placeOnTarget = [&](const Ref<Node>& placed, Vec2 offset) {
        if (!onTarget) return placed->SetLocalPosition(Vec3(offset, 0));
        if (onBoard) return placed->SetPosition(gridRoot->TransformPoint(Vec3(targetInWindow, 0)) + Vec3(0));
        placed->SetPosition(target->Position());
        placed->SetLocalPosition(placed->LocalPosition() + Vec3(offset, 0));
    };
    if (row.Tip != 0) {
        if (row.TipWidth > 0) tipContent->node->SetWidth(float(row.TipWidth));
        tipBg->SetActive(true);
        const bool elementTest = row.Id == 1000 && row.Step == 1 && GameMgr::IsInABTest(ABTestGroup::Test_ElementC);
        tipContent->SetTextId(elementTest ? std::string(kElementTestTip) : TipTextOf(row));
        if (!onTarget) {
            tipBg->SetLocalPosition(Vec3(0, row.TipY, 0));
        } else {
            const float y = onBoard ? gridRoot->TransformPoint(Vec3(targetInWindow, 0)).y : target->Position().y;
            tipBg->SetPosition(Vec3(0, y, 0));
            tipBg->SetLocalPosition(Vec3(0, tipBg->LocalPosition().y + row.TipY, 0));
        }
        // It pops once it has found its place (KeepTipClear).
        Tween::KillAll(tipBg);
        tipBg->SetLocalScale(Vec3(1));
    } else {
        tipBg->SetActive(false);
    }
    // The pointer first: the bubble keeps clear of it too.
    const auto showPointer = [&] {
        if (hideArrow || row.ArrowType == 0) return;
        const Vec2 offset(row.ArrowX, row.ArrowY);
        if (row.ArrowType == 1) {
            const size_t which = size_t(std::max(1, row.ArrowDirect) - 1);
            if (which >= arrow.size()) return;
            const Ref<Node> shown = arrow.at(which);
            placeOnTarget(shown, offset);
            if (onBoard) shown->SetLocalPosition(shown->LocalPosition() + Vec3(offset, 0));
            // An event guide's target may move while its step shows (a list that scrolls): the arrow keeps to it.
            if (row.Type == kEventGuideRow && onTarget && !onBoard) {
                const Ref<LocalFollow> follow = shown->GetOrAddComponent<LocalFollow>();
                follow->SetData(target, Vec3(offset, 0));
                follow->fixedFollow = true;
            }
            shown->SetActive(true);
            if (const Ref<CanvasGroup> group = shown->GetComponent<CanvasGroup>()) {
                group->SetAlpha(0);
                Tween::Fade(group, 1, kFadeIn);
            }
            return;
        }
        hand->SetLocalScale(Vec3(1));
        placeOnTarget(hand, offset);
        if (onBoard) hand->SetLocalPosition(hand->LocalPosition() + Vec3(offset, 0));
        hand->SetActive(true);
        if (!onBoard) KeepHandClear(row.ArrowType != 2);
        std::string_view clip = "point";
        if (row.ArrowType == 2) clip = row.ArrowDirect < 3 ? "move_down" : "move_left";
        handleSkeletonGraphic->Play(clip, true, 0);
    };
    showPointer();
    KeepTipClear();
    KeepSkipClear();
}

void GuideView::ShowAvatar() {
    const GuideVo& row = *currStepGuideVo;
    const Ref<LevelSceneUI> hud = LevelSceneUI::Instance();
    if (row.TriggerScene != GuideMgr::kSceneLevel || row.Animation.empty() || row.Animation == "0" || !hud) return;
    avatarHead = hud->AvatarHead();
    if (!avatarHead) return;
    const Ref<Canvas> lifted = avatarHead->GetOrAddComponent<Canvas>();
    lifted->SetOverrideSorting(true);
    lifted->SetSortingOrder(kOverlayOrder);
    hud->PlayAvatarAnimation(row.Animation);
}

void GuideView::DropAvatar() {
    if (avatarHead) {
        if (const Ref<Canvas> lifted = avatarHead->GetComponent<Canvas>()) Destroy(lifted);
    }
    avatarHead = nullptr;
}

// The target stands above the dark; a button also takes clicks there.
// A target lifted only to be seen lets touches through to the dark mask under it, so its own buttons stay shut.
void GuideView::LiftTarget(bool withClicks) {
    if (!target) return;
    Ref<Canvas> own = target->GetComponent<Canvas>();
    addCanvas = !own;
    if (!own) own = target->AddComponent<Canvas>();
    own->SetOverrideSorting(true);
    own->SetSortingOrder(kLiftedOrder);
    if (withClicks) return;
    Ref<CanvasGroup> group = target->GetComponent<CanvasGroup>();
    addGroup = !group;
    if (!group) group = target->AddComponent<CanvasGroup>();
    groupBlocked = group->BlocksRaycasts();
    group->SetBlocksRaycasts(false);
    passGroup = group;
}

void GuideView::TidyTarget() {
    if (clickBtn) {
        if (IsLevelStep() && clickBtnParent && clickBtn->node->Parent() != clickBtnParent)
            clickBtn->node->SetParent(clickBtnParent);
        clickBtn->onClick.Remove({this, &GuideView::OnBtnClick});
    }
    if (target) {
        if (const Ref<Canvas> own = target->GetComponent<Canvas>()) {
            if (addCanvas) {
                Destroy(own);
            } else {
                own->SetOverrideSorting(false);
            }
        }
    }
    if (passGroup) {
        if (addGroup)
            Destroy(passGroup);
        else
            passGroup->SetBlocksRaycasts(groupBlocked);
    }
    passGroup = nullptr;
    addGroup = false;
    addCanvas = false;
    clickBtn = nullptr;
    clickBtnParent = nullptr;
}

// ---- Ending ----

void GuideView::GuideStepComplete(const GuideVo& step) {
    const GuideVo ended = step;
    OnCloseBtn();
    DropAvatar();
    TidyTarget();
    GuideMgr::GuideStepComplete(ended);
}

void GuideView::OnBtnClick() {
    if (!currStepGuideVo) return;
    const GuideVo step = *currStepGuideVo;
    HelpGameU::GuideClick(step.Id);
    if (clickBtn) GuideStepComplete(step);
    ReportSpeedGuide(step.Id, "Setting");
}

void GuideView::SkipGuide() {
    if (!currStepGuideVo) return;
    const GuideVo step = *currStepGuideVo;
    HelpGameU::GuideClick(step.Id);
    PassGuide();
    if (OnHomeScreen(step)) ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    ReportSpeedGuide(step.Id, "Close");
}

void GuideView::PassGuide() {
    if (!currStepGuideVo) return;
    const GuideVo step = *currStepGuideVo;
    OnCloseBtn();
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->SetIsUsingBooster(false);
    TidyTarget();
    DropAvatar();
    GuideMgr::ForceCompleteGuide(step);
    GuideMgr::guideTiles.clear();
}

void GuideView::OnTileGuideOver() {
    if (!currStepGuideVo || IsClosed()) return;
    const auto type = GuideTargetType(currStepGuideVo->TargetType);
    if (type == GuideTargetType::Tile || type == GuideTargetType::Tile_Area) GuideStepComplete(*currStepGuideVo);
}
