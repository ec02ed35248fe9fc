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

// Two texts of one window drawn over each other: a fifth of the smaller one covered is more than any outline or
// shadow. A window over another may well cover its texts, and so may a tip that a window opens over itself, or a
// row pinned over a list, such as the player's own on a board, the rows that scroll beneath it; and a screen of
// its own canvas (a full-screen advert over the banner) covers another's.
void NameTextsOverTexts(std::span<const Ref<Label>> labels, std::vector<std::string>& problems) {
    const auto layerOf = [](Ref<Label> label) {
        return std::tuple(Canvas::RootOf(*label->node).Get(), label->node->GetComponentInParent<BaseAlert>().Get(),
                          label->node->GetComponentInParent<ContentBaseTip>().Get(),
                          label->node->GetComponentInParent<ScrollView>().Get());
    };
    for (size_t i = 0; i < labels.size(); ++i) {
        const Rect one = ShownRectOfLines(*labels[i]);
        const auto layer = layerOf(labels[i]);
        for (size_t j = i + 1; j < labels.size(); ++j) {
            if (layerOf(labels[j]) != layer) continue;
            const Rect other = ShownRectOfLines(*labels[j]);
            const Vec2 low = glm::max(one.Min(), other.Min()), high = glm::min(one.Max(), other.Max());
            if (high.x <= low.x || high.y <= low.y) continue;
            if (WindowShowingAgain(*labels[i], *labels[j]) || WindowShowingAgain(*labels[j], *labels[i])) continue;
            const float covered = (high.x - low.x) * (high.y - low.y);
            const float smaller = std::min(one.width * one.height, other.width * other.height);
            if (covered > smaller / 5) {
                problems.push_back(Format("{0}: text over {1} \"{2}\"", ShortPath(labels[i]->node),
                                          ShortPath(labels[j]->node), labels[i]->Text()));
            }
        }
    }
}

}
