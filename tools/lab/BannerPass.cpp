#include "lab/BannerPass.h"

#include "engine/core/Format.h"
#include "engine/core/Frame.h"
#include "game/config/HomeTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/StoryTables.h"
#include "game/level/tutorial/GuideView.h"
#include "game/player/PlayerData.h"
#include "game/rescue/RescueLevelLogic.h"

#include <charconv>

namespace {

constexpr std::string_view kBannerRow = "AdsBanner";

struct PassStateRecord {
    bool on = false;
    std::optional<int> levelAsRead; // the row's level as the tables had it, to put back
};

PassStateRecord& PassState() {
    static PassStateRecord state;
    return state;
}

int LevelNumber(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The banner's level as the tables give it.
std::optional<int> BannersLevel() {
    if (PassState().levelAsRead) return PassState().levelAsRead;
    if (const AdsVo* row = AdsCFG::getVo(kBannerRow)) return row->ShowLevel;
    return std::nullopt;
}

// The last level at which a tutorial can start by its level rule: exactly one level, or a range's end; none when
// its rule names no level, or a range that runs on.
std::optional<int> LastStartingLevel(const GuideVo& step) {
    const GuideVo* first = &step;
    for (const GuideVo& row : GuideCFG::Rows())
        if (row.Id == step.Id && row.Step == 1) first = &row;
    if (first->Trigger == 1) return LevelNumber(first->TriggerValue);
    if (first->Trigger == 2) {
        const std::string_view range = first->TriggerValue;
        const size_t split = range.find('_');
        if (split != range.npos && split + 1 < range.size()) return LevelNumber(range.substr(split + 1));
    }
    return std::nullopt;
}

// A launch reads the tables again a good many frames before the adverts read their placements.
void KeepTheLevelOut() {
    if (PassState().on) BannerPass::LeaveOutTheLevel();
}
FRAME_STEP(Input, KeepTheLevelOut);

}

namespace BannerPass {

void Begin() { PassState().on = true; }

void End() {
    if (AdsVo* row = AdsCFG::getVo(kBannerRow); row && PassState().levelAsRead)
        row->ShowLevel = *PassState().levelAsRead;
    PassState() = {};
}

void LeaveOutTheLevel() {
    AdsVo* row = PassState().on ? AdsCFG::getVo(kBannerRow) : nullptr;
    if (!row || row->ShowLevel == 0) return;
    PassState().levelAsRead = row->ShowLevel;
    row->ShowLevel = 0;
}

std::optional<std::string> NeverMetWithTheBanner() {
    const std::optional<int> banner = BannersLevel();
    if (!banner) return std::nullopt;
    if (const Ref<GuideView> guide = GuideView::usingGuide; guide && guide->CurrentStep()) {
        const GuideVo& step = *guide->CurrentStep();
        if (const std::optional<int> last = LastStartingLevel(step); last && *last < *banner)
            return Format("the tutorial {0} starts no later than level {1}, below the banner's {2}", step.Id, *last,
                          *banner);
    }
    if (const Ref<RescueLevelLogic> rescue = RescueLevelLogic::Instance(); rescue && rescue->rescueLevelVo) {
        if (const int offered = rescue->rescueLevelVo->Id; offered < *banner)
            return Format("the rescue story is offered at level {0}, below the banner's {1}", offered, *banner);
    }
    return std::nullopt;
}

bool SaveMeetsTheBanner() {
    const std::optional<int> banner = BannersLevel();
    return banner && PlayerData::MaxUnlockLevelId() >= *banner;
}

}
