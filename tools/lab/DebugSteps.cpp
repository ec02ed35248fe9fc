// The script steps of the developer tools.
#include "lab/Script.h"

#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/debug/GMMgr.h"

namespace {

[[maybe_unused]] const bool debugStepsAdded = Script::AddSteps({
    {"console-opened", "The next launch comes after the console was opened: a development build with the GM tools",
     [](Driver&, Script::Args) { Prefs::SetInt(GMMgr::kOpenedKey, 1); }},
    {"remote-gm VALUE", "The remote configuration of the next launch gives CanUseGM this value",
     [](Driver&, Script::Args args) {
         Files::Write(Os::DataFolder() + "/remote_config.json", "{\"CanUseGM\": \"" + args[0] + "\"}");
     }},
});

}
