// A disk of its own, in memory, for a test or a run that fills it to the last byte. Mounting one needs the right to;
// without it, a folder on a small filesystem that the caller made and lends serves instead.
#pragma once

#include <cstdint>
#include <string>

class ScratchDisk {
public:
    // Throws GameError, naming the reason, when no disk can be mounted here and none was lent.
    explicit ScratchDisk(uintmax_t bytes);
    // From now on every scratch disk is a fresh folder inside `folder`, on the caller's own small filesystem, whose
    // size is then the caller's: filled, it is that filesystem that has no room.
    static void Lend(const std::string& folder);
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
    bool mounted = false;
};
