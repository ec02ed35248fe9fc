// Asks the platform for its rating prompt, and opens the game's store page when there is none.
#pragma once

#include "game/core/Singleton.h"

class InAppReviewMgr final : public ComponentSingleton<InAppReviewMgr> {
public:
    static constexpr std::string_view kPackageId = "games.larkbloom";

    void OpenStoreReview();

private:
    Routine RequestReview();

    COMPONENT(InAppReviewMgr, Component);
};
