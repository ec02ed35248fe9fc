// Every file opened, made or renamed into a folder and the folders below it, by anyone, while it watches: the
// system's own notices, so that nothing the game opens escapes it, whichever of its readers and libraries opens it.
#pragma once

#include <memory>
#include <set>
#include <string>

class OpenedFiles {
public:
    explicit OpenedFiles(std::string folder);
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;
    ~OpenedFiles();

    // Relative to the folder: the files that were opened, made or renamed into it.
    std::set<std::string> Opened();
    // Of those, the files that were made, renamed into it or written: what a reader alone never does.
    std::set<std::string> Written();
    // Those, and every file that stands in it now: a file made in a new folder before the watch reached it is still
    // there to be seen, unless it went again at once.
    std::set<std::string> Seen();

private:
    struct Watch;
    std::unique_ptr<Watch> watch;
};
