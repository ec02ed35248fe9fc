// Bakes every definition in the *.sounds files to an Ogg asset. Recipes are shared by all files.
#include "bake/Step.h"
#include "bake/sound/Composer.h"

#include "engine/assets/Binary.h"

namespace Sounds {
namespace {

constexpr const char* kAssetFolder = "Assets/Res/Sounds/";

// The source is not owned. It stays with its definitions because they know their lines but not
// their file.
struct Sheet {
    const Bake::Source* source;
    std::vector<Definition> definitions;
};

// The parser stops at its first mistake, so one unreadable sheet ends the whole step, unlike the
// mistakes that CheckSheets gathers.
std::vector<Sheet> ReadSheets(Bake::Context& bake) {
    std::vector<Sheet> sheets;
    for (const Bake::Source* source : bake.Sources("*.sounds")) {
        try {
            sheets.push_back({source, ParseDefinitions(source->text)});
        } catch (const ScoreError& error) {
            throw Bake::Error(source->At(error.line), error.what());
        }
    }
    return sheets;
}

// Runs over all sheets before anything is checked, so a sound may use a recipe from a later file.
// A failed emplace means that an earlier recipe has the name.
Recipes GatherRecipes(const std::vector<Sheet>& sheets) {
    Recipes recipes;
    for (const Sheet& sheet : sheets) {
        for (const Definition& recipe : sheet.definitions) {
            if (recipe.kind != Definition::Kind::Recipe) continue;
            if (IsBuiltInSource(recipe.name) || !recipes.emplace(recipe.name, recipe).second) {
                throw Bake::Error(sheet.source->At(recipe.line), "the name '" + recipe.name + "' is taken");
            }
        }
    }
    return recipes;
}

// Reports each definition that fails and goes on, recipes included, even those that no sound uses.
bool CheckSheets(Bake::Context& bake, const std::vector<Sheet>& sheets, const Recipes& recipes) {
    bool sound = true;
    for (const Sheet& sheet : sheets) {
        for (const Definition& definition : sheet.definitions) {
            try {
                CheckDefinition(definition, recipes);
            } catch (const ScoreError& error) {
                bake.Report(sheet.source->At(error.line), error.what());
                sound = false;
            }
        }
    }
    return sound;
}

std::string BakeClip(const Definition& sound, const Recipes& recipes, const Bake::Place& where) {
    try {
        // The asset is the length in seconds as a float, followed by the Ogg bytes: 66150 samples
        // give 1.5. ScoreError is a runtime_error, so mistakes in a score and failures of the
        // encoder both end up at `where`.
        const Signal signal = Compose(sound, recipes);
        return BinaryWriter().Write(float(signal.size()) / kSampleRate).Raw(EncodeOgg(signal)).bytes;
    } catch (const std::runtime_error& error) {
        throw Bake::Error(where, error.what());
    }
}

void BakeSounds(Bake::Context& bake) {
    const std::vector<Sheet> sheets = ReadSheets(bake);
    const auto recipes = std::make_shared<const Recipes>(GatherRecipes(sheets));
    // One bad definition keeps all jobs from being queued.
    if (!CheckSheets(bake, sheets, *recipes)) return;

    for (const Sheet& sheet : sheets) {
        for (const Definition& sound : sheet.definitions) {
            if (sound.kind == Definition::Kind::Recipe) continue;
            const Bake::Place where = sheet.source->At(sound.line);
            bake.Job(Bake::Key(where.file, sound.name, Fingerprint(sound, *recipes)),
                     [sound, recipes, where](Bake::Output& out) {
                         out.Asset(kAssetFolder + sound.name, "sound", BakeClip(sound, *recipes, where), where);
                     });
        }
    }
}

}

BAKE_STEP("sounds", 2, Bake::Order::Sounds, BakeSounds);

}
