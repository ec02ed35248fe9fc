/*
 * Runs what the mission windows have in common: the stage tabs, the base of a mission cell, and
 * the window's opening, scrolling and closing. OnStart sorts and fills the list through hooks that
 * the concrete window supplies, then raises the mask and starts the guide if that is still due,
 * while OnEnable wires the help button and the tabs. _setCount keeps the tabs off while flights
 * overlap. Both ways of closing meet in Close, where _isAutoPop and _isPopRewardBox decide whether
 * and when the queue of automatic windows goes on.
 */
#include "game/events/mission/MissionWindows.h"

#include "engine/ui/ScrollView.h"
#include "game/config/MissionTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/mission/Mission1Windows.h"
#include "game/events/mission/MissionU.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(MissionStageItem, FIELD(_selectStageText), FIELD(_normalStageText), FIELD(_selectGo), FIELD(_normalGo),
       FIELD(_button), OPTIONAL(_rect),
       LEFT_OUT(_bottom1Rect, "the tabs stand in one row, so no second layout needs a twin of each tab"), FIELD(Stage));
FIELDS(MissionItem, FIELD(_bgImg), FIELD(_iconImg), REQUIRED(_descText), REQUIRED(_progress), FIELD(_stageGo),
       REQUIRED(_stageIconImg), FIELD(_claimGo), FIELD(_checkGo), REQUIRED(_button), FIELD(_contentTips),
       REQUIRED(_claimParticleBind), FIELD(_bgSprites), FIELD(_descPosArray));
FIELDS(MissionMainAlert, REQUIRED(_closeBtn), REQUIRED(_helpBtn), REQUIRED(_scrollRect), FIELD(_viewportRect),
       FIELD(_contentRect), FIELD(_finishTextGo), OPTIONAL(_layout), REQUIRED(_maskGo), FIELD(_textTime),
       OPTIONAL(_timeGo));

// ---- Stage tab ----

void MissionStageItem::SetState(bool isSelect, int stage) {
    Stage = stage;
    // Both halves are switched before SetStageText runs, because that method writes only to the
    // half that is active; in the other order the text would land in the half about to be hidden.
    _selectGo->SetActive(isSelect);
    _normalGo->SetActive(!isSelect);
    SetStageText(stage);
    // Either rect may be null and is then skipped; a rect that is there changes its width only and
    // keeps its height.
    for (const Ref<Node>& rect : {_rect, _bottom1Rect})
        if (rect) rect->SetSizeDelta({isSelect ? 270.0f : 170.0f, rect->SizeDelta().y});
}

// Stages count from 0 but are shown from 1, so stage 2 reads as 3.
void MissionStageItem::SetStageText(int stage) {
    const std::string text = LanguageMgr::GetFormatText("2025003", stage + 1);
    if (_selectGo->ActiveSelf())
        _selectStageText->SetTextStr(text);
    else if (_normalGo->ActiveSelf())
        _normalStageText->SetTextStr(text);
}

void MissionStageItem::SetButtonEnable(bool enabled) { _button->SetEnabled(enabled); }

// ---- A mission's cell ----

void MissionItem::OnEnable() {
    // OnDisable removes this observer with the same name and method; the two must stay alike, or a
    // disabled cell would go on being told to hide its tips.
    ObserverMgr::addObserver("HideMissionItemTips", {this, &MissionItem::HideTips});
    _button->SetOnClick({this, &MissionItem::OnClickButton});
}

void MissionItem::OnDisable() { ObserverMgr::RemoveObserver("HideMissionItemTips", {this, &MissionItem::HideTips}); }

void MissionItem::HideTips() {
    if (_contentTips && _contentTips->isOnShow) _contentTips->Hide(false);
}

float MissionItem::GetTextPreferredWidth(int missionId) {
    const MissionVo* row = MissionCFG::getVo(missionId);
    if (!row) return 0;
    const std::string text = MissionU::MissionText(*row, MissionU::TextKind::Desc, TargetOf(0, missionId),
                                                   MissionU::HaveSingularAndPlural());
    return MissionU::PreferredWidth(_descText, text);
}

// ---- The window ----

void MissionMainAlert::OnStart() {
    BaseAlert::OnStart();
    SortOnFirstLook();
    ObserverMgr::notifyObserver("MainSceneUI_HideBtn", true, false);
    if (!_scrollRect->node->GetComponent<MissionStartDrag>()) _scrollRect->node->AddComponent<MissionStartDrag>();
    Init(CurStage());
    ActivityMgr::ClearAllMissionTips();
    ClearRedPoint();
    CheckLastChanceEnter();
    if (!GuideMgr::IsGuideCompleted(Guide())) {
        ShowMask();
        StartRoutine(PlayGuide());
    }
}

void MissionMainAlert::OnEnable() {
    BaseAlert::OnEnable();
    SetUIPosition();
    _helpBtn->SetOnClick({this, &MissionMainAlert::OnHelpBtn});
    for (const Ref<MissionStageItem>& tab : StageTabs()) {
        // The handler holds the tab and reads Stage at the click, not now, so a later SetState
        // changes where the tab leads without wiring it again.
        const Ref<MissionStageItem> item = tab;
        tab->_button->SetOnClick({this, [this, item] { OnStageTab(item->Stage); }});
    }
}

// Undoes the hiding done in OnHelpBtn; a missing root or one already active is left alone.
void MissionMainAlert::RefreshViewOnCloseHelpAlert() {
    if (rootObj && !rootObj->ActiveSelf()) rootObj->SetActive(true);
}

void MissionMainAlert::OnHelpBtn() {
    AudioMgr::PlaySound("Common/SFX_ButtonClick");
    UIMgr::Instance()->ShowAlert<MissionHelpAlert>(HelpKey(),
                                                   {this,
                                                    [this](Ref<MissionHelpAlert> help) {
                                                        // The window is hidden in the callback that receives
                                                        // the help alert, not at the click, so it stays in
                                                        // view until then.
                                                        if (rootObj) rootObj->SetActive(false);
                                                        help->ShowNormal(Ref<BaseAlert>(this));
                                                    }},
                                                   {.openAnimation = 1, .showBlackBgType = 0});
}

void MissionMainAlert::SetStageBtnsEnable(bool enabled) {
    // Two overlapping flights count 1, 2 on their way out; the first to end brings the count to 1
    // and leaves the tabs off, the second brings it to 0 and turns them on. An enable without a
    // matching disable stops at 0, so it cannot cancel out the next flight's disable.
    _setCount = std::max(0, _setCount + (enabled ? -1 : 1));
    if (!enabled || _setCount == 0)
        for (const Ref<MissionStageItem>& tab : StageTabs()) tab->SetButtonEnable(enabled);
}

void MissionMainAlert::ShowMask() { _maskGo->SetActive(true); }
void MissionMainAlert::HideMask() { _maskGo->SetActive(false); }
bool MissionMainAlert::IsMaskShown() const { return _maskGo->ActiveSelf(); }

Tween MissionMainAlert::ScrollList(float from, float to) {
    // The list jumps to its start height at once, so no frame shows the old position before the
    // tween's first step.
    _scrollRect->SetNormalizedPosition({0.5f, from});
    return Tween::Float(from, to, 0.3f,
                        {_scrollRect, [this](float y) { _scrollRect->SetNormalizedPosition({0.5f, y}); }})
        .SetTarget(node);
}

float MissionMainAlert::ScrollIntoView(const Ref<Node>& cell) {
    const float d = MissionU::NeedMoveY(_viewportRect, cell);
    // A shift of 10 or less is not worth a move and counts as showing already.
    if (d <= 10 || !_contentRect) return 0;
    // The time grows with the distance up to half a second: a shift of 94 takes 0.25 s, and 188 or
    // more takes 0.5 s.
    const float seconds = std::min(d / 188, 1.0f) * 0.5f;
    Tween::LocalMoveY(_contentRect, _contentRect->LocalPosition().y + d, seconds);
    return seconds;
}

// ---- Closing ----

void MissionMainAlert::OnCloseBtn() { Close(false); }
void MissionMainAlert::OnCloseBtn_KeepBlackBg() { Close(true); }

// The queue goes on after a window it opened, unless a finished deck's notice is to show first; handing over to the
// big reward's window, the queue waits for that one.
void MissionMainAlert::Close(bool keepBlackBg) {
    // Nothing here clears the flag again, so a second tap, or the other close button, cannot run
    // the closing steps twice.
    if (_closing) return;
    _closing = true;
    const bool fromQueue = _isAutoPop;
    if (!_isPopRewardBox && fromQueue && !CardMgr::Instance()->IsCompleteDeckNotify()) isNextAutoPop = true;
    // Noted before the base class closes the window, so the callback below works from the state at
    // the moment of closing.
    const bool toldQueue = isNextAutoPop;
    if (keepBlackBg)
        BaseAlert::OnCloseBtn_KeepBlackBg();
    else
        BaseAlert::OnCloseBtn();
    ReleaseOnClose();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(activityType()));
    // The callback carries two plain flags and no reference to the window, so it can run after the
    // window is gone. It wakes the queue only if the queue opened this window and isNextAutoPop
    // was not set, which keeps the queue from being moved on twice.
    if (!_isPopRewardBox)
        CardMgr::Instance()->CheckCompleteDeckNotify(Unowned([fromQueue, toldQueue] {
            if (fromQueue && !toldQueue) ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
        }));
    _cardPacks.clear();
}

void MissionMainAlert::PreClose() {
    // Answers the notice that OnStart sent with true.
    ObserverMgr::notifyObserver("MainSceneUI_HideBtn", false, false);
    BaseAlert::PreClose();
}
