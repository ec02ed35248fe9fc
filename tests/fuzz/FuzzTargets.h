// The readers that take data from outside the game, each as a fuzz target. A target feeds its input to the reader as
// the game itself does, and swallows what the game swallows there; anything else that escapes is a failure.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Fuzz {

using Input = std::span<const uint8_t>;
using Bytes = std::vector<uint8_t>;

// Where the seeds come from: the content as authored, and as baked.
struct Content {
    std::string source;
    std::string baked;
};

struct Target {
    std::string_view name;
    void (*run)(Input input);
    // Inputs written by the game's own writers from its content, to start from.
    std::vector<Bytes> (*seeds)(const Content& content);
};

std::span<const Target> Targets();
const Target* Find(std::string_view name);

// Quiets the log and prepares what every target needs; once per process.
void Prepare();

// The text of an input.
inline std::string_view Text(Input input) { return {reinterpret_cast<const char*>(input.data()), input.size()}; }
inline Bytes BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

}
