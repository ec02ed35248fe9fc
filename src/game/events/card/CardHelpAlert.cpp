/*
 * Runs a help window of two pages lying side by side, which slide as one strip. Preload fills a
 * static list of asset paths, and the window's OnDestroy unloads what is on it. OnStart fits the
 * pages to the screen and then has the first page load its picture and pop its parts in.
 * IsPlayingAnim on that page and _isSwiping on the window together lock out drags and taps, so a
 * page turn cannot begin during the pop-in or another turn. The season, the round of collecting
 * and the tutorial state come from CardMgr.
 */
#include "game/events/card/CardHelpAlert.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroups.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/ItemU.h"
#include "game/core/NumberU.h"
#include "game/core/ScreenU.h"
#include "game/events/card/CardAlert.h"
#include "game/events/card/CardBadge.h"
#include "game/events/card/CardMgr.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/TapLine.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(CardHelp, REQUIRED(_titleText), REQUIRED(_img3), REQUIRED(_playerInfoGo), REQUIRED(_userAvatar),
       REQUIRED(_userName), REQUIRED(_levelText), REQUIRED(_cardBadge), FIELD(_aniObjs),
       OPTIONAL(_tapToContinue).Clips("showtaptxt"),
       LEFT_OUT(_continueBtn, "the whole help window takes the tap to go on, and it waits while the page pops in"),
       REQUIRED(_closeBtn));
FIELDS(CardPackInfo, REQUIRED(_tapAnimator).Clips("TapTxt_BigSmall"), FIELD(_buttons), REQUIRED(_content),
       REQUIRED(_contentAR));
FIELDS(CardHelpAlert, REQUIRED(_rootRect), REQUIRED(_scaleRootRect), REQUIRED(_layout), REQUIRED(_content),
       REQUIRED(_help), REQUIRED(_pointImg1), REQUIRED(_pointImg2), FIELD(_pointSprites), FIELD(_minSwipeDistance));

namespace {

// Seconds a page turn takes. Input stays locked for as long, because the locks are released in the
// tween's OnComplete.
constexpr float kPageMove = 0.5f;

// Preload and ShowHelp both build the picture's path from here, so the sprite loaded ahead is the
// one shown.
std::string HelpFolder() { return Format("Card_remote/Season_{0}/CardHelp", CardMgr::Instance()->GetSeasonId()); }

}

// --- The first page ---

int CardHelp::PictureNumber() {
    // The cap comes before the extra one for a badge not yet held. With two badges in the season
    // the result therefore runs from 1 to 3: no round completed and the badge held gives 1, two
    // rounds completed and no badge gives min(3, 2) + 1 = 3.
    CardMgr& cards = *CardMgr::Instance();
    const int picture = std::min(cards.GetCollectTimes() + 1, cards.GetBadgeCountThisSeason());
    return cards.HaveBadgeThisCollect() ? picture : picture + 1;
}

void CardHelp::OnEnable() {
    Component::OnEnable();
    _closeBtn->OnClick({this, &CardHelp::OnClose});
}

void CardHelp::OnDisable() {
    _closeBtn->onClick.Remove({this, &CardHelp::OnClose});
    Component::OnDisable();
}

// PopIn gives its scale tweens this node as target, not the pictures they scale, so this one call
// stops them all.
void CardHelp::OnDestroy() {
    Tween::KillAll(node);
    Component::OnDestroy();
}

void CardHelp::OnClose() { UIMgr::Instance()->CloseAlert(CardMgr::GetCardHelpAlertPath()); }

void CardHelp::ShowHelp() {
    CardMgr& cards = *CardMgr::Instance();
    _titleText->SetTextLocalizeStr(cards.GetCurCardSetThemeName());
    // The close button stays hidden for the first 0.2 seconds, so a tap meant for whatever opened
    // the window does not close it at once.
    _closeBtn->node->SetActive(false);
    Delay(_closeBtn->node, 0.2f, {_closeBtn, [button = _closeBtn] { button->node->SetActive(true); }});
    ResU::LoadSpriteFromNotAtlas(_img3, HelpFolder(), Format("3_{0}", PictureNumber()), {}, true);
    // Once as many rounds are completed as the season has badges, there is no next badge to
    // preview and the player block is hidden. Preload tests the same condition before it loads the
    // badge icon, so the two must change together.
    const bool showsPlayer = cards.GetCollectTimes() < cards.GetBadgeCountThisSeason();
    _playerInfoGo->SetActive(showsPlayer);
    if (showsPlayer) {
        _userAvatar->Init(PlayerData::HeadIconId(), PlayerData::HeadBorderId(), 0, -99);
        _userName->Init(PlayerData::NameStyleId(), PlayerData::NameStr());
        _levelText->SetTextStr(NumberU::GetPlainStr(PlayerData::MaxUnlockLevelId()));
        _cardBadge->Refresh(cards.GetBadgeIdThisCollect(), PlayerData::RemoteCountryCode(), true, {});
    }
    // The pictures have to be at zero before PopIn starts, since it scales them up to 1 from
    // wherever they stand.
    for (const Ref<Node>& picture : _aniObjs)
        if (picture) picture->SetLocalScale(0);
    if (_continueBtn) _continueBtn->SetEnabled(false);
    StartRoutine(PopIn());
}

Routine CardHelp::PopIn() {
    IsPlayingAnim = true;
    const int count = int(_aniObjs.size());
    for (int i = 0; i < count; ++i) {
        if (i == 1)
            co_await Seconds(0.2f);
        else if (i == count - 3)
            co_await Seconds(0.1f);
        co_await Seconds(0.1f);
        if (const Ref<Node> picture = _aniObjs[size_t(i)])
            Tween::Scale(picture, 1, 0.5f).SetEase(Ease::OutBack).SetTarget(node);
    }
    // The last picture still has part of its 0.5 second tween to go when input opens, about 0.28
    // seconds after it started.
    co_await Seconds(0.2f);
    if (_tapToContinue) TapLine::Show(*_tapToContinue);
    co_await Seconds(1.f / 12);
    IsPlayingAnim = false;
    if (_continueBtn) _continueBtn->SetEnabled(true);
}

// --- The second page ---

void CardPackInfo::OnStart() {
    Component::OnStart();
    _tapAnimator->Play("TapTxt_BigSmall");
    // Arabic has its own content node; exactly one of the two is left active.
    const bool arabic = LanguageMgr::GetLanguage() == Language::AR;
    _contentAR->SetActive(arabic);
    _content->SetActive(!arabic);
}

void CardPackInfo::OnEnable() {
    Component::OnEnable();
    for (size_t i = 0; i < _buttons.size(); ++i) {
        // The detail window counts levels from 1, so the order of _buttons decides which pack a
        // button opens. The level is captured by value, as the loop variable is gone by the time
        // of a click.
        const int level = int(i) + 1;
        _buttons[i]->OnClick({this, [level] { CardMgr::Instance()->OpenCardPackDetailAlert(level); }});
    }
}

void CardPackInfo::OnDisable() {
    // The handlers are lambdas with no member function to name in Remove, so the whole list is
    // cleared. That also drops handlers other code may have put on these buttons.
    for (const Ref<ButtonEx>& button : _buttons) button->onClick.Clear();
    Component::OnDisable();
}

// --- The window ---

void CardHelpAlert::Preload(ResQueuePtr queue) {
    _unloadResPaths.clear();
    CardMgr& cards = *CardMgr::Instance();
    const std::string picture =
        ResU::GetLoadSpriteFromNotAtlasPath(HelpFolder(), Format("3_{0}", CardHelp::PictureNumber()));
    // With a queue the load is left to it; without one it starts here directly. Either way the
    // path for the later unload is noted, so OnDestroy need not know which way was taken.
    const auto load = [&queue](const std::string& path) {
        if (queue) {
            _unloadResPaths.push_back(queue->Load<Sprite>(path));
        } else {
            ResU::LoadAsset<Sprite>(path, {});
            _unloadResPaths.push_back(ResU::GetLoadAssetPath<Sprite>(path));
        }
    };
    load(picture);
    const int badge = cards.GetBadgeIdThisCollect();
    if (cards.GetCollectTimes() < cards.GetBadgeCountThisSeason() && badge >= 1)
        if (const std::string icon = ItemU::GetBadgeIconPath(badge); !icon.empty()) load(icon);
}

float CardHelpAlert::PageWidth() const { return _layout->CellSize().x; }

void CardHelpAlert::OnStart() {
    BaseAlert::OnStart();
    // The inner root is scaled by height over 2400, and the cell size is divided by the same
    // factor to cancel it. At a root height of 1920 and a root scale of 1, s is 0.8 and the cell
    // is 1350 wide, which shows as 1080.
    const float s = _rootRect->Size().y / 2400;
    _scaleRootRect->SetLocalScale(s);
    const float h = float(ScreenU::ds_height());
    // A root scale of zero or less counts as 1, which keeps the division below valid.
    const float rootScale = _rootRect->LocalScale().x > 0 ? _rootRect->LocalScale().x : 1;
    _layout->SetCellSize({1080 / s / rootScale, std::max(h, 1920.f) / s});
    Layout::Rebuild(*_layout->node);
    _curPage = 0;
    _pointImg1->SetSprite(_pointSprites.at(1));
    _pointImg2->SetSprite(_pointSprites.at(0));
    // The strip rests at half a page for page 0 and one page further left for page 1: 675 and -675
    // for a width of 1350. This needs the cell size set above.
    _content->SetLocalPosition({PageWidth() * 0.5f, 0, 0});
    _help->ShowHelp();
}

void CardHelpAlert::OnEnable() {
    BaseAlert::OnEnable();
    if (CardMgr::Instance()->CanShowGuide3()) UIMgr::Instance()->PreLoadUI("Prefabs/UI/CommonUI/Guide/GuideView");
}

void CardHelpAlert::OnDisable() {
    if (CardMgr::Instance()->CanShowGuide3()) {
        // The tutorial points at the first deck's row, which must be there to point at.
        if (const Ref<CardAlert> tab = UIMgr::Instance()->GetAlert<CardAlert>(CardAlert::kKey)) tab->ShowFirstDeck();
        CardMgr::Instance()->ShowGuide3();
    }
    BaseAlert::OnDisable();
}

void CardHelpAlert::OnDestroy() {
    BaseAlert::OnDestroy();
    for (const std::string& path : _unloadResPaths) ResU::UnloadAsset(path);
    _unloadResPaths.clear();
}

// Moves the page dots, not the strip. Callers start the tween first and call this at once, so
// _curPage already names the target page during the slide. Sprite 1 marks the current page and
// sprite 0 the other; at() throws if fewer than two are set.
void CardHelpAlert::ShowPage(int page) {
    _curPage = page;
    _pointImg1->SetSprite(_pointSprites.at(page == 0 ? 1 : 0));
    _pointImg2->SetSprite(_pointSprites.at(page == 0 ? 0 : 1));
}

void CardHelpAlert::OnDrag(const PointerEvent& event) {
    if (_isSwiping || _help->IsPlayingAnim) return;
    // This is the movement of a single event, not the distance since the finger went down, so
    // _minSwipeDistance acts as a speed threshold.
    const float d = event.delta.x;
    if (d > _minSwipeDistance) {
        // Set before the page check, so that a swipe with no page to turn to still counts as a
        // drag and OnPointerClick ignores it. Without this, a left swipe on the second page could
        // close the window.
        _isDraging = true;
        if (_curPage == 0) return;
        _isSwiping = true;
        // The move is relative, so it must start from a strip at rest. Two overlapping turns would
        // leave it between pages, which is what _isSwiping prevents.
        Tween::LocalMoveX(_content, PageWidth(), kPageMove)
            .SetRelative()
            .OnComplete({this, [this] { _isSwiping = false; }})
            .SetTarget(node);
        ShowPage(0);
    } else if (d < -_minSwipeDistance) {
        _isDraging = true;
        if (_curPage == 1) return;
        _isSwiping = true;
        Tween::LocalMoveX(_content, -PageWidth(), kPageMove)
            .SetRelative()
            .OnComplete({this, [this] { _isSwiping = false; }})
            .SetTarget(node);
        ShowPage(1);
    }
}

void CardHelpAlert::OnEndDrag(const PointerEvent&) { _isDraging = false; }

void CardHelpAlert::OnPointerClick(const PointerEvent&) {
    if (_isDraging || _help->IsPlayingAnim || _isSwiping) return;
    if (_curPage == 1) return OnCloseBtn();
    // Borrows the first page's animation flag as the lock for this turn; OnDrag and this method
    // test both flags, so it works as _isSwiping does.
    _help->IsPlayingAnim = true;
    Tween::LocalMoveX(_content, -PageWidth(), kPageMove)
        .SetRelative()
        .OnComplete({this, [this] { _help->IsPlayingAnim = false; }})
        .SetTarget(node);
    ShowPage(1);
}
