// What is wrong with a tutorial's tip and a window's bubble.
#include "lab/Driver.h"
#include "lab/eyes/Geometry.h"

#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Image.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/core/follow/Followers.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/ui/services/ServiceSheets.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/TutorialTip.h"
#include "game/ui/windows/UIMgr.h"

using namespace Eyes;

namespace {

// The share of a hand's height that its wrist may reach past the screen's foot.
constexpr float kHandWristShare = 0.3f;

// The pictures of a part of a tip that are drawn, with where they cover the screen.
std::vector<std::pair<Ref<Image>, Rect>> DrawnPictures(Ref<Node> part) {
    std::vector<std::pair<Ref<Image>, Rect>> pictures;
    for (const Ref<Image>& image : part->GetComponentsInChildren<Image>()) {
        const Rect place = ScreenRectOf(image->node);
        if (image->IsActiveAndEnabled() && image->Alpha() > 0 && !IsFadedOut(image->node) && place.width > 0 &&
            place.height > 0)
            pictures.emplace_back(image, place);
    }
    return pictures;
}

// A letter of a text that a picture covers a fifth of, from its foot to the top of its middle: the brim of a hat
// over the foot of a word reads as a word cut off.
bool TouchesALetter(const Image& picture, const Label& label) {
    const ScreenView view = ScreenView::Of(*label.node);
    const TextLayout& layout = label.Layout();
    const auto onScreen = [&](float x, float y) { return view.ToScreen(label.node->TransformPoint(Vec3(x, y, 0))); };
    for (const PlacedCharacter& character : layout.characters) {
        if (character.right - character.left < 1 || character.line >= int(layout.lines.size())) continue;
        const PlacedLine& line = layout.lines[size_t(character.line)];
        int points = 0, covered = 0;
        for (const float y : {0.22f, 0.34f, 0.46f, 0.58f, 0.7f}) {
            for (const float x : {0.2f, 0.4f, 0.6f, 0.8f}) {
                const Vec2 point = onScreen(character.left + (character.right - character.left) * x,
                                            line.bottom + (line.top - line.bottom) * y);
                if (!IsUnmasked(label.node, point)) continue;
                ++points;
                covered += OpacityAt(picture, point) > 0.6f;
            }
        }
        if (points > 0 && covered * 5 >= points) return true;
    }
    return false;
}

// Where a control's face is drawn: the points of a grid over it where its own pictures are opaque.
std::vector<Vec2> FaceOf(const Ref<Node>& control) {
    constexpr int kAcross = 8;
    std::vector<Ref<Image>> own;
    for (const Ref<Image>& image : control->GetComponentsInChildren<Image>())
        if (image->IsActiveAndEnabled() && image->Alpha() > 0 && !IsFadedOut(image->node)) own.push_back(image);
    const Rect place = ScreenRectOf(control);
    std::vector<Vec2> face;
    for (int i = 0; i < kAcross; ++i) {
        for (int j = 0; j < kAcross; ++j) {
            const Vec2 point = place.Min() + place.Size() * Vec2((i + 0.5f) / kAcross, (j + 0.5f) / kAcross);
            if (std::ranges::any_of(own, [&](const Ref<Image>& image) { return OpacityAt(*image, point) > 0.5f; }))
                face.push_back(point);
        }
    }
    return face;
}

}

std::vector<std::string> Driver::TipProblems() const {
    std::vector<std::string> problems;
    if (!UIMgr::Instance()) return problems;
    const std::set<const Object*> moving = MovingTargets();
    const std::vector<Ref<Label>> labels = VisibleLabels();
    std::vector<Ref<Drawable>> order; // back to front, taken when a bubble needs it
    for (const Ref<BaseAlert>& window : UIMgr::Instance()->AlertList()) {
        const auto* shows = dynamic_cast<const ShowsTutorialTip*>(window.Get());
        const std::optional<TutorialTip> tip =
            shows && window->node->ActiveInHierarchy() && !window->IsClosed() ? shows->TipOnShow() : std::nullopt;
        if (!tip) continue;
        std::vector<Ref<Node>> parts = tip->pointers;
        if (tip->bubble) parts.insert(parts.begin(), tip->bubble);
        // Told by its words, or by its window where it has none.
        std::string said = window->node->Name();
        if (tip->bubble)
            for (const Ref<Label>& words : tip->bubble->GetComponentsInChildren<Label>())
                if (!words->Text().empty()) said = words->Text();
        const auto note = [&](const Ref<Node>& part, const std::string& problem) {
            problems.push_back(Format("{0}: tutorial tip {1} \"{2}\"", ShortPath(part), problem, said));
        };
        for (const Ref<Node>& part : parts) {
            if (IsOnTheMove(part, moving)) continue;
            const std::vector<std::pair<Ref<Image>, Rect>> pictures = DrawnPictures(part);
            if (pictures.empty()) continue;
            Rect drawn = pictures.front().second;
            for (const auto& [image, place] : pictures)
                drawn = Rect::FromCorners(glm::min(drawn.Min(), place.Min()), glm::max(drawn.Max(), place.Max()));
            const bool isHand = part == tip->hand;
            const Rect screen = WholeScreen();
            const float foot = isHand ? -drawn.height * kHandWristShare : 0;
            if (drawn.x < screen.x - 1 || drawn.Max().x > screen.Max().x + 1 || drawn.y < screen.y + foot - 1 ||
                drawn.Max().y > screen.Max().y + 1)
                note(part, "off screen");
            // A hand taps what it teaches, and an arrow's point may touch it; the bubble stands beside it.
            const bool isBubble = part == tip->bubble;
            const auto over = [&](const Rect& taught) {
                return std::ranges::any_of(pictures, [&](const auto& picture) {
                    const Rect& place = picture.second;
                    const Vec2 low = glm::max(place.Min(), taught.Min()), high = glm::min(place.Max(), taught.Max());
                    const float shared = std::max(0.0f, high.x - low.x - 1) * std::max(0.0f, high.y - low.y - 1);
                    return isBubble ? shared > 0 : shared * 4 > place.width * place.height;
                });
            };
            if (!isHand && std::ranges::any_of(tip->taught, over)) note(part, "over what it teaches");
            // The board a lesson plays on stays in sight: the bubble stands off it and its rim.
            if (isBubble && std::ranges::any_of(tip->inSight, over)) note(part, "over the board it plays on");
            // Nor over what the lesson's next step teaches, which the player reads as this one shows.
            if (isBubble && std::ranges::any_of(tip->teachesNext, over)) note(part, "over what its next step teaches");
            if (isBubble && std::ranges::any_of(tip->inUse, over)) note(part, "under what the step before put in use");
            for (const Ref<Label>& label : labels) {
                if (label->node->IsChildOf(part) || !IsOpaque(*label) || IsOnTheMove(label->node, moving)) continue;
                // The bubble's own words are to be read past the arrow and the hand.
                const bool readable = (tip->bubble && part != tip->bubble && label->node->IsChildOf(tip->bubble)) ||
                                      std::ranges::any_of(tip->readable, [&](const Ref<Node>& holder) {
                                          return holder && label->node->IsChildOf(holder);
                                      });
                // Its own window's other texts (the skip button's) step aside by themselves, and the rows of a list
                // scroll under whatever stands over it.
                if (!readable &&
                    (label->node->IsChildOf(window->node) || label->node->GetComponentInParent<ScrollView>()))
                    continue;
                Hidden hidden = Hidden::Nothing;
                for (const auto& [image, place] : pictures) {
                    if (!place.Overlaps(ScreenRectOfLines(*label))) continue;
                    hidden = std::max(hidden, HiddenBy(*image, *label));
                    // What the step asks to be read keeps every letter whole, its foot too.
                    if (readable && hidden == Hidden::Nothing && TouchesALetter(*image, *label)) hidden = Hidden::Part;
                }
                // The bubble hides no text in part; a pointer, small and on the move, only what is to be read.
                if (hidden == Hidden::Nothing || (!readable && (hidden == Hidden::Whole || !isBubble))) continue;
                note(part, Format("over {0} \"{1}\" of", readable ? "the text it teaches" : "part of", label->Text()));
            }
        }
        // Nothing of another window is drawn over the bubble's words: a control that an overlay lifts above the dark
        // (the booster in use) stands above the tutorial too.
        if (tip->bubble && !IsOnTheMove(tip->bubble, moving)) {
            if (order.empty()) order = DrawnBackToFront();
            for (const Ref<Label>& words : tip->bubble->GetComponentsInChildren<Label>()) {
                const auto at = std::ranges::find(order, Ref<Drawable>(words));
                if (words->Text().empty() || !IsOpaque(*words) || at == order.end()) continue;
                for (auto over = at + 1; over != order.end(); ++over) {
                    const Ref<Image> picture = over->As<Image>();
                    if (!picture || picture->node->IsChildOf(window->node) || IsFadedOut(picture->node) ||
                        IsOnTheMove(picture->node, moving) ||
                        !ScreenRectOf(picture->node).Overlaps(ScreenRectOfLines(*words)))
                        continue;
                    if (HiddenBy(*picture, *words) == Hidden::Nothing) continue;
                    note(tip->bubble, Format("words under {0}", ShortPath(picture->node)));
                    break;
                }
            }
        }
        // A tail on the bubble's upper or lower side points at what the step teaches: on the side of the bubble that
        // faces it, and over it, or at the end of that side nearest to it where the bubble does not reach over it.
        const Ref<Node> tail = tip->bubble ? tip->bubble->Find("Tail") : Ref<Node>();
        if (!tail || !tail->ActiveInHierarchy() || tip->taught.empty() || IsOnTheMove(tip->bubble, moving)) continue;
        const Rect body = ScreenRectOf(tip->bubble), end = ScreenRectOf(tail), &aim = tip->taught.front();
        if (end.Center().y >= body.y && end.Center().y <= body.Max().y) continue;
        const bool faces = (aim.Center().y < body.Center().y) == (end.Center().y < body.Center().y);
        const bool over = end.Center().x >= aim.x && end.Center().x <= aim.Max().x;
        const float reach = end.width + body.width * 0.1f;
        const bool nearest = aim.Center().x < body.Center().x ? end.Center().x <= body.x + reach
                                                              : end.Center().x >= body.Max().x - reach;
        if (!faces || !(over || nearest)) note(tail, "tail not pointing at what it teaches");
    }
    return problems;
}

std::vector<std::string> Driver::BubbleProblems() const {
    std::vector<std::string> problems;
    const std::set<const Object*> moving = MovingTargets();
    const std::vector<Ref<Node>> controls = ActiveControls();
    std::vector<Ref<Node>> closes;
    for (const Ref<Node>& control : controls)
        if (Strings::Contains(Strings::ToLower(control->Name()), "close")) closes.push_back(control);
    for (const Ref<ContentBaseTip>& tip : Scenes::FindAll<ContentBaseTip>()) {
        if (!tip->IsActiveAndEnabled() || !tip->isOnShow || IsFadedOut(tip->node) || IsOnTheMove(tip->node, moving))
            continue;
        const std::vector<std::pair<Ref<Image>, Rect>> pictures = DrawnPictures(tip->node);
        if (pictures.empty()) continue;
        Rect drawn = pictures.front().second;
        for (const auto& [image, place] : pictures)
            drawn = Rect::FromCorners(glm::min(drawn.Min(), place.Min()), glm::max(drawn.Max(), place.Max()));
        const Rect screen = WholeScreen();
        if (drawn.x < screen.x - 1 || drawn.Max().x > screen.Max().x + 1 || drawn.y < screen.y - 1 ||
            drawn.Max().y > screen.Max().y + 1)
            problems.push_back(Format("{0}: bubble off screen", ShortPath(tip->node)));
        // A press on a window's close button that lands on a bubble opens or keeps the bubble, not the way out; and
        // one that finds part of the button hidden aims at what is left of it.
        for (const Ref<Node>& close : closes) {
            if (close->IsChildOf(tip->node)) continue;
            const std::vector<Vec2> face = FaceOf(close);
            const bool over = std::ranges::any_of(pictures, [&](const auto& picture) {
                return picture.second.Overlaps(ScreenRectOf(close)) &&
                       std::ranges::any_of(face, [&](Vec2 point) { return OpacityAt(*picture.first, point) > 0.5f; });
            });
            if (over) problems.push_back(Format("{0}: bubble over {1}", ShortPath(tip->node), ShortPath(close)));
        }
    }
    // A window that leaves the windows beneath it in reach (a tip that drops in from the top and goes) covers none of
    // their close buttons, not even in part: the player who means to leave taps where the button is.
    std::vector<Ref<Drawable>> order;
    for (const Ref<Node>& close : closes) {
        const Ref<BaseAlert> window = close->GetComponentInParent<BaseAlert>();
        if (!window || IsOnTheMove(close, moving) || !ReachablePoint(close)) continue;
        if (order.empty()) order = DrawnBackToFront();
        // Over it: drawn after the last of its own pictures.
        auto from = order.end();
        for (auto at = order.begin(); at != order.end(); ++at)
            if ((*at)->node->IsChildOf(close)) from = at;
        if (from == order.end()) continue;
        const std::vector<Vec2> face = FaceOf(close);
        const Rect place = ScreenRectOf(close);
        for (auto at = from + 1; at != order.end(); ++at) {
            const Ref<Image> picture = at->As<Image>();
            const Ref<BaseAlert> above = picture ? picture->node->GetComponentInParent<BaseAlert>() : nullptr;
            if (!above || above == window || !picture->IsActiveAndEnabled() || IsFadedOut(picture->node) ||
                IsOnTheMove(picture->node, moving) || picture->node->GetComponentInParent<AdvertBanner>() ||
                !ScreenRectOf(picture->node).Overlaps(place))
                continue;
            if (std::ranges::none_of(face, [&](Vec2 point) { return OpacityAt(*picture, point) > 0.5f; })) continue;
            problems.push_back(Format("{0}: over {1}", ShortPath(picture->node), ShortPath(close)));
            break;
        }
    }
    return problems;
}

std::vector<std::string> Driver::FingerProblems() const {
    std::vector<std::string> problems;
    const std::set<const Object*> moving = MovingTargets();
    const std::vector<Ref<Node>> controls = ActiveControls();
    for (const Ref<LocalFollow>& follow : Scenes::FindAll<LocalFollow>()) {
        const Ref<Node> finger = follow->node;
        if (!follow->IsActiveAndEnabled() || !Strings::Contains(Strings::ToLower(finger->Name()), "finger") ||
            IsFadedOut(finger) || IsOnTheMove(finger, moving) || DrawnPictures(finger).empty())
            continue;
        // It points at what it follows, a control or a place on one; a finger that follows nothing, at where it
        // stands. A screen-wide catcher of taps behind everything is no control to point at.
        const Ref<Node> aim = follow->followParent;
        const Rect screen = WholeScreen();
        const auto pointedAt = [&](const Ref<Node>& control) {
            const Rect place = ScreenRectOf(control);
            if (place.width * place.height > screen.width * screen.height * 0.5f) return false;
            if (aim && (aim->IsChildOf(control) || control->IsChildOf(aim))) return true;
            return place.Contains(ScreenRectOf(aim ? aim : finger).Center());
        };
        if (aim && !aim->ActiveInHierarchy())
            problems.push_back(Format("{0}: finger over {1}, which is hidden", ShortPath(finger), ShortPath(aim)));
        else if (std::ranges::none_of(controls, pointedAt))
            problems.push_back(Format("{0}: finger over no control{1}", ShortPath(finger),
                                      aim ? Format(" ({0})", ShortPath(aim)) : std::string()));
    }
    return problems;
}
