// Bakes content/levels (docs/LEVELS.md): numbered levels into packs, and showcase levels into assets of their own.
#include "bake/Step.h"
#include "engine/assets/Binary.h"
#include "engine/assets/Zip.h"
#include "engine/core/Strings.h"
#include "game/level/data/LevelText.h"

#include <mutex>

namespace {

// Sets both the size of a pack's header and the file a level lands in. Neither constant is in a
// job's key, so changing one also needs a higher version in BAKE_STEP.
constexpr int kLevelsPerPack = 200;
constexpr int32_t kLevelPackVersion = 1;

using LevelSources = std::map<int, const Bake::Source*>;

std::vector<uint8_t> CompileLevel(const Bake::Source& source, int number, char variant) {
    // Reading a level sets the one board size of the whole program.
    static std::mutex boardSize;
    // Held until the bytes are saved, so that no other job changes the board size between Parse
    // and SaveToBytes. Levels therefore compile one at a time, although jobs run in parallel.
    const std::scoped_lock lock(boardSize);
    const std::string which = variant == LevelText::kMainVariant ? "" : std::string("in variant ") + variant + ": ";
    try {
        const auto level = LevelText::Parse(source.text, number, variant);
        LevelText::CheckPlayable(*level);
        return level->SaveToBytes();
    } catch (const LevelText::Mistake& mistake) {
        throw Bake::Error(source.At(mistake.line), which + mistake.what());
    } catch (const LevelFormatError& error) {
        throw Bake::Error(source.At(0), which + error.what());
    }
}

// A test group's pack holds only the levels that differ; the game falls back on the main pack for the rest.
std::string BuildLevelPack(const LevelSources& levels, int first, char variant) {
    constexpr int32_t kHeaderSize = sizeof(int32_t) * (1 + 2 * kLevelsPerPack);
    BinaryWriter header;
    header.Write(kLevelPackVersion);
    std::string bodies;
    for (int number = first; number < first + kLevelsPerPack; ++number) {
        std::vector<uint8_t> bytes;
        const auto found = levels.find(number);
        if (found != levels.end() &&
            (variant == LevelText::kMainVariant || LevelText::HasVariant(found->second->text, variant)))
            bytes = CompileLevel(*found->second, number, variant);
        // Offsets count from the start of the pack before it is deflated. The header takes 4 * (1
        // + 2 * 200) = 1604 bytes, so a first level of 50 bytes is entered as 1604, 50 and the
        // next starts at 1654. A level without bytes is entered as 0, 0.
        header.Write(int32_t(bytes.empty() ? 0 : kHeaderSize + bodies.size())).Write(int32_t(bytes.size()));
        bodies += Bake::Data(bytes);
    }
    return header.bytes + bodies;
}

// By the number of the first level of each pack.
std::map<int, LevelSources> FindLevelPacks(Bake::Context& bake, const std::string& folder) {
    std::map<int, LevelSources> packs;
    for (const Bake::Source* source : bake.Sources("levels/" + folder + "/*.level")) {
        // A stem that does not parse counts as 0 and is reported. Level 200 goes to pack 1, since
        // 199 / 200 * 200 + 1 = 1, and level 201 to pack 201. Of two levels with one number, the
        // first by path stays.
        const int number = Strings::ParseInt(source->Stem()).value_or(0);
        if (number < 1)
            bake.Report(source->At(0), "a level is named by its number");
        else if (!packs[(number - 1) / kLevelsPerPack * kLevelsPerPack + 1].emplace(number, source).second)
            bake.Report(source->At(0), "another level has this number");
    }
    return packs;
}

void QueueLevelPacks(Bake::Context& bake, const std::map<int, LevelSources>& packs, const std::string& name,
                     char variant) {
    for (const auto& [first, levels] : packs) {
        const std::string path = Format("LevelConfigs/{0}/{1}.bytes", name, first);
        // The path keeps the keys of the variants apart, as their packs share the same sources.
        Bake::Key key(path);
        for (const auto& [number, source] : levels) key.Add(source);
        // Copies the level map into the job, because the packs are locals or temporaries of
        // BakeLevels and may be gone when a worker runs it.
        bake.Job(key, [=](Bake::Output& out) { out.File(path, Zip::Deflate(BuildLevelPack(levels, first, variant))); });
    }
}

void BakeLevels(Bake::Context& bake) {
    const auto campaign = FindLevelPacks(bake, "main");
    QueueLevelPacks(bake, campaign, "Level", LevelText::kMainVariant);
    QueueLevelPacks(bake, campaign, "Level_B", 'B');
    QueueLevelPacks(bake, campaign, "Level_C", 'C');
    QueueLevelPacks(bake, FindLevelPacks(bake, "rescue"), "Level_Rescue", LevelText::kMainVariant);

    for (const Bake::Source* source : bake.Sources("*.level")) {
        if (source->path.starts_with("levels/main/") || source->path.starts_with("levels/rescue/")) continue;
        bake.Job(Bake::Key(source), [source](Bake::Output& out) {
            out.Asset(LevelText::kShowcaseFolder + source->Stem(), "bytes",
                      CompileLevel(*source, 0, LevelText::kMainVariant), source->At(0));
        });
    }
}

}

// 3: packs are deflated.
BAKE_STEP("levels", 6, Bake::Order::Data, BakeLevels);
