// In the fuzz build, the fuzzer's entry points: LARKBLOOM_FUZZ_TARGET names the target. In every other build:
//
//     larkbloom-fuzz replay TARGET FILE-OR-FOLDER...       feeds each file to the target once
//     larkbloom-fuzz seeds OUT CONTENT BAKED               writes every target's seeds to OUT/TARGET/
#include "engine/core/Format.h"
#include "engine/storage/Files.h"
#include "tests/fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Set by `LLVMFuzzerInitialize` or by `main` before any input is run; the code that runs inputs
// uses it without a null check.
const Fuzz::Target* target = nullptr;

void PrintTargets() {
    std::fputs("The targets are:", stderr);
    for (const Fuzz::Target& each : Fuzz::Targets()) std::fprintf(stderr, " %s", std::string(each.name).c_str());
    std::fputs("\n", stderr);
}

// Does not return null: a missing or unknown name prints the list of targets and ends the program
// with status 2.
const Fuzz::Target* TargetNamed(const char* name) {
    const Fuzz::Target* found = name ? Fuzz::Find(name) : nullptr;
    if (!found) {
        std::fprintf(stderr, "There is no fuzz target '%s'. ", name ? name : "");
        PrintTargets();
        std::exit(2);
    }
    return found;
}

}

#ifdef LARKBLOOM_FUZZ

// libFuzzer calls this once, before the first input, so the target is chosen and `Prepare` has run
// by then.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    target = TargetNamed(std::getenv("LARKBLOOM_FUZZ_TARGET"));
    Fuzz::Prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    target->run({data, size});
    return 0;
}

#else

namespace {

int Replay(int count, char** paths) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (int i = 0; i < count; ++i) {
        // A path that does not exist is no folder either, so it is kept as a file and reported
        // when it cannot be read.
        if (!fs::is_directory(paths[i])) {
            files.emplace_back(paths[i]);
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(paths[i]))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Folders are walked in no fixed order; sorting makes each replay feed the same files in the
    // same order.
    std::ranges::sort(files);
    for (const fs::path& file : files) {
        const std::optional<std::vector<uint8_t>> bytes = Files::ReadBytes(file.string());
        if (!bytes) {
            std::fprintf(stderr, "Cannot read %s\n", file.c_str());
            return 1;
        }
        // Nothing is caught here, so an input that makes the target abort or throw ends the
        // program before the line that reports success.
        target->run(*bytes);
    }
    std::printf("%s: %zu inputs replayed\n", std::string(target->name).c_str(), files.size());
    return 0;
}

int WriteSeeds(const std::string& out, const Fuzz::Content& content) {
    for (const Fuzz::Target& each : Fuzz::Targets()) {
        const std::string folder = Format("{0}/{1}", out, each.name);
        // A folder that already exists is kept as it is: seeds with the same number are
        // overwritten, and higher numbers from an earlier run stay.
        std::filesystem::create_directories(folder);
        const std::vector<Fuzz::Bytes> seeds = each.seeds(content);
        for (size_t i = 0; i < seeds.size(); ++i) {
            // The stream is a temporary, so the file is closed at the end of this statement.
            std::ofstream(Format("{0}/seed-{1}", folder, i), std::ios::binary)
                .write(reinterpret_cast<const char*>(seeds[i].data()), std::streamsize(seeds[i].size()));
        }
        std::printf("%s: %zu seeds\n", std::string(each.name).c_str(), seeds.size());
    }
    return 0;
}

}

int main(int argc, char** argv) {
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "replay" && argc >= 3) {
        // The name is looked up first, so a misspelt target ends the program before anything is
        // prepared.
        target = TargetNamed(argv[2]);
        Fuzz::Prepare();
        // With no paths after the target the count is 0, and the replay reports 0 inputs and
        // succeeds.
        return Replay(argc - 3, argv + 3);
    }
    if (verb == "seeds" && argc == 5) {
        Fuzz::Prepare();
        return WriteSeeds(argv[2], {argv[3], argv[4]});
    }
    std::fputs("usage: larkbloom-fuzz replay TARGET FILE-OR-FOLDER... | seeds OUT CONTENT BAKED\n", stderr);
    PrintTargets();
    return 2;
}

#endif
