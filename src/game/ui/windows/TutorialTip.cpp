#include "game/ui/windows/TutorialTip.h"

#include "engine/render/Camera.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/render/Masks.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/windows/BaseAlert.h"

#include <algorithm>
#include <tuple>

namespace TipLayout {

std::optional<float> GapAhead(const Rect& arrow, Vec2 way, const std::vector<Rect>& taught) {
    const Vec2 middle = arrow.Center();
    const float length = way.x != 0 ? arrow.width : arrow.height;
    std::optional<float> gap;
    for (const Rect& rect : taught) {
        const bool onItsLine = way.x != 0 ? rect.y <= middle.y && middle.y <= rect.Max().y
                                          : rect.x <= middle.x && middle.x <= rect.Max().x;
        const float ahead = way.x > 0   ? rect.x - arrow.Max().x
                            : way.x < 0 ? arrow.x - rect.Max().x
                            : way.y > 0 ? rect.y - arrow.Max().y
                                        : arrow.y - rect.Max().y;
        if (onItsLine && ahead > -length / 2 && (!gap || ahead < *gap)) gap = ahead;
    }
    return gap;
}
namespace {

// Between a bubble that steps aside and what it steps away from, as a share of the bubble's height.
constexpr float kGapShare = 0.08f;
// How much smaller a bubble that may shrink is drawn at each try.
constexpr float kShrinkStep = 0.05f;
// Where the kit's bubble hangs its tail: just under its lower edge, or turned round over its upper edge; and how far
// the tail keeps from the bubble's rounded corners.
constexpr float kTailBelowY = -4, kTailAboveY = 16, kTailCorner = 40;

Rect Span(const Rect& a, const Rect& b) {
    return Rect::FromCorners(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

bool FadedOut(Ref<Node> at) {
    for (; at; at = at->Parent()) {
        const Ref<CanvasGroup> group = at->GetComponent<CanvasGroup>();
        if ((group && group->Alpha() <= 0) || at->LocalScale().x == 0) return true;
    }
    return false;
}

// Each line of a label where it shows, clipped by the rectangle masks above it; none when they are masked away.
std::vector<Rect> LineBoxesOf(const Label& label) {
    std::vector<Rect> boxes;
    if (!label.IsActiveAndEnabled() || label.Text().empty() || label.Alpha() <= 0 || FadedOut(label.node)) return boxes;
    const ScreenView view = ScreenView::Of(*label.node);
    for (const PlacedLine& line : label.Layout().lines) {
        const Vec2 low = view.ToScreen(label.node->TransformPoint(Vec3(line.left, line.bottom, 0)));
        const Vec2 high = view.ToScreen(label.node->TransformPoint(Vec3(line.right, line.top, 0)));
        boxes.push_back(Rect::FromCorners(glm::min(low, high), glm::max(low, high)));
    }
    for (Ref<Node> above = label.node->Parent(); above && !boxes.empty(); above = above->Parent()) {
        const Ref<RectMask> mask = above->GetComponent<RectMask>();
        if (mask && mask->Enabled()) {
            const Rect window = OnScreen(*above);
            std::erase_if(boxes, [&](Rect& box) {
                const Vec2 low = glm::max(box.Min(), window.Min()), high = glm::min(box.Max(), window.Max());
                if (high.x <= low.x || high.y <= low.y) return true;
                box = Rect::FromCorners(low, high);
                return false;
            });
        }
        if (above->GetComponent<Unmasked>()) break;
    }
    return boxes;
}

// Where a label's lines show, all of them; nothing when they are masked away.
std::optional<Rect> LinesOf(const Label& label) {
    std::optional<Rect> lines;
    for (const Rect& box : LineBoxesOf(label)) lines = lines ? Span(*lines, box) : box;
    return lines;
}

enum class Hidden { Nothing, Part, Whole };

// How much of a text's lines a picture hides, moved that far up the screen, as the eye sees it: the points across
// the middle of each line's letters that it draws opaque, nearly all of them or some. Its rim, its shadow and its
// rounded corners, clear in the picture, hide nothing.
Hidden HiddenBy(const Image& picture, const std::vector<Rect>& lines, float by) {
    const ScreenView view = ScreenView::Of(*picture.node);
    int hidden = 0, all = 0;
    bool part = false;
    for (const Rect& box : lines) {
        const float step = std::max(3.0f, box.height / 6);
        int points = 0, covered = 0;
        for (const float y : {0.3f, 0.5f, 0.7f}) {
            for (float x = box.x + step / 2; x < box.x + box.width; x += step) {
                const Vec3 world = view.ToWorld(Vec2(x, box.y + box.height * y - by));
                ++points;
                covered += picture.OpacityAt(Vec2(picture.node->InverseTransformPoint(world))) > 0.6f;
            }
        }
        hidden += covered;
        all += points;
        part |= points > 0 && covered * 16 >= points && covered >= 2;
    }
    if (all > 0 && hidden * 8 >= all * 7) return Hidden::Whole;
    return part ? Hidden::Part : Hidden::Nothing;
}

bool Under(const Node& node, const std::vector<Ref<Node>>& roots) {
    return std::ranges::any_of(
        roots, [&](const Ref<Node>& root) { return root && (root.Get() == &node || node.IsChildOf(root)); });
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

}

Rect OnScreen(const Node& node) { return OnScreen(node, node.WorldRect()); }

Rect OnScreen(const Node& node, const Rect& world) {
    const ScreenView view = ScreenView::Of(node);
    const Vec2 a = view.ToScreen(Vec3(world.Min(), 0)), b = view.ToScreen(Vec3(world.Max(), 0));
    return Rect::FromCorners(glm::min(a, b), glm::max(a, b));
}

std::vector<Rect> Pictures(const Node& node) {
    std::vector<Rect> pictures;
    if (!node.ActiveInHierarchy()) return pictures;
    for (const Ref<Image>& image : node.GetComponentsInChildren<Image>()) {
        if (!image->IsActiveAndEnabled() || image->Alpha() <= 0 || FadedOut(image->node)) continue;
        const Rect place = OnScreen(*image->node);
        if (place.width > 0 && place.height > 0) pictures.push_back(place);
    }
    return pictures;
}

std::optional<Rect> Drawn(const Node& node) {
    std::optional<Rect> drawn;
    for (const Rect& place : Pictures(node)) drawn = drawn ? Span(*drawn, place) : place;
    return drawn;
}

std::vector<Rect> TextsUnder(const Node& node) {
    std::vector<Rect> texts;
    if (!node.ActiveInHierarchy()) return texts;
    for (const Ref<Label>& label : node.GetComponentsInChildren<Label>())
        if (const std::optional<Rect> lines = LinesOf(*label)) texts.push_back(*lines);
    return texts;
}

void AimTail(const TutorialTip& tip) {
    const Ref<Node> tail = tip.bubble ? tip.bubble->Find("Tail") : Ref<Node>();
    if (!tail || !tail->ActiveSelf() || tip.taught.empty()) return;
    // Only a tail on the bubble's upper or lower side: one on a flank stays where the window put it.
    const Vec2 anchor = tail->AnchorMin();
    if (anchor.x != 0.5f || (anchor.y != 0 && anchor.y != 1)) return;
    const ScreenView view = ScreenView::Of(*tip.bubble);
    const Rect body = OnScreen(*tip.bubble);
    const Rect& aim = tip.taught.front();
    const bool below = aim.Center().y < body.Center().y;
    tail->SetAnchors({0.5f, below ? 0.0f : 1.0f}, {0.5f, below ? 0.0f : 1.0f});
    tail->SetLocalAngle(below ? 0 : 180);
    // Along that side, over the middle of what it teaches as far as the side reaches.
    const Rect& own = tip.bubble->GetRect();
    const float middle = own.x + own.width / 2;
    const float to = tip.bubble->InverseTransformPoint(view.ToWorld(aim.Center())).x - middle;
    const float reach = std::max(0.0f, own.width / 2 - tail->Size().x / 2 - kTailCorner);
    tail->SetAnchoredPosition({std::clamp(to, -reach, reach), below ? kTailBelowY : kTailAboveY});
}

float KeepClear(const TutorialTip& tip, std::optional<bool> side) {
    if (!tip.bubble) return 1;
    // Measured as it will stand once its pop has played.
    const Vec3 popped = tip.bubble->LocalScale();
    float kept = 1;
    tip.bubble->SetLocalScale(Vec3(1));
    struct Restore {
        const Ref<Node>& bubble;
        Vec3 scale;
        const float& kept;
        ~Restore() {
            if (bubble) bubble->SetLocalScale(scale * kept);
        }
    } restore{tip.bubble, popped, kept};
    // Wherever it stands (at its own size), its tail points at what the step teaches.
    struct Aim {
        const TutorialTip& tip;
        ~Aim() { AimTail(tip); }
    } aim{tip};
    Layout::Rebuild(*tip.bubble);
    // It is judged with its tail where it will point: a step whose target lies on the other flank than the last
    // step's would otherwise be judged with the tail the last step left.
    AimTail(tip);
    if (!Drawn(*tip.bubble)) return 1;
    const Ref<BaseAlert> window = tip.bubble->GetComponentInParent<BaseAlert>();
    const Rect screen = ScreenView::Of(*tip.bubble).pixels;
    // What it must never cover: what the step teaches, what its next step teaches, what the step before put into use
    // and the texts it asks to read. Nor may its pointers lie over its own words.
    std::vector<Rect> hard = tip.taught;
    std::ranges::copy(tip.teachesNext, std::back_inserter(hard));
    std::ranges::copy(tip.inUse, std::back_inserter(hard));
    for (const Ref<Node>& holder : tip.readable)
        if (holder) std::ranges::copy(TextsUnder(*holder), std::back_inserter(hard));
    std::vector<Rect> pointers;
    for (const Ref<Node>& pointer : tip.pointers)
        if (const std::optional<Rect> seen = pointer ? Drawn(*pointer) : std::nullopt) pointers.push_back(*seen);
    // What it may hide whole but not in part: the other texts on the screen, those of its own window aside, each with
    // its lines.
    std::vector<Rect> soft;
    std::vector<std::vector<Rect>> softLines;
    for (const Ref<Label>& label : Scenes::FindAll<Label>()) {
        // The rows of a list scroll under whatever stands over it.
        if (Under(*label->node, tip.readable) || Under(*label->node, tip.pointers) ||
            label->node->IsChildOf(tip.bubble) || (window && label->node->IsChildOf(window->node)) ||
            label->node->GetComponentInParent<ScrollView>())
            continue;
        if (const std::optional<Rect> lines = LinesOf(*label); lines && Overlaps(*lines, screen)) {
            soft.push_back(*lines);
            softLines.push_back(LineBoxesOf(*label));
        }
    }
    std::optional<Rect> taught;
    for (const Rect& rect : tip.taught) taught = taught ? Span(*taught, rect) : rect;

    const auto clear = [&](const auto& verdict) {
        return !std::get<0>(verdict) && std::get<1>(verdict) == 0 && std::get<2>(verdict) == 0 &&
               std::get<3>(verdict) == 0;
    };
    // The best place for the bubble at the size it stands at now, and its verdict there.
    const auto search = [&] {
        const Rect drawn = *Drawn(*tip.bubble);
        const std::vector<Rect> words = TextsUnder(*tip.bubble);
        const bool above = side.value_or(taught && drawn.Center().y > taught->Center().y);
        // Each picture of it on its own: a head drawn over a corner of the bubble covers only what lies under it.
        const std::vector<Rect> pictures = Pictures(*tip.bubble);
        std::vector<Ref<Image>> images;
        for (const Ref<Image>& image : tip.bubble->GetComponentsInChildren<Image>())
            if (image->IsActiveAndEnabled() && image->Alpha() > 0 && !FadedOut(image->node)) images.push_back(image);
        const auto judge = [&](float by) {
            const Rect moved{drawn.x, drawn.y + by, drawn.width, drawn.height};
            std::vector<Rect> parts;
            for (const Rect& p : pictures) parts.push_back(Rect{p.x, p.y + by, p.width, p.height});
            const auto over = [&](const Rect& r) {
                return std::ranges::any_of(parts, [&](const Rect& part) { return Overlaps(part, r); });
            };
            const bool off = moved.y < screen.y || moved.Max().y > screen.Max().y;
            const auto covered =
                std::ranges::count_if(hard, over) + std::ranges::count_if(words, [&](const Rect& w) {
                    const Rect there{w.x, w.y + by, w.width, w.height};
                    return std::ranges::any_of(pointers, [&](const Rect& p) { return Overlaps(there, p); });
                });
            // Judged as the eye sees them, a picture at a time: a text in a clear corner of the bubble's picture, or
            // half under its head, shows in part.
            long cut = 0;
            for (size_t i = 0; i < soft.size(); ++i) {
                if (!over(soft[i])) continue;
                Hidden most = Hidden::Nothing;
                for (const Ref<Image>& image : images) most = std::max(most, HiddenBy(*image, softLines[i], by));
                cut += most == Hidden::Part;
            }
            const auto hidden = std::ranges::count_if(tip.inSight, over);
            const bool otherSide = taught && (moved.Center().y > taught->Center().y) != above;
            return std::tuple(off, covered, cut, hidden, otherSide, std::abs(by));
        };
        // Where it stands, when that is clear; else just past each thing in the way, on either side, and against
        // either edge of the screen.
        if (const auto there = judge(0); clear(there)) return std::pair(0.0f, there);
        const float gap = drawn.height * kGapShare;
        std::vector<float> places{0, screen.y + gap - drawn.y, screen.Max().y - gap - drawn.Max().y};
        const std::vector<Rect>* const around[]{&hard, &soft, &pointers, &tip.inSight};
        for (const std::vector<Rect>* rects : around) {
            for (const Rect& r : *rects) {
                places.push_back(r.y - gap - drawn.Max().y);
                places.push_back(r.Max().y + gap - drawn.y);
            }
        }
        const float best = *std::ranges::min_element(places, {}, judge);
        return std::pair(best, judge(best));
    };
    auto [best, verdict] = search();
    // Drawn smaller where the tip allows it, at the largest size that has a clear place; else at its own size.
    for (float scale = 1 - kShrinkStep; !clear(verdict) && scale >= tip.leastScale - 0.001f; scale -= kShrinkStep) {
        tip.bubble->SetLocalScale(Vec3(scale));
        Layout::Rebuild(*tip.bubble);
        if (const auto [there, smaller] = search(); clear(smaller)) {
            std::tie(best, verdict, kept) = std::tuple(there, smaller, scale);
        }
    }
    tip.bubble->SetLocalScale(Vec3(kept));
    if (best != 0) {
        const ScreenView view = ScreenView::Of(*tip.bubble);
        const Vec3 at = tip.bubble->Position();
        const Vec3 to = view.ToWorld(view.ToScreen(at) + Vec2(0, best));
        tip.bubble->SetPosition(Vec3(to.x, to.y, at.z));
    }
    return kept;
}

}
