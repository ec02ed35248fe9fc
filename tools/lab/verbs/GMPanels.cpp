// Writes the GM panels' templates from their tables.
#include "lab/Verb.h"

#include "engine/storage/Files.h"
#include "game/debug/panels/GMPanelTemplates.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

class GMPanelsVerb final : public Verb {
    void Declare(CLI::App& command) override {
        // The option writes into file, and capture_default_str takes the path that file holds at
        // this moment for the help text, so the default belongs in the member's initializer.
        command.add_option("OUT", file, "Where the templates go")->capture_default_str();
    }

    bool Run() override {
        Files::Write(file, GMPanelTemplates::Xml());
        std::printf("wrote %s\n", file.c_str());
        return true;
    }

    // A relative path: without OUT the templates land under the directory that the command is run
    // from.
    std::string file = "content/debug/gm_panels.xml";
};

}

LAB_VERB(GMPanelsVerb, "gm-panels", "Writes the GM panels' templates from the handler tables of their classes");
