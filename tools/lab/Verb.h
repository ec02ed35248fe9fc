// A verb of larkbloom-lab. Each is one file in verbs/, which registers itself.
#pragma once

#include "lab/Driver.h"

#include <string>

namespace CLI {
class App;
}

class Verb {
public:
    virtual ~Verb() = default;

    // Its own options; --seed, --data-dir, --lang, --size, --notch, --tier and --jobs are added for it.
    virtual void Declare(CLI::App& command) {}
    // False for a failure. So is any exception or fault.
    virtual bool Run() = 0;

    DriverOptions options;
    int jobs = 1;

    struct Entry {
        const char* name;
        const char* help;
        Verb* verb;
    };
    static std::vector<Entry>& All() {
        static std::vector<Entry> verbs;
        return verbs;
    }
};

#define LAB_VERB(Type, name, help)                                                                                     \
    [[maybe_unused]] static const bool Type##IsListed = (Verb::All().push_back({name, help, new Type}), true)
