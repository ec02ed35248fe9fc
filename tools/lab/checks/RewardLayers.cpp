// A reward layer (an overlay whose own code grants its rewards, flies them to their bars or opens the box that holds
// them) that Back closes mid-way loses what it was showing: the flights never land, the packs after them never open,
// what should follow it never comes, and a dark it took over can stay over every window. Each such overlay lets Back
// pass it by (`supportEscapeClose="false"`, as the reward layers do), or has a Back of its own that closes it only
// where the player could close it with a tap. The check reads every overlay of the content's templates and the code
// of its class, and names a reward layer that inherits Back's default and whose Back is the base's close.
#include "lab/ContentCheck.h"

#include "engine/core/Fault.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

namespace {

constexpr const char* kContent = "content";

bool ShowsRewards(const std::vector<ContentCheck::MemberBody>& bodies) {
    static const std::regex kShows(
        R"(\b(RewardFly|BoxClicked|Show\w*RewardLayer|PlayOpenCardPack|PickReward|FlyRewardAnimU::\w+)\s*\()");
    return std::ranges::any_of(
        bodies, [](const ContentCheck::MemberBody& body) { return std::regex_search(body.text, kShows); });
}

}

std::map<std::string, ContentCheck::OverlayBack> ContentCheck::OverlaysOf(std::string_view xml,
                                                                          const std::string& where) {
    std::map<std::string, OverlayBack> found;
    static const std::regex kOverlay(R"re(<Overlay\b([^>]*)>)re");
    static const std::regex kClass(R"re(\bis="(\w+))re");
    // An overlay that says what Back does (`supportEscapeClose="true"` on a board the player leaves by Back) has
    // chosen; the default is what a template inherits unawares.
    static const std::regex kSays(R"re(\bsupportEscapeClose=")re");
    const std::string text(xml);
    for (auto at = std::sregex_iterator(text.begin(), text.end(), kOverlay); at != std::sregex_iterator(); ++at) {
        const std::string attributes = (*at)[1].str();
        std::smatch cls;
        if (!std::regex_search(attributes, cls, kClass)) continue;
        OverlayBack& back = found.try_emplace(cls[1].str(), OverlayBack{where, false}).first->second;
        back.backReaches = back.backReaches || !std::regex_search(attributes, kSays);
    }
    return found;
}

std::map<std::string, std::string> ContentCheck::RewardWindows() {
    std::map<std::string, std::string> found;
    const auto files = ContentCheck::GameSources();
    if (!files || !std::filesystem::is_directory(kContent)) return found;
    MemberBodies bodies;
    for (const std::filesystem::path& file : *files)
        AddMemberBodies(WithoutComments(Files::Read(file.string()).value_or(""), TextsKept::WithoutBlockMarks), bodies);
    static const std::regex kWindow(R"re(<(?:Overlay|Window|Screen)\b[^>]*\bis="(\w+))re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        const std::string text = Files::Read(entry.path().string()).value_or("");
        for (auto at = std::sregex_iterator(text.begin(), text.end(), kWindow); at != std::sregex_iterator(); ++at) {
            const std::string cls = (*at)[1].str();
            const auto own = bodies.find(cls);
            if (own == bodies.end() || found.contains(cls)) continue;
            if (cls.find("Reward") != std::string::npos || ShowsRewards(own->second))
                found.emplace(cls, entry.path().string());
        }
    }
    return found;
}

CONTENT_CHECK(RewardLayers) {
    const auto files = ContentCheck::GameSources();
    if (!files) return;
    if (!std::filesystem::is_directory(kContent))
        return Fault("the content is not in {0}: run the check from the project's folder", kContent);
    ContentCheck::MemberBodies bodies;
    for (const std::filesystem::path& file : *files)
        ContentCheck::AddMemberBodies(ContentCheck::WithoutComments(Files::Read(file.string()).value_or(""),
                                                                    ContentCheck::TextsKept::WithoutBlockMarks),
                                      bodies);
    std::map<std::string, ContentCheck::OverlayBack> overlays;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        for (const auto& [cls, back] :
             ContentCheck::OverlaysOf(Files::Read(entry.path().string()).value_or(""), entry.path().string())) {
            ContentCheck::OverlayBack& all = overlays.try_emplace(cls, back).first->second;
            all.backReaches = all.backReaches || back.backReaches;
        }
    }
    for (const auto& [cls, back] : overlays) {
        const auto own = bodies.find(cls);
        if (!back.backReaches || own == bodies.end()) continue;
        // A layer its class names a reward's, or one whose code grants, flies or opens rewards.
        if (cls.find("Reward") == std::string::npos && !ShowsRewards(own->second)) continue;
        // Back of its own, or its own close (the road its tap takes, handing its rewards on to a layer that flies
        // them).
        if (std::ranges::any_of(
                own->second, [](const auto& body) { return body.method == "OnEscape" || body.method == "OnCloseBtn"; }))
            continue;
        Fault("{0} ({1}): a reward layer that Back closes mid-way, through the base's close; give its overlay "
              "supportEscapeClose=\"false\", or a Back of its own",
              cls, back.where);
    }
}
