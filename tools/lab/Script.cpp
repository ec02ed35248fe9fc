/*
 * Turns script text into steps and runs them one by one on a driver. Steps are registered by name
 * in one shared map, which the runner and the help text both read. A script is parsed whole before
 * its first step runs, and a failure reaches the caller with its line number and words.
 */
#include "lab/Script.h"

#include "engine/core/Strings.h"

#include <iomanip>
#include <map>
#include <sstream>

namespace {

struct ScriptLine {
    int number;
    std::vector<std::string> words;
};

// Built on first use, because other files add steps during static initialisation, in no set order.
std::map<std::string, Script::Step>& ScriptSteps() {
    static std::map<std::string, Script::Step> steps;
    return steps;
}

std::vector<ScriptLine> ParseScript(std::string_view script) {
    std::vector<ScriptLine> lines;
    int number = 0;
    for (const std::string& line : Strings::Split(script, '\n')) {
        ++number;
        // Comment lines are counted but skipped whole, semicolons included; a `#` after other
        // words is an ordinary word.
        if (Strings::Trim(line).starts_with('#')) continue;
        for (const std::string& step : Strings::Split(line, ';')) {
            std::istringstream stream(step);
            std::vector<std::string> words;
            for (std::string word; stream >> std::quoted(word);) words.push_back(word);
            if (!words.empty()) lines.push_back({number, words});
        }
    }
    return lines;
}

void RunScriptLine(Driver& driver, const std::vector<std::string>& words) {
    const auto found = ScriptSteps().find(words.front());
    if (found == ScriptSteps().end()) Fail("there is no such step");
    const std::string_view usage = found->second.usage;
    // Both counts include the step's name: "tap NODE [SECONDS]" gives two before the bracket, so
    // "tap" alone fails. Extra arguments pass.
    if (words.size() < Strings::Words(usage.substr(0, usage.find('['))).size()) Fail("usage: {0}", usage);
    found->second.run(driver, std::span(words).subspan(1));
    if (Faults::Count() > 0) Fail("a fault was recorded");
}

}

namespace Script {

bool AddSteps(std::initializer_list<Step> steps) {
    // A name added twice keeps the later step.
    for (const Step& step : steps) ScriptSteps()[Strings::Words(step.usage).front()] = step;
    return true;
}

std::string Help() {
    constexpr size_t kUsageWidth = 36;
    std::string help;
    for (const auto& [name, step] : ScriptSteps()) {
        std::string usage(step.usage);
        // A usage of 36 characters or more still gets one blank before its help.
        usage.resize(std::max(usage.size() + 1, kUsageWidth), ' ');
        help += Format("  {0}{1}\n", usage, step.help);
    }
    return help;
}

void Run(Driver& driver, std::string_view script) {
    for (const ScriptLine& line : ParseScript(script)) {
        try {
            RunScriptLine(driver, line.words);
        } catch (const std::exception& error) {
            Fail("line {0}, \"{1}\": {2}", line.number, Strings::Join(line.words, " "), error.what());
        }
    }
}

bool TakesPictures(std::string_view script) {
    // Goes by step names alone; nothing is run.
    return std::ranges::any_of(ParseScript(script), [](const ScriptLine& line) {
        const std::string& step = line.words.front();
        return step == "shot" || step == "remember" || step == "look-dismiss" || step == "frame-sums";
    });
}

float Number(Args args, size_t index, float fallback) {
    if (index >= args.size()) return fallback;
    const std::optional<float> number = Strings::ParseFloat(args[index]);
    if (!number) Fail("\"{0}\" is not a number", args[index]);
    return *number;
}

}
