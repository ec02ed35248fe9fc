// The pop-up walk knows every kind of tutorial step: each kind of target that the game's code gives a level's step,
// each class of guide window, and the motion of every clip that a merge board guide's hand plays.
#include "lab/ContentCheck.h"
#include "lab/Guides.h"

#include "engine/animation/Skeleton.h"
#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/scene/Template.h"
#include "engine/storage/Files.h"
#include "game/events/merge/gen1/MergeGuideAlert.h"

#include <algorithm>
#include <map>

// The names found in the sources and the rows of the walk's tables are compared in both
// directions, so a new guide needs a row and a removed one must lose its row. The hands are then
// checked on the templates themselves.
CONTENT_CHECK(TutorialWalk) {
    const std::optional<std::vector<std::filesystem::path>> sources = ContentCheck::GameSources();
    if (!sources) return;
    std::vector<std::string> kinds;
    std::map<std::string, std::string> madeFrom;
    for (const std::filesystem::path& file : *sources) {
        const std::string code =
            ContentCheck::WithoutComments(Files::Read(file.string()).value_or(""), ContentCheck::TextsKept::Nothing);
        // The first source that yields any kinds settles the list, and later ones are no longer
        // searched for them.
        if (kinds.empty()) kinds = Guides::StepKindsIn(code);
        // Links from a class to the one it is made from are gathered from all files before any
        // chain is followed, since a base may stand in a later file.
        for (auto& [made, from] : Guides::GuideWindowsIn(code)) madeFrom[made] = from;
    }
    // Every window class with a guide in its name, and what the walk does with it: its own row, or that of the guide
    // window it is made from.
    const std::span<const Guides::Kind> windows = Guides::GuideWindowKinds();
    const auto row = [&](const std::string& name) {
        return std::ranges::find_if(windows, [&](const Guides::Kind& each) { return each.name == name; });
    };
    for (const auto& [made, from] : madeFrom) {
        if (made.find("Guide") == std::string::npos) continue;
        bool window = false, known = false;
        // Climbs from the class to its bases until BaseAlert or the end of the chain. With AGuide
        // made from BGuide and BGuide from BaseAlert, a row for either one makes AGuide known; a
        // chain that never reaches BaseAlert is no window and is left out. The lookup tests
        // contains first because the brackets would add an empty entry, which the check for
        // outdated rows below would take for a class of the game.
        for (std::string at = made; !at.empty() && !window; at = madeFrom.contains(at) ? madeFrom[at] : "") {
            known = known || row(at) != windows.end();
            window = at == "BaseAlert";
        }
        if (window && !known)
            Fault("the pop-up walk does not know the guide window {0}: walk its steps, or name how the walk passes it "
                  "(lab/Guides.cpp)",
                  made);
    }
    for (const Guides::Kind& each : windows)
        if (!madeFrom.contains(std::string(each.name)))
            Fault("the pop-up walk knows a guide window {0} that the game no longer has", each.name);
    // With no kinds found, the loop over them below would have nothing to compare and would pass
    // in silence.
    if (kinds.empty()) Fault("no source of the game defines the kinds of a tutorial step's target (GuideTargetType)");
    const std::span<const Guides::Kind> known = Guides::LevelStepKinds();
    for (const std::string& kind : kinds)
        if (std::ranges::none_of(known, [&](const Guides::Kind& each) { return each.name == kind; }))
            Fault("the pop-up walk does not know the tutorial step kind {0}: play what it waits for, or name why it "
                  "cannot be walked (lab/Guides.cpp)",
                  kind);
    for (const Guides::Kind& each : known)
        if (std::ranges::find(kinds, each.name) == kinds.end())
            Fault("the pop-up walk knows a tutorial step kind {0} that the game no longer has", each.name);

    int hands = 0;
    for (const std::string& path : Assets::List("template")) {
        if (path.find("Guide") == std::string::npos) continue;
        const Ref<Node> copy = InstantiateInactive(Template::Load(path));
        // The guide must sit on the template's root, while the hand's Skeleton may be anywhere
        // beneath the hand. A template lacking any of the three is not counted as having a hand.
        const Ref<MergeGuideAlert> guide = copy->GetComponent<MergeGuideAlert>();
        const Ref<Skeleton> figure =
            guide && guide->hand ? guide->hand->GetComponentInChildren<Skeleton>(true) : nullptr;
        if (figure) {
            ++hands;
            for (const ClipSet::Entry& clip : figure->Clips().All())
                if (!Guides::GestureOf(*clip))
                    Fault("{0}: its hand's clip \"{1}\" moves in a way that no tap or straight drag plays, so the "
                          "pop-up walk cannot play the step it shows",
                          path, clip->name);
        }
        DestroyNow(copy);
    }
    // The count shows that the loop met something to check: were it 0, no gesture would have been
    // compared at all.
    if (hands == 0) Fault("no merge board guide's template with a hand was found");
}
