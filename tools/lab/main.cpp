// larkbloom-lab: the developers' way to run, look at and try out the real game without a display.
#include "lab/ScratchDisk.h"
#include "lab/Verb.h"
#include "lab/Workers.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/config/language/Language.h"
#include "game/core/TimeU.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

// Called once for each verb, after the verb's own Declare, so the values set here replace any that
// Declare gave the same fields. The lambdas keep a reference to the verb and run while the command
// line is parsed, so the verb must outlive app.parse.
void DeclareCommonOptions(CLI::App& command, Verb& verb) {
    const auto setSize = [&verb](const std::string& text) {
        // "1080x1920" is read as "1080 1920". A ValidationError is a CLI::ParseError, so main's
        // catch reports it and the verb never runs.
        const bool parsed = FromText(Strings::Replace(text, "x", " "), verb.options.size);
        if (!parsed || verb.options.size.x < 1 || verb.options.size.y < 1)
            throw CLI::ValidationError("--size", "is WxH");
    };
    // The result is dereferenced without a test because the IsMember check on --tier runs before
    // this callback. Each name in that list must be one that ParseDeviceClass knows.
    const auto setTier = [&verb](const std::string& text) { verb.options.tier = *Os::ParseDeviceClass(text); };
    const auto setNow = [&verb](const std::string& text) {
        verb.options.now = TimeU::ParseUtcStamp(text);
        if (!verb.options.now) throw CLI::ValidationError("--now", "is a UTC time such as 2026-03-01T07:59:00Z");
    };
    const auto setZone = [&verb](const std::string& text) {
        // "+14", "-12", "+5:30": hours, and minutes after a colon, east of UTC.
        const std::vector<std::string> parts = Strings::Split(text.starts_with('+') ? text.substr(1) : text, ':');
        const std::optional<int> hours = Strings::ParseInt(parts[0]);
        // Without a colon the minutes are 0; text after the colon that is no number leaves them
        // empty, which is refused below.
        const std::optional<int> minutes = parts.size() == 2 ? Strings::ParseInt(parts[1]) : std::optional<int>(0);
        if (parts.size() > 2 || !hours || !minutes || *hours < -12 || *hours > 14 || *minutes < 0 || *minutes >= 60)
            throw CLI::ValidationError("--zone", "is the hours east of UTC, -12 to +14, such as +14 or -3:30");
        // The sign comes from the text because the hours lose it at zero: "-0:30" gives 0 - 30 =
        // -30 minutes, and "-3:30" gives -180 - 30 = -210.
        const int sign = text.starts_with('-') ? -1 : 1;
        verb.options.zoneOffsetMs = (int64_t{*hours} * 60 + sign * *minutes) * TimeU::kMsPerMinute;
    };
    // Set before --jobs is declared, since capture_default_str copies the value of that moment
    // into the help text.
    verb.jobs = CoreCount();
    // A window opened on its own meets the banner its player is shown, as in the game.
    verb.options.banner = true;
    command.add_option("--seed", verb.options.seed, "The seed of all chance")->capture_default_str();
    command.add_option("--data-dir", verb.options.dataFolder, "The save's folder (default: a fresh temporary one)");
    command.add_option("--lang", verb.options.language, "The device's locale: en, de, ja, ar, zh-Hant...")
        ->check(CLI::Validator(
            [](const std::string& locale) {
                // To CLI11 an empty string means that the value passed; any other text is the
                // error shown.
                return SpeaksLocale(locale) ? std::string()
                                            : Format("the game speaks no language of \"{0}\" (it would show "
                                                     "English): en, de, ja, zh, zh-Hant, ko...",
                                                     locale);
            },
            "LOCALE"));
    command.add_option_function<std::string>("--size", setSize, "The screen, as WxH (1080x1920)");
    command.add_option("--notch", verb.options.notch, "The pixels that a notch takes from the top of the screen")
        ->check(CLI::NonNegativeNumber);
    command.add_flag("--banner-at-any-level", verb.options.bannerAtAnyLevel,
                     "The advert banner for a player of any level, as the gallery's banner pass shows it");
    command.add_option_function<std::string>("--tier", setTier, "The class of device")
        ->check(CLI::IsMember({"high", "mid-high", "mid-low", "low"}));
    command.add_option_function<std::string>("--now", setNow,
                                             "Where the game's clock starts, UTC (2026-03-01T07:59:00Z)");
    command.add_option_function<std::string>("--zone", setZone, "The device's time zone, in hours east of UTC (+14)");
    command.add_option("--jobs", verb.jobs, "How many games may run at once")->capture_default_str();
    command.add_option_function<std::string>(
        "--disk", [](const std::string& folder) { ScratchDisk::Lend(folder); },
        "A folder on a small filesystem of your own, for the runs that fill a disk, where the lab may not mount one");
}

// True only if the verb reports success and no fault was recorded by the time it ends. Exceptions
// stop here, because main catches only CLI::ParseError around the parse that calls this.
bool RunVerb(Verb& verb) {
    try {
        return verb.Run() && Faults::Count() == 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "larkbloom-lab: %s\n", error.what());
        return false;
    }
}

}

int main(int argc, char** argv) {
    CLI::App app("Runs the real game off screen at a fixed step. Any fault makes it exit with an error.",
                 "larkbloom-lab");
    // Exactly one verb per run, so succeeded is written at most once.
    app.require_subcommand(1);
    bool succeeded = false;
    for (const auto& [name, help, verb] : Verb::All()) {
        CLI::App& command = *app.add_subcommand(name, help);
        // A verb must not declare an option under one of the common names: CLI11 throws on the
        // duplicate, and here that is outside the try.
        verb->Declare(command);
        DeclareCommonOptions(command, *verb);
        // The verb runs inside app.parse, once its options are stored and checked. Its pointer is
        // captured by copy because the loop's binding is gone by then.
        command.callback([&succeeded, verb] { succeeded = RunVerb(*verb); });
    }
    int status = EXIT_FAILURE;
    try {
        app.parse(argc, argv);
        status = succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const CLI::ParseError& error) {
        status = app.exit(error); // --help, or a mistyped command line
    }
    // Every way out skips the statics' teardown, which the verbs' games have no need of: help and usage errors too,
    // so that they end on their own text.
    std::fflush(nullptr);
    // _Exit flushes no stdio buffers, so without the fflush before it output still buffered, as
    // when stdout is a pipe, would be lost.
    std::_Exit(status);
}
