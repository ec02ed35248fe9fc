// A call stack, captured cheaply and turned into names only when someone reads it.
#pragma once

#include <string>
#include <vector>

class StackTrace {
public:
    static StackTrace Capture();

    // A line a frame, each starting with a line break. Empty when nothing was captured or no symbolizer is installed.
    std::string Describe() const;

private:
    std::vector<void*> addresses;
};
