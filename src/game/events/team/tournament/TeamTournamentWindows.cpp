/*
 * Drives two pop-ups of the team tournament: a page that pops its panels in around the own team's
 * badge, score and place, and a title window that announces a tier with a timed entrance. Both lay
 * themselves out for the screen height and bind their close button on start, and clear that
 * listener on destroy. The page is filled by ShowNormal and refreshes the tournament window when
 * it closes. The title window is filled by Init, which hides the parts and starts the Appear
 * routine; its OnClose runs once, hands an icon node to the callback, plays a short exit and then
 * closes, while the black background fades on its own.
 */
#include "game/events/team/tournament/TeamTournamentWindows.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroups.h"
#include "game/ads/ADMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/ItemU.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/ScreenU.h"
#include "game/core/display/ChangeSprite.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardBadge.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/team/tournament/TeamTournamentAlert.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamChatCells.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/PanelReveal.h"
#include "game/ui/windows/TapLine.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(TeamTournamentHelpAlert, OPTIONAL(laytouGroup), REQUIRED(closeBtn), REQUIRED(mask), OPTIONAL(tapToContinue),
       REQUIRED(centerObj), REQUIRED(aniObjs), REQUIRED(teamBadge), REQUIRED(teamNameTxt), REQUIRED(teamScoreTxt),
       REQUIRED(csIcon), REQUIRED(txtID), HANDLER(OnClose));
FIELDS(TeamTournamentUpgradeAlert, REQUIRED(_titleTxt), REQUIRED(_titleNameTxt1), REQUIRED(_titleNameTxt2),
       REQUIRED(_descTxt1), REQUIRED(_descTxt2), REQUIRED(_userObj), REQUIRED(_iconObj), REQUIRED(_icon1),
       REQUIRED(_icon2), REQUIRED(_chefIcon1), REQUIRED(_chefIcon2), REQUIRED(_closeBtn), OPTIONAL(_tapToContinueAni),
       OPTIONAL(_cardBadge), REQUIRED(_userAvatar), REQUIRED(_userName), REQUIRED(_rankIcon), REQUIRED(_rankTxt),
       REQUIRED(_scoreTxt), OPTIONAL(_glowEff), HANDLER(OnClose));

namespace {

// The medal for the first three places, the number from the fourth on.
void ShowPlace(const Ref<ChangeSprite>& medal, const Ref<TextLabelEx>& number, int rankIndex) {
    const bool medalled = rankIndex >= 0 && rankIndex <= 2;
    medal->node->SetActive(medalled);
    if (medalled) medal->ChangeImageToIndex(rankIndex, false);
    // The index counts from zero, so 3 prints as 4. A negative index means no place: the medal is
    // hidden and the text left empty.
    number->SetTextStr(rankIndex >= 3 ? NumberU::GetHumenReadStr(rankIndex + 1) : "");
}

}

// ---- the rules page ----

void TeamTournamentHelpAlert::OnStart() {
    BaseAlert::OnStart();
    SetUIPosition();
    closeBtn->OnClick({this, &TeamTournamentHelpAlert::OnClose});
}

void TeamTournamentHelpAlert::OnDestroy() {
    closeBtn->onClick.Clear();
    BaseAlert::OnDestroy();
}

// Blends between two layouts by height: up to 1920 the base scale b with spacing 10, from 2300 on
// full size with spacing 30. At 2110 without a banner t is 190 / 380 = 0.5, which gives the scale
// 0.85 + 0.5 * 0.15 = 0.925 and the spacing 20.
void TeamTournamentHelpAlert::SetUIPosition() {
    const float h = float(ScreenU::ds_height());
    const bool banner = ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner();
    const float b = banner ? 0.82f : 0.85f;
    float spacing = 10, scale = b;
    if (h >= 2300) {
        spacing = 30;
        scale = 1;
    } else if (h > 1920) {
        const float t = (h - 1920) / (2300 - 1920);
        scale = b + t * (1 - b);
        spacing = t * 20 + 10;
    }
    if (laytouGroup) laytouGroup->SetSpacing(spacing);
    centerObj->SetLocalScale(Vec3(scale));
    // The banner needs room at the bottom, so shorter screens raise the group's lower edge by 120.
    // The shift is added to the current offset, so this method is meant to run once per window.
    if (banner && h < 2400 && laytouGroup)
        laytouGroup->node->SetOffsetMin(laytouGroup->node->OffsetMin() + Vec2(0, 120));
}

// Fills the team's row before the reveal starts and keeps the tournament window for OnClose to
// refresh. The mask goes up first, and while it is active OnEscape does nothing.
void TeamTournamentHelpAlert::ShowNormal(Ref<TeamTournamentAlert> view) {
    mainAlert = view;
    RefreshMyTeam();
    mask->SetActive(true);
    for (const Ref<Node>& panel : aniObjs)
        if (panel) panel->SetLocalScale(Vec3(0));
    StartRoutine(PanelReveal::PopIn(aniObjs, PanelReveal::UsualWaits(aniObjs.size()), tapToContinue, mask));
}

// Starts from the player's own team data and lets the ranking row override it when there is one.
// Without a row the place stays -1, so neither medal nor number shows, and the points come from
// the own tournament score.
void TeamTournamentHelpAlert::RefreshMyTeam() {
    const PlayerTeamData& own = PlayerData::GetTeamData();
    std::string name = own.TeamName;
    int badge = own.TeamBadge, rank = -1, points = 0;
    if (const TeamTournamentRankData* row = FirebaseDbMgr::GetMyTeamTournamentRankData()) {
        if (!row->name.empty()) name = row->name;
        // Until the places are drawn the row still supplies name, badge and score, but its rank
        // index is held back.
        rank = FirebaseDbMgr::IsTeamTournamentPlaceDrawn() ? row->rankIndex : -1;
        points = row->score;
        badge = row->badgeId;
    } else {
        const int mine = ActivityMgr::GetTeamTournamentScore(own.TournamentScore);
        points = mine >= 1 ? mine : 0;
    }
    teamBadge->Init(badge);
    TeamText::ShowName(teamNameTxt, name);
    teamNameTxt->TextComponent()->SetColor(MyTeamColor);
    teamScoreTxt->TextComponent()->SetColor(MyTeamColor);
    teamScoreTxt->SetTextStr(NumberU::GetHumenReadStr(std::max(points, 0)));
    ShowPlace(csIcon, txtID, rank);
}

void TeamTournamentHelpAlert::OnEscape() {
    if (mask->ActiveSelf()) return;
    OnClose();
}

// The tournament window is refreshed before this one goes, so it is current when it is uncovered.
// The reference is null if ShowNormal was not called.
void TeamTournamentHelpAlert::OnClose() {
    if (mainAlert) mainAlert->RefreshView();
    OnCloseBtn();
}

// ---- the title window ----

void TeamTournamentUpgradeAlert::OnStart() {
    BaseAlert::OnStart();
    SetUIPosition();
    _closeBtn->OnClick({this, &TeamTournamentUpgradeAlert::OnClose});
}

// The coin and life notices are sent from here rather than from OnClose, so they go out whichever
// way the window is destroyed.
void TeamTournamentUpgradeAlert::OnDestroy() {
    _closeBtn->onClick.Clear();
    ObserverMgr::notifyObserver("Coin_ShowChange");
    ObserverMgr::notifyObserver("Life_ShowReward");
    BaseAlert::OnDestroy();
}

// From 2400 up the template's own positions stand. Between 1920 and 2400 they are interpolated: at
// 2160 t is 0.5, which puts the title at 943 - 60 = 883 and the hint at -867, or at -842 with a
// banner.
void TeamTournamentUpgradeAlert::SetUIPosition() {
    const float h = float(ScreenU::ds_height());
    const bool banner = ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner();
    if (h >= 2400) return;
    const Ref<Node> hint = _tapToContinueAni ? _tapToContinueAni->node : nullptr;
    if (h > 1920) {
        const float t = (h - 1920) / (2400 - 1920);
        _titleTxt->node->SetAnchoredPosition({0, 943 - 120 * t});
        if (hint) hint->SetAnchoredPosition({0, t * (banner ? 150.f : 100.f) - 917});
        return;
    }
    _titleTxt->node->SetAnchoredPosition({0, 833});
    if (hint) hint->SetAnchoredPosition({0, banner ? -767.f : -817.f});
}

// An idx of 2 selects the second icon, chef picture and title name; other values take the first
// chef picture and title name. The first icon needs exactly 1, so with any other number neither
// icon shows and GetBadgeFlySource returns null.
void TeamTournamentUpgradeAlert::Init(int idx, Callback<Ref<Node>> onCloseCallback) {
    _upgradeIdx = idx;
    _onCloseCallback = std::move(onCloseCallback);
    _icon1->SetActive(idx == 1);
    _icon2->SetActive(idx == 2);
    _chefIcon1->SetActive(idx != 2);
    _titleNameTxt1->node->SetActive(idx != 2);
    _chefIcon2->SetActive(idx == 2);
    _titleNameTxt2->node->SetActive(idx == 2);
    _userAvatar->Init(PlayerData::HeadIconId(), PlayerData::HeadBorderId(), PlayerData::BadgeId(),
                      PlayerData::GetLadderData().LadderLastRegionId);
    _userName->Init(PlayerData::NameStyleId(), PlayerData::NameStr());
    if (_cardBadge) {
        const bool shown = ItemU::IsCanShowBadge(PlayerData::BadgeId());
        _cardBadge->node->SetActive(shown);
        if (shown) _cardBadge->Refresh(PlayerData::BadgeId(), -99, true, {});
    }
    RefreshMyRank();
    // This has to come before the new handle is stored: HideAll stops _appearRoutine, which ends
    // an entrance left from an earlier Init and not the one about to start.
    HideAll();
    const std::string tier = LanguageMgr::GetText(idx == 2 ? "2005522" : "2005521");
    _descTxt1->SetTextLocalizeStr(LanguageMgr::GetFormatText("2005532", std::vector<std::string>{tier}));
    _descTxt2->SetTextLocalizeStr(LanguageMgr::GetFormatText("2005533", std::vector<std::string>{tier}));
    _appearRoutine = StartRoutine(Appear());
}

// Place and raw score are read from the open tournament window. If UIMgr has none, the defaults
// remain: no place and a score of "0".
void TeamTournamentUpgradeAlert::RefreshMyRank() {
    int rank = -1, score = 0;
    if (const Ref<TeamTournamentAlert> window =
            UIMgr::Instance()->GetAlert<TeamTournamentAlert>(TeamTournamentAlert::kKey))
        window->TryGetMyMemberRank(rank, score);
    ShowPlace(_rankIcon, _rankTxt, rank);
    _scoreTxt->SetTextStr(score >= 1 ? NumberU::GetHumenReadStr(ActivityMgr::GetTeamTournamentScore(score)) : "0");
}

void TeamTournamentUpgradeAlert::HideAll() {
    if (_tapToContinueAni) _tapToContinueAni->node->SetActive(false);
    // Deactivated, not merely shrunk, so it takes no taps until the last step of Appear. Escape
    // still reaches OnClose in the meantime.
    _closeBtn->node->SetActive(false);
    for (const Ref<Node>& part : {_iconObj, _titleTxt->node, _descTxt1->node, _descTxt2->node, _userObj})
        part->SetLocalScale(Vec3(0));
    if (_glowEff) _glowEff->SetAlpha(0);
    _appearRoutine.Stop();
}

// The waits count from the start of a tween, not from its end, so some steps overlap: the title
// still grows when the icon begins 0.083 s later. Together they add up to about 1.53 s before the
// close button appears.
Routine TeamTournamentUpgradeAlert::Appear() {
    AudioMgr::StopMusic();
    AudioMgr::PlaySound("MainScene/Team_Competition_Update");
    co_await Seconds(0.033333335f);
    // A long title in some languages shrinks to keep 40 units clear of the window's edges.
    Tween::Scale(_titleTxt->node, _titleTxt->CheckLimitScale(40), 0.5f).SetEase(Ease::OutBack);
    co_await Seconds(0.083333336f);
    Tween::Scale(_iconObj, 1, 0.33333334f).SetEase(Ease::InOutSine);
    co_await Seconds(0.31666666f);
    Tween::Scale(_descTxt1->node, 1, 0.4f).SetEase(Ease::OutBack);
    co_await Seconds(0.4f);
    if (_glowEff) Tween::Fade(_glowEff, 1, 0.5f).SetEase(Ease::OutBack);
    Tween::Scale(_userObj, 1, 0.46666667f).SetEase(Ease::OutBack);
    co_await Seconds(0.3f);
    Tween::Scale(_descTxt2->node, 1, 0.4f).SetEase(Ease::OutBack);
    co_await Seconds(0.4f);
    _closeBtn->node->SetActive(true);
    if (_tapToContinueAni) {
        _tapToContinueAni->node->SetActive(true);
        TapLine::Show(*_tapToContinueAni);
    }
}

// Gives the icon that Init switched on, as the node handed to the close callback. That callback
// has to cope with null, which comes back when neither icon is active.
Ref<Node> TeamTournamentUpgradeAlert::GetBadgeFlySource() const {
    if (_upgradeIdx == 2 && _icon2->ActiveSelf()) return _icon2;
    if (_icon1->ActiveSelf()) return _icon1;
    return nullptr;
}

void TeamTournamentUpgradeAlert::OnClose() {
    // The flag is read and set in one step, so a second tap or an escape during the exit stops
    // here and the callback runs at most once.
    if (std::exchange(_isClose, true) || IsDestroyed()) return;
    // Called before the exit tweens begin, so the icon it receives has not started to shrink.
    if (const Callback<Ref<Node>> callback = std::exchange(_onCloseCallback, {})) callback(GetBadgeFlySource());
    // The background is popped off and faded separately, which is why the window later closes
    // through OnCloseBtn_KeepBlackBg. Its delayed destroy is not tied to the window, since the
    // window closes at about the same moment.
    if (const Ref<Node> black = UIMgr::Instance()->PopCurrentBlackBg()) {
        if (const Ref<Image> image = black->GetComponent<Image>()) {
            Tween::KillAll(black);
            Tween::Fade(image, 0, 0.15f);
            Delay(0.15f, Unowned([black] {
                      if (black) Destroy(black);
                  }));
        } else {
            Destroy(black);
        }
        if (QVConst::kDebugMode < 2) Log::Info("关闭黑幕");
    }
    // Closing can interrupt the entrance. Without this stop, later steps of Appear would scale
    // parts up again while the exit shrinks them.
    _appearRoutine.Stop();
    for (const Ref<Node>& part : {_titleTxt->node, _iconObj, _descTxt1->node, _userObj, _descTxt2->node})
        Tween::Scale(part, 0, 0.15f);
    if (_tapToContinueAni) Tween::Scale(_tapToContinueAni->node, 0, 0.15f);
    if (_glowEff) Tween::Fade(_glowEff, 0, 0.15f);
    // Waits as long as the exit tweens last, so the window is not removed in the middle of them.
    DelayedCall(0.15f, {this, [this] { OnCloseBtn_KeepBlackBg(); }});
}
