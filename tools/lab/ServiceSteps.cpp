// The script steps that make the outside world misbehave.
#include "lab/Script.h"

#include "engine/core/Strings.h"
#include "services/Services.h"
#include "services/consent/ConsentService.h"
#include "services/core/ServiceLink.h"

namespace {

constexpr float kDefaultServiceDelay = 15;

std::vector<Service> ServicesNamed(const std::string& name) {
    if (name == "all") return EnumValues<Service>();
    std::vector<std::string> names;
    for (const Service service : EnumValues<Service>()) {
        if (Strings::EqualsIgnoringCase(EnumName(service), name)) return {service};
        names.push_back(EnumName(service));
    }
    Fail("the services are: all, {0}", Strings::Join(names, ", "));
}

LinkConditions ConditionsNamed(const std::string& state, float delay) {
    if (state == "ok") return {};
    if (state == "slow") return {.delay = delay};
    if (state == "failing") return {.failing = true};
    if (state == "offline") return {.offline = true};
    Fail("a service is ok, slow, failing or offline");
}

void SetServiceState(Driver&, Script::Args args) {
    const LinkConditions conditions = ConditionsNamed(args[1], Script::Number(args, 2, kDefaultServiceDelay));
    for (const Service service : ServicesNamed(args[0])) ServiceLink::Set(service, conditions);
}

void ScriptAdvertUnit(Driver&, Script::Args args) {
    const std::string& state = args[1];
    if (state != "fill" && state != "nofill" && state != "noshow") Fail("a unit's state is fill, nofill or noshow");
    Services::Get().settings.advertScripts[args[0]] = {.fill = state != "nofill",
                                                       .show = state != "noshow",
                                                       .price = Script::Number(args, 2, float(AdScript().price))};
}

[[maybe_unused]] const bool serviceStepsAdded = Script::AddSteps({
    {"service NAME STATE [SECONDS]", "Makes a service (or all) ok, slow, failing or offline", SetServiceState},
    {"advert-unit UNIT STATE [PRICE]", "Scripts a unit, UNIT/GROUP or *: fill, nofill or noshow", ScriptAdvertUnit},
    {"forget-consent", "The next launch asks for consent",
     [](Driver&, Script::Args) { Services::Get().consent->Reset(); }},
});

}
