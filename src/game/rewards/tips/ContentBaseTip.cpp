/*
 * Places a tip's bubble and arrow for a chosen direction, pops it open by scale and hides it again
 * on a timer, on a press elsewhere or at its owner's call. Init sets the geometry through
 * UpdateRect; Show and AutoShow both go through Open, and OnUpdate watches the timer and the
 * pointer while isOnShow is set. A hidden tip is one scaled to zero, and its node may well stay
 * active. TxtContentTip adds text and card pack content, and its ShowAdaptive shifts the bubble
 * into the canvas before showing it.
 */
#include "game/rewards/tips/ContentBaseTip.h"

#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/Pointer.h"
#include "game/config/language/LanguageMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/CardPackItemWithNum.h"
#include "game/rewards/tips/ContentTipBorder.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(ContentBaseTip, REQUIRED(content), OPTIONAL(downArrow), OPTIONAL(upArrow), OPTIONAL(leftArrow),
       OPTIONAL(rightArrow), OPTIONAL(descTxt), OPTIONAL(descTxtPos),
       LEFT_OUT(bgBtn, "no step of a tip binds a background button: a tip hides on its own timer or by its owner"),
       FIELD(autoHideTime), FIELD(directionType), FIELD(ARROW_OFFSET_X), FIELD(ARROW_OFFSET_Y),
       FIELD(MIN_CONTENT_WIDTH), FIELD(IS_CLOSE_ON_CLICK));
FIELDS(TxtContentTip, OPTIONAL(_cardPackTxtTips), OPTIONAL(_bgLayoutGroup));

namespace {

// Describes one direction without needing a tip: the arrow is a pointer to member, which
// UpdateRect applies to its own instance.
struct Placement {
    Vec2 pivot;
    Ref<Node> ContentBaseTip::* arrow;
    bool acrossX; // the offset moves the arrow along x, else along y
    float sign;   // of the offset, in units of ARROW_OFFSET_X or _Y; 0 for none
};

// The last word of a direction picks the arrow: Up uses the one below the bubble, Down the one
// above, Left and Right the one on that side. In a two-word direction the first word names the
// edge that the pivot sits on and the arrow offset points to. LeftUp therefore has its pivot at
// the bottom left and its lower arrow moved by -ARROW_OFFSET_X. A direction without an entry gives
// nullopt, and UpdateRect then leaves the arrows hidden and the position alone.
std::optional<Placement> PlacementOf(DirectionType direction) {
    using enum DirectionType;
    switch (direction) {
    case Up: return Placement{{0.5f, 0}, &ContentBaseTip::downArrow, true, 0};
    case Down: return Placement{{0.5f, 1}, &ContentBaseTip::upArrow, true, 0};
    case Left: return Placement{{0, 0.5f}, &ContentBaseTip::leftArrow, false, 0};
    case Right: return Placement{{1, 0.5f}, &ContentBaseTip::rightArrow, false, 0};
    case LeftUp: return Placement{{0, 0}, &ContentBaseTip::downArrow, true, -1};
    case RightUp: return Placement{{1, 0}, &ContentBaseTip::downArrow, true, 1};
    case LeftDown: return Placement{{0, 1}, &ContentBaseTip::upArrow, true, -1};
    case RightDown: return Placement{{1, 1}, &ContentBaseTip::upArrow, true, 1};
    case UpLeft: return Placement{{0, 1}, &ContentBaseTip::leftArrow, false, 1};
    case DownLeft: return Placement{{0, 0}, &ContentBaseTip::leftArrow, false, -1};
    case UpRight: return Placement{{1, 1}, &ContentBaseTip::rightArrow, false, 1};
    case DownRight: return Placement{{1, 0}, &ContentBaseTip::rightArrow, false, -1};
    default: return std::nullopt;
    }
}

// Finds borders by interface rather than by class, so any component that implements
// IContentTipBorderShow takes part.
template <class Call>
void ForEachBorder(Node& root, Call call) {
    for (const Ref<Component>& part : root.GetComponentsInChildren<Component>(true))
        if (auto* border = dynamic_cast<IContentTipBorderShow*>(part.Get())) call(*border);
}

}

void ContentBaseTip::OnCreate() {
    if (!descTxt) return;
    if (const Ref<LayoutElement> hint = descTxt->node->GetComponent<LayoutElement>()) hint->SetPreferredWidth(100);
}

void ContentBaseTip::OnStart() {
    // A tip can be opened before its first OnStart; without this test, the start would shrink it
    // to zero in the middle of its pop.
    if (!isOnShow) node->SetLocalScale(0);
}

void ContentBaseTip::OnDisable() { Layout::MarkDirty(*node); }

void ContentBaseTip::Init(DirectionType direction) {
    // None keeps the direction that the tip already has.
    if (direction != DirectionType::None) directionType = direction;
    UpdateRect();
}

void ContentBaseTip::UpdateRect() {
    for (const Ref<Node>& arrow : {downArrow, upArrow, leftArrow, rightArrow})
        if (arrow) arrow->SetActive(false);
    const std::optional<Placement> placement = PlacementOf(directionType);
    if (!placement) return;
    const Ref<Node> arrow = this->*placement->arrow;
    if (arrow) arrow->SetActive(true);
    // One of the two offsets is written and the other keeps its old value. That does no harm, as
    // the branches for the lower and upper arrow read the x offset and those for the side arrows
    // the y offset.
    if (placement->acrossX)
        arrowOffsetX = placement->sign * ARROW_OFFSET_X;
    else
        arrowOffsetY = placement->sign * ARROW_OFFSET_Y;

    node->SetSizeDelta({2 * ARROW_OFFSET_X, node->SizeDelta().y});
    node->SetPivot(placement->pivot);
    content->SetPivot(placement->pivot);

    // Moves the content by half the minimum width towards its pivot. With a width of 200, a left
    // pivot gives x = -100, a centred one 0 and a right one 100. The side arrows replace this x.
    float x = (placement->pivot.x - 0.5f) * MIN_CONTENT_WIDTH, y = 0;
    // The test for null comes first because a missing arrow would compare equal to another unset
    // arrow field. The arrow's y is read and written back unchanged, so repeated calls give the
    // same result.
    if (arrow && arrow == downArrow) {
        y = arrow->AnchoredPosition().y + OFFSET_X_BETWEEN_CONTENT_AND_ARROW_DOWN;
        arrow->SetAnchoredPosition({arrowOffsetX, arrow->AnchoredPosition().y});
    } else if (arrow && arrow == upArrow) {
        y = arrow->AnchoredPosition().y - OFFSET_X_BETWEEN_CONTENT_AND_ARROW;
        arrow->SetAnchoredPosition({arrowOffsetX, arrow->AnchoredPosition().y});
    } else if (arrow && arrow == leftArrow) {
        x = OFFSET_Y_BETWEEN_CONTENT_AND_ARROW;
        // For side arrows the bubble moves and the arrow keeps its height. With UpLeft and an
        // offset of 40, the bubble's top edge ends up 40 above its anchor.
        y += arrowOffsetY;
        arrow->SetAnchoredPosition({0, arrow->AnchoredPosition().y});
    } else if (arrow && arrow == rightArrow) {
        x = -OFFSET_Y_BETWEEN_CONTENT_AND_ARROW;
        y += arrowOffsetY;
        arrow->SetAnchoredPosition({0, arrow->AnchoredPosition().y});
    }
    content->SetAnchoredPosition({x, y});
}

void ContentBaseTip::SetDescLayoutPreferredWidth(float width) {
    if (!descTxt) return;
    if (const Ref<LayoutElement> hint = descTxt->node->GetComponent<LayoutElement>()) hint->SetPreferredWidth(width);
}

void ContentBaseTip::SetDescTxt(std::string_view desc) {
    if (!descTxt) return;
    const bool shows = !desc.empty();
    descTxt->node->SetActive(shows);
    if (descTxtPos) descTxtPos->SetActive(shows);
    if (shows) descTxt->SetTextLocalizeStr(desc);
}

// isOnShow is set before the node becomes active, so that OnStart already sees an open tip.
void ContentBaseTip::Open(Ref<Node> go, bool playsBorders) {
    clickBtnObj = go;
    isOnShow = true;
    // A tip waits hidden in its window's template until it is first shown; hiding it again only shrinks it.
    node->SetActive(true);
    // Ends a shrink still running from Hide, which would otherwise work against the pop.
    Tween::KillAll(node);
    node->SetLocalScale(0);
    Tween pop = Tween::Scale(node, shownScale, 0.2f).SetEase(Ease::OutBack);
    // Borders start once the bubble has its full size. AutoShow opens without them.
    if (playsBorders) pop.OnComplete({this, &ContentBaseTip::PlayIContentTipBorderShow});
}

void ContentBaseTip::Show(Ref<Node> go) {
    if (isOnShow) return;
    Open(go, true);
}

void ContentBaseTip::Show() { Show(Ref<Node>()); }

// An autoHideTime of zero or less starts no timer; the tip then stays until a press or its owner
// hides it.
void ContentBaseTip::AutoShow(Ref<Node> go) {
    if (isOnShow) return;
    Open(go, false);
    if (autoHideTime <= 0) return;
    isAutoHide = true;
    autoHideCd = 0;
}

// isOnShow drops at once, even when the shrink is animated, so the tip can be opened again during
// those 0.15 s. The borders stop at once without animation, and after the shrink with it.
void ContentBaseTip::Hide(bool isAni) {
    if (!node) return;
    isOnShow = false;
    isAutoHide = false;
    clickBtnObj = nullptr;
    Tween::KillAll(node);
    if (!isAni) {
        node->SetLocalScale(0);
        return StopIContentTipBorderShow();
    }
    Tween::Scale(node, 0, 0.15f).OnComplete({this, &ContentBaseTip::StopIContentTipBorderShow});
}

void ContentBaseTip::ToggleShow(Ref<Node> go) {
    if (isOnShow) return Hide(false);
    Show(go);
}

void ContentBaseTip::ToggleShow() { ToggleShow(Ref<Node>()); }

void ContentBaseTip::OnUpdate() {
    if (!isOnShow) return;
    if (isAutoHide) {
        autoHideCd += Time::Delta();
        if (autoHideCd >= autoHideTime) {
            isAutoHide = false;
            autoHideCd = 0;
            // Returning here keeps a press in the same frame from cutting off the animated hide.
            return Hide(true);
        }
    }
    if (!IS_CLOSE_ON_CLICK || !Input::PointerPressed()) return;
    const Ref<Node> pressed = Pointer::Selected();
    // The node that opened the tip handles its own press. If the tip were hidden here first, a
    // ToggleShow from that node would find it closed and open it again.
    if (pressed && pressed == clickBtnObj) return;
    // A pack's icon or line inside the tip explains the pack and lets the tip go itself.
    if (pressed &&
        (pressed->GetComponentInParent<CardPackItemWithNum>() || pressed->GetComponentInParent<CardPackTxtTips>()))
        return;
    // Reached also when nothing is selected, and for presses on the rest of the tip itself.
    Hide(false);
}

void ContentBaseTip::PlayIContentTipBorderShow() {
    ForEachBorder(*node, [](IContentTipBorderShow& border) { border.PlayAnim(); });
}

void ContentBaseTip::StopIContentTipBorderShow() {
    ForEachBorder(*node, [](IContentTipBorderShow& border) { border.StopAnim(); });
}

void ContentBaseTip::InitIContentTipBorderShow() {
    ForEachBorder(*node, [](IContentTipBorderShow& border) { border.InitAnim(); });
}

void TxtContentTip::SetPadding(float across, float upDown) {
    if (!_bgLayoutGroup) return;
    if (const Ref<LayoutGroup> layout = _bgLayoutGroup->GetComponent<LayoutGroup>())
        layout->SetPadding({across, upDown, across, upDown});
}

// The text of the given id is set first and stays if the rewards hold no card pack. Otherwise the
// first pack in the list decides: its level fills the pack line, its description replaces the text
// and the padding grows. Further packs are ignored.
void TxtContentTip::Init(std::string_view textId, DirectionType direction, Ref<Node> relativeGo,
                         const RewardConfigSet& rewards) {
    ContentBaseTip::Init(direction);
    clickBtnObj = relativeGo;
    SetDescTxt(LanguageMgr::GetText(std::string(textId)));
    if (_cardPackTxtTips) _cardPackTxtTips->SetActive(false);
    const auto pack = std::ranges::find_if(
        rewards.rewardConfigList, [](const RewardConfig& reward) { return CardMgr::IsCardPack(reward.itemId); });
    if (pack == rewards.rewardConfigList.end()) return SetPadding(40, 40);
    const int level = CardMgr::GetCardPackLevelByItemId(pack->itemId);
    if (_cardPackTxtTips) {
        _cardPackTxtTips->SetActive(true);
        if (const Ref<CardPackTxtTips> line = _cardPackTxtTips->GetComponent<CardPackTxtTips>())
            line->SetPackLevel(level);
    }
    SetDescTxt(CardMgr::GetCardPackSimpleDesc(level));
    SetPadding(80, 50);
}

// Takes finished text, not a text id, and leaves out the pack line.
void TxtContentTip::InitWithText(std::string_view descText, DirectionType direction, Ref<Node> relativeGo) {
    ContentBaseTip::Init(direction);
    clickBtnObj = relativeGo;
    SetDescTxt(descText);
    if (_cardPackTxtTips) _cardPackTxtTips->SetActive(false);
    SetPadding(40, 40);
}

// Clamping comes before Show because Open scales the node to zero. A tip that is already open is
// left where it is.
void TxtContentTip::ShowAdaptive(Ref<Node> go) {
    if (isOnShow) return;
    ClampContentInsideScreen();
    Show(go);
}

// Returns how far to move a span so that it fits, positive to the right. With a left bound of -340
// and a width of 680, a span from -380 to -80 gives 40, and one from 60 to 360 gives -20. If both
// ends stick out, the left one wins; the caller narrows the bubble first. Shifts below half a unit
// count as zero.
float ContentBaseTip::ShiftInside(float minX, float maxX, float left, float width) {
    float shift = 0;
    if (minX < left)
        shift = left - minX;
    else if (maxX > left + width)
        shift = left + width - maxX;
    return std::abs(shift) < 0.5f ? 0 : shift;
}

// Corrects the horizontal position only. The node is activated and scaled to 1 for measuring, and
// both changes are undone at the end, so code added in between must not return early.
void ContentBaseTip::ClampContentInsideScreen() {
    const Ref<Canvas> canvas = Canvas::RootOf(*node);
    if (!content || !canvas) return;
    // A tip that waits hidden in its window has never been laid out with what it now holds: it is measured shown.
    const bool hidden = !node->ActiveSelf();
    if (hidden) node->SetActive(true);
    const Vec3 keptScale = node->LocalScale();
    // At scale zero both edges of the bubble would fall on one point and measure would report no
    // width.
    node->SetLocalScale(1);
    Layout::Rebuild(*content);
    // A hair of the screen stays free beside the bubble.
    constexpr float kMargin = 20;
    Rect area = canvas->node->GetRect();
    area.x += kMargin;
    area.width -= 2 * kMargin;
    // Takes the bubble's left and right edges at mid-height into canvas space. The minimum and
    // maximum keep the order right if a transform mirrors them; the result is false when no width
    // is left.
    const auto measure = [&](float& minX, float& maxX) {
        const Rect body = content->GetRect();
        const float middle = body.y + body.height / 2;
        const float a = canvas->node->InverseTransformPoint(content->TransformPoint({body.x, middle, 0})).x;
        const float b =
            canvas->node->InverseTransformPoint(content->TransformPoint({body.x + body.width, middle, 0})).x;
        minX = std::min(a, b);
        maxX = std::max(a, b);
        return maxX > minX;
    };
    float minX = 0, maxX = 0;
    if (area.width >= 1 && measure(minX, maxX)) {
        bool measured = true;
        if (maxX - minX > area.width) {
            // The width is set in the content's own units, so it is scaled by ratio. A content
            // width of 600 that measures 1300 on an area of 1040 becomes 480. The layout is then
            // rebuilt and measured again, as the old edges no longer hold.
            content->SetWidth(content->Size().x * area.width / (maxX - minX));
            Layout::Rebuild(*content);
            measured = measure(minX, maxX);
        }
        const float shift = measured ? ShiftInside(minX, maxX, area.x, area.width) : 0;
        if (shift != 0 && content->Parent()) {
            // Turns a distance in canvas space into one in the parent's space: both points go
            // through the same transforms, and subtracting them cancels the origin. If the parent
            // is drawn at half the canvas scale, a shift of 40 becomes 80.
            const Vec3 from = content->Parent()->InverseTransformPoint(canvas->node->TransformPoint({0, 0, 0}));
            const Vec3 to = content->Parent()->InverseTransformPoint(canvas->node->TransformPoint({shift, 0, 0}));
            content->SetAnchoredPosition(content->AnchoredPosition() + Vec2(to.x - from.x, 0));
        }
    }
    node->SetLocalScale(keptScale);
    if (hidden) node->SetActive(false);
}
