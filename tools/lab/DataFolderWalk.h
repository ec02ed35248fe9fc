// Walks the data folder's table: each file of it, met by each trouble a device can give it, in a copy of a save that a
// kill left, with a start that is killed once it is playable and a start after that. Every game runs in a child
// process without the rights that pass over a file's own; the caller must not have opened a game.
#pragma once

#include "engine/core/Enum.h"
#include "engine/storage/DataFolder.h"

#include <set>
#include <string>
#include <vector>

// A link to a file outside the data folder (a copy of what stood there), a pipe, a file that may only be written and a
// file that shares its contents with one outside (a hard link, as a backup makes them) come after the rest: the
// damaged file shows first whether a start opens the file. The hard link is no damage: the game plays on what the file
// holds, says nothing, and leaves the file outside as it was.
ENUM(FileTrouble, Missing, Damaged, Folder, LinkToNothing, Unreadable, Unwritable, TooBig, LinkOutside, Pipe, WriteOnly,
     HardLinkOutside);

// When the disk has no room: at a start after the kill that the played folder ends with (each store with its log and
// index beside it), at a start after a game that closed (each store's log folded into its file, with no log or index
// left, so the start must make them), or once the game is playable.
ENUM(FullDiskMoment, AtAStartAfterAKill, AtAStartAfterAClose, InPlay);

struct WalkStart {
    bool playable = false;
    int level = 0;
    int coins = 0;
    // The save's messages that were on screen: their titles, and the untrue words that a message may not say.
    std::vector<std::string> told;
    std::vector<std::string> faults;
    // What the log said of the save's records ("The saved ..."), a line each.
    std::vector<std::string> recordReports;
    // The most memory the game held, in megabytes.
    int64_t peakMegabytes = 0;
    std::string failure; // why the start did not end as it should
};

struct WalkCase {
    std::string file; // relative to the data folder
    FileTrouble trouble = FileTrouble::Missing;
    WalkStart first, second;
    // What stood at the file's place after the second start, and whether either start opened the file.
    DataFolder::Obstacle after = DataFolder::Obstacle::None;
    bool opened = false;
    // For a link outside: what the games opened or made in the folder the link points into, where nothing may be, and
    // what changed there.
    std::set<std::string> outside;
    // Why the case could not be walked here (a small disk needs the right to mount one, or one lent).
    std::string skipped;
    // What the walk found wrong, each a line; none when the game did as its table says.
    std::vector<std::string> wrongs;
};

struct PlayedFolder {
    std::string folder;
    int level = 0;
    int coins = 0;
    // Every file that the game opened, made or renamed under the data folder while it played and met the troubles,
    // and every file that stood there after.
    std::set<std::string> opened;
    std::set<std::string> seen;
};

struct Trouble {
    std::string file;
    FileTrouble trouble;
};

namespace DataFolderWalk {

// A returning player's save with its cloud copy, an unfinished level, and a kill while it plays.
PlayedFolder Play(const std::string& folder);
// The files of the played folder that `entry` covers, or, where it covers none, one of its names; a store's log and
// index beside it.
std::vector<std::string> FilesOf(const PlayedFolder& played, const DataFolder::Entry& entry);
// One trouble on one file, in a fresh copy of the played folder. A start that opens the file (as it opened it damaged)
// must clear its place of what can never be it.
WalkCase Meet(PlayedFolder& played, const std::string& file, FileTrouble trouble, bool startOpens);
// Several troubles at once: the player is told as the first one's row says.
WalkCase MeetTogether(PlayedFolder& played, const std::vector<Trouble>& troubles);

// The parts of a case, for a walk of several steps: a copy of the played folder, a trouble given in it, and a start
// in a child process, killed once it has been playable for some seconds or left to end. `realSeconds` more of play
// let what waits on the wall's clock happen (the cloud copy is written once the save has been quiet for two).
std::string CopyOf(const PlayedFolder& played);
// For a link outside, returns the file it points to, in a folder of its own; else nothing.
std::string Give(const std::string& folder, const Trouble& trouble);
WalkStart StartInAChild(const std::string& folder, bool killed, double realSeconds = 0);
// The cases of every file of `entry`, against every trouble.
std::vector<WalkCase> WalkEntry(PlayedFolder& played, const DataFolder::Entry& entry);
// The data folder on a small disk of its own, left with 16 KB, at a start or once the game is playable: the game
// plays on, says "Disk full", and once there is room the start after finds the last frame written whole. Needs the
// right to mount a disk, or a folder on a small one lent (`ScratchDisk::Lend`): without either the case says why it
// was skipped.
WalkCase MeetNearlyFullDisk(PlayedFolder& played, FullDiskMoment moment);
// The keys of every record that the save keeps whole, as the player's values list them.
std::vector<std::string> WholeRecords();
// One of them made a text that does not parse at all ("garbage"), in a copy of the played folder: the first start
// must report it once, keep its text beside the save, and take the record from the cloud copy where that holds one;
// the start after must say nothing more of it.
WalkCase MeetUnparsableRecord(PlayedFolder& played, const std::string& key);
// Every folder that stands in the played folder, relative to it, as the files the game opened and left there show.
std::vector<std::string> FoldersOf(const PlayedFolder& played);
// One folder of a fresh copy of the played folder moved out of it, and a link to it in its place: nothing may be
// made, written or changed in the folder the link points to; every file of the game's own that stood in it is copied
// into a folder of the game's own at the first start (the install's secret as it was), and the player comes back where
// they were, told nothing.
WalkCase MeetLinkedFolder(PlayedFolder& played, const std::string& folder);
// A fresh copy of the played folder started, and once playable every store of it (with its log and index) linked by a
// second name into a backup, as a snapshot tool makes one; the player then earns coins and the save goes to the cloud.
// The backup must keep what it held, nothing may be told, and the start after the kill finds the coins.
WalkCase MeetBackupLinkedInPlay(PlayedFolder& played);
// The files opened that the table does not cover.
std::vector<std::string> OutsideTheTable(const PlayedFolder& played);

std::string Describe(const WalkCase& walked);
// The table as the docs show it, in Markdown: a line a row.
std::string TableText();

} // namespace DataFolderWalk
