// The script steps that make the outside world misbehave.
#include "lab/HeldAnswers.h"
#include "lab/Script.h"

#include "engine/core/Strings.h"
#include "services/Services.h"
#include "services/consent/ConsentService.h"
#include "services/core/ServiceLink.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// In seconds; it counts for the slow state alone.
constexpr float kDefaultServiceDelay = 15;

// The names passed over are collected on the way, so that a name that matches none can be answered
// with the full list. Case is ignored for a service's name but not for "all".
std::vector<Service> ServicesNamed(const std::string& name) {
    if (name == "all") return EnumValues<Service>();
    std::vector<std::string> names;
    for (const Service service : EnumValues<Service>()) {
        if (Strings::EqualsIgnoringCase(EnumName(service), name)) return {service};
        names.push_back(EnumName(service));
    }
    Fail("the services are: all, {0}", Strings::Join(names, ", "));
}

// Each state starts from fresh conditions and sets at most one field, so nothing of an earlier
// state is carried over: "slow" with 5 gives a delay of 5 and leaves failing and offline at their
// defaults.
LinkConditions ConditionsNamed(const std::string& state, float delay) {
    if (state == "ok") return {};
    if (state == "slow") return {.delay = delay};
    if (state == "failing") return {.failing = true};
    if (state == "offline") return {.offline = true};
    Fail("a service is ok, slow, failing or offline");
}

void SetServiceState(Driver&, Script::Args args) {
    const LinkConditions conditions = ConditionsNamed(args[1], Script::Number(args, 2, kDefaultServiceDelay));
    // The state was parsed above and the name is resolved before the first Set, so a mistake in
    // either changes no service.
    for (const Service service : ServicesNamed(args[0])) ServiceLink::Set(service, conditions);
}

void ScriptAdvertUnit(Driver&, Script::Args args) {
    const std::string& state = args[1];
    if (state != "fill" && state != "nofill" && state != "noshow") Fail("a unit's state is fill, nofill or noshow");
    // Fill and show are separate: "noshow" gives fill true and show false, an advert that is there
    // but does not show, while "nofill" gives fill false. The whole entry is replaced, so a price
    // left out returns to AdScript's default, not to the one set before.
    Services::Get().settings.advertScripts[args[0]] = {.fill = state != "nofill",
                                                       .show = state != "noshow",
                                                       .price = Script::Number(args, 2, float(AdScript().price))};
}

// The holds of a script, by the path each was given.
std::map<std::string, HeldAnswers>& Holds() {
    // Allocated and never deleted, so no hold is destroyed during static destruction at exit.
    static auto& holds = *new std::map<std::string, HeldAnswers>;
    return holds;
}

// The reference stays valid when other paths are added, since a std::map does not move its
// elements.
HeldAnswers& HoldOf(const std::string& path) {
    const auto found = Holds().find(path);
    if (found == Holds().end()) Fail("nothing holds the answers of {0}", path);
    return found->second;
}

// The kinds are all read before the hold is made, so an unknown one leaves nothing held. "hold
// PATH listen write" holds those two and not reads.
void HoldAnswers(Driver&, Script::Args args) {
    const std::vector<DatabaseCall> kinds = EnumValues<DatabaseCall>();
    std::vector<DatabaseCall> calls;
    for (const std::string& kind : args.subspan(1)) {
        const auto named = std::ranges::find_if(
            kinds, [&](DatabaseCall call) { return Strings::EqualsIgnoringCase(EnumName(call), kind); });
        if (named == kinds.end()) Fail("a kind of request is read, listen or write");
        calls.push_back(*named);
    }
    if (calls.empty()) calls.push_back(DatabaseCall::Read);
    // Entries are not erased on release, so a path that was held once is refused here even after
    // its answers went.
    if (Holds().contains(args[0])) Fail("the answers of {0} are held already", args[0]);
    // The first argument is the map's key; the second and the calls construct the HeldAnswers in
    // place.
    Holds().try_emplace(args[0], args[0], calls);
}

// Now, or at the end of the first frame on which home has checked its pop-ups, or ended its walk.
void LetHeldGo(Script::Args args, bool fail) {
    // Looked up before WHEN is read, so a path without a hold fails whatever the moment asked for.
    HeldAnswers& hold = HoldOf(args[0]);
    const std::string when = args.size() > 1 ? args[1] : "now";
    if (when == "now") return fail ? hold.Fail() : hold.Release();
    std::function<bool()> due;
    if (when == "checked") due = HomeQueueChecked;
    if (when == "walked") due = HomeWalkEnded;
    // An empty std::function tests false, so a word that matched none of the moments above ends
    // here.
    if (!due) Fail("held answers go now, checked (once home has checked its pop-ups) or walked (once its walk ended)");
    fail ? hold.FailWhen(due) : hold.ReleaseWhen(due);
}

// Initializing this constant is what registers the steps; its value is not read.
[[maybe_unused]] const bool serviceStepsAdded = Script::AddSteps({
    {"service NAME STATE [SECONDS]", "Makes a service (or all) ok, slow, failing or offline", SetServiceState},
    {"advert-unit UNIT STATE [PRICE]", "Scripts a unit, UNIT/GROUP or *: fill, nofill or noshow", ScriptAdvertUnit},
    {"hold PATH [KIND...]",
     "Holds the databases' answers to requests of PATH or below it: read (when left out), listen, write", HoldAnswers},
    {"release PATH [WHEN]", "The answers that PATH's hold keeps arrive: now, checked or walked (at home)",
     [](Driver&, Script::Args args) { LetHeldGo(args, false); }},
    {"fail-held PATH [WHEN]", "The answers that PATH's hold keeps fail: now, checked or walked (at home)",
     [](Driver&, Script::Args args) { LetHeldGo(args, true); }},
    {"held PATH", "Prints what PATH's hold has caught and keeps",
     [](Driver&, Script::Args args) { std::puts(HoldOf(args[0]).Describe().c_str()); }},
    {"forget-consent", "The next launch asks for consent",
     [](Driver&, Script::Args) { Services::Get().consent->Reset(); }},
});

}
