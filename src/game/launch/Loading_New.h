// The loading screens.
#pragma once

#include "engine/scene/Component.h"

class Loading_New final : public Component {
public:
    static void ShowLoading(std::string_view level, bool);
    static void ShowEntryLevelLoading(std::string_view level, Callback<bool> callback);
    static void ShowEntryRescueLevelLoading(std::string_view level, Callback<> callback);
    static void HideLoading();
};
