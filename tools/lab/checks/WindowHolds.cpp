// A window asked for may never come: its template fails, its canvas goes, a level is entered while it loads, it is
// closed or dropped from the queue first. Whoever hides a node, raises a count or sets a flag just before asking for a
// window gives it back through `loadFailed`, or asks HoldsKey first for a window already on its way. The check reads
// the few lines before each opening in the game's sources; the openings below were read and hold nothing that the
// window's failure must give back.
#include "lab/ContentCheck.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>

namespace {

// How far back from an opening a held thing is looked for, within its function.
constexpr int kHoldLookBack = 8;

struct ReviewedHold {
    std::string_view file;
    std::string_view held;
    std::string_view why;
};

constexpr ReviewedHold kReviewedHolds[] = {
    {"events/gifts/WeekGiftWindows.cpp", "_isEnteredShop = true;", "only names the next purchase's source"},
    {"events/level_cup/LevelCupAlert.cpp", "isNextAutoPop = true;", "the closing window's own mark"},
    {"events/rescue24/Rescue24Windows.cpp", "isNextAutoPop = true;", "the closing window's own mark"},
    {"events/mission/Mission1Windows.cpp", "_isPopRewardBox = true;", "the closing window's own mark"},
    {"events/mission/Mission2Windows.cpp", "if (boxButton) boxButton->SetActive(false);",
     "a button of the window that closes with it"},
    {"events/piggy_bank/PiggyBankEntry.cpp", "if (button) button->node->SetActive(false);",
     "the button of an event whose time is out"},
    {"profile/NameSettingAlert.cpp", "isNameChanged = true;", "the name has changed, whatever opens next"},
    {"rescue/ui/RescueHelpScene.cpp", "_isAllFinished = true;",
     "the story is paid and over: it mutes the finished board's sounds, whatever opens next"},
    {"rescue/ui/RescueHelpScene.cpp", "GameMgr::isNeedFlyCoinOrStar = true;",
     "the coins are paid: home flies them in when it next shows, whatever opens next"},
    {"story/HelpGameSceneGuide.cpp", "isOpenStroyMapByPhoto = true;", "read and cleared at the map's next opening"},
    {"story/HelpGameSceneStars.cpp", "forbidTouchObj->SetActive(false);", "gives the touch back"},
};

bool IsReviewedHold(std::string_view file, std::string_view held) {
    return std::ranges::any_of(kReviewedHolds,
                               [&](const ReviewedHold& r) { return file.ends_with(r.file) && held == r.held; });
}

}

std::vector<ContentCheck::HeldAcrossOpen> ContentCheck::HoldsAcrossOpens(std::string_view source) {
    static const std::regex kOpen(R"(\b(ShowAlert|PushAlertQueue)\s*(<[^;]*>)?\s*\()");
    static const std::regex kHeld(
        R"(->SetActive\(false\)|\+\+\s*_?\w*(Count|Ref)\w*|\w*(Count|Ref)\w*\s*\+\+|\b_?[iI]s\w+\s*=\s*true\s*;)");
    const std::vector<std::string> lines = Strings::Split(source, '\n');
    std::vector<HeldAcrossOpen> found;
    for (int i = 0; i < int(lines.size()); ++i) {
        const std::string& line = lines[size_t(i)];
        const std::string_view trimmed = Strings::Trim(line);
        if (trimmed.starts_with("//") || trimmed.starts_with("void ") || !std::regex_search(line, kOpen)) continue;
        // The opening's own text, to the end of its statement.
        std::string call;
        for (int j = i; j < int(lines.size()); ++j) {
            call += lines[size_t(j)] + '\n';
            if (std::ranges::count(call, '(') <= std::ranges::count(call, ')') &&
                lines[size_t(j)].find(';') != std::string::npos)
                break;
        }
        bool guarded = call.find("loadFailed") != std::string::npos;
        std::vector<std::string> held;
        for (int k = i - 1; k >= 0 && k >= i - kHoldLookBack; --k) {
            const std::string& before = lines[size_t(k)];
            if (!before.empty() && !std::isspace(static_cast<unsigned char>(before[0]))) break; // the function's start
            const std::string_view text = Strings::Trim(before);
            if (text.starts_with("//")) continue;
            if (before.find("HoldsKey") != std::string::npos) guarded = true;
            if (std::regex_search(before, kHeld)) held.emplace_back(text);
        }
        if (!guarded)
            for (const std::string& h : held) found.push_back({i + 1, h});
    }
    return found;
}

CONTENT_CHECK(WindowHolds) {
    const auto files = ContentCheck::GameSources();
    if (!files) return;
    for (const std::filesystem::path& file : *files) {
        const std::string name = file.generic_string();
        if (name.find("ui/windows/UIMgr") != std::string::npos) continue;
        for (const ContentCheck::HeldAcrossOpen& h : ContentCheck::HoldsAcrossOpens(Files::Read(name).value_or("")))
            if (!IsReviewedHold(name, h.held))
                Fault("{0}:{1}: `{2}` is held across a window's opening that may never come; give it back in "
                      "loadFailed",
                      name, h.line, h.held);
    }
}
