/*
 * Runs the item visuals' motions as tweens in their anchor's local space, where zero is home.
 * ArcHome and FallHome record their position tween in Flights, and Play completes a recorded one
 * before killing whatever else runs on the visual, so an interrupted flight still ends at home. A
 * bubble's pop passes from fade to burst through completion callbacks, and EndBubblePop can cut it
 * at either stage. The count-down is a routine that checks the clock once a second.
 */
#include "game/events/merge/MergeCellMotion.h"

#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/core/TimeU.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/ui/text/TextLabelEx.h"

#include <unordered_map>

namespace MergeCellMotion {

namespace {

constexpr float kGlide = 0.1f;

// The flights home under way, by their visual: a tap or a merge on a visual still flying lands it first, rather than
// stopping it in the air.
std::unordered_map<const Node*, Tween>& Flights() {
    static std::unordered_map<const Node*, Tween> flights;
    return flights;
}

void Flying(const Ref<Node>& visual, Tween flight) {
    // A flight that lands by itself leaves its entry behind, so finished ones are dropped at the
    // next departure. A new flight of the same visual replaces its entry.
    std::erase_if(Flights(), [](const auto& entry) { return !entry.second.IsActive(); });
    Flights()[visual.Get()] = flight;
}

void LandAtOnce(const Ref<Node>& visual) {
    const auto found = Flights().find(visual.Get());
    if (found == Flights().end()) return;
    const Tween flight = found->second;
    // The handle is copied and the entry erased before Complete, so nothing run by the landing
    // finds this flight again.
    Flights().erase(found);
    if (flight.IsActive()) flight.Complete();
}

}

void Seat(const Ref<Node>& visual, const Ref<Node>& anchor, bool glide) {
    visual->SetParent(anchor, true);
    visual->SetLocalScale(Vec3(1));
    if (glide)
        Tween::LocalMove(visual, Vec3(0), kGlide);
    else
        visual->SetLocalPosition(Vec3(0));
}

void EndBubblePop(const Ref<Node>& bubble, const Ref<Node>& burst) {
    Tween::KillAll(bubble);
    // A pop cut short leaves the image half faded, and the next bubble shown on this node would
    // start that faint.
    if (const Ref<Image> image = bubble->GetComponent<Image>()) image->SetAlpha(1);
    bubble->SetActive(false);
    if (!burst) return;
    Tween::KillAll(burst);
    burst->SetActive(false);
}

namespace {

void Burst(const Ref<Node>& burst) {
    if (!burst) return;
    burst->SetActive(true);
    burst->SetLocalScale(Vec3(0.6f));
    // Both tweens take the burst as target, so that EndBubblePop stops them with one KillAll.
    Tween::Scale(burst, 1.4f, 0.4f).SetTarget(burst);
    if (const Ref<Image> glow = burst->GetComponent<Image>()) {
        glow->SetAlpha(1);
        const Ref<Node> done = burst;
        Tween::Fade(glow, 0, 0.4f).SetTarget(burst).OnComplete({done, [done] { done->SetActive(false); }});
    }
}

}

void PopBubble(const Ref<Node>& visual, const Ref<Node>& bubble, const Ref<Node>& burst, Callback<> faded) {
    // Clears an earlier pop, so two never run on one bubble. It also hides the bubble, which is
    // why it is shown again below.
    EndBubblePop(bubble, burst);
    Tween::Sequence().Append(Tween::Scale(visual, 1.2f, 0.2f)).Append(Tween::Scale(visual, 1, 0.2f)).SetTarget(bubble);
    bubble->SetActive(true);
    const Ref<Node> gone = bubble;
    const auto done = [gone, burst, faded] {
        gone->SetActive(false);
        if (const Ref<Image> image = gone->GetComponent<Image>()) image->SetAlpha(1);
        Burst(burst);
        if (faded) faded();
    };
    // Without an image there is nothing to wait for: the burst and `faded` run at once, while the
    // visual is still swelling.
    if (const Ref<Image> image = bubble->GetComponent<Image>())
        Tween::Fade(image, 0, 0.4f).SetTarget(bubble).OnComplete({gone, done});
    else
        done();
}

float Nudge(const Ref<Node>& visual, const Ref<Node>& cell, Vec3 towards, std::string_view id) {
    const Vec3 from = cell->Position();
    const Vec3 way = towards - from;
    const float length = glm::length(way);
    // A length near zero cannot be divided by, so a point on the cell gives no lean. For a point 3
    // units to the right, `way` is (3, 0, 0) and `lean` (1, 0, 0); the offset of 0.2 is then
    // turned into the cell's own units.
    const Vec3 lean = length <= 0.00001f ? Vec3(0) : way / length;
    const Vec3 point = cell->InverseTransformPoint(from + lean * 0.2f);
    const Vec3 out(point.x, point.y, 0), half(point.x / 2, point.y / 2, 0);
    constexpr float kStep = 0.2f;
    const auto once = [&] {
        return Tween::Sequence()
            .Append(Tween::LocalMove(visual, out, kStep))
            .Join(Tween::Scale(visual, 1.1f, kStep))
            .Append(Tween::LocalMove(visual, half, kStep))
            .Join(Tween::Scale(visual, 1.05f, kStep))
            .Append(Tween::LocalMove(visual, out, kStep))
            .Join(Tween::Scale(visual, 1.1f, kStep))
            .Append(Tween::LocalMove(visual, Vec3(0), kStep))
            .Join(Tween::Scale(visual, 1, kStep));
    };
    Tween::KillAll(visual);
    // A killed tween leaves the visual wherever it was, so the nudge sets the rest pose before it
    // starts.
    visual->SetLocalPosition(Vec3(0));
    visual->SetLocalScale(Vec3(1));
    const Ref<Node> piece = visual;
    const Tween nudge = Tween::Sequence();
    if (!id.empty()) nudge.SetId(std::string(id));
    nudge.Append(once())
        .AppendInterval(0.1f)
        .Append(once())
        .AppendCallback({piece,
                         [piece] {
                             piece->SetLocalPosition(Vec3(0));
                             piece->SetLocalScale(Vec3(1));
                         }})
        .SetTarget(visual);
    // The sum of the steps and the gap above, written by hand: it must change with them.
    return 1.7f;
}

void Play(const Ref<Node>& visual, std::string_view name) {
    LandAtOnce(visual);
    Tween::KillAll(visual);
    // Growth starts from the scale the visual has now, so the caller shrinks it beforehand. The
    // other names start from 1, and an unknown name only lands the visual and resets its scale.
    if (name == "create" || name == "rewardCreate") {
        Tween::Scale(visual, 1, 0.25f).SetEase(Ease::OutBack);
        return;
    }
    visual->SetLocalScale(Vec3(1));
    if (name == "click" || name == "rewardClick") Tween::Scale(visual, 1.12f, 0.08f).SetLoops(2, LoopType::Yoyo);
    if (name == "add") {
        visual->SetLocalScale(Vec3(1.25f));
        Tween::Scale(visual, 1, 0.2f).SetEase(Ease::OutBack);
    }
}

// The path is a quadratic Bezier curve whose end, zero, drops out of the sum. From (300, 0, 0)
// with a height of 200 the control point is (300, 200, 0), t = 0.5 gives (225, 100, 0), and the
// flight takes 0.0441 + 0.6 = 0.6441 s.
float ArcHome(const Ref<Node>& visual, float jumpHeight) {
    const Vec3 p1 = visual->LocalPosition();
    const Vec3 p2 = p1 + Vec3(0, jumpHeight, 0);
    const float seconds = 0.000147f * glm::length(p1) + 0.6f * jumpHeight / 200;
    Flying(visual, Tween::Float(0, 1, seconds,
                                {visual,
                                 [visual, p1, p2](float t) {
                                     const float u = 1 - t;
                                     visual->SetLocalPosition(u * u * p1 + 2 * t * u * p2);
                                 }})
                       .SetTarget(visual));
    return seconds;
}

float FallHome(const Ref<Node>& visual) {
    // Depth does not count towards the time. From 500 units away the fall takes 0.5 s, with 0.2 s
    // of swelling and 0.3 s of settling.
    const float seconds = 0.001f * glm::length(Vec2(visual->LocalPosition()));
    Flying(visual, Tween::LocalMove(visual, Vec3(0), seconds).SetEase(Ease::Linear));
    Tween::Sequence()
        .Append(Tween::Scale(visual, 1.2f, 0.4f * seconds).SetEase(Ease::Linear))
        .Append(Tween::Scale(visual, 1, 0.6f * seconds).SetEase(Ease::Linear))
        .SetTarget(visual);
    return seconds;
}

Routine BubbleCountDown(Ref<TextLabelEx> label, int64_t endTicks, Query<bool> mayEnd, Callback<> ranOut) {
    const DateTime end(endTicks);
    while (true) {
        const DateTime now = TimeU::DateTimeUtcNow();
        if (now <= end) {
            // The moment of the end itself still counts as running.
            label->SetTextStr(MergeCore::BubbleTimeText(end, now));
        } else if (mayEnd && mayEnd()) {
            if (ranOut) ranOut();
            co_return;
        }
        // An end held back by `mayEnd` is asked about again each second, the label keeping its
        // last text. With no `mayEnd` given, the routine never runs out.
        co_await Seconds(1);
    }
}

void Frame(const Ref<Node>& side, const Ref<Node>& cell) {
    side->SetActive(true);
    side->SetPosition(cell->Position());
    // Stops the previous snap, so that quick selections do not leave two tweens pulling at the
    // scale.
    Tween::KillAll(side);
    side->SetLocalScale(Vec3(1.1f));
    Tween::Scale(side, 1, 0.15f);
}

}
