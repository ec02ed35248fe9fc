#include "lab/ContentCheck.h"

#include "engine/assets/Assets.h"
#include "game/config/language/LanguageMgr.h"
#include "lab/Driver.h"

#include <map>

namespace {

std::map<std::string, void (*)()>& ContentChecks() {
    static std::map<std::string, void (*)()> checks;
    return checks;
}

}

namespace ContentCheck {

bool Add(std::string name, void (*check)()) { return ContentChecks().emplace(std::move(name), check).second; }

void RunAll(Driver& driver) {
    driver.OpenStage();
    for (const auto& [name, check] : ContentChecks()) {
        Guard(name, check);
        driver.Step();
    }
}

bool Run(std::string_view name) {
    const auto check = ContentChecks().find(std::string(name));
    if (check == ContentChecks().end()) return false;
    check->second();
    return true;
}

void ExpectAsset(std::string_view path, std::string_view user) {
    if (!Assets::Exists(path)) Fault("{0}: there is no asset {1}", user, path);
}

void ExpectText(const std::string& id, std::string_view user) {
    if (!id.empty() && !LanguageMgr::HasLanguageKey(id)) Fault("{0}: there is no text {1}", user, id);
}

}
