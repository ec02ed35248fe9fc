// What a test of the unfinished-level file needs: a picture of the whole board in text, the save, and the resume.
#pragma once

#include "lab/Driver.h"

#include <memory>

class LevelCacheData;

namespace LevelResume {

// Every layer of every cell by its code and shown hit points, with the bytes that the unfinished-level file keeps of
// each element, then the moves, the goals and the moving frames. Two boards that the player could tell apart differ.
std::string Snapshot();

// Where the unfinished level is kept for the player who is signed in.
std::string CacheFile();
// Saves the level now and returns once the worker's write has landed.
void SaveAndWait(Driver& driver);
// Returns once a resumed level's board stands calm and playable.
void WaitForResumedBoard(Driver& driver);
// Enters the saved level again in this game, as the launch would enter it, and waits for its board.
void ReenterFromSave(Driver& driver);
// Starts entering the chosen level (`GameMgr::lastSelectLevelId`) as one resumed from `record`.
void EnterResuming(Driver& driver, std::shared_ptr<LevelCacheData> record);

}
