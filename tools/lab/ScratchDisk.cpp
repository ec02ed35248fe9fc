/*
 * Makes a small disk, a tmpfs on a temporary folder or a fresh folder inside a lent one, fills it
 * through one filler file and takes it away when the object goes.
 */
#include "lab/ScratchDisk.h"

#include "engine/core/Fault.h"
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string& Lent() {
    static std::string folder;
    return folder;
}

}

void ScratchDisk::Lend(const std::string& folder) {
    Files::CreateFolder(folder);
    Lent() = folder;
}

// A lent folder wins over mounting, and `bytes` is then not used.
ScratchDisk::ScratchDisk(uintmax_t bytes) {
    if (!Lent().empty()) {
        mountPoint = Files::CreateTemporaryFolder(Lent());
        return;
    }
    mountPoint = Files::CreateTemporaryFolder();
    const std::string options = Format("size={0}", bytes);
    if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options.c_str()) == 0) {
        mounted = true;
        return;
    }
    // Kept now, since removing the folder may overwrite errno. A constructor that throws gets no
    // destructor call, so the folder goes here.
    const int reason = errno;
    Files::RemoveFolder(mountPoint);
    Fail("a small disk cannot be mounted here (it needs the right to mount; --disk lends a folder on one of your "
         "own): {0}",
         std::strerror(reason));
}

ScratchDisk::~ScratchDisk() {
    // Must come first: a mount point cannot be removed. MNT_DETACH works even with files still
    // open.
    if (mounted) umount2(mountPoint.c_str(), MNT_DETACH);
    Files::RemoveFolder(mountPoint);
}

void ScratchDisk::Fill(uintmax_t room) {
    const std::string chunk(4096, 'x');
    const int filler = open(FillerPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // The last write fits in part; the one after it finds no room.
    while (filler >= 0 && write(filler, chunk.data(), chunk.size()) > 0) {
    }
    // A filler no longer than `room` is left whole.
    if (filler >= 0 && room > 0) {
        struct stat status{};
        if (fstat(filler, &status) == 0 && uintmax_t(status.st_size) > room &&
            ftruncate(filler, off_t(status.st_size - room)) != 0)
            Fail("cannot leave room on the small disk: {0}", std::strerror(errno));
    }
    if (filler >= 0) close(filler);
}

void ScratchDisk::Empty() { Files::Remove(FillerPath()); }
