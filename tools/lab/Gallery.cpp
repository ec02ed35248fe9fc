/*
 * Resolves a key to something on show in three steps: an exact screen name, then a family before a
 * colon, then the end of a template's path. The first two look in maps that Add and AddFamily
 * fill, which SCREEN does during static initialisation.
 */
#include "lab/Gallery.h"

#include "engine/animation/Rig.h"
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Template.h"
#include "game/ui/windows/UIMgr.h"

#include <map>

namespace {

constexpr float kTemplateShowTime = 0.3f;
constexpr float kCloseUpCameraSize = 4;

// Built at the first call, so a SCREEN in another source can register whatever the order of static
// initialisation.
std::map<std::string, Gallery::Opener>& GalleryScreens() {
    static std::map<std::string, Gallery::Opener> screens;
    return screens;
}

std::map<std::string, Gallery::FamilyOpener>& GalleryFamilies() {
    static std::map<std::string, Gallery::FamilyOpener> families;
    return families;
}

std::string TemplateEndingIn(const std::string& key) {
    for (const std::string& path : Assets::List("template")) {
        // The slash makes the key match whole path parts; the first match listed wins.
        if (path == key || path.ends_with("/" + key)) return path;
    }
    Fail("\"{0}\" is neither a screen nor a template", key);
}

void ShowTemplate(Driver& driver, const std::string& path) {
    driver.OpenStage();
    const Template shown = Template::Load(path);
    if (shown.Root()->GetComponent<BaseAlert>()) {
        // The prefix is cut by length alone, so a window's path must begin with it.
        UIMgr::Instance()->ShowAlert(path.substr(std::string_view("Assets/Res/").size()));
    } else if (Rig::IsInterface(*shown.Root())) {
        Instantiate(shown, UIMgr::Instance()->canvas_Alert1->node);
    } else {
        Node::Create("Camera")->AddComponent<Camera>()->SetOrthographicSize(kCloseUpCameraSize);
        Instantiate(shown);
    }
    driver.Wait(kTemplateShowTime);
}

}

namespace Gallery {

// A name already taken keeps its first opener, and the answer is false.
bool Add(std::string name, Opener open) { return GalleryScreens().emplace(std::move(name), open).second; }

bool AddFamily(std::string name, FamilyOpener open) { return GalleryFamilies().emplace(std::move(name), open).second; }

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& [name, open] : GalleryScreens()) names.push_back(name);
    return names;
}

void Open(Driver& driver, const std::string& key) {
    if (GalleryScreens().contains(key)) return GalleryScreens().at(key)(driver);
    const size_t colon = key.find(':');
    const auto family = GalleryFamilies().find(key.substr(0, colon));
    // "level:12" passes "12" to the family "level"; a bare "level" goes on to the templates.
    if (colon != key.npos && family != GalleryFamilies().end()) return family->second(driver, key.substr(colon + 1));
    ShowTemplate(driver, TemplateEndingIn(key));
}

}
