// Materials that code loads by path. A *.materials file holds one a line: the asset path, then the material's words
// and values (engine/render/Material.h). "#" starts a comment.
#include "bake/Step.h"
#include "engine/core/Strings.h"
#include "engine/render/Material.h"

namespace {

void BakeMaterials(Bake::Context& bake) {
    for (const Bake::Source* source : bake.Sources("*.materials")) {
        int number = 0;
        for (const std::string& line : Strings::Split(source->text, '\n')) {
            const Bake::Place where = source->At(++number);
            const std::vector<std::string> words = Strings::Words(line.substr(0, line.find('#')));
            if (words.empty()) continue;
            const std::string text = Strings::Join(std::span(words).subspan(1), " ");
            Material material;
            if (text.empty() || Strings::Contains(text, "/") || !FromText(text, material))
                bake.Report(where, "\"" + text + "\" is no material");
            else
                bake.Direct().Asset(words[0], "material", text, where);
        }
    }
}

}

BAKE_STEP("materials", 1, Bake::Order::Data, BakeMaterials);
