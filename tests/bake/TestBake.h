// A tiny content folder and a step to bake it, for the tests of the bake and of loading.
#pragma once

#include "bake/Baker.h"
#include "engine/assets/Assets.h"
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"

#include <gmock/gmock.h>

struct TestBake {
    // Each line of a *.assets file is "PATH KIND TEXT NEED...". The text "big" stands for more than a catalogue holds.
    static void BakeLines(Bake::Context& bake) {
        for (const Bake::Source* source : bake.Sources("*.assets")) {
            bake.Job(Bake::Key(source), [source](Bake::Output& out) {
                int line = 0;
                for (const std::string& text : Strings::Split(source->text, '\n')) {
                    const Bake::Place where = source->At(++line);
                    const std::vector<std::string> words = Strings::Words(text);
                    if (words.size() < 3) throw Bake::Error(where, "too short");
                    out.Asset(words[0], words[1], words[2] == "big" ? Big(words[0]) : words[2], where);
                    for (size_t i = 3; i < words.size(); ++i) out.Needs(words[0], words[i], where);
                }
            });
        }
    }

    static std::string Big(const std::string& path) { return path + std::string(1000, '.'); }

    void Write(const std::string& name, const std::string& text) const {
        Files::Write(options.content + "/" + name, text, Files::Sync::Fast);
    }

    Bake::Summary Run(int version = 1) const {
        return Bake::Run(options, {{"lines", version, Bake::Order::Data, BakeLines}});
    }

    void Mount(const std::string& assets, const std::string& rules = "") const {
        Write("all.assets", assets);
        Write("all.catalogue", rules);
        ASSERT_THAT(Run().errors, testing::IsEmpty());
        Assets::Mount(options.out);
    }

    // A blank in the name keeps file addresses honest.
    Bake::Options options{Os::DataFolder() + "/content", Os::DataFolder() + "/baked content",
                          Os::DataFolder() + "/cache", 3};
};
