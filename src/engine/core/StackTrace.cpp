/*
 * Capture only records return addresses and leaves the slow work of naming them to Describe, which
 * turns them into offsets within the program and has llvm-symbolizer print them. If the tool
 * cannot be run, the description is empty.
 */
#include "engine/core/StackTrace.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr int kMaxStackDepth = 32;
constexpr int kMaxDescribedFrames = 10;

// Frames of the standard library and of the throw itself say nothing about what went wrong.
bool IsTellingFrame(std::string_view frame) {
    for (const char* plumbing : {"/usr/", "core/Fault.", "core/StackTrace.", "core/Callback.", "core/Ref.", "??"}) {
        if (Strings::Contains(frame, plumbing)) return false;
    }
    return Strings::Contains(frame, " at ");
}

std::string Symbolize(const std::string& offsets) {
    // The pid is spelled out because /proc/self would name the process that opens it, here the
    // symbolizer.
    const std::string command = Format(
        "llvm-symbolizer-19 --pretty-print --functions=short -e /proc/{0}/exe{1} 2>/dev/null", getpid(), offsets);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string frames;
    char line[1024];
    for (int count = 0; std::fgets(line, sizeof line, pipe);) {
        // Lines past the limit are still read, so that the tool can finish writing.
        if (IsTellingFrame(line) && count++ < kMaxDescribedFrames) frames.append("\n    ").append(Strings::Trim(line));
    }
    pclose(pipe);
    return frames;
}

}

StackTrace StackTrace::Capture() {
    StackTrace trace;
    trace.addresses.resize(kMaxStackDepth);
    trace.addresses.resize(backtrace(trace.addresses.data(), kMaxStackDepth));
    return trace;
}

std::string StackTrace::Describe() const {
    Dl_info program{};
    if (addresses.empty() || !dladdr(&kMaxStackDepth, &program)) return {};
    std::string offsets;
    for (void* address : addresses) {
        // Frames of other modules are skipped, since their offsets would mean nothing in the
        // program's own file.
        Dl_info module{};
        if (!dladdr(address, &module) || module.dli_fbase != program.dli_fbase) continue;
        // A return address points past its call, so one byte less falls within the call and finds
        // its line: 0x1235 becomes 0x1234.
        offsets += Format(" 0x{0:x}", static_cast<char*>(address) - static_cast<char*>(program.dli_fbase) - 1);
    }
    if (offsets.empty()) return {};

    // Each distinct trace starts the tool once per thread; an empty answer is kept too.
    static thread_local std::unordered_map<std::string, std::string> described;
    const auto [entry, isNew] = described.try_emplace(offsets);
    if (isNew) entry->second = Symbolize(offsets);
    return entry->second;
}
