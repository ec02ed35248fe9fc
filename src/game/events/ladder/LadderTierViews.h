// The pieces that draw a tier wherever the game shows one: the emblem with its five stars, the large badge whose
// stars sit on an arc, and the tier's name as a label or on a banner. Each is the script of its own template.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/config/RewardConfig.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Image;
class ResQueue;
class TextLabelEx;

class LadderTier final : public Component {
public:
    int _tierIdx = 0; // the league the template draws
    Ref<Image> _tierIcon;
    Ref<Node> _maskObj;
    std::vector<Ref<Image>> _starList; // the slots: a lit or an unlit star
    std::vector<Ref<Node>> _starMaskList;
    Sprite _litStar, _unlitStar; // named by the template, and loaded with it
    int _tierId = 0;

    // Lights the tier's stars and answers the slot of the highest one; the top league has none, and answers 0.
    int SetTierId(int tierId);
    Ref<Node> GetStar(int idx) const;
    void ShowMask(bool isShow);

    COMPONENT(LadderTier, Component);
};

class LadderBigBadge final : public Component {
public:
    int _tierIdx = 0;
    Ref<Image> _tierIcon;
    Ref<Node> _maskObj;
    std::vector<Ref<Node>> _starList;
    int _tierId = 0;

    // Where n stars stand, left to right.
    static const std::vector<Vec2>& StarPositions(int stars);
    void SetTierId(int tierId);
    void ShowMask(bool isShow);

    COMPONENT(LadderBigBadge, Component);
};

class LadderTierName final : public Component {
public:
    Ref<TextLabelEx> _curTierNameTxt;
    void SetTierId(int tierId);
    COMPONENT(LadderTierName, Component);
};

class LadderTierBannerName final : public Component {
public:
    Ref<TextLabelEx> _curTierNameTxt;
    void SetTierId(int tierId);
    COMPONENT(LadderTierBannerName, Component);
};

namespace LadderArt {

// The number of tier rows in the ladder's table.
int TierRowCount();
// A tier's stretch of totals on the bar: from the threshold of the tier below it (0 for the first tier, or without
// that row) up to its own. None without the tier's row.
struct Span {
    int base = 0, width = 0;
    // Where a total stands in it; never below 0 for a tier above the first.
    int Into(int total, int tierId) const { return tierId > 1 ? std::max(total - base, 0) : total - base; }
};
std::optional<Span> SpanOf(int tierId);
// The rewards of the tiers passed since the claim mark, up to reaching curTierId, as one set.
RewardConfigSet PassedTierRewards(int claimedIdx, int curTierId);
// Notes the tier rows claimedIdx + 1 to curTierId - 1 as paid, each once for the account however many weeks pass, in
// the frame that pays them: a copy of the save on another device that pays the same rows apart is paid once when the
// copies meet.
void NoteTierRowsPaid(int claimedIdx, int curTierId);
// Loads a template ahead, counted by the queue when there is one.
void Preload(const std::shared_ptr<ResQueue>& queue, const std::string& path);

std::string TierNamePath(int tierIdx);
// Puts a freshly made piece into its slot in place of the one before; a made object without the piece goes.
template <class Piece>
Ref<Piece> Replace(Ref<Piece>& slot, const Ref<Node>& made) {
    const Ref<Piece> piece = made ? made->GetComponent<Piece>() : Ref<Piece>();
    if (!piece) {
        if (made) DestroyNow(made);
        return {};
    }
    if (slot && slot->node != made) Destroy(slot->node);
    slot = piece;
    return piece;
}
// Leagues 0 and 1 share a banner, and so do 2 and 3.
int BannerIndex(int tierIdx);
std::string BannerNamePath(int tierIdx);

}
