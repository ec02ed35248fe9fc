// Two texts drawn over each other.
#include "lab/eyes/Geometry.h"
#include "lab/eyes/TextChecks.h"

#include "engine/core/Format.h"
#include "engine/render/Canvas.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/ui/windows/BaseAlert.h"

namespace Eyes {
namespace {

// How far, in screen pixels, the faces of two letters may reach into each other both across and up before one is
// drawn over the other: the soft fringe of each letter's edge, a pixel on either side, and no more.
constexpr float kFringe = 2;

// A copy of the same words in another colour a little off them, drawn as a second text: a shadow or a glow, one
// design with them. The same words twice in one colour are a text drawn twice.
bool IsAShadowOf(const Label& copy, const Label& text) {
    if (copy.Text() != text.Text()) return false;
    if (copy.GetColor() == text.GetColor() && copy.Style().source == text.Style().source) return false;
    const Rect a = ScreenRectOfLines(copy), b = ScreenRectOfLines(text);
    const float reach = 0.15f * std::min(a.height, b.height);
    return glm::all(glm::lessThanEqual(glm::abs(a.Min() - b.Min()), Vec2(reach))) &&
           glm::all(glm::lessThanEqual(glm::abs(a.Max() - b.Max()), Vec2(reach)));
}

// The first letter of one drawn into a letter of the other, as the two overlap on the screen.
std::optional<Rect> LettersMeet(std::span<const Rect> one, std::span<const Rect> other) {
    for (const Rect& a : one) {
        for (const Rect& b : other) {
            const Vec2 low = glm::max(a.Min(), b.Min()), high = glm::min(a.Max(), b.Max());
            if (high.x - low.x > kFringe && high.y - low.y > kFringe) return Rect::FromCorners(low, high);
        }
    }
    return std::nullopt;
}

}

// Two texts of one window whose letters meet: a letter of one drawn into a letter of the other by more than the
// fringe of their edges, however little of either it is (two long lines that touch over one letter read as one).
// Only the letters' faces count: an outline or a shadow may touch the next text. A window over another may well
// cover its texts, and so may a tip that a window opens over itself, or a row pinned over a list, such as the
// player's own on a board, the rows that scroll beneath it; and a screen of its own canvas (a full-screen advert over
// the banner) covers another's. The same words shown again through a marker's window, or a little off themselves as
// their shadow, are one design with them.
void NameTextsOverTexts(std::span<const Ref<Label>> labels, std::vector<std::string>& problems) {
    const auto layerOf = [](Ref<Label> label) {
        return std::tuple(Canvas::RootOf(*label->node).Get(), label->node->GetComponentInParent<BaseAlert>().Get(),
                          label->node->GetComponentInParent<ContentBaseTip>().Get(),
                          label->node->GetComponentInParent<ScrollView>().Get());
    };
    std::vector<Rect> lines;
    std::vector<std::vector<Rect>> letters;
    for (const Ref<Label>& label : labels) {
        lines.push_back(ShownRectOfLines(*label));
        letters.push_back(ShownInkBoxes(*label));
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        const auto layer = layerOf(labels[i]);
        for (size_t j = i + 1; j < labels.size(); ++j) {
            if (!lines[i].Overlaps(lines[j]) || layerOf(labels[j]) != layer) continue;
            if (WindowShowingAgain(*labels[i], *labels[j]) || WindowShowingAgain(*labels[j], *labels[i])) continue;
            if (IsAShadowOf(*labels[i], *labels[j])) continue;
            const std::optional<Rect> met = LettersMeet(letters[i], letters[j]);
            if (!met) continue;
            problems.push_back(Format("{0}: text over {1} \"{2}\" (letters meet over {3}x{4} px)",
                                      ShortPath(labels[i]->node), ShortPath(labels[j]->node), labels[i]->Text(),
                                      int(std::lround(met->width)), int(std::lround(met->height))));
        }
    }
}

}
