// What a test reads of the log: the lines that hold some words, kept while the listener lives.
#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

inline Log::Listener KeepLogLinesWith(std::string words, std::vector<std::string>& lines) {
    return Log::Listener([words = std::move(words), &lines](LogLevel, std::string_view line) {
        if (line.find(words) != line.npos) lines.emplace_back(line);
    });
}
