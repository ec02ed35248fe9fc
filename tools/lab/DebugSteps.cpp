// The script steps of the developer tools.
#include "lab/Script.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/debug/DebugMenu.h"
#include "game/debug/GMMgr.h"

namespace {

// The console's entry at that path of its menu, as the browser shows it: "活动/新签到/新签到+1".
const DictionaryNodeNoParam& ConsoleEntry(const std::string& path) {
    // Each part of the path names a child of the node reached so far, so 活动/新签到/新签到+1 goes down
    // three levels from the root, and a part that matches no child ends the walk with the full
    // path in the message.
    const DictionaryNode* at = &DebugConfig::Instance().Root();
    for (const std::string& key : Strings::Split(path, '/')) {
        at = at ? at->GetChild(key) : nullptr;
        if (!at) Fail("the console has no entry {0}", path);
    }
    // The path may end at a node of another type, for which the cast gives null, so that test must
    // come before Available().
    const auto* action = dynamic_cast<const DictionaryNodeNoParam*>(at);
    if (!action || !action->Available()) Fail("the console cannot run {0}", path);
    return *action;
}

// Initializing this constant is what registers the steps; nothing here reads its value.
[[maybe_unused]] const bool debugStepsAdded = Script::AddSteps({
    {"console-opened", "The next launch comes after the console was opened: a development build with the GM tools",
     [](Driver&, Script::Args) { Prefs::SetInt(GMMgr::kOpenedKey, 1); }},
    {"remote-gm VALUE", "The remote configuration of the next launch gives CanUseGM this value",
     [](Driver&, Script::Args args) {
         // The value goes in as a JSON string: an argument of 1 gives {"CanUseGM": "1"}, not a
         // number.
         Files::Write(Os::DataFolder() + "/remote_config.json", "{\"CanUseGM\": \"" + args[0] + "\"}");
     }},
    {"console PATH", "Run an entry of the console's menu without arguments, by its path: 活动/新签到/新签到+1",
     [](Driver&, Script::Args args) { ConsoleEntry(args[0]).Invoke(); }},
    {"developer-switch on|off", "The developer's switch of the next launch (\"DebugFunc1\"): levels open in the editor",
     [](Driver&, Script::Args args) { Prefs::SetInt("DebugFunc1", args[0] == "on" ? 1 : 0); }},
});

}
