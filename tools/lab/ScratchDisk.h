// A disk of its own, in memory, for a test or a run that fills it to the last byte. Mounting one needs the right to.
#pragma once

#include <cstdint>
#include <string>

class ScratchDisk {
public:
    // Throws GameError, naming the reason, when no disk can be mounted here.
    explicit ScratchDisk(uintmax_t bytes);
    ScratchDisk(const ScratchDisk&) = delete;
    ScratchDisk& operator=(const ScratchDisk&) = delete;
    ~ScratchDisk();

    // Where the disk is mounted.
    const std::string& Folder() const { return mountPoint; }
    // Leaves not one byte free, or only `room`: too little for the game to save.
    void Fill(uintmax_t room = 0);
    // Gives back what Fill took.
    void Empty();

private:
    std::string FillerPath() const { return mountPoint + "/filler"; }

    std::string mountPoint;
};
