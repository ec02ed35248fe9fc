/*
 * Draws a tier's stars and names on the pieces of its templates, and works out which rows of the
 * reward table a rise has passed. Emblem and badge get the number of stars from ActivityMgr and
 * leave their slots alone for leagues above kLastStarredLeague. In LadderArt tier ids count from 1
 * and table rows from 0, so tier t is reached at row t - 1.
 */
#include "game/events/ladder/LadderTierViews.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "game/config/EventTables.h"
#include "game/events/ActivityMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"

#include <array>

FIELDS(LadderTier, OPTIONAL(_tierIdx), OPTIONAL(_tierIcon), OPTIONAL(_maskObj), OPTIONAL(_starList),
       OPTIONAL(_starMaskList), OPTIONAL(_litStar), OPTIONAL(_unlitStar));
FIELDS(LadderBigBadge, OPTIONAL(_tierIdx), OPTIONAL(_tierIcon), OPTIONAL(_maskObj), OPTIONAL(_starList));
FIELDS(LadderTierName, REQUIRED(_curTierNameTxt));
FIELDS(LadderTierBannerName, REQUIRED(_curTierNameTxt));

namespace {
constexpr int kStarSlots = 5;
constexpr int kLastStarredLeague = 4;
}

// Three lit stars fill slots 0 to 2 and the answer is 2, which GetStar takes as its index. No lit
// star gives -1, for which GetStar returns an empty Ref. The id is stored even when the stars are
// left alone.
int LadderTier::SetTierId(int tierId) {
    _tierId = tierId;
    if (_tierIdx > kLastStarredLeague || int(_starList.size()) < kStarSlots) return 0;
    const int lit = ActivityMgr::GetLadderTierStarById(tierId);
    for (int k = 0; k < kStarSlots; ++k)
        if (const Ref<Image>& star = _starList[size_t(k)]) star->SetSprite(k < lit ? _litStar : _unlitStar);
    if (int(_starMaskList.size()) >= kStarSlots)
        for (int k = 0; k < kStarSlots; ++k)
            if (const Ref<Node>& each = _starMaskList[size_t(k)]) each->SetActive(k < lit);
    return lit - 1;
}

Ref<Node> LadderTier::GetStar(int idx) const {
    if (int(_starList.size()) < kStarSlots || idx < 0 || idx >= kStarSlots) return {};
    const Ref<Image>& star = _starList[size_t(idx)];
    return star ? star->node : Ref<Node>();
}

void LadderTier::ShowMask(bool isShow) {
    if (_maskObj) _maskObj->SetActive(isShow);
}

// The stars stand 26 apart and centred on x = 0, with y going from -2 in the middle to 1 at the
// outermost of five. The number is clamped, so 7 reads the row for 5 and the lookup cannot fail.
// The table is static, so the returned reference stays valid.
const std::vector<Vec2>& LadderBigBadge::StarPositions(int stars) {
    static const std::array<std::vector<Vec2>, 6> table{{
        {},
        {{0, -2}},
        {{-13, -2}, {13, -2}},
        {{-26, -0.5f}, {0, -2}, {26, -0.5f}},
        {{-39, -0.5f}, {-13, -2}, {13, -2}, {39, -0.5f}},
        {{-52, 1}, {-26, -0.5f}, {0, -2}, {26, -0.5f}, {52, 1}},
    }};
    return table.at(size_t(std::clamp(stars, 0, 5)));
}

void LadderBigBadge::SetTierId(int tierId) {
    _tierId = tierId;
    if (_tierIdx > kLastStarredLeague || int(_starList.size()) < kStarSlots) return;
    const int lit = ActivityMgr::GetLadderTierStarById(tierId);
    const std::vector<Vec2>& places = StarPositions(lit);
    // With no stars to place, the slots keep their present state.
    if (places.empty()) return;
    for (int k = 0; k < kStarSlots; ++k) {
        const Ref<Node>& star = _starList[size_t(k)];
        if (!star) continue;
        star->SetActive(k < lit);
        // Testing k < lit also keeps the index inside places, which holds one entry for each lit
        // star up to five.
        if (k < lit) star->SetLocalPosition({places[size_t(k)].x, places[size_t(k)].y, 0});
    }
}

void LadderBigBadge::ShowMask(bool isShow) {
    if (_maskObj) _maskObj->SetActive(isShow);
}

void LadderTierName::SetTierId(int tierId) { _curTierNameTxt->SetTextStr(ActivityMgr::GetLadderTierNameById(tierId)); }

void LadderTierBannerName::SetTierId(int tierId) {
    _curTierNameTxt->SetTextStr(ActivityMgr::GetLadderTierNameById(tierId));
}

namespace LadderArt {

int TierRowCount() { return int(ActivityMgr::LadderTierRewards().size()); }

RewardConfigSet PassedTierRewards(int claimedIdx, int curTierId) {
    RewardConfigSet rewards;
    const std::vector<const LadderRewardVo*>& tiers = ActivityMgr::LadderTierRewards();
    // The row at the claim mark is already claimed, so the walk starts after it: mark 1 and tier 4
    // give rows 2 and 3. A mark below -1 starts at row 0, and a tier beyond the table stops at its
    // last row.
    for (int i = std::max(claimedIdx + 1, 0); i <= curTierId - 1 && i < int(tiers.size()); ++i)
        if (tiers[size_t(i)]) rewards.MeregeRewardConfigSet(RewardConfigSet::ParseStr(tiers[size_t(i)]->Reward), false);
    return rewards;
}

void NoteTierRowsPaid(int claimedIdx, int curTierId) {
    // The tiers pay once for ever, whatever week it is: their notes share one run, each row its own part of it, apart
    // from the parts of the weeks' places.
    constexpr int64_t kTiersRun = 1;
    constexpr int kTierPart = 1000;
    const std::vector<const LadderRewardVo*>& tiers = ActivityMgr::LadderTierRewards();
    // Walks the same rows as PassedTierRewards and skips the same empty ones; change both
    // together, or the notes will not match the rewards. Row 2 is noted as part 1002.
    for (int i = std::max(claimedIdx + 1, 0); i <= curTierId - 1 && i < int(tiers.size()); ++i)
        if (tiers[size_t(i)])
            PlayerData::NoteRunPaid(ActivityType::LadderTournament, tiers[size_t(i)]->Reward, kTierPart + i, kTiersRun);
}

// With thresholds of 100 and 250, tier 1 spans base 0 and width 100, tier 2 base 100 and width
// 150.
std::optional<Span> SpanOf(int tierId) {
    const LadderRewardVo* row = ActivityMgr::GetLadderTierReward(tierId);
    if (!row) return std::nullopt;
    const LadderRewardVo* below = tierId > 1 ? ActivityMgr::GetLadderTierReward(tierId - 1) : nullptr;
    const int base = below ? below->Score : 0;
    return Span{base, row->Score - base};
}

void Preload(const std::shared_ptr<ResQueue>& queue, const std::string& path) {
    if (path.empty()) return;
    ResQueueU::Preload<Template>(queue, path);
}

std::string TierNamePath(int tierIdx) {
    return Format("Assets/Res/Prefabs/UI/LadderTournament/LadderTierName{0}", tierIdx);
}

// Integer division rounds down to an even number: 3 / 2 * 2 is 2, and 1 becomes 0. From league 4
// on each has its own banner.
int BannerIndex(int tierIdx) { return tierIdx <= 3 ? tierIdx / 2 * 2 : tierIdx; }

std::string BannerNamePath(int tierIdx) {
    return Format("Assets/Res/Prefabs/UI/LadderTournament/TierBannerName{0}", BannerIndex(tierIdx));
}

}
